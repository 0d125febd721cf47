// The layout tool: its reader's rejections, the compiled built-in layouts, and the solver's answers.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "board/board.h"
#include "tests/support/game_fixture.h"
#include "tools/layout_tool/layout_source.h"
#include "tools/layout_tool/solver.h"

namespace fs = std::filesystem;

namespace {

// A source with one layer per entry, each given as its 9 rows.
std::string source(const std::vector<std::vector<std::string>>& layers, const std::string& name = "Test Heap") {
  std::string text = "; made by the test\nname: " + name + "\n";
  for (size_t layer = 0; layer < layers.size(); ++layer) {
    text += "\nlayer " + std::to_string(layer) + "\n";
    for (const std::string& row : layers[layer]) text += row + "\n";
  }
  return text;
}

const std::vector<std::string> empty_layer(9, "............");

// One layer's rows with tiles at the given (row, column) places.
std::vector<std::string> layer_with(const std::vector<std::pair<int, int>>& tiles) {
  // Works on a copy, so the shared empty layer stays empty. at() throws for a place off the 9 by
  // 12 grid, so a mistyped coordinate fails the test instead of writing outside a row.
  std::vector<std::string> rows = empty_layer;
  for (const auto& [row, column] : tiles) rows.at(static_cast<size_t>(row)).at(static_cast<size_t>(column)) = '#';
  return rows;
}

// Parses from memory and hands back the problems; an empty list means the source was accepted.
// "bad.layout" is only the name that the messages begin with, no such file is opened. Callers that
// want just the problems leave `layout` null and the result goes to a scratch object.
std::vector<std::string> parse_problems(const std::string& text, Layout* layout = nullptr) {
  Layout scratch;
  std::vector<std::string> problems;
  std::istringstream in(text);
  parse_layout("bad.layout", in, layout ? layout : &scratch, &problems);
  return problems;
}

// --- Reading sources -----------------------------------------------------------------------------

TEST(LayoutSource, ReadsNameLayersAndTilesIntoCellOrder) {
  // The tiles are listed out of order, (8, 11) before (4, 5), to show that position and not
  // listing order decides the cell. A cell is layer * 108 + row * 12 + column: (4, 5) is 4 * 12 +
  // 5 = 53, and the same place one layer up is 108 + 53 = 161.
  const std::string text = source({layer_with({{0, 0}, {0, 1}, {8, 11}, {4, 5}}), layer_with({{4, 5}, {8, 11}})});
  Layout layout;
  ASSERT_EQ(parse_problems(text, &layout), std::vector<std::string>{});
  EXPECT_EQ(layout.name, "Test Heap");
  EXPECT_EQ(layout.tiles, 6);
  EXPECT_EQ(layout.layers, 2);
  std::vector<int> tiles;
  for (int cell = 0; cell < cell_count; ++cell)
    if (layout.cells[static_cast<size_t>(cell)]) tiles.push_back(cell);
  EXPECT_EQ(tiles, (std::vector<int>{0, 1, 53, 107, 108 + 53, 108 + 107}));
}

// One faulty source and the start of the single problem it must give. Only the start is compared,
// so the wording after it is not pinned.
struct Rejection {
  const char* what;
  std::string text;
  std::string message;  // the one problem reported, from the file name on
};

std::string rows(int count, const std::string& row = "............") {
  std::string text;
  for (int i = 0; i < count; ++i) text += row + "\n";
  return text;
}

std::vector<Rejection> rejections() {
  // Each faulty layer keeps two tiles side by side in row 0, so the tile count is even and the
  // planted fault is the only thing to report. Here row 3 has 11 characters, so it ends where
  // column 11 should be.
  std::vector<std::string> short_row = layer_with({{0, 0}, {0, 1}});
  short_row[3] = "...........";
  std::vector<std::string> long_row = layer_with({{0, 0}, {0, 1}});
  // Twelve dots and then a tile at column 12, one past the last column. It must not bring an
  // odd-count problem along with it, as the test allows one problem per source.
  long_row[6] = "............#";
  std::vector<std::string> stray = layer_with({{0, 0}, {0, 1}});
  stray[1] = "....x.......";
  std::vector<std::string> ten_rows = layer_with({{0, 0}, {0, 1}});
  ten_rows.emplace_back("............");
  // The odd count is reported at the last tile, (2, 5). In "tile two layers up" the tile at (3, 4)
  // of layer 2 has a tile in layer 0 but none in layer 1, so support must come from the layer
  // directly below. Its 2 + 1 + 1 = 4 tiles keep the count even. Layer 7 is off the board because
  // 756 cells at 108 a layer leave layers 0 to 6.
  return {
      {"odd count", source({layer_with({{0, 0}, {0, 1}, {2, 5}})}),
       "bad.layout: layer 0, row 2, column 5: 3 tiles, an odd count"},
      {"tile on nothing", source({layer_with({{0, 0}, {0, 1}}), layer_with({{0, 0}, {4, 7}})}),
       "bad.layout: layer 1, row 4, column 7: the tile stands on nothing"},
      {"tile two layers up", source({layer_with({{3, 3}, {3, 4}}), layer_with({{3, 3}}), layer_with({{3, 4}})}),
       "bad.layout: layer 2, row 3, column 4: the tile stands on nothing"},
      {"short row", source({short_row}), "bad.layout:8: layer 0, row 3, column 11: the row ends here"},
      {"long row", source({long_row}), "bad.layout:11: layer 0, row 6, column 12: the row goes on"},
      {"stray character", source({stray}), "bad.layout:6: layer 0, row 1, column 4: 'x' is neither"},
      {"eight rows", "name: x\nlayer 0\n" + rows(8, "##.........."),
       "bad.layout:10: layer 0, row 8, column 0: the layer ends after 8 rows"},
      {"ten rows", source({ten_rows}), "bad.layout:14: layer 0, row 9, column 0: one row too many"},
      {"layer skipped", "name: x\nlayer 0\n" + rows(1, "##..........") + rows(8) + "layer 2\n" + rows(9),
       "bad.layout:12: layer 2 where layer 1 comes next"},
      {"layer off the board", "name: x\nlayer 0\n" + rows(1, "##..........") + rows(8) + "layer 7\n",
       "bad.layout:12: layer 7 is off the board"},
      {"no name", "layer 0\n" + rows(1, "##..........") + rows(8), "bad.layout: no \"name:\" line"},
  };
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Rejection. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Rejection& rejection, std::ostream* out) { *out << rejection.what; }

class LayoutRejection : public ::testing::TestWithParam<Rejection> {};

TEST_P(LayoutRejection, NamesTheFileLayerRowAndColumn) {
  const std::vector<std::string> problems = parse_problems(GetParam().text);
  // Has to be an ASSERT: with an empty list the next line would index past the end. It also
  // catches a reader that reports follow-on problems after the first fault.
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  // rfind with position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(problems[0].rfind(GetParam().message, 0), 0u) << problems[0];
}

// Turns "tile on nothing" into "TileOnNothing", since GoogleTest takes only letters, digits and
// underscores in a parameter name. Spaces are all it removes, so a new `what` must hold no other
// punctuation and must differ from the rest.
std::string rejection_name(const ::testing::TestParamInfo<Rejection>& info) {
  std::string name;
  bool upper = true;
  for (const char c : std::string(info.param.what)) {
    if (c == ' ') {
      upper = true;
      continue;
    }
    name += upper ? static_cast<char>(std::toupper(c)) : c;
    upper = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Faults, LayoutRejection, ::testing::ValuesIn(rejections()), rejection_name);

TEST(LayoutSource, ReportsEveryProblemOfASource) {
  // The reader has to go on after a fault: neither upper tile lies over (0, 0), and 1 + 2 tiles
  // make an odd total.
  const std::string text = source({layer_with({{0, 0}}), layer_with({{2, 2}, {5, 5}})});
  EXPECT_EQ(parse_problems(text).size(), 3u) << "two tiles on nothing and the odd count";
}

// --- The tool as the build runs it ---------------------------------------------------------------

const std::string tool = std::string(ORVESSA_BINARY_DIR) + "/tools/layout_tool/layout_tool";

// `status` is the exit code, or -1 if the command could not be started or did not exit normally.
// `output` holds stdout and stderr together.
struct ToolRun {
  int status;
  std::string output;
};

// The command goes through the shell, which splits `arguments` at spaces, so a file name with a
// space would need quotes. Relative names are looked up in the current folder, which the child
// inherits.
ToolRun run_tool(const std::string& arguments) {
  const std::string command = tool + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "cannot run " + command};
  std::string output;
  char buffer[4096];
  // Reads up to the end of the output before pclose; closing early could cut off a tool that is
  // still writing. The exit code may be taken from the wait status only when WIFEXITED holds.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The temporary stream is destroyed at the end of the statement, so the file is flushed and closed
// before a tool run can read it. An existing file is truncated. The folder must be there already,
// as a stream creates none.
void write_text(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

using Bytes = std::vector<unsigned char>;

Bytes record_of(const std::vector<int>& cells) {
  Bytes record(cell_count, 0);
  for (const int cell : cells) record.at(static_cast<size_t>(cell)) = 1;
  return record;
}

// Gives each test two good sources and a faulty one. `dir` is a member, so it is constructed
// before SetUp writes the files and destroyed after the test body has finished.
class LayoutTool : public ::testing::Test {
 protected:
  void SetUp() override {
    write_text("pair.layout", source({layer_with({{0, 0}, {0, 1}})}, "Pair"));
    write_text("tower.layout", source({layer_with({{4, 6}}), layer_with({{4, 6}})}, "Tower"));
    // Four tiles, an even count, and (0, 0) of layer 1 lies on a tile, so the tile at (4, 7) is
    // the only fault.
    write_text("floating.layout", source({layer_with({{0, 0}, {0, 1}}), layer_with({{4, 7}, {0, 0}})}, "Floating"));
  }
  ScratchDir dir{false};
};

TEST_F(LayoutTool, CheckFailsTheBuildWithTheFaultsPlace) {
  // The faulty source comes second, so the check must go on past a good one and still fail as a
  // whole.
  const ToolRun bad = run_tool("check pair.layout floating.layout");
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.output.find("floating.layout: layer 1, row 4, column 7: the tile stands on nothing"), std::string::npos)
      << bad.output;

  const ToolRun good = run_tool("check pair.layout tower.layout");
  EXPECT_EQ(good.status, 0) << good.output;
}

// Questions about the tool are answered on stdout with status 0; anything it does not know is named in a
// line of its own before the usage, with status 2.
TEST_F(LayoutTool, AnswersItsOptionsAndNamesWhatItDoesNotKnow) {
  struct Case {
    const char* arguments;
    int status;
    std::string first_line;
  };
  const Case cases[] = {
      {"--version", 0, std::string("layout_tool ") + ORVESSA_VERSION},
      {"--help", 0, "usage: layout_tool check <layouts...>"},
      {"--version please", 2, "layout_tool: unexpected argument: please"},
      {"frobnicate pair.layout", 2, "layout_tool: unknown command: frobnicate"},
      {"", 2, "layout_tool: a command is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ToolRun run = run_tool(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.output;
    // Compares the whole first line. If the output has no line break, find gives npos and substr
    // returns all of it.
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')), c.first_line) << run.output;
    if (c.status != 0) {
      // The line break in front demands that the usage starts after the complaint and not in place
      // of it.
      EXPECT_NE(run.output.find("\nusage: layout_tool"), std::string::npos) << run.output;
    }
  }
}

TEST_F(LayoutTool, CompileWritesTheRecordsInTheOrderGiven) {
  ASSERT_EQ(run_tool("compile out/data.map pair.layout tower.layout").status, 0);
  Bytes expected = record_of({0, 1});
  // The tower's tiles are cells 54 and 162 of its own record. As the second record it starts at
  // byte 756, so they end up at bytes 810 and 918 of the 1512.
  const Bytes tower = record_of({4 * 12 + 6, 108 + 4 * 12 + 6});
  expected.insert(expected.end(), tower.begin(), tower.end());
  EXPECT_EQ(read_bytes("out/data.map"), expected);

  // The same sources give the same bytes.
  ASSERT_EQ(run_tool("compile again.map pair.layout tower.layout").status, 0);
  EXPECT_EQ(read_bytes("again.map"), expected);
}

TEST_F(LayoutTool, CompileOfAFaultySourceLeavesTheOldFileAlone) {
  // The good source is named first, so a tool that wrote each record as soon as it was read would
  // already have damaged the old file.
  write_text("data.map", "old");
  EXPECT_NE(run_tool("compile data.map pair.layout floating.layout").status, 0);
  EXPECT_EQ(read_bytes("data.map"), (Bytes{'o', 'l', 'd'}));
  EXPECT_FALSE(fs::exists("data.map.tmp"));
}

TEST_F(LayoutTool, NeverWritesThePlayersLayout) {
  // The source is valid and single, so the only reason to refuse is that a player's layout already
  // exists.
  write_text("pliki/data0.map", "mine");
  const ToolRun run = run_tool("compile pliki/data0.map pair.layout");
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(read_bytes("pliki/data0.map"), (Bytes{'m', 'i', 'n', 'e'}));
}

TEST_F(LayoutTool, CompilesTheOnePlayersLayoutWhenThereIsNoneYet) {
  const ToolRun one = run_tool("compile pliki/data0.map pair.layout");
  ASSERT_EQ(one.status, 0) << one.output;
  EXPECT_EQ(one.output, "pliki/data0.map: 1 layout, 756 bytes\n");
  EXPECT_EQ(read_bytes("pliki/data0.map"), record_of({0, 1}));

  // The file from the first run must go, or the second run would be refused because it exists and
  // not because of its two layouts. The message is checked for the same reason.
  fs::remove("pliki/data0.map");
  const ToolRun two = run_tool("compile pliki/data0.map pair.layout tower.layout");
  EXPECT_NE(two.status, 0);
  EXPECT_NE(two.output.find("exactly one layout"), std::string::npos) << two.output;
  EXPECT_FALSE(fs::exists("pliki/data0.map")) << "the game would refuse a file of two records";
}

// One layout's row of solve's table without the time, e.g. {"Pair", "2", "1", "100.0 %", "0", "0"}.
std::vector<std::string> table_row(const std::string& output, const std::string& name) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    // The space after the name keeps "Open" from matching a row for a longer name that starts the
    // same way.
    if (line.rfind("| " + name + " ", 0) != 0) continue;
    std::vector<std::string> cells;
    std::istringstream parts(line);
    for (std::string cell; std::getline(parts, cell, '|');) {
      // Trims the padding and drops blank pieces, among them the one before the leading bar. A
      // column left blank would therefore shift the ones after it.
      const auto first = cell.find_first_not_of(' ');
      if (first != std::string::npos) cells.push_back(cell.substr(first, cell.find_last_not_of(' ') - first + 1));
    }
    // The last column is the time, which differs from run to run. When no row matches, the
    // function returns an empty list and the caller's comparison shows that.
    if (!cells.empty()) cells.pop_back();
    return cells;
  }
  return {};
}

TEST_F(LayoutTool, SolveClearsEveryDealOfAnOpenLayoutAndNoneOfATower) {
  // Six runs of two: every tile is free from the start, so every deal can be cleared.
  write_text(
      "open.layout",
      source({layer_with(
                 {{0, 0}, {0, 1}, {0, 4}, {0, 5}, {2, 0}, {2, 1}, {2, 4}, {2, 5}, {4, 9}, {4, 10}, {6, 2}, {6, 3}})},
             "Open"));
  const ToolRun run = run_tool("solve --deals 50 --seed 3 open.layout tower.layout");
  ASSERT_EQ(run.status, 0) << run.output;
  // The two tiles of the tower always share a face and one always covers the other.
  EXPECT_EQ(table_row(run.output, "Open"), (std::vector<std::string>{"Open", "12", "1", "100.0 %", "0", "0"}))
      << run.output;
  EXPECT_EQ(table_row(run.output, "Tower"), (std::vector<std::string>{"Tower", "2", "2", "0.0 %", "50", "0"}))
      << run.output;
}

// --- Layout files (.map) as the game reads them ---------------------------------------------------

TEST_F(LayoutTool, ExportedRecordsCompileBackToTheSameBytes) {
  // Records are numbered from 1: the pair is record 1 and the tower record 2. run_tool merges
  // stderr into the output, so an extra message from export would end up in the source compiled
  // below.
  ASSERT_EQ(run_tool("compile two.map pair.layout tower.layout").status, 0);
  const ToolRun first = run_tool("export --record 1 two.map");
  const ToolRun second = run_tool("export --record 2 two.map");
  ASSERT_EQ(first.status, 0) << first.output;
  ASSERT_EQ(second.status, 0) << second.output;
  write_text("first.layout", first.output);
  write_text("second.layout", second.output);
  ASSERT_EQ(run_tool("compile again.map first.layout second.layout").status, 0);
  EXPECT_EQ(read_bytes("again.map"), read_bytes("two.map"));

  // A file of one record, like the player's saved layout, needs no record number; a file of two does.
  ASSERT_EQ(run_tool("compile one.map tower.layout").status, 0);
  const ToolRun one = run_tool("export one.map");
  EXPECT_EQ(one.status, 0) << one.output;
  // Cuts off the header, because the names differ: the same tower is "record 1" of one.map and
  // "record 2" of two.map. Only the layers can be compared.
  const auto grids = [](const std::string& text) { return text.substr(text.find("\nlayer 0")); };
  EXPECT_NE(one.output.find("\nname: one.map: record 1\n"), std::string::npos) << one.output;
  EXPECT_EQ(grids(one.output), grids(second.output));
  EXPECT_NE(run_tool("export two.map").status, 0);
  EXPECT_NE(run_tool("export --record 3 two.map").status, 0);
}

TEST_F(LayoutTool, SolvesTheRecordsOfALayoutFile) {
  // A layout file stores no names, so the table must call the layouts by file and record number,
  // not "Open" and "Tower".
  write_text("open.layout", source({layer_with({{0, 0}, {0, 1}, {0, 4}, {0, 5}, {2, 0}, {2, 1}})}, "Open"));
  ASSERT_EQ(run_tool("compile both.map open.layout tower.layout").status, 0);
  const ToolRun run = run_tool("solve --deals 20 --seed 5 both.map");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(table_row(run.output, "both.map: record 1"),
            (std::vector<std::string>{"both.map: record 1", "6", "1", "100.0 %", "0", "0"}))
      << run.output;
  EXPECT_EQ(table_row(run.output, "both.map: record 2"),
            (std::vector<std::string>{"both.map: record 2", "2", "2", "0.0 %", "20", "0"}))
      << run.output;
}

TEST_F(LayoutTool, RefusesLayoutFilesOfAWrongSizeOrWithStrangeBytes) {
  // 755 and 757 lie on either side of one record, and 0 has to be refused although it is a
  // multiple of 756. The game is more lenient: it plays the first record of a 1000-byte file.
  for (const size_t size : {size_t{0}, size_t{755}, size_t{757}, size_t{1000}}) {
    Bytes bytes(size, 0);
    // Two tiles keep the count even, so the size is the fault that remains. The guard keeps the
    // empty vector from being indexed.
    if (size > 1) bytes[0] = bytes[1] = 1;
    write_text("odd.map", std::string(bytes.begin(), bytes.end()));
    const std::string expected = "odd.map: " + std::to_string(size) + " byte";
    for (const char* command : {"check odd.map", "solve odd.map", "export odd.map"}) {
      const ToolRun run = run_tool(command);
      EXPECT_NE(run.status, 0) << command << " of " << size << " bytes";
      EXPECT_NE(run.output.find(expected + (size == 1 ? "," : "s,") + " not a whole number of layout records"),
                std::string::npos)
          << command << ": " << run.output;
    }
  }
  Bytes strange = record_of({0, 1});
  // The game takes any non-zero byte as a tile, but the tool accepts only 0 and 1.
  strange[5] = 2;
  Bytes floating = record_of({0, 1, 108 + 4 * 12 + 7});
  // A fourth tile makes the count even, which leaves the tile on nothing as the second record's
  // fault. Both records must be reported in one run.
  floating.at(2) = 1;
  strange.insert(strange.end(), floating.begin(), floating.end());
  write_text("strange.map", std::string(strange.begin(), strange.end()));
  const ToolRun run = run_tool("check strange.map");
  EXPECT_NE(run.status, 0);
  for (const char* problem : {"strange.map: record 1: layer 0, row 0, column 5: byte 2 is neither",
                              "strange.map: record 2: layer 1, row 4, column 7: the tile stands on nothing"})
    EXPECT_NE(run.output.find(problem), std::string::npos) << run.output;
}

// --- The built-in layouts the game ships ---------------------------------------------------------

TEST(BuiltInLayouts, DataMapHoldsEverySourceInNameOrder) {
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(fs::path(ORVESSA_SOURCE_DIR) / "layouts"))
    if (entry.path().extension() == ".layout") paths.push_back(entry.path());
  // A directory is listed in no particular order. Sorting gives the name order in which data.map
  // must hold the records, so record k can be compared with source k.
  std::sort(paths.begin(), paths.end());
  ASSERT_GE(paths.size(), 12u);

