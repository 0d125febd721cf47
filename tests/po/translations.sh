#!/bin/sh
# The translations' sources: the template is the one today's English lines make, every language's .po
# passes msgfmt --check and holds every message of the template, and the desktop entry and the AppStream
# file with the translations merged in validate cleanly and speak every language.
# Usage: translations.sh <text_table program> <source folder> <build folder>
set -eu
tool=$1
source=$2
build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

sh "$source/po/make-template.sh" "$tool" "$source" "$work/orvessa.pot"
diff -u "$source/po/orvessa.pot" "$work/orvessa.pot" >&2 ||
  fail "po/orvessa.pot is out of date: cmake --build build --target po-template, then msgmerge each .po"

codes=$(grep -v '^#' "$source/po/LINGUAS")
[ -n "$codes" ] || fail "po/LINGUAS names no language"
for code in $codes; do
  po=$source/po/$code.po
  msgfmt --check -o /dev/null "$po" || fail "$code.po: msgfmt --check"
  msgcmp --use-fuzzy --use-untranslated "$po" "$source/po/orvessa.pot" || fail "$code.po lacks messages of the template"
done

desktop=$(ls "$build"/packaging/*.desktop)
metainfo=$(ls "$build"/packaging/*.metainfo.xml)
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
remarks=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $remarks"
! printf '%s\n' "$remarks" | grep -E "^[EWIP]:" || fail "appstreamcli has remarks"
for code in $codes; do
  grep -q "^GenericName\[$code\]=" "$desktop" || fail "the desktop entry has no GenericName in $code"
  grep -q "^Comment\[$code\]=" "$desktop" || fail "the desktop entry has no Comment in $code"
  grep -q "^Keywords\[$code\]=.*;$" "$desktop" || fail "the desktop entry has no Keywords in $code"
  grep -q "<summary xml:lang=\"$code\">" "$metainfo" || fail "the AppStream file has no summary in $code"
  grep -q "<p xml:lang=\"$code\">" "$metainfo" || fail "the AppStream file has no description in $code"
done
echo PASS
