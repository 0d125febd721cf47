#!/usr/bin/env bash
# Prints every speed and memory figure of the game beside its floor, measured in one run under Xvfb.
# Usage: bench/run.sh [--quick] [build folder]   (the folder needs bench_frames, bench_startup, bare_window,
# orvessa). --quick measures every row once and briefly: a smoke run that proves the bench still runs
# through, whose figures are rough.
set -euo pipefail
# repeats: how many times each timed window action is taken for its median (a remap, an exit);
# settle_first: the seconds a screen is left alone before it is measured.
min_time=2 runs=9 idle_seconds=5 repeats=5 settle_first=1
if [ "${1:-}" = --quick ]; then
  min_time=0.05 runs=1 idle_seconds=1 repeats=1 settle_first=0.3
  export ORVESSA_BENCH_PLAY_FRAMES=1200
  shift
fi
build=$(readlink -f "${1:-build}")
work=$(mktemp -d /tmp/orvessa-bench.XXXXXX)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Room for the window at three times the size, 2400x1800.
Xvfb -displayfd 3 -screen 0 2560x1920x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
mkdir -p "$work/pliki"
find "$build/pliki" -maxdepth 1 -type f ! -name data0.map -exec cp {} "$work/pliki/" \;
cd "$work"
export ALSOFT_LOGLEVEL=0

declare -A menu_wakes play_wakes editor_wakes
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# 1 and 2: frames, in milliseconds.
"$build/bench/bench_frames" --benchmark_min_time=$min_time --benchmark_format=csv \
  --benchmark_filter='BM_(floor|play|editor|menu)' 2>/dev/null >"$work/frames.csv"
# The telling beside the passes it runs in; its counter makes a table of its own.
"$build/bench/bench_frames" --benchmark_min_time=$min_time --benchmark_format=csv --benchmark_filter=BM_telling \
  2>/dev/null >"$work/telling.csv"
