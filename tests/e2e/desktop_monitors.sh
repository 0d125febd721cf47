#!/usr/bin/env bash
# Two monitors side by side, 1920x1080 and 2560x1440, under a window manager that frames its windows:
# the window opens on the monitor under the pointer, at the largest scale whose framed window fits
# there, whole and centred, frame and all.
source "$(dirname "$0")/lib.sh"
e2e_start_x 4480x1440
# (The window manager keeps the X server company: the server forgets its monitors when its last client leaves.)
e2e_start_wm
xrandr --setmonitor LEFT 1920/508x1080/286+0+0 none
xrandr --setmonitor RIGHT 2560/677x1440/381+1920+0 none
e2e_copy_assets

# Opens the game with the pointer at (x, y) and checks that the framed window lies whole and centred
# (within a pixel) on the monitor at mx,my of mw x mh, at this size.
expect_window() {
  local x=$1 y=$2 mx=$3 my=$4 mw=$5 mh=$6 want=$7
  xdotool mousemove "$x" "$y"
  (cd "$E2E_WORK" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" GDK_SCALE=2 exec "$E2E_BIN") \
    >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  E2E_GAME_PID=$!
  e2e_wait_window
  # The window manager has framed it once its frame is named.
  local extents=
  for _ in $(seq 1 400); do
    extents=$(xprop -id "$WID" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] && break
    sleep 0.05
  done
  [ -n "$extents" ] || e2e_fail "the window manager named no frame"
  local size fx fy fw fh
  sleep 0.5
  size=$(xwininfo -id "$WID" | awk -F: '/^ *Width/ { w = $2 + 0 } /^ *Height/ { h = $2 + 0 } END { print w "x" h }')
  # The frame as it lies on the screen, read from the frame window itself.
  read -r fx fy fw fh < <(e2e_frame_geometry "$WID")
  kill "$E2E_GAME_PID"
  wait "$E2E_GAME_PID" 2>/dev/null || true
  E2E_GAME_PID=
  [ "$size" = "$want" ] || e2e_fail "with the pointer at $x,$y the window is $size, not $want"
  [ "$fx" -ge "$mx" ] && [ "$fy" -ge "$my" ] && [ $((fx + fw)) -le $((mx + mw)) ] && [ $((fy + fh)) -le $((my + mh)) ] ||
    e2e_fail "the framed window ${fw}x$fh+$fx+$fy is not whole on the monitor ${mw}x$mh+$mx+$my"
  local off_x=$(((fx - mx) - (mx + mw - fx - fw))) off_y=$(((fy - my) - (my + mh - fy - fh)))
  [ "${off_x#-}" -le 1 ] && [ "${off_y#-}" -le 1 ] ||
    e2e_fail "the framed window ${fw}x$fh+$fx+$fy is not centred on the monitor ${mw}x$mh+$mx+$my"
}

# 1080 rows less the title bar leave no room for 1200: one half step down. 1440 hold 1200 and its frame.
expect_window 500 500 0 0 1920 1080 1200x900
expect_window 3000 700 1920 0 2560 1440 1600x1200

# With no window manager the window opens in the top-left corner of the monitor under the pointer,
# nothing taken off for a frame. (A settings manager that says nothing keeps the X server company.)
"$(dirname "$E2E_BIN")/tests/xsettings_owner" lsb Net/Other=1 >"$E2E_WORK/owner" 2>&1 &
owner_pid=$!
for _ in $(seq 1 100); do
  grep -q ready "$E2E_WORK/owner" && break
  sleep 0.05
done
e2e_stop_wm
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || break
  sleep 0.05
done
xprop -root -remove _NET_SUPPORTING_WM_CHECK
xdotool mousemove 3000 700
(cd "$E2E_WORK" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" GDK_SCALE=2 exec "$E2E_BIN") \
  >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
E2E_GAME_PID=$!
e2e_wait_window
sleep 0.5
geometry=$(e2e_frame_geometry "$WID")
kill "$owner_pid" 2>/dev/null || true
[ "$geometry" = "1920 0 1600 1200" ] ||
  e2e_fail "with no window manager and the pointer on the right monitor the window is at $geometry"
echo "PASS"
