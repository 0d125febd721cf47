#!/usr/bin/env bash
# Speech end to end: a private speech service whose output module writes each sentence to a file, the game
# run with --speak and played by keys, in English and in German; then the service killed, and the service
# hung, in the middle of a game, and missing at the start: each time the game plays on, silent, with one
# line that says so, and speaks again with one more line once the service is back.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_copy_assets
source "$(dirname "$0")/helpers/speech_service.sh"

key() {
  xdotool key "$1"
  e2e_pause "${2:-0.4}"
}
# Waits until the file of what was said has this line.
expect_said() {
  local deadline
  deadline=$(e2e_deadline 10)
  until grep -qxF -- "$1" "$said" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "never said [$1]; said: $(cat "$said" 2>/dev/null)"
    sleep 0.1
  done
}

# An editor session by ear: the menu's entries, the cells, the counts and the save.
session() {
  key Down
  key Down
  key Return 0.8
  key Right
  key Return
  key Right
  key Return
  key s 0.8
  key m 0.8
  # Held, as a player leaves from any screen: a tap could land before the menu is back on a slow machine.
  leave_by_ear 30
  [ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS: $(cat "$E2E_WORK/stderr")"
}

start_service
: >"$said"
start_speaking_game LC_ALL=C
session
for line in "en|Play" "en|Build a layout" "en|row 4, column 8, layer 1, empty" "en|layer 1, 2 tiles" "en|layout saved"; do
  expect_said "$line"
done
echo "--- English"
cat "$said"

: >"$said"
rm -f "$E2E_WORK/pliki/data0.map"
start_speaking_game LC_ALL=de_DE.UTF-8 LANGUAGE=de
session
for line in "de|Spielen" "de|Layout bauen" "de|Reihe 4, Spalte 8, Ebene 1, leer" "de|Ebene 1, 2 Steine" "de|Layout gespeichert"; do
  expect_said "$line"
done
echo "--- German"
cat "$said"

# Lines on stderr that speak of speech.
speech_lines() { grep -c "speech" "$E2E_WORK/stderr" || true; }
# Waits for a line on stderr that has these words.
expect_told() {
  e2e_wait_for "[$1] on stderr" 20 grep -qF -- "$1" "$E2E_WORK/stderr"
}
# After the service is back: nothing that waited through the outage is said late, and the next key is
# heard again.
expect_speech_back() {  # expect_speech_back <what the outage was>
  expect_told "speech is back"
  local before
  before=$(wc -l <"$said")
  e2e_pause 1
  [ "$(wc -l <"$said")" = "$before" ] ||
    e2e_fail "$1: said late, after the service came back: $(tail -n +"$((before + 1))" "$said" | tr '\n' ';')"
  key Tab
  e2e_wait_for "a key heard after $1" 10 test "$(wc -l <"$said")" -gt "$before"
  [ "$(speech_lines)" = 2 ] || e2e_fail "$1: $(speech_lines) lines about speech on stderr: $(cat "$E2E_WORK/stderr")"
  grep "speech" "$E2E_WORK/stderr"
}

# The service fails in the middle of a game: killed, or stopped so that it hangs. Either way the game
# answers the next keys at once and says, in one line, why it is quiet; once the service is back (started
# again, or going on), speech comes back with one more line, and nothing said meanwhile is said late.
play_through_lost_service() {  # play_through_lost_service <signal> <line on stderr>
  local signal=$1 line=$2
  : >"$said"
  start_speaking_game LC_ALL=C
  key Return 1
  key Tab
  expect_said "$(head -n1 "$said" | grep . || echo "en|Play")"
  kill "-$signal" "$SERVICE_PID"
  [ "$signal" = STOP ] || { wait "$SERVICE_PID" 2>/dev/null || true; }
  # A hung service is noticed once a sentence has waited on it for a while: keys for longer than that.
  for _ in $(seq 1 20); do key Tab 0.25; done
  kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended with the speech service: $(cat "$E2E_WORK/stderr")"
  # The game still draws: the ring moves with Tab.
  e2e_shot "$E2E_WORK/before.png"
  key Tab
  e2e_shot "$E2E_WORK/after.png"
  cmp -s "$E2E_WORK/before.png" "$E2E_WORK/after.png" && e2e_fail "$signal: the picture no longer follows the keys"
  expect_told "$line"
  [ "$(speech_lines)" = 1 ] || e2e_fail "$signal: $(speech_lines) lines about speech on stderr: $(cat "$E2E_WORK/stderr")"
  # What the keys above asked to be said is out of date by now (after three seconds; not scaled, since
  # it is the game's own clock).
  sleep 4
  if [ "$signal" = STOP ]; then kill -CONT "$SERVICE_PID"; else start_service; fi
  expect_speech_back "the service $([ "$signal" = STOP ] && echo hung || echo killed)"
  leave_by_ear 30
  [ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after the service was lost ($signal)"
}
play_through_lost_service KILL "the speech service has stopped"
play_through_lost_service STOP "the speech service does not answer"
stop_service

# No service at the start: the game plays silent, says so once, and speaks as soon as one is there.
: >"$said"
start_speaking_game LC_ALL=C
expect_told "the speech service cannot be reached"
key Down
# What Down asked to be said is out of date once the service is there (three seconds on the game's clock).
sleep 4
start_service
expect_speech_back "a service started after the game"
leave_by_ear 30
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after a late service"
stop_service
echo "PASS"
