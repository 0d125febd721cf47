#!/usr/bin/env bash
# The window is named Orvessa from the moment it appears, before any picture is read: the window
# manager notes a window's name as it maps, and a lower-case name there would stay in its lists. The
# background, the first file read after the window opens, comes through a named pipe that is never
# filled, so the game waits with its window open and nothing else loaded.
source "$(dirname "$0")/lib.sh"
e2e_start_x
e2e_start_wm
e2e_copy_assets
rm "$E2E_WORK/pliki/tlo2.jpg"
mkfifo "$E2E_WORK/pliki/tlo2.jpg"
(cd "$E2E_WORK" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec "$E2E_BIN") >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
E2E_GAME_PID=$!
# (All of the search's answer is read before its first line is taken, so it never writes to a closed pipe.)
WID=$(timeout 20 xdotool search --sync --onlyvisible --pid "$E2E_GAME_PID") || e2e_fail "no window"
WID=${WID%%$'\n'*}
# The names as the window carries them and as the window manager took them when it mapped the window.
name=$(xprop -id "$WID" WM_NAME | sed 's/^[^=]*= //')
net_name=$(xprop -id "$WID" _NET_WM_NAME | sed 's/^[^=]*= //')
[ "$name" = '"Orvessa"' ] || e2e_fail "the window appeared named $name"
[ "$net_name" = '"Orvessa"' ] || e2e_fail "the window appeared with _NET_WM_NAME $net_name"
visible=$(xprop -id "$WID" _NET_WM_VISIBLE_NAME 2>/dev/null | sed 's/^[^=]*= //')
case "$visible" in
  *"not found"* | '"Orvessa"') ;;
  *) e2e_fail "the window manager shows it as $visible" ;;
esac
kill "$E2E_GAME_PID"
echo "PASS"
