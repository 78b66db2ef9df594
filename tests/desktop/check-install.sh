#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop gets from
# it: both programs, a desktop entry that takes files, the MIME types of both
# formats (by name and by their first bytes), the icons and the AppStream
# metadata, each naming the others by the same names.
# Usage: check-install.sh CMAKE BUILD_DIR MIME_TYPE_OF
set -euo pipefail
cmake_command=$1
build=$2
mime_type_of=$3

id=org.quellmoor.Toolkit
tlk=application/x-quellmoor-tlk
twoda=text/x-quellmoor-2da

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
has_line() { grep -qxF -- "$2" "$prefix/$1" || fail "$1 lacks the line: $2"; }
has_text() { grep -qF -- "$2" "$prefix/$1" || fail "$1 lacks: $2"; }

"$cmake_command" --install "$build" --prefix "$prefix" >/dev/null

desktop=share/applications/$id.desktop
metainfo=share/metainfo/$id.metainfo.xml
mime=share/mime/packages/$id.xml
svg=share/icons/hicolor/scalable/apps/$id.svg
png=share/icons/hicolor/48x48/apps/$id.png
for f in bin/quellmoor-toolkit bin/quellmoor-cli; do
  [ -x "$prefix/$f" ] || fail "$f is not installed as a program"
done
for f in "$desktop" "$metainfo" "$mime" "$svg" "$png"; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ "$failures" -eq 0 ] || exit 1
# Its whole output first: grep -q leaving the pipe early would end the
# program with SIGPIPE, which pipefail counts as a failure.
help=$("$prefix/bin/quellmoor-cli" --help) || fail "the installed quellmoor-cli does not run"
grep -q "tlk-to-json" <<<"$help" || fail "the installed quellmoor-cli does not run"

has_line "$desktop" "Exec=quellmoor-toolkit %F"
has_line "$desktop" "Icon=$id"
has_line "$desktop" "MimeType=$tlk;$twoda;"
has_text "$metainfo" "<id>$id</id>"
has_text "$metainfo" "<launchable type=\"desktop-id\">$id.desktop</launchable>"
has_text "$metainfo" "<mediatype>$tlk</mediatype>"
has_text "$metainfo" "<mediatype>$twoda</mediatype>"
has_text "$svg" "<svg"
# PNG signature, then width and height in the IHDR chunk.
[ "$(od -An -tx1 -N24 "$prefix/$png" | tr -d ' \n')" = "89504e470d0a1a0a0000000d494844520000003000000030" ] ||
  fail "$png is no 48 x 48 PNG picture"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/$desktop" || fail "desktop-file-validate refuses $desktop"
else
  echo "desktop-file-validate not found: the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/$metainfo" || fail "appstreamcli refuses $metainfo"
else
  echo "appstreamcli not found: the AppStream metadata is not validated"
fi

if command -v update-mime-database >/dev/null; then
  update-mime-database "$prefix/share/mime" 2>/dev/null
  files=$work/files
  mkdir "$files"
  printf 'TLK V3.0\0\0\0\0\0\0\0\0\x14\0\0\0\x14\0\0\0' > "$files/dialog.tlk"
  printf 'TLK V3.0\0\0\0\0\0\0\0\0\x14\0\0\0\x14\0\0\0' > "$files/blank"
  printf 'TLK\tV3.0\0\0\0\0\0\0\0\0\x14\0\0\0\x14\0\0\0' > "$files/tab"
  printf '2DA V2.0\n\n Label\n0 a\n' > "$files/spells.2da"
  printf '2DA V2.0\r\n\r\n Label\r\n0 a\r\n' > "$files/blank2da"
  printf '2DA\tV2.0\n\n Label\n0 a\n' > "$files/tab2da"
  printf 'TLK V2.0 is some other text\n' > "$files/other"
  : > "$files/EMPTY.2DA"
  expected="$files/dialog.tlk $tlk
$files/EMPTY.2DA $twoda
$files/spells.2da $twoda
$files/blank $tlk
$files/tab $tlk
$files/blank2da $twoda
$files/tab2da $twoda"
  got=$(XDG_DATA_HOME="$work/nothing" XDG_DATA_DIRS="$prefix/share:/usr/share" "$mime_type_of" \
        "$files/dialog.tlk" "$files/EMPTY.2DA" "$files/spells.2da" \
        --content "$files/blank" "$files/tab" "$files/blank2da" "$files/tab2da")
  [ "$got" = "$expected" ] || fail "MIME types by name and content: got
$got
expected
$expected"
  other=$(XDG_DATA_HOME="$work/nothing" XDG_DATA_DIRS="$prefix/share:/usr/share" "$mime_type_of" --content "$files/other")
  case "$other" in *quellmoor*) fail "a file of other first bytes is taken for a table: $other" ;; esac
else
  echo "update-mime-database not found: the MIME types are not tried"
fi

[ "$failures" -eq 0 ] && echo "the installed files are complete and consistent"
exit $((failures > 0))
