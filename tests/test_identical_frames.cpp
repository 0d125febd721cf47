// Kept pictures, unblended copies and left-out presents are only shortcuts: through a whole session of
// every screen, after every poll, the window must show exactly the picture it shows when every frame
// is drawn anew and presented.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <vector>

#include "app/desktop/frame_view.h"
#include "app/desktop/passes.h"
#include "app/desktop/platform.h"
#include "app/drawing/canvas.h"
#include "app/drawing/picture_reuse.h"
#include "app/game.h"
#include "app/screens.h"
#include "board/board.h"
#include "tests/support/game_fixture.h"
#include "tests/support/random_player.h"
#include "tests/support/window_pixels.h"

namespace {

uint64_t picture_hash(ALLEGRO_BITMAP* bitmap) {
  ALLEGRO_LOCKED_REGION* region = al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
  const int row_bytes = al_get_bitmap_width(bitmap) * region->pixel_size;
  uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < al_get_bitmap_height(bitmap); ++y) {
    const auto* row = static_cast<const uint8_t*>(region->data) + y * region->pitch;
    for (int i = 0; i + 8 <= row_bytes; i += 8) {
      uint64_t word;
      std::memcpy(&word, row + i, 8);
      hash = (hash ^ word) * 1099511628211ull;
    }
  }
  al_unlock_bitmap(bitmap);
  return hash;
}

struct Session {
  // The picture the window shows after each poll: the one presented last.
  std::vector<uint64_t> shown;
  int presents = 0;
  // Of those, the presents that showed only a part of the window.
  int parts = 0;
};

class IdenticalFrames : public GameTest {
 protected:
  // Plays one seeded session from the main menu, again and again until the script is used up.
  // With wrong_skip_at, the game takes a few changed pictures for the one on show from that poll on;
  // with plant_damage as well, it paints a few of frame_buffer's pictures leaving out a changed part;
  // with plant_present, it presents a few parts of the window leaving out a changed box.
  // With watch_front, the window can show parts of its back buffer, and what the window itself shows
  // after each present is compared, not the back buffer.
  Session session(bool reuse, unsigned seed, int polls, size_t wrong_skip_at = 0, bool plant_damage = false,
                  bool plant_present = false) {
    delete script;
    script = new ScriptedPlatform(window);
    set_platform(script);
    if (watch_front) script->show_parts();
    // Time passes in the rests and a little in every poll: idle stretches leave presents out, and
    // now and then a kept picture is shown anew after its quarter second.
    script->poll_seconds = 0.003;
    forget_kept_pictures();
    reuse_pictures = reuse;
    std::srand(seed);
    std::fill(std::begin(cell_occupied), std::end(cell_occupied), 0);
    std::fill(std::begin(cell_face), std::end(cell_face), 0);
    // A dense heap of three layers as the saved layout, so that tiles hide each other; the editor's
    // saves may replace it as the session goes on.
    std::vector<int> heap;
    for (int layer = 0; layer < 3; ++layer)
      for (int row = layer; row < board_rows - layer; ++row)
        for (int column = layer; column < board_columns - layer; ++column)
          heap.push_back(cell_index(layer, row, column));
    write_layout("data0.map", heap);
    menu_choice = 0;
    mouse_state = {};
    keyboard_state = {};
    std::mt19937 rng(seed);
    add_random_play(*script, rng, polls);

    // The window and the frame start black, as a new window does; the band a small background leaves
    // uncovered shows what was there before, so it must be the same for both sessions.
    for (ALLEGRO_BITMAP* picture : {script->screen(), frame_buffer}) {
      al_set_target_bitmap(picture);
      al_clear_to_color(al_map_rgb(0, 0, 0));
    }

    Session result;
    uint64_t on_show = 0;
    if (watch_front)
      script->on_shown = [&] { on_show = window ? window_hash(window) : picture_hash(script->front()); };
    else
      script->on_present = [&](int) { on_show = picture_hash(script->screen()); };
    script->on_poll = [&](size_t poll) {
      if (poll == wrong_skip_at) {
        if (plant_present)
          plant_wrong_present(20);
        else if (plant_damage)
          plant_wrong_damage(20);
        else
          script->plant_wrong_skips(20);
      }
      result.shown.push_back(on_show);
    };
    try {
      while (script->polls_left() > 0) {
        UserLayoutProbe probe;
        al_set_target_bitmap(script->screen());
        main_menu(probe);
      }
    } catch (const ScriptRanOut&) {
    }
    script->plant_wrong_skips(0);
    plant_wrong_damage(0);
    plant_wrong_present(0);
    reuse_pictures = true;
    script->on_present = nullptr;
    script->on_shown = nullptr;
    script->on_poll = nullptr;
    result.presents = script->presents;
    result.parts = script->parts;
    return result;
  }

