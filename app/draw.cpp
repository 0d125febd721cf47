// Thin wrappers that keep the screens' drawing calls short and in the game's own terms.
#include "app/draw.h"

#include "app/texts.h"

void draw_region(ALLEGRO_BITMAP* picture, Region region, float x, float y) {
  al_draw_bitmap_region(picture, region.x, region.y, region.w, region.h, x, y, 0);
}

// The tint multiplies each channel, alpha included, so opaque white leaves the region as it is.
void draw_region_tinted(ALLEGRO_BITMAP* picture, Region region, ALLEGRO_COLOR tint, float x, float y) {
  al_draw_tinted_bitmap_region(picture, tint, region.x, region.y, region.w, region.h, x, y, 0);
}

// The w and h are the size on the target: a 10 by 10 region with w 20 and h 10 comes out twice as
// wide.
void draw_region_scaled(ALLEGRO_BITMAP* picture, Region region, float x, float y, float w, float h) {
  al_draw_scaled_bitmap(picture, region.x, region.y, region.w, region.h, x, y, w, h, 0);
}

void draw_plain(ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int align, const std::string& line) {
  al_draw_text(font, colour, x, y, align, line.c_str());
}

// The formatted string must outlive the draw, so its c_str() is taken inside the call and not kept
// in a pointer beforehand.
void draw_line(ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int align, const std::string& line) {
  al_draw_text(font, colour, x, y, align, format_line(line).c_str());
}