  const Bytes compiled = read_bytes(fs::path(ORVESSA_ASSET_DIR) / "data.map");
  // Must stop the test on a mismatch, since the slices below would otherwise run past the end of
  // the data.
  ASSERT_EQ(compiled.size(), paths.size() * cell_count);
  int smallest = cell_count, largest = 0;
  for (size_t k = 0; k < paths.size(); ++k) {
    Layout layout;
    std::vector<std::string> problems;
    ASSERT_TRUE(read_layout(paths[k].string(), &layout, &problems)) << ::testing::PrintToString(problems);
    const Bytes record(compiled.begin() + static_cast<long>(k * cell_count),
                       compiled.begin() + static_cast<long>((k + 1) * cell_count));
    EXPECT_EQ(record, Bytes(layout.cells.begin(), layout.cells.end())) << paths[k];
    // Ones and zeros together must make up all 756 bytes, so no other value can be in the record.
    EXPECT_EQ(std::count(record.begin(), record.end(), 1), layout.tiles) << paths[k];
    EXPECT_EQ(std::count(record.begin(), record.end(), 0), cell_count - layout.tiles) << paths[k];
    smallest = std::min(smallest, layout.tiles);
    largest = std::max(largest, layout.tiles);
  }
  EXPECT_LE(smallest, 50) << "a quick layout to start with";
  EXPECT_GE(largest, 120) << "a grand heap";
  EXPECT_LE(largest, 150);
}