# Its counters make a table of their own.
"$build/bench/bench_frames" --benchmark_format=csv --benchmark_filter=BM_recorded_lists 2>/dev/null >"$work/lists.csv"
ms() { awk -F, -v name="\"$1\"" '$1 == name { printf "%.3f", $3 }' "$work/frames.csv"; }  # real time, in ms
floor=$(ms BM_floor_copy_and_flip)
redrawn=$(ms BM_play_redrawn_full_heap)
unrecorded=$(ms BM_play_redrawn_full_heap_unrecorded)
held=$(ms BM_play_held_press)
# The recorded lists' counters: the header names the columns.
counter() {
  awk -F, -v name='"BM_recorded_lists_through_play' -v column="$1" '
    NR == 1 { for (i = 1; i <= NF; i++) if ($i == column || $i == "\"" column "\"") at = i }
    index($1, name) == 1 { printf "%.0f", $at }' "$work/lists.csv"
}
lists_early=$(counter after_1000_kb)
lists_late=$(counter peak_after_kb)
lists_frames=$(counter frames)
changed=$(ms BM_play_redrawn_heap_changes)
# A press held on a tile and let go, the next press following at once; its counters make a table of
# their own too. release_figures [window size] sets release, held_passes and held_painted.
release_column() {
  awk -F, -v column="$1" -v format="$2" '
    NR == 1 { for (i = 1; i <= NF; i++) if ($i == column || $i == "\"" column "\"") at = i }
    index($1, "\"BM_release_to_shown_picture") == 1 && at { printf format, $at }' "$work/release.csv"
}
release_figures() {
  env ${1:+ORVESSA_BENCH_WINDOW=$1} "$build/bench/bench_frames" --benchmark_min_time=$min_time --benchmark_format=csv \
    --benchmark_filter=BM_release_to_shown_picture 2>/dev/null >"$work/release.csv" || true
  release=$(release_column real_time %.3f)
  held_passes=$(release_column held_passes_per_s %.0f)
  held_painted=$(release_column painted_per_s_held %.1f)
}
release_figures
release1=$release held_passes1=$held_passes held_painted1=$held_painted
unchanged=$(ms BM_play_unchanged)
# The telling beside the passes it runs in, in microseconds, and the sentences a pass said.
us() { awk -F, -v name="\"$1\"" '$1 == name { printf "%.3f", $3 }' "$work/telling.csv"; }
said() { awk -F, -v name="\"$1\"" '
  NR == 1 { for (i = 1; i <= NF; i++) if ($i == "said_per_pass" || $i == "\"said_per_pass\"") at = i }
  $1 == name && at { printf "%.2f", $at }' "$work/telling.csv"; }
unchanged_us=$(us BM_telling_unchanged_speech_off)
unchanged_speaking_us=$(us BM_telling_unchanged_speech_on)
selecting_us=$(us BM_telling_selecting_speech_off)
selecting_speaking_us=$(us BM_telling_selecting_speech_on)
selecting_said=$(said BM_telling_selecting_speech_on)
telling_us=$(us BM_telling_alone)
ring=$(ms BM_play_focus_ring_moving)
editor=$(ms BM_editor_frame)
editor_idle=$(ms BM_editor_idle)
menu=$(ms BM_menu_pass)

# 4: start-up to the first menu frame and peak memory, against the bare window, median of 9 runs each (one with --quick).
# The three take turns, so a drift of the machine touches them alike.
for _ in $(seq 1 $runs); do
  "$build/bench/bench_startup" 2>/dev/null >>"$work/startup.txt"
  "$build/bench/bare_window" 2>/dev/null >>"$work/bare.txt"
  "$build/bench/bare_window" --picture 2>/dev/null >>"$work/bare-picture.txt"
done
startup_ms=$(cut -d' ' -f1 "$work/startup.txt" | median)
startup_kb=$(cut -d' ' -f2 "$work/startup.txt" | median)
bare_ms=$(cut -d' ' -f1 "$work/bare.txt" | median)
bare_kb=$(cut -d' ' -f2 "$work/bare.txt" | median)
picture_ms=$(cut -d' ' -f1 "$work/bare-picture.txt" | median)
picture_kb=$(cut -d' ' -f2 "$work/bare-picture.txt" | median)

# The same at twice the size (1600x1200): frames, start-up and memory, each against its own floor at
# that size in this run.
scaled_frames='BM_floor_copy_and_flip|BM_play_redrawn_full_heap$|BM_play_redrawn_heap_changes|BM_play_held_press'
# The frames in a window of this size: sets floor<n>, redrawn<n>, held<n>, changed<n>, release<n>,
# held_passes<n> and held_painted<n>.
frames_at() {  # frames_at <window size> <n>
  ORVESSA_BENCH_WINDOW=$1 "$build/bench/bench_frames" --benchmark_min_time=$min_time --benchmark_format=csv \
    --benchmark_filter="$scaled_frames" 2>/dev/null >"$work/frames.csv"
  printf -v "floor$2" %s "$(ms BM_floor_copy_and_flip)"
  printf -v "redrawn$2" %s "$(ms BM_play_redrawn_full_heap)"
  printf -v "held$2" %s "$(ms BM_play_held_press)"
  printf -v "changed$2" %s "$(ms BM_play_redrawn_heap_changes)"
  release_figures "$1"
  printf -v "release$2" %s "$release"
  printf -v "held_passes$2" %s "$held_passes"
  printf -v "held_painted$2" %s "$held_painted"
}
frames_at 1600x1200 2
# The frames at three times the size (2400x1800).
frames_at 2400x1800 3
for _ in $(seq 1 $runs); do
  ORVESSA_BENCH_WINDOW=1600x1200 "$build/bench/bench_startup" 2>/dev/null >>"$work/startup2.txt"
  "$build/bench/bare_window" --picture 1600x1200 2>/dev/null >>"$work/bare-picture2.txt"
done
# A 2x desktop: the window opens at 1600x1200 and its first picture is drawn at that size.
for _ in $(seq 1 $runs); do GDK_SCALE=2 "$build/bench/bench_startup" 2>/dev/null >>"$work/desktop2.txt"; done
desktop2_ms=$(cut -d' ' -f1 "$work/desktop2.txt" | median)
startup2_ms=$(cut -d' ' -f1 "$work/startup2.txt" | median)
startup2_kb=$(cut -d' ' -f2 "$work/startup2.txt" | median)
picture2_ms=$(cut -d' ' -f1 "$work/bare-picture2.txt" | median)
picture2_kb=$(cut -d' ' -f2 "$work/bare-picture2.txt" | median)

# 3: idle CPU share of one core over 5 s on each screen, the real game with no input; the X server
# apart, since each flip of an OpenGL window makes it work too.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
share() { awk -v d="$1" -v hz="$(getconf CLK_TCK)" -v s="$idle_seconds" 'BEGIN { printf "%.0f %%", 100 * d / (s * hz) }'; }
# Wake-ups: the voluntary context switches of all the game's threads together.
wake_count() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
# Sets idle_game, idle_x, idle_both and idle_wakes (a second) for the screen on show.
idle_share() {
  local game_before x_before game_after x_after wakes_before
  sleep "$settle_first"
  game_before=$(cpu_ticks "$game_pid")
  x_before=$(cpu_ticks "$xvfb_pid")
  wakes_before=$(wake_count "$game_pid")
  sleep "$idle_seconds"
  idle_wakes=$(awk -v a="$wakes_before" -v b="$(wake_count "$game_pid")" -v s="$idle_seconds" 'BEGIN { printf "%.1f", (b - a) / s }')
  game_after=$(cpu_ticks "$game_pid")
  x_after=$(cpu_ticks "$xvfb_pid")
  idle_game=$(share $((game_after - game_before)))
  idle_x=$(share $((x_after - x_before)))
  idle_both=$(share $((game_after - game_before + x_after - x_before)))
}
# The window of the game of this process, once it is there. The window of a game just ended may still be
# going away while the windows are listed, and the search then fails outright; it is asked again.
window_of() {
  local id
  for _ in $(seq 1 400); do
    id=$(xdotool search --all --pid "$1" --name '^Orvessa$' 2>/dev/null | head -n1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  echo "no window of the game (process $1) after 20 s" >&2
  return 1
}
# Starts the game; its window is $wid.
start_game() {
  env ${sound_driver:+ALSOFT_DRIVERS=$sound_driver} "$build/orvessa" >/dev/null 2>&1 &
  game_pid=$!
  wid=$(window_of "$game_pid")
  xdotool mousemove 100 580
}
click_entry() {
  xdotool mousemove 560 $((182 + 30 * $1)) && sleep 0.2
  xdotool mousedown 1 && sleep 0.2 && xdotool mouseup 1
  xdotool mousemove 790 590
}
# Each screen idle, with no sound device and then with OpenAL's null device.
for sound_driver in "" null; do
  start_game
  idle_share
  menu_game=$idle_game menu_x=$idle_x menu_both=$idle_both menu_wakes[${sound_driver:-none}]=$idle_wakes
  click_entry 1
  idle_share
  play_game=$idle_game play_x=$idle_x play_both=$idle_both play_wakes[${sound_driver:-none}]=$idle_wakes
  kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
  start_game
  click_entry 2
  idle_share
  editor_game=$idle_game editor_x=$idle_x editor_both=$idle_both editor_wakes[${sound_driver:-none}]=$idle_wakes
  kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
  game_pid=
done

# The window unmapped and mapped again on an idle screen: milliseconds from the map until a screenshot
# equals the picture before (each screenshot itself takes some tens of them), median of 5 (one with --quick), menu and play.
remap_ms() {
  local times=() before=$work/before.png after=$work/after.png
  for _ in $(seq 1 $repeats); do
    sleep "$settle_first"
    import -window root "$before"
    xdotool windowunmap --sync "$wid"
    xdotool windowmap --sync "$wid"
    local mapped_at=$(date +%s%N) back=
    for _ in $(seq 1 100); do
      import -window root "$after"
      if [ "$(compare -metric AE "$before" "$after" null: 2>&1 || true)" = 0 ]; then
        back=$(date +%s%N)
        break
      fi
    done
    times+=("$(( (${back:-$(date +%s%N)} - mapped_at) / 1000000 ))")
  done
  printf '%s\n' "${times[@]}" | median
}
start_game
xdotool mousemove 790 590
remap_menu=$(remap_ms)
click_entry 1
remap_play=$(remap_ms)
# What one screenshot and its comparison cost here: the resolution of the figure above.
shot_at=$(date +%s%N)
for _ in $(seq 1 $repeats); do
  import -window root "$work/after.png"
  compare -metric AE "$work/before.png" "$work/after.png" null: >/dev/null 2>&1 || true
done
shot_ms=$(( ($(date +%s%N) - shot_at) / (repeats * 1000000) ))
kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
game_pid=

# Escape held on the menu: milliseconds from the window gone to the process gone, median of 5 (one with --quick).
exit_times=()
for _ in $(seq 1 $repeats); do
  start_game
  sleep "$settle_first"
  xdotool keydown Escape
  for _ in $(seq 1 5000); do xwininfo -id "$wid" >/dev/null 2>&1 || break; sleep 0.002; done
  gone=$(date +%s%N)
  wait "$game_pid" 2>/dev/null || true
  exit_times+=("$(( ($(date +%s%N) - gone) / 1000000 ))")
  xdotool keyup Escape
  game_pid=
done
exit_ms=$(printf '%s\n' "${exit_times[@]}" | median)

# Under a window manager (openbox, on this screen for these rows alone). The close button on a menu left
# idle long enough to sleep: milliseconds from the request to the process gone, median of 5 (one with
# --quick). Then F11 into full screen and out on the play screen at 1x, 2x and 3x, the window
# photographed every 25 ms: the photographs black where the picture belongs, and the longest black
# stretch, from the last photograph with the picture before it to the first after it.
openbox >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 1 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.05; done
close_times=()
for _ in $(seq 1 $repeats); do
  start_game
  sleep "$settle_first"
  sleep 1
  asked=$(date +%s%N)
  wmctrl -i -c "$wid"
  wait "$game_pid" 2>/dev/null || true
  close_times+=("$(( ($(date +%s%N) - asked) / 1000000 ))")
  game_pid=
done
close_ms=$(printf '%s\n' "${close_times[@]}" | median)
window_size_of() { xwininfo -id "$1" 2>/dev/null | awk -F: '/^ *Width/ { w = $2 + 0 } /^ *Height/ { h = $2 + 0 } END { print w "x" h }'; }
# Waits at most 10 s for the window to leave this size.
leaves_size() { for _ in $(seq 1 200); do [ "$(window_size_of "$wid")" != "$1" ] && return 0; sleep 0.05; done; return 1; }
declare -A black_photos black_ms
for scale in 1 2 3; do
  GDK_SCALE=$scale start_game
  sleep "$settle_first"
  xdotool mousemove --window "$wid" $((560 * scale)) $((212 * scale)) && sleep 0.3
  xdotool mousedown 1 && sleep 0.2 && xdotool mouseup 1
  xdotool mousemove --window "$wid" 5 $((590 * scale))
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  sleep 1.5
  before=$(window_size_of "$wid")
  baseline=$("$build/tests/window_photographer" "$wid" - 0.01 | sed -n 1p)
  "$build/tests/window_photographer" "$wid" - 60 25 >"$work/photos.txt" &
  shooter=$!
  sleep 0.3
  xdotool key F11
  leaves_size "$before" || true
  sleep 1.5
  full=$(window_size_of "$wid")
  xdotool key F11
  leaves_size "$full" || true
  sleep 1.5
  kill "$shooter" 2>/dev/null || true
  wait "$shooter" 2>/dev/null || true
  read -r black_photos[$scale] black_ms[$scale] < <(awk -v b="$(echo "$baseline" | cut -d' ' -f3)" '
    { if ($3 - b >= 0.25) { blacks++; if (!in_black) { in_black = 1 } }
      else { if (in_black && $5 - good > longest) longest = $5 - good; in_black = 0; good = $5 } ; n++ }
    END { printf "%d/%d %d\n", blacks, n, longest }' "$work/photos.txt")
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=
done
kill "$wm_pid" 2>/dev/null || true
wait "$wm_pid" 2>/dev/null || true

# The play screen's resident memory at 800x600, settled, before and after the window has been resized
# through every scale and back. Each size is waited for: the window at that size, then the picture
# settled (two equal screenshots in a row) and other than the one before the resize.
# 0 when the game has gone, so that the table still prints.
resident_kb() { awk '/^VmRSS:/ { kb = $2 } END { print kb + 0 }' "/proc/$1/status" 2>/dev/null || echo 0; }
window_size() { xdotool getwindowgeometry "$wid" 2>/dev/null | sed -n 's/.*Geometry: //p' || true; }
shoot() { import -window root "$1" 2>/dev/null || true; }
same_shot() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
# Waits at most 30 s for the picture to settle, other than "$1" when given; false if it never does.
settle() {
  local shot=$work/settle-a.png next=$work/settle-b.png deadline=$((SECONDS + 30))
  shoot "$shot"
  while [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.1
    shoot "$next"
    if same_shot "$shot" "$next" && { [ -z "${1:-}" ] || ! same_shot "$1" "$next"; }; then
      cp "$next" "$work/settled.png"
      return 0
    fi
    mv "$next" "$shot"
  done
  return 1
}
start_game
settle || true
click_entry 1
settle || true
resident_before=$(resident_kb "$game_pid")
resize_trouble=
for size in 1600x1200 2400x1800 1000x750 1900x1300 800x600; do
  cp "$work/settled.png" "$work/previous.png" 2>/dev/null || shoot "$work/previous.png"
  xdotool windowsize "$wid" "${size%x*}" "${size#*x}" || true
  for _ in $(seq 1 300); do
    [ "$(window_size)" = "$size" ] && break
    sleep 0.1
  done
  shown=$(window_size)
  [ "$shown" = "$size" ] || resize_trouble+=" the window stayed $shown for $size;"
  settle "$work/previous.png" || resize_trouble+=" no new settled picture at $size;"
done
resident_after=$(resident_kb "$game_pid")
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=

# The framed window's margins on 1366x768 at 1x under each window manager, each on an X server of its
# own: pixels above / below / left / right of the frame as drawn (the window's place widened by the
# frame the manager names), once the place has held still for a moment. The manager is ended before
# its server (kwin_x11 starts itself over when its server goes, and would take the next one); one
# this machine lacks reads "not installed".
margins_under() {
  local wm=$1 display_file=$work/wm-display wm_command
  case $wm in
    openbox) wm_command=(openbox) ;;
    xfwm4) wm_command=(dbus-run-session -- xfwm4 --compositor=off) ;;
    mutter) wm_command=(dbus-run-session -- mutter --x11 --replace --sm-disable) ;;
    metacity | marco) wm_command=(dbus-run-session -- "$wm" --replace --sm-disable --no-composite) ;;
    kwin_x11*) wm_command=(env XDG_CONFIG_HOME="$work/kwin-settings" dbus-run-session -- kwin_x11 --replace) ;;
  esac
  command -v "${wm%% *}" >/dev/null || { echo "not installed"; return; }
  rm -rf "$display_file" "$work/kwin-settings"
  mkdir -p "$work/kwin-settings"
  [ "$wm" != "kwin_x11 borderless" ] || printf '[org.kde.kdecoration2]\nNoPlugin=true\n' >"$work/kwin-settings/kwinrc"
  (
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
    x_pid=$!
    for _ in $(seq 1 200); do [ -s "$display_file" ] && break; sleep 0.05; done
    export DISPLAY=":$(head -n1 "$display_file")"
    for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
    "${wm_command[@]}" >/dev/null 2>&1 &
    manager_pid=$!
    for _ in $(seq 1 400); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.05; done
    "$build/orvessa" >/dev/null 2>&1 &
    orvessa_pid=$!
    wid=$(window_of "$orvessa_pid")
    frame() {
      local sides
      sides=$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ' | tr ',' ' ')
      [ "$(wc -w <<<"$sides")" -eq 4 ] || return 0
      xwininfo -id "$wid" 2>/dev/null | awk -F: -v sides="$sides" 'BEGIN { split(sides, s, " ") }
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 } /^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
        END { printf "%d / %d / %d / %d\n", y - s[3], 768 - (y + h + s[4]), x - s[1], 1366 - (x + w + s[2]) }'
    }
    margins= previous=
    for _ in $(seq 1 50); do
      sleep 0.2
      margins=$(frame)
      [ -n "$margins" ] && [ "$margins" = "$previous" ] && break
      previous=$margins
    done
    kill "$orvessa_pid" 2>/dev/null
    wait "$orvessa_pid" 2>/dev/null
    pkill -TERM -P "$manager_pid" 2>/dev/null
    kill "$manager_pid" 2>/dev/null
    wait "$manager_pid" 2>/dev/null
    kill "$x_pid" 2>/dev/null
    wait "$x_pid" 2>/dev/null
    echo "${margins:-no frame named}"
  ) || true
}
declare -A margins
window_managers=(openbox xfwm4 mutter metacity marco kwin_x11 "kwin_x11 borderless")
for wm in "${window_managers[@]}"; do margins[$wm]=$(margins_under "$wm"); done
margin_rows=$(for wm in "${window_managers[@]}"; do
  echo "| the framed window on 1366x768 at 1x under $wm: px above / below / left / right | ${margins[$wm]} | | | each pair within 1 px |"
done)

