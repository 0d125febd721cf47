# Helpers for the window tests: the real game under Xvfb, driven by xdotool, looked at with ImageMagick.
# A test script sources this file and is called as: script.sh <path of orvessa> <path of the built pliki/>.
#
# Every step waits for what it checks (the window, a settled picture, the game gone) rather than for a
# fixed time, so a busy machine makes a test slower, never red. The deadlines are generous and grow
# with ORVESSA_TEST_PATIENCE (a factor, 1 unless set) on a machine slower still; so do the times a key
# or a button is held, since the game reads their state once a frame and a slow frame may miss a short
# press. A wait that runs out names the step it was waiting for.
set -euo pipefail

E2E_BIN=$(readlink -f "$1")
E2E_PLIKI=$(readlink -f "$2")
E2E_WORK=$(mktemp -d /tmp/orvessa-e2e.XXXXXX)
E2E_XVFB_PID=
E2E_PATIENCE=${ORVESSA_TEST_PATIENCE:-1}
E2E_GAME_PID=
E2E_WM_PID=
WID=

# Signals a process this shell started, and only while it is still this shell's child: one that has
# ended may have left its number to a process of another test (the numbers wrap at a few ten thousand,
# and a run of the suite starts far more processes than that).
e2e_own() { [ -n "$1" ] && [ "$(ps -o ppid= -p "$1" 2>/dev/null | tr -d ' ')" = "$$" ]; }
e2e_kill_own() {  # e2e_kill_own <pid> [signal]
  e2e_own "$1" || return 0
  kill "-${2:-TERM}" "$1" 2>/dev/null || true
}
e2e_cleanup() {
  e2e_kill_own "$E2E_GAME_PID"
  e2e_stop_wm
  e2e_kill_own "$E2E_XVFB_PID"
  wait 2>/dev/null || true
  rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "FAIL: $*" >&2
  # What the game said on stderr is often the why.
  [ -s "$E2E_WORK/stderr" ] && { echo "the game's stderr, to its last lines:"; tail -n 5 "$E2E_WORK/stderr"; } >&2
  [ -f "$E2E_WORK/last.png" ] && cp "$E2E_WORK/last.png" "/tmp/orvessa-e2e-failure-$(basename "$0" .sh).png" &&
    echo "last screenshot: /tmp/orvessa-e2e-failure-$(basename "$0" .sh).png" >&2
  exit 1
}

# Starts a private X server, 1024x768 unless a size is given; it picks a free display number itself, so
# tests may run side by side. An X server starts over whenever its last client leaves, and refuses the
# connections that come in meanwhile: the window manager, started just after the check that the server
# answers, would then end at once now and then. So the server keeps running as a desktop's does, unless
# E2E_SERVER_RESETS=yes asks for the fresh server's start-overs (the test of the game's start does).
e2e_start_x() {
  local number_file=$E2E_WORK/display
  local resets=(-noreset)
  [ "${E2E_SERVER_RESETS:-no}" = yes ] && resets=()
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp "${resets[@]}" 3>"$number_file" >/dev/null 2>&1 &
  E2E_XVFB_PID=$!
  e2e_wait_for "Xvfb to answer" 30 e2e_x_answers "$number_file"
}
e2e_x_answers() {
  kill -0 "$E2E_XVFB_PID" 2>/dev/null || e2e_fail "Xvfb ended at start-up"
  [ -s "$1" ] || return 1
  export DISPLAY=":$(head -n1 "$1")"
  xdpyinfo >/dev/null 2>&1
}

# Prints a duration of `seconds` scaled by the patience factor.
e2e_scaled() { awk -v s="$1" -v p="$E2E_PATIENCE" 'BEGIN { print s * p }'; }

# Prints the value of SECONDS at which a wait of `seconds` (scaled) runs out.
e2e_deadline() { echo $((SECONDS + $(printf %.0f "$(e2e_scaled "$1")"))); }

