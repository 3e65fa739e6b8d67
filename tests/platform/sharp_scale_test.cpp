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
