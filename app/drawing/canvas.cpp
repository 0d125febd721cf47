// The drawing calls of every canvas since it was last covered whole, and drawing them again at a new scale.
#include "app/drawing/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "app/assets/handles.h"
#include "app/desktop/frame_view.h"
#include "app/desktop/passes.h"
#include "app/desktop/platform.h"
#include "app/drawing/hidden_parts.h"
#include "app/drawing/opaque_regions.h"
#include "app/drawing/shown_pictures.h"

namespace {

// A canvas that is never covered whole (a see-through or small background) would keep every call
// it ever had, and every copy of another canvas the list it copied; past this many calls, those of
// the copied lists counted in, its picture so far is kept as a raster instead.
constexpr size_t most_calls = 8192;

// A rectangle of a canvas's pixels, right and bottom edges out.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  void add(const Box& o) {
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
  }
};

struct Canvas {
  ALLEGRO_BITMAP** bitmap = nullptr;
  bool window = false;
  // Null while what the canvas shows is not known (a new bitmap, or one drawn on behind our back).
  std::shared_ptr<CallList> list{};
  // The scale its bitmap was made for.
  double scale = 1;
  // Painted only when something is to show it; the calls of `list` from `painted` on are not on the bitmap yet.
  bool deferred = false;
  size_t painted = 0;
  // A deferred canvas covered whole since it was last painted: the list its bitmap shows in full, so
  // that painting the new one redraws only where the two differ (null: paint it all). `spare` is a
  // list let go, kept to be used again.
  std::shared_ptr<CallList> before{};
  int before_generation = 0;
  std::shared_ptr<CallList> spare{};
  // frame_buffer: how many times its pixels were painted, and where each of its last paints changed them
  // (the last at the back). The window: the paint of frame_buffer its back buffer is a whole copy of,
  // and the view it was copied at (-1: the back buffer holds anything else, or nobody knows what).
  long paints = 0;
  std::vector<std::vector<Box>> painted_where{};
  long copy_of_paint = -1;
  FrameView copied_at{};
  // A kept picture: the list of frame_buffer's calls its pixels show, painted with the pictures of this
  // generation (null: its pixels are anything else); and the list it is to show, owed until something
  // draws from it (null: none owed).
  std::shared_ptr<const CallList> shown_from{};
  int shown_from_generation = 0;
  std::shared_ptr<const CallList> owed_from{};
};

ALLEGRO_BITMAP* window_screen = nullptr;
Canvas frame_canvas{.bitmap = &frame_buffer, .deferred = true};
Canvas window_canvas{.bitmap = &window_screen, .window = true};
int wrong_damage_left = 0;
int wrong_present_left = 0;
// The paint of frame_buffer the window's front shows whole, at this view (-1: not known): where it
// does, a present need only put up what the paints since changed.
long front_paint = -1;
FrameView front_view{};
std::vector<Canvas> kept_canvases;
// What the window showed at its last present, and the platform whose window it is.
std::shared_ptr<const CallList> presented;
const Platform* window_platform = nullptr;

Canvas* canvas_of(ALLEGRO_BITMAP* target) {
  if (!target) return nullptr;
  if (target == frame_buffer) return &frame_canvas;
  if (target == window_screen) return &window_canvas;
  for (Canvas& canvas : kept_canvases)
    if (*canvas.bitmap == target) return &canvas;
  return nullptr;
}

bool has_margins(const FrameView& view) {
  return view.left > 0 || view.top > 0 || view.width < view.window_width || view.height < view.window_height;
}

Place place_of(const Canvas& canvas) {
  const FrameView& view = frame_view();
  return canvas.window ? Place{view.left, view.top, view.scale} : Place{0, 0, view.scale};
}

int window_pixel(float frame, double scale) { return frame_edge_in_window(frame, scale); }

class UnblendedDrawing {
 public:
  UnblendedDrawing() {
    al_get_blender(&op_, &source_, &destination_);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
  }
  ~UnblendedDrawing() { al_set_blender(op_, source_, destination_); }
  UnblendedDrawing(const UnblendedDrawing&) = delete;
  UnblendedDrawing& operator=(const UnblendedDrawing&) = delete;

 private:
  int op_, source_, destination_;
};

// While it lives the target may be switched: draws held back for one batch go out first (the target may
// not change while any are held), and the state named, held drawing with it, comes back when it ends.
class TargetSwitch {
 public:
  explicit TargetSwitch(int state = ALLEGRO_STATE_TARGET_BITMAP) : held_(al_is_bitmap_drawing_held()) {
    if (held_) al_hold_bitmap_drawing(false);
    al_store_state(&state_, state);
  }
  ~TargetSwitch() {
    al_restore_state(&state_);
    if (held_) al_hold_bitmap_drawing(true);
  }
  TargetSwitch(const TargetSwitch&) = delete;
  TargetSwitch& operator=(const TargetSwitch&) = delete;

 private:
  bool held_;
  ALLEGRO_STATE state_;
};

// Adds `reach` to boxes that never overlap: boxes that meet become one, and past a few all become one.
void add_box(std::vector<Box>& boxes, Box reach) {
  constexpr size_t most_boxes = 8;
  for (size_t k = 0; k < boxes.size();) {
    if (boxes[k].meets(reach)) {
      reach.add(boxes[k]);
      boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(k));
      k = 0;
    } else {
      ++k;
    }
  }
  if (boxes.size() >= most_boxes) {
    for (const Box& box : boxes) reach.add(box);
    boxes.clear();
  }
  boxes.push_back(reach);
}

