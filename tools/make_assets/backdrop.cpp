// The background picture: a lake at dusk under a rising moon, painted for how the game cuts it up.
//
// The game uses the picture four ways, and each shaped a choice here:
//  - whole, behind games on the built-in layouts: the status line and the toolbar sit in the sky at
//    y 8..100, where black text and pale grey text must both read, so the sky there keeps to a middle tone;
//  - its top-left 300x200 stretched to the whole screen (blocky, no smoothing) behind the editor and the
//    player's own layout: that corner holds only soft gradients and hazy hills, which survive the stretch;
//  - the 10x8 patch at (300, 300) stretched to the 640x380 menu panel: it lies in calm dark water, with one
//    glint of moonlight on its last row that becomes a pale footer for the panel's last line of help;
//  - darkened to 57 % under the menu, which only deepens the dusk.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art.h"
#include "board/atlas.h"

namespace {

constexpr int width = background_width, height = background_height;
constexpr float horizon = 214;  // where the water meets the far shore

float smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A gentle ridge line made of a few long waves; the same numbers every build.
float ridge(float x, float base, float a1, float f1, float p1, float a2, float f2, float p2) {
  return base + a1 * std::sin(x * f1 + p1) + a2 * std::sin(x * f2 + p2);
}

Colour sky(float x, float y) {
  // Middle-toned lavender blue high up, warming to a dusk rose near the hills.
  const Colour top = rgb(100, 107, 142), middle = rgb(106, 108, 142), low = rgb(150, 124, 142);
  Colour c = y < 110 ? mix(top, middle, y / 110) : mix(middle, low, smooth(110, horizon, y));
  // The moon's halo.
  const float d = std::hypot(x - 688, y - 64);
  c = mix(c, rgb(196, 190, 200), 0.45f * std::exp(-d / 60));
  return c;
}

Colour moon(float x, float y, Colour under) {
  const float d = std::hypot(x - 688, y - 64);
  if (d > 21) return under;
  Colour c = mix(rgb(250, 246, 226), rgb(226, 220, 200), std::clamp((x - 688 + y - 64) / 40 + 0.5f, 0.0f, 1.0f));
  // Two faint seas on its face.
  if (std::hypot(x - 681, y - 58) < 6) c = darker(c, 0.06f);
  if (std::hypot(x - 694, y - 71) < 4.5f) c = darker(c, 0.05f);
  return mix(under, c, smooth(21, 19.5f, d));
}

// A few faint stars, kept out of the corner the editor stretches and away from the status line.
struct Star {
  float x, y, brightness;
};
std::vector<Star> stars() {
  std::vector<Star> out;
  std::uint32_t seed = 0x0badf00du;
  auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  while (out.size() < 26) {
    const float x = 320 + next() * 470, y = 6 + next() * 130, b = 0.25f + 0.5f * next();
    if (x > 200 && x < 600 && y < 110) continue;     // the toolbar and the status line
    if (std::hypot(x - 688, y - 64) < 50) continue;  // the moon
    out.push_back({x, y, b});
  }
  return out;
}

Colour water(float x, float y) {
  const float depth = (y - horizon) / (height - horizon);
  // The panel patch lies near y 300; the water there is deep and even.
  Colour c = mix(rgb(52, 70, 98), rgb(22, 34, 50), smooth(0.0f, 0.55f, depth));
  c = mix(c, rgb(12, 20, 32), smooth(0.55f, 1.0f, depth));
  // The far shore's dusk mirrored in a thin band of water below it.
  c = mix(c, rgb(120, 104, 128), 0.5f * std::exp(-(y - horizon) / 6));
  // The moon's path: soft light under the moon that fades with distance.
  const float path = std::exp(-std::pow((x - 688) / (18 + 0.25f * (y - horizon)), 2.0f));
  c = mix(c, rgb(150, 150, 170), 0.28f * path * std::exp(-(y - horizon) / 220));
  return c;
}

// Short horizontal glints on the water, mostly along the moon's path; the one on the panel's last row is
// placed by hand and is exactly one pixel tall, so the panel's footer is one even band.
struct Glint {
  float x1, x2, y, strength;
};
std::vector<Glint> glints() {
  std::vector<Glint> out;
  std::uint32_t seed = 0x6c617565u;
  auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 70; ++i) {
    const float y = horizon + 10 + next() * (height - horizon - 20);
    const float spread = 20 + 0.35f * (y - horizon);
    const bool on_path = i % 3 != 0;
    const float cx = on_path ? 688 + (next() - 0.5f) * 2 * spread : 30 + next() * 740;
    const float half = 6 + next() * (on_path ? 18 : 12);
    const float strength = on_path ? 0.25f + 0.35f * next() : 0.10f + 0.15f * next();
    // Keep the scattered glints away from the panel patch, which has its own.
    if (std::fabs(cx - 305) < 60 && std::fabs(y - 304) < 14) continue;
    out.push_back({cx - half, cx + half, std::floor(y), strength});
  }
  out.push_back({282, 332, panel_patch.y + panel_patch.h - 1, 1.0f});
  return out;
}

