// Shot hits on enemies: the hit boxes, damage by force type, kills with their score, spirit
// and bursts, the stage-boss kill; and the ship's side of contacts and bullet hits.
#include "enemies/shot_hits.h"
#include "fixture.h"
#include "scoring/score.h"

namespace {

// Places an enemy and a shot at chosen positions, calls ShotHits for that enemy's slot, and reads
// the result from the tables: hit points, used shots, score, spirits, effects and bullets. The
// constructor sets the score factors to neutral values so that expected scores can be written as
// plain awards. Slots are reused between cases, so a case frees what it left live by setting Age
// to 0. The last two tests turn to the ship's side, through UpdateBullets and BodyContact.
struct ShotHitsTest : EnemyTest {
  ShotHitsTest() {
    ClearBullets();
    s.Combo = 1;
    t.P().ScoreRate = 100;
    s.LevelBonus = 1;  // so an award of base b scores exactly b
  }
  int SpiritsLive() const {
    int n = 0;
    for (int i = 0; i < kSpirits; ++i) n += s.SpiritTable[i].Age != 0;
    return n;
  }
  // A main shot on (x, y), or a sub shot just below it, in slot 0.
  void Aim(bool main, int32_t x, int32_t y) {
    if (main) {
      PutShot(0, x, y);
    } else {
      // A beam starts 19 above its shot's centre, so a shot placed right on the enemy would miss
      // it. With 10 below, the beam ends at y - 9 and just overlaps a Size 10 enemy, whose top
      // edge is y - 10.
      PutSubShot(0, x, y + 10);
    }
  }
  bool EffectSpawned(int32_t kind) const {
    for (int i = 0; i < kEffects; ++i)
      if (s.EffectAge[i] != 0 && s.EffectKind[i] == kind) return true;
    return false;
  }
};

// Sideways the distance must be less than 10 + 1 = 11, so 160 hits and 161 misses. Up and down 4
// is added, which makes the limit 15: 114 hits and 115 misses.
TEST_F(ShotHitsTest, MainShotBoxIsStrictAndTallerByFour) {
  struct Case {
    int32_t x, y;
    bool hits;
  };
  // Enemy at (150, 100), Size 10; shot Size 1.
  const Case cases[] = {
      {150, 100, true}, {160, 100, true},  {161, 100, false}, {139, 100, false},
      {140, 100, true}, {150, 114, true},  {150, 115, false}, {150, 86, true},
      {150, 85, false},
  };
  for (const Case& c : cases) {
    te& e = Put(0, 7, 150, 100);
    te& shot = PutShot(0, c.x, c.y);
    ShotHits(g, 0);
    EXPECT_EQ(e.Hp < 10, c.hits) << c.x << "," << c.y;
    EXPECT_EQ(shot.Age == 0, c.hits) << c.x << "," << c.y;
    shot.Age = 0;
    // A miss leaves the enemy alive, and the next Put onto a live slot would be dropped.
    e.Age = 0;
  }
}

TEST_F(ShotHitsTest, MainShotHitCountsAndSparks) {
  te& e = Put(0, 7, 150, 100);
  PutShot(5, 150, 100);
  const int32_t exp = t.P().Exp;
  ShotHits(g, 0);
  EXPECT_EQ(e.Hp, 9);
  EXPECT_EQ(t.P().Exp, exp + 1);
  EXPECT_TRUE(EffectSpawned(3));
}

TEST_F(ShotHitsTest, VictoryForceShieldsOnlyOrdinaryEnemiesFromMainShots) {
  t.P().ForceType = 4;
  struct Case {
    int32_t kind, hp;
    bool damaged;
  };
  for (const Case c : {Case{7, 10, false}, Case{11, 18, true}, Case{4, 100, true}}) {
    for (int i = 0; i < kEffects; ++i) s.EffectAge[i] = 0;
    te& e = Put(0, c.kind, 150, 100);
    te& shot = PutShot(0, 150, 100);
    const int32_t exp = t.P().Exp;
    ShotHits(g, 0);
    EXPECT_EQ(shot.Age, 0) << c.kind;
    EXPECT_EQ(t.P().Exp, exp + 1) << c.kind;
    EXPECT_TRUE(EffectSpawned(3)) << c.kind;  // the hit spark shows, damage or not
    EXPECT_EQ(e.Hp, c.damaged ? c.hp - 1 : c.hp) << c.kind;
    e.Age = 0;
  }
  te& e = Put(0, 7, 150, 100);
  PutSubShot(0, 150, 110);
  ShotHits(g, 0);
  EXPECT_EQ(e.Hp, 9);
}

TEST_F(ShotHitsTest, SubShotShapeByForceType) {
  struct Case {
    int32_t force, dx, dy;  // shot position relative to the enemy (Size 10)
    bool hits;
  };
  const Case cases[] = {
      // Beam: from 60 above the shot's centre down to 19 above it.
      {0, 0, 69, true},  {0, 0, 70, false}, {0, 0, 10, true},  {0, 0, 9, false},
      {0, 0, -29, false}, {0, 10, 20, true}, {0, 11, 20, false}, {3, 0, 69, true},
      {6, 0, 70, false}, {8, 0, 50, true},  {4, 0, 30, true},  {7, 0, 0, false},
      // Fireball: 10 each way.
      {1, 19, 0, true},  {1, 20, 0, false}, {2, 0, -19, true}, {5, 0, 20, false},
      {5, 0, 69, false},
      // A force type outside the beam types, such as an edited save holds, fires fireballs.
      {9, 19, 0, true},  {9, 0, 69, false}, {-1, 0, -19, true}, {-1, 0, 30, false},
  };
  for (const Case& c : cases) {
    t.P().ForceType = c.force;
    te& e = Put(0, 7, 150, 100);
    te& sub = PutSubShot(3, 150 + c.dx, 100 + c.dy);
    ShotHits(g, 0);
    EXPECT_EQ(e.Hp < 10, c.hits) << c.force << ": " << c.dx << "," << c.dy;
    EXPECT_EQ(sub.Age, 1);  // never used up
    sub.Age = 0;
    e.Age = 0;
  }
}

// The sub shot is placed once and stays live, so it hits again on each call. That takes kind 18
// through 4, 3, 2 and 1 and kills it on the fifth.
TEST_F(ShotHitsTest, SubShotWearsDownAndBossesTakeHalf) {
  te& e = Put(0, 18, 150, 100);  // 5 hit points
  PutSubShot(0, 150, 110);
  for (int frame = 1; frame <= 4; ++frame) {
    ShotHits(g, 0);
    EXPECT_EQ(e.Hp, 5 - frame);
  }
  ShotHits(g, 0);
  EXPECT_EQ(e.Age, 0);

  te& boss = Put(1, 4, 150, 100);
  boss.Hp = 1000;
  // A boss loses a point on about half of the hits, chosen at random. 400 calls should cost about
  // 200 points; a fair coin spreads by about 10 around that, so the margin of 60 leaves room for
  // any likely run.
  for (int frame = 0; frame < 400; ++frame) ShotHits(g, 1);
  EXPECT_GT(boss.Hp, 1000 - 260);
  EXPECT_LT(boss.Hp, 1000 - 140);
}

TEST_F(ShotHitsTest, KillsScoreByShotAndOnlyMainShotsDropSpirits) {
  struct Case {
    bool main;
    int32_t kind, score;
    int spirits, bonus;
  };
  for (const Case c : {Case{true, 7, 1, 1, 0}, Case{true, 11, 1, 1, 1}, Case{false, 7, 3, 0, 0},
                       Case{false, 11, 3, 0, 0}}) {
    for (te& sp : s.SpiritTable) sp.Age = 0;
    // The expected scores hold for a bonus of 1, so it is set again for each row in case the last
    // kill changed it.
    s.LevelBonus = 1;
    te& e = Put(0, c.kind, 150, 100);
    e.Hp = 1;
    Aim(c.main, 150, 100);
    const int32_t score = t.P().Score;
    ShotHits(g, 0);
    EXPECT_EQ(e.Age, 0);
    EXPECT_EQ(e.Hp, 0);
    EXPECT_TRUE(EffectSpawned(2));
    EXPECT_EQ(t.P().Score - score, c.score) << c.main << " " << c.kind;
    EXPECT_EQ(SpiritsLive(), c.spirits);
    if (c.spirits) {
      // SpiritNext stays on the slot that was filled last, so it leads straight to the new spirit.
      // Its Bonus is 1 for the elite kind 11.
      EXPECT_EQ(s.SpiritTable[s.SpiritNext].Bonus, c.bonus);
      EXPECT_EQ(s.SpiritTable[s.SpiritNext].Size, 1);
    }
    s.ShotTable[0].Age = s.SubShotTable[0].Age = 0;
  }
}

// A hit that raises the level frees an ordinary enemy in the level blast: it dies once, with
// one spirit and one score, and the shot's kill (and a kind-30 burst) does not follow. An elite
// stays through the blast at 0 hit points, and then the shot's kill ends it.
TEST_F(ShotHitsTest, AHitThatRaisesTheLevelKillsTheEnemyOnce) {
  struct Case {
    const char* what;
    bool main;
    int32_t kind;
    int deaths;  // spirits dropped and scores floated
  };
  // The sub shot row still counts one spirit, although a sub-shot kill drops none: the death
  // belongs to the blast.
  const Case cases[] = {
      {"main shot, kind 30", true, 30, 1},
      {"sub shot, ordinary", false, 7, 1},
      {"main shot, elite", true, 11, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearBullets();
    for (te& sp : s.SpiritTable) sp.Age = 0;
    for (int i = 0; i < kEffects; ++i) s.EffectAge[i] = 0;
    te& e = Put(0, c.kind, 150, 100);
    // One hit takes one point, so with 2 the shot alone can't kill and the level blast has to.
    e.Hp = 2;
    Aim(c.main, 150, 100);
    const int32_t level = t.P().Level;
    // The threshold is read anew for each row, because the row before has raised the level.
    t.P().Exp = static_cast<int32_t>(LevelThreshold(g));  // the next hit levels up
    ShotHits(g, 0);
    EXPECT_EQ(t.P().Level, level + 1);
    EXPECT_EQ(e.Age, 0);
    EXPECT_EQ(SpiritsLive(), c.deaths);
    int scores = 0;
    for (int i = 0; i < kEffects; ++i) scores += s.EffectAge[i] != 0 && s.EffectKind[i] == 5;
    // Effect kind 5 is the floating score, so this counts how often a death was scored.
    EXPECT_EQ(scores, c.deaths);
    EXPECT_EQ(LiveBullets(), 0);  // no burst
    s.ShotTable[0].Age = s.SubShotTable[0].Age = 0;
  }
}

// Shots are taken in slot order. The first two use up the 2 hit points and themselves; the third
// keeps its Age because nothing is left to hit.
TEST_F(ShotHitsTest, AfterAKillTheRemainingShotsPassThrough) {
  te& e = Put(0, 1, 150, 100);  // 2 hit points
  PutShot(0, 150, 100);
  PutShot(1, 150, 100);
  PutShot(2, 150, 100);
  ShotHits(g, 0);
  EXPECT_EQ(e.Age, 0);
  EXPECT_EQ(s.ShotTable[0].Age, 0);
  EXPECT_EQ(s.ShotTable[1].Age, 0);
  EXPECT_EQ(s.ShotTable[2].Age, 1);
}

// A burst is 18 directions, 20 apart, with five bullets of different speeds in each, so 90
// bullets. Kind 30 has its own burst and force type 8 adds another; with both, kind 30's comes
// first and the total is 180.
TEST_F(ShotHitsTest, BurstsOnMainShotKills) {
  struct Case {
    int32_t kind, force;
    bool main;
    std::vector<int32_t> speeds;  // per direction, in order
  };
  const Case cases[] = {
      {30, 0, true, {30, 40, 70, 60, 50}},
      {30, 8, true, {30, 40, 70, 60, 50, 10, 20, 30, 40, 50}},
      {7, 8, true, {10, 20, 30, 40, 50}},
      {30, 0, false, {}},
      {7, 0, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " force " << c.force);
    ClearBullets();
    t.P().ForceType = c.force;
    te& e = Put(0, c.kind, 120, 100);
    e.Hp = 1;
    Aim(c.main, 120, 100);
    ShotHits(g, 0);
    const auto fired = Bullets();
    // Rows without a burst make this 0. The divisions below are then never reached, as there are
    // no bullets to loop over.
    const size_t per = c.speeds.size() > 5 ? 5 : c.speeds.size();
    ASSERT_EQ(fired.size(), 18 * c.speeds.size());
    for (size_t n = 0; n < fired.size(); ++n) {
      // Bullet 97 of a double burst is number 7 of burst 1: angle 20 * (7 / 5) = 20, and speed
      // entry 5 + 7 % 5 = 7, which is 30.
      const size_t burst = n / (18 * per), inBurst = n % (18 * per);
      EXPECT_EQ(fired[n].kind, 15);
      EXPECT_EQ(fired[n].angle, 20 * static_cast<int32_t>(inBurst / per)) << n;
      EXPECT_EQ(fired[n].speed, c.speeds[burst * 5 + inBurst % per]) << n;
      EXPECT_EQ(std::pair(fired[n].x, fired[n].y), std::pair(120, 100));
    }
    s.ShotTable[0].Age = s.SubShotTable[0].Age = 0;
  }
}

TEST_F(ShotHitsTest, StageBossKillClearsTheFieldAndStartsTheTally) {
  for (const bool main : {true, false}) {
    SCOPED_TRACE(main);
    t.io.Clear();
    // The kill moves the distance on to 1010, so the second pass has to put it back to count as a
    // stage-boss kill.
    t.P().StageDistance = 1000;
    t.P().StageIndex = 2;
    for (int i = 0; i < kBullets; ++i) s.EnemyBulletTable[i].Age = 1;
    te& boss = Put(0, 3, 150, 100);
    boss.Hp = 1;
    if (main) {
      PutShot(0, 150, 100);
    } else {
      PutSubShot(0, 150, 110);
      boss.Hp = 0;  // already down: a sub-shot hit finishes it whatever the coin says
    }
    const int32_t score = t.P().Score;
    ShotHits(g, 0);
    EXPECT_EQ(boss.Age, 0);
    EXPECT_EQ(LiveBullets(), 0);
    EXPECT_EQ(t.P().StageDistance, 1010);
    // The award grows with the stage index: 500 * 2 + 500 = 1500. The usual score for the kill is
    // not added to it.
    EXPECT_EQ(t.P().Score - score, 500 * 2 + 500);
    EXPECT_TRUE(EffectSpawned(14));
    EXPECT_EQ(t.io.sounds.back(), (RecordingServices::Sound{3, "piano.wav"}));
    EXPECT_EQ(t.io.music.back(), "not");
    s.ShotTable[0].Age = s.SubShotTable[0].Age = 0;
  }
}

// The stage-boss kill needs both a boss and a distance of exactly 1000; each row breaks one of the
// two. The live bullet in slot 9 serves as a witness that the field was not cleared.
TEST_F(ShotHitsTest, BossesAwayFromTheBossDistanceScoreAsUsual) {
  struct Case {
    int32_t distance, kind, score;
  };
  for (const Case c : {Case{999, 3, 1}, Case{1010, 3, 1}, Case{1000, 7, 1}}) {
    t.P().StageDistance = c.distance;
    s.EnemyBulletTable[9].Age = 1;
    te& e = Put(0, c.kind, 150, 100);
    e.Hp = 1;
    PutShot(0, 150, 100);
    const int32_t score = t.P().Score;
    ShotHits(g, 0);
    EXPECT_EQ(t.P().Score - score, c.score) << c.distance << " " << c.kind;
    EXPECT_EQ(t.P().StageDistance, c.distance);
    EXPECT_EQ(s.EnemyBulletTable[9].Age, 1);
  }
}

// Both bullets lie on the ship. The hit from slot 3 starts the 15-frame invincibility, and slot 4
// then passes through unused, so the ship pays for one hit.
TEST_F(ShotHitsTest, OnlyTheFirstBulletInSlotOrderHitsTheShip) {
  t.P().ShipY = 300;
  for (int slot : {3, 4}) {
    te& b = s.EnemyBulletTable[slot];
    b = te{};
    b.Kind = 4;
    b.Size = 3;
    b.X = 150;
    b.Y = 300;
    b.Age = 1;
  }
  UpdateBullets(g);
  EXPECT_EQ(s.EnemyBulletTable[3].Age, 0);
  EXPECT_EQ(s.EnemyBulletTable[4].Age, 1);
  EXPECT_EQ(t.P().ShipHp, 8);
  EXPECT_EQ(t.P().ShipInvincibleTimer, 15);
  EXPECT_EQ(t.io.sounds.back(), (RecordingServices::Sound{1, "damage.wav"}));
}

TEST_F(ShotHitsTest, ContactOnTheLastHitPointScoresTheEnemyThenDestroysTheShip) {
  t.P().ShipHp = 1;
  t.P().ShipY = 300;
  te& e = Put(0, 7, 150, 300);
  e.Hp = 1;
  const int32_t score = t.P().Score;
  BodyContact(g, 0);
  EXPECT_EQ(e.Age, 0);
  EXPECT_EQ(t.P().Score - score, 1);
  EXPECT_EQ(t.P().ShipHp, 0);
  // A fatal contact starts no invincibility, unlike a hit the ship survives.
  EXPECT_EQ(t.P().ShipInvincibleTimer, 0);
  EXPECT_EQ(s.GameOver, 1);
  EXPECT_EQ(t.io.sounds.front(), (RecordingServices::Sound{0, "damage.wav"}));
}

// Each slot number tests its main shot and then its sub shot before the next slot's pair: the
// shot that reaches a one-hit-point enemy first in that order takes the kill, and the other
// passes through.
TEST_F(ShotHitsTest, EachSlotTestsItsMainShotBeforeItsSubShot) {
  struct Case {
    int mainSlot, subSlot;
    bool mainKills;
  };
  const Case cases[] = {{3, 3, true}, {4, 3, false}, {2, 3, true}, {99, 0, false}, {0, 99, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "main " << c.mainSlot << ", sub " << c.subSlot);
    for (te& sp : s.SpiritTable) sp.Age = 0;
    te& e = Put(0, 7, 150, 100);
    e.Hp = 1;
    te& shot = PutShot(c.mainSlot, 150, 100);
    PutSubShot(c.subSlot, 150, 110);
    const int32_t score = t.P().Score;
    ShotHits(g, 0);
    EXPECT_EQ(e.Age, 0);
    EXPECT_EQ(t.P().Score - score, c.mainKills ? 1 : 3);
    EXPECT_EQ(SpiritsLive(), c.mainKills ? 1 : 0);
    EXPECT_EQ(shot.Age, c.mainKills ? 0 : 1);
    shot.Age = 0;
    s.SubShotTable[c.subSlot].Age = 0;
  }
}

// The star item: its sound, then the star effect on the ship (not on the item), then its music.
TEST_F(ShotHitsTest, TheStarItemShinesOnTheShip) {
  t.P().ShipX = 160;
  t.P().ShipY = 310;
  t.P().StageIndex = 3;
  te& star = Put(0, 38, 150, 300);
  const int32_t next = s.EffectNext;
  BodyContact(g, 0);
  const int slot = (next + 1) % kEffects;
  EXPECT_EQ(s.EffectNext, slot);  // one effect, and no hit spark
  EXPECT_EQ(s.EffectKind[slot], 13);
  EXPECT_EQ(std::pair(s.EffectX[slot], s.EffectY[slot]), std::pair(160, 310));
  EXPECT_EQ(star.Age, 0);
  EXPECT_EQ(t.P().ShipInvincibleTimer, 100);
  EXPECT_EQ(t.P().ShipHp, 9);
  EXPECT_EQ(t.io.sounds, (std::vector<RecordingServices::Sound>{{2, "star.wav"}}));
  EXPECT_EQ(t.io.music, std::vector<std::string>{"starstarstar.mid"});
}

}  // namespace
