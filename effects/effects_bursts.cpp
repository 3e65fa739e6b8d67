// Effect kinds made of dots and small shapes: explosions with their debris (2, 28), the hit
// spark (3), sparkles (9, 35), the ship's sparks and burst (10, 11), the green bars (13),
// the star burst (15) and the pickup ring (33).
#include <algorithm>
#include <array>
#include <utility>

#include "effects/effect_draw.h"

namespace {

// One debris offset: mul * (t div div).
struct Term {
  // The division comes first, so a piece moves in jumps of mul, one jump per div frames: {-1, 2}
  // at t = 9 gives -4.
  int32_t mul, div;
  constexpr int32_t Of(int32_t t) const { return mul * (t / div); }
};
// One debris size: (30 - t) div div + add.
struct Span {
  // The size shrinks in steps with age: {10, 1} gives 4 at t = 0 and 1 from t = 21 to 39, where
  // the quotient is 0.
  int32_t div, add;
  constexpr int32_t Of(int32_t t) const { return (30 - t) / div + add; }
};
// DrawPiece takes this as a template argument, so it and its member types must keep their members
// public and non-mutable.
struct Debris {
  Term dx, dy;
  Span s;
};
using DebrisSet = std::array<Debris, 9>;

constexpr DebrisSet kDebrisA{{
    {{1, 1}, {1, 1}, {10, 0}},   {{-1, 1}, {2, 1}, {10, 1}},  {{-1, 2}, {-2, 1}, {10, 0}},
    {{1, 1}, {-2, 1}, {10, 0}},  {{1, 2}, {-1, 3}, {10, 1}},  {{1, 2}, {1, 1}, {10, 1}},
    {{-1, 1}, {-1, 3}, {10, 1}}, {{-1, 3}, {2, 1}, {13, 0}},  {{-3, 1}, {2, 1}, {15, 0}},
}};
// Matches kDebrisA except in the third, seventh and ninth pieces.
constexpr DebrisSet kDebrisB{{
    {{1, 1}, {1, 1}, {10, 0}},   {{-1, 1}, {2, 1}, {10, 1}},  {{-2, 1}, {-1, 2}, {10, 0}},
    {{1, 1}, {-2, 1}, {10, 0}},  {{1, 2}, {-1, 3}, {10, 1}},  {{1, 2}, {1, 1}, {10, 1}},
    {{-1, 1}, {-1, 2}, {10, 1}}, {{-1, 3}, {2, 1}, {13, 0}},  {{-2, 1}, {3, 1}, {15, 0}},
}};

// Blue explosion ring pens by t div 2, indexed as table A.
constexpr std::array<Color, 16> kTableF{
    kKeep,    kKeep,    0xFFFFFF, 0xFFFF80, 0xFFFF00, 0xF0AE00, 0xF07800, 0xF04800,
    0xF0000C, 0x8A0007, 0x7C0005, 0x5C0005, 0x3C0005, 0x1C0005, 0x3C0005, 0x5C0005};

// Sparkle colours by t div 2 ({pen, brush}).
constexpr std::array<PenBrush, 8> kTableC{{
    {0xFFFF00, 0xFFFFFF}, {0xFF79BC, 0xFFFF00}, {0xFF46A3, 0xFF79BC}, {0xFF1E8E, 0xFF46A3},
    {0xF9007C, 0xFF1E8E}, {0x9B0075, 0xF9007C}, {0x7A007D, 0x9B0075}, {0x000000, 0x7A007D},
}};
// Indexed by t / 2, so the eight entries cover t = 0 to 15. The brush drops by 0x22 per entry
// while the pens repeat after four.
constexpr std::array<PenBrush, 8> kTableD{{
    {0x2F00AA, 0x0000FF}, {0x0000FF, 0x0000DD}, {0x2F00AA, 0x0000BB}, {0x2E0156, 0x000099},
    {0x2F00AA, 0x000077}, {0x0000FF, 0x000055}, {0x2F00AA, 0x000033}, {0x2E0156, 0x000011},
}};
// From the second entry on, the brush is the pen of the entry before, so the outline runs one step
// ahead of the fill.
constexpr std::array<PenBrush, 8> kTableE{{
    {0xFFBBFF, 0xFFFFFF}, {0xFF71FF, 0xFFBBFF}, {0xFF3CC5, 0xFF71FF}, {0xFE1F73, 0xFF3CC5},
    {0xD9021D, 0xFE1F73}, {0x751700, 0xD9021D}, {0x550000, 0x751700}, {0x330000, 0x550000},
}};

// Ship spark colours by t div 5.
constexpr std::array<Color, 6> kSparkColors{0x0000FF, 0x0000DD, 0x0000BB,
                                            0x000099, 0x000077, 0x000077};
// Pickup ring colours by t.
constexpr std::array<Color, 9> kTableH{0x5555FF, 0x5555FF, 0x5555FF, 0x1111FF, 0x0000DD,
                                       0x0000BB, 0x000099, 0x000077, 0x000055};

// One piece of debris. The piece is a template argument, so its divisors are constants: a
// division by a constant is a multiply, one by a table value waits on the divider, and a busy
// frame draws some two thousand pieces.
template <Debris d>
void DrawPiece(Canvas& c, const Fx& f) {
  // (px, py) is the piece's upper left corner, not its centre. For {1, 1}, {1, 1}, {10, 0} at t =
  // 10, s is 2 and the ellipse spans f.x + 9 to f.x + 13.
  const int32_t px = f.x + d.dx.Of(f.t), py = f.y + d.dy.Of(f.t), s = d.s.Of(f.t);
  c.Ellipse(px - 1, py - 1, px + s + 1, py + s + 1);
}

// The fold draws the pieces in table order, so later ones cover earlier ones. The set is bound by
// reference, which needs an object with static storage.
template <const DebrisSet& set, size_t... piece>
void DrawDebris(Canvas& c, const Fx& f, std::index_sequence<piece...>) {
  (DrawPiece<set[piece]>(c, f), ...);
}

template <const DebrisSet& set>
void DrawDebris(Canvas& c, const Fx& f) {
  DrawDebris<set>(c, f, std::make_index_sequence<std::tuple_size_v<DebrisSet>>());
}

}  // namespace

