// The sharp scale: client pixels stay flat squares with blended seams only, an exact whole
// scale gives the same pixels as nearest neighbour, and the borders are black.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl_host.h"
#include "platform/sharp_scale.h"

namespace {

TEST(SharpTaps, FlatPixelsAndBlendedSeams) {
  struct Case {
    int out, src, k;
    std::vector<SharpTap> taps;
  };
  const Case cases[] = {
      // Twice, exactly: every output pixel is one source pixel.
      {4, 2, 2, {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 0}}},
      // 1.5 times through twice: the middle output pixel straddles the seam, half and half.
      {3, 2, 2, {{0, 0, 0}, {0, 1, 128}, {1, 1, 0}}},
      // Shrunk to half: the smoothing blends neighbours.
      {2, 4, 1, {{0, 1, 128}, {2, 3, 128}}},
  };
  for (const Case& c : cases) {
    std::vector<SharpTap> taps;
    SharpTaps(c.out, c.src, c.k, taps);
    ASSERT_EQ(taps.size(), c.taps.size());
    for (size_t i = 0; i < taps.size(); ++i) {
      EXPECT_EQ(taps[i].a, c.taps[i].a) << c.out << "/" << c.src << " at " << i;
      EXPECT_EQ(taps[i].b, c.taps[i].b) << c.out << "/" << c.src << " at " << i;
      EXPECT_EQ(taps[i].w, c.taps[i].w) << c.out << "/" << c.src << " at " << i;
    }
  }
}

TEST(SharpTaps, At768LinesHalfTheRowsAreFlatAndSeamsBlendOnlyNeighbours) {
  std::vector<SharpTap> taps;
  SharpTaps(768, 453, 2, taps);
  int flat = 0;
  for (const SharpTap& t : taps) {
    ASSERT_TRUE(t.b == t.a || t.b == t.a + 1) << t.a << " " << t.b;
    ASSERT_EQ(t.w == 0, t.a == t.b);
    flat += t.w == 0;
  }
  EXPECT_GT(flat, 768 * 2 / 5);  // nearest to twice first keeps the pixels' insides flat
  EXPECT_EQ(taps.front().a, 0);
  EXPECT_EQ(taps.back().b, 452);
}

TEST(SharpScaler, AtAWholeScaleItMatchesNearestNeighbour) {
  Canvas src(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) src.SetPixel(x, y, static_cast<Color>(0x102030 * (x + 5 * y + 1)) & 0xFFFFFF);
  ClientView v = ClientView::Fit(14, 8, 5, 3);  // twice, letterboxed
  std::vector<uint32_t> nearest(14 * 8), sharp(14 * 8);
  BlitScaled(src, v, nearest.data(), 14, 8, 14, true, 0xFF000000);
  v.filter = ScaleFilter::Sharp;
  v.prescale = 2;
  SharpScaler().Draw(src, v, sharp.data(), 14, 8, 14, true, 0xFF000000);
  EXPECT_EQ(sharp, nearest);
}

TEST(SharpScaler, FillsTheHeightOfA768LineScreen) {
  Canvas src(481, 453);
  for (int y = 0; y < 453; ++y)
    for (int x = 0; x < 481; ++x) src.SetPixel(x, y, (x + y) % 2 ? 0xFFFFFF : 0x000080);
  const ClientView v = ClientView::Fit(1024, 768, 481, 453);
  std::vector<uint32_t> out(1024 * 768, 0xDEADBEEF);
  SharpScaler().Draw(src, v, out.data(), 1024, 768, 1024, false, 0);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      const uint32_t p = out[static_cast<size_t>(y) * 1024 + x];
      if (x < v.x || x >= v.x + v.w) {
        ASSERT_EQ(p, 0u) << x << "," << y;  // the borders
        continue;
      }
      // Inside, only the picture's two colours and blends of them: no other colour appears.
      const uint32_t r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
      ASSERT_EQ(g, b) << x << "," << y;
      ASSERT_GE(r, g) << x << "," << y;
    }
  }
  EXPECT_EQ(v.h, 768);
}

// Each output pixel, worked out alone: the column blend of the two rows' pixels, then the row
// blend of those, each channel (p·(256 − w) + q·w) / 256 rounded down.
uint32_t ReferencePixel(const Canvas& src, const SharpTap& tx, const SharpTap& ty, bool swap,
                        uint32_t alpha) {
  const auto mix = [](uint32_t p, uint32_t q, int w) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const uint32_t a = (p >> shift) & 0xFF, b = (q >> shift) & 0xFF;
      out |= ((a * static_cast<uint32_t>(256 - w) + b * static_cast<uint32_t>(w)) >> 8) << shift;
    }
    return out;
  };
  const uint32_t top = mix(src.Pixel(tx.a, ty.a), src.Pixel(tx.b, ty.a), tx.w);
  const uint32_t bottom = mix(src.Pixel(tx.a, ty.b), src.Pixel(tx.b, ty.b), tx.w);
  const uint32_t c = mix(top, bottom, ty.w);
  return (swap ? ((c & 0xFF) << 16) | (c & 0xFF00) | (c >> 16) : c) | alpha;
}

