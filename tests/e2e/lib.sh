# Helpers for the window tests: the real game under Xvfb, driven by xdotool, looked at with ImageMagick.
# A test script sources this file and is called as: script.sh <path of orvessa> <path of the built pliki/>.
set -euo pipefail

E2E_BIN=$(readlink -f "$1")
E2E_PLIKI=$(readlink -f "$2")
E2E_WORK=$(mktemp -d /tmp/orvessa-e2e.XXXXXX)
E2E_XVFB_PID=
E2E_GAME_PID=
WID=

e2e_cleanup() {
  [ -n "$E2E_GAME_PID" ] && kill "$E2E_GAME_PID" 2>/dev/null || true
  [ -n "$E2E_XVFB_PID" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "FAIL: $*" >&2
  [ -f "$E2E_WORK/last.png" ] && cp "$E2E_WORK/last.png" "/tmp/orvessa-e2e-failure-$(basename "$0" .sh).png" &&
    echo "last screenshot: /tmp/orvessa-e2e-failure-$(basename "$0" .sh).png" >&2
  exit 1
}

# Starts a private X server, 1024x768 unless a size is given; it picks a free display number itself, so
# tests may run side by side.
e2e_start_x() {
  local number_file=$E2E_WORK/display
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  E2E_XVFB_PID=$!
  for _ in $(seq 1 200); do
    if [ -s "$number_file" ]; then
      export DISPLAY=":$(head -n1 "$number_file")"
      xdpyinfo >/dev/null 2>&1 && return 0
    fi
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  e2e_fail "could not start Xvfb"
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
  # Park the pointer over the window so keys reach it, and give the first frames time to show.
  xdotool mousemove 400 580
  sleep 0.5
}

e2e_start() {
  e2e_start_x
  e2e_copy_assets
  e2e_start_game
}

e2e_move() { xdotool mousemove "$1" "$2"; sleep 0.15; }

# Presses and releases a button (1 primary, 3 secondary) at (x, y), holding it long enough for several frames.
e2e_click() {
  local button=${3:-1}
  xdotool mousemove "$1" "$2"
  sleep 0.15
  xdotool mousedown "$button"
  sleep 0.25
  xdotool mouseup "$button"
  sleep 0.25
}

e2e_hold_key() {
  xdotool keydown "$1"
  sleep "${2:-0.3}"
  xdotool keyup "$1"
}

e2e_shot() {
  import -window root "${1:-$E2E_WORK/last.png}"
  [ -n "${1:-}" ] && cp "$1" "$E2E_WORK/last.png" || true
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

# Waits for the game to end and sets E2E_STATUS to its exit status; fails after the timeout.
# (Not run in a subshell: only this shell can collect the game's status.)
e2e_wait_exit() {
  local limit=${1:-10}
  for _ in $(seq 1 $((limit * 20))); do
    if ! kill -0 "$E2E_GAME_PID" 2>/dev/null; then
      E2E_STATUS=0
      wait "$E2E_GAME_PID" || E2E_STATUS=$?
      E2E_GAME_PID=
      return 0
    fi
    sleep 0.05
  done
  e2e_fail "the game did not end within $limit s"
}

# Waits for the game's window and then for its title, which the game sets once its fonts are in. The
# window search ignores case, so it also finds the window while it still has the library's own title,
# the program's name, before the game can draw anything.
e2e_wait_window() {
  WID=$(timeout 20 xdotool search --sync --name '^Orvessa$' | head -n1) || e2e_fail "no window named Orvessa"
  for _ in $(seq 1 200); do
    [ "$(xdotool getwindowname "$WID" 2>/dev/null)" = Orvessa ] && return 0
    sleep 0.1
  done
  e2e_fail "the window never got its title"
}
