// A recording canvas keeps its calls and paints them later, in bands, on painter threads. Its
// pixels must match a canvas that painted every call at once: for every kind of call, every
// clip, pen and brush, copies from other canvases that change afterwards, copies onto itself,
// more calls than a list holds, and surfaces whose height is no whole number of bands.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"

namespace {

std::vector<Color> Pixels(const Canvas& c) {
  std::vector<Color> px;
  for (int y = 0; y < c.Height(); ++y) px.insert(px.end(), c.Row(y), c.Row(y) + c.Width());
  return px;
}

// A small generator of its own, so the scenes are the same on every machine.
struct Dice {
  uint32_t s;
  int Roll(int n) {
    s = s * 1664525u + 1013904223u;
    return static_cast<int>((s >> 8) % static_cast<uint32_t>(n));
  }
  int Between(int lo, int hi) { return lo + Roll(hi - lo + 1); }
};

// The other canvases a scene copies from: a sprite with a transparent colour, and a layer.
struct Sources {
  Canvas sprite{23, 17};
  Canvas layer;
  explicit Sources(int w, int h, Drawing layerDrawing) : layer(w, h, layerDrawing) {
    sprite.brush.color = 0x00A0FF;
    sprite.Ellipse(1, 1, 22, 16);
  }
};

// One call of every kind in turn, with random places, sizes, colours, pens and clips; some
// reach beyond the surface. The layer is drawn on between copies from it.
void Scene(Canvas& c, Sources& src, uint32_t seed, int calls) {
  Dice d{seed};
  const int w = c.Width(), h = c.Height();
  for (int i = 0; i < calls; ++i) {
    c.pen.color = 0x010101u * static_cast<Color>(d.Roll(255)) ^ 0x00FF00;
    c.pen.width = d.Roll(10) == 0 ? d.Between(5, 40) : d.Between(0, 4);
    c.brush.color = 0x030507u * static_cast<Color>(d.Roll(255));
    c.brush.style = d.Roll(4) == 0 ? BrushStyle::Clear : BrushStyle::Solid;
    c.font.color = c.pen.color ^ 0xFFFFFF;
    c.font.size = d.Between(7, 20);
    if (d.Roll(12) == 0)
      c.SetClip({d.Between(-20, w / 2), d.Between(-20, h / 2), d.Between(w / 2, w + 20), d.Between(h / 2, h + 20)});
    if (d.Roll(40) == 0) c.ResetClip();
    const int x = d.Between(-60, w + 30), y = d.Between(-60, h + 30);
    const int x2 = x + d.Between(-30, d.Roll(8) == 0 ? 400 : 60), y2 = y + d.Between(-30, d.Roll(8) == 0 ? 500 : 60);
    switch (d.Roll(13)) {
      case 0: c.Rectangle(x, y, x2, y2); break;
      case 1:
      case 2: c.Ellipse(x, y, x2, y2); break;
      case 3: c.RoundRect(x, y, x2, y2, d.Between(-20, 40), d.Between(0, 40)); break;
      case 4:
      case 5:
        c.MoveTo(x, y);
        c.LineTo(x2, y2);
        break;
      case 6: c.FillRect({x, y, x2, y2}); break;
      case 7: c.TextOut(x, y, d.Roll(2) ? "12800p." : "エナジー+3 Ab"); break;
      case 8:
        c.Draw(x, y, src.sprite, d.Roll(2) == 0, 0);
        src.sprite.SetPixel(d.Roll(23), d.Roll(17), c.pen.color);  // the copy keeps the old one
        break;
      case 9: c.StretchCopy({x, y, x2, y2}, src.sprite, {0, 0, d.Between(-5, 30), d.Between(1, 20)}); break;
      case 10:
        c.SrcPaint(x, y, d.Between(1, w), d.Between(1, h), src.layer, d.Between(-10, 40), d.Between(-10, 40));
        src.layer.brush.color = 0x10305 * static_cast<Color>(d.Roll(200));
        src.layer.Ellipse(x, y, x2, y2);  // after the copy: the copy keeps the layer as it was
        break;
      case 11:
        if (d.Roll(20) == 0) c.StretchCopy({0, 0, w, h}, c, {5, 5, w - 5, h - 5});  // onto itself
        else c.SetPixel(x, y, c.pen.color);
        break;
      default:
        if (d.Roll(30) == 0) c.Fill(c.brush.color);
        else c.Rectangle(x, y, x + 3, y + 3);
        break;
    }
  }
}

std::vector<Color> SceneWith(Drawing drawing, int w, int h, uint32_t seed, int calls) {
  Canvas c(w, h, drawing);
  Sources src(w, h, drawing);
  Scene(c, src, seed, calls);
  return Pixels(c);
}

}  // namespace

