// Enemy bullets: the free-slot search, spawn settings, the paths of the kinds with their
// turning rules, and the bullet phase's hits on the ship and absorption.
#include <cmath>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "fixture.h"

namespace {

// Each test starts with an empty table and BulletNext on the last slot, so the first bullet goes
// to slot 0. Fire hands out a reference into the table, and a test frees that slot by setting Age
// to 0.
struct Bullets : EnemyTest {
  Bullets() { ClearBullets(); }
  te& Fire(int32_t x, int32_t y, int32_t angle, int32_t speed, int32_t kind) {
    const int slot = SpawnEnemyBullet(g, x, y, angle, speed, kind);
    EXPECT_GE(slot, 0);
    return s.EnemyBulletTable[slot];
  }
  // StepBullet wants a slot number, which is recovered by subtracting the start of the table. The
  // reference must therefore be to an element of the table, not to a copy.
  void Step(const te& b) { StepBullet(g, static_cast<int>(&b - s.EnemyBulletTable.data())); }
};

TEST_F(Bullets, SearchFindsTheOneFreeSlotWhereverItIs) {
  // The free slots cover both ends and the middle. With free and start both 0 the search has to go
  // right round and look at its own starting slot last; from 699 to 0 it wraps at once.
  for (int free : {0, 1, 350, 698, 699}) {
    for (int start : {0, 349, 699}) {
      // Age 0 is what marks a slot as free. The whole table is set again each round because the
      // spawn before it filled the only gap.
      for (int i = 0; i < kBullets; ++i) s.EnemyBulletTable[i].Age = i == free ? 0 : 1;
      s.BulletNext = start;
      EXPECT_EQ(SpawnEnemyBullet(g, 10, 10, 90, 5, 5), free) << free << " from " << start;
      EXPECT_EQ(s.BulletNext, free);
    }
  }
  // All 700 live: nothing is created or overwritten.
  s.EnemyBulletTable[0].Kind = 9;
  // The last spawn above took the only free slot. Kind 9 in slot 0 serves as a marker: a spawn
  // that wrote over a live bullet there would turn it into 5.
  EXPECT_EQ(SpawnEnemyBullet(g, 10, 10, 90, 5, 5), -1);
  EXPECT_EQ(LiveBullets(), kBullets);
  EXPECT_EQ(s.EnemyBulletTable[0].Kind, 9);
}

TEST_F(Bullets, SearchStartsAfterTheLastSlotUsed) {
  s.BulletNext = 10;
  EXPECT_EQ(SpawnEnemyBullet(g, 0, 0, 0, 1, 5), 11);
  EXPECT_EQ(SpawnEnemyBullet(g, 0, 0, 0, 1, 5), 12);
  // An unknown kind is refused with the same -1 as a full table, although free slots remain.
  EXPECT_EQ(SpawnEnemyBullet(g, 0, 0, 0, 1, 99), -1);  // no such kind
}

TEST_F(Bullets, FullTableDuringAStepMovesTheIndexAsTheSearchDoes) {
  for (int i = 0; i < kBullets; ++i) s.EnemyBulletTable[i].Age = 1;
  // Each of the 37 shots fails, and each failure still moves the index on by one: 100 + 37 = 137.
  // Where the next volley begins its search depends on this.
  s.BulletNext = 100;
  te& e = Put(0, 21, 150, 100);  // fires a ring of 37 at ages 31 .. 60
  e.Age = 30;
  UpdateEnemies(g);
  EXPECT_EQ(s.BulletNext, 137);
  EXPECT_EQ(LiveBullets(), kBullets);

  // A slot freed between frames is found by the next volley, then the table is full again.
  s.EnemyBulletTable[5].Age = 0;
  UpdateEnemies(g);
  EXPECT_EQ(s.EnemyBulletTable[5].Kind, 5);
  // The first shot of the ring takes slot 5 and leaves the index there; the other 36 fail and move
  // it one each, to 41.
  EXPECT_EQ(s.BulletNext, 5 + 36);
  // Both search flags must be back at 0 after the enemy step. A full mark that outlived it would
  // hide slots freed between frames.
  EXPECT_EQ(s.BulletTableFull, 0);
  EXPECT_EQ(s.BulletSearchInStep, 0);
}

TEST_F(Bullets, SpawnSettingsByKind) {
  struct Case {
    // origin says that Vx, Vy hold the firing point, aimsAtShip that X0, Y0 hold the ship's
    // position instead of the firing point, and bombProof that BombProof is set to 1.
    int32_t kind, size;
    bool origin, aimsAtShip, bombProof;
  };
  const Case cases[] = {
      {5, 3, true, false, false},  {6, 4, true, false, false},  {7, 6, true, false, false},
      {9, 4, true, false, false},  {10, 2, true, false, false}, {11, 3, true, false, false},
      {12, 3, true, true, false},  {13, 3, true, false, false}, {14, 3, true, false, false},
      {15, 1, true, false, false}, {16, 3, true, true, false},  {17, 2, true, false, false},
      {18, 2, true, false, false}, {19, 2, true, false, false}, {20, 3, true, true, false},
      {21, 3, true, false, false}, {22, 3, true, false, true},  {23, 3, true, false, true},
      {8, 4, false, false, false}, {1, 3, false, false, false}, {2, 3, false, false, false},
  };
  // The ship stands away from the firing point on both axes, so X0, Y0 show which of the two was
  // stored.
  t.P().ShipX = 140;
  t.P().ShipY = 370;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    te& b = Fire(120, 80, 33, 7, c.kind);
    EXPECT_EQ(b.Age, 1);
    EXPECT_EQ(b.Angle, 33);
    EXPECT_EQ(b.Speed, 7);
    EXPECT_EQ(b.Size, c.size);
    EXPECT_EQ(b.BombProof, c.bombProof ? 1 : 0);
    EXPECT_EQ(b.X, 120);
    EXPECT_EQ(b.Y, 80);
    if (c.origin) {
      EXPECT_EQ(std::pair(b.Vx, b.Vy), std::pair(120, 80));
    }
    EXPECT_EQ(std::pair(b.X0, b.Y0), c.aimsAtShip ? std::pair(140, 370) : std::pair(120, 80));
  }
  // Here Vx is a sideways step, not an origin. Its sign depends on the firing x: kind 1 changes
  // sides at 140, kind 8 at 150, and the value on the line itself already goes left.
  EXPECT_EQ(Fire(139, 0, 0, 0, 1).Vx, 3);
  EXPECT_EQ(Fire(140, 0, 0, 0, 1).Vx, -3);
  EXPECT_EQ(Fire(149, 0, 0, 0, 8).Vx, 10);
  EXPECT_EQ(Fire(150, 0, 0, 0, 8).Vx, -10);
  s.BulletNext = 4;  // slot 5: odd
  // Kind 2 takes its direction from the parity of its slot, not from x: an odd slot gives 2, and
  // the next, even one gives -2.
  EXPECT_EQ(Fire(0, 0, 0, 0, 2).Vx, 2);
  EXPECT_EQ(Fire(0, 0, 0, 0, 2).Vx, -2);
  // Kind 4 writes no size: the slot keeps its old one.
  ClearBullets();
  s.BulletNext = 6;
  s.EnemyBulletTable[7].Size = 42;
  EXPECT_EQ(Fire(0, 0, 0, 0, 4).Size, 42);
}

