// The text table: reading the file line by line, and the formatter that keeps its lines harmless.
#include <gtest/gtest.h>

#include <fstream>

#include "app/drawing/line_format.h"
#include "app/words/texts.h"
#include "tests/support/game_fixture.h"

namespace {

// Each test starts with the shared texts table full of "stale", so a line found empty after a load
// was emptied by load_texts rather than left over. load() puts exact bytes into a file under the
// scratch directory and reads it back through load_texts, and TearDown clears the table for
// whatever runs next. The format_line cases need none of this and run from a plain table.
class TextTable : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& line : texts) line = "stale";
  }
  void TearDown() override {
    for (auto& line : texts) line.clear();
  }
  void load(const std::string& bytes) {
    {
      // The inner block closes the stream, so the bytes are flushed before load_texts opens the
      // file; binary mode keeps "\r\n" and stray bytes as given.
      std::ofstream out("pliki/teksty.txt", std::ios::binary);
      out << bytes;
    }
    load_texts("pliki/teksty.txt");
  }
  ScratchDir dir{false};
};

std::string numbered_lines(int count, const char* ending = "\n") {
  std::string all;
  for (int i = 0; i < count; ++i) all += "line " + std::to_string(i) + ending;
  return all;
}

TEST_F(TextTable, MissingFileLeavesEveryLineEmpty) {
  load_texts("pliki/no-such-file.txt");
  for (const auto& line : texts) EXPECT_EQ(line, "");
}

TEST_F(TextTable, ThirtyNineLinesLeaveTheLastEmpty) {
  // Numbering starts at 0, so 39 lines fill texts[0] to texts[38] and texts[39] must turn from
  // "stale" to empty.
  load(numbered_lines(39));
  EXPECT_EQ(texts[0], "line 0");
  EXPECT_EQ(texts[38], "line 38");
  EXPECT_EQ(texts[39], "");
}

TEST_F(TextTable, LinesPastTheFortiethAreIgnored) {
  load(numbered_lines(45));
  EXPECT_EQ(texts[39], "line 39");
}

TEST_F(TextTable, WindowsLineEndsAreLineEndsAndALastLineNeedsNoEnd) {
  load("first\r\n\r\nthird\r\nlast");
  EXPECT_EQ(texts[0], "first");
  EXPECT_EQ(texts[1], "");
  EXPECT_EQ(texts[2], "third");
  EXPECT_EQ(texts[3], "last");
  EXPECT_EQ(texts[4], "");
}

TEST_F(TextTable, BinaryGarbageAndHugeLinesAreReadAsBytes) {
  std::string garbage(5000, '\0');
  // 37 is odd, so every run of 256 bytes holds each byte value once, newline, carriage return and
  // zero included.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 37 % 256);
  load(garbage);
  size_t total = 0;
  for (const auto& line : texts) total += line.size();
  EXPECT_LE(total, garbage.size());
  EXPECT_GT(total, 0u);
}

struct FormatCase {
  const char* line;
  bool with_value;
  int value;
  // A null here means only the length of the result is checked.
  const char* shown;
};

TEST(FormatLine, ShowsPercentSignsAndOnlyTheOneNumber) {
  // A sign counts towards the width: "%05d" with -42 gives "-0042", five characters.
  const FormatCase cases[] = {
      {"Tiles left: %d", true, 144, "Tiles left: 144"},
      {"Tiles left: %d", false, 0, "Tiles left: %d"},
      {"100%% sure", false, 0, "100% sure"},
      {"%d and %d", true, 7, "7 and %d"},
      {"%s%n%d", true, 3, "%s%n3"},
      {"%s%n%d", false, 0, "%s%n%d"},
      {"%5d|%-4d|%03i", true, 42, "   42|%-4d|%03i"},
      {"%-4d|", true, -5, "-5  |"},
      {"%05d", true, -42, "-0042"},
      {"%+d", true, 9, "+9"},
      {"trailing %", false, 0, "trailing %"},
      {"%", true, 1, "%"},
      {"%999999999d", true, 1, nullptr},
      {"", true, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string shown = c.with_value ? format_line(c.line, c.value) : format_line(c.line);
    if (c.shown)
      EXPECT_EQ(shown, c.shown);
    else
      EXPECT_LE(shown.size(), 1000u);  // a silly width is capped, never a huge allocation
  }
}

}  // namespace