cat <<EOT
| figure | measured | floor | ratio | goal |
|---|---|---|---|---|
| 1. redrawn play frame, full 756-tile heap | $redrawn ms | copy and flip $floor ms | $(ratio "$redrawn" "$floor") | at most 8 |
| 1. the same, the heap changing every frame | $changed ms | copy and flip $floor ms | $(ratio "$changed" "$floor") | at most 8 |
| redrawn play frame, full heap, the keys' ring moving every frame | $ring ms | copy and flip $floor ms | $(ratio "$ring" "$floor") | |
| 1x: the redrawn play frame, every call recorded | $redrawn ms | the same unrecorded $unrecorded ms | $(ratio "$redrawn" "$unrecorded") | at most 1.15 |
| 1x: a pass while a button is held on the board (redrawn, not shown, so not painted) | $held ms | the painted frame $redrawn ms | $(ratio "$held" "$redrawn") | |
| recorded lists after 1,000 frames of play / at most after, through $lists_frames frames | $lists_early / $lists_late kB | | $(ratio "$lists_late" "$(( lists_early > 0 ? lists_early : 1 ))") | flat (1) |
| 2. play frame with an unchanged picture (on show already) | $unchanged ms | copy and flip $floor ms | $(ratio "$unchanged" "$floor") | at most 1.5 |
| a play pass with no key and speech off, nothing new to tell | $unchanged_us us | the same, speech on $unchanged_speaking_us us | $(ratio "$unchanged_us" "$unchanged_speaking_us") | |
| a play pass with no key and speech off, the mouse selecting or dropping a tile every other pass | $selecting_us us | the same, speech on, $selecting_said sentences a pass $selecting_speaking_us us | $(ratio "$selecting_us" "$selecting_speaking_us") | |
| the telling alone in a pass with nothing new, full heap | $telling_us us | the unchanged pass $unchanged_us us | $(ratio "$telling_us" "$unchanged_us") | |
| 2. menu pass (unchanged picture, on show already) | $menu ms | copy and flip $floor ms | $(ratio "$menu" "$floor") | at most 1.5 |
| editor frame (one layer, the picture changing every frame) | $editor ms | copy and flip $floor ms | $(ratio "$editor" "$floor") | |
| editor frame (one layer, unchanged picture) | $editor_idle ms | copy and flip $floor ms | $(ratio "$editor_idle" "$floor") | |
| 3. idle CPU of one core, 5 s, menu / play / editor: the game | $menu_game / $play_game / $editor_game | | | |
| 3. the same, the X server | $menu_x / $play_x / $editor_x | | | |
| 3. the same, the game and the X server together | $menu_both / $play_both / $editor_both | | | at most 10 % |
| 3. idle wake-ups a second, all the game's threads, menu / play / editor: no sound device | ${menu_wakes[none]} / ${play_wakes[none]} / ${editor_wakes[none]} | | | at most 5 |
| 3. the same, with ALSOFT_DRIVERS=null | ${menu_wakes[null]} / ${play_wakes[null]} / ${editor_wakes[null]} | | | at most 5 |
| idle window mapped again: the picture back, menu / play (median of $repeats) | $remap_menu / $remap_play ms | one screenshot and compare $shot_ms ms | | at most 500 ms |
| the process gone after its window, Escape on the menu (median of $repeats) | $exit_ms ms | | | at most 200 ms |
| the close button on an idle menu, under openbox: the process gone after the request (median of $repeats) | $close_ms ms | | | at most 200 ms |
| F11 into full screen and out on the play screen, 1x / 2x / 3x: photographs (every 25 ms) black where the picture belongs | ${black_photos[1]} / ${black_photos[2]} / ${black_photos[3]} | | | 0 |
| the same: the longest black stretch, 1x / 2x / 3x | ${black_ms[1]} / ${black_ms[2]} / ${black_ms[3]} ms | | | 0 |
| 4. start-up to the first menu frame | $startup_ms ms | bare window $bare_ms ms | $(ratio "$startup_ms" "$bare_ms") | at most 1.2 |
| 4. start-up, against a bare window that draws one picture | $startup_ms ms | $picture_ms ms | $(ratio "$startup_ms" "$picture_ms") | |
| 4. peak memory | $((startup_kb / 1024)) MiB | bare window $((bare_kb / 1024)) MiB | $(ratio "$startup_kb" "$bare_kb") | at most 1.2 |
| 4. peak memory, against a bare window that draws one picture | $((startup_kb / 1024)) MiB | $((picture_kb / 1024)) MiB | $(ratio "$startup_kb" "$picture_kb") | |
| 2x: redrawn play frame, full heap, 1600x1200 | $redrawn2 ms | copy and flip at 2x $floor2 ms | $(ratio "$redrawn2" "$floor2") | at most 3 |
| 2x: the same, the heap changing every frame | $changed2 ms | copy and flip at 2x $floor2 ms | $(ratio "$changed2" "$floor2") | |
| 2x: a pass while a button is held on the board (redrawn, not shown, so not painted) | $held2 ms | the painted frame at 2x $redrawn2 ms | $(ratio "$held2" "$redrawn2") | |
| 3x: redrawn play frame, full heap, 2400x1800 | $redrawn3 ms | copy and flip at 3x $floor3 ms | $(ratio "$redrawn3" "$floor3") | |
| 3x: the same, the heap changing every frame | $changed3 ms | copy and flip at 3x $floor3 ms | $(ratio "$changed3" "$floor3") | |
| 3x: a pass while a button is held on the board (redrawn, not shown, so not painted) | $held3 ms | the painted frame at 3x $redrawn3 ms | $(ratio "$held3" "$redrawn3") | |
| a press held on a tile, 1x / 2x / 3x: held passes a second with no rests (1000 / ms a pass; the game rests 1 ms in each) | $held_passes1 / $held_passes2 / $held_passes3 | | | |
| the same: frames painted a second while held, after the press's own picture | $held_painted1 / $held_painted2 / $held_painted3 | | | 0: the picture stays |
| 1x: release of a press held on a tile to the next picture shown (the next press's, at once) | $release1 ms | the painted frame, the heap drawn anew $changed ms | $(ratio "$release1" "$changed") | |
| 2x: the same | $release2 ms | the painted frame at 2x, the heap drawn anew $changed2 ms | $(ratio "$release2" "$changed2") | |
| 3x: the same | $release3 ms | the painted frame at 3x, the heap drawn anew $changed3 ms | $(ratio "$release3" "$changed3") | |
| a press's picture side by side (the painted frame, the heap drawn anew), 1x / 2x / 3x; the ratio 3x to 1x | $changed / $changed2 / $changed3 ms | 1x $changed ms | $(ratio "$changed3" "$changed") | at most 2 |
| 2x: start-up to the first menu frame | $startup2_ms ms | bare 1600x1200 window with one picture $picture2_ms ms | $(ratio "$startup2_ms" "$picture2_ms") | at most 1.2 |
| 2x desktop (GDK_SCALE=2): start-up to the first menu frame, against 1x | $desktop2_ms ms | 1x $startup_ms ms | $(ratio "$desktop2_ms" "$startup_ms") | at most 1.2 |
| 2x: peak memory | $((startup2_kb / 1024)) MiB | bare 1600x1200 window with one picture $((picture2_kb / 1024)) MiB | $(ratio "$startup2_kb" "$picture2_kb") | at most 1.2 |
| memory at 1x after resizing through every scale and back (play, 1600x1200, 2400x1800, 1000x750, 1900x1300, 800x600)${resize_trouble:+:$resize_trouble} | $((resident_after / 1024)) MiB | before, at 1x $((resident_before / 1024)) MiB | $(ratio "$resident_after" "$resident_before") | at most 1.2 |
$margin_rows
EOT