// A paint of the canvas changed its pixels inside `where` alone (empty: anywhere).
void log_paint(Canvas& canvas, std::vector<Box> where) {
  constexpr size_t paints_kept = 8;
  ++canvas.paints;
  canvas.painted_where.push_back(std::move(where));
  if (canvas.painted_where.size() > paints_kept) canvas.painted_where.erase(canvas.painted_where.begin());
}

// --- One call at a place ---------------------------------------------------------------------------

// At scale 1 the very calls the screens always made; at any other, each region comes from the picture
// the scale needs, and its corners are rounded to window pixels so that neighbouring tiles still meet.
void draw_from_picture(const DrawCall& call, const Place& at) {
  ALLEGRO_BITMAP* picture = call.picture;
  if (at.scale == 1) {
    const float x = call.x + static_cast<float>(at.left), y = call.y + static_cast<float>(at.top);
    const Region& r = call.region;
    switch (call.kind) {
      case DrawCall::Kind::region:
        if (call.tinted)
          al_draw_tinted_bitmap_region(picture, call.colour, r.x, r.y, r.w, r.h, x, y, 0);
        else
          al_draw_bitmap_region(picture, r.x, r.y, r.w, r.h, x, y, 0);
        return;
      case DrawCall::Kind::scaled: al_draw_scaled_bitmap(picture, r.x, r.y, r.w, r.h, x, y, call.w, call.h, 0); return;
      default:
        if (call.tinted)
          al_draw_tinted_bitmap(picture, call.colour, x, y, 0);
        else
          al_draw_bitmap(picture, x, y, 0);
        return;
    }
  }
  const Region r = call.kind == DrawCall::Kind::picture
                       ? Region{0, 0, al_get_bitmap_width(picture), al_get_bitmap_height(picture)}
                       : call.region;
  const float w = call.kind == DrawCall::Kind::scaled ? call.w : static_cast<float>(r.w);
  const float h = call.kind == DrawCall::Kind::scaled ? call.h : static_cast<float>(r.h);
  // The screens' own enlargements (the menu's panel and picture, the corner of the background behind
  // the editor) keep the look they have at scale 1, block for block: they come from the picture itself,
  // unfiltered. Everything else comes from the finest picture the scale needs.
  const ShownPicture shown =
      call.kind == DrawCall::Kind::scaled ? ShownPicture{picture, 1} : shown_picture(picture, at.scale);
  const int f = shown.factor;
  const int x0 = at.left + window_pixel(call.x, at.scale), x1 = at.left + window_pixel(call.x + w, at.scale);
  const int y0 = at.top + window_pixel(call.y, at.scale), y1 = at.top + window_pixel(call.y + h, at.scale);
  const ALLEGRO_COLOR tint = call.tinted ? call.colour : al_map_rgba(255, 255, 255, 255);
  al_draw_tinted_scaled_bitmap(shown.bitmap, tint, r.x * f, r.y * f, r.w * f, r.h * f, x0, y0, x1 - x0, y1 - y0, 0);
}

std::string_view text_of(const CallList& list, const DrawCall& call) {
  return std::string_view(list.texts).substr(call.text_at, call.text_size);
}

const CallList* copied_of(const CallList& list, const DrawCall& call) {
  return call.copied < list.copies.size() ? list.copies[call.copied].get() : nullptr;
}

// The words go to the library by reference, as the text they are part of needs no end of its own.
void draw_text(const DrawCall& call, std::string_view words, const Place& at) {
  ALLEGRO_USTR_INFO info;
  if (at.scale == 1) {
    const float x = call.x + static_cast<float>(at.left), y = call.y + static_cast<float>(at.top);
    if (call.kind == DrawCall::Kind::number)
      al_draw_textf(call.font, call.colour, x, y, call.align, "%d", call.number);
    else
      al_draw_ustr(call.font, call.colour, x, y, call.align, al_ref_buffer(&info, words.data(), words.size()));
    return;
  }
  const std::string number = call.kind == DrawCall::Kind::number ? std::to_string(call.number) : std::string();
  if (call.kind == DrawCall::Kind::number) words = number;
  al_draw_ustr(shown_font(call.font, at.scale), call.colour, at.left + window_pixel(call.x, at.scale),
               at.top + window_pixel(call.y, at.scale), call.align, al_ref_buffer(&info, words.data(), words.size()));
}

void draw_canvas_bitmap(ALLEGRO_BITMAP* bitmap, bool unblended, const Place& at) {
  if (!unblended) {
    al_draw_bitmap(bitmap, at.left, at.top, 0);
    return;
  }
  const UnblendedDrawing copy;
  al_draw_bitmap(bitmap, at.left, at.top, 0);
}

// A solid box, its corners rounded to window pixels like a region's: the target's clip narrowed to it
// and cleared, so no drawing add-on is needed.
void draw_box(const DrawCall& call, const Place& at) {
  const int x0 = at.left + window_pixel(call.x, at.scale), x1 = at.left + window_pixel(call.x + call.w, at.scale);
  const int y0 = at.top + window_pixel(call.y, at.scale), y1 = at.top + window_pixel(call.y + call.h, at.scale);
  int cx, cy, cw, ch;
  al_get_clipping_rectangle(&cx, &cy, &cw, &ch);
  const int left = std::max(cx, x0), top = std::max(cy, y0);
  const int right = std::min(cx + cw, x1), bottom = std::min(cy + ch, y1);
  if (right <= left || bottom <= top) return;
  al_set_clipping_rectangle(left, top, right - left, bottom - top);
  al_clear_to_color(call.colour);
  al_set_clipping_rectangle(cx, cy, cw, ch);
}

