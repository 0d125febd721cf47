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

# (The library's own title is the program's name, "orvessa"; the game's comes with its fonts.)
WID=
window_of_game() { WID=$(xdotool search --pid "$E2E_GAME_PID" 2>/dev/null | head -n1); [ -n "$WID" ]; }
e2e_wait_for "the game's window" 60 window_of_game
e2e_wait_for "the window's title while the texts are still to come" 60 e2e_window_titled
kill -0 "$E2E_GAME_PID" || e2e_fail "the game ended before its texts came"
cat "$E2E_WORK/texts" >&5
exec 5>&-

# The texts arrived: the menu shows them.
xdotool mousemove 560 212
e2e_pause 0.8
e2e_shot
[ "$(e2e_count_colour 200,200,120 420 200 280 26)" -gt 20 ] || e2e_fail "no lit menu entry after the texts came"
xdotool windowfocus --sync "$WID" 2>/dev/null || true
e2e_hold_key_until_exit Escape
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS: $(grep -v -e ALSA -e 'AL lib' "$E2E_WORK/stderr")"
echo "PASS"
