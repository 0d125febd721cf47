// Four dark bars, then four light ones inside them.
#include "app/drawing/focus_ring.h"

#include "app/drawing/canvas.h"

namespace {

void box(float x, float y, float w, float h, ALLEGRO_COLOR colour) {
  DrawCall call(DrawCall::Kind::box);
  call.x = x;
  call.y = y;
  call.w = w;
  call.h = h;
  call.colour = colour;
  draw_call(call);
}

// The top and bottom bars run the full width and the side bars fit between them, so no corner is
// drawn twice.
void band(float x, float y, float w, float h, float thickness, ALLEGRO_COLOR colour) {
  box(x, y, w, thickness, colour);
  box(x, y + h - thickness, w, thickness, colour);
  box(x, y + thickness, thickness, h - 2 * thickness, colour);
  box(x + w - thickness, y + thickness, thickness, h - 2 * thickness, colour);
}

}  // namespace

void draw_focus_ring(float x, float y, float w, float h) {
  constexpr float outer = 5, inner = 2;
  // For a 40 by 50 box at (100, 100), the dark band starts at 95 and is 3 thick; the light one
  // starts at 98, is 2 thick and ends at the box's edge.
  band(x - outer, y - outer, w + 2 * outer, h + 2 * outer, outer - inner, al_map_rgb(0, 0, 0));
  band(x - inner, y - inner, w + 2 * inner, h + 2 * inner, inner, al_map_rgb(255, 236, 64));
}
