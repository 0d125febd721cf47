// What the game says out loud: the face names and the sentences, in every language the game speaks. A
// table of its own beside the text table, so the shown lines keep their indexes.
#pragma once

#include <string>
#include <string_view>

enum class Spoken {
  tile,          // {1} face, layer {2}, {3} free or not free, {4} tiles of the face left
  free,          //
  not_free,      //
  selected,      // {1} face
  removed,       // {1} tiles left
  no_pairs,      //
  shuffled,      //
  hint,          // {1} face, layers {2} and {3}
  cleared,       //
  undone,        // {1} tiles left
  cell,          // row {1}, column {2}, layer {3}, {4} what is there
  empty_cell,    //
  tile_here,     //
  cannot_place,  //
  layer,         // layer {1}, {2} tiles
  saved,         //
  not_saved_odd,
  not_saved_failed,
  count
};

inline constexpr int face_name_count = 28;

// The language's sentence with {1}..{4} filled in; English where the language has no table.
std::string spoken(Spoken sentence, std::string_view a = {}, std::string_view b = {}, std::string_view c = {},
                   std::string_view d = {});
// The name of face kind 1..28.
std::string face_name(int kind);
// Chooses the language by the code of the text file in use ("pliki/teksty.de.txt" is German).
void choose_spoken_language(std::string_view text_file);
// The code of the language in use ("en", "de", "pt_BR"...).
const char* spoken_language();
// The codes of the languages with a table, English included; for the tests.
int spoken_language_count();
const char* spoken_language_code(int index);
