// Fuzzes loading a layout record from a file of any size and bytes, as the built-in and the user layout.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game.h"
#include "board/board.h"
#include "board/layout_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("orvessa-fuzz-layout-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "pliki");
    std::filesystem::current_path(dir);
    return true;
  }();
  (void)ready;
  for (const char* name : {"pliki/data.map", "pliki/data0.map"}) {
    FILE* file = std::fopen(name, "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  for (int choice : {1, 3}) {
    for (auto& cell : cell_occupied) cell = 7;  // a value no load may leave behind where it read
    menu_choice = choice;
    const bool loaded = load_layout_record(menu_choice);
    const size_t records = size / cell_count;
    if (choice == 3 && loaded != (records == 1)) std::abort();
    for (int c = 0; c < cell_count; ++c) {
      const bool read = choice == 1 ? records > 0 : records == 1;
      if (read && cell_occupied[c] != 0 && cell_occupied[c] != 1) std::abort();
      if (!read && cell_occupied[c] != 7) std::abort();  // nothing to read: the board is untouched
    }
  }
  return 0;
}
