#!/usr/bin/env bash
# torvane-gmouse under Xvfb with the virtual mouse, driven with real pointer events: a function
# chosen in the first-level picker and one in a second-level list, the left-click warning
# cancelled and confirmed, a DPI value, a DPI stage switch and the wheel changed, the profile
# saved, profile 4 selected and applied, the LED mode changed on the colour page, the window
# dragged and hidden. The results are read from config.ini with torvane-ctl.
# Usage: main_page_e2e.sh BIN_DIR SOURCE_DIR
# Screenshots: BIN_DIR/../e2e_screenshots/{picker,warning}.png
set -euo pipefail
source "$(dirname "$0")/e2e_start.sh" "$@"
need_built torvane-gmouse torvane-ctl shape_client
need_installed xdotool file
shots="$bin_dir/../e2e_screenshots"
client="$bin_dir/shape_client"

source "$source_dir/tests/e2e/program_dir.sh"
make_program_dir "$bin_dir"
mkdir -p "$shots"
title="Torvane宏编程游戏鼠"
element_rect() { skin_element_rect "$@"; }

# "W H" of JPEG picture $1 of the skin.
picture_size() {
  file "$work/skins/$1" | grep -o ', [0-9]*x[0-9]*,' | tr -d ', ' | tr x ' '
}
# Moves the pointer onto screen point $1 $2 in two steps, so the window sees it arrive, and
# clicks there.
click_at() {
  xdotool mousemove "$(($1 - 3))" "$(($2 - 3))"
  sleep 0.1
  xdotool mousemove "$1" "$2"
  sleep 0.1
  xdotool click 1
  sleep 0.3
}
# Clicks element $2 of layout file $1 in the main window.
click_element() {
  local x y w h
  read -r x y w h < <(element_rect "$1" "$2")
  [ -n "$w" ] && [ "$w" -gt 0 ] || fail "element $2 is not in $1"
  click_at $((wx + x + w / 2)) $((wy + y + h / 2))
}
click_main() { click_element skin_main.ini "$1"; }
# The value of key $2 in profile $1 of the program's config.ini.
profile_value() {
  "$bin_dir/torvane-ctl" profile show --config "$work/config.ini" --profile "$1" |
    awk -F= -v key="$2" '$1 == key { print $2 }'
}
expect_value() {
  local got
  got=$(profile_value "$1" "$2")
  [ "$got" = "$3" ] || fail "profile $1: $2 is '$got', not '$3' ($4)"
}
# Waits until window $1 is (or, with "gone", is no longer) mapped.
wait_window() {
  local _
  for _ in $(seq 1 50); do
    if [ "${2:-}" = gone ]; then
      [ "$("$client" count "$1")" = 0 ] && return 0
    else
      [ "$("$client" count "$1")" != 0 ] && return 0
    fi
    sleep 0.1
  done
  return 1
}

"$client" hold - 170 &
holder=$!
"$work/torvane-gmouse" --virtual-mouse >"$work/program.log" 2>&1 &
program=$!
"$client" wait "$title" 15 >/dev/null || fail "no window titled $title"
sleep 1
read -r _ wx wy ww wh < <("$client" info "$title" | grep '^geometry')

read -r menu_w menu_h < <(picture_size "menu_mask.jpg")
row1=$((menu_h / 10))
read -r sub_w sub_h < <(picture_size "advanced menu_mask.jpg")
row2=$((sub_h / 12))
# The centre of first-level row $1 of the open picker, as "X Y".
picker_row() {
  local px py
  read -r _ px py _ < <("$client" info MainMenuDlg | grep '^geometry')
  echo "$((px + menu_w / 2)) $((py + row1 * ($1 - 1) + row1 / 2))"
}

# Slot 2 (slot 1 keeps the left click, so no question): row 3 of the picker, the middle click.
click_main 18
wait_window MainMenuDlg || fail "the picker did not open for slot 2"
read -r x y < <(picker_row 3)
click_at "$x" "$y"
wait_window MainMenuDlg gone || fail "the picker stayed open after a choice"

