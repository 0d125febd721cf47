#!/usr/bin/env bash
# The installed game in a real window, started the way a desktop starts it: the launcher from the prefix,
# which no one may write, from another working folder, with a fresh home. The layout saved in the editor
# must land in the player's data folder and be offered again on the next start, and nothing may be written
# into the prefix. Run for root and, since root ignores permissions, for an ordinary user too.
# Called as: launcher.sh <build folder> <source folder>
build=$(readlink -f "$1")
source "$(dirname "$0")/../e2e/lib.sh" "$build/orvessa" "$build/pliki"
source "$(dirname "$0")/window_lib.sh"
trap 'chmod -R u+w "$E2E_WORK" 2>/dev/null || true; e2e_cleanup' EXIT
chmod 755 "$E2E_WORK"

prefix=$E2E_WORK/prefix
cmake --install "$build" --prefix "$prefix" --component Unspecified >/dev/null || e2e_fail "cmake --install failed"
chmod -R a-w "$prefix"
listing() { find "$prefix" -printf '%p %y %m %T@ %s\n' | sort; }
listing >"$E2E_WORK/prefix-before"
mkdir "$E2E_WORK/elsewhere"

e2e_start_x

play_as() {
  local player=$1
  local home=$E2E_WORK/home-$player
  mkdir "$home"
  chown "$player" "$home"
  local pliki=$home/.local/share/orvessa/pliki

  start_installed "$prefix/bin/orvessa" "$player" "$home" "$E2E_WORK/elsewhere"
  saved_entry_stays_dark || e2e_fail "($player) a fresh home offers a saved layout"
  save_two_tiles "$pliki"
  quit_game

  [ -f "$pliki/data0.map" ] || e2e_fail "($player) no saved layout in $pliki"
  [ "$(stat -c %U "$pliki/data0.map")" = "$player" ] || e2e_fail "($player) the saved layout belongs to someone else"
  tiles=$(od -An -v -tu1 -w1 "$pliki/data0.map" | awk '$1 != 0 { printf "%d:%d ", NR - 1, $1 }')
  [ "$tiles" = "40:1 41:1 " ] || e2e_fail "($player) the saved layout holds tiles at [$tiles], not at cells 40 and 41"
  for asset in "$prefix"/share/orvessa/assets/*; do
    [ "$(readlink "$pliki/$(basename "$asset")")" = "$asset" ] || e2e_fail "($player) $pliki/$(basename "$asset") is no link to $asset"
  done

  # The next start finds the layout again and offers it.
  start_installed "$prefix/bin/orvessa" "$player" "$home" "$E2E_WORK/elsewhere"
  saved_entry_lights_up || e2e_fail "($player) the next start does not offer the saved layout"
  quit_game
  [ ! -e "$E2E_WORK/elsewhere/pliki" ] || e2e_fail "($player) the launcher wrote into the working folder"
}

play_as "$(id -un)"
[ "$(id -u)" -eq 0 ] && play_as nobody

listing | diff "$E2E_WORK/prefix-before" - >&2 || e2e_fail "something in the prefix changed"
echo "PASS"
