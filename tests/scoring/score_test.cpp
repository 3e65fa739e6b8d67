/*
 * Checks AwardScore, which turns a base value into points, a floating text and records, and
 * CountHit, which adds experience and on a level-up raises the level bonus, plays a sound and sets
 * off a blast. The two meet in the blast, where each caught enemy or bullet is scored through the
 * same formula and leaves a spirit. LevelGame puts a game one hit short of that point, so a test
 * can reach the level-up with one or two calls.
 */
#include "scoring/score.h"

#include <gtest/gtest.h>

#include "support/play_game.h"

namespace {

struct AwardCase {
  int32_t base, combo, rate, force, shipY, stage, levelBonus;
  int64_t points;
  const char* text;
};

}  // namespace

// The points are (base * combo * rate + stage) / 100 * level bonus in whole numbers, but at least
// 1. The first row gives 1 * 150 * 3 + 2 = 452, divided to 4, times 4 = 16. Dividing before the
// level bonus matters, as the remainder is lost.
TEST(AwardScore, PointsFromBaseComboRateAndLevelBonus) {
  const AwardCase cases[] = {
      {1, 150, 3, 0, 300, 2, 4, 16, "16p."},                          // the worked example
      {1, 150, 3, 0, 300, 2, 0, 1, "1p."},                            // LV BONUS 0: one point
      {1, 0, 3, 0, 300, 6, 3, 1, "1p."},                              // no combo yet
      {1, 100, 3, 4, 300, 0, 2, 16, "16p."},                          // force 4: rate + 5
      {1, 100, 3, 5, 20, 0, 1, 20, "20p."},                           // force 5 high on screen
      {1, 100, 3, 5, 300, 0, 9, 1, "1p."},                            // force 5 low: negative rate
      {3, 99, 1, 0, 300, 1, 1, 2, "2p."},                             // (297 + 1) / 100
      {4000, 300000, 10, 0, 300, 7, 20, 2400000000, "2400000000p."},  // past 32 bits
  };
  for (const AwardCase& c : cases) {
    PlayGame t;
    t.s().Combo = c.combo;
    t.P().ScoreRate = c.rate;
    t.P().ForceType = c.force;
    t.P().ShipY = c.shipY;
    t.P().StageIndex = c.stage;
    t.s().LevelBonus = c.levelBonus;
    t.P().Score = 100;
    // The position is passed as x, then y. The text lands 10 to 29 pixels right of it and 10 to 29
    // above, hence x 60 to 79 and y 31 to 50.
    AwardScore(t.g, 50, 60, c.base);
    const int64_t want = 100 + c.points > 1000000000 ? 0 : 100 + c.points;
    EXPECT_EQ(t.P().Score, want) << c.text;
    EXPECT_EQ(t.s().EffectText[1], c.text);
    EXPECT_EQ(t.s().EffectKind[1], 5);
    EXPECT_GE(t.s().EffectX[1], 60);
    EXPECT_LT(t.s().EffectX[1], 80);
    EXPECT_LE(t.s().EffectY[1], 50);
    EXPECT_GT(t.s().EffectY[1], 30);
  }
}

TEST(AwardScore, RandomForYIsDrawnFirst) {
  PlayGame t;
  Rng copy = t.s().rng;
  const int32_t dy = copy.Next(20);
  const int32_t dx = copy.Next(20);
  AwardScore(t.g, 100, 200, 1);
  EXPECT_EQ(t.s().EffectX[1], 110 + dx);
  EXPECT_EQ(t.s().EffectY[1], 190 - dy);
}

// Exactly 1000000000 is kept and one point more gives 0, while a negative score is left to climb:
// -50 + 16 = -34. HiScore is compared after the restart, so the award that passes the limit does
// not raise it.
TEST(AwardScore, ScorePastOneBillionRestartsAtZeroAndHiScoreKeepsTheTop) {
  struct Case {
    int32_t score, want;
  };
  // 16 points each (the worked example).
  const Case cases[] = {{999999984, 1000000000}, {999999985, 0}, {-50, -34}};
  for (const Case& c : cases) {
    PlayGame t;
    t.s().Combo = 150;
    t.P().ScoreRate = 3;
    t.P().StageIndex = 2;
    t.s().LevelBonus = 4;
    t.P().Score = c.score;
    t.P().HiScore = 999999990;
    AwardScore(t.g, 0, 0, 1);
    EXPECT_EQ(t.P().Score, c.want) << c.score;
    EXPECT_EQ(t.P().HiScore, std::max(999999990, c.want));
  }
}

