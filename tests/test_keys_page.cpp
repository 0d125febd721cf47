// The keys page: one list of every key, opened by F1 from every screen, stepped and read aloud, and closed
// by F1 or Escape back to the screen as it was left; the list against the keys the screens answer and
// against the README and the manual page; every line of it on the page in every language; and the
// toolbar's key letters, shown only with the ring.
#include <gtest/gtest.h>

#include <allegro5/allegro_font.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/keys.h"
#include "app/keys_page.h"
#include "app/screens.h"
#include "app/words/key_list.h"
#include "app/words/speech_lines.h"
#include "app/words/text_places.h"
#include "app/words/texts.h"
#include "board/board.h"
#include "board/layout_file.h"
#include "board/toolbars.h"
#include "play/play_screen.h"
#include "tests/support/game_fixture.h"
#include "tests/support/languages.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> shipped_codes() {
  std::vector<std::string> codes{"en"};
  std::ifstream in(fs::path(ORVESSA_SOURCE_DIR) / "po" / "LINGUAS");
  for (std::string code; std::getline(in, code);)
    if (!code.empty() && code[0] != '#') codes.push_back(code);
  return codes;
}

// The screen's pixels, to tell whether two pictures are the same.
std::vector<uint32_t> pixels_of(ALLEGRO_BITMAP* bitmap) {
  const int w = al_get_bitmap_width(bitmap), h = al_get_bitmap_height(bitmap);
  std::vector<uint32_t> all(static_cast<size_t>(w) * static_cast<size_t>(h));
  ALLEGRO_LOCKED_REGION* region = al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
  for (int y = 0; y < h; ++y) {
    const auto* row = static_cast<const uint32_t*>(region->data) + static_cast<ptrdiff_t>(y) * (region->pitch / 4);
    std::copy(row, row + w, all.begin() + static_cast<ptrdiff_t>(y) * w);
  }
  al_unlock_bitmap(bitmap);
  return all;
}

class KeysPage : public GameTest {
 protected:
  void TearDown() override {
    use_language("en");
    GameTest::TearDown();
  }
  // Presses each key in a poll of its own, with three still polls after it.
  void press_all(const std::vector<int>& keys) {
    for (const int key : keys) script->press(key).wait(3);
  }
};

// --- Opened, stepped, read and closed from every screen ------------------------------------------

struct PageWords {
  const char* code;
  // Said on opening, then at Down, Down, End, Home and Page Down.
  std::vector<std::string> said;
};

const PageWords page_words[] = {
    {"en",
     {"Keys of every screen. On every screen", "F1: this list of keys", "F11: full screen, or back to a window",
      "F1, Escape: back to where you were", "On every screen", "Main menu"}},
    {"de",
     {"Tasten aller Bildschirme. Auf jedem Bildschirm", "F1: diese Tastenliste",
      "F11: Vollbild oder zurück ins Fenster", "F1, Escape: zurück dorthin, wo du warst", "Auf jedem Bildschirm",
      "Hauptmenü"}},
};
const std::vector<int> page_steps = {ALLEGRO_KEY_DOWN, ALLEGRO_KEY_DOWN, ALLEGRO_KEY_END, ALLEGRO_KEY_HOME,
                                     ALLEGRO_KEY_PGDN};

// Each screen: the keys before F1 that put the keys' place somewhere, the key that closes the page, the
// keys after it, and what the last of them says when the screen kept its place.
struct Screen {
  const char* name;
  std::vector<int> before;
  int close;
  std::vector<int> after;
  std::function<std::string()> last_said;
  std::function<void()> run;
  // Whether closing the page tells where the player is (the help, read as one text, goes on unheard).
  bool tells_where_back = true;
};

void run_menu() {
  UserLayoutProbe probe;
  main_menu(probe);
}

const int row_5[] = {cell_index(0, 4, 1), cell_index(0, 4, 4), cell_index(0, 4, 7), cell_index(0, 4, 10)};

// The play screen's heap for the keys: the four tiles of row_5 alone, all free, played as a trial.
void deal_row_5() {
  menu_choice = 2;
  std::fill(std::begin(cell_occupied), std::end(cell_occupied), 0);
  for (const int cell : row_5) cell_occupied[cell] = 1;
}

