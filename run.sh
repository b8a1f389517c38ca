#!/usr/bin/env bash
# Installs what is missing, builds and starts Chanwright.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
if [ ! -x build/bin/chanwright ]; then
  echo "The chanwright program is not built yet: only the libraries and tests exist so far."
  exit 0
fi
exec build/bin/chanwright "$@"
