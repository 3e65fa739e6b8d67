// The whole-degree table must give exactly what the direct calls give, or every path that goes
// through PolarX/PolarY would drift from the game's own arithmetic.
#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry.h"

namespace {

TEST(Geometry, WholeDegreesMatchTheDirectCallsToTheBit) {
  for (const double factor : {kDeg, kDegCoarse})
    for (int a = WholeDegreeTable::kLo - 3; a < WholeDegreeTable::kHi + 3; ++a) {
      const double d = a;
      ASSERT_EQ(CosDeg(d, factor), std::cos(d * factor)) << a;
      ASSERT_EQ(SinDeg(d, factor), std::sin(d * factor)) << a;
    }
}

TEST(Geometry, OtherAnglesAndFactorsTakeTheDirectPath) {
  struct Case {
    double angle, factor;
  };
  for (const Case c : {Case{12.5, kDeg}, Case{-0.25, kDegCoarse}, Case{1e9, kDeg},
                       Case{-1e300, kDeg}, Case{90, 0.5}, Case{NAN, kDeg}}) {
    const double cd = CosDeg(c.angle, c.factor), direct = std::cos(c.angle * c.factor);
    if (std::isnan(direct)) {
      EXPECT_TRUE(std::isnan(cd));
    } else {
      EXPECT_EQ(cd, direct) << c.angle;
      EXPECT_EQ(SinDeg(c.angle, c.factor), std::sin(c.angle * c.factor)) << c.angle;
    }
  }
  EXPECT_EQ(PolarX(100, 0, 10), 110);
  EXPECT_EQ(PolarY(100, 90, 10), 109);  // 3.1415 falls short of pi: sin stays just below 1
}

// The coarse factor of the sparkles and the game's own factor meet at a right angle: a radius
// of 100 straight down is 99 pixels with either, and nothing sideways.
TEST(Geometry, BothFactorsGiveNinetyNineStraightDown) {
  for (const double factor : {kDeg, kDegCoarse}) {
    EXPECT_EQ(PolarY(0, 90, 100, factor), 99) << factor;
    EXPECT_EQ(PolarX(0, 90, 100, factor), 0) << factor;
  }
  EXPECT_EQ(PolarX(0, 0, 100, kDegCoarse), 100);
  EXPECT_EQ(PolarY(0, 180, 100, kDegCoarse), 0);
  EXPECT_EQ(PolarX(0, 180, 100, kDegCoarse), -99);
}

}  // namespace