// Kinds 22 and 23 normally spawn with BombProof 1; with Device 3 they get 0 like the others.
TEST_F(Bullets, TheGoldRayBarrierDeviceUnprotectsEveryBullet) {
  t.P().Device = 3;
  EXPECT_EQ(Fire(0, 0, 0, 0, 22).BombProof, 0);
  EXPECT_EQ(Fire(0, 0, 0, 0, 23).BombProof, 0);
}

TEST_F(Bullets, FallingKindJittersAndFalls) {
  // The firing point is shifted at random by up to 5 on each axis, so the spawn is sampled 50
  // times.
  for (int n = 0; n < 50; ++n) {
    te& b = Fire(100, 100, 0, 0, 0);
    EXPECT_GE(b.X, 95);
    EXPECT_LE(b.X, 105);
    EXPECT_GE(b.Y, 95);
    EXPECT_LE(b.Y, 105);
    const int32_t x = b.X, y = b.Y;
    Step(b);
    EXPECT_EQ(std::pair(b.X, b.Y), std::pair(x, y + 5));
    // Age stays at 1 for this kind: its fall is added to Y and does not come from Age.
    EXPECT_EQ(b.Age, 1);
    b.Age = 0;
  }
}

TEST_F(Bullets, RayEndsAtTheFarEndOfItsLastSegment) {
  // The far end lies at Speed x Age + Size + 1: 10 + 3 + 1 = 14 on the first step and 20 + 3 + 1 =
  // 24 on the second, each losing one to truncation.
  te& b = Fire(150, 100, 90, 10, 5);
  Step(b);
  EXPECT_EQ(std::pair(b.X, b.Y), std::pair(150, 113));  // 14 along the ray truncates to 13
  Step(b);
  EXPECT_EQ(std::pair(b.X, b.Y), std::pair(150, 123));
  EXPECT_EQ(b.Age, 3);

  te& left = Fire(150, 100, 180, 96, 5);  // far end at distance 96 + 3 + 1 = 100
  Step(left);
  // Truncation goes toward zero, so a leftward offset of just under 100 becomes -99 and X ends at
  // 51, not 50.
  EXPECT_EQ(std::pair(left.X, left.Y), std::pair(51, 100));
}

