#!/usr/bin/env bash
# Odd text and layout files, end to end with the real game: the text file and the layout files never
# stop it, whatever they hold; each row ends by the player's Escape with status 0, never in a crash or
# a hang. (Damaged start-up assets are bad_files.sh.)
source "$(dirname "$0")/lib.sh"
e2e_start_x
e2e_copy_assets
source "$(dirname "$0")/helpers/odd_files.sh"

reset_assets
head -c 20000 /dev/urandom >"$E2E_WORK/pliki/teksty.txt"
expect_survival "text file of binary garbage" look_around

reset_assets
{ echo 'first line'; printf 'A%.0s' $(seq 1 200000); echo; printf '%%s%%n%%d%%x%%p\n%.0s' $(seq 1 45); } >"$E2E_WORK/pliki/teksty.txt"
expect_survival "text file with a huge line and conversions everywhere" look_around

for size in 0 755 1512; do
  reset_assets
  head -c "$size" /dev/zero >"$E2E_WORK/pliki/data0.map"
  expect_survival "user layout of $size bytes" choose 3
  reset_assets
  head -c "$size" /dev/zero >"$E2E_WORK/pliki/data.map"
  expect_survival "built-in layouts of $size bytes" choose 1
done

reset_assets
head -c 756 /dev/urandom >"$E2E_WORK/pliki/data0.map"
expect_survival "user layout of garbage bytes" choose 3
reset_assets
head -c 3000 /dev/urandom >"$E2E_WORK/pliki/data.map"
expect_survival "built-in layouts of garbage bytes" choose 1

for name in data.map data0.map; do
  reset_assets
  rm -f "$E2E_WORK/pliki/$name"
  mkdir "$E2E_WORK/pliki/$name"
  expect_survival "$name as a folder" choose 1
  expect_survival "$name as a folder" choose 3
done

# A named pipe where the user layout belongs: the menu must not wait on it (it counts as present, as
# anything that opens does), and choosing it goes straight back to the menu.
reset_assets
mkfifo "$E2E_WORK/pliki/data0.map"
look_and_choose_the_saved_layout() {
  look_around
  e2e_move 560 272
  e2e_shot
  [ "$(e2e_count_colour 200,200,120 420 260 280 26)" -gt 20 ] || e2e_fail "named pipe: the menu shows no lit entry 3"
  choose 3
}
expect_survival "data0.map as a named pipe" look_and_choose_the_saved_layout

rm -rf "$pristine"
echo "PASS"
