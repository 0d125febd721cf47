// Four dark bars, then four light ones inside them.
#include "app/drawing/focus_ring.h"

#include <string>

#include "app/assets/handles.h"
#include "app/drawing/draw.h"
#include "board/toolbars.h"

namespace {

// The top and bottom bars run the full width; the side bars start one thickness lower and are two
// shorter, so no corner is painted twice.
void band(float x, float y, float w, float h, float thickness, ALLEGRO_COLOR colour) {
  draw_box(x, y, w, thickness, colour);
  draw_box(x, y + h - thickness, w, thickness, colour);
  draw_box(x, y + thickness, thickness, h - 2 * thickness, colour);
  draw_box(x + w - thickness, y + thickness, thickness, h - 2 * thickness, colour);
}

}  // namespace

void draw_focus_ring(float x, float y, float w, float h) {
  constexpr float outer = 5, inner = 2;
  // For a box at x = 50 the dark band covers 45 to 48 and the light one 48 to 50, so they meet
  // without a gap and stay off the box.
  band(x - outer, y - outer, w + 2 * outer, h + 2 * outer, outer - inner, al_map_rgb(0, 0, 0));
  band(x - inner, y - inner, w + 2 * inner, h + 2 * inner, inner, al_map_rgb(255, 236, 64));
}

void draw_key_letters(const Toolbar& bar) {
  constexpr float w = 15, h = 17;
  for (int k = 1; k <= button_count(bar); ++k) {
    const auto right = static_cast<float>(button_left(bar, k) + bar.width),
               bottom = static_cast<float>(bar.y + bar.height);
    // The letter's box overhangs the button by 2 pixels on the right and 11 below.
    const float x = right - w + 2, y = bottom - 6;
    draw_box(x, y, w, h, al_map_rgb(0, 0, 0));
    draw_plain(font_small, al_map_rgb(255, 236, 64), x + w / 2, y - 2, ALLEGRO_ALIGN_CENTRE,
               std::string(1, button_row(bar, k).key));
  }
}
