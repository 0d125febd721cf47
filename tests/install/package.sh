#!/usr/bin/env bash
# What gets installed, and the Debian package: every file in its place, the desktop entry, the AppStream
# metadata and the manual pages valid by their own checkers, the package's fields, contents and Depends,
# lintian, and the packaged launcher working from /usr/games.
# Called as: package.sh <build folder> <source folder>
source "$(dirname "$0")/lib.sh"

prefix=$INSTALL_WORK/prefix
install_into "$prefix"
id=org.orvessa.orvessa

# --- cmake --install ---------------------------------------------------------------------------------

expected="bin/orvessa
bin/orvessa-layouts
libexec/orvessa/orvessa
share/applications/$id.desktop
share/doc/orvessa/changelog.gz
share/doc/orvessa/copyright
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/256x256/apps/$id.png
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/64x64/apps/$id.png
share/man/man6/orvessa-layouts.6.gz
share/man/man6/orvessa.6.gz
share/metainfo/$id.metainfo.xml
share/orvessa/assets/arial.ttf
share/orvessa/assets/cue-cleared.wav
share/orvessa/assets/cue-mismatch.wav
share/orvessa/assets/cue-pair.wav
share/orvessa/assets/cue-refused.wav
share/orvessa/assets/cue-selected.wav
share/orvessa/assets/data.map
share/orvessa/assets/el2.png
share/orvessa/assets/el2@2x.png
share/orvessa/assets/el2@2x.png.from
share/orvessa/assets/el2@3x.png
share/orvessa/assets/el2@3x.png.from
share/orvessa/assets/font-license.txt
share/orvessa/assets/icon-128.png
share/orvessa/assets/icon-256.png
share/orvessa/assets/icon-32.png
share/orvessa/assets/icon-48.png
share/orvessa/assets/icon-64.png
share/orvessa/assets/mowa.txt
share/orvessa/assets/s0.wav
share/orvessa/assets/teksty.txt
share/orvessa/assets/tlo2.jpg
share/orvessa/assets/tlo2@2x.jpg
share/orvessa/assets/tlo2@2x.jpg.from
share/orvessa/assets/tlo2@3x.jpg
share/orvessa/assets/tlo2@3x.jpg.from"
# Each language's text file and spoken file, one each per code of po/LINGUAS.
for code in $(grep -v '^#' "$INSTALL_SOURCE/po/LINGUAS"); do
  expected+=$'\n'"share/orvessa/assets/teksty.$code.txt"
  expected+=$'\n'"share/orvessa/assets/mowa.$code.txt"
done
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$(LC_ALL=C sort <<<"$expected")" ] ||
  install_fail "installed files differ from the list:$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$installed"))"
