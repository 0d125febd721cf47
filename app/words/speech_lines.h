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
  // The keys page, its headings and its lines (app/words/key_list.h), and the help's line about it.
  keys_title,
  keys_every,
  keys_menu,
  keys_this_page,
  keys_f1,
  keys_f11,
  keys_r,
  keys_w,
  keys_menu_move,
  keys_menu_ends,
  keys_menu_enter,
  keys_quit,
  keys_help_close,
  keys_play_arrows,
  keys_play_pages,
  keys_play_tab,
  keys_play_ends,
  keys_play_enter,
  keys_play_f,
  keys_play_h,
  keys_play_n,
  keys_play_s,
  keys_play_u,
  keys_m,
  keys_play_l,
  keys_play_p,
  keys_play_o,
  keys_quit_twice,
  keys_editor_arrows,
  keys_editor_pages,
  keys_editor_ends,
  keys_editor_enter,
  keys_editor_delete,
  keys_editor_c,
  keys_editor_s,
  keys_editor_t,
  keys_editor_l,
  keys_page_steps,
  keys_page_groups,
  keys_page_ends,
  keys_page_close,
  help_keys,
  game_dealt,        // {1} tiles dealt (the count)
  pairs_free,        // {1} pairs free (the count)
  tiles_left,        // {1} tiles left (the count)
  layout_tiles,      // {1} tiles in the whole layout (the count)
  layer_tiles,       // layer {1}, {2} tiles on it (the count)
  heap_span,         // rows {1} to {2}, columns {3} to {4}
  free_pictures,     // {1} the pictures with a free pair, each as picture_count
  picture_count,     // {1} free tiles, {2} face
  single_pictures,   // {1} the faces with one free tile
  more_pictures,     // {1} how many more
  place,             // {1} row, {2} column
  covered,           // {1} the face on top
  both_sides,        //
  is_selected,       //
  edge,              //
  no_other_free,     //
  deselected,        // {1} face
  mismatch,          // {1} the selected face
  no_shuffle,        //
  nothing_to_undo,   //
  no_new_game,       //
  now_at,            // {1} the sentence about the focused tile
  where_play,        // {1} the sentence about the focused tile, or no_focus
  no_focus,          //
  where_selected,    // {1} face, {2} its place
  nothing_selected,  //
  nothing_said,      //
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
    {"keys_title", Spoken::keys_title, 0},
    {"keys_every", Spoken::keys_every, 0},
    {"keys_menu", Spoken::keys_menu, 0},
    {"keys_this_page", Spoken::keys_this_page, 0},
    {"keys_f1", Spoken::keys_f1, 0},
    {"keys_f11", Spoken::keys_f11, 0},
    {"keys_r", Spoken::keys_r, 0},
    {"keys_w", Spoken::keys_w, 0},
    {"keys_menu_move", Spoken::keys_menu_move, 0},
    {"keys_menu_ends", Spoken::keys_menu_ends, 0},
    {"keys_menu_enter", Spoken::keys_menu_enter, 0},
    {"keys_quit", Spoken::keys_quit, 0},
    {"keys_help_close", Spoken::keys_help_close, 0},
    {"keys_play_arrows", Spoken::keys_play_arrows, 0},
    {"keys_play_pages", Spoken::keys_play_pages, 0},
    {"keys_play_tab", Spoken::keys_play_tab, 0},
    {"keys_play_ends", Spoken::keys_play_ends, 0},
    {"keys_play_enter", Spoken::keys_play_enter, 0},
    {"keys_play_f", Spoken::keys_play_f, 0},
    {"keys_play_h", Spoken::keys_play_h, 0},
    {"keys_play_n", Spoken::keys_play_n, 0},
    {"keys_play_s", Spoken::keys_play_s, 0},
    {"keys_play_u", Spoken::keys_play_u, 0},
    {"keys_m", Spoken::keys_m, 0},
    {"keys_play_l", Spoken::keys_play_l, 0},
    {"keys_play_p", Spoken::keys_play_p, 0},
    {"keys_play_o", Spoken::keys_play_o, 0},
    {"keys_quit_twice", Spoken::keys_quit_twice, 0},
    {"keys_editor_arrows", Spoken::keys_editor_arrows, 0},
    {"keys_editor_pages", Spoken::keys_editor_pages, 0},
    {"keys_editor_ends", Spoken::keys_editor_ends, 0},
    {"keys_editor_enter", Spoken::keys_editor_enter, 0},
    {"keys_editor_delete", Spoken::keys_editor_delete, 0},
    {"keys_editor_c", Spoken::keys_editor_c, 0},
    {"keys_editor_s", Spoken::keys_editor_s, 0},
    {"keys_editor_t", Spoken::keys_editor_t, 0},
    {"keys_editor_l", Spoken::keys_editor_l, 0},
    {"keys_page_steps", Spoken::keys_page_steps, 0},
    {"keys_page_groups", Spoken::keys_page_groups, 0},
    {"keys_page_ends", Spoken::keys_page_ends, 0},
    {"keys_page_close", Spoken::keys_page_close, 0},
    {"help_keys", Spoken::help_keys, 0},
    {"game_dealt", Spoken::game_dealt, '1'},
    {"pairs_free", Spoken::pairs_free, '1'},
    {"tiles_left", Spoken::tiles_left, '1'},
    {"layout_tiles", Spoken::layout_tiles, '1'},
    {"layer_tiles", Spoken::layer_tiles, '2'},
    {"heap_span", Spoken::heap_span, 0},
    {"free_pictures", Spoken::free_pictures, 0},
    {"picture_count", Spoken::picture_count, 0},
    {"single_pictures", Spoken::single_pictures, 0},
    {"more_pictures", Spoken::more_pictures, 0},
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
    {"where_play", Spoken::where_play, 0},
    {"no_focus", Spoken::no_focus, 0},
    {"where_selected", Spoken::where_selected, 0},
    {"nothing_selected", Spoken::nothing_selected, 0},
    {"nothing_said", Spoken::nothing_said, 0},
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
