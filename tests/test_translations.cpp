// Every language shipped: each line fits its room with the real font at its real size, the font has
// every letter, each file keeps the table's shape, and the build's tool falls back to English.
#include <gtest/gtest.h>

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/caption_fonts.h"
#include "app/drawing/shown_pictures.h"
#include "app/game.h"
#include "app/text_places.h"
#include "app/texts.h"
#include "tests/support/game_fixture.h"
#include "tools/text_table/catalogue.h"

namespace fs = std::filesystem;

namespace {

struct Language {
  std::string code;  // "en" for the English table
  std::vector<std::string> lines;
};

std::vector<std::string> read_lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// English and every code of po/LINGUAS, as the build made them.
std::vector<Language> shipped_languages() {
  std::vector<Language> languages{{"en", read_lines(fs::path(ORVESSA_ASSET_DIR) / "teksty.txt")}};
  for (const auto& code : read_lines(fs::path(ORVESSA_SOURCE_DIR) / "po" / "LINGUAS"))
    if (!code.empty() && code[0] != '#')
      languages.push_back({code, read_lines(fs::path(ORVESSA_ASSET_DIR) / ("teksty." + code + ".txt"))});
  return languages;
}

// What the screen shows for a line: the tile count at its widest, three digits.
std::string shown(const TextPlace& place, const std::string& line) {
  if (place.index == 12) return format_line(line, 756);
  return place.format ? format_line(line) : line;
}

struct Span {
  float left, top, right, bottom;
};

// The columns the line takes (its advance and its ink) and the rows its ink takes, as Allegro places it.
Span drawn_span(ALLEGRO_FONT* font, const TextPlace& place, const std::string& text) {
  const float width = static_cast<float>(al_get_text_width(font, text.c_str()));
  int bx, by, bw, bh;
  al_get_text_dimensions(font, text.c_str(), &bx, &by, &bw, &bh);
  float left = static_cast<float>(place.x);
  if (place.align == TextAlign::centre) left -= width / 2;
  if (place.align == TextAlign::right) left -= width;
  return {std::min(left, left + bx), static_cast<float>(place.y + by), std::max(left + width, left + bx + bw),
          static_cast<float>(place.y + by + bh)};
}

bool overlaps(const Span& s, const FrameRect& r) {
  return s.left < r.right && r.left < s.right && s.top < r.bottom && r.top < s.bottom;
}

class Translations : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    start_allegro_headless();
    const std::string font = std::string(ORVESSA_ASSET_DIR) + "/arial.ttf";
    large = al_load_ttf_font(font.c_str(), 22, 0);
    small = al_load_ttf_font(font.c_str(), 18, 0);
    for (int size = caption_smallest; size < caption_largest; ++size)
      captions[size] = al_load_ttf_font(font.c_str(), size, 0);
    captions[caption_largest] = large;
  }
  static void TearDownTestSuite() {
    al_destroy_font(large);
    al_destroy_font(small);
    for (int size = caption_smallest; size < caption_largest; ++size) al_destroy_font(captions[size]);
  }
  static ALLEGRO_FONT* font(TextFont f) { return f == TextFont::large ? large : small; }
  static bool fits(const TextPlace& place, ALLEGRO_FONT* f, const std::string& line) {
    const Span span = drawn_span(f, place, shown(place, line));
    return span.left >= place.room.left && span.right <= place.room.right;
  }
  // The size a caption set of this language is drawn at: the largest at which all its lines fit.
  static int set_size(CaptionSet set, const std::vector<std::string>& lines) {
    return caption_size(
        set, [&](const TextPlace& place, int size) { return fits(place, captions[size], lines[place.index]); });
  }
  // The font a line of this language is drawn with.
  static ALLEGRO_FONT* font_of(const TextPlace& place, const std::vector<std::string>& lines) {
    return place.set == CaptionSet::none ? font(place.font) : captions[set_size(place.set, lines)];
  }
  static inline ALLEGRO_FONT* large = nullptr;
  static inline ALLEGRO_FONT* small = nullptr;
  static inline ALLEGRO_FONT* captions[caption_largest + 1] = {};
};

