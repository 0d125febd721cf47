// The game by keys alone: the focus over tiles and cells, the ring, and whole sessions with no pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/game.h"
#include "app/keys.h"
#include "app/screens.h"
#include "app/words/speech_lines.h"
#include "app/words/texts.h"
#include "board/board.h"
#include "board/layout_file.h"
#include "board/rules.h"
#include "play/play_screen.h"
#include "tests/support/game_fixture.h"
#include "tests/support/languages.h"

namespace {

constexpr Rgb ring_light{255, 236, 64};

int ring_pixels(ALLEGRO_BITMAP* bitmap, int x, int y, int w, int h) {
  return count_colour(bitmap, ring_light, x, y, w, h);
}

int ring_pixels_around_cell(ALLEGRO_BITMAP* bitmap, int cell) {
  return ring_pixels(bitmap, cell_x[cell] - 6, cell_y[cell] - 6, 72, 57);
}

// The frame that takes the last pair ends the game before the next poll: the board is the one to ask.
bool board_empty() { return std::count(std::begin(cell_occupied), std::end(cell_occupied), 1) == 0; }

// A player who cannot see the board but knows it: at each poll with nothing queued it presses one key,
// walking to a tile of an open pair with Tab or Shift+Tab, whichever is shorter, and pressing Enter on it;
// with no open pair it shuffles.
class KeyPlayer {
 public:
  explicit KeyPlayer(ScriptedPlatform& script) : script_(script) {}

  void on_poll() {
    const GameState* game = game_in_play();
    if (!game || key_pointer_busy() || game->tile_count == 0) return;
    const int target = next_target(*game);
    if (target < 0) {
      script_.press_now(ALLEGRO_KEY_S);
      ++shuffles;
      return;
    }
    if (!focus_shown() || game->focus_cell < 0) {
      script_.press_now(ALLEGRO_KEY_TAB);
      return;
    }
    if (game->focus_cell == target) {
      script_.press_now(ALLEGRO_KEY_ENTER);
      ++enters;
      return;
    }
    const std::vector<int> order = reading_order();
    const long from = std::find(order.begin(), order.end(), game->focus_cell) - order.begin();
    const long to = std::find(order.begin(), order.end(), target) - order.begin();
    const long count = static_cast<long>(order.size());
    const long forward = (to - from + count) % count;
    script_.press_now(ALLEGRO_KEY_TAB, forward <= count - forward ? 0 : ALLEGRO_KEYMOD_SHIFT);
  }

  int shuffles = 0;
  int enters = 0;

 private:
  static std::vector<int> reading_order() {
    std::vector<int> tiles;
    for (int ground = 0; ground < cells_per_layer; ++ground)
      for (int layer = 0; layer < board_layers; ++layer) {
        const int cell = layer * cells_per_layer + ground;
        if (cell_occupied[cell] > 0 && tile_is_free(cell)) tiles.push_back(cell);
      }
    return tiles;
  }

  // The partner of the selected tile, else the first tile of an open pair; -1 when none is open.
  static int next_target(const GameState& game) {
    const std::vector<int> free = reading_order();
    const int selected = game.selection.selected_cell;
    for (const int a : free)
      for (const int b : free)
        if (a != b && cell_face[a] == cell_face[b] && (selected < 0 || a == selected)) return selected < 0 ? a : b;
    return selected >= 0 ? selected : -1;
  }

