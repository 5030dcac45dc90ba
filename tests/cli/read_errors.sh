#!/usr/bin/env bash
# torvane-ctl on files it cannot read, paths it cannot use and an environment it cannot work in:
# one line on stderr and exit 1, never an abort; nothing is written.
set -u
ctl=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir "$work/config.ini" "$work/Macro.dat"
ln -s loop "$work/loop"
long=$work/$(printf 'a%.0s' $(seq 5000))
cp "$src/data/config.ini" "$work/good.ini"
before=$(md5sum <"$work/good.ini")

# name | expected exit | command (run through env, so a case can set the environment)
cases=(
  "show folder|1|$ctl profile show --config $work/config.ini"
  "show /tmp|1|$ctl profile show --config /tmp --profile 1"
  "show symlink loop|1|$ctl profile show --config $work/loop"
  "show long path|1|$ctl profile show --config $long"
  "show endless device|1|$ctl profile show --config /dev/zero"
  "set folder|1|$ctl profile set --config $work/config.ini --profile 1 K1=2"
  "set symlink loop|1|$ctl profile set --config $work/loop --profile 1 K1=2"
  "use folder|1|$ctl profile use --config $work/config.ini 2"
  "use long path|1|$ctl profile use --config $long 2"
  "apply folder|1|$ctl apply --config $work/config.ini"
  "apply symlink loop|1|$ctl apply --config $work/loop"
  "apply long path|1|$ctl apply --config $long"
  "reports folder|1|$ctl reports --config $work/config.ini"
  "reports symlink loop|1|$ctl reports --config $work/loop"
  "reports long path|1|$ctl reports --config $long"
  "macro list folder|1|$ctl macro list --file $work/Macro.dat"
  "macro show symlink loop|1|$ctl macro show --file $work/loop --index 0"
  "macro list long path|1|$ctl macro list --file $long"
  "macro list endless device|1|$ctl macro list --file /dev/zero"
  "driver without a temporary folder|1|env TMPDIR=/nonexistent $ctl driver --virtual --config $work/good.ini"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name expected command <<<"$entry"
  # shellcheck disable=SC2086
  $command </dev/null >"$work/out" 2>"$work/err"
  rc=$?
  [ "$rc" -eq "$expected" ] || fail "$name: exit $rc, expected $expected"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name: stderr is not one line: $(cat "$work/err")"
  grep -q '^torvane-ctl: ' "$work/err" || fail "$name: stderr: $(cat "$work/err")"
done

[ -d "$work/config.ini" ] && [ -d "$work/Macro.dat" ] || fail "a folder was replaced"
[ "$before" = "$(md5sum <"$work/good.ini")" ] || fail "good.ini was written"

[ "$failures" -eq 0 ] && echo "read errors: all passed"
exit $((failures > 0))
