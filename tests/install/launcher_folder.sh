#!/usr/bin/env bash
# The launcher without a window: how it prepares and mends the player's game folder, and how it fails.
# The game in a copy of the installation is replaced by a script that reports where it was started, so
# the launcher's own work can be seen; the real game runs from the launcher in launcher.sh.
# Called as: launcher_folder.sh <build folder> <source folder>
source "$(dirname "$0")/lib.sh"

prefix=$INSTALL_WORK/prefix
install_into "$prefix"
assets=$prefix/share/orvessa/assets
game=$prefix/libexec/orvessa/orvessa
cat >"$game" <<'GAME'
#!/bin/sh
echo "started in $(pwd -P)"
GAME
chmod 755 "$game"
mkdir "$INSTALL_WORK/elsewhere"

# Runs the launcher from another folder with a clean environment plus the given settings; sets OUT, ERR, STATUS.
launch() {
  local as=()
  if [ "${PLAYER:-}" ]; then as=(runuser -u "$PLAYER" --); fi
  STATUS=0
  (cd "$INSTALL_WORK/elsewhere" && exec "${as[@]}" env -i PATH=/usr/bin:/bin "$@" "$prefix/bin/orvessa") \
    >"$INSTALL_WORK/out" 2>"$INSTALL_WORK/err" || STATUS=$?
  OUT=$(cat "$INSTALL_WORK/out")
  ERR=$(cat "$INSTALL_WORK/err")
}

