# Helpers for the installation tests that play the installed game in a window: starting a launcher for a
# player, saving a layout in the editor, seeing the menu offer it, and quitting. Sourced after
# tests/e2e/lib.sh, once the X server runs; the game's stdout and stderr land in $E2E_WORK.

# Starts the launcher $1 as the player $2 with the home $3, from the folder $4, and waits for the window.
start_installed() {
  local launcher=$1 player=$2 home=$3 from=$4
  local as=()
  [ "$player" != "$(id -un)" ] && as=(runuser -u "$player" --)
  (cd "$from" && exec "${as[@]}" env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$launcher") \
    >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  E2E_GAME_PID=$!
  e2e_wait_window
  xdotool mousemove 400 580
  e2e_shot
}

quit_game() {
  e2e_click 560 332
  e2e_wait_exit 20
  [ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS: $(cat "$E2E_WORK/stderr")"
}

# In the editor: two tiles side by side on cells 40 and 41, saved into the game folder $1, then back to
# the menu.
save_two_tiles() {
  e2e_click 560 242
  e2e_shot
  e2e_click 320 307
  e2e_click 380 307
  e2e_click 365 20
  e2e_wait_for "the editor to save into $1" 20 test -f "$1/data0.map"
  e2e_click 505 20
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