# Slot 3: row 10 opens the list of row 10 to the right, level with it; item 1 is code 31.
click_main 19
wait_window MainMenuDlg || fail "the picker did not open for slot 3"
read -r x y < <(picker_row 10)
click_at "$x" "$y"
xdotool mousemove "$x" "$((y + 2))"
sleep 0.5
read -r _ px py _ < <("$client" info MainMenuDlg | grep '^geometry')
sub_x=$((px + menu_w + sub_w / 2))
sub_y=$((py + row2 / 2))
xdotool mousemove "$((px + menu_w + 5))" "$((py + row1 * 9 + 2))"
sleep 0.2
xdotool mousemove "$sub_x" "$sub_y"
sleep 0.5
"$client" screenshot "$title" "$shots/picker.png" "$((sub_w + 40))" 0 || fail "picker screenshot"
xdotool click 1
sleep 0.5
wait_window MainMenuDlg gone || fail "the picker stayed open after a choice in its list"

# Slot 1 holds the only left click: its box asks first. Cancel keeps it; confirm opens the
# picker, and choosing the right click there gives the left click to slot 2.
read -r fx fy fw fh < <(element_rect skin_main.ini 17)
read -r ok_x ok_y ok_w ok_h < <(element_rect LBWarning.ini 0)
read -r no_x no_y no_w no_h < <(element_rect LBWarning.ini 1)
warning_x=$((wx + fx))
warning_y=$((wy + fy + fh))
click_main 17
sleep 1
xdotool mousemove $((warning_x + no_x + no_w / 2)) $((warning_y + no_y + no_h / 2))
sleep 0.3
"$client" screenshot "$title" "$shots/warning.png" || fail "warning screenshot"
click_at $((warning_x + no_x + no_w / 2)) $((warning_y + no_y + no_h / 2))
sleep 0.5
[ "$("$client" count MainMenuDlg)" = 0 ] || fail "the picker opened after the warning was cancelled"
click_main 17
sleep 1
click_at $((warning_x + ok_x + ok_w / 2)) $((warning_y + ok_y + ok_h / 2))
wait_window MainMenuDlg || fail "the picker did not open after the warning was confirmed"
read -r x y < <(picker_row 2)
click_at "$x" "$y"
wait_window MainMenuDlg gone || fail "the picker stayed open after choosing the right click"

# DPI: stage 0's third value (element 47), stage 1 switched off (element 28); the wheel's
# second choice (element 33). Then save into profile 1 (element 0).
click_main 47
click_main 28
click_main 33
click_main 0
sleep 0.5
expect_value 1 K1 2 "right click chosen for slot 1"
expect_value 1 K2 1 "the left click moved to slot 2"
expect_value 1 K3 31 "Copy chosen from row 10's list"
expect_value 1 DPI_SET1 2 "element 47"
expect_value 1 DPI_SET_EN2 0 "stage 1 switched off"
expect_value 1 WHEEL_STATUS 1 "the wheel's second choice"

# Profile 4 (element 7) and apply (element 3): [Init] CurConfig and Config6 follow it.
profile4_k1=$(profile_value 4 K1)
click_main 7
click_main 3
sleep 0.5
grep -q '^CurConfig=4' "$work/config.ini" || fail "profile 4 was not applied (CurConfig)"
expect_value 6 K1 "$profile4_k1" "the applied copy is profile 4"

# The colour page (tab 11): LED mode 2, applied from there (the frame works on every page).
click_main 11
click_element skin_color.ini 2
click_main 3
sleep 0.5
expect_value 4 LED_STATUS 2 "LED mode chosen on the colour page and applied"
expect_value 6 LED_STATUS 2 "LED mode sent"

# A press on empty space drags the window; the release ends the drag.
click_main 9
xdotool mousemove $((wx + 310)) $((wy + 70))
sleep 0.2
xdotool mousedown 1
sleep 0.2
for step in 1 2 3 4 5; do
  xdotool mousemove $((wx + 310 + 10 * step)) $((wy + 70 + 8 * step))
  sleep 0.1
