#!/usr/bin/env bash
# Installs Keelmark into a prefix of its own, then checks the desktop entry, the
# file types, the icons and the help pages the way the desktop's own tools see them.
#   install_test.sh CMAKE BUILD_DIR APP_ID HELP_FROM_PROGRAM HELP_SOURCE_DIR
set -euo pipefail
cmake=$1 build=$2 app_id=$3 help_from_program=$4 help_source=$5

for tool in desktop-file-validate xmllint update-mime-database xdg-mime gio; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: bash scripts/setup.sh test installs it"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/keelmark-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
share=$prefix/share
# Every tool below reads and writes here only, never the user's own folders.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
export XDG_DATA_HOME=$share XDG_DATA_DIRS=$share:/usr/share
unset DESTDIR
mkdir -p "$HOME"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The tool's whole output, which must be empty.
quiet() {
  local said
  said=$("$@" 2>&1) || { fail "$* exited with an error: $said"; return; }
  [ -z "$said" ] || fail "$* said: $said"
}

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }

[ -x "$prefix/bin/keelmark" ] || fail "bin/keelmark is not installed"

entry=$share/applications/$app_id.desktop
if [ -f "$entry" ]; then
  quiet desktop-file-validate "$entry"
  for line in "Exec=keelmark %f" "Icon=$app_id" \
              "MimeType=application/x-keelmark-route;application/x-keelmark-waypoint-data;"; do
    grep -qxF "$line" "$entry" || fail "the entry has no line $line"
  done
else
  fail "no desktop entry at share/applications/$app_id.desktop"
fi

package=$share/mime/packages/keelmark.xml
[ -f "$package" ] || { fail "no MIME package at share/mime/packages/keelmark.xml"; exit 1; }
# Debian ships no schema for MIME packages: xmllint checks the form, and
# update-mime-database warns of any element or attribute it does not know.
quiet xmllint --noout "$package"
quiet update-mime-database "$share/mime"

# Route files as the program writes them: the description's texts move the
# waypoint array's record, so the magic must find it from the shortest to the longest.
route() {  # route START END CHART: the file of that description and the leg "Buoy"
  printf '\x02[\x06TRoute'
  local text
  for text in "$1" "$2" "$3"; do printf "\\x$(printf %02x ${#text})%s" "$text"; done
  printf ']\x02[\x0eTWaypointArray\x01\x00\x00\x00\xb4\x42\x00\x00\x48\x41\x00\x00\xc0\x40\x04Buoy]'
}
longest=$(printf 'x%.0s' {1..40})
files=$work/files
mkdir -p "$files"
route Harbour Light 2045 >"$files/harbour.rte"
cp "$files/harbour.rte" "$files/HARBOUR.RTE"
cp "$files/harbour.rte" "$files/harbour.keep"
route "" "" "" >"$files/empty route"
route "$longest" "$longest" "${longest:0:20}" >"$files/longest route"
printf '\x02[\x06TRoute\x07Harbour' >"$files/cut short"
printf '0 0 0\n0 0 0  2045\n0 0 0  Harbour\n0 0 0  Light\n90 12.5 6  Buoy\n' >"$files/legs.wpd"
cp "$files/legs.wpd" "$files/LEGS.WPD"
printf '\xffWPC\x10\x00\x00\x00\x01\x0a\x00\x00' >"$files/letter.wpd"

# xdg-mime asks file(1) outside a known desktop, and file(1) never reads the
# MIME database; on GNOME it asks gio, which does. Local files only: no gvfs daemon.
filetype() { XDG_CURRENT_DESKTOP=GNOME GIO_USE_VFS=local xdg-mime query filetype "$1" 2>/dev/null || true; }
route_type=application/x-keelmark-route
waypoints_type=application/x-keelmark-waypoint-data
while IFS='|' read -r name expected; do
  got=$(filetype "$files/$name")
  case "$expected" in
    not:*) [ -n "$got" ] && [ "$got" != "${expected#not:}" ] || fail "$name is '$got', expected anything but ${expected#not:}" ;;
    *) [ "$got" = "$expected" ] || fail "$name is '$got', expected $expected" ;;
  esac
done <<CASES
harbour.rte|$route_type
HARBOUR.RTE|$route_type
harbour.keep|$route_type
empty route|$route_type
longest route|$route_type
cut short|not:$route_type
legs.wpd|$waypoints_type
LEGS.WPD|$waypoints_type
letter.wpd|not:$waypoints_type
CASES

default=$(xdg-mime query default "$route_type" 2>/dev/null || true)
[ "$default" = "$app_id.desktop" ] || fail "route files open with '$default', expected $app_id.desktop"

for size in 16 22 24 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$app_id.png
  if [ -f "$icon" ]; then
    # PNG signature, then the header chunk's width and height, big-endian.
    read -r -a header <<<"$(od -An -tu1 -v -w24 -N24 "$icon")"
    signature="${header[*]:0:8}"
    width=$(( (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19] ))
    height=$(( (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23] ))
    [ "$signature" = "137 80 78 71 13 10 26 10" ] || fail "$icon is not a PNG file"
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$icon is ${width}x${height}"
  else
    fail "no ${size}x${size} icon"
  fi
done

# Where the installed program looks for them.
help=$prefix/bin/$help_from_program
for page in "$help_source"/*.html; do
  cmp -s "$page" "$help/$(basename "$page")" || fail "help page $(basename "$page") is not installed in $help"
done

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "installed and checked in $prefix"
