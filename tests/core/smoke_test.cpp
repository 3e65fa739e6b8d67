/*
 * Samples Random a thousand times to check its half-open range, then tries nonpositive limits.
 */
#include <gtest/gtest.h>

#include "support/test_game.h"

TEST(Random, StaysInRangeAndZeroForNonPositive) {
  TestGame t(7);
  for (int i = 0; i < 1000; ++i) {
    const int r = Random(t.g, 10);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 10);
  }
  EXPECT_EQ(Random(t.g, 0), 0);
  EXPECT_EQ(Random(t.g, -5), 0);
}