// Every call but a copy, whose picture the caller knows; a text's words come beside it.
void draw_at(const DrawCall& call, std::string_view words, const Place& at) {
  if (call.covered_by != 0 && tile_part_hidden(call.covered_by, call.face, at.scale)) return;
  switch (call.kind) {
    case DrawCall::Kind::text:
    case DrawCall::Kind::number: draw_text(call, words, at); return;
    case DrawCall::Kind::clear: al_clear_to_color(call.colour); return;
    case DrawCall::Kind::box: draw_box(call, at); return;
    case DrawCall::Kind::copy: return;
    default: draw_from_picture(call, at);
  }
}

void paint_owed_kept(ALLEGRO_BITMAP* bitmap);

// A call as it is painted when it is made: a copy shows the copied canvas's bitmap as it is now.
void paint(const DrawCall& call, std::string_view words, const Place& at) {
  if (call.kind == DrawCall::Kind::copy) {
    paint_owed_kept(call.picture);
    draw_canvas_bitmap(call.picture, call.unblended, at);
  } else {
    draw_at(call, words, at);
  }
}

// --- Redrawing where two lists differ ------------------------------------------------------------

// The pixels a call may change, drawn at `at` on a canvas of `width` x `height`, with a pixel to spare
// on every side for filtered edges. A text may reach anywhere on its line, and a little above and below;
// a clear or a copy changes the whole canvas.
Box reach_of(const DrawCall& call, const Place& at, int width, int height) {
  const Box whole{0, 0, width, height};
  float w = 0, h = 0;
  switch (call.kind) {
    case DrawCall::Kind::clear:
    case DrawCall::Kind::copy: return whole;
    case DrawCall::Kind::text:
    case DrawCall::Kind::number: {
      const int line = static_cast<int>(std::ceil(al_get_font_line_height(call.font) * at.scale)) + 2;
      const int top = at.top + window_pixel(call.y, at.scale);
      return {0, top - line, width, top + 2 * line};
    }
    case DrawCall::Kind::box:
    case DrawCall::Kind::scaled:
      w = call.w;
      h = call.h;
      break;
    case DrawCall::Kind::picture:
      w = static_cast<float>(al_get_bitmap_width(call.picture));
      h = static_cast<float>(al_get_bitmap_height(call.picture));
      break;
    case DrawCall::Kind::region:
      w = static_cast<float>(call.region.w);
      h = static_cast<float>(call.region.h);
      break;
  }
  const double x0 = std::floor(call.x * at.scale), y0 = std::floor(call.y * at.scale);
  const double x1 = std::ceil((call.x + w) * at.scale), y1 = std::ceil((call.y + h) * at.scale);
  return {at.left + static_cast<int>(x0) - 2, at.top + static_cast<int>(y0) - 2, at.left + static_cast<int>(x1) + 2,
          at.top + static_cast<int>(y1) + 2};
}

// Whether two calls draw the very same pixels over the same picture: their words and the lists their
// copies showed compared by content and by list, never by where they are kept.
bool same_call(const CallList& la, const DrawCall& a, const CallList& lb, const DrawCall& b) {
  auto same_colour = [](const ALLEGRO_COLOR& p, const ALLEGRO_COLOR& q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
  };
  return a.kind == b.kind && a.tinted == b.tinted && a.unblended == b.unblended && a.align == b.align &&
         a.number == b.number && a.covered_by == b.covered_by && a.face == b.face && a.picture == b.picture &&
         a.region.x == b.region.x && a.region.y == b.region.y && a.region.w == b.region.w && a.region.h == b.region.h &&
         a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && same_colour(a.colour, b.colour) && a.font == b.font &&
         text_of(la, a) == text_of(lb, b) && copied_of(la, a) == copied_of(lb, b);
}

// Where the pictures of two lists may differ: the reach of every call of one that the other lacks. The
// calls both have are paired in their order, so at any pixel outside the damage both lists draw the
// same calls in the same order, and leave the same colour. Any pairing in order will do; a call that
// does not pair within a short look ahead is simply counted as changed.
std::vector<Box> damage_between(const CallList& old_list, const CallList& new_list, const Place& at, int width,
                                int height) {
  constexpr size_t look_ahead = 24;
  const std::vector<DrawCall>& a = old_list.calls;
  const std::vector<DrawCall>& b = new_list.calls;
  std::vector<Box> boxes;
  auto damage = [&](const DrawCall& call) {
    Box reach = reach_of(call, at, width, height);
    reach = {std::max(reach.x0, 0), std::max(reach.y0, 0), std::min(reach.x1, width), std::min(reach.y1, height)};
    // Boxes that meet become one, so that no pixel is painted twice.
    if (!reach.empty()) add_box(boxes, reach);
  };
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (same_call(old_list, a[i], new_list, b[j])) {
      ++i;
      ++j;
      continue;
    }
    // The nearest pair further on, the fewest calls left unpaired first.
    size_t skip_a = 1, skip_b = 1;
    bool found = false;
    for (size_t d = 1; d <= 2 * look_ahead && !found; ++d)
      for (size_t da = 0; da <= d && !found; ++da) {
        const size_t db = d - da;
        if (da > look_ahead || db > look_ahead || i + da >= a.size() || j + db >= b.size()) continue;
        if (same_call(old_list, a[i + da], new_list, b[j + db])) {
          skip_a = da;
          skip_b = db;
          found = true;
        }
      }
    for (size_t k = 0; k < skip_a && i < a.size(); ++k) damage(a[i++]);
    for (size_t k = 0; k < skip_b && j < b.size(); ++k) damage(b[j++]);
  }
  for (; i < a.size(); ++i) damage(a[i]);
  for (; j < b.size(); ++j) damage(b[j]);
  // Tests plant a wrong damage: the last box is left out, and what changed there stays as it was.
  if (wrong_damage_left > 0 && !boxes.empty()) {
    --wrong_damage_left;
    boxes.pop_back();
  }
  return boxes;
}

