#!/usr/bin/env bash
# The two installations side by side, as a player may have them: the game built and installed into
# ~/.local, then the Debian package system-wide. Both run in one window after the other and share the
# player's game folder; after `apt remove` the ~/.local installation still runs, with the layout saved
# before. Installs the package on this machine, so it runs only as root and only when Orvessa is not
# installed here already, and removes the package again at the end.
# Called as: two_installs.sh <build folder> <source folder>
build=$(readlink -f "$1")
source "$(dirname "$0")/../e2e/lib.sh" "$build/orvessa" "$build/pliki"
source "$(dirname "$0")/window_lib.sh"
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: installing a package needs root"
  exit 77
fi
if dpkg-query -W -f='${Status}' orvessa 2>/dev/null | grep -q "ok installed"; then
  e2e_fail "Orvessa is installed on this machine already; this test would remove it"
fi
package_installed=
cleanup() {
  [ -n "$package_installed" ] && apt-get remove -y -qq orvessa >/dev/null 2>&1
  e2e_cleanup
}
trap cleanup EXIT
chmod 755 "$E2E_WORK"

home=$E2E_WORK/home
mkdir "$home"
cmake --install "$build" --prefix "$home/.local" --component Unspecified >/dev/null || e2e_fail "cmake --install failed"
(cd "$build" && cpack -G DEB -B "$E2E_WORK/deb" >"$E2E_WORK/cpack.log" 2>&1) || e2e_fail "cpack: $(cat "$E2E_WORK/cpack.log")"
deb=$(ls "$E2E_WORK"/deb/orvessa_*.deb)
pliki=$home/.local/share/orvessa/pliki
e2e_start_x

start() { start_installed "$1" "$(id -un)" "$home" /; }
links_into() {  # <assets folder>
  for asset in "$1"/*; do
    [ "$(readlink "$pliki/$(basename "$asset")")" = "$asset" ] || return 1
  done
}

# The home installation: a layout saved in the editor (two tiles on cells 40 and 41).
start "$home/.local/bin/orvessa"
save_two_tiles "$pliki"
quit_game
[ -f "$pliki/data0.map" ] || e2e_fail "no layout saved by the home installation"
saved=$(sha256sum <"$pliki/data0.map")
home_assets=$(cd "$home/.local/share/orvessa/assets" && sha256sum -- *)

# The package beside it: its launcher links the same game folder to its own files.
apt-get install -y -qq --no-install-recommends "$deb" >"$E2E_WORK/apt.log" 2>&1 || e2e_fail "apt-get install: $(cat "$E2E_WORK/apt.log")"
package_installed=yes
start /usr/games/orvessa
saved_entry_lights_up || e2e_fail "the package's game does not offer the saved layout"
quit_game
links_into /usr/share/orvessa/assets || e2e_fail "the package's launcher left other links: $(ls -l "$pliki")"

# The package goes; the home installation runs as before, with its files intact and the layout found.
apt-get remove -y -qq orvessa >"$E2E_WORK/apt.log" 2>&1 || e2e_fail "apt-get remove: $(cat "$E2E_WORK/apt.log")"
package_installed=
[ ! -e /usr/share/orvessa ] || e2e_fail "apt-get remove left /usr/share/orvessa"
start "$home/.local/bin/orvessa"
saved_entry_lights_up || e2e_fail "after apt remove, the home installation does not offer the saved layout"
quit_game
! grep -q '^orvessa: ' "$E2E_WORK/stderr" || e2e_fail "the home installation said: $(cat "$E2E_WORK/stderr")"
links_into "$home/.local/share/orvessa/assets" || e2e_fail "the home launcher did not mend the links: $(ls -l "$pliki")"
[ "$(cd "$home/.local/share/orvessa/assets" && sha256sum -- *)" = "$home_assets" ] || e2e_fail "the home installation's files changed"
[ "$(sha256sum <"$pliki/data0.map")" = "$saved" ] || e2e_fail "the saved layout changed"
echo "PASS"
