// The ship's two shots (placement, motion, drawing, expiry), its sprite with the blinking,
// colour cycling, afterimage trail and clones, and the loading of the ship picture.
#include "player/ship.h"

#include <algorithm>
#include <array>

#include "core/numbers.h"
#include "platform/image_io.h"

namespace {

struct PenBrush {
  Color pen, brush;
};

// Main shot colours by Age div 3; the last entry holds from 8 on.
constexpr std::array<PenBrush, 9> kMainShotColors{{
    {0xFFFFFF, 0xFFFFFF}, {0x53CBFF, 0x9BE1FF}, {0x36A9FE, 0x53CBFF},
    {0x0B8BFF, 0x36A9FE}, {0x0277F9, 0x0B8BFF}, {0x0045FB, 0x0277F9},
    {0x0000FB, 0x0045FB}, {0x0000D2, 0x0000FB}, {0x0000BF, 0x0000D2},
}};

// Beam colours by Age div 2.
constexpr std::array<PenBrush, 8> kBeamColors{{
    {0xFFFF00, 0xFFFFFF}, {0xFFB900, 0xFFFF00}, {0xFF9300, 0xFFB900}, {0xFF5900, 0xFF9300},
    {0xC91F01, 0xFF5900}, {0x890401, 0xC91F01}, {0x5F0301, 0x890401}, {0x380201, 0x5F0301},
}};

// Fireball colours by Age mod 3.
constexpr std::array<PenBrush, 3> kFireballColors{{
    {0x000080, 0x0000FF}, {0x000093, 0x4242FF}, {0x0000DB, 0x7979FF},
}};

template <size_t N>
const PenBrush& Pick(const std::array<PenBrush, N>& table, int32_t i) {
  // The clamp guards the table against any saved Age: a main shot of Age 30 asks for entry 10 and
  // gets 8, and a negative index gets entry 0.
  return table[static_cast<size_t>(std::clamp<int32_t>(i, 0, N - 1))];
}

// v + d held inside int32: a saved ShotLevel or ShotSpeed may be anything.
int32_t Off(int32_t v, int64_t d) { return ClampToInt32(int64_t{v} + d); }

void SetColors(Canvas& c, const PenBrush& pb) {
  c.pen.color = pb.pen;
  c.brush.color = pb.brush;
}

// Called once per slot filled, not per key press: a wide main shot with three free slots adds 3.
// Past a StageDistance of 1000 nothing is counted.
void CountShot(Game& g) {
  if (g.P().StageDistance <= 1000) g.P().ShotsFired += 1;
}

// Main shot: advance the cursor; fill the slot only when it is free and `placed`.
void PlaceMainShot(Game& g, bool placed, int32_t dx) {
  // The cursor moves before any test, so FireMainShot uses up three places whether wide or not. A
  // slot that is busy or not wanted returns before Random and draws no number.
  te& shot = g.s.ShotTable[AdvanceRing(g.s.ShotNext, kShots)];
  if (!placed || shot.Age != 0) return;
  tmy& p = g.P();
  shot.X = p.ShipX + dx + Random(g, 20);
  shot.Y = p.ShipY;
  shot.Size = Off(p.ShotLevel, 1);
  shot.Age = 1;
  CountShot(g);
}

// Fills the slot under the cursor without moving it, so the caller must call AdvanceRing first. A
// busy slot is left alone and the shot is dropped.
void PlaceSubShot(Game& g, int32_t x, int32_t y) {
  te& shot = g.s.SubShotTable[g.s.SubShotNext];
  if (shot.Age != 0) return;
  shot.X = x;
  shot.Y = y;
  shot.Size = 1;
  shot.Age = 1;
  CountShot(g);
}

// The first sub placement: centred or wide, below the ship or ahead of it.
void PlaceFirstSubShot(Game& g, int32_t type) {
  // PlaceSubShot makes the same test again; this one comes first so that a busy slot draws no
  // random number.
  if (g.s.SubShotTable[g.s.SubShotNext].Age != 0) return;
  tmy& p = g.P();
  int32_t x = p.ShipX - 5 + Random(g, 10);
  // Types 2, 3 and 5 replace the first x but have already drawn for it, so they use two random
  // numbers. Merging the two lines would change the sequence that follows.
  if (type == 2 || type == 3 || type == 5) x = p.ShipX - 10 + Random(g, 20);
  const int32_t y = (type == 1 || type == 4 || type == 5) ? p.ShipY - 20 : p.ShipY + 15;
  PlaceSubShot(g, x, y);
}

bool SubIsCentredBelow(int32_t type) { return type == 2 || type == 4 || type == 6; }

// The offset of 15 is fixed whatever the picture's size, so only a picture 30 pixels square sits
// centred on (x, y). An empty slot paints nothing.
void PaintSprite(Game& g, int slot, int32_t x, int32_t y) {
  const Canvas& pic = g.s.SpriteBitmaps[static_cast<size_t>(slot)].canvas;
  if (!pic.Empty()) g.cg.SrcPaint(x - 15, y - 15, pic.Width(), pic.Height(), pic, 0, 0);
}

void UpdateMainShot(Game& g, te& shot) {
  shot.Age += 1;
  shot.Y = Off(shot.Y, -int64_t{g.P().ShotSpeed});
  SetColors(g.bak2, Pick(kMainShotColors, shot.Age / 3));
  const int64_t s = shot.Size;
  // Size is half the width and a third of half the height: a shot of size 2 is 4 wide and 12 high.
  // Expiry is tested after drawing, so the last position is still painted.
  g.bak2.Rectangle(Off(shot.X, -s), Off(shot.Y, -3 * s), Off(shot.X, s), Off(shot.Y, 3 * s));
  if (shot.Y < -30) shot.Age = 0;
}

void UpdateBeam(Game& g, te& shot) {
  shot.Y -= 40;
  shot.Age += 1;
  SetColors(g.bak2, Pick(kBeamColors, shot.Age / 2));
  const int64_t s = shot.Size;
  // The ellipse reaches far above Y and is not symmetric about X: at size 1 it spans X - 2 to X +
  // 1 and Y - 80 to Y + 1.
  g.bak2.Ellipse(Off(shot.X, -2 * s), Off(shot.Y, -80 * s), Off(shot.X, s), Off(shot.Y, s));
  if (shot.Y < -30) shot.Age = 0;
}

// The ball falls upward by its age: one pixel per frame faster each frame.
void UpdateFireball(Game& g, te& shot) {
  // Moving before Age grows makes the steps 1, 2, 3 and so on from a new shot's Age of 1, so ten
  // frames cover 55 pixels.
  shot.Y -= shot.Age;
  shot.Age += 1;
  SetColors(g.bak2, Pick(kFireballColors, shot.Age % 3));
  const int64_t r = 10 * int64_t{shot.Size};
  g.bak2.Ellipse(Off(shot.X, -r), Off(shot.Y, -r), Off(shot.X, r), Off(shot.Y, r));
  if (shot.Y < -10) shot.Age = 0;
}

bool FiresFireballs(int32_t type) { return type == 1 || type == 2 || type == 5; }

}  // namespace