// Paints the calls of `list` from the one numbered `first` on that `wanted` picks, in their order, each
// run of batched calls held back as one batch.
template <typename Wanted>
void paint_calls(const CallList& list, size_t first, const Place& at, Wanted wanted) {
  bool batching = false;
  for (size_t i = first; i < list.calls.size(); ++i) {
    const DrawCall& call = list.calls[i];
    if (!wanted(call)) continue;
    if (call.batched != batching) {
      batching = call.batched;
      al_hold_bitmap_drawing(batching);
    }
    paint(call, text_of(list, call), at);
  }
  if (batching) al_hold_bitmap_drawing(false);
}

constexpr auto every_call = [](const DrawCall& /*call*/) { return true; };

// Paints the calls of `list` that reach into each box, clipped to it: inside a box the pixels come out
// as painting the whole list makes them, since a call that does not reach a pixel leaves it alone.
void paint_boxes(const CallList& list, const std::vector<Box>& boxes, const Place& at, int width, int height) {
  int cx, cy, cw, ch;
  al_get_clipping_rectangle(&cx, &cy, &cw, &ch);
  for (const Box& box : boxes) {
    al_set_clipping_rectangle(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    paint_calls(list, 0, at, [&](const DrawCall& call) { return reach_of(call, at, width, height).meets(box); });
  }
  al_set_clipping_rectangle(cx, cy, cw, ch);
}

// The target shows `shown` painted in full, at the view's size: only where `list` differs from it is
// painted, and those boxes come back; nothing when nearly everything changed, for the caller to paint whole.
std::optional<std::vector<Box>> paint_changes(const CallList& shown, const CallList& list, const Place& at) {
  const FrameView& view = frame_view();
  std::vector<Box> boxes = damage_between(shown, list, at, view.width, view.height);
  size_t area = 0;
  for (const Box& box : boxes) area += static_cast<size_t>(box.x1 - box.x0) * static_cast<size_t>(box.y1 - box.y0);
  // Nearly everything changed: painting it whole costs no more.
  if (area * 4 > static_cast<size_t>(view.width) * static_cast<size_t>(view.height) * 3) return std::nullopt;
  paint_boxes(list, boxes, at, view.width, view.height);
  return boxes;
}

// The bitmap shows `before` in full and is as the view wants it: what the new list changes is all that
// is painted. False when it must be painted whole.
bool paint_damage(Canvas& canvas) {
  std::shared_ptr<CallList> before = std::move(canvas.before);
  if (!before || canvas.painted != 0 || !reuse_pictures || canvas.before_generation != shown_pictures_generation())
    return false;
  std::optional<std::vector<Box>> boxes = paint_changes(*before, *canvas.list, place_of(canvas));
  if (before.use_count() == 1) canvas.spare = std::move(before);
  if (!boxes) return false;
  canvas.painted = canvas.list->calls.size();
  // Nothing changed: a paint that changed nothing.
  log_paint(canvas, boxes->empty() ? std::vector<Box>{Box{}} : std::move(*boxes));
  return true;
}

// Paints the calls a deferred canvas has recorded but not painted, in their order and batches, just as
// they would have been painted when made: nothing they draw from has changed since (a draw on any other
// target, or a change of pictures, paints them first).
void paint_owed(Canvas& canvas) {
  if (!canvas.deferred || !canvas.list || canvas.painted >= canvas.list->calls.size()) return;
  const std::vector<DrawCall>& calls = canvas.list->calls;
  ALLEGRO_BITMAP* bitmap = *canvas.bitmap;
  const FrameView& view = frame_view();
  // A bitmap of another size or scale is about to be made anew from its whole list.
  if (!bitmap || canvas.scale != view.scale || al_get_bitmap_width(bitmap) != view.width ||
      al_get_bitmap_height(bitmap) != view.height) {
    canvas.painted = calls.size();
    canvas.before.reset();
    return;
  }
  const TargetSwitch switched;
  al_set_target_bitmap(bitmap);
  if (paint_damage(canvas)) return;
  const Place at = place_of(canvas);
  std::vector<Box> where;
  if (canvas.painted > 0)
    for (size_t i = canvas.painted; i < calls.size(); ++i) {
      const Box reach = reach_of(calls[i], at, view.width, view.height);
      const Box inside{std::max(reach.x0, 0), std::max(reach.y0, 0), std::min(reach.x1, view.width),
                       std::min(reach.y1, view.height)};
      if (!inside.empty()) add_box(where, inside);
    }
  paint_calls(*canvas.list, canvas.painted, at, every_call);
  canvas.painted = calls.size();
  // A paint from the cover on may change any pixel.
  if (where.empty() || where.front().empty()) where.clear();
  log_paint(canvas, std::move(where));
}

// --- Recording ---------------------------------------------------------------------------------------

// The frame's part of a target, as a raster to start a list from.
std::shared_ptr<ALLEGRO_BITMAP> raster_of(ALLEGRO_BITMAP* target, const Canvas& canvas) {
  const FrameView& view = frame_view();
  const int x = canvas.window ? view.left : 0, y = canvas.window ? view.top : 0;
  const int w = canvas.window ? view.width : al_get_bitmap_width(target);
  const int h = canvas.window ? view.height : al_get_bitmap_height(target);
  // Draws held back for one batch go out first: the raster must hold them.
  const TargetSwitch switched(ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER |
                              ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
  al_set_new_bitmap_flags(al_get_new_bitmap_flags() | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR);
  ALLEGRO_BITMAP* raster = al_create_bitmap(w, h);
  if (raster) {
    al_set_target_bitmap(raster);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_draw_bitmap_region(target, x, y, w, h, 0, 0, 0);
  }
  return {raster, [](ALLEGRO_BITMAP* b) {
            if (b) al_destroy_bitmap(b);
          }};
}

bool contains_frame(float x, float y, float w, float h) {
  return x <= 0 && y <= 0 && x + w >= frame_width && y + h >= frame_height;
}

// Whether a call leaves nothing of what the canvas showed before, and then whether every pixel is opaque;
// a copy's copied list, when its canvas is known, comes beside it.
bool covers_whole(const DrawCall& call, const CallList* copied, bool* opaque) {
  switch (call.kind) {
    case DrawCall::Kind::clear: *opaque = call.colour.a >= 1; return true;
    case DrawCall::Kind::copy: {
      const bool source_opaque = copied && copied->opaque;
      *opaque = source_opaque;
      return call.unblended || source_opaque;
    }
    case DrawCall::Kind::text:
    case DrawCall::Kind::number:
    case DrawCall::Kind::box: return false;
    default: break;
  }
  if (call.tinted) return false;
  const Region r = call.kind == DrawCall::Kind::picture
                       ? Region{0, 0, al_get_bitmap_width(call.picture), al_get_bitmap_height(call.picture)}
                       : call.region;
  const float w = call.kind == DrawCall::Kind::scaled ? call.w : static_cast<float>(r.w);
  const float h = call.kind == DrawCall::Kind::scaled ? call.h : static_cast<float>(r.h);
  *opaque = true;
  return contains_frame(call.x, call.y, w, h) && region_is_opaque(call.picture, r.x, r.y, r.w, r.h);
}

// What a canvas shows now, as a list; a canvas not known yet is taken as a raster.
std::shared_ptr<CallList> known_list(Canvas& canvas, ALLEGRO_BITMAP* bitmap) {
  if (!canvas.list) {
    canvas.list = std::make_shared<CallList>();
    canvas.list->start = raster_of(bitmap, canvas);
    canvas.painted = 0;
  }
  return canvas.list;
}

// A deferred canvas about to be covered whole: which list its bitmap shows in full, if one does. While
// the bitmap is painted from a list it stays `before` until the next paint, however many times the
// canvas is covered meanwhile; a list painted in full becomes it. Only where the pictures may be reused.
void keep_what_is_shown(Canvas& canvas, ALLEGRO_BITMAP* bitmap) {
  if (!canvas.deferred) return;
  if (canvas.before && canvas.painted == 0) {
    // The list since the last paint was never painted: the bitmap still shows `before`.
    if (canvas.list && canvas.list.use_count() == 1) canvas.spare = std::move(canvas.list);
    canvas.list.reset();
    return;
  }
  canvas.before.reset();
  const FrameView& view = frame_view();
  // Between whole scales a region is filtered across window pixels, and a draw clipped to part of it
  // does not always come out as that part of the whole draw: such a view paints every picture whole.
  if (!reuse_pictures || view.scale != std::floor(view.scale) || !canvas.list || canvas.list->start ||
      canvas.painted != canvas.list->calls.size() || canvas.scale != view.scale ||
      al_get_bitmap_width(bitmap) != view.width || al_get_bitmap_height(bitmap) != view.height)
    return;
  canvas.before = std::move(canvas.list);
  canvas.before_generation = shown_pictures_generation();
}

// Adds a call to the canvas's list before it is drawn: a raster of what it shows must not hold it yet.
// A text's words and a copy's copied list go to the list with it.
const DrawCall& record(Canvas& canvas, ALLEGRO_BITMAP* target, DrawCall call, std::string_view words,
                       std::shared_ptr<const CallList> copied) {
  const size_t weight = 1 + (copied ? copied->weight : 0);
  bool opaque = false;
  if (covers_whole(call, copied.get(), &opaque)) {
    keep_what_is_shown(canvas, target);
    // Lists a copy still shows stay as they are; a list of our own is emptied and used again.
    if (!canvas.list && canvas.spare && canvas.spare.use_count() == 1) canvas.list = std::move(canvas.spare);
    canvas.spare.reset();
    if (canvas.list && canvas.list.use_count() == 1) {
      canvas.list->calls.clear();
      canvas.list->texts.clear();
      canvas.list->copies.clear();
      canvas.list->start.reset();
      canvas.list->weight = 0;
    } else {
      canvas.list = std::make_shared<CallList>();
    }
    canvas.list->opaque = opaque;
    // What was not painted yet is covered now: it never will be.
    canvas.painted = 0;
  } else {
    known_list(canvas, target);
    if (canvas.list->weight + weight >= most_calls) {
      // The raster replaces the whole list, whoever else still shows it.
      paint_owed(canvas);
      auto fresh = std::make_shared<CallList>();
      fresh->start = raster_of(target, canvas);
      fresh->opaque = canvas.list->opaque;
      canvas.list = std::move(fresh);
      canvas.painted = 0;
    } else if (canvas.list.use_count() > 1) {
      canvas.list = std::make_shared<CallList>(*canvas.list);
    }
  }
  CallList& list = *canvas.list;
  list.weight += weight;
  if (!words.empty()) {
    call.text_at = static_cast<uint32_t>(list.texts.size());
    call.text_size = static_cast<uint32_t>(words.size());
    list.texts.append(words);
  }
  if (copied) {
    call.copied = static_cast<uint32_t>(list.copies.size());
    list.copies.push_back(std::move(copied));
  }
  list.calls.push_back(call);
  return list.calls.back();
}

// --- Drawing lists again -------------------------------------------------------------------------------

// Draws lists at the view's scale; each copied canvas is drawn once into a bitmap of its own. A replay
// that may be stopped asks before its first call and every few calls after, and once told to stop draws
// nothing more.
class Replay {
 public:
  explicit Replay(bool (*stop)() = nullptr) : stop_(stop) {}
  Replay(const Replay&) = delete;
  Replay& operator=(const Replay&) = delete;
  ~Replay() {
    for (auto& [list, bitmap] : made_) al_destroy_bitmap(bitmap);
  }

  void draw(const CallList& list, const Place& at) {
    const FrameView& view = frame_view();
    if (list.start) {
      const UnblendedDrawing raster;
      ALLEGRO_BITMAP* start = list.start.get();
      al_draw_scaled_bitmap(start, 0, 0, al_get_bitmap_width(start), al_get_bitmap_height(start), at.left, at.top,
                            view.width, view.height, 0);
    }
    for (const DrawCall& call : list.calls) {
      if (stop_ && !stopped_ && calls_++ % 16 == 0) stopped_ = stop_();
      if (stopped_) return;
      if (call.kind != DrawCall::Kind::copy) {
        draw_at(call, text_of(list, call), at);
        continue;
      }
      const CallList* copied_list = copied_of(list, call);
      if (ALLEGRO_BITMAP* copied = copied_list ? picture_of(*copied_list) : nullptr)
        draw_canvas_bitmap(copied, call.unblended, at);
    }
  }

  bool stopped() const { return stopped_; }

 private:
  ALLEGRO_BITMAP* picture_of(const CallList& list) {
    for (auto& [made, bitmap] : made_)
      if (made == &list) return bitmap;
    const FrameView& view = frame_view();
    ALLEGRO_BITMAP* bitmap = al_create_bitmap(view.width, view.height);
    if (!bitmap) return nullptr;
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
    al_set_target_bitmap(bitmap);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    draw(list, Place{0, 0, view.scale});
    al_restore_state(&state);
    made_.emplace_back(&list, bitmap);
    return bitmap;
  }

  std::vector<std::pair<const CallList*, ALLEGRO_BITMAP*>> made_;
  bool (*stop_)();
  bool stopped_ = false;
  long calls_ = 0;
};

void paint_margins() {
  const FrameView& view = frame_view();
  if (!window_screen || !has_margins(view)) return;
  ALLEGRO_STATE state;
  al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
  al_set_target_bitmap(window_screen);
  const int right = view.left + view.width, bottom = view.top + view.height;
  const int margins[4][4] = {{0, 0, view.window_width, view.top},
                             {0, bottom, view.window_width, view.window_height - bottom},
                             {0, view.top, view.left, view.height},
                             {right, view.top, view.window_width - right, view.height}};
  for (const auto& m : margins) {
    if (m[2] <= 0 || m[3] <= 0) continue;
    al_set_clipping_rectangle(m[0], m[1], m[2], m[3]);
    al_clear_to_color(al_map_rgb(0, 0, 0));
  }
  al_set_clipping_rectangle(view.left, view.top, view.width, view.height);
  al_restore_state(&state);
}

// Makes a canvas's bitmap anew at the view's size, drawn from its list (or, unknown, from its old pixels).
// A replay stopped on the way leaves the canvas as it was.
void fit(Canvas& canvas, Replay& replay, ALLEGRO_BITMAP** target) {
  ALLEGRO_BITMAP* old = *canvas.bitmap;
  const FrameView& view = frame_view();
  if (!old || (al_get_bitmap_width(old) == view.width && al_get_bitmap_height(old) == view.height &&
               canvas.scale == view.scale))
    return;
  ALLEGRO_STATE state;
  al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
  al_set_new_bitmap_flags(al_get_bitmap_flags(old));
  ALLEGRO_BITMAP* fresh = al_create_bitmap(view.width, view.height);
  al_restore_state(&state);
  if (!fresh) return;
  al_set_target_bitmap(fresh);
  al_clear_to_color(al_map_rgba(0, 0, 0, 0));
  known_list(canvas, old);
  replay.draw(*canvas.list, Place{0, 0, view.scale});
  if (replay.stopped()) {
    al_set_target_bitmap(*target);
    al_destroy_bitmap(fresh);
    return;
  }
  canvas.painted = canvas.list->calls.size();
  canvas.before.reset();
  log_paint(canvas, {});
  canvas.copy_of_paint = -1;
  canvas.shown_from.reset();
  canvas.owed_from.reset();
  if (*target == old) *target = fresh;
  *canvas.bitmap = fresh;
  canvas.scale = view.scale;
  al_destroy_bitmap(old);
}

bool is_whole_frame_copy(const DrawCall& call) {
  return call.kind == DrawCall::Kind::copy && call.unblended && frame_buffer && call.picture == frame_buffer;
}

bool fits_view(ALLEGRO_BITMAP* bitmap, double scale) {
  const FrameView& view = frame_view();
  return bitmap && scale == view.scale && al_get_bitmap_width(bitmap) == view.width &&
         al_get_bitmap_height(bitmap) == view.height;
}

// A kept picture about to become a whole copy of frame_buffer, which owes its paint: the copy is owed
// too, and painted only once something draws from the kept picture, straight from frame_buffer's calls
// where they differ from those it shows. Painting frame_buffer now, as a copy needs, would paint it
// twice in one frame where its calls since differ from those of the last frame (the kept picture comes
// before the texts and the toolbar), and copy it whole; a press, whose frames while held are never
// shown, then paints only frame_buffer, and only where the press changed it. Only while its list draws
// from the atlas and the background alone, at a whole scale. True when done so.
bool defer_kept_copy(Canvas& kept, const DrawCall& call) {
  const std::shared_ptr<CallList>& list = frame_canvas.list;
  const FrameView& view = frame_view();
  if (!kept.shown_from || !reuse_pictures || !is_whole_frame_copy(call) || !list || list->start ||
      !list->copies.empty() || kept.shown_from_generation != shown_pictures_generation() ||
      view.scale != std::floor(view.scale) || !fits_view(*kept.bitmap, kept.scale) ||
      !fits_view(frame_buffer, frame_canvas.scale) ||
      al_get_bitmap_format(*kept.bitmap) != al_get_bitmap_format(frame_buffer))
    return false;
  kept.owed_from = list;
  return true;
}

// A kept picture about to be drawn from: the copy it owes is painted, where it differs from what it shows.
void paint_owed_kept(ALLEGRO_BITMAP* bitmap) {
  Canvas* kept = canvas_of(bitmap);
  if (!kept || !kept->owed_from) return;
  std::shared_ptr<const CallList> owed = std::move(kept->owed_from);
  const TargetSwitch switched;
  al_set_target_bitmap(bitmap);
  const Place at{0, 0, kept->scale};
  const bool same_pictures = kept->shown_from && kept->shown_from_generation == shown_pictures_generation();
  if (!same_pictures || !paint_changes(*kept->shown_from, *owed, at)) paint_calls(*owed, 0, at, every_call);
  kept->shown_from = std::move(owed);
  kept->shown_from_generation = shown_pictures_generation();
}

// Where frame_buffer's paints after paint `from` up to paint `to` changed its pixels: false when not
// known (a paint that may have changed any pixel, or one too long ago).
bool changed_between(long from, long to, std::vector<Box>* changed) {
  const std::vector<std::vector<Box>>& logged = frame_canvas.painted_where;
  const long newest = frame_canvas.paints;
  if (from < 0 || to < from || to > newest || newest - from > static_cast<long>(logged.size())) return false;
  for (long paint = from + 1; paint <= to; ++paint) {
    const std::vector<Box>& where = logged[logged.size() - 1 - static_cast<size_t>(newest - paint)];
    if (where.empty()) return false;
    for (const Box& box : where)
      if (!box.empty()) add_box(*changed, box);
  }
  return true;
}

// A whole copy of frame_buffer onto the window, whose back buffer holds an earlier one at this view: only
// what frame_buffer's paints since changed is copied, or nothing when it was not painted since. True
// when done so; either way the back buffer is a copy of frame_buffer as it is now.
bool copy_frame_buffer_into_window(const DrawCall& call) {
  const FrameView& view = frame_view();
  std::vector<Box> changed;
  const bool known = reuse_pictures && window_canvas.copy_of_paint >= 0 && window_canvas.copied_at == view &&
                     fits_view(frame_buffer, frame_canvas.scale) &&
                     changed_between(window_canvas.copy_of_paint, frame_canvas.paints, &changed);
  window_canvas.copy_of_paint = frame_canvas.paints;
  window_canvas.copied_at = view;
  if (!known) return false;
  int cx, cy, cw, ch;
  al_get_clipping_rectangle(&cx, &cy, &cw, &ch);
  for (const Box& box : changed) {
    al_set_clipping_rectangle(view.left + box.x0, view.top + box.y0, box.x1 - box.x0, box.y1 - box.y0);
    draw_canvas_bitmap(call.picture, true, place_of(window_canvas));
  }
  al_set_clipping_rectangle(cx, cy, cw, ch);
  return true;
}

}  // namespace

bool record_calls = true;

void draw_call(DrawCall call, std::string_view text) {
  ALLEGRO_BITMAP* target = al_get_target_bitmap();
  Canvas* canvas = canvas_of(target);
  const bool kept_picture = canvas && canvas != &frame_canvas && canvas != &window_canvas;
  if (kept_picture && record_calls && defer_kept_copy(*canvas, call)) {
    record(*canvas, target, call, text, frame_canvas.list);
    return;
  }
  // A copy owed by a kept picture goes under the call, unless the call leaves nothing of it.
  if (kept_picture && is_whole_frame_copy(call))
    canvas->owed_from.reset();
  else if (kept_picture)
    paint_owed_kept(target);
  // Any other target may be a copy of frame_buffer, or a picture its calls still draw from.
  if (canvas != &frame_canvas || !record_calls) paint_owed(frame_canvas);
  if (canvas && !record_calls) {
    canvas->list.reset();
    canvas->before.reset();
    canvas->painted = 0;
    log_paint(*canvas, {});
    canvas->copy_of_paint = -1;
    canvas->shown_from.reset();
    paint(call, text, place_of(*canvas));
    return;
  }
  std::shared_ptr<const CallList> copied;
  if (call.kind == DrawCall::Kind::copy) {
    Canvas* source = canvas_of(call.picture);
    if (source) copied = known_list(*source, call.picture);
  }
  if (!canvas) {
    paint(call, text, Place{});
    return;
  }
  call.batched = al_is_bitmap_drawing_held();
  const Place at = place_of(*canvas);
  const DrawCall& kept = record(*canvas, target, call, text, std::move(copied));
  if (canvas->deferred) return;
  if (canvas == &window_canvas) {
    if (!is_whole_frame_copy(kept)) {
      window_canvas.copy_of_paint = -1;
    } else if (copy_frame_buffer_into_window(kept)) {
      return;
    }
    paint(kept, text, at);
    return;
  }
  paint(kept, text, at);
  // A whole copy of frame_buffer painted in full shows its calls, which the next copy can start from.
  const std::shared_ptr<CallList>& list = frame_canvas.list;
  const bool shows_list = is_whole_frame_copy(kept) && list && !list->start && list->copies.empty() &&
                          frame_canvas.painted == list->calls.size();
  canvas->shown_from = shows_list ? list : nullptr;
  canvas->shown_from_generation = shown_pictures_generation();
}

void paint_frame_buffer() { paint_owed(frame_canvas); }

void plant_wrong_damage(int paints) { wrong_damage_left = paints; }

void track_kept_picture(ALLEGRO_BITMAP** kept) {
  kept_canvases.push_back(Canvas{.bitmap = kept, .scale = frame_view().scale});
}

void forget_canvases() {
  paint_owed(frame_canvas);
  kept_canvases.clear();
  frame_canvas.list.reset();
  frame_canvas.before.reset();
  frame_canvas.spare.reset();
  frame_canvas.painted = 0;
  forget_window_picture();
}

void window_targeted() {
  // A new platform brings a new window, which shows nothing yet.
  if (&platform() != window_platform) forget_window_picture();
  window_platform = &platform();
  // A screen of its own for a new size: it holds nothing known.
  if (al_get_target_bitmap() != window_screen) window_buffers_unknown();
  window_screen = al_get_target_bitmap();
  const FrameView& view = frame_view();
  if (has_margins(view)) {
    al_set_clipping_rectangle(view.left, view.top, view.width, view.height);
    return;
  }
  int x, y, w, h;
  al_get_clipping_rectangle(&x, &y, &w, &h);
  if (x != 0 || y != 0 || w != al_get_bitmap_width(window_screen) || h != al_get_bitmap_height(window_screen))
    al_reset_clipping_rectangle();
}

PresentedPart window_presenting() {
  paint_margins();
  presented = window_canvas.list;
  PresentedPart part;
  const FrameView& view = frame_view();
  std::vector<Box> changed;
  if (!reuse_pictures || front_paint < 0 || front_view != view || window_canvas.copy_of_paint < 0 ||
      window_canvas.copied_at != view || !changed_between(front_paint, window_canvas.copy_of_paint, &changed))
    return part;
  part.whole = false;
  for (const Box& box : changed)
    part.boxes.push_back({view.left + box.x0, view.top + box.y0, box.x1 - box.x0, box.y1 - box.y0});
  // Tests plant a wrong present: the last box is left out, and the window keeps what it showed there.
  if (wrong_present_left > 0 && !part.boxes.empty()) {
    --wrong_present_left;
    part.boxes.pop_back();
  }
  return part;
}

void window_presented(bool whole) {
  front_paint = window_canvas.copy_of_paint;
  front_view = window_canvas.copied_at;
  if (whole) window_canvas.copy_of_paint = -1;
}

void window_buffers_unknown() {
  front_paint = -1;
  window_canvas.copy_of_paint = -1;
}

void plant_wrong_present(int presents) { wrong_present_left = presents; }

void forget_window_picture() {
  window_canvas.list.reset();
  presented.reset();
  window_screen = nullptr;
  window_buffers_unknown();
}

bool fit_canvases_to_view(bool (*stop)()) {
  // Owed calls go on the old bitmaps, while the pictures they draw from are still there.
  paint_owed(frame_canvas);
  ALLEGRO_BITMAP* target = al_get_target_bitmap();
  prepare_for_scale(frame_view().scale);
  bool fitted = true;
  {
    Replay replay(stop);
    fit(frame_canvas, replay, &target);
    for (Canvas& kept : kept_canvases)
      if (!replay.stopped()) fit(kept, replay, &target);
    fitted = !replay.stopped();
  }
  al_set_target_bitmap(target);
  return fitted;
}

RecordedSize recorded_size() {
  std::vector<const CallList*> seen;
  RecordedSize size;
  auto add = [&](auto& self, const CallList* list) -> void {
    if (!list || std::find(seen.begin(), seen.end(), list) != seen.end()) return;
    seen.push_back(list);
    size.calls += list->calls.size();
    size.text_bytes += list->texts.size();
    if (list->start)
      size.raster_pixels += static_cast<size_t>(al_get_bitmap_width(list->start.get())) *
                            static_cast<size_t>(al_get_bitmap_height(list->start.get()));
    for (const auto& copied : list->copies) self(self, copied.get());
  };
  add(add, frame_canvas.list.get());
  add(add, window_canvas.list.get());
  add(add, presented.get());
  for (const Canvas& kept : kept_canvases) {
    add(add, kept.list.get());
    add(add, kept.shown_from.get());
  }
  return size;
}

bool window_shows_picture() { return presented && &platform() == window_platform; }

bool present_last_picture_again(bool (*stop)()) {
  if (!presented || &platform() != window_platform) return false;
  ALLEGRO_BITMAP* before = al_get_target_bitmap();
  const bool on_window = before && before == window_screen;
  // The platform may give the window a new screen of the new size; the old one is gone then.
  platform().target_screen();
  window_targeted();
  // Drawn over, and then swapped, or left half drawn when stopped: neither buffer holds a known copy.
  window_buffers_unknown();
  const Place at = place_of(window_canvas);
  Replay replay(stop);
  replay.draw(*presented, at);
  if (replay.stopped()) {
    al_set_target_bitmap(on_window ? window_screen : before);
    return false;
  }
  paint_margins();
  platform().present();
  // A picture half drawn when the window changed goes on from where it was.
  if (window_canvas.list && window_canvas.list != presented) replay.draw(*window_canvas.list, at);
  al_set_target_bitmap(on_window ? window_screen : before);
  return true;
}