TEST_F(Bullets, DeceleratingBurstTravels) {
  te& b = Fire(150, 0, 90, 30, 15);
  // The distance is Age itself; the position shows each advance one step later.
  const int32_t expected[] = {30, 23, 18, 14, 11, 8, 6, 4, 3, 2, 2, 2};
  int32_t previous = 0;
  for (int32_t step : expected) {
    const int32_t age = b.Age, y = b.Y;
    Step(b);
    EXPECT_EQ(b.Age - age, step);
    // The first step has no earlier advance to compare with. After it, Y must move by the amount
    // Age gained one step before: 30 on the second step, 23 on the third.
    if (previous != 0) {
      EXPECT_EQ(b.Y - y, previous);
    }
    previous = step;
  }
}

TEST_F(Bullets, WallsTurnTheRayFromWhereItCrossed) {
  // A turn at the left wall mirrors the angle, 180 - 135 = 45. It also moves the origin to the
  // crossing point and sets Age back to 1; with the old origin the new leg would start from the
  // wrong place.
  te& b = Fire(5, 100, 135, 10, 11);  // down-left
  Step(b);
  EXPECT_LT(b.X, 0);
  EXPECT_EQ(b.Angle, 45);
  EXPECT_EQ(b.Age, 1);
  EXPECT_EQ(std::pair(b.Vx, b.Vy), std::pair(b.X, b.Y));
  const int32_t x = b.X;
  Step(b);
  EXPECT_GT(b.X, x);  // now down-right

  te& r = Fire(295, 100, 45, 10, 20);  // down-right into the right wall
  Step(r);
  EXPECT_GT(r.X, 300);
  EXPECT_EQ(r.Angle, 135);

  te& straight = Fire(2, 100, 180, 10, 19);  // 180 is not inside 90 .. 180
  Step(straight);
  EXPECT_EQ(straight.Angle, 180);
  EXPECT_EQ(straight.Age, 2);

  te& plain = Fire(5, 100, 135, 10, 5);  // kinds without the rule fly on
  Step(plain);
  EXPECT_EQ(plain.Angle, 135);
}

TEST_F(Bullets, ZigzagTurnsEveryTwentySteps) {
  for (int32_t kind : {19, 22}) {
    SCOPED_TRACE(kind);
    // Speed 1 from the middle of the field keeps both legs clear of the side walls, so only the
    // Age rule can turn the bullet. Age starts at 1 and is reset to 1, so each leg lasts 19 steps.
    te& b = Fire(150, 0, 90, 1, kind);
    for (int n = 1; n <= 18; ++n) Step(b);
    EXPECT_EQ(b.Angle, 90);
    Step(b);  // the 19th step brings Age to 20
    EXPECT_EQ(b.Angle, 45);
    EXPECT_EQ(b.Age, 1);
    for (int n = 1; n <= 18; ++n) Step(b);
    EXPECT_EQ(b.Angle, 45);
    Step(b);
    EXPECT_EQ(b.Angle, 90);
    b.Age = 0;
  }
  te& up = Fire(150, 300, 200, 1, 19);  // outside both ranges: never turns
  for (int n = 1; n <= 40; ++n) Step(up);
  EXPECT_EQ(up.Angle, 200);
}

