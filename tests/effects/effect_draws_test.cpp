// The effect kinds that draw random numbers, each drawn once at a chosen age next to a
// drawing made here straight from its rule, with a copy of the generator taking the numbers in
// the order the rule names them. Both drawings start from the same surfaces and drawing state;
// the pixels of all three surfaces, the drawing state left behind, the lightning's moving point
// and the generator's state must come out the same. A kind that takes its numbers in another
// order, or one number more or less, draws elsewhere and leaves the generator elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "effects/effects.h"
#include "support/test_game.h"

namespace {

// The surfaces and the generator as they were before the effect phase, drawn on by the rule.
struct Ref {
  Canvas cg, bak, bak2;
  Rng rng;
  int32_t x, y, t;
  int32_t shipX, shipY;
  int32_t auxX = 0, auxY = 0;

  int32_t R(int32_t n) { return rng.Next(n); }
  int32_t PX(double a, double r, double pi = 3.1415) const {
    return x + static_cast<int32_t>(r * std::cos(a * pi / 180));
  }
  int32_t PY(double a, double r, double pi = 3.1415) const {
    return y + static_cast<int32_t>(r * std::sin(a * pi / 180));
  }
  static void Dot(Canvas& c, int32_t cx, int32_t cy, int32_t h) {
    c.Ellipse(cx - h, cy - h, cx + h, cy + h);
  }
  static void Both(Canvas& c, Color col) {
    c.pen.color = col;
    c.brush.color = col;
  }
};

void Lightning(Ref& r, Color even, Color odd) {
  Canvas& c = r.bak;
  c.pen.width = 1 + r.R(4);
  Ref::Both(c, r.t % 2 == 0 ? even : odd);
  r.auxX = r.shipX;
  r.auxY = r.shipY;
  for (int k = 0; k < 10; ++k) {
    const int32_t ox = r.auxX, oy = r.auxY;
    const int32_t sx = 5 + r.R(5);
    r.auxX += r.x < r.auxX ? -sx : sx;
    const int32_t sy = 5 + r.R(5);
    r.auxY += r.y < r.auxY ? -sy : sy;
    c.MoveTo(ox, oy);
    c.LineTo(r.auxX, r.auxY);
  }
  c.MoveTo(r.auxX, r.auxY);
  c.LineTo(r.x, r.y);
}

// Kind 9, table C (brush, pen) given for the age drawn.
void FallingSparkle(Ref& r, Color brush, Color pen) {
  Canvas& c = r.bak2;
  c.pen.width = 1;
  const int32_t h = r.R(2) + 6 - r.t / 3;
  c.brush.color = brush;
  c.pen.color = pen;
  for (int f = 1; f <= 8; ++f) {
    const double a = 40 * f + r.t;
    Ref::Dot(c, r.PX(a, r.t, 3.14), r.PY(a, r.t, 3.14) + r.t, h);
  }
}

void ShipSparks(Ref& r, Color col) {
  Canvas& c = r.bak;
  c.pen.width = 1;
  const int32_t h = std::min(r.t, 12);
  Ref::Both(c, col);
  for (int q = 1; q <= 6; ++q) {
    const int32_t rr = std::min(15, r.t + q);
    for (int f = 1; f <= 10; ++f) {
      if (r.R(2) != 0) continue;
      c.brush.color = c.pen.color;
      const double a = 15 + r.R(15) * f;
      const int32_t e = r.PX(a, 2 * rr - 3), d = r.PY(a, 2 * rr - 3);
      c.Rectangle(e - 2 + h / 4, d + 3 * h, e + 3 - h / 4, d + 2 * h);
    }
  }
}

// Kind 11, table D (brush, pen) given for the age drawn.
void ShipBurst(Ref& r, Color brush, Color pen) {
  Canvas& c = r.bak;
  c.pen.width = 1;
  const int32_t h = r.R(2) + 6 - r.t / 3;
  c.brush.color = brush;
  c.pen.color = pen;
  for (int q = 1; q <= 3; ++q) {
    const int32_t rr = std::min(15, r.t + q);
    for (int f = 1; f <= 20; ++f) {
      const double a = 40 * f + 5 * rr;
      Ref::Dot(c, r.PX(a, rr * (15 - rr)), r.PY(a, rr * (15 - rr)), h);
    }
  }
}

void Zoom(Ref& r) {
  Canvas& c = r.cg;
  const int32_t e = 150 - 10 * r.t;
  c.StretchCopy({0, 0, 300, 400}, c, {e, e, 300 - e, 400 - e});
  Ref::Both(c, r.R(2) == 0 ? 0x0000FF : 0x000000);
  c.pen.width = 1 + r.R(2);
  for (int k = 0; k < 11; ++k) {
    const int32_t v = r.R(320);
    const int32_t left = v - r.R(10);
    c.Rectangle(left, 0, v + 1, 400);
  }
}

void GreenBars(Ref& r) {
  Canvas& c = r.bak;
  for (int i = 0; i <= 10; ++i) {
    Ref::Both(c, r.R(2) == 0 ? 0x404000 : 0x00FF00);
    c.pen.width = 1 + r.R(2);
    const int32_t f = r.R(3) + 5 * i, j = 15 - i;
    const int32_t top = r.y + 2 * j - 5 - r.R(15);
    const int32_t bottom = r.y + 2 * j + 10 + r.R(15);
    c.Rectangle(r.x + f - 11, top, r.x + f - 10, bottom);
  }
}

// Kind 20, table M's colour given for the age drawn.
void XMarks(Ref& r, Color col) {
  Canvas& c = r.cg;
  c.pen.width = 1;
  c.font.color = col;
  c.font.size = 30 - 2 * std::min(r.t, 15);
  c.brush.style = BrushStyle::Clear;
  for (int k = 0; k < 5; ++k) {
    const int32_t dy = r.R(21);
    const int32_t dx = r.R(21);
    c.TextOut(r.x - 20 + dx, r.y - 20 + dy, "X");
  }
  c.brush.style = BrushStyle::Solid;
  for (int f = 1; f <= 17; ++f) {
    Ref::Both(r.bak, col);
    r.bak.pen.width = 1;
    Ref::Dot(r.bak, r.PX(20 * f, 2 * r.t + 10), r.PY(20 * f, 2 * r.t + 10), r.t < 4 ? 2 : 1);
  }
}

// Kind 35, table C's brush given for the age drawn.
void AbsorbSparkle(Ref& r, Color brush) {
  Canvas& c = r.bak2;
  c.pen.width = 1;
  c.brush.color = brush;
  c.pen.color = brush;
  if (r.t <= 5 && r.R(2) == 0) c.pen.color = 0xFFFF00;
  for (int f = 1; f <= 8; ++f) {
    const double a = r.R(30) + 30 * f + r.t;
    Ref::Dot(c, r.PX(a, 2 * r.t, 3.14), r.PY(a, 2 * r.t, 3.14) + 4 * r.t, 1);
  }
}

struct Case {
  std::string name;
  int32_t kind, t, x, y;
  std::function<void(Ref&)> draw;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"LightningYoung", 7, 2, 90, 120, [](Ref& r) { Lightning(r, 0xFF00FF, 0x752275); }},
      {"LightningOdd", 7, 5, 210, 330, [](Ref& r) { Lightning(r, 0xFF00FF, 0x752275); }},
      {"BlueLightning", 27, 3, 150, 40, [](Ref& r) { Lightning(r, 0x800000, 0xC08000); }},
      {"FallingSparkle", 9, 3, 140, 200, [](Ref& r) { FallingSparkle(r, 0xFFFF00, 0xFF79BC); }},
      {"FallingSparkleLate", 9, 14, 60, 80, [](Ref& r) { FallingSparkle(r, 0x7A007D, 0x000000); }},
      {"ShipSparks", 10, 4, 150, 250, [](Ref& r) { ShipSparks(r, 0x0000FF); }},
      {"ShipSparksLate", 10, 17, 120, 300, [](Ref& r) { ShipSparks(r, 0x000099); }},
      {"ShipBurst", 11, 5, 150, 250, [](Ref& r) { ShipBurst(r, 0x0000BB, 0x2F00AA); }},
      {"Zoom", 12, 3, 150, 300, Zoom},
      {"ZoomLast", 12, 16, 150, 300, Zoom},
      {"GreenBars", 13, 2, 100, 150, GreenBars},
      {"GreenBarsLate", 13, 9, 200, 350, GreenBars},
      {"XMarks", 20, 3, 150, 200, [](Ref& r) { XMarks(r, 0x00C700); }},
      {"AbsorbSparkle", 35, 5, 150, 200, [](Ref& r) { AbsorbSparkle(r, 0xFF79BC); }},
      {"AbsorbSparkleLate", 35, 8, 150, 200, [](Ref& r) { AbsorbSparkle(r, 0xFF1E8E); }},
  };
  return cases;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

