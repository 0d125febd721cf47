// Where every shown line of the text table is drawn, and the room it has there: one table that the
// translators' template and the check that every translation fits both read.
#pragma once

#include <array>
#include <span>

#include "app/assets/handles.h"
#include "board/atlas.h"
#include "board/toolbars.h"

enum class TextFont : unsigned char { large, small };  // size 22 and size 18 of the one font file
enum class TextAlign : unsigned char { left, centre, right };

// A rectangle of the 800x600 frame, right and bottom edges outside.
struct FrameRect {
  int left, top, right, bottom;
};

// The room of a line: the columns its letters may cover, and the pictures beside it that they must
// not touch where they share rows with it.
struct TextRoom {
  int left, right;
  std::span<const FrameRect> clear_of;
};

// Lines that share one size, chosen per language: the largest from 22 down to 16 at which every line
// of the set fits its room, so that a toolbar never mixes sizes and English keeps 22.
enum class CaptionSet : unsigned char { none, menu_entries, play_toolbar, editor_toolbar };
inline constexpr int caption_largest = font_large_size, caption_smallest = 16;

struct TextPlace {
  int index;  // texts[index]
  TextFont font;
  TextAlign align;
  bool format;  // drawn through the formatter, so "%%" shows one percent sign
  CaptionSet set;
  int x, y;           // the anchor of the alignment, and the top of the line
  const char* where;  // for translators: the screen and the role of the line
  TextRoom room;
};

// The widest line a room holds, given where the line is anchored in it.
constexpr int room_width(const TextPlace& place) {
  switch (place.align) {
    case TextAlign::left: return place.room.right - place.x;
    case TextAlign::right: return place.x - place.room.left;
    case TextAlign::centre: break;
  }
  const int half =
      place.x - place.room.left < place.room.right - place.x ? place.x - place.room.left : place.room.right - place.x;
  return 2 * half;
}

// Inline, so that the table below, itself inline, points at the same pictures in every file.
namespace text_rooms {

inline constexpr int frame_width = 800;
constexpr FrameRect region_at(Region r, int x, int y) { return {x, y, x + r.w, y + r.h}; }

// --- The main menu: everything lies on its panel, (80, 110) to (720, 490). ----------------------
inline constexpr int panel_left = 80, panel_right = 720;
// The scroll, the menu picture drawn three times enlarged at (490, 180). The entries are black, readable
// only on its cloth: picture columns 1 to 45, from the outer edge of one rim to that of the other.
inline constexpr int menu_picture_scale = 3;
inline constexpr FrameRect menu_scroll{490, 180, 490 + menu_picture_scale* menu_picture.w,
                                       180 + menu_picture_scale* menu_picture.h};
inline constexpr std::array menu_scroll_only{menu_scroll};
inline constexpr int cloth_first_column = 1, cloth_last_column = 45;
inline constexpr TextRoom entry_room{menu_scroll.left + menu_picture_scale * cloth_first_column,
                                     menu_scroll.left + menu_picture_scale*(cloth_last_column + 1),
                                     {}};
// The notice of a missing user layout stands left of the scroll, beside the entry it is about.
inline constexpr TextRoom notice_room{panel_left, menu_scroll.left, menu_scroll_only};
// The line under the title keeps off the title above it and the scroll below.
inline constexpr std::array menu_pictures{region_at(title_banner, 120, 85), menu_scroll};
inline constexpr TextRoom subtitle_room{panel_left, panel_right, menu_pictures};

// --- The play screen --------------------------------------------------------------------------------
// The toolbar strip with its five buttons (board/toolbars.h). A button's outline runs down its columns 1
// and 67, the ivory face between; a caption stays 3 pixels inside the outline's box, so that at least
// two columns of face keep every letter off the outline.
inline constexpr int outline_left = 1, outline_right = 67, caption_margin = 3;
inline constexpr int face_left = outline_left + caption_margin, face_right = outline_right + 1 - caption_margin;
inline constexpr std::array play_toolbar_pictures{region_at(play_toolbar.strip, play_toolbar.x, play_toolbar.y)};
inline constexpr TextRoom play_status_room{0, frame_width, play_toolbar_pictures};
// The no-pair message stands between its two icons, as far from each as a caption from its outline.
inline constexpr FrameRect left_alert = region_at(alert_icon, 295, 45);
inline constexpr FrameRect right_alert = region_at(alert_icon, 475, 45);
inline constexpr TextRoom between_alerts{left_alert.right + caption_margin, right_alert.left - caption_margin, {}};
constexpr TextRoom button_room(const Toolbar& bar, int button) {
  const int x = button_left(bar, button);
  return {x + face_left, x + face_right, {}};
}

// --- The editor -------------------------------------------------------------------------------------
// Four blank buttons (board/toolbars.h), and the layer control at (405, 44) right of the counters' labels.
inline constexpr std::array editor_pictures{
    FrameRect{editor_toolbar.x, editor_toolbar.y,
              button_left(editor_toolbar, button_count(editor_toolbar)) + blank_button.w,
              editor_toolbar.y + blank_button.h},
    region_at(layer_control_strip, 405, 44)};
inline constexpr TextRoom editor_line_room{0, frame_width, editor_pictures};
inline constexpr TextRoom editor_label_room{0, editor_pictures[1].left, editor_pictures};

// The caption of a toolbar button: its row's line, centred on the button at the toolbar's caption top.
constexpr TextPlace caption_place(const Toolbar& bar, CaptionSet set, int button, const char* where) {
  return {button_row(bar, button).caption,
          TextFont::large,
          TextAlign::centre,
          true,
          set,
          button_middle_x(bar, button),
          bar.caption_y,
          where,
          button_room(bar, button)};
}

// --- The help screen: left-aligned at x = 110 on the menu's panel, over the menu. -------------------
// A line whose rows meet the scroll's must end left of it; the lines below it keep a margin inside the
// panel's right edge, so that the longest of them never looks pressed against it.
inline constexpr int help_x = 110, help_size = font_small_size, help_right_margin = 10;
constexpr int help_y(int line) { return 220 + 22 * line; }
constexpr TextRoom help_room(int y) {
  const bool beside_scroll = y < menu_scroll.bottom && menu_scroll.top < y + help_size;
  return {panel_left, beside_scroll ? menu_scroll.left : panel_right - help_right_margin, menu_scroll_only};
}

}  // namespace text_rooms

