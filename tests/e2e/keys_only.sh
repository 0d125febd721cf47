#!/usr/bin/env bash
# The game by real key presses alone, the pointer parked and never moved: the menu's ring, the editor's
# cursor placing two tiles, a save, a trial cleared by Tab and Enter, back to the menu, and Escape.
source "$(dirname "$0")/lib.sh"

e2e_start

key() {
  xdotool key "$1"
  sleep "${2:-0.3}"
}
ring_pixels() { e2e_count_colour 255,236,64 "$@"; }

e2e_shot
[ "$(ring_pixels 0 0 800 600)" = 0 ] || e2e_fail "a ring before any key"

# The first key shows the ring on the first entry; the second moves it to the editor's.
key Down
key Down
e2e_shot "$E2E_WORK/menu.png"
[ "$(ring_pixels 420 222 280 36)" -gt 100 ] || e2e_fail "no ring around the editor's entry"
[ "$(ring_pixels 420 192 280 28)" -lt 20 ] || e2e_fail "the ring stayed on the first entry"
key Return 0.6

# The cursor starts at row 4, column 7; Enter places a tile, Right and Enter another beside it.
key Return
key Right
key Return
e2e_shot "$E2E_WORK/editor.png"
[ "$(ring_pixels 0 60 800 540)" -gt 100 ] || e2e_fail "no ring around the editor's cursor"
key s 0.6
[ -f "$E2E_WORK/pliki/data0.map" ] || e2e_fail "S wrote no pliki/data0.map"
tiles=$(od -An -v -tu1 -w1 "$E2E_WORK/pliki/data0.map" | awk '$1 != 0 { printf "%d ", NR - 1 }')
[ "$tiles" = "42 43 " ] || e2e_fail "pliki/data0.map holds tiles at [$tiles], not at cells 42 and 43"

# T tries the layout; two tiles always share a face: Tab, Enter, Tab, Enter clears it.
key t 0.8
key Tab
e2e_shot "$E2E_WORK/focused.png"
key Return
# The selection shows at once, as after a click: a press that lands in one poll only is not drawn.
e2e_shot "$E2E_WORK/selected.png"
[ "$(compare -metric AE "$E2E_WORK/focused.png" "$E2E_WORK/selected.png" null: 2>&1 || true)" != 0 ] ||
  e2e_fail "Enter on a free tile showed no selection"
key Tab
e2e_shot "$E2E_WORK/trial.png"
[ "$(ring_pixels 0 60 800 540)" -gt 100 ] || e2e_fail "no ring around the focused tile in the trial"
key Return 2.5

# Back in the editor after the cleared trial; M goes to the menu, whose first entry is lit by the keys.
kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended during the trial: $(cat "$E2E_WORK/stderr")"
key m 0.6
key Up
e2e_shot "$E2E_WORK/back.png"
[ "$(ring_pixels 420 190 280 160)" -gt 100 ] || e2e_fail "the menu shows no ring after the editor"

xdotool key Escape
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS: $(cat "$E2E_WORK/stderr")"
echo "PASS"
