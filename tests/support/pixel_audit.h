// Reading drawn shapes back from a surface: the box of its lit pixels, runs of a colour, and
// the boxes that the toolkit's pens reach for lines, ellipses and rectangles, so a test can
// say where a shape of the rules must lie and check it pixel for pixel.
#pragma once
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/canvas.h"

using Colours = std::vector<Color>;

inline bool OneOf(Color c, const Colours& set) {
  return std::find(set.begin(), set.end(), c) != set.end();
}

// A box of pixels, both corners included; empty while x2 < x1.
struct Box {
  int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
  bool Empty() const { return x2 < x1 || y2 < y1; }
  void Add(int x, int y) {
    x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
  }
  void Add(const Box& o) {
    if (o.Empty()) return;
    Add(o.x1, o.y1);
    Add(o.x2, o.y2);
  }
  // The part on a surface of w x h.
  Box On(int w, int h) const {
    Box b{std::max(x1, 0), std::max(y1, 0), std::min(x2, w - 1), std::min(y2, h - 1)};
    return b.Empty() ? Box{} : b;
  }
  bool operator==(const Box& o) const {
    return (Empty() && o.Empty()) || (x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2);
  }
};
inline std::ostream& operator<<(std::ostream& os, const Box& b) {
  if (b.Empty()) return os << "(nothing)";
  return os << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

// The lit (non-black) pixels of a surface, or only those of some colours.
inline Box LitBox(const Canvas& c, const Colours& only = {}) {
  Box b;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const Color p = c.Pixel(x, y);
      if (p != 0 && (only.empty() || OneOf(p, only))) b.Add(x, y);
    }
  return b;
}
inline int LitCount(const Canvas& c, const Colours& only = {}) {
  int n = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const Color p = c.Pixel(x, y);
      n += p != 0 && (only.empty() || OneOf(p, only));
    }
  return n;
}
// Every lit pixel's colour is one of the set.
inline bool OnlyColours(const Canvas& c, const Colours& set) {
  return LitCount(c) == LitCount(c, set);
}

// How many pixels of the set follow one another from (x, y) in the direction (dx, dy).
inline int RunOf(const Canvas& c, int x, int y, int dx, int dy, const Colours& set) {
  int n = 0;
  while (x >= 0 && y >= 0 && x < c.Width() && y < c.Height() && OneOf(c.Pixel(x, y), set))
    ++n, x += dx, y += dy;
  return n;
}

// The pens' reach, as the canvas draws them. A line of width w >= 2 is a pen dot at each of
// its points, reaching w / 2 before and (w - 1) / 2 after them; a thin line leaves out its end
// point (given here for lines along a row or a column only).
inline Box LineReach(int x0, int y0, int x1, int y1, int w) {
  if (w <= 1) {
    const int sx = (x1 > x0) - (x1 < x0), sy = (y1 > y0) - (y1 < y0);
    if (sx == 0 && sy == 0) return {};
    Box b;
    b.Add(x0, y0);
    b.Add(x1 - sx, y1 - sy);
    return b;
  }
  const int up = w / 2, down = (w - 1) / 2;
  return {std::min(x0, x1) - up, std::min(y0, y1) - up, std::max(x0, x1) + down,
          std::max(y0, y1) + down};
}
// An ellipse's outline is centred on the box's outermost pixels.
inline Box EllipseReach(int x1, int y1, int x2, int y2, int w) {
  if (x1 == x2 || y1 == y2) return {};
  const int out = (std::max(w, 1) - 1) / 2;
  return {std::min(x1, x2) - out, std::min(y1, y2) - out, std::max(x1, x2) - 1 + out,
          std::max(y1, y2) - 1 + out};
}
// A rectangle's outline reaches w / 2 beyond the box.
inline Box RectReach(int x1, int y1, int x2, int y2, int w) {
  if (x1 == x2 || y1 == y2) return {};
  const int out = std::max(w, 1) / 2;
  return {std::min(x1, x2) - out, std::min(y1, y2) - out, std::max(x1, x2) - 1 + out,
          std::max(y1, y2) - 1 + out};
}

// The polar offsets trunc(r cos a) and trunc(r sin a) with the game's factor, worked out here.
inline int32_t OffX(double angle, double r, double factor = 3.1415 / 180.0) {
  return static_cast<int32_t>(r * std::cos(angle * factor));
}
inline int32_t OffY(double angle, double r, double factor = 3.1415 / 180.0) {
  return static_cast<int32_t>(r * std::sin(angle * factor));
}
