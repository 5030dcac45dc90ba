#!/usr/bin/env bash
# Runs the libFuzzer targets of the `fuzz` preset (clang), each for SECONDS, as many side by side
# as there are cores (or TORVANE_FUZZ_JOBS). Usage:
#   scripts/fuzz.sh [SECONDS] [TARGET...]      (default: 20 seconds, every target)
# The corpus under fuzz/corpus/<target>/ is only read: what the fuzzer finds goes to
# build/fuzz/fuzz-work/<target>/, crash inputs to build/fuzz/fuzz-crashes/. Exits non-zero when
# a target failed; its log is printed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
shift || true
bin=build/fuzz/bin
work=build/fuzz/fuzz-work
crashes=build/fuzz/fuzz-crashes
[ -d "$bin" ] || { echo "no fuzz build: cmake --preset fuzz && cmake --build --preset fuzz"; exit 2; }

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$bin"/*_fuzz; do targets+=("$(basename "$program")"); done
fi

# The dictionary of each target's input format.
dictionary() {
  case $1 in
    ini_file_fuzz | skin_record_fuzz | profile_value_fuzz) echo fuzz/dict/ini.dict ;;
    macro_file_fuzz | macro_loader_fuzz) echo fuzz/dict/macro.dict ;;
    desktop_exec_fuzz) echo fuzz/dict/exec.dict ;;
  esac
}

run_one() {
  local target=$1 seconds=$2 dict
  mkdir -p "$work/$target" "$crashes"
  local args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
              -artifact_prefix="$crashes/$target-" "$work/$target")
  [ -d "fuzz/corpus/$target" ] && args+=("fuzz/corpus/$target")
  dict=$(dictionary "$target")
  [ -n "$dict" ] && args=(-dict="$dict" "${args[@]}")
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$bin/$target" "${args[@]}" >"$work/$target.log" 2>&1; then
    echo "fuzz $target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" \
      | grep -o '[0-9]*$') runs, no failure"
  else
    echo "fuzz $target: FAILED (crash input in $crashes/)"
    tail -n 60 "$work/$target.log"
    return 1
  fi
}
export -f run_one dictionary
export bin work crashes

jobs=${TORVANE_FUZZ_JOBS:-$(nproc)}
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c "run_one {} $seconds"
