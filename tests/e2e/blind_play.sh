#!/usr/bin/env bash
# The game by ear. It runs with --speak and is played by real key presses alone, the pointer parked and
# never moved, and the test never looks at the screen: all it knows of the board is what the game says,
# as for a player who cannot see it. H for the hint's face; Tab through the free tiles until a tile of
# that face is named, Enter; Tab on to the next of that face, Enter; S when no pair is left. In a dead
# end, which the game names, pairs go back, more each time, for the hint to lead another way. So it
# clears a built-in layout, four deals of a small layout of the player's that start with no pair, and
# a layout it builds, saves and tries in the editor. What was said is printed, and the keys per pair.
# In the middle of the first game the speech service is restarted, and later stopped for five seconds:
# speech comes back each time, and nothing that waited through the outage is said late.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_copy_assets
source "$(dirname "$0")/helpers/speech_service.sh"

# What the test has listened to so far: the count of lines of said.txt, and the last sentence taken.
# One reader follows the file and hands over each line as it is written, so a sentence is taken the
# moment it is said.
heard=0
keys=0
taken=0
HEARD=
LINE=
partial=
follow_said() {
  exec {said_fd}< <(exec tail -n +1 -F "$said" 2>/dev/null)
  FOLLOWER_PID=$!
  trap 'e2e_kill_own "$FOLLOWER_PID"; stop_service; e2e_cleanup' EXIT
}
# The next line said, if one comes within the seconds given, in LINE; a line half written waits for
# its end.
next_said() {  # next_said <seconds>
  local part=
  if IFS= read -r -t "$1" part <&"$said_fd"; then
    LINE=$partial$part
    partial=
    heard=$((heard + 1))
    return 0
  fi
  partial+=$part
  return 1
}
micros() { awk -v s="$1" 'BEGIN { printf "%d", s * 1000000 }'; }
# Takes the sentences said, passing over any others, until one (in English, without its "en|") matches
# the extended pattern whole, and puts it in HEARD; false if none did within the seconds given (scaled).
heard_within() {  # heard_within <pattern> <seconds>
  local pattern="^en\\|($1)\$" now end left
  end=$((${EPOCHREALTIME/./} + $(micros "$(e2e_scaled "$2")")))
  while now=${EPOCHREALTIME/./} && [ "$now" -lt "$end" ]; do
    # A wait of 0 would only ask whether a line is there, and take none.
    left=$((end - now > 1000 ? end - now : 1000))
    next_said "$(printf '%d.%06d' $((left / 1000000)) $((left % 1000000)))" || continue
    if [[ $LINE =~ $pattern ]]; then
      HEARD=${LINE#en|}
      return 0
    fi
  done
  return 1
}
# Waits for the next sentence that matches, or fails naming what it waited for.
listen() {  # listen <what is awaited> <pattern>
  heard_within "$2" 20 ||
    e2e_fail "timed out waiting for $1; the last words said: $(tail -n +"$((heard > 3 ? heard - 3 : 1))" "$said" | tr '\n' ';')"
}
# Passes over every sentence said so far.
skip_said() {
  local total
  total=$(wc -l <"$said")
  while [ "$heard" -lt "$total" ]; do
    next_said "$(e2e_scaled 10)" || e2e_fail "the file of what was said has $total lines, and only $heard came"
  done
}
# Presses a key again and again until the game names what is awaited: for the first key of a screen,
# which may come before the screen takes keys.
press_until_heard() {  # press_until_heard <what is awaited> <key> <pattern>
  e2e_wait_for "$1" 30 key_heard "$2" "$3"
}
key_heard() {
  xdotool key "$1"
  keys=$((keys + 1))
  heard_within "$2" 0.5
}
# Presses a key whose sentence a player waits for. One not heard within a while (dropped on a busy
# machine as out of date) has the key pressed again, as a player would; the last of what then comes is
# taken, since it tells where the second press left things. Three presses with nothing said fail.
ask() {  # ask <what is awaited> <key> <pattern>
  local try
  for try in 1 2 3; do
    xdotool key "$2"
    keys=$((keys + 1))
    if heard_within "$3" 5; then
      [ "$try" = 1 ] && return 0
      echo "(nothing said for $1 within 5 s: $2 pressed again)"
      local last=$HEARD
      while heard_within "$3" 1; do last=$HEARD; done
      HEARD=$last
      return 0
    fi
  done
  e2e_fail "nothing said for $1 after three presses of $2; the last words said: $(tail -n 3 "$said" | tr '\n' ';')"
}
# A key pressed once, its sentence awaited.
press() {  # press <key>
  xdotool key "$1"
  keys=$((keys + 1))
}

# A pair taken or put back, a shuffle or a deal that leaves no pair is told in one go with that news,
# which the service says as a sentence of its own, and so is where a pair taken left the focus: listens
# for the news and for the word that no pair is left, which it keeps in `stuck` (empty when pairs are free).
listen_to_change() {  # listen_to_change <what is awaited> <pattern>
  listen "$1" "($2)\\.?"
  local change=$HEARD
  stuck= now_at=
  if [ "${change%.}" != "$change" ]; then
    listen "what follows $1" " ?($blocked_pattern|now at: .*)"
    [[ $HEARD =~ now\ at: ]] || stuck=${HEARD# }
    [[ $HEARD =~ now\ at: ]] && now_at=${HEARD# now at: }
  fi
  HEARD=${change%.}
}
free_tile_pattern="[a-z ]+, layer [0-9]+, free, [0-9]+ with this picture left, row [0-9]+, column [0-9]+(, selected)?"
blocked_pattern="no pairs left, press S to shuffle\\.?|dead end: .*"
deal_pattern="game: [0-9]+ tiles?(, [0-9]+ pairs? free)?"
face_of() {  # [sentence], else HEARD
  local tile=${1:-$HEARD}
  echo "${tile%%, layer *}"
}

# Plays the game on show to a cleared board by ear, from its deal on; given the number of tiles dealt,
# checks every count said against it. The keys pressed add up in `keys`.
#
# With the hint: H names a pair and puts the focus on its first tile; Enter; F, the next free tile with
# that picture; Enter. Without it: P names the pictures with a free pair; the tile where the last pair
# left the focus if it has one of them, else F, which goes on to a pair; Enter, F to another, Enter.
#
# With no pair left the heap is shuffled; once the game says that no shuffle can help (a dead end), or
# after many shuffles in vain, pairs are put back, twice as many as at the last dead end, so that the
# next pairs taken, which the hint picks at random, lead another way. Once that would take back every
# pair, the deal itself may lead nowhere: all go back and N deals anew. Each dead end so costs more
# keys, and a game that meets dead end after dead end without end is a fault of the game.
clear_by_ear() {  # clear_by_ear <hint|search> [tiles dealt]
  local way=$1
  # Pairs taken, less those put back; the count said after the first; shuffles in a row; dead ends met,
  # and how many pairs go back at the next.
  removed=0 left='' started_with=${2:-}
  local shuffles=0 dead_ends=0 back=1
  # Without the hint: the pictures heard to have a free pair, and how many of each are free; the picture
  # of the focused tile when it is known to be free.
  declare -gA free_of=()
  local free_here=
  listen_to_change "the deal" "$deal_pattern"
  while :; do
    if [ -n "$stuck" ]; then
      free_of=() free_here=
      if [ "$removed" -gt 0 ] && { [[ $stuck =~ dead\ end ]] || [ "$shuffles" -ge 8 ]; }; then
        dead_ends=$((dead_ends + 1))
        [ "$dead_ends" -le 40 ] || e2e_fail "40 dead ends met and the board is not cleared"
        back=$((back * 2 < removed ? back * 2 : removed))
        echo "(a dead end with $removed pairs taken: $back of them put back)"
        shuffles=0
        local all=$((back == removed))
        for _ in $(seq 1 "$back"); do
          press u
          listen_to_change "a pair put back" "pair put back, [0-9]+ tiles? left"
          removed=$((removed - 1))
        done
        if [ "$all" = 1 ]; then
          echo "(back at the deal: N deals anew)"
          press n
          listen_to_change "the new deal" "$deal_pattern"
          removed=0 back=1 started_with=${2:-}
        fi
      else
        [[ $stuck =~ dead\ end ]] && e2e_fail "a dead end told before any pair was taken: $stuck"
        shuffles=$((shuffles + 1))
        press s
        listen_to_change "the shuffle" "shuffled"
      fi
      continue
    fi
    shuffles=0
    if [ "$way" = hint ]; then
      ask "the hint" h "hint: [a-z ]+, layers [0-9]+ and [0-9]+, row [0-9]+, column [0-9]+"
      face=${HEARD#hint: }
      face=${face%%, layers *}
    else
      # Without the hint, as a player who hears the pictures: P names those with a free pair, each with
      # how many of it are free, which the player keeps and asks for again once they are spent.
      if [ ${#free_of[@]} = 0 ]; then
        ask "the free tiles by picture" p "free: .*|($blocked_pattern)(; single: .*)?"
        if [[ ! $HEARD =~ ^free:\  ]]; then
          stuck=${HEARD%%; single: *}
          continue
        fi
        local item list=${HEARD#free: }
        list=${list%%; single: *}
        IFS=, read -ra items <<<"$list"
        for item in "${items[@]}"; do
          item=${item# }
          free_of[${item#* }]=${item%% *}
        done
      fi
      # Where a pair taken left the focus was told with it: that tile if it has one of those pictures,
      # else F, to another free tile with the focused picture or, with none, to the pair P names first.
      # The first key of a game only shows where the focus is: F again unless that tile is one of them.
      face=
      [ -z "$now_at" ] || free_here=
      if [[ $now_at =~ ^($free_tile_pattern)$ ]]; then
        free_here=$(face_of "$now_at")
        [ -z "${free_of[$free_here]:-}" ] || face=$free_here
      fi
      now_at=
      if [ -z "$face" ]; then
        # The jump to a pair is said as a sentence of its own, after the word that the picture has none.
        ask "a tile with a free pair" f "no other free tile with this picture\\.?|$free_tile_pattern"
        local moved_within=$free_here
        if [[ $HEARD =~ ^no\ other ]]; then
          [ "${HEARD%.}" != "$HEARD" ] || e2e_fail "F found no free pair, though P named one"
          listen "where F went" " ?now at: ($free_tile_pattern)"
          HEARD=${HEARD# }
          HEARD=${HEARD#now at: }
          moved_within=$(face_of)
        fi
        free_here=$(face_of)
        [ -n "${free_of[$free_here]:-}" ] || [ "$free_here" = "$moved_within" ] || continue
        face=$free_here
      fi
    fi
    press Return
    listen "the $face selected" "$face selected"
    # A second F, pressed when the first went unheard, may come round to the selected tile: F once more.
    for _ in 1 2 3; do
      ask "another free $face" f "$free_tile_pattern"
      [[ $HEARD =~ ,\ selected$ ]] || break
    done
    [ "$(face_of)" = "$face" ] || e2e_fail "F went to a $(face_of), not to another $face"
    if [ "$way" != hint ]; then
      free_of[$face]=$((${free_of[$face]:-2} - 2))
      [ "${free_of[$face]}" -ge 2 ] || unset "free_of[$face]"
    fi
    press Return
    listen_to_change "the pair taken" "pair removed, [0-9]+ tiles? left|board cleared"
    removed=$((removed + 1)) taken=$((taken + 1))
    [ "$HEARD" = "board cleared" ] && break
    # The count goes down by two with each pair.
    count=${HEARD#pair removed, }
    count=${count%% *}
    [ -n "$started_with" ] || started_with=$((count + 2 * removed))
    [ "$count" = $((started_with - 2 * removed)) ] || e2e_fail "after $removed pairs, $count tiles left of $started_with"
    left=$count
    [ -z "${after_pair:-}" ] || "$after_pair"
  done
  kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended: $(cat "$E2E_WORK/stderr")"
  [ -n "$started_with" ] || e2e_fail "no count of the tiles left was ever said"
  [ "$removed" = $((started_with / 2)) ] || e2e_fail "$removed pairs taken from $started_with tiles"
}
# The keys per pair since `keys` and `taken` were last set to 0: for each pair taken, and for each pair of
# the board cleared, where the pairs taken again after a dead end count once.
keys_per_pair() { awk -v k="$keys" -v p="$1" 'BEGIN { printf "%.1f", k / p }'; }
# Leaves the game: from the play screen, once the next heap is dealt, Escape first says what leaving would
# lose, and a second leaves.
quit() {
  if [ "${1:-}" = play ]; then
    # The next heap is dealt after a pause that takes no keys, and told.
    listen "the next deal" "($deal_pattern)\\.?"
    # Held a moment, as a hand presses it: the game reads Escape as it stands at each frame.
    xdotool keydown Escape
    sleep 0.2
    xdotool keyup Escape
    listen "the word of what leaving loses" "Escape again leaves Orvessa and ends this game; M goes back to the menu"
  fi
  e2e_hold_key_until_exit Escape
  [ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS: $(cat "$E2E_WORK/stderr")"
}

# --- The speech service lost in the middle of a game -------------------------------------------------
# Lines on stderr that speak of speech, and a wait for one more than there were.
speech_lines() { grep -c "speech" "$E2E_WORK/stderr" || true; }
speech_back_lines() { grep -c "speech is back" "$E2E_WORK/stderr" || true; }
more_back_lines_than() { [ "$(speech_back_lines)" -gt "$1" ]; }
# A sentence older than this (the game's own clock, not scaled) is out of date, never to be said.
stale_seconds=3
# Keys the player presses while the service is away: the game answers them, and nobody hears it.
keys_into_the_void() {
  for _ in 1 2 3; do
    xdotool key Tab
    sleep 0.3
  done
}
# Once the service is back, as the game tells on stderr: for a second nothing more is said but what
# `allowed` matches (the sentence of a key pressed less than a moment before the service came back),
# and then a key is heard again.
expect_speech_back_in_game() {  # expect_speech_back_in_game <the outage> <lines said before> <back lines before> [allowed]
  local outage=$1 before=$2 back_before=$3 allowed=${4:-}
  e2e_wait_for "speech back after $outage" 20 more_back_lines_than "$back_before"
  sleep 1
  local late
  late=$(tail -n +"$((before + 1))" "$said" | grep -vxF -- "${allowed:-(none)}" || true)
  [ -z "$late" ] || e2e_fail "$outage: said late, from keys pressed during it: $(tr '\n' ';' <<<"$late")"
  skip_said
  # Home puts the focus on the first tile, and says so: the player hears the game again.
  xdotool key Home
  heard_within "$free_tile_pattern|[a-z ]+, layer [0-9]+, not free, .*" 10 ||
    e2e_fail "$outage: the key after it was not heard: $(tail -n 3 "$said" | tr '\n' ';')"
  echo "(speech back after $outage: $HEARD)"
}
# The service killed and started again at once, while the player goes on pressing keys; by the time it
# is up the sentences of those keys are out of date.
restart_service_mid_game() {
  skip_said
  local before back_before
  before=$(wc -l <"$said") back_before=$(speech_back_lines)
  kill -KILL "$SERVICE_PID"
  wait "$SERVICE_PID" 2>/dev/null || true
  keys_into_the_void
  sleep "$stale_seconds.5"
  start_service
  expect_speech_back_in_game "a restart of the speech service" "$before" "$back_before"
}
# The service stopped for five seconds: keys early in the hang go unsaid for good; S pressed late in it,
# with pairs free, may still be said once the service answers, being less than a moment old, and nothing
# else may.
hang_service_mid_game() {
  skip_said
  local before back_before start
  before=$(wc -l <"$said") back_before=$(speech_back_lines)
  start=${EPOCHREALTIME/./}
  kill -STOP "$SERVICE_PID"
  keys_into_the_void
  # Past the moment a hung service is noticed: the key's sentence tells the game, which says so once.
  until [ $((${EPOCHREALTIME/./} - start)) -gt $((stale_seconds * 1000000 + 300000)) ]; do sleep 0.05; done
  xdotool key s
  until [ $((${EPOCHREALTIME/./} - start)) -gt 5000000 ]; do sleep 0.05; done
  kill -CONT "$SERVICE_PID"
  expect_speech_back_in_game "a five-second hang of the speech service" "$before" "$back_before" \
    "en|no shuffle while a pair is free; H shows one"
}
# Run once each, after the fourth and the eighth pair of the first game, while pairs are free.
outages_done=0
speech_outages() {
  [ -z "$stuck" ] || return 0
  case "$outages_done:$taken" in
    0:4) restart_service_mid_game ;;
    1:8) hang_service_mid_game ;;
    *) return 0 ;;
  esac
  outages_done=$((outages_done + 1))
}

start_service
: >"$said"
follow_said
start_speaking_game LC_ALL=C
xdotool key Down
listen "the menu's first entry" "Play"
xdotool key Return
# No layout of the player's is in the work folder: Play deals one of the built-in layouts, and the next
# once it is cleared: the first is played with the hint, the second without.
for way in hint search; do
  keys=0 taken=0
  after_pair=
  if [ "$way" = hint ]; then after_pair=speech_outages; fi
  clear_by_ear "$way"
  after_pair=
  # The most keys a pair may cost on average: 5 with the hint, 8 without.
  target=$([ "$way" = hint ] && echo 5 || echo 8)
  echo "cleared $started_with tiles by ear, $([ "$way" = hint ] && echo with || echo without) the hint:" \
    "$(keys_per_pair "$taken") keys per pair taken (target $target; $keys keys, $taken pairs taken," \
    "$(awk -v k="$keys" -v p="$taken" -v t="$target" 'BEGIN { print (k <= t * p ? "met" : "not met") }'));" \
    "$(keys_per_pair "$removed") keys per pair of the board"
done
[ "$outages_done" = 2 ] || e2e_fail "the first game ended before both outages of the speech service were tried"
# One line when speech was lost and one when it came back, for each outage.
[ "$(speech_lines)" = 4 ] || e2e_fail "$(speech_lines) lines about speech on stderr: $(cat "$E2E_WORK/stderr")"
echo "--- what the game told on stderr of the outages"
grep "speech" "$E2E_WORK/stderr"
quit play
echo "--- what was said ($(wc -l <"$said") sentences)"
cat "$said"

# The player's own layout of four: two tiles each on another. Dealt with unequal faces on top, the board
# has no pair from the start, and shuffles go on until the tops match. A few deals, so that the
# shuffles are heard too.
# Saves a layout of these cells as the player's, then plays it this many times from the menu by ear.
play_own_layout() {  # play_own_layout <games> <cell...>
  local games=$1
  shift
  python3 -c "
import sys
cells = bytearray(756)
for cell in sys.argv[1:]:
    cells[int(cell)] = 1
open('$E2E_WORK/pliki/data0.map', 'wb').write(cells)" "$@"
  for _ in $(seq 1 "$games"); do
    start_speaking_game LC_ALL=C
    skip_said
    for _ in 1 2 3; do xdotool key Down; done
    listen "the menu's third entry" "My layout"
    xdotool key Return
    clear_by_ear hint 4
    quit
  done
}
play_own_layout 4 42 $((42 + 108)) 44 $((44 + 108))
echo "--- what was said in four games of the player's layout"
tail -n +"$((heard - 2))" "$said"

# Two tiles on one another and two beside them. A deal that gives the two beside one picture has one
# pair, and taking it leaves the other two on one another: a dead end, told as such, out of which the
# player undoes and deals anew. A third of the deals do so; six games meet one almost always.
dead_end_from=$heard
play_own_layout 6 39 42 $((42 + 108)) 45
echo "--- dead ends told in six games of a tower of two and two tiles beside it: $(tail -n +"$((dead_end_from + 1))" "$said" | grep -c '^en| dead end')"
tail -n +"$((dead_end_from + 1))" "$said" | grep -B2 -A4 -m1 'dead end' || true

# A layout built, saved and tried by ear: two tiles side by side, S, T, the trial cleared, and back in
# the editor M goes to the menu.
rm -f "$E2E_WORK/pliki/data0.map"
start_speaking_game LC_ALL=C
skip_said
built_from=$heard
xdotool key Down
listen "the menu's first entry" "Play"
xdotool key Down
listen "the editor's entry" "Build a layout"
xdotool key Return
press_until_heard "the editor's cursor to be named" Right "row [0-9]+, column [0-9]+, layer 1, empty"
xdotool key Return
listen "the tile placed" "layer 1, 1 tile"
xdotool key Right
listen "the next cell" "row [0-9]+, column [0-9]+, layer 1, empty"
xdotool key Return
listen "the second tile placed" "layer 1, 2 tiles"
xdotool key s
listen "the save" "layout saved"
[ -f "$E2E_WORK/pliki/data0.map" ] || e2e_fail "the layout said to be saved is not in pliki/data0.map"
xdotool key t
clear_by_ear hint 2
# Back in the editor after the cleared trial: the cursor is named again, and M goes to the menu.
press_until_heard "the editor's cursor after the trial" Left "row [0-9]+, column [0-9]+, layer 1, (tile|empty)"
xdotool key m
press_until_heard "the menu after the editor" Down "Play|Build a layout|My layout"
quit
echo "--- what was said while building, saving and trying a layout"
tail -n +"$((built_from + 1))" "$said"
echo "PASS"
