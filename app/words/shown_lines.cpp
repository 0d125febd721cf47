// The lines of the text table drawn at their places.
#include "app/words/shown_lines.h"

#include <allegro5/allegro_font.h>

#include "app/assets/handles.h"
#include "app/drawing/draw.h"
#include "app/words/text_places.h"
#include "app/words/texts.h"

namespace {

// Draws lines of the text table using the position, font and alignment that text_place gives for
// an index. One function draws the table's own text, formatted or plain as the place says; the
// other borrows only the place for text the caller supplies.
ALLEGRO_FONT* font_of(const TextPlace& place) { return place.font == TextFont::large ? font_large : font_small; }

int align_of(const TextPlace& place) {
  switch (place.align) {
    case TextAlign::left: return ALLEGRO_ALIGN_LEFT;
    case TextAlign::right: return ALLEGRO_ALIGN_RIGHT;
    case TextAlign::centre: break;
  }
  return ALLEGRO_ALIGN_CENTRE;
}

}  // namespace

void draw_text_line(int index, ALLEGRO_COLOR colour) {
  const TextPlace& place = text_place(index);
  const auto x = static_cast<float>(place.x), y = static_cast<float>(place.y);
  if (place.format)
    draw_line(font_of(place), colour, x, y, align_of(place), texts[index]);
  else
    draw_plain(font_of(place), colour, x, y, align_of(place), texts[index]);
}

void draw_shown_line(int index, ALLEGRO_COLOR colour, const std::string& shown) {
  const TextPlace& place = text_place(index);
  // Drawn plain whatever place.format says, since a second formatting would shrink a "%%" meant to
  // be shown to "%".
  draw_plain(font_of(place), colour, static_cast<float>(place.x), static_cast<float>(place.y), align_of(place), shown);
}
