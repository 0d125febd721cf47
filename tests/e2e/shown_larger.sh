#!/usr/bin/env bash
# The game on a desktop at twice the size, under a real window manager: its tiles drawn one to one from
# the finer atlas, clicks where the tiles are shown, a resized window boxed in black, and a player's own
# atlas scaled up smoothly in place of the finer one it no longer matches.
source "$(dirname "$0")/lib.sh"

# A saved layout of two tiles on the ground layer, row 4, columns 0 and 4: both free, nothing over them,
# and dealt the same face. Column 0 lies at the frame's left edge, so a press on the margin beside it
# would land on it if the margin were not taken off.
row=4
columns=(0 4)
# Top-left corner of a ground-layer tile in the 800x600 frame.
tile_x() { echo $((50 + 60 * $1)); }
tile_y=$((150 + 45 * row))

e2e_start_x 2048x1536
e2e_start_wm
e2e_copy_assets
pliki=$E2E_WORK/pliki
head -c 756 /dev/zero >"$pliki/data0.map"
for column in "${columns[@]}"; do
  printf '\001' | dd of="$pliki/data0.map" bs=1 seek=$((row * 12 + column)) conv=notrunc status=none
done
export GDK_SCALE=2
pictures=$E2E_WORK/expected
mkdir -p "$pictures"

# --- What a tile should show ---------------------------------------------------------------------------

# Cuts a region of the atlas (x y w h, in atlas pixels at 1x) at `factor` from `atlas`, padded with
# transparency to a tile's size.
cut() {
  local atlas=$1 factor=$2 x=$3 y=$4 w=$5 h=$6 out=$7
  convert "$atlas" -crop "$((w * factor))x$((h * factor))+$((x * factor))+$((y * factor))" +repage \
    -background none -extent "$((68 * factor))x$((53 * factor))" "$out"
}

# Writes <out>.png, the tile as drawn (body, the selected body when asked, then the face of `kind`), and
# <out>.mask.png, white where that is exact: the body is opaque and every layer there is either opaque
# or clear, so no blending can round differently.
expected_tile() {
  local atlas=$1 factor=$2 kind=$3 selected=$4 out=$5
  local layers=("$out.body.png")
  cut "$atlas" "$factor" 0 50 68 53 "$out.body.png"
  if [ "$selected" = 1 ]; then
    cut "$atlas" "$factor" 70 50 68 53 "$out.sel.png"
    layers+=("$out.sel.png")
  fi
  cut "$atlas" "$factor" $((60 * kind)) 0 60 45 "$out.face.png"
  layers+=("$out.face.png")
  local picture=(convert "${layers[0]}") mask=(convert "${layers[0]}" -alpha extract -threshold 99.9%)
  for layer in "${layers[@]:1}"; do
    picture+=("$layer" -compose over -composite)
    mask+=("(" "$layer" -alpha extract -fx "u==0||u==1" ")" -compose multiply -composite)
  done
  "${picture[@]}" "$out.png"
  "${mask[@]}" "$out.mask.png"
}

# Prints how many pixels under the mask differ between a shown tile and an expected one.
differing() {
  convert "$1" -alpha off "$2" -alpha off -compose difference -composite -channel RGB -separate +channel \
    -evaluate-sequence max "$3" -compose multiply -composite -threshold 0 -format '%[fx:round(mean*w*h)]' info:
}

# Prints the mean difference (0..1) under the mask between a shown tile and an expected one.
distance() {
  local mask_mean
  mask_mean=$(convert "$3" -format '%[fx:mean]' info:)
  convert "$1" -alpha off "$2" -alpha off -compose difference -composite "$3" -compose multiply -composite \
    -colorspace gray -format "%[fx:mean/$mask_mean]" info:
}

for kind in $(seq 1 28); do
  expected_tile "$pliki/el2@2x.png" 2 "$kind" 0 "$pictures/2x-$kind"
  expected_tile "$pliki/el2.png" 1 "$kind" 0 "$pictures/1x-$kind"
done

# --- Looking at the window -----------------------------------------------------------------------------


