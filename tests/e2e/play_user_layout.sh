#!/usr/bin/env bash
# The real game in a real window: a saved layout of two tiles is played to the end and the menu comes back.
source "$(dirname "$0")/lib.sh"

# Two tiles on the ground layer, row 4, columns 1 and 4: both free, and dealt the same face.
tile_a=$((4 * 12 + 1))
tile_b=$((4 * 12 + 4))
# Where a player clicks them: the middle of their tops, from x = 50 + 60 * column, y = 150 + 45 * row.
a_x=$((50 + 60 * 1 + 30))
b_x=$((50 + 60 * 4 + 30))
tiles_y=$((150 + 45 * 4 + 22))

e2e_start_x
e2e_copy_assets
layout=$E2E_WORK/pliki/data0.map
head -c 756 /dev/zero >"$layout"
for cell in $tile_a $tile_b; do
  printf '\001' | dd of="$layout" bs=1 seek="$cell" conv=notrunc status=none
done
saved=$(md5sum <"$layout")
e2e_start_game

menu_lit() {
  e2e_move 560 212
  e2e_pause 0.2
  e2e_shot
  e2e_count_colour 200,200,120 420 200 280 26
}
[ "$(menu_lit)" -gt 20 ] || e2e_fail "the menu does not show at the start"

# Entry 3 plays the saved layout.
e2e_click 560 270
e2e_pause 0.5
[ "$(menu_lit)" -eq 0 ] || e2e_fail "still on the menu after choosing the saved layout"
kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended: $(cat "$E2E_WORK/stderr")"

# Each click is held for several frames; the press acts once. The second takes the pair, the frames
# still held after it find the board cleared, and after a second and a half the menu is back.
e2e_click "$a_x" "$tiles_y"
e2e_click "$b_x" "$tiles_y"
e2e_pause 2.5
[ "$(menu_lit)" -gt 20 ] || e2e_fail "the menu did not come back after the board was cleared"
[ "$(md5sum <"$layout")" = "$saved" ] || e2e_fail "playing changed the saved layout"

# The quit entry ends the game normally.
e2e_click 560 332
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS: $(cat "$E2E_WORK/stderr")"
echo "PASS"
