// Frame costs in a real window: the redrawn play frame on a full heap, frames that present an
// unchanged picture, the editor and the menu, each beside the floor of one copy and flip; and the wait
// from the release of a held press to the next picture shown.
// Run under an X server (bench/run.sh starts Xvfb).
#include <benchmark/benchmark.h>

#include <allegro5/allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/platform.h"
#include "app/drawing/canvas.h"
#include "app/game.h"
#include "app/keys.h"
#include "app/screens.h"
#include "bench/shown_size.h"
#include "board/board.h"
#include "play/play_screen.h"

namespace {

// The real screen and time, but a mouse that holds still where the benchmark puts it, no rests
// (we measure the work of a frame, not the pacing), and Escape once the benchmark has enough frames.
class BenchPlatform final : public Platform {
 public:
  BenchPlatform(benchmark::State& state, int x, int y, int buttons, std::function<void()> each_poll = {})
      : state_(state), x_(x), y_(y), buttons_(buttons), each_poll_(std::move(each_poll)) {}
  // The pointer jumps between (x, y) and this place at every poll, so that each frame shows a new picture.
  void alternate_with(int x, int y) { other_ = {x, y}; }
  // Tab is pressed at every poll: the keys' ring moves to the next free tile in each frame.
  void press_tab_each_poll() { tabs_ = true; }
  // The buttons are down at every other poll only: a press, a release, a press...
  void press_every_other_poll() { every_other_ = true; }
  // The player hears the game: every sentence goes to the speaker, which here only counts them.
  void hear_the_game() { speaking_ = true; }
  bool speaking() override { return speaking_; }
  // As the game's own, the speaker takes sentences only while the player hears the game.
  void say_aloud(const std::string& sentence) override { said_ += speaking_ && !sentence.empty(); }
  long said() const { return said_; }
  // Called as the screen has returned, before the platform goes.
  std::function<void()> on_leaving;
  bool next_key_press(KeyStroke& press) override {
    if (!tab_waiting_) return false;
    tab_waiting_ = false;
    press = {ALLEGRO_KEY_TAB, 0, false};
    return true;
  }
  void read_mouse(ALLEGRO_MOUSE_STATE& out) override {
    out = ALLEGRO_MOUSE_STATE{};
    out.x = x_;
    out.y = y_;
    if (other_ && polls_++ % 2) {
      out.x = other_->first;
      out.y = other_->second;
    }
    out.buttons = every_other_ && polls_++ % 2 == 0 ? 0 : buttons_;
    tab_waiting_ = tabs_;
    // One mouse poll per frame: each poll is one iteration of the benchmark.
    if (!done_ && !state_.KeepRunning()) done_ = true;
    if (each_poll_) each_poll_();
  }
  void read_keyboard(ALLEGRO_KEYBOARD_STATE& out) override { out = ALLEGRO_KEYBOARD_STATE{}; }
  // The benchmark leaves each screen as a player closing the window would.
  bool window_asked_to_close() override { return done_; }
  void rest(double) override {}
  void target_screen() override { al_set_target_backbuffer(display); }
  void present() override { al_flip_display(); }
  // As the game's window shows a part.
  bool present_part(const std::vector<ScreenBox>& boxes) override { return present_window_part(display, boxes); }
  void play_click(float, float, float) override {}
  double now() override { return al_get_time(); }