# Takes a picture of the window alone, and cuts out the tile of each column as shown at `scale` with
# the frame `offset` pixels from the window's left edge.
shoot_tiles() {
  local scale=$1 offset=$2 column
  import -window "$WID" "$E2E_WORK/last.png"
  for column in "${columns[@]}"; do
    convert "$E2E_WORK/last.png" -crop "$((68 * scale))x$((53 * scale))+$((offset + scale * $(tile_x "$column")))+$((scale * tile_y))" \
      +repage "$E2E_WORK/tile-$column.png"
  done
}

# Waits until the first tile shows exactly one of the faces at `scale`, and sets `kind` to it.
wait_for_face() {
  local scale=$1 offset=$2
  kind=
  local deadline
  deadline=$(e2e_deadline 60)
  while :; do
    shoot_tiles "$scale" "$offset"
    for candidate in $(seq 1 28); do
      local e=$pictures/${scale}x-$candidate
      if [ "$(differing "$E2E_WORK/tile-${columns[0]}.png" "$e.png" "$e.mask.png")" = 0 ]; then
        kind=$candidate
        return 0
      fi
    done
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.3
  done
  e2e_fail "the tile at column ${columns[0]} never showed, pixel for pixel, a tile of the ${scale}x atlas"
}

# Clicks the window at a point of the frame: (x, y) in frame pixels, shown at `scale` from `offset`.
click_frame() {
  local scale=$1 offset=$2 x=$3 y=$4
  click_window $((offset + scale * x)) $((scale * y))
}

# Clicks the window at a point of its own, then moves the pointer off every tile.
click_window() {
  xdotool mousemove --window "$WID" "$1" "$2"
  e2e_pause 0.15
  xdotool mousedown 1
  e2e_pause 0.25
  xdotool mouseup 1
  e2e_pause 0.25
  xdotool mousemove --window "$WID" 5 5
}

