// The state every screen shares: the asset handles, the menu's mode, and the input snapshots.
#pragma once

#include <allegro5/allegro.h>

#include <optional>
#include <string>

// The screens draw with the asset handles; they come with the rest of what every screen shares.
#include "app/assets/handles.h"

// The main-menu entry under the pointer (1..5, 0 none), and the mode the screens run in.
extern int menu_choice;
// Said once after the menu's name when it is next named: what became of what the player left (a layout
// tried and not kept).
extern std::string menu_return_note;
// The snapshot poll_mouse keeps; every caller sees the one taken by the poll before.
extern ALLEGRO_MOUSE_STATE mouse_state;
extern ALLEGRO_KEYBOARD_STATE keyboard_state;

// --speak was given: speak whether or not the desktop's screen reader is on.
extern bool speech_asked;

// Starts Allegro, opens the window and loads everything; on failure prints one line and exits 1.
void init_game();
// Loads the asset files from "pliki/" into the handles (and the text table). Returns what failed, if anything.
// Needs Allegro and its add-ons started; with no display the bitmaps are memory bitmaps.
std::optional<std::string> load_assets();
// Destroys what init_game made, in the order the display needs.
void tear_down();

// Hands out the previous snapshot's x, y and buttons, sets *hover_cell to -1, then takes a new snapshot.
void poll_mouse(int* x, int* y, int* buttons, int* hover_cell);
// Polls and rests 1 ms until a poll hands out no button; *buttons ends at 0. Polls at least once.
void wait_for_release(int* x, int* y, int* buttons, int* hover_cell);
// Refreshes keyboard_state through the platform.
void poll_keyboard();
bool escape_held();
// Whether Escape ends the game from the play screen or the editor. As escape_held() for a player who does
// not hear the game; for one who does, the first press only says what leaving would lose and how to go back
// to the menu (`warning`), and a second press, with no other key between, leaves.
enum class Spoken;
bool escape_leaves(Spoken warning);
// Forgets a first press of Escape (a new screen).
void forget_escape();