void FireMainShot(Game& g) {
  const bool wide = g.P().ForceType == 2;
  PlaceMainShot(g, true, -10);
  PlaceMainShot(g, wide, -40);
  PlaceMainShot(g, wide, 20);
}

void FireSubShot(Game& g) {
  const int32_t type = g.P().ForceType;
  const tmy& p = g.P();
  if (type != 7) {
    AdvanceRing(g.s.SubShotNext, kSubShots);
    PlaceFirstSubShot(g, type);
  }
  if (type == 7 || type == 8) {
    AdvanceRing(g.s.SubShotNext, kSubShots);
    PlaceSubShot(g, p.ShipX - 5, p.ShipY + 20);
    AdvanceRing(g.s.SubShotNext, kSubShots);
    PlaceSubShot(g, p.ShipX + 5, p.ShipY + 20);
  }
  // With free slots, types 2 and 4 fire two shots in all and type 6 three. Type 7 fires just the
  // pair above, type 8 that pair and the first shot, and other types one.
  const int placesBelow = (SubIsCentredBelow(type) ? 1 : 0) + (type == 6 ? 1 : 0);
  for (int i = 0; i < placesBelow; ++i) {
    AdvanceRing(g.s.SubShotNext, kSubShots);
    // Tested before the call so that Random is not drawn for a busy slot.
    if (g.s.SubShotTable[g.s.SubShotNext].Age == 0)
      PlaceSubShot(g, p.ShipX - 5 + Random(g, 10), p.ShipY + 15);
  }
}

