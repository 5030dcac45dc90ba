#!/usr/bin/env bash
# Builds the .deb the way the README says, installs it on this machine with apt-get and checks
# the installed program: the files where they belong, the desktop entry, the AppStream metadata,
# the udev rule and the systemd user unit through their own validators, then, as an ordinary user
# made for the test, torvane-ctl on the per-user files and the window under Xvfb saving a profile
# into that user's config.ini. The package and the user are removed at the end.
# Meant for a throw-away machine (CI): it runs as root (or through sudo) and installs system-wide.
# Usage: scripts/package_test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)

if [ -z "${TORVANE_E2E_IN_XVFB:-}" ]; then
  export TORVANE_E2E_IN_XVFB=1
  exec tests/e2e/with_xvfb.sh bash "$0" "$@"
fi
[ -n "${TORVANE_E2E_TRACE:-}" ] && set -x

package=torvane-gmouse
user=torvane-pkgtest
data=/usr/share/torvane-gmouse
title="Torvane宏编程游戏鼠"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

fail() {
  echo "package test: FAIL: $*" >&2
  [ -f "${work:-}/program.log" ] && sed 's/^/  program: /' "$work/program.log" >&2
  exit 1
}
step() { echo "package test: $*"; }

if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
  fail "$package is installed already; remove it first (this test installs and removes it)"
fi
if id "$user" >/dev/null 2>&1; then
  fail "the user $user exists already; remove it first (userdel -r $user)"
fi

work=$(mktemp -d)
chmod 755 "$work"
program=""
installed=0
made_user=0
cleanup() {
  set +e
  if [ -n "$program" ]; then
    kill "$program" 2>/dev/null
    sleep 1
    kill -9 "$program" 2>/dev/null
    wait "$program" 2>/dev/null
  fi
  if [ "$made_user" = 1 ]; then $sudo userdel -r "$user" >/dev/null 2>&1 || true; fi
  if [ "$installed" = 1 ]; then
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "$package" >/dev/null 2>&1 || true
  fi
  $sudo rm -rf "$work"
}
trap cleanup EXIT

# --- build and install ---
step "building the package (cmake --workflow --preset package)"
start=$(date +%s)
cmake --workflow --preset package >"$work/build.log" 2>&1 || {
  tail -40 "$work/build.log" >&2
  fail "the package did not build"
}
step "package built in $(($(date +%s) - start)) s"
deb=$(ls -t build/package/${package}_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no build/package/${package}_*.deb"
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in
  *libqt6widgets6*libhidapi-hidraw0* | *libhidapi-hidraw0*libqt6widgets6*) ;;
  *) fail "the package's dependencies miss the shared libraries: $depends" ;;
esac

step "installing $deb"
installed=1
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >"$work/apt.log" 2>&1 || {
  cat "$work/apt.log" >&2
  fail "apt-get install ./$deb failed"
}
for file in /usr/bin/torvane-gmouse /usr/bin/torvane-ctl "$data/config.ini" \
  "$data/skins/defMacro.dat" "$data/skins/skin_main.ini" "$data/skins/main_mask.jpg" \
  /usr/share/applications/torvane-gmouse.desktop \
  /usr/share/metainfo/torvane-gmouse.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/torvane-gmouse.svg \
  /usr/lib/udev/rules.d/70-torvane-gmouse.rules \
  /usr/lib/systemd/user/torvane-driver.service; do
  [ -f "$file" ] || fail "$file is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/torvane-gmouse.png
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon is not a $size px PNG"
done
if command -v rsvg-convert >/dev/null; then
  rsvg-convert -w 64 -h 64 /usr/share/icons/hicolor/scalable/apps/torvane-gmouse.svg \
    -o "$work/svg.png" || fail "the SVG icon does not render"
fi

# --- the validators ---
step "desktop-file-validate, appstreamcli validate"
desktop-file-validate /usr/share/applications/torvane-gmouse.desktop ||
  fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net /usr/share/metainfo/torvane-gmouse.metainfo.xml ||
  fail "appstreamcli rejects the metainfo"

# This udev has no "udevadm verify": "udevadm test" reads every rules file and names each line it
# cannot parse, so the rule must be read and draw no complaint.
step "udevadm test (parses the installed rule)"
udev_log=$($sudo udevadm test /sys/class/net/lo 2>&1 || true)
printf '%s\n' "$udev_log" | grep -q "Reading rules file: .*/70-torvane-gmouse.rules" ||
  fail "udevadm did not read the rule: $udev_log"
complaints=$(printf '%s\n' "$udev_log" | grep "70-torvane-gmouse.rules" | grep -v "Reading rules file" || true)
[ -z "$complaints" ] || fail "udevadm complains about the rule: $complaints"

# --- an ordinary user ---
$sudo useradd -m -s /bin/bash "$user"
made_user=1
uid=$(id -u "$user")
gid=$(id -g "$user")
home=$(getent passwd "$user" | cut -d: -f6)
runtime="$work/runtime"
$sudo install -d -m 700 -o "$uid" -g "$gid" "$runtime"
# A command as the test user in a clean session environment. Each part execs the next, so $! of
# "$sudo "${user_session[@]}" PROGRAM &" is the program itself.
user_session=(setpriv --reuid="$uid" --regid="$gid" --init-groups -- env -i HOME="$home"
  USER="$user" LOGNAME="$user" PATH=/usr/bin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR="$runtime"
  DISPLAY="${DISPLAY:-}")