 private:
  benchmark::State& state_;
  int x_, y_, buttons_;
  std::optional<std::pair<int, int>> other_;
  long polls_ = 0;
  std::function<void()> each_poll_;
  bool done_ = false;
  bool tabs_ = false;
  bool tab_waiting_ = false;
  bool every_other_ = false;
  bool speaking_ = false;
  long said_ = 0;
};

// How a screen's platform differs from a still mouse: set on the platform before the screen runs.
using PlatformSetup = std::function<void(BenchPlatform&)>;

// Runs a screen routine with the mouse held still; the routine's frames are the iterations.
template <typename Screen>
void run_screen(benchmark::State& state, Screen screen, int x, int y, int buttons, std::function<void()> each_poll = {},
                std::optional<std::pair<int, int>> other_place = {}, bool tab_each_poll = false,
                const PlatformSetup& setup = {}) {
  BenchPlatform platform(state, x, y, buttons, std::move(each_poll));
  if (other_place) platform.alternate_with(other_place->first, other_place->second);
  if (tab_each_poll) platform.press_tab_each_poll();
  if (setup) setup(platform);
  set_platform(&platform);
  mouse_state = ALLEGRO_MOUSE_STATE{};
  keyboard_state = ALLEGRO_KEYBOARD_STATE{};
  screen();
  if (platform.on_leaving) platform.on_leaving();
  // The next benchmark starts as a mouse player would: no ring.
  reset_keys();
  set_platform(nullptr);
  al_set_target_backbuffer(display);
}

void fill_board() { std::fill(std::begin(cell_occupied), std::end(cell_occupied), 1); }

// The floor: copy the finished frame (at the size it is shown) to the back buffer and flip, nothing else.
void BM_floor_copy_and_flip(benchmark::State& state) {
  // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark loop variable only counts the runs.
  for (auto _ : state) {
    al_set_target_backbuffer(display);
    al_draw_bitmap(frame_buffer, frame_view().left, frame_view().top, 0);
    al_flip_display();
  }
}
BENCHMARK(BM_floor_copy_and_flip)->Unit(benchmark::kMillisecond);

// Every tile of the heap shows another face in every frame, as after a shuffle or a new deal: nothing
// of the picture before can be kept, and the whole heap is painted.
void change_every_face() {
  for (int32_t& face : cell_face) face = face % 28 + 1;
}

// The play screen on all 756 cells with the primary button held over empty board: every frame redrawn
// with every face changed, and painted whole as a frame that is shown (frame_buffer is painted only
// once something shows it).
void BM_play_redrawn_full_heap(benchmark::State& state) {
  fill_board();
  menu_choice = 2;
  run_screen(state, play_game, 790, 590, 1, [] {
    change_every_face();
    paint_frame_buffer();
  });
}
BENCHMARK(BM_play_redrawn_full_heap)->Unit(benchmark::kMillisecond);

// The same with recording off: what the picture would cost if it could never be drawn again at
// another scale. The game records; this is the floor of recording.
void BM_play_redrawn_full_heap_unrecorded(benchmark::State& state) {
  fill_board();
  menu_choice = 2;
  record_calls = false;
  run_screen(state, play_game, 790, 590, 1, change_every_face);
  record_calls = true;
}
BENCHMARK(BM_play_redrawn_full_heap_unrecorded)->Unit(benchmark::kMillisecond);

// The same passes as the game runs them while a button is held on the board: each is redrawn, but the
// window shows that picture already, so nothing shows it and it is recorded, never painted.
void BM_play_held_press(benchmark::State& state) {
  fill_board();
  menu_choice = 2;
  run_screen(state, play_game, 790, 590, 1);
}
BENCHMARK(BM_play_held_press)->Unit(benchmark::kMillisecond);

// A player pressing one free tile again and again: each press is held for some polls, then let go for
// one, the least the game needs to see the release before it takes the next press, which selects the
// tile or drops it. The window refreshes as the game's own does: never while the picture on show stays.
// An iteration is one release: the time from the poll that lets go to the next picture shown.
class PressCyclePlatform final : public Platform {
 public:
  PressCyclePlatform(benchmark::State& state, int x, int y) : state_(state), x_(x), y_(y) {}
  void read_mouse(ALLEGRO_MOUSE_STATE& out) override {
    out = ALLEGRO_MOUSE_STATE{};
    out.x = x_;
    out.y = y_;
    const long poll = polls_++;
    // The first polls with nothing held: the play screen shows its first picture.
    if (poll < settling_polls) return;
    if ((poll - settling_polls) % (held_polls + 1) != 0) {
      out.buttons = 1;
      if (!awaiting_picture_) ++held_passes_;
      return;
    }
    if (awaiting_picture_) {
      // A whole press came and went with nothing shown: its selection would never have been seen.
      state_.SkipWithError("a release was followed by no picture before the next release");
      done_ = true;
      return;
    }
    if (shown_at_ > 0) held_seconds_ += al_get_time() - shown_at_;
    if (done_ || !state_.KeepRunning()) {
      done_ = true;
      return;
    }
    released_at_ = al_get_time();
    awaiting_picture_ = true;
  }
  void read_keyboard(ALLEGRO_KEYBOARD_STATE& out) override { out = ALLEGRO_KEYBOARD_STATE{}; }
  bool window_asked_to_close() override { return done_; }
  void rest(double) override {}
  void target_screen() override { al_set_target_backbuffer(display); }
  void present() override {
    al_flip_display();
    shown();
  }
  bool present_part(const std::vector<ScreenBox>& boxes) override {
    if (!present_window_part(display, boxes)) return false;
    shown();
    return true;
  }
  void play_click(float, float, float) override {}
  double now() override { return al_get_time(); }
  double picture_refresh_seconds() override { return std::numeric_limits<double>::infinity(); }

