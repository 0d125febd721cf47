#!/usr/bin/env bash
# The window as a desktop sees it, under a real window manager: our icon and class, the close button,
# a resized window whose margins take no clicks, F11, and the end of the X server under the game.
source "$(dirname "$0")/lib.sh"
icons=$(dirname "$E2E_PLIKI")/icons
e2e_start_x
e2e_start_wm
e2e_copy_assets
for size in 32 48 64 128 256; do
  [ -f "$E2E_WORK/pliki/icon-$size.png" ] || cp "$icons/${size}x$size/apps/"*.png "$E2E_WORK/pliki/icon-$size.png"
done

# No display at all: one line that says so and names DISPLAY.
status=0
(cd "$E2E_WORK" && env -u DISPLAY "$E2E_BIN") >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" || status=$?
[ "$status" = 1 ] || e2e_fail "with no display the game ended with status $status"
said=$(grep -v -e ALSA -e 'AL lib' "$E2E_WORK/stderr")
[ "$(echo "$said" | grep -c .)" = 1 ] && [[ "$said" == *DISPLAY* ]] || e2e_fail "with no display it said: $said"

# Icon and class.
e2e_start_game
icon=$(xprop -id "$WID" _NET_WM_ICON)
[[ "$icon" == "_NET_WM_ICON(CARDINAL) = "* ]] || e2e_fail "no _NET_WM_ICON on the window: ${icon:0:100}"
class=$(xprop -id "$WID" WM_CLASS | sed 's/.*= //')
wanted=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../packaging/orvessa.desktop.in")
[ -n "$wanted" ] || e2e_fail "the desktop entry has no StartupWMClass"
echo "$class" | grep -q "\"$wanted\"" || e2e_fail "WM_CLASS $class does not match StartupWMClass $wanted"

# Resized to 1000x600: 100-pixel margins left and right. A press on the left margin, at the height
# of the fifth menu entry (quit), does nothing: the game goes on.
xdotool windowsize --sync "$WID" 1000 600
e2e_pause 0.7
read -r left top < <(xdotool getwindowgeometry "$WID" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
e2e_click $((left + 50)) $((top + 332))
e2e_pause 0.5
kill -0 "$E2E_GAME_PID" || e2e_fail "the game ended after a margin click"

# F11 covers the screen; F11 again gives back 1000x600.
xdotool windowfocus --sync "$WID" 2>/dev/null || true
window_is() { [ "$(xdotool getwindowgeometry "$WID" | sed -n 's/.*Geometry: //p')" = "$1" ]; }
e2e_hold_key F11 0.2
e2e_wait_for "full screen to cover the screen's 1024x768" 30 window_is 1024x768
e2e_hold_key F11 0.2
e2e_wait_for "the window to be 1000x600 again after full screen" 30 window_is 1000x600

# The close button ends the game as Escape does.
wmctrl -c Orvessa
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "closed, the game ended with status $E2E_STATUS"

# The X server goes away under a running game: status 1, one line, no report.
e2e_start_game
kill -9 "$E2E_XVFB_PID"
E2E_XVFB_PID=
e2e_wait_exit
[ "$E2E_STATUS" = 1 ] || e2e_fail "with the X server gone the game ended with status $E2E_STATUS"
# A machine with no sound device hears one line about it at start-up; the loss itself says one more.
lines=$(grep -v '^orvessa runs silent: ' "$E2E_WORK/stderr" | grep -c . || true)
[ "$lines" = 1 ] && grep -q '^orvessa: .*X display' "$E2E_WORK/stderr" || e2e_fail "with the X server gone the game said $lines lines: $(cat "$E2E_WORK/stderr")"
echo "PASS"
