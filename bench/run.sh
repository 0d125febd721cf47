#!/usr/bin/env bash
# Prints every speed and memory figure of the game beside its floor, measured in one run under Xvfb.
# Usage: bench/run.sh [build folder]   (the folder needs bench_frames, bench_startup, bare_window, orvessa)
set -euo pipefail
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

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
mkdir -p "$work/pliki"
find "$build/pliki" -maxdepth 1 -type f ! -name data0.map -exec cp {} "$work/pliki/" \;
cd "$work"
export ALSOFT_LOGLEVEL=0

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# 1 and 2: frames, in milliseconds.
"$build/bench/bench_frames" --benchmark_min_time=2 --benchmark_format=csv 2>/dev/null >"$work/frames.csv"
ms() { awk -F, -v name="\"$1\"" '$1 == name { printf "%.3f", $3 }' "$work/frames.csv"; }  # real time, in ms
floor=$(ms BM_floor_copy_and_flip)
redrawn=$(ms BM_play_redrawn_full_heap)
changed=$(ms BM_play_redrawn_heap_changes)
unchanged=$(ms BM_play_unchanged)
editor=$(ms BM_editor_frame)
menu=$(ms BM_menu_pass)

# 4: start-up to the first menu frame and peak memory, against the bare window, median of 9 runs each.
# The three take turns, so a drift of the machine touches them alike.
for _ in $(seq 1 9); do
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

# 3: idle CPU share of one core over 5 s on each screen, the real game with no input.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
idle_share() {
  local before after
  sleep 1
  before=$(cpu_ticks "$game_pid")
  sleep 5
  after=$(cpu_ticks "$game_pid")
  awk -v d=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.0f %%", 100 * d / (5 * hz) }'
}
start_game() {
  "$build/orvessa" >/dev/null 2>&1 &
  game_pid=$!
  timeout 20 xdotool search --sync --name '^Orvessa$' >/dev/null
  xdotool mousemove 100 580
}
click_entry() {
  xdotool mousemove 560 $((182 + 30 * $1)) && sleep 0.2
  xdotool mousedown 1 && sleep 0.2 && xdotool mouseup 1
  xdotool mousemove 790 590
}
start_game
idle_menu=$(idle_share)
click_entry 1
idle_play=$(idle_share)
kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
start_game
click_entry 2
idle_editor=$(idle_share)
kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
game_pid=

cat <<EOT
| figure | measured | floor | ratio | goal |
|---|---|---|---|---|
| 1. redrawn play frame, full 756-tile heap | $redrawn ms | copy and flip $floor ms | $(ratio "$redrawn" "$floor") | at most 8 |
| 1. the same, the heap changing every frame | $changed ms | copy and flip $floor ms | $(ratio "$changed" "$floor") | at most 8 |
| 2. play frame with an unchanged picture | $unchanged ms | copy and flip $floor ms | $(ratio "$unchanged" "$floor") | at most 1.5 |
| 2. menu pass (unchanged picture) | $menu ms | copy and flip $floor ms | $(ratio "$menu" "$floor") | at most 1.5 |
| editor frame (one layer, redrawn every frame) | $editor ms | copy and flip $floor ms | $(ratio "$editor" "$floor") | |
| 3. idle CPU, one core, 5 s: menu / play / editor | $idle_menu / $idle_play / $idle_editor | | | |
| 4. start-up to the first menu frame | $startup_ms ms | bare window $bare_ms ms | $(ratio "$startup_ms" "$bare_ms") | at most 1.2 |
| 4. start-up, against a bare window that draws one picture | $startup_ms ms | $picture_ms ms | $(ratio "$startup_ms" "$picture_ms") | |
| 4. peak memory | $((startup_kb / 1024)) MiB | bare window $((bare_kb / 1024)) MiB | $(ratio "$startup_kb" "$bare_kb") | at most 1.2 |
| 4. peak memory, against a bare window that draws one picture | $((startup_kb / 1024)) MiB | $((picture_kb / 1024)) MiB | $(ratio "$startup_kb" "$picture_kb") | |
EOT
