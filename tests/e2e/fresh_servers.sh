#!/usr/bin/env bash
# The game starts every time on an X server that has only just come up, as each window test's server
# has: a hundred starts, each on a fresh Xvfb, and none may end before its window shows. An X server
# starts over whenever its last client leaves, and a connection that comes in that moment is closed
# unanswered; so while each game starts, another client looks at the server and leaves, a few
# milliseconds sooner or later each time, as test tools and desktop helpers do. ORVESSA_FRESH_STARTS
# sets how many starts.
source "$(dirname "$0")/lib.sh"
export E2E_SERVER_RESETS=yes
e2e_copy_assets
starts=${ORVESSA_FRESH_STARTS:-100}

failures=0
window_or_end() {
  kill -0 "$E2E_GAME_PID" 2>/dev/null || return 0
  # Any window will do, titled yet or not: a start that fails, fails before it opens one.
  [ -n "$(xdotool search --name '^Orvessa$' 2>/dev/null | head -n1)" ]
}
for start in $(seq 1 "$starts"); do
  e2e_start_x
  xdpyinfo >/dev/null 2>&1 &
  looker=$!
  sleep "0.0$((RANDOM % 10))"
  (cd "$E2E_WORK" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec "$E2E_BIN") >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  E2E_GAME_PID=$!
  e2e_wait_for "start $start: the window or the game's end" 60 window_or_end
  if kill -0 "$E2E_GAME_PID" 2>/dev/null; then
    kill "$E2E_GAME_PID"
    wait "$E2E_GAME_PID" 2>/dev/null || true
  else
    status=0
    wait "$E2E_GAME_PID" || status=$?
    failures=$((failures + 1))
    echo "start $start ended with status $status: $(grep -v -e ALSA -e 'AL lib' "$E2E_WORK/stderr")"
  fi
  E2E_GAME_PID=
  wait "$looker" || true
  kill "$E2E_XVFB_PID"
  wait "$E2E_XVFB_PID" 2>/dev/null || true
  E2E_XVFB_PID=
done
echo "$failures of $starts starts failed"
[ "$failures" = 0 ] || e2e_fail "$failures of $starts starts on a fresh X server ended before the window showed"
echo "PASS"