// ExtraStageMode decides which of the two high scores may rise; the other keeps its value. Level
// bonus 0 yields the minimum of one point, so 5000 becomes 5001.
TEST(AwardScore, RecordsFollowTheAward) {
  struct Case {
    bool extra;
    int32_t wantHi, wantExHi;
  };
  const Case cases[] = {{false, 5001, 3000}, {true, 2000, 5001}};
  for (const Case& c : cases) {
    PlayGame t;
    t.s().ExtraStageMode = c.extra;
    t.P().Score = 5000;
    t.P().HiScore = 2000;
    t.P().ExHiScore = 3000;
    t.s().Combo = 40;
    t.s().StageMaxCombo = 10;
    t.P().BestCombo = 30;
    t.s().LevelBonus = 0;
    AwardScore(t.g, 0, 0, 1);
    EXPECT_EQ(t.P().HiScore, c.wantHi);
    EXPECT_EQ(t.P().ExHiScore, c.wantExHi);
    EXPECT_EQ(t.s().StageMaxCombo, 40);
    EXPECT_EQ(t.P().BestCombo, 40);
  }
  PlayGame t;  // records only rise
  t.s().Combo = 5;
  t.s().StageMaxCombo = 10;
  t.P().BestCombo = 30;
  AwardScore(t.g, 0, 0, 1);
  EXPECT_EQ(t.s().StageMaxCombo, 10);
  EXPECT_EQ(t.P().BestCombo, 30);
}

// Rate + 5 no longer fits 32 bits here, and the product of base, combo and rate is about 1.8e22,
// beyond 64 bits too. The calculation has to stay bounded and still end past the limit.
TEST(AwardScore, HugeSavedRateStaysDefined) {
  PlayGame t;
  t.P().ScoreRate = INT32_MAX;
  t.P().ForceType = 4;
  t.s().Combo = INT32_MAX;
  t.s().LevelBonus = INT32_MAX;
  AwardScore(t.g, 0, 0, 4000);
  EXPECT_EQ(t.P().Score, 0);  // far past the limit
}

namespace {
// The threshold is LevelBase + Level * LevelUpStep = 10 + 2 * 3. Exp 15 is one hit below it, and
// tests that need an immediate level-up set Exp to 16.
struct LevelGame : PlayGame {
  LevelGame() {
    P().Level = 2;
    P().LevelUpStep = 3;
    s().LevelBase = 10;  // threshold 16
    P().Exp = 15;
  }
};
}  // namespace

// Exp has to exceed the threshold. The second hit makes it 17, and Exp then restarts at 0 instead
// of keeping the surplus of 1.
TEST(CountHit, ExpEqualToTheThresholdDoesNotLevelUp) {
  LevelGame t;
  t.P().Energy = 1;
  t.s().LevelBonus = 2;
  CountHit(t.g);
  EXPECT_EQ(t.P().Exp, 16);
  EXPECT_EQ(t.P().Level, 2);
  EXPECT_EQ(t.s().LevelBonus, 2);
  EXPECT_TRUE(t.io.sounds.empty());
  CountHit(t.g);
  EXPECT_EQ(t.P().Exp, 0);
  EXPECT_EQ(t.P().Level, 3);
  EXPECT_EQ(t.P().Energy, 2);
  EXPECT_EQ(t.s().LevelBonus, 3);
}

// Device 2 lengthens the timer to 180, yet the gauge's maximum goes back to 150 for every device.
// It starts at 77 so that the reset is visible.
TEST(CountHit, LevelUpRefillsTheLevelBonusTimer) {
  struct Case {
    int32_t device, timer;
  };
  for (const Case c : {Case{0, 150}, Case{1, 150}, Case{2, 180}, Case{3, 150}}) {
    LevelGame t;
    t.P().Exp = 16;
    t.P().Device = c.device;
    t.s().LevelBonus = 6;
    t.P().BestLevelBonus = 4;
    t.g[C::lv_bonus_l2].maxValue = 77;
    CountHit(t.g);
    EXPECT_EQ(t.s().LevelBonusTimer, c.timer) << "device " << c.device;
    EXPECT_EQ(t.g[C::lv_bonus_l2].maxValue, 150);
    EXPECT_EQ(t.P().BestLevelBonus, 7);
  }
  LevelGame t;  // the best is never lowered
  t.P().Exp = 16;
  t.s().LevelBonus = 1;
  t.P().BestLevelBonus = 40;
  CountHit(t.g);
  EXPECT_EQ(t.P().BestLevelBonus, 40);
}

// The sound follows the level bonus after its rise, so each game starts one below the value
// reached. The rows sit on both sides of each change, such as 3 and 4.
TEST(CountHit, LevelUpSoundByTheNewLevelBonus) {
  struct Case {
    int32_t reached;
    int channel;
    const char* name;  // nullptr: silent
  };
  const Case cases[] = {
      {1, 0, "bom.wav"},   {3, 0, "bom.wav"},    {4, 1, "bom4.wav"},  {5, 1, "bom4.wav"},
      {6, 2, "bom3.wav"},  {7, 2, "bom3.wav"},   {8, 0, "bom2.wav"},  {9, 0, "bom2.wav"},
      {10, 1, "bom5.wav"}, {11, 1, "bom5.wav"},  {12, 0, "bom6.wav"}, {19, 0, "bom6.wav"},
      {20, 0, "bom7.wav"}, {999, 0, "bom7.wav"}, {1000, 0, nullptr},  {5000, 0, nullptr},
  };
  for (const Case& c : cases) {
    LevelGame t;
    t.P().Exp = 16;
    t.s().LevelBonus = c.reached - 1;
    CountHit(t.g);
    if (c.name) {
      ASSERT_EQ(t.io.sounds.size(), 1u) << c.reached;
      EXPECT_EQ(t.io.sounds[0], (RecordingServices::Sound{c.channel, c.name})) << c.reached;
    } else {
      EXPECT_TRUE(t.io.sounds.empty()) << c.reached;
    }
  }
}

