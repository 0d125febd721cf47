// The play screen as a player meets it: selecting, removing, the toolbar, undo, shuffle, the end of a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "app/drawing/draw.h"
#include "app/game.h"
#include "app/screens.h"
#include "app/words/texts.h"
#include "board/atlas.h"
#include "board/board.h"
#include "board/rules.h"
#include "board/toolbars.h"
#include "play/play_screen.h"
#include "tests/support/game_fixture.h"

namespace {

// Tiles on layer 0, row 4, far enough apart to be free and to leave the board between them empty.
const int tile_a = cell_index(0, 4, 1);
const int tile_b = cell_index(0, 4, 4);
const int tile_c = cell_index(0, 4, 7);
const int tile_d = cell_index(0, 4, 10);
const int tile_e = cell_index(0, 7, 1);
const int tile_f = cell_index(0, 7, 4);

// A point with no tile under it, below the board's ground row and away from the toolbar.
constexpr int empty_x = 400;
constexpr int empty_y = 590;

int button_x(int button) { return button_middle_x(play_toolbar, button); }
constexpr int button_y = button_middle_y(play_toolbar);

int tiles_on_board() { return static_cast<int>(std::count(std::begin(cell_occupied), std::end(cell_occupied), 1)); }

class PlayScreen : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    run_checkpoints();
  }
  void run_checkpoints() {
    script->on_poll = [this](size_t polls) {
      for (auto& checkpoint : checkpoints_)
        if (checkpoint.poll == polls) {
          checkpoint.reached = true;
          checkpoint.run();
        }
    };
  }

  // --- Where the layout comes from ---
  static void trial(const std::vector<int>& cells) {
    menu_choice = 2;
    set_board(cells);
  }
  static void user_layout(const std::vector<int>& cells) {
    menu_choice = 3;
    write_layout("data0.map", cells);
  }
  static void builtin_layout(const std::vector<int>& cells) {
    menu_choice = 1;
    write_layout("data.map", cells);
  }

  // --- What the player does, poll by poll; the game sees each poll one frame late ---
  void press(int cell, int polls = 1) { script->hold(cell_x[cell] + 30, cell_y[cell] + 22, 1, polls); }
  void click(int cell) {
    press(cell);
    script->wait();
  }
  void hover_button(int button, int polls = 1) { script->hold(button_x(button), button_y, 0, polls); }
  void press_button(int button, int polls = 1) { script->hold(button_x(button), button_y, 1, polls); }
  // Hint, shuffle and undo act on where the pointer was a frame before, so the player points first.
  // Undo and shuffle then wait for the release, and that wait takes one poll more than the release.
  void use_button(int button, int held = 1) {
    hover_button(button);
    press_button(button, held);
    script->wait(2);
  }
  void press_empty_board(int polls = 1) { script->hold(empty_x, empty_y, 1, polls); }

  // Runs `check` once every poll scripted so far has been acted on: when the game polls the second
  // entry after them. The entries before must end with a poll without buttons, and two more must
  // follow (play() reports a check the game never got to).
  void at_this_point(std::function<void()> check) {
    checkpoints_.push_back({script->polls_left() + 2, std::move(check), false});
  }
  // The faces a game shows, set right after its deal: called before the first poll of the game is
  // scripted (the release wait at its start takes one poll when the button is already up, then the
  // deal comes, then the first frame's poll, which is the one this runs in).
  void faces_after_deal(const std::vector<std::pair<int, int>>& faces) {
    at_this_point([faces] {
      for (auto [cell, face] : faces) cell_face[cell] = face;
    });
  }

  void fresh_script() {
    delete script;
    script = new ScriptedPlatform();
    set_platform(script);
    // A game that ended on Escape leaves it down in the snapshot, as the menu expects.
    mouse_state = {};
    keyboard_state = {};
    checkpoints_.clear();
    run_checkpoints();
  }

  void play() {
    EXPECT_NO_THROW(play_game()) << "the game polled past the end of the script";
    for (const auto& checkpoint : checkpoints_)
      EXPECT_TRUE(checkpoint.reached) << "the game left before the check at poll " << checkpoint.poll;
  }
  // The game left exactly at the end of the script, not earlier.
  void expect_script_used_up() { EXPECT_EQ(script->polls_left(), 0u); }

  static void hold_escape_now() {
    keyboard_state = ALLEGRO_KEYBOARD_STATE{};
    keyboard_state.__key_down__internal__[ALLEGRO_KEY_ESCAPE / 32] |= 1u << (ALLEGRO_KEY_ESCAPE % 32);
  }

 private:
  struct Checkpoint {
    size_t poll;
    std::function<void()> run;
    bool reached = false;
  };
  std::vector<Checkpoint> checkpoints_;
};