// Four pixels are blended at a time: every pixel of the view, whole and redrawn by odd boxes,
// is the one worked out alone, on screens that shrink from twice and that grow from it.
TEST(SharpScaler, EveryPixelIsItsTwoBlendsWorkedOutAlone) {
  Canvas src(481, 453);
  uint32_t seed = 12345;
  for (int y = 0; y < 453; ++y)
    for (int x = 0; x < 481; ++x) {
      seed = seed * 1103515245 + 12345;
      src.SetPixel(x, y, (seed >> 4) & 0xFFFFFF);
    }
  const std::pair<int, int> screens[] = {{1024, 768}, {1366, 768}, {700, 600}, {800, 600}};
  for (auto [w, h] : screens)
    for (bool swap : {false, true}) {
      SCOPED_TRACE(testing::Message() << w << "x" << h << ", swap " << swap);
      const ClientView v = ClientView::Fit(w, h, 481, 453);
      ASSERT_EQ(v.filter, ScaleFilter::Sharp);
      std::vector<SharpTap> xs, ys;
      SharpTaps(v.w, 481, v.prescale, xs);
      SharpTaps(v.h, 453, v.prescale, ys);
      std::vector<uint32_t> out(static_cast<size_t>(w) * h), boxed(out.size());
      SharpScaler scaler;
      scaler.Draw(src, v, out.data(), w, h, w, swap, 0xFF000000);
      for (int y = 0; y < v.h; ++y)
        for (int x = 0; x < v.w; ++x)
          ASSERT_EQ(out[static_cast<size_t>(v.y + y) * w + v.x + x],
                    ReferencePixel(src, xs[x], ys[y], swap, 0xFF000000))
              << "at " << x << "," << y;
      // Boxes starting on every column parity redraw the same pixels.
      boxed = out;
      for (const Rect& r : {Rect{1, 3, 170, 453}, Rect{2, 0, 9, 5}, Rect{3, 100, 301, 400}})
        scaler.DrawBox(src, v, r, boxed.data(), w, h, w, swap, 0xFF000000);
      EXPECT_EQ(boxed, out);
    }
}

// A box drawn again alone, widened by the smoothing's reach, leaves the output exactly as a
// whole redraw of the changed picture does: at 768 lines (shrunk from twice), on a screen
// it fills at 1.3 times (grown from twice), with boxes at the picture's edges, of one pixel,
// with odd edges, and the whole picture, in both channel orders.
TEST(SharpScaler, ABoxDrawnAgainGivesTheWholeRedrawsPixels) {
  Canvas before(481, 453), after(481, 453);
  for (int y = 0; y < 453; ++y)
    for (int x = 0; x < 481; ++x) before.SetPixel(x, y, static_cast<Color>(x * 0x10307 + y * 0x2B0D1) & 0xFFFFFF);
  const std::pair<int, int> screens[] = {{1024, 768}, {700, 600}};
  const Rect boxes[] = {{0, 0, 169, 453}, {0, 0, 300, 400}, {312, 12, 469, 197}, {480, 452, 481, 453},
                        {7, 5, 8, 6}, {33, 101, 34 + 65, 102 + 31}, {0, 0, 481, 453}};
  for (auto [w, h] : screens)
    for (bool swap : {false, true})
      for (const Rect& r : boxes) {
        SCOPED_TRACE(testing::Message() << w << "x" << h << ", swap " << swap << ", box " << r.x1
                                        << "," << r.y1 << "-" << r.x2 << "," << r.y2);
        const ClientView v = ClientView::Fit(w, h, 481, 453);
        ASSERT_EQ(v.filter, ScaleFilter::Sharp);
        after = before;
        for (int y = r.y1; y < r.y2; ++y)
          for (int x = r.x1; x < r.x2; ++x) after.SetPixel(x, y, ~before.Pixel(x, y) & 0xFFFFFF);
        std::vector<uint32_t> boxed(static_cast<size_t>(w) * h), whole(boxed.size());
        SharpScaler scaler;
        scaler.Draw(before, v, boxed.data(), w, h, w, swap, 0xFF000000);
        const Rect o = scaler.DrawBox(after, v, r, boxed.data(), w, h, w, swap, 0xFF000000);
        SharpScaler().Draw(after, v, whole.data(), w, h, w, swap, 0xFF000000);
        ASSERT_EQ(boxed, whole);
        // No wider than the box at the view's scale and a pixel of blend on each side.
        const double s = static_cast<double>(v.w) / 481;
        EXPECT_LE(o.x2 - o.x1, (r.x2 - r.x1) * s + 3);
        EXPECT_LE(o.y2 - o.y1, (r.y2 - r.y1) * s + 3);
      }
}

}  // namespace