# Runs a command until it succeeds, for at most `seconds` (scaled); then fails, naming the step.
e2e_wait_for() {  # e2e_wait_for <what> <seconds> <command...>
  local what=$1 limit
  limit=$(e2e_scaled "$2")
  local deadline
  deadline=$(e2e_deadline "$2")
  shift 2
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "timed out after $limit s waiting for $what"
    sleep 0.1
  done
}

# Starts a real window manager, openbox unless another is named, and waits until it manages the screen.
# Those with a taller title bar (xfwm4, mutter, metacity, marco, kwin_x11) run on a session bus of their
# own for their settings, with no compositor where they can do without; kwin_x11 keeps its settings in
# the work folder, and "kwin_x11 borderless" draws no frame at all.
e2e_start_wm() {
  local wm=${1:-openbox}
  case $wm in
    openbox) openbox >"$E2E_WORK/wm.log" 2>&1 & ;;
    xfwm4) dbus-run-session -- xfwm4 --compositor=off >"$E2E_WORK/wm.log" 2>&1 & ;;
    mutter) dbus-run-session -- mutter --x11 --replace --sm-disable >"$E2E_WORK/wm.log" 2>&1 & ;;
    metacity | marco) dbus-run-session -- "$wm" --replace --sm-disable --no-composite >"$E2E_WORK/wm.log" 2>&1 & ;;
    kwin_x11 | "kwin_x11 borderless")
      rm -rf "$E2E_WORK/wm-settings"
      mkdir -p "$E2E_WORK/wm-settings"
      [ "$wm" = kwin_x11 ] || printf '[org.kde.kdecoration2]\nNoPlugin=true\n' >"$E2E_WORK/wm-settings/kwinrc"
      XDG_CONFIG_HOME=$E2E_WORK/wm-settings dbus-run-session -- kwin_x11 --replace >"$E2E_WORK/wm.log" 2>&1 &
      ;;
    *) e2e_fail "no such window manager here: $wm" ;;
  esac
  E2E_WM_PID=$!
  e2e_wait_for "the window manager ($wm) to start" 60 e2e_wm_started_or_ended
  kill -0 "$E2E_WM_PID" 2>/dev/null && return 0
  # A manager is not what these tests try: one that ends as it starts, on a busy machine, is started once
  # more, and said so; a second end fails the test.
  [ "${2:-}" != again ] || e2e_fail "the window manager ended at start-up, twice: $(cat "$E2E_WORK/wm.log")"
  echo "the window manager ($wm) ended at start-up, so it is started again; it said: $(tail -n 3 "$E2E_WORK/wm.log")"
  E2E_WM_PID=
  e2e_start_wm "$wm" again
}
# Ends the window manager while its X server still stands. One that loses its server may start itself
# over (kwin_x11 does, on the crash that follows) and take the next server of the same number for its
# own. A manager on a session bus of its own is the bus runner's child; the runner then ends its bus.
e2e_stop_wm() {
  [ -n "$E2E_WM_PID" ] || return 0
  if e2e_own "$E2E_WM_PID"; then
    pkill -TERM -P "$E2E_WM_PID" 2>/dev/null || true
    kill "$E2E_WM_PID" 2>/dev/null || true
  fi
  wait "$E2E_WM_PID" 2>/dev/null || true
  E2E_WM_PID=
}
e2e_wm_started_or_ended() { ! kill -0 "$E2E_WM_PID" 2>/dev/null || wmctrl -m >/dev/null 2>&1; }

