// SpawnEnemy: the initial values of every kind, the ring and its dropped spawns, BossTime.
#include "fixture.h"

namespace {

// Spawns enemies into chosen or ring-selected slots and checks the fields they start with, along
// with the ring index and BossTime. The row test fills the slot with leftovers first, so a field
// the spawn should reset, or should leave alone, shows up. The remaining tests cover what one
// table cannot: ties in the direction rule, refused kinds, spawns onto a live slot, and the boss
// clock.
constexpr int32_t kKeep = 12345;  // a stale Vx the kinds without one must keep

struct Initial {
  int32_t kind, hp, size, vxLeft, vxRight, elite, boss;  // vx for x = 100 and x = 200
};

// Most rows drift toward the middle, positive from the left and negative from the right. Kind 2
// heads for the ship instead, but fits the same columns because the ship stands at X 150 here.
constexpr Initial kInitial[] = {
    {0, 2, 10, kKeep, kKeep, 0, 0},     {1, 2, 10, 4, -4, 0, 0},
    {2, 2, 10, 2, -2, 0, 0},            {3, 350, 30, kKeep, kKeep, 0, 1},
    {4, 100, 30, kKeep, kKeep, 0, 1},   {5, 300, 30, kKeep, kKeep, 0, 1},
    {6, 3, 10, kKeep, kKeep, 0, 0},     {7, 10, 10, 4, -4, 0, 0},
    {8, 600, 30, kKeep, kKeep, 0, 1},   {11, 18, 15, 2, -2, 1, 0},
    {12, 20, 20, 2, -2, 0, 0},          {13, 700, 30, kKeep, kKeep, 0, 1},
    {14, 800, 30, kKeep, kKeep, 0, 1},  {15, 2, 10, 4, -4, 0, 0},
    {16, 6, 10, 4, -4, 0, 0},           {17, 4, 10, 4, -4, 0, 0},
    {18, 5, 10, 4, -4, 0, 0},           {19, 10, 15, 2, -2, 1, 0},
    {20, 2, 10, 2, -2, 0, 0},           {21, 10, 15, 2, -2, 0, 0},
    {22, 6, 10, 2, -2, 0, 0},           {25, 16, 15, 1, -1, 1, 0},
    {26, 6, 15, 1, -1, 0, 0},           {27, 9, 15, 1, -1, 1, 0},
    {28, 11, 10, 1, -1, 1, 0},          {29, 10, 10, 2, -2, 0, 0},
    {30, 1, 10, 1, -1, 0, 0},           {31, 30, 15, 2, -2, 1, 0},
    {32, 1000, 30, kKeep, kKeep, 0, 1}, {33, 21, 15, 1, -1, 1, 0},
    {34, 21, 15, 2, -2, 1, 0},          {37, 3, 10, kKeep, kKeep, 0, 0},
    {38, 2, 10, 5, -5, 0, 0},           {39, 8, 10, 3, -3, 1, 0},
    {40, 7, 10, 2, -2, 1, 0},           {41, 15, 10, 4, -4, 1, 0},
    {46, 1000, 30, kKeep, kKeep, 0, 1},
};

using Spawn = EnemyTest;

TEST_F(Spawn, EveryKindGetsItsRow) {
  for (const Initial& row : kInitial) {
    for (int32_t x : {100, 200}) {
      SCOPED_TRACE(testing::Message() << "kind " << row.kind << " at x " << x);
      te& stale = s.EnemyTable[7];
      stale = te{};
      // Both flags are set beforehand, so a row expecting 0 proves that the spawn clears them. Age
      // stays 0, or the spawn would be dropped.
      stale.Elite = stale.Boss = 1;
      stale.Vx = kKeep;
      const te& e = Put(7, row.kind, x);
      EXPECT_EQ(e.Age, 1);
      EXPECT_EQ(e.X, x);
      EXPECT_EQ(e.Y, -30);
      EXPECT_EQ(e.Kind, row.kind);
      EXPECT_EQ(e.Hp, row.hp);
      EXPECT_EQ(e.Size, row.size);
      EXPECT_EQ(e.Vx, x < 150 ? row.vxLeft : row.vxRight);
      EXPECT_EQ(e.Elite, row.elite);
      EXPECT_EQ(e.Boss, row.boss);
      s.EnemyTable[7].Age = 0;
    }
  }
}

// A tie is settled by kind. At X 150 kind 1 still goes left, while kind 11 gets no drift. Kind 2
// compares with the ship and goes left on a tie, as with both at 60.
TEST_F(Spawn, DriftAtTheCentreLineAndTowardTheShip) {
  EXPECT_EQ(Put(0, 1, 150).Vx, -4);
  EXPECT_EQ(Put(1, 11, 150).Vx, 0);
  EXPECT_EQ(Put(2, 11, 149).Vx, 2);
  EXPECT_EQ(Put(3, 11, 151).Vx, -2);
  t.P().ShipX = 60;
  EXPECT_EQ(Put(4, 2, 100).Vx, -2);
  EXPECT_EQ(Put(5, 2, 59).Vx, 2);
  EXPECT_EQ(Put(6, 2, 60).Vx, -2);
}

TEST_F(Spawn, Kind39IsTougherInTheExtraStage) {
  s.ExtraStageMode = 1;
  EXPECT_EQ(Put(0, 39, 100).Hp, 80);
}

// A refused kind leaves the ring index where it was. A spawn dropped on a live slot differs, since
// it moves the index on.
TEST_F(Spawn, KindsWithoutARowAreRefused) {
  for (int32_t kind : {9, 10, 23, 24, 35, 36, 42, 43, 44, 45, 47, -1, 1000}) {
    s.EnemyNext = 0;
    SpawnEnemy(g, 100, kind);
    EXPECT_EQ(s.EnemyTable[1].Age, 0) << kind;
    EXPECT_EQ(s.EnemyNext, 0) << kind;
  }
}

// The index moves on before the slot is tested, so from 0 the first try is slot 1. A live slot
// costs the spawn but not the step forward, and no search for a free slot follows.
TEST_F(Spawn, RingSkipsNothingAndDropsOntoALiveSlot) {
  s.EnemyNext = 0;
  s.EnemyTable[1].Age = 5;
  s.EnemyTable[1].Kind = 7;
  SpawnEnemy(g, 100, 1);  // slot 1 is live: dropped, though 49 others are free
  EXPECT_EQ(s.EnemyNext, 1);
  EXPECT_EQ(s.EnemyTable[1].Kind, 7);
  EXPECT_EQ(s.EnemyTable[1].Age, 5);
  SpawnEnemy(g, 100, 1);  // the next spawn tries the next slot
  EXPECT_EQ(s.EnemyTable[2].Age, 1);

  s.EnemyNext = 49;  // wraps to 0
  SpawnEnemy(g, 100, 1);
  EXPECT_EQ(s.EnemyNext, 0);
  EXPECT_EQ(s.EnemyTable[0].Age, 1);
}

// The rows fit 1000 + 200 * stage, with 500 more in the extra stage: stage 3 gives 1600, or 2100
// with extra.
TEST_F(Spawn, BossTimeByStage) {
  struct Case {
    int32_t stage;
    uint8_t extra;
    int32_t bossTime;
  };
  for (const Case c : {Case{0, 0, 1000}, Case{3, 0, 1600}, Case{3, 1, 2100}, Case{6, 0, 2200}}) {
    t.P().StageIndex = c.stage;
    s.ExtraStageMode = c.extra;
    s.BossTime = 0;
    s.EnemyTable[0].Age = 0;
    Put(0, 4, 150);
    EXPECT_EQ(s.BossTime, c.bossTime) << c.stage;
  }
  // 77 is a value none of the rows produce, so it shows that neither an ordinary enemy nor a
  // dropped boss touches the clock.
  s.BossTime = 77;
  Put(3, 1, 150);  // not a boss
  EXPECT_EQ(s.BossTime, 77);
  s.EnemyTable[4].Age = 1;
  Put(4, 4, 150);  // dropped
  EXPECT_EQ(s.BossTime, 77);
}

}  // namespace
