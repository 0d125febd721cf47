#!/usr/bin/env bash
# Presses held on tiles at twice the size, as many players hold them: twenty presses of 0.6 s each, none
# lost. The saved layout is one pair; ten times over, the player opens it and presses one tile and then the
# other, with a short gap between, and the pair goes and the game returns to the menu. A window that froze
# after a held press would lose the press that came during the freeze, and the pair would stay.
source "$(dirname "$0")/lib.sh"

# A saved layout of two tiles on the ground layer, row 4, columns 0 and 4: the one pair of its heap.
row=4
tile_y=$((150 + 45 * row + 22))
first_x=$((50 + 30))
second_x=$((50 + 60 * 4 + 30))

e2e_start_x 2048x1536
e2e_start_wm
e2e_copy_assets
head -c 756 /dev/zero >"$E2E_WORK/pliki/data0.map"
for column in 0 4; do
  printf '\001' | dd of="$E2E_WORK/pliki/data0.map" bs=1 seek=$((row * 12 + column)) conv=notrunc status=none
done
export GDK_SCALE=2
e2e_start_game
size=$(xdotool getwindowgeometry "$WID" | sed -n 's/.*Geometry: //p')
[ "$size" = 1600x1200 ] || e2e_fail "at GDK_SCALE=2 the window is $size, not 1600x1200"

# The pointer at a point of the frame, shown at twice its size from the window's corner.
point_at() { xdotool mousemove --window "$WID" $((2 * $1)) $((2 * $2)); }

# The menu's entries as the window shows them now.
shoot_menu() {
  import -window "$WID" "$E2E_WORK/window.png"
  convert "$E2E_WORK/window.png" -crop 300x400+960+360 +repage "$1"
}
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
menu_shown() {
  shoot_menu "$E2E_WORK/now.png"
  same_picture "$E2E_WORK/now.png" "$E2E_WORK/menu.png"
}
menu_gone() { ! menu_shown; }

# A press held as a player holds it, then a short gap before the next.
presses=0
press_at() {
  point_at "$1" "$2"
  xdotool mousedown 1
  sleep 0.6
  xdotool mouseup 1
  presses=$((presses + 1))
  e2e_pause 0.3
}

e2e_shot
shoot_menu "$E2E_WORK/menu.png"
for round in $(seq 1 10); do
  point_at 560 270 # the saved layout
  e2e_pause 0.15
  xdotool mousedown 1
  e2e_pause 0.25
  xdotool mouseup 1
  e2e_wait_for "round $round: the saved layout to open" 30 menu_gone
  e2e_shot
  press_at "$first_x" "$tile_y"
  press_at "$second_x" "$tile_y"
  e2e_wait_for "round $round: the pair to go and the menu to come back after $presses presses (else a press was lost)" \
    30 menu_shown
done
kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended: $(cat "$E2E_WORK/stderr")"
echo "PASS: $presses presses of 0.6 s at twice the size, none lost"
