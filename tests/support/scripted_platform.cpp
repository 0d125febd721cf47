// The scripted platform that lets a test play the game poll by poll without a screen.
#include "tests/support/scripted_platform.h"

#include <algorithm>
#include <string>

#include "app/desktop/frame_view.h"
#include "app/desktop/presses.h"

// With a display, screen_ stays null and screen() hands out that display's back buffer instead, so
// the code below takes a non-null screen_ to mean a platform that draws in memory.
ScriptedPlatform::ScriptedPlatform(ALLEGRO_DISPLAY* display)
    : display_(display),
      screen_(display ? nullptr : al_create_bitmap(frame_view().window_width, frame_view().window_height)) {}

ScriptedPlatform::~ScriptedPlatform() {
  // The display is not destroyed here; only the bitmaps this class created are.
  if (screen_) al_destroy_bitmap(screen_);
  if (front_) al_destroy_bitmap(front_);
}

namespace {

// Fills a whole picture with one colour, leaving the target as it was.
void fill(ALLEGRO_BITMAP* picture, ALLEGRO_COLOR colour) {
  ALLEGRO_STATE state;
  al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
  al_set_target_bitmap(picture);
  al_clear_to_color(colour);
  al_restore_state(&state);
}

// Copies these boxes of one picture onto another of the same size, pixel for pixel.
void copy_boxes(ALLEGRO_BITMAP* from, ALLEGRO_BITMAP* to, const std::vector<ScreenBox>& boxes) {
  ALLEGRO_STATE state;
  // The blender is saved along with the target because the copy replaces both, and whoever draws
  // next must find them as they were.
  al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
  al_set_target_bitmap(to);
  // Source times one plus target times zero: each pixel replaces the old one, alpha included. An
  // alpha blend would let the earlier front show through translucent pixels.
  al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
  for (const ScreenBox& box : boxes) al_draw_bitmap_region(from, box.x, box.y, box.width, box.height, box.x, box.y, 0);
  al_restore_state(&state);
}

}  // namespace

void ScriptedPlatform::show_parts() {
  shows_parts_ = true;
  // With a display the real window is the front, and a second call keeps the front already made
  // with what it shows.
  if (display_ || front_) return;
  front_ = al_create_bitmap(frame_view().window_width, frame_view().window_height);
  fill(front_, al_map_rgb(0, 0, 0));
}

ScriptedPlatform& ScriptedPlatform::hold(int x, int y, int buttons, int count) {
  // A count of zero or less appends nothing.
  for (int i = 0; i < count; ++i) polls_.push_back({x, y, buttons, false, {}, {}});
  return *this;
}

ScriptedPlatform& ScriptedPlatform::tap(int x, int y, int button) {
  // The buttons stay 0, so the state read from this poll shows no press; only the tapped field
  // carries the click, which read_mouse() passes on separately.
  ScriptedPoll poll{x, y, 0, false, {}, {}};
  poll.tapped = button;
  polls_.push_back(poll);
  return *this;
}

ScriptedPlatform& ScriptedPlatform::wait(int count) {
  // On an empty script the default poll puts the pointer at (0, 0).
  const ScriptedPoll at = polls_.empty() ? ScriptedPoll{} : polls_.back();
  return hold(at.x, at.y, 0, count);
}

ScriptedPlatform& ScriptedPlatform::escape(int count) {
  const ScriptedPoll at = polls_.empty() ? ScriptedPoll{} : polls_.back();
  for (int i = 0; i < count; ++i) polls_.push_back({at.x, at.y, 0, true, {}, {}});
  return *this;
}

ScriptedPlatform& ScriptedPlatform::press(int key, unsigned modifiers, int held_polls) {
  const ScriptedPoll at = polls_.empty() ? ScriptedPoll{} : polls_.back();
  // The key is held in each of these polls, but the press itself is queued with the first alone:
  // held_polls = 3 gives three polls with the key down and one KeyStroke.
  for (int i = 0; i < std::max(1, held_polls); ++i) {
    ScriptedPoll poll{at.x, at.y, 0, false, {}, {key}};
    if (i == 0) poll.presses.push_back({key, modifiers, false});
    polls_.push_back(poll);
  }
  return *this;
}

bool ScriptedPlatform::next_key_press(KeyStroke& press) {
  if (pending_presses_.empty()) return false;
  press = pending_presses_.front();
  pending_presses_.pop_front();
  return true;
}

