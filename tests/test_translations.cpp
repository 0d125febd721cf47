// Every language shipped: each line fits its room with the real font at its real size, the font has
// every letter, each file keeps the table's shape, and the build's tool falls back to English. The spoken
// words too: every language says every sentence with its slots, in the forms its plural rule asks for,
// and a spoken file that is missing or spoilt leaves the game speaking English.
#include <gtest/gtest.h>

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/drawing/line_format.h"
#include "app/drawing/shown_pictures.h"
#include "app/game.h"
#include "app/words/caption_fonts.h"
#include "app/words/plural_rule.h"
#include "app/words/speech_lines.h"
#include "app/words/text_places.h"
#include "app/words/texts.h"
#include "tests/support/game_fixture.h"
#include "tests/support/languages.h"
#include "tests/support/words.h"
#include "tools/text_table/catalogue.h"
#include "tools/text_table/spoken.h"

namespace fs = std::filesystem;

namespace {

// A line's position in the vector is its index in the text table.
struct Language {
  std::string code;  // "en" for the English table
  std::vector<std::string> lines;
};

// A final line end adds no empty line, so a table of 40 ended lines gives 40. A file that cannot
// be opened gives none, which the size checks of the tests then report.
std::vector<std::string> read_lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// English and every code of po/LINGUAS, as the build made them.
std::vector<Language> shipped_languages() {
  // English has to stay first: the shape test takes entry 0 as the table the others are compared
  // with.
  std::vector<Language> languages{{"en", read_lines(fs::path(ORVESSA_ASSET_DIR) / "teksty.txt")}};
  // Blank lines and lines that start with # in the list are not codes and are passed over.
  for (const auto& code : read_lines(fs::path(ORVESSA_SOURCE_DIR) / "po" / "LINGUAS"))
    if (!code.empty() && code[0] != '#')
      languages.push_back({code, read_lines(fs::path(ORVESSA_ASSET_DIR) / ("teksty." + code + ".txt"))});
  return languages;
}

// A spoken file as the build made it: its Plural-Forms, and each entry's forms by name.
struct SpokenWords {
  std::string plural_forms;
  std::map<std::string, std::vector<std::string>> entries;
};

// A line is a name and its forms, parted by tabs: "removed", a tab, "A", a tab, "B" gives the
// entry "removed" the forms A and B. The plural rule has the same layout but is kept apart,
// unparsed, so that it does not count as an entry.
SpokenWords read_spoken(const std::string& code) {
  SpokenWords words;
  const fs::path file = fs::path(ORVESSA_ASSET_DIR) / (code == "en" ? "mowa.txt" : "mowa." + code + ".txt");
  for (const std::string& line : read_lines(file)) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    // A name with nothing after it is dropped, so the entry shows up as missing in the tests
    // rather than as one without forms, whose first form could not be read.
    if (fields.size() < 2) continue;
    if (fields[0] == "plural-forms") {
      words.plural_forms = fields[1];
      continue;
    }
    words.entries[fields[0]].assign(fields.begin() + 1, fields.end());
  }
  return words;
}

// The name of every entry the game speaks, and the slot of its count ('1'..'4', or 0).
std::vector<std::pair<std::string, char>> spoken_entries() {
  // The sentences come from the game's own enumeration and the faces from its count, so an entry
  // added there is asked of every language without a change here.
  std::vector<std::pair<std::string, char>> names;
  names.reserve(static_cast<size_t>(Spoken::count) + face_name_count);
  for (int s = 0; s < static_cast<int>(Spoken::count); ++s)
    names.emplace_back(spoken_name(static_cast<Spoken>(s)), spoken_count_slot(static_cast<Spoken>(s)));
  // Face names are numbered from 1 and carry no count, hence slot 0.
  for (int kind = 1; kind <= face_name_count; ++kind) names.emplace_back("face" + std::to_string(kind), 0);
  return names;
}

// What the screen shows for a line: the tile count at its widest, three digits.
std::string shown(const TextPlace& place, const std::string& line) {
  if (place.index == 12) return format_line(line, 756);
  return place.format ? format_line(line) : line;
}

// Floats, because centring a text of odd width starts it on half a pixel.
struct Span {
  float left, top, right, bottom;
};

// The columns the line takes (its advance and its ink) and the rows its ink takes, as Allegro places it.
Span drawn_span(ALLEGRO_FONT* font, const TextPlace& place, const std::string& text) {
  // The advance and the ink can differ: a letter may reach left of its start or past its advance.
  // The span covers both. A text 31 wide centred on 100 starts at 84.5; if its ink begins at -1,
  // the span begins at 83.5.
  const float width = static_cast<float>(al_get_text_width(font, text.c_str()));
  int bx, by, bw, bh;
  al_get_text_dimensions(font, text.c_str(), &bx, &by, &bw, &bh);
  float left = static_cast<float>(place.x);
  if (place.align == TextAlign::centre) left -= width / 2;
  if (place.align == TextAlign::right) left -= width;
  return {std::min(left, left + bx), static_cast<float>(place.y + by), std::max(left + width, left + bx + bw),
          static_cast<float>(place.y + by + bh)};
}

