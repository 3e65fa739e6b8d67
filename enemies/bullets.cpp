// Enemy bullets: the spawn settings of every kind, the motion and drawing of the 24 kinds
// (falling balls, balls and streaks along a ray, with their turning rules), and the bullet
// phase with its hits on the ship and the absorption of force type 3.
#include "enemies/bullets.h"

#include <cmath>

#include "core/geometry.h"
#include "effects/effects.h"
#include "player/damage.h"
#include "scoring/score.h"

namespace {

constexpr int kBulletKinds = 24;

// What a spawn sets beside the common fields.
enum class Extra : uint8_t { None, Jitter, VxTowardShip, VxBySlot, VxTowardCentre, Origin, OriginShip };

struct SpawnRow {
  int8_t size;  // -1: the slot keeps its old Size
  Extra extra;
  bool bombProof;
};

constexpr SpawnRow kSpawn[kBulletKinds] = {
    {2, Extra::Jitter, false},          // 0
    {3, Extra::VxTowardShip, false},    // 1
    {3, Extra::VxBySlot, false},        // 2
    {2, Extra::Jitter, false},          // 3
    {-1, Extra::None, false},           // 4
    {3, Extra::Origin, false},          // 5
    {4, Extra::Origin, false},          // 6
    {6, Extra::Origin, false},          // 7
    {4, Extra::VxTowardCentre, false},  // 8
    {4, Extra::Origin, false},          // 9
    {2, Extra::Origin, false},          // 10
    {3, Extra::Origin, false},          // 11
    {3, Extra::OriginShip, false},      // 12
    {3, Extra::Origin, false},          // 13
    {3, Extra::Origin, false},          // 14
    {1, Extra::Origin, false},          // 15
    {3, Extra::OriginShip, false},      // 16
    {2, Extra::Origin, false},          // 17
    {2, Extra::Origin, false},          // 18
    {2, Extra::Origin, false},          // 19
    {3, Extra::OriginShip, false},      // 20
    {3, Extra::Origin, false},          // 21
    {3, Extra::Origin, true},           // 22
    {3, Extra::Origin, true},           // 23
};

// One straight segment of a streak, from d + loS*S + loC to d + hiS*S + hiC along the ray.
enum class Layer : uint8_t { None, Bak2, Field };
struct Seg {
  Layer layer;
  int8_t width;
  int8_t loS, loC, hiS, hiC;
  Color a, b;  // pen colour, one of the two at random (a == b: no choice)
  bool jitter;  // random(7) - 3 added to the x of each drawn end
};
struct Streak {
  Seg seg[2];
};

constexpr Seg kNoSeg{Layer::None, 0, 0, 0, 0, 0, 0, 0, false};
constexpr Seg kBeamOuter{Layer::Bak2, 6, -10, -1, 10, 1, 0x7af30c, 0xffff00, true};
constexpr Seg kBeamInner{Layer::Bak2, 4, -10, -1, 10, 1, 0xa6fe01, 0xffffff, false};

constexpr Streak kStreaks[kBulletKinds] = {
    {}, {}, {}, {}, {},
    // 5
    {{{Layer::Bak2, 2, -2, -1, -1, -1, 0x16652c, 0x1e8a3c, false},
      {Layer::Bak2, 2, -1, -1, 1, 1, 0x00ff00, 0x40d500, false}}},
    // 6: H = S + 3
    {{{Layer::Bak2, 2, -3, -10, -1, -4, 0x16652c, 0x697b00, false},
      {Layer::Bak2, 3, -1, -4, 1, 4, 0xa6fe01, 0x79ba01, false}}},
    // 7: H = 10 S
    {{kBeamOuter, kBeamInner}},
    {}, {},
    // 10
    {{{Layer::Bak2, 3, -1, -1, 1, 1, 0xa6fe01, 0xeeffb3, false}, kNoSeg}},
    // 11: H = 2 S
    {{{Layer::Bak2, 4, -2, -4, 2, 4, 0x801000, 0x804000, false},
      {Layer::Field, 2, -2, -2, 2, 2, 0x80ff80, 0x00ff00, false}}},
    // 12: the glow in its own dark blue, the field colour from the height
    {{{Layer::Bak2, 4, -1, -3, 1, 3, 0x801000, 0x804000, false},
      {Layer::Field, 2, -1, -2, 1, 2, 0, 0, false}}},
    // 13
    {{{Layer::Bak2, 2, -2, -1, 2, 1, 0x000a80, 0x0000c6, false},
      {Layer::Field, 2, -1, -1, 1, 1, 0x71c6ff, 0x72b5fe, false}}},
    {},
    // 15: the distance is Age itself
    {{{Layer::Bak2, 4, -1, -4, 1, 4, 0x801000, 0x804000, false},
      {Layer::Field, 3, -1, -2, 1, 2, 0x80ff80, 0x00ff00, false}}},
    // 16: the beam of kind 7
    {{kBeamOuter, kBeamInner}},
    // 17
    {{{Layer::Bak2, 2, -2, -1, 2, 1, 0x800080, 0x570057, false},
      {Layer::Field, 2, -1, 0, 1, 0, 0x00ffff, 0x00ccdd, false}}},
    {},
    // 19: H = 2 S
    {{{Layer::Bak2, 3, -2, -3, 2, 3, 0x801000, 0x804000, false},
      {Layer::Field, 2, -2, -1, 2, 1, 0x80ff80, 0x00ff00, false}}},
    // 20: H = 10 S
    {{{Layer::Bak2, 6, -10, -4, 10, 4, 0x000080, 0x000080, false},
      {Layer::Field, 4, -10, -2, 10, 2, 0x0000ff, 0x0000ff, false}}},
    // 21
    {{{Layer::Bak2, 2, -2, -1, -1, -1, 0x000080, 0x000080, false},
      {Layer::Bak2, 2, -1, -1, 1, 1, 0x0000ff, 0x2f2fff, false}}},
    // 22: the gold ray, H = 2 S
    {{{Layer::Bak2, 3, -2, -3, 2, 3, 0x00506a, 0x006384, false},
      {Layer::Field, 2, -2, -1, 2, 1, 0x02d1fd, 0x00ffff, false}}},
    {},
};

// Kind 12's field colour by height: rows of (highest Y, colour).
struct Band {
  int32_t top;
  Color color;
};
constexpr Band kHeightBands[] = {
    {50, 0xff8000},  {100, 0xffff00}, {150, 0x00ff00}, {180, 0x00ffdf}, {200, 0x00bfff},
    {250, 0x0492fb}, {280, 0x021cfd}, {310, 0x9300ff}, {340, 0xfd02d1}, {360, 0xff0080},
    {370, 0xff8000}, {380, 0xfff900}, {390, 0x66ff00}, {400, 0x02fdab},
};

struct Pair {
  Color pen, fill;
};
constexpr Pair kGreenCore{0x00ff00, 0xf0fcdc};
constexpr Pair kGreenCore2{0x40d500, 0x5cff17};

// A truncation that stays defined for any distance.
int32_t Trunc32(double v) {
  if (!(v > -1e9)) return -1000000000;
  if (v > 1e9) return 1000000000;
  return static_cast<int32_t>(v);
}

void Tick(int32_t& age) {
  if (age < INT32_MAX) ++age;
}

Color Pick(Game& g, Color a, Color b) { return a == b || Random(g, 2) == 0 ? a : b; }
Pair Pick(Game& g, Pair a, Pair b) { return Random(g, 2) == 0 ? a : b; }

void Ball(Canvas& c, int32_t x, int32_t y, int32_t r, Pair p) {
  c.pen.color = p.pen;
  c.brush.color = p.fill;
  c.Ellipse(x - r, y - r, x + r, y + r);
}

// The direction of a ray: one cosine and one sine serve every point of this step.
struct Ray {
  double c, s;
};
Ray RayOf(const te& b) {
  return {CosDeg(b.Angle), SinDeg(b.Angle)};
}

// P(r): stored into X and Y at once.
void Point(te& b, const Ray& ray, int64_t r) {
  const double rd = static_cast<double>(r);
  b.X = b.Vx + Trunc32(rd * ray.c);  // the conversion truncates toward zero
  b.Y = b.Vy + Trunc32(rd * ray.s);
}

int64_t Distance(const te& b) { return static_cast<int64_t>(b.Age) * b.Speed; }

void Restart(te& b) {
  b.Vx = b.X;
  b.Vy = b.Y;
  b.Age = 1;
}

// Draws the kind's streak at distance d; X and Y end at the far end of the last segment.
void DrawStreak(Game& g, te& b, int64_t d) {
  const Ray ray = RayOf(b);
  const int64_t S = b.Size;
  for (const Seg& seg : kStreaks[b.Kind].seg) {
    if (seg.layer == Layer::None) continue;
    Canvas& c = seg.layer == Layer::Field ? g.cg : g.bak2;
    c.pen.width = seg.width;
    if (b.Kind == 12 && seg.layer == Layer::Field) {
      // The field's colour is read from the height where the first segment ended.
      for (const Band& band : kHeightBands) {
        if (b.Y >= 0 && b.Y <= band.top) {
          c.pen.color = band.color;
          break;
        }
      }
    } else {
      c.pen.color = Pick(g, seg.a, seg.b);
    }
    const int jx1 = seg.jitter ? Random(g, 7) - 3 : 0;
    const int jx2 = seg.jitter ? Random(g, 7) - 3 : 0;
    Point(b, ray, d + seg.loS * S + seg.loC);
    c.MoveTo(b.X + jx1, b.Y);
    Point(b, ray, d + seg.hiS * S + seg.hiC);
    c.LineTo(b.X + jx2, b.Y);
  }
}

// T: a weak pull toward the ship, swinging the path about its origin.
void SteerT(Game& g, te& b) {
  const tmy& p = g.P();
  if (b.X > p.ShipX - 15 && b.Y < p.ShipY + 45) b.Angle += 1;
  if (b.X < p.ShipX + 15 && b.Y < p.ShipY + 45) b.Angle -= 1;
}

// W: the side walls turn a ray by 90 degrees.
void WallTurnW(te& b) {
  if (b.X < 0 && b.Angle > 90 && b.Angle < 180) {
    Restart(b);
    b.Angle -= 90;
  }
  if (b.X > 300 && b.Angle > 0 && b.Angle < 90) {
    Restart(b);
    b.Angle += 90;
  }
}

// Z: every 20 steps the ray turns by 45 degrees, alternating sides.
void ZigzagZ(te& b) {
  if (b.Age % 20 == 0 && b.Angle >= 90 && b.Angle < 180) {
    Restart(b);
    b.Angle -= 45;
  }
  if (b.Age % 20 == 0 && b.Angle > 0 && b.Angle <= 90) {
    Restart(b);
    b.Angle += 45;
  }
}

// H: turn by 5 degrees toward the remembered point, then go on from here.
void HomeH(te& b) {
  if (b.X >= b.X0 && b.Y <= b.Y0) b.Angle += 5;
  if (b.X <= b.X0 && b.Y <= b.Y0) b.Angle -= 5;
  if (b.X > b.X0 && b.Y > b.Y0) b.Angle += 5;
  if (b.X < b.X0 && b.Y > b.Y0) b.Angle -= 5;
  b.Vx = b.X;
  b.Vy = b.Y;
}

void StepSquareWave(Game& g, te& b) {
  Tick(b.Age);
  const int32_t a = b.Age;
  if (a <= 10 || (a >= 21 && a <= 30) || (a >= 41 && a <= 50)) {
    b.Y += 10;
  } else if ((a >= 11 && a <= 20) || (a >= 31 && a <= 40) || (a >= 71 && a <= 81)) {
    b.X += b.Vx;
  } else if (a >= 51 && a <= 60) {
    b.X -= b.Vx;
  } else if (a >= 61 && a <= 70) {
    b.Y -= 10;
  }
  if (a == 81) b.Age = 1;
  // The radius is drawn before the colours: call arguments have no fixed order.
  const int32_t r = b.Size + Random(g, 5);
  Ball(g.bak2, b.X, b.Y, r, Pick(g, kGreenCore, kGreenCore2));
}

// The ball kinds: an ellipse at P(d), then one more step along the ray.
void StepBall(Game& g, te& b) {
  Canvas& c = g.bak2;
  int64_t d = Distance(b);
  int32_t r = b.Size;
  Pair p{};
  switch (b.Kind) {
    case 9:
      c.pen.width = 2 + Random(g, 4);
      p = Pick(g, {0x6060ff, 0x8484ff}, {0x8150dc, 0x6060ff});
      break;
    case 14:
      if (b.Speed < INT32_MAX) b.Speed += 1;
      r = 2 * b.Size;
      c.pen.width = 2 + Random(g, 2);
      p = Pick(g, {0x600030, 0xff97cb}, {0xff0080, 0xffbbdd});
      break;
    case 18:
      c.pen.width = g.s.FrameCounter % 3 + 1;
      p = b.Age % 2 != 0 ? Pair{0x00cfcb, 0xffffff} : Pair{0x005f66, 0x00ffff};
      break;
    default:  // 23, the gold ball
      r = b.Size + 1;
      c.pen.width = 2 + Random(g, 3);
      p = Pick(g, {0x006384, 0x00ffff}, {0x00506a, 0x02d1fd});
      break;
  }
  Point(b, RayOf(b), d);
  Ball(c, b.X, b.Y, r, p);
  Tick(b.Age);
}

void StepDecelerating(Game& g, te& b) {
  DrawStreak(g, b, b.Age);
  const int64_t age = static_cast<int64_t>(b.Age) + b.Speed;
  b.Age = age > INT32_MAX ? INT32_MAX : static_cast<int32_t>(age);
  b.Speed -= b.Speed / 5 + 1;
  if (b.Speed < 2) b.Speed = 2;
}

}  // namespace

