#!/usr/bin/env bash
# Where torvane-ctl keeps its files: beside the program when its folder holds a config.ini that
# can be saved (portable), else per-user under $XDG_CONFIG_HOME/torvane-gmouse, made on first use
# from the shipped defaults of an installed tree. Also torvane-ctl paths and autostart.
# Usage: layout_paths.sh PATH_TO_TORVANE_CTL SOURCE_DIR
set -u
ctl=$1
src=$2
# An emulated program is a wrapper script that cannot be copied into a tree of its own.
if [ -n "${TORVANE_CTL_EMULATED:-}" ]; then
    echo "skipped: the layout follows the program's own folder"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# Never the real home of whoever runs the tests.
export HOME="$work/home"
unset XDG_CONFIG_HOME
mkdir -p "$HOME"

# Portable: a copy with its own config.ini.
mkdir -p "$work/portable"
cp "$ctl" "$work/portable/torvane-ctl"
cp "$src/data/config.ini" "$work/portable/config.ini"
"$work/portable/torvane-ctl" paths >"$work/out" 2>"$work/err" || fail "portable paths: exit $?"
cat >"$work/expected" <<END
layout: portable
config: $work/portable/config.ini
macros: $work/portable/Macro.dat
skins: $work/portable/skins
factory config: $work/portable/config.ini
factory macros: $work/portable/skins/defMacro.dat
END
diff -u "$work/expected" "$work/out" || fail "portable paths differ"
[ ! -e "$HOME/.config" ] || fail "the portable layout made per-user files"

# Per-user: an installed tree, the program without a config.ini beside it.
prefix=$work/prefix
shipped=$prefix/share/torvane-gmouse
mkdir -p "$prefix/bin" "$shipped/skins"
cp "$ctl" "$prefix/bin/torvane-ctl"
cp "$src/data/config.ini" "$shipped/config.ini"
cp "$src/skins/defMacro.dat" "$shipped/skins/defMacro.dat"
user=$HOME/.config/torvane-gmouse
"$prefix/bin/torvane-ctl" paths >"$work/out" 2>"$work/err" || fail "per-user paths: exit $?"
cat >"$work/expected" <<END
layout: per-user
config: $user/config.ini
macros: $user/Macro.dat
skins: $shipped/skins
factory config: $shipped/config.ini
factory macros: $shipped/skins/defMacro.dat
END
diff -u "$work/expected" "$work/out" || fail "per-user paths differ"
cmp -s "$shipped/config.ini" "$user/config.ini" || fail "the user's config.ini is not the shipped one"
cmp -s "$shipped/skins/defMacro.dat" "$user/Macro.dat" || fail "the user's Macro.dat is not defMacro.dat"

# The user's files are the ones written; the shipped ones are only read, also for the factory
# sections.
"$prefix/bin/torvane-ctl" profile set --profile 2 K2=42 || fail "profile set: exit $?"
[ "$("$prefix/bin/torvane-ctl" profile show --profile 2 | grep '^K2=')" = "K2=42" ] ||
    fail "profile set did not reach the user's file"
cmp -s "$src/data/config.ini" "$shipped/config.ini" || fail "the shipped config.ini was written"
sed -i '/^\[CfgReset2\]/,/^\[/ s/^K2=.*/K2=77/' "$shipped/config.ini"
[ "$("$prefix/bin/torvane-ctl" profile show --factory --profile 2 | grep '^K2=')" = "K2=77" ] ||
    fail "the factory sections were not read from the shipped config.ini"
# An existing user file is never replaced by a later start.
"$prefix/bin/torvane-ctl" macro list >/dev/null || fail "macro list: exit $?"
[ "$("$prefix/bin/torvane-ctl" profile show --profile 2 | grep '^K2=')" = "K2=42" ] ||
    fail "a later start replaced the user's config.ini"

# XDG_CONFIG_HOME, when set, is where the user's files go.
XDG_CONFIG_HOME="$work/xdg" "$prefix/bin/torvane-ctl" profile show >/dev/null ||
    fail "profile show with XDG_CONFIG_HOME: exit $?"
[ -f "$work/xdg/torvane-gmouse/config.ini" ] && [ -f "$work/xdg/torvane-gmouse/Macro.dat" ] ||
    fail "no per-user files under XDG_CONFIG_HOME"

# A folder that cannot be made is one clear line and exit 1; a file given explicitly still works.
touch "$work/blocked"
XDG_CONFIG_HOME="$work/blocked" "$prefix/bin/torvane-ctl" profile show >/dev/null 2>"$work/err"
code=$?
[ "$code" -eq 1 ] || fail "blocked folder: exit $code"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "cannot make the folder $work/blocked/torvane-gmouse" "$work/err" ||
    fail "blocked folder: $(cat "$work/err")"
XDG_CONFIG_HOME="$work/blocked" "$prefix/bin/torvane-ctl" profile show --config "$shipped/config.ini" >/dev/null ||
    fail "an explicit --config needs no per-user files"
# Shipped defaults that are missing are named (without them the tree is not recognised, and the
# configured install folder is looked at).
rm "$shipped/config.ini"
XDG_CONFIG_HOME="$work/fresh" "$prefix/bin/torvane-ctl" macro list >/dev/null 2>"$work/err"
code=$?
[ "$code" -eq 1 ] && grep -q "installed default .*/config.ini is missing" "$work/err" ||
    fail "missing shipped config: exit $code, $(cat "$work/err")"

# autostart: the entry starts the window beside this torvane-ctl, hidden.
export XDG_CONFIG_HOME="$work/xdg"
entry=$work/xdg/autostart/torvane-gmouse.desktop
[ "$("$prefix/bin/torvane-ctl" autostart status)" = "off" ] || fail "autostart is on at first"
"$prefix/bin/torvane-ctl" autostart on || fail "autostart on: exit $?"
grep -qx "Exec=$prefix/bin/torvane-gmouse --hidden" "$entry" || fail "autostart Exec: $(grep Exec "$entry")"
grep -qx "Type=Application" "$entry" || fail "autostart entry without Type"
[ "$("$prefix/bin/torvane-ctl" autostart status)" = "on" ] || fail "autostart is not on"
printf 'Hidden=true\n' >>"$entry"
[ "$("$prefix/bin/torvane-ctl" autostart status)" = "off" ] || fail "a hidden entry counts as on"
"$prefix/bin/torvane-ctl" autostart off || fail "autostart off: exit $?"
[ ! -e "$entry" ] || fail "autostart off left the entry"
"$prefix/bin/torvane-ctl" autostart off || fail "autostart off twice: exit $?"
"$prefix/bin/torvane-ctl" autostart maybe 2>/dev/null
[ $? -eq 2 ] || fail "autostart maybe is no usage error"

[ "$failures" -eq 0 ] || exit 1
echo "layout and paths: ok"
