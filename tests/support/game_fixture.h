// A test fixture that runs the real game with no display: assets from a private copy of pliki/,
// memory bitmaps for the frame and the screen, and a scripted platform for input and time.
#pragma once

#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scripted_platform.h"

// Starts Allegro and the add-ons the game needs, without a display, once per process.
void start_allegro_headless();

// A private working directory with a copy of the built assets (never the player's layout);
// the current directory is switched to it for the life of the object.
class ScratchDir {
 public:
  explicit ScratchDir(bool with_assets = true);
  ~ScratchDir();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path pliki() const { return path_ / "pliki"; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Writes a layout record (756 bytes; 1 on the given cells) to pliki/<name>.
void write_layout(const std::string& name, const std::vector<int>& cells);
// Reads a whole file as bytes.
std::vector<unsigned char> read_bytes(const std::filesystem::path& file);

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);
Rgb pixel(ALLEGRO_BITMAP* bitmap, int x, int y);
// Mean brightness (0..255) of a rectangle, for checks that should survive art changes.
double brightness(ALLEGRO_BITMAP* bitmap, int x, int y, int w, int h);
// How many pixels of exactly this colour a rectangle holds, in as much of it as lies on the picture.
int count_colour(ALLEGRO_BITMAP* bitmap, Rgb colour, int x, int y, int w, int h);
// Saves a picture under the test's name so a person can look at a failure.
void save_for_inspection(ALLEGRO_BITMAP* bitmap, const std::string& tag);

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Puts tiles on exactly these cells (everything else empty), with these faces if given.
  static void set_board(const std::vector<int>& cells, const std::vector<int>& faces = {});
  // Clips the frame and the screen to their one-pixel corner, for the long tests: every draw still runs
  // and is recorded (and checked by the sanitizers); only the pixels it would fill are clipped away.
  void draw_into_one_pixel() const;
  // Keys start afresh with the pointer resting in the bottom right corner, over nothing: `key` is pressed
  // there between two stretches of `still` polls, then the pointer moves a little and rests for `moved`
  // polls, and Escape leaves the screen.
  void press_then_move_pointer(int key, int still, int moved) const;

  ScratchDir* dir = nullptr;
  ScriptedPlatform* script = nullptr;
};