  // Frames painted, and held passes, a second of the holds after each press's own picture. The passes
  // here do not rest, so the game, whose passes rest, paints no more a second than this.
  double painted_per_second_held() const { return held_seconds_ > 0 ? painted_while_held_ / held_seconds_ : 0; }
  double held_passes_per_second() const { return held_seconds_ > 0 ? held_passes_ / held_seconds_ : 0; }

 private:
  // A picture has gone up to the window, whole or in part.
  void shown() {
    const double now = al_get_time();
    if (awaiting_picture_) {
      state_.SetIterationTime(now - released_at_);
      awaiting_picture_ = false;
      shown_at_ = now;
    } else if (shown_at_ > 0) {
      ++painted_while_held_;
    }
  }

  static constexpr long settling_polls = 10;
  static constexpr long held_polls = 300;
  benchmark::State& state_;
  int x_, y_;
  long polls_ = 0;
  bool done_ = false;
  bool awaiting_picture_ = false;
  double released_at_ = 0, shown_at_ = 0, held_seconds_ = 0;
  double painted_while_held_ = 0, held_passes_ = 0;
};

// The release of a press held on the top tile of the full heap's left end, a free one, to the next
// picture on show: the press that follows at once, which the heap is drawn anew for, with its mark.
void BM_release_to_shown_picture(benchmark::State& state) {
  fill_board();
  menu_choice = 2;
  const int cell = cell_index(board_layers - 1, 0, 0);
  PressCyclePlatform platform(state, cell_x[cell] + 30, cell_y[cell] + 22);
  set_platform(&platform);
  mouse_state = ALLEGRO_MOUSE_STATE{};
  keyboard_state = ALLEGRO_KEYBOARD_STATE{};
  play_game();
  reset_keys();
  set_platform(nullptr);
  al_set_target_backbuffer(display);
  state.counters["painted_per_s_held"] = platform.painted_per_second_held();
  state.counters["held_passes_per_s"] = platform.held_passes_per_second();
}
BENCHMARK(BM_release_to_shown_picture)->UseManualTime()->Unit(benchmark::kMillisecond);

// 10,000 frames of play, the heap changing in every one: the recorded lists hold as much at the
// end as after the first thousand (counters in kB).
void BM_recorded_lists_through_play(benchmark::State& state) {
  fill_board();
  menu_choice = 2;
  long frames = 0;
  double after_1000 = 0, peak = 0;
  auto held_kb = [] {
    const RecordedSize size = recorded_size();
    return static_cast<double>(size.calls * sizeof(DrawCall) + size.text_bytes + size.raster_pixels * 4) / 1024;
  };
  run_screen(state, play_game, 790, 590, 1, [&] {
    cell_face[0] = cell_face[0] % 28 + 1;
    ++frames;
    if (frames == 1000) after_1000 = held_kb();
    if (frames > 1000) peak = std::max(peak, held_kb());
  });
  state.counters["after_1000_kb"] = after_1000;
  state.counters["peak_after_kb"] = peak;
  state.counters["frames"] = static_cast<double>(frames);
}

// The same, with the heap different in every frame: the face of the bottom corner tile (hidden
// under the tile above) changes, so no picture of the board can be reused and all of it is drawn.
void BM_play_redrawn_heap_changes(benchmark::State& state) {
  fill_board();
  menu_choice = 2;
  run_screen(state, play_game, 790, 590, 1, [] { cell_face[0] = cell_face[0] % 28 + 1; });
}
BENCHMARK(BM_play_redrawn_heap_changes)->Unit(benchmark::kMillisecond);

// The play screen with nothing held and the pointer off the toolbar: the picture stays as it was, and
// the window shows it already, so the frame neither copies nor flips it (but every 250 ms).
void BM_play_unchanged(benchmark::State& state) {
  fill_board();
  menu_choice = 2;
  run_screen(state, play_game, 790, 590, 0);
}
BENCHMARK(BM_play_unchanged)->Unit(benchmark::kMillisecond);

// --- What the game tells, beside what a pass costs without it ----------------------------------------
// The telling runs in every pass, key or none, and finds what changed by comparing with what it told last:
// a player on the mouse who does not hear the game pays for that comparison alone. Each pass with speech
// off stands beside the same passes with speech on, where every change is said; the counter says how many
// sentences a pass sent to the speaker.

// The full heap on the play screen with the pointer at (x, y) and these buttons, the platform set up so.
void telling_passes(benchmark::State& state, int x, int y, int buttons, const PlatformSetup& setup) {
  fill_board();
  menu_choice = 2;
  long said = 0;
  run_screen(state, play_game, x, y, buttons, {}, {}, false, [&](BenchPlatform& platform) {
    setup(platform);
    platform.on_leaving = [&said, &platform] { said = platform.said(); };
  });
  state.counters["said_per_pass"] =
      static_cast<double>(said) / static_cast<double>(std::max<long>(1, state.iterations()));
}

// The unchanged pass (BM_play_unchanged): nothing new, so nothing to say, with speech off and on.
void BM_telling_unchanged_speech_off(benchmark::State& state) {
  telling_passes(state, 790, 590, 0, [](auto&) {});
}
BENCHMARK(BM_telling_unchanged_speech_off)->Unit(benchmark::kMicrosecond);
void BM_telling_unchanged_speech_on(benchmark::State& state) {
  telling_passes(state, 790, 590, 0, [](BenchPlatform& platform) { platform.hear_the_game(); });
}
BENCHMARK(BM_telling_unchanged_speech_on)->Unit(benchmark::kMicrosecond);

// The mouse pressing the top tile of the full heap's left end, a free one, at every other pass: each press
// selects it or drops it, and the pass after tells so. No key; speech off, then on.
int left_end_x() { return cell_x[cell_index(board_layers - 1, 0, 0)] + 30; }
int left_end_y() { return cell_y[cell_index(board_layers - 1, 0, 0)] + 22; }
void BM_telling_selecting_speech_off(benchmark::State& state) {
  telling_passes(state, left_end_x(), left_end_y(), 1,
                 [](BenchPlatform& platform) { platform.press_every_other_poll(); });
}
BENCHMARK(BM_telling_selecting_speech_off)->Unit(benchmark::kMicrosecond);
void BM_telling_selecting_speech_on(benchmark::State& state) {
  telling_passes(state, left_end_x(), left_end_y(), 1, [](BenchPlatform& platform) {
    platform.press_every_other_poll();
    platform.hear_the_game();
  });
}
BENCHMARK(BM_telling_selecting_speech_on)->Unit(benchmark::kMicrosecond);

// The telling alone, as a pass with nothing new runs it on the full heap: what it costs every pass.
void BM_telling_alone(benchmark::State& state) {
  fill_board();
  GameState game;
  game.first_frame = false;
  game.tile_count = cell_count;
  game.told_deal = true;
  BenchPlatform platform(state, 0, 0, 0);
  set_platform(&platform);
  while (state.KeepRunning()) {
    tell_changes(game);
    benchmark::DoNotOptimize(game.told_history);
  }
  set_platform(nullptr);
  state.counters["said_per_pass"] = 0;
}
BENCHMARK(BM_telling_alone)->Unit(benchmark::kMicrosecond);

// The keys' ring on the full heap, moving to the next free tile at every poll: every frame is redrawn
// with the ring, to set beside the redrawn frame without it. While no key is pressed the frames above
// are untouched: the ring costs nothing.
void BM_play_focus_ring_moving(benchmark::State& state) {
  fill_board();
  menu_choice = 2;
  run_screen(state, play_game, 790, 590, 0, {}, {}, true);
}
BENCHMARK(BM_play_focus_ring_moving)->Unit(benchmark::kMillisecond);

// An editor frame whose picture changes: the pointer goes on and off the clear button, so every frame
// is drawn and presented. Six layers shown would need clicks, so this is its one-layer view.
void BM_editor_frame(benchmark::State& state) { run_screen(state, layout_editor, 790, 590, 0, {}, std::pair{295, 20}); }
BENCHMARK(BM_editor_frame)->Unit(benchmark::kMillisecond);

// The editor with nothing moving: it keeps its picture, which the window already shows.
void BM_editor_idle(benchmark::State& state) { run_screen(state, layout_editor, 790, 590, 0); }
BENCHMARK(BM_editor_idle)->Unit(benchmark::kMillisecond);

// A menu pass with the pointer over no entry: the picture on show stays, so the pass only polls.
void BM_menu_pass(benchmark::State& state) {
  run_screen(
      state,
      [] {
        UserLayoutProbe probe;
        main_menu(probe);
      },
      100, 580, 0);
}
BENCHMARK(BM_menu_pass)->Unit(benchmark::kMillisecond);

// Fewer frames for the smoke run of the test command.
long play_frames() {
  const char* frames = std::getenv("ORVESSA_BENCH_PLAY_FRAMES");
  return frames ? std::max(1100L, std::atol(frames)) : 10'000;
}
BENCHMARK(BM_recorded_lists_through_play)->Iterations(play_frames())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  init_game();
  show_at_bench_window_size();
  compute_cell_positions();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  tear_down();
  return 0;
}
