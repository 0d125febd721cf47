#!/usr/bin/env bash
# Layout files the player may not read or write, and saving the player's layout over the file they
# have, end to end with the real game run as an ordinary user.
source "$(dirname "$0")/lib.sh"
e2e_start_x
e2e_copy_assets
source "$(dirname "$0")/helpers/odd_files.sh"

for name in data.map data0.map; do
  reset_assets
  head -c 756 /dev/zero | tr '\0' '\1' >"$E2E_WORK/pliki/data0.map"
  chmod 000 "$E2E_WORK/pliki/$name"
  expect_survival_as_player "$name without read permission (built-in)" choose 1
  expect_survival_as_player "$name without read permission (user)" choose 3
done

# Saving as the player. Each row: how pliki/ and data0.map are set up, and what the save must do.
# Two tiles go on cells 40 and 41, a layout of its own beside the saved one on cells 0 and 1. The
# menu entry is held for a second; the save button is held until the game has acted on it (a line on
# stderr, or the file changed), so that a busy machine, slow to draw its frames, still sees the press.
save_two_tiles() {
  xdotool mousemove 560 242
  e2e_pause 0.3
  xdotool mousedown 1
  e2e_pause 1
  xdotool mouseup 1
  e2e_pause 0.5
  e2e_click 320 307
  e2e_click 380 307
  xdotool mousemove 365 20
  e2e_pause 0.3
  xdotool mousedown 1
  for _ in $(seq 1 150); do
    grep -q '^orvessa: cannot save' "$E2E_WORK/stderr" && break
    cmp -s "$E2E_WORK/pliki/data0.map" "$E2E_WORK/saved-before" || break
    e2e_pause 0.1
  done
  xdotool mouseup 1
  e2e_pause 0.3
  e2e_click 505 20
}
give_to_player() { [ ${#player[@]} -eq 0 ] || chown "nobody:" "$@"; }
tiles_in() { od -An -v -tu1 -w1 "$1" | awk '$1 != 0 { printf "%d:%d ", NR - 1, $1 }'; }
save_row() {  # save_row <label> <folder mode> <file mode> <expect: kept|saved>
  reset_assets
  { printf '\001\001'; head -c 754 /dev/zero; } >"$E2E_WORK/pliki/data0.map"
  cp "$E2E_WORK/pliki/data0.map" "$E2E_WORK/saved-before"
  give_to_player "$E2E_WORK/pliki" "$E2E_WORK/pliki/data0.map"
  chmod "$3" "$E2E_WORK/pliki/data0.map"
  chmod "$2" "$E2E_WORK/pliki"
  expect_survival_as_player "$1" save_two_tiles
  chmod 755 "$E2E_WORK/pliki"
  local mode
  mode=$(stat -c %a "$E2E_WORK/pliki/data0.map")
  [ "$mode" = "$3" ] || e2e_fail "$1: data0.map is now mode $mode"
  [ "$(ls "$E2E_WORK/pliki" | grep -c data0)" = 1 ] || e2e_fail "$1: a temporary file was left behind"
  if [ "$4" = kept ]; then
    cmp -s "$E2E_WORK/pliki/data0.map" "$E2E_WORK/saved-before" || e2e_fail "$1: the saved layout changed"
    grep -q '^orvessa: cannot save' "$E2E_WORK/stderr" || e2e_fail "$1: a failed save said nothing"
    echo "   the game said: $(grep '^orvessa: ' "$E2E_WORK/stderr" | head -n1)"
  else
    [ "$(tiles_in "$E2E_WORK/pliki/data0.map")" = "40:1 41:1 " ] ||
      e2e_fail "$1: data0.map holds [$(tiles_in "$E2E_WORK/pliki/data0.map")]; $(grep '^orvessa: ' "$E2E_WORK/stderr")"
    ! grep -q '^orvessa: ' "$E2E_WORK/stderr" || e2e_fail "$1: $(grep '^orvessa: ' "$E2E_WORK/stderr")"
  fi
}
save_row "saving over a layout the player may not write" 755 444 kept
save_row "saving into a folder the player may not write, over a layout they may" 555 600 saved
save_row "saving into a folder the player may not write, over a layout they may not" 555 444 kept
save_row "saving over a layout of mode 640" 755 640 saved

rm -rf "$pristine"
echo "PASS"
