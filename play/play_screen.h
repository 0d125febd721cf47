// The play screen's state for one game, its toolbar, and the drawing steps its frame calls.
#pragma once

#include <deque>
#include <string>

#include "board/rules.h"

// The play toolbar's buttons, numbered as the rows of its table (board/toolbars.h).
enum ToolbarButton {
  no_button = 0,
  new_game_button = 1,
  hint_button = 2,
  shuffle_button = 3,
  undo_button = 4,
  menu_button = 5,
};

// Which button is under the pointer: left and top edges out, so the left edge of each belongs to no button.
int toolbar_button_at(int mouse_x, int mouse_y);

// Whether a button can act; it decides only the marks. New game only on an untouched board,
// hint only while a pair is open, shuffle only while none is, undo once there is a pair to take back.
bool toolbar_button_enabled(int button, int pair_count, bool history_empty);

// Everything one game keeps between frames; start values are those of a fresh game.
struct GameState {
  // The mouse as poll_mouse handed it out for this frame (one poll late).
  int mouse_x = 0;
  int mouse_y = 0;
  int mouse_buttons = 0;
  int hover_cell = -1;
  Selection selection;
  bool first_frame = true;
  // Found late in each frame, so until then it holds the previous frame's button.
  int toolbar_button = no_button;
  int tile_count = 0;
  FreeList free;
  PairSearch pairs;
  // Mark the hinted pair in the next redrawn frame.
  bool hint_active = false;
  // Cells of removed tiles, two per pair: the completing tile, then the one selected first.
  std::deque<int> move_history;
  // The tile the keys point at (-1 none yet), and the one whose ring the picture shows (-1 none).
  int focus_cell = -1;
  int ring_cell = -1;
  // The ring has to move, come or go: this frame is redrawn.
  bool ring_moved = false;
  // Shuffles made in this game, and how many of them the last search for pairs had seen.
  int shuffles = 0;
  int shuffles_sought = 0;
  // What the player was last told: the removed tiles, the selection, the shuffles, whether the board
  // was blocked.
  int told_history = 0;
  int told_selection = -1;
  int told_shuffles = 0;
  bool told_blocked = false;
  // Whether the deal has been told: the game's name, its tiles and its free pairs.
  bool told_deal = false;
  // A key asked for the hint, which is told with the pair the frame marks.
  bool hint_to_tell = false;
};

// The keys of the play screen, read after the poll: they move the focus over the tiles, or queue the
// clicks of a tile or a toolbar button. True when the picture must be drawn anew for the ring.
bool play_keys(GameState& game);
// Tells what the frame did (a pair taken or put back, a shuffle, the board blocked) once the frame has
// caught up with it; a pass ends with it, so the news never waits for the next pass, which an idle
// game may sleep before.
void tell_changes(GameState& game);
// The ring around the focused tile, drawn last in a redrawn frame.
void draw_play_focus(GameState& game);

// The game being played right now, or null outside the play screen; for checks that watch a whole session.
const GameState* game_in_play();

// The play screen's lines, run through the text formatter once per visit instead of every frame.
struct PlayTexts {
  std::string layout_notice;  // texts[6]
  std::string no_pairs;       // texts[10]
  std::string cleared;        // texts[11]
  std::string last_two;       // texts[17]
  std::string captions[5];    // the toolbar's captions, button by button; empty where it has none
  std::string tiles_left;     // texts[12] with the count below filled in
  int tiles_left_for = -1;
};
PlayTexts format_play_texts();

// Steps of a redrawn frame, into frame_buffer: the backdrop of the mode, then the cell pass that
// draws every tile and classifies it.
void draw_backdrop();
void draw_tiles_and_classify(GameState& game);
// The status lines, the toolbar strip with its captions and the marks of the buttons that can act.
void draw_status(const GameState& game, PlayTexts& lines);
void draw_toolbar(const GameState& game, const PlayTexts& lines);
// The brighter mark on the button under the pointer, when it can act.
void draw_hover_mark(const GameState& game);
// frame_buffer to the screen, with the frame's rests. The copy and the flip are left out while the
// window already shows this very picture (a frame not redrawn, or redrawn the same).
void present_frame(const GameState& game, bool redrawn);
// A new visit of the play screen: its texts may have changed, so its first picture counts as new.
void start_play_pictures();
