#!/usr/bin/env bash
# The framed window opens centred on the screen, within a pixel each way, as the frame itself lies on
# the screen (not the window inside it): on 1366x768 under openbox, under xfwm4 with its taller title
# bar, and under a window manager that cannot tell a frame before it maps the window (openbox with the
# frame request struck from the hints it names), where the game centres the framed window once it is
# mapped; at a 2x desktop's scale on 1920x1080 under xfwm4, where the title bar must not touch the top, and
# under openbox; and at 3x on 2560x1920 under openbox.
source "$(dirname "$0")/lib.sh"

# The work area: the first desktop's, or the whole screen.
work_area() {
  local area
  area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ' | cut -d, -f1-4)
  [ -n "$area" ] && echo "${area//,/ }" || echo "0 0 ${screen%x*} ${screen#*x}"
}
centred() {
  read -r fx fy fw fh < <(e2e_frame_geometry "$WID")
  read -r ax ay aw ah < <(work_area)
  above=$((fy - ay)) below=$((ay + ah - fy - fh)) left=$((fx - ax)) right=$((ax + aw - fx - fw))
  # A frame named and the window inside it: the frame is larger than the 800x600 window.
  [ "$fw" -gt 800 ] && [ "$fh" -gt 600 ] || return 1
  local off_x=$((left - right)) off_y=$((above - below))
  [ "${off_x#-}" -le 1 ] && [ "${off_y#-}" -le 1 ]
}

check() {  # check <window manager> <what> [screen] [desktop scale]
  local wm=$1 what=$2
  screen=${3:-1366x768}
  export GDK_SCALE=${4:-1}
  e2e_start_x "$screen"
  e2e_start_wm "$wm"
  if [ "$what" = "no frame request" ]; then
    local hints
    hints=$(xprop -root _NET_SUPPORTED | sed -n 's/.*= //p' | tr ',' '\n' | tr -d ' ' |
      grep -v -x _NET_REQUEST_FRAME_EXTENTS | paste -sd, -)
    xprop -root -f _NET_SUPPORTED 32a -set _NET_SUPPORTED "$hints"
    xprop -root _NET_SUPPORTED | grep -q _NET_REQUEST_FRAME_EXTENTS && e2e_fail "the frame request is still named"
  fi
  e2e_start_game
  if ! e2e_wait_for_quietly 20 centred; then
    e2e_fail "$wm, $what, $screen at ${GDK_SCALE}x: the frame ${fw}x$fh+$fx+$fy is not centred: $above px above, $below below, $left left, $right right"
  fi
  echo "$wm, $what, $screen at ${GDK_SCALE}x: the frame ${fw}x$fh+$fx+$fy, $above px above, $below below, $left left, $right right"
  e2e_stop_game_and_x
}
# Like e2e_wait_for, but false when the time runs out, so that the failure can say what it saw.
e2e_wait_for_quietly() {
  local deadline
  deadline=$(e2e_deadline "$1")
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

e2e_copy_assets
check openbox "its own frame request"
check xfwm4 "its own frame request"
check openbox "no frame request"
check xfwm4 "its own frame request" 1920x1080 2
check openbox "its own frame request" 1920x1080 2
check openbox "its own frame request" 2560x1920 3
echo "PASS"
