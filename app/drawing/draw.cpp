// The screens' drawing calls, in the game's own terms: each becomes one call in frame pixels.
#include "app/drawing/draw.h"

#include "app/assets/handles.h"
#include "app/desktop/frame_view.h"
#include "app/drawing/canvas.h"
#include "app/drawing/hidden_parts.h"
#include "app/drawing/line_format.h"

namespace {

// Sets only what differs from DrawCall's defaults. The rest stays untinted, with zero w and h and
// covered_by 0, which means always drawn, so a caller that needs more must set it before passing
// the call on.
DrawCall region_call(DrawCall::Kind kind, ALLEGRO_BITMAP* picture, Region region, float x, float y) {
  DrawCall call(kind);
  call.picture = picture;
  call.region = region;
  call.x = x;
  call.y = y;
  return call;
}

// Carries no words: DrawCall must stay trivially copyable, so a text's line goes to draw_call
// beside it.
DrawCall text_call(DrawCall::Kind kind, ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int align) {
  DrawCall call(kind);
  call.font = font;
  call.colour = colour;
  call.x = x;
  call.y = y;
  call.align = align;
  return call;
}

}  // namespace

void draw_region(ALLEGRO_BITMAP* picture, Region region, float x, float y) {
  draw_call(region_call(DrawCall::Kind::region, picture, region, x, y));
}

// Both fields are needed: colour also serves texts, clears and boxes, so tinted is what marks it
// as a tint here.
void draw_region_tinted(ALLEGRO_BITMAP* picture, Region region, ALLEGRO_COLOR tint, float x, float y) {
  DrawCall call = region_call(DrawCall::Kind::region, picture, region, x, y);
  call.tinted = true;
  call.colour = tint;
  draw_call(call);
}

void draw_region_scaled(ALLEGRO_BITMAP* picture, Region region, float x, float y, float w, float h) {
  DrawCall call = region_call(DrawCall::Kind::scaled, picture, region, x, y);
  call.w = w;
  call.h = h;
  draw_call(call);
}

void draw_box(float x, float y, float w, float h, ALLEGRO_COLOR colour) {
  DrawCall call(DrawCall::Kind::box);
  call.x = x;
  call.y = y;
  call.w = w;
  call.h = h;
  call.colour = colour;
  draw_call(call);
}

// The region stays empty because the kind already means the whole picture.
void draw_picture(ALLEGRO_BITMAP* picture, float x, float y) {
  draw_call(region_call(DrawCall::Kind::picture, picture, {}, x, y));
}

void draw_picture_tinted(ALLEGRO_BITMAP* picture, ALLEGRO_COLOR tint, float x, float y) {
  DrawCall call = region_call(DrawCall::Kind::picture, picture, {}, x, y);
  call.tinted = true;
  call.colour = tint;
  draw_call(call);
}

// Nothing is tested for hiding here; the call carries the pattern so that the choice can be made
// again at each scale. A covered_by of 5 has two bits set, so two later neighbours are present.
void draw_tile_part(Region region, float x, float y, int covered_by, bool face) {
  DrawCall call = region_call(DrawCall::Kind::region, atlas, region, x, y);
  call.covered_by = covered_by;
  call.face = face;
  draw_call(call);
}

// The hold is a plain switch in Allegro, not a count, so pairs must not be nested: the first end
// would release the outer batch too.
void start_tile_batch() {
  prepare_for_scale(frame_view().scale);
  al_hold_bitmap_drawing(true);
}

void end_tile_batch() { al_hold_bitmap_drawing(false); }

void draw_plain(ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int align, const std::string& line) {
  draw_call(text_call(DrawCall::Kind::text, font, colour, x, y, align), line);
}

// Takes a line not yet formatted. "%%%%" shows as "%%"; formatting it beforehand would leave "%".
void draw_line(ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int align, const std::string& line) {
  draw_plain(font, colour, x, y, align, format_line(line));
}

// The value travels in the call itself, so no words are passed.
void draw_number(ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int align, int value) {
  DrawCall call = text_call(DrawCall::Kind::number, font, colour, x, y, align);
  call.number = value;
  draw_call(call);
}

void draw_clear(ALLEGRO_COLOR colour) {
  DrawCall call(DrawCall::Kind::clear);
  call.colour = colour;
  draw_call(call);
}

// Only names the canvas; copied is still no_copied when the call is handed over.
void draw_copy(ALLEGRO_BITMAP* canvas, bool unblended) {
  DrawCall call(DrawCall::Kind::copy);
  call.picture = canvas;
  call.unblended = unblended;
  draw_call(call);
}
