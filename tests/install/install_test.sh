#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the installed layout (programs, data,
# desktop entry with its icon, MIME type, udev rule), makes the install tree read-only and
# starts the installed program offscreen as a user who cannot write it: the program must find
# its files and keep the user's settings in the XDG folders, seeded from the shipped copies.
set -euo pipefail
build="$1"
source_dir="$2"

work="$(mktemp -d)"
trap 'chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"' EXIT
chmod 755 "$work"
prefix="$work/usr"
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

app="$prefix/lib/chanwright"
[ -x "$app/chanwright" ] || fail "no program in $app"
[ "$(readlink -f "$prefix/bin/chanwright")" = "$(readlink -f "$app/chanwright")" ] ||
  fail "bin/chanwright does not lead to the program"
cmp -s "$source_dir/data/setting.txt" "$app/Data/setting.txt" || fail "shipped settings differ"
for f in lang_en.lng lang_cn.lng "Bmp/DMR.ico" "APRS/000.ico"; do
  [ -f "$app/Data/$f" ] || fail "Data/$f not installed"
done
[ -f "$app/Record/Data/setting.ini" ] || fail "Record/Data/setting.ini not installed"
if [ -x "$build/bin/Record/record" ]; then
  [ -x "$app/Record/record" ] || fail "the call-record program is not installed beside its Data"
fi

desktop="$prefix/share/applications/chanwright.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
icon="$(sed -n 's/^Icon=//p' "$desktop")"
[ -n "$icon" ] || fail "the desktop entry names no icon"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no SVG icon $icon"
for n in 16 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${n}x${n}/apps/$icon.png"
  [ -f "$png" ] || fail "no ${n}x${n} icon"
  # The PNG header holds width and height as big-endian words at bytes 16 and 20.
  size="$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')"
  [ "$size" = "${n}x${n}" ] || fail "the ${n}x${n} icon is $size"
done
mime="$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$desktop")"
grep -q "type=\"$mime\"" "$prefix/share/mime/packages/chanwright-dat.xml" ||
  fail "the MIME type $mime of the desktop entry is not installed"
[ -f "$prefix/lib/udev/rules.d/60-chanwright.rules" ] || fail "no udev rule"

# Start it as a user who cannot write the install tree (root may write anywhere).
chmod -R a-w "$prefix"
home="$work/home"
mkdir -p "$home"
run=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$home"
  run=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
config="$home/.config/chanwright"
seeded() {
  grep -qs '^RadioType=DMR' "$config/setting.txt" &&
    grep -qs '^language=lang_' "$config/Record/setting.ini"
}
env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
  "${run[@]}" "$prefix/bin/chanwright" >"$work/out.txt" 2>&1 &
pid=$!
# It must still be running, as a program waiting for its user is, 5 s after its start (25
# looks 0.2 s apart) and once it has seeded the settings, however long a loaded machine makes
# it take to get there (given up after 450 looks, 90 s or more).
for ((look = 1; look <= 450; look++)); do
  sleep 0.2
  kill -0 "$pid" 2>/dev/null || break
  [ "$look" -ge 25 ] && seeded && break
done
if ! kill -0 "$pid" 2>/dev/null; then
  status=0
  wait "$pid" || status=$?
  cat "$work/out.txt" >&2
  fail "the program ended with $status"
fi
kill "$pid"
wait "$pid" || true

[ -f "$config/setting.txt" ] || fail "the settings were not seeded into $config"
grep -q '^RadioType=DMR' "$config/setting.txt" || fail "the seeded settings lack the shipped keys"
grep -q '^language=lang_' "$config/Record/setting.ini" ||
  fail "the call-record tool's settings were not brought in step"
cmp -s "$source_dir/data/setting.txt" "$app/Data/setting.txt" || fail "the shipped settings changed"
echo "installed program started from $prefix"
