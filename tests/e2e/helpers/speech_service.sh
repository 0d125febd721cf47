# A private speech service for the window tests: no sound device needed, its output module writes each
# sentence it is given as a "language|sentence" line to $said, in UTF-8 for every language the game
# speaks. Sourced after lib.sh; the caller then runs start_service, and start_speaking_game for each game
# it plays.
command -v speech-dispatcher >/dev/null || e2e_fail "speech-dispatcher is not installed (scripts/deps.sh)"

service=$E2E_WORK/speech
mkdir -p "$service/conf/modules" "$service/home"
said=$service/said.txt
# libao's null driver stands in for the sound card the module opens at start.
echo "default_driver=null" >"$service/home/.libao"
cat >"$service/conf/speechd.conf" <<'CONF'
AddModule "filewriter" "sd_generic" "filewriter.conf"
DefaultModule filewriter
AudioOutputMethod "libao"
CONF
# English and every language the game ships (po/LINGUAS), as the service names them: pt_BR is pt-br.
spoken_codes="en $(grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/../../../po/LINGUAS" | tr 'A-Z_' 'a-z-' | tr '\n' ' ')"
{
  echo "GenericExecuteSynth \"printf '%s|%s\\\\n' '\$LANGUAGE' '\$DATA' >> $said\""
  echo 'GenericCmdDependency "printf"'
  for code in $spoken_codes; do echo "GenericLanguage \"$code\" \"$code\" \"utf-8\""; done
  for code in $spoken_codes; do echo "AddVoice \"$code\" \"MALE1\" \"$code\""; done
} >"$service/conf/modules/filewriter.conf"
export SPEECHD_ADDRESS=unix_socket:$service/socket

start_service() {
  rm -f "$service/socket"
  HOME=$service/home speech-dispatcher -s -t 0 -C "$service/conf" -S "$service/socket" -P "$service/pid" \
    >"$service/log" 2>&1 &
  SERVICE_PID=$!
  e2e_wait_for "the speech service to start" 10 service_listening
}
service_listening() {
  kill -0 "$SERVICE_PID" 2>/dev/null || e2e_fail "the speech service ended at start-up: $(tail -3 "$service/log")"
  [ -S "$service/socket" ]
}
# A stopped service takes no signal but the kill until it runs again.
stop_service() {
  [ -n "${SERVICE_PID:-}" ] || return 0
  e2e_kill_own "$SERVICE_PID" CONT
  e2e_kill_own "$SERVICE_PID"
  wait "$SERVICE_PID" 2>/dev/null || true
  SERVICE_PID=
}
trap 'stop_service; e2e_cleanup' EXIT

start_speaking_game() {  # start_speaking_game <environment...>
  (cd "$E2E_WORK" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec env "$@" "$E2E_BIN" --speak) \
    >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  E2E_GAME_PID=$!
  e2e_wait_window
  xdotool mousemove 400 580
  e2e_shot
}

# Leaves the game from any screen as a player who hears it: Escape, which on the play screen and in the
# editor only warns, and once the game is still there, Escape held until it ends.
leave_by_ear() {  # leave_by_ear [seconds]
  xdotool keydown Escape
  sleep "$(e2e_scaled 0.5)"
  xdotool keyup Escape
  sleep "$(e2e_scaled 0.5)"
  e2e_hold_key_until_exit Escape "${1:-20}"
}
