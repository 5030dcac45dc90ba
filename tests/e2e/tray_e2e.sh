#!/usr/bin/env bash
# torvane-gmouse under Xvfb with a real XEmbed tray (trayer): hiding by element 13 and by
# element 2 puts an icon in the tray and takes the window away; a double-click on the icon
# brings the window back and removes the icon; the tray menu's exit item ("退出驱动", opened by
# the right button) ends the program through the close sequence (pointer speed back to 10).
# Without any tray, hiding minimises the window, says so once, and a second start brings the
# window back: the user is never stranded; a tray started later is used at the next hiding.
# Usage: tray_e2e.sh BIN_DIR SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_start.sh" "$@"
need_built torvane-gmouse shape_client
need_installed xdotool xwininfo trayer
client="$bin_dir/shape_client"

work=$(mktemp -d)
program=""
holder=""
tray=""
cleanup() {
  for pid in "$program" "$tray" "$holder"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/tmp"
cp -r "$bin_dir/torvane-gmouse" "$bin_dir/config.ini" "$bin_dir/skins" "$work/"
[ -f "$bin_dir/Macro.dat" ] && cp "$bin_dir/Macro.dat" "$work/"
chmod 700 "$work/tmp"
export TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/tmp"
title="Torvane宏编程游戏鼠"
source "$source_dir/tests/e2e/program_dir.sh"  # map_state, tray_icons and their waits

# The centre of main element N from skin_main.ini.
element_centre() {
  local x="" y w h
  read -r x y w h < <(skin_element_rect skin_main.ini "$1") || true
  [ -n "$x" ] && echo "$((x + w / 2)) $((y + h / 2))"
  return 0
}
click_element() {
  local x y wx wy
  read -r _ wx wy _ _ < <("$client" info "$title" | grep '^geometry')
  read -r x y < <(element_centre "$1")
  [ -n "$x" ] || fail "element $1 is not in the skin"
  # A move within the element first: the window follows the cursor by its motion events.
  xdotool mousemove $((wx + x + 2)) $((wy + y + 2)) sleep 0.1 mousemove $((wx + x)) $((wy + y)) \
    sleep 0.1 click 1
}
start_program() {
  "$work/torvane-gmouse" --virtual-mouse >>"$work/program.log" 2>&1 &
  program=$!
  "$client" wait "$title" 15 >/dev/null || fail "no window titled $title"
  wait_map_state IsViewable || fail "the window is not shown"
  sleep 0.5
}

"$client" hold - 170 &
holder=$!
trayer --edge bottom --align right --widthtype pixel --width 120 --heighttype pixel --height 28 \
  >/dev/null 2>&1 &
tray=$!
sleep 1
start_program
[ "$(tray_icons | wc -l)" -eq 0 ] || fail "an icon is in the tray before hiding"

for element in 13 2; do
  click_element "$element"
  wait_map_state IsUnMapped || fail "element $element did not hide the window"
  wait_icons 1 || fail "element $element showed no icon in the tray"
  read -r ix iy iw ih < <(tray_icons)
  echo "element $element: icon at $ix,$iy (${iw}x${ih})"
  xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 1
  sleep 0.7
  [ "$(map_state)" = "IsUnMapped" ] || fail "a single click brought the window back"
  xdotool click --repeat 2 --delay 80 1
  wait_map_state IsViewable || fail "a double-click on the icon did not bring the window back"
  wait_icons 0 || fail "the icon stayed after the window came back"
done

# The tray menu: the right button's release opens it at the cursor; its second item exits.
"$client" accel - 3 1
click_element 13
wait_icons 1 || fail "no icon for the menu"
read -r ix iy iw ih < <(tray_icons)
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 3
# The menu is a window of its own: two items of 20 pixels, placed to stay on the screen.
menu=""
for _ in $(seq 1 50); do
  menu=$(xwininfo -root -children | grep '"torvane-gmouse"' |
    grep -oE '[0-9]+x40\+[0-9]+\+[0-9]+' | head -1) && [ -n "$menu" ] && break
  sleep 0.1
done
[ -n "$menu" ] || fail "the right button's release opened no tray menu"
IFS='x+' read -r mw _ mx my <<<"$menu"
echo "tray menu at $mx,$my (${mw}x40)"
xdotool mousemove $((mx + mw / 2)) $((my + 30))
sleep 0.3
xdotool click 1
for _ in $(seq 1 100); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program" 2>/dev/null && fail "the tray menu's exit item did not end the program"
status=0
wait "$program" || status=$?
program=""
[ "$status" -eq 0 ] || fail "the program exited with $status"
[ "$("$client" accel -)" = "10/10" ] || fail "no close sequence: acceleration $("$client" accel -)"
wait_icons 0 || fail "the icon stayed after the exit"

# No tray at all: hiding minimises, says so once, and the window can always be brought back.
kill "$tray"
wait "$tray" 2>/dev/null || true
tray=""
start_program
click_element 13
"$client" wait "torvane-gmouse" 10 >/dev/null || fail "no word that there is no tray"
for _ in $(seq 1 50); do
  [ "$("$client" count "torvane-gmouse")" = 0 ] && break
  xdotool key Return  # its OK button (a close request may reach Qt's hidden leader window)
  sleep 0.2
done
[ "$("$client" count "torvane-gmouse")" = 0 ] || fail "the word that there is no tray did not close"
# Minimised where a window manager can minimise it (a bare server cannot): not hidden.
sleep 0.5
"$work/torvane-gmouse" --virtual-mouse >>"$work/program.log" 2>&1 ||
  fail "the second start did not end by itself"
wait_map_state IsViewable || fail "a second start did not bring the minimised window back"
click_element 13
sleep 1
[ "$("$client" count "torvane-gmouse")" = 0 ] || fail "the missing tray was told twice"

# A tray that starts after the program (a panel autostarted late) is used at the next hiding.
"$work/torvane-gmouse" --virtual-mouse >>"$work/program.log" 2>&1 || fail "no second start"
wait_map_state IsViewable || fail "the window did not come back for the late tray"
trayer --edge bottom --align right --widthtype pixel --width 120 --heighttype pixel --height 28 \
  >/dev/null 2>&1 &
tray=$!
sleep 1
click_element 13
wait_map_state IsUnMapped || fail "with a late tray the window was not hidden"
wait_icons 1 || fail "the late tray got no icon"
kill -TERM "$program"
wait "$program" || true
program=""
echo "PASS"
