// The painters of every picture the game shows, each writing into the atlas at the rectangles of board/atlas.h.
#pragma once

#include <allegro5/allegro.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/deal.h"
#include "sketch.h"

// Face kinds 1..28, each with its own slot of the atlas's top strip.
inline constexpr int face_kind_count = face_kinds;

// The shared look: a warm ivory tile on a jade base, lit from the upper left.
namespace palette {
inline const Colour tile_top = rgb(246, 240, 226);
inline const Colour tile_top_shade = rgb(230, 221, 202);
inline const Colour tile_side = rgb(221, 209, 185);
inline const Colour tile_base = rgb(46, 128, 118);
inline const Colour tile_line = rgb(58, 52, 44);
inline const Colour chosen_top = rgb(255, 220, 120);
inline const Colour chosen_top_shade = rgb(248, 196, 84);
inline const Colour chosen_side = rgb(244, 180, 60);
inline const Colour chosen_base = rgb(196, 92, 28);
inline const Colour chosen_rim = rgb(214, 110, 20);
inline const Colour ink = rgb(38, 42, 52);
}  // namespace palette

// Signed distance from (x, y) to a rounded rectangle; negative inside.
float rounded_rect_distance(float x, float y, float x1, float y1, float x2, float y2, float radius);

// Each painter fills its regions of the atlas at the canvas's factor.
void paint_faces(const Canvas& atlas);
// One tile body (plain, or in the selected look) with the corner of its top at (x, y) of a sketch, and one
// face kind drawn in its 60x45 slot from (x, y): the pieces of the game that the icon is made of.
void paint_tile(Sketch& s, float x, float y, bool chosen);
void paint_face(Sketch& s, int kind, float x, float y);
// The application icon, size x size pixels.
ALLEGRO_BITMAP* paint_icon(int size);
void paint_tiles(const Canvas& atlas);
void paint_controls(const Canvas& atlas);
void paint_title(const Canvas& atlas);
void paint_menu_picture(const Canvas& atlas);
// The background, `factor` times 800x600.
ALLEGRO_BITMAP* paint_backdrop(int factor);
std::vector<std::uint8_t> click_sound_wav();
// A mono wave at 44.1 kHz, samples in -1..1, as the bytes of a 16-bit PCM WAV file.
inline constexpr int sound_rate = 44100;
std::vector<std::uint8_t> wav_bytes(const std::vector<double>& wave);
// The cues for a player on the keys or by ear, one WAV each, in the order of Cue (app/assets/handles.h).
std::vector<std::vector<std::uint8_t>> cue_sound_wavs();
