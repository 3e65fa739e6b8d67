// Effect kinds drawn as rings: the ship's barrier (8), the shock rings of a boss's end and of
// the blue bomb (14, 29), and a boss's barrier rings (34).
#include <algorithm>

#include "effects/effect_draw.h"

namespace {

// Barrier pens by R div 3; 23 and above as 10.
constexpr std::array<Color, 24> kTableB{
    0xFFFFFF, 0xFFFFFF, 0x00FFFF, 0x2DB78D, 0x72994A, 0x9A9C47, 0x9D6946, 0xA3414A,
    0x9B7848, 0x79754D, 0x585F43, 0x557D46, 0x367840, 0x25A949, 0xFFFFFF, 0x00FFFF,
    0x2DB78D, 0x72994A, 0x9A9C47, 0x9D6946, 0xA3414A, 0x9B7848, 0x79754D, 0x585F43};

// Blue shock-ring pens by t div 2, indexed as table A.
constexpr std::array<Color, 21> kTableG{
    kKeep,    kKeep,    0xFFFFFF, 0x80FF80, 0xFFFF80, 0xFFFF00, 0xFFB900,
    0xFF9300, 0xFE7301, 0xDB4E24, 0xCD7032, 0xB18436, 0x9F9948, 0x7B8662,
    0x9F9948, 0xB18436, 0xCD7032, 0xDB4E24, 0xFE7301, 0xFF9300, 0xFFB900};

// Boss ring pens by R mod 5.
constexpr std::array<Color, 5> kBossRingColors{0xFFFFFF, 0x449DFF, 0x2657FF, 0x0000D5,
                                               0x4000B7};

}  // namespace

void DrawBarrierRings(Fx& f) {
  Canvas& c = f.g.bak2;
  c.pen.width = 1;
  for (int q = 1; q <= 3; ++q) {
    const int32_t r = 3 * q + f.t;
    c.pen.color = At(kTableB, r / 3);
    Nonagon(c, f, r + 10);
  }
}

void DrawShockRings(Fx& f, bool blue) {
  Canvas& c = f.g.bak;
  const int32_t t = f.t;
  c.brush.style = BrushStyle::Clear;
  SetPen(c, blue ? At(kTableG, t / 2) : At(kTableA, t / 2));
  c.pen.width = std::max(1, 30 - t);
  Ring(c, f, 2 * t + 150);
  c.pen.width = std::max(1, 10 - t);
  Ring(c, f, 20 * t + 10);
  c.pen.width = 1;
}

void DrawBossRings(Fx& f) {
  Canvas& c = f.g.bak2;
  c.pen.width = 2;
  for (int q = 1; q <= 3; ++q) {
    const int32_t r = 3 * q + f.t;
    c.pen.color = At(kBossRingColors, r % 5);
    Nonagon(c, f, r + 10);
  }
}