# Every asset of the build but the player's layout, the very same bytes.
for asset in "$INSTALL_BUILD"/pliki/*; do
  [ "$(basename "$asset")" = data0.map ] && continue
  cmp -s "$asset" "$prefix/share/orvessa/assets/$(basename "$asset")" || install_fail "$asset is not installed as built"
done
[ -x "$prefix/bin/orvessa" ] && [ -x "$prefix/bin/orvessa-layouts" ] && [ -x "$prefix/libexec/orvessa/orvessa" ] ||
  install_fail "a program is installed without its execute bit"

left=$(grep -rlI '@[A-Z_]*@' "$prefix" || true)
[ -z "$left" ] || install_fail "placeholders left in: $left"

desktop-file-validate "$prefix/share/applications/$id.desktop" || install_fail "desktop-file-validate"
grep -qx "Exec=$prefix/bin/orvessa" "$prefix/share/applications/$id.desktop" ||
  install_fail "the desktop entry does not run the installed launcher: $(grep Exec= "$prefix/share/applications/$id.desktop")"
# A prefix with characters the Exec key must quote still gives an entry the desktop can run.
odd_prefix="$INSTALL_WORK/a prefix with \$pace"
install_into "$odd_prefix"
desktop-file-validate "$odd_prefix/share/applications/$id.desktop" || install_fail "desktop-file-validate, odd prefix"
[ "$(grep ^Exec= "$odd_prefix/share/applications/$id.desktop")" = "Exec=\"$INSTALL_WORK/a prefix with \\\\\$pace/bin/orvessa\"" ] ||
  install_fail "the odd prefix's Exec key: $(grep ^Exec= "$odd_prefix/share/applications/$id.desktop")"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || install_fail "the desktop entry names another icon"
grep -Eq "^Categories=Game;[A-Za-z]+Game;" "$prefix/share/applications/$id.desktop" || install_fail "no game category"

appstream=$(appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" 2>&1) ||
  install_fail "appstreamcli validate: $appstream"
! grep -E "^[EWIP]:" <<<"$appstream" || install_fail "appstreamcli has remarks"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" ||
  install_fail "the metadata does not name the desktop entry"

for size in 32 48 64 128 256; do
  [ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png")" = "${size}x$size" ] ||
    install_fail "the ${size}px icon has another size"
done

for page in orvessa orvessa-layouts; do
  warnings=$(zcat "$prefix/share/man/man6/$page.6.gz" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || install_fail "groff warns about $page(6): $warnings"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/share/man/man6/$page.6.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || install_fail "man warns about $page(6): $warnings"
done
zcat "$prefix/share/man/man6/orvessa.6.gz" | grep -q 'local/share/orvessa/pliki/data0.map' ||
  install_fail "the manual page does not say where the saved layout lives"
# Paths are never hyphenated across lines, at whatever width the reader's terminal has.
for width in $(seq 60 3 100); do
  for page in orvessa orvessa-layouts; do
    text=$(LC_ALL=C.UTF-8 MANWIDTH=$width man -E UTF-8 -l "$prefix/share/man/man6/$page.6.gz" 2>/dev/null | col -b)
    for path in '~/.local/share/orvessa/pliki/data0.map' '/usr/share/orvessa/assets/' '$XDG_DATA_HOME/orvessa' \
      '~/.local/share/orvessa' font-license.txt; do
      [ "$page" = orvessa-layouts ] && [ "$path" != '~/.local/share/orvessa/pliki/data0.map' ] && continue
      grep -qF -- "$path" <<<"$text" || install_fail "$page(6) at $width columns breaks $path across lines"
    done
  done
done
for option in --help --version; do
  for page in orvessa orvessa-layouts; do
    zcat "$prefix/share/man/man6/$page.6.gz" | grep -qF "\\-\\-${option#--}" || install_fail "$page(6) does not list $option"
  done
done

# --- The Debian package ------------------------------------------------------------------------------

(cd "$INSTALL_BUILD" && cpack -G DEB -B "$INSTALL_WORK/deb" >"$INSTALL_WORK/cpack.log" 2>&1) ||
  install_fail "cpack: $(cat "$INSTALL_WORK/cpack.log")"
deb=$INSTALL_WORK/deb/orvessa_1.0.0_$(dpkg --print-architecture).deb
[ -f "$deb" ] || install_fail "no $(basename "$deb"): $(ls "$INSTALL_WORK/deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = orvessa ] && [ "$(field Section)" = games ] && [ "$(field Priority)" = optional ] ||
  install_fail "package fields: $(dpkg-deb -f "$deb")"
depends=$(field Depends)
for library in liballegro5.2 liballegro-image5.2 liballegro-ttf5.2 liballegro-audio5.2 liballegro-acodec5.2 libc6; do
  grep -Eq "(^|, )$library( |,|$)" <<<"$depends" || install_fail "Depends lacks $library: $depends"
done
[ "$(field Description | head -n1)" = "calm tile-matching solitaire" ] || install_fail "description: $(field Description)"

packaged=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '/$' | sed 's|^\./usr/||' | LC_ALL=C sort)
[ "$packaged" = "$(sed 's|^bin/|games/|' <<<"$expected" | LC_ALL=C sort)" ] ||
  install_fail "packaged files differ:$(diff <(sed 's|^bin/|games/|' <<<"$expected" | LC_ALL=C sort) <(echo "$packaged"))"
! dpkg-deb -c "$deb" | grep -q '\./usr/bin/' || install_fail "the package still has /usr/bin"
dpkg-deb -c "$deb" | awk '{ print $2 }' | grep -vqx root/root && install_fail "a packaged file is not owned by root"
grep -q "^Files: usr/share/orvessa/assets/arial.ttf" <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/orvessa/copyright) ||
  install_fail "the copyright file has no stanza for the font"

lintian_out=$(lintian --fail-on error,warning "$deb" 2>&1) || install_fail "lintian: $lintian_out"
echo "lintian: ${lintian_out:-no remarks}"
echo "lintian -I --pedantic:"
lintian -I --pedantic "$deb" 2>&1 || true

root=$INSTALL_WORK/root
dpkg-deb -x "$deb" "$root"
grep -qx "Exec=/usr/games/orvessa" "$root/usr/share/applications/$id.desktop" ||
  install_fail "the packaged desktop entry: $(grep Exec= "$root/usr/share/applications/$id.desktop")"

# Built like Debian builds its programs: hardened, and without the compilers' notes. Control-flow marks
# are asked of our code (-fcf-protection), but the linker gives them to a program only when every object
# in it has them, and Debian 12's C start-up files (crt1.o, crti.o, crtn.o) have none: no program linked
# on Debian 12 has them, so that one check is left out.
for program in usr/games/orvessa-layouts usr/libexec/orvessa/orvessa; do
  hardening=$(hardening-check --nocfprotection "$root/$program" 2>&1) || install_fail "hardening-check $program: $hardening"
  echo "$hardening"
  ! readelf -S "$root/$program" | grep -q ' \.comment ' || install_fail "$program keeps its .comment section"
done

# The packaged launcher finds its game from /usr/games, through ../libexec and ../share.
printf '#!/bin/sh\necho "started in $(pwd -P)"\n' >"$root/usr/libexec/orvessa/orvessa"
mkdir "$INSTALL_WORK/home"
started=$(cd / && env -i PATH=/usr/bin:/bin HOME="$INSTALL_WORK/home" "$root/usr/games/orvessa")
[ "$started" = "started in $INSTALL_WORK/home/.local/share/orvessa" ] || install_fail "packaged launcher: $started"
[ "$(readlink "$INSTALL_WORK/home/.local/share/orvessa/pliki/el2.png")" = "$root/usr/share/orvessa/assets/el2.png" ] ||
  install_fail "the packaged launcher linked elsewhere"
echo "PASS"
