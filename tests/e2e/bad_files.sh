#!/usr/bin/env bash
# Damaged and odd files, end to end with the real game: each row ends the documented way, never in a
# crash or a hang. A broken start-up asset stops the game with one line naming it and status 1; the text
# file and the layout files never stop it.
source "$(dirname "$0")/lib.sh"
e2e_start_x
e2e_copy_assets
pristine=$(mktemp -d)
cp -r "$E2E_WORK/pliki/." "$pristine/"

reset_assets() {
  chmod -R u+rwX "$E2E_WORK/pliki" 2>/dev/null || true
  rm -rf "$E2E_WORK/pliki"
  mkdir -p "$E2E_WORK/pliki"
  cp -r "$pristine/." "$E2E_WORK/pliki/"
}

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

# Starts the game, lets a script of moves run, then holds Escape; the game must end with status 0.
expect_survival() {  # expect_survival <label> <moves...>
  local label=$1
  shift
  e2e_start_game
  "$@"
  xdotool windowfocus --sync "$WID" 2>/dev/null || true
  # Long enough for a poll of the keyboard even between the 1.5 s pauses of a board with no tile.
  e2e_hold_key Escape 2
  e2e_wait_exit 15
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$label: exit status $E2E_STATUS: $(grep -v -e ALSA -e 'AL lib' "$E2E_WORK/stderr")"
  echo "ok: $label"
}

look_around() {  # hovers every entry so every text is measured and drawn
  for y in 212 242 272 302 332; do e2e_move 560 "$y"; done
}
choose() {  # choose <entry>: a click on a menu entry, then a little play time
  e2e_click 560 $((182 + 30 * $1))
  sleep 0.5
}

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

# Files the player may not read or write. Permissions mean nothing to root, so as root the game runs
# as an unprivileged user for these rows.
player=()
player_bin=$E2E_BIN
if [ "$(id -u)" -eq 0 ]; then
  player=(runuser -u nobody --)
  chmod 755 "$E2E_WORK"
  # The build may lie in a folder only root can enter; the player gets a copy of the game.
  player_bin=$E2E_WORK/orvessa
  cp "$E2E_BIN" "$player_bin"
  chmod 755 "$player_bin"
fi
expect_survival_as_player() {  # like expect_survival, with the game run by the player
  local label=$1
  shift
  (cd "$E2E_WORK" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec "${player[@]}" "$player_bin") \
    >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  E2E_GAME_PID=$!
  WID=$(timeout 20 xdotool search --sync --name '^Orvessa$' | head -n1) || e2e_fail "$label: no window"
  xdotool mousemove 400 580
  sleep 0.5
  "$@"
  xdotool windowfocus --sync "$WID" 2>/dev/null || true
  e2e_hold_key Escape 2
  e2e_wait_exit 15
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$label: exit status $E2E_STATUS"
  echo "ok: $label"
}

for name in data.map data0.map; do
  reset_assets
  head -c 756 /dev/zero | tr '\0' '\1' >"$E2E_WORK/pliki/data0.map"
  chmod 000 "$E2E_WORK/pliki/$name"
  expect_survival_as_player "$name without read permission (built-in)" choose 1
  expect_survival_as_player "$name without read permission (user)" choose 3
done

# Saving as the player. Each row: how pliki/ and data0.map are set up, and what the save must do.
save_two_tiles() {  # cells 53 and 54, then save and back
  choose 2
  e2e_click 380 352
  e2e_click 440 352
  e2e_click 365 20
  e2e_click 505 20
}
give_to_player() { [ ${#player[@]} -eq 0 ] || chown "nobody:" "$@"; }
tiles_in() { od -An -v -tu1 -w1 "$1" | awk '$1 != 0 { printf "%d:%d ", NR - 1, $1 }'; }
save_row() {  # save_row <label> <folder mode> <file mode> <expect: kept|saved>
  reset_assets
  { printf '\001\001'; head -c 754 /dev/zero; } >"$E2E_WORK/pliki/data0.map"
  cp "$E2E_WORK/pliki/data0.map" "$E2E_WORK/saved-before"
  give_to_player "$E2E_WORK/pliki" "$E2E_WORK/pliki/data0.map"
  chmod "$3" "$E2E_WORK/pliki/data0.map"
  chmod "$2" "$E2E_WORK/pliki"
  expect_survival_as_player "$1" save_two_tiles
  chmod 755 "$E2E_WORK/pliki"
  local mode
  mode=$(stat -c %a "$E2E_WORK/pliki/data0.map")
  [ "$mode" = "$3" ] || e2e_fail "$1: data0.map is now mode $mode"
  [ "$(ls "$E2E_WORK/pliki" | grep -c data0)" = 1 ] || e2e_fail "$1: a temporary file was left behind"
  if [ "$4" = kept ]; then
    cmp -s "$E2E_WORK/pliki/data0.map" "$E2E_WORK/saved-before" || e2e_fail "$1: the saved layout changed"
    grep -q '^orvessa: cannot save' "$E2E_WORK/stderr" || e2e_fail "$1: a failed save said nothing"
    echo "   the game said: $(grep '^orvessa: ' "$E2E_WORK/stderr" | head -n1)"
  else
    [ "$(tiles_in "$E2E_WORK/pliki/data0.map")" = "53:1 54:1 " ] || e2e_fail "$1: data0.map holds [$(tiles_in "$E2E_WORK/pliki/data0.map")]"
    ! grep -q '^orvessa: ' "$E2E_WORK/stderr" || e2e_fail "$1: $(grep '^orvessa: ' "$E2E_WORK/stderr")"
  fi
}
save_row "saving over a layout the player may not write" 755 444 kept
save_row "saving into a folder the player may not write, over a layout they may" 555 600 saved
save_row "saving into a folder the player may not write, over a layout they may not" 555 444 kept
save_row "saving over a layout of mode 640" 755 640 saved

rm -rf "$pristine"
echo "PASS"
