// Start-up: every asset the screens rely on must load, and a broken one is named before the first frame.
#include <gtest/gtest.h>

#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include <filesystem>
#include <fstream>

#include "app/game.h"
#include "app/texts.h"
#include "board/atlas.h"
#include "tests/support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

void release_assets() {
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

enum class Damage { missing, empty, truncated, wrong_kind };

void damage(const fs::path& file, Damage how) {
  switch (how) {
    case Damage::missing: fs::remove(file); break;
    case Damage::empty: fs::resize_file(file, 0); break;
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
  al_put_pixel(6, 5, al_map_rgb(254, 0, 255));
  al_set_target_bitmap(nullptr);
  ASSERT_TRUE(al_save_bitmap("pliki/el2.png", picture));
  al_destroy_bitmap(picture);
  ASSERT_FALSE(load_assets());
  unsigned char r, g, b, a;
  al_unmap_rgba(al_get_pixel(atlas, 5, 5), &r, &g, &b, &a);
  EXPECT_EQ(a, 0);
  al_unmap_rgba(al_get_pixel(atlas, 6, 5), &r, &g, &b, &a);
  EXPECT_EQ(a, 255);
  EXPECT_EQ(r, 254);
  release_assets();
}

}  // namespace
