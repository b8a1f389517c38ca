#!/usr/bin/env bash
# Installs what is missing, builds the programs (and the simulated radio) and starts
# Chanwright. The tests and benchmarks are left to ./test.sh.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=(chanwright radiosim)
if [ -f src/apps/record_main.cpp ]; then targets+=(record); fi
cmake --build build --target "${targets[@]}"
exec build/bin/chanwright "$@"
