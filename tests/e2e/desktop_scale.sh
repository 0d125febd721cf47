#!/usr/bin/env bash
# The desktop's scale where desktops announce it: GDK_SCALE, then an XSETTINGS manager (a small one of
# the tests' own, in either byte order), then the Xft.dpi resource.
source "$(dirname "$0")/lib.sh"
owner_bin=$(dirname "$E2E_BIN")/tests/xsettings_owner
[ -x "$owner_bin" ] || e2e_fail "no settings manager at $owner_bin"
e2e_start_x 3000x2000
e2e_copy_assets
OWNER_PID=
stop_owner() {
  [ -n "$OWNER_PID" ] && kill "$OWNER_PID" 2>/dev/null && wait "$OWNER_PID" 2>/dev/null || true
  OWNER_PID=
}
trap 'stop_owner; e2e_cleanup' EXIT

# Runs a settings manager with these arguments and waits until it is ready; it takes the selection
# over from the one before, which then ends.
start_owner() {
  local before=$OWNER_PID
  "$owner_bin" "$@" >"$E2E_WORK/owner" 2>&1 &
  OWNER_PID=$!
  for _ in $(seq 1 100); do
    if grep -q ready "$E2E_WORK/owner"; then
      [ -z "$before" ] || wait "$before" 2>/dev/null || true
      return 0
    fi
    sleep 0.05
  done
  e2e_fail "the settings manager did not start: $(cat "$E2E_WORK/owner")"
}

# The size the game opens at, in this environment.
opening_size() {
  (cd "$E2E_WORK" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec env "$@" "$E2E_BIN") \
    >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  E2E_GAME_PID=$!
  e2e_wait_window
  xdotool getwindowgeometry "$WID" | sed -n 's/.*Geometry: //p'
  kill "$E2E_GAME_PID"
  wait "$E2E_GAME_PID" 2>/dev/null || true
  E2E_GAME_PID=
}

expect_size() {
  local want=$1 what=$2
  shift 2
  local got
  got=$(opening_size "$@")
  [ "$got" = "$want" ] || e2e_fail "$what: opened at $got, not $want"
}

start_owner lsb Gdk/WindowScalingFactor=2
expect_size 1600x1200 "factor 2, least significant byte first" -u GDK_SCALE
expect_size 800x600 "GDK_SCALE 1 over the manager's factor 2" GDK_SCALE=1

start_owner msb Net/Other=5 Xft/DPI=147456
expect_size 1200x900 "Xft/DPI 144, most significant byte first" -u GDK_SCALE

# The resource comes last: the manager's 144 dpi stands over its 288, and a manager that says nothing
# of the scale leaves it to the resource. (A manager stays connected throughout: the X server forgets
# its resources when its last client leaves.)
printf 'Xft.dpi: 288\n' | xrdb -nocpp -merge
expect_size 1200x900 "Xft/DPI 144 over the Xft.dpi resource 288" -u GDK_SCALE
start_owner lsb Net/Other=1
expect_size 2400x1800 "the Xft.dpi resource 288 under a manager silent on the scale" -u GDK_SCALE
echo "PASS"
