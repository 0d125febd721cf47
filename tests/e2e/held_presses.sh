#!/usr/bin/env bash
# Presses held on tiles at twice and at three times the size, as many players hold them: twenty presses of
# 0.6 s each at each size, none lost. The saved layout is one pair; ten times over, the player opens it and
# presses one tile and then the other, with a short gap between, and the pair goes and the game returns to
# the menu. A window that froze after a held press would lose the press that came during the freeze, and
# the pair would stay.
source "$(dirname "$0")/lib.sh"

# A saved layout of two tiles on the ground layer, row 4, columns 0 and 4: the one pair of its heap.
row=4
tile_y=$((150 + 45 * row + 22))
first_x=$((50 + 30))
second_x=$((50 + 60 * 4 + 30))

# Room for the window at three times the size, 2400x1800, and its frame.
e2e_start_x 2560x1920
e2e_start_wm
e2e_copy_assets
head -c 756 /dev/zero >"$E2E_WORK/pliki/data0.map"
for column in 0 4; do
  printf '\001' | dd of="$E2E_WORK/pliki/data0.map" bs=1 seek=$((row * 12 + column)) conv=notrunc status=none
done

# The pointer at a point of the frame, shown at `scale` times its size from the window's corner.
point_at() { xdotool mousemove --window "$WID" $((scale * $1)) $((scale * $2)); }

# The menu's entries as the window shows them now (uncompressed: at three times the size a compressed
# shot of the window takes longer than the presses it checks).
shoot_menu() {
  import -window "$WID" -crop $((150 * scale))x$((200 * scale))+$((480 * scale))+$((180 * scale)) +repage "$1"
}
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
menu_shown() {
  shoot_menu "$E2E_WORK/now.miff"
  same_picture "$E2E_WORK/now.miff" "$E2E_WORK/menu.miff"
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

for scale in 2 3; do
  export GDK_SCALE=$scale
  e2e_start_game
  size=$(xdotool getwindowgeometry "$WID" | sed -n 's/.*Geometry: //p')
  [ "$size" = $((800 * scale))x$((600 * scale)) ] || e2e_fail "at GDK_SCALE=$scale the window is $size"
  e2e_shot
  shoot_menu "$E2E_WORK/menu.miff"
  presses=0
  for round in $(seq 1 10); do
    point_at 560 270 # the saved layout
    e2e_pause 0.15
    xdotool mousedown 1
    e2e_pause 0.25
    xdotool mouseup 1
    e2e_wait_for "${scale}x, round $round: the saved layout to open" 30 menu_gone
    e2e_shot
    press_at "$first_x" "$tile_y"
    press_at "$second_x" "$tile_y"
    e2e_wait_for "${scale}x, round $round: the pair to go and the menu to come back after $presses presses (else a press was lost)" \
      30 menu_shown
  done
  kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended at ${scale}x: $(cat "$E2E_WORK/stderr")"
  echo "${scale}x: $presses presses of 0.6 s, none lost"
  e2e_hold_key_until_exit Escape
  [ "$E2E_STATUS" = 0 ] || e2e_fail "the game ended with status $E2E_STATUS at ${scale}x"
done
echo "PASS: held presses at twice and at three times the size, none lost"