// --- The solver against a plain search ------------------------------------------------------------

// The game's freedom rule written out again, and a search that tries every pair with no shortcut.
bool free_on(const std::string& board, int cell) {
  // The string holds bytes 0 and 1, not the characters '0' and '1', so a cell can be tested
  // directly.
  if (!board[static_cast<size_t>(cell)]) return false;
  // The cell above is 108 further on. The top layer, cells 648 to 755, has nothing above it, and
  // the bound keeps the lookup inside the board.
  if (cell + 108 < cell_count && board[static_cast<size_t>(cell) + 108]) return false;
  const int column = cell % 12;
  // The edge columns are tested first because the next cell number may belong to another row: cell
  // 12 is column 0, while cell 11 ends the row before. Inside a row, one empty neighbour is
  // enough.
  return column == 0 || column == 11 || !board[static_cast<size_t>(cell) - 1] || !board[static_cast<size_t>(cell) + 1];
}

// Depth-first search that takes pairs off `board` in place and puts them back before it returns,
// whether it succeeds or not. `left` must be the number of tiles on the board. `dead` remembers
// boards without a solution by their tiles alone, so it is valid for one deal of faces only and
// each deal needs a fresh set.
bool clears(std::string& board, int left, const std::vector<int>& faces, std::unordered_set<std::string>& dead) {
  if (left == 0) return true;
  if (dead.contains(board)) return false;
  std::vector<int> free_cells;
  for (int cell = 0; cell < cell_count; ++cell)
    if (free_on(board, cell)) free_cells.push_back(cell);
  for (size_t i = 0; i < free_cells.size(); ++i)
    for (size_t j = i + 1; j < free_cells.size(); ++j) {
      const int a = free_cells[i], b = free_cells[j];
      if (faces[static_cast<size_t>(a)] != faces[static_cast<size_t>(b)]) continue;
      board[static_cast<size_t>(a)] = board[static_cast<size_t>(b)] = 0;
      const bool cleared = clears(board, left - 2, faces, dead);
      // Restored before the result is looked at, so the list of free cells still fits the board
      // for the next pair and the caller gets its board back unchanged.
      board[static_cast<size_t>(a)] = board[static_cast<size_t>(b)] = 1;
      if (cleared) return true;
    }
  // Recorded only after each matching pair has been tried and failed.
  dead.insert(board);
  return false;
}

