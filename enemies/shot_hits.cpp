// What the ship's shots do to an enemy: the main-shot and sub-shot hit boxes, damage by force
// type, kills with their effects, score, spirit and bursts, the stage-boss kill, and the star
// item's pickup.
#include "enemies/shot_hits.h"

#include "effects/effects.h"
#include "enemies/bullets.h"
#include "scoring/pickups.h"
#include "scoring/score.h"

namespace {

constexpr int kTestedShots = 100;

// An enemy's hit box as the shots see it, taken again after anything that may have changed it.
struct Target {
  int32_t age;
  int64_t left, right, top, bottom;  // worked out before a test needs them: kept clear of overflow
  explicit Target(const te& e)
      : age(e.Age), left(int64_t{e.X} - e.Size), right(int64_t{e.X} + e.Size),
        top(int64_t{e.Y} - e.Size), bottom(int64_t{e.Y} + e.Size) {}
};

// Every test of a hit is worked out, with no early way out: on a mix of hits and misses the
// branches cost more than the sums.
bool MainShotHits(const te& s, const Target& e) {
  const int64_t x = s.X, y = s.Y, r = s.Size;
  return (s.Age >= 1) & (e.age != 0) & (x - r < e.right) & (x + r > e.left) &
         (y - r - 4 < e.bottom) & (y + r + 4 > e.top);
}

// Force types 0, 3, 4, 6, 7 and 8 fire tall beams; any other is hit-tested as a fireball.
bool FiresFireballs(int32_t forceType) {
  switch (forceType) {
    case 0: case 3: case 4: case 6: case 7: case 8: return false;
    default: return true;
  }
}

bool SubShotHits(const te& s, const Target& e, bool fireballs) {
  const int64_t x = s.X, y = s.Y, size = s.Size;
  const int64_t r = fireballs ? 10 * size : size;
  const int64_t up = fireballs ? r : 60 * size, down = fireballs ? r : size - 20;
  return (s.Age != 0) & (e.age != 0) & (x - r < e.right) & (x + r > e.left) &
         (y - up < e.bottom) & (y + down > e.top);
}

// Eighteen directions, five speeds each, all kind-15 bullets.
void Burst(Game& g, const te& e, const int32_t (&speeds)[5]) {
  for (int32_t gi = 0; gi <= 17; ++gi) {
    for (int32_t speed : speeds) SpawnEnemyBullet(g, e.X, e.Y, 20 * gi, speed, 15);
  }
}

// The boss of the stage falls: the bullets go, the music stops, the tally begins.
bool StageBossKill(Game& g, const te& e) {
  tmy& p = g.P();
  if (p.StageDistance != 1000 || e.Boss != 1) return false;
  for (int i = 0; i < kBullets; ++i) {
    te& b = g.s.EnemyBulletTable[i];
    if (b.Age == 0) continue;
    b.Age = 0;
    SpawnEffect(g, b.X, b.Y, 2);
  }
  SpawnEffect(g, e.X, e.Y, 14);
  PlaySound(g, 3, "piano.wav");
  PlayMusic(g, "not");
  AwardScore(g, e.X, e.Y, 500 * p.StageIndex + 500);
  p.StageDistance = 1010;
  return true;
}

void MainShotKill(Game& g, te& e) {
  e.Hp = 0;
  e.Age = 0;
  SpawnEffect(g, e.X, e.Y, 2);
  SpawnSpirit(g, e.X, e.Y, g.s.LevelBonus, e.Elite);
  if (e.Kind == 30) Burst(g, e, {30, 40, 70, 60, 50});
  if (g.P().ForceType == 8) Burst(g, e, {10, 20, 30, 40, 50});
  if (!StageBossKill(g, e)) AwardScore(g, e.X, e.Y, 1);
}

void SubShotKill(Game& g, te& e) {
  e.Hp = 0;
  e.Age = 0;
  SpawnEffect(g, e.X, e.Y, 2);
  if (!StageBossKill(g, e)) AwardScore(g, e.X, e.Y, 3);
}

}  // namespace

// A hit that raises the level may free the enemy in the level blast; it is not killed again.
void ShotHits(Game& g, int i) {
  te& e = g.s.EnemyTable[i];
  const int32_t forceType = g.P().ForceType;
  const bool fireballs = FiresFireballs(forceType);
  Target target(e);
  for (int k = 0; k < kTestedShots; ++k) {
    te& shot = g.s.ShotTable[k];
    if (MainShotHits(shot, target)) {
      shot.Age = 0;
      const bool shielded = forceType == 4 && e.Boss == 0 && e.Elite == 0;
      if (!shielded) e.Hp -= 1;
      CountHit(g);
      SpawnEffect(g, e.X, e.Y, 3);
      if (e.Hp <= 0 && e.Age != 0) MainShotKill(g, e);
      target = Target(e);
    }
    const te& sub = g.s.SubShotTable[k];
    if (SubShotHits(sub, target, fireballs)) {
      e.Hp -= 1;
      CountHit(g);
      SpawnEffect(g, e.X, e.Y, 3);
      if (e.Boss == 1 && Random(g, 2) == 0) e.Hp += 1;
      if (e.Hp <= 0 && e.Age != 0) SubShotKill(g, e);
      target = Target(e);
    }
  }
}

void TakeStarItem(Game& g, int i) {
  te& e = g.s.EnemyTable[i];
  tmy& p = g.P();
  PlaySound(g, 2, "star.wav");
  SpawnEffect(g, p.ShipX, p.ShipY, 13);
  g.s.StarFlag = 1;
  e.Hp = 0;
  e.Age = 0;
  p.ShipInvincibleTimer = p.StageIndex == 1 ? 800 : 100;
  PlayMusic(g, "starstarstar.mid");
}
