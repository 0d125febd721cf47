// The controls: the play toolbar with its hint, shuffle and undo pictures, the glow, the editor's layer
// control with its lit arrows, and the alert that flanks the no-pair message.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "board/atlas.h"

namespace {

constexpr int scale = 8;
constexpr float pi = 3.14159265358979f;

const Colour ink = palette::ink;
const Colour ink_line = rgb(24, 28, 36);

// ---------------------------------------------------------------- toolbar

// A button is a small tile: an ivory face over a jade edge, light from the upper left.
constexpr float button_left = 1, button_right = 68, button_top = 1, button_bottom = 29, button_radius = 5;
constexpr float button_depth = 3.5f;

float face_distance(float x, float y) {
  return rounded_rect_distance(x, y, button_left, button_top, button_right, button_bottom, button_radius);
}

Colour button_pixel(float x, float y) {
  const float d = face_distance(x, y);
  if (d <= 0) {
    // A little darker than the tiles' ivory, so the glows that mark a button that can act have room to
    // brighten it: the game only ever adds light to a button.
    Colour c = mix(rgb(226, 219, 203), rgb(204, 194, 174), std::clamp(y / button_bottom, 0.0f, 1.0f));
    if (d > -1.0f) c = y < 14 ? mix(c, rgb(255, 255, 255), 0.7f) : mix(c, palette::tile_line, 0.35f);
    return c;
  }
  // The edge: the face pushed down, ivory first and jade below, as on the tiles.
  // Tenths of a pixel counted whole, so no sum of tenths drifts past the last step.
  for (int tenths = 1; tenths <= static_cast<int>(button_depth * 10); ++tenths) {
    const float t = static_cast<float>(tenths) / 10;
    if (face_distance(x - t * 0.3f, y - t) <= 0) {
      Colour c = t < 1.2f ? darker(palette::tile_side, 0.12f) : darker(palette::tile_base, 0.15f);
      if (face_distance(x - (t + 0.9f) * 0.3f, y - t - 0.9f) > 0 && face_distance(x, y - 1.0f) > 0)
        c = mix(c, palette::tile_line, 0.6f);
      return c;
    }
  }
  // A soft shadow on whatever lies below the bar.
  const float shade = face_distance(x - 1.5f, y - 4.5f);
  if (shade < 2.5f) return rgba(10, 16, 24, 0.35f * std::clamp((2.5f - shade) / 2.5f, 0.0f, 1.0f));
  return {0, 0, 0, 0};
}

// The hint: a light bulb with a few short rays.
void draw_bulb(Sketch& s, float cx) {
  const Colour glass = rgb(252, 212, 72);
  for (float a : {-pi / 2, -pi / 2 - 0.75f, -pi / 2 + 0.75f, -pi + 0.15f, -0.15f}) {
    const float c = std::cos(a), sn = std::sin(a);
    s.line(cx + 9.5f * c, 12 + 9.5f * sn, cx + 12.5f * c, 12 + 12.5f * sn, 1.6f, rgb(214, 140, 30));
  }
  Path bulb;
  bulb.arc(cx, 12, 7, 7, pi * 0.75f, pi * 2.25f).line(cx + 3, 20).line(cx - 3, 20);
  s.fill(bulb, ink_line);
  s.stroke(bulb, 2.2f, ink_line, true);
  s.fill_shaded(bulb, [&](float x, float y) {
    const float t = std::clamp((x - cx) / 10 + (y - 12) / 10, -1.0f, 1.0f);
    return t < 0 ? lighter(glass, -0.5f * t) : darker(glass, 0.12f * t);
  });
  s.disc(cx - 2.5f, 9.5f, 1.6f, rgba(255, 255, 255, 0.9f));
  s.rounded_rect(cx - 3.6f, 20, cx + 3.6f, 25.5f, 1.2f, ink_line);
  s.rounded_rect(cx - 2.8f, 20.6f, cx + 2.8f, 24.9f, 0.8f, rgb(150, 156, 168));
  s.line(cx - 2.8f, 22.6f, cx + 2.8f, 22.6f, 0.8f, ink_line);
}

// An arrow head pointing along (dx, dy) with its tip at (x, y).
void arrow_head(Sketch& s, float x, float y, float dx, float dy, float size, Colour c) {
  const float len = std::hypot(dx, dy);
  dx /= len;
  dy /= len;
  Path head;
  head.move(x, y)
      .line(x - size * dx + size * 0.75f * dy, y - size * dy - size * 0.75f * dx)
      .line(x - size * dx - size * 0.75f * dy, y - size * dy + size * 0.75f * dx);
  s.fill(head, c);
  s.stroke(head, 0.8f, c, true);
}

// The shuffle: two arrows crossing on their way to the right.
void draw_shuffle(Sketch& s, float cx) {
  const Colour c = rgb(36, 110, 104);
  Path down, up;
  down.move(cx - 15, 8).curve(cx - 4, 8, cx + 1, 22, cx + 10, 22);
  up.move(cx - 15, 22).curve(cx - 4, 22, cx + 1, 8, cx + 10, 8);
  s.stroke(down, 5.0f, rgb(246, 240, 226), false);
  s.stroke(down, 2.8f, c, false);
  s.stroke(up, 5.0f, rgb(246, 240, 226), false);
  s.stroke(up, 2.8f, c, false);
  arrow_head(s, cx + 16, 22, 1, 0, 6.5f, c);
  arrow_head(s, cx + 16, 8, 1, 0, 6.5f, c);
}

// The undo: an arrow curving back over the top to point left.
void draw_undo(Sketch& s, float cx) {
  const Colour c = rgb(168, 72, 48);
  Path back;
  back.move(cx + 6, 24).curve(cx + 16, 24, cx + 16, 9, cx + 5, 9).line(cx - 7, 9);
  s.stroke(back, 3.2f, c, false);
  arrow_head(s, cx - 14, 9, -1, 0, 7.0f, c);
}

void paint_toolbar(const Canvas& atlas) {
  Sketch s(atlas, play_toolbar_strip.w, play_toolbar_strip.h, scale);
  for (int k = 0; k < 5; ++k) {
    const float x0 = 70.0f * k;
    // A button with its edge and shadow lies within x 0..73 of its place; beyond, it paints nothing.
    s.paint([&](float x, float y) -> Colour {
      if (x - x0 < -1 || x - x0 > 74) return {0, 0, 0, 0};
      return button_pixel(x - x0, y);
    });
  }
  draw_bulb(s, 70 * 1 + 34.5f);
  draw_shuffle(s, 70 * 2 + 34.5f);
  draw_undo(s, 70 * 3 + 34.5f);
  s.resolve_into(atlas, play_toolbar_strip.x, play_toolbar_strip.y);
}

// White light, strongest in the middle of a button face and gone at its edges; the game adds a tenth of
// it, so only its brightness matters.
void paint_glow(const Canvas& atlas) {
  Sketch s(atlas, button_glow.w, button_glow.h, scale);
  s.paint([](float x, float y) -> Colour {
    const float d = face_distance(x, y);
    if (d >= 0) return {0, 0, 0, 0};
    const float inside_by = std::clamp(-d / 9.0f, 0.0f, 1.0f);
    const float a = inside_by * inside_by * (3 - 2 * inside_by);
    return rgba(255, 253, 240, 0.35f + 0.65f * a);
  });
  s.resolve_into(atlas, button_glow.x, button_glow.y);
}

// ---------------------------------------------------------------- layer control

constexpr float arrow_y = 8.75f, arrow_r = 7.2f;
constexpr float left_arrow_x = 9.0f, right_arrow_x = 52.0f;

void draw_arrow_button(Sketch& s, float cx, bool pointing_left, bool lit) {
  const Colour body = lit ? rgb(248, 190, 70) : palette::tile_base;
  const Colour mark = lit ? ink : rgb(246, 240, 226);
  s.disc(cx, arrow_y, arrow_r + 1.0f, ink_line);
  s.fill_shaded(circle_path(cx, arrow_y, arrow_r), [&](float x, float y) {
    const float t = std::clamp((x - cx) / 10 + (y - arrow_y) / 10, -1.0f, 1.0f);
    return t < 0 ? lighter(body, -0.35f * t) : darker(body, 0.2f * t);
  });
  const float dir = pointing_left ? -1.0f : 1.0f;
  Path head;
  head.move(cx + dir * 4.2f, arrow_y).line(cx - dir * 2.6f, arrow_y - 4.6f).line(cx - dir * 2.6f, arrow_y + 4.6f);
  s.fill(head, mark);
  s.stroke(head, 0.9f, mark, true);
}

void draw_layer_control(Sketch& s, bool left_lit, bool right_lit) {
  // A light plate between the arrows, where the game writes the number of layers in black.
  s.rounded_rect(3.0f, 0.2f, 58.0f, 17.8f, 6.0f, ink_line);
  s.paint([](float x, float y) -> Colour {
    if (rounded_rect_distance(x, y, 4.0f, 1.2f, 57.0f, 16.8f, 5.0f) > 0) return {0, 0, 0, 0};
    return mix(rgb(252, 249, 240), rgb(226, 216, 196), std::clamp((y - 1) / 16, 0.0f, 1.0f));
  });
  draw_arrow_button(s, left_arrow_x, true, left_lit);
  draw_arrow_button(s, right_arrow_x, false, right_lit);
}

void paint_layer_control(const Canvas& atlas) {
  {
    Sketch s(atlas, layer_control_strip.w, layer_control_strip.h, scale);
    draw_layer_control(s, false, false);
    s.resolve_into(atlas, layer_control_strip.x, layer_control_strip.y);
  }
  // The lit arrows are cut from the same control drawn with its arrows lit, so they fit over it exactly.
  const int k = atlas.factor;
  Sketch lit(atlas, layer_control_strip.w + 1, layer_control_strip.h, scale);
  draw_layer_control(lit, true, true);
  ALLEGRO_BITMAP* whole = new_picture((layer_control_strip.w + 1) * k, layer_control_strip.h * k);
  lit.resolve_into(Canvas{whole, k}, 0, 0);
  ALLEGRO_BITMAP* left = al_create_sub_bitmap(whole, 0, 0, layer_arrow_left_lit.w * k, layer_arrow_left_lit.h * k);
  ALLEGRO_BITMAP* right = al_create_sub_bitmap(whole, (layer_arrow_right_lit.x - layer_arrow_left_lit.x) * k, 0,
                                               layer_arrow_right_lit.w * k, layer_arrow_right_lit.h * k);
  copy_pixels(left, atlas.bitmap, layer_arrow_left_lit.x * k, layer_arrow_left_lit.y * k);
  copy_pixels(right, atlas.bitmap, layer_arrow_right_lit.x * k, layer_arrow_right_lit.y * k);
  al_destroy_bitmap(left);
  al_destroy_bitmap(right);
  al_destroy_bitmap(whole);
}

// ---------------------------------------------------------------- alert

void paint_alert(const Canvas& atlas) {
  Sketch s(atlas, alert_icon.w, alert_icon.h, scale);
  const float c = alert_icon.w / 2.0f;
  const Colour badge = rgb(232, 104, 56);
  s.disc(c, c, 15.0f, ink_line);
  s.fill_shaded(circle_path(c, c, 13.8f), [&](float x, float y) {
    const float t = std::clamp((x - c) / 16 + (y - c) / 16, -1.0f, 1.0f);
    return t < 0 ? lighter(badge, -0.35f * t) : darker(badge, 0.25f * t);
  });
  s.ring(c, c, 12.2f, 1.0f, rgba(255, 236, 200, 0.45f));
  Path bar;
  bar.move(c - 2.2f, 8).line(c + 2.2f, 8).line(c + 1.3f, 20).line(c - 1.3f, 20);
  s.fill(bar, rgb(255, 250, 240));
  s.stroke(bar, 1.0f, rgb(255, 250, 240), true);
  s.disc(c, 24.5f, 2.1f, rgb(255, 250, 240));
  s.resolve_into(atlas, alert_icon.x, alert_icon.y);
}

}  // namespace

void paint_controls(const Canvas& atlas) {
  paint_toolbar(atlas);
  paint_glow(atlas);
  paint_layer_control(atlas);
  paint_alert(atlas);
}
