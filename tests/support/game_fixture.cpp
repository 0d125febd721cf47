// The headless game fixture: Allegro without a display, private assets, scripted input.
#include "tests/support/game_fixture.h"

#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>

#include "app/drawing/canvas.h"
#include "app/drawing/picture_reuse.h"
#include "app/game.h"
#include "app/keys.h"
#include "app/words/texts.h"
#include "board/board.h"

namespace fs = std::filesystem;

void start_allegro_headless() {
  // Each test's SetUp calls this, so from the second test on it returns here and the add-ons are
  // not started again.
  if (al_is_system_installed()) return;
  if (!al_install_system(ALLEGRO_VERSION_INT, atexit)) std::abort();
  al_init_image_addon();
  al_init_font_addon();
  al_init_ttf_addon();
  al_install_audio();  // fails without a sound device; loading the sample works all the same
  al_init_acodec_addon();
}

ScratchDir::ScratchDir(bool with_assets) : previous_(fs::current_path()) {
  // Seeded once per process and then advanced, so several folders made in one run draw new names,
  // and test processes running side by side start from their own seeds.
  static std::mt19937 names(std::random_device{}());
  path_ = fs::temp_directory_path() / ("orvessa-test-" + std::to_string(names()));
  fs::create_directories(path_ / "pliki");
  if (with_assets) {
    for (const auto& entry : fs::directory_iterator(ORVESSA_ASSET_DIR)) {
      const auto name = entry.path().filename();
      if (name == "data0.map" || !entry.is_regular_file()) continue;
      fs::copy_file(entry.path(), path_ / "pliki" / name);
    }
  }
  // From here on the relative path "pliki", as in write_layout, means the private copy.
  fs::current_path(path_);
}