// Strict comparisons, so a line that ends at 490 does not overlap a picture that begins at 490.
bool overlaps(const Span& s, const FrameRect& r) {
  return s.left < r.right && r.left < s.right && s.top < r.bottom && r.top < s.bottom;
}

// The fonts are loaded once for the whole suite and shared by its tests, which only measure with
// them.
class Translations : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    start_allegro_headless();
    const std::string font = std::string(ORVESSA_ASSET_DIR) + "/arial.ttf";
    large = al_load_ttf_font(font.c_str(), 22, 0);
    small = al_load_ttf_font(font.c_str(), 18, 0);
    for (int size = caption_smallest; size < caption_largest; ++size)
      captions[size] = al_load_ttf_font(font.c_str(), size, 0);
    // The largest caption size shares the large font instead of loading it again. The loops that
    // load and destroy captions stop before this slot; otherwise the font would be destroyed
    // twice.
    captions[caption_largest] = large;
  }
  static void TearDownTestSuite() {
    al_destroy_font(large);
    al_destroy_font(small);
    for (int size = caption_smallest; size < caption_largest; ++size) al_destroy_font(captions[size]);
  }
  static ALLEGRO_FONT* font(TextFont f) { return f == TextFont::large ? large : small; }
  // Looks at the columns alone. Whether a line runs into a picture depends on its rows as well and
  // is tested separately with overlaps.
  static bool fits(const TextPlace& place, ALLEGRO_FONT* f, const std::string& line) {
    const Span span = drawn_span(f, place, shown(place, line));
    return span.left >= place.room.left && span.right <= place.room.right;
  }
  // The size a caption set of this language is drawn at: the largest at which all its lines fit.
  static int set_size(CaptionSet set, const std::vector<std::string>& lines) {
    // The search over sizes is the game's own; this hands it a measure that uses the suite's fonts
    // and the lines of the language under test instead of the global table.
    return caption_size(
        set, [&](const TextPlace& place, int size) { return fits(place, captions[size], lines[place.index]); });
  }
  // The font a line of this language is drawn with.
  static ALLEGRO_FONT* font_of(const TextPlace& place, const std::vector<std::string>& lines) {
    // A caption's size depends on the other lines of its set, so one long word makes its
    // neighbours smaller too. A place outside the sets keeps its fixed font.
    return place.set == CaptionSet::none ? font(place.font) : captions[set_size(place.set, lines)];
  }
  static inline ALLEGRO_FONT* large = nullptr;
  static inline ALLEGRO_FONT* small = nullptr;
  // Indexed by font size; the slots below the smallest caption size stay null and must not be
  // measured with.
  static inline ALLEGRO_FONT* captions[caption_largest + 1] = {};
};

constexpr CaptionSet caption_sets[] = {CaptionSet::menu_entries, CaptionSet::play_toolbar, CaptionSet::editor_toolbar};

TEST_F(Translations, EveryLineFitsItsRoom) {
  ASSERT_TRUE(large && small);
  for (const auto& language : shipped_languages()) {
    // ASSERT, because the places index into these lines right after.
    ASSERT_EQ(language.lines.size(), 40u) << language.code;
    // Goes over places, not lines: one line can be shown on several screens, with a different room
    // on each.
    for (const TextPlace& place : text_places) {
      ALLEGRO_FONT* f = font_of(place, language.lines);
      const std::string text = shown(place, language.lines[place.index]);
      const Span span = drawn_span(f, place, text);
      const int width = al_get_text_width(f, text.c_str());
      EXPECT_TRUE(span.left >= place.room.left && span.right <= place.room.right)
          << language.code << ": line " << place.index << " \"" << text << "\" is " << width
          << " pixels wide in a font of line height " << al_get_font_line_height(f) << ", its room (" << place.where
          << ") holds " << room_width(place);
      // A room is a range of columns, and a picture may fill part of it on some rows, so fitting
      // between left and right is not enough.
      for (const FrameRect& picture : place.room.clear_of)
        EXPECT_FALSE(overlaps(span, picture))
            << language.code << ": line " << place.index << " \"" << text << "\" (" << width
            << " pixels wide) runs into the picture at (" << picture.left << ", " << picture.top << ")";
    }
  }
}

// Whether a line ends where a sentence does, closing quotes and brackets aside.
bool ends_a_sentence(const std::string& line) {
  const long mark = last_mark(line);
  return mark == '.' || mark == '!' || mark == '?' || mark == 0x2026;
}

// How often the words of `phrase` stand together, in order, among `words`.
int times_said(const std::vector<std::string>& words, const std::vector<std::string>& phrase) {
  if (phrase.empty()) return 0;
  int times = 0;
  for (size_t i = 0; i + phrase.size() <= words.size(); ++i)
    times += std::equal(phrase.begin(), phrase.end(), words.begin() + static_cast<std::ptrdiff_t>(i));
  return times;
}