TEST(PlayToolbar, ButtonsExcludeTheirLeftAndTopEdges) {
  struct Case {
    int x, y, button;
  };
  const Case cases[] = {
      {225, 20, 0}, {226, 20, 1}, {294, 20, 1}, {295, 20, 0}, {296, 20, 2}, {365, 20, 0},
      {366, 20, 3}, {435, 20, 0}, {436, 20, 4}, {505, 20, 0}, {506, 20, 5}, {574, 20, 5},
      {575, 20, 0}, {300, 8, 0},  {300, 9, 2},  {300, 37, 2}, {300, 38, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(toolbar_button_at(c.x, c.y), c.button) << "(" << c.x << ", " << c.y << ")";
}

// --- Selecting and removing ------------------------------------------------------------------------

TEST_F(PlayScreen, TwoTilesOfOneFaceAreTakenWithTheSoundAndTheClearedTrialReturns) {
  trial({tile_a, tile_b});  // two tiles always get one face
  script->wait();
  click(tile_a);
  click(tile_b);
  press_empty_board();  // the next redrawn frame sees the cleared board
  script->wait();
  play();

  ASSERT_EQ(script->clicks.size(), 1u);
  EXPECT_EQ(script->clicks[0].gain, 0.8f);
  EXPECT_EQ(script->clicks[0].pan, 1.0f);
  EXPECT_EQ(script->clicks[0].speed, 1.0f);
  EXPECT_EQ(cell_occupied[tile_a], 0);
  EXPECT_EQ(cell_occupied[tile_b], 0);
  EXPECT_EQ(script->rests.back(), 1.5);
  EXPECT_EQ(menu_choice, 2);
  expect_script_used_up();
}

// Clicks shorter than a pass, each found released by the poll after it: taken as short presses.
TEST_F(PlayScreen, ClicksShorterThanAPassTakeTilesAndWorkTheButtons) {
  trial({tile_a, tile_b, tile_c, tile_d});
  faces_after_deal({{tile_a, 1}, {tile_b, 1}, {tile_c, 2}, {tile_d, 2}});
  script->wait();
  auto tap = [&](int cell) { script->tap(cell_x[cell] + 30, cell_y[cell] + 22).wait(); };
  tap(tile_a);
  tap(tile_b);
  at_this_point([] {
    EXPECT_EQ(tiles_on_board(), 2);
    EXPECT_EQ(cell_occupied[tile_a] + cell_occupied[tile_b], 0);
  });
  // Undo acts on where the pointer was a pass before: the pointer rests on it, then the click.
  hover_button(undo_button, 2);
  script->tap(button_x(undo_button), button_y).wait(3);
  at_this_point([] { EXPECT_EQ(tiles_on_board(), 4); });
  hover_button(menu_button);
  script->tap(button_x(menu_button), button_y).wait();
  play();
  EXPECT_EQ(script->clicks.size(), 1u);
  EXPECT_EQ(menu_choice, 0);
  expect_script_used_up();
}

TEST_F(PlayScreen, APressOnAnotherFaceKeepsTheSelection) {
  trial({tile_a, tile_b, tile_c, tile_d});
  faces_after_deal({{tile_a, 1}, {tile_b, 2}, {tile_c, 1}, {tile_d, 2}});
  script->wait();
  click(tile_a);
  click(tile_b);  // another face: nothing happens, tile a stays selected
  click(tile_c);
  script->escape();
  play();

  EXPECT_EQ(script->clicks.size(), 1u);
  EXPECT_EQ(cell_occupied[tile_a] + cell_occupied[tile_c], 0);
  EXPECT_EQ(cell_occupied[tile_b] + cell_occupied[tile_d], 2);
  expect_script_used_up();
}

// The cues for the hands sound for a player on the mouse only while they hear the game: a tile selected and
// a pair taken; the click of the pair is the same either way.
TEST_F(PlayScreen, AMouseGameSoundsItsCuesOnlyToAPlayerWhoHearsIt) {
  for (const bool speaking : {false, true}) {
    SCOPED_TRACE(speaking);
    fresh_script();
    script->speaking_on = speaking;
    trial({tile_a, tile_b, tile_c, tile_d});
    faces_after_deal({{tile_a, 1}, {tile_b, 2}, {tile_c, 1}, {tile_d, 2}});
    script->wait();
    // Clicks as a hand makes them, held for a few frames.
    for (const int cell : {tile_a, tile_b, tile_c}) {
      press(cell, 4);
      script->wait();
    }
    // A player who hears the game is warned at the first Escape and leaves at the second.
    script->wait(3).escape(2).wait(2).escape(2);
    play();
    const std::vector<Cue> heard = speaking ? std::vector<Cue>{Cue::selected, Cue::pair_taken} : std::vector<Cue>{};
    EXPECT_EQ(script->cues, heard) << testing::PrintToString(script->spoken);
    ASSERT_EQ(script->clicks.size(), 1u);
    EXPECT_EQ(script->clicks[0].gain, 0.8f);
  }
}

TEST_F(PlayScreen, HoldingTheButtonAfterSelectingDoesNotDropTheTile) {
  trial({tile_a, tile_b, tile_c, tile_d});
  faces_after_deal({{tile_a, 1}, {tile_b, 2}, {tile_c, 1}, {tile_d, 2}});
  script->wait();
  press(tile_a, 8);
  script->wait();
  click(tile_c);
  script->escape();
  play();

  EXPECT_EQ(script->clicks.size(), 1u);
  EXPECT_EQ(cell_occupied[tile_a] + cell_occupied[tile_c], 0);
}

TEST_F(PlayScreen, SlidingAHeldPressOntoTheMatchingTileTakesThePair) {
  trial({tile_a, tile_b, tile_c, tile_d});
  faces_after_deal({{tile_a, 1}, {tile_b, 2}, {tile_c, 1}, {tile_d, 2}});
  script->wait();
  click(tile_a);
  press(tile_b, 2);  // lands on the other face...
  press(tile_c, 1);  // ...and slides on, the button still down
  script->wait();
  at_this_point([] { EXPECT_EQ(cell_occupied[tile_a] + cell_occupied[tile_c], 0) << "taken during the press"; });
  script->wait().escape();
  play();

  EXPECT_EQ(script->clicks.size(), 1u);
  EXPECT_EQ(cell_occupied[tile_b] + cell_occupied[tile_d], 2);
}

TEST_F(PlayScreen, APressThatStartsOnEmptyBoardCannotSelectByMoving) {
  trial({tile_a, tile_b, tile_c, tile_d});
  faces_after_deal({{tile_a, 1}, {tile_b, 2}, {tile_c, 1}, {tile_d, 2}});
  script->wait();
  press_empty_board(2);
  press(tile_a, 2);
  script->wait();
  click(tile_c);  // had a been selected, this would take the pair; it selects c instead
  script->wait();
  at_this_point([] { EXPECT_EQ(tiles_on_board(), 4); });
  click(tile_a);  // now a completes the pair with c
  script->escape();
  play();

  EXPECT_EQ(script->clicks.size(), 1u);
  EXPECT_EQ(cell_occupied[tile_a] + cell_occupied[tile_c], 0);
}

TEST_F(PlayScreen, SecondaryOrBothButtonsActOnNothing) {
  for (int buttons : {2, 3}) {
    SCOPED_TRACE(buttons);
    fresh_script();
    trial({tile_a, tile_b, tile_c, tile_d});
    faces_after_deal({{tile_a, 1}, {tile_b, 2}, {tile_c, 1}, {tile_d, 2}});
    script->wait();
    click(tile_b);  // selected; the other buttons must neither drop it nor take a pair with it
    script->hold(cell_x[tile_b] + 30, cell_y[tile_b] + 22, buttons, 2);
    script->hold(cell_x[tile_d] + 30, cell_y[tile_d] + 22, buttons, 2);
    script->hold(button_x(menu_button), button_y, buttons, 3);
    script->hold(button_x(new_game_button), button_y, buttons, 3);
    script->wait();
    at_this_point([] { EXPECT_EQ(tiles_on_board(), 4); });
    click(tile_d);  // b is still selected
    script->escape();
    play();

    EXPECT_EQ(script->clicks.size(), 1u);
    EXPECT_EQ(cell_occupied[tile_b] + cell_occupied[tile_d], 0);
    EXPECT_EQ(menu_choice, 2) << "the menu button did not act";
    expect_script_used_up();
  }
}

TEST_F(PlayScreen, ASecondaryPressDoesNotMakeThePrimaryPressFresh) {
  trial({tile_a, tile_b, tile_c, tile_d});
  faces_after_deal({{tile_a, 1}, {tile_b, 2}, {tile_c, 1}, {tile_d, 2}});
  script->wait();
  press(tile_b);  // selects b...
  press(tile_b);  // ...and, held on, leaves it selected
  script->hold(cell_x[tile_d] + 30, cell_y[tile_d] + 22, 2, 2);
  press(tile_d);  // no frame without a button since the selecting press: still the same press
  script->wait();
  at_this_point([] { EXPECT_EQ(tiles_on_board(), 4); });
  click(tile_d);
  script->escape();
  play();

  EXPECT_EQ(script->clicks.size(), 1u);
  EXPECT_EQ(cell_occupied[tile_b] + cell_occupied[tile_d], 0);
}

// --- The toolbar -----------------------------------------------------------------------------------

TEST_F(PlayScreen, TheMenuButtonLeavesAtOnceAndTellsTheEditorToGoBackToo) {
  struct Case {
    int mode, choice_after;
  };
  for (const Case c : {Case{1, 1}, Case{2, 0}, Case{3, 0}}) {
    SCOPED_TRACE(c.mode);
    fresh_script();
    if (c.mode == 1) builtin_layout({tile_a, tile_b});
    if (c.mode == 2) trial({tile_a, tile_b});
    if (c.mode == 3) user_layout({tile_a, tile_b});
    script->wait();
    press_button(menu_button);  // acts on the frame that sees the press itself
    script->wait();
    play();
    EXPECT_EQ(menu_choice, c.choice_after);
    expect_script_used_up();
  }
}

TEST_F(PlayScreen, NewGameOnlyOnAnUntouchedBoardAndAgainOnceEveryPairIsUndone) {
  user_layout({tile_a, tile_b});
  script->wait();
  at_this_point([] { write_layout("data0.map", {tile_c, tile_d, tile_e, tile_f}); });
  press_button(new_game_button);  // untouched: the layout is read again and dealt
  script->wait();
  faces_after_deal({{tile_c, 3}, {tile_d, 3}, {tile_e, 4}, {tile_f, 4}});
  script->wait();
  click(tile_c);
  click(tile_d);
  at_this_point([] { write_layout("data0.map", {tile_a, tile_b}); });
  press_button(new_game_button);  // a pair is gone: no new game
  script->wait();
  at_this_point([] {
    EXPECT_EQ(tiles_on_board(), 2);
    EXPECT_EQ(cell_occupied[tile_e] + cell_occupied[tile_f], 2);
  });
  use_button(undo_button);
  at_this_point([] { EXPECT_EQ(tiles_on_board(), 4); });
  press_button(new_game_button);  // everything undone: new game again
  script->wait(2);
  script->escape();
  play();

  EXPECT_EQ(tiles_on_board(), 2);
  EXPECT_EQ(cell_occupied[tile_a] + cell_occupied[tile_b], 2);
  EXPECT_EQ(menu_choice, 3);
  expect_script_used_up();
}

TEST_F(PlayScreen, UndoTakesBackOnePairPerPressAndDropsTheSelection) {
  trial({tile_a, tile_b, tile_c, tile_d, tile_e, tile_f});
  faces_after_deal({{tile_a, 1}, {tile_b, 1}, {tile_c, 2}, {tile_d, 2}, {tile_e, 3}, {tile_f, 3}});
  script->wait();
  click(tile_a);
  click(tile_b);
  click(tile_c);
  click(tile_d);
  click(tile_e);  // selected when the undo comes
  use_button(undo_button, 12);
  script->wait();
  at_this_point([] {
    EXPECT_EQ(cell_occupied[tile_c] + cell_occupied[tile_d], 2) << "the last pair is back";
    EXPECT_EQ(cell_occupied[tile_a] + cell_occupied[tile_b], 0) << "one pair per press";
  });
  click(tile_f);  // e was dropped by the undo, so this selects f and takes nothing
  script->wait();
  at_this_point([] { EXPECT_EQ(cell_occupied[tile_e] + cell_occupied[tile_f], 2); });
  use_button(undo_button);
  script->wait();
  at_this_point([] { EXPECT_EQ(tiles_on_board(), 6); });
  script->wait().escape();
  play();

  EXPECT_EQ(script->clicks.size(), 2u) << "undo plays no sound";
  expect_script_used_up();
}

TEST_F(PlayScreen, AfterAShuffleUndoBringsBackThePairWithItsEqualFaces) {
  // Eight tiles in a row with faces 2..9 (only the two ends free, and no pair), and one free pair.
  std::vector<int> row;
  row.reserve(8);
  for (int column = 0; column < 8; ++column) row.push_back(cell_index(0, 1, column));
  std::vector<int> cells = row;
  cells.push_back(tile_e);
  cells.push_back(tile_f);
  trial(cells);
  std::vector<std::pair<int, int>> faces{{tile_e, 1}, {tile_f, 1}};
  for (int i = 0; i < 8; ++i) faces.emplace_back(row[i], 2 + i);
  faces_after_deal(faces);
  script->wait();
  click(tile_e);
  click(tile_f);
  press_empty_board();  // redraw: no pair is left, the shuffle button can act
  script->wait();
  use_button(shuffle_button, 4);
  script->wait();
  use_button(undo_button);
  script->wait().escape();
  play();

  ASSERT_EQ(script->clicks.size(), 2u);
  EXPECT_EQ(script->clicks[1].gain, 0.5f);
  EXPECT_EQ(script->clicks[1].pan, 1.0f);
  EXPECT_EQ(script->clicks[1].speed, 1.8f);
  EXPECT_EQ(tiles_on_board(), 10);
  EXPECT_EQ(cell_face[tile_e], 1);
  EXPECT_EQ(cell_face[tile_f], 1);
  std::vector<int> row_faces;
  row_faces.reserve(row.size());
  for (int c : row) row_faces.push_back(cell_face[c]);
  std::sort(row_faces.begin(), row_faces.end());
  EXPECT_EQ(row_faces, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9})) << "the shuffle mixed only the tiles on the board";
  expect_script_used_up();
}

