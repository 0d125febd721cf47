// The layout editor by keys: a cell cursor on the top shown layer, and letters for the toolbar.
#pragma once

#include <string_view>

// Reads the presses: moves the cursor (a ground cell 0..107), or queues the click the mouse would make on
// the cell, a layer arrow or a toolbar button.
void editor_keys(int& cursor, int shown_layers);
// A new visit starts with one empty layer, which needs no telling.
void forget_told_editor();
// The editor named, as its menu entry reads, with its layer and tile count: on entering it and on coming
// back from a trial, then `after` (what became of the layout tried) in the same sentence.
void tell_editor_entered(int shown_layers, std::string_view after = {});
// The top shown layer's cell under the cursor while the ring is on show, else -1.
int editor_ring_cell(int cursor, int shown_layers);
// The ring around that cell.
void draw_editor_focus(int ring_cell);
