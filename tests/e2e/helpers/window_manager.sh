# Starts openbox on the test's X server and waits until it has named itself on the root window, so
# that the game's window is opened under it and not before it. Sourced after lib.sh.
e2e_start_window_manager() {
  openbox >/dev/null 2>&1 &
  E2E_WM_PID=$!
  for _ in $(seq 1 400); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  e2e_fail "the window manager did not start"
}