void play_row_5() {
  deal_row_5();
  play_game();
}

// What the focus on the third tile of row_5 says: its picture, how many of it are left, its place.
std::string third_of_row_5_said() {
  const int face = cell_face[row_5[2]];
  const auto alike = std::count_if(std::begin(row_5), std::end(row_5), [&](int c) { return cell_face[c] == face; });
  return spoken(Spoken::tile, face_name(face), "1", spoken(Spoken::free), std::to_string(alike)) + ", " +
         spoken(Spoken::place, "5", "8");
}

std::vector<Screen> screens() {
  return {
      // The first Down shows the focus on Play, the second moves it; after the page, the third entry.
      {"menu",
       {ALLEGRO_KEY_DOWN, ALLEGRO_KEY_DOWN},
       ALLEGRO_KEY_ESCAPE,
       {ALLEGRO_KEY_DOWN},
       [] { return texts[3]; },
       run_menu},
      // Enter on "How to play" opens the help, which a key opened and so stays; Enter closes it after the
      // page, and the menu's focus is still on that entry.
      {"help",
       {ALLEGRO_KEY_END, ALLEGRO_KEY_UP, ALLEGRO_KEY_ENTER},
       ALLEGRO_KEY_F1,
       {ALLEGRO_KEY_ENTER, ALLEGRO_KEY_DOWN},
       [] { return texts[5]; },
       run_menu,
       false},
      // Tab twice: the second free tile; after the page, Tab goes on to the third.
      {"play", {ALLEGRO_KEY_TAB, ALLEGRO_KEY_TAB}, ALLEGRO_KEY_F1, {ALLEGRO_KEY_TAB}, third_of_row_5_said, play_row_5},
      // The cursor starts in row 4, column 7; Right twice, and after the page once more: column 10.
      {"editor",
       {ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_RIGHT},
       ALLEGRO_KEY_ESCAPE,
       {ALLEGRO_KEY_RIGHT},
       [] { return spoken(Spoken::cell, "4", "10", "1", spoken(Spoken::empty_cell)); },
       [] { layout_editor(); }},
  };
}

TEST_F(KeysPage, F1OpensItOnEveryScreenItIsSteppedAndReadAndItClosesBackToTheScreenAsItWas) {
  for (const PageWords& words : page_words) {
    for (const Screen& screen : screens()) {
      SCOPED_TRACE(std::string(words.code) + ", " + screen.name);
      use_language(words.code);
      reset_keys();
      keyboard_state = ALLEGRO_KEYBOARD_STATE{};
      script->spoken.clear();
      script->wait(3);
      press_all(screen.before);
      script->press(ALLEGRO_KEY_F1).wait(2);
      press_all(page_steps);
      script->press(screen.close).wait(3);
      // W after the page asks where the player is: closing the page has told it already.
      if (screen.tells_where_back) script->press(ALLEGRO_KEY_W).wait(3);
      press_all(screen.after);
      script->wait(2);
      // What the screen showed at the poll that brought F1, and at the poll of the first key after the page.
      const size_t f1_poll = script->polls_used() + 3 + 4 * screen.before.size() + 1;
      const size_t after_poll = f1_poll + 3 + 4 * page_steps.size() + 4 + (screen.tells_where_back ? 4 : 0);
      std::vector<uint32_t> before_page, after_page;
      bool page_seen = false, escaped = false;
      script->on_poll = [&](size_t used) {
        if (keys_page_in_view()) page_seen = true;
        if (used == f1_poll) before_page = pixels_of(script->screen());
        if (used == after_poll) after_page = pixels_of(script->screen());
        // Escape, once the script is done, leaves the screen and nothing of this case's script behind.
        if (script->polls_left() == 0 && !escaped) {
          script->escape();
          escaped = true;
        }
      };
      EXPECT_NO_THROW(screen.run());
      script->on_poll = nullptr;
      EXPECT_TRUE(page_seen);
      EXPECT_EQ(keys_page_in_view(), nullptr);
      ASSERT_FALSE(before_page.empty());
      EXPECT_TRUE(before_page == after_page) << "the screen shows another picture after the page than before it";
      // The page's sentences come as one run: its title and first line, then each line stepped to.
      const auto opened = std::find(script->spoken.begin(), script->spoken.end(), words.said.front());
      ASSERT_NE(opened, script->spoken.end()) << testing::PrintToString(script->spoken);
      ASSERT_GE(script->spoken.end() - opened, static_cast<long>(words.said.size()) + 1);
      EXPECT_EQ(std::vector<std::string>(opened, opened + static_cast<long>(words.said.size())), words.said);
      if (screen.tells_where_back) {
        const auto back = opened + static_cast<long>(words.said.size());
        ASSERT_GE(script->spoken.end() - back, 2) << testing::PrintToString(script->spoken);
        EXPECT_EQ(back[0], back[1]) << "closing the page does not tell where the player is, as W does";
      }
      // The screen's next key goes on from the place the keys had before the page.
      EXPECT_EQ(script->spoken.back(), screen.last_said()) << testing::PrintToString(script->spoken);
    }
  }
}

