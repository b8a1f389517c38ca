#!/usr/bin/env bash
# The build's copy of data/ seeds the settings files when they are missing and afterwards only
# adds the shipped keys they lack: the port, link type and language chosen in the programs
# survive every build.
set -euo pipefail
source_dir="$1"
seed="$2"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
copy() { cmake -DSRC="$source_dir/data" -DDST="$work" -DSEED="$seed" -P "$source_dir/cmake/CopyData.cmake"; }

copy
cmp -s "$source_dir/data/setting.txt" "$work/Data/setting.txt" || fail "first copy differs"
cmp -s "$source_dir/data/record/Data/setting.ini" "$work/Record/Data/setting.ini" ||
  fail "first copy of the call-record settings differs"
[ -f "$work/Data/lang_en.lng" ] || fail "language file not copied"

# What the programs write: a device, the link type, the language; and a key gone missing.
sed -i -e 's/^CommType=.*/CommType=1/' -e 's/^language=.*/language=lang_cn/' \
  -e '/^btl=/d' -e 's/^\[setup\]$/[setup]\ncomdevice=\/tmp\/radiosim0/' "$work/Data/setting.txt"
sed -i -e 's/^com=.*/com=7/' "$work/Record/Data/setting.ini"
copy
grep -qx 'comdevice=/tmp/radiosim0' "$work/Data/setting.txt" || fail "comdevice lost"
grep -qx 'CommType=1' "$work/Data/setting.txt" || fail "CommType lost"
grep -qx 'language=lang_cn' "$work/Data/setting.txt" || fail "language lost"
grep -qx "$(grep '^btl=' "$source_dir/data/setting.txt")" "$work/Data/setting.txt" ||
  fail "the missing shipped key was not added"
grep -qx 'com=7' "$work/Record/Data/setting.ini" || fail "the call-record tool's port lost"
echo "settings kept across builds"
