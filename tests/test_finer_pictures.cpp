// Finer pictures are shown only with the very file they were made from: the hash, the names, and the loader
// over the built files and over a player's own.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "app/assets/finer_pictures.h"
#include "app/assets/sha256.h"
#include "tests/support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- the hash

struct Digest {
  // The expected digest is written as 64 lowercase hex digits, and the comparison is by exact
  // string.
  std::string message, hex;
};

// The standard's own examples, and messages whose padding just fits one block, just does not, and fills one.
TEST(Sha256, GivesTheStandardDigests) {
  // Padding takes at least 9 bytes: one marker byte and an 8-byte length. So 55 bytes end exactly
  // at 64, the 56-byte message needs a second block, and 64 bytes are followed by a block of
  // padding alone.
  const Digest cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrst"
       "u",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // A failure prints the length, since one message is a million characters long.
  for (const Digest& d : cases) EXPECT_EQ(sha256_hex(d.message), d.hex) << d.message.size() << " bytes";
}

// ---------------------------------------------------------------- names

TEST(FinerPictureNames, TheFactorGoesBeforeTheExtension) {
  struct Case {
    std::string path;
    int factor;
    std::string finer;
  };
  const Case cases[] = {{"pliki/el2.png", 2, "pliki/el2@2x.png"},
                        {"pliki/tlo2.jpg", 3, "pliki/tlo2@3x.jpg"},
                        {"my.pictures/atlas", 2, "my.pictures/atlas@2x"}};  // a dot in the folder is not one
  for (const Case& c : cases) {
    EXPECT_EQ(finer_picture_path(c.path, c.factor), c.finer);
    EXPECT_EQ(finer_record_path(c.path, c.factor), c.finer + ".from");
  }
}

// ---------------------------------------------------------------- loading

struct Shown {
  int width = 0, height = 0;
  ALLEGRO_COLOR corner{};
};

// What load_finer_picture gives, or nothing.
std::optional<Shown> load(const std::string& path, int factor) {
  // The bitmap is this function's to destroy, so its size and corner pixel are copied out first.
  ALLEGRO_BITMAP* picture = load_finer_picture(path, factor);
  if (!picture) return std::nullopt;
  Shown shown{al_get_bitmap_width(picture), al_get_bitmap_height(picture), al_get_pixel(picture, 0, 0)};
  al_destroy_bitmap(picture);
  return shown;
}

// A picture of one colour, as a player might paint their own.
void paint_own(const fs::path& file, int width, int height, ALLEGRO_COLOR colour) {
  ALLEGRO_STATE state;
  // Both the new-bitmap flags and the target change below; saving them keeps later drawing and
  // loading unaffected.
  al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS | ALLEGRO_STATE_TARGET_BITMAP);
  // A memory bitmap can be created and drawn on without a display.
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  ALLEGRO_BITMAP* picture = al_create_bitmap(width, height);
  al_set_target_bitmap(picture);
  al_clear_to_color(colour);
  // The file's extension picks the format, so a .jpg is stored with loss and its colour may come
  // back slightly different.
  ASSERT_TRUE(al_save_bitmap(file.string().c_str(), picture)) << file;
  al_destroy_bitmap(picture);
  al_restore_state(&state);
}

// ASSERT_EQ can only stand in a function returning void, so a failed command is reported here and
// not returned.
void run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

// The size is that of the 1x picture; the tests multiply it by the factor, so el2.png at 2 must be
// 3480 x 292.
struct Built {
  const char* name;
  int width, height;
};
constexpr Built built[] = {{"el2.png", 1740, 146}, {"tlo2.jpg", 800, 600}};

TEST(LoadFinerPicture, GivesTheBuiltPicturesAtTwiceAndThreeTimesTheSize) {
  start_allegro_headless();
  ScratchDir dir;
  for (const Built& b : built)
    for (const int factor : {2, 3}) {
      const std::optional<Shown> shown = load(std::string("pliki/") + b.name, factor);
      // This must be an ASSERT, because the lines below dereference the optional.
      ASSERT_TRUE(shown) << b.name << " at " << factor;
      EXPECT_EQ(shown->width, b.width * factor) << b.name;
      EXPECT_EQ(shown->height, b.height * factor) << b.name;
    }
}

// Each story changes the asset folder as a player (or a broken copy) might, then asks for the 2x picture
// of both the atlas and the background.
struct Story {
  const char* what;
  // Both names come without the folder, and w and h are the 1x size.
  std::function<void(const std::string& name, const std::string& finer, int w, int h)> change;
  bool shown;
};

