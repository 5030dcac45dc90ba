#!/usr/bin/env bash
# torvane-gmouse ends on SIGTERM (a log-out, a service manager) or SIGHUP through its close
# sequence whatever it waits in, under Xvfb:
# - a message box of the start-up (Macro.dat is missing): the program ends with 0 at once, and the
#   start-up goes no further (config.ini is not written);
# - what the user opens: the window menu, the About box from it, the left-click warning, the
#   function picker (a window that keeps itself open);
# and afterwards the mouse is free for the headless driver.
# Usage: quit_modal_e2e.sh BIN_DIR SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_start.sh" "$@"
need_built torvane-gmouse torvane-ctl shape_client
need_installed xdotool xwininfo
client="$bin_dir/shape_client"

source "$source_dir/tests/e2e/program_dir.sh"
make_program_dir "$bin_dir"
export HOME="$work/home"
mkdir -p "$HOME"
title="Torvane宏编程游戏鼠"

"$client" hold - 170 &
holder=$!

start_program() {
  "$work/torvane-gmouse" --virtual-mouse >>"$work/program.log" 2>&1 &
  program=$!
}
# Sends signal $1 and expects the program to end with 0 within five seconds ($2 says where).
quit_with() {
  kill "-$1" "$program"
  for _ in $(seq 1 50); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program" 2>/dev/null && fail "SIG$1 in $2 did not end the program"
  local status=0
  wait "$program" || status=$?
  program=""
  [ "$status" -eq 0 ] || fail "SIG$1 in $2: the program ended with $status"
}
# Waits until a window named $1 is shown.
wait_window() {
  for _ in $(seq 1 100); do
    [ "$("$client" count "$1")" != 0 ] && return 0
    sleep 0.1
  done
  return 1
}
click_at() {
  xdotool mousemove "$(($1 - 3))" "$(($2 - 3))"
  sleep 0.1
  xdotool mousemove "$1" "$2"
  sleep 0.1
  xdotool click 1
  sleep 0.3
}
# Clicks element $1 of the main page.
click_main() {
  local x y w h
  read -r x y w h < <(skin_element_rect skin_main.ini "$1")
  [ -n "$w" ] && [ "$w" -gt 0 ] || fail "element $1 is not in skin_main.ini"
  click_at $((wx + x + w / 2)) $((wy + y + h / 2))
}

# 1. The start-up's message box that Macro.dat is missing (captioned with the program's name).
rm -f "$work/Macro.dat"
config=$(stat -c '%y %s' "$work/config.ini")
for signal in TERM HUP; do
  start_program
  wait_window torvane-gmouse || fail "no message box about the missing Macro.dat"
  quit_with "$signal" "the start-up's message box"
  [ "$(stat -c '%y %s' "$work/config.ini")" = "$config" ] ||
    fail "the start-up went on after SIGTERM in its message box (config.ini written)"
done

# 2. With its macros the window starts without a box; then what the user opens.
cp "$work/skins/defMacro.dat" "$work/Macro.dat"
open_window() {
  start_program
  "$client" wait "$title" 15 >/dev/null || fail "no window titled $title"
  sleep 1
  read -r _ wx wy _ < <("$client" info "$title" | grep '^geometry')
}
# The window menu (Alt+Space), and the About box from its last item.
open_window
xdotool windowfocus --sync "$(xdotool search --name "$title" | head -1)"
xdotool key alt+space
sleep 0.5
quit_with TERM "the window menu"

open_window
xdotool windowfocus --sync "$(xdotool search --name "$title" | head -1)"
xdotool key alt+space
sleep 0.5
xdotool key Up Return
wait_window "About QVR_GMouse" || fail "the About box did not open"
quit_with TERM "the About box"

# The left-click warning: slot 1 holds the only left click, so its box asks first.
open_window
before=$(xwininfo -root -children | grep -c '"torvane-gmouse": ("torvane-gmouse"' || true)
click_main 17
for _ in $(seq 1 50); do
  now=$(xwininfo -root -children | grep -c '"torvane-gmouse": ("torvane-gmouse"' || true)
  [ "$now" -gt "$before" ] && break
  sleep 0.1
done
[ "$now" -gt "$before" ] || fail "the left-click warning did not open"
quit_with TERM "the left-click warning"

# The function picker (slot 2 asks nothing).
open_window
click_main 18
wait_window MainMenuDlg || fail "the picker did not open for slot 2"
quit_with TERM "the function picker"

# 3. Every quit let the mouse go: the headless driver starts and ends.
printf 'quit\n' | "$bin_dir/torvane-ctl" driver --virtual --real-time --config "$work/config.ini" \
  >/dev/null 2>"$work/err" || fail "no driver after the window ended: $(cat "$work/err")"

echo "quit_modal: ok"
