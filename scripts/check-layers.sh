#!/usr/bin/env bash
# Fails when a source file includes across the layers (src/CMakeLists.txt): the core never
# includes Qt or a header of the windows, and no core folder includes one above it. Prints
# every offending include as file:line.
set -euo pipefail
cd "$(dirname "$0")/.."

# The core folders, lowest first; src/link and src/record without their gui/ folders.
core=(platform settings image rules csv link record)
# What no core file includes: Qt, and the folders of the windows.
gui='#include[[:space:]]*[<"](Q[A-Za-z]|Qt[A-Za-z]*/)|#include[[:space:]]*"(widgets|shell|pages|apps|link/gui|record/gui)/'

files_of() {
    local depth=()
    case "$1" in link | record) depth=(-maxdepth 1) ;; esac
    [ -d "src/$1" ] || return 0
    find "src/$1" "${depth[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort
}

bad=0
report() {  # report <rule> <files...>: greps the files for the pattern in $pattern
    local rule=$1
    shift
    [ "$#" -gt 0 ] || return 0
    local hits
    hits=$(grep -nE "$pattern" "$@" || true)
    if [ -n "$hits" ]; then
        echo "$rule:"
        printf '%s\n' "$hits" | sed 's/^/  /'
        bad=1
    fi
}

for i in "${!core[@]}"; do
    folder=${core[$i]}
    mapfile -t files < <(files_of "$folder")
    pattern=$gui
    report "src/$folder is core: no Qt and no window header" "${files[@]}"
    above=("${core[@]:i+1}")
    if [ "${#above[@]}" -gt 0 ]; then
        pattern="#include[[:space:]]*\"($(IFS='|'; echo "${above[*]}"))/"
        report "src/$folder includes nothing of the layers above it (${above[*]})" "${files[@]}"
    fi
done

if [ "$bad" -ne 0 ]; then
    echo "check-layers: includes across the layers (see src/CMakeLists.txt)"
    exit 1
fi
echo "check-layers: the core includes no Qt or window header, and no folder one above it"