# Waits until the tile of `column` shows exactly the expected picture `e`.
wait_for_tile() {
  local column=$1 e=$2 what=$3 scale=$4 offset=$5 deadline
  deadline=$(e2e_deadline 60)
  while :; do
    shoot_tiles "$scale" "$offset"
    [ "$(differing "$E2E_WORK/tile-$column.png" "$e.png" "$e.mask.png")" = 0 ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.2
  done
  e2e_fail "the tile at column $column is not $what: $(differing "$E2E_WORK/tile-$column.png" "$e.png" "$e.mask.png") pixels differ"
}

restart_game() {
  kill "$E2E_GAME_PID"
  wait "$E2E_GAME_PID" 2>/dev/null || true
  e2e_start_game
}

# --- Twice the size: 1600x1200, the finer atlas one to one, and clicks where the tiles are shown --------

e2e_start_game
win_size=$(xdotool getwindowgeometry "$WID" | sed -n 's/.*Geometry: //p')
[ "$win_size" = 1600x1200 ] || e2e_fail "at GDK_SCALE=2 the window is $win_size, not 1600x1200"
click_frame 2 0 560 270 # the saved layout
wait_for_face 2 0
e="$pictures/2x-$kind"
wait_for_tile "${columns[1]}" "$e" "the same face of the finer atlas" 2 0
expected_tile "$pliki/el2@2x.png" 2 "$kind" 1 "$pictures/2x-selected"
click_frame 2 0 $(($(tile_x "${columns[0]}") + 30)) $((tile_y + 22))
wait_for_tile "${columns[0]}" "$pictures/2x-selected" "selected after a click at its middle" 2 0
wait_for_tile "${columns[1]}" "$e" "left as it was by a click on the other tile" 2 0

# --- Resized to 1000x600: the frame at 1x between 100-pixel black margins ------------------------------

restart_game
xdotool windowsize --sync "$WID" 1000 600
# Prints the brightest channel value (0..1) in a rectangle of the last picture: 0 where it is all black.
brightest() { convert "$E2E_WORK/last.png" -crop "$3x$4+$1+$2" -format '%[fx:maxima]' info:; }
# The picture of the resized window settles through a few frames (the window cleared, then the frame
# drawn into it); wait until it shows all that is checked below, then say which part is missing.
boxed_frame_shown() {
  import -window "$WID" "$E2E_WORK/last.png"
  [ "$(identify -format %wx%h "$E2E_WORK/last.png")" = 1000x600 ] &&
    [ "$(brightest 0 0 100 600)" = 0 ] && [ "$(brightest 900 0 100 600)" = 0 ] && [ "$(brightest 100 0 2 600)" != 0 ]
}
deadline=$(e2e_deadline 30)
until boxed_frame_shown || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.2; done
[ "$(identify -format %wx%h "$E2E_WORK/last.png")" = 1000x600 ] || e2e_fail "the window did not become 1000x600"
[ "$(brightest 0 0 100 600)" = 0 ] || e2e_fail "the left margin of the 1000x600 window is not all black"
[ "$(brightest 900 0 100 600)" = 0 ] || e2e_fail "the right margin of the 1000x600 window is not all black"
[ "$(brightest 100 0 2 600)" != 0 ] || e2e_fail "the frame does not begin at the margin's edge"
click_frame 1 100 560 270
wait_for_face 1 100
e="$pictures/1x-$kind"
wait_for_tile "${columns[1]}" "$e" "the same face of the atlas" 1 100
# A press on the left margin beside the first tile selects nothing.
click_window 80 $((tile_y + 22))
e2e_pause 0.5
kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended after a margin click: $(cat "$E2E_WORK/stderr")"
wait_for_tile "${columns[0]}" "$e" "left unselected by a click on the margin" 1 100
expected_tile "$pliki/el2.png" 1 "$kind" 1 "$pictures/1x-selected"
click_frame 1 100 $(($(tile_x "${columns[0]}") + 30)) $((tile_y + 22))
wait_for_tile "${columns[0]}" "$pictures/1x-selected" "selected after a click inside the boxed frame" 1 100

# --- A player's own atlas, its colours turned, left with the finer atlas's record: scaled up smoothly ---

convert "$pliki/el2.png" -channel RGB -negate +channel "$pliki/el2.png"
restart_game
click_frame 2 0 560 270
# What the player's atlas gives at 2x scaled smoothly, and what it would give with each pixel doubled.
smooth=$pictures/smooth.png doubled=$pictures/doubled.png
convert "$pliki/el2.png" -filter Triangle -resize 200% "$smooth"
convert "$pliki/el2.png" -scale 200% "$doubled"
for candidate in $(seq 1 28); do
  expected_tile "$smooth" 2 "$candidate" 0 "$pictures/smooth-$candidate"
  expected_tile "$doubled" 2 "$candidate" 0 "$pictures/doubled-$candidate"
done
# The face that the first tile is nearest to; on the deal, waiting for the tiles to show.
deadline=$(e2e_deadline 60)
while :; do
  shoot_tiles 2 0
  kind= nearest=1
  for candidate in $(seq 1 28); do
    d=$(distance "$E2E_WORK/tile-${columns[0]}.png" "$pictures/smooth-$candidate.png" "$pictures/smooth-$candidate.mask.png")
    if awk "BEGIN { exit !($d < $nearest) }"; then kind=$candidate nearest=$d; fi
  done
  awk "BEGIN { exit !($nearest < 0.02) }" && break
  [ "$SECONDS" -lt "$deadline" ] || break
  sleep 0.3
done
awk "BEGIN { exit !($nearest < 0.02) }" ||
  e2e_fail "the tile is not the player's atlas scaled up: its nearest face $kind is $nearest away"
shipped=$(differing "$E2E_WORK/tile-${columns[0]}.png" "$pictures/2x-$kind.png" "$pictures/2x-$kind.mask.png")
[ "$shipped" -gt 5000 ] || e2e_fail "the tile still shows the finer atlas: only $shipped pixels differ from it"
blocky=$(differing "$E2E_WORK/tile-${columns[0]}.png" "$pictures/doubled-$kind.png" "$pictures/doubled-$kind.mask.png")
[ "$blocky" -gt 200 ] || e2e_fail "the tile is the player's atlas with its pixels doubled, not smoothly scaled ($blocky pixels differ)"
echo "face $kind: $nearest from the smooth picture, $shipped pixels from the finer atlas, $blocky from the doubled one"

echo "PASS"