// Every place a line of the text table is drawn; the back label (index 24) is drawn on two screens.
inline constexpr TextPlace text_places[] = {
    {1, TextFont::large, TextAlign::centre, false, CaptionSet::menu_entries, 560, 200,
     "main menu, entry 1: play a built-in layout", text_rooms::entry_room},
    {2, TextFont::large, TextAlign::centre, false, CaptionSet::menu_entries, 560, 230,
     "main menu, entry 2: the layout editor", text_rooms::entry_room},
    {3, TextFont::large, TextAlign::centre, false, CaptionSet::menu_entries, 560, 260,
     "main menu, entry 3: play the player's own saved layout", text_rooms::entry_room},
    {4, TextFont::large, TextAlign::centre, false, CaptionSet::menu_entries, 560, 290,
     "main menu, entry 4: the help screen", text_rooms::entry_room},
    {5, TextFont::large, TextAlign::centre, false, CaptionSet::menu_entries, 560, 320,
     "main menu, entry 5: quit the game", text_rooms::entry_room},
    {6, TextFont::large, TextAlign::centre, true, CaptionSet::none, 400, 75,
     "play screen, under the status line while the player's own layout is played or tried",
     text_rooms::play_status_room},
    {8, TextFont::large, TextAlign::centre, true, CaptionSet::none, 400, 98,
     "layout editor: the pointer is on Save or Try and no tile is placed yet", text_rooms::editor_line_room},
    {10, TextFont::large, TextAlign::centre, true, CaptionSet::none, 400, 50,
     "play screen status line: no pair can be taken (a shuffle is offered)", text_rooms::between_alerts},
    {11, TextFont::large, TextAlign::centre, true, CaptionSet::none, 400, 50,
     "play screen status line: the board is cleared", text_rooms::play_status_room},
    {12, TextFont::large, TextAlign::centre, true, CaptionSet::none, 400, 50,
     "play screen status line: the number of tiles left, shown in place of %d", text_rooms::play_status_room},
    {13, TextFont::large, TextAlign::centre, true, CaptionSet::none, 400, 90,
     "layout editor: the layout has just been saved", text_rooms::editor_line_room},
    {14, TextFont::large, TextAlign::centre, true, CaptionSet::none, 400, 68,
     "layout editor: saving or trying refused, the number of tiles is odd", text_rooms::editor_line_room},
    {15, TextFont::large, TextAlign::right, true, CaptionSet::none, 400, 40,
     "layout editor: label left of the number of layers shown", text_rooms::editor_label_room},
    {16, TextFont::large, TextAlign::right, true, CaptionSet::none, 400, 68,
     "layout editor: label left of the number of tiles placed", text_rooms::editor_label_room},
    {17, TextFont::large, TextAlign::centre, true, CaptionSet::none, 400, 50,
     "play screen status line: no pair left because the last two tiles lie on each other",
     text_rooms::play_status_room},
    text_rooms::caption_place(play_toolbar, CaptionSet::play_toolbar, 1,
                              "play screen, caption of toolbar button 1: deal a new game"),
    text_rooms::caption_place(editor_toolbar, CaptionSet::editor_toolbar, 1,
                              "layout editor, caption of toolbar button 1: clear the board"),
    text_rooms::caption_place(editor_toolbar, CaptionSet::editor_toolbar, 2,
                              "layout editor, caption of toolbar button 2: save the layout"),
    text_rooms::caption_place(editor_toolbar, CaptionSet::editor_toolbar, 3,
                              "layout editor, caption of toolbar button 3: try the layout in a game"),
    text_rooms::caption_place(play_toolbar, CaptionSet::play_toolbar, 5,
                              "play screen, caption of toolbar button 5: back to the main menu"),
    text_rooms::caption_place(editor_toolbar, CaptionSet::editor_toolbar, 4,
                              "layout editor, caption of toolbar button 4: back to the main menu"),
    {26, TextFont::small, TextAlign::left, true, CaptionSet::none, text_rooms::help_x, text_rooms::help_y(0),
     "help screen, line 1 of 10; the ten lines run on as one text that names every toolbar caption",
     text_rooms::help_room(text_rooms::help_y(0))},
    {27, TextFont::small, TextAlign::left, true, CaptionSet::none, text_rooms::help_x, text_rooms::help_y(1),
     "help screen, line 2 of 10", text_rooms::help_room(text_rooms::help_y(1))},
    {28, TextFont::small, TextAlign::left, true, CaptionSet::none, text_rooms::help_x, text_rooms::help_y(2),
     "help screen, line 3 of 10", text_rooms::help_room(text_rooms::help_y(2))},
    {29, TextFont::small, TextAlign::left, true, CaptionSet::none, text_rooms::help_x, text_rooms::help_y(3),
     "help screen, line 4 of 10", text_rooms::help_room(text_rooms::help_y(3))},
    {30, TextFont::small, TextAlign::left, true, CaptionSet::none, text_rooms::help_x, text_rooms::help_y(4),
     "help screen, line 5 of 10", text_rooms::help_room(text_rooms::help_y(4))},
    {31, TextFont::small, TextAlign::left, true, CaptionSet::none, text_rooms::help_x, text_rooms::help_y(5),
     "help screen, line 6 of 10", text_rooms::help_room(text_rooms::help_y(5))},
    {32, TextFont::small, TextAlign::left, true, CaptionSet::none, text_rooms::help_x, text_rooms::help_y(6),
     "help screen, line 7 of 10", text_rooms::help_room(text_rooms::help_y(6))},
    {33, TextFont::small, TextAlign::left, true, CaptionSet::none, text_rooms::help_x, text_rooms::help_y(7),
     "help screen, line 8 of 10", text_rooms::help_room(text_rooms::help_y(7))},
    {34, TextFont::small, TextAlign::left, true, CaptionSet::none, text_rooms::help_x, text_rooms::help_y(8),
     "help screen, line 9 of 10", text_rooms::help_room(text_rooms::help_y(8))},
    {35, TextFont::small, TextAlign::left, true, CaptionSet::none, text_rooms::help_x, text_rooms::help_y(9),
     "help screen, line 10 of 10; its last sentence ends on it, for the last line is set apart",
     text_rooms::help_room(text_rooms::help_y(9))},
    {36, TextFont::small, TextAlign::left, true, CaptionSet::none, text_rooms::help_x, 450,
     "help screen, the last line, set apart: it starts with a sentence of its own and ends with how to close the help",
     text_rooms::help_room(450)},
    {38, TextFont::small, TextAlign::left, false, CaptionSet::none, 120, 150, "main menu, the line under the title",
     text_rooms::subtitle_room},
    {39, TextFont::large, TextAlign::left, false, CaptionSet::none, 110, 255,
     "main menu, beside entry 3 while it is chosen and no layout of the player's own is saved",
     text_rooms::notice_room},
};

// The place of a line drawn once on its screen: every line but the back label, whose two places the
// toolbars' table gives. Every index a screen draws has a row above; any other gets the first row.
constexpr const TextPlace& text_place(int index) {
  for (const TextPlace& place : text_places)
    if (place.index == index) return place;
  return text_places[0];
}