int SpawnEnemyBullet(Game& g, int32_t x, int32_t y, int32_t angle, int32_t speed, int32_t kind) {
  if (kind < 0 || kind >= kBulletKinds) return -1;
  auto& table = g.s.EnemyBulletTable;
  int32_t& n = g.s.BulletNext;
  AdvanceRing(n, kBullets);
  // A failed search moves the index once round the ring and one on: where it now stands.
  if (g.s.BulletTableFull) return -1;
  for (int tried = 0; table[n].Age != 0 && tried < kBullets; ++tried) AdvanceRing(n, kBullets);
  if (table[n].Age != 0) {
    g.s.BulletTableFull = g.s.BulletSearchInStep;
    return -1;
  }

  te& b = table[n];
  b.Age = 1;
  b.Angle = angle;
  b.Speed = speed;
  b.X = b.X0 = x;
  b.Y = b.Y0 = y;
  b.Kind = kind;
  b.BombProof = 0;
  const SpawnRow& row = kSpawn[kind];
  if (row.size >= 0) b.Size = row.size;
  switch (row.extra) {
    case Extra::None:
      break;
    case Extra::Jitter:
      b.X += Random(g, 11) - 5;
      b.Y += Random(g, 11) - 5;
      break;
    case Extra::VxTowardShip:
      b.Vx = x < g.P().ShipX ? 3 : -3;
      break;
    case Extra::VxBySlot:
      b.Vx = n % 2 != 0 ? 2 : -2;
      break;
    case Extra::VxTowardCentre:
      b.Vx = x < 150 ? 10 : -10;
      break;
    case Extra::OriginShip:
      b.X0 = g.P().ShipX;
      b.Y0 = g.P().ShipY;
      [[fallthrough]];
    case Extra::Origin:
      b.Vx = x;
      b.Vy = y;
      break;
  }
  b.BombProof = row.bombProof ? 1 : 0;
  if (g.P().Device == 3) b.BombProof = 0;
  return n;
}