constexpr CaptionSet caption_sets[] = {CaptionSet::menu_entries, CaptionSet::play_toolbar, CaptionSet::editor_toolbar};

TEST_F(Translations, EveryLineFitsItsRoom) {
  ASSERT_TRUE(large && small);
  for (const auto& language : shipped_languages()) {
    ASSERT_EQ(language.lines.size(), 40u) << language.code;
    for (const TextPlace& place : text_places) {
      ALLEGRO_FONT* f = font_of(place, language.lines);
      const std::string text = shown(place, language.lines[place.index]);
      const Span span = drawn_span(f, place, text);
      const int width = al_get_text_width(f, text.c_str());
      EXPECT_TRUE(span.left >= place.room.left && span.right <= place.room.right)
          << language.code << ": line " << place.index << " \"" << text << "\" is " << width
          << " pixels wide in a font of line height " << al_get_font_line_height(f) << ", its room (" << place.where
          << ") holds " << room_width(place);
      for (const FrameRect& picture : place.room.clear_of)
        EXPECT_FALSE(overlaps(span, picture))
            << language.code << ": line " << place.index << " \"" << text << "\" (" << width
            << " pixels wide) runs into the picture at (" << picture.left << ", " << picture.top << ")";
    }
  }
}

// The rooms come from the pictures: a help line beside the scroll ends where the scroll begins, one
// below it has the panel; a caption stays 3 pixels inside its button's outline.
TEST_F(Translations, RoomsFollowTheDrawnGeometry) {
  const auto room_of = [](int index, const char* where_starts) -> const TextPlace& {
    for (const TextPlace& place : text_places)
      if (place.index == index && std::string(place.where).rfind(where_starts, 0) == 0) return place;
    throw std::runtime_error("no place");
  };
  EXPECT_EQ(room_of(26, "help").room.right, 490);
  EXPECT_EQ(room_of(32, "help").room.right, 490) << "line 7 reaches down beside the scroll's last rows";
  EXPECT_EQ(room_of(33, "help").room.right, 720);
  EXPECT_EQ(room_of(36, "help").room.right, 720);
  EXPECT_EQ(room_of(20, "play").room.right - room_of(20, "play").room.left, 61);
  EXPECT_EQ(room_of(24, "play").room.left, 225 + 4 * 70 + 1 + 3);
  EXPECT_EQ(room_of(24, "layout").room.right, 260 + 3 * 70 + 67 + 1 - 3);
  EXPECT_EQ(room_of(1, "main").room.left, 493);
  EXPECT_EQ(room_of(1, "main").room.right, 628);
  EXPECT_EQ(room_of(39, "main").room.right, 490);
}

// The game draws each set at the largest size that holds it, in every language, and measures the menu's
// entries with the font it draws them with.
class CaptionFonts : public GameTest {};

TEST_F(CaptionFonts, TheGameDrawsEachSetAtTheLargestSizeThatHoldsIt) {
  for (const auto& language : shipped_languages()) {
    for (int k = 0; k < text_count; ++k) texts[k] = language.lines[static_cast<size_t>(k)];
    for (const CaptionSet set : caption_sets) {
      ALLEGRO_FONT* drawn = caption_font(set);
      const int size = drawn == font_large ? caption_largest : caption_font_size(drawn);
      SCOPED_TRACE(language.code + ", set " + std::to_string(static_cast<int>(set)) + " at " + std::to_string(size));
      ASSERT_GE(size, caption_smallest);
      if (language.code == "en") {
        EXPECT_EQ(drawn, font_large) << "English keeps its captions at 22";
      }
      ALLEGRO_FONT* larger = size < caption_largest ? al_load_ttf_font("pliki/arial.ttf", size + 1, 0) : nullptr;
      bool one_too_wide = false;
      for (const TextPlace& place : text_places) {
        if (place.set != set) continue;
        const std::string text = shown(place, texts[place.index]);
        const Span span = drawn_span(drawn, place, text);
        EXPECT_TRUE(span.left >= place.room.left && span.right <= place.room.right) << text;
        if (larger) {
          const Span wider = drawn_span(larger, place, text);
          one_too_wide = one_too_wide || wider.left < place.room.left || wider.right > place.room.right;
        }
      }
      if (larger) {
        EXPECT_TRUE(one_too_wide) << "every line would fit one size larger";
        al_destroy_font(larger);
      }
      // A window shown twice as large draws the set from the same file at twice its size.
      ALLEGRO_FONT* twice = shown_font(drawn, 2.0);
      EXPECT_NE(twice, drawn);
      EXPECT_NEAR(al_get_font_line_height(twice), 2 * al_get_font_line_height(drawn), 2);
    }
  }
}