TEST(LoadFinerPicture, ShowsAFinerPictureOnlyWithTheFileItWasMadeFrom) {
  start_allegro_headless();
  const ALLEGRO_COLOR red = al_map_rgb(200, 30, 30);
  // The player paints both pictures and writes the record with the given command, as the README says.
  auto own_pictures = [&](std::string (*record_command)(const std::string& name, const std::string& finer)) {
    // record_command is a parameter that is gone once own_pictures returns, while this closure
    // lives on in the story, so it is captured by value. red outlives the stories and may be held
    // by reference.
    return [&, record_command](const std::string& name, const std::string& finer, int w, int h) {
      paint_own("pliki/" + name, w, h, red);
      paint_own("pliki/" + finer, 2 * w, 2 * h, red);
      // The record comes last, because sha256sum has to read the picture just painted.
      run(record_command(name, finer));
    };
  };
  const Story stories[] = {
      {"the player's own picture in place of the built one",
       [&](const std::string& name, const std::string&, int w, int h) { paint_own("pliki/" + name, w, h, red); },
       false},
      {"the finer file cut short",
       [](const std::string&, const std::string& finer, int, int) {
         // The 1x file and the record still agree here, so only the damaged finer file can cause
         // the refusal.
         fs::resize_file("pliki/" + finer, fs::file_size("pliki/" + finer) / 2);
       },
       false},
      {"the 1x picture copied over the finer one",
       [](const std::string& name, const std::string& finer, int, int) {
         // The finer file is now a whole, readable picture with a matching record, and only its
         // size gives it away. Without overwrite_existing the copy would throw, as the target
         // exists.
         fs::copy_file("pliki/" + name, "pliki/" + finer, fs::copy_options::overwrite_existing);
       },
       false},
      {"the finer file missing",
       [](const std::string&, const std::string& finer, int, int) { fs::remove("pliki/" + finer); }, false},
      {"the record missing",
       [](const std::string&, const std::string& finer, int, int) { fs::remove("pliki/" + finer + ".from"); }, false},
      {"the record of the other picture",
       [](const std::string& name, const std::string& finer, int, int) {
         const std::string other = name == "el2.png" ? "tlo2@2x.jpg.from" : "el2@2x.png.from";
         fs::copy_file("pliki/" + other, "pliki/" + finer + ".from", fs::copy_options::overwrite_existing);
       },
       false},
      {"the player's own pictures, recorded with sha256sum in the folder",
       own_pictures([](const std::string& name, const std::string& finer) {
         // The record names the bare file, as in el2.png, after the hash.
         return "cd pliki && sha256sum " + name + " > " + finer + ".from";
       }),
       true},
      {"the player's own pictures, recorded with sha256sum -b from the game folder",
       own_pictures([](const std::string& name, const std::string& finer) {
         // Here the name has a folder and, from -b, a leading asterisk, so the loader has to
         // accept both forms of the line.
         return "sha256sum -b pliki/" + name + " > pliki/" + finer + ".from";
       }),
       true},
  };
  for (const Story& story : stories)
    for (const Built& b : built) {
      // Stories delete and overwrite files, so each pairing of story and picture gets its own
      // directory.
      ScratchDir dir;
      const std::string finer = finer_picture_path(b.name, 2);
      story.change(b.name, finer, b.width, b.height);
      const std::optional<Shown> shown = load(std::string("pliki/") + b.name, 2);
      EXPECT_EQ(shown.has_value(), story.shown) << story.what << ": " << b.name;
      // A refused picture leaves the optional empty, so the width is read only when there is one.
      if (shown && story.shown) {
        EXPECT_EQ(shown->width, 2 * b.width) << story.what << ": " << b.name;
      }
    }
}

// The atlas comes as stored: the caller turns magenta into holes, as it does for el2.png.
TEST(LoadFinerPicture, LeavesMagentaForTheCaller) {
  start_allegro_headless();
  ScratchDir dir;
  // PNG keeps the colour exactly, which the comparison below needs. The 3x picture is 120 x 60 to
  // match this 40 x 20 one, not the built atlas.
  paint_own("pliki/el2.png", 40, 20, al_map_rgb(255, 0, 255));
  paint_own("pliki/el2@3x.png", 120, 60, al_map_rgb(255, 0, 255));
  run("cd pliki && sha256sum el2.png > el2@3x.png.from");
  const std::optional<Shown> shown = load("pliki/el2.png", 3);
  ASSERT_TRUE(shown);
  unsigned char r, g, b, a;
  al_unmap_rgba(shown->corner, &r, &g, &b, &a);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 255);
  // Full alpha shows that the magenta was not already made transparent by the loader.
  EXPECT_EQ(a, 255);
}

}  // namespace