TEST_F(PlayScreen, TheShuffleButtonDoesNothingWhileAPairIsOpen) {
  trial({tile_a, tile_b, tile_c, tile_d});
  faces_after_deal({{tile_a, 1}, {tile_b, 1}, {tile_c, 2}, {tile_d, 3}});
  script->wait();
  use_button(shuffle_button, 3);
  script->escape();
  play();
  EXPECT_TRUE(script->clicks.empty());
  EXPECT_EQ(cell_face[tile_a], 1);
  EXPECT_EQ(cell_face[tile_c], 2);
  EXPECT_EQ(cell_face[tile_d], 3);
}

// --- Leaving and ending ----------------------------------------------------------------------------

TEST_F(PlayScreen, EscapeAtTheStartLeavesBeforeAnyLayoutIsRead) {
  for (int mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    set_board({});
    if (mode == 1) builtin_layout({tile_a, tile_b});
    if (mode == 2) trial({tile_c, tile_d});
    if (mode == 3) user_layout({tile_a, tile_b});
    hold_escape_now();
    script->wait(3);
    const size_t polls_before = script->polls_used();
    play();
    EXPECT_EQ(script->polls_used(), polls_before);
    EXPECT_EQ(script->presents, 0);
    EXPECT_EQ(cell_occupied[tile_a], 0) << "no layout read";
    EXPECT_EQ(menu_choice, mode);
  }
}

