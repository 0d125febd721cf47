// What the layout editor draws into frame_buffer, piece by piece in the order a frame is composed.
#pragma once

#include <optional>

#include "app/desktop/platform.h"
#include "board/layout_file.h"
#include "editor/editor_rules.h"

// The editor's save: write_user_layout, and when it worked, the confirmation texts[13] drawn onto the
// current target. A failed save draws nothing and returns false.
bool save_user_layout(OnFailure on_failure = OnFailure::tell);

// Makes frame_buffer the target and covers it with the enlarged corner of the background.
void draw_editor_backdrop();
// The shown layers from the ground up: veiled tiles, the ground shadows, the candidates' frames.
void draw_editor_board(int shown_layers);
// The four buttons with their labels, each with one glow.
void draw_editor_toolbar();
// The mark of the button under the pointer: a second glow, or the empty-board hint on save and try.
void draw_hot_button_mark(Control hot, int placed_tiles);
// The layer control, with an arrow lit while the pointer is on it and it can act.
void draw_layer_control(Control hot);
void draw_odd_count_message();
// The layer line always; the tile line only when it is not giving way to the odd-count message.
void draw_counters(int shown_layers, int placed_tiles, bool tile_line);
// Everything an editor frame with no button down draws.
struct EditorView {
  int shown_layers = 0;
  Control hot_control = Control::none;
  int placed_tiles = 0;
  int8_t occupied[cell_count] = {};
  int ring_cell = -1;  // the cell in the keys' ring, -1 while the ring is hidden
  bool operator==(const EditorView&) const = default;
};
EditorView editor_view(int shown_layers, Control hot_control, int placed_tiles);

// The picture in frame_buffer, and its name while it shows a view.
struct EditorPicture {
  std::optional<EditorView> view;
  PictureName name;
};
// True when frame_buffer holds this view already (the frame need not be drawn). Otherwise the frame
// is a new picture; `kept` says whether it shows the view alone, so that later frames may keep it.
bool keep_editor_picture(EditorPicture& picture, const EditorView& view, bool kept);

// Copies frame_buffer to the screen and shows it, unless the window shows this picture already.
void present_editor_frame(PictureName name);
