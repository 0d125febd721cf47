#!/usr/bin/env bash
# Damaged start-up assets, end to end with the real game: each row ends the documented way, never in a
# crash or a hang. A broken start-up asset stops the game with one line naming it and status 1. (Odd
# text and layout files, which never stop it, are odd_files.sh.)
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
  e2e_wait_exit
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

rm -rf "$pristine"
echo "PASS"