// The help is one text over ten lines, then a last line set apart in another colour: a sentence never runs
// across that gap, line 10 never holds a word left over alone, and the text names every caption of the
// toolbars, the way back to the menu twice (from a game and from the editor), so a player finds each button.
TEST(Help, NoSentenceRunsIntoTheLastLineAndEveryCaptionIsNamed) {
  struct Case {
    const char* line;
    bool ends;
  };
  const Case cases[] = {{"Save keeps your layout (with an even tile count).", true},
                        {"zeigen eine Ebene mehr oder weniger. „Neu“ leert das Brett, „Sichern“", false},
                        {"nebo méně, a „Zkusit“ ho zahraje.", true},
                        {"mélangent. Dans l’éditeur, le clic gauche pose une tuile,", false},
                        {"Alles abgeräumt!", true},
                        {"", false}};
  for (const Case& c : cases) EXPECT_EQ(ends_a_sentence(c.line), c.ends) << c.line;
  for (const auto& language : shipped_languages()) {
    SCOPED_TRACE(language.code);
    const auto& lines = language.lines;
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_TRUE(ends_a_sentence(lines[35]))
        << "help line 10 \"" << lines[35] << "\" runs on into the last line \"" << lines[36] << "\"";
    EXPECT_GT(words_of(lines[35]).size(), 1u) << "help line 10 holds one word alone: " << lines[35];
    std::vector<std::string> help;
    for (int k = 26; k <= 36; ++k)
      for (std::string& word : words_of(lines[static_cast<size_t>(k)])) help.push_back(std::move(word));
    for (const int caption : {20, 21, 22, 23, 24}) {
      const std::vector<std::string> name = words_of(lines[static_cast<size_t>(caption)]);
      EXPECT_GE(times_said(help, name), caption == 24 ? 2 : 1)
          << "the help never names the caption \"" << lines[static_cast<size_t>(caption)] << "\"";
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
  EXPECT_EQ(room_of(33, "help").room.right, 710) << "the lines below the scroll keep 10 pixels inside the panel";
  EXPECT_EQ(room_of(36, "help").room.right, 710);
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
    // Fills the game's global table, because the caption font is chosen by measuring the lines
    // found there.
    for (int k = 0; k < text_count; ++k) texts[k] = language.lines[static_cast<size_t>(k)];
    for (const CaptionSet set : caption_sets) {
      ALLEGRO_FONT* drawn = caption_font(set);
      // The largest size is the ordinary large font, which is recognised by its pointer; the size
      // is asked for just the smaller ones.
      const int size = drawn == font_large ? caption_largest : caption_font_size(drawn);
      SCOPED_TRACE(language.code + ", set " + std::to_string(static_cast<int>(set)) + " at " + std::to_string(size));
      ASSERT_GE(size, caption_smallest);
      if (language.code == "en") {
        EXPECT_EQ(drawn, font_large) << "English keeps its captions at 22";
      }
      // Fitting shows that the size is not too large; this font shows that it is not too small. At
      // the largest size there is nothing above to compare with, so it stays null.
      ALLEGRO_FONT* larger = size < caption_largest ? al_load_ttf_font("pliki/arial.ttf", size + 1, 0) : nullptr;
      bool one_too_wide = false;
      for (const TextPlace& place : text_places) {
        if (place.set != set) continue;
        const std::string text = shown(place, texts[place.index]);
        const Span span = drawn_span(drawn, place, text);
        EXPECT_TRUE(span.left >= place.room.left && span.right <= place.room.right) << text;
        if (larger) {
          const Span wider = drawn_span(larger, place, text);
          // One line out of its room on either side is enough to rule out the larger size, since
          // the whole set is drawn at one size.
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
      // Line heights are rounded at each size, so twice the height may be missed by a pixel or
      // two.
      EXPECT_NEAR(al_get_font_line_height(twice), 2 * al_get_font_line_height(drawn), 2);
    }
  }
}

// The room table itself: a line no wider than its room fits, one pixel more does not.
TEST_F(Translations, TheRoomsHoldTheirWidthAndNoMore) {
  const std::string dot = ".";
  const int dot_width = al_get_text_width(large, dot.c_str());
  // The last place of the table is used as the sample; the check below it fails if another is
  // added at the end.
  const TextPlace& button = text_places[std::size(text_places) - 1];
  ASSERT_EQ(button.index, 39);
  // Dots make the width grow in small steps up to 2 pixels short of the room. With a dot 6 wide
  // and a room of 100, sixteen dots take 96 and a seventeenth would pass 98. Three more make 114,
  // which has to stick out.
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
    // The top bits of the first byte give the length: 110 for two bytes, 1110 for three, 11110 for
    // four. A continuation byte standing alone matches none and gets 0.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    // Also catches a sequence that the end of the line cuts off, so the loop below never reads
    // past it.
    if (length == 0 || i + length > line.size()) {
      out.push_back(-1);
      ++i;
      continue;
    }
    // The mask keeps the payload of the first byte: 0x1f for two bytes, 0x0f for three, 0x07 for
    // four. The bytes C5 82 give 5, then 5 * 64 + 2 = 322, which is U+0142.
    long cp = length == 1 ? lead : lead & (0x3f >> (length - 1));
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(line[i + k]);
      valid = valid && (next >> 6) == 2;
      cp = (cp << 6) | (next & 0x3f);
    }
    out.push_back(valid ? cp : -1);
    // After a broken sequence just one byte is skipped, so a sound letter behind it is still read:
    // C5 41 gives -1 and then the letter A.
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
  // An ASSERT inside a lambda leaves the lambda alone: a line that is not UTF-8 ends its own
  // check, and the other lines are still looked at.
  const auto check = [&](const std::string& where, const std::string& line) {
    for (long cp : code_points(line)) {
      ASSERT_GE(cp, 0) << where << " is not valid UTF-8";
      char name[16];
      std::snprintf(name, sizeof name, "U+%04lX", cp);
      // FreeType answers 0 for a character the font does not map; on screen it would be the font's
      // placeholder shape.
      EXPECT_NE(FT_Get_Char_Index(face, static_cast<FT_ULong>(cp)), 0u)
          << where << " needs " << name << ", which the font lacks";
    }
  };
  for (const auto& language : shipped_languages()) {
    for (size_t k = 0; k < language.lines.size(); ++k)
      check(language.code + ": line " + std::to_string(k), language.lines[k]);
    // The spoken words keep to the same letters, so any of them could be shown as well as said.
    const SpokenWords words = read_spoken(language.code);
    // Without this a missing spoken file would pass, as the loop below would have nothing to
    // check.
    EXPECT_FALSE(words.entries.empty()) << language.code;
    for (const auto& [name, forms] : words.entries)
      for (const auto& form : forms) check(language.code + ": spoken " + name, form);
  }
  // The face is released before the library that made it, which would otherwise take the face down
  // with it.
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
      // A line counts as unused when no place shows it. Text there would be translated for
      // nothing, or would mean that the table of places lacks an entry.
      const bool shown_line =
          std::any_of(std::begin(text_places), std::end(text_places), [k](const TextPlace& p) { return p.index == k; });
      if (!shown_line) {
        EXPECT_EQ(language.lines[k], "") << language.code << ": unused line " << k;
      }
    }
    // Two counts have to give two texts; a line that lost its %d shows the same one twice.
    EXPECT_NE(format_line(language.lines[12], 123), format_line(language.lines[12], 456))
        << language.code << ": the tile count shows no number";
    // Finds a second %d, which the formatter leaves standing as text.
    EXPECT_EQ(format_line(language.lines[12], 123).find('%'), std::string::npos) << language.code;
    // Compared by address, so that the English table is not asked to differ from itself.
    if (&language != &languages[0]) {
      EXPECT_NE(language.lines, english) << language.code << " is all English";
    }
  }
}