# Prints "x y width height" of the window's frame as the screen shows it: the window's true place on the
# root, widened by the frame the window manager names (_NET_FRAME_EXTENTS). Some managers' frame windows
# reach past what they draw, by borders that only take the pointer; without a frame named, the window's
# ancestor that is a child of the root (with no window manager, the window itself).
e2e_frame_geometry() {
  local window=$1 root parent sides
  sides=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ' | tr ',' ' ')
  if [ "$(wc -w <<<"$sides")" -eq 4 ]; then
    xwininfo -id "$window" 2>/dev/null |
      awk -F: -v sides="$sides" 'BEGIN { split(sides, s, " ") }
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 } /^ *Width/ { w = $2 }
        /^ *Height/ { h = $2 } END { printf "%d %d %d %d\n", x - s[1], y - s[3], w + s[1] + s[2], h + s[3] + s[4] }'
    return
  fi
  root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  for _ in $(seq 1 20); do
    parent=$(xwininfo -tree -id "$window" 2>/dev/null | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$parent" ] && [ "$parent" != "$root" ] || break
    window=$parent
  done
  xwininfo -id "$window" 2>/dev/null |
    awk -F: '/Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 } /^ *Width/ { w = $2 }
             /^ *Height/ { h = $2 } END { printf "%d %d %d %d\n", x, y, w, h }'
}

# Ends the game and its X server, so that the next part of a test starts on a fresh one.
e2e_stop_game_and_x() {
  if [ -n "$E2E_GAME_PID" ]; then
    e2e_kill_own "$E2E_GAME_PID"
    wait "$E2E_GAME_PID" 2>/dev/null || true
  fi
  e2e_stop_wm
  if [ -n "$E2E_XVFB_PID" ]; then
    e2e_kill_own "$E2E_XVFB_PID"
    wait "$E2E_XVFB_PID" 2>/dev/null || true
  fi
  E2E_GAME_PID=
  E2E_XVFB_PID=
}

# Copies the assets (never a saved layout) into the work folder; a test may then change them.
e2e_copy_assets() {
  mkdir -p "$E2E_WORK/pliki"
  find "$E2E_PLIKI" -maxdepth 1 -type f ! -name data0.map -exec cp {} "$E2E_WORK/pliki/" \;
}

# Starts the game in the work folder and waits for its window.
e2e_start_game() {
  # In the sanitizer build, the GL driver leaves a few bytes behind from a library it has already
  # unloaded at exit, which no suppression can name; the unit tests keep leak checking on.
  (cd "$E2E_WORK" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec "$E2E_BIN") >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  E2E_GAME_PID=$!
  e2e_wait_window
  # Park the pointer over the window so keys reach it, and wait for the first frames to show.
  xdotool mousemove 400 580
  e2e_shot
}

e2e_start() {
  e2e_start_x
  e2e_copy_assets
  e2e_start_game
}

# Runs the unit tests that a filter names through a real window, on a private X server large enough for
# a window at three times the frame's size, and fails unless all `count` of them ran and passed; their
# report stays in proof.txt. (Leak checking is off for the GL driver's sake, as in e2e_start_game.)
e2e_display_proof() {  # e2e_display_proof <test filter> <count>
  local tests
  tests=$(dirname "$E2E_BIN")/tests/orvessa_tests
  [ -x "$tests" ] || e2e_fail "no test binary at $tests"
  e2e_start_x 2560x1920
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" ORVESSA_TEST_DISPLAY=1 "$tests" --gtest_filter="$1" >"$E2E_WORK/proof.txt" 2>&1 ||
    { grep -v '^AL lib\|^ALSA' "$E2E_WORK/proof.txt" >&2; e2e_fail "the proof failed on the display"; }
  grep -q "^\[  PASSED  \] $2 tests" "$E2E_WORK/proof.txt" || e2e_fail "the proof did not run: $(tail -3 "$E2E_WORK/proof.txt")"
  if grep -q 'SKIPPED' "$E2E_WORK/proof.txt"; then e2e_fail "the proof was skipped"; fi
}

# Sleeps for `seconds` scaled: how long a key or button is held, or a move left for the game to see.
e2e_pause() { sleep "$(e2e_scaled "$1")"; }

e2e_move() { xdotool mousemove "$1" "$2"; e2e_pause 0.15; }

# Presses and releases a button (1 primary, 3 secondary) at (x, y), holding it long enough for several frames.
e2e_click() {
  local button=${3:-1}
  xdotool mousemove "$1" "$2"
  e2e_pause 0.15
  xdotool mousedown "$button"
  e2e_pause 0.25
  xdotool mouseup "$button"
  e2e_pause 0.25
}

