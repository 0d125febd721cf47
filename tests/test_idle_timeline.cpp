// Sleeping through idle passes is only a shortcut: the same input at the same moments must give the
// same pictures at the same moments, the same clicks and the same rand() draws as passing every
// millisecond. Time here is scripted in whole microseconds, so both sessions see exactly the same clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "app/desktop/platform.h"
#include "app/drawing/picture_reuse.h"
#include "app/game.h"
#include "app/screens.h"
#include "board/board.h"
#include "tests/support/game_fixture.h"
#include "tests/support/random_player.h"

namespace {

using Micros = long long;

Micros micros(double seconds) { return std::llround(seconds * 1e6); }

struct Input {
  Micros from;  // this input holds from this moment until the next one
  int x, y, buttons;
  bool escape;
  bool same_as(const Input& other) const {
    return x == other.x && y == other.y && buttons == other.buttons && escape == other.escape;
  }
};

struct Shown {
  Micros at;
  uint64_t picture;
  bool operator==(const Shown&) const = default;
};

uint64_t picture_hash(ALLEGRO_BITMAP* bitmap) {
  ALLEGRO_LOCKED_REGION* region = al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
  uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < al_get_bitmap_height(bitmap); ++y) {
    const auto* row = static_cast<const uint8_t*>(region->data) + y * region->pitch;
    for (int i = 0; i < 4 * al_get_bitmap_width(bitmap); ++i) hash = (hash ^ row[i]) * 1099511628211ull;
  }
  al_unlock_bitmap(bitmap);
  return hash;
}

// The input follows a timeline; each poll takes 300 us besides the rests. A sleeping platform knows
// the timeline, so it wakes exactly when the pass that first sees the next change would poll, or,
// like the real window, earlier with nothing to report once `wake_after` has gone by (0: never).
class TimelinePlatform final : public Platform {
 public:
  TimelinePlatform(std::vector<Input> timeline, Micros end, bool sleeps, Micros wake_after)
      : timeline_(std::move(timeline)),
        end_(end),
        sleeps_(sleeps),
        wake_after_(wake_after),
        screen_(al_create_bitmap(800, 600)) {
    al_set_target_bitmap(screen_);
    al_clear_to_color(al_map_rgb(0, 0, 0));
  }
  ~TimelinePlatform() override { al_destroy_bitmap(screen_); }

  void read_mouse(ALLEGRO_MOUSE_STATE& state) override {
    if (clock_ >= end_) throw ScriptRanOut("the timeline is over");
    polled_at_ = clock_;
    last_ = input_at(clock_);
    clock_ += poll_micros;
    state = ALLEGRO_MOUSE_STATE{};
    state.x = last_.x;
    state.y = last_.y;
    state.buttons = last_.buttons;
    ++polls;
  }
  void read_keyboard(ALLEGRO_KEYBOARD_STATE& state) override {
    state = ALLEGRO_KEYBOARD_STATE{};
    if (last_.escape) state.__key_down__internal__[ALLEGRO_KEY_ESCAPE / 32] |= 1u << (ALLEGRO_KEY_ESCAPE % 32);
  }
  void rest(double seconds) override { clock_ += micros(seconds); }
  void target_screen() override { al_set_target_bitmap(screen_); }
  void present() override { shown.push_back({clock_, picture_hash(screen_)}); }
  void play_click(float gain, float, float speed) override {
    clicks.push_back({clock_, static_cast<uint64_t>(gain * 100 + speed * 10)});
  }
  double now() override { return static_cast<double>(clock_) / 1e6; }
  // Like the real window: exposes are reported, so a kept picture is never shown anew by the clock.
  double picture_refresh_seconds() override { return 1e9; }

  long sleep_through_idle_passes(double pass_seconds) override {
    if (!sleeps_) return -1;
    ++sleeps;
    const Micros pass = micros(pass_seconds);
    const Input& now = input_at(polled_at_);
    Micros change = end_;
    for (const Input& input : timeline_)
      if (input.from > polled_at_ && !input.same_as(now)) {
        change = std::min(input.from, end_);
        break;
      }
    if (wake_after_ > 0 && polled_at_ + wake_after_ < change) {
      change = polled_at_ + wake_after_;
      ++timed_out;
    }
    // The first pass to see the change polls at polled_at + k * pass; the k - 1 before it are slept.
    const Micros k = std::max<Micros>(1, (change - polled_at_ + pass - 1) / pass);
    clock_ = polled_at_ + k * pass;

    return static_cast<long>(k - 1);
  }

