// The blue bomb's sweep of the field, and what the two ring effects do in each frame they
// live: the ship's barrier (kind 8) on bullets and enemies, a boss ring (kind 34) on the
// ship's shots and on the ship.
#include "player/bombs.h"

#include <algorithm>

#include "effects/effects.h"
#include "player/damage.h"
#include "scoring/pickups.h"
#include "scoring/score.h"

namespace {

struct RingBox {
  int64_t x, y, r;  // centre and outer radius
  bool Touches(int64_t X, int64_t Y, int64_t S) const {  // 64 bits: sizes come from saves
    return X - S < x + r && X + S > x - r && Y - S < y + r && Y + S > y - r;
  }
};

RingBox RingOf(const GameState& s, int slot) {
  const auto i = static_cast<size_t>(slot);
  return {s.EffectX[i], s.EffectY[i], s.EffectAge[i] + 19};
}

void BombEnemies(Game& g) {
  for (int i = 0; i < kEnemies; ++i) {
    te& e = g.s.EnemyTable[i];
    if (e.Age == 0 || e.Hp < 1 || e.Boss != 0 || e.Y <= -10) continue;
    AwardScore(g, e.X, e.Y, 2);
    if (e.Elite != 0) {
      e.Hp = std::max(0, e.Hp - 6);  // an elite stays, even at 0 hit points
    } else {
      e.Age = 0;
      e.Hp = 0;
    }
    SpawnEffect(g, e.X, e.Y, 27);
    SpawnEffect(g, e.X, e.Y, 28);
    SpawnSpirit(g, e.X, e.Y, g.s.LevelBonus, e.Elite);
  }
}

void BombBullets(Game& g) {
  for (int i = 0; i < kBullets; ++i) {
    te& b = g.s.EnemyBulletTable[i];
    if (b.Age < 1) continue;
    AwardScore(g, b.X, b.Y, 1);
    b.Age = 0;
    SpawnEffect(g, b.X, b.Y, 27);
    if (Random(g, 2) == 0) SpawnEffect(g, b.X, b.Y, 28);
    SpawnSpirit(g, b.X, b.Y, g.s.LevelBonus, 0);
  }
}

bool BarrierErases(const Game& g, const te& b) {
  return b.Age >= 1 && b.BombProof == 0 && !(g.s.Player.ForceType == 8 && b.Kind == 15);
}

// A boss ring erasing one shot; the 31st since the last reset starts the counter-attack.
void EraseShot(Game& g, te& shot) {
  shot.Age = 0;
  SpawnEffect(g, shot.X, shot.Y, 9);
  g.s.BarrierHitCount += 1;
  if (g.s.BarrierHitCount > 30) {
    g.s.BarrierHitCount = 0;
    PlaySound(g, 0, "boss_bom.wav");
    g.s.BarrierBurstTimer = 1;
  }
}

void EraseShots(Game& g, EntityTable& table, const RingBox& ring) {
  for (int i = 0; i < kShots; ++i) {
    te& shot = table[i];
    if (ring.Touches(shot.X, shot.Y, shot.Size) && shot.Age > 0) EraseShot(g, shot);
  }
}

}  // namespace

void BlueBomb(Game& g) {
  g.s.LevelBonus += 1;
  RefillLevelBonusTimer(g);
  g.P().Level += 1;
  SpawnEffect(g, g.P().ShipX, g.P().ShipY, 29);
  BombEnemies(g);
  BombBullets(g);
}

void BarrierRing(Game& g, int slot) {
  const RingBox ring = RingOf(g.s, slot);
  for (int i = 0; i < kBullets; ++i) {
    te& b = g.s.EnemyBulletTable[i];
    if (!ring.Touches(b.X, b.Y, b.Size) || !BarrierErases(g, b)) continue;
    b.Age = 0;
    CountHit(g);
    if (b.Kind == 7 || b.Kind == 16 || b.Kind == 20) CountHit(g);
    SpawnEffect(g, b.X, b.Y, 9);
  }
  for (int i = 0; i < kEnemies; ++i) {
    te& e = g.s.EnemyTable[i];
    if (!ring.Touches(e.X, e.Y, e.Size) || e.Age == 0) continue;
    e.Hp -= 1;
    if (e.Hp <= 0 && e.Boss == 1) e.Hp = 1;  // a boss cannot die by the barrier
    if (e.Hp <= 0) {
      e.Hp = 0;
      e.Age = 0;
      AwardScore(g, e.X, e.Y, 1);
      CountHit(g);
    }
    SpawnEffect(g, e.X, e.Y, 9);
  }
}

void BossRing(Game& g, int slot) {
  const RingBox ring = RingOf(g.s, slot);
  EraseShots(g, g.s.ShotTable, ring);
  EraseShots(g, g.s.SubShotTable, ring);
  const tmy& p = g.P();
  if (ring.Touches(p.ShipX, p.ShipY, 6) && p.ShipInvincibleTimer == 1) DamageShip(g, 1);
}

void UpdateEffects(Game& g) { RunEffects(g, {BarrierRing, BossRing}); }