TEST_F(Bullets, HomingKindsTurnTowardTheRememberedPoint) {
  struct Case {
    int32_t kind, advance;  // Speed + Size + 2, or Speed + 10 Size + 1
  };
  // The third number is the added constant. Kind 12 has Size 3 and goes 7 + 3 + 2 = 12 in a step;
  // kind 16 counts its Size ten times and goes 7 + 30 + 1 = 38.
  for (const Case c : {Case{12, 7 + 3 + 2}, Case{16, 7 + 30 + 1}}) {
    SCOPED_TRACE(c.kind);
    t.P().ShipX = 250;
    t.P().ShipY = 380;
    te& b = Fire(100, 50, 90, 7, c.kind);
    Step(b);
    // Left of and above the point: the angle turns by -5.
    EXPECT_EQ(b.Angle, 85);
    EXPECT_EQ(b.Age, 1);
    // The origin moves to the ray's end at every step and Age restarts, so a turn bends only the
    // path still ahead. The step itself is made at the old angle, 90, before the turn to 85.
    EXPECT_EQ(std::pair(b.Vx, b.Vy), std::pair(b.X, b.Y));
    EXPECT_EQ(b.X, PolarX(100, 90, c.advance));
    EXPECT_EQ(b.Y, PolarY(50, 90, c.advance));
    // The ship is now left of the bullet, so the further turn to 80 can only come from the point
    // stored at firing.
    t.P().ShipX = 0;  // the remembered point does not follow the ship
    Step(b);
    EXPECT_EQ(b.Angle, 80);
    b.Age = 0;
  }
}

TEST_F(Bullets, WeakAimSwingsThePathAboutItsOrigin) {
  struct Case {
    int32_t x, turn;
  };
  // The ship at 150: right of 135 turns +1, left of 165 turns -1, in between both.
  for (const Case c : {Case{100, -1}, Case{150, 0}, Case{200, 1}}) {
    te& b = Fire(c.x, 100, 90, 1, 10);
    Step(b);
    EXPECT_EQ(b.Angle, 90 + c.turn) << c.x;
    // Unlike the homing kinds, this one keeps its origin, so a turn swings the whole ray about the
    // firing point.
    EXPECT_EQ(std::pair(b.Vx, b.Vy), std::pair(c.x, 100));
    b.Age = 0;
  }
  // The limit is 380 + 45 = 425, and 430 is already below it.
  te& below = Fire(200, 430, 90, 1, 10);  // not above ShipY + 45
  Step(below);
  EXPECT_EQ(below.Angle, 90);
}

TEST_F(Bullets, SquareWaveCyclesItsAge) {
  te& b = Fire(100, 0, 0, 0, 8);
  for (int n = 0; n < 79; ++n) Step(b);
  EXPECT_EQ(b.Age, 80);
  // Ages 2 .. 80: down 9 + 10 + 10 - 10 steps of 10, across 10 + 10 - 10 + 10.
  EXPECT_EQ(std::pair(b.X, b.Y), std::pair(300, 190));
  // Step 80 closes the cycle: it still goes 10 across, then Age wraps to 1 and the pattern repeats
  // from the new place.
  Step(b);
  EXPECT_EQ(b.Age, 1);
  EXPECT_EQ(b.X, 310);
}

TEST_F(Bullets, AcceleratingBallGainsSpeed) {
  te& b = Fire(150, 0, 90, 1, 14);
  Step(b);
  Step(b);
  Step(b);
  EXPECT_EQ(b.Speed, 4);
  EXPECT_EQ(b.Age, 4);
  // Speed and Age are both 3 when the third step computes its distance, and are raised to 4 only
  // afterwards.
  EXPECT_EQ(b.Y, PolarY(0, 90, 3 * 3));  // the third step took 3 x 3
}

