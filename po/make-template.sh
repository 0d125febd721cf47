#!/bin/sh
# Makes the translators' template: the shown lines of the English text table (by our text_table tool),
# the desktop entry's and the AppStream file's messages (by xgettext), then the spoken words (by
# text_table again), in one file.
# Usage: make-template.sh <text_table program> <source folder> <out.pot>
set -eu
tool=$1
source=$2
out=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$tool" template "$source/assets/teksty.txt" "$work/texts.pot"
"$tool" spoken-template "$source/assets/mowa.txt" "$work/spoken.pot"
cd "$source"
# The game's name stays as it is in every language; the rest of the entry is for translators.
xgettext --language=Desktop -k -kGenericName -kComment -kKeywords --omit-header --no-location \
  -o "$work/desktop.pot" packaging/orvessa.desktop.in
xgettext --its=/usr/share/gettext/its/metainfo.its --omit-header --no-location \
  -o "$work/metainfo.pot" packaging/orvessa.metainfo.xml.in
msgcat --use-first "$work/texts.pot" "$work/desktop.pot" "$work/metainfo.pot" "$work/spoken.pot" -o "$work/orvessa.pot"
mv "$work/orvessa.pot" "$out"
