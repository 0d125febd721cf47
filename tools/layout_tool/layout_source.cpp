// Readable layout sources: a name and up to seven layers drawn as 9 x 12 grids of '#' and '.'.
//
//   ; a comment
//   name: Old Bridge
//   layer 0
//   ............   <- 9 rows of 12 cells, row 0 at the top of the screen
//   ...
//   layer 1
//   ...
//
// Layers come in order from 0; a layer left out is empty.
#include "tools/layout_tool/layout_source.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// A string of nothing but spaces, tabs and carriage returns comes back empty. Dropping "\r"
// matters because sources are opened in binary mode, so a file with CRLF line ends still has it
// after getline.
std::string trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::string counted(int count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string at_cell(const std::string& where, int cell) {
  return where + ": layer " + std::to_string(layer_of(cell)) + ", row " + std::to_string(row_of(cell)) + ", column " +
         std::to_string(column_of(cell));
}

// What the game needs of every heap, whichever file it came from: each raised tile stands on a tile, and
// the tiles can be dealt in pairs. Counts the tiles and layers on the way.
void check_heap(const std::string& where, Layout* layout, std::vector<std::string>* problems) {
  // Starts one layer up: the ground needs no support, and cell - cells_per_layer would be negative
  // there.
  for (int cell = cells_per_layer; cell < cell_count; ++cell) {
    if (layout->cells[static_cast<size_t>(cell)] && !layout->cells[static_cast<size_t>(cell - cells_per_layer)])
      problems->push_back(at_cell(where, cell) + ": the tile stands on nothing (no tile directly below it)");
  }
  int last = -1;
  layout->tiles = 0;
  layout->layers = 0;
  // Cells are visited from the ground up, so the final assignment to layers comes from the topmost
  // tile. If the only tiles are on layers 0 and 1, layers ends as 2.
  for (int cell = 0; cell < cell_count; ++cell) {
    if (!layout->cells[static_cast<size_t>(cell)]) continue;
    ++layout->tiles;
    last = cell;
    layout->layers = layer_of(cell) + 1;
  }
  // Zero is even, so an empty heap would get past the pair check below.
  if (last < 0) return problems->push_back(where + ": holds no tile");
  if (layout->tiles % 2 != 0)
    problems->push_back(at_cell(where, last) + ": " + counted(layout->tiles, "tile") +
                        ", an odd count (this is the last tile)");
}

// Takes a source line by line through line(), then needs one call to end(). The state is layer_
// and row_: layer_ is -1 until the first layer, and row_ is the next row to fill, with board_rows
// meaning that no grid is open.
class Parser {
 public:
  Parser(const std::string& path, Layout* layout, std::vector<std::string>* problems)
      : path_(path), layout_(layout), problems_(problems) {}

  void line(const std::string& raw) {
    ++line_number_;
    const std::string text = trimmed(raw);
    // Must come before the next test, which would skip the blank line and let the grid carry on.
    // Comment lines inside a grid are skipped without ending it.
    if (in_grid() && text.empty()) return finish_grid();  // a blank line cuts a grid short
    if (text.empty() || text[0] == ';') return;
    if (starts_with(text, "name:")) return name(trimmed(text.substr(5)));
    if (starts_with(text, "layer")) return layer(text);
    if (layer_ < 0) return problem("a grid row before the first layer (start one with \"layer 0\")");
    // row_ keeps counting past the grid, so after nine full rows the tenth is reported as row 9
    // and the eleventh as row 10.
    if (!in_grid()) return problem_at(row_++, 0, "one row too many; a layer has 9");
    grid_row(text);
  }

  // Closes a grid that the end of the input cut off. The heap check waits until here because it
  // needs the cells of all layers.
  void end() {
    if (in_grid()) finish_grid();
    if (layout_->name.empty()) problem_at_file("no \"name:\" line");
    check_heap(path_, layout_, problems_);
  }

 private:
  bool in_grid() const { return layer_ >= 0 && row_ < board_rows; }

  void name(const std::string& text) {
    if (!layout_->name.empty()) return problem("a second \"name:\" line");
    if (text.empty()) return problem("the name is empty");
    layout_->name = text;
  }

  void layer(const std::string& text) {
    // Runs before layer_ and row_ change, because the message about a short grid is built from
    // them.
    if (in_grid()) finish_grid();
    std::istringstream words(text.substr(5));
    int number = -1;
    std::string rest;
    // The second read catches trailing text, so "layer 2 x" is refused as well as "layer x".
    if (!(words >> number) || (words >> rest)) return problem("expected \"layer N\" with N from 0 to 6");
    if (number < 0 || number >= board_layers) {
      layer_ = board_layers;  // swallow its rows without writing outside the board
      row_ = 0;
      return problem("layer " + std::to_string(number) + " is off the board (layers 0 to 6)");
    }
    // A wrong number is reported but still adopted, so the rows below it are checked too and one
    // gap gives one message: after layer 0, "layer 2" is a problem and a following "layer 3" is
    // not.
    if (number != layer_ + 1) {
      problem("layer " + std::to_string(number) + " where layer " + std::to_string(layer_ + 1) +
              " comes next (layers go in order from 0)");
    }
    layer_ = number;
    row_ = 0;
  }

  void grid_row(const std::string& text) {
    // Advances even for a layer off the board, so that its nine rows are used up like those of a
    // real one.
    const int row = row_++;
    if (layer_ >= board_layers) return;
    for (int column = 0; column < static_cast<int>(text.size()) && column < board_columns; ++column) {
      const char c = text[static_cast<size_t>(column)];
      if (c == '#') {
        layout_->cells[static_cast<size_t>(cell_index(layer_, row, column))] = 1;
      } else if (c != '.') {
        problem_at(row, column, std::string("'") + c + "' is neither a tile '#' nor an empty cell '.'");
      }
    }
    const int width = static_cast<int>(text.size());
    // Columns count from 0, so a row of 10 cells is reported at column 10, the first one missing,
    // and a row of 14 at column 12, the first one too many.
    if (width < board_columns) problem_at(row, width, "the row ends here; a row has 12 cells");
    if (width > board_columns) problem_at(row, board_columns, "the row goes on past its 12 cells");
  }

  // Here row_ equals the number of rows read. A layer off the board has already been reported, so
  // its length is not.
  void finish_grid() {
    if (layer_ < board_layers) problem_at(row_, 0, "the layer ends after " + counted(row_, "row") + "; a layer has 9");
    row_ = board_rows;
  }

  void problem(const std::string& what) {
    problems_->push_back(path_ + ":" + std::to_string(line_number_) + ": " + what);
  }
  void problem_at(int row, int column, const std::string& what) {
    problem("layer " + std::to_string(layer_) + ", row " + std::to_string(row) + ", column " + std::to_string(column) +
            ": " + what);
  }
  void problem_at_file(const std::string& what) { problems_->push_back(path_ + ": " + what); }

  // A reference, so the path passed in must outlive the parser.
  const std::string& path_;
  Layout* layout_;
  std::vector<std::string>* problems_;
  int line_number_ = 0;
  int layer_ = -1;
  int row_ = board_rows;
};

}  // namespace

