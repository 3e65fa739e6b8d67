// Effect kinds of the bombs and level blasts: the lightning bolts (7, 27), the zoom of a
// stage start (12), and the blasts of kinds 16 to 20, some of which draw straight onto cg.
#include <algorithm>

#include "effects/effect_draw.h"

namespace {

// Spokes and halo ({pen, brush}) by t div 3.
constexpr std::array<PenBrush, 8> kTableI{{
    {0xFFFFFF, 0xFFBBFF}, {0xE1FF6A, 0xFF71FF}, {0xFF886A, 0xFF3CC5}, {0xFE4E8F, 0xFE1F73},
    {0xFC18B8, 0xD9021D}, {0xDD00DD, 0x751700}, {0x750097, 0x550000}, {0x3A006F, 0x330000},
}};
// Cross flash, long arms on bak2 (J) and short arms with dots on bak (K), by t div 3.
constexpr std::array<PenBrush, 8> kTableJ{{
    {0xFBA900, 0xFFBBFF}, {0xC08000, 0xFF71FF}, {0x976600, 0xFF3CC5}, {0x743923, 0xFE1F73},
    {0x682F57, 0xD9021D}, {0x470E58, 0x751700}, {0x330E58, 0x550000}, {0x220F3D, 0x330000},
}};
constexpr std::array<PenBrush, 8> kTableK{{
    {0xFFFFFF, 0xFFFFFF}, {0xA8FF68, 0xFFFFFF}, {0xF8FF68, 0xA8FF68}, {0xFFB415, 0xF8FF68},
    {0xC98905, 0xFFB415}, {0xB84E93, 0xC98905}, {0x80288E, 0xB84E93}, {0x4F0F7D, 0x80288E},
}};
// Dark core rim by t (0 and 1 never occur).
constexpr std::array<Color, 14> kDarkCoreRim{
    0x0080FF, 0x0080FF, 0x0080FF, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF,
    0x9F01FE, 0x9F01FE, 0x9F01FE, 0xF906E0, 0xF906E0, 0xFF0093, 0xA70133};
// Square flash by t: the square, then the dots.
struct SquareColors {
  PenBrush square, dots;
};
constexpr std::array<SquareColors, 13> kTableL{{
    {{0xFFFF00, 0x80FF00}, {0xFFFF00, 0x80FF00}},  // 0, 1 never occur
    {{0xFFFF00, 0x80FF00}, {0xFFFF00, 0x80FF00}},
    {{0xFFFF00, 0x80FF00}, {0xFFFF00, 0x80FF00}},
    {{0xFF62BC, 0xFFFF00}, {0xFF62BC, 0xFFFF00}},
    {{0xFF33A8, 0xFF62BC}, {0xFF33A8, 0xFF62BC}},
    {{0xFF33A8, 0xFF62BC}, {0xF2008B, 0xFF33A8}},
    {{0xF2008B, 0xFF33A8}, {0xB00085, 0xF2008B}},
    {{0xF2008B, 0xFF33A8}, {0x750058, 0xB00085}},
    {{0xB00085, 0xF2008B}, {0x4F003C, 0x750053}},
    {{0xB00085, 0xF2008B}, {0x4F003C, 0x750053}},
    {{0x750058, 0xB00085}, {0x4F003C, 0x750053}},
    {{0x750058, 0xB00085}, {0x4F003C, 0x750053}},
    {{0x4F003C, 0x750053}, {0x4F003C, 0x750053}},
}};
// X marks by t (0 and 1 never occur).
constexpr std::array<Color, 9> kTableM{0x00FF00, 0x00FF00, 0x00FF00, 0x00C700, 0x00A100,
                                       0x008000, 0x006000, 0x004000, 0x002000};

// The toolkit's pen ignores a negative width and keeps the one it had.
void SetWidth(Canvas& c, int32_t w) {
  if (w >= 0) c.pen.width = w;
}

// One step of the bolt toward a, by 5 + r(5).
int32_t StepToward(Game& g, int32_t from, int32_t a) {
  const int32_t step = 5 + Random(g, 5);
  return a < from ? from - step : from + step;
}

}  // namespace

// A bolt from where the ship is now to the anchor, while t <= 6.
void DrawLightning(Fx& f, bool blue) {
  if (f.t > 6) return;
  Canvas& c = f.g.bak;
  GameState& s = f.g.s;
  const auto i = static_cast<size_t>(f.slot);
  c.pen.width = 1 + Random(f.g, 4);
  const bool even = f.t % 2 == 0;
  SetBoth(c, blue ? (even ? 0x800000 : 0xC08000) : (even ? 0xFF00FF : 0x752275));
  int32_t& ax = s.EffectAuxX[i];
  int32_t& ay = s.EffectAuxY[i];
  ax = s.Player.ShipX;
  ay = s.Player.ShipY;
  for (int k = 0; k < 10; ++k) {
    const int32_t ox = ax, oy = ay;
    ax = StepToward(f.g, ax, f.x);
    ay = StepToward(f.g, ay, f.y);
    Line(c, ox, oy, ax, ay);
  }
  Line(c, ax, ay, f.x, f.y);
}

