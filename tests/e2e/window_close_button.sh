#!/usr/bin/env bash
# The window manager's close button ends the game from every screen, whether the game had gone to
# sleep (the pointer still for a while) or was awake (the pointer moving) when it was pressed, with
# status 0, under openbox and under mutter. How soon (from the request to the process gone) is printed for the bench's row, not judged:
# a busy machine may take any time.
source "$(dirname "$0")/lib.sh"
e2e_copy_assets

at() { xdotool mousemove --window "$WID" "$1" "$2"; }
# Presses menu entry 1..5 and rests the pointer where nothing lights up.
choose() {
  at 560 $((182 + 30 * $1))
  e2e_pause 0.15
  xdotool mousedown 1
  e2e_pause 0.25
  xdotool mouseup 1
  at 790 590
}

close_from() {  # close_from <screen> <entry or 0> <asleep|awake>
  local screen=$1 entry=$2 state=$3 mover=
  e2e_start_game
  at 790 590
  [ "$entry" = 0 ] || choose "$entry"
  # Long enough still for any screen to have gone to sleep.
  e2e_pause 1.5
  if [ "$state" = awake ]; then
    (set +e; while :; do at 780 590; sleep 0.01; at 790 590; sleep 0.01; done) &>/dev/null &
    mover=$!
    e2e_pause 0.3
  fi
  local asked
  asked=$(date +%s%N)
  wmctrl -i -c "$WID"
  e2e_wait_exit 20
  local took=$((($(date +%s%N) - asked) / 1000000))
  [ -z "$mover" ] || { kill "$mover"; wait "$mover" 2>/dev/null || true; }
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$wm, $screen, $state: closed, the game ended with status $E2E_STATUS"
  echo "close button, $wm, $screen, $state: the game ended $took ms after the request"
}

for wm in openbox mutter; do
  e2e_start_x
  e2e_start_wm "$wm"
  close_from menu 0 asleep
  close_from menu 0 awake
  close_from play 1 asleep
  close_from play 1 awake
  close_from editor 2 asleep
  close_from editor 2 awake
  e2e_stop_game_and_x
done
echo "PASS"