// The page shows the line the keys stand on, and the rows move only as far as that line needs: down to
// the last line and back up to the first, the rows shown hold it and start where they must.
TEST_F(KeysPage, TheRowsShownFollowTheLineAndAMoveOfThePointerLeavesItWhereItWas) {
  std::vector<KeysPageView> views;
  script->wait(2).press(ALLEGRO_KEY_F1).wait(2);
  const int rows = static_cast<int>(key_page_rows().size());
  ASSERT_GT(rows, keys_page_shown_rows) << "a page that fits has nothing to scroll";
  for (int k = 0; k < rows + 1; ++k) script->press(ALLEGRO_KEY_DOWN).wait();
  // The pointer moves across the page: the line stays.
  script->hold(300, 300, 0, 3).hold(500, 100, 0, 3);
  script->press(ALLEGRO_KEY_PGUP).wait();
  script->press(ALLEGRO_KEY_HOME).wait().press(ALLEGRO_KEY_ESCAPE).wait(2).escape(2);
  script->on_poll = [&](size_t) {
    if (const KeysPageView* view = keys_page_in_view()) views.push_back(*view);
  };
  EXPECT_NO_THROW(run_menu());
  ASSERT_FALSE(views.empty());
  for (const KeysPageView& view : views) {
    EXPECT_GE(view.line, view.top);
    EXPECT_LT(view.line, view.top + keys_page_shown_rows);
    EXPECT_LE(view.top, rows - keys_page_shown_rows);
  }
  const auto at_last =
      std::find_if(views.begin(), views.end(), [&](const KeysPageView& v) { return v.line == rows - 1; });
  ASSERT_NE(at_last, views.end()) << "Down never reached the last line";
  EXPECT_EQ(at_last->top, rows - keys_page_shown_rows);
  // After the pointer moved, Page Up goes to the heading of the last screen's lines, not from the top.
  const std::span<const KeyPageRow> page = key_page_rows();
  const auto last_heading = std::find_if(page.rbegin(), page.rend(), [](const KeyPageRow& r) { return r.heading; });
  const int heading = static_cast<int>(page.rend() - last_heading) - 1;
  EXPECT_TRUE(std::any_of(views.begin(), views.end(), [&](const KeysPageView& v) { return v.line == heading; }));
  EXPECT_EQ(views.back().line, 0);
  EXPECT_EQ(views.back().top, 0);
}

// --- The help by key --------------------------------------------------------------------------------

// The help's first line, and the line naming F1 in the violet of its last, in the row under that.
int help_pixels(ALLEGRO_BITMAP* bitmap) { return count_colour(bitmap, Rgb{160, 160, 180}, 110, 220, 200, 24); }
int f1_line_pixels(ALLEGRO_BITMAP* bitmap) { return count_colour(bitmap, Rgb{100, 70, 160}, 110, 470, 290, 20); }
// The last line's last sentence, which tells the player to let go of the button, where it stands.
int let_go_pixels(ALLEGRO_BITMAP* bitmap) {
  const TextPlace& place = text_place(36);
  const size_t let_go = texts[36].rfind("  ");
  const int from = place.x + al_get_text_width(font_small, texts[36].substr(0, let_go).c_str()) + 4;
  const int to = place.x + al_get_text_width(font_small, texts[36].c_str()) + 2;
  return count_colour(bitmap, Rgb{100, 70, 160}, from, place.y, to - from, 20);
}

