#!/usr/bin/env bash
# The advanced page of torvane-gmouse under Xvfb with real X input (xdotool): a macro is named,
# added, recorded from the keyboard (Escape, Enter and Alt+F4 included, typed through XTest
# while the keyboard is grabbed; another client receives none of them), set to repeat 3 times
# and saved; a delay line is edited in place through the context menu; a mouse step is inserted
# after the last step. Macro.dat is checked with torvane-ctl; screenshots of the page, the menu
# and the editor are taken.
# Usage: advanced_page_e2e.sh BIN_DIR SOURCE_DIR
# Screenshots: BIN_DIR/../e2e_screenshots/advanced_{macro,menu,editor}.png
set -euo pipefail
source "$(dirname "$0")/e2e_start.sh" "$@"
need_built torvane-gmouse torvane-ctl shape_client input_observer_client
need_installed xdotool
shots="$bin_dir/../e2e_screenshots"
client="$bin_dir/shape_client"
ctl="$bin_dir/torvane-ctl"

work=$(mktemp -d)
program="" holder="" observer=""
cleanup() {
  for p in $program $holder $observer; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/tmp" "$shots"
cp -r "$bin_dir/torvane-gmouse" "$bin_dir/config.ini" "$bin_dir/skins" "$work/"
printf '[Macros]\r\nmacroNum=0\r\n' >"$work/Macro.dat"
chmod 700 "$work/tmp"
export TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/tmp"
title="Torvane宏编程游戏鼠"

"$client" hold - 170 &
holder=$!
"$work/torvane-gmouse" --virtual-mouse >"$work/program.log" 2>&1 &
program=$!
"$client" wait "$title" 15 >/dev/null || fail "no window titled $title"
sleep 1
read -r _ wx wy ww wh < <("$client" info "$title" | grep '^geometry')

# The centre of record KEY of SECTION in skin file FILE (UTF-16 with a byte-order mark or 8-bit).
centre() {
  local file="$work/skins/$1" text
  if head -c 2 "$file" | od -An -tx1 | grep -q 'ff fe'; then
    text=$(iconv -f UTF-16 -t UTF-8 "$file")
  else
    text=$(cat "$file")
  fi
  printf '%s\n' "$text" | tr -d '\r' | awk -v section="[$2]" -v key="$3" -F'=' '
    /^\[/ { current = toupper($0) }
    current == section && $1 == key {
      split(substr($0, index($0, "=") + 1), f, ",")
      printf "%d %d\n", f[2] + f[4] / 2, f[3] + f[5] / 2
      exit
    }'
}
read -r tab_x tab_y < <(centre skin_main.ini BUTTONPOS 10)
read -r add_x add_y < <(centre skin_advance.ini BUTTONPOS 2)
read -r rec_x rec_y < <(centre skin_advance.ini BUTTONPOS 4)
read -r save_x save_y < <(centre skin_advance.ini BUTTONPOS 5)
read -r rep_x rep_y < <(centre skin_advance.ini BUTTONPOS 6)
read -r count_x count_y < <(centre skin_advance.ini EDIT 3)
read -r name_x name_y < <(centre skin_advance.ini EDIT 4)
read -r list_x list_y < <(centre skin_advance.ini MACRODISPLAY 2)
[ -n "$list_x" ] || fail "the skin has no event list"
list_top=$((list_y - 165))  # the event list is 330 pixels high; its lines are 18 pixels
line_x=$((list_x - 46))

# A move onto the point (from next to it, so the window sees a move), then the click.
at() {
  xdotool mousemove $((wx + $1 + 3)) $((wy + $2 + 3))
  sleep 0.05
  xdotool mousemove $((wx + $1)) $((wy + $2))
  sleep 0.1
}
click() { at "$1" "$2"; xdotool click 1; sleep 0.3; }
line_y() { echo $((list_top + 18 * $1 + 9)); }
# Macro.dat as torvane-ctl reads it: the list line, the step lines and the waits of macro 0.
list() { "$ctl" macro list --file "$work/Macro.dat"; }
show() { "$ctl" macro show --file "$work/Macro.dat" --index 0; }
steps() { show | grep -v '^ '; }
waits() { show | grep '^ ' | tr -d ' '; }

click $tab_x $tab_y  # the advanced tab
click $name_x $name_y  # the name field
xdotool type --delay 50 combo
click $add_x $add_y  # add
"$ctl" macro list --file "$work/Macro.dat" | grep -q combo && fail "added macros are saved only by the save element"

# Recording: the keys go to the program and to no other client, and nothing closes (Alt+F4
# included).
# (The observer covers the screen and takes the focus: it comes after the record click and
# goes before the stop click.)
click $rec_x $rec_y  # record
"$bin_dir/input_observer_client" 30 >"$work/seen" &
observer=$!
for _ in $(seq 1 100); do grep -qx ready "$work/seen" 2>/dev/null && break; sleep 0.05; done
xdotool key a Escape Return alt+F4
sleep 0.3
kill "$observer"; wait "$observer" 2>/dev/null || true; observer=""
grep -q '^key' "$work/seen" && fail "another client received keys typed while recording"
click $rec_x $rec_y  # stop
"$client" count "$title" | grep -qx 1 || fail "the window went away while recording"

click $rep_x $rep_y  # repeat on
click $count_x $count_y  # the repeat count field
xdotool key ctrl+a; xdotool type 3
click $save_x $save_y  # save
[ "$(list)" = "$(printf '0\tcombo\t1\t3\t10')" ] || fail "macro list: $(list)"
expected_steps="[↓]A
[↑]A
[↓]ESCAPE
[↑]ESCAPE
[↓]RETURN
[↑]RETURN
[↓]LMENU
[↓]F4
[↑]LMENU
[↑]F4"
[ "$(steps)" = "$expected_steps" ] || fail "recorded steps: $(steps)"
"$client" screenshot "$title" "$shots/advanced_macro.png"

# The context menu on delay line 1; "修改延迟" is its third item (20 px rows). The recording left
# the list scrolled to its end: the wheel brings line 0 to the top.
at $line_x $list_y; xdotool click --repeat 5 --delay 50 4; sleep 0.2
at $line_x "$(line_y 1)"; xdotool click 3; sleep 0.4
"$client" screenshot "$title" "$shots/advanced_menu.png"
xdotool mousemove_relative 20 50; sleep 0.2; xdotool click 1; sleep 0.3
"$client" screenshot "$title" "$shots/advanced_editor.png"
xdotool key ctrl+a; xdotool type 250; xdotool key Return; sleep 0.3
click $save_x $save_y  # save
[ "$(waits | head -1)" = "250ms" ] || fail "the edited wait: $(waits | head -1)"

# Insert after the last step (line 18, the list scrolled to its end): "选项后添加" > "左键" >
# "按下".
at $line_x $list_y; xdotool click --repeat 5 --delay 50 5; sleep 0.2
at $line_x "$(line_y 17)"; xdotool click 3; sleep 0.4
xdotool mousemove_relative 20 30; sleep 0.3  # "选项后添加" (second row, 20 px rows)
xdotool mousemove_relative 88 0; sleep 0.3   # "左键", first row of the submenu on its right
xdotool mousemove_relative 56 0; sleep 0.3   # "按下"
xdotool click 1; sleep 0.3
click $save_x $save_y  # save
[ "$(steps | tail -1)" = "[↓]Left_Key" ] || fail "inserted step: $(steps | tail -1)"
[ "$(list | cut -f5)" = 11 ] || fail "step count after the insertion: $(list)"
echo PASS
