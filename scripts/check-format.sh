#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what .clang-format gives.
# The version is pinned: another clang-format formats some constructs differently.
# With --fix, formats the files in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
CF=clang-format-14
if ! command -v "$CF" >/dev/null; then
  echo "check-format: $CF is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$CF" -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  if ! "$CF" --dry-run --Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if [ "${#bad[@]}" -gt 0 ]; then
  echo "These files differ from .clang-format (scripts/check-format.sh --fix formats them):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "check-format: ${#files[@]} files formatted as .clang-format says"