// Opened by a key, the help is read aloud with the line naming F1, shows that line, and stays up with no
// key held until Enter closes it. Opened by the mouse it shows no such line, says nothing, and goes with
// the button, as ever.
TEST_F(KeysPage, TheHelpByKeyIsReadAloudNamesF1AndStaysUntilAKeyClosesIt) {
  script->wait(3);
  press_all({ALLEGRO_KEY_END, ALLEGRO_KEY_UP, ALLEGRO_KEY_ENTER});
  // Twenty polls with no key, then Enter.
  script->wait(20);
  const size_t last_still_poll = script->polls_used() + script->polls_left();
  press_all({ALLEGRO_KEY_ENTER});
  script->wait(2).escape();
  int help_late = 0, line_late = 0, let_go_late = -1;
  script->on_poll = [&](size_t used) {
    if (used != last_still_poll) return;
    help_late = help_pixels(script->screen());
    line_late = f1_line_pixels(script->screen());
    let_go_late = let_go_pixels(script->screen());
  };
  EXPECT_NO_THROW(run_menu());
  script->on_poll = nullptr;
  EXPECT_GT(help_late, 10) << "the help went before Enter";
  EXPECT_GT(line_late, 10) << "no line about F1 under the help";
  EXPECT_EQ(let_go_late, 0) << "by key the help stays, yet it shows the player to let go of the button";
  const std::string read = texts[4] + ". " + texts[26];
  const auto told = std::find_if(script->spoken.begin(), script->spoken.end(),
                                 [&](const std::string& said) { return said.rfind(read, 0) == 0; });
  ASSERT_NE(told, script->spoken.end()) << testing::PrintToString(script->spoken);
  // The last line is read up to its last sentence, which tells the mouse player to let go of the button.
  const size_t let_go = texts[36].rfind("  ");
  ASSERT_NE(let_go, std::string::npos);
  EXPECT_NE(told->find(texts[36].substr(0, let_go)), std::string::npos) << "the help's last line is read too";
  EXPECT_EQ(told->find(texts[36].substr(let_go + 2)), std::string::npos)
      << "by key the help stays, yet the player is told to let go of the button";
  EXPECT_EQ(told->substr(told->size() - spoken(Spoken::help_keys).size()), spoken(Spoken::help_keys));
  EXPECT_EQ(script->spoken.back(), spoken(Spoken::menu_screen, texts[4])) << "back in the menu after Enter";

  // By the mouse: held on the entry for a few polls, then let go.
  reset_keys();
  keyboard_state = ALLEGRO_KEYBOARD_STATE{};
  mouse_state = ALLEGRO_MOUSE_STATE{};
  script->spoken.clear();
  int help_frames = 0, line_frames = 0, let_go_frames = 0;
  script->on_present = [&](int) {
    help_frames += help_pixels(script->screen()) > 10;
    line_frames += f1_line_pixels(script->screen()) > 0;
    let_go_frames += let_go_pixels(script->screen()) > 10;
  };
  script->wait(2).hold(560, 300, 1, 8).wait(3).escape();
  EXPECT_NO_THROW(run_menu());
  script->on_present = nullptr;
  EXPECT_GT(help_frames, 0);
  EXPECT_EQ(line_frames, 0) << "the line about F1 shown to the mouse";
  EXPECT_EQ(let_go_frames, help_frames) << "the mouse player is not told to let go of the button";
  // The menu names itself at start and on coming back; the help says nothing.
  EXPECT_EQ(script->spoken, std::vector<std::string>(2, spoken(Spoken::menu_screen, texts[1])));
}

// --- The keys' place through a move of the pointer ------------------------------------------------