TEST_F(PlayScreen, EscapeDuringPlayLeavesWithTheModeUnchanged) {
  trial({tile_a, tile_b});
  script->wait();
  click(tile_a);
  script->wait(3).escape();
  play();
  EXPECT_EQ(menu_choice, 2);
  EXPECT_EQ(tiles_on_board(), 2);
  expect_script_used_up();
}

TEST_F(PlayScreen, AClearedBuiltInLayoutShowsForASecondAndAHalfThenTheNextIsDealt) {
  builtin_layout({tile_a, tile_b});
  script->wait();
  click(tile_a);
  click(tile_b);
  press_empty_board();
  script->wait();
  at_this_point([this] {
    EXPECT_EQ(script->rests.back(), 0.001) << "the release wait of the next game";
    EXPECT_NE(std::find(script->rests.begin(), script->rests.end(), 1.5), script->rests.end());
    EXPECT_EQ(cell_occupied[tile_a] + cell_occupied[tile_b], 2) << "the layout is dealt again";
  });
  script->wait(2).escape();
  play();

  EXPECT_EQ(menu_choice, 1);
  EXPECT_EQ(tiles_on_board(), 2);
  expect_script_used_up();
}

TEST_F(PlayScreen, ABoardSeenClearedWithTheButtonUpStartsTheNextGameWithoutWaiting) {
  builtin_layout({tile_a, tile_b});
  script->wait();
  click(tile_a);
  click(tile_b);
  hover_button(menu_button, 2);  // the second frame on the toolbar is redrawn and finds no tile
  script->wait();
  script->escape();  // the next game's first frame reads this; a release wait would have eaten it
  play();
  EXPECT_EQ(std::count(script->rests.begin(), script->rests.end(), 1.5), 1);
  EXPECT_EQ(tiles_on_board(), 2);
  expect_script_used_up();
}

