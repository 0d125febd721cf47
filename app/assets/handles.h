// The asset handles every room shares: made once at start-up, valid from the first frame on, and
// destroyed in the tear-down (app/startup.cpp).
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

extern ALLEGRO_DISPLAY* display;
// Where the play screen and the editor compose each frame before it is copied to the screen.
extern ALLEGRO_BITMAP* frame_buffer;
extern ALLEGRO_BITMAP* background;
extern ALLEGRO_BITMAP* atlas;
extern ALLEGRO_FONT* font_large;
extern ALLEGRO_FONT* font_small;
extern ALLEGRO_SAMPLE* click_sound;

// The cues for a player on the keys or by ear; a cue whose file is missing or spoilt is not heard.
enum class Cue { selected, pair_taken, mismatch, refused, cleared, count };
inline constexpr int cue_count = static_cast<int>(Cue::count);
extern ALLEGRO_SAMPLE* cue_sounds[cue_count];

// The files they come from, each named once: start-up loads them, a larger window reads them again.
inline constexpr const char* background_file = "pliki/tlo2.jpg";
inline constexpr const char* atlas_file = "pliki/el2.png";
inline constexpr const char* font_file = "pliki/arial.ttf";
inline constexpr const char* click_sound_file = "pliki/s0.wav";
inline constexpr const char* cue_sound_files[cue_count] = {"pliki/cue-selected.wav", "pliki/cue-pair.wav",
                                                           "pliki/cue-mismatch.wav", "pliki/cue-refused.wav",
                                                           "pliki/cue-cleared.wav"};
// The sizes the two fonts are opened at in an 800x600 window.
inline constexpr int font_large_size = 22, font_small_size = 18;