// On every screen the pointer moving hides the ring but keeps the keys' place: the next key goes on from
// where the keys were. On the menu and the play screen it first shows that place again; in the editor it
// moves the cursor from it.
TEST_F(KeysPage, APointerMoveKeepsTheKeysPlaceOnEveryScreen) {
  struct Case {
    const char* name;
    std::vector<int> before, after;
    std::function<std::string()> last_said;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"menu",
       {ALLEGRO_KEY_DOWN, ALLEGRO_KEY_DOWN},
       {ALLEGRO_KEY_DOWN, ALLEGRO_KEY_DOWN},
       [] { return texts[3]; },
       run_menu},
      // The pointer moves over the help a key opened: it stays, and the menu's place with it.
      {"help",
       {ALLEGRO_KEY_END, ALLEGRO_KEY_UP, ALLEGRO_KEY_ENTER},
       {ALLEGRO_KEY_ENTER, ALLEGRO_KEY_DOWN},
       [] { return texts[4]; },
       run_menu},
      {"editor",
       {ALLEGRO_KEY_RIGHT},
       {ALLEGRO_KEY_RIGHT},
       [] { return spoken(Spoken::cell, "4", "9", "1", spoken(Spoken::empty_cell)); },
       [] { layout_editor(); }},
      {"play", {ALLEGRO_KEY_TAB, ALLEGRO_KEY_TAB}, {ALLEGRO_KEY_TAB, ALLEGRO_KEY_TAB}, third_of_row_5_said, play_row_5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_keys();
    keyboard_state = ALLEGRO_KEYBOARD_STATE{};
    mouse_state = ALLEGRO_MOUSE_STATE{};
    script->spoken.clear();
    script->wait(3);
    press_all(c.before);
    script->hold(300, 590, 0, 2).hold(310, 595, 0, 3);
    press_all(c.after);
    script->wait(2);
    bool escaped = false;
    script->on_poll = [&](size_t) {
      if (script->polls_left() == 0 && !escaped) {
        script->escape();
        escaped = true;
      }
    };
    EXPECT_NO_THROW(c.run());
    script->on_poll = nullptr;
    ASSERT_FALSE(script->spoken.empty());
    EXPECT_EQ(script->spoken.back(), c.last_said()) << testing::PrintToString(script->spoken);
  }
}

// Home and End, as the page lists them: the first and the last free tile in reading order, the first and
// the last cell.
TEST_F(KeysPage, HomeAndEndGoToTheFirstAndTheLastTileOrCell) {
  deal_row_5();
  script->wait(3);
  press_all({ALLEGRO_KEY_TAB, ALLEGRO_KEY_END, ALLEGRO_KEY_HOME});
  std::vector<int> foci;
  script->on_poll = [&](size_t) {
    if (const GameState* game = game_in_play()) foci.push_back(game->focus_cell);
  };
  script->wait(2).escape();
  EXPECT_NO_THROW(play_game());
  script->on_poll = nullptr;
  // Tab shows the first tile, End goes to the last, Home back to the first.
  std::vector<int> went;
  for (const int focus : foci)
    if (focus >= 0 && (went.empty() || went.back() != focus)) went.push_back(focus);
  EXPECT_EQ(went, (std::vector<int>{row_5[0], row_5[3], row_5[0]}));

  reset_keys();
  keyboard_state = ALLEGRO_KEYBOARD_STATE{};
  script->spoken.clear();
  script->wait(3);
  press_all({ALLEGRO_KEY_END, ALLEGRO_KEY_HOME});
  script->wait(2).escape();
  EXPECT_NO_THROW(layout_editor());
  const std::vector<std::string> said(script->spoken.begin() + 1, script->spoken.end());
  EXPECT_EQ(said, (std::vector<std::string>{spoken(Spoken::cell, "9", "12", "1", spoken(Spoken::empty_cell)),
                                            spoken(Spoken::cell, "1", "1", "1", spoken(Spoken::empty_cell))}));
}

// --- The list against the screens, the README and the manual page -----------------------------------

// Presses every key, alone and with Shift and with Ctrl, on one screen, and notes each that the screen
// answers in any way: words said, a click queued or made, the focus moved or shown, the page opened, or
// the screen left. Before each, `prepare` may put the screen back where a key cannot leave it.
class KeySweep {
 public:
  KeySweep(ScriptedPlatform& script, std::function<void()> run) : script_(script), run_(std::move(run)) {
    for (int key = 1; key < ALLEGRO_KEY_MODIFIERS; ++key)
      for (const unsigned modifiers : {0u, unsigned{ALLEGRO_KEYMOD_SHIFT}, unsigned{ALLEGRO_KEYMOD_CTRL}})
        presses_.push_back({key, modifiers, false});
  }
  std::function<void()> prepare;
  std::vector<KeyStroke> answered;

