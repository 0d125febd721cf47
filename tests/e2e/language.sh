#!/usr/bin/env bash
# The game speaks the locale's language. With LANGUAGE=de and a German LANG, the menu and a game on the
# saved layout show exactly the pixels of the game whose teksty.txt is replaced by the German file; with
# LANG=C the LANGUAGE list is ignored and the picture is the English one of a game told no language.
source "$(dirname "$0")/lib.sh"
unset LC_ALL LC_MESSAGES LANGUAGE
[ -f "$E2E_PLIKI/teksty.de.txt" ] || e2e_fail "no German text file was built"

e2e_start_x
e2e_copy_assets
# Two tiles on row 4 of the ground: the top of the play screen (toolbar, tile count, layout notice) shows
# no tile and no random face.
layout=$E2E_WORK/pliki/data0.map
head -c 756 /dev/zero >"$layout"
for cell in $((4 * 12 + 1)) $((4 * 12 + 4)); do
  printf '\001' | dd of="$layout" bs=1 seek="$cell" conv=notrunc status=none
done
cp "$E2E_WORK/pliki/teksty.txt" "$E2E_WORK/english.txt"

# Runs the game with the given environment: the menu into <name>-menu.png, the top 140 rows of a game on
# the saved layout into <name>-play.png; then Escape ends it.
shoot() {
  local name=$1
  shift
  unset LANG LANGUAGE
  export "$@"
  e2e_start_game
  e2e_move 400 580
  e2e_pause 0.3
  e2e_shot
  convert "$E2E_WORK/last.png" -crop 800x600+0+0 +repage "$E2E_WORK/$name-menu.png"
  e2e_click 560 270
  e2e_move 400 580
  e2e_pause 0.5
  e2e_shot
  convert "$E2E_WORK/last.png" -crop 800x140+0+0 +repage "$E2E_WORK/$name-play.png"
  xdotool windowfocus --sync "$WID" 2>/dev/null || true
  e2e_hold_key_until_exit Escape
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$name: exit status $E2E_STATUS: $(cat "$E2E_WORK/stderr")"
  unset LANG LANGUAGE
}

differing() {
  compare -metric AE "$E2E_WORK/$1" "$E2E_WORK/$2" null: 2>&1 || true
}

shoot german LANG=de_DE.UTF-8 LANGUAGE=de
shoot english LANG=C
shoot c_ignores_language LANG=C LANGUAGE=de
cp "$E2E_PLIKI/teksty.de.txt" "$E2E_WORK/pliki/teksty.txt"
shoot german_file LANG=C

for screen in menu play; do
  [ "$(differing "german-$screen.png" "german_file-$screen.png")" = 0 ] ||
    e2e_fail "LANGUAGE=de: the $screen differs from the game reading the German file as teksty.txt"
  [ "$(differing "c_ignores_language-$screen.png" "english-$screen.png")" = 0 ] ||
    e2e_fail "LANG=C LANGUAGE=de: the $screen is not the English one"
  [ "$(differing "german-$screen.png" "english-$screen.png")" != 0 ] ||
    e2e_fail "the German $screen shows the English picture"
done
echo "PASS"
