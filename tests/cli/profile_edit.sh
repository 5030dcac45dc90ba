#!/usr/bin/env bash
# torvane-ctl profile set / profile use: one profile edited in place with the program's value
# rules, every other line kept, exit 2 for an unknown key or a value the file would not keep.
set -u
ctl=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
config=$work/config.ini

printf '; notes stay\r\n[Init]\r\nCurConfig=1\r\n[Config2]\r\nK1=1\r\nK7=999\r\nextra=keep\r\n[Config3]\r\nK1=3\r\n' >"$config"
chmod 600 "$config"

"$ctl" profile set --config "$config" --profile 2 K2=41 dpi_set1=4 DPI_SET_EN4=1 LED_STATUS=3 \
  || fail "set: exit $?"
"$ctl" profile show --config "$config" --profile 2 >"$work/shown"
for line in K1=1 K2=41 K7=999 DPI_SET1=4 DPI_SET_EN4=1 LED_STATUS=3 DPI_SPEED=0; do
  grep -qx "$line" "$work/shown" || fail "after set: no $line"
done
grep -q '^; notes stay' "$config" || fail "comment lost"
grep -q '^extra=keep' "$config" || fail "unknown key lost"
grep -q '^K1=3' "$config" || fail "Config3 changed"
# Windows files have no POSIX mode for the program to keep.
if [ -z "${TORVANE_CTL_EMULATED:-}" ]; then
  [ "$(stat -c %a "$config")" = 600 ] || fail "mode changed to $(stat -c %a "$config")"
fi

"$ctl" profile use --config "$config" 3 || fail "use: exit $?"
"$ctl" profile show --config "$config" | grep -qx 'K1=3' || fail "use: CurConfig not 3"
grep -q '^CurConfig=3' "$config" || fail "use: CurConfig line"

cp "$config" "$work/before"
check() {  # name expected-exit -- args...
  local name=$1 expected=$2
  shift 3
  "$ctl" "$@" >/dev/null 2>"$work/err"
  local rc=$?
  [ "$rc" -eq "$expected" ] || fail "$name: exit $rc, expected $expected"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name: stderr: $(cat "$work/err")"
}
check "unknown key" 2 -- profile set --config "$config" --profile 2 K8=1
check "no equals" 2 -- profile set --config "$config" --profile 2 K1
check "not a number" 2 -- profile set --config "$config" --profile 2 K1=abc
check "leading zero" 2 -- profile set --config "$config" --profile 2 K1=07
check "too long for K" 2 -- profile set --config "$config" --profile 2 K1=12345
check "beyond a byte" 2 -- profile set --config "$config" --profile 2 DPI_SET1=300
check "flag not 0 or 1" 2 -- profile set --config "$config" --profile 2 DPI_SET_EN1=7
check "profile 0" 2 -- profile set --config "$config" --profile 0 K1=1
check "no profile" 2 -- profile set --config "$config" K1=1
check "nothing to set" 2 -- profile set --config "$config" --profile 2
check "use 6" 2 -- profile use --config "$config" 6
check "use word" 2 -- profile use --config "$config" x
check "use nothing" 2 -- profile use --config "$config"
cmp -s "$config" "$work/before" || fail "a refused command wrote the file"

# A missing file is created, as the program creates it on its first save.
"$ctl" profile set --config "$work/new.ini" --profile 1 K1=1 || fail "new file: exit $?"
grep -q '^\[Config1\]' "$work/new.ini" || fail "new file: no section"

[ "$failures" -eq 0 ] && echo "profile set/use: all passed"
exit "$failures"
