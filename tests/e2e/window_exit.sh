#!/usr/bin/env bash
# Closed through the window manager, five times over, the game ends cleanly after its window goes.
# How soon it ends (the library's X thread, napping on a lax timer, is woken to stop rather than left
# to finish a nap of up to a second) is a figure of bench/run.sh, not a verdict here: a busy machine
# may take any time.
source "$(dirname "$0")/lib.sh"
e2e_start_x
e2e_start_wm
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
done
echo "PASS"