TEST_F(Bullets, ColourOfKind12ByHeight) {
  struct Case {
    int32_t y;
    Color pen;
  };
  const Case cases[] = {{0, 0xff8000},   {50, 0xff8000},  {51, 0xffff00},  {150, 0x00ff00},
                        {151, 0x00ffdf}, {200, 0x00bfff}, {201, 0x0492fb}, {280, 0x021cfd},
                        {310, 0x9300ff}, {340, 0xfd02d1}, {360, 0xff0080}, {370, 0xff8000},
                        {380, 0xfff900}, {390, 0x66ff00}, {400, 0x02fdab}};
  t.P().ShipX = 150;
  t.P().ShipY = 1000;
  for (const Case c : cases) {
    // Fired straight right, so the first segment ends at the firing height.
    te& b = Fire(10, c.y, 0, 1, 12);
    Step(b);
    EXPECT_EQ(g.cg.pen.color, c.pen) << c.y;
    b.Age = 0;
  }
  // This marker colour must survive: outside heights 0 to 400 the step leaves the pen's colour
  // alone.
  g.cg.pen.color = 0x123456;
  for (int32_t y : {-1, 401}) {
    te& b = Fire(10, y, 0, 1, 12);
    Step(b);
    EXPECT_EQ(g.cg.pen.color, 0x123456u) << y;
    b.Age = 0;
  }
}

// The square-wave ball draws its radius and then its colours, whatever order a compiler
// evaluates call arguments in: a replay recorded by one build plays the same in another.
TEST_F(Bullets, SquareWaveDrawsItsRadiusBeforeItsColours) {
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    te& b = Fire(150, 100, 0, 0, 8);
    g.bak2.Fill(0);
    s.rng.Seed(seed);
    Rng mirror = s.rng;
    const int32_t r = b.Size + mirror.Next(5);
    const Color fill = mirror.Next(2) == 0 ? 0xf0fcdc : 0x5cff17;
    Step(b);
    EXPECT_EQ(g.bak2.Pixel(b.X, b.Y), fill) << seed;
    EXPECT_NE(g.bak2.Pixel(b.X - r, b.Y), 0u) << seed;
    EXPECT_EQ(g.bak2.Pixel(b.X - r - 1, b.Y), 0u) << seed;
    EXPECT_EQ(s.rng.state, mirror.state) << seed;
    b.Age = 0;
  }
}

TEST_F(Bullets, PenWidthIsPutBackAfterEachBullet) {
  // The pens belong to the canvases and are shared, so a width left behind would thicken whatever
  // is drawn next.
  for (int32_t kind = 0; kind < 24; ++kind) {
    te& b = Fire(150, 100, 90, 3, kind);
    Step(b);
    EXPECT_EQ(g.bak2.pen.width, 1) << kind;
    EXPECT_EQ(g.cg.pen.width, 1) << kind;
    b.Age = 0;
  }
}

// These tests run UpdateBullets, the whole phase, where the ones above step a single bullet.
struct BulletPhase : Bullets {};

TEST_F(BulletPhase, LeavingTheFieldFreesTheSlot) {
  struct Case {
    int32_t x, y;
    bool stays;
  };
  // Kind 4 does not move, so the position is the one tested.
  for (const Case c : {Case{0, 430, true}, Case{0, 431, false}, Case{0, -50, true},
                       Case{0, -51, false}, Case{330, 0, true}, Case{331, 0, false},
                       Case{-30, 0, true}, Case{-31, 0, false}}) {
    te& b = Fire(c.x, c.y, 0, 0, 4);
    // Kind 4 writes no size of its own, so the test sets one to have a known hit box.
    b.Size = 1;
    UpdateBullets(g);
    EXPECT_EQ(b.Age != 0, c.stays) << c.x << "," << c.y;
    b.Age = 0;
  }
}

TEST_F(BulletPhase, HitOnTheShipUsesTheBulletUp) {
  t.P().ShipX = 150;
  t.P().ShipY = 300;
  te& b = Fire(150, 295, 0, 0, 4);
  b.Size = 3;
  UpdateBullets(g);
  EXPECT_EQ(b.Age, 0);

  // Strict box: 5 + Size away misses.
  te& edge = Fire(150 + 5 + 3, 300, 0, 0, 4);
  edge.Size = 3;
  UpdateBullets(g);
  EXPECT_EQ(edge.Age, 1);
}