int Differences(const Canvas& a, const Canvas& b) {
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
  return n;
}

int Lit(const Canvas& c) {
  int n = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) n += c.Pixel(x, y) != 0;
  return n;
}

void ExpectSameState(const Canvas& got, const Canvas& want, const char* name) {
  EXPECT_EQ(got.pen.color, want.pen.color) << name;
  EXPECT_EQ(got.pen.width, want.pen.width) << name;
  EXPECT_EQ(got.brush.color, want.brush.color) << name;
  EXPECT_EQ(got.brush.style, want.brush.style) << name;
  EXPECT_EQ(got.font, want.font) << name;
}

class RandomKinds : public testing::TestWithParam<Case> {};

TEST_P(RandomKinds, DrawAsTheirRuleReadsWithTheNumbersInOrder) {
  const Case& c = GetParam();
  for (const uint64_t seed : {1u, 7u, 2024u}) {
    TestGame t(seed);
    Game& g = t.g;
    // Something on cg for the zoom to stretch, and drawing state left by earlier drawings.
    g.cg.brush.color = 0x336699;
    g.cg.Rectangle(100, 150, 200, 330);
    g.cg.brush.color = 0xCC2211;
    g.cg.Ellipse(140, 270, 170, 300);
    g.cg.pen.width = 3;
    g.bak.pen.width = 6;
    g.bak.pen.color = 0x123456;
    g.bak.font.size = 17;
    g.bak2.pen.color = 0x654321;
    g.bak2.brush.color = 0x0F0F0F;
    g.s.Player.ShipX = 170;
    g.s.Player.ShipY = 280;
    SpawnEffect(g, c.x, c.y, c.kind);
    const auto slot = static_cast<size_t>(g.s.EffectNext);
    g.s.EffectAge[slot] = c.t - 1;  // this frame's step brings it to t

    Ref r{g.cg, g.bak, g.bak2, g.s.rng, c.x, c.y, c.t, 170, 280};
    r.auxX = g.s.EffectAuxX[slot];
    r.auxY = g.s.EffectAuxY[slot];
    RunEffects(g, {});
    c.draw(r);
    r.bak.brush.style = BrushStyle::Solid;  // after each live slot

    SCOPED_TRACE(c.name + ", seed " + std::to_string(seed));
    EXPECT_TRUE(g.s.EffectAge[slot] == c.t || g.s.EffectAge[slot] == 0);  // 0: its last frame
    EXPECT_GT(Lit(r.cg) + Lit(r.bak) + Lit(r.bak2), 0);
    EXPECT_EQ(Differences(g.cg, r.cg), 0);
    EXPECT_EQ(Differences(g.bak, r.bak), 0);
    EXPECT_EQ(Differences(g.bak2, r.bak2), 0);
    ExpectSameState(g.cg, r.cg, "cg");
    ExpectSameState(g.bak, r.bak, "bak");
    ExpectSameState(g.bak2, r.bak2, "bak2");
    EXPECT_EQ(g.s.EffectAuxX[slot], r.auxX);
    EXPECT_EQ(g.s.EffectAuxY[slot], r.auxY);
    EXPECT_EQ(g.s.rng.state, r.rng.state);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RandomKinds, testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
