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

// A source picture of random colours, a third of them black.
Canvas Pattern() {
  Canvas src(31, 23);
  Mix pattern{9};
  for (int y = 0; y < src.Height(); ++y)
    for (int x = 0; x < src.Width(); ++x) src.SetPixel(x, y, pattern.OneIn(3) ? 0 : pattern.Next() & 0xFFFFFF);
  return src;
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
  const Canvas src = Pattern();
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

namespace {

// One drawing of a random kind: every way the canvas writes its pixels.
void AnyDrawing(Mix& m, Canvas& c, const Canvas& src) {
  int x1, y1, x2, y2;
  Box(m, c, x1, y1, x2, y2);
  switch (m.In(0, 10)) {
    case 0: c.Rectangle(x1, y1, x2, y2); break;
    case 1: c.Ellipse(x1, y1, x2, y2); break;
    case 2: c.RoundRect(x1, y1, x2, y2, m.In(0, 30), m.In(0, 30)); break;
    case 3: c.FillRect({x1, y1, x2, y2}); break;
    case 4:
      c.MoveTo(x1, y1);
      c.LineTo(x2, y2);
      break;
    case 5:
      c.font.size = m.In(6, 30);
      c.font.style = static_cast<uint8_t>(m.In(0, 3));
      c.font.color = m.Next() & 0xFFFFFF;
      if (m.OneIn(2)) c.TextOut(x1 % 120, y1 % 90, "Ab＊スピリット");
      else c.TextOutCentred(x1 % 120, y1 % 90, "＊");
      break;
    case 6: c.Draw(x1 % 120, y1 % 90, m.OneIn(4) ? c : src, m.OneIn(2), 0); break;
    case 7: c.StretchCopy({x1, y1, x2, y2}, m.OneIn(4) ? c : src, {0, 0, m.In(1, 40), m.In(1, 30)}); break;
    case 8: c.SrcPaint(x1 % 120, y1 % 90, m.In(0, 60), m.In(0, 60), m.OneIn(4) ? c : src, 0, 0); break;
    case 9: c.SetPixel(m.In(-2, c.Width()), m.In(-2, c.Height()), m.Next() & 0xFFFFFF); break;
    default: {  // a small shape inside the surface, as bullets and sparks are
      const int x = m.In(0, c.Width() - 14), y = m.In(0, c.Height() - 14), s = m.In(1, 12);
      if (m.OneIn(2)) c.Ellipse(x, y, x + s, y + s);
      else c.Rectangle(x, y, x + s, y + s);
    }
  }
}

bool AllOf(const Canvas& c, Color col) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.Pixel(x, y) != col) return false;
  return true;
}

}  // namespace

// A whole fill redoes only the rows written since the last one, so every way of drawing must
// count the rows it writes, or the fill leaves its pixels behind.
TEST(WholeFill, ClearsWhateverWasDrawnSince) {
  const Canvas src = Pattern();
  Mix m{11};
  Canvas c(97, 73);
  Color plain = 0;
  for (int i = 0; i < 3000; ++i) {
    if (m.OneIn(10)) plain = m.OneIn(2) ? 0 : m.Next() & 0xFFFFFF;
    c.Fill(plain);
    for (int k = m.In(1, 3); k > 0; --k) {
      Style(m, c);
      AnyDrawing(m, c, src);
    }
    Canvas copy = m.OneIn(5) ? c : Canvas();  // a copy keeps the record of rows written
    Canvas& filled = copy.Empty() ? c : copy;
    filled.Fill(plain);
    ASSERT_TRUE(AllOf(filled, plain)) << "step " << i;
  }
}