// Two bullets on the ship in one frame cost one hit point: the first sets the timer to 15 and
// the second no longer finds the ship open to a hit. On the last hit point the run ends there.
TEST_F(BulletPhase, TwoBulletsInOneFrameCostOneHitPoint) {
  using Sound = RecordingServices::Sound;
  struct Case {
    int32_t hp, hpAfter, timerAfter;
    uint8_t over;
    std::vector<Sound> sounds;
    std::vector<std::string> music;
    std::vector<int> effects;
  };
  for (const Case& c : {Case{9, 8, 15, 0, {{1, "damage.wav"}}, {}, {10}},
                        Case{1, 0, 0, 1, {{1, "damage.wav"}, {2, "over.wav"}}, {"not"}, {10, 11}}}) {
    ClearBullets();
    t.io.sounds.clear();
    t.io.music.clear();
    s.GameOver = 0;
    t.P().Misses = 0;
    t.P().ShipHp = c.hp;
    t.P().ShipInvincibleTimer = 1;
    te& first = Fire(150, 378, 0, 0, 4);
    te& second = Fire(151, 381, 0, 0, 4);
    first.Size = second.Size = 3;
    const int from = s.EffectNext;
    UpdateBullets(g);
    EXPECT_EQ(first.Age, 0) << c.hp;
    EXPECT_NE(second.Age, 0) << c.hp;
    EXPECT_EQ(t.P().ShipHp, c.hpAfter);
    EXPECT_EQ(t.P().Misses, 1);
    EXPECT_EQ(t.P().ShipInvincibleTimer, c.timerAfter);
    EXPECT_EQ(s.GameOver, c.over);
    EXPECT_EQ(t.io.sounds, c.sounds);
    EXPECT_EQ(t.io.music, c.music);
    std::vector<int> kinds;
    for (int i = from; i != s.EffectNext;) {
      i = i + 1 > kEffects - 1 ? 0 : i + 1;
      kinds.push_back(s.EffectKind[static_cast<size_t>(i)]);
      EXPECT_EQ(s.EffectX[static_cast<size_t>(i)], 150);
      EXPECT_EQ(s.EffectY[static_cast<size_t>(i)], 380);
    }
    EXPECT_EQ(kinds, c.effects) << c.hp;
  }
}

TEST_F(BulletPhase, InvincibleOrDeadShipIsPassedThrough) {
  t.P().ShipY = 300;
  // Timer 0 is a dead ship and values above 1 are protection; only at 1 can the ship be hit.
  for (int32_t timer : {0, 2, 15, 800}) {
    t.P().ShipInvincibleTimer = timer;
    te& b = Fire(150, 300, 0, 0, 4);
    b.Size = 3;
    UpdateBullets(g);
    EXPECT_EQ(b.Age, 1) << timer;
    b.Age = 0;
  }
}

TEST_F(BulletPhase, BelowTheLineIsRemovedBeforeTheHitTest) {
  t.P().ShipY = 428;
  // The bullet is 3 from the ship, well inside the reach of 8, so only the earlier removal past
  // 430 can spare the ship.
  te& b = Fire(150, 431, 0, 0, 4);
  b.Size = 3;
  UpdateBullets(g);
  EXPECT_EQ(b.Age, 0);
  EXPECT_EQ(t.P().ShipHp, 9);
  EXPECT_EQ(t.P().ShipInvincibleTimer, 1);
}

TEST_F(BulletPhase, AbsorptionCountsHitsAndKeepsTheBullet) {
  t.P().ForceType = 3;
  t.P().ShipY = 300;
  struct Case {
    int32_t kind, hits;
  };
  for (const Case c : {Case{4, 1}, Case{7, 2}, Case{16, 2}, Case{20, 2}}) {
    te& b = Fire(150 + 20, 300, 0, 0, 4);  // within 25, outside 5
    b.Size = 3;
    b.Kind = c.kind == 4 ? 4 : c.kind;
    // Size 0 matters for kind 16, which advances by 10 x Size: with 3 it would fly some 30 to the
    // right and out of the absorbing box before the test.
    if (c.kind != 4) {  // park the moving kinds: a ray of speed 0 stays put
      b.Vx = b.X;
      b.Vy = b.Y;
      b.Size = 0;
    }
    const int32_t exp = t.P().Exp;
    UpdateBullets(g);
    EXPECT_EQ(t.P().Exp - exp, c.hits) << c.kind;
    EXPECT_NE(b.Age, 0);
    b.Age = 0;
  }
  // The same distance without this force type must give no Exp.
  t.P().ForceType = 0;
  te& b = Fire(170, 300, 0, 0, 4);
  b.Size = 3;
  const int32_t exp = t.P().Exp;
  UpdateBullets(g);
  EXPECT_EQ(t.P().Exp, exp);
}

