#!/usr/bin/env bash
# End to end, as a user meets a crash: the real toolkit under a virtual
# display, a 2DA tab and a talk table edited by keys, the recovery files
# written, the process killed with SIGKILL, the toolkit started again and
# Restore chosen; each document's Save then writes it to its own file, byte
# for byte what quellmoor-cli makes of the same edits.
#   recovery-e2e.sh TOOLKIT CLI
set -euo pipefail
toolkit=$(readlink -f "$1")
cli=$(readlink -f "$2")

if [ "${QM_E2E_INSIDE:-}" != 1 ]; then
  for tool in xvfb-run xauth xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/deps.sh installs it)"; exit 77; }
  done
  QM_E2E_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$toolkit" "$cli"
fi

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && { kill -9 "$pid" && wait "$pid"; } 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The program in a folder of its own, so that its settings file is the
# test's; home, state and data folders the test's too.
mkdir -p "$work/exe" "$work/data" "$work/home"
cp "$toolkit" "$work/exe/quellmoor-toolkit"
export HOME="$work/home" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/share" XDG_CONFIG_HOME="$work/config"
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME
recovery="$XDG_STATE_HOME/quellmoor-toolkit/recovery"

sheet="$work/data/spells.2da"
table="$work/data/dialog.tlk"
printf '2DA V2.0\r\n\r\n   Label Value\r\n0 fire 10\r\n1 ice 20\r\n' > "$sheet"
# Two entries, "hello" and "world": the header, two 40-byte entries, the texts.
{
  printf 'TLK V3.0\0\0\0\0\x02\0\0\0\x64\0\0\0'
  printf '\x01\0\0\0'; printf '\0%.0s' {1..24}; printf '\0\0\0\0\x05\0\0\0\0\0\0\0'
  printf '\x01\0\0\0'; printf '\0%.0s' {1..24}; printf '\x05\0\0\0\x05\0\0\0\0\0\0\0'
  printf 'helloworld'
} > "$table"
"$cli" 2da-edit "$sheet" --set 1 1 frost -o "$work/expected.2da"
"$cli" tlk-edit "$table" --clear 0 -o "$work/expected.tlk"

# No window manager gives a window the keyboard here: the test does.
focus() {
  local window
  window=$(xdotool search --sync --onlyvisible --name "$1" | head -1)
  sleep 1
  xdotool windowfocus --sync "$window"
  xdotool mousemove --window "$window" 200 200
}
start() {
  "$work/exe/quellmoor-toolkit" "$@" > "$work/toolkit.log" 2>&1 &
  pid=$!
  sleep 1
}
keys() {
  for key in "$@"; do
    xdotool key --clearmodifiers "$key"
    sleep 0.4
  done
}

start "$table" "$sheet"
focus "Quellmoor Toolkit"
# The 2DA editor opened last and has the focus, on the first data row's label.
keys Right
xdotool type --delay 50 frost
keys Return
# The talk table editor: Clear Row on its first entry, and Yes.
keys ctrl+Tab Delete Return

# The recovery files are written once the edits have rested for 5 seconds.
for _ in $(seq 60); do
  [ "$(ls "$recovery" 2>/dev/null | grep -c '\.qmrecovery$')" = 2 ] && break
  sleep 0.5
done
[ "$(ls "$recovery" | grep -c '\.qmrecovery$')" = 2 ] || fail "no recovery files: $(ls "$recovery" 2>&1)"
{ kill -9 "$pid" && wait "$pid"; } 2>/dev/null || true
pid=
cmp -s "$sheet" "$work/expected.2da" && fail "the 2DA file was saved before the crash"

# Started again: the recovery box, Restore (its first button) by Enter.
start
focus "^Recovery$"
keys Return
sleep 2
focus "Quellmoor Toolkit"
# Save in the editor in front, then in the other one (a click in its grid
# gives it the keyboard).
keys ctrl+s ctrl+Tab
xdotool mousemove 400 400 click 1
sleep 0.4
keys ctrl+s
sleep 1
cmp "$sheet" "$work/expected.2da" || fail "the 2DA document did not come back as it was edited"
cmp "$table" "$work/expected.tlk" || fail "the talk table did not come back as it was edited"
# Saved, the documents need their recovery files no more.
for _ in $(seq 10); do
  [ "$(ls "$recovery" | grep -c '\.qmrecovery$')" = 0 ] && break
  sleep 0.5
done
[ "$(ls "$recovery" | grep -c '\.qmrecovery$')" = 0 ] || fail "recovery files left after the saves"
echo "1 passed, 0 failed"