// A one-colour rectangle over the whole surface is drawn as a whole fill: its pixels are those
// of the same rectangle on a larger surface, whatever the pen, and the clip still holds.
TEST(WholeFill, ARectangleOverTheSurfaceDrawsAsAnyRectangle) {
  const Canvas src = Pattern();
  for (int pen : {-3, 0, 1, 2, 3, 7, 8, 40, 1000})
    for (int grow : {0, 1, 25}) {
      SCOPED_TRACE("pen " + std::to_string(pen) + ", " + std::to_string(grow) + " beyond");
      Mix m{static_cast<uint64_t>(pen * 31 + grow + 100)};
      Canvas c(60, 40), big(100, 80);
      for (Canvas* s : {&c, &big}) {
        s->Draw(m.In(0, 30), m.In(0, 20), src);
        s->pen.width = pen;
        s->pen.color = s->brush.color = 0x123456;
      }
      c.Rectangle(-grow, -grow, 60 + grow, 40 + grow);
      big.Rectangle(20 - grow, 20 - grow, 80 + grow, 60 + grow);
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ(c.Pixel(x, y), big.Pixel(x + 20, y + 20)) << x << "," << y;
      c.SetClip({5, 5, 30, 30});
      c.pen.color = c.brush.color = 0x00FF00;
      c.Rectangle(0, 0, 60, 40);
      EXPECT_EQ(c.Pixel(4, 4), 0x123456u);
      EXPECT_EQ(c.Pixel(5, 5), 0x00FF00u);
    }
}

// OR-ing a layer onto the field passes over the layer's rows still black from its fill; every
// other row is OR-ed in whole.
TEST(WholeFill, AnOrOfALayerKeepsEveryWrittenRow) {
  const Canvas src = Pattern();
  Mix m{12};
  for (int i = 0; i < 300; ++i) {
    Canvas layer(97, 73), field(97, 73);
    field.Draw(m.In(-20, 90), m.In(-20, 70), src);
    layer.Fill(m.OneIn(4) ? 0x000010 : 0);
    layer.Fill(0);
    for (int k = m.In(0, 4); k > 0; --k) {
      Style(m, layer);
      AnyDrawing(m, layer, src);
    }
    Canvas want = field;
    for (int y = 0; y < 73; ++y)
      for (int x = 0; x < 97; ++x) want.SetPixel(x, y, field.Pixel(x, y) | layer.Pixel(x, y));
    field.SrcPaint(0, 0, 97, 73, layer, 0, 0);
    for (int y = 0; y < 73; ++y)
      for (int x = 0; x < 97; ++x) ASSERT_EQ(field.Pixel(x, y), want.Pixel(x, y)) << i << ": " << x << "," << y;
  }
}

// A fill of the colour already filled, with nothing written since, changes nothing, not even the
// stamp; any write in between, or another colour, makes it a change. A FillRect over the whole
// surface is such a fill.
TEST(WholeFill, AFillThatChangesNoPixelKeepsTheStamp) {
  Canvas c(40, 30);
  uint64_t stamp = c.Stamp();
  c.Fill(0);
  EXPECT_EQ(c.Stamp(), stamp);
  c.brush.color = 0;
  c.FillRect({-1, -1, 41, 31});
  EXPECT_EQ(c.Stamp(), stamp);
  c.SetPixel(3, 29, 0x00FF00);
  c.Fill(0);
  EXPECT_NE(c.Stamp(), stamp);
  EXPECT_EQ(c.Pixel(3, 29), 0u);
  stamp = c.Stamp();
  c.brush.color = 0x0000FF;
  c.FillRect({0, 0, 40, 30});
  EXPECT_NE(c.Stamp(), stamp);
  EXPECT_EQ(c.Pixel(39, 29), 0x0000FFu);
  stamp = c.Stamp();
  c.SetClip({0, 0, 20, 30});  // a clipped fill is a drawing, not a whole fill
  c.brush.color = 0;
  c.FillRect({0, 0, 40, 30});
  EXPECT_EQ(c.Pixel(19, 5), 0u);
  EXPECT_EQ(c.Pixel(20, 5), 0x0000FFu);
  EXPECT_NE(c.Stamp(), stamp);
}
