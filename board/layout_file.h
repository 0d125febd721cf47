// The two layout files: the built-in layouts the game deals from, and the one layout the player saves.
#pragma once

#include "board/board.h"

// One record is one byte per cell in cell index order, 1 a tile and 0 empty, no header.
inline constexpr int layout_record_size = cell_count;  // 756

inline constexpr const char* builtin_layouts_path = "pliki/data.map";
inline constexpr const char* user_layout_path = "pliki/data0.map";

// Whole records in a layout file, or -1 when it cannot be read as a plain file (missing, no access,
// a directory or anything else that is not a regular file).
long layout_record_count(const char* path);

// Reads record `record` of a layout file into cell_occupied, any non-zero byte as 1, so the board
// never holds anything but 0 and 1. On any failure the board is left exactly as it was.
bool read_layout_record(const char* path, long record);

// The start of every game: menu_choice 1 plays a random record of the built-in layouts (one rand()
// call), 3 the user layout, anything else the board as it stands. A built-in file that is missing or
// holds no whole record leaves the board as it is. Returns false only when the user layout does not
// hold exactly one record (or cannot be read): the play screen then goes back to the menu.
bool load_layout_record();

// Writes cell_occupied as the user layout through a temporary file in pliki/ that replaces the old one
// only once all 756 bytes are on disk, so a failed save never loses the saved layout. On failure
// prints one line to stderr, leaves no temporary file behind and returns false. Draws nothing.
bool write_user_layout();

// The editor's save: write_user_layout, and when it worked, the confirmation texts[13] drawn onto the
// current target. A failed save draws nothing and returns false.
bool save_user_layout();
