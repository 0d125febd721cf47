// Choosing each caption set's size from the lines of the text table and the rooms they are drawn in.
#include "app/words/caption_fonts.h"

#include <allegro5/allegro_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/assets/handles.h"
#include "app/drawing/line_format.h"
#include "app/drawing/shown_pictures.h"
#include "app/words/texts.h"

namespace {

constexpr int set_count = 4;

// The fonts smaller than 22, opened once each and kept for the life of the process, as the others are.
std::array<ALLEGRO_FONT*, caption_largest> smaller_fonts{};

ALLEGRO_FONT* font_at(int size) {
  if (size == caption_largest) return font_large;
  ALLEGRO_FONT*& font = smaller_fonts[static_cast<size_t>(size)];
  if (!font) {
    font = al_load_ttf_font(font_file, size, 0);
    // A larger window draws the captions from the same file at its own size.
    if (font) know_font_size(font, size);
  }
  return font ? font : font_large;
}

// What a set was last chosen for, so that a frame costs a few string compares and no measuring.
struct Choice {
  const ALLEGRO_FONT* large = nullptr;
  std::vector<std::string> lines;
  int size = caption_largest;
};
std::array<Choice, set_count> choices;

bool same_lines(const Choice& choice, CaptionSet set) {
  size_t k = 0;
  for (const TextPlace& place : text_places)
    if (place.set == set && (k >= choice.lines.size() || choice.lines[k++] != texts[place.index])) return false;
  return k == choice.lines.size();
}

// Both the advance and the ink stay inside the room, as Allegro places a centred line.
bool fits(const TextPlace& place, int size) {
  ALLEGRO_FONT* font = font_at(size);
  const std::string text = place.format ? format_line(texts[place.index]) : texts[place.index];
  const float width = static_cast<float>(al_get_text_width(font, text.c_str()));
  int bx, by, bw, bh;
  al_get_text_dimensions(font, text.c_str(), &bx, &by, &bw, &bh);
  const float left = static_cast<float>(place.x) - width / 2;
  return std::min(left, left + bx) >= place.room.left && std::max(left + width, left + bx + bw) <= place.room.right;
}

int size_of(CaptionSet set) {
  Choice& choice = choices[static_cast<size_t>(set)];
  if (choice.large != font_large || !same_lines(choice, set)) {
    choice.large = font_large;
    choice.lines.clear();
    for (const TextPlace& place : text_places)
      if (place.set == set) choice.lines.push_back(texts[place.index]);
    choice.size = caption_size(set, fits);
  }
  return choice.size;
}

}  // namespace

ALLEGRO_FONT* caption_font(CaptionSet set) { return font_at(size_of(set)); }

float caption_top(CaptionSet set, float top) {
  const ALLEGRO_FONT* font = caption_font(set);
  if (font == font_large) return top;
  return top + std::round((al_get_font_line_height(font_large) - al_get_font_line_height(font)) / 2.0f);
}

int caption_font_size(const ALLEGRO_FONT* font) {
  for (int size = caption_smallest; size < caption_largest; ++size)
    if (font != nullptr && smaller_fonts[static_cast<size_t>(size)] == font) return size;
  return 0;
}
