#!/usr/bin/env bash
# Closed, the game is gone soon after its window: the library's X thread, which naps on a lax timer,
# is woken to stop rather than left to finish a nap of up to a second. A nap left to run ends the
# process 0 to 1.1 s after the window; each of five closings must end it within half a second, far
# above the few hundredths it takes, so a busy machine does not fail it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/helpers/window_manager.sh"
e2e_start_x
e2e_start_window_manager
e2e_copy_assets
for round in 1 2 3 4 5; do
  e2e_start_game
  wmctrl -c Orvessa
  for _ in $(seq 1 2000); do
    xwininfo -id "$WID" >/dev/null 2>&1 || break
    sleep 0.002
  done
  gone=$(date +%s%N)
  e2e_wait_exit 10
  ended=$(date +%s%N)
  [ "$E2E_STATUS" = 0 ] || e2e_fail "closed, the game ended with status $E2E_STATUS"
  took=$(((ended - gone) / 1000000))
  echo "round $round: the process ended $took ms after its window"
  [ "$took" -le 500 ] || e2e_fail "the process ended $took ms after its window, in round $round"
done
echo "PASS"
