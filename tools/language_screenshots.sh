#!/usr/bin/env bash
# Plays the real game under Xvfb in every language it ships and lays the menu, the help, a game and the
# editor of each side by side on one contact sheet, with the help as a key opens it and every page of
# the keys page below them, so that a reader can check every translated screen.
# Usage: tools/language_screenshots.sh [build folder] [contact sheet] [folder for the full-size shots]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(readlink -f "${1:-$here/build}")
sheet=$(readlink -m "${2:-$here/docs/languages.jpg}")
shots=$(readlink -m "${3:-$(mktemp -d /tmp/orvessa-languages.XXXXXX)}")
mkdir -p "$shots"
source "$here/tests/e2e/lib.sh" "$build/orvessa" "$build/pliki"

# The window opens at (0, 0) on a bare X server, so screen and window pixels coincide.
shot() { import -window root -crop 800x600+0+0 +repage "$shots/$1.png"; }
press() { xdotool mousemove "$1" "$2"; sleep 0.15; xdotool mousedown 1; sleep 0.4; }
release() { xdotool mouseup 1; sleep 0.3; }
quit() { xdotool windowfocus --sync "$WID" 2>/dev/null || true; e2e_hold_key Escape 0.4; e2e_wait_exit 15; }
# The middle of the top face of a ground tile at row, column.
cell_centre() { echo $((50 + 60 * $2 + 30)) $((150 + 45 * $1 + 22)); }
# The rows the keys page shows at once.
keys_page_rows=$(sed -n 's/.*keys_page_shown_rows = \([0-9]*\);.*/\1/p' "$here/app/keys_page.h")

e2e_start_x
e2e_copy_assets
# A saved layout, so the menu's third entry is offered as a player sees it most of the time.
head -c 756 /dev/zero | tr '\0' '\1' | head -c 108 >"$E2E_WORK/pliki/data0.map"
head -c 648 /dev/zero >>"$E2E_WORK/pliki/data0.map"

codes="en $(grep -v '^#' "$here/po/LINGUAS" | tr '\n' ' ')"
rows=()
for code in $codes; do
  # The game reads the language as gettext does: LANGUAGE, unless the locale is C or POSIX. C.UTF-8
  # is neither, and every machine has it.
  export LANGUAGE=$code LANG=C.UTF-8
  unset LC_ALL LC_MESSAGES

  # The menu with the pointer on the editor's entry, then the help while its entry is held.
  e2e_start_game
  e2e_move 560 242
  sleep 0.3
  shot "$code-menu"
  press 560 302
  shot "$code-help"
  release
  quit

  # A game in progress, the pointer held away from the tiles so the frame is redrawn.
  e2e_start_game
  e2e_click 560 212
  sleep 0.5
  press 790 590
  shot "$code-play"
  release
  quit

  # The editor: a row of tiles, and the pointer on Save while the board holds an odd count.
  e2e_start_game
  e2e_click 560 242
  sleep 0.4
  for column in 3 4 5 6 7; do
    read -r x y < <(cell_centre 4 "$column")
    e2e_click "$x" "$y"
  done
  press 365 20
  shot "$code-editor"
  release
  quit

  # The help opened by key, which adds the line naming F1, then the keys page opened from the menu, a
  # page of rows at a time: the first rows, the middle ones with the ring on the last shown, the end.
  e2e_start_game
  xdotool key End Up Return
  sleep 0.6
  shot "$code-help-by-key"
  xdotool key Return
  sleep 0.4
  xdotool key F1
  sleep 0.5
  shot "$code-keys-1"
  xdotool key --repeat-delay 30 --repeat $((2 * keys_page_rows - 1)) Down
  sleep 0.5
  shot "$code-keys-2"
  xdotool key End
  sleep 0.5
  shot "$code-keys-3"
  xdotool key F1
  sleep 0.3
  quit
  rows+=("$shots/$code-menu.png" "$shots/$code-help.png" "$shots/$code-play.png" "$shots/$code-editor.png")
  rows+=("$shots/$code-help-by-key.png" "$shots/$code-keys-1.png" "$shots/$code-keys-2.png" "$shots/$code-keys-3.png")
  echo "$code: shots in $shots"
done

# Half size, four screens a row, each labelled with its language and screen; JPEG keeps the sheet small.
labelled=()
for picture in "${rows[@]}"; do
  labelled+=(-label "$(basename "$picture" .png)" "$picture")
done
mkdir -p "$(dirname "$sheet")"
montage "${labelled[@]}" -resize 50% -tile 4x -geometry +4+4 -background '#202020' -fill '#e0e0e0' -pointsize 14 -quality 88 "$sheet"
echo "contact sheet: $sheet"
