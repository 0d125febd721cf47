#!/usr/bin/env bash
# Under a window manager that composites the screen, what the screen shows where the window lies comes
# back to the game's picture after each change (F11 into full screen and out, maximised and restored)
# without the pointer moving: the window is redrawn at the change's end whether or not its picture
# changed, so the compositor is never left showing the black of a window it has just taken back. Under
# kwin_x11 with no frame at all (where leaving full screen once left the screen black until the pointer
# reached a menu entry), with its frame, and under mutter; at 1x on 1366x768 and at 2x on 1920x1080;
# with the pointer at rest on the window and beside it.
# The screen itself is read (the root window), not the window, whose own contents were right all along.
# (Under mutter on a busy machine a window just opened once stayed black on the screen for good.)
# How long each change took to show is printed, never judged.
source "$(dirname "$0")/lib.sh"

place_of() {
  xwininfo -id "$WID" 2>/dev/null | awk -F: '/Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
    /^ *Width/ { w = $2 } /^ *Height/ { h = $2 } END { printf "%dx%d+%d+%d\n", w, h, x, y }'
}
size_of() { place_of | cut -d+ -f1; }
size_is_not() { [ "$(size_of)" != "$1" ]; }
# The share of pure black, as a whole per cent, in a picture: the screen where the window lies, or the
# window's own contents.
black_in() { convert "$1" -fill white +opaque black -format '%[fx:int(100 * (1 - mean))]' info:; }
black_on_screen() {
  import -window root -crop "$(place_of)" +repage -depth 8 "$E2E_WORK/screen.ppm" 2>/dev/null || return 1
  black_in "$E2E_WORK/screen.ppm"
}
black_in_window() {
  import -window "$WID" -depth 8 "$E2E_WORK/window.ppm" 2>/dev/null || return 1
  black_in "$E2E_WORK/window.ppm"
}
# The game's picture fills the window's place on the screen: hardly more black there than the window's
# own contents have (its margins beside a picture of another shape are black).
picture_on_screen() {
  local black own
  black=$(black_on_screen) && own=$(black_in_window) || return 1
  [ "$black" -le $((own + 25)) ]
}
now_ms() { date +%s%3N; }

change() {  # change <what> <size before> <command...>
  local what=$1 before=$2 started
  shift 2
  started=$(now_ms)
  "$@"
  e2e_wait_for "$label: $what" 30 size_is_not "$before"
  e2e_wait_for "$label: the screen to show the picture again after $what" 30 picture_on_screen
  printf '%s: %s, the picture on screen after %d ms\n' "$label" "$what" $(($(now_ms) - started))
}

check() {  # check <window manager> <screen> <desktop scale> <where the pointer rests: on or off the window>
  local wm=$1 screen=$2 scale=$3 pointer=$4
  label="$wm, $screen at ${scale}x, the pointer $pointer the window"
  e2e_start_x "$screen"
  e2e_start_wm "$wm"
  GDK_SCALE=$scale e2e_start_game
  # The pointer rests from here on, on the window (on no menu entry) or beside it, away from the
  # screen's corners; the keys go to the window.
  if [ "$pointer" = on ]; then
    xdotool mousemove --window "$WID" $((20 * scale)) $((590 * scale))
  else
    xdotool mousemove 40 $((${screen#*x} / 2))
  fi
  xdotool windowfocus --sync "$WID" 2>/dev/null || true
  e2e_shot
  e2e_wait_for "$label: the screen to show the picture of the window just opened" 30 picture_on_screen
  local first full maximised
  first=$(size_of)
  change "full screen" "$first" xdotool key F11
  full=$(size_of)
  change "back out of full screen" "$full" xdotool key F11
  change "maximised" "$first" wmctrl -i -r "$WID" -b add,maximized_vert,maximized_horz
  maximised=$(size_of)
  change "restored" "$maximised" wmctrl -i -r "$WID" -b remove,maximized_vert,maximized_horz
  e2e_stop_game_and_x
}

e2e_copy_assets
check "kwin_x11 borderless" 1366x768 1 off
check "kwin_x11 borderless" 1366x768 1 on
check "kwin_x11 borderless" 1920x1080 2 off
check kwin_x11 1366x768 1 on
check mutter 1366x768 1 off
echo "PASS"