// The room table itself: a line no wider than its room fits, one pixel more does not.
TEST_F(Translations, TheRoomsHoldTheirWidthAndNoMore) {
  const std::string dot = ".";
  const int dot_width = al_get_text_width(large, dot.c_str());
  const TextPlace& button = text_places[std::size(text_places) - 1];
  ASSERT_EQ(button.index, 39);
  std::string line;
  while (al_get_text_width(large, (line + dot).c_str()) <= room_width(button) - 2) line += dot;
  Span span = drawn_span(large, button, line);
  EXPECT_LE(span.right, button.room.right);
  line += dot + dot + dot;
  span = drawn_span(large, button, line);
  EXPECT_GT(span.right, button.room.right) << "three dots of " << dot_width << " pixels past the room still fit";
}

// The code points of a UTF-8 line; -1 for a byte that starts no valid sequence.
std::vector<long> code_points(const std::string& line) {
  std::vector<long> out;
  for (size_t i = 0; i < line.size();) {
    const auto lead = static_cast<unsigned char>(line[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > line.size()) {
      out.push_back(-1);
      ++i;
      continue;
    }
    long cp = length == 1 ? lead : lead & (0x3f >> (length - 1));
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(line[i + k]);
      valid = valid && (next >> 6) == 2;
      cp = (cp << 6) | (next & 0x3f);
    }
    out.push_back(valid ? cp : -1);
    i += valid ? length : 1;
  }
  return out;
}

