// Canvas rules on pixels: boxes, pens, brushes, lines, transfers and clipping.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "platform/canvas.h"

namespace {

// K is also the colour of a new canvas, so in cases that do not fill first, K means nothing was
// drawn there.
constexpr Color R = 0x0000FF, B = 0xFF0000, G = 0x00FF00, K = 0x000000, W = 0xFFFFFF;

struct Expect {
  int x, y;
  Color c;
};

// Each case draws on a fresh w by h canvas and then checks only the listed pixels, mostly at the
// borders where an error of one pixel would show.
struct Case {
  const char* what;
  int w, h;
  std::function<void(Canvas&)> draw;
  std::vector<Expect> pixels;
};

// Outline and inside get different colours, so a pixel tells which of the two painted it.
void PenBrush(Canvas& c, int width, BrushStyle style = BrushStyle::Solid) {
  c.pen.color = R;
  c.pen.width = width;
  c.brush.color = B;
  c.brush.style = style;
}

TEST(Canvas, ShapesAndLinesOnPixels) {
  // Boxes include their first corner and exclude the second, so Rectangle(2, 2, 9, 9) has its
  // outline on pixels 2 and 8. A pen of 3 reaches one pixel to each side, covering 1 to 3 and 7 to
  // 9 and leaving 4 to 6 for the brush. In the same way the pen of 5 on the ellipse from 10 to 30
  // covers 8 to 12 on the left and 27 to 31 on the right.
  const Case cases[] = {
      {"rectangle includes (x1, y1), excludes (x2, y2)", 8, 8,
       [](Canvas& c) { PenBrush(c, 1); c.Rectangle(1, 1, 5, 4); },
       {{1, 1, R}, {4, 1, R}, {1, 3, R}, {4, 3, R}, {2, 2, B}, {3, 2, B},
        {5, 1, K}, {1, 4, K}, {5, 4, K}, {0, 0, K}}},
      {"inverted rectangle is normalised", 8, 8,
       [](Canvas& c) { PenBrush(c, 1); c.Rectangle(5, 4, 1, 1); },
       {{1, 1, R}, {4, 3, R}, {2, 2, B}, {5, 4, K}, {5, 1, K}}},
      {"pen width 0 draws as 1", 8, 8,
       [](Canvas& c) { PenBrush(c, 0); c.Rectangle(1, 1, 5, 4); },
       {{1, 1, R}, {4, 3, R}, {2, 2, B}, {5, 4, K}, {0, 1, K}}},
      {"pen width 3 is centred on the outline", 12, 12,
       [](Canvas& c) { PenBrush(c, 3); c.Rectangle(2, 2, 9, 9); },
       {{1, 1, R}, {9, 9, R}, {3, 3, R}, {7, 7, R}, {4, 4, B}, {6, 6, B},
        {0, 0, K}, {10, 10, K}, {10, 5, K}}},
      {"clear brush leaves the inside", 8, 8,
       [](Canvas& c) { c.Fill(G); PenBrush(c, 1, BrushStyle::Clear); c.Rectangle(1, 1, 6, 6); },
       {{1, 1, R}, {5, 5, R}, {3, 3, G}, {2, 4, G}, {6, 6, G}}},
      {"ellipse fits its box", 10, 10,
       [](Canvas& c) { PenBrush(c, 1); c.Ellipse(0, 0, 8, 8); },
       {{4, 4, B}, {0, 4, R}, {7, 4, R}, {4, 0, R}, {4, 7, R}, {8, 4, K}, {4, 8, K},
        {0, 0, K}, {7, 7, K}}},
      {"inverted ellipse is normalised", 10, 10,
       [](Canvas& c) { PenBrush(c, 1); c.Ellipse(8, 8, 0, 0); },
       {{4, 4, B}, {0, 4, R}, {7, 4, R}, {8, 4, K}, {0, 0, K}}},
      {"a 2 x 2 ellipse is a 2 x 2 dot", 6, 6,
       [](Canvas& c) { PenBrush(c, 1); c.Ellipse(2, 2, 4, 4); },
       {{2, 2, R}, {3, 3, R}, {1, 2, K}, {4, 3, K}, {3, 4, K}}},
      {"wide ellipse ring reaches past its box by half the pen", 40, 40,
       [](Canvas& c) { PenBrush(c, 5, BrushStyle::Clear); c.Ellipse(10, 10, 30, 30); },
       {{8, 20, R}, {12, 20, R}, {13, 20, K}, {7, 20, K}, {31, 20, R}, {32, 20, K}, {20, 20, K}}},
      {"empty box draws nothing", 6, 6,
       [](Canvas& c) { PenBrush(c, 1); c.Rectangle(2, 2, 2, 5); c.Ellipse(1, 3, 5, 3); },
       {{2, 2, K}, {2, 3, K}, {3, 3, K}}},
      {"line-to leaves out its end point and moves the pen", 8, 8,
       [](Canvas& c) {
         PenBrush(c, 1);
         c.MoveTo(1, 1);
         // This line leaves out (5, 1), but the next one starts there and paints it, so joined
         // strokes have no gap. Only the final end point (5, 4) stays black.
         c.LineTo(5, 1);
         c.LineTo(5, 4);
       },
       {{1, 1, R}, {4, 1, R}, {5, 1, R}, {5, 3, R}, {5, 4, K}, {0, 1, K}}},
      {"diagonal line", 8, 8,
       [](Canvas& c) { PenBrush(c, 1); c.MoveTo(0, 0); c.LineTo(3, 3); },
       {{0, 0, R}, {1, 1, R}, {2, 2, R}, {3, 3, K}, {1, 0, K}}},
      {"wide line has round ends past both points", 14, 11,
       [](Canvas& c) { PenBrush(c, 3); c.MoveTo(3, 5); c.LineTo(9, 5); },
       {{2, 5, R}, {3, 4, R}, {9, 5, R}, {10, 5, R}, {9, 6, R}, {11, 5, K}, {1, 5, K},
        {6, 3, K}, {6, 7, K}}},
      {"fill rect uses the brush and no outline", 6, 6,
       [](Canvas& c) { PenBrush(c, 1); c.FillRect({1, 1, 3, 3}); },
       {{1, 1, B}, {2, 2, B}, {3, 3, K}, {3, 1, K}}},
      {"shapes are clipped to the surface", 6, 6,
       [](Canvas& c) {
         // All three shapes run off the 6 x 6 surface, and the line starts and ends outside it.
         // The part inside must be painted as if the surface were larger.
         PenBrush(c, 4);
         c.Ellipse(-20, -20, 4, 4);
         c.Rectangle(3, 3, 100, 100);
         c.MoveTo(-50, 2);
         c.LineTo(50, 2);
       },
       {{5, 5, B}, {0, 2, R}, {5, 2, R}, {3, 3, R}}},
      {"clip rectangle limits drawing", 8, 8,
       [](Canvas& c) {
         PenBrush(c, 1);
         // The clip leaves columns and rows 2 to 4, excluding 5 like any box. The outline of the 8
         // x 8 rectangle falls outside it, so only brush colour can appear.
         c.SetClip({2, 2, 5, 5});
         c.Rectangle(0, 0, 8, 8);
         c.FillRect({0, 0, 8, 8});
       },
       {{1, 1, K}, {2, 2, B}, {4, 4, B}, {5, 5, K}, {0, 0, K}}},
  };
  for (const Case& k : cases) {
    Canvas c(k.w, k.h);
    k.draw(c);
    for (const Expect& e : k.pixels)
      EXPECT_EQ(c.Pixel(e.x, e.y), e.c) << k.what << " at " << e.x << "," << e.y;
  }
}

TEST(Canvas, OutlineIsClosedAndSymmetric) {
  // A one-pixel ring: every row and column crossing the inside meets the pen on both sides,
  // and the picture is mirror-symmetric like the box.
  for (int size : {3, 5, 8, 13, 40}) {
    // A margin of one pixel surrounds the ring. It makes size + 1 - x the mirror of x, and leaves
    // room for the x - 1 and y - 1 lookups below.
    Canvas c(size + 2, size + 2);
    PenBrush(c, 1);
    c.Ellipse(1, 1, size + 1, size + 1);
    for (int y = 0; y < size + 2; ++y)
      for (int x = 0; x < size + 2; ++x) {
        EXPECT_EQ(c.Pixel(x, y), c.Pixel(size + 1 - x, y)) << size << ": " << x << "," << y;
        // The box is square, so swapping x and y must give the same picture. Together with the
        // left-right mirror this also covers top against bottom.
        EXPECT_EQ(c.Pixel(x, y), c.Pixel(y, x)) << size << ": " << x << "," << y;
        if (c.Pixel(x, y) == B) {
          // An inside pixel touching black would mean a hole in the ring. Looking left and up is
          // enough, since the symmetry checks carry the result over to the other sides.
          EXPECT_NE(c.Pixel(x - 1, y), K) << size;
          EXPECT_NE(c.Pixel(x, y - 1), K) << size;
        }
      }
  }
}

// The drawing calls must leave pen and brush as they were set, so a caller can style once and draw
// several shapes.
TEST(Canvas, StatePersistsBetweenCalls) {
  Canvas c(10, 10);
  c.pen.color = G;
  c.pen.width = 2;
  c.brush.style = BrushStyle::Clear;
  c.Rectangle(0, 0, 4, 4);
  c.Ellipse(4, 4, 9, 9);
  EXPECT_EQ(c.pen.width, 2);
  EXPECT_EQ(c.brush.style, BrushStyle::Clear);
  EXPECT_EQ(c.Pixel(6, 6), K);  // the ellipse's inside stays unfilled
}

TEST(Canvas, SrcPaintOrsAndClips) {
  Canvas dst(4, 4), src(4, 4);
  dst.Fill(0x000F0F);
  src.Fill(0x00F0F0);
  src.SetPixel(1, 1, K);
  dst.SrcPaint(0, 0, 4, 4, src, 0, 0);
  // 0x000F0F | 0x00F0F0 = 0x00FFFF.
  EXPECT_EQ(dst.Pixel(0, 0), 0x00FFFFu);
  EXPECT_EQ(dst.Pixel(1, 1), 0x000F0Fu);  // black source changes nothing
  // Offsets reaching outside both surfaces: only the overlap changes, nothing out of memory.
  Canvas d2(4, 4);
  src.Fill(W);
  // Target (2, -1) lines up with source (-1, 0), so target column 2 reads source column -1 and
  // changes nothing, while (3, 0) reads (0, 1), which is white. The 10 x 10 size is cut to what
  // both surfaces hold.
  d2.SrcPaint(2, -1, 10, 10, src, -1, 0);
  EXPECT_EQ(d2.Pixel(2, 0), K);  // from source column -1, outside
  EXPECT_EQ(d2.Pixel(3, 0), W);
  EXPECT_EQ(d2.Pixel(1, 0), K);
  // Adding the size to this start would overflow an int. Nothing is checked afterwards: the call
  // only has to return without touching memory outside.
  d2.SrcPaint(INT_MAX - 1, INT_MIN + 1, INT_MAX, INT_MAX, src, INT_MIN, 0);
}

TEST(Canvas, DrawSkipsTheTransparentColour) {
  Canvas pic(2, 2);
  pic.SetPixel(0, 0, R);
  pic.SetPixel(1, 0, K);
  pic.SetPixel(0, 1, G);  // bottom-left
  pic.SetPixel(1, 1, B);
  // Over a white target, W in the table means the pixel was skipped. Fixed mode skips black here,
  // without the test setting a colour. Automatic takes the bottom-left pixel, so G disappears and
  // black is drawn.
  struct {
    const char* what;
    bool transparent;
    TransparentMode mode;
    Color expect[4];  // (0,0) (1,0) (0,1) (1,1) drawn over white
  } cases[] = {
      {"opaque", false, TransparentMode::Fixed, {R, K, G, B}},
      {"black", true, TransparentMode::Fixed, {R, W, G, B}},
      {"bottom-left", true, TransparentMode::Automatic, {R, K, W, B}},
  };
  for (const auto& k : cases) {
    Bitmap bmp;
    bmp.canvas = pic;
    bmp.transparent = k.transparent;
    bmp.mode = k.mode;
    Canvas dst(4, 4);
    dst.Fill(W);
    bmp.DrawOn(dst, 1, 1);
    EXPECT_EQ(dst.Pixel(1, 1), k.expect[0]) << k.what;
    EXPECT_EQ(dst.Pixel(2, 1), k.expect[1]) << k.what;
    EXPECT_EQ(dst.Pixel(1, 2), k.expect[2]) << k.what;
    EXPECT_EQ(dst.Pixel(2, 2), k.expect[3]) << k.what;
    EXPECT_EQ(dst.Pixel(0, 0), W) << k.what;
    bmp.DrawOn(dst, -1, 3);  // partly outside: clipped
    // These last two draws come after the checks, on a target about to be discarded, so they only
    // test that far offsets do no harm.
    bmp.DrawOn(dst, INT_MAX, INT_MIN);
  }
  // A bitmap that was never given a picture draws nothing, and the target stays black.
  Bitmap empty;
  Canvas dst(2, 2);
  empty.DrawOn(dst, 0, 0);
  EXPECT_EQ(dst.Pixel(0, 0), K);
}

TEST(Canvas, StretchCopyIsNearestAndReadsBlackOutside) {
  Canvas src(4, 4);
  src.Fill(W);
  src.SetPixel(0, 0, R);
  // Doubling: each source pixel becomes a 2 x 2 block.
  Canvas big(8, 8);
  // Target pixel x reads source pixel x / 2, so (1, 1) still reads (0, 0) and (2, 0) reads (1, 0).
  big.StretchCopy({0, 0, 8, 8}, src, {0, 0, 4, 4});
  EXPECT_EQ(big.Pixel(0, 0), R);
  EXPECT_EQ(big.Pixel(1, 1), R);
  EXPECT_EQ(big.Pixel(2, 0), W);
  EXPECT_EQ(big.Pixel(7, 7), W);
  // A source reaching outside the surface reads black there.
  Canvas out(4, 4);
  out.Fill(G);
  // The sizes match, so this is a plain shift: (2, 2) reads source (0, 0), which is R, and (3, 3)
  // reads (1, 1). The green under the outside part is overwritten with black, not kept.
  out.StretchCopy({0, 0, 4, 4}, src, {-2, -2, 2, 2});
  EXPECT_EQ(out.Pixel(0, 0), K);
  EXPECT_EQ(out.Pixel(1, 3), K);
  EXPECT_EQ(out.Pixel(2, 2), R);
  EXPECT_EQ(out.Pixel(3, 3), W);
  // Absurd rectangles never read or write out of memory.
  out.StretchCopy({-5, -5, 100, 100}, src, {INT_MIN, INT_MIN, INT_MAX, INT_MAX});
  // The source is zero pixels wide, so there is nothing to scale from, and the call must cope with
  // that.
  out.StretchCopy({0, 0, 4, 4}, src, {0, 0, 0, 4});
}

TEST(Canvas, StretchCopyOntoItselfZoomsFromTheOriginal) {
  // The zoom transition copies a middle part of the field onto the whole field.
  Canvas c(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) c.SetPixel(x, y, static_cast<Color>(y * 4 + x));
  // The source is the 2 x 2 block holding 5, 6, 9 and 10, each pixel becoming a 2 x 2 block. So
  // (2, 0) reads (2, 1), which is 1 * 4 + 2 = 6, and (3, 3) reads (2, 2), which is 10.
  c.StretchCopy({0, 0, 4, 4}, c, {1, 1, 3, 3});
  EXPECT_EQ(c.Pixel(0, 0), 5u);
  EXPECT_EQ(c.Pixel(1, 1), 5u);
  EXPECT_EQ(c.Pixel(2, 0), 6u);
  EXPECT_EQ(c.Pixel(3, 3), 10u);
}

// A copy onto itself reads only part of the surface; it must act as a copy from a snapshot
// taken before, at every zoom step, mirrored, reaching outside and under a clip.
TEST(Canvas, CopiesOntoItselfActAsCopiesFromASnapshot) {
  // One row feeds all three operations. SrcPaint takes src.x2 and src.y2 as a width and a height,
  // and Draw uses only the top-left corner of dst.
  struct Copy {
    Rect dst, src, clip;
  };
  const Rect all{0, 0, 30, 40};
  // The rows include a 2 x 2 source blown up to the whole surface, swapped corners that mirror the
  // copy, sources wholly above or to the right of the surface, and a clip only one row high.
  const Copy copies[] = {
      {all, {14, 19, 16, 21}, all},   {all, {5, 5, 25, 35}, all},     {all, {0, 0, 30, 40}, all},
      {all, {-5, -5, 35, 45}, all},   {all, {25, 35, 5, 5}, all},     {{30, 0, 0, 40}, {3, 3, 27, 37}, all},
      {all, {10, -20, 20, -2}, all},  {all, {40, 5, 50, 9}, all},     {all, {5, 5, 25, 35}, {3, 7, 21, 30}},
      {{-6, 4, 24, 44}, {2, 1, 9, 8}, {0, 11, 30, 12}}, {{8, 3, 20, 9}, {0, 0, 30, 40}, all},
  };
  for (const Copy& k : copies) {
    Canvas c(30, 40);
    // Every pixel gets its own value, as x stays below 64, and the + 1 keeps any from being black.
    // A pixel read from the wrong place therefore always shows.
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 30; ++x) c.SetPixel(x, y, static_cast<Color>(y * 64 + x + 1));
    // Set before c is copied, so the canvases for the actual and the expected result start from
    // the same state.
    c.SetClip(k.clip);
    const Canvas snapshot = c;
    Canvas stretched = c, painted = c, drawn = c;
    stretched.StretchCopy(k.dst, stretched, k.src);
    painted.SrcPaint(k.dst.x1, k.dst.y1, k.src.x2, k.src.y2, painted, k.src.x1, k.src.y1);
    // Colour 70 is the pixel (5, 1), 64 + 5 + 1, so the transparent draw really has one pixel to
    // skip.
    drawn.Draw(k.dst.x1, k.dst.y1, drawn, true, 70);
    Canvas expected[3] = {c, c, c};
    expected[0].StretchCopy(k.dst, snapshot, k.src);
    expected[1].SrcPaint(k.dst.x1, k.dst.y1, k.src.x2, k.src.y2, snapshot, k.src.x1, k.src.y1);
    expected[2].Draw(k.dst.x1, k.dst.y1, snapshot, true, 70);
    // Collects 1200 pixels of three canvases into one flag, so a fault gives one message naming
    // the rectangles instead of thousands.
    bool same = true;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 30; ++x)
        same = same && stretched.Pixel(x, y) == expected[0].Pixel(x, y) &&
               painted.Pixel(x, y) == expected[1].Pixel(x, y) && drawn.Pixel(x, y) == expected[2].Pixel(x, y);
    EXPECT_TRUE(same) << "from " << k.src.x1 << "," << k.src.y1 << "," << k.src.x2 << "," << k.src.y2
                      << " onto " << k.dst.x1 << "," << k.dst.y1 << "," << k.dst.x2 << "," << k.dst.y2;
  }
}