// A zoom out from the centre of whatever cg holds, then red or black stripes over it.
void DrawZoom(Fx& f) {
  Canvas& cg = f.g.cg;
  const int32_t e = 150 - 10 * f.t;
  cg.StretchCopy({0, 0, 300, 400}, cg, {e, e, 300 - e, 400 - e});
  if (f.g.io) f.g.io->Repaint();
  SetBoth(cg, Random(f.g, 2) == 0 ? 0x0000FF : 0x000000);
  cg.pen.width = 1 + Random(f.g, 2);
  for (int k = 0; k < 11; ++k) {
    const int32_t v = Random(f.g, 320);
    const int32_t left = v - Random(f.g, 10);
    cg.Rectangle(left, 0, v + 1, 400);
  }
}

void DrawSpokes(Fx& f) {
  const int32_t t = f.t;
  Canvas& c = f.g.bak;
  SetWidth(c, 4 - t / 6);
  SetPenBrush(c, At(kTableI, t / 3));
  const int32_t r = std::min(t, 30);
  for (int k = 1; k <= 12; ++k) {
    const double a = 30.0 * k;
    Line(c, f.PX(a, r + 10), f.PY(a, r + 10), f.PX(a, r - r / 3 + 20), f.PY(a, r - r / 3 + 20));
  }
  Canvas& c2 = f.g.bak2;
  c2.pen.width = std::max(0, 4 - t / 30);
  SetBoth(c2, At(kTableI, t / 3).brush);
  Ring(c2, f, t + 20);
  c2.brush.style = BrushStyle::Solid;
}

void DrawCrossFlash(Fx& f) {
  const int32_t t = f.t;
  const int32_t r = std::min(t, 14);
  const int32_t h = r * (14 - r) / 3;
  Canvas& c2 = f.g.bak2;
  c2.pen.width = std::max(0, 6 - t / 5);
  SetPenBrush(c2, At(kTableJ, t / 3));
  Line(c2, f.x, f.y - 2 * h, f.x, f.y + 2 * h);
  Line(c2, f.x - 2 * h, f.y, f.x + 2 * h, f.y);
  Canvas& c = f.g.bak;
  SetPenBrush(c, At(kTableK, t / 3));
  c.pen.width = std::max(0, 3 - t / 6);
  Line(c, f.x, f.y - h, f.x, f.y + h);
  Line(c, f.x - h, f.y, f.x + h, f.y);
  for (int k = 1; k <= 6; ++k) {
    const double a = 60.0 * k + 2 * t;
    Dot(c, f.PX(a, t + 20), f.PY(a, t + 20), t < 5 ? 2 : 1);
  }
}

// A black disc with a coloured rim on cg, blotting out what is there.
void DrawDarkCore(Fx& f) {
  const int32_t t = f.t;
  Canvas& cg = f.g.cg;
  cg.pen.width = std::max(0, 3 - t / 6);
  cg.pen.color = At(kDarkCoreRim, t);
  cg.brush.color = 0x000000;
  const int32_t r = std::min(t, 15);
  const int32_t h = r * (15 - r) / 3;
  cg.Ellipse(f.x - h, f.y - h, f.x + h, f.y + h);
  Canvas& c = f.g.bak;
  c.pen.width = 1;
  SetBoth(c, 0x0000FF);
  const int32_t half = t / 5 > 3 ? 1 : 5 - t / 5;
  for (int k = 1; k <= 4; ++k) Dot(c, f.PX(90.0 * k, t + 10), f.PY(90.0 * k, t + 10), half);
}

void DrawSquareFlash(Fx& f) {
  const SquareColors& col = At(kTableL, f.t);
  Canvas& cg = f.g.cg;
  cg.pen.width = 1;
  SetPenBrush(cg, col.square);
  const int32_t h = 20 - std::min(f.t, 15);
  cg.Rectangle(f.x - h, f.y - h, f.x + h, f.y + h);
  DotCircle(f, col.dots, f.t + 10);
}

void DrawXMarks(Fx& f) {
  const int32_t t = f.t;
  const Color col = At(kTableM, t);
  Canvas& cg = f.g.cg;
  cg.pen.width = 1;
  cg.font.color = col;
  cg.font.size = 30 - 2 * std::min(t, 15);
  cg.brush.style = BrushStyle::Clear;
  for (int k = 0; k < 5; ++k) {
    const int32_t dy = Random(f.g, 21);
    const int32_t dx = Random(f.g, 21);
    cg.TextOut(f.x - 20 + dx, f.y - 20 + dy, "X");
  }
  cg.brush.style = BrushStyle::Solid;
  DotCircle(f, {col, col}, 2 * t + 10);
}