as_user() { $sudo "${user_session[@]}" "$@"; }
ctl() { as_user /usr/bin/torvane-ctl "$@"; }

step "systemd-analyze --user verify"
verify=$(as_user systemd-analyze --user verify /usr/lib/systemd/user/torvane-driver.service 2>&1) ||
  fail "systemd-analyze rejects the unit: $verify"
[ -z "$verify" ] || fail "systemd-analyze complains about the unit: $verify"

step "torvane-ctl as $user: per-user files"
config="$home/.config/torvane-gmouse/config.ini"
macros="$home/.config/torvane-gmouse/Macro.dat"
paths=$(ctl paths) || fail "torvane-ctl paths failed"
for line in "layout: per-user" "config: $config" "macros: $macros" "skins: $data/skins" \
  "factory config: $data/config.ini" "factory macros: $data/skins/defMacro.dat"; do
  printf '%s\n' "$paths" | grep -qxF "$line" || fail "torvane-ctl paths lacks '$line': $paths"
done
alternative=$(as_user env XDG_CONFIG_HOME="$home/elsewhere" /usr/bin/torvane-ctl paths)
printf '%s\n' "$alternative" | grep -qxF "config: $home/elsewhere/torvane-gmouse/config.ini" ||
  fail "torvane-ctl paths ignores XDG_CONFIG_HOME: $alternative"
shown=$(ctl profile show) || fail "torvane-ctl profile show failed"
[ "$shown" = "$(ctl profile show --config "$data/config.ini")" ] ||
  fail "profile show on the new per-user files differs from the installed defaults"
cmp -s "$config" "$data/config.ini" || fail "$config is not a copy of the installed config.ini"
cmp -s "$macros" "$data/skins/defMacro.dat" || fail "$macros is not a copy of defMacro.dat"
[ "$(stat -c %U "$config")" = "$user" ] || fail "$config does not belong to $user"

# The factory values come from the installed defaults, not from the user's copy.
factory=$(ctl profile show --factory --profile 2 --config "$data/config.ini")
as_user sed -i '/^\[CfgReset2\]/,/^\[/ s/^K4=.*/K4=9\r/' "$config"
grep -q "^K4=9" "$config" || fail "could not change the user's factory section"
[ "$(ctl profile show --factory --profile 2)" = "$factory" ] ||
  fail "the factory reset reads the user's copy instead of $data/config.ini"

# --- the window ---
step "torvane-gmouse --virtual-mouse as $user under Xvfb: a profile saved through the window"
command -v xdotool >/dev/null || fail "xdotool is not installed"
[ "$(ctl profile show --profile 1 | grep '^WHEEL_STATUS=')" = "WHEEL_STATUS=0" ] ||
  fail "profile 1 does not start with the wheel's first choice"
installed_sum=$(sha256sum "$data/config.ini")
$sudo "${user_session[@]}" /usr/bin/torvane-gmouse --virtual-mouse >"$work/program.log" 2>&1 &
program=$!
window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --name "^${title}\$" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || fail "no window titled $title"
sleep 1
wx=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $4 }')
wy=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $4 }')
xprop -id "$window" _NET_WM_ICON | grep -q "_NET_WM_ICON(CARDINAL) = " ||
  fail "the window has no icon"

source "$source_dir/tests/e2e/program_dir.sh"
skins_dir="$data/skins"
click_main() {
  local x y w h
  read -r x y w h < <(skin_element_rect skin_main.ini "$1")
  [ -n "$w" ] && [ "$w" -gt 0 ] || fail "element $1 is not in skin_main.ini"
  xdotool mousemove $((wx + x + w / 2 - 3)) $((wy + y + h / 2 - 3))
  sleep 0.1
  xdotool mousemove $((wx + x + w / 2)) $((wy + y + h / 2))
  sleep 0.1
  xdotool click 1
  sleep 0.3
}
# The wheel's second choice (element 33), then save into profile 1 (element 0).
click_main 33
click_main 0
sleep 0.5
[ "$(ctl profile show --profile 1 | grep '^WHEEL_STATUS=')" = "WHEEL_STATUS=1" ] ||
  fail "the saved profile did not land in $config"
grep -q "^WHEEL_STATUS=1" "$config" || fail "$config does not hold the saved wheel setting"
[ "$(sha256sum "$data/config.ini")" = "$installed_sum" ] || fail "the installed config.ini changed"
# A session that ends sends SIGTERM: the window closes as if closed by hand.
kill "$program"
for _ in $(seq 1 50); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$program" 2>/dev/null && fail "the window did not end on SIGTERM"
wait "$program" 2>/dev/null || true
program=""

# --- removal ---
step "removing the package and the user"
left=$(ps -u "$user" -o pid=,args= || true)
[ -z "$left" ] || fail "processes of $user are left: $left"
# (The test user never had a mail spool: userdel's note about it is dropped.)
$sudo userdel -r "$user" 2> >(grep -v "mail spool" >&2)
made_user=0
$sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "$package" >"$work/apt.log" 2>&1 ||
  fail "apt-get purge $package failed: $(cat "$work/apt.log")"
installed=0
for file in /usr/bin/torvane-gmouse /usr/bin/torvane-ctl "$data" \
  /usr/lib/udev/rules.d/70-torvane-gmouse.rules; do
  [ ! -e "$file" ] || fail "$file is left after the package was removed"
done
step "ok"
