// Pickups: the spirits (fall, glyph, attraction, pickup for combo and Ark) and the six capsules
// (appearance, fall, sprite, pickup with its gift, sound and text).
#include "scoring/pickups.h"

#include <cstdlib>

#include "core/numbers.h"
#include "effects/effects.h"
#include "scoring/score.h"

namespace {

// Moves and draws the falling pickups and turns those that touch the ship into combo, Ark, score
// or ship values. Spirits sit in a ring filled by SpawnSpirit, where Age both marks a slot as live
// and sets its fall speed. Capsules have one slot per kind, and the kCapsules table lets a single
// loop handle them. Gifts ignore the HP and energy caps, which the next HUD update applies.
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kRed = 0x0000FF;

void DrawSpirit(Game& g, const te& sp) {
  Canvas& c = g.bak2;
  // The clear brush leaves the box as an outline; Solid is put back at the end for whatever draws
  // on this canvas next.
  c.brush.style = BrushStyle::Clear;
  c.font.color = Random(g, 2) == 0 ? kRed : kWhite;
  c.font.size = sp.Size / 5 + 8;
  c.font.style = fsNone;
  c.pen.color = kRed;
  int32_t h = 5;
  if (sp.Bonus == 1) {
    h = 10;
    c.font.size = sp.Size / 5 + 15;
  }
  c.Rectangle(sp.X - h, sp.Y - h, sp.X + h, sp.Y + h);
  constexpr std::string_view kGlyph = "＊";
  c.TextOutCentred(sp.X, sp.Y, kGlyph);
  c.brush.style = BrushStyle::Solid;
}

// The attractor device pulls horizontally, harder the farther the spirit is.
void Attract(const tmy& p, te& sp) {
  // There is no pull within 15 pixels of the ship. At 100 pixels the step is 100 / 50 + 1 = 3, and
  // the + 1 keeps nearer spirits moving.
  if (p.ShipX + 15 < sp.X) sp.X -= std::abs(sp.X - p.ShipX) / 50 + 1;
  if (p.ShipX - 15 > sp.X) sp.X += std::abs(sp.X - p.ShipX) / 50 + 1;
}

bool SpiritTouchesShip(const GameState& s, const te& sp) {
  const tmy& p = s.Player;
  // The spirit's 7, the ship's 15 and r add up: the centres must be less than 32 pixels apart
  // horizontally, or 62 with WidePickup.
  const int32_t r = s.WidePickup ? 40 : 10;
  return sp.X - 7 < p.ShipX + 15 + r && sp.X + 7 > p.ShipX - 15 - r && p.ShipInvincibleTimer >= 1 &&
         sp.Y - 7 < p.ShipY + 20 && sp.Y + 7 > p.ShipY - 10 && sp.Age != 0;
}

void CollectSpirit(Game& g, te& sp) {
  GameState& s = g.s;
  tmy& p = g.P();
  SpawnEffect(g, sp.X, sp.Y, 33);
  sp.Age = 0;
  AddClamped(s.Combo, 1);
  s.ComboTimer = ComboGraceValue(g);
  AddClamped(p.Ark, 1);
  if (sp.Bonus == 1) {  // a big spirit
    sp.Bonus = 0;
    // A big spirit counts 11 in all, so a combo of 5 becomes 16.
    AddClamped(s.Combo, 10);
    AddClamped(p.Ark, 10);
  }
}

// The six capsules in the order a frame handles them.
enum class Gift { Energy1, Energy3, ShotUp, Hp, LevelBonus, Cat };
// A row with chance 0 needs its own case in CapsuleAppears, because the default case passes chance
// to Random.
struct CapsuleKind {
  Capsule GameState::*slot;
  int sprite;
  int32_t chance;  // 1 in chance per frame; 0 for the capsules placed by distance
  Gift gift;
  std::string_view sound;
  std::string_view text;  // empty: no text
};
constexpr CapsuleKind kCapsules[] = {
    {&GameState::CapsuleEnergy, 9, 0, Gift::Energy1, "energy.wav", "エナジー+1"},
    {&GameState::CapsuleEnergy3, 10, 700, Gift::Energy3, "energy.wav", "エナジー+3"},
    {&GameState::CapsuleShotUp, 23, 800, Gift::ShotUp, "str.wav", "ショットUP"},
    {&GameState::CapsuleHp, 24, 1000, Gift::Hp, "hp.wav", "HP +1"},
    {&GameState::CapsuleLevelBonus, 35, 1000, Gift::LevelBonus, "up.wav", "LV BONUS + 4"},
    {&GameState::CapsuleCat, 36, 0, Gift::Cat, "ycat.wav", ""},
};

bool CapsuleAppears(Game& g, const CapsuleKind& k, const Capsule& c) {
  const int32_t d = g.P().StageDistance;
  switch (k.gift) {
    case Gift::Energy1:
      return d % 300 == 0;  // replaced even while falling
    case Gift::Cat:
      return d == 500 && !c.live;
    default:
      // The draw comes first, so it is taken even when the capsule is live or the distance is out
      // of range; moving it would shift the random sequence.
      return Random(g, k.chance) == 0 && d > 100 && d < 800 && !c.live;
  }
}

bool CapsuleTouchesShip(const tmy& p, const Capsule& c) {
  return c.x - 10 < p.ShipX + 13 && c.x + 10 > p.ShipX - 13 && p.ShipInvincibleTimer != 0 &&
         c.y - 10 < p.ShipY + 13 && c.y + 10 > p.ShipY - 13 && c.live;
}

void GiveCapsule(Game& g, const CapsuleKind& k) {
  GameState& s = g.s;
  tmy& p = g.P();
  switch (k.gift) {
    case Gift::Energy1:
      AddClamped(p.Energy, 1);
      break;
    case Gift::Energy3:
      AddClamped(p.Energy, 3);
      break;
    case Gift::ShotUp:
      AddClamped(p.ShotLevel, 1);
      break;
    case Gift::Hp:
      AddClamped(p.ShipHp, 1);
      break;
    case Gift::LevelBonus:
    case Gift::Cat:
      AddClamped(s.LevelBonus, 4);
      s.LevelBonusTimer = LevelBonusTimerValue(g);
      break;
  }
}

void CollectCapsule(Game& g, const CapsuleKind& k, Capsule& c) {
  tmy& p = g.P();
  c.live = false;
  // The gift precedes the score, so the Cat award already has the +4 in LevelBonus. At stage index
  // 2 its base is 1500; with combo 1, rate 10 and a bonus raised from 1 to 5 that makes 15002 /
  // 100 = 150, times 5 = 750 points.
  GiveCapsule(g, k);
  p.ShipInvincibleTimer = 15;
  PlaySound(g, 1, k.sound);
  if (k.gift == Gift::Cat)
    AwardScore(g, p.ShipX, p.ShipY, ClampToInt32(int64_t{p.StageIndex} * 500 + 500));
  if (!k.text.empty()) SpawnEffect(g, c.x, c.y, 4, k.text);
  SpawnEffect(g, p.ShipX, p.ShipY, 13);
  if (k.gift == Gift::Cat) g.s.ComboTimer = ComboGraceValue(g);
}

}  // namespace

