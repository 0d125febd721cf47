// The two toolbars' tables against what the game expects of them: a key presses one button only, the
// keys that move the focus press none, each caption has its place among the text places (where the
// fit test measures it), and no button reaches over the next one.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include <set>
#include <string>

#include "app/keys.h"
#include "app/words/text_places.h"
#include "board/toolbars.h"

namespace {

struct NamedToolbar {
  const char* name;
  const Toolbar& bar;
  CaptionSet captions;
};
const NamedToolbar toolbars[] = {{"play", play_toolbar, CaptionSet::play_toolbar},
                                 {"editor", editor_toolbar, CaptionSet::editor_toolbar}};

TEST(Toolbars, EachKeyPressesOneButtonAndNoFocusKeyPressesAny) {
  for (const NamedToolbar& t : toolbars) {
    std::set<char> keys;
    for (int k = 1; k <= button_count(t.bar); ++k) {
      const char key = button_row(t.bar, k).key;
      EXPECT_TRUE(key >= 'A' && key <= 'Z') << t.name << " button " << k;
      EXPECT_TRUE(keys.insert(key).second) << t.name << " button " << k << " shares its key " << key;
      EXPECT_EQ(button_of_key(t.bar, ALLEGRO_KEY_A + (key - 'A')), k) << t.name << " button " << k;
    }
    for (const int key : {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_UP, ALLEGRO_KEY_DOWN, ALLEGRO_KEY_TAB,
                          ALLEGRO_KEY_ENTER, ALLEGRO_KEY_SPACE, ALLEGRO_KEY_ESCAPE})
      EXPECT_EQ(button_of_key(t.bar, key), 0) << t.name << " key " << key;
  }
}

TEST(Toolbars, EveryCaptionStandsAmongTheTextPlacesOnItsButton) {
  for (const NamedToolbar& t : toolbars)
    for (int k = 1; k <= button_count(t.bar); ++k) {
      const int caption = button_row(t.bar, k).caption;
      if (caption < 0) continue;
      bool placed = false;
      for (const TextPlace& place : text_places)
        placed = placed || (place.index == caption && place.set == t.captions && place.x == button_middle_x(t.bar, k) &&
                            place.y == t.bar.caption_y);
      EXPECT_TRUE(placed) << t.name << " button " << k << ": texts[" << caption << "] has no place on it";
    }
}

TEST(Toolbars, ButtonsStandApartAndTheirMiddlesHitThem) {
  for (const NamedToolbar& t : toolbars) {
    EXPECT_LT(t.bar.width, t.bar.pitch) << t.name;
    for (int k = 1; k <= button_count(t.bar); ++k)
      EXPECT_EQ(button_at(t.bar, button_middle_x(t.bar, k), button_middle_y(t.bar)), k) << t.name << " button " << k;
    EXPECT_EQ(button_at(t.bar, button_left(t.bar, button_count(t.bar) + 1) + 1, button_middle_y(t.bar)), 0) << t.name;
  }
}

}  // namespace
