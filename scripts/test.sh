#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds and runs every test: the core's unit
# tests under ASan+UBSan and under TSan, the fuzz targets as libFuzzer programs with an
# instrumented core (each fuzzed for TORVANE_FUZZ_SECONDS, default 20, when clang is there), then
# the Windows cross build (mingw-w64) with its unit and command-line tests under wine, the .deb
# built, installed and tried as a new user (scripts/package_test.sh: it installs the package and
# adds a user on this machine, then removes both), then the whole suite (unit, command line, Qt
# offscreen, Xvfb end to end) in the debug build. The last lines are ctest's summary of the whole
# suite.
# TORVANE_QUICK=1 skips the sanitizer, fuzz, Windows and package builds.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
jobs=$(nproc)

if [ "${TORVANE_QUICK:-0}" != "1" ]; then
  for preset in asan tsan; do
    echo "== $preset =="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs" --timeout 300
  done
  if command -v clang++ >/dev/null; then
    echo "== fuzz =="
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "$jobs"
    ctest --preset fuzz -j "$jobs" --timeout 300
    scripts/fuzz.sh "${TORVANE_FUZZ_SECONDS:-20}"
  fi
  echo "== windows-cross =="
  cmake --preset windows-cross >/dev/null
  cmake --build --preset windows-cross -j "$jobs"
  # Make the wine prefix first, with no other wine program running: on a fresh machine the first
  # program creates it, and test programs started beside that one could hang when they end.
  WINEDEBUG=-all /usr/lib/wine/wine64 build/windows-cross/bin/torvane-ctl.exe --help \
    >/dev/null 2>&1 || true
  /usr/lib/wine/wineserver -w 2>/dev/null || true
  # One wine server for the whole run instead of one per test program.
  WINEDEBUG=-all /usr/lib/wine/wineserver -p 2>/dev/null || true
  # Now and then the first wine program of a fresh machine passes its test and then does not
  # end; a test that times out runs once more, and must pass then.
  ctest --preset windows-cross -j "$jobs" --timeout 120 --repeat until-pass:2
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  echo "== package =="
  scripts/package_test.sh
fi

echo "== dev =="
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs" --timeout 600
