// The canvases a frame is composed on (frame_buffer, the kept pictures, the window) and, for each,
// the drawing calls in frame pixels since it was last covered whole: enough to draw its picture again
// at any scale without running a screen.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/desktop/platform.h"
#include "board/atlas.h"

// One drawing call, in frame pixels. Plain and of one size: a text call's words and the list a copy
// shows are kept by the list the call is recorded in, and the call holds where they are there.
struct DrawCall {
  enum class Kind : unsigned char { region, scaled, picture, text, number, clear, copy, box };
  static constexpr uint32_t no_copied = UINT32_MAX;
  explicit DrawCall(Kind what) : kind(what) {}
  Kind kind;
  bool tinted = false;
  bool unblended = false;  // a copy whose pixels replace the target's
  bool batched = false;    // drawn while the target's drawing was held for one batch
  int align = 0;
  int number = 0;
  // A tile part that later tiles may hide: the pattern of those present (0: always drawn), and
  // whether it is the face alone or the whole tile's body.
  int covered_by = 0;
  bool face = false;
  ALLEGRO_BITMAP* picture = nullptr;  // the atlas or the background; for a copy the canvas as it was
  Region region{};
  float x = 0, y = 0, w = 0, h = 0;
  ALLEGRO_COLOR colour{};  // the tint, the text's colour, the clear colour, or the box's
  ALLEGRO_FONT* font = nullptr;
  // A text's words in the list's texts; what a copied canvas showed, in the list's copies.
  uint32_t text_at = 0, text_size = 0;
  uint32_t copied = no_copied;
};
static_assert(std::is_trivially_copyable_v<DrawCall>);

// A canvas's picture: a raster to start from (when the calls could not be bounded), then the calls.
struct CallList {
  std::shared_ptr<ALLEGRO_BITMAP> start;
  std::vector<DrawCall> calls;
  // The words of every text call, one after another, and the lists its copies showed.
  std::string texts;
  std::vector<std::shared_ptr<const CallList>> copies;
  // Every pixel opaque: the list began with an opaque cover, and the default blending keeps it so.
  bool opaque = false;
  // The calls it holds, those of the lists its copies hold counted in: what drawing it again costs.
  size_t weight = 0;
};

// Where the frame lies in a target: its top-left corner and the window pixels per frame pixel.
struct Place {
  int left = 0, top = 0;
  double scale = 1;
};

// Draws one call now on the current target (recording it in the target's canvas when it has one); a
// text call's words come beside it.
void draw_call(DrawCall call, std::string_view text = {});
// On in the game. The benchmark turns it off to weigh what recording costs; a canvas drawn on
// meanwhile is taken as a raster when recording is on again.
extern bool record_calls;

// frame_buffer is painted only once something is to show it: its calls are recorded as they come, and
// painted when it is copied, or read here. A pass whose picture is never shown, as while a button is held
// on the board, then costs the recording alone; a frame covered whole again drops the calls before it
// unpainted. Before frame_buffer's pixels are read other than by a copy, this paints what it still owes.
void paint_frame_buffer();
// Tests: the next `paints` of frame_buffer that redraw only where its picture changed leave one changed
// part out, so that the proof that such a paint changes nothing can show that it catches a wrong one.
void plant_wrong_damage(int paints);

// Registers a kept picture as a canvas; its bitmap is remade at the view's size with the rest.
void track_kept_picture(ALLEGRO_BITMAP** kept);
// Forgets every list and every kept picture's canvas (the pictures themselves belong to their owners).
void forget_canvases();

// The window's side: the platform's screen has become the target (the frame goes at its place in it,
// clipped to it), and a picture on it is about to be shown.
void window_targeted();
// What the present about to be made must show: the whole window, or, where the window's front is known
// to show the picture presented last and its back buffer is frame_buffer's picture, only the boxes that
// frame_buffer's paints since changed (none when they changed nothing).
struct PresentedPart {
  bool whole = true;
  std::vector<ScreenBox> boxes;
};
PresentedPart window_presenting();
// The present has been made, whole or only the part asked for; after a whole one the back buffer may
// hold anything.
void window_presented(bool whole);
// The window has been shown something besides a picture presented through its canvas (the picture on
// show scaled while the window changes): what its front and back buffer hold is not known.
void window_buffers_unknown();
// Tests: the next `presents` that show only part of the window leave one changed box out, so that the
// proof that such presents change nothing can show that it catches a wrong one.
void plant_wrong_present(int presents);
// A new window shows nothing yet.
void forget_window_picture();

// Remakes frame_buffer and the kept pictures at the view's size, drawn again from their lists. `stop`, when
// given, is asked every few calls: a picture it stops is left as it was, to be fitted by the next call, and
// the result is false.
bool fit_canvases_to_view(bool (*stop)() = nullptr);
// What the recorded lists hold now, each list counted once however many copies share it: their calls,
// the words of their texts and the pixels of their starting rasters.
struct RecordedSize {
  size_t calls = 0;
  size_t text_bytes = 0;
  size_t raster_pixels = 0;
};
RecordedSize recorded_size();

// Whether the window shows a picture presented through its canvas (on the platform in use).
bool window_shows_picture();
// Draws the window's last presented picture again at the view and shows it; true if it was shown. `stop`,
// when given, is asked every few calls: once it says so nothing is shown, and the screen is left half drawn.
bool present_last_picture_again(bool (*stop)() = nullptr);
