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

# The map state of the window titled $title: IsViewable, IsUnMapped, or nothing without one.
map_state() {
  xwininfo -name "$title" 2>/dev/null | awk '/Map State:/ { print $3 }'
}
wait_map_state() {
  for _ in $(seq 1 100); do
    [ "$(map_state)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# The icons in the tray: "X Y W H" on the screen of each named window embedded below trayer's
# panel (the tray's own frames around them have no name) that is at least 8 pixels wide and high.
tray_icons() {
  xwininfo -root -tree | awk '
    /"panel": \("panel" "trayer"\)/ { inside = 1; depth = match($0, /[^ ]/); next }
    inside {
      d = match($0, /[^ ]/)
      if (d <= depth || $0 ~ /^ *$/) { if (d <= depth && $0 !~ /^ *$/) inside = 0; next }
      if ($0 ~ /"[^"]+": \(/ && match($0, /[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+ +\+-?[0-9]+\+-?[0-9]+/)) {
        split(substr($0, RSTART, RLENGTH), p, /[x+ ]+/)
        if (p[1] >= 8 && p[2] >= 8) print p[5], p[6], p[1], p[2]
      }
    }'
}
wait_icons() {  # $1: how many
  for _ in $(seq 1 100); do
    [ "$(tray_icons | wc -l)" -eq "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