TEST_F(PlayScreen, AClearedUserLayoutReturnsAfterTheStop) {
  user_layout({tile_a, tile_b});
  script->wait();
  click(tile_a);
  click(tile_b);
  press_empty_board();
  script->wait();
  play();
  EXPECT_EQ(script->rests.back(), 1.5);
  EXPECT_EQ(menu_choice, 3);
  expect_script_used_up();
}

TEST_F(PlayScreen, AUserLayoutFileOfTheWrongSizeReturnsAtOnce) {
  for (int size : {-1, 0, 755, 1512}) {
    SCOPED_TRACE(size);
    set_board({tile_c});
    menu_choice = 3;
    std::filesystem::remove("pliki/data0.map");
    if (size >= 0) std::ofstream("pliki/data0.map", std::ios::binary) << std::string(size, '\1');
    script->wait(3);
    const size_t polls_before = script->polls_used();
    play();
    EXPECT_EQ(script->polls_used(), polls_before);
    EXPECT_EQ(script->presents, 0);
    EXPECT_TRUE(script->rests.empty());
    EXPECT_EQ(tiles_on_board(), 1);
    EXPECT_EQ(cell_occupied[tile_c], 1) << "the board is left alone";
  }
}

// --- Boards with many free tiles -------------------------------------------------------------------