TEST_F(Translations, TheFontHasEveryLetter) {
  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face;
  ASSERT_EQ(FT_New_Face(library, (std::string(ORVESSA_ASSET_DIR) + "/arial.ttf").c_str(), 0, &face), 0);
  // The check itself: a letter the font lacks is found.
  EXPECT_EQ(FT_Get_Char_Index(face, 0x4E00), 0u);
  for (const auto& language : shipped_languages())
    for (size_t k = 0; k < language.lines.size(); ++k)
      for (long cp : code_points(language.lines[k])) {
        ASSERT_GE(cp, 0) << language.code << ": line " << k << " is not valid UTF-8";
        char name[16];
        std::snprintf(name, sizeof name, "U+%04lX", cp);
        EXPECT_NE(FT_Get_Char_Index(face, static_cast<FT_ULong>(cp)), 0u)
            << language.code << ": line " << k << " needs " << name << ", which the font lacks";
      }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

// Each file keeps the English table's shape: the unused lines empty, the tile count's one number, and
// no percent sign in a format line that would show other than the English one does.
TEST_F(Translations, EveryFileKeepsTheTablesShape) {
  const auto languages = shipped_languages();
  const auto& english = languages[0].lines;
  for (const auto& language : languages) {
    ASSERT_EQ(language.lines.size(), 40u) << language.code;
    for (int k = 0; k < 40; ++k) {
      const bool shown_line =
          std::any_of(std::begin(text_places), std::end(text_places), [k](const TextPlace& p) { return p.index == k; });
      if (!shown_line) {
        EXPECT_EQ(language.lines[k], "") << language.code << ": unused line " << k;
      }
    }
    EXPECT_NE(format_line(language.lines[12], 123), format_line(language.lines[12], 456))
        << language.code << ": the tile count shows no number";
    EXPECT_EQ(format_line(language.lines[12], 123).find('%'), std::string::npos) << language.code;
    if (&language != &languages[0]) {
      EXPECT_NE(language.lines, english) << language.code << " is all English";
    }
  }
}

// --- The build's tool, on catalogues msgfmt compiles from small translations ---------------------------

std::string compiled(const std::string& po) {
  ScratchDir dir(false);
  { std::ofstream("x.po", std::ios::binary) << po; }
  if (std::system("msgfmt --check -o x.mo x.po 2>msgfmt.txt") != 0) {
    std::ifstream why("msgfmt.txt");
    std::stringstream all;
    all << why.rdbuf();
    return "msgfmt refused: " + all.str();
  }
  std::ifstream in("x.mo", std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

const char* const po_header =
    "msgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: orvessa\\n\"\n\"PO-Revision-Date: 2026-12-15 14:00+0000\\n\"\n"
    "\"Last-Translator: Test <test@orvessa.invalid>\\n\"\n\"Language-Team: none\\n\"\n\"Language: de\\n\"\n"
    "\"MIME-Version: 1.0\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Content-Transfer-Encoding: 8bit\\n\"\n\n";

std::vector<std::string> english_fixture() {
  std::vector<std::string> lines(40);
  lines[1] = "Play";
  lines[2] = "Build a layout";
  lines[12] = "Tiles left: %d";
  lines[20] = "New";
  lines[37] = "kept as it is";
  return lines;
}

TEST(TextTableTool, TakesTranslationsAndFallsBackToEnglishForTheRest) {
  const std::string mo = compiled(std::string(po_header) +
                                  "msgctxt \"1\"\nmsgid \"Play\"\nmsgstr \"Spielen\"\n\n"
                                  "#, fuzzy\nmsgctxt \"2\"\nmsgid \"Build a layout\"\nmsgstr \"Bauen\"\n\n"
                                  "#, c-format\nmsgctxt \"12\"\nmsgid \"Tiles left: %d\"\nmsgstr \"Noch %d Steine\"\n\n"
                                  "msgctxt \"20\"\nmsgid \"New\"\nmsgstr \"\"\n\n"
                                  "msgctxt \"21\"\nmsgid \"New\"\nmsgstr \"Leeren\"\n");
  const auto catalogue = parse_catalogue(mo);
  ASSERT_TRUE(catalogue) << mo;
  const TranslatedTable table = translate_table(english_fixture(), *catalogue);
  EXPECT_EQ(table.error, "");
  ASSERT_EQ(table.lines.size(), 40u);
  EXPECT_EQ(table.lines[1], "Spielen");
  EXPECT_EQ(table.lines[2], "Build a layout") << "a fuzzy translation is not used";
  EXPECT_EQ(table.lines[12], "Noch %d Steine");
  EXPECT_EQ(table.lines[20], "New") << "an untranslated line stays English";
  EXPECT_EQ(table.lines[21], "") << "a translation goes only to the line of its own index";
  EXPECT_EQ(table.lines[37], "kept as it is");
}

TEST(TextTableTool, RefusesATranslationThatWouldBreakTheLines) {
  const auto catalogue =
      parse_catalogue(compiled(std::string(po_header) + "msgctxt \"1\"\nmsgid \"Play\"\nmsgstr \"Spie\\nlen\"\n"));
  ASSERT_TRUE(catalogue);
  EXPECT_NE(translate_table(english_fixture(), *catalogue).error.find("line 1"), std::string::npos);
}

TEST(TextTableTool, MsgfmtRefusesAFormatLineThatLosesItsNumberOrKeepsABarePercent) {
  for (const char* translation : {"Noch Steine", "Noch %d%d Steine", "100 % Steine: %d"}) {
    const std::string result =
        compiled(std::string(po_header) + "#, c-format\nmsgctxt \"12\"\nmsgid \"Tiles left: %d\"\n" + "msgstr \"" +
                 translation + "\"\n");
    EXPECT_EQ(result.rfind("msgfmt refused", 0), 0u) << translation;
  }
}

TEST(TextTableTool, ReadsNoCatalogueFromBytesThatAreNone) {
  std::string mo = compiled(std::string(po_header) + "msgctxt \"1\"\nmsgid \"Play\"\nmsgstr \"Spielen\"\n");
  ASSERT_TRUE(parse_catalogue(mo));
  EXPECT_FALSE(parse_catalogue(mo.substr(0, mo.size() / 2)));
  EXPECT_FALSE(parse_catalogue("not a catalogue at all"));
  EXPECT_FALSE(parse_catalogue(""));
}

}  // namespace
