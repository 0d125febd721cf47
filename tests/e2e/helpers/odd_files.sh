# What the window tests of odd files share: a pristine copy of the assets to reset from, a game that
# must survive a script of moves, and the same game run by an ordinary user. Sourced after lib.sh,
# once the X server runs and the assets are copied.
pristine=$(mktemp -d)
cp -r "$E2E_WORK/pliki/." "$pristine/"

reset_assets() {
  chmod -R u+rwX "$E2E_WORK/pliki" 2>/dev/null || true
  rm -rf "$E2E_WORK/pliki"
  mkdir -p "$E2E_WORK/pliki"
  cp -r "$pristine/." "$E2E_WORK/pliki/"
}

# Starts the game, lets a script of moves run, then holds Escape; the game must end with status 0.
expect_survival() {  # expect_survival <label> <moves...>
  local label=$1
  shift
  e2e_start_game
  "$@"
  xdotool windowfocus --sync "$WID" 2>/dev/null || true
  # Long enough for a poll of the keyboard even between the 1.5 s pauses of a board with no tile.
  e2e_hold_key_until_exit Escape
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$label: exit status $E2E_STATUS: $(grep -v -e ALSA -e 'AL lib' "$E2E_WORK/stderr")"
  echo "ok: $label"
}

look_around() {  # hovers every entry so every text is measured and drawn
  for y in 212 242 272 302 332; do e2e_move 560 "$y"; done
}
choose() {  # choose <entry>: a click on a menu entry, then a little play time
  e2e_click 560 $((182 + 30 * $1))
  e2e_pause 0.5
}

# Files the player may not read or write. Permissions mean nothing to root, so as root the game runs
# as an unprivileged user for the rows that need it.
player=()
player_bin=$E2E_BIN
if [ "$(id -u)" -eq 0 ]; then
  player=(runuser -u nobody --)
  chmod 755 "$E2E_WORK"
  # The build may lie in a folder only root can enter; the player gets a copy of the game.
  player_bin=$E2E_WORK/orvessa
  cp "$E2E_BIN" "$player_bin"
  chmod 755 "$player_bin"
fi
expect_survival_as_player() {  # like expect_survival, with the game run by the player
  local label=$1
  shift
  (cd "$E2E_WORK" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec "${player[@]}" "$player_bin") \
    >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  E2E_GAME_PID=$!
  e2e_wait_window
  xdotool mousemove 400 580
  e2e_pause 0.5
  "$@"
  xdotool windowfocus --sync "$WID" 2>/dev/null || true
  e2e_hold_key_until_exit Escape
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$label: exit status $E2E_STATUS"
  echo "ok: $label"
}