namespace {

// Kind 0: falls with a flickering glow round its green core.
void StepGlowDrop(Game& g, te& b) {
  Canvas& c = g.bak2;
  b.Y += 5;
  const int32_t r = b.Size + Random(g, b.Size);
  c.pen.color = 0x214800;
  c.brush.color = 0xae5700;
  c.Ellipse(b.X - r, b.Y - r - 1, b.X + r, b.Y + r - 1);
  Ball(c, b.X, b.Y, b.Size, Pick(g, kGreenCore, {0x01fe99, 0x5cff17}));
}

// Kinds 1 and 2: fall and drift by Vx, a flickering glow round a flickering core.
void StepGlowDrift(Game& g, te& b) {
  Canvas& c = g.bak2;
  b.Y += b.Kind == 1 ? 7 : 5;
  b.X += b.Vx;
  const int32_t glow = (b.Kind == 1 ? b.Size : 2 * b.Size) + Random(g, b.Size);
  Ball(c, b.X, b.Y, glow, Pick(g, {0x00390d, 0x006416}, {0x004810, 0x007b1c}));
  const int32_t core = (b.Kind == 1 ? 1 : b.Size) + Random(g, b.Size);
  Ball(c, b.X, b.Y, core, Pick(g, kGreenCore, kGreenCore2));
}

// Kind 3: a plain green ball falling fast.
void StepFastDrop(Game& g, te& b) {
  b.Y += 12;
  Ball(g.bak2, b.X, b.Y, b.Size, Pick(g, kGreenCore, kGreenCore2));
}

}  // namespace