TEST(Solver, AgreesWithAPlainSearchOnSmallHeaps) {
  // The fixed seed repeats the same numbers on each run. How std::shuffle uses them is up to the
  // standard library, so the deals may differ between libraries.
  std::mt19937 random(11);
  int cleared = 0, dead = 0, searched = 0;
  for (int trial = 0; trial < 400; ++trial) {
    // A heap over a few rows and columns, every tile on a tile, at most 16 tiles.
    std::vector<int8_t> occupied(cell_count, 0);
    std::vector<int> cells;
    const int rows = 1 + static_cast<int>(random() % 2), columns = 3 + static_cast<int>(random() % 5);
    for (int layer = 0; layer < 3; ++layer)
      for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
          const int cell = cell_index(layer, row * 4, column + (row ? 7 : 0));
          // Layers are filled from the bottom, so the layer below is complete when this one asks
          // for support.
          if (layer > 0 && !occupied[static_cast<size_t>(cell - 108)]) continue;
          // A place is filled with a chance of 85 % on the bottom layer and 50 % above it. The cap
          // of 16 tiles keeps the plain search affordable.
          if (static_cast<int>(random() % 100) >= (layer == 0 ? 85 : 50) || cells.size() == 16) continue;
          occupied[static_cast<size_t>(cell)] = 1;
          cells.push_back(cell);
        }
    // Tiles go in pairs, so an odd one has to be removed. The last one placed can go without
    // leaving another in the air, because a tile on top of it would have been placed later.
    if (cells.size() % 2) {
      occupied[static_cast<size_t>(cells.back())] = 0;
      cells.pop_back();
    }
    if (cells.empty()) continue;
    // Few kinds, so that most faces lie on four or six tiles and the order of pairs matters.
    std::vector<int> kinds;
    // Each kind goes in twice at a time, so each face lies on an even number of tiles: 8 tiles get
    // 4 draws from kinds 1 to 3. Cells without a tile keep face 0.
    for (size_t i = 0; i < cells.size() / 2; ++i) kinds.insert(kinds.end(), 2, 1 + static_cast<int>(random() % 3));
    std::shuffle(kinds.begin(), kinds.end(), random);
    std::vector<int> faces(cell_count, 0);
    for (size_t i = 0; i < cells.size(); ++i) faces[static_cast<size_t>(cells[i])] = kinds[i];

    Solver solver(occupied.data());
    const Outcome outcome = solver.solve(faces.data(), 1000000);
    // Built from iterators because most bytes are zero; a constructor taking a C string would stop
    // at the first of them.
    std::string board(occupied.begin(), occupied.end());
    std::unordered_set<std::string> dead_boards;
    const bool expected = clears(board, static_cast<int>(cells.size()), faces, dead_boards);
    // The limit of 1000000 has to be enough for a definite answer, as an undecided outcome fails
    // here too.
    ASSERT_EQ(outcome, expected ? Outcome::cleared : Outcome::dead) << "trial " << trial;
    (expected ? cleared : dead) += 1;
    // The count is read before the second solve, while it still describes the first one. Deals
    // that cannot be cleared are left out of this check.
    if (expected && solver.nodes() > 1) {
      // A deal that needed a search is undecided, not dead, when the search may not look at it.
      EXPECT_EQ(solver.solve(faces.data(), 1), Outcome::undecided) << "trial " << trial;
      ++searched;
    }
  }
  // The heaps must give both answers, and deals where choosing a pair matters, or the check says little.
  EXPECT_GT(cleared, 50);
  EXPECT_GT(dead, 50);
  EXPECT_GT(searched, 20);
}

}  // namespace