TEST(Canvas, FarCoordinatesStaySafe) {
  Canvas c(8, 8);
  PenBrush(c, 3);
  // The width of this box does not fit in an int. The surface lies deep inside it, so the centre
  // must come out in the brush colour.
  c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(c.Pixel(4, 4), B);
  c.Ellipse(INT_MAX, INT_MAX, INT_MIN, 0);
  c.MoveTo(INT_MIN, INT_MIN);
  c.LineTo(INT_MAX, INT_MAX);
  EXPECT_EQ(c.Pixel(4, 4), R);  // the diagonal crosses the surface
  c.pen.width = 1;
  // The line is 4000000000 pixels long, more than an int can hold, yet row 3 must still be painted
  // from the left edge.
  c.MoveTo(-2000000000, 3);
  c.LineTo(2000000000, 3);
  EXPECT_EQ(c.Pixel(0, 3), R);
  // The pen moves to the point asked for, not to where the line was clipped.
  EXPECT_EQ(c.penX, 2000000000);
  // A pen far wider than the surface only has to finish. Its pixels are not checked.
  c.pen.width = 100000;
  c.MoveTo(0, 0);
  c.LineTo(1, 1);
}

}  // namespace

// Every way of writing pixels moves the stamp on, so a viewer never keeps a stale picture.
TEST(CanvasStamp, EveryWriteMovesItOn) {
  Canvas src(8, 8);
  src.Fill(0x123456);
  struct Case {
    const char* name;
    std::function<void(Canvas&)> write;
  };
  // The Row case writes through a plain pointer, which the canvas cannot watch, so asking for a
  // writable row has to move the stamp by itself. The copy and move cases take over another
  // canvas, so stamps must differ between canvases too: a count starting from the same number in
  // each could match the old value.
  const Case cases[] = {
      {"SetPixel", [](Canvas& c) { c.SetPixel(1, 1, 0xFF); }},
      {"Fill", [](Canvas& c) { c.Fill(0xFF); }},
      {"FillRect", [](Canvas& c) { c.FillRect({0, 0, 4, 4}); }},
      {"Rectangle", [](Canvas& c) { c.Rectangle(1, 1, 9, 9); }},
      {"Ellipse", [](Canvas& c) { c.Ellipse(1, 1, 9, 9); }},
      {"RoundRect", [](Canvas& c) { c.RoundRect(1, 1, 12, 12, 4, 4); }},
      {"LineTo", [](Canvas& c) { c.LineTo(10, 10); }},
      {"wide LineTo", [](Canvas& c) { c.pen.width = 5; c.LineTo(10, 10); }},
      {"TextOut", [](Canvas& c) { c.TextOut(1, 1, "Ag"); }},
      {"Draw", [&](Canvas& c) { c.Draw(2, 2, src); }},
      {"StretchCopy", [&](Canvas& c) { c.StretchCopy({0, 0, 16, 16}, src, {0, 0, 8, 8}); }},
      {"SrcPaint", [&](Canvas& c) { c.SrcPaint(0, 0, 8, 8, src, 0, 0); }},
      {"Row", [](Canvas& c) { c.Row(3)[3] = 0xFF; }},
      {"SetSize", [](Canvas& c) { c.SetSize(20, 20); }},
      {"copy", [&](Canvas& c) { c = src; }},
      {"move", [](Canvas& c) { c = Canvas(4, 4); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas c(16, 16);
    // Taken from a fresh canvas for each case, so one way of writing cannot hide that another
    // leaves the stamp alone. Only a difference is required, not a particular step.
    const uint64_t before = c.Stamp();
    k.write(c);
    EXPECT_NE(c.Stamp(), before);
  }
}