// The blast skips bosses, free slots, enemies at y -10 or higher up, and elites without HP. An
// elite caught by it loses HP down to 0 at the lowest but keeps its slot, and still gives a spirit
// and a score.
TEST(LevelBlast, TurnsOrdinaryEnemiesAndBulletsIntoSpirits) {
  LevelGame t;
  t.P().Exp = 16;
  t.s().LevelBonus = 4;  // becomes 5
  t.s().Combo = 100;
  t.P().Score = 0;
  struct Enemy {
    int slot;
    int32_t age, hp, boss, elite, y;
    bool caught;
    int32_t hpAfter;
  };
  const Enemy enemies[] = {
      {0, 5, 3, 0, 0, 100, true, 0},     // ordinary: gone
      {3, 5, 4, 0, 1, 100, true, 0},     // elite with 4 HP: stays at 0
      {4, 5, 20, 0, 1, 100, true, 14},   // elite loses 6
      {5, 5, 50, 1, 0, 100, false, 50},  // boss untouched
      {6, 5, 3, 0, 0, -10, false, 3},    // still above the field
      {7, 5, 3, 0, 0, -9, true, 0},
      {8, 5, 0, 0, 1, 100, false, 0},  // an elite left at 0 HP by an earlier blast
      {9, 0, 3, 0, 0, 100, false, 3},  // free slot
  };
  for (const Enemy& e : enemies) {
    te& r = t.s().EnemyTable[e.slot];
    r.Age = e.age;
    r.Hp = e.hp;
    r.Boss = e.boss;
    r.Elite = e.elite;
    // Each slot gets its own x, so the spirits' positions later tell which enemies were caught and
    // in what order.
    r.X = 10 * e.slot;
    r.Y = e.y;
  }
  for (int i : {0, 350, 699}) {
    te& b = t.s().EnemyBulletTable[i];
    b.Age = 3;
    b.X = i / 10;
    b.Y = 77;
  }
  t.s().EnemyBulletTable[700].Age = 3;  // beyond the used part: never touched
  CountHit(t.g);

  int caught = 0;
  for (const Enemy& e : enemies) {
    const te& r = t.s().EnemyTable[e.slot];
    EXPECT_EQ(r.Hp, e.hpAfter) << "slot " << e.slot;
    // Age 0 alone is not enough: slot 9 was free from the start and must not count as removed.
    const bool gone = e.age != 0 && r.Age == 0;
    EXPECT_EQ(gone, e.caught && e.elite == 0) << "slot " << e.slot;
    caught += e.caught;
  }
  for (int i : {0, 350, 699}) EXPECT_EQ(t.s().EnemyBulletTable[i].Age, 0);
  EXPECT_EQ(t.s().EnemyBulletTable[700].Age, 3);

  // One spirit per enemy caught, then one per bullet, sized by the new LV BONUS, big for elites.
  ASSERT_EQ(t.LiveSpirits(), caught + 3);
  const int32_t wantX[] = {0, 30, 40, 70, 0, 35, 69};
  const int32_t wantBonus[] = {0, 1, 1, 0, 0, 0, 0};
  for (int k = 0; k < caught + 3; ++k) {
    const te& sp = t.s().SpiritTable[k + 1];
    EXPECT_EQ(sp.X, wantX[k]) << k;
    EXPECT_EQ(sp.Bonus, wantBonus[k]) << k;
    EXPECT_EQ(sp.Size, 5);
  }
  // Each caught enemy scores base 2, each bullet base 1: (2*100*1)/100*5 and (100)/100*5.
  EXPECT_EQ(t.P().Score, caught * 10 + 3 * 5);
}

// One ordinary enemy in view supplies the award whose text takes effect slot 1. Without it the
// later effects would move up and the fixed indexes below would be wrong.
TEST(LevelBlast, EffectsByTier) {
  struct Case {
    int32_t reached, tierEffect;  // -1: none
  };
  const Case cases[] = {{3, 2},   {4, 15},  {7, 16},   {8, 17},
                        {11, 18}, {12, 19}, {999, 20}, {1000, -1}};
  for (const Case& c : cases) {
    LevelGame t;
    t.P().Exp = 16;
    t.s().LevelBonus = c.reached - 1;
    te& e = t.s().EnemyTable[0];
    e.Age = 1;
    e.Hp = 1;
    e.Y = 50;
    CountHit(t.g);
    // The award's "p." text, then kind 7, then the tier's effect.
    EXPECT_EQ(t.s().EffectKind[1], 5);
    EXPECT_EQ(t.s().EffectKind[2], 7);
    if (c.tierEffect >= 0) {
      EXPECT_EQ(t.s().EffectKind[3], c.tierEffect) << c.reached;
    } else {
      EXPECT_EQ(t.s().EffectAge[3], 0) << c.reached;
    }
  }
}