void DrawExplosion(Fx& f, bool blue) {
  Canvas& c = f.g.bak;
  const int32_t t = f.t;
  c.brush.style = BrushStyle::Clear;
  SetPen(c, blue ? At(kTableF, t / 2) : At(kTableA, t / 2));
  c.pen.width = std::max(1, 10 - t / 2);
  // The size swells to 25 at t = 5, shrinks to 9 at t = 9, then equals t from t = 10 on.
  Ring(c, f, t * std::max(1, 10 - t));
  // The ring needed a clear brush to stay hollow; the debris needs a solid one to be filled.
  c.brush.style = BrushStyle::Solid;
  c.brush.color = blue ? 0xFFFF00 : 0xFFFFFF;
  c.pen.color = blue ? 0xFF0000 : 0xFF00FF;
  DrawDebris<kDebrisA>(c, f);
  // Reset only after the debris, whose outlines share the ring's width of 10 - t / 2, at least 1.
  c.pen.width = 1;
}

void DrawHitSpark(Fx& f) {
  Canvas& c = f.g.bak;
  c.brush.style = BrushStyle::Solid;
  c.brush.color = 0xFF95FF;
  c.pen.color = 0xFF00FF;
  DrawDebris<kDebrisB>(c, f);
}

void DrawFallingSparkle(Fx& f) {
  Canvas& c = f.g.bak2;
  const int32_t t = f.t;
  c.pen.width = 1;
  const int32_t h = Random(f.g, 2) + 6 - t / 3;
  SetPenBrush(c, At(kTableC, t / 2));
  // Eight dots at 40 degree steps leave one of nine spokes empty. The wheel turns one degree per
  // frame, and the added t lowers it one pixel per frame.
  for (int k = 1; k <= 8; ++k) {
    const double a = 40.0 * k + t;
    Dot(c, f.PX(a, t, kDegCoarse), f.PY(a, t, kDegCoarse) + t, h);
  }
}

