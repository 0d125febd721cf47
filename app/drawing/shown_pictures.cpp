// Finer pictures and fonts for a window that shows the frame at another scale than 1.
#include "app/drawing/shown_pictures.h"

#include <allegro5/allegro_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/assets/finer_pictures.h"
#include "app/assets/handles.h"

namespace {

struct MadePicture {
  ALLEGRO_BITMAP* from;
  int factor;
  ALLEGRO_BITMAP* bitmap;
};
std::vector<MadePicture> made_pictures;

struct MadeFont {
  ALLEGRO_FONT* from;
  int size;
  ALLEGRO_FONT* font;
};
std::vector<MadeFont> made_fonts;
int generation = 0;

// Pictures drawn at another size than their own are filtered, so a reduction or an enlargement
// that falls between whole factors stays smooth on the graphics card.
struct SmoothNewBitmaps {
  int saved = al_get_new_bitmap_flags();
  SmoothNewBitmaps() { al_set_new_bitmap_flags(saved | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR); }
  ~SmoothNewBitmaps() { al_set_new_bitmap_flags(saved); }
  SmoothNewBitmaps(const SmoothNewBitmaps&) = delete;
  SmoothNewBitmaps& operator=(const SmoothNewBitmaps&) = delete;
};

const char* file_of(ALLEGRO_BITMAP* picture) {
  if (picture == atlas) return atlas_file;
  if (picture == background) return background_file;
  return nullptr;
}

// The generator's finer picture, when there is one for the file as it is now and it has the size it
// must have; the atlas gets the same magenta-to-alpha conversion as at start-up.
ALLEGRO_BITMAP* load_finer(ALLEGRO_BITMAP* picture, int factor) {
  const char* file = file_of(picture);
  if (!file) return nullptr;
  ALLEGRO_BITMAP* finer = load_finer_picture(file, factor);
  if (!finer) return nullptr;
  if (al_get_bitmap_width(finer) != al_get_bitmap_width(picture) * factor ||
      al_get_bitmap_height(finer) != al_get_bitmap_height(picture) * factor) {
    al_destroy_bitmap(finer);
    return nullptr;
  }
  if (picture == atlas) al_convert_mask_to_alpha(finer, al_map_rgb(255, 0, 255));
  return finer;
}

// The picture itself with filtering on, for scales below 1 and between 1 and 2 without a finer one.
ALLEGRO_BITMAP* filtered_copy(ALLEGRO_BITMAP* picture) {
  ALLEGRO_BITMAP* copy = al_create_bitmap(al_get_bitmap_width(picture), al_get_bitmap_height(picture));
  if (!copy) return nullptr;
  ALLEGRO_STATE state;
  al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
  al_set_target_bitmap(copy);
  al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
  al_draw_bitmap(picture, 0, 0, 0);
  al_restore_state(&state);
  return copy;
}

ALLEGRO_BITMAP* make_picture(ALLEGRO_BITMAP* picture, int factor) {
  const SmoothNewBitmaps smooth;
  // Made ahead of every batch by prepare_shown_pictures; should one be asked for inside a batch all
  // the same, the draws held so far go out first, as they would have, and the batch goes on after.
  const bool held = al_is_bitmap_drawing_held();
  if (held) al_hold_bitmap_drawing(false);
  ALLEGRO_BITMAP* made = factor == 1 ? filtered_copy(picture) : nullptr;
  if (!made && factor != 1) made = load_finer(picture, factor);
  if (!made && factor != 1) made = enlarge_smoothly(picture, factor);
  if (held) al_hold_bitmap_drawing(true);
  return made;
}

struct KnownFont {
  const ALLEGRO_FONT* font;
  int size;
};
std::vector<KnownFont> known_fonts;

int font_size_at_1x(ALLEGRO_FONT* font) {
  if (font == font_large) return font_large_size;
  if (font == font_small) return font_small_size;
  for (const KnownFont& known : known_fonts)
    if (known.font == font) return known.size;
  return 0;
}

int shown_size(int at_1x, double scale) { return std::max(1, static_cast<int>(std::lround(at_1x * scale))); }

}  // namespace

int finer_factor(double scale) { return scale <= 1 ? 1 : scale <= 2 ? 2 : 3; }

ShownPicture shown_picture(ALLEGRO_BITMAP* picture, double scale) {
  if (scale == 1) return {picture, 1};
  const int factor = finer_factor(scale);
  for (const MadePicture& made : made_pictures)
    if (made.from == picture && made.factor == factor) return {made.bitmap, factor};
  ALLEGRO_BITMAP* bitmap = make_picture(picture, factor);
  // Should even the enlargement fail (no memory), the picture is drawn scaled as it is.
  if (!bitmap) return {picture, 1};
  made_pictures.push_back({picture, factor, bitmap});
  return {bitmap, factor};
}