  void run() {
    while (next_ < presses_.size()) {
      if (script_.polls_used() > 100000) {
        ADD_FAILURE() << "the sweep ran out of polls at key " << next_;
        return;
      }
      reset_keys();
      keyboard_state = ALLEGRO_KEYBOARD_STATE{};
      polls_since_ = -1;
      script_.wait(2);
      script_.on_poll = [this](size_t) { on_poll(); };
      const size_t polls_before = script_.polls_used();
      run_();
      if (script_.polls_used() == polls_before) {
        ADD_FAILURE() << "the screen left without a poll";
        return;
      }
      // Left: by the key pressed last, unless it had been judged already.
      if (polls_since_ >= 0) judge(true);
    }
    script_.on_poll = nullptr;
  }

 private:
  void on_poll() {
    if (script_.polls_left() == 0) script_.wait();
    if (next_ >= presses_.size()) {
      // Done: Escape, pressed for the page and held for the screens that read it so.
      if (script_.polls_left() <= 1 && keys_page_in_view())
        script_.press_now(ALLEGRO_KEY_ESCAPE);
      else if (script_.polls_left() <= 1)
        script_.escape(3);
      return;
    }
    if (polls_since_ < 0) {
      // Still polls before each press: the screen's own clicks played out, and six polls with nothing said.
      const bool quiet = !key_pointer_busy() && script_.spoken.size() == settled_said_;
      settled_said_ = script_.spoken.size();
      if (!quiet) settle_ = 0;
      if (!quiet || ++settle_ < 6) return;
      settle_ = 0;
      if (prepare && !prepared_) {
        prepared_ = true;
        prepare();
        return;
      }
      prepared_ = false;
      said_ = script_.spoken.size();
      clicks_ = script_.clicks.size();
      ring_ = focus_shown();
      focus_ = game_in_play() ? game_in_play()->focus_cell : -2;
      busy_ = false;
      page_ = keys_page_in_view() != nullptr;
      script_.press_now(presses_[next_].key, presses_[next_].modifiers);
      polls_since_ = 0;
      return;
    }
    const bool page = keys_page_in_view() != nullptr;
    if (key_pointer_busy() || page != page_) busy_ = true;
    // The page opened over the screen: close it again.
    if (page && !page_ && polls_since_ == 2) script_.press_now(ALLEGRO_KEY_F1);
    if (++polls_since_ < 5) return;
    judge(false);
  }

  void judge(bool left) {
    const bool moved = focus_ != -2 && game_in_play() && game_in_play()->focus_cell != focus_;
    if (left || busy_ || moved || ring_ != focus_shown() || script_.spoken.size() != said_ ||
        script_.clicks.size() != clicks_)
      answered.push_back(presses_[next_]);
    ++next_;
    polls_since_ = -1;
  }

  ScriptedPlatform& script_;
  std::function<void()> run_;
  std::vector<KeyStroke> presses_;
  size_t next_ = 0;
  int polls_since_ = -1, settle_ = 0;
  bool prepared_ = false;
  size_t said_ = 0, clicks_ = 0, settled_said_ = 0;
  bool ring_ = false, busy_ = false, page_ = false;
  int focus_ = -2;
};

// A key's name for a failure: its letter, else its number among ALLEGRO_KEY_*.
std::string key_name(int key, unsigned modifiers = 0) {
  std::string name = key >= ALLEGRO_KEY_A && key <= ALLEGRO_KEY_Z
                         ? std::string(1, static_cast<char>('A' + key - ALLEGRO_KEY_A))
                         : "key " + std::to_string(key);
  if (modifiers & ALLEGRO_KEYMOD_SHIFT) name = "Shift+" + name;
  if (modifiers & ALLEGRO_KEYMOD_CTRL) name = "Ctrl+" + name;
  return name;
}

