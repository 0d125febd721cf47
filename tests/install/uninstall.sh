#!/usr/bin/env bash
# Uninstalling by the install manifest: every installed file goes, and every folder that leaves empty, up
# to the prefix; the player's game folder with the saved layout stays, and so does anything else that was
# there. Run on an install into a home's ~/.local, the README's way without root.
# Called as: uninstall.sh <build folder> <source folder>
source "$(dirname "$0")/lib.sh"

home=$INSTALL_WORK/home
prefix=$home/.local
mkdir -p "$prefix/bin" "$prefix/share/applications"
printf 'mine' >"$prefix/bin/my-tool"
printf 'theirs' >"$prefix/share/applications/other.desktop"
install_into "$prefix"
manifest=$INSTALL_WORK/install_manifest.txt
cp "$INSTALL_BUILD/install_manifest_Unspecified.txt" "$manifest"
grep -q "^$prefix/bin/orvessa$" "$manifest" || install_fail "the manifest is not this install's: $(head -n3 "$manifest")"

# The player's game folder, as the launcher leaves it, with a saved layout.
pliki=$prefix/share/orvessa/pliki
mkdir -p "$pliki"
ln -s "$prefix/share/orvessa/assets/el2.png" "$pliki/el2.png"
printf 'saved' >"$pliki/data0.map"

uninstall() {
  cmake -DMANIFEST="$manifest" -DBINDIR=bin -P "$INSTALL_SOURCE/packaging/uninstall.cmake" >"$INSTALL_WORK/log" 2>&1
}
uninstall || install_fail "uninstall: $(cat "$INSTALL_WORK/log")"
left=$(cd "$home" && find . | LC_ALL=C sort)
expected=". ./.local ./.local/bin ./.local/bin/my-tool ./.local/share ./.local/share/applications
./.local/share/applications/other.desktop ./.local/share/orvessa ./.local/share/orvessa/pliki
./.local/share/orvessa/pliki/data0.map ./.local/share/orvessa/pliki/el2.png"
[ "$left" = "$(tr ' ' '\n' <<<"$expected" | LC_ALL=C sort)" ] ||
  install_fail "after uninstalling:$(diff <(tr ' ' '\n' <<<"$expected" | LC_ALL=C sort) <(echo "$left"))"
[ "$(cat "$pliki/data0.map")" = saved ] || install_fail "the saved layout changed"

# Again, with nothing left to remove, it does nothing and says nothing is wrong.
uninstall || install_fail "a second uninstall: $(cat "$INSTALL_WORK/log")"
[ "$(cd "$home" && find . | LC_ALL=C sort)" = "$left" ] || install_fail "a second uninstall removed something"

# Without a manifest, it says where to uninstall from.
rm "$manifest"
! uninstall || install_fail "an uninstall without a manifest claims success"
grep -q "Nothing to uninstall" "$INSTALL_WORK/log" || install_fail "no manifest: $(cat "$INSTALL_WORK/log")"
echo "PASS"
