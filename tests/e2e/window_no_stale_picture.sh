#!/usr/bin/env bash
# After a resize and after F11 each way, the window shows the picture it had, then that picture scaled
# to the new size, then the new picture, and in between at most a cleared (black) window: never the old
# picture in a corner of a white window, a cropped picture, or the screen's old contents behind a
# full-screen window. The
# window is photographed every 50 ms from before the change until it has settled.
source "$(dirname "$0")/lib.sh"
photographer=$(dirname "$E2E_BIN")/tests/window_photographer
[ -x "$photographer" ] || e2e_fail "no photographer at $photographer"
e2e_start_x 1280x1024
e2e_start_wm
e2e_copy_assets
e2e_start_game
# The pointer rests in the screen's corner, where it lights nothing, whatever the window's size.
xdotool mousemove 1279 1023

shot() {
  rm -rf "$E2E_WORK/one"
  mkdir -p "$E2E_WORK/one"
  "$photographer" "$WID" "$E2E_WORK/one" 0.001 >/dev/null || e2e_fail "the photographer failed"
  [ -s "$E2E_WORK/one/0001.ppm" ] || e2e_fail "no photograph of window $WID: $(xwininfo -id "$WID" 2>&1 | grep -i -e state -e error)"
  mv "$E2E_WORK/one/0001.ppm" "$1"
}
# The photographs stay raw: two of the same size and pixels are the same bytes, which settles most of
# them at once; only the others need the picture tools.
same() { cmp -s "$1" "$2"; }
size_of() { identify -format '%wx%h' "$1"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
all_black() { [ "$(convert "$1" -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)" = 0 ]; }

# The old picture as the game shows it at once in a window of this size, until the sharp one is drawn:
# its frame scaled to the new frame's place, the margins black.
view_of() {  # view_of <width> <height>: "width height left top" of the frame in such a window
  awk -v w="$1" -v h="$2" 'BEGIN { s = w / 800 < h / 600 ? w / 800 : h / 600
    vw = int(800 * s + 0.5); vh = int(600 * s + 0.5); if (vw > w) vw = w; if (vh > h) vh = h
    printf "%d %d %d %d\n", vw, vh, int((w - vw) / 2), int((h - vh) / 2) }'
}
scaled_old() {  # scaled_old <old photograph> <size> <out>
  local old_size
  old_size=$(size_of "$1")
  read -r ow oh ox oy < <(view_of "${old_size%x*}" "${old_size#*x}")
  read -r nw nh nx ny < <(view_of "${2%x*}" "${2#*x}")
  convert -size "$2" xc:black \( "$1" -crop "${ow}x$oh+$ox+$oy" +repage -sample "${nw}x$nh!" \) \
    -geometry "+$nx+$ny" -composite "$3"
}
# How far two pictures of one size are apart, 0 (the same) to 1.
distance() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'; }

# Waits until five photographs a quarter second apart are the same, and keeps the last as $1. (The
# menu still changes once start-up has looked for the player's own layout, later on a busy machine.)
settled() {
  local before=$E2E_WORK/settling.ppm still=0
  shot "$before"
  for _ in $(seq 1 160); do
    sleep 0.25
    shot "$1"
    if same "$1" "$before"; then
      still=$((still + 1))
      [ "$still" -ge 4 ] && return 0
    else
      still=0
    fi
    cp "$1" "$before"
  done
  e2e_fail "the window never settled"
}

# Photographs the window while `$@` changes it, then checks every photograph.
check_change() {
  local what=$1
  shift
  local old=$E2E_WORK/old.ppm new=$E2E_WORK/new.ppm dir=$E2E_WORK/shots
  rm -rf "$dir"
  mkdir -p "$dir"
  settled "$old"
  # Five seconds of photographs (longer with patience): a busy machine takes fewer, more slowly.
  "$photographer" "$WID" "$dir" "$(e2e_scaled 5)" 50 >/dev/null &
  local shooter=$!
  sleep 0.2
  "$@"
  wait "$shooter"
  settled "$new"
  [ "$(size_of "$new")" != "$(size_of "$old")" ] || e2e_fail "$what: the window kept its size $(size_of "$old")"
  local seen_new=0 count=0 seen_scaled=0
  for photo in "$dir"/*.ppm; do
    [ -s "$photo" ] || continue
    count=$((count + 1))
    same "$photo" "$old" && continue
    if same "$photo" "$new"; then
      seen_new=1
      continue
    fi
    local size
    size=$(size_of "$photo")
    # The new picture, as first shown again after the change, may differ from the one the screen
    # draws later at the same size by a pixel's rounding along a few edges (a few hundred pixels at
    # 1.25x); white or a ghost differs in tens of thousands.
    if [ "$size" = "$(size_of "$new")" ]; then
      local off
      off=$(differing "$photo" "$new")
      if awk -v off="$off" -v most=$((${size%x*} * ${size#*x} / 500)) 'BEGIN { exit !(off + 0 <= most) }'; then
        seen_new=1
        continue
      fi
    fi
    # The old picture scaled to the new size, shown at once while the sharp one is drawn: a few
    # hundredths from the scaling done here (its rounding of each block), a ghost or white far more.
    scaled_old "$old" "$size" "$E2E_WORK/scaled.ppm"
    if awk -v d="$(distance "$photo" "$E2E_WORK/scaled.ppm")" 'BEGIN { exit !(d + 0 <= 0.08) }'; then
      seen_scaled=$((seen_scaled + 1))
      continue
    fi
    # Cleared: the window as the X server leaves it between the change and the game's first picture
    # (at either size: a photograph may meet the window mid-change).
    all_black "$photo" && continue
    cp "$photo" "$E2E_WORK/last.ppm"
    # Kept past the test, with the picture it was measured against, for whoever looks into it.
    cp "$photo" /tmp/orvessa-e2e-failure-window_no_stale_picture-photograph.ppm
    cp "$E2E_WORK/scaled.ppm" /tmp/orvessa-e2e-failure-window_no_stale_picture-old-scaled.ppm
    e2e_fail "$what: photograph $(basename "$photo") of $count, $size, is neither the old picture, nor the new one, nor the old one scaled, nor cleared ($(differing "$photo" "$new") pixels from the new one, $(distance "$photo" "$E2E_WORK/scaled.ppm") from the old one scaled)"
  done
  # Enough to have met the window before, during and after the change; the new picture must be among them.
  [ "$count" -ge 3 ] || e2e_fail "$what: only $count photographs"
  [ "$seen_new" = 1 ] || e2e_fail "$what: the new picture never showed while photographed"
  echo "$what: $count photographs, each the old picture, the new one, the old one scaled ($seen_scaled) or cleared"
}

check_change "resized to 1000x750" xdotool windowsize "$WID" 1000 750
xdotool windowfocus --sync "$WID" 2>/dev/null || true
check_change "F11 to full screen" e2e_hold_key F11 0.2
check_change "F11 back to the window" e2e_hold_key F11 0.2
echo "PASS"
