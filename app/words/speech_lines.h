// What the game says out loud: the face names and the sentences, read from the spoken file of the
// language in use ("pliki/mowa.de.txt" beside "pliki/teksty.de.txt"), which the build makes from the
// translators' files. Whatever that file lacks or spoils is said in English, from "pliki/mowa.txt".
#pragma once

#include <string>
#include <string_view>

#include "board/deal.h"

enum class Spoken {
  tile,          // {1} face, layer {2}, {3} free or not free, {4} tiles of the face left (the count)
  free,          //
  not_free,      //
  selected,      // {1} face
  removed,       // {1} tiles left (the count)
  no_pairs,      //
  shuffled,      //
  hint,          // {1} face, layers {2} and {3}
  cleared,       //
  undone,        // {1} tiles left (the count)
  cell,          // row {1}, column {2}, layer {3}, {4} what is there
  empty_cell,    //
  tile_here,     //
  cannot_place,  //
  layer,         // layer {1}, {2} tiles (the count)
  saved,         //
  not_saved_odd,
  not_saved_failed,
  nothing_to_save,  //
  nothing_to_try,   //
  not_tried_odd,    //
  no_tile_here,     //
  carries_tile,     // {1} the layer of the tile on it
  layer_empty,      // {1} the empty layer
  top_layer,        // {1} the highest layer
  ground_layer,     //
  dead_end,         //
  menu_screen,      // {1} the focused entry's caption
  game_dealt,       // {1} tiles dealt (the count)
  pairs_free,       // {1} pairs free (the count)
  place,            // {1} row, {2} column
  covered,          // {1} the face on top
  both_sides,       //
  is_selected,      //
  edge,             //
  no_other_free,    //
  deselected,       // {1} face
  mismatch,         // {1} the selected face
  no_shuffle,       //
  nothing_to_undo,  //
  no_new_game,      //
  now_at,           // {1} the sentence about the focused tile
  escape_play,
  escape_editor,
  trial_saved,  // {1} the menu entry that plays the saved layout
  trial_lost,   //
  count
};

// Every sentence, in the order of Spoken, with its name in the spoken files (assets/mowa.txt) and the slot
// that holds its count ('1'..'4', 0 for a sentence without one). The enum and the table are checked
// against each other below, so a sentence added to one and not the other does not build.
struct SpokenSentence {
  const char* name;
  Spoken sentence;
  char count_slot;
};
inline constexpr SpokenSentence spoken_sentences[] = {
    {"tile", Spoken::tile, '4'},
    {"free", Spoken::free, 0},
    {"not_free", Spoken::not_free, 0},
    {"selected", Spoken::selected, 0},
    {"removed", Spoken::removed, '1'},
    {"no_pairs", Spoken::no_pairs, 0},
    {"shuffled", Spoken::shuffled, 0},
    {"hint", Spoken::hint, 0},
    {"cleared", Spoken::cleared, 0},
    {"undone", Spoken::undone, '1'},
    {"cell", Spoken::cell, 0},
    {"empty_cell", Spoken::empty_cell, 0},
    {"tile_here", Spoken::tile_here, 0},
    {"cannot_place", Spoken::cannot_place, 0},
    {"layer", Spoken::layer, '2'},
    {"saved", Spoken::saved, 0},
    {"not_saved_odd", Spoken::not_saved_odd, 0},
    {"not_saved_failed", Spoken::not_saved_failed, 0},
    {"nothing_to_save", Spoken::nothing_to_save, 0},
    {"nothing_to_try", Spoken::nothing_to_try, 0},
    {"not_tried_odd", Spoken::not_tried_odd, 0},
    {"no_tile_here", Spoken::no_tile_here, 0},
    {"carries_tile", Spoken::carries_tile, 0},
    {"layer_empty", Spoken::layer_empty, 0},
    {"top_layer", Spoken::top_layer, 0},
    {"ground_layer", Spoken::ground_layer, 0},
    {"dead_end", Spoken::dead_end, 0},
    {"menu_screen", Spoken::menu_screen, 0},
    {"game_dealt", Spoken::game_dealt, '1'},
    {"pairs_free", Spoken::pairs_free, '1'},
    {"place", Spoken::place, 0},
    {"covered", Spoken::covered, 0},
    {"both_sides", Spoken::both_sides, 0},
    {"is_selected", Spoken::is_selected, 0},
    {"edge", Spoken::edge, 0},
    {"no_other_free", Spoken::no_other_free, 0},
    {"deselected", Spoken::deselected, 0},
    {"mismatch", Spoken::mismatch, 0},
    {"no_shuffle", Spoken::no_shuffle, 0},
    {"nothing_to_undo", Spoken::nothing_to_undo, 0},
    {"no_new_game", Spoken::no_new_game, 0},
    {"now_at", Spoken::now_at, 0},
    {"escape_play", Spoken::escape_play, 0},
    {"escape_editor", Spoken::escape_editor, 0},
    {"trial_saved", Spoken::trial_saved, 0},
    {"trial_lost", Spoken::trial_lost, 0},
};
constexpr bool spoken_sentences_in_order() {
  int k = 0;
  for (const SpokenSentence& row : spoken_sentences)
    if (static_cast<int>(row.sentence) != k++) return false;
  return k == static_cast<int>(Spoken::count);
}
static_assert(spoken_sentences_in_order(), "spoken_sentences lists every Spoken once, in its order");

// One name for each face kind.
inline constexpr int face_name_count = face_kinds;

// The language's sentence with {1}..{4} filled in. A sentence told with a count takes the form its
// language's plural rule gives for the number in the count's slot.
std::string spoken(Spoken sentence, std::string_view a = {}, std::string_view b = {}, std::string_view c = {},
                   std::string_view d = {});
// The name of face kind 1..28.
std::string face_name(int kind);
// Reads the spoken words that go with the text file in use: "X/teksty.de.txt" speaks from "X/mowa.de.txt",
// "X/teksty.txt" (and any other name) from "X/mowa.txt" alone.
void choose_spoken_language(std::string_view text_file);
// The code of the language in use ("en", "de", "pt_BR"...), from the text file's name.
const char* spoken_language();
// The name of a sentence in the spoken files ("removed"), and the slot that holds its count ('1'..'4', or
// 0 for a sentence without one).
const char* spoken_name(Spoken sentence);
char spoken_count_slot(Spoken sentence);
