#!/usr/bin/env bash
# Plays the real game under Xvfb with xdotool and saves a screenshot of every screen worth looking at.
# Usage: tools/screenshots.sh [build folder] [output folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(readlink -f "${1:-$here/build}")
out=$(readlink -f "${2:-$here/docs/screens}")
mkdir -p "$out"
source "$here/tests/e2e/lib.sh" "$build/orvessa" "$build/pliki"

# The window opens at (0, 0) on a bare X server, so screen and window pixels coincide.
shot() { import -window root -crop 800x600+0+0 +repage "$out/$1.png"; echo "saved $out/$1.png"; }
press() { xdotool mousemove "$1" "$2"; sleep 0.15; xdotool mousedown "${3:-1}"; sleep 0.35; }
release() { xdotool mouseup "${1:-1}"; sleep 0.3; }
cell_centre() {  # cell_centre <layer> <row> <column>: the middle of the tile's top face
  echo $((50 + 60 * $3 - 8 * $1 + 30)) $((150 + 45 * $2 - 8 * $1 + 22))
}
layout() {  # layout <cell index>...: writes the user layout
  local record=$E2E_WORK/pliki/data0.map cell
  head -c 756 /dev/zero >"$record"
  for cell in "$@"; do printf '\001' | dd of="$record" bs=1 seek="$cell" conv=notrunc status=none; done
}
quit() { xdotool windowfocus --sync "$WID" 2>/dev/null || true; e2e_hold_key Escape 0.4; e2e_wait_exit 15; }

e2e_start_x
e2e_copy_assets

# The menu, with the pointer on the first entry.
e2e_start_game
e2e_move 560 212
sleep 0.3
shot menu
# The help, while the button is held on its entry.
press 560 302
shot help
release
quit

# A game on a built-in layout, in progress: the pointer held on the board redraws it.
e2e_start_game
e2e_click 560 212
sleep 0.5
press 400 580
shot play
release
quit

# A selected tile and a hint: six tiles apart from each other, all free, so three pairs are open;
# the left one selected, the hint button held.
layout 49 51 53 55 57 59
e2e_start_game
e2e_click 560 272
sleep 0.4
read -r x y < <(cell_centre 0 4 1)
e2e_click "$x" "$y"
press 330 22
shot hint
release
quit

# No pair left: four tiles in one stack, only the top one free.
layout 40 148 256 364
e2e_start_game
e2e_click 560 272
sleep 0.4
press 790 590
shot no-pairs
release
quit

# The editor with three layers, then the message for an odd number of tiles.
rm -f "$E2E_WORK/pliki/data0.map"
e2e_start_game
e2e_click 560 242
sleep 0.4
sweep() {  # sweep <layer> <row> <first column> <last column>
  local x y column
  read -r x y < <(cell_centre "$1" "$2" "$3")
  xdotool mousemove "$x" "$y"; sleep 0.1; xdotool mousedown 1; sleep 0.1
  for column in $(seq "$3" "$4"); do
    read -r x y < <(cell_centre "$1" "$2" "$column")
    xdotool mousemove "$x" "$y"; sleep 0.08
  done
  xdotool mouseup 1; sleep 0.15
}
for row in 2 3 4 5 6; do sweep 0 "$row" 2 9; done
e2e_click 455 50
for row in 3 4 5; do sweep 1 "$row" 3 8; done
e2e_click 455 50
sweep 2 4 4 7
xdotool mousemove 790 590; sleep 0.3
shot editor
read -r x y < <(cell_centre 2 3 5)
e2e_click "$x" "$y"
press 365 20
shot odd-count
release
quit
echo "done"
