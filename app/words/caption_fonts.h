// The one size each set of captions is drawn at in the language loaded: the menu's entries, the play
// toolbar's captions, the editor toolbar's. A set whose words do not all fit at 22 shrinks as a whole.
#pragma once

#include <allegro5/allegro_font.h>

#include "app/words/text_places.h"

// The largest size from 22 down to 16 at which every line of `set` fits its room, as `fits(place, size)`
// judges; 16 when none does, for a file that ignores its rooms draws small rather than not at all.
template <class Fits>
int caption_size(CaptionSet set, Fits fits) {
  for (int size = caption_largest; size > caption_smallest; --size) {
    bool all = true;
    for (const TextPlace& place : text_places)
      if (place.set == set && !fits(place, size)) all = false;
    if (all) return size;
  }
  return caption_smallest;
}

// The font of a set for the text table as it stands: font_large itself while the set fits at 22.
// Chosen again whenever the set's lines change; the smaller fonts are opened on first need and kept.
ALLEGRO_FONT* caption_font(CaptionSet set);
// Where a line of the set whose top stands at `top` at size 22 starts, so that a smaller size keeps
// the line's middle where the larger one had it.
float caption_top(CaptionSet set, float top);
// The 1x size of a font caption_font handed out, 0 for any other font.
int caption_font_size(const ALLEGRO_FONT* font);
