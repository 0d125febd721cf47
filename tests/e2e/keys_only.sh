#!/usr/bin/env bash
# The game by real key presses alone, the pointer parked and never moved: the menu's ring, the editor's
# cursor placing two tiles, a save, a trial cleared by Tab and Enter, back to the menu, and Escape.
source "$(dirname "$0")/lib.sh"

e2e_start

ring_pixels() { e2e_count_colour 255,236,64 "$@"; }
# Checks on a settled screenshot: the ring lights the rectangle; no ring anywhere; the picture is not
# the one given.
ring_in() { e2e_shot && [ "$(ring_pixels "$@")" -gt 100 ]; }
no_ring() { e2e_shot && [ "$(ring_pixels 0 0 800 600)" = 0 ]; }
differs_from() { e2e_shot && [ "$(compare -metric AE "$1" "$E2E_WORK/last.png" null: 2>&1 || true)" != 0 ]; }
# Presses a key, then waits until the check holds, naming what the key was to do.
key() {  # key <key> <what it does> <check...>
  xdotool key "$1"
  e2e_wait_for "$2 (after $1)" 30 "${@:3}"
}

e2e_shot
[ "$(ring_pixels 0 0 800 600)" = 0 ] || e2e_fail "a ring before any key"

# The first key shows the ring on the first entry; the second moves it to the editor's.
key Down "the ring on the first entry" ring_in 420 192 280 28
ring_on_editor_entry() { ring_in 420 222 280 36 && [ "$(ring_pixels 420 192 280 28)" -lt 20 ]; }
key Down "the ring on the editor's entry, and off the first" ring_on_editor_entry
cp "$E2E_WORK/last.png" "$E2E_WORK/menu.png"
# The editor opens with the ring, once shown, around its cursor at row 4, column 7.
editor_open() { differs_from "$E2E_WORK/menu.png" && ring_in 400 275 80 65; }
key Return "the editor to open, the ring around its cursor" editor_open
cp "$E2E_WORK/last.png" "$E2E_WORK/editor.png"

# Enter places a tile, Right and Enter another beside it, and S saves. The keys of one screen act in
# their order, each once the one before has done its work.
key Return "the first tile placed" differs_from "$E2E_WORK/editor.png"
xdotool key Right
xdotool key Return
saved_cells() { od -An -v -tu1 -w1 "$E2E_WORK/pliki/data0.map" 2>/dev/null | awk '$1 != 0 { printf "%d ", NR - 1 }'; }
saved() { [ "$(saved_cells)" = "42 43 " ]; }
key s "pliki/data0.map to hold tiles at cells 42 and 43 (it holds [$(saved_cells)])" saved

# T tries the layout; two tiles always share a face: Tab, Enter, Tab, Enter clears it.
key t "the trial to start" no_ring
key Tab "the ring around a tile of the trial" ring_in 0 60 800 540
cp "$E2E_WORK/last.png" "$E2E_WORK/focused.png"
# The selection shows at once, as after a click: a press that lands in one poll only is not drawn.
key Return "the selection to show" differs_from "$E2E_WORK/focused.png"
cp "$E2E_WORK/last.png" "$E2E_WORK/selected.png"
key Tab "the ring to move to the other tile" differs_from "$E2E_WORK/selected.png"
[ "$(ring_pixels 0 60 800 540)" -gt 100 ] || e2e_fail "no ring around the focused tile in the trial"
xdotool key Return

# The pair goes, and after a pause the trial gives way to the editor; M goes on to the menu, whose
# entries Up lights. Keys pressed while a screen gives way to the next are not kept, so M and Up go
# again until the menu shows the ring.
menu_after_editor() {
  kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended after the trial: $(cat "$E2E_WORK/stderr")"
  xdotool key m
  xdotool key Up
  ring_in 420 190 280 160
}
e2e_wait_for "the menu, with its ring, after the trial and the editor" 60 menu_after_editor

# Escape held until the game has gone: a tap may fall between two polls of a busy game.
e2e_hold_key_until_exit Escape
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS: $(cat "$E2E_WORK/stderr")"
echo "PASS"