  // The index of the first poll at which the two sessions' windows differ, or -1.
  static long first_difference(const Session& a, const Session& b) {
    for (size_t i = 0; i < std::min(a.shown.size(), b.shown.size()); ++i)
      if (a.shown[i] != b.shown[i]) return static_cast<long>(i);
    return a.shown.size() == b.shown.size() ? -1 : static_cast<long>(std::min(a.shown.size(), b.shown.size()));
  }

  // The picture on show after the session's last poll, and that picture shown again once the window
  // has been resized to `width` x `height`.
  struct ShownAgain {
    uint64_t before, after;
  };
  ShownAgain show_again_at(int width, int height) {
    uint64_t after = 0;
    script->on_present = [&](int) { after = picture_hash(script->screen()); };
    const uint64_t before = picture_hash(script->screen());
    set_frame_view(fit_frame(width, height));
    show_picture_again();
    return {before, after};
  }

  void expect_identical_sessions(unsigned seed, int polls) {
    const Session kept = session(true, seed, polls);
    const Session anew = session(false, seed, polls);
    ASSERT_EQ(kept.shown.size(), static_cast<size_t>(polls));
    EXPECT_EQ(first_difference(kept, anew), -1) << "the window differs after this poll";
    // The session went through many pictures, and the shortcuts were really taken: many passes left
    // their present out.
    EXPECT_GT(std::set<uint64_t>(kept.shown.begin(), kept.shown.end()).size(), 30u);
    EXPECT_LT(kept.presents, anew.presents * 3 / 4);
  }

  // A fault planted at poll `planted_at` of a kept session, as session() plants it, is caught: the window
  // differs from the straightforward session's, and not before that poll.
  void expect_planted_fault_caught(unsigned seed, int polls, size_t planted_at, bool plant_damage = false,
                                   bool plant_present = false) {
    const Session anew = session(false, seed, polls);
    const Session wrong = session(true, seed, polls, planted_at, plant_damage, plant_present);
    EXPECT_NE(first_difference(wrong, anew), -1);
    EXPECT_GE(first_difference(wrong, anew), static_cast<long>(planted_at));
  }

  // Where the window shows parts of its back buffer, it shows the straightforward picture after every
  // poll all the same; and parts were really shown, and the whole window now and then, never while
  // pictures are not reused.
  void expect_parts_shown_identical(unsigned seed, int polls) {
    const Session kept = session(true, seed, polls);
    const Session anew = session(false, seed, polls);
    EXPECT_EQ(first_difference(kept, anew), -1) << "the window differs after this poll";
    EXPECT_GT(kept.parts, kept.presents / 4);
    EXPECT_LT(kept.parts, kept.presents);
    EXPECT_EQ(anew.parts, 0);
  }

  // Only the top-left 640x480 of the background: the menu and a built-in layout leave a band of the
  // frame uncovered, and what lay there before must show through, as the straightforward drawing has it.
  static void use_small_background() {
    ALLEGRO_BITMAP* small = al_create_bitmap(640, 480);
    al_set_target_bitmap(small);
    al_draw_bitmap(background, 0, 0, 0);
    al_destroy_bitmap(background);
    background = small;
  }

  ALLEGRO_DISPLAY* window = nullptr;
  bool watch_front = false;
};

TEST_F(IdenticalFrames, AfterEveryPollTheWindowShowsTheStraightforwardPicture) { expect_identical_sessions(11, 1000); }

TEST_F(IdenticalFrames, ABackgroundSmallerThanTheWindowShowsTheSameToo) {
  use_small_background();
  expect_identical_sessions(12, 1000);
}

TEST_F(IdenticalFrames, APlantedWrongSkipIsCaught) { expect_planted_fault_caught(11, 1000, 400); }

// --- The frame shown at another size ---------------------------------------------------------------

