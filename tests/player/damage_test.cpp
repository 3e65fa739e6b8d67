// Hits on the ship, the end of a run, the self-destruct, and the invincibility countdown
// with the stage music coming back after the star.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/effects.h"
#include "player/damage.h"
#include "player_fixture.h"

namespace {

using Sound = RecordingServices::Sound;

// The second argument comes back as the number recorded with "damage.wav": 1 here, 0 in the next
// test. "over.wav" is recorded under 2 in either way of ending a run.
TEST(DamageShip, LastHitPointEndsTheRun) {
  PlayerGame t;
  t.P().ShipHp = 1;
  DamageShip(t.g, 1);
  EXPECT_EQ(t.P().ShipHp, 0);
  EXPECT_EQ(t.P().ShipInvincibleTimer, 0);
  EXPECT_EQ(t.P().Misses, 1);
  EXPECT_EQ(t.s().GameOver, 1);
  EXPECT_EQ(t.SpawnedSince(0), (std::vector<int>{10, 11}));
  // Effects fill from slot 1, so slot 2 is the second one, kind 11, placed at the ship's X.
  EXPECT_EQ(t.s().EffectX[2], 150);
  EXPECT_EQ(t.io.sounds, (std::vector<Sound>{{1, "damage.wav"}, {2, "over.wav"}}));
  EXPECT_EQ(t.io.music, std::vector<std::string>{"not"});
}

TEST(DamageShip, AnEarlierHitLeavesTheShipBlinking) {
  PlayerGame t;
  t.P().Misses = 2;
  DamageShip(t.g, 0);
  EXPECT_EQ(t.P().ShipHp, 2);
  EXPECT_EQ(t.P().Misses, 3);
  EXPECT_EQ(t.P().ShipInvincibleTimer, 15);
  EXPECT_EQ(t.s().GameOver, 0);
  EXPECT_EQ(t.SpawnedSince(0), std::vector<int>{10});
  EXPECT_EQ(t.io.sounds, (std::vector<Sound>{{0, "damage.wav"}}));
  EXPECT_TRUE(t.io.music.empty());
}

TEST(Invincibility, HurtableAgainInTheFourteenthFrame) {
  PlayerGame t;
  DamageShip(t.g, 1);
  std::vector<int32_t> timers;
  for (int f = 0; f < 15; ++f) {
    UpdateInvincibility(t.g);
    timers.push_back(t.P().ShipInvincibleTimer);
  }
  // The countdown from 15 reaches 1 on the 14th call and rests there. It must not run on to 0, the
  // value that a destroyed ship carries.
  EXPECT_EQ(timers,
            (std::vector<int32_t>{14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1}));
}

TEST(Invincibility, StageMusicReturnsWhenTheStarRunsOut) {
  PlayerGame t;
  // Two above the turning point: the first call gives 16 and stays silent, the second gives 15 and
  // brings the music back. With StarFlag cleared by then, the third call at 14 must not start it
  // again.
  t.P().ShipInvincibleTimer = 17;
  t.s().StarFlag = 1;
  t.s().StageMusic = "2.mid";
  UpdateInvincibility(t.g);
  EXPECT_TRUE(t.io.music.empty());
  UpdateInvincibility(t.g);
  EXPECT_EQ(t.P().ShipInvincibleTimer, 15);
  EXPECT_EQ(t.io.music, std::vector<std::string>{"2.mid"});
  EXPECT_EQ(t.s().StarFlag, 0);
  UpdateInvincibility(t.g);
  EXPECT_EQ(t.io.music.size(), 1u);
}

TEST(Invincibility, DeadShipStaysDead) {
  PlayerGame t;
  t.P().ShipInvincibleTimer = 0;
  UpdateInvincibility(t.g);
  EXPECT_EQ(t.P().ShipInvincibleTimer, 0);
  // Both resting values are tried: 0 must not come back to life, and 1 must not slip to 0.
  t.P().ShipInvincibleTimer = 1;
  UpdateInvincibility(t.g);
  EXPECT_EQ(t.P().ShipInvincibleTimer, 1);
}

TEST(SelfDestruct, BonusThenBombThenTheEnd) {
  PlayerGame t;
  t.s().LevelBonus = 3;
  t.P().Misses = 0;
  SelfDestruct(t.g);
  EXPECT_EQ(t.s().LevelBonus, 14);
  EXPECT_EQ(t.P().ShipHp, 0);
  EXPECT_EQ(t.P().ShipInvincibleTimer, 0);
  // Unlike a fatal hit through DamageShip, ending the run this way adds no miss and plays no
  // "damage.wav".
  EXPECT_EQ(t.P().Misses, 0);
  EXPECT_EQ(t.s().GameOver, 1);
  EXPECT_EQ(t.SpawnedSince(0), (std::vector<int>{4, 29, 11}));
  EXPECT_EQ(t.s().EffectText[1], "LV BONUS+10");
  EXPECT_EQ(t.io.sounds, (std::vector<Sound>{{1, "baku.wav"}, {2, "over.wav"}}));
  EXPECT_EQ(t.io.music, std::vector<std::string>{"not"});
}

// The self-destruct's sweep scores at the bonus it has already raised: 3 + 10 + 1 = 14.
TEST(SelfDestruct, TheSweepScoresAtTheRaisedBonus) {
  PlayerGame t;
  t.s().LevelBonus = 3;
  t.s().Combo = 100;
  t.P().ScoreRate = 1;
  t.s().EnemyTable[0] = Entity(100, 100, 10, 5);
  t.s().EnemyTable[0].Hp = 2;
  t.s().EnemyBulletTable[0] = Entity(120, 120, 3, 1);
  SelfDestruct(t.g);
  // The enemy: 2 * 100 / 100 * 14; the bullet: 1 * 100 / 100 * 14.
  EXPECT_EQ(t.P().Score, 28 + 14);
  std::vector<std::string> popups;
  // Walks slots 1 to EffectNext, the latest one used, and keeps the score popups, kind 5. Slot
  // order is spawn order here, so this also checks that the enemy scores before the bullet.
  for (int i = 1; i <= t.s().EffectNext; ++i) {
    const auto slot = static_cast<size_t>(i);
    if (t.s().EffectKind[slot] == 5) popups.push_back(t.s().EffectText[slot]);
  }
  EXPECT_EQ(popups, (std::vector<std::string>{"28p.", "14p."}));
}

TEST(SelfDestruct, DuringTheStarTheStageMusicComesBackNextFrame) {
  PlayerGame t;
  t.P().ShipInvincibleTimer = 300;
  t.s().StarFlag = 1;
  t.s().StageMusic = "redstar.mid";
  SelfDestruct(t.g);
  UpdateInvincibility(t.g);
  // The self-destruct takes the timer from 300 straight to 0 and leaves StarFlag set. The music
  // must therefore come back although the timer never counts through 15, and the ship must stay at
  // 0.
  EXPECT_EQ(t.io.music, (std::vector<std::string>{"not", "redstar.mid"}));
  EXPECT_EQ(t.P().ShipInvincibleTimer, 0);
}

}  // namespace
