/*
 * Checks the ring cursor that hands out table slots, first through AdvanceRing alone and then
 * through SpawnSpirit, which leaves the chosen slot in SpiritNext and takes it even while a live
 * spirit holds it.
 */
#include <gtest/gtest.h>

#include "support/play_game.h"
#include "scoring/pickups.h"

TEST(Ring, AdvancesBeforeLookingAndWraps) {
  struct Case {
    int32_t next, used, slot;
  };
  // A cursor outside the used part restarts at 0 rather than indexing outside the table: -3 steps
  // to -2 and 900 to 901, and both give 0.
  const Case cases[] = {{0, 700, 1}, {698, 700, 699}, {699, 700, 0}, {49, 50, 0},  {99, 100, 0},
                        {50, 51, 0}, {49, 51, 50},    {-3, 50, 0},   {900, 700, 0}};
  for (const Case& c : cases) {
    int32_t next = c.next;
    EXPECT_EQ(AdvanceRing(next, c.used), c.slot) << c.next << " of " << c.used;
    EXPECT_EQ(next, c.slot);
  }
}

TEST(SpawnSpirit, FirstSpawnUsesSlotOneAndWritesOnlyItsFields) {
  PlayGame t;
  te& slot = t.s().SpiritTable[1];
  slot.Kind = 33;
  slot.Hp = 7;
  slot.Vx = -4;
  SpawnSpirit(t.g, 120, 80, 6, 1);
  EXPECT_EQ(t.s().SpiritNext, 1);
  EXPECT_EQ(slot.Age, 1);
  EXPECT_EQ(slot.X, 120);
  EXPECT_EQ(slot.Y, 80);
  EXPECT_EQ(slot.Size, 6);
  EXPECT_EQ(slot.Bonus, 1);
  // What a spawn does not write stays from the slot's last user.
  EXPECT_EQ(slot.Kind, 33);
  EXPECT_EQ(slot.Hp, 7);
  EXPECT_EQ(slot.Vx, -4);
  EXPECT_EQ(t.s().SpiritTable[0].Age, 0);
}

TEST(SpawnSpirit, FullRingReplacesTheNextSlotAndNeverPassesSevenHundred) {
  PlayGame t;
  for (int i = 0; i < kSpirits; ++i) SpawnSpirit(t.g, i, 0, 1, 0);
  EXPECT_EQ(t.LiveSpirits(), kSpirits);
  EXPECT_EQ(t.s().SpiritNext, 0);  // 699 wrapped to 0
  // The cursor starts at 0 and steps first, so spawn i lands in slot i + 1 and the last, i = 699,
  // wraps into slot 0.
  EXPECT_EQ(t.s().SpiritTable[0].X, kSpirits - 1);
  t.s().SpiritTable[1].Age = 9;  // live and falling fast
  SpawnSpirit(t.g, 42, 43, 2, 0);
  EXPECT_EQ(t.s().SpiritNext, 1);
  EXPECT_EQ(t.s().SpiritTable[1].X, 42);
  EXPECT_EQ(t.s().SpiritTable[1].Age, 1);
  EXPECT_EQ(t.LiveSpirits(), kSpirits);
  EXPECT_EQ(t.s().SpiritTable[kSpirits].Age, 0);  // storage beyond the used part stays free
}
