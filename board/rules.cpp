// The rules of play: the click on the board, the pair search with its hint, the shuffle and undo.
#include "board/rules.h"

#include <cstdlib>

#include "board/deal.h"  // face_kinds

// --- The click on the board ----------------------------------------------------------------------

ClickOutcome click_on_board(Selection& selection, int hover_cell, std::deque<int>& move_history) {
  const int h = hover_cell;
  const int s = selection.selected_cell;
  // The first rule that fits is taken, even when it then does nothing: a used press on a tile with
  // nothing selected must not fall through to the "same tile" rule below.
  if (h >= 0 && s == -1) {
    if (selection.press_handled || !selection.release_seen) return ClickOutcome::nothing;
    selection.selected_cell = h;
    selection.selected_face = cell_face[h];
    selection.press_handled = true;
    return ClickOutcome::selected;
  }
  if (h == s) {
    // Also a press on empty board with nothing selected: it uses up the press, so sliding onto a
    // tile while it lasts selects nothing.
    if (selection.press_handled) return ClickOutcome::nothing;
    drop_selection(selection);
    return ClickOutcome::dropped;
  }
  if (s >= 0 && h >= 0 && cell_face[h] == selection.selected_face && !selection.press_handled) {
    move_history.push_back(h);
    move_history.push_back(s);
    cell_occupied[h] = 0;
    cell_occupied[s] = 0;
    drop_selection(selection);
    return ClickOutcome::removed;
  }
  // Another face, a covered tile or empty board: the selection stays and the press stays fresh, so
  // it can still slide onto the matching tile.
  return ClickOutcome::nothing;
}

void drop_selection(Selection& selection) {
  selection.selected_cell = -1;
  selection.selected_face = 0;
  selection.press_handled = true;
}

// --- Pairs and the hint --------------------------------------------------------------------------

namespace {

// Deals and shuffles only ever put 1..28 on a tile. Anything else would have no atlas picture
// either; such a tile pairs with nothing in the search.
bool is_face(int face) { return face >= 1 && face <= face_kinds; }

struct FaceCounts {
  int of[face_kinds + 1] = {};
};

FaceCounts count_faces(const FreeList& free) {
  FaceCounts counts;
  for (int i = 0; i < free.free_count; ++i)
    if (is_face(free.free_faces[i])) ++counts.of[free.free_faces[i]];
  return counts;
}

}  // namespace

void search_pairs(const FreeList& free, int mouse_buttons, PairSearch& search) {
  const FaceCounts counts = count_faces(free);
  int pairs = 0;
  for (int face = 1; face <= face_kinds; ++face) pairs += counts.of[face] * (counts.of[face] - 1) / 2;
  search.pair_count = pairs;

  // The hint is re-picked after every pair found, rand() mod the pairs so far; only the last pick
  // stands, but every draw is made so the generator moves on exactly as many steps.
  if (mouse_buttons == 0 && pairs > 0) {
    for (int drawn = 1; drawn < pairs; ++drawn) std::rand();
    search.hint_index = std::rand() % pairs;
  }

  // While a button is held hint_index stays, and the pairs may have become fewer since it was
  // picked: then it names nothing, and no stale pair is hinted.
  if (!pair_at(free, search.hint_index, &search.hint_first, &search.hint_second)) {
    search.hint_first = -1;
    search.hint_second = -1;
  }
}

bool pair_at(const FreeList& free, int index, int* first, int* second) {
  if (index < 0) return false;
  // Walking i upwards, the pairs that start at i are those with the later positions of its face.
  FaceCounts later = count_faces(free);
  int skip = index;
  for (int i = 0; i < free.free_count; ++i) {
    const int face = free.free_faces[i];
    if (!is_face(face)) continue;
    const int starting_here = --later.of[face];
    if (skip >= starting_here) {
      skip -= starting_here;
      continue;
    }
    for (int j = i + 1;; ++j) {
      if (free.free_faces[j] != face) continue;
      if (skip-- == 0) {
        *first = i;
        *second = j;
        return true;
      }
    }
  }
  return false;
}

// --- Shuffle and undo ----------------------------------------------------------------------------

void shuffle_faces() {
  int faces[cell_count];
  int n = 0;
  for (int cell = 0; cell < cell_count; ++cell)
    if (cell_occupied[cell] > 0) faces[n++] = cell_face[cell];
  if (n == 0) return;

  for (int swap = 0; swap < 2 * n; ++swap) {
    // Two statements, so the first index is drawn first.
    const int a = std::rand() % n;
    const int kept = faces[a];
    const int b = std::rand() % n;
    faces[a] = faces[b];
    faces[b] = kept;
  }

  int next = 0;
  for (int cell = 0; cell < cell_count; ++cell)
    if (cell_occupied[cell] > 0) cell_face[cell] = faces[next++];
}

bool undo_last_pair(std::deque<int>& move_history) {
  if (move_history.size() < 2) return false;
  for (int tile = 0; tile < 2; ++tile) {
    cell_occupied[move_history.back()] = 1;
    move_history.pop_back();
  }
  return true;
}