links_are_right() {  # <pliki folder>
  for asset in "$assets"/*; do
    [ "$(readlink "$1/$(basename "$asset")")" = "$asset" ] || return 1
  done
}

# --- Arguments: questions about the launcher are answered without starting anything -----------------

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$INSTALL_BUILD/CMakeCache.txt")
unused_home=$INSTALL_WORK/unused-home
while IFS='|' read -r arguments want_status stream want_first; do
  read -ra words <<<"$arguments"
  status=0
  (cd "$INSTALL_WORK/elsewhere" && exec env -i PATH=/usr/bin:/bin HOME="$unused_home" "$prefix/bin/orvessa" "${words[@]}") \
    >"$INSTALL_WORK/out" 2>"$INSTALL_WORK/err" || status=$?
  [ "$status" = "$want_status" ] || install_fail "orvessa $arguments: status $status: $(cat "$INSTALL_WORK/err")"
  quiet=err
  [ "$stream" = err ] && quiet=out
  [ "$(head -n1 "$INSTALL_WORK/$stream")" = "$want_first" ] ||
    install_fail "orvessa $arguments: $stream begins [$(head -n1 "$INSTALL_WORK/$stream")], not [$want_first]"
  [ ! -s "$INSTALL_WORK/$quiet" ] || install_fail "orvessa $arguments: $(cat "$INSTALL_WORK/$quiet") on std$quiet"
  [ "$arguments" = --version ] || grep -q '^usage: orvessa ' "$INSTALL_WORK/$stream" || install_fail "orvessa $arguments: no usage"
  [ ! -e "$unused_home" ] || install_fail "orvessa $arguments: a game folder was made"
done <<CASES
--help|0|out|usage: orvessa [--speak | --help | --version]
--version|0|out|orvessa $version
--fullscreen|2|err|orvessa: unknown argument: --fullscreen
--help now|2|err|orvessa: unexpected argument: now
--speak --help|2|err|orvessa: unknown argument: --speak
CASES

# --- Making and mending the folder -------------------------------------------------------------------

home=$INSTALL_WORK/home
mkdir "$home"
launch HOME="$home"
folder=$home/.local/share/orvessa
[ "$STATUS" = 0 ] && [ -z "$ERR" ] || install_fail "first start: status $STATUS, $ERR"
[ "$OUT" = "started in $folder" ] || install_fail "the game started in the wrong folder: $OUT"
links_are_right "$folder/pliki" || install_fail "the first start left wrong links: $(ls -l "$folder/pliki")"

# XDG_DATA_HOME counts when it is an absolute path, and only then.
launch HOME="$home" XDG_DATA_HOME="$INSTALL_WORK/xdg"
[ "$OUT" = "started in $INSTALL_WORK/xdg/orvessa" ] || install_fail "XDG_DATA_HOME not followed: $OUT $ERR"
links_are_right "$INSTALL_WORK/xdg/orvessa/pliki" || install_fail "no links under XDG_DATA_HOME"
launch HOME="$home" XDG_DATA_HOME=relative/data
[ "$OUT" = "started in $folder" ] || install_fail "a relative XDG_DATA_HOME was followed: $OUT $ERR"

# Stale and missing entries are mended; the saved layout is never touched, whatever it is.
pliki=$folder/pliki
printf 'mine' >"$pliki/data0.map"
touch -d 2001-01-01 "$pliki/data0.map"
saved=$(stat -c '%s %Y %i' "$pliki/data0.map")
rm "$pliki/el2.png"
printf 'an old copy' >"$pliki/tlo2.jpg"
ln -sfn /old/place/s0.wav "$pliki/s0.wav"
ln -sfn "$INSTALL_WORK" "$pliki/data.map"  # a link to a folder must be replaced, not entered
# Links into another installation's game files that this one lacks go; the player's own files stay.
ln -s /opt/old/share/orvessa/assets/teksty.xx.txt "$pliki/teksty.xx.txt"
ln -s "$INSTALL_WORK/my-notes.txt" "$pliki/notes.txt"
printf 'mine too' >"$pliki/scores.txt"
launch HOME="$home"
[ "$STATUS" = 0 ] || install_fail "mending start: status $STATUS, $ERR"
links_are_right "$pliki" || install_fail "stale entries were not mended: $(ls -l "$pliki")"
[ ! -L "$pliki/teksty.xx.txt" ] || install_fail "a link into another installation was kept"
[ -L "$pliki/notes.txt" ] && [ "$(cat "$pliki/scores.txt")" = "mine too" ] || install_fail "the player's own files were touched"
[ "$(stat -c '%s %Y %i' "$pliki/data0.map")" = "$saved" ] && [ "$(cat "$pliki/data0.map")" = mine ] ||
  install_fail "the saved layout was touched"
[ ! -e "$INSTALL_WORK/s0.wav" ] && [ ! -e "$INSTALL_WORK/data.map" ] || install_fail "a link was made inside a linked folder"
[ -z "$(find "$pliki" -name '*.new')" ] || install_fail "half-made links were left: $(ls "$pliki")"

# Installed into the home itself (the README's way without root), the assets lie in a folder of their
# own beside the game folder. An older installation kept them in the game folder itself: those real
# files become links, the saved layout stays as it is, and the installed files are never written.
local_home=$INSTALL_WORK/local-home
old_pliki=$local_home/.local/share/orvessa/pliki
mkdir -p "$old_pliki"
for asset in "$assets"/*; do cp "$asset" "$old_pliki/"; done
printf 'saved' >"$old_pliki/data0.map"
saved=$(stat -c '%s %Y %i' "$old_pliki/data0.map")
install_into "$local_home/.local"
cp "$game" "$local_home/.local/libexec/orvessa/orvessa"
installed_before=$(install_listing "$local_home/.local/share/orvessa/assets")
prefix_before=$prefix
assets_before=$assets
prefix=$local_home/.local
assets=$prefix/share/orvessa/assets
launch HOME="$local_home"
[ "$STATUS" = 0 ] && [ "$OUT" = "started in $local_home/.local/share/orvessa" ] || install_fail "home install: $OUT $ERR"
links_are_right "$old_pliki" || install_fail "home install: the old copies were not made links: $(ls -l "$old_pliki")"
[ "$(stat -c '%s %Y %i' "$old_pliki/data0.map")" = "$saved" ] || install_fail "home install: the saved layout was touched"
[ "$(install_listing "$assets")" = "$installed_before" ] || install_fail "home install: the installed files changed"
prefix=$prefix_before
assets=$assets_before

# --- Failures: one line on stderr, a non-zero status, and no game folder left behind ----------------

# <what> <folder that must not appear>, after a launch
expect_failure() {
  local what=$1 absent=$2
  [ "$STATUS" != 0 ] || install_fail "$what: status 0"
  [ -z "$OUT" ] || install_fail "$what: the game was started: $OUT"
  [ "$(printf '%s\n' "$ERR" | wc -l)" = 1 ] && [[ "$ERR" == "orvessa: "* ]] ||
    install_fail "$what: not one line from the launcher: [$ERR]"
  [ -z "$absent" ] || [ ! -e "$absent" ] || install_fail "$what: $absent was made"
  echo "ok: $what: $ERR"
}

fresh=$INSTALL_WORK/fresh
mkdir "$fresh"
launch XDG_DATA_HOME=
expect_failure "no home folder" ""
launch HOME=relative/home
expect_failure "a relative home folder" ""
printf 'a file' >"$INSTALL_WORK/a-file"
launch HOME="$fresh" XDG_DATA_HOME="$INSTALL_WORK/a-file/data"
expect_failure "a data folder that cannot be made" ""

mv "$assets/el2.png" "$INSTALL_WORK/el2.png"
launch HOME="$fresh"
expect_failure "an installed asset missing" "$fresh/.local"
mv "$INSTALL_WORK/el2.png" "$assets/el2.png"
mv "$game" "$INSTALL_WORK/game"
launch HOME="$fresh"
expect_failure "the installed game missing" "$fresh/.local"
mv "$INSTALL_WORK/game" "$game"
# A game folder that is the installed folder itself would have its files replaced by links to themselves.
mkdir -p "$fresh/.local/share/orvessa"
ln -s "$assets" "$fresh/.local/share/orvessa/pliki"
installed_before=$(install_listing "$assets")
launch HOME="$fresh"
expect_failure "a game folder that is the installed folder" ""
[ "$(install_listing "$assets")" = "$installed_before" ] || install_fail "the installed folder was written"
rm -r "$fresh/.local"

# Permissions: as an ordinary user, since root may write anywhere.
if [ "$(id -u)" -eq 0 ]; then
  export PLAYER=nobody
  owned_by_player() { chown -R nobody "$@"; }
else
  owned_by_player() { :; }
fi
locked=$INSTALL_WORK/locked-home
mkdir "$locked"
owned_by_player "$locked"
chmod 555 "$locked"
launch HOME="$locked"
expect_failure "a home the player cannot write" "$locked/.local"
chmod 755 "$locked"
mkdir -p "$locked/.local/share/orvessa/pliki"
owned_by_player "$locked"
chmod 555 "$locked/.local/share/orvessa/pliki"
launch HOME="$locked"
expect_failure "a game folder the player cannot write" "$locked/.local/share/orvessa/pliki/el2.png"
chmod 755 "$locked/.local/share/orvessa/pliki"
launch HOME="$locked"
[ "$STATUS" = 0 ] && links_are_right "$locked/.local/share/orvessa/pliki" ||
  install_fail "the player's own start after the folder was mended: $STATUS $ERR"
echo "PASS"