ALLEGRO_FONT* shown_font(ALLEGRO_FONT* font, double scale) {
  const int at_1x = font_size_at_1x(font);
  if (scale == 1 || at_1x == 0) return font;
  const int size = shown_size(at_1x, scale);
  for (const MadeFont& made : made_fonts)
    if (made.from == font && made.size == size) return made.font;
  ALLEGRO_FONT* opened = al_load_ttf_font(font_file, size, 0);
  if (!opened) return font;
  made_fonts.push_back({font, size, opened});
  return opened;
}

void know_font_size(ALLEGRO_FONT* font, int size_at_1x) { known_fonts.push_back({font, size_at_1x}); }

ALLEGRO_BITMAP* enlarge_smoothly(ALLEGRO_BITMAP* picture, int factor) {
  const int w = al_get_bitmap_width(picture), h = al_get_bitmap_height(picture);
  ALLEGRO_BITMAP* large = al_create_bitmap(w * factor, h * factor);
  if (!large) return nullptr;
  constexpr int format = ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE;
  ALLEGRO_LOCKED_REGION* from = al_lock_bitmap(picture, format, ALLEGRO_LOCK_READONLY);
  ALLEGRO_LOCKED_REGION* to = al_lock_bitmap(large, format, ALLEGRO_LOCK_WRITEONLY);
  if (!from || !to) {
    if (from) al_unlock_bitmap(picture);
    if (to) al_unlock_bitmap(large);
    al_destroy_bitmap(large);
    return nullptr;
  }
  // A large pixel's centre falls at ((i + 0.5) / factor - 0.5) in the small picture; the edges clamp.
  // Worked out once per column and per row, with weights in 256ths.
  struct Tap {
    int low, high, weight;
  };
  auto taps = [&](int size) {
    std::vector<Tap> out(static_cast<size_t>(size) * factor);
    for (int i = 0; i < size * factor; ++i) {
      const float at = std::clamp((i + 0.5f) / factor - 0.5f, 0.0f, static_cast<float>(size - 1));
      const int low = static_cast<int>(at);
      out[i] = {low, std::min(low + 1, size - 1), static_cast<int>(std::lround((at - low) * 256))};
    }
    return out;
  };
  const std::vector<Tap> columns = taps(w), rows = taps(h);
  auto source_row = [&](int y) {
    return static_cast<const uint8_t*>(from->data) + static_cast<ptrdiff_t>(y) * from->pitch;
  };
  for (int j = 0; j < h * factor; ++j) {
    const Tap& r = rows[j];
    const uint8_t* upper = source_row(r.low);
    const uint8_t* lower = source_row(r.high);
    auto* row = static_cast<uint8_t*>(to->data) + static_cast<ptrdiff_t>(j) * to->pitch;
    for (int i = 0; i < w * factor; ++i) {
      const Tap& c = columns[i];
      for (int k = 0; k < 4; ++k) {
        const uint32_t top = upper[4 * c.low + k] * (256 - c.weight) + upper[4 * c.high + k] * c.weight;
        const uint32_t bottom = lower[4 * c.low + k] * (256 - c.weight) + lower[4 * c.high + k] * c.weight;
        row[4 * i + k] = static_cast<uint8_t>((top * (256 - r.weight) + bottom * r.weight + 32768) >> 16);
      }
    }
  }
  al_unlock_bitmap(picture);
  al_unlock_bitmap(large);
  return large;
}

void adopt_finer_picture(ALLEGRO_BITMAP* picture, int factor, ALLEGRO_BITMAP* finer) {
  made_pictures.push_back({picture, factor, finer});
}

void forget_shown_pictures() {
  for (const MadePicture& made : made_pictures) al_destroy_bitmap(made.bitmap);
  made_pictures.clear();
  for (const MadeFont& made : made_fonts) al_destroy_font(made.font);
  made_fonts.clear();
  ++generation;
}

int shown_pictures_generation() { return generation; }

void prepare_shown_pictures(double scale) {
  // A picture is drawn again at one scale only, the view's: those of the scale left behind go.
  const int factor = finer_factor(scale);
  std::erase_if(made_pictures, [&](const MadePicture& made) {
    if (scale != 1 && made.factor == factor) return false;
    al_destroy_bitmap(made.bitmap);
    return true;
  });
  std::erase_if(made_fonts, [&](const MadeFont& made) {
    if (scale != 1 && made.size == shown_size(font_size_at_1x(made.from), scale)) return false;
    al_destroy_font(made.font);
    return true;
  });
  for (ALLEGRO_BITMAP* picture : {atlas, background})
    if (picture) shown_picture(picture, scale);
  for (ALLEGRO_FONT* font : {font_large, font_small})
    if (font) shown_font(font, scale);
}
