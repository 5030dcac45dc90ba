# Sourced by the end-to-end scripts that run torvane-gmouse.
#
# make_program_dir BIN_DIR: a program directory of its own in $work (the program writes
# config.ini there), with a private temporary folder, so the single-instance lock and socket
# cannot meet those of a user's copy. The variables program and holder name processes that the
# exit trap ends; the trap also removes $work.
make_program_dir() {
  work=$(mktemp -d)
  program=""
  holder=""
  trap 'e2e_cleanup' EXIT
  mkdir -p "$work/tmp"
  cp -r "$1/torvane-gmouse" "$1/config.ini" "$1/skins" "$work/"
  [ -f "$1/Macro.dat" ] && cp "$1/Macro.dat" "$work/"
  chmod 700 "$work/tmp"
  export TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/tmp"
}

e2e_cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  [ -n "$holder" ] && kill "$holder" 2>/dev/null || true
  rm -rf "$work"
}

# "X Y W H" of element $2 in the layout file $1 of $work/skins, or of $skins_dir when set (UTF-16
# with a byte-order mark or 8-bit); nothing when the file has no such record.
skin_element_rect() {
  local file="${skins_dir:-$work/skins}/$1" text
  if head -c 2 "$file" | od -An -tx1 | grep -q 'ff fe'; then
    text=$(iconv -f UTF-16 -t UTF-8 "$file")
  else
    text=$(cat "$file")
  fi
  printf '%s\n' "$text" | tr -d '\r' | awk -v key="$2" -F'=' '
    /^\[/ { section = toupper($0) }
    section == "[BUTTONPOS]" && $1 == key {
      split(substr($0, index($0, "=") + 1), f, ",")
      printf "%d %d %d %d\n", f[2], f[3], f[4], f[5]
      exit
    }'
}