void UpdateShots(Game& g) {
  // The kind is not stored in the shot: when ForceType changes, sub shots already in flight change
  // their motion and look too.
  const bool fireballs = FiresFireballs(g.P().ForceType);
  for (int i = 0; i < kShots; ++i) {
    te& main = g.s.ShotTable[i];
    if (main.Age != 0) UpdateMainShot(g, main);
    te& sub = g.s.SubShotTable[i];
    if (sub.Age == 0) continue;
    if (fireballs) UpdateFireball(g, sub);
    else UpdateBeam(g, sub);
  }
}

void DrawShip(Game& g) {
  tmy& p = g.P();
  const int32_t t = p.ShipInvincibleTimer;
  const bool even = g.s.FrameCounter % 2 == 0;
  if (p.ShipHp > 0 && t >= 16 && even) {
    // The trail is painted before it is shifted, and only on even frames, so in a steady run the
    // copies lie 2, 4 and 6 frames behind the ship.
    PaintSprite(g, kShipSprite, p.TrailX1, p.TrailY1);
    PaintSprite(g, 42, p.TrailX2, p.TrailY2);
    PaintSprite(g, 43, p.TrailX3, p.TrailY3);
    // Oldest first: the other order would copy the ship's new place into all three.
    p.TrailX3 = p.TrailX2, p.TrailY3 = p.TrailY2;
    p.TrailX2 = p.TrailX1, p.TrailY2 = p.TrailY1;
    p.TrailX1 = p.ShipX, p.TrailY1 = p.ShipY;
  }
  // Above 15 the picture cycles with the timer. From 15, where a hit sets it, down to 2 the ship
  // shows on even frames only; at 1, where UpdateInvincibility stops counting, it shows in every
  // frame.
  if (t > 15) {
    constexpr std::array<int, 3> kCycle{kShipSprite, 44, 45};
    PaintSprite(g, kCycle[static_cast<size_t>(t % 3)], p.ShipX, p.ShipY);
  } else if (t == 1 || even) {
    PaintSprite(g, kShipSprite, p.ShipX, p.ShipY);
  }
  // The clones are drawn in every frame, even when the blink hides the ship, and swap pictures
  // between even and odd frames.
  if (g.s.WidePickup == 1) {
    const int clone = even ? 42 : 43;
    PaintSprite(g, clone, p.ShipX - 30, p.ShipY);
    PaintSprite(g, clone, p.ShipX + 30, p.ShipY);
  }
}

// Speed chooses the picture only here, so a change across 9 shows after the next call. The name is
// appended as it is: a dataDir that is not empty must end in a separator.
void LoadShipSprite(Game& g) {
  const char* name = g.P().Speed <= 9 ? "cg/my.bmp" : "cg/my2.bmp";
  Canvas pic;
  if (!LoadBmp(g.dataDir + name, pic)) return;  // a missing picture keeps the old one
  Bitmap& b = g.s.SpriteBitmaps[kShipSprite];
  b.canvas = std::move(pic);
  b.transparent = true;
  b.mode = TransparentMode::Automatic;
}
