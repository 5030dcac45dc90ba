# Sourced first by every end-to-end script, with the script's arguments (BIN_DIR SOURCE_DIR):
#   source "$(dirname "$0")/e2e_start.sh" "$@"
# Sets bin_dir and source_dir, runs the script again under an Xvfb of its own (with_xvfb.sh)
# when it does not run under one yet, traces it when TORVANE_E2E_TRACE is set, and defines
#   fail MESSAGE            FAIL and the program's log ($work/program.log, if any); exit 1
#   need_built TOOL...      each TOOL must be built in bin_dir
#   need_installed TOOL...  each TOOL must be on the PATH
bin_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)

if [ -z "${TORVANE_E2E_IN_XVFB:-}" ]; then
  export TORVANE_E2E_IN_XVFB=1
  exec "$source_dir/tests/e2e/with_xvfb.sh" bash "$0" "$@"
fi

[ -n "${TORVANE_E2E_TRACE:-}" ] && set -x

fail() {
  echo "FAIL: $*" >&2
  [ -f "${work:-}/program.log" ] && sed 's/^/  program: /' "$work/program.log" >&2
  exit 1
}

need_built() {
  local tool
  for tool in "$@"; do
    [ -x "$bin_dir/$tool" ] || fail "$bin_dir/$tool is not built"
  done
}

need_installed() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh test)"
  done
}