  ScriptedPlatform& script_;
};

// --- The focus on the board ----------------------------------------------------------------------

class BoardFocus : public GameTest {
 protected:
  // The play screen with these tiles in a trial: a still poll, then each key pressed in a poll of its
  // own followed by a still one, then Escape.
  void press_keys(const std::vector<int>& cells, const std::vector<std::pair<int, unsigned>>& keys) {
    menu_choice = 2;
    set_board(cells);
    script->wait();
    for (const auto& [key, modifiers] : keys) script->press(key, modifiers).wait();
    script->escape();
    script->on_poll = [this](size_t) {
      if (const GameState* game = game_in_play()) foci.push_back(game->focus_cell);
    };
    script->on_present = [this](int) { ring_seen.push_back(ring_pixels(script->screen(), 0, 40, 800, 560)); };
    EXPECT_NO_THROW(play_game());
  }
  // The poll that releases the first press waits the start's release; the press of key i is read in
  // the frame of the entry at 2i, so the still poll after it sees where it left the focus.
  int focus_after(size_t press) const { return foci.at(2 * press + 1); }
  // Four tiles in a row on the ground layer of a trial; once dealt, two of their faces are made to differ,
  // so the pair left after the first is no pair. Each key is pressed, in a poll of its own, once the game
  // is ready for it (and `ready` agrees); play_game() then runs them.
  void play_blocking_row(const std::vector<int>& keys, const std::function<bool()>& ready = {}) {
    play_faces({cell_index(0, 4, 1), cell_index(0, 4, 4), cell_index(0, 4, 7), cell_index(0, 4, 10)}, {1, 1, 2, 3},
               keys, ready);
  }
  // The same with these tiles, given these faces once dealt.
  void play_faces(const std::vector<int>& cells, const std::vector<int>& faces, const std::vector<int>& keys,
                  const std::function<bool()>& ready = {}) {
    menu_choice = 2;
    set_board(cells);
    keys_pressed = 0;
    script->wait();
    script->on_poll = [this, cells, faces, keys, ready](size_t) {
      if (script->polls_left() == 0) script->wait();
      const GameState* game = game_in_play();
      if (!game || game->first_frame || key_pointer_busy() || keys_pressed >= keys.size()) return;
      if (keys_pressed == 0)
        for (size_t i = 0; i < cells.size(); ++i) cell_face[cells[i]] = faces[i];
      const bool go = !ready || ready();
      if (keys_pressed > 0 && !go) return;
      script->press_now(keys[keys_pressed++]);
    };
    EXPECT_NO_THROW(play_game());
  }
  size_t keys_pressed = 0;
  std::vector<int> foci;
  std::vector<int> ring_seen;
};

TEST_F(BoardFocus, ArrowsGoToTheNearestTileOnTopPageKeysChangeLayerAndTabStepsThroughTheFreeOnes) {
  const int a = cell_index(0, 3, 2), b = cell_index(0, 3, 5), c_on_b = cell_index(1, 3, 5);
  const int d = cell_index(0, 3, 9), e = cell_index(0, 6, 5);
  constexpr unsigned shift = ALLEGRO_KEYMOD_SHIFT;
  struct Step {
    int key;
    unsigned modifiers;
    int focus;
    const char* why;
  };
  const Step steps[] = {
      {ALLEGRO_KEY_TAB, 0, a, "the first key shows the ring on the first free tile"},
      {ALLEGRO_KEY_RIGHT, 0, c_on_b, "the nearest tile to the right is the one on top, not the one it covers"},
      {ALLEGRO_KEY_RIGHT, 0, d, "on along the row"},
      {ALLEGRO_KEY_RIGHT, 0, d, "nothing further right: the focus stays"},
      {ALLEGRO_KEY_LEFT, 0, c_on_b, "back"},
      {ALLEGRO_KEY_DOWN, 0, e, "down to the row below"},
      {ALLEGRO_KEY_UP, 0, c_on_b, "up prefers the tile straight above to one further aside"},
      {ALLEGRO_KEY_PGDN, 0, b, "the layer below: the covered tile"},
      {ALLEGRO_KEY_PGDN, 0, b, "no layer below the ground"},
      {ALLEGRO_KEY_PGUP, 0, c_on_b, "the layer above"},
      {ALLEGRO_KEY_TAB, 0, d, "Tab: the next free tile in reading order"},
      {ALLEGRO_KEY_TAB, 0, e, "and the next"},
      {ALLEGRO_KEY_TAB, 0, a, "round to the first"},
      {ALLEGRO_KEY_TAB, shift, e, "Shift+Tab goes back round"},
  };
  std::vector<std::pair<int, unsigned>> keys;
  for (const Step& step : steps) keys.emplace_back(step.key, step.modifiers);
  press_keys({a, b, c_on_b, d, e}, keys);
  for (size_t i = 0; i < std::size(steps); ++i) EXPECT_EQ(focus_after(i), steps[i].focus) << i << ": " << steps[i].why;
}

TEST_F(BoardFocus, TheRingComesWithTheFirstKeyFollowsTheFocusAndGoesWhenThePointerMoves) {
  const int a = cell_index(0, 4, 1), b = cell_index(0, 4, 4);
  menu_choice = 2;
  set_board({a, b});
  script->wait(3).press(ALLEGRO_KEY_TAB).wait(2).press(ALLEGRO_KEY_RIGHT).wait(2);
  // The player takes the mouse: the pointer moves without a button.
  script->hold(700, 580, 0, 3).escape();
  std::vector<int> around_a, around_b;
  script->on_present = [&](int) {
    around_a.push_back(ring_pixels_around_cell(script->screen(), a));
    around_b.push_back(ring_pixels_around_cell(script->screen(), b));
  };
  EXPECT_NO_THROW(play_game());
  ASSERT_GE(around_a.size(), 8u);
  EXPECT_EQ(around_a.front(), 0) << "no ring before any key";
  EXPECT_EQ(around_b.front(), 0);
  const auto most = [](const std::vector<int>& seen) { return *std::max_element(seen.begin(), seen.end()); };
  EXPECT_GT(most(around_a), 200) << "the ring around the first tile after Tab";
  EXPECT_GT(most(around_b), 200) << "and around the second after Right";
  EXPECT_EQ(around_a.back(), 0) << "gone once the pointer moved";
  EXPECT_EQ(around_b.back(), 0);
}

// On the menu and in the editor, which keep their picture while nothing changes, the ring goes in the
// very picture after the pointer moves, not at some later redraw.
TEST_F(BoardFocus, OnTheMenuAndInTheEditorThePointerMovingTakesTheRingAwayAtOnce) {
  struct Screen {
    const char* name;
    int key;
    std::function<void()> run;
  };
  const Screen screens[] = {
      {"menu", ALLEGRO_KEY_DOWN,
       [] {
         UserLayoutProbe probe;
         main_menu(probe);
       }},
      {"editor", ALLEGRO_KEY_RIGHT, [] { layout_editor(); }},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    // The pointer moves once, then holds still: nothing else changes what the screen shows.
    press_then_move_pointer(screen.key, 3, 6);
    std::vector<int> ring;
    script->on_present = [&](int) { ring.push_back(ring_pixels(script->screen(), 0, 0, 800, 600)); };
    EXPECT_NO_THROW(screen.run());
    script->on_present = nullptr;
    ASSERT_FALSE(ring.empty());
    EXPECT_GT(*std::max_element(ring.begin(), ring.end()), 100) << "the ring after the key";
    EXPECT_EQ(ring.back(), 0) << "the last picture shown after the pointer moved still has the ring";
  }
}

TEST_F(BoardFocus, EnterAndSpaceTakeAPairWithTheClickOfTheMouse) {
  const int a = cell_index(0, 4, 1), b = cell_index(0, 4, 4);
  menu_choice = 2;
  set_board({a, b});  // two tiles always get one face
  script->wait().press(ALLEGRO_KEY_TAB).wait().press(ALLEGRO_KEY_ENTER).wait(2);
  script->press(ALLEGRO_KEY_TAB).wait().press(ALLEGRO_KEY_SPACE).wait(3);
  EXPECT_NO_THROW(play_game());
  ASSERT_EQ(script->clicks.size(), 1u);
  EXPECT_EQ(script->clicks[0].gain, 0.8f);
  EXPECT_EQ(cell_occupied[a] + cell_occupied[b], 0);
  EXPECT_EQ(script->rests.back(), 1.5) << "the cleared trial's pause";
  EXPECT_EQ(menu_choice, 2) << "back to the editor";
}

TEST_F(BoardFocus, TheToolbarLettersUndoAndLeave) {
  menu_choice = 2;
  set_board({cell_index(0, 4, 1), cell_index(0, 4, 4), cell_index(0, 4, 7), cell_index(0, 4, 10)});
  KeyPlayer player(*script);
  int step = 0;
  size_t tiles_after_undo = 0;
  script->wait();
  script->on_poll = [&](size_t) {
    if (script->polls_left() == 0) script->wait();
    const GameState* game = game_in_play();
    if (!game || key_pointer_busy()) return;
    if (step == 0 && script->clicks.empty()) return player.on_poll();
    if (step == 0) script->press_now(ALLEGRO_KEY_Z, ALLEGRO_KEYMOD_CTRL);
    if (step == 1)
      tiles_after_undo = static_cast<size_t>(std::count(std::begin(cell_occupied), std::end(cell_occupied), 1));
    if (step == 1) script->press_now(ALLEGRO_KEY_M);
    ++step;
  };
  EXPECT_NO_THROW(play_game());
  EXPECT_EQ(script->clicks.size(), 1u) << "one pair taken";
  EXPECT_EQ(tiles_after_undo, 4u) << "Ctrl+Z put it back";
  EXPECT_EQ(menu_choice, 0) << "M is the menu button: the editor goes back to the menu too";
}

// --- Whole sessions with no pointer --------------------------------------------------------------

class KeysOnly : public GameTest {
 protected:
  // Gives the game a still poll with no button whenever it asks, until `done` says the session is over;
  // then Escape, which ends the game from any screen.
  void keep_polling(std::function<bool()> done, size_t budget) {
    script->wait();
    script->on_poll = [this, done = std::move(done), budget](size_t used) {
      if (on_each_poll) on_each_poll();
      if (script->polls_left() > 0) return;
      if (done() || used > budget)
        script->escape(2);
      else
        script->wait();
    };
  }
  void run_menu() {
    UserLayoutProbe probe;
    EXPECT_NO_THROW(main_menu(probe));
  }
  std::function<void()> on_each_poll;
};

TEST_F(KeysOnly, ABuiltInLayoutIsClearedFromTheMenuOn) {
  KeyPlayer player(*script);
  bool started = false, cleared = false;
  int tiles_at_start = 0;
  on_each_poll = [&] {
    const GameState* game = game_in_play();
    if (!started && !game && !key_pointer_busy()) {
      // The menu: the first entry has the focus, Enter chooses it.
      script->press_now(ALLEGRO_KEY_ENTER);
      started = true;
      return;
    }
    if (!game) return;
    // A game's count is 0 until its first frame has drawn the board.
    if (tiles_at_start == 0) tiles_at_start = game->tile_count;
    if (board_empty()) cleared = true;
    if (!cleared) player.on_poll();
  };
  keep_polling([&] { return cleared; }, 40000);
  run_menu();
  EXPECT_TRUE(cleared);
  EXPECT_GT(tiles_at_start, 100) << "a built-in layout, not a trial";
  const auto removals = std::count_if(script->clicks.begin(), script->clicks.end(),
                                      [](const RecordedClick& click) { return click.gain == 0.8f; });
  EXPECT_EQ(removals, tiles_at_start / 2) << "one removal sound per pair";
}

TEST_F(KeysOnly, AnEditorSessionBuildsSavesAndTriesALayout) {
  // From the middle of the ground (row 3, column 6): four tiles along the row, a second layer, two tiles
  // on top of the last two, save, try; once the trial is cleared, back to the menu.
  struct Step {
    int key;
    bool after_trial;
  };
  const std::vector<Step> steps = {
      {ALLEGRO_KEY_DOWN, false},  {ALLEGRO_KEY_DOWN, false},  {ALLEGRO_KEY_ENTER, false}, {ALLEGRO_KEY_ENTER, false},
      {ALLEGRO_KEY_RIGHT, false}, {ALLEGRO_KEY_ENTER, false}, {ALLEGRO_KEY_RIGHT, false}, {ALLEGRO_KEY_ENTER, false},
      {ALLEGRO_KEY_RIGHT, false}, {ALLEGRO_KEY_SPACE, false}, {ALLEGRO_KEY_PGUP, false},  {ALLEGRO_KEY_ENTER, false},
      {ALLEGRO_KEY_LEFT, false},  {ALLEGRO_KEY_ENTER, false}, {ALLEGRO_KEY_S, false},     {ALLEGRO_KEY_T, false},
      {ALLEGRO_KEY_M, true},
  };
  KeyPlayer player(*script);
  size_t next = 0;
  bool trial_cleared = false, editor_seen = false, back_in_menu = false;
  int trial_tiles = 0;
  on_each_poll = [&] {
    if (layout_editor_running()) editor_seen = true;
    if (editor_seen && !layout_editor_running()) back_in_menu = true;
    if (const GameState* game = game_in_play()) {
      if (trial_tiles == 0) trial_tiles = game->tile_count;
      if (board_empty()) trial_cleared = true;
      if (!trial_cleared) player.on_poll();
      return;
    }
    if (key_pointer_busy() || next >= steps.size()) return;
    if (steps[next].after_trial && !trial_cleared) return;
    script->press_now(steps[next++].key);
  };
  keep_polling([&] { return back_in_menu; }, 5000);
  run_menu();
  EXPECT_EQ(next, steps.size());
  EXPECT_TRUE(trial_cleared);
  EXPECT_EQ(trial_tiles, 6);
  EXPECT_TRUE(back_in_menu);

  std::vector<int> expected(cell_count, 0);
  for (const int column : {6, 7, 8, 9}) expected[static_cast<size_t>(cell_index(0, 3, column))] = 1;
  for (const int column : {8, 9}) expected[static_cast<size_t>(cell_index(1, 3, column))] = 1;
  const std::vector<unsigned char> saved = read_bytes(dir->pliki() / "data0.map");
  ASSERT_EQ(saved.size(), static_cast<size_t>(cell_count));
  for (int cell = 0; cell < cell_count; ++cell)
    EXPECT_EQ(saved[static_cast<size_t>(cell)], expected[static_cast<size_t>(cell)]) << "cell " << cell;
}

}  // namespace