ScratchDir::~ScratchDir() {
  // Step out before deleting, so the process is not left standing in a folder that is gone.
  fs::current_path(previous_);
  // A destructor must not throw, so clean-up errors land here and are dropped.
  std::error_code ignored;
  // Tests may take permissions away; give them back so the folder can go.
  fs::permissions(path_ / "pliki", fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void write_layout(const std::string& name, const std::vector<int>& cells) {
  std::vector<char> record(cell_count, 0);
  // at() throws for a cell outside 0 to cell_count - 1; a cell listed twice is simply set again.
  for (int c : cells) record.at(c) = 1;
  std::ofstream out(fs::path("pliki") / name, std::ios::binary);
  out.write(record.data(), static_cast<std::streamsize>(record.size()));
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<unsigned char> read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// frame_buffer is painted when something shows it; a test that reads it straight is such a thing.
Rgb pixel(ALLEGRO_BITMAP* bitmap, int x, int y) {
  paint_frame_buffer();
  unsigned char r, g, b;
  al_unmap_rgb(al_get_pixel(bitmap, x, y), &r, &g, &b);
  return {r, g, b};
}

// A pixel counts as the plain mean of its channels, so (30, 60, 90) adds 60. The rectangle is not
// clipped as in count_colour: it must lie on the picture and hold at least one pixel, since the
// sum is divided by w * h.
double brightness(ALLEGRO_BITMAP* bitmap, int x, int y, int w, int h) {
  double sum = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      const Rgb c = pixel(bitmap, i, j);
      sum += (c.r + c.g + c.b) / 3.0;
    }
  return sum / (w * h);
}

int count_colour(ALLEGRO_BITMAP* bitmap, Rgb colour, int x, int y, int w, int h) {
  // Right and bottom are exclusive. On a picture 800 wide, x = 790 with w = 20 covers columns 790
  // to 799; x = -5 with w = 20 covers 0 to 14.
  const int right = std::min(x + w, al_get_bitmap_width(bitmap)),
            bottom = std::min(y + h, al_get_bitmap_height(bitmap));
  int n = 0;
  for (int j = std::max(0, y); j < bottom; ++j)
    for (int i = std::max(0, x); i < right; ++i) n += pixel(bitmap, i, j) == colour;
  return n;
}

void save_for_inspection(ALLEGRO_BITMAP* bitmap, const std::string& tag) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "picture";
  // Parameterised tests have slashes in their names, which would otherwise turn into folders.
  for (char& ch : name)
    if (ch == '/') ch = '_';
  const fs::path out = fs::path(ORVESSA_BINARY_DIR) / "test-pictures" / (name + "-" + tag + ".png");
  fs::create_directories(out.parent_path());
  paint_frame_buffer();
  al_save_bitmap(out.c_str(), bitmap);
}

void GameTest::SetUp() {
  start_allegro_headless();
  dir = new ScratchDir();
  frame_buffer = al_create_bitmap(800, 600);
  auto failure = load_assets();
  // A failure here leaves SetUp at once with script still null, and TearDown runs all the same;
  // hence its null checks.
  ASSERT_FALSE(failure) << *failure;
  script = new ScriptedPlatform();
  set_platform(script);
  al_set_target_bitmap(script->screen());

  // The board, mouse and keys are globals that outlive a test, so each test starts by wiping what
  // the last one left.
  std::fill(std::begin(cell_occupied), std::end(cell_occupied), 0);
  std::fill(std::begin(cell_face), std::end(cell_face), 0);
  compute_cell_positions();
  menu_choice = 0;
  mouse_state = ALLEGRO_MOUSE_STATE{};
  keyboard_state = ALLEGRO_KEYBOARD_STATE{};
  reset_keys();
  // A fixed seed makes whatever draws on std::rand repeat from run to run.
  std::srand(1);
}

void GameTest::TearDown() {
  // Pictures are saved first, while the bitmaps still exist.
  if (HasFailure() && script) save_for_inspection(script->screen(), "screen");
  if (HasFailure() && frame_buffer) save_for_inspection(frame_buffer, "frame");
  // The platform and the target bitmap are let go before script, which provides both, is deleted.
  set_platform(nullptr);
  al_set_target_bitmap(nullptr);
  forget_kept_pictures();
  delete script;
  script = nullptr;
  // Nulling each pointer keeps a later TearDown from destroying it twice if that test's SetUp
  // stops early.
  for (ALLEGRO_BITMAP** bitmap : {&frame_buffer, &atlas, &background}) {
    if (*bitmap) al_destroy_bitmap(*bitmap);
    *bitmap = nullptr;
  }
  for (ALLEGRO_FONT** font : {&font_large, &font_small}) {
    if (*font) al_destroy_font(*font);
    *font = nullptr;
  }
  if (click_sound) al_destroy_sample(click_sound);
  click_sound = nullptr;
  for (auto& line : texts) line.clear();
  delete dir;
  dir = nullptr;
}

void GameTest::draw_into_one_pixel() const {
  for (ALLEGRO_BITMAP* bitmap : {frame_buffer, script->screen()}) {
    al_set_target_bitmap(bitmap);
    // Allegro keeps the clipping with each bitmap, so it holds through later target changes and
    // ends with the bitmap. The screen is left as the target, as after SetUp.
    al_set_clipping_rectangle(0, 0, 1, 1);
  }
}

void GameTest::press_then_move_pointer(int key, int still, int moved) const {
  reset_keys();
  mouse_state = ALLEGRO_MOUSE_STATE{};
  // The state starts where the script rests, so the first poll shows no movement from (0, 0).
  mouse_state.x = 790;
  mouse_state.y = 590;
  script->hold(790, 590, 0, still).press(key).hold(790, 590, 0, still).hold(780, 585, 0, moved).escape();
}

void GameTest::set_board(const std::vector<int>& cells, const std::vector<int>& faces) {
  std::fill(std::begin(cell_occupied), std::end(cell_occupied), 0);
  for (size_t i = 0; i < cells.size(); ++i) {
    cell_occupied[cells[i]] = 1;
    // Cells beyond the end of faces keep the face they had: cells {5, 6, 7} with faces {2} changes
    // only cell 5. Indexes are not checked here, so they must lie on the board.
    if (i < faces.size()) cell_face[cells[i]] = faces[i];
  }
}
