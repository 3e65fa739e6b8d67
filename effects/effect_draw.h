// Shared pieces of the effect kinds: the slot being drawn, the polar point, dots, rings,
// nonagons and colour-table look-ups. Used by the effect files of this wing only.
#pragma once
#include <array>
#include <cstdint>

#include "core/game.h"
#include "core/geometry.h"

// The slot being drawn: its anchor, its age after this frame's step, and the game.
struct Fx {
  Game& g;
  int slot;
  int32_t x, y, t;
  int32_t PX(double a, double r, double factor = kDeg) const { return PolarX(x, a, r, factor); }
  int32_t PY(double a, double r, double factor = kDeg) const { return PolarY(y, a, r, factor); }
};

struct PenBrush {
  Color pen, brush;
};

// A colour-table entry that leaves the pen as it is.
constexpr Color kKeep = 0xFFFFFFFFu;

// Explosion and shock-ring pens by t div 2: 0 and 1 keep the pen; the tail mirrors the middle.
inline constexpr std::array<Color, 21> kTableA{
    kKeep,    kKeep,    0xFFFFFF, 0xFFA4FF, 0xFF71FF, 0xFF3EFF, 0xFF09FF,
    0xEB14C0, 0xE7187A, 0xDB242E, 0xCD7032, 0xB18436, 0x9F9948, 0x7B8662,
    0x9F9948, 0xB18436, 0xCD7032, 0xDB242E, 0xE7187A, 0xEB14C0, 0xFF09FF};

// Table look-up with the index held inside the table: the last entry serves "and above".
template <typename T, size_t N>
constexpr const T& At(const std::array<T, N>& table, int32_t i) {
  const int32_t last = static_cast<int32_t>(N) - 1;
  return table[static_cast<size_t>(i < 0 ? 0 : (i > last ? last : i))];
}

inline void SetPen(Canvas& c, Color pen) {
  if (pen != kKeep) c.pen.color = pen;
}
inline void SetPenBrush(Canvas& c, const PenBrush& pb) {
  c.pen.color = pb.pen;
  c.brush.color = pb.brush;
}
inline void SetBoth(Canvas& c, Color col) {
  c.pen.color = col;
  c.brush.color = col;
}

// A filled ellipse in the box (cx - h, cy - h) .. (cx + h, cy + h).
inline void Dot(Canvas& c, int32_t cx, int32_t cy, int32_t h) {
  c.Ellipse(cx - h, cy - h, cx + h, cy + h);
}

// An outline circle of radius r around the slot's anchor, with a clear brush.
inline void Ring(Canvas& c, const Fx& f, int32_t r) {
  c.brush.style = BrushStyle::Clear;
  c.Ellipse(f.x - r, f.y - r, f.x + r, f.y + r);
}

// A closed nine-sided outline of radius r with a corner at 40 degrees.
inline void Nonagon(Canvas& c, const Fx& f, int32_t r) {
  c.MoveTo(f.PX(40, r), f.PY(40, r));
  for (int k = 1; k <= 10; ++k) c.LineTo(f.PX(40.0 * k, r), f.PY(40.0 * k, r));
}

inline void Line(Canvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

// The kinds, by family (effects_*.cpp).
void DrawExplosion(Fx& f, bool blue);       // 2, 28
void DrawHitSpark(Fx& f);                   // 3
void DrawRisingText(Fx& f);                 // 4
void DrawScoreText(Fx& f);                  // 5
void DrawLightning(Fx& f, bool blue);       // 7, 27
void DrawBarrierRings(Fx& f);               // 8
void DrawFallingSparkle(Fx& f);             // 9
void DrawShipSparks(Fx& f);                 // 10
void DrawShipBurst(Fx& f);                  // 11
void DrawZoom(Fx& f);                       // 12
void DrawGreenBars(Fx& f);                  // 13
void DrawShockRings(Fx& f, bool blue);      // 14, 29
void DrawStarBurst(Fx& f);                  // 15
void DrawSpokes(Fx& f);                     // 16
void DrawCrossFlash(Fx& f);                 // 17
void DrawDarkCore(Fx& f);                   // 18
void DrawSquareFlash(Fx& f);                // 19
void DrawXMarks(Fx& f);                     // 20
void DrawPickupRing(Fx& f);                 // 33
void DrawBossRings(Fx& f);                  // 34
void DrawAbsorbSparkle(Fx& f);              // 35
// The ring of seventeen dots that kinds 19, 20 and 33 draw on bak.
void DotCircle(Fx& f, const PenBrush& colors, int32_t radius);