TEST_F(KeysPage, EveryKeyAScreenAnswersIsInTheList) {
  draw_into_one_pixel();
  // Pictures stay on show between polls this short, so a still screen draws nothing.
  script->poll_seconds = 0.001;
  struct Swept {
    const char* name;
    KeyScreen screen;
    std::function<void()> run;
    std::function<void()> prepare;
    // Keys the sweep must find answered there, so that a sweep that sees nothing cannot pass.
    std::vector<int> known;
  };
  const Swept swept[] = {
      // Before each key the focus goes to Quit: Enter there leaves the menu rather than opening a screen.
      {"menu",
       KeyScreen::menu,
       run_menu,
       [this] { script->press_now(ALLEGRO_KEY_END); },
       {ALLEGRO_KEY_DOWN, ALLEGRO_KEY_ENTER, ALLEGRO_KEY_F1}},
      {"play",
       KeyScreen::play,
       play_row_5,
       {},
       {ALLEGRO_KEY_TAB, ALLEGRO_KEY_ENTER, ALLEGRO_KEY_S, ALLEGRO_KEY_M, ALLEGRO_KEY_F1}},
      {"editor", KeyScreen::editor, [] { layout_editor(); }, {}, {ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_C, ALLEGRO_KEY_F1}},
      {"help",
       KeyScreen::help,
       [] {
         show_focus();
         show_help();
       },
       {},
       {ALLEGRO_KEY_ENTER, ALLEGRO_KEY_F1}},
      {"keys page", KeyScreen::keys_page, [] { show_keys_page(); }, {}, {ALLEGRO_KEY_DOWN, ALLEGRO_KEY_ESCAPE}},
  };
  for (const Swept& s : swept) {
    SCOPED_TRACE(s.name);
    KeySweep sweep(*script, s.run);
    sweep.prepare = s.prepare;
    sweep.run();
    for (const int key : s.known)
      EXPECT_TRUE(std::any_of(sweep.answered.begin(), sweep.answered.end(),
                              [&](const KeyStroke& p) { return p.key == key && p.modifiers == 0; }))
          << key_name(key) << " was not seen answered";
    for (const KeyStroke& press : sweep.answered)
      EXPECT_TRUE(key_listed(s.screen, press.key, press.modifiers))
          << key_name(press.key, press.modifiers) << " is answered on the " << s.name << " and not in the list of keys";
  }
}