// --- What the player hears -------------------------------------------------------------------------

namespace {

// The pair that leaves no other is told with the count it left, not cut off by the word that no pair is
// left; asked for a hint then, the game says again that there is none, and a shuffle that leaves the
// board as blocked says so with the shuffle.
TEST_F(BoardFocus, ThePairThatBlocksTheBoardIsToldWithTheTilesLeftAndTheHintSaysNoPairIsLeft) {
  play_blocking_row({ALLEGRO_KEY_TAB, ALLEGRO_KEY_ENTER, ALLEGRO_KEY_TAB, ALLEGRO_KEY_ENTER, ALLEGRO_KEY_H,
                     ALLEGRO_KEY_S, ALLEGRO_KEY_H, ALLEGRO_KEY_S, ALLEGRO_KEY_H, ALLEGRO_KEY_M});
  const std::string none_left = "no pairs left, press S to shuffle";
  const std::string now_at = "now at: moon, layer 1, free, 1 with this picture left, row 5, column 8";
  const std::vector<std::string> expected = {"game: 4 tiles, 2 pairs free",
                                             "sun, layer 1, free, 2 with this picture left, row 5, column 2",
                                             "sun selected",
                                             "sun, layer 1, free, 2 with this picture left, row 5, column 5",
                                             "pair removed, 2 tiles left. " + none_left + ". " + now_at,
                                             none_left,
                                             "shuffled. " + none_left,
                                             none_left,
                                             "shuffled. " + none_left,
                                             none_left};
  EXPECT_EQ(script->spoken, expected);
}

// Two tiles left on one another can never make a pair, whatever a shuffle does: the player is told so, with
// the hint too, and what is left to do; the pair put back makes the board playable again. The deal is
// told first. In English and in German, whose words the game reads from its spoken file.
TEST_F(BoardFocus, TwoTilesLeftOnOneAnotherAreToldAsADeadEndWithTheWayOut) {
  struct Case {
    const char* code;
    std::vector<std::string> said;
  };
  const std::string dead_end =
      "dead end: the tiles left lie on one another, and no shuffle can free a pair; U takes a pair back, M goes to "
      "the menu";
  const std::string sackgasse =
      "Sackgasse: Die übrigen Steine liegen aufeinander, kein Mischen macht ein Paar frei; U legt ein Paar zurück, M "
      "führt zum Menü";
  const Case cases[] = {
      {"en",
       {"game: 4 tiles, 1 pair free",
        "pair removed, 2 tiles left. " + dead_end +
            ". now at: moon, layer 2, free, 2 with this picture left, row 5, column 5",
        dead_end, "pair put back, 4 tiles left", "hint: sun, layers 1 and 1, row 5, column 2"}},
      {"de",
       {"Spiel: 4 Steine, 1 freies Paar",
        "Paar entfernt, noch 2 Steine. " + sackgasse +
            ". jetzt bei: Mond, Ebene 2, frei, noch 2 mit diesem Bild, Reihe 5, Spalte 5",
        sackgasse, "Paar zurückgelegt, noch 4 Steine", "Tipp: Sonne, Ebenen 1 und 1, Reihe 5, Spalte 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    choose_spoken_language(text_file_of(c.code));
    script->spoken.clear();
    play_faces({cell_index(0, 4, 1), cell_index(0, 4, 4), cell_index(1, 4, 4), cell_index(0, 4, 10)}, {1, 2, 2, 1},
               {ALLEGRO_KEY_TAB, ALLEGRO_KEY_ENTER, ALLEGRO_KEY_TAB, ALLEGRO_KEY_TAB, ALLEGRO_KEY_ENTER, ALLEGRO_KEY_H,
                ALLEGRO_KEY_U, ALLEGRO_KEY_H, ALLEGRO_KEY_M});
    ASSERT_EQ(script->spoken.size(), 9u) << testing::PrintToString(script->spoken);
    // The deal, then past the tiles named and the selection, what the pair and the keys after it told.
    std::vector<std::string> told = {script->spoken.front()};
    told.insert(told.end(), script->spoken.end() - 4, script->spoken.end());
    EXPECT_EQ(told, c.said);
  }
  choose_spoken_language(text_file_of("en"));
}

// The hint asked for right after a pair taken by keys, in the first frame that takes keys again: the pair
// is picked anew in each frame with no button down, and the frames that still held the click kept the pick
// made before the pair went, which may name a pair no longer there. Whatever the pick, the hint is told,
// and names a pair on the board. Over many seeds, so that some picks are the highest ones.
TEST_F(BoardFocus, TheHintAskedForAtOnceAfterAPairNamesAPairStillThere) {
  const std::vector<int> row = {cell_index(0, 4, 1), cell_index(0, 4, 3), cell_index(0, 4, 5),
                                cell_index(0, 4, 7), cell_index(0, 4, 9), cell_index(0, 4, 11)};
  std::vector<std::string> hints;
  for (const int face : {2, 3}) hints.push_back(spoken(Spoken::hint, face_name(face), "1", "1"));
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    script->spoken.clear();
    play_faces(row, {1, 1, 2, 2, 3, 3},
               {ALLEGRO_KEY_TAB, ALLEGRO_KEY_ENTER, ALLEGRO_KEY_TAB, ALLEGRO_KEY_ENTER, ALLEGRO_KEY_H, ALLEGRO_KEY_M});
    // The pair taken is told with where it left the focus, and the hint with the place it puts the focus on.
    const auto removed = std::find_if(script->spoken.begin(), script->spoken.end(), [](const std::string& said) {
      return said.rfind("pair removed, 4 tiles left. now at: ", 0) == 0;
    });
    ASSERT_NE(removed, script->spoken.end()) << testing::PrintToString(script->spoken);
    ASSERT_NE(removed + 1, script->spoken.end()) << "nothing said for the hint";
    const std::string hint = *(removed + 1);
    EXPECT_TRUE(std::any_of(hints.begin(), hints.end(), [&](const std::string& h) {
      return hint.rfind(h + ", row 5, column ", 0) == 0;
    })) << hint;
  }
}

// Every key is answered in words, a refusal with its reason: a tile in full with its place, why it is not
// free, the board's edge, the next free tile of a picture (and from a picture with none, the pair P names
// first: the moon on layer 2, the highest), a tile that makes no pair with the selected one, the selection
// taken back, the toolbar keys that cannot act, and where a pair taken left the focus.
TEST_F(BoardFocus, EveryKeyIsAnsweredAndARefusalGivesItsReason) {
  // Row 5: a sun; a moon, a shooting star held between it and a sun; a shooting star under a moon.
  const std::vector<int> cells = {cell_index(0, 4, 1), cell_index(0, 4, 4), cell_index(0, 4, 5),
                                  cell_index(0, 4, 6), cell_index(0, 4, 9), cell_index(1, 4, 9)};
  const std::string sun = "sun, layer 1, free, 2 with this picture left, row 5, column ";
  const std::string moon = "moon, layer 1, free, 2 with this picture left, row 5, column 5";
  const std::string moon_on_top = "moon, layer 2, free, 2 with this picture left, row 5, column 10";
  const std::string held =
      "shooting star, layer 1, not free, both sides taken, 2 with this picture left, row 5, column 6";
  const std::string under =
      "shooting star, layer 1, not free, covered by: moon, 2 with this picture left, row 5, column 10";
  const std::vector<std::pair<int, std::string>> steps = {
      {ALLEGRO_KEY_TAB, sun + "2"},
      {ALLEGRO_KEY_LEFT, "edge of the board"},
      {ALLEGRO_KEY_U, "nothing to undo"},
      {ALLEGRO_KEY_S, "no shuffle while a pair is free; H shows one"},
      {ALLEGRO_KEY_F, sun + "7"},
      {ALLEGRO_KEY_LEFT, held},
      {ALLEGRO_KEY_ENTER, "not free, both sides taken"},
      {ALLEGRO_KEY_F, "no other free tile with this picture. now at: " + moon_on_top},
      {ALLEGRO_KEY_HOME, sun + "2"},
      {ALLEGRO_KEY_ENTER, "sun selected"},
      {ALLEGRO_KEY_TAB, moon},
      {ALLEGRO_KEY_ENTER, "not a pair; still selected: sun"},
      {ALLEGRO_KEY_F, moon_on_top},
      {ALLEGRO_KEY_PGDN, under},
      {ALLEGRO_KEY_PGDN, "no layer below: layer 1 is the lowest"},
      {ALLEGRO_KEY_PGUP, moon_on_top},
      {ALLEGRO_KEY_PGUP, "no layer above: layer 2 is the highest"},
      {ALLEGRO_KEY_TAB, sun + "2, selected"},
      {ALLEGRO_KEY_ENTER, "selection taken back: sun"},
      {ALLEGRO_KEY_ENTER, "sun selected"},
      {ALLEGRO_KEY_F, sun + "7"},
      {ALLEGRO_KEY_ENTER, "pair removed, 4 tiles left. now at: " + moon},
      {ALLEGRO_KEY_F, moon_on_top},
      {ALLEGRO_KEY_N, "no new game once a pair is taken; M goes to the menu"},
      {ALLEGRO_KEY_F, moon},
  };
  std::vector<int> keys;
  keys.reserve(steps.size() + 1);
  for (const auto& step : steps) keys.push_back(step.first);
  keys.push_back(ALLEGRO_KEY_M);
  play_faces(cells, {1, 2, 3, 1, 3, 2}, keys);
  ASSERT_FALSE(script->spoken.empty());
  // Told of the deal as dealt, before the faces here are set.
  EXPECT_EQ(script->spoken.front().rfind("game: 6 tiles", 0), 0u) << script->spoken.front();
  const std::vector<std::string> said(script->spoken.begin() + 1, script->spoken.end());
  for (size_t i = 0; i < steps.size(); ++i)
    EXPECT_EQ(i < said.size() ? said[i] : "(nothing)", steps[i].second) << "key " << i;
  EXPECT_EQ(said.size(), steps.size());
}

// Escape by ear: to a player who hears the game the first press says what leaving loses and how to go to the
// menu, another key takes that back, and a second press in a row leaves. A player who does not hear the
// game leaves at the first press, as ever.
TEST_F(BoardFocus, EscapeByEarWarnsOnceAndASecondPressLeaves) {
  const std::string warning = "Escape again leaves Orvessa and ends this game; M goes back to the menu";
  struct Case {
    bool speaking;
    size_t warnings;
    bool left_at_first;
  };
  for (const Case& c : {Case{true, 2, false}, Case{false, 0, true}}) {
    SCOPED_TRACE(c.speaking);
    menu_choice = 2;
    set_board({cell_index(0, 4, 1), cell_index(0, 4, 4)});
    script->spoken.clear();
    script->speaking_on = c.speaking;
    script->wait(3).escape(2).wait(3).press(ALLEGRO_KEY_TAB).wait(2).escape(2).wait(2).escape(2);
    EXPECT_NO_THROW(play_game());
    script->speaking_on = false;
    EXPECT_EQ(static_cast<size_t>(std::count(script->spoken.begin(), script->spoken.end(), warning)), c.warnings);
    // Left at the poll of the last press (its second poll unread), or long before it.
    if (c.left_at_first)
      EXPECT_GT(script->polls_left(), 10u);
    else
      EXPECT_EQ(script->polls_left(), 1u);
  }
}

// An idle game sleeps until the input changes, for seconds on end; what a key did must be told before that
// sleep, not after it. Each key is pressed once the game has gone still, and at every sleep nothing the
// board did is left untold.
TEST_F(BoardFocus, WhatAKeyDidIsToldBeforeTheGameSleeps) {
  // A pair taken, which blocks the board; the hint; a shuffle that leaves it blocked; the pair put back.
  const std::vector<int> keys = {ALLEGRO_KEY_TAB, ALLEGRO_KEY_ENTER, ALLEGRO_KEY_TAB, ALLEGRO_KEY_ENTER,
                                 ALLEGRO_KEY_H,   ALLEGRO_KEY_S,     ALLEGRO_KEY_U,   ALLEGRO_KEY_M};
  int sleeps = 0, sleeps_since_key = 0;
  // Short polls, so that a picture stays on show and a still game goes idle.
  script->poll_seconds = 0.001;
  script->sleeps = true;
  script->on_sleep = [&] {
    const GameState* game = game_in_play();
    if (!game || game->first_frame) return;
    ++sleeps;
    ++sleeps_since_key;
    EXPECT_EQ(game->told_history, static_cast<int>(game->move_history.size())) << "asleep after key " << keys_pressed;
    EXPECT_EQ(game->told_shuffles, game->shuffles) << "asleep after key " << keys_pressed;
  };
  // The next key once the game has slept since the last.
  play_blocking_row(keys, [&] { return std::exchange(sleeps_since_key, 0) > 0; });
  EXPECT_EQ(keys_pressed, keys.size());
  EXPECT_GE(sleeps, static_cast<int>(keys.size()) - 1);
  const std::string none_left = "no pairs left, press S to shuffle";
  const std::string now_at = "now at: moon, layer 1, free, 1 with this picture left, row 5, column 8";
  const std::vector<std::string> expected = {"game: 4 tiles, 2 pairs free",
                                             "sun, layer 1, free, 2 with this picture left, row 5, column 2",
                                             "sun selected",
                                             "sun, layer 1, free, 2 with this picture left, row 5, column 5",
                                             "pair removed, 2 tiles left. " + none_left + ". " + now_at,
                                             none_left,
                                             "shuffled. " + none_left,
                                             "pair put back, 4 tiles left"};
  EXPECT_EQ(script->spoken, expected);
}

TEST_F(KeysOnly, TheSessionIsToldOutLoudThroughTheSeam) {
  // The editor session by ear: the menu entry, the cells, the counts, the save; a second layer, where
  // Enter on a cell with nothing under it says so.
  const std::vector<int> steps = {ALLEGRO_KEY_DOWN,  ALLEGRO_KEY_DOWN,  ALLEGRO_KEY_ENTER, ALLEGRO_KEY_ENTER,
                                  ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_ENTER, ALLEGRO_KEY_S,     ALLEGRO_KEY_PGUP,
                                  ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_ENTER, ALLEGRO_KEY_ENTER, ALLEGRO_KEY_M};
  size_t next = 0;
  bool editor_seen = false, back_in_menu = false;
  on_each_poll = [&] {
    if (layout_editor_running()) editor_seen = true;
    if (editor_seen && !layout_editor_running()) back_in_menu = true;
    if (key_pointer_busy() || next >= steps.size()) return;
    script->press_now(steps[next++]);
  };
  keep_polling([&] { return back_in_menu; }, 2000);
  run_menu();
  const std::vector<std::string> expected = {
      "Orvessa, main menu: Play",
      "Play",
      "Build a layout",
      "Build a layout, layer 1, 0 tiles",
      "row 4, column 8, layer 1, empty",
      "layer 1, 1 tile",
      "layer 1, 2 tiles",
      "layout saved",
      "layer 2, 2 tiles",
      "row 4, column 9, layer 2, nothing to stand on",
      "nothing to stand on",
      "Orvessa, main menu: Build a layout",
  };
  EXPECT_EQ(script->spoken, expected);
}

}  // namespace

// --- Every act told, in English and in German ------------------------------------------------------

namespace {

// One key and what the game says to it, in both languages; key 0 for what it says with no key, on
// entering a screen.
struct Told {
  int key;
  std::string en, de;
};

std::vector<std::string> said_in(const std::vector<Told>& table, const std::string& code) {
  std::vector<std::string> said;
  said.reserve(table.size());
  for (const Told& row : table) said.push_back(code == "en" ? row.en : row.de);
  return said;
}

std::vector<int> keys_of(const std::vector<Told>& table) {
  std::vector<int> keys;
  for (const Told& row : table)
    if (row.key != 0) keys.push_back(row.key);
  return keys;
}

}  // namespace

// The play screen's acts that were once silent: the deal, a refused shuffle and undo, the selection taken
// back, a tile that makes no pair, a pair taken and where it left the focus, a pair put back, a refused
// and an accepted new game. Row 5 holds a sun, a moon, a sun and a moon, apart.
TEST_F(BoardFocus, ThePlayScreensActsAreToldInEnglishAndGerman) {
  const std::string sun = "sun, layer 1, free, 2 with this picture left, row 5, column ";
  const std::string sonne = "Sonne, Ebene 1, frei, noch 2 mit diesem Bild, Reihe 5, Spalte ";
  const std::string moon = "moon, layer 1, free, 2 with this picture left, row 5, column 5";
  const std::string mond = "Mond, Ebene 1, frei, noch 2 mit diesem Bild, Reihe 5, Spalte 5";
  const std::vector<Told> table = {
      {0, "game: 4 tiles, 2 pairs free", "Spiel: 4 Steine, 2 freie Paare"},
      {ALLEGRO_KEY_S, "no shuffle while a pair is free; H shows one",
       "kein Mischen, solange ein Paar frei ist; H zeigt eins"},
      {ALLEGRO_KEY_U, "nothing to undo", "nichts zurückzunehmen"},
      {ALLEGRO_KEY_TAB, sun + "2", sonne + "2"},
      {ALLEGRO_KEY_ENTER, "sun selected", "ausgewählt: Sonne"},
      {ALLEGRO_KEY_ENTER, "selection taken back: sun", "Auswahl aufgehoben: Sonne"},
      {ALLEGRO_KEY_ENTER, "sun selected", "ausgewählt: Sonne"},
      {ALLEGRO_KEY_TAB, moon, mond},
      {ALLEGRO_KEY_ENTER, "not a pair; still selected: sun", "kein Paar; weiterhin ausgewählt: Sonne"},
      {ALLEGRO_KEY_TAB, sun + "8", sonne + "8"},
      {ALLEGRO_KEY_ENTER, "pair removed, 2 tiles left. now at: " + moon,
       "Paar entfernt, noch 2 Steine. jetzt bei: " + mond},
      {ALLEGRO_KEY_N, "no new game once a pair is taken; M goes to the menu",
       "kein neues Spiel nach dem ersten Paar; M führt zum Menü"},
      {ALLEGRO_KEY_U, "pair put back, 4 tiles left", "Paar zurückgelegt, noch 4 Steine"},
      {ALLEGRO_KEY_N, "game: 4 tiles, 2 pairs free", "Spiel: 4 Steine, 2 freie Paare"},
  };
  std::vector<int> keys = keys_of(table);
  keys.push_back(ALLEGRO_KEY_M);
  for (const std::string code : {"en", "de"}) {
    SCOPED_TRACE(code);
    use_language(code);
    script->spoken.clear();
    script->cues.clear();
    play_faces({cell_index(0, 4, 1), cell_index(0, 4, 4), cell_index(0, 4, 7), cell_index(0, 4, 10)}, {1, 2, 1, 2},
               keys);
    EXPECT_EQ(script->spoken, said_in(table, code));
    // And each act sounds before it is said: S and U refused, a tile selected twice, the mismatch, the pair, and
    // N refused.
    const std::vector<Cue> cues = {Cue::refused,  Cue::refused,    Cue::selected, Cue::selected,
                                   Cue::mismatch, Cue::pair_taken, Cue::refused};
    EXPECT_EQ(script->cues, cues);
  }
  use_language("en");
}

// After a cleared board Play deals the next heap at once, and tells it. The built-in heap is cut down to
// two suns as its first frame is drawn, and cleared by keys.
TEST_F(BoardFocus, TheNextHeapAfterAClearedBoardIsToldInEnglishAndGerman) {
  const std::vector<Told> table = {
      {0, "game: 2 tiles, 1 pair free", "Spiel: 2 Steine, 1 freies Paar"},
      {ALLEGRO_KEY_TAB, "sun, layer 1, free, 2 with this picture left, row 5, column 2",
       "Sonne, Ebene 1, frei, noch 2 mit diesem Bild, Reihe 5, Spalte 2"},
      {ALLEGRO_KEY_ENTER, "sun selected", "ausgewählt: Sonne"},
      {ALLEGRO_KEY_TAB, "sun, layer 1, free, 2 with this picture left, row 5, column 5",
       "Sonne, Ebene 1, frei, noch 2 mit diesem Bild, Reihe 5, Spalte 5"},
      {ALLEGRO_KEY_ENTER, "board cleared", "Brett abgeräumt"},
      {ALLEGRO_KEY_M, "game: ", "Spiel: "},
  };
  const std::vector<int> keys = keys_of(table);
  for (const std::string code : {"en", "de"}) {
    SCOPED_TRACE(code);
    use_language(code);
    script->spoken.clear();
    menu_choice = 1;
    keys_pressed = 0;
    bool trimmed = false;
    int tiles_dealt = 0;
    script->wait();
    script->on_poll = [&](size_t) {
      if (script->polls_left() == 0) script->wait();
      const GameState* game = game_in_play();
      if (!game) return;
      if (!std::exchange(trimmed, true)) {
        std::fill(std::begin(cell_occupied), std::end(cell_occupied), 0);
        for (const int cell : {cell_index(0, 4, 1), cell_index(0, 4, 4)}) {
          cell_occupied[cell] = 1;
          cell_face[cell] = 1;
        }
      }
      if (game->tile_count > 2) tiles_dealt = game->tile_count;
      // The last key, M, waits for the next heap's sentence.
      if (game->first_frame || key_pointer_busy() || keys_pressed >= keys.size()) return;
      if (keys_pressed + 1 == keys.size() && script->spoken.size() < table.size()) return;
      script->press_now(keys[keys_pressed++]);
    };
    EXPECT_NO_THROW(play_game());
    ASSERT_EQ(script->spoken.size(), table.size()) << testing::PrintToString(script->spoken);
    const std::vector<std::string> said = said_in(table, code);
    for (size_t i = 0; i + 1 < table.size(); ++i) EXPECT_EQ(script->spoken[i], said[i]);
    // The next heap is a whole built-in one, with the pairs its deal happens to free.
    ASSERT_NE(tiles_dealt, 0) << "no next heap dealt";
    EXPECT_EQ(script->spoken.back().rfind(said.back() + std::to_string(tiles_dealt) + " ", 0), 0u)
        << script->spoken.back();
  }
  use_language("en");
}

// From the menu on: the menu named, "My layout" with none saved, every refusal of the editor with its
// reason, and what became of the layout tried, told on the screen the player comes back to. The first
// visit stacks six tiles, tries them unsaved and goes to the menu from the trial; the second saves two
// tiles side by side and clears them, which brings the player back into the editor.
class KeysOnlyByEar : public KeysOnly, public ::testing::WithParamInterface<std::string> {
 protected:
  void TearDown() override {
    use_language("en");
    KeysOnly::TearDown();
  }
};

TEST_P(KeysOnlyByEar, TheMenuAndTheEditorTellEveryActAndRefusal) {
  const std::string dead_end =
      "dead end: the tiles left lie on one another, and no shuffle can free a pair; U takes a pair back, M goes to "
      "the menu";
  const std::string sackgasse =
      "Sackgasse: Die übrigen Steine liegen aufeinander, kein Mischen macht ein Paar frei; U legt ein Paar zurück, M "
      "führt zum Menü";
  std::vector<Told> table = {
      {0, "Orvessa, main menu: Play", "Orvessa, Hauptmenü: Spielen"},
      {ALLEGRO_KEY_DOWN, "Play", "Spielen"},
      {ALLEGRO_KEY_DOWN, "Build a layout", "Layout bauen"},
      {ALLEGRO_KEY_DOWN, "My layout", "Mein Layout"},
      {ALLEGRO_KEY_ENTER, "No layout saved yet", "Noch kein Layout gespeichert"},
      {ALLEGRO_KEY_UP, "Build a layout", "Layout bauen"},
      {ALLEGRO_KEY_ENTER, "Build a layout, layer 1, 0 tiles", "Layout bauen, Ebene 1, 0 Steine"},
      {ALLEGRO_KEY_T, "nothing to try: place some tiles first", "nichts zu testen: setze zuerst ein paar Steine"},
      {ALLEGRO_KEY_S, "nothing to save: place some tiles first", "nichts zu speichern: setze zuerst ein paar Steine"},
      {ALLEGRO_KEY_PGDN, "no layer below: layer 1 is the lowest", "keine Ebene darunter: Ebene 1 ist die unterste"},
      {ALLEGRO_KEY_PGUP, "no layer above: layer 1 is empty; place a tile on it first",
       "keine Ebene darüber: Ebene 1 ist leer; setze zuerst einen Stein darauf"},
      {ALLEGRO_KEY_DELETE, "no tile here to take off", "hier liegt kein Stein zum Wegnehmen"},
      {ALLEGRO_KEY_ENTER, "layer 1, 1 tile", "Ebene 1, 1 Stein"},
      {ALLEGRO_KEY_T, "not tried: the tile count is odd", "nicht getestet: ungerade Anzahl Steine"},
      {ALLEGRO_KEY_S, "not saved: the tile count is odd", "nicht gespeichert: ungerade Anzahl Steine"},
      {ALLEGRO_KEY_PGUP, "layer 2, 1 tile", "Ebene 2, 1 Stein"},
      {ALLEGRO_KEY_RIGHT, "row 4, column 8, layer 2, nothing to stand on",
       "Reihe 4, Spalte 8, Ebene 2, nichts darunter"},
      {ALLEGRO_KEY_ENTER, "nothing to stand on", "nichts darunter"},
      {ALLEGRO_KEY_LEFT, "row 4, column 7, layer 2, empty", "Reihe 4, Spalte 7, Ebene 2, leer"},
      {ALLEGRO_KEY_ENTER, "layer 2, 2 tiles", "Ebene 2, 2 Steine"},
      {ALLEGRO_KEY_PGDN, "layer 1, 1 tile", "Ebene 1, 1 Stein"},
      {ALLEGRO_KEY_BACKSPACE, "a tile on layer 2 lies on it; take that one off first",
       "darauf liegt ein Stein auf Ebene 2; nimm zuerst den weg"},
      {ALLEGRO_KEY_PGUP, "layer 2, 2 tiles", "Ebene 2, 2 Steine"},
  };
  // Up a layer and a tile on it, to the sixth: each layer told with the tiles so far, then with one more.
  const auto layer_told = [](int key, int layer, int tiles) {
    const std::string counts = std::to_string(layer) + ", " + std::to_string(tiles);
    return Told{key, "layer " + counts + " tiles", "Ebene " + counts + " Steine"};
  };
  for (int layer = 3; layer <= 6; ++layer) {
    table.push_back(layer_told(ALLEGRO_KEY_PGUP, layer, layer - 1));
    table.push_back(layer_told(ALLEGRO_KEY_ENTER, layer, layer));
  }
  // From the sixth layer: the trial, the menu, and the second visit, which saves two tiles and clears them.
  const Told rest[] = {
      {ALLEGRO_KEY_PGUP, "no layer above: layer 6 is the highest", "keine Ebene darüber: Ebene 6 ist die höchste"},
      {ALLEGRO_KEY_T, "game: 6 tiles. " + dead_end, "Spiel: 6 Steine. " + sackgasse},
      {ALLEGRO_KEY_M, "Orvessa, main menu: Build a layout. the layout you tried was not saved and is lost",
       "Orvessa, Hauptmenü: Layout bauen. das getestete Layout war nicht gespeichert und ist verloren"},
      {ALLEGRO_KEY_ENTER, "Build a layout, layer 1, 0 tiles", "Layout bauen, Ebene 1, 0 Steine"},
      {ALLEGRO_KEY_ENTER, "layer 1, 1 tile", "Ebene 1, 1 Stein"},
      {ALLEGRO_KEY_RIGHT, "row 4, column 8, layer 1, empty", "Reihe 4, Spalte 8, Ebene 1, leer"},
      {ALLEGRO_KEY_ENTER, "layer 1, 2 tiles", "Ebene 1, 2 Steine"},
      {ALLEGRO_KEY_S, "layout saved", "Layout gespeichert"},
      {ALLEGRO_KEY_T, "game: 2 tiles, 1 pair free", "Spiel: 2 Steine, 1 freies Paar"},
      {ALLEGRO_KEY_TAB, "sun, layer 1, free, 2 with this picture left, row 4, column 7",
       "Sonne, Ebene 1, frei, noch 2 mit diesem Bild, Reihe 4, Spalte 7"},
      {ALLEGRO_KEY_ENTER, "sun selected", "ausgewählt: Sonne"},
      {ALLEGRO_KEY_TAB, "sun, layer 1, free, 2 with this picture left, row 4, column 8",
       "Sonne, Ebene 1, frei, noch 2 mit diesem Bild, Reihe 4, Spalte 8"},
      {ALLEGRO_KEY_ENTER, "board cleared", "Brett abgeräumt"},
      {0, "Build a layout, layer 1, 0 tiles. the layout you tried is saved, on the menu under: My layout",
       "Layout bauen, Ebene 1, 0 Steine. das getestete Layout ist gespeichert, im Menü unter: Mein Layout"},
      {ALLEGRO_KEY_M, "Orvessa, main menu: Build a layout", "Orvessa, Hauptmenü: Layout bauen"},
  };
  table.insert(table.end(), std::begin(rest), std::end(rest));
  const std::vector<int> keys = keys_of(table);
  // The rows said before each key's own.
  std::vector<size_t> rows_before;
  for (size_t row = 0; row < table.size(); ++row)
    if (table[row].key != 0) rows_before.push_back(row);
  const std::string code = GetParam();
  use_language(code);
  size_t next = 0;
  int visits = 0;
  bool in_editor = false, faces_set = false;
  on_each_poll = [&] {
    if (layout_editor_running() && !in_editor) ++visits;
    in_editor = layout_editor_running();
    // Each trial's tiles show the sun, so that what is said of them does not hang on the deal.
    const GameState* game = game_in_play();
    if (game && !faces_set)
      for (int cell = 0; cell < cell_count; ++cell)
        if (cell_occupied[cell] > 0) cell_face[cell] = 1;
    faces_set = game != nullptr;
    // The next key once the rows before its own have been said, and none while a game is getting ready.
    if (key_pointer_busy() || next >= keys.size() || (game && game->first_frame)) return;
    if (script->spoken.size() < rows_before[next]) return;
    script->press_now(keys[next++]);
  };
  keep_polling([&] { return next == keys.size() && !in_editor; }, 20000);
  run_menu();
  EXPECT_EQ(visits, 2);
  EXPECT_EQ(script->spoken, said_in(table, code));
}

INSTANTIATE_TEST_SUITE_P(EnglishAndGerman, KeysOnlyByEar, ::testing::Values("en", "de"));

// --- The keys that ask ---------------------------------------------------------------------------------

namespace {

enum class Screen { menu, play, editor };

// One key that asks, on one screen, and what it says there in English and in German.
struct Asked {
  Screen screen;
  int key;
  const char* en;
  const char* de;
};

// The keys that ask, on the menu, on the play screen and in the editor: each says what it asks for, in
// full, and changes nothing. A tiny heap, so that every word is known: row 2, a shooting star and a rain
// cloud, each the only one free of its picture; row 5, a sun, a moon, a shooting star held between it and
// a sun, and a drop under a moon on layer 2. Before the table's keys: on the menu, Down twice (the first
// shows the focus); in a game nothing, then Tab, Enter and Tab after the first W; in the editor, a tile at
// the cursor (row 4, column 7), one to its right and one on that.
const Asked asking_table[] = {
    {Screen::menu, ALLEGRO_KEY_W, "Orvessa, main menu: Build a layout", "Orvessa, Hauptmenü: Layout bauen"},
    {Screen::menu, ALLEGRO_KEY_R, "Orvessa, main menu: Build a layout", "Orvessa, Hauptmenü: Layout bauen"},
    {Screen::play, ALLEGRO_KEY_R, "game: 8 tiles, 2 pairs free", "Spiel: 8 Steine, 2 freie Paare"},
    {Screen::play, ALLEGRO_KEY_W, "game, focus on: no tile yet; nothing selected",
     "Spiel, Fokus auf: noch kein Stein; nichts ausgewählt"},
    {Screen::play, ALLEGRO_KEY_W,
     "game, focus on: rain cloud, layer 1, free, 1 with this picture left, row 2, column 4; selected: shooting "
     "star, row 2, column 2",
     "Spiel, Fokus auf: Regenwolke, Ebene 1, frei, noch 1 mit diesem Bild, Reihe 2, Spalte 4; ausgewählt: "
     "Sternschnuppe, Reihe 2, Spalte 2"},
    {Screen::play, ALLEGRO_KEY_L, "8 tiles left, 2 pairs free", "noch 8 Steine, 2 freie Paare"},
    {Screen::play, ALLEGRO_KEY_P, "free: 2 moon, 2 sun; single: shooting star, rain cloud",
     "frei: 2-mal Mond, 2-mal Sonne; ohne Paar: Sternschnuppe, Regenwolke"},
    {Screen::play, ALLEGRO_KEY_O, "layer 1: 7 tiles, layer 2: 1 tile; rows 2 to 5, columns 2 to 10",
     "Ebene 1: 7 Steine, Ebene 2: 1 Stein; Reihen 2 bis 5, Spalten 2 bis 10"},
    {Screen::play, ALLEGRO_KEY_R, "layer 1: 7 tiles, layer 2: 1 tile; rows 2 to 5, columns 2 to 10",
     "Ebene 1: 7 Steine, Ebene 2: 1 Stein; Reihen 2 bis 5, Spalten 2 bis 10"},
    {Screen::editor, ALLEGRO_KEY_W, "Build a layout, layer 2, 3 tiles; row 4, column 8, layer 2, tile",
     "Layout bauen, Ebene 2, 3 Steine; Reihe 4, Spalte 8, Ebene 2, Stein"},
    {Screen::editor, ALLEGRO_KEY_L, "layer 2: 1 tile; 3 tiles in the whole layout",
     "Ebene 2: 1 Stein; 3 Steine im ganzen Layout"},
    {Screen::editor, ALLEGRO_KEY_R, "layer 2: 1 tile; 3 tiles in the whole layout",
     "Ebene 2: 1 Stein; 3 Steine im ganzen Layout"},
};

// One screen in one language.
class AskingKeys : public KeysOnly, public testing::WithParamInterface<std::tuple<Screen, const char*>> {
 protected:
  void TearDown() override {
    use_language("en");
    KeysOnly::TearDown();
  }
  // Presses the keys one by one, each once the game has been still for a few polls with no click of a key
  // still to come (and `ready` agrees), noting for each how much had been said before it.
  void press_when_still(const std::vector<int>& keys, std::function<bool()> ready) {
    on_each_poll = [this, keys, ready = std::move(ready)] {
      still = key_pointer_busy() ? 0 : still + 1;
      if (still < 4 || said_before.size() >= keys.size() || !ready()) return;
      said_before.push_back(script->spoken.size());
      script->press_now(keys[said_before.size() - 1]);
      still = 0;
    };
    // Done once the last key has been answered.
    keep_polling([this, count = keys.size()] { return said_before.size() == count && still >= 4; }, 3000);
  }
  // The first sentence said after each key from the one numbered `from` on.
  std::vector<std::string> answers(size_t from) const {
    std::vector<std::string> first;
    for (size_t k = from; k < said_before.size(); ++k)
      first.push_back(said_before[k] < script->spoken.size() ? script->spoken[said_before[k]] : "(nothing)");
    return first;
  }
  std::vector<size_t> said_before;
  size_t still = 0;
};

TEST_P(AskingKeys, EachKeySaysWhatItAsksFor) {
  const auto [screen, code] = GetParam();
  use_language(code);
  std::vector<int> keys;
  std::vector<std::string> expected;
  for (const Asked& row : asking_table)
    if (row.screen == screen) {
      keys.push_back(row.key);
      expected.emplace_back(code == std::string("en") ? row.en : row.de);
    }
  std::vector<std::string> said;
  if (screen == Screen::menu) {
    keys.insert(keys.begin(), {ALLEGRO_KEY_DOWN, ALLEGRO_KEY_DOWN});
    press_when_still(keys, [] { return true; });
    run_menu();
    said = answers(2);
  } else if (screen == Screen::play) {
    const std::vector<int> cells = {cell_index(0, 1, 1), cell_index(0, 1, 3), cell_index(0, 4, 1), cell_index(0, 4, 4),
                                    cell_index(0, 4, 5), cell_index(0, 4, 6), cell_index(0, 4, 9), cell_index(1, 4, 9)};
    const std::vector<int> faces = {3, 4, 1, 2, 3, 1, 5, 2};
    keys.insert(keys.begin() + 2, {ALLEGRO_KEY_TAB, ALLEGRO_KEY_ENTER, ALLEGRO_KEY_TAB});
    menu_choice = 2;
    set_board(cells);
    bool faces_set = false;
    press_when_still(keys, [&] {
      const GameState* game = game_in_play();
      if (!game || game->first_frame || !game->told_deal) return false;
      if (!std::exchange(faces_set, true))
        for (size_t i = 0; i < cells.size(); ++i) cell_face[cells[i]] = faces[i];
      return true;
    });
    EXPECT_NO_THROW(play_game());
    said = answers(0);
    // The answers to the keys that move and select are not the table's.
    if (said.size() >= 5) said.erase(said.begin() + 2, said.begin() + 5);
  } else {
    keys.insert(keys.begin(),
                {ALLEGRO_KEY_ENTER, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_ENTER, ALLEGRO_KEY_PGUP, ALLEGRO_KEY_ENTER});
    press_when_still(keys, [] { return true; });
    EXPECT_NO_THROW(layout_editor());
    said = answers(5);
  }
  EXPECT_EQ(said, expected) << testing::PrintToString(script->spoken);
}

INSTANTIATE_TEST_SUITE_P(ScreensInEnglishAndGerman, AskingKeys,
                         testing::Combine(testing::Values(Screen::menu, Screen::play, Screen::editor),
                                          testing::Values("en", "de")));

// P names the pictures with a free pair before those with one free tile, five of the first and three of
// the others, and counts the rest; with no free pair it says so first, and L says so after the tiles
// left. None of the keys that ask shows the ring or puts the focus anywhere: a player who has not used
// the keys that move sees nothing change. Each heap lies in rows 3, 5 and 7, six to a row, every other
// column, so that every tile is free.
TEST_F(BoardFocus, TheFreePicturesAreToldMostFirstAndTheAskingKeysChangeNothing) {
  const std::string none = "no pairs left, press S to shuffle";
  struct Case {
    const char* heap;
    std::vector<int> faces;  // row 3 from the left, then row 7
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"six pictures, one of each",
       {1, 2, 3, 4, 5, 6},
       {none + "; single: sun, moon, shooting star, and 3 more", "6 tiles left; " + none,
        "layer 1: 6 tiles; rows 3 to 3, columns 1 to 11", "game, focus on: no tile yet; nothing selected"}},
      {"a sun, six pairs and three rainbows",
       {1, 2, 3, 4, 5, 6, 7, 8, 2, 3, 4, 5, 6, 7, 8, 8},
       {"free: 3 rainbow, 2 moon, 2 shooting star, 2 rain cloud, 2 drop, and 2 more; single: sun",
        "16 tiles left, 7 pairs free", "layer 1: 16 tiles; rows 3 to 7, columns 1 to 11",
        "game, focus on: no tile yet; nothing selected"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heap);
    std::vector<int> cells;
    cells.reserve(c.faces.size());
    for (int k = 0; k < static_cast<int>(c.faces.size()); ++k)
      cells.push_back(cell_index(0, 2 + 2 * (k / 6), 2 * (k % 6)));
    script->spoken.clear();
    int ringed = 0;
    script->on_present = [&](int) { ringed += ring_pixels(script->screen(), 0, 40, 800, 560) > 0; };
    play_faces(cells, c.faces, {ALLEGRO_KEY_P, ALLEGRO_KEY_L, ALLEGRO_KEY_O, ALLEGRO_KEY_W, ALLEGRO_KEY_M});
    // After the deal, told before the faces here were set.
    ASSERT_GT(script->spoken.size(), c.said.size());
    EXPECT_EQ(std::vector<std::string>(script->spoken.begin() + 1,
                                       script->spoken.begin() + 1 + static_cast<long>(c.said.size())),
              c.said);
    EXPECT_EQ(ringed, 0);
    EXPECT_FALSE(focus_shown());
  }
}

// R says the last sentence again, whole; before anything has been said, that nothing has.
TEST_F(BoardFocus, RepeatSaysTheLastSentenceOrThatNothingHasBeenSaid) {
  say_again();
  platform().say("pair removed, 4 tiles left. now at: sun");
  say_again();
  const std::vector<std::string> expected = {"nothing said yet", "pair removed, 4 tiles left. now at: sun",
                                             "pair removed, 4 tiles left. now at: sun"};
  EXPECT_EQ(script->spoken, expected);
}

}  // namespace
