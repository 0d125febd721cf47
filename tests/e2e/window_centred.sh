#!/usr/bin/env bash
# The framed window opens centred on the work area, within a pixel each way, as its frame lies on the
# screen (the window's true place widened by the frame its manager names), under every window manager
# here, and prints its margins: on 1366x768 under openbox, xfwm4, mutter, metacity and marco with their
# taller title bars, kwin_x11 (which cannot tell a frame before it maps the window, so that the game
# centres the framed window once it is mapped) with its frame and with none, and openbox with the frame
# request struck from the hints it names; at a 2x desktop's scale on 1920x1080 under xfwm4, where the
# title bar must not touch the top, and under openbox, mutter, metacity, kwin_x11 with and without its
# frame, and marco (which tells the frame of a 1x desktop and draws one twice that size); and at 3x on
# 2560x1920 under openbox.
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
  # The frame named (none at all in the borderless case): the window is not measured bare by mistake.
  xprop -id "$WID" _NET_FRAME_EXTENTS | grep -q = || return 1
  [ "$fw" -ge 800 ] && [ "$fh" -ge 600 ] || return 1
  if [ "$wm" != "kwin_x11 borderless" ]; then [ "$fh" -gt 600 ] || return 1; fi
  local off_x=$((left - right)) off_y=$((above - below))
  [ "${off_x#-}" -le 1 ] && [ "${off_y#-}" -le 1 ]
}

check() {  # check <window manager> <what> [screen] [desktop scale]
  local wm=$1 what=$2
  screen=${3:-1366x768}
  export GDK_SCALE=${4:-1}
  e2e_start_x "$screen"
  e2e_start_wm "$wm"
  if [ "$what" = "frame request struck" ]; then
    local hints
    hints=$(xprop -root _NET_SUPPORTED | sed -n 's/.*= //p' | tr ',' '\n' | tr -d ' ' |
      grep -v -x _NET_REQUEST_FRAME_EXTENTS | paste -sd, -)
    xprop -root -f _NET_SUPPORTED 32a -set _NET_SUPPORTED "$hints"
  fi
  # Whether the manager names the request is what the case is about.
  local named=yes
  xprop -root _NET_SUPPORTED | grep -q _NET_REQUEST_FRAME_EXTENTS || named=no
  [ "$named" = yes ] && [ "$what" != "its own frame request" ] && e2e_fail "$wm: the frame request is named"
  [ "$named" = no ] && [ "$what" = "its own frame request" ] && e2e_fail "$wm: the frame request is not named"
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
check mutter "its own frame request"
check metacity "its own frame request"
check marco "its own frame request"
check kwin_x11 "no frame request"
check "kwin_x11 borderless" "no frame request"
check openbox "frame request struck"
check xfwm4 "its own frame request" 1920x1080 2
check openbox "its own frame request" 1920x1080 2
check mutter "its own frame request" 1920x1080 2
check kwin_x11 "no frame request" 1920x1080 2
check marco "its own frame request" 1920x1080 2
check metacity "its own frame request" 1920x1080 2
check "kwin_x11 borderless" "no frame request" 1920x1080 2
check openbox "its own frame request" 2560x1920 3
echo "PASS"