// Every other column on every layer, the columns shifting by one from layer to layer: nothing lies on
// anything, so all 378 tiles are free and the faces make thousands of pairs.
std::vector<int> tiles_over_empty_cells() {
  std::vector<int> cells;
  for (int layer = 0; layer < board_layers; ++layer)
    for (int row = 0; row < board_rows; ++row)
      for (int column = layer % 2; column < board_columns; column += 2) cells.push_back(cell_index(layer, row, column));
  return cells;
}

TEST_F(PlayScreen, ABoardWithHundredsOfFreeTilesPlaysAndHints) {
  const auto cells = tiles_over_empty_cells();
  trial(cells);
  // Two tiles of the top layer share face 28; every other tile gets one of 27 faces.
  const int first = cell_index(6, 0, 0), second = cell_index(6, 8, 10);
  std::vector<std::pair<int, int>> faces;
  for (size_t i = 0; i < cells.size(); ++i) faces.emplace_back(cells[i], 1 + static_cast<int>(i % 27));
  faces.emplace_back(first, 28);
  faces.emplace_back(second, 28);
  faces_after_deal(faces);
  script->wait();
  use_button(hint_button, 3);
  script->wait();
  click(first);
  click(second);
  press_empty_board();
  script->wait().escape();
  play();

  EXPECT_EQ(script->clicks.size(), 1u);
  EXPECT_EQ(tiles_on_board(), static_cast<int>(cells.size()) - 2);
  expect_script_used_up();
}

// --- What the player sees ---------------------------------------------------------------------------

// Tiles painted in plain colours, so a picture tells body, selection, hint and face apart whatever
// the real art looks like. The hint mark is the top of the selected body, so it gets its own colour.
constexpr Rgb body_colour{0, 0, 200};
constexpr Rgb selected_colour{200, 0, 0};
constexpr Rgb hint_colour{200, 0, 200};
constexpr Rgb face_colour{0, 160, 0};
constexpr Rgb alert_colour{250, 250, 0};

void paint(ALLEGRO_BITMAP* bitmap, Region region, ALLEGRO_COLOR colour) {
  ALLEGRO_BITMAP* previous = al_get_target_bitmap();
  al_set_target_bitmap(bitmap);
  for (int y = region.y; y < region.y + region.h; ++y)
    for (int x = region.x; x < region.x + region.w; ++x) al_put_pixel(x, y, colour);
  al_set_target_bitmap(previous);
}
ALLEGRO_COLOR opaque(Rgb c) { return al_map_rgb(c.r, c.g, c.b); }

// Every face is solid but for a transparent square near its top-left corner.
void paint_plain_tiles() {
  paint(atlas, tile_body, opaque(body_colour));
  paint(atlas, tile_body_selected, opaque(selected_colour));
  paint(atlas, hint_mark, opaque(hint_colour));
  paint(atlas, alert_icon, opaque(alert_colour));
  for (int kind = 1; kind <= 28; ++kind) {
    const Region face = face_region(kind);
    paint(atlas, face, opaque(face_colour));
    paint(atlas, {face.x + 5, face.y + 5, 10, 10}, al_map_rgba(0, 0, 0, 0));
  }
}

