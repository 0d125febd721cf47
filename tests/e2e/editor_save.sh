#!/usr/bin/env bash
# The editor in a real window: two tiles side by side, saved, and found on disk after going back.
source "$(dirname "$0")/lib.sh"

e2e_start

# Menu entry 2 opens the editor.
e2e_click 560 242
e2e_pause 0.3

# Cells 40 and 41: row 3, columns 4 and 5 of the ground layer, faces at (290, 285) and (350, 285).
e2e_click 320 307
e2e_click 380 307
e2e_shot
[ "$(e2e_pixel 320 307)" != "$(e2e_pixel 440 307)" ] || e2e_fail "no tile drawn on cell 40"

# Save, then back to the menu.
e2e_click 365 20
[ -f "$E2E_WORK/pliki/data0.map" ] || e2e_fail "the save button wrote no pliki/data0.map"
e2e_click 505 20

# The menu is back and offers the saved layout: its entry lights up under the pointer.
e2e_move 560 272
e2e_pause 0.2
e2e_shot
lit=$(e2e_count_colour 200,200,120 420 260 280 26)
[ "$lit" -gt 20 ] || e2e_fail "the saved-layout entry does not light up in the menu ($lit pixels)"

size=$(stat -c %s "$E2E_WORK/pliki/data0.map")
[ "$size" = 756 ] || e2e_fail "pliki/data0.map holds $size bytes, not 756"
tiles=$(od -An -v -tu1 -w1 "$E2E_WORK/pliki/data0.map" | awk '$1 != 0 { printf "%d:%d ", NR - 1, $1 }')
[ "$tiles" = "40:1 41:1 " ] || e2e_fail "pliki/data0.map holds tiles at [$tiles], not at cells 40 and 41"

# The quit entry ends the game cleanly.
e2e_click 560 332
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS: $(cat "$E2E_WORK/stderr")"
echo "PASS"