void ScriptedPlatform::read_mouse(ALLEGRO_MOUSE_STATE& state) {
  // The check comes before any change, so a throw leaves the time and the queued presses alone.
  // With three polls scripted, the fourth read throws and reports 4 against 3.
  if (next_ >= polls_.size())
    throw ScriptRanOut("the game polled the mouse " + std::to_string(next_ + 1) + " times; the script has " +
                       std::to_string(polls_.size()));
  // A copy, not a reference: on_poll may append to the script, and a growing vector moves its
  // elements. read_keyboard() also reads this copy later.
  last_ = polls_[next_++];
  pending_presses_.insert(pending_presses_.end(), last_.presses.begin(), last_.presses.end());
  elapsed += poll_seconds;
  state = ALLEGRO_MOUSE_STATE{};
  state.x = last_.x;
  state.y = last_.y;
  state.buttons = last_.buttons;
  if (last_.tapped) note_press_between_polls(last_.tapped, last_.x, last_.y);
  // Called last, when next_ already counts this poll, so the first call gets 1. A press_now() made
  // inside it queues behind the poll's own presses.
  if (on_poll) on_poll(next_);
}

void ScriptedPlatform::read_keyboard(ALLEGRO_KEYBOARD_STATE& state) {
  state = ALLEGRO_KEYBOARD_STATE{};
  // The state keeps one bit per key, 32 to a word: key 40 is bit 8 of word 1. Or-ing lets Escape
  // and the held keys add up.
  if (last_.escape) state.__key_down__internal__[ALLEGRO_KEY_ESCAPE / 32] |= 1u << (ALLEGRO_KEY_ESCAPE % 32);
  for (const int key : last_.held) state.__key_down__internal__[key / 32] |= 1u << (key % 32);
}

bool ScriptedPlatform::still_shows(PictureName asked, PictureName shown, double seconds_on_show) {
  // A planted skip is used up only when the names differ; asking again for the picture on show
  // leaves the count alone.
  if (asked != shown && wrong_skips_ > 0) {
    --wrong_skips_;
    return true;
  }
  return Platform::still_shows(asked, shown, seconds_on_show);
}

long ScriptedPlatform::sleep_through_idle_passes(double) {
  if (!sleeps) return -1;
  if (on_sleep) on_sleep();
  return 0;
}

void ScriptedPlatform::rest(double seconds) {
  rests.push_back(seconds);
  rested += seconds;
}

void ScriptedPlatform::target_screen() {
  // A window the test has resized gets a screen of its new size, black as a new window.
  const FrameView& view = frame_view();
  // The old bitmap and its pixels go, so a pointer taken from screen() before a resize must not be
  // kept.
  if (screen_ &&
      (al_get_bitmap_width(screen_) != view.window_width || al_get_bitmap_height(screen_) != view.window_height)) {
    al_destroy_bitmap(screen_);
    screen_ = al_create_bitmap(view.window_width, view.window_height);
  }
  al_set_target_bitmap(screen());
}

void ScriptedPlatform::present() {
  ++presents;
  // This must run before the flip and the scribbling below, while screen() still holds the
  // finished picture; on_shown runs after them, when front() is up to date.
  if (on_present) on_present(presents);
  if (display_) al_flip_display();
  if (front_ && screen_) {
    const int width = al_get_bitmap_width(screen_), height = al_get_bitmap_height(screen_);
    // A window resized since gets a front of its new size.
    if (al_get_bitmap_width(front_) != width || al_get_bitmap_height(front_) != height) {
      al_destroy_bitmap(front_);
      front_ = al_create_bitmap(width, height);
    }
    copy_boxes(screen_, front_, {{0, 0, width, height}});
    // What a swap leaves in the back buffer: a colour no picture of the game has.
    fill(screen_, al_map_rgb(255, 0, 255));
  }
  if (on_shown) on_shown();
}

bool ScriptedPlatform::present_part(const std::vector<ScreenBox>& boxes) {
  if (!shows_parts_) return false;
  if (display_) {
    if (!present_window_part(display_, boxes)) return false;
  } else {
    // After a resize the front keeps its old size until the next whole present() replaces it, and
    // boxes alone could not fill a new one. Returning false here leaves the counters and callbacks
    // untouched.
    if (!front_ || al_get_bitmap_width(front_) != al_get_bitmap_width(screen_) ||
        al_get_bitmap_height(front_) != al_get_bitmap_height(screen_))
      return false;
    copy_boxes(screen_, front_, boxes);
  }
  ++presents;
  ++parts;
  // The back buffer is not scribbled over after a part, so without a display the callback still
  // finds the picture there.
  if (on_present) on_present(presents);
  if (on_shown) on_shown();
  return true;
}

void ScriptedPlatform::play_click(float gain, float pan, float speed) { clicks.push_back({gain, pan, speed}); }
