#!/usr/bin/env bash
# torvane-gmouse with the desktop session and beside the headless driver, under Xvfb:
# - the window takes the mouse over from a running torvane-ctl driver, which ends cleanly
#   (driver-off) before the window starts, and a driver started while the window runs is
#   refused with exit 5 and one line naming the window;
# - --hidden with a tray (trayer) starts with the icon only, and the icon brings the window;
#   arguments a session manager adds are ignored with a note; without a tray --hidden starts
#   the window minimised and says nothing;
# - an installed copy (no config.ini beside it) starts with per-user files made from the
#   shipped defaults, which stay untouched.
# Usage: session_e2e.sh BIN_DIR SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_start.sh" "$@"
need_built torvane-gmouse torvane-ctl shape_client
need_installed xdotool xwininfo trayer
client="$bin_dir/shape_client"

source "$source_dir/tests/e2e/program_dir.sh"
make_program_dir "$bin_dir"
title="Torvane宏编程游戏鼠"
driver=""
tray=""
trap 'for p in "$driver" "$tray"; do [ -n "$p" ] && kill "$p" 2>/dev/null; done; exec 3>&- || true; e2e_cleanup' EXIT
export HOME="$work/home"  # the per-user part below must not reach the real home
mkdir -p "$HOME"
# With its macros, the window starts without the word that Macro.dat is missing.
cp "$work/skins/defMacro.dat" "$work/Macro.dat"

"$client" hold - 170 &
holder=$!

# Ends the window through its close sequence and waits for the process.
close_program() {
  kill -TERM "$program"
  local status=0
  wait "$program" || status=$?
  program=""
  [ "$status" -eq 0 ] || fail "the window ended with $status"
}

# 1. A headless driver runs (against the virtual mouse in real time, which claims the mouse as
#    the real one does); the window takes over.
mkfifo "$work/driver.in"
"$bin_dir/torvane-ctl" driver --virtual --real-time --config "$work/config.ini" \
  <"$work/driver.in" >"$work/driver.out" 2>"$work/driver.err" &
driver=$!
exec 3>"$work/driver.in"
for _ in $(seq 1 100); do
  grep -q ' report 07 10' "$work/driver.out" && break
  sleep 0.05
done
grep -q ' report 07 10' "$work/driver.out" || fail "the headless driver did not start"

"$work/torvane-gmouse" --virtual-mouse >>"$work/program.log" 2>&1 &
program=$!
"$client" wait "$title" 20 >/dev/null || fail "no window after the takeover"
kill -0 "$driver" 2>/dev/null && fail "the headless driver still runs beside the window"
status=0
wait "$driver" || status=$?
driver=""
exec 3>&-
[ "$status" -eq 0 ] || fail "the headless driver ended with $status"
[ "$(tail -1 "$work/driver.out" | cut -d' ' -f2-)" = "report 07 20 00 00" ] ||
  fail "the headless driver did not send driver-off: $(tail -1 "$work/driver.out")"
grep -q "taking the mouse over from torvane-ctl driver (pid" "$work/program.log" ||
  fail "the window did not say that it took the mouse over"

# 2. While the window runs, the headless driver does not start.
code=0
"$bin_dir/torvane-ctl" driver --config "$work/config.ini" </dev/null >"$work/out" 2>"$work/err" || code=$?
[ "$code" -eq 5 ] || fail "a driver beside the window: exit $code, $(cat "$work/err")"
[ "$(cat "$work/err")" = "torvane-ctl: the window torvane-gmouse (pid $program) drives the mouse; the driver does not start while it runs" ] ||
  fail "a driver beside the window said: $(cat "$work/err")"
close_program
# The claim went with the window: a driver starts again.
printf 'quit\n' | "$bin_dir/torvane-ctl" driver --virtual --real-time --config "$work/config.ini" \
  >/dev/null 2>"$work/err" || fail "no driver after the window ended: $(cat "$work/err")"

# 3. --hidden with a tray: only the icon; a double-click on it brings the window. Arguments of a
#    session manager are noted and ignored.
trayer --edge bottom --align right --widthtype pixel --width 120 --heighttype pixel --height 28 \
  >/dev/null 2>&1 &
tray=$!
sleep 1
"$work/torvane-gmouse" --virtual-mouse --hidden --sm-client-id 10d1 >>"$work/program.log" 2>&1 &
program=$!
wait_icons 1 || fail "--hidden put no icon in the tray"
sleep 0.5
[ "$(map_state)" != "IsViewable" ] || fail "--hidden showed the window"
kill -0 "$program" 2>/dev/null || fail "the program ended on the session manager's arguments"
grep -q "ignoring unknown argument '--sm-client-id'" "$work/program.log" ||
  fail "no note about the unknown argument"
read -r ix iy iw ih < <(tray_icons)
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click --repeat 2 --delay 80 1
wait_map_state IsViewable || fail "the tray icon did not bring the hidden window"
close_program
kill "$tray"
wait "$tray" 2>/dev/null || true
tray=""

# 4. --hidden without a tray: the window starts minimised (a bare server has no window manager to
#    minimise it, so it shows), quietly; a tray that comes up a little later (a panel started
#    after the program at log-in) takes it; a second start brings it back.
"$work/torvane-gmouse" --virtual-mouse --hidden >>"$work/program.log" 2>&1 &
program=$!
"$client" wait "$title" 15 >/dev/null || fail "--hidden without a tray made no window"
sleep 1
[ "$("$client" count "torvane-gmouse")" = 0 ] || fail "--hidden without a tray showed a message"
trayer --edge bottom --align right --widthtype pixel --width 120 --heighttype pixel --height 28 \
  >/dev/null 2>&1 &
tray=$!
wait_icons 1 || fail "a tray that came up later got no icon"
wait_map_state IsUnMapped || fail "a tray that came up later did not take the window"
"$work/torvane-gmouse" --virtual-mouse >>"$work/program.log" 2>&1 || fail "the second start failed"
wait_map_state IsViewable || fail "a second start did not bring the window up"
close_program
kill "$tray"
wait "$tray" 2>/dev/null || true
tray=""

# 5. An installed copy: the user's files are made from the shipped defaults on the first start.
prefix="$work/prefix"
mkdir -p "$prefix/bin" "$prefix/share/torvane-gmouse"
cp "$work/torvane-gmouse" "$prefix/bin/"
cp -r "$work/config.ini" "$work/skins" "$prefix/share/torvane-gmouse/"
shipped=$(md5sum <"$prefix/share/torvane-gmouse/config.ini")
"$prefix/bin/torvane-gmouse" --virtual-mouse >>"$work/program.log" 2>&1 &
program=$!
"$client" wait "$title" 15 >/dev/null || fail "the installed copy showed no window"
user="$HOME/.config/torvane-gmouse"
[ -f "$user/config.ini" ] && [ -f "$user/Macro.dat" ] || fail "no per-user files in $user"
grep -qi '^CurConfig=' "$user/config.ini" || fail "the user's config.ini holds no profile in use"
close_program
[ "$(md5sum <"$prefix/share/torvane-gmouse/config.ini")" = "$shipped" ] ||
  fail "the shipped config.ini was written"
[ ! -e "$prefix/bin/config.ini" ] || fail "a config.ini appeared beside the installed program"

echo "session: ok"
