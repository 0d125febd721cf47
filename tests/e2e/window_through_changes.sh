#!/usr/bin/env bash
# Through every change of the window (F11 into full screen and out, maximised and restored, and an edge
# dragged in twenty steps) the window shows the game's picture where it belongs: the last one, scaled to
# the new size the moment the window manager resizes the window (by the X server itself, which keeps
# it), then the sharp one. The window is photographed every 25 ms from before the first change until
# after the last, on the play screen at 1x, 2x and 3x; each photograph's share of black and of white
# where the frame lies is held against the settled picture's own. Never white, never black for longer
# than a photograph, and every change ends with the picture; the photographs taken, black and white, are
# printed for each change.
# All of it under openbox, then under xfwm4, whose title bar is taller, then under mutter, which composites
# the screen; mutter at 1x and 2x only, since a window that nearly fills the screen (as at 3x on 2560x1920)
# it maximises itself as it maps it, and there is no maximising left to do.
source "$(dirname "$0")/lib.sh"
photographer=$(dirname "$E2E_BIN")/tests/window_photographer
[ -x "$photographer" ] || e2e_fail "no photographer at $photographer"

size_of() { xwininfo -id "$WID" 2>/dev/null | awk -F: '/^ *Width/ { w = $2 + 0 } /^ *Height/ { h = $2 + 0 } END { print w "x" h }'; }
size_is() { [ "$(size_of)" = "$1" ]; }
size_is_not() { [ "$(size_of)" != "$1" ]; }
# Waits until the window has taken the change, then for a photograph that is not black.
changed_from() {
  e2e_wait_for "$2" 30 size_is_not "$1"
  e2e_wait_for "$2 to end with the picture, not black" 30 not_black
}
not_black() {
  local shot
  shot=$("$photographer" "$WID" - 0.01 | sed -n 1p)
  [ -n "$shot" ] && awk -v b="$(echo "$shot" | cut -d' ' -f3)" -v b0="$black0" 'BEGIN { exit !(b - b0 < 0.25) }'
}

# Milliseconds since the photographer started, on its own clock's terms.
since_shooting() { echo $((($(date +%s%N) - shooting_from) / 1000000)); }
# Notes the start of a change, for the counts per change.
change() { echo "$(since_shooting) $1" >>"$changes"; }

check_scale() {
  local wm=$1 scale=$2 shots=$E2E_WORK/shots.txt changes=$E2E_WORK/changes.txt
  : >"$changes"
  e2e_start_x 2560x1920
  e2e_start_wm "$wm"
  GDK_SCALE=$scale e2e_start_game
  xdotool mousemove --window "$WID" $((560 * scale)) $((212 * scale))
  e2e_pause 0.3
  xdotool mousedown 1
  e2e_pause 0.25
  xdotool mouseup 1
  # The pointer off the board and the toolbar, and keys to the window.
  xdotool mousemove --window "$WID" 5 $((590 * scale))
  xdotool windowfocus --sync "$WID" 2>/dev/null || true
  e2e_pause 1
  local first baseline
  first=$(size_of)
  baseline=$("$photographer" "$WID" - 0.01 | sed -n 1p)
  [ -n "$baseline" ] || e2e_fail "$wm, ${scale}x: no photograph of the settled window"
  read -r _ _ black0 white0 <<<"$baseline"
  shooting_from=$(date +%s%N)
  "$photographer" "$WID" - 600 25 >"$shots" &
  local shooter=$!
  e2e_pause 0.3

  change "full screen"
  xdotool key F11
  changed_from "$first" "$wm, ${scale}x: full screen"
  local full
  full=$(size_of)
  change "back out of full screen"
  xdotool key F11
  changed_from "$full" "$wm, ${scale}x: back out of full screen"
  change "maximised"
  wmctrl -i -r "$WID" -b add,maximized_vert,maximized_horz
  changed_from "$first" "$wm, ${scale}x: maximised"
  local maximised
  maximised=$(size_of)
  change "restored"
  wmctrl -i -r "$WID" -b remove,maximized_vert,maximized_horz
  changed_from "$maximised" "$wm, ${scale}x: restored"
  local w=${first%x*} h=${first#*x}
  change "a 20-step drag"
  for step in $(seq 1 20); do
    xdotool windowsize "$WID" $((w - 15 * step)) $((h - 10 * step)) 2>/dev/null || true
    sleep 0.04
  done
  changed_from "$first" "$wm, ${scale}x: the dragged edge"
  kill "$shooter"
  wait "$shooter" 2>/dev/null || true

  local count figures
  count=$(grep -c . "$shots" || true)
  # Enough to have met the window before, during and after the changes, however slowly it is photographed.
  [ "$count" -ge 10 ] || e2e_fail "$wm, ${scale}x: only $count photographs"
  # Black or white where the picture belongs: far more of it than the settled picture has.
  figures=$(awk -v b="$black0" -v w="$white0" '
    { black = $3 - b >= 0.25; white = $4 - w >= 0.25; blacks += black; whites += white
      run = black ? run + 1 : 0; if (run > longest) longest = run }
    END { printf "%d %d %d\n", blacks, whites, longest }' "$shots")
  read -r blacks whites longest <<<"$figures"
  # Each photograph belongs to the change that began last before it was taken.
  awk -v b="$black0" -v w="$white0" -v wm="$wm" -v scale="$scale" '
    FNR == NR { start[++changes] = $1; sub(/^[^ ]* /, ""); name[changes] = $0; next }
    { at = 0; for (k = 1; k <= changes; ++k) if ($5 + 0 >= start[k]) at = k
      taken[at]++; blacks[at] += $3 - b >= 0.25; whites[at] += $4 - w >= 0.25 }
    END { for (k = 1; k <= changes; ++k)
      printf "  %s, %sx, %s: %d photographs, %d black, %d white\n", wm, scale, name[k], taken[k], blacks[k], whites[k] }' \
    "$changes" "$shots"
  [ "$whites" = 0 ] || e2e_fail "$wm, ${scale}x: $whites photographs of $count are white where the picture belongs"
  # The X server clears the window as it resizes it, and the picture it keeps is put back a moment later,
  # as soon as a thread of the game hears of it: a busy machine may now and then be photographed in that
  # moment, never in two photographs running.
  [ "$longest" -le 1 ] || e2e_fail "$wm, ${scale}x: $blacks photographs of $count are black where the picture belongs, $longest in a row"
  echo "$wm, ${scale}x: $count photographs through full screen, back, maximised, restored and a 20-step drag: none white, $blacks black (never two in a row), every change ending with the picture"
  e2e_stop_game_and_x
}

e2e_copy_assets
for wm in openbox xfwm4; do
  for scale in 1 2 3; do check_scale "$wm" "$scale"; done
done
for scale in 1 2; do check_scale mutter "$scale"; done
echo "PASS"
