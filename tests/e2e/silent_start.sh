#!/usr/bin/env bash
# A machine with no sound: the game starts, plays and ends as always, and stderr holds one line of the
# game's own saying that it runs silent, not the sound libraries' reports on every device they tried.
# The sound libraries are pointed at nothing (an empty ALSA configuration, no sound server), so the test
# means the same on a machine that has sound.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_copy_assets
: >"$E2E_WORK/no-devices.conf"
export ALSA_CONFIG_PATH=$E2E_WORK/no-devices.conf PULSE_SERVER=unix:$E2E_WORK/no-server
unset ALSOFT_LOGLEVEL ALSOFT_DRIVERS
e2e_start_game
e2e_click 560 332
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS: $(head -n 20 "$E2E_WORK/stderr")"
said=$(cat "$E2E_WORK/stderr")
[ "$said" = "orvessa runs silent: no sound device could be opened" ] ||
  e2e_fail "stderr is not the one line that the game runs silent: [$said]"
echo "PASS"
