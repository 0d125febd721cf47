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

// The start of every game: the menu's choice 1 plays a random record of the built-in layouts (one
// rand() call), 3 the user layout, anything else the board as it stands. A built-in file that is missing or
// holds no whole record leaves the board as it is. Returns false only when the user layout does not
// hold exactly one record (or cannot be read): the play screen then goes back to the menu.
bool load_layout_record(int choice);

// Whether a failed save prints its line on stderr. The editor saves in every frame its button is held
// and tells the player about a failure once per press, not once per frame.
enum class OnFailure { tell, keep_quiet };

// Writes cell_occupied as the user layout, through a symbolic link to wherever it points. The file is
// replaced by a temporary file made beside it, synced and renamed over it, keeping its owner and mode,
// so a crash or a full disk never loses the saved layout. Where that would not keep the file what it was
// (a second hard link, an owner or group the player cannot give a file), or where no file can be made
// beside it, the existing file is rewritten in place and synced. A file that already holds exactly these
// 756 bytes is left alone, so a held save button costs no disk writes. A file the player may not write
// is not touched: the save fails. On failure prints one line to stderr (unless told to keep quiet),
// leaves no temporary file behind and returns false. Draws nothing.
bool write_user_layout(OnFailure on_failure = OnFailure::tell);

// The main menu's hold on the user layout file: once the file opens it stays open, unread, until main
// lets go of it after the tear-down. The open never waits, so a named pipe in the file's place counts
// as present like anything else that opens, instead of freezing the menu.
class UserLayoutProbe {
 public:
  UserLayoutProbe() = default;
  ~UserLayoutProbe() { close(); }
  UserLayoutProbe(const UserLayoutProbe&) = delete;
  UserLayoutProbe& operator=(const UserLayoutProbe&) = delete;

  // Opens the file unless it is open already; true when it is open now.
  bool open(const char* path = user_layout_path);
  bool is_open() const { return fd_ >= 0; }
  void close();

 private:
  int fd_ = -1;
};