int32_t ComboGraceValue(const Game& g) {
  const tmy& p = g.s.Player;
  int64_t grace = p.ComboGrace;
  if (p.ForceType == 8) grace += 50;
  if (p.CatType == 0) grace += 50;
  return ClampToInt32(grace);
}

void SpawnSpirit(Game& g, int32_t x, int32_t y, int32_t size, int32_t bonus) {
  te& sp = g.s.SpiritTable[AdvanceRing(g.s.SpiritNext, kSpirits)];  // a live one is replaced
  sp.Age = 1;
  sp.X = x;
  sp.Y = y;
  sp.Size = size;
  sp.Bonus = bonus;
}

void UpdateSpirits(Game& g) {
  const tmy& p = g.P();
  for (int i = 0; i < kSpirits; ++i) {
    te& sp = g.s.SpiritTable[i];
    if (sp.Age < 1) continue;
    sp.Age += Random(g, 2);  // a spirit speeds up now and then
    DrawSpirit(g, sp);
    sp.Y += sp.Age;
    // Age 0 also fails the touch test below, so a spirit that leaves the field is not collected in
    // the same frame.
    if (sp.Y > 430) sp.Age = 0;
    if (p.Device == 1) Attract(p, sp);
    if (SpiritTouchesShip(g.s, sp)) CollectSpirit(g, sp);
  }
}

void UpdateCapsules(Game& g) {
  for (const CapsuleKind& k : kCapsules) {
    Capsule& c = g.s.*k.slot;
    if (CapsuleAppears(g, k, c)) {
      c.live = true;
      c.x = 30 + Random(g, 270);
      // From -30 at 5 per frame, the capsule passes 430 on its 93rd step.
      c.y = -30;
    }
    if (c.live) {
      c.y += 5;
      if (c.y > 430) c.live = false;  // drawn this frame, no longer to be taken
      g.s.SpriteBitmaps[k.sprite].DrawOn(g.cg, c.x - 10, c.y - 10);
    }
    if (CapsuleTouchesShip(g.P(), c)) CollectCapsule(g, k, c);
  }
}