// Points of a tile (layer 0, nothing to its right) that show what lies under its face, the face
// itself, and its right edge.
Rgb under_face(int cell) { return pixel(frame_buffer, cell_x[cell] + 9, cell_y[cell] + 9); }
Rgb on_face(int cell) { return pixel(frame_buffer, cell_x[cell] + 30, cell_y[cell] + 30); }
Rgb right_edge(int cell) { return pixel(frame_buffer, cell_x[cell] + 63, cell_y[cell] + 20); }

// Brightness of the part of toolbar button k that its marks cover.
double button_brightness(ALLEGRO_BITMAP* picture, int button) {
  return brightness(picture, button_left(play_toolbar, button) + 3, play_toolbar.y + 3, 65, 25);
}

TEST_F(PlayScreen, TheSelectedTileShowsItsSelectedBodyUntilItIsDropped) {
  paint_plain_tiles();
  trial({tile_a, tile_b});
  script->wait();
  at_this_point([] {
    EXPECT_EQ(right_edge(tile_a), body_colour);
    EXPECT_EQ(on_face(tile_a), face_colour);
  });
  click(tile_a);
  hover_button(menu_button, 2);  // the second frame on the toolbar is redrawn
  at_this_point([] {
    EXPECT_EQ(right_edge(tile_a), selected_colour);
    EXPECT_EQ(under_face(tile_a), hint_colour) << "the top of the selected body, through the face";
    EXPECT_EQ(on_face(tile_a), face_colour);
    EXPECT_EQ(right_edge(tile_b), body_colour);
  });
  click(tile_a);  // the same tile again drops it
  hover_button(menu_button, 2);
  at_this_point([] {
    EXPECT_EQ(right_edge(tile_a), body_colour);
    EXPECT_EQ(under_face(tile_a), body_colour);
  });
  script->wait().escape();
  play();
  expect_script_used_up();
}

TEST_F(PlayScreen, TheHintShowsFromTheSecondFrameOfThePressToTheFirstAfterTheRelease) {
  paint_plain_tiles();
  trial({tile_a, tile_b, tile_c});
  faces_after_deal({{tile_a, 6}, {tile_b, 7}, {tile_c, 6}});
  std::vector<bool> marked;  // by frame
  script->on_present = [&](int) {
    const bool a = under_face(tile_a) == hint_colour;
    const bool c = under_face(tile_c) == hint_colour;
    EXPECT_EQ(a, c) << "both tiles of the pair";
    EXPECT_EQ(under_face(tile_b), body_colour);
    marked.push_back(a);
  };
  script->wait();
  hover_button(hint_button);
  press_button(hint_button, 3);
  script->wait(2);
  script->escape();
  play();
  // Frames: 1 idle, 2 pointing, 3-5 pressed, 6 released, 7 idle on the button.
  EXPECT_EQ(marked, (std::vector<bool>{false, false, false, true, true, true, false}));
  expect_script_used_up();
}

TEST_F(PlayScreen, ButtonsThatCanActAreBrighterAndTheOneUnderThePointerBrighterStill) {
  // A plain grey bar and a white glow: the marks, not the art, are under test.
  paint(atlas, play_toolbar_strip, al_map_rgb(90, 90, 90));
  paint(atlas, button_glow, al_map_rgb(255, 255, 255));
  trial({tile_a, tile_b, tile_c});
  faces_after_deal({{tile_a, 4}, {tile_b, 4}, {tile_c, 9}});
  ALLEGRO_BITMAP* with_pair = al_create_bitmap(800, 600);
  ALLEGRO_BITMAP* without_pair = al_create_bitmap(800, 600);
  auto keep = [](ALLEGRO_BITMAP* copy) {
    return [copy] {
      al_set_target_bitmap(copy);
      al_draw_bitmap(frame_buffer, 0, 0, 0);
    };
  };
  script->wait();
  at_this_point(keep(with_pair));  // a pair open, nothing taken yet
  click(tile_a);
  click(tile_b);
  press_empty_board();
  script->wait();
  at_this_point(keep(without_pair));  // one tile left: no pair, one pair to undo
  hover_button(menu_button, 2);
  at_this_point([&] {
    EXPECT_GT(button_brightness(frame_buffer, menu_button), button_brightness(without_pair, menu_button) + 1);
  });
  hover_button(hint_button, 2);
  at_this_point([&] {
    EXPECT_EQ(button_brightness(frame_buffer, hint_button), button_brightness(without_pair, hint_button))
        << "no hover mark on a button that cannot act";
  });
  script->wait(2).escape();
  play();

  // Enabled with a pair open: new game and hint. Enabled with none: undo and shuffle. Menu always.
  for (int button : {new_game_button, hint_button})
    EXPECT_GT(button_brightness(with_pair, button), button_brightness(without_pair, button) + 1) << button;
  for (int button : {shuffle_button, undo_button})
    EXPECT_GT(button_brightness(without_pair, button), button_brightness(with_pair, button) + 1) << button;
  EXPECT_EQ(button_brightness(with_pair, menu_button), button_brightness(without_pair, menu_button));
  if (HasFailure()) {
    save_for_inspection(with_pair, "with-pair");
    save_for_inspection(without_pair, "without-pair");
  }
  al_destroy_bitmap(with_pair);
  al_destroy_bitmap(without_pair);
  expect_script_used_up();
}

