#!/usr/bin/env bash
# Damaged and odd files, end to end with the real game: each row ends the documented way, never in a
# crash or a hang. A broken start-up asset stops the game with one line naming it and status 1; the text
# file and the layout files never stop it.
source "$(dirname "$0")/lib.sh"
e2e_start_x
e2e_copy_assets
source "$(dirname "$0")/helpers/odd_files.sh"

damage() {  # damage <file> <how>
  local file=$E2E_WORK/pliki/$1
  case $2 in
    missing) rm -f "$file" ;;
    empty) : >"$file" ;;
    truncated) truncate -s $(($(stat -c %s "$file") / 3)) "$file" ;;
    wrong-kind) echo "This is a note, not a picture, a font or a sound." >"$file" ;;
  esac
}

# Starts the game and expects it to stop at once with status 1 and one line naming the file.
expect_refusal() {  # expect_refusal <file> <how>
  (cd "$E2E_WORK" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec "$E2E_BIN") \
    >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  E2E_GAME_PID=$!
  e2e_wait_exit 20
  [ "$E2E_STATUS" = 1 ] || e2e_fail "$1 $2: exit status $E2E_STATUS"
  local ours
  ours=$(grep -c '^orvessa: ' "$E2E_WORK/stderr" || true)
  [ "$ours" = 1 ] || e2e_fail "$1 $2: $ours lines of ours on stderr"
  grep '^orvessa: ' "$E2E_WORK/stderr" | grep -q "pliki/$1" || e2e_fail "$1 $2: the line does not name the file"
  echo "ok: $1 $2 -> $(grep '^orvessa: ' "$E2E_WORK/stderr")"
}

for file in tlo2.jpg el2.png arial.ttf s0.wav; do
  for how in missing empty truncated wrong-kind; do
    reset_assets
    damage "$file" "$how"
    expect_refusal "$file" "$how"
  done
done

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
