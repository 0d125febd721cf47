// Start-up and tear-down: Allegro, the window, the assets and the text table.
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>
#include <dlfcn.h>

#include <sys/prctl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/assets/file_checks.h"
#include "app/desktop/sound.h"
#include "app/desktop/speech.h"
#include "app/desktop/window.h"
#include "app/desktop/x_desktop.h"
#include "app/drawing/canvas.h"
#include "app/drawing/picture_reuse.h"
#include "app/game.h"
#include "app/words/language.h"
#include "app/words/speech_lines.h"
#include "app/words/texts.h"
#include "board/atlas.h"

namespace {

// Every screen draws with every handle and never checks one, so a failure has to stop us
// here, before the first frame, with a line that says what is missing.
[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "orvessa: %s\n", what.c_str());
  std::exit(1);
}

// The sound libraries under the audio add-on report every device they fail to open on stderr, some nine
// lines on a machine with no sound at all. Their own log settings keep them quiet: OpenAL's level (unless
// the player has set one) and ALSA's error handler, looked up in the running program since the audio
// add-on brings ALSA along, so the game needs no link of its own to it.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

void quieten_sound_libraries() {
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  using SetErrorHandler = int (*)(decltype(&ignore_alsa_error));
  if (void* found = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))
    reinterpret_cast<SetErrorHandler>(found)(ignore_alsa_error);
}

// Without an X display there is nowhere to open the window; say which display we looked for.
void need_a_display() {
  if (x_display_reachable()) return;
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) fail("no display to open the window on: DISPLAY is not set");
  fail(std::string("no display to open the window on: cannot reach DISPLAY \"") + name + "\"");
}

void start_allegro() {
  // The window's class (WM_CLASS) is this name whatever the program file is called; the desktop
  // entry names it as StartupWMClass so a dock can match the window to its launcher.
  al_set_app_name("orvessa");
  // Stands until the library holds connections of its own, so that the server cannot start over
  // under them (see XDisplayHold).
  const XDisplayHold hold;
  // The library's X event thread also wakes ten times a second with nothing to do. It inherits our
  // timer slack: a lax one lets an idle machine put those wake-ups off, while X input still wakes
  // it at once. Our own timing keeps the usual slack.
  const int slack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
  prctl(PR_SET_TIMERSLACK, 1000000000UL, 0, 0, 0);
  note_threads_before_library();
  const bool started = al_install_system(ALLEGRO_VERSION_INT, atexit);
  note_threads_after_library();
  prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(slack), 0, 0, 0);
  if (!started) fail("cannot start Allegro");
  end_game_when_display_lost();
  // Without an X display neither can be installed; that is the thing to say then.
  if (!al_install_keyboard()) {
    need_a_display();
    fail("cannot use the keyboard");
  }
  if (!al_install_mouse()) {
    need_a_display();
    fail("cannot use the mouse");
  }
  if (!al_init_image_addon()) fail("cannot start the image add-on");
  if (!al_init_font_addon()) fail("cannot start the font add-on");
  if (!al_init_ttf_addon()) fail("cannot start the TrueType add-on");
  // No sound device is no reason to stop: the game then runs silent, and says so once.
  quieten_sound_libraries();
  sound_available = al_install_audio() && al_reserve_samples(1);
  if (!sound_available) std::fputs("orvessa runs silent: no sound device could be opened\n", stderr);
  al_init_acodec_addon();
}

// Letters and digits every screen needs must have outlines; a cut-off font file opens all the same.
// Asking for their sizes renders them into the font's cache, where the first frame needs them anyway.
bool font_draws(ALLEGRO_FONT* font) {
  for (const char* c = "OrvesaAZz09"; *c; ++c) {
    int x, y, w, h;
    if (!al_get_glyph_dimensions(font, *c, &x, &y, &w, &h) || w <= 0 || h <= 0) return false;
  }
  return true;
}

// --- The asset files --------------------------------------------------------------------------------
// One row per file, loaded in this order: what it is to the player, its path, the check of its structure
// before a decoder sees it (none for the font, whose decoder walks it safely), and the loader that fills
// its handles. A loader is handed no path when the check failed, and clears its handles then.
struct AssetFile {
  const char* what;
  const char* path;
  bool (*whole)(const char* path);
  bool (*load)(const char* path);
  // What follows at once when the file is in.
  void (*then)();
};

const AssetFile asset_files[] = {
    {"background picture", background_file, jpeg_file_is_whole,
     [](const char* path) { return (background = path ? al_load_bitmap(path) : nullptr) != nullptr; }, nullptr},
    {"sprite atlas", atlas_file, png_file_is_whole,
     [](const char* path) { return (atlas = path ? al_load_bitmap(path) : nullptr) != nullptr; }, nullptr},
    {"font", font_file, nullptr,
     [](const char* path) {
       font_large = al_load_ttf_font(path, font_large_size, 0);
       font_small = al_load_ttf_font(path, font_small_size, 0);
       // A cut-off font file still opens; only drawing its glyphs shows that they are gone.
       return font_large && font_small && font_draws(font_large);
     },
     // The title comes as soon as the fonts are in, before the mask, the sound and the texts.
     [] {
       if (display) al_set_window_title(display, "Orvessa");
       al_convert_mask_to_alpha(atlas, al_map_rgb(255, 0, 255));
     }},
    {"sound", click_sound_file, wav_file_is_whole,
     [](const char* path) { return (click_sound = path ? al_load_sample(path) : nullptr) != nullptr; }, nullptr},
};

}  // namespace

std::optional<std::string> load_assets() {
  for (const AssetFile& file : asset_files) {
    const bool whole = !file.whole || file.whole(file.path);
    if (!file.load(whole ? file.path : nullptr))
      return std::string("cannot load the ") + file.what + " \"" + file.path + "\"";
    if (file.then) file.then();
  }
  // The cues are heard only by a player on the keys or by ear; without them the game plays on unchanged.
  forget_cues_voice();
  for (int k = 0; k < cue_count; ++k) {
    if (cue_sounds[k]) al_destroy_sample(cue_sounds[k]);
    cue_sounds[k] = wav_file_is_whole(cue_sound_files[k]) ? al_load_sample(cue_sound_files[k]) : nullptr;
  }
  const std::string text_file = chosen_text_file();
  load_texts(text_file.c_str());
  choose_spoken_language(text_file);
  return std::nullopt;
}

bool speech_asked = false;

void init_game() {
  start_allegro();
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  display = open_window();
  if (!display) fail("cannot open the window");
  frame_buffer = al_create_bitmap(800, 600);
  if (!frame_buffer) fail("cannot create the 800x600 frame");
  if (auto failure = load_assets()) fail(*failure);
  // A window opened larger than 800x600 shows its frame at that size from the first picture on.
  fit_canvases_to_view();
  al_set_target_backbuffer(display);
  start_speech(speech_asked, spoken_language());
}

void tear_down() {
  // The kept pictures belong to the display; they go before it, while it can still free them.
  forget_kept_pictures();
  close_window_events();
  al_destroy_display(display);
  al_destroy_bitmap(frame_buffer);
  al_destroy_bitmap(atlas);
  al_destroy_bitmap(background);
  al_destroy_sample(click_sound);
  forget_cues_voice();
  for (ALLEGRO_SAMPLE*& cue : cue_sounds) {
    if (cue) al_destroy_sample(cue);
    cue = nullptr;
  }
  display = nullptr;
  frame_buffer = atlas = background = nullptr;
  click_sound = nullptr;
  // The library stops its threads on the way out; they should not sleep through it.
  wake_library_threads_until_they_end();
}
