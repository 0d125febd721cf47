// A supersampled drawing surface: pictures are drawn large with Allegro's primitives, then boxed down.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <functional>
#include <initializer_list>
#include <vector>

// A colour with straight (not premultiplied) components in 0..1.
struct Colour {
  float r = 0, g = 0, b = 0, a = 1;
};

Colour rgb(int r, int g, int b);
Colour rgba(int r, int g, int b, float a);
Colour mix(Colour from, Colour to, float t);
Colour lighter(Colour c, float t);  // towards white by t
Colour darker(Colour c, float t);   // towards black by t
Colour with_alpha(Colour c, float a);

// A closed or open outline in picture pixels, built from lines, arcs and curves.
class Path {
 public:
  Path& move(float x, float y);
  Path& line(float x, float y);
  Path& curve(float c1x, float c1y, float c2x, float c2y, float x, float y);  // cubic, from the last point
  // Arc around (cx, cy) from angle a0 to a1 (radians, y down, so positive turns clockwise on screen).
  Path& arc(float cx, float cy, float rx, float ry, float a0, float a1);
  const std::vector<float>& points() const { return xy_; }
  int count() const { return static_cast<int>(xy_.size() / 2); }
  // The same outline moved, scaled about a centre, or mirrored at x = axis.
  Path moved(float dx, float dy) const;
  Path scaled(float cx, float cy, float sx, float sy) const;
  Path mirrored(float axis) const;

 private:
  std::vector<float> xy_;
};

// A circle as a path, for filling, stroking or shading.
Path circle_path(float cx, float cy, float r);

// A picture painted at `factor` times the size of its design: 1 for the files every window reads, 2 and 3
// for the finer copies that a larger window draws from. Painters work in the design's pixels throughout.
struct Canvas {
  ALLEGRO_BITMAP* bitmap;
  int factor;
};

enum class Blend {
  over,  // ordinary painting
  atop,  // paint only where something is already painted, keeping its coverage
};

// One picture drawn at `scale` times its size. Coordinates are picture pixels (floats); the sketch
// multiplies them, so a 1-pixel line stays 1 pixel after the box filter, only with soft edges.
// A `zoom` other than 1 draws the same coordinates that many times larger (or smaller) in a picture of
// width x height pixels: how one design comes out at every size of the icon.
class Sketch {
 public:
  Sketch(int width, int height, int scale, float zoom = 1.0f);
  // A width x height piece of the design, as fine as `canvas`. A finer canvas needs fewer samples per
  // pixel for the same look, so the scale falls as the factor grows (8 gives 8, 4 and 3): every size
  // samples the design at least as finely as the 1x picture, at about the same cost per design pixel.
  Sketch(const Canvas& canvas, int width, int height, int scale);
  ~Sketch();
  Sketch(const Sketch&) = delete;
  Sketch& operator=(const Sketch&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int scale() const { return scale_; }
  ALLEGRO_BITMAP* bitmap() const { return bitmap_; }

  void blend(Blend mode);

  void fill(const Path& path, Colour c);
  // A filled outline whose colour is the function's value at each of its corners, blended across it:
  // a linear function (a light falling across the shape) comes out exact.
  void fill_shaded(const Path& path, const std::function<Colour(float x, float y)>& colour_at);
  void stroke(const Path& path, float thickness, Colour c, bool closed);
  void line(float x1, float y1, float x2, float y2, float thickness, Colour c);  // round caps
  void disc(float x, float y, float r, Colour c);
  void ellipse(float x, float y, float rx, float ry, Colour c);
  void ring(float x, float y, float r, float thickness, Colour c);
  void arc(float x, float y, float r, float a0, float a1, float thickness, Colour c);  // round caps
  void rect(float x1, float y1, float x2, float y2, Colour c);
  void rounded_rect(float x1, float y1, float x2, float y2, float radius, Colour c);
  // A quad whose corners carry their own colours (top-left, top-right, bottom-right, bottom-left).
  void gradient(float x1, float y1, float x2, float y2, Colour tl, Colour tr, Colour br, Colour bl);

  // Paints every fine pixel with the colour the function gives for its centre (picture pixels),
  // composited with the current blend mode; the function returns straight alpha.
  void paint(const std::function<Colour(float x, float y)>& shader);

  // Boxes the sketch down to its picture size and writes it at (x, y) of `target`, an RGBA memory
  // bitmap; the pixels there are replaced, with straight alpha as a PNG keeps it.
  void resolve_into(ALLEGRO_BITMAP* target, int x, int y);
  // The same at (x, y) of the design on `canvas`.
  void resolve_into(const Canvas& canvas, int x, int y);
  // Lays another sketch of the same size and scale over this one.
  void place(Sketch& other);

 private:
  ALLEGRO_COLOR premultiplied(Colour c) const;
  void begin() const;
  void flush();

  int width_, height_, scale_;
  float unit_;  // fine pixels per coordinate unit: scale_ times the zoom
  Blend mode_ = Blend::over;
  ALLEGRO_BITMAP* bitmap_;
  ALLEGRO_BITMAP* layer_ = nullptr;  // where "atop" drawing waits until it is laid over the picture
};

// A memory bitmap with RGBA bytes, cleared to transparent: what every picture is resolved into.
ALLEGRO_BITMAP* new_picture(int width, int height);

// Writes `source` over `target` at (x, y), byte for byte (both RGBA memory bitmaps).
void copy_pixels(ALLEGRO_BITMAP* source, ALLEGRO_BITMAP* target, int x, int y);
