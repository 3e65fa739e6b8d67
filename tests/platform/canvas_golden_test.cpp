// Pixel fingerprints of many random shapes, lines and transfers: any change to how the canvas
// rasterises (spans, pens, clipping, far-away coordinates) shows up as a different hash.
// The hashes were taken from the straightforward floating-point rasteriser.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "platform/canvas.h"

namespace {

// a + b with two's-complement wrap-around, defined for every pair.
int Wrapped(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}


// A small fixed generator, so the scenes are the same on every machine.
struct Mix {
  uint64_t s;
  uint32_t Next() {
    s += 0x9E3779B97F4A7C15ull;
    uint64_t z = s;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
  }
  int In(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
  bool OneIn(int n) { return Next() % static_cast<uint32_t>(n) == 0; }
};

// FNV-1a over every pixel, continuing from h.
uint64_t Hash(const Canvas& c, uint64_t h = 1469598103934665603ull) {
  for (int y = 0; y < c.Height(); ++y)
    for (const Color* p = c.Row(y); p != c.Row(y) + c.Width(); ++p) {
      h ^= *p;
      h *= 1099511628211ull;
    }
  return h;
}

// A coordinate near the surface of extent n, now and then far away or at the int limits.
int Coord(Mix& m, int n) {
  switch (m.In(0, 19)) {
    case 0: return m.OneIn(2) ? INT_MIN : INT_MAX;
    case 1: return m.In(-100000, 100000);
    case 2: return m.OneIn(2) ? INT_MIN + m.In(0, 3) : INT_MAX - m.In(0, 3);
    default: return m.In(-12, n + 12);
  }
}

// Random pen, brush and clip for the next shape.
void Style(Mix& m, Canvas& c) {
  c.pen.color = m.Next() & 0xFFFFFF;
  c.pen.width = m.OneIn(12) ? m.In(9, 40) : m.In(0, 8);
  if (m.OneIn(40)) c.pen.width = m.OneIn(2) ? -3 : 1000;
  c.brush.color = m.Next() & 0xFFFFFF;
  c.brush.style = m.OneIn(4) ? BrushStyle::Clear : BrushStyle::Solid;
  if (m.OneIn(5)) {
    c.SetClip({m.In(-5, c.Width() / 2), m.In(-5, c.Height() / 2), m.In(c.Width() / 2, c.Width() + 5),
               m.In(c.Height() / 2, c.Height() + 5)});
  } else {
    c.ResetClip();
  }
}

// A box of a random kind: small, near the surface, around an edge, or at far coordinates.
void Box(Mix& m, const Canvas& c, int& x1, int& y1, int& x2, int& y2) {
  if (m.OneIn(3)) {  // small, the size of bullets and sparks
    x1 = m.In(-8, c.Width() + 4);
    y1 = m.In(-8, c.Height() + 4);
    x2 = x1 + m.In(-3, 12);
    y2 = y1 + m.In(-3, 12);
    return;
  }
  x1 = Coord(m, c.Width());
  y1 = Coord(m, c.Height());
  x2 = Coord(m, c.Width());
  y2 = Coord(m, c.Height());
}

// The surface is hashed after every step, so a later shape never hides an earlier fault.
template <typename Draw>
uint64_t Scene(uint64_t seed, int count, Draw draw) {
  Mix m{seed};
  Canvas c(97, 73);
  uint64_t h = Hash(c);
  for (int i = 0; i < count; ++i) {
    Style(m, c);
    draw(m, c);
    h = Hash(c, h);
  }
  return h;
}

TEST(CanvasGolden, RectanglesEllipsesAndRoundBoxes) {
  const uint64_t rects = Scene(1, 400, [](Mix& m, Canvas& c) {
    int x1, y1, x2, y2;
    Box(m, c, x1, y1, x2, y2);
    c.Rectangle(x1, y1, x2, y2);
  });
  const uint64_t ellipses = Scene(2, 600, [](Mix& m, Canvas& c) {
    int x1, y1, x2, y2;
    Box(m, c, x1, y1, x2, y2);
    c.Ellipse(x1, y1, x2, y2);
  });
  const uint64_t rounds = Scene(3, 300, [](Mix& m, Canvas& c) {
    int x1, y1, x2, y2;
    Box(m, c, x1, y1, x2, y2);
    const int eh = m.In(-4, 30);  // drawn in this order when the hashes were taken
    const int ew = m.In(-4, 30);
    c.RoundRect(x1, y1, x2, y2, ew, eh);
  });
  const uint64_t fills = Scene(4, 300, [](Mix& m, Canvas& c) {
    int x1, y1, x2, y2;
    Box(m, c, x1, y1, x2, y2);
    c.FillRect({x1, y1, x2, y2});
  });
  EXPECT_EQ(rects, 16573689688491946755ull);
  EXPECT_EQ(ellipses, 10297151436204371105ull);
  EXPECT_EQ(rounds, 4441417439002065095ull);
  EXPECT_EQ(fills, 4350123604352125667ull);
}

TEST(CanvasGolden, ThinAndWideLines) {
  auto lines = [](bool wide) {
    return [wide](Mix& m, Canvas& c) {
      if (!wide) c.pen.width = m.In(0, 1);
      if (m.OneIn(3)) {  // short strokes, as sparks and lightning draw them
        const int x = m.In(-10, c.Width() + 10), y = m.In(-10, c.Height() + 10);
        c.MoveTo(x, y);
        const int dy = m.In(-12, 12);
        const int dx = m.In(-12, 12);
        c.LineTo(x + dx, y + dy);
      } else {
        const int y0 = Coord(m, c.Height());
        const int x0 = Coord(m, c.Width());
        c.MoveTo(x0, y0);
        const int y1 = Coord(m, c.Height());
        const int x1 = Coord(m, c.Width());
        c.LineTo(x1, y1);
      }
      if (m.OneIn(4)) {  // a joined stroke; the pen may sit at the ends of int, so wrap on purpose
        const int dy = m.In(-20, 20);  // drawn in this order when the hashes were taken
        const int dx = m.In(-20, 20);
        c.LineTo(Wrapped(c.penX, dx), Wrapped(c.penY, dy));
      }
    };
  };
  EXPECT_EQ(Scene(5, 400, lines(false)), 9386624485326335419ull);
  EXPECT_EQ(Scene(6, 400, lines(true)), 1463501914648329928ull);
}

TEST(CanvasGolden, CopiesAndTransfers) {
  Canvas src(31, 23);
  Mix pattern{9};
  for (int y = 0; y < src.Height(); ++y)
    for (int x = 0; x < src.Width(); ++x) src.SetPixel(x, y, pattern.OneIn(3) ? 0 : pattern.Next() & 0xFFFFFF);
  const uint64_t copies = Scene(7, 200, [&src](Mix& m, Canvas& c) {
    switch (m.In(0, 3)) {
      case 0: {
        const bool transparent = m.OneIn(2);
        const Canvas& from = m.OneIn(3) ? c : src;
        const int y = Coord(m, c.Height());
        const int x = Coord(m, c.Width());
        c.Draw(x, y, from, transparent, 0);
        break;
      }
      case 1: {
        int x1, y1, x2, y2;
        Box(m, c, x1, y1, x2, y2);
        const int a = m.In(-20, 40), b = m.In(-20, 30), d = m.In(-20, 40), e = m.In(-20, 30);
        c.StretchCopy({x1, y1, x2, y2}, m.OneIn(4) ? c : src, {a, b, d, e});
        break;
      }
      default: {
        const int sy = m.In(-20, 30), sx = m.In(-20, 40);
        const Canvas& from = m.OneIn(4) ? c : src;
        const int h = m.In(-2, 60), w = m.In(-2, 60);
        const int y = Coord(m, c.Height());
        const int x = Coord(m, c.Width());
        c.SrcPaint(x, y, w, h, from, sx, sy);
        break;
      }
    }
  });
  EXPECT_EQ(copies, 6095338758134618784ull);
}

}  // namespace