bool parse_layout(const std::string& path, std::istream& in, Layout* layout, std::vector<std::string>* problems) {
  // The list may already hold problems from other files, so success means that this call added
  // none.
  const size_t problems_before = problems->size();
  *layout = Layout{};
  layout->path = path;
  Parser parser(path, layout, problems);
  std::string raw;
  while (std::getline(in, raw)) parser.line(raw);
  parser.end();
  return problems->size() == problems_before;
}

bool read_layout(const std::string& path, Layout* layout, std::vector<std::string>* problems) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *layout = Layout{};
    layout->path = path;
    problems->push_back(path + ": cannot be read");
    return false;
  }
  return parse_layout(path, in, layout, problems);
}

std::vector<uint8_t> compile_layouts(const std::vector<Layout>& layouts) {
  std::vector<uint8_t> bytes;
  bytes.reserve(layouts.size() * cell_count);
  for (const Layout& layout : layouts)
    for (const int8_t cell : layout.cells) bytes.push_back(cell ? 1 : 0);
  return bytes;
}

// The length test also keeps size() - 4 from wrapping around on short paths.
bool ends_with_map(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".map") == 0; }

bool read_layout_records(const std::string& path, std::vector<Layout>* layouts, std::vector<std::string>* problems) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems->push_back(path + ": cannot be read");
    return false;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.empty() || bytes.size() % cell_count != 0) {
    problems->push_back(path + ": " + counted(static_cast<int>(bytes.size()), "byte") +
                        ", not a whole number of layout records (each is " + std::to_string(cell_count) + " bytes)");
    return false;
  }
  const size_t problems_before = problems->size();
  // The record number comes from the byte offset: with 756-byte records, offset 756 gives 756 /
  // 756 + 1 = 2.
  for (size_t first = 0; first < bytes.size(); first += cell_count) {
    Layout layout;
    layout.path = path;
    const std::string where = path + ": record " + std::to_string(first / cell_count + 1);
    // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, which keeps the whole
    // string.
    layout.name = where.substr(where.find_last_of('/') + 1);
    for (int cell = 0; cell < cell_count; ++cell) {
      // Where char is signed, a byte such as 200 would turn negative and slip past the test for
      // more than 1.
      const auto byte = static_cast<unsigned char>(bytes[first + static_cast<size_t>(cell)]);
      if (byte > 1)
        problems->push_back(at_cell(where, cell) + ": byte " + std::to_string(byte) +
                            " is neither a tile (1) nor an empty cell (0)");
      layout.cells[static_cast<size_t>(cell)] = byte == 1 ? 1 : 0;
    }
    check_heap(where, &layout, problems);
    // Added even when it has problems; export relies on this to write out a faulty record.
    layouts->push_back(layout);
  }
  return problems->size() == problems_before;
}

std::string layout_source_text(const Layout& layout) {
  std::string text = "name: " + layout.name + "\n";
  // Relies on layers being set, as check_heap does. An empty heap still gets a layer 0 of dots,
  // and empty layers below the top are written too, so the numbers run without a gap.
  for (int layer = 0; layer < std::max(1, layout.layers); ++layer) {
    text += "\nlayer " + std::to_string(layer) + "\n";
    for (int row = 0; row < board_rows; ++row) {
      for (int column = 0; column < board_columns; ++column)
        text += layout.cells[static_cast<size_t>(cell_index(layer, row, column))] ? '#' : '.';
      text += '\n';
    }
  }
  return text;
}
