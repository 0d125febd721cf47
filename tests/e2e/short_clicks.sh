#!/usr/bin/env bash
# Clicks with no length at all (a press and its release sent back to back, as switch-access tools, on-screen
# keyboards and touchpad taps send them) act as short presses: on a menu entry, on the play toolbar and on
# tiles. A saved layout of one pair is opened, left by the toolbar's menu button, opened again and cleared:
# on a bare X server, and in a frame under mutter.
source "$(dirname "$0")/lib.sh"

# Two tiles on the ground layer, row 4, columns 1 and 4: both free, and dealt the same face.
a_x=$((50 + 60 * 1 + 30))
b_x=$((50 + 60 * 4 + 30))
tiles_y=$((150 + 45 * 4 + 22))

e2e_copy_assets
head -c 756 /dev/zero >"$E2E_WORK/pliki/data0.map"
for cell in $((4 * 12 + 1)) $((4 * 12 + 4)); do
  printf '\001' | dd of="$E2E_WORK/pliki/data0.map" bs=1 seek="$cell" conv=notrunc status=none
done

# Where the window lies on the screen, for the pointer: (ox, oy) is its top-left.
ox=0 oy=0
# The pointer goes there in the window and rests a moment (the toolbar acts on where it was a pass
# before), then one click of no length.
tap() {
  e2e_move $((ox + $1)) $((oy + $2))
  xdotool click 1
}
# Whether the menu shows, its third entry lit under the pointer. The pointer comes from a pixel beside
# the entry each time, as a hand's does: on a busy machine a window manager that has just framed the
# window may keep a move to itself, and a pointer put back where it already is moves nothing.
menu_lit() {
  xdotool mousemove $((ox + 561)) $((oy + 273))
  e2e_move $((ox + 560)) $((oy + 272))
  e2e_window_shot
  [ "$(e2e_count_colour 200,200,120 420 260 280 26)" -gt 20 ]
}
menu_gone() {
  e2e_window_shot
  [ "$(e2e_count_colour 200,200,120 420 260 280 26)" -eq 0 ]
}

clear_by_taps() {  # clear_by_taps <window manager, or none>
  e2e_start_x
  [ "$1" = none ] || e2e_start_wm "$1"
  e2e_start_game
  read -r ox oy < <(xwininfo -id "$WID" | awk -F: '/Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
    END { print x + 0, y + 0 }')
  e2e_wait_for "$1: the menu to show at the start" 30 menu_lit

  tap 560 272
  e2e_wait_for "$1: the saved layout to open on a click of no length" 30 menu_gone
  tap 540 22
  e2e_wait_for "$1: the menu to come back on a click of no length on the toolbar's menu button" 30 menu_lit
  tap 560 272
  e2e_wait_for "$1: the saved layout to open again" 30 menu_gone
  tap "$a_x" "$tiles_y"
  tap "$b_x" "$tiles_y"
  # The pair went with the second click; the pointer on the toolbar has the board drawn again, found
  # cleared, and the menu comes back after a second and a half.
  e2e_move $((ox + 330)) $((oy + 22))
  e2e_wait_for "$1: the menu to come back once the pair was taken by two clicks of no length" 30 menu_lit
  kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "$1: the game ended: $(cat "$E2E_WORK/stderr")"
  e2e_stop_game_and_x
}

clear_by_taps none
clear_by_taps mutter
echo "PASS"
