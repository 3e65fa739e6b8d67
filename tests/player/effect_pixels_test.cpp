// Effects on pixels: which surface each kind draws on, and the explosion, the rising text,
// the lightning and the zoom drawn where and in the colours their rules give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/effects.h"
#include "player/bombs.h"
#include "player_fixture.h"

namespace {

struct Lit {
  int count = 0;
  int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;  // bounding box of the lit pixels
};

// Pixels that are not black, optionally only those of one colour.
Lit LitPixels(const Canvas& c, bool anyColour = true, Color only = 0) {
  Lit l;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const Color p = c.Pixel(x, y);
      if (p == 0 || (!anyColour && p != only)) continue;
      ++l.count;
      l.x1 = std::min(l.x1, x), l.y1 = std::min(l.y1, y);
      l.x2 = std::max(l.x2, x), l.y2 = std::max(l.y2, y);
    }
  return l;
}

void ClearAll(Game& g) {
  g.cg.Fill(0);
  g.bak.Fill(0);
  g.bak2.Fill(0);
}

struct SurfaceCase {
  int kind;
  bool cg, bak, bak2;
};

const std::vector<SurfaceCase> kSurfaces = {
    {2, false, true, false},  {3, false, true, false},  {4, false, true, false},
    {5, false, true, false},  {7, false, true, false},  {8, false, false, true},
    {9, false, false, true},  {10, false, true, false}, {11, false, true, false},
    {13, false, true, false}, {14, false, true, false}, {15, false, true, false},
    {16, false, true, true},  {17, false, true, true},  {18, true, true, false},
    {19, true, true, false},  {20, true, true, false},  {27, false, true, false},
    {28, false, true, false}, {29, false, true, false}, {33, false, true, false},
    {34, false, false, true}, {35, false, false, true},
};

class EffectSurfaces : public testing::TestWithParam<SurfaceCase> {};