// The list's own test: a key it leaves out is found.
TEST(KeyList, AKeyLeftOutIsNotListed) {
  EXPECT_TRUE(key_listed(KeyScreen::play, ALLEGRO_KEY_Z, ALLEGRO_KEYMOD_CTRL));
  EXPECT_FALSE(key_listed(KeyScreen::play, ALLEGRO_KEY_Z, 0)) << "Z alone does nothing";
  EXPECT_TRUE(key_listed(KeyScreen::play, ALLEGRO_KEY_F, ALLEGRO_KEYMOD_SHIFT));
  EXPECT_TRUE(key_listed(KeyScreen::editor, ALLEGRO_KEY_F1, 0)) << "F1 is every screen's";
  EXPECT_FALSE(key_listed(KeyScreen::menu, ALLEGRO_KEY_C, 0)) << "C is the editor's";
  EXPECT_FALSE(key_listed(KeyScreen::keys_page, ALLEGRO_KEY_TAB, 0));
}

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The part of a text from a heading to the next one.
std::string section(const std::string& text, const std::string& heading, const std::string& next_heading) {
  const size_t start = text.find(heading);
  if (start == std::string::npos) return {};
  const size_t end = text.find(next_heading, start + heading.size());
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Every key the page names, as the English page names it, is in the README's keys and in the manual page's
// KEYS section: a key added to the list and not to them fails here.
TEST_F(KeysPage, TheReadmeAndTheManualPageNameEveryKeyOfTheList) {
  const std::string readme =
      section(read_file(fs::path(ORVESSA_SOURCE_DIR) / "README.md"), "- **Keys**", "- **Speech**");
  const std::string manual =
      section(read_file(fs::path(ORVESSA_SOURCE_DIR) / "packaging" / "orvessa.6"), ".SH KEYS", ".SH FILES");
  ASSERT_FALSE(readme.empty());
  ASSERT_FALSE(manual.empty());
  for (const KeyPageRow& row : key_page_rows()) {
    if (row.heading) continue;
    std::stringstream keys(row.keys);
    for (std::string key; std::getline(keys, key, ',');) {
      key.erase(0, key.find_first_not_of(' '));
      if (key == "arrows") key = "Left, Right, Up and Down";
      // A letter alone is found anywhere; as a key it is set in bold.
      const bool letter = key.size() == 1;
      const std::string in_readme = letter ? "**" + key + "**" : key;
      const std::string in_manual = letter ? ".B " + key + "\n" : key;
      EXPECT_NE(readme.find(in_readme), std::string::npos)
          << "the README's keys lack " << key << " (" << row.text << ")";
      EXPECT_NE(manual.find(in_manual), std::string::npos)
          << "the manual page's KEYS lack " << key << " (" << row.text << ")";
    }
  }
}

// Read aloud by key, the help leaves out the sentence of its last line that says to let go of the button:
// in every language that sentence comes last, two spaces after the one before it.
TEST_F(KeysPage, EveryLanguageSaysToLetGoOfTheButtonInTheLastSentenceOfTheHelp) {
  for (const std::string& code : shipped_codes()) {
    SCOPED_TRACE(code);
    use_language(code);
    const size_t let_go = texts[36].rfind("  ");
    ASSERT_NE(let_go, std::string::npos) << texts[36];
    EXPECT_GT(let_go, 0u) << texts[36];
    EXPECT_GT(texts[36].size(), let_go + 2) << texts[36];
  }
  use_language("en");
}

// Every line of the page, in every language: its keys, a colon, what they do, all on the page; the
// headings and the title too, and the help's line about F1 on the help's panel.
TEST_F(KeysPage, EveryLineFitsThePageInEveryLanguage) {
  for (const std::string& code : shipped_codes()) {
    SCOPED_TRACE(code);
    use_language(code);
    const int what_x = keys_page_what_x();
    EXPECT_LE(what_x, keys_page_left + 300) << "keys so wide that what they do has little room";
    for (const KeyPageRow& row : key_page_rows()) {
      if (row.heading) {
        EXPECT_FALSE(row.text.empty());
        EXPECT_LE(keys_page_left + 8 + al_get_text_width(font_small, row.text.c_str()), keys_page_text_right)
            << row.text;
        continue;
      }
      EXPECT_FALSE(row.keys.empty()) << "no keys before a colon: " << row.text;
      EXPECT_FALSE(row.what.empty()) << "nothing after the colon: " << row.text;
      EXPECT_LE(what_x + al_get_text_width(font_small, row.what.c_str()), keys_page_text_right) << row.text;
    }
    EXPECT_LE(al_get_text_width(font_large, key_page_title().c_str()), keys_page_right - keys_page_left)
        << key_page_title();
    EXPECT_LE(110 + al_get_text_width(font_small, spoken(Spoken::help_keys).c_str()), 720) << spoken(Spoken::help_keys);
  }
}

// --- The toolbar's key letters -----------------------------------------------------------------------

constexpr Rgb letter_light{255, 236, 64};

// The ring's light colour in the toolbar's band, where nothing else is drawn in it.
int letter_pixels(ALLEGRO_BITMAP* bitmap, const Toolbar& bar) {
  const int right = button_left(bar, button_count(bar)) + bar.width + 8;
  return count_colour(bitmap, letter_light, bar.x, bar.y, right - bar.x, bar.height + 16);
}

TEST_F(KeysPage, TheToolbarShowsItsKeyLettersOnlyWhileTheRingIsShown) {
  struct Case {
    const char* name;
    const Toolbar& bar;
    int key;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"play", play_toolbar, ALLEGRO_KEY_TAB, play_row_5},
      {"editor", editor_toolbar, ALLEGRO_KEY_RIGHT, [] { layout_editor(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    press_then_move_pointer(c.key, 4, 4);
    std::vector<int> seen;
    script->on_present = [&](int) { seen.push_back(letter_pixels(script->screen(), c.bar)); };
    EXPECT_NO_THROW(c.run());
    script->on_present = nullptr;
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), 0) << "letters before any key";
    // Each button's letter shows: a few dozen light pixels each.
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 8 * button_count(c.bar)) << "no letters with the ring";
    EXPECT_EQ(seen.back(), 0) << "the letters stayed after the pointer moved";
  }
}

}  // namespace