struct WindowSize {
  const char* name;
  int width, height;
};
std::ostream& operator<<(std::ostream& out, const WindowSize& size) { return out << size.width << "x" << size.height; }

// The window's size is set before the session, as the window side sets it before the first frame.
class ShownLarger : public IdenticalFrames, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void SetUp() override {
    IdenticalFrames::SetUp();
    resize(GetParam().width, GetParam().height);
  }
  void TearDown() override {
    IdenticalFrames::TearDown();
    set_frame_view(FrameView{});
  }
  static void resize(int width, int height) {
    set_frame_view(fit_frame(width, height));
    show_picture_again();
  }
};

TEST_P(ShownLarger, AfterEveryPollTheWindowShowsTheStraightforwardPicture) {
  expect_identical_sessions(21, 600);
  // The margins stay black, and the frame fills the rest.
  const FrameView& view = frame_view();
  ALLEGRO_BITMAP* screen = script->screen();
  ASSERT_EQ(al_get_bitmap_width(screen), GetParam().width);
  if (view.left > 0) {
    EXPECT_EQ(pixel(screen, view.left - 1, view.height / 2), (Rgb{0, 0, 0}));
  }
  if (view.top > 0) {
    EXPECT_EQ(pixel(screen, view.width / 2, view.top - 1), (Rgb{0, 0, 0}));
  }
  EXPECT_GT(brightness(screen, view.left, view.top, view.width, view.height), 10);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShownLarger,
                         ::testing::Values(WindowSize{"TwiceAsLarge", 1600, 1200}, WindowSize{"Letterboxed", 1000, 700},
                                           WindowSize{"TwiceWithMargins", 1700, 1300},
                                           WindowSize{"ThreeTimesAsLarge", 2400, 1800}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture that changed in a few tiles is painted only where it changed: the proof above must catch a
// paint that leaves a changed part out, at every whole scale.
class WrongDamage : public ShownLarger {};

TEST_P(WrongDamage, APlantedWrongDamageIsCaught) { expect_planted_fault_caught(21, 300, 150, true); }

INSTANTIATE_TEST_SUITE_P(Sizes, WrongDamage,
                         ::testing::Values(WindowSize{"AsLarge", 800, 600}, WindowSize{"TwiceAsLarge", 1600, 1200},
                                           WindowSize{"ThreeTimesAsLarge", 2400, 1800}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the window is known to show the picture presented last, and its back buffer to be a copy of
// frame_buffer, a present shows only the part that frame_buffer's paints changed. What the window itself
// shows after every poll must still be the straightforward picture: here the window is a picture of its
// own, and a whole present leaves the back buffer scribbled over, as a swap may.
class PartsShown : public ShownLarger {
 protected:
  void SetUp() override {
    ShownLarger::SetUp();
    watch_front = true;
  }
};

TEST_P(PartsShown, TheWindowShowsTheStraightforwardPicture) { expect_parts_shown_identical(21, 600); }

TEST_P(PartsShown, APlantedPartLeftOutIsCaught) { expect_planted_fault_caught(21, 300, 150, false, true); }

// At a whole scale with margins above and below, the parts lie below the margin.
INSTANTIATE_TEST_SUITE_P(Sizes, PartsShown,
                         ::testing::Values(WindowSize{"AsLarge", 800, 600}, WindowSize{"TwiceAsLarge", 1600, 1200},
                                           WindowSize{"TwiceWithMarginsAbove", 1600, 1300},
                                           WindowSize{"ThreeTimesAsLarge", 2400, 1800}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shown again at a new size, with no screen run, the window shows what drawing at that size from the
// start shows: the same session played at the new size ends on the same pixels.
struct Resize {
  const char* name;
  WindowSize from, to;
  unsigned seed;
  int polls;
};
std::ostream& operator<<(std::ostream& out, const Resize& resize) {
  return out << resize.from << " to " << resize.to << " after " << resize.polls << " polls";
}

class PictureShownAgain : public IdenticalFrames, public ::testing::WithParamInterface<Resize> {
 protected:
  void TearDown() override {
    IdenticalFrames::TearDown();
    set_frame_view(FrameView{});
  }
  Session session_at(const WindowSize& size, unsigned seed, int polls) {
    set_frame_view(fit_frame(size.width, size.height));
    show_picture_again();
    return session(true, seed, polls);
  }
};

TEST_P(PictureShownAgain, EqualsThePictureDrawnAtThatSizeFromTheStart) {
  const Resize& resize = GetParam();
  const Session direct = session_at(resize.to, resize.seed, resize.polls);
  ASSERT_FALSE(direct.shown.empty());
  session_at(resize.from, resize.seed, resize.polls);
  const ShownAgain again = show_again_at(resize.to.width, resize.to.height);
  EXPECT_NE(again.after, again.before) << "nothing was shown again";
  EXPECT_EQ(again.after, direct.shown.back());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureShownAgain,
    ::testing::Values(Resize{"OneToTwiceInTheMenuOrAScreen", {"", 800, 600}, {"", 1600, 1200}, 31, 150},
                      Resize{"OneToTwiceLater", {"", 800, 600}, {"", 1600, 1200}, 32, 420},
                      Resize{"TwiceToLetterboxed", {"", 1600, 1200}, {"", 1000, 700}, 33, 300},
                      Resize{"LetterboxedBackToOne", {"", 1000, 700}, {"", 800, 600}, 34, 500}),
    [](const auto& info) { return std::string(info.param.name); });

// The same proof through a real window: kept pictures in video memory, batched draws and left-out
// presents on the OpenGL path. The window test e2e/identical_frames_on_display.sh runs it under Xvfb.
class IdenticalFramesOnADisplay : public IdenticalFrames {
 protected:
  void SetUp() override {
    if (!std::getenv("ORVESSA_TEST_DISPLAY")) GTEST_SKIP() << "needs an X display: run by a window test";
    start_allegro_headless();
    window = al_create_display(window_width, window_height);
    ASSERT_NE(window, nullptr);
    // Made with the display current, the frame, the assets and the kept pictures are video bitmaps.
    GameTest::SetUp();
  }
  void TearDown() override {
    if (!window) return;
    GameTest::TearDown();
    al_destroy_display(window);
    window = nullptr;
    set_frame_view(FrameView{});
  }
  int window_width = 800, window_height = 600;
};

TEST_F(IdenticalFramesOnADisplay, AfterEveryPollTheWindowShowsTheStraightforwardPicture) {
  ASSERT_TRUE(al_get_bitmap_flags(frame_buffer) & ALLEGRO_VIDEO_BITMAP);
  expect_identical_sessions(11, 1000);
  use_small_background();
  expect_identical_sessions(12, 1000);
}

// At three times the size, where a press repaints only the tiles it changed, scissored on the display.
class IdenticalFramesOnALargeDisplay : public IdenticalFramesOnADisplay {
 protected:
  void SetUp() override {
    window_width = 2400;
    window_height = 1800;
    IdenticalFramesOnADisplay::SetUp();
    if (!window) return;
    set_frame_view(fit_frame(window_width, window_height));
    show_picture_again();
  }
};

TEST_F(IdenticalFramesOnALargeDisplay, AfterEveryPollTheWindowShowsTheStraightforwardPicture) {
  ASSERT_EQ(al_get_bitmap_width(frame_buffer), 2400);
  expect_identical_sessions(21, 600);
}

// The same through a real window at 1x, 2x and 3x, the window read back from the X server after every
// present: the parts go up through the window system's copy of part of the back buffer.
class PartsOnADisplay : public IdenticalFramesOnADisplay, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void SetUp() override {
    window_width = GetParam().width;
    window_height = GetParam().height;
    IdenticalFramesOnADisplay::SetUp();
    if (!window) return;
    watch_front = true;
    set_frame_view(fit_frame(window_width, window_height));
    show_picture_again();
  }
};

// Fewer polls than in memory: every present reads the whole window back from the X server.
TEST_P(PartsOnADisplay, TheWindowItselfShowsTheStraightforwardPicture) { expect_parts_shown_identical(21, 400); }

TEST_P(PartsOnADisplay, APlantedPartLeftOutIsCaught) { expect_planted_fault_caught(21, 200, 100, false, true); }

INSTANTIATE_TEST_SUITE_P(Sizes, PartsOnADisplay,
                         ::testing::Values(WindowSize{"AsLarge", 800, 600}, WindowSize{"TwiceAsLarge", 1600, 1200},
                                           WindowSize{"ThreeTimesAsLarge", 2400, 1800}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
