#!/usr/bin/env bash
# An idle screen does not present its unchanged picture again of its own accord; unmapped and mapped
# again, the window (whose contents the X server does not keep) must show the same picture again all
# the same, so nothing but its answer to the expose can bring it back. How fast it comes back is a
# figure of bench/run.sh.
source "$(dirname "$0")/lib.sh"

# Unmaps and maps the game's window, then waits for a screenshot equal to the picture before.
expect_picture_back() {
  local screen=$1
  e2e_shot "$E2E_WORK/before.png"
  xdotool windowunmap --sync "$WID"
  import -window root "$E2E_WORK/unmapped.png"
  xdotool windowmap --sync "$WID"
  local limit deadline shots=0 differing
  limit=$(e2e_scaled 30)
  deadline=$((SECONDS + ${limit%.*} + 1))
  while [ "$SECONDS" -lt "$deadline" ]; do
    shots=$((shots + 1))
    import -window root "$E2E_WORK/last.png"
    differing=$(compare -metric AE "$E2E_WORK/before.png" "$E2E_WORK/last.png" null: 2>&1 || true)
    [ "$differing" = 0 ] && return 0
    sleep 0.05
  done
  # The unmapped screenshot tells a lost picture from a test that cannot see the window go.
  local gone
  gone=$(compare -metric AE "$E2E_WORK/before.png" "$E2E_WORK/unmapped.png" null: 2>&1 || true)
  e2e_fail "timed out after $limit s waiting for the $screen picture to come back once mapped ($shots shots, $differing pixels differ in the last; $gone while unmapped)"
}

e2e_start
# Nothing under the pointer in any screen: bottom right, off the board and the toolbars.
xdotool mousemove 790 590
e2e_pause 1
expect_picture_back "menu"

e2e_click 560 212 # entry 1: a game on a built-in layout
xdotool mousemove 790 590
e2e_pause 1
expect_picture_back "play"

xdotool windowfocus --sync "$WID" 2>/dev/null || true
e2e_hold_key_until_exit Escape
e2e_start_game
e2e_click 560 242 # entry 2: the editor
xdotool mousemove 790 590
e2e_pause 1
expect_picture_back "editor"
echo "PASS"