// --- The build's tool, on catalogues msgfmt compiles from small translations ---------------------------

std::string compiled(const std::string& po) {
  ScratchDir dir(false);
  { std::ofstream("x.po", std::ios::binary) << po; }
  // Needs msgfmt on the path. The check option makes it test format lines and the header as well
  // as the syntax. The source was closed in its own block, so it is completely written by now.
  if (std::system("msgfmt --check -o x.mo x.po 2>msgfmt.txt") != 0) {
    std::ifstream why("msgfmt.txt");
    std::stringstream all;
    all << why.rdbuf();
    // A refusal comes back as text instead of ending the test: one test looks for this prefix, and
    // the others fail to parse it as a catalogue.
    return "msgfmt refused: " + all.str();
  }
  // A compiled catalogue holds zero bytes, so it is read in binary and kept with its length.
  std::ifstream in("x.mo", std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The entry with the empty msgid is the catalogue's header. Its charset lets the translations hold
// letters beyond ASCII, and the blank line at its end lets an entry follow directly.
const char* const po_header =
    "msgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: orvessa\\n\"\n\"PO-Revision-Date: 2026-12-15 14:00+0000\\n\"\n"
    "\"Last-Translator: Test <test@orvessa.invalid>\\n\"\n\"Language-Team: none\\n\"\n\"Language: de\\n\"\n"
    "\"MIME-Version: 1.0\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Content-Transfer-Encoding: 8bit\\n\"\n\n";

// The header with a plural rule, which a catalogue of spoken words needs.
std::string po_header_with(const char* plural_forms) {
  std::string header = po_header;
  // Put in just before the quote that opens the MIME line, so the rule becomes a header line of
  // its own. The escaped break belongs to the header's text, the real one to the source file.
  header.insert(header.find("\"MIME"), std::string("\"Plural-Forms: ") + plural_forms + "\\n\"\n");
  return header;
}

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
  // Prints the refusal by msgfmt if there was one, since the text is then not a catalogue.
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
  // The table has one line per index, so a line break inside a translation would push each later
  // line one place down.
  const auto catalogue =
      parse_catalogue(compiled(std::string(po_header) + "msgctxt \"1\"\nmsgid \"Play\"\nmsgstr \"Spie\\nlen\"\n"));
  ASSERT_TRUE(catalogue);
  EXPECT_NE(translate_table(english_fixture(), *catalogue).error.find("line 1"), std::string::npos);
}

TEST(TextTableTool, MsgfmtRefusesAFormatLineThatLosesItsNumberOrKeepsABarePercent) {
  // One translation without the number, one with two, and one whose single percent sign starts
  // another directive in C's reading.
  for (const char* translation : {"Noch Steine", "Noch %d%d Steine", "100 % Steine: %d"}) {
    const std::string result =
        compiled(std::string(po_header) + "#, c-format\nmsgctxt \"12\"\nmsgid \"Tiles left: %d\"\n" + "msgstr \"" +
                 translation + "\"\n");
    // Searching backwards from position 0 can match at the start alone, so a result of 0 means the
    // text begins with the prefix.
    EXPECT_EQ(result.rfind("msgfmt refused", 0), 0u) << translation;
  }
}

TEST(TextTableTool, ReadsNoCatalogueFromBytesThatAreNone) {
  std::string mo = compiled(std::string(po_header) + "msgctxt \"1\"\nmsgid \"Play\"\nmsgstr \"Spielen\"\n");
  // The whole catalogue has to parse first; otherwise the refusal of its half would prove nothing.
  ASSERT_TRUE(parse_catalogue(mo));
  EXPECT_FALSE(parse_catalogue(mo.substr(0, mo.size() / 2)));
  EXPECT_FALSE(parse_catalogue("not a catalogue at all"));
  EXPECT_FALSE(parse_catalogue(""));
}

// --- The spoken words ---------------------------------------------------------------------------------

// The slots a line uses, sorted, each as often as it appears.
std::string slots(const std::string& line) {
  // Gives "12" for "row {1}, column {2}" and "11" for a line that says {1} twice. Sorting lets a
  // translation change the order of its slots, while a lost or doubled one still shows. A line
  // shorter than three characters has none.
  std::string found;
  for (size_t i = 0; i + 2 < line.size(); ++i)
    if (line[i] == '{' && line[i + 2] == '}' && line[i + 1] >= '1' && line[i + 1] <= '4') found += line[i + 1];
  std::sort(found.begin(), found.end());
  return found;
}

// The build's spoken files: every entry translated (an untranslated one is left out of its file), in as
// many forms as the language's rule has for a counted sentence, each form with the English slots.
TEST(SpokenWords, EveryLanguageSaysEveryEntryInItsFormsWithTheEnglishSlots) {
  const SpokenWords english = read_spoken("en");
  for (const auto& language : shipped_languages()) {
    SCOPED_TRACE(language.code);
    const SpokenWords words = read_spoken(language.code);
    const PluralRule rule = read_plural_forms(words.plural_forms);
    // A rule that cannot be read has 0 forms, and the number of forms expected below would mean
    // nothing.
    ASSERT_GT(rule.forms, 0) << "no plural rule in \"" << words.plural_forms << "\"";
    std::vector<std::string> faces;
    for (const auto& [name, count_slot] : spoken_entries()) {
      const auto found = words.entries.find(name);
      ASSERT_NE(found, words.entries.end()) << name << " is missing";
      const std::vector<std::string>& forms = found->second;
      // A counted sentence has one form for each outcome of the rule, two in English and three in
      // Polish; an entry without a count has a single form.
      EXPECT_EQ(forms.size(), count_slot ? static_cast<size_t>(rule.forms) : 1u) << name;
      // The first English form is the measure, also for the other English forms, which pass
      // through the same loop.
      const std::string wanted = slots(english.entries.at(name)[0]);
      for (const auto& form : forms) {
        EXPECT_FALSE(form.empty()) << name;
        EXPECT_EQ(slots(form), wanted) << name << ": " << form;
      }
      if (count_slot) {
        EXPECT_NE(wanted.find(count_slot), std::string::npos) << name << " never says its count";
      }
      if (name.rfind("face", 0) == 0) faces.push_back(forms[0]);
    }
    std::sort(faces.begin(), faces.end());
    // In a sorted list equal names stand side by side, so one pass finds a double. Two faces with
    // one name could not be told apart by ear.
    EXPECT_EQ(std::adjacent_find(faces.begin(), faces.end()), faces.end()) << "two faces share a name";
    // The game reads the very file that goes with the language's text file.
    choose_spoken_language(text_file_of(language.code));
    EXPECT_EQ(spoken_language(), language.code);
    // One face and one sentence are enough to show that the chosen file is the one read above.
    EXPECT_EQ(face_name(28), words.entries.at("face28")[0]);
    EXPECT_EQ(spoken(Spoken::not_saved_failed), words.entries.at("not_saved_failed")[0]);
  }
  // The chosen language is global and outlives the test, so English is put back for the next one.
  choose_spoken_language(text_file_of("en"));
}

// Each .po file's Plural-Forms is its language's own rule: the form it gives each number, by family.
TEST(SpokenWords, EveryLanguagesPluralRuleIsItsOwn) {
  // The numbers tell the families apart: 0 separates French from English, 21 Russian from Polish,
  // 22 Polish from Czech, and 11, 111 and 112 show that the teens go their own way.
  const std::vector<unsigned long> numbers = {0, 1, 2, 5, 11, 21, 22, 25, 111, 112};
  // The rows run parallel to the numbers: the fourth value is the form for 5.
  const std::vector<int> one_or_more = {1, 0, 1, 1, 1, 1, 1, 1, 1, 1};
  const std::vector<int> zero_and_one = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
  const std::vector<int> east_slavic = {2, 0, 1, 2, 2, 0, 1, 2, 2, 2};
  const std::map<std::string, std::vector<int>> expected = {{"en", one_or_more},
                                                            {"de", one_or_more},
                                                            {"es", one_or_more},
                                                            {"it", one_or_more},
                                                            {"nl", one_or_more},
                                                            {"sv", one_or_more},
                                                            {"fr", zero_and_one},
                                                            {"pt_BR", zero_and_one},
                                                            {"ru", east_slavic},
                                                            {"uk", east_slavic},
                                                            {"pl", {2, 0, 1, 2, 2, 2, 1, 2, 2, 2}},
                                                            {"cs", {2, 0, 1, 2, 2, 2, 2, 2, 2, 2}}};
  for (const auto& language : shipped_languages()) {
    // A language added to the list fails here until its row is written, so its rule is not
    // accepted unseen.
    ASSERT_TRUE(expected.count(language.code)) << language.code << " has no row here yet";
    const PluralRule rule = read_plural_forms(read_spoken(language.code).plural_forms);
    std::vector<int> forms;
    forms.reserve(numbers.size());
    for (unsigned long n : numbers) forms.push_back(rule.form(n));
    EXPECT_EQ(forms, expected.at(language.code)) << language.code;
  }
}

// The form the game picks by the number, in a language of each kind of rule.
TEST(SpokenWords, TheCountChoosesTheForm) {
  struct Case {
    const char* code;
    int count;
    const char* said;
  };
  const Case cases[] = {
      {"en", 1, "pair removed, 1 tile left"},         {"en", 2, "pair removed, 2 tiles left"},
      {"en", 5, "pair removed, 5 tiles left"},        {"en", 11, "pair removed, 11 tiles left"},
      {"en", 21, "pair removed, 21 tiles left"},      {"en", 22, "pair removed, 22 tiles left"},
      {"en", 25, "pair removed, 25 tiles left"},      {"pl", 1, "para zdjęta, został 1 kamień"},
      {"pl", 2, "para zdjęta, zostały 2 kamienie"},   {"pl", 5, "para zdjęta, zostało 5 kamieni"},
      {"pl", 11, "para zdjęta, zostało 11 kamieni"},  {"pl", 21, "para zdjęta, zostało 21 kamieni"},
      {"pl", 22, "para zdjęta, zostały 22 kamienie"}, {"pl", 25, "para zdjęta, zostało 25 kamieni"},
      {"ru", 1, "пара снята, осталась 1 фишка"},      {"ru", 2, "пара снята, осталось 2 фишки"},
      {"ru", 5, "пара снята, осталось 5 фишек"},      {"ru", 11, "пара снята, осталось 11 фишек"},
      {"ru", 21, "пара снята, осталась 21 фишка"},    {"ru", 22, "пара снята, осталось 22 фишки"},
      {"ru", 25, "пара снята, осталось 25 фишек"},
  };
  for (const Case& c : cases) {
    choose_spoken_language(text_file_of(c.code));
    EXPECT_EQ(spoken(Spoken::removed, std::to_string(c.count)), c.said) << c.code << " " << c.count;
  }
  // The count of a sentence need not be its first slot.
  choose_spoken_language(text_file_of("pl"));
  EXPECT_EQ(spoken(Spoken::layer, "2", "1"), "warstwa 2, 1 kamień");
  EXPECT_EQ(spoken(Spoken::layer, "1", "24"), "warstwa 1, 24 kamienie");
  choose_spoken_language(text_file_of("en"));
}

TEST(SpokenWords, APluralRuleThatIsNoneIsRefused) {
  // Sound rules, with C's precedence: the conditional groups to the right, ! binds before a comparison.
  const PluralRule nested = read_plural_forms("nplurals=3; plural=n==1 ? 0 : n==2 ? 1 : 2;");
  EXPECT_EQ(nested.forms, 3);
  // Traced: 1 meets the first condition and gives 0, 2 fails it and meets the second for 1, and 7
  // fails both for 2.
  EXPECT_EQ(nested.form(1), 0);
  EXPECT_EQ(nested.form(2), 1);
  EXPECT_EQ(nested.form(7), 2);
  const PluralRule negated = read_plural_forms(" nplurals = 2 ; plural=!(n<=1) ;");
  EXPECT_EQ(negated.forms, 2);
  // With n = 1 the bracket is true and its negation 0; with n = 3 it is false and gives 1. Spaces
  // round the signs do not matter.
  EXPECT_EQ(negated.form(1), 0);
  EXPECT_EQ(negated.form(3), 1);
  // Thousands of nested brackets have to end in a refusal, not in a stack that runs out.
  const std::string deep = "nplurals=2; plural=" + std::string(5000, '(') + "n" + std::string(5000, ')') + ";";
  // Among these are a half that is missing, an unfinished conditional, a remainder by zero, words
  // after the rule and a count that is no number. The rule "n" with two forms is refused because
  // for 5 it would ask for form 5.
  for (const std::string& header :
       {std::string(), std::string("nplurals=2;"), std::string("plural=n != 1;"),
        std::string("nplurals=2; plural=n>1 ?;"), std::string("nplurals=2; plural=n % 0;"),
        std::string("nplurals=2; plural=n;"), std::string("nplurals=9; plural=0;"),
        std::string("nplurals=2; plural=n != 1 and more;"), std::string("nplurals=two; plural=0;"), deep}) {
    EXPECT_EQ(read_plural_forms(header).forms, 0) << header.substr(0, 60);
    // A refused rule still answers 0 for a number, so a caller that picks by it gets no wild
    // index.
    EXPECT_EQ(read_plural_forms(header).form(5), 0);
  }
}

// A spoken file gone or spoilt: the game speaks English wherever the language's words cannot be trusted,
// with an English voice when there is no language left at all, and never fails.
class SpokenFallback : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, so a spoilt language does not stay chosen for the tests that
  // follow.
  void TearDown() override { choose_spoken_language(text_file_of("en")); }
};

