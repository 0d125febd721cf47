// Start-up: every asset the screens rely on must load, and a broken one is named before the first frame.
#include <gtest/gtest.h>

#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/game.h"
#include "app/screens.h"
#include "app/words/texts.h"
#include "board/atlas.h"
#include "board/board.h"
#include "play/play_screen.h"
#include "tests/support/game_fixture.h"
#include "tests/support/random_player.h"

namespace {

namespace fs = std::filesystem;

// Works after a load that failed partway as well as after a full one: null handles are passed
// over, and each handle is nulled once destroyed, so a second call does nothing.
void release_assets() {
  // The loop goes over the addresses of the globals, so the null is written to the globals
  // themselves and not to a copy.
  for (ALLEGRO_BITMAP** bitmap : {&atlas, &background}) {
    if (*bitmap) al_destroy_bitmap(*bitmap);
    *bitmap = nullptr;
  }
  for (ALLEGRO_FONT** font : {&font_large, &font_small}) {
    if (*font) al_destroy_font(*font);
    *font = nullptr;
  }
  if (click_sound) al_destroy_sample(click_sound);
  click_sound = nullptr;
}

// The trace prints the enumerator's number, so "damage 2" in a failure report means truncated.
enum class Damage { missing, empty, truncated, wrong_kind };

// The file must still exist, since resize_file and file_size throw on a missing one; hence a fresh
// ScratchDir for each damage.
void damage(const fs::path& file, Damage how) {
  switch (how) {
    case Damage::missing: fs::remove(file); break;
    case Damage::empty: fs::resize_file(file, 0); break;
    // Keeps the leading third, rounded down: 1000 bytes become 333, and the beginning of the file
    // stays genuine.
    case Damage::truncated: fs::resize_file(file, fs::file_size(file) / 3); break;
    case Damage::wrong_kind: {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << "This is a note, not a picture, a font or a sound.\n";
      break;
    }
  }
}

TEST(Startup, AllAssetsLoad) {
  start_allegro_headless();
  ScratchDir dir;
  const auto failure = load_assets();
  // The message is evaluated only when the expectation fails, so an empty optional is never
  // dereferenced.
  EXPECT_FALSE(failure) << *failure;
  EXPECT_NE(texts[1], "");
  release_assets();
}

TEST(Startup, EachBrokenAssetIsNamed) {
  start_allegro_headless();
  for (const char* name : {"tlo2.jpg", "el2.png", "arial.ttf", "s0.wav"})
    for (Damage how : {Damage::missing, Damage::empty, Damage::truncated, Damage::wrong_kind}) {
      SCOPED_TRACE(std::string(name) + " damage " + std::to_string(static_cast<int>(how)));
      ScratchDir dir;
      damage(dir.pliki() / name, how);
      const auto failure = load_assets();
      // ASSERT rather than EXPECT, because the next check dereferences failure.
      ASSERT_TRUE(failure.has_value());
      EXPECT_NE(failure->find(std::string("pliki/") + name), std::string::npos) << *failure;
      release_assets();
    }
}

TEST(Startup, MissingTextFileIsHarmless) {
  start_allegro_headless();
  ScratchDir dir;
  fs::remove(dir.pliki() / "teksty.txt");
  EXPECT_FALSE(load_assets());
  // When an earlier test in the same process has filled texts, this also requires the load to
  // clear the old lines.
  for (const auto& line : texts) EXPECT_EQ(line, "");
  release_assets();
}

TEST(Startup, MagentaBecomesTransparentButANearMagentaDoesNot) {
  start_allegro_headless();
  ScratchDir dir;
  // A tiny atlas of the right size with one magenta and one almost-magenta pixel.
  ALLEGRO_BITMAP* picture = al_create_bitmap(atlas_min_width, atlas_min_height);
  al_set_target_bitmap(picture);
  al_clear_to_color(al_map_rgb(10, 20, 30));
  al_put_pixel(5, 5, al_map_rgb(255, 0, 255));
  // One step of red away from the key colour, which rules out a match with any tolerance.
  al_put_pixel(6, 5, al_map_rgb(254, 0, 255));
  al_set_target_bitmap(nullptr);
  // PNG is lossless, so the difference between 254 and 255 survives the round trip through the
  // file.
  ASSERT_TRUE(al_save_bitmap("pliki/el2.png", picture));
  al_destroy_bitmap(picture);
  ASSERT_FALSE(load_assets());
  unsigned char r, g, b, a;
  al_unmap_rgba(al_get_pixel(atlas, 5, 5), &r, &g, &b, &a);
  EXPECT_EQ(a, 0);
  al_unmap_rgba(al_get_pixel(atlas, 6, 5), &r, &g, &b, &a);
  EXPECT_EQ(a, 255);
  // Alpha alone would not show whether the near-magenta pixel also kept its colour.
  EXPECT_EQ(r, 254);
  release_assets();
}

// Pictures with bytes after their end marker are common (many programs and cameras write them) and
// load; a picture that ends before it is complete is refused with a line that names it.
TEST(Startup, PicturesLoadWithBytesAfterTheirEndButNotCutShort) {
  start_allegro_headless();
  struct PictureCase {
    const char* name;
    const char* file;
    std::string appended;  // after the whole file
    // In a PNG the end chunk is 12 bytes, the last 4 its checksum: a cut of 4 leaves it damaged, a
    // cut of 12 removes it whole. A JPEG's end marker is 2 bytes.
    int cut;               // bytes taken off the end first
    bool loads;
  };
  // One repeated byte, so it can hold neither a JPEG marker nor a PNG chunk name.
  const std::string junk(300, '\x5A');
  // The bytes that start with zeros need their length given, 4 + 9 = 13, because a plain literal
  // would end at the first zero.
  const PictureCase cases[] = {
      {"background with bytes after its end", "tlo2.jpg", junk, 0, true},
      {"background with a marker in the bytes after its end", "tlo2.jpg", "\xFF\xD8\xFF\xE0 more\xFF\xD9", 0, true},
      {"atlas with bytes after its end", "el2.png", junk, 0, true},
      {"atlas with a chunk name in the bytes after its end", "el2.png", std::string("\0\0\0\4IEND tail", 13), 0, true},
      {"background without its end marker", "tlo2.jpg", "", 2, false},
      {"background cut in its picture data", "tlo2.jpg", "", 2000, false},
      {"background cut in its picture data, bytes after", "tlo2.jpg", junk, 2000, false},
      {"atlas cut in its end chunk", "el2.png", "", 4, false},
      {"atlas without its end chunk", "el2.png", "", 12, false},
      {"atlas cut in its picture data, bytes after", "el2.png", junk, 3000, false},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const fs::path file = dir.pliki() / c.file;
    fs::resize_file(file, fs::file_size(file) - static_cast<uintmax_t>(c.cut));
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // load_assets reads them.
    std::ofstream(file, std::ios::binary | std::ios::app) << c.appended;
    const auto failure = load_assets();
    if (c.loads) {
      EXPECT_FALSE(failure) << *failure;
    } else {
      ASSERT_TRUE(failure.has_value());
      EXPECT_NE(failure->find(std::string("pliki/") + c.file), std::string::npos) << *failure;
    }
    release_assets();
  }
}

// Pictures smaller than the regions reach are the player's own business: they load, and a game and
// the editor draw with them without reading outside them (the sanitizer build watches every read).
class TinyPictures : public GameTest {
 protected:
  // Both sides must be at least 2, or the magenta pixel at 1, 1 falls outside. A failed ASSERT
  // here leaves only this helper; the calling test goes on.
  static void save_picture(const char* path, int w, int h, ALLEGRO_COLOR colour) {
    ALLEGRO_BITMAP* picture = al_create_bitmap(w, h);
    al_set_target_bitmap(picture);
    al_clear_to_color(colour);
    al_put_pixel(1, 1, al_map_rgb(255, 0, 255));
    al_set_target_bitmap(nullptr);
    ASSERT_TRUE(al_save_bitmap(path, picture)) << path;
    al_destroy_bitmap(picture);
  }
};

TEST_F(TinyPictures, LoadAndAGameAndTheEditorRunWithThem) {
  // The fixture's assets go first, as the load below sets the same globals.
  release_assets();
  save_picture("pliki/el2.png", 70, 40, al_map_rgb(200, 180, 90));
  save_picture("pliki/tlo2.jpg", 24, 16, al_map_rgb(40, 60, 90));
  const auto failure = load_assets();
  ASSERT_FALSE(failure) << *failure;
  // The exact widths show that the tiny pictures themselves are in use, neither replaced nor
  // enlarged.
  ASSERT_EQ(al_get_bitmap_width(atlas), 70);
  ASSERT_EQ(al_get_bitmap_width(background), 24);

  // A fixed seed repeats the same play on every run.
  std::mt19937 rng(12);
  add_random_play(*script, rng, 6000);
  int frames_in_play = 0, frames_in_editor = 0;
  script->on_present = [&](int) {
    frames_in_play += game_in_play() != nullptr;
    // A game in play takes precedence, so no frame counts for both: one played while the editor is
    // running adds to frames_in_play only.
    frames_in_editor += layout_editor_running() && !game_in_play();
  };
  try {
    // main_menu may return before the script is used up, so it is entered again until the polls
    // run out or ScriptRanOut ends the loop.
    while (script->polls_left() > 0) {
      UserLayoutProbe probe;
      al_set_target_bitmap(script->screen());
      main_menu(probe);
    }
  } catch (const ScriptRanOut&) {
  }
  // Without these minimums the test would pass even if the random play never got beyond the menu.
  EXPECT_GT(frames_in_play, 100);
  EXPECT_GT(frames_in_editor, 100);
}

}  // namespace