void DrawShipSparks(Fx& f) {
  Canvas& c = f.g.bak;
  const int32_t t = f.t;
  c.pen.width = 1;
  const int32_t h = std::min(t, 12);
  SetBoth(c, At(kSparkColors, t / 5));
  for (int q = 1; q <= 6; ++q) {
    // The radius is the same 27 for all six rings once t reaches 14.
    const int32_t r = 2 * std::min(15, t + q) - 3;
    for (int k = 1; k <= 10; ++k) {
      // About half the sparks are skipped. A skipped one draws one random number, a drawn one two.
      if (Random(f.g, 2) != 0) continue;
      c.brush.color = c.pen.color;
      const double a = 15.0 + Random(f.g, 15) * k;
      const int32_t e = f.PX(a, r), d = f.PY(a, r);
      // The first y is the lower edge. At h = 8 the streak is 1 wide and runs from d + 16 to d +
      // 24, below its point on the ring.
      c.Rectangle(e - 2 + h / 4, d + 3 * h, e + 3 - h / 4, d + 2 * h);
    }
  }
}

void DrawShipBurst(Fx& f) {
  Canvas& c = f.g.bak;
  const int32_t t = f.t;
  c.pen.width = 1;
  const int32_t h = Random(f.g, 2) + 6 - t / 3;
  SetPenBrush(c, At(kTableD, t / 2));
  for (int q = 1; q <= 3; ++q) {
    // r * (15 - r) sends each ring out to 56 at r = 7 or 8 and back to the centre at r = 15. Ring
    // q runs q frames ahead of t.
    const int32_t r = std::min(15, t + q);
    for (int k = 1; k <= 20; ++k) {
      const double a = 40.0 * k + 5 * r;
      Dot(c, f.PX(a, r * (15 - r)), f.PY(a, r * (15 - r)), h);
    }
  }
}

void DrawGreenBars(Fx& f) {
  Canvas& c = f.g.bak;
  for (int i = 0; i <= 10; ++i) {
    SetBoth(c, Random(f.g, 2) == 0 ? 0x404000 : 0x00FF00);
    c.pen.width = 1 + Random(f.g, 2);
    // Bars step 5 to the right and 2 upward as i grows. Nothing here depends on t: position,
    // height, width and colour are drawn afresh on each call.
    const int32_t o = Random(f.g, 3) + 5 * i, j = 15 - i;
    const int32_t top = f.y + 2 * j - 5 - Random(f.g, 15);
    const int32_t bottom = f.y + 2 * j + 10 + Random(f.g, 15);
    c.Rectangle(f.x + o - 11, top, f.x + o - 10, bottom);
  }
}

void DrawStarBurst(Fx& f) {
  Canvas& c = f.g.bak;
  const int32_t t = f.t;
  c.pen.width = 1;
  const int32_t h = 6 - t / 5;
  SetPenBrush(c, At(kTableE, t / 2));
  // The distance r * (30 - r) / 7 peaks at 32 for r = 15 and is 0 at r = 30; the cap keeps it from
  // going negative.
  const int32_t r = std::min(t, 30);
  for (int k = 1; k <= 20; ++k) {
    const double a = 40.0 * k + 2 * r;
    Dot(c, f.PX(a, r * (30 - r) / 7), f.PY(a, r * (30 - r) / 7), h);
  }
}

void DotCircle(Fx& f, const PenBrush& colors, int32_t radius) {
  Canvas& c = f.g.bak;
  const int32_t h = f.t < 4 ? 2 : 1;
  // Seventeen dots at 20 degree steps leave the place at 360 degrees open.
  for (int k = 1; k <= 17; ++k) {
    SetPenBrush(c, colors);
    c.pen.width = 1;
    Dot(c, f.PX(20.0 * k, radius), f.PY(20.0 * k, radius), h);
  }
}

void DrawPickupRing(Fx& f) {
  const Color col = At(kTableH, f.t);
  DotCircle(f, {col, col}, 2 * f.t + 10);
}

void DrawAbsorbSparkle(Fx& f) {
  Canvas& c = f.g.bak2;
  const int32_t t = f.t;
  c.pen.width = 1;
  c.brush.color = At(kTableC, t / 2).brush;
  // The age test comes first, so no random number is drawn here after t = 5.
  c.pen.color = (t <= 5 && Random(f.g, 2) == 0) ? 0xFFFF00 : c.brush.color;
  for (int k = 1; k <= 8; ++k) {
    // Each dot strays only within its own 30 degree sector, so the dots keep their order round the
    // circle.
    const double a = Random(f.g, 30) + 30.0 * k + t;
    Dot(c, f.PX(a, 2 * t, kDegCoarse), f.PY(a, 2 * t, kDegCoarse) + 4 * t, 1);
  }
}