// The footer glint keeps the hue of the water it lies on and changes only its brightness: the JPEG coder
// shares colour between pairs of rows, so a glint of another hue would tint the panel row above it.
Colour same_hue_brighter(Colour c, float luma_255) {
  const float r = c.r * 255, g = c.g * 255, b = c.b * 255;
  const float cb = -0.168736f * r - 0.331264f * g + 0.5f * b;
  const float cr = 0.5f * r - 0.418688f * g - 0.081312f * b;
  return {std::clamp((luma_255 + 1.402f * cr) / 255, 0.0f, 1.0f),
          std::clamp((luma_255 - 0.344136f * cb - 0.714136f * cr) / 255, 0.0f, 1.0f),
          std::clamp((luma_255 + 1.772f * cb) / 255, 0.0f, 1.0f), 1.0f};
}

Colour hills(float x, float y, Colour under) {
  // Far hills, pale with haze, then nearer ones, darker; both with soft edges so the editor's stretch
  // of the corner shows no stair-steps.
  const float far = ridge(x, 186, 9, 0.011f, 0.7f, 5, 0.027f, 2.1f);
  const float near = ridge(x, 203, 7, 0.008f, 2.4f, 4, 0.021f, 0.3f);
  Colour c = under;
  c = mix(c, rgb(104, 98, 128), smooth(far - 1.5f, far + 1.5f, y));
  c = mix(c, rgb(72, 74, 104), smooth(near - 1.5f, near + 1.5f, y) * smooth(horizon + 1, horizon - 1, y));
  return c;
}

}  // namespace

ALLEGRO_BITMAP* paint_backdrop(int factor) {
  const Canvas picture{new_picture(width * factor, height * factor), factor};
  const std::vector<Star> sky_stars = stars();
  const std::vector<Glint> water_glints = glints();
  const Colour footer_glint = same_hue_brighter(water(panel_patch.x + 5.0f, panel_patch.y + 7.5f), 170);
  Sketch s(picture, width, height, 1);
  s.paint([&](float x, float y) -> Colour {
    Colour c;
    if (y < horizon) {
      c = hills(x, y, moon(x, y, sky(x, y)));
    } else {
      c = water(x, y);
    }
    // A slight vignette keeps the eye on the middle.
    const float dx = (x - 400) / 400, dy = (y - 330) / 330;
    c = darker(c, 0.16f * smooth(0.55f, 1.4f, std::sqrt(dx * dx + dy * dy)));
    return with_alpha(c, 1);
  });
  // Stars and glints are single pixels with soft ends; they go on top of the painted scene.
  s.paint([&](float x, float y) -> Colour {
    for (const Star& st : sky_stars) {
      if (std::fabs(x - st.x) >= 1.6f || std::fabs(y - st.y) >= 1.6f) continue;  // far off: no root needed
      const float d = std::hypot(x - st.x, y - st.y);
      if (d < 1.6f) return rgba(236, 236, 250, st.brightness * (1.6f - d) / 1.6f);
    }
    for (const Glint& g : water_glints) {
      if (std::floor(y) != g.y || x < g.x1 || x > g.x2) continue;
      if (g.strength >= 1.0f) return with_alpha(footer_glint, std::min(smooth(g.x1, 296, x), smooth(g.x2, 314, x)));
      const float fade = std::min(smooth(g.x1, g.x1 + 6, x), smooth(g.x2, g.x2 - 6, x));
      return rgba(190, 190, 214, g.strength * fade);
    }
    return {0, 0, 0, 0};
  });
  s.resolve_into(picture, 0, 0);
  return picture.bitmap;
}
