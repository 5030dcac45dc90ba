#!/usr/bin/env bash
# One program drives the mouse at a time: while a driver runs (here one against the virtual
# mouse in real time, which holds the claim as the real one does), another driver does not
# start (exit 5, one line naming it), whether real or virtual in real time; a virtual-time run
# only computes and is not refused. SIGTERM ends the holder cleanly, with driver-off.
# Usage: driver_claim.sh PATH_TO_TORVANE_CTL SOURCE_DIR
set -u
ctl=$1
src=$2
# A program under an emulator gets no POSIX signals and names itself by another pid; the
# Windows claim has tests of its own (tests/unit/win32).
if [ -n "${TORVANE_CTL_EMULATED:-}" ]; then
    echo "skipped: needs POSIX signals and pids"
    exit 0
fi
work=$(mktemp -d)
holder=""
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; exec 3>&-; rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# A private runtime folder of the test's own: the claim of a user's running program is not met.
mkdir -p "$work/run"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
cp "$src/tests/cli/data/driver_profile.ini" "$work/profile.ini"

mkfifo "$work/in"
"$ctl" driver --virtual --real-time --config "$work/profile.ini" <"$work/in" >"$work/holder.out" 2>"$work/holder.err" &
holder=$!
exec 3>"$work/in"  # the holder's input stays open until the end
for _ in $(seq 1 100); do
    grep -q '^[0-9]* report 07 10' "$work/holder.out" && break
    sleep 0.05
done
grep -q '^[0-9]* report 07 10' "$work/holder.out" || fail "the holding driver did not start"

for run in "driver --virtual --real-time" "driver"; do
    # shellcheck disable=SC2086
    "$ctl" $run --config "$work/profile.ini" </dev/null >"$work/out" 2>"$work/err"
    code=$?
    [ "$code" -eq 5 ] || fail "$run beside a running driver: exit $code, $(cat "$work/err")"
    [ "$(cat "$work/err")" = "torvane-ctl: another torvane-ctl driver (pid $holder) drives the mouse already" ] ||
        fail "$run: message $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$run printed $(cat "$work/out")"
done
"$ctl" driver --virtual --config "$work/profile.ini" </dev/null >/dev/null 2>"$work/err" ||
    fail "a virtual-time run was refused: $(cat "$work/err")"

kill -TERM "$holder"
code=0
wait "$holder" || code=$?
holder=""
[ "$code" -eq 0 ] || fail "the holder ended with $code"
[ "$(tail -1 "$work/holder.out" | cut -d' ' -f2-)" = "report 07 20 00 00" ] ||
    fail "the holder did not send driver-off: $(tail -1 "$work/holder.out")"
[ ! -s "$work/holder.err" ] || fail "holder stderr: $(cat "$work/holder.err")"

# Once it has gone the claim is free.
printf 'quit\n' | "$ctl" driver --virtual --real-time --config "$work/profile.ini" >/dev/null 2>"$work/err" ||
    fail "a driver after the holder ended: $(cat "$work/err")"

[ "$failures" -eq 0 ] || exit 1
echo "driver claim: ok"
