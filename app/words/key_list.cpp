// The keys page's rows, made from the list and the words of the language in use.
#include "app/words/key_list.h"

#include <algorithm>
#include <vector>

#include "app/words/texts.h"

namespace {

// A screen's heading: the screens the menu opens go by their entries' captions, as the menu shows them.
std::string heading(KeyScreen screen) {
  switch (screen) {
    case KeyScreen::every: return spoken(Spoken::keys_every);
    case KeyScreen::menu: return spoken(Spoken::keys_menu);
    case KeyScreen::help: return texts[4];
    case KeyScreen::play: return texts[1];
    case KeyScreen::editor: return texts[2];
    // Leaves the switch for the return below it, so every path gives a heading.
    case KeyScreen::keys_page: break;
  }
  return spoken(Spoken::keys_this_page);
}

std::string trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // Empty or all-space text has no first letter, and substr from npos would throw.
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// Backs the span key_page_rows returns, so the next call invalidates a span still held from an
// earlier one.
std::vector<KeyPageRow> rows;

}  // namespace

bool key_listed(KeyScreen screen, int key, unsigned modifiers) {
  return std::any_of(std::begin(key_lines), std::end(key_lines), [&](const KeyLine& line) {
    if (line.screen != screen && line.screen != KeyScreen::every) return false;
    return std::any_of(line.keys.begin(), line.keys.end(), [&](const KeyChord& chord) {
      // Key 0 only pads a line's unused slots, so it must never match. The needed modifiers must
      // all be held and extra ones are allowed: Ctrl+Shift+Z matches Ctrl+Z, plain Z does not.
      return chord.key != 0 && chord.key == key && (modifiers & chord.modifiers) == chord.modifiers;
    });
  });
}

std::span<const KeyPageRow> key_page_rows() {
  // Built afresh on each call, so the rows follow the words now loaded.
  rows.clear();
  for (const KeyScreen screen : key_screens) {
    rows.push_back({true, screen, heading(screen), {}, {}});
    for (const KeyLine& line : key_lines) {
      if (line.screen != screen) continue;
      const std::string text = spoken(line.line);
      // Only the first colon divides: "A: b: c" gives keys "A" and what "b: c". Without one, the
      // whole sentence becomes what and keys stays empty.
      const size_t colon = text.find(':');
      if (colon == std::string::npos)
        rows.push_back({false, screen, text, {}, text});
      else
        rows.push_back({false, screen, text, trimmed(std::string_view(text).substr(0, colon)),
                        trimmed(std::string_view(text).substr(colon + 1))});
    }
  }
  return rows;
}

std::string key_page_title() { return spoken(Spoken::keys_title); }