// The file is read to its end and closed before it is opened for writing, since opening it that
// way empties it.
void rewrite(const fs::path& file, const std::function<std::string(const std::string&)>& change) {
  std::stringstream all;
  {
    std::ifstream in(file, std::ios::binary);
    all << in.rdbuf();
  }
  const std::string changed = change(all.str());
  std::ofstream(file, std::ios::binary) << changed;
}

std::string replace_line(const std::string& text, const std::string& name, const std::string& line) {
  // The line break before the name and the tab behind it make the match exact: "face1" does not
  // find "face10". The + 1 steps over that break. The name has to be in the file, below its first
  // line.
  const size_t start = text.find("\n" + name + "\t") + 1;
  const size_t end = text.find('\n', start);
  // The old line's own break is kept, as the second part begins with it, so the new line is passed
  // without one.
  return text.substr(0, start) + line + text.substr(end);
}

TEST_F(SpokenFallback, AMissingOrSpoiltFileSpeaksEnglish) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& pliki)> spoil;
    const char* language;
    const char* first_face;
    const char* removed;  // said with 12 tiles left
    const char* layer;    // layer 1 with 2 tiles
  };
  // Makes a spoiling step from a file name and an edit of its text. Both are captured by value,
  // because the step is stored in the table and runs after this call has returned.
  const auto change = [](const char* name, const std::function<std::string(const std::string&)>& how) {
    return [name, how](const fs::path& pliki) { rewrite(pliki / name, how); };
  };
  // Two depths of fallback. A file that is missing, is noise or has no plural rule turns the whole
  // language to English, while a single bad entry turns just that entry. The cut keeps 20 bytes
  // from the line break before "removed": 9 are the break, the name and its tab, so 11 bytes of
  // the sentence are left. The half sentence is dropped, and "layer", which is lost with the rest,
  // is said in English too.
  const Case cases[] = {
      {"whole", [](const fs::path&) {}, "de", "Sonne", "Paar entfernt, noch 12 Steine", "Ebene 1, 2 Steine"},
      {"missing", [](const fs::path& pliki) { fs::remove(pliki / "mowa.de.txt"); }, "en", "sun",
       "pair removed, 12 tiles left", "layer 1, 2 tiles"},
      {"random bytes",
       change("mowa.de.txt",
              [](const std::string&) {
                // A fixed seed gives the same noise on every run.
                std::mt19937 bytes(7);
                std::string noise;
                for (int i = 0; i < 4000; ++i) noise += static_cast<char>(bytes());
                return noise;
              }),
       "en", "sun", "pair removed, 12 tiles left", "layer 1, 2 tiles"},
      {"no plural rule",
       change("mowa.de.txt",
              [](const std::string& text) {
                // Replaces the first line, which holds the rule, with one whose comparison lacks
                // its right side; the entries behind it stay sound.
                return "plural-forms\tnplurals=2; plural=n >;\n" + text.substr(text.find('\n') + 1);
              }),
       "en", "sun", "pair removed, 12 tiles left", "layer 1, 2 tiles"},
      // Cut off in the middle of a line: what is whole stays German, the half line is not spoken.
      {"cut off",
       change("mowa.de.txt", [](const std::string& text) { return text.substr(0, text.find("\nremoved\t") + 20); }),
       "de", "Sonne", "pair removed, 12 tiles left", "layer 1, 2 tiles"},
      {"a sentence lost its count",
       change("mowa.de.txt",
              [](const std::string& text) { return replace_line(text, "removed", "removed\tPaar\tPaar"); }),
       "de", "Sonne", "pair removed, 12 tiles left", "Ebene 1, 2 Steine"},
      {"one form where the rule has two",
       change("mowa.de.txt",
              [](const std::string& text) { return replace_line(text, "layer", "layer\tEbene {1}, {2} Steine"); }),
       "de", "Sonne", "Paar entfernt, noch 12 Steine", "layer 1, 2 tiles"},
      {"a control character",
       change("mowa.de.txt", [](const std::string& text) { return replace_line(text, "face1", "face1\tSon\x1bne"); }),
       "de", "sun", "Paar entfernt, noch 12 Steine", "Ebene 1, 2 Steine"},
      {"the English file missing", [](const fs::path& pliki) { fs::remove(pliki / "mowa.txt"); }, "de", "Sonne",
       "Paar entfernt, noch 12 Steine", "Ebene 1, 2 Steine"},
      {"both missing",
       [](const fs::path& pliki) {
         // With neither file there are no words to say: the answers are empty strings, and nothing
         // throws.
         fs::remove(pliki / "mowa.txt");
         fs::remove(pliki / "mowa.de.txt");
       },
       "en", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    c.spoil(dir.pliki());
    // The path is relative to the scratch folder, and the spoilt spoken file is looked for beside
    // this text file.
    choose_spoken_language("pliki/teksty.de.txt");
    EXPECT_STREQ(spoken_language(), c.language);
    EXPECT_EQ(face_name(1), c.first_face);
    EXPECT_EQ(spoken(Spoken::removed, "12"), c.removed);
    EXPECT_EQ(spoken(Spoken::layer, "1", "2"), c.layer);
  }
}

