#!/usr/bin/env bash
# Pictures smaller than the regions reach: the game starts with them, a game is played and the editor
# opened, and it ends cleanly by Escape. In the sanitizer build any bad read would end it with a report.
source "$(dirname "$0")/lib.sh"
e2e_start_x
e2e_copy_assets
convert -size 70x40 'xc:rgb(200,180,90)' -fill 'rgb(255,0,255)' -draw 'point 1,1' "$E2E_WORK/pliki/el2.png"
convert -size 24x16 'xc:rgb(40,60,90)' "$E2E_WORK/pliki/tlo2.jpg"
e2e_start_game

# A game on a built-in layout: tiles anywhere on the board, then every toolbar button.
e2e_click 560 212
e2e_pause 0.5
for spot in "110 172" "170 172" "230 262" "290 262" "410 352" "470 397" "530 442"; do
  e2e_click $spot
done
for x in 260 330 400 470; do e2e_click "$x" 25; done
e2e_shot "$E2E_WORK/play.png"
e2e_click 540 20
e2e_pause 0.3

# The editor: two tiles, a second layer, a save, a trial, and back.
e2e_click 560 242
e2e_pause 0.3
e2e_click 320 307
e2e_click 380 307
e2e_click 455 50
e2e_click 365 20
e2e_shot "$E2E_WORK/editor.png"
e2e_click 435 20
e2e_pause 0.5
e2e_click 540 20
e2e_pause 0.3

xdotool windowfocus --sync "$WID" 2>/dev/null || true
e2e_hold_key_until_exit Escape
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS: $(grep -v -e ALSA -e 'AL lib' "$E2E_WORK/stderr" | head -n 20)"
! grep -q -e 'Sanitizer' -e 'runtime error' "$E2E_WORK/stderr" || e2e_fail "$(grep -m3 -e Sanitizer -e 'runtime error' "$E2E_WORK/stderr")"
[ "$(tiles_saved=$(od -An -v -tu1 -w1 "$E2E_WORK/pliki/data0.map" | grep -c 1); echo "$tiles_saved")" = 2 ] ||
  e2e_fail "the editor's save did not write the two tiles"
echo "PASS"