  std::vector<Shown> shown;
  std::vector<Shown> clicks;
  long polls = 0;
  long sleeps = 0;
  long timed_out = 0;

 private:
  static constexpr Micros poll_micros = 300;

  const Input& input_at(Micros t) const {
    size_t i = 0;
    while (i + 1 < timeline_.size() && timeline_[i + 1].from <= t) ++i;
    return timeline_[i];
  }

  std::vector<Input> timeline_;
  Micros end_;
  bool sleeps_;
  Micros wake_after_;
  Micros clock_ = 0;
  Micros polled_at_ = 0;
  Input last_{};
  ALLEGRO_BITMAP* screen_;
};

// A player who acts in short bursts and then leaves the game alone for a while: moves, presses and
// releases over the places that matter, with pauses from a few milliseconds to a few seconds.
// Tiles of the saved layout are pressed often, so pairs of them do get removed.
std::vector<Input> random_timeline(unsigned seed, Micros end, const std::vector<int>& tiles) {
  std::mt19937 rng(seed);
  auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  // First the story of one game on the saved layout: entry 3, a pause, one tile, a pause, the other.
  auto centre = [](int cell) { return Point{cell_x[cell] + 30, cell_y[cell] + 22}; };
  const Point a = centre(tiles[0]), b = centre(tiles[1]);
  std::vector<Input> timeline{{0, 0, 0, 0, false},
                              {100'000, 560, 272, 0, false},
                              {150'000, 560, 272, 1, false},
                              {170'000, 560, 272, 0, false},
                              {900'000, a.x, a.y, 0, false},
                              {1'400'000, a.x, a.y, 1, false},
                              {1'420'000, a.x, a.y, 0, false},
                              {2'100'000, b.x, b.y, 0, false},
                              {2'700'000, b.x, b.y, 1, false},
                              {2'720'000, b.x, b.y, 0, false}};
  Micros at = 6'000'000;
  while (at < end) {
    Point place = random_place(rng);
    if (pick(0, 3) == 0) {
      const int cell = tiles[pick(0, static_cast<int>(tiles.size()) - 1)];
      place = {cell_x[cell] + 30, cell_y[cell] + 22};
    }
    const int roll = pick(0, 99);
    const int buttons = roll < 55 ? 0 : roll < 95 ? 1 : 2;
    at += pick(0, 9) < 8 ? pick(1, 40) * 1000 : pick(200, 1500) * 1000;
    timeline.push_back({at, place.x, place.y, buttons, pick(0, 199) == 0});
    if (buttons != 0) {
      // The press ends where it began, after a few passes.
      at += pick(2, 30) * 1000;
      timeline.push_back({at, place.x, place.y, 0, false});
    }
  }
  return timeline;
}

struct Session {
  std::vector<Shown> shown, clicks;
  int next_draw;
  long polls, sleeps, timed_out;
};

class IdleTimeline : public GameTest {
 protected:
  Session session(const std::vector<Input>& timeline, Micros end, bool sleeps, Micros wake_after = 0) {
    TimelinePlatform platform(timeline, end, sleeps, wake_after);
    set_platform(&platform);
    forget_kept_pictures();
    std::srand(7);
    std::fill(std::begin(cell_occupied), std::end(cell_occupied), 0);
    std::fill(std::begin(cell_face), std::end(cell_face), 0);
    menu_choice = 0;
    mouse_state = {};
    keyboard_state = {};
    al_set_target_bitmap(frame_buffer);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    try {
      for (;;) {
        UserLayoutProbe probe;
        main_menu(probe);
      }
    } catch (const ScriptRanOut&) {
    }
    Session result{platform.shown, platform.clicks, std::rand(), platform.polls, platform.sleeps, platform.timed_out};
    set_platform(script);
    return result;
  }
};

TEST_F(IdleTimeline, SleepingThroughIdlePassesChangesNoPictureClickOrDraw) {
  // A saved layout of two tiles apart: one pair, dealt the same face, both free.
  const std::vector<int> tiles = {cell_index(0, 2, 2), cell_index(0, 5, 8)};
  write_layout("data0.map", tiles);

  size_t clicks = 0;
  for (const unsigned seed : {2u, 3u}) {
    const Micros end = 20'000'000;
    const std::vector<Input> timeline = random_timeline(seed, end, tiles);
    const Session awake = session(timeline, end, false);
    const Session asleep = session(timeline, end, true);
    ASSERT_GT(awake.shown.size(), 20u) << "seed " << seed << ": the session went through few pictures";
    clicks += awake.clicks.size();
    EXPECT_EQ(awake.sleeps, 0);
    // The shortcut was really taken: most passes were slept through.
    EXPECT_GT(asleep.sleeps, 20) << "seed " << seed;
    EXPECT_LT(asleep.polls * 4, awake.polls) << "seed " << seed;

    const size_t same =
        std::mismatch(awake.shown.begin(), awake.shown.end(), asleep.shown.begin(), asleep.shown.end()).first -
        awake.shown.begin();
    EXPECT_EQ(same, awake.shown.size()) << "seed " << seed << ": the pictures part after " << same << " presents, at "
                                        << (same < awake.shown.size() ? awake.shown[same].at : -1) << " us";
    EXPECT_EQ(awake.shown.size(), asleep.shown.size()) << "seed " << seed;
    EXPECT_EQ(awake.clicks, asleep.clicks) << "seed " << seed;
    EXPECT_EQ(awake.next_draw, asleep.next_draw) << "seed " << seed << ": rand() stands elsewhere";
  }
  EXPECT_GT(clicks, 0u) << "no pair was ever removed: the sessions never tested a click";
}

// A sleep may end with nothing to report: every few seconds, and every tenth of a second while a click
// still sounds. The passes after such a wake-up are as long as those before it, so a long think on
// the play screen still moves the generator exactly as far as passing every millisecond does.
TEST_F(IdleTimeline, WakingWithNothingToReportKeepsTheGeneratorInStep) {
  const std::vector<int> tiles = {cell_index(0, 2, 2), cell_index(0, 5, 8)};
  write_layout("data0.map", tiles);
  // Into the saved layout, then a 12 s think over the board, a pair taken, and a 3 s think after it.
  const Point a{cell_x[tiles[0]] + 30, cell_y[tiles[0]] + 22}, b{cell_x[tiles[1]] + 30, cell_y[tiles[1]] + 22};
  const std::vector<Input> timeline{{0, 0, 0, 0, false},
                                    {100'000, 560, 272, 0, false},
                                    {150'000, 560, 272, 1, false},
                                    {170'000, 560, 272, 0, false},
                                    {300'000, 400, 500, 0, false},
                                    {12'300'000, a.x, a.y, 0, false},
                                    {12'400'000, a.x, a.y, 1, false},
                                    {12'420'000, a.x, a.y, 0, false},
                                    {12'500'000, b.x, b.y, 0, false},
                                    {12'600'000, b.x, b.y, 1, false},
                                    {12'620'000, b.x, b.y, 0, false}};
  const Micros end = 16'000'000;
  const Session awake = session(timeline, end, false);
  ASSERT_FALSE(awake.clicks.empty()) << "the pair was not taken";
  for (const Micros wake_after : {Micros{5'000'000}, Micros{100'000}}) {
    const Session asleep = session(timeline, end, true, wake_after);
    EXPECT_GE(asleep.timed_out, 2) << "waking every " << wake_after << " us: no sleep ran out";
    EXPECT_LT(asleep.polls * 4, awake.polls) << "waking every " << wake_after << " us";
    EXPECT_EQ(awake.next_draw, asleep.next_draw) << "waking every " << wake_after << " us: rand() stands elsewhere";
    EXPECT_EQ(awake.shown, asleep.shown) << "waking every " << wake_after << " us";
    EXPECT_EQ(awake.clicks, asleep.clicks) << "waking every " << wake_after << " us";
  }
}

}  // namespace