// --- The build's tool, on the spoken words' source ---------------------------------------------------

const char* const spoken_source =
    "# a note\n"
    "@face1\n#. the sun\nsun\n\n"
    "@removed {1}\n#. a pair taken\npair removed, {1} tile left\npair removed, {1} tiles left\n\n"
    "@cell\nrow {1}, column {2}\n";

TEST(SpokenTool, MakesTheEntriesAndTheFilesAndLeavesTheUntranslatedToEnglish) {
  const SpokenSource source = parse_spoken_source(spoken_source);
  ASSERT_EQ(source.error, "");
  ASSERT_EQ(source.entries.size(), 3u);
  // Taken from the {1} behind the entry's name; it marks the sentence as counted, and its two
  // lines as singular and plural.
  EXPECT_EQ(source.entries[1].count_slot, '1');
  const std::string entries = spoken_template_entries(source.entries);
  // The note has to reach the translators' template, as the slots alone do not explain a sentence.
  EXPECT_NE(entries.find("#. a pair taken\n"), std::string::npos) << entries;
  // A counted entry becomes a plural entry with both English forms. The prefix in the context
  // keeps the spoken words apart from the lines of the text table, whose contexts are bare
  // numbers.
  EXPECT_NE(entries.find("msgctxt \"spoken.removed\"\nmsgid \"pair removed, {1} tile left\"\n"
                         "msgid_plural \"pair removed, {1} tiles left\"\nmsgstr[0] \"\"\nmsgstr[1] \"\"\n"),
            std::string::npos)
      << entries;
  // No catalogue means the English file itself, with the English rule and each entry in the order
  // of the source.
  EXPECT_EQ(make_spoken_file(source.entries, nullptr).text,
            "plural-forms\tnplurals=2; plural=(n != 1);\nface1\tsun\nremoved\tpair removed, {1} tile left\t"
            "pair removed, {1} tiles left\ncell\trow {1}, column {2}\n");

  // One entry translated in three forms, one fuzzy, and "cell" not there at all. msgfmt leaves the
  // fuzzy one out of what it compiles, so the tool sees two entries without a translation.
  const auto catalogue =
      parse_catalogue(compiled(po_header_with("nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;") +
                               "msgctxt \"spoken.removed\"\nmsgid \"pair removed, {1} tile left\"\n"
                               "msgid_plural \"pair removed, {1} tiles left\"\n"
                               "msgstr[0] \"pár odebrán, zbývá {1} kámen\"\nmsgstr[1] \"zbývají {1} kameny\"\n"
                               "msgstr[2] \"zbývá {1} kamenů\"\n\n"
                               "#, fuzzy\nmsgctxt \"spoken.face1\"\nmsgid \"sun\"\nmsgstr \"slunce\"\n"));
  ASSERT_TRUE(catalogue);
  const SpokenFile file = make_spoken_file(source.entries, &*catalogue);
  EXPECT_EQ(file.error, "");
  // Unlike the text table, where a gap is filled with the English line, an entry without a
  // translation is left out. English forms under a foreign rule would not match it: English has
  // two, this rule asks for three.
  EXPECT_EQ(file.text,
            "plural-forms\tnplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;\n"
            "removed\tpár odebrán, zbývá {1} kámen\tzbývají {1} kameny\tzbývá {1} kamenů\n")
      << "the fuzzy and the untranslated entries stay out, for the game to say in English";
}

