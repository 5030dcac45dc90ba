#!/usr/bin/env bash
# The keyboard capture of a recording on a real X server: while it holds the keyboard, keys typed
# with XTest (xdotool) come to it once each, by position, Escape, Enter, F10 and Alt+F4 included,
# and another client with the input focus receives none; a second capture is refused; once the
# capture stops, keys reach the other client again.
# Usage: keyboard_capture_e2e.sh BIN_DIR SOURCE_DIR
set -u
bin="$1"
src="$2"
if [ -z "${TORVANE_E2E_INSIDE_X:-}" ]; then
  TORVANE_E2E_INSIDE_X=1 exec bash "$src/tests/e2e/with_xvfb.sh" bash "$0" "$@"
fi
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }
[ -x "$bin/capture_client" ] || { echo "capture_client is not built"; exit 1; }

work=$(mktemp -d)
capture="" second="" observer=""
trap 'kill $capture $second $observer 2>/dev/null; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=xcb

wait_for() {  # FILE LINE
  for _ in $(seq 1 200); do
    grep -qx "$2" "$1" && return 0
    sleep 0.05
  done
  echo "no line '$2' in $1:"; sed 's/^/  /' "$1"
  exit 1
}

"$bin/capture_client" 5 4 >"$work/captured" 2>"$work/capture.log" &
capture=$!
wait_for "$work/captured" grabbed
# A second capture while the first holds the keyboard is refused.
"$bin/capture_client" 1 0 >"$work/second" 2>/dev/null &
second=$!
wait_for "$work/second" refused
wait "$second"
# Another client takes the input focus while the grab holds.
"$bin/input_observer_client" 20 >"$work/seen" &
observer=$!
wait_for "$work/seen" ready

# xdotool lets go of Alt before F4, so F4's release is a plain key-up.
xdotool key a Escape Return F10 alt+F4 KP_Enter
sleep 0.3
cat >"$work/expected" <<'END'
key down 65
key up 65
key down 27
key up 27
key down 13
key up 13
key sysdown 121
key sysup 121
key sysdown 164
key sysdown 115
key sysup 164
key up 115
key down 13
key up 13
END
grep '^key' "$work/captured" >"$work/actual"
if ! diff -u "$work/expected" "$work/actual"; then
  echo "the capture did not take the keys as expected"
  exit 1
fi
if grep -q '^key' "$work/seen"; then
  echo "another client received keys while the keyboard was captured:"
  grep '^key' "$work/seen"
  exit 1
fi

wait_for "$work/captured" stopped
xdotool key b
for _ in $(seq 1 100); do
  grep -qx 'key b down' "$work/seen" && break
  sleep 0.05
done
grep -qx 'key b down' "$work/seen" || { echo "the keyboard stayed captured after the stop"; cat "$work/seen"; exit 1; }
grep -q '^key' <(sed -n '/^stopped$/,$p' "$work/captured") && { echo "keys captured after the stop"; exit 1; }
echo "ok"
