// Readable layout sources: a name and up to seven layers drawn as 9 x 12 grids of '#' and '.'.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "board/board.h"

// One layout as the game stores it (one byte per cell, 1 a tile) with what a person needs to know it by.
struct Layout {
  std::string path;
  std::string name;
  std::array<int8_t, cell_count> cells{};
  int tiles = 0;
  int layers = 0;  // how many layers, from the ground up, hold at least one tile
};

// Reads a source and checks it: the grids have the right shape, every tile above the ground stands on
// a tile, and the count is even. Each problem becomes one line "path:line: layer L, row R, column C:
// what is wrong" in *problems. Returns true when there was none.
bool parse_layout(const std::string& path, std::istream& in, Layout* layout, std::vector<std::string>* problems);
bool read_layout(const std::string& path, Layout* layout, std::vector<std::string>* problems);

// The built-in layouts file: the records one after the other, in the order given.
std::vector<uint8_t> compile_layouts(const std::vector<Layout>& layouts);

// Layout files as the game reads them (.map): whole 756-byte records, one byte per cell, 1 a tile and 0
// empty. Each record becomes a layout named "<file>: record K" (K from 1) and gets the same checks as a
// source; a problem names the file, the record and the cell. A file that is not a whole number of records
// (an empty one included) is refused as a whole.
bool ends_with_map(const std::string& path);
bool read_layout_records(const std::string& path, std::vector<Layout>* layouts, std::vector<std::string>* problems);

// A layout written out as a source that reads back into the same cells.
std::string layout_source_text(const Layout& layout);