TEST(SpokenTool, RefusesASourceOrATranslationThatLosesItsShape) {
  // In turn: a counted entry with one form, a count slot of 5, two forms without a count, text
  // before the first entry, entries with no blank line between them, a name used twice, a count
  // slot its forms do not use, and an empty source.
  for (const char* bad :
       {"@removed {1}\npair removed, {1} tiles left\n", "@removed {5}\na\nb\n", "@cell\nrow {1}\nrow {1} again\n",
        "words before any entry\n", "@face1\nsun\n@face2\nmoon\n", "@face1\nsun\n\n@face1\nsun\n",
        "@removed {2}\npair removed, {1}\npairs removed, {1}\n", ""}) {
    EXPECT_NE(parse_spoken_source(bad).error, "") << bad;
  }
  const SpokenSource source = parse_spoken_source(spoken_source);
  // The translation has two slots, as the English has, so counting them would find nothing wrong:
  // the slots are "11" where "12" is wanted, and the column would never be said.
  const auto catalogue = parse_catalogue(compiled(po_header_with("nplurals=2; plural=(n != 1);") +
                                                  "msgctxt \"spoken.cell\"\nmsgid \"row {1}, column {2}\"\n"
                                                  "msgstr \"Reihe {1}, Spalte {1}\"\n"));
  ASSERT_TRUE(catalogue);
  EXPECT_NE(make_spoken_file(source.entries, &*catalogue).error.find("slots"), std::string::npos)
      << "a slot lost and one doubled";
}

}  // namespace
