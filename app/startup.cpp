// Start-up and tear-down: Allegro, the window, the assets and the text table.
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string_view>

#include "app/game.h"
#include "app/picture_reuse.h"
#include "app/texts.h"
#include "board/atlas.h"

ALLEGRO_DISPLAY* display;
ALLEGRO_BITMAP* frame_buffer;
ALLEGRO_BITMAP* background;
ALLEGRO_BITMAP* atlas;
ALLEGRO_FONT* font_large;
ALLEGRO_FONT* font_small;
ALLEGRO_SAMPLE* click_sound;
bool sound_available;

namespace {

// Every screen draws with every handle and never checks one, so a failure has to stop us
// here, before the first frame, with a line that says what is missing.
[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "orvessa: %s\n", what.c_str());
  std::exit(1);
}

void start_allegro() {
  if (!al_install_system(ALLEGRO_VERSION_INT, atexit)) fail("cannot start Allegro");
  if (!al_install_keyboard()) fail("cannot use the keyboard");
  if (!al_install_mouse()) fail("cannot use the mouse");
  if (!al_init_image_addon()) fail("cannot start the image add-on");
  if (!al_init_font_addon()) fail("cannot start the font add-on");
  if (!al_init_ttf_addon()) fail("cannot start the TrueType add-on");
  // No sound device is no reason to stop: the game then runs silent.
  sound_available = al_install_audio() && al_reserve_samples(1);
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

// The whole of a picture file; an unreadable one reads as empty and fails every test below.
std::string file_contents(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

unsigned byte_at(const std::string& bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }

unsigned big_endian(const std::string& bytes, size_t at, int count) {
  unsigned value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | byte_at(bytes, at + static_cast<size_t>(i));
  return value;
}

// The image decoders cope badly with a file cut short (one of them reads past its buffers), so a
// picture must be whole before it is handed to them: its structure is walked up to its end marker.
// Bytes after the end marker are fine: many programs and cameras leave some there, and the decoders
// stop at the marker.

// A JPEG is whole when its segments and the coded data between them run up to the end-of-image marker.
bool jpeg_is_whole(const char* path) {
  const std::string bytes = file_contents(path);
  const size_t size = bytes.size();
  if (size < 4 || byte_at(bytes, 0) != 0xFF || byte_at(bytes, 1) != 0xD8) return false;
  size_t at = 2;
  while (at + 2 <= size) {
    if (byte_at(bytes, at) != 0xFF) return false;
    const unsigned marker = byte_at(bytes, at + 1);
    at += 2;
    if (marker == 0xFF) {  // a fill byte before the marker
      --at;
      continue;
    }
    if (marker == 0xD9) return true;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // markers without a segment
    if (at + 2 > size) return false;
    const size_t length = big_endian(bytes, at, 2);
    if (length < 2 || at + length > size) return false;
    at += length;
    if (marker != 0xDA) continue;
    // Coded data after a start of scan: a 0xFF in it is followed by 0 or a restart marker, or it
    // begins the next marker.
    while (at + 1 < size) {
      const unsigned next = byte_at(bytes, at + 1);
      if (byte_at(bytes, at) == 0xFF && next != 0 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) break;
      ++at;
    }
  }
  return false;
}

// A PNG is whole when its chunks, each as long as it says, run up to the end chunk.
bool png_is_whole(const char* path) {
  const std::string bytes = file_contents(path);
  if (bytes.compare(0, 8, std::string("\x89PNG\r\n\x1A\n", 8)) != 0) return false;
  size_t at = 8;
  while (at + 12 <= bytes.size()) {
    const size_t length = big_endian(bytes, at, 4);
    if (length > bytes.size() - at - 12) return false;
    if (bytes.compare(at + 4, 4, "IEND") == 0) return true;
    at += 12 + length;
  }
  return false;
}

// A cut-off sound still loads, as far as it goes; its chunk sizes tell that it is not whole.
bool wav_is_whole(const char* path) {
  std::ifstream file(path, std::ios::binary);
  char riff[12];
  if (!file.read(riff, sizeof riff) || std::string_view(riff, 4) != "RIFF" || std::string_view(riff + 8, 4) != "WAVE")
    return false;
  auto little_endian = [](const char* bytes) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
  };
  file.seekg(0, std::ios::end);
  const uint64_t size = static_cast<uint64_t>(file.tellg());
  uint64_t at = 12;
  while (at + 8 <= size) {
    char header[8];
    file.seekg(static_cast<std::streamoff>(at));
    if (!file.read(header, sizeof header)) return false;
    const uint64_t length = little_endian(header + 4);
    if (at + 8 + length > size) return false;
    if (std::string_view(header, 4) == "data") return length > 0;
    at += 8 + length + (length & 1);
  }
  return false;
}

}  // namespace

std::optional<std::string> load_assets() {
  background = jpeg_is_whole("pliki/tlo2.jpg") ? al_load_bitmap("pliki/tlo2.jpg") : nullptr;
  if (!background) return "cannot load the background picture \"pliki/tlo2.jpg\"";
  atlas = png_is_whole("pliki/el2.png") ? al_load_bitmap("pliki/el2.png") : nullptr;
  if (!atlas) return "cannot load the sprite atlas \"pliki/el2.png\"";
  font_large = al_load_ttf_font("pliki/arial.ttf", 22, 0);
  font_small = al_load_ttf_font("pliki/arial.ttf", 18, 0);
  // A cut-off font file still opens; only drawing its glyphs shows that they are gone.
  if (!font_large || !font_small || !font_draws(font_large)) return "cannot load the font \"pliki/arial.ttf\"";
  // The title comes as soon as the fonts are in, before the mask, the sound and the texts.
  if (display) al_set_window_title(display, "Orvessa");
  al_convert_mask_to_alpha(atlas, al_map_rgb(255, 0, 255));
  click_sound = wav_is_whole("pliki/s0.wav") ? al_load_sample("pliki/s0.wav") : nullptr;
  if (!click_sound) return "cannot load the sound \"pliki/s0.wav\"";
  load_texts("pliki/teksty.txt");
  return std::nullopt;
}

void init_game() {
  start_allegro();
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  display = al_create_display(800, 600);
  if (!display) fail("cannot open the 800x600 window");
  frame_buffer = al_create_bitmap(800, 600);
  if (!frame_buffer) fail("cannot create the 800x600 frame");
  if (auto failure = load_assets()) fail(*failure);
  al_set_target_backbuffer(display);
}

void tear_down() {
  // The kept pictures belong to the display; they go before it, while it can still free them.
  forget_kept_pictures();
  al_destroy_display(display);
  al_destroy_bitmap(frame_buffer);
  al_destroy_bitmap(atlas);
  al_destroy_bitmap(background);
  al_destroy_sample(click_sound);
  display = nullptr;
  frame_buffer = atlas = background = nullptr;
  click_sound = nullptr;
}