done
xdotool mouseup 1
sleep 0.5
read -r _ nx ny _ < <("$client" info "$title" | grep '^geometry')
[ "$nx" -eq $((wx + 50)) ] && [ "$ny" -eq $((wy + 40)) ] ||
  fail "dragging from empty space moved the window from $wx,$wy to $nx,$ny, not by 50,40"
wx=$nx
wy=$ny

# The virtual mouse's panel, once closed, comes back with F12 in the main window and with a
# second start.
panel="Virtual mouse"
# Closes window $1, asking again every second on a loaded machine.
close_window() {
  local tick
  for tick in $(seq 0 99); do
    [ "$("$client" count "$1")" = 0 ] && return 0
    [ $((tick % 10)) -eq 0 ] && "$client" close "$1" 2>/dev/null
    sleep 0.1
  done
  return 1
}
close_window "$panel" || fail "the panel did not close"
click_main 9
xdotool key F12
wait_window "$panel" || fail "F12 did not bring the panel back"
close_window "$panel" || fail "the panel did not close again"
timeout 30 "$work/torvane-gmouse" --virtual-mouse >>"$work/program.log" 2>&1 ||
  fail "the second start did not end by itself"
wait_window "$panel" || fail "a second start did not bring the panel back"

# Hide (element 13): with no notification area here the program says so once (a message box
# titled after the program, closed with its OK button), then the window asks to be iconified
# (Xvfb runs no window manager that would carry that out) or leaves the screen.
window_id=$("$client" wait "$title" 5)
click_main 13
if "$client" wait "torvane-gmouse" 5 >/dev/null; then
  for _ in $(seq 1 50); do
    [ "$("$client" count "torvane-gmouse")" = 0 ] && break
    xdotool key Return
    sleep 0.2
  done
fi
sleep 1
if [ "$("$client" count "$title")" != 0 ] &&
  ! xprop -id "$window_id" WM_HINTS WM_STATE | grep -qi 'iconic'; then
  fail "the window is still shown after hiding"
fi
kill -0 "$program" 2>/dev/null || fail "the program ended when hidden"

# Ends the program through its window's close request (repeated on a loaded machine).
close_program() {
  local tick
  for tick in $(seq 0 299); do
    kill -0 "$program" 2>/dev/null || break
    [ $((tick % 40)) -eq 0 ] && "$client" close "$title" 2>/dev/null
    sleep 0.1
  done
  wait "$program" || fail "the program exited with $?"
  program=""
}
close_program

# A skin without the picker and warning masks and without function box 17 leaves the window
# usable: the boxes open nothing that could not be closed, and the rest still works.
rm -f "$work/skins/menu_mask.jpg" "$work/skins/advanced menu_mask.jpg" "$work/skins/warning_mask.bmp"
sed -i '/^17=/d' "$work/skins/skin_main.ini"
"$work/torvane-gmouse" --virtual-mouse >>"$work/program.log" 2>&1 &
program=$!
"$client" wait "$title" 15 >/dev/null || fail "no window with the reduced skin"
sleep 1
read -r _ wx wy _ _ < <("$client" info "$title" | grep '^geometry')
# Where box 17 was (fx fy fw fh, read above) is empty space now.
click_at $((wx + fx + fw / 2)) $((wy + fy + fh / 2))
for box in 18 19 20 21 22 23; do
  click_main "$box"
done
wheel=$(profile_value 4 WHEEL_STATUS)
click_main $((33 - wheel))
click_main 0
sleep 0.5
kill -0 "$program" 2>/dev/null || fail "the program ended with the reduced skin"
expect_value 4 WHEEL_STATUS $((1 - wheel)) "the wheel with the reduced skin"
close_program

echo "screenshots: $shots/picker.png $shots/warning.png"
echo "PASS"
