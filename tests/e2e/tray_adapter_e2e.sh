#!/usr/bin/env bash
# The notification-area icon's Qt adapter on a real X server with a real XEmbed tray (trayer):
# runs the tray tests of gui_tests there, which skip themselves on the offscreen platform.
# Usage: tray_adapter_e2e.sh BIN_DIR SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_start.sh" "$@"
need_built gui_tests
need_installed trayer

trayer --edge bottom --align right --widthtype pixel --width 120 --heighttype pixel --height 24 \
  >/dev/null 2>&1 &
tray=$!
trap 'kill $tray 2>/dev/null || true' EXIT
# The tests wait for the tray to take its selection.

output=$(TORVANE_GUI_TESTS_ON_X11=1 timeout 120 "$bin_dir/gui_tests" \
  --gtest_filter='TrayIconTest.OnAnXEmbed*' 2>&1) || { echo "$output" >&2; fail "the tray tests failed"; }
echo "$output" | grep -E '^\[ +(OK|SKIPPED|FAILED|PASSED) '
echo "$output" | grep -q 'SKIPPED' && fail "the tray tests did not find the tray"
echo "$output" | grep -q '^\[  PASSED  \] 2 tests' || fail "the tray tests did not all run"
echo "PASS"