TEST_F(PlayScreen, WithNoPairLeftTheMessageStandsBetweenTwoIcons) {
  paint_plain_tiles();
  texts[10] = "No pair left";
  for (bool pair_open : {false, true}) {
    SCOPED_TRACE(pair_open);
    fresh_script();
    trial({tile_a, tile_b, tile_c});
    faces_after_deal({{tile_a, 1}, {tile_b, 2}, {tile_c, pair_open ? 1 : 3}});
    script->wait().escape();
    play();
    const int expected = pair_open ? 0 : 33 * 33;
    EXPECT_EQ(count_colour(frame_buffer, alert_colour, 295, 45, 33, 33), expected);
    EXPECT_EQ(count_colour(frame_buffer, alert_colour, 475, 45, 33, 33), expected);
    EXPECT_EQ(count_colour(frame_buffer, Rgb{220, 220, 220}, 330, 50, 140, 24) > 10, !pair_open);
  }
}

TEST_F(PlayScreen, ATrialShowsNoTileCount) {
  texts[6] = "";
  texts[12] = "Tiles left: %d";
  paint(background, backdrop_corner, al_map_rgb(120, 140, 120));  // so that black letters show
  ALLEGRO_BITMAP* backdrop = al_create_bitmap(800, 600);
  for (int mode : {2, 3}) {
    SCOPED_TRACE(mode);
    fresh_script();
    if (mode == 2) trial({tile_a, tile_b});
    if (mode == 3) user_layout({tile_a, tile_b});
    script->wait().escape();
    play();
    draw_backdrop();  // the same mode's backdrop alone, to compare the status line with
    al_set_target_bitmap(backdrop);
    draw_region_scaled(background, backdrop_corner, 0, 0, 800, 600);
    int differing = 0;
    for (int y = 45; y < 75; ++y)
      for (int x = 300; x < 500; ++x) differing += pixel(script->screen(), x, y) != pixel(backdrop, x, y);
    if (mode == 2) {
      EXPECT_EQ(differing, 0);
    } else {
      EXPECT_GT(differing, 50) << "the count is shown on the user layout";
    }
  }
  al_destroy_bitmap(backdrop);
}

TEST_F(PlayScreen, TheBoardIsRedrawnOnlyForThePrimaryButtonTheFirstFrameAndTheToolbar) {
  paint_plain_tiles();
  trial({tile_a, tile_b, tile_c, tile_d});
  faces_after_deal({{tile_a, 1}, {tile_b, 2}, {tile_c, 1}, {tile_d, 2}});
  auto c_shown = [] { return on_face(tile_c) == face_colour; };
  script->wait();
  at_this_point([&] {
    EXPECT_TRUE(c_shown());
    cell_occupied[tile_c] = 0;  // taken away behind the game's back
  });
  script->wait(2);
  script->hold(empty_x, empty_y, 2, 2);
  script->hold(empty_x, empty_y, 3, 2);
  script->wait();
  at_this_point([&] { EXPECT_TRUE(c_shown()) << "no button, the secondary or both: the old picture stays"; });
  press_empty_board();
  script->wait();
  at_this_point([&] {
    EXPECT_FALSE(c_shown()) << "the primary button redraws";
    cell_occupied[tile_c] = 1;
  });
  hover_button(menu_button);
  at_this_point([&] { EXPECT_FALSE(c_shown()) << "the first frame on the toolbar shows the old picture"; });
  hover_button(menu_button);
  at_this_point([&] {
    EXPECT_TRUE(c_shown()) << "the frame after one on the toolbar is redrawn";
    EXPECT_EQ(std::vector<double>(script->rests.end() - 2, script->rests.end()), (std::vector<double>{0.001, 0.01}))
        << "frames on the toolbar rest longer";
  });
  script->wait().escape();
  play();
  expect_script_used_up();
}

}  // namespace