// A bullet that hovers in reach is absorbed again in every frame, and never used up.
TEST_F(BulletPhase, AbsorptionRepeatsEveryFrameTheBulletStaysClose) {
  t.P().ForceType = 3;
  t.P().ShipY = 300;
  struct Case {
    int32_t kind, hitsPerFrame;
  };
  for (const Case c : {Case{4, 1}, Case{16, 2}}) {
    SCOPED_TRACE(c.kind);
    ClearBullets();
    te& b = Fire(150 - 20, 300, 0, 0, 4);  // within 25, outside 5
    b.Kind = c.kind;
    b.Vx = b.X, b.Vy = b.Y, b.Size = 0;  // a ray of speed 0 stays put
    b.X0 = b.X, b.Y0 = b.Y;             // nothing to home on
    const int32_t exp = t.P().Exp;
    for (int frame = 1; frame <= 6; ++frame) {
      const int32_t next = s.EffectNext;
      UpdateBullets(g);
      EXPECT_EQ(t.P().Exp - exp, frame * c.hitsPerFrame) << frame;
      ASSERT_NE(b.Age, 0) << frame;
      EXPECT_EQ(s.EffectKind[(next + 1) % kEffects], 35) << frame;
    }
    EXPECT_EQ(t.P().ShipHp, 9);
  }
}
}  // namespace

namespace {

// Whether any pixel of the surface has one of the colours.
bool Shows(const Canvas& c, const std::vector<Color>& colours) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      for (Color col : colours)
        if (c.Pixel(x, y) == col) return true;
  return false;
}

TEST_F(Bullets, EachKindDrawsOnItsLayers) {
  // Each inner list holds alternatives, of which one must show; all the outer entries must be met.
  struct Case {
    int32_t kind;
    std::vector<std::vector<Color>> layer;  // colour choices that must show on bak2
    std::vector<std::vector<Color>> field;  // and on the play field
  };
  const Case cases[] = {
      {0, {{0x214800, 0xae5700}, {0xf0fcdc, 0x5cff17, 0x00ff00, 0x01fe99}}, {}},
      {3, {{0xf0fcdc, 0x5cff17}}, {}},
      {5, {{0x16652c, 0x1e8a3c}, {0x00ff00, 0x40d500}}, {}},
      {7, {{0xa6fe01, 0xffffff}}, {}},
      {9, {{0x8484ff, 0x6060ff}}, {}},
      {11, {{0x801000, 0x804000}}, {{0x80ff80, 0x00ff00}}},
      {13, {{0x000a80, 0x0000c6}}, {{0x71c6ff, 0x72b5fe}}},
      {17, {{0x800080, 0x570057}}, {{0x00ffff, 0x00ccdd}}},
      {20, {{0x000080}}, {{0x0000ff}}},
      {21, {{0x000080}, {0x0000ff, 0x2f2fff}}, {}},
      {22, {{0x00506a, 0x006384}}, {{0x02d1fd, 0x00ffff}}},
      {23, {{0x00ffff, 0x02d1fd}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Both surfaces are wiped so that colours left by the kind before cannot satisfy this one.
    g.bak2.Fill(0);
    g.cg.Fill(0);
    g.bak2.brush.style = g.cg.brush.style = BrushStyle::Solid;
    te& b = Fire(150, 100, 90, 20, c.kind);
    Step(b);
    for (const auto& choice : c.layer) {
      EXPECT_TRUE(Shows(g.bak2, choice)) << std::hex << choice[0];
    }
    for (const auto& choice : c.field) {
      EXPECT_TRUE(Shows(g.cg, choice)) << std::hex << choice[0];
    }
    // A kind with no field colours must also keep these four off the play field.
    if (c.field.empty()) {
      EXPECT_FALSE(Shows(g.cg, {0x0000ff, 0x00ff00, 0x80ff80, 0x02d1fd}));
    }
    b.Age = 0;
  }
}

}  // namespace