void StepBullet(Game& g, int slot) {
  te& b = g.s.EnemyBulletTable[slot];
  switch (b.Kind) {
    case 0:
      StepGlowDrop(g, b);
      break;
    case 1:
    case 2:
      StepGlowDrift(g, b);
      break;
    case 3:
      StepFastDrop(g, b);
      break;
    case 8:
      StepSquareWave(g, b);
      break;
    case 9:
    case 14:
    case 18:
    case 23:
      StepBall(g, b);
      break;
    case 15:
      StepDecelerating(g, b);
      break;
    case 12:
    case 16:
      DrawStreak(g, b, Distance(b));
      HomeH(b);
      break;
    case 5:
    case 6:
    case 7:
    case 10:
    case 11:
    case 13:
    case 17:
    case 19:
    case 20:
    case 21:
    case 22:
      DrawStreak(g, b, Distance(b));
      if (b.Kind == 10) SteerT(g, b);
      Tick(b.Age);
      if (b.Kind == 11 || b.Kind == 19 || b.Kind == 20 || b.Kind == 22) WallTurnW(b);
      if (b.Kind == 19 || b.Kind == 22) ZigzagZ(b);
      break;
    default:  // kind 4 neither moves nor shows
      break;
  }
  g.bak2.pen.width = 1;
  g.cg.pen.width = 1;
}

namespace {
bool Overlaps(const te& b, const tmy& p, int32_t reach) {
  return b.X - b.Size < p.ShipX + reach && b.X + b.Size > p.ShipX - reach &&
         b.Y - b.Size < p.ShipY + reach && b.Y + b.Size > p.ShipY - reach;
}
}  // namespace

void UpdateBullets(Game& g) {
  tmy& p = g.P();
  for (int i = 0; i < kBullets; ++i) {
    te& b = g.s.EnemyBulletTable[i];
    if (b.Age == 0) continue;
    StepBullet(g, i);
    if (b.Y > 430 || b.Y < -50 || b.X > 330 || b.X < -30) b.Age = 0;
    if (b.Age >= 1 && p.ShipInvincibleTimer == 1 && Overlaps(b, p, 5)) {
      b.Age = 0;
      DamageShip(g, 1);
    }
    if (p.ForceType == 3 && b.Age >= 1 && p.ShipInvincibleTimer == 1 && Overlaps(b, p, 25)) {
      CountHit(g);
      if (b.Kind == 7 || b.Kind == 16 || b.Kind == 20) CountHit(g);
      SpawnEffect(g, b.X, b.Y, 35);
    }
  }
}
