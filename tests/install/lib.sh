# Helpers for the installation tests: an installation into a scratch prefix, and the launcher's runs.
# A test script sources this file and is called as: script.sh <build folder> <source folder>.
set -euo pipefail

INSTALL_BUILD=$(readlink -f "$1")
INSTALL_SOURCE=$(readlink -f "$2")
INSTALL_WORK=$(mktemp -d /tmp/orvessa-install.XXXXXX)
# The player may be someone else than root; they need to reach the scratch folders.
chmod 755 "$INSTALL_WORK"

install_cleanup() {
  chmod -R u+w "$INSTALL_WORK" 2>/dev/null || true
  rm -rf "$INSTALL_WORK"
}
trap install_cleanup EXIT

install_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Installs the build into a prefix, as a player would with `cmake --install build --prefix P`. Naming the
# one component keeps the player's own build/install_manifest.txt, which the README uninstalls by.
install_into() {
  cmake --install "$INSTALL_BUILD" --prefix "$1" --component Unspecified >/dev/null ||
    install_fail "cmake --install into $1 failed"
}

# Every file, link and folder under a folder with its mode and time, to see that nothing changed there.
install_listing() {
  find "$1" -printf '%p %y %m %T@ %s\n' | sort
}
