#!/usr/bin/env bash
# The real game in a real window: the title, a lit menu entry, quitting by the menu and by Escape.
source "$(dirname "$0")/lib.sh"

e2e_start
[ "$(xdotool getwindowname "$WID")" = "Orvessa" ] || e2e_fail "window title"
geometry=$(xdotool getwindowgeometry "$WID" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "800x600" ] || e2e_fail "window is $geometry, not 800x600"

# The pointer over the first entry lights it in the hover colour.
e2e_move 560 212
e2e_pause 0.2
e2e_shot
lit=$(e2e_count_colour 200,200,120 420 200 280 26)
[ "$lit" -gt 20 ] || e2e_fail "entry 1 not lit under the pointer ($lit pixels)"
e2e_move 560 100
e2e_pause 0.2
e2e_shot
[ "$(e2e_count_colour 200,200,120 420 200 280 26)" -eq 0 ] || e2e_fail "entry 1 lit with the pointer away"

# The quit entry ends the game with status 0.
e2e_click 560 332
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "quit entry: exit status $E2E_STATUS: $(cat "$E2E_WORK/stderr")"

# Escape held ends it too.
e2e_start_game
xdotool windowfocus --sync "$WID" 2>/dev/null || true
e2e_hold_key_until_exit Escape
[ "$E2E_STATUS" = 0 ] || e2e_fail "Escape: exit status $E2E_STATUS: $(cat "$E2E_WORK/stderr")"
echo "PASS"
