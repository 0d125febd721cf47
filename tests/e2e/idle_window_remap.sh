#!/usr/bin/env bash
# An idle screen presents its picture only now and then; unmapped and mapped again, the window (whose
# contents the X server does not keep) must show the same picture again within half a second.
source "$(dirname "$0")/lib.sh"

# Unmaps and maps the game's window, then takes screenshots for half a second (each started within
# 0.5 s of the map); fails when none of them equals the picture before.
expect_picture_back() {
  local screen=$1
  e2e_shot "$E2E_WORK/before.png"
  xdotool windowunmap --sync "$WID"
  import -window root "$E2E_WORK/unmapped.png"
  xdotool windowmap --sync "$WID"
  local mapped_at shots=0
  mapped_at=$(date +%s%N)
  while [ $(($(date +%s%N) - mapped_at)) -lt 500000000 ]; do
    shots=$((shots + 1))
    import -window root "$E2E_WORK/after-$shots.png"
  done
  local differing
  for shot in $(seq 1 "$shots"); do
    differing=$(compare -metric AE "$E2E_WORK/before.png" "$E2E_WORK/after-$shot.png" null: 2>&1 || true)
    [ "$differing" = 0 ] && return 0
  done
  cp "$E2E_WORK/after-$shots.png" "$E2E_WORK/last.png"
  # The unmapped screenshot tells a lost picture from a test that cannot see the window go.
  local gone
  gone=$(compare -metric AE "$E2E_WORK/before.png" "$E2E_WORK/unmapped.png" null: 2>&1 || true)
  e2e_fail "$screen: the picture did not come back within 0.5 s ($shots shots, $differing pixels differ in the last; $gone while unmapped)"
}

e2e_start
# Nothing under the pointer in any screen: bottom right, off the board and the toolbars.
xdotool mousemove 790 590
sleep 1
expect_picture_back "menu"

e2e_click 560 212 # entry 1: a game on a built-in layout
xdotool mousemove 790 590
sleep 1
expect_picture_back "play"

xdotool windowfocus --sync "$WID" 2>/dev/null || true
e2e_hold_key Escape 0.3
e2e_wait_exit 10
e2e_start_game
e2e_click 560 242 # entry 2: the editor
xdotool mousemove 790 590
sleep 1
expect_picture_back "editor"
echo "PASS"
