#!/usr/bin/env bash
# The installed game in a real window, started the way a desktop starts it: the launcher from the prefix,
# which no one may write, from another working folder, with a fresh home. The layout saved in the editor
# must land in the player's data folder and be offered again on the next start, and nothing may be written
# into the prefix. Run for root and, since root ignores permissions, for an ordinary user too.
# Called as: launcher.sh <build folder> <source folder>
build=$(readlink -f "$1")
source "$(dirname "$0")/../e2e/lib.sh" "$build/orvessa" "$build/pliki"
trap 'chmod -R u+w "$E2E_WORK" 2>/dev/null || true; e2e_cleanup' EXIT
chmod 755 "$E2E_WORK"

prefix=$E2E_WORK/prefix
cmake --install "$build" --prefix "$prefix" --component Unspecified >/dev/null || e2e_fail "cmake --install failed"
chmod -R a-w "$prefix"
listing() { find "$prefix" -printf '%p %y %m %T@ %s\n' | sort; }
listing >"$E2E_WORK/prefix-before"
mkdir "$E2E_WORK/elsewhere"

e2e_start_x

# Starts the installed launcher as $1 with home $2 and waits for the window.
start_installed() {
  local player=$1 home=$2
  local as=()
  [ "$player" != "$(id -un)" ] && as=(runuser -u "$player" --)
  (cd "$E2E_WORK/elsewhere" && exec "${as[@]}" env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$prefix/bin/orvessa") \
    >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  E2E_GAME_PID=$!
  WID=$(timeout 20 xdotool search --sync --name '^Orvessa$' | head -n1) ||
    e2e_fail "no window named Orvessa: $(cat "$E2E_WORK/stderr")"
  xdotool mousemove 400 580
  sleep 0.5
}

quit_game() {
  e2e_click 560 332
  e2e_wait_exit 20
  [ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS: $(cat "$E2E_WORK/stderr")"
}

lit_pixels() {
  e2e_move 560 272
  sleep 0.2
  e2e_shot
  e2e_count_colour 200,200,120 420 260 280 26
}
# The menu lights the entry of the saved layout under the pointer only when there is one. A busy machine
# may take a while to show the first frames, so a lit entry is waited for, and an unlit one is only
# believed once the entry above it lights up.
saved_entry_lights_up() {
  for _ in $(seq 1 25); do
    [ "$(lit_pixels)" -gt 20 ] && return 0
  done
  return 1
}
saved_entry_stays_dark() {
  for _ in $(seq 1 25); do
    e2e_move 560 242
    sleep 0.2
    e2e_shot
    [ "$(e2e_count_colour 200,200,120 420 230 280 26)" -gt 20 ] && break
  done
  [ "$(lit_pixels)" -le 20 ]
}

play_as() {
  local player=$1
  local home=$E2E_WORK/home-$player
  mkdir "$home"
  chown "$player" "$home"
  local pliki=$home/.local/share/orvessa/pliki

  start_installed "$player" "$home"
  saved_entry_stays_dark || e2e_fail "($player) a fresh home offers a saved layout"
  # The editor: two tiles side by side on cells 40 and 41, saved, then back to the menu.
  e2e_click 560 242
  sleep 0.3
  e2e_click 320 307
  e2e_click 380 307
  e2e_click 365 20
  for _ in $(seq 1 50); do
    [ -f "$pliki/data0.map" ] && break
    sleep 0.1
  done
  e2e_click 505 20
  quit_game

  [ -f "$pliki/data0.map" ] || e2e_fail "($player) no saved layout in $pliki"
  [ "$(stat -c %U "$pliki/data0.map")" = "$player" ] || e2e_fail "($player) the saved layout belongs to someone else"
  tiles=$(od -An -v -tu1 -w1 "$pliki/data0.map" | awk '$1 != 0 { printf "%d:%d ", NR - 1, $1 }')
  [ "$tiles" = "40:1 41:1 " ] || e2e_fail "($player) the saved layout holds tiles at [$tiles], not at cells 40 and 41"
  for asset in "$prefix"/share/orvessa/assets/*; do
    [ "$(readlink "$pliki/$(basename "$asset")")" = "$asset" ] || e2e_fail "($player) $pliki/$(basename "$asset") is no link to $asset"
  done

  # The next start finds the layout again and offers it.
  start_installed "$player" "$home"
  saved_entry_lights_up || e2e_fail "($player) the next start does not offer the saved layout"
  quit_game
  [ ! -e "$E2E_WORK/elsewhere/pliki" ] || e2e_fail "($player) the launcher wrote into the working folder"
}

play_as "$(id -un)"
[ "$(id -u)" -eq 0 ] && play_as nobody

listing | diff "$E2E_WORK/prefix-before" - >&2 || e2e_fail "something in the prefix changed"
echo "PASS"
