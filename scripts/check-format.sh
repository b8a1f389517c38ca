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
# One clang-format per file, several at a time; each prints the name of a file that differs.
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 8 -P "$(nproc)" sh -c \
    'for f; do "$0" --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' "$CF" | sort)
if [ "${#bad[@]}" -gt 0 ]; then
  echo "These files differ from .clang-format (scripts/check-format.sh --fix formats them):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "check-format: ${#files[@]} files formatted as .clang-format says"