e2e_hold_key() {
  xdotool keydown "$1"
  e2e_pause "${2:-0.3}"
  xdotool keyup "$1"
}

# Holds a key until the game has ended (the way out of every screen is a held Escape), then collects
# its status as e2e_wait_exit does.
e2e_hold_key_until_exit() {  # e2e_hold_key_until_exit <key> [seconds]
  xdotool keydown "$1"
  e2e_wait_exit "${2:-20}"
  xdotool keyup "$1" 2>/dev/null || true
}

# Takes a screenshot of the settled picture: shots one after another until two in a row are equal.
# The last one goes to <file> and to last.png.
e2e_shot() { e2e_settled_shot root "${1:-$E2E_WORK/last.png}"; }
# The same of the game's window alone, its own picture: what the game drew. (Under a compositing manager
# on a busy machine the screen has been seen to lag behind the window's picture until the game draws again.)
e2e_window_shot() { e2e_settled_shot "$WID" "${1:-$E2E_WORK/last.png}"; }
e2e_settled_shot() {  # e2e_settled_shot <window> <file>
  local window=$1 out=$2
  # Raw shots while settling: two of the same window are the same picture exactly when their bytes are.
  import -window "$window" -depth 8 "$E2E_WORK/settle-a.ppm"
  e2e_wait_for "the picture to settle (two equal screenshots in a row)" 30 e2e_shot_again "$window"
  convert "$E2E_WORK/settle-a.ppm" "$out"
  [ "$out" = "$E2E_WORK/last.png" ] || cp "$out" "$E2E_WORK/last.png"
}
e2e_shot_again() {
  import -window "$1" -depth 8 "$E2E_WORK/settle-b.ppm"
  local status=0
  cmp -s "$E2E_WORK/settle-a.ppm" "$E2E_WORK/settle-b.ppm" || status=1
  mv "$E2E_WORK/settle-b.ppm" "$E2E_WORK/settle-a.ppm"
  return $status
}

# Prints "r g b" of one pixel of the last screenshot.
e2e_pixel() {
  convert "$E2E_WORK/last.png" -crop "1x1+$1+$2" -depth 8 txt:- |
    sed -n '2s/.*srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p'
}

# Counts the pixels of exactly this colour ("r,g,b") in a rectangle of the last screenshot.
e2e_count_colour() {
  local colour=$1 x=$2 y=$3 w=$4 h=$5
  convert "$E2E_WORK/last.png" -crop "${w}x${h}+$x+$y" -depth 8 txt:- | grep -c "srgb($colour)" || true
}

# Waits for the game to end and sets E2E_STATUS to its exit status; fails after the (scaled) deadline.
# (Not run in a subshell: only this shell can collect the game's status.)
e2e_wait_exit() {
  e2e_wait_for "the game to end" "${1:-20}" e2e_game_gone
  E2E_STATUS=0
  wait "$E2E_GAME_PID" || E2E_STATUS=$?
  E2E_GAME_PID=
}
e2e_game_gone() { ! kill -0 "$E2E_GAME_PID" 2>/dev/null; }

# Waits for the game's window and then for its title, which the game sets once its fonts are in. The
# window search ignores case, so it also finds the window while it still has the library's own title,
# the program's name, before the game can draw anything.
e2e_wait_window() {
  WID=
  e2e_wait_for "the game's window to appear" 60 e2e_window_found
  e2e_wait_for "the window to get its title" 60 e2e_window_titled
}
e2e_window_found() {
  # A game that ended on the way has no window to wait for: say why at once.
  kill -0 "$E2E_GAME_PID" 2>/dev/null ||
    e2e_fail "the game ended before its window showed: $(grep -v -e ALSA -e 'AL lib' "$E2E_WORK/stderr" 2>/dev/null)"
  WID=$(xdotool search --name '^Orvessa$' 2>/dev/null | head -n1)
  [ -n "$WID" ]
}
e2e_window_titled() { [ "$(xdotool getwindowname "$WID" 2>/dev/null)" = Orvessa ]; }