TEST_P(EffectSurfaces, DrawsOnItsOwnSurfacesOnly) {
  const SurfaceCase& c = GetParam();
  PlayerGame t;
  t.P().ShipY = 390;
  SpawnEffect(t.g, 150, 150, c.kind, "123p.");
  bool cg = false, bak = false, bak2 = false;
  for (int f = 0; f < 4; ++f) {
    ClearAll(t.g);
    UpdateEffects(t.g);
    cg |= LitPixels(t.g.cg).count > 0;
    bak |= LitPixels(t.g.bak).count > 0;
    bak2 |= LitPixels(t.g.bak2).count > 0;
  }
  EXPECT_EQ(cg, c.cg);
  EXPECT_EQ(bak, c.bak);
  EXPECT_EQ(bak2, c.bak2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EffectSurfaces, testing::ValuesIn(kSurfaces),
                         [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

TEST(ExplosionPixels, RingInTheSurfacePenFirstThenTheTableColour) {
  PlayerGame t;
  t.g.bak.pen.color = 0x123456;
  SpawnEffect(t.g, 150, 200, 2);
  UpdateEffects(t.g);  // t = 2: radius 16, pen 9 wide, colour left as it was
  EXPECT_EQ(t.g.bak.Pixel(166, 200), 0x123456u);
  EXPECT_EQ(t.g.bak.Pixel(150, 184), 0x123456u);
  EXPECT_EQ(t.g.bak.Pixel(150, 160), 0u);
  for (int f = 0; f < 8; ++f) {
    t.g.bak.Fill(0);
    UpdateEffects(t.g);
  }
  // t = 10: radius 10, pen 5 wide in 0xFF3EFF; the debris keeps that width, in magenta
  // round white, and the ninth lies far out at (-30, +20).
  EXPECT_EQ(t.g.bak.Pixel(150, 210), 0xFF3EFFu);
  EXPECT_EQ(t.g.bak.Pixel(150, 190), 0xFF3EFFu);
  int debris = 0;
  for (int y = 218; y < 224; ++y)
    for (int x = 118; x < 124; ++x) {
      const Color p = t.g.bak.Pixel(x, y);
      EXPECT_TRUE(p == 0 || p == 0xFFFFFF || p == 0xFF00FF) << x << "," << y;
      debris += p != 0;
    }
  EXPECT_GT(debris, 0);
  EXPECT_EQ(t.g.bak.pen.width, 1);
  EXPECT_EQ(LitPixels(t.g.cg).count + LitPixels(t.g.bak2).count, 0);
}

// The explosions take their ring colour from the table only from t = 4 on: at t = 2 the ring
// is in whatever pen the layer had, at t = 3 in the debris pen their own first frame left.
TEST(ExplosionPixels, FirstTwoRingsKeepThePenTheLayerHad) {
  struct Case {
    int kind;
    Color debrisPen;
  };
  for (const Case c : {Case{2, 0xFF00FF}, Case{28, 0xFF0000}}) {
    PlayerGame t;
    t.g.bak.pen.color = 0x123456;
    SpawnEffect(t.g, 150, 200, c.kind);
    struct Frame {
      int radius;
      Color ring;
    };
    for (const Frame f : {Frame{16, 0x123456}, Frame{21, c.debrisPen}, Frame{24, 0xFFFFFF}}) {
      t.g.bak.Fill(0);
      UpdateEffects(t.g);
      EXPECT_EQ(t.g.bak.Pixel(150 + f.radius, 200), f.ring) << c.kind << " r " << f.radius;
      EXPECT_EQ(t.g.bak.Pixel(150 - f.radius, 200), f.ring) << c.kind << " r " << f.radius;
    }
  }
}

TEST(RisingTextPixels, OnePixelUpEachFrameInTheTableColour) {
  PlayerGame t;
  SpawnEffect(t.g, 100, 200, 4, "LV BONUS+10");
  std::vector<int> tops;
  const std::vector<Color> colours{0xBBAB91, 0xA6926F, 0x8F7B58};  // t = 2, 3, 4
  for (Color colour : colours) {
    t.g.bak.Fill(0);
    UpdateEffects(t.g);
    const Lit any = LitPixels(t.g.bak);
    const Lit coloured = LitPixels(t.g.bak, false, colour);
    ASSERT_GT(any.count, 20);
    EXPECT_EQ(coloured.count, any.count);  // clear brush: glyphs only, all in the one colour
    EXPECT_GE(any.x1, 100);
    tops.push_back(any.y1);
  }
  EXPECT_GE(tops[0], 198);
  EXPECT_LT(tops[0], 198 + 14);
  EXPECT_EQ(tops[1], tops[0] - 1);
  EXPECT_EQ(tops[2], tops[0] - 2);
}

TEST(LightningPixels, BoltJoinsTheShipToItsPointWhileYoung) {
  PlayerGame t;
  SpawnEffect(t.g, 100, 100, 7);
  for (int f = 0; f < 5; ++f) {  // t = 2 .. 6
    t.g.bak.Fill(0);
    UpdateEffects(t.g);
    const Color colour = f % 2 == 0 ? 0xFF00FF : 0x752275;
    const Lit any = LitPixels(t.g.bak);
    ASSERT_GT(any.count, 0);
    EXPECT_EQ(LitPixels(t.g.bak, false, colour).count, any.count);
    EXPECT_LE(any.y2, 300 + 2);  // from the ship at (150, 300) ...
    EXPECT_GE(any.y2, 300 - 2);
    EXPECT_LE(any.y1, 100 + 2);  // ... up to (100, 100)
    EXPECT_GE(any.y1, 100 - 3);
    EXPECT_GE(any.x1, 100 - 12);
    EXPECT_LE(any.x2, 150 + 3);
  }
  t.g.bak.Fill(0);
  UpdateEffects(t.g);  // t = 7: no more drawing
  EXPECT_EQ(LitPixels(t.g.bak).count, 0);
}

// Each cg pixel names where it came from, so the zoom's source box can be read back.
constexpr Color Code(int x, int y) { return 0x800000u | static_cast<Color>(x) | (static_cast<Color>(y) << 10); }

TEST(ZoomPixels, StretchesTheMiddleOfCgAndStripesIt) {
  struct Case {
    int frames;  // t of the frame checked = frames + 1
    int e;       // 150 - 10 t
  };
  for (const Case c : {Case{1, 130}, Case{5, 90}, Case{14, 0}}) {
    PlayerGame t;
    SpawnEffect(t.g, 150, 300, 12);
    for (int f = 0; f < c.frames; ++f) {
      for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 300; ++x) t.g.cg.SetPixel(x, y, Code(x, y));
      UpdateEffects(t.g);
    }
    const double sx = (300.0 - 2 * c.e) / 300.0, sy = (400.0 - 2 * c.e) / 400.0;
    int stripeColumns = 0, zoomColumns = 0;
    for (int x = 0; x < 300; ++x) {
      const Color top = t.g.cg.Pixel(x, 0);
      if ((top & 0x800000u) == 0) {  // a stripe: red or black, all the way down
        ++stripeColumns;
        for (int y = 0; y < 400; y += 7) ASSERT_EQ(t.g.cg.Pixel(x, y), top) << x;
        continue;
      }
      ++zoomColumns;
      for (int y = 0; y < 400; y += 7) {
        const Color p = t.g.cg.Pixel(x, y);
        const int fx = static_cast<int>(p & 0x3FF), fy = static_cast<int>((p >> 10) & 0x3FF);
        EXPECT_NEAR(fx, c.e + (x + 0.5) * sx, 1.0) << "t " << c.frames + 1;
        EXPECT_NEAR(fy, c.e + (y + 0.5) * sy, 1.0) << "t " << c.frames + 1;
      }
    }
    EXPECT_GT(stripeColumns, 0);
    EXPECT_LE(stripeColumns, 11 * 11);
    EXPECT_GT(zoomColumns, 150);
    EXPECT_EQ(LitPixels(t.g.bak).count + LitPixels(t.g.bak2).count, 0);
  }
}

TEST(ZoomPixels, LastFrameReadsBlackBeyondTheField) {
  PlayerGame t;
  SpawnEffect(t.g, 150, 300, 12);
  for (int f = 0; f < 15; ++f) {  // t = 16: source box 10 pixels past every edge
    t.g.cg.Fill(0xFFFFFF);
    UpdateEffects(t.g);
  }
  // The top rows came from above the field: black unless a red stripe crosses them.
  for (int x = 0; x < 300; ++x) {
    const Color p = t.g.cg.Pixel(x, 2);
    EXPECT_TRUE(p == 0 || p == 0x0000FF) << x;
  }
  EXPECT_EQ(t.g.cg.Pixel(150, 200) == 0xFFFFFF || t.g.cg.Pixel(151, 200) == 0xFFFFFF ||
                t.g.cg.Pixel(160, 200) == 0xFFFFFF,
            true);
}

}  // namespace
