// Bosses together with the rest of the field: the barrier ring swallowing the ship's shots
// and the counter-attack it starts, and kind 3's rings moving under the bullet phase.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "effects/effects.h"
#include "enemies/bosses.h"
#include "enemies/bullets.h"
#include "player/bombs.h"
#include "support/test_game.h"

namespace {

struct RingFight {
  TestGame t{9};
  int ring = 0;

  RingFight() {
    te& b = t.s().EnemyTable[0];
    b.Kind = 8, b.Boss = 1, b.Hp = 600, b.Size = 30, b.Age = 119, b.X = 150, b.Y = 100;
    t.P().ShipX = 20;  // well away from the ring
    t.P().ShipY = 390;
    t.P().ShipInvincibleTimer = 1;
    SpawnEffect(t.g, 150, 200, 34);
    ring = t.s().EffectNext;
  }

  // n main shots flying into the ring, then the ring's turn.
  void Swallow(int n) {
    for (int i = 0; i < n; ++i) {
      te& shot = t.s().ShotTable[i];
      shot.Age = 1, shot.X = 150, shot.Y = 200, shot.Size = 2;
    }
    t.s().EffectAge[ring] = 2;
    BossRing(t.g, ring);
  }

  // One boss step standing still; whether it fired a burst (kind 21, 36 bullets).
  bool Step() {
    t.s().EnemyTable[0].Age = 119;
    StepBoss(t.g, 0);
    int burst = 0;
    for (int i = 0; i < kBullets; ++i) {
      te& b = t.s().EnemyBulletTable[i];
      if (b.Age != 0 && b.Kind == 21) ++burst;
      b.Age = 0;
    }
    return burst == 36;
  }
};

TEST(CounterAttack, ThirtyFirstShotStartsTwentyNineBursts) {
  RingFight f;
  f.Swallow(30);
  EXPECT_EQ(f.t.s().BarrierHitCount, 30);
  EXPECT_FALSE(f.Step());
  f.t.io.Clear();

  f.Swallow(1);
  EXPECT_EQ(f.t.s().BarrierHitCount, 0);
  EXPECT_EQ(f.t.s().BarrierBurstTimer, 1);
  ASSERT_FALSE(f.t.io.sounds.empty());
  EXPECT_EQ(f.t.io.sounds.front(), (RecordingServices::Sound{0, "boss_bom.wav"}));

  // More swallowed shots during the counter-attack neither lengthen nor restart it.
  int bursts = 0;
  for (int frame = 0; frame < 40; ++frame) {
    if (frame < 20) f.Swallow(1);
    if (f.Step()) ++bursts;
  }
  EXPECT_EQ(bursts, 29);
  EXPECT_EQ(f.t.s().BarrierBurstTimer, 0);
  EXPECT_EQ(f.t.s().BarrierHitCount, 20);

  // The next one needs 31 shots since the last: 11 more than the 20 already counted.
  f.Swallow(10);
  for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(f.Step());
  f.Swallow(1);
  EXPECT_EQ(f.t.s().BarrierBurstTimer, 1);
  EXPECT_TRUE(f.Step());
}

TEST(Kind3Rings, TheLastRingStandsWhereTheBossWasAtAge190) {
  TestGame t{4};
  te& b = t.s().EnemyTable[0];
  b.Kind = 3, b.Boss = 1, b.Hp = 350, b.Size = 30, b.Age = 1, b.X = 150, b.Y = -30;
  t.P().ShipX = 20;
  t.P().ShipY = 390;
  t.P().ShipInvincibleTimer = 1;
  for (int32_t a = 2; a <= 190; ++a) {
    t.s().FrameCounter = 1;  // no other bullets of the boss
    StepBoss(t.g, 0);
    UpdateBullets(t.g);
  }
  // The boss moves on; the bullets are left to the bullet phase. A standing streak's
  // position is the far end of its short segment, a few pixels from where it was fired.
  UpdateBullets(t.g);
  std::vector<std::pair<int32_t, int32_t>> first(kBullets);
  for (int i = 0; i < kBullets; ++i)
    first[i] = {t.s().EnemyBulletTable[i].X, t.s().EnemyBulletTable[i].Y};
  for (int frame = 0; frame < 200; ++frame) UpdateBullets(t.g);
  int standing = 0;
  for (int i = 0; i < kBullets; ++i) {
    const te& s = t.s().EnemyBulletTable[i];
    if (s.Age == 0 || s.Kind != 5 || s.Speed != 0) continue;
    ++standing;
    EXPECT_EQ(std::make_pair(s.X, s.Y), first[i]);
    EXPECT_NEAR(s.X, 150, 6);
    EXPECT_NEAR(s.Y, 115, 6);
  }
  EXPECT_EQ(standing, 36);
}

}  // namespace
