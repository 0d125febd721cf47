#!/usr/bin/env bash
# The window carries its title while the rest of start-up runs: the text table, read last, comes here
# through a named pipe that the test fills only once it has seen the title.
source "$(dirname "$0")/lib.sh"
e2e_start_x
e2e_copy_assets
mv "$E2E_WORK/pliki/teksty.txt" "$E2E_WORK/texts"
mkfifo "$E2E_WORK/pliki/teksty.txt"
# The writer is kept open from the start so that a failing run can be let through at the end.
exec 5<>"$E2E_WORK/pliki/teksty.txt"
(cd "$E2E_WORK" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec "$E2E_BIN") >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
E2E_GAME_PID=$!

# (The window search ignores case, and the library's own title is the program's name, "orvessa".)
WID=$(timeout 10 xdotool search --sync --pid "$E2E_GAME_PID" | head -n1) || e2e_fail "no window"
title=
for _ in $(seq 1 50); do
  title=$(xdotool getwindowname "$WID" 2>/dev/null || true)
  [ "$title" = Orvessa ] && break
  sleep 0.1
done
if [ "$title" != Orvessa ]; then
  exec 5>&-
  e2e_fail "the window is titled \"$title\" while the texts are still to come"
fi
kill -0 "$E2E_GAME_PID" || e2e_fail "the game ended before its texts came"
cat "$E2E_WORK/texts" >&5
exec 5>&-

# The texts arrived: the menu shows them.
xdotool mousemove 560 212
sleep 0.8
e2e_shot
[ "$(e2e_count_colour 200,200,120 420 200 280 26)" -gt 20 ] || e2e_fail "no lit menu entry after the texts came"
xdotool windowfocus --sync "$WID" 2>/dev/null || true
e2e_hold_key Escape 0.5
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS: $(grep -v -e ALSA -e 'AL lib' "$E2E_WORK/stderr")"
echo "PASS"
