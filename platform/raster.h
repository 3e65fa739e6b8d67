// Small pieces shared by the canvas's shapes and lines: the pen width rule and the pixel fill.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/canvas.h"

// The drawing code's own way to the pixels.
struct CanvasRows {
  static Color* At(Canvas& c, int y) { return c.At(y); }
  static Color* AtRows(Canvas& c, int y0, int y1) { return c.AtRows(y0, y1); }
  // True when the box (x1, y1) - (x2, y2) covers the whole surface and the clip lets all of it
  // be drawn: painting it in one colour is a whole fill.
  static bool Whole(const Canvas& c, int x1, int y1, int x2, int y2) {
    return x1 <= 0 && y1 <= 0 && x2 >= c.Width() && y2 >= c.Height() &&
           c.Clip() == Rect{0, 0, c.Width(), c.Height()};
  }
};

constexpr int kMaxPen = 255;  // wider pens draw at this width

// Width 0 (or less) draws as 1.
inline int PenWidth(int w) { return w <= 0 ? 1 : (w > kMaxPen ? kMaxPen : w); }

// Sets the pixels [p, end) to c, four at a time: a span of four or more ends with one store
// that overlaps the one before it, and one of up to three takes three overlapping stores, so
// short spans (most of a frame's) cost a store or two.
typedef uint32_t PixelQuad __attribute__((vector_size(16)));

inline void FillPixels(uint32_t* p, uint32_t* end, uint32_t c) {
  const ptrdiff_t n = end - p;
  if (n < 4) {
    if (n > 0) p[0] = p[n / 2] = p[n - 1] = c;
    return;
  }
  const PixelQuad q = {c, c, c, c};
  for (; end - p > 8; p += 8) {
    std::memcpy(p, &q, sizeof q);
    std::memcpy(p + 4, &q, sizeof q);
  }
  if (end - p > 4) std::memcpy(p, &q, sizeof q);
  std::memcpy(end - 4, &q, sizeof q);
}

// ORs n source pixels into the destination (the two may not overlap).
inline void OrPixels(uint32_t* out, const uint32_t* in, int64_t n) {
  int64_t i = 0;
  for (; n - i >= 4; i += 4) {
    PixelQuad a, b;
    std::memcpy(&a, out + i, sizeof a);
    std::memcpy(&b, in + i, sizeof b);
    a |= b;
    std::memcpy(out + i, &a, sizeof a);
  }
  for (; i < n; ++i) out[i] |= in[i];
}