TEST(Recording, MatchesPaintingAtOnce) {
  struct Case {
    int w, h, calls;
  };
  // The play field, a height that is no whole number of bands, a wide one, and a list's
  // worth of calls and more.
  const Case cases[] = {{300, 400, 3000}, {173, 101, 2000}, {640, 37, 1500}, {300, 400, 40000}};
  for (const Case& k : cases)
    for (uint32_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(::testing::Message() << k.w << "x" << k.h << " seed " << seed);
      ASSERT_EQ(SceneWith(Drawing::Recorded, k.w, k.h, seed, k.calls),
                SceneWith(Drawing::Now, k.w, k.h, seed, k.calls));
    }
}

// A recorded copy reads its source as it was when the copy was made, even when the source
// changes or goes away before the copy is painted.
TEST(Recording, CopiesReadTheirSourceAsItWas) {
  Canvas field(40, 30, Drawing::Recorded);
  Canvas same(40, 30);
  auto layer = std::make_unique<Canvas>(40, 30, Drawing::Recorded);
  Canvas sprite(8, 8);
  for (Canvas* c : {&field, &same}) c->Fill(0x000010);
  layer->brush.color = 0x200000;
  layer->Rectangle(5, 5, 25, 20);
  sprite.brush.color = 0x003000;
  sprite.Rectangle(0, 0, 8, 8);
  Canvas layerThen = *layer;  // painted copies of the sources as the copies see them
  const Canvas spriteThen = sprite;
  field.SrcPaint(0, 0, 40, 30, *layer, 0, 0);
  field.Draw(30, 20, sprite, false, 0);
  same.SrcPaint(0, 0, 40, 30, layerThen, 0, 0);
  same.Draw(30, 20, spriteThen, false, 0);
  sprite.brush.color = 0xFFFFFF;
  sprite.Rectangle(0, 0, 8, 8);
  layer->Fill(0xFFFFFF);
  layer.reset();
  EXPECT_EQ(Pixels(field), Pixels(same));
  EXPECT_EQ(field.Pixel(10, 10), 0x200010u);
  EXPECT_EQ(field.Pixel(33, 23), 0x003000u);
}

// Copies, moves and reads of a recording canvas see every call made on it so far.
TEST(Recording, CopiesAndReadsSeeEveryCall) {
  Canvas c(20, 20, Drawing::Recorded);
  ASSERT_TRUE(c.Recording());
  c.brush.color = 0x123456;
  c.Rectangle(2, 2, 10, 10);
  const Canvas copy = c;
  EXPECT_FALSE(copy.Recording());
  EXPECT_EQ(copy.Pixel(5, 5), 0x123456u);
  c.pen.color = 0x0000FF;
  c.MoveTo(0, 15);
  c.LineTo(20, 15);
  Canvas moved = std::move(c);
  EXPECT_EQ(moved.Pixel(7, 15), 0x0000FFu);
  EXPECT_EQ(moved.Pixel(5, 5), 0x123456u);
  moved.SetRecording(true);
  moved.SetPixel(1, 1, 0xABCDEF);
  moved.SetSize(5, 5);  // new pixels black, as on any canvas
  EXPECT_EQ(moved.Pixel(1, 1), 0u);
  // A much taller picture given to a recording canvas is cut into bands anew.
  moved = Canvas(16, 2000);
  moved.brush.color = 0x00FF00;
  moved.Rectangle(0, 1900, 16, 1990);
  EXPECT_EQ(moved.Pixel(8, 1950), 0x00FF00u);
}

// More recording canvases than there are lists: the rest paint at once, alike.
TEST(Recording, ManyCanvasesAllPaint) {
  std::vector<Canvas> many;
  for (int i = 0; i < 40; ++i) many.emplace_back(16, 16, Drawing::Recorded);
  for (int i = 0; i < 40; ++i) {
    many[static_cast<size_t>(i)].brush.color = static_cast<Color>(i + 1);
    many[static_cast<size_t>(i)].Ellipse(0, 0, 16, 16);
  }
  FinishDrawing();
  for (int i = 0; i < 40; ++i) EXPECT_EQ(many[static_cast<size_t>(i)].Pixel(8, 8), static_cast<Color>(i + 1));
}
