// The ordinary kinds' scripts: moves by age, restarts, the volleys fired, the aiming rules.
#include <algorithm>
#include <set>

#include "core/geometry.h"
#include "enemies/aiming.h"
#include "enemies/kinds.h"
#include "fixture.h"

namespace {

// Drives one enemy in slot 0 through its script and compares what single steps do with tables of
// expected moves, ages and bullets. A test puts the enemy in the slot, brings it to the wanted age
// by stepping with At or by writing Age directly, then reads back its position and the live
// bullets. A spawned enemy starts at Age 1, and the step that sees age a starts from Age a - 1.
// Bullets must be cleared just before the step under test, or earlier volleys would be counted
// with it. Random behaviour is checked by repetition or by replaying the seeded draws on a copy of
// the generator. The aiming tests at the end use an enemy outside the table.
struct Kinds : EnemyTest {
  // The outcome of a single step: the change in position and the bullets left live after it. The
  // defaults describe a step that did nothing, which is also what At hands back when it gives up.
  struct Step {
    int32_t dx = 0, dy = 0;
    std::vector<Fired> fired;
  };
  // Some volleys depend on the frame as well as the age: in the table below, kinds 12, 16 and 18
  // fire at frame 0 and stay silent at frame 1. Starting at 1 keeps those quiet unless a test
  // picks another frame.
  Kinds() { s.FrameCounter = 1; }

  // Steps slot 0 until its Age is a - 1, then runs the step that sees age a and reports it.
  Step At(int32_t a) {
    te& e = s.EnemyTable[0];
    // No step runs here if the age is already right, so At(2) works straight after a spawn, and
    // At(a + 1) can follow At(a) directly.
    for (int n = 0; e.Age != a - 1; ++n) {
      // A script that restarts before a - 1 would loop here forever. The cap turns that into a
      // recorded failure; ADD_FAILURE does not stop the test, so the caller carries on with an
      // empty Step.
      if (n > 3000) {
        ADD_FAILURE() << "age " << a - 1 << " never reached";
        return {};
      }
      StepEnemyKind(g, 0);
    }
    // Drops what was fired on the way to this age and rewinds the bullet ring, so that slot order
    // equals firing order for the step being measured.
    ClearBullets();
    // Taken after the run-up, so the differences returned cover the last step only. The reference
    // e follows the slot, and its X and Y have the new values by the time of the return.
    const int32_t x = e.X, y = e.Y;
    StepEnemyKind(g, 0);
    return {e.X - x, e.Y - y, Bullets()};
  }
};

// --- moves ------------------------------------------------------------------------------

struct MoveCase {
  // dx and dy are the movement of the single step that sees this age, not the distance covered
  // since the spawn.
  int32_t kind, age, dx, dy;  // spawned at x = 100, so Vx is positive
};

// In the notes, h is Vx / 2 in whole numbers: Vx 5 gives 2 and Vx 1 gives 0. Kinds 19 and 33 share
// a dive, so their dy agree while dx scales: at ages 6, 10 and 136 kind 19 (Vx 2) moves 1, 2 and
// 4, and kind 33 (Vx 1) moves 0, 1 and 2. Many rows sit on both sides of a phase change, such as
// kind 1 at 40 and 41, so a boundary shifted by one age shows up.
constexpr MoveCase kMoves[] = {
    // kind 1 (Vx 4)
    {1, 40, 0, 5}, {1, 41, 4, -2}, {1, 70, 4, -2}, {1, 71, 0, 5}, {1, 1000, 0, 0},
    // kind 7 (Vx 4)
    {7, 20, 0, 4}, {7, 21, 4, 0}, {7, 80, 4, 0}, {7, 81, 0, 2}, {7, 101, -4, 0}, {7, 131, 0, 4},
    // kind 11 (Vx 2)
    {11, 40, 0, 2}, {11, 41, 2, -1}, {11, 71, -2, 4},
    // kind 12 (Vx 2)
    {12, 20, 0, 3}, {12, 21, 0, 0}, {12, 41, 2, 0}, {12, 71, -2, 0}, {12, 101, 0, 0},
    {12, 131, 2, 1}, {12, 161, -2, 1}, {12, 191, 0, 8},
    // kind 15 (Vx 4, h 2)
    {15, 15, 2, 4}, {15, 16, 4, 3}, {15, 31, 4, 2}, {15, 41, 2, 1}, {15, 51, 0, 1},
    {15, 61, -2, 2}, {15, 71, -4, 4}, {15, 81, -4, 6}, {15, 91, -2, 8},
    // kind 16 (Vx 4, h 2)
    {16, 15, 4, 3}, {16, 16, 2, 1}, {16, 31, 0, 0}, {16, 61, -2, 1}, {16, 71, -4, 3},
    {16, 81, 0, 0},
    // kind 17 (Vx 4, h 2)
    {17, 40, 4, 3}, {17, 41, -2, 2}, {17, 79, -2, 2}, {17, 80, 2, 3},
    // kinds 18 and 41 (Vx 4, h 2)
    {18, 15, 0, 3}, {18, 16, 0, 1}, {18, 31, 0, 0}, {18, 61, 2, 1}, {18, 71, 4, 3},
    {41, 15, 0, 3}, {41, 71, 4, 3},
    // kind 19, dive D19 (Vx 2, h 1)
    {19, 5, 0, 15}, {19, 6, 1, 9}, {19, 10, 2, 6}, {19, 16, 2, 3}, {19, 21, 2, 2},
    {19, 26, 1, 1}, {19, 31, 0, 0}, {19, 61, -1, 1}, {19, 66, -2, 0}, {19, 71, -2, -1},
    {19, 76, -4, -2}, {19, 80, -2, -3}, {19, 85, -1, -2}, {19, 91, 0, 0}, {19, 121, 1, 1},
    {19, 126, 2, 0}, {19, 131, 2, -1}, {19, 136, 4, -3}, {19, 140, 2, -5}, {19, 145, 1, -3},
    {19, 151, 1, -1}, {19, 156, 0, 0},
    // kinds 21 and 31, dive D21 (Vx 2, h 1)
    {21, 5, 0, 13}, {21, 6, 4, 9}, {21, 10, 2, 4}, {21, 16, 1, 3}, {21, 21, 0, 2},
    {21, 26, 0, 1}, {21, 61, -1, 1}, {31, 6, 4, 9}, {31, 140, 2, -5},
    // kind 33 dives D19 (Vx 1, h 0)
    {33, 6, 0, 9}, {33, 10, 1, 6}, {33, 136, 2, -3},
    // kinds 27 and 28 (Vx 1), one more pixel down every frame
    {27, 40, 2, 2}, {27, 41, 0, 1}, {27, 80, -2, 2}, {27, 120, 0, 1}, {27, 160, 1, -4},
    {27, 200, 1, -4}, {27, 201, 0, 1}, {28, 40, 2, 2}, {28, 80, -2, 2},
    // kind 34 (Vx 2, h 1)
    {34, 5, 6, 15}, {34, 6, 4, 9}, {34, 10, 2, 6}, {34, 16, 1, 3}, {34, 21, 0, 2},
    {34, 26, 0, 1}, {34, 31, 0, 0}, {34, 91, -1, 1}, {34, 96, -2, 0}, {34, 101, -2, -1},
    {34, 106, -4, -2}, {34, 110, -2, -3}, {34, 115, -1, -2}, {34, 121, 0, 0},
    {34, 151, 1, 1}, {34, 156, 2, 0}, {34, 161, 2, -1}, {34, 164, 4, -3}, {34, 167, 2, -5},
    {34, 170, 1, -3}, {34, 173, 1, -1}, {34, 176, 0, 0},
    // kind 38, the star item (Vx 5, h 2)
    {38, 15, 2, 8}, {38, 16, 5, 6}, {38, 31, 5, 4}, {38, 41, 2, 6}, {38, 51, 0, 7},
    {38, 61, -2, 8}, {38, 71, -5, 10}, {38, 81, -5, 12}, {38, 91, -2, 16},
    // kind 39 (Vx 3), kind 26
    {39, 9, 0, 4}, {39, 10, 0, 2}, {26, 9, 0, 3}, {26, 10, 0, 1},
    // kind 40 moves by its age before the step (Vx 2, h 1)
    {40, 2, 2, 3}, {40, 41, 2, 3}, {40, 42, -1, 2}, {40, 81, 1, 3},
    // kind 2 (Vx 2 toward the ship)
    {2, 2, 2, 1},
};

TEST_F(Kinds, MovesByAge) {
  for (const MoveCase& c : kMoves) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " age " << c.age);
    // The previous case can leave its enemy live in slot 0; it is removed before the next one is
    // spawned there.
    s.EnemyTable[0].Age = 0;
    Put(0, c.kind, 100);
    const Step st = At(c.age);
    EXPECT_EQ(st.dx, c.dx);
    EXPECT_EQ(st.dy, c.dy);
  }
}

// lastAge is the highest age the script reaches, and ageAfter is the age left by the step after
// it. Most kinds come out at 1, kind 40 at 2.
TEST_F(Kinds, ScriptsRestartTheirLoop) {
  struct Case {
    int32_t kind, lastAge, ageAfter;
  };
  const Case cases[] = {{16, 110, 1}, {17, 79, 1},  {18, 110, 1}, {19, 190, 1}, {21, 190, 1},
                        {27, 200, 1}, {28, 200, 1}, {31, 190, 1}, {33, 155, 1}, {34, 230, 1},
                        {40, 80, 2},  {41, 110, 1}};
  for (const Case& c : cases) {
    s.EnemyTable[0].Age = 0;
    Put(0, c.kind, 100);
    // Catches a restart that comes too early: if this step already wrapped, the next At would wait
    // for an age that is not reached and fail at its step cap. A restart that comes too late
    // leaves Age above ageAfter.
    At(c.lastAge);
    At(c.lastAge + 1);
    EXPECT_EQ(s.EnemyTable[0].Age, c.ageAfter) << c.kind;
  }
}

// Separates kinds whose age wraps to 1 after 999 from those that disappear, with Age 0 marking the
// slot empty.
TEST_F(Kinds, ClocksLoopOrExpireAfter999) {
  struct Case {
    int32_t kind;
    bool loops;
  };
  for (const Case c : {Case{2, true}, Case{6, true}, Case{22, false}, Case{25, false},
                       Case{29, false}, Case{30, false}, Case{39, false},
                       Case{40, false}}) {
    te& e = Put(0, c.kind, 100, 100);
    // Written directly to skip the long run-up; the first step must still count normally to 999,
    // and only the second may wrap or expire.
    e.Age = 998;
    StepEnemyKind(g, 0);
    EXPECT_EQ(e.Age, 999) << c.kind;
    const int32_t x = e.X, y = e.Y;
    StepEnemyKind(g, 0);
    EXPECT_EQ(e.Age, c.loops ? 1 : 0) << c.kind;
    // An expiring enemy must leave without a last move. A looping one may move on the same step,
    // so its position is not compared.
    if (!c.loops) {
      EXPECT_EQ(std::pair(e.X, e.Y), std::pair(x, y)) << c.kind;
    }
    e.Age = 0;
  }
}

// These kinds have no clock: after 20 steps Age is still the 1 given at the spawn.
TEST_F(Kinds, AgelessKindsKeepTheirAge) {
  for (int32_t kind : {0, 20}) {
    te& e = Put(0, kind, 100, 100);
    for (int n = 0; n < 20; ++n) StepEnemyKind(g, 0);
    EXPECT_EQ(e.Age, 1) << kind;
    e.Age = 0;
  }
}

TEST_F(Kinds, RandomMovesStayInTheirRange) {
  struct Case {
    int32_t kind, dxLo, dxHi, dyLo, dyHi;  // spawned at x = 100: Vx positive
  };
  const Case cases[] = {
      {0, -3, 3, 5, 9},  {6, -1, 1, 4, 4},  {20, 0, 1, 2, 3},  {22, 0, 1, 1, 2},
      {25, 1, 1, 1, 2},  {29, 0, 1, 2, 3},  {30, 1, 1, 1, 2},  {37, -3, 3, 5, 7},
  };
  for (const Case& c : cases) {
    std::set<int32_t> dxs, dys;
    te& e = Put(0, c.kind, 100, 100);
    for (int n = 0; n < 200; ++n) {
      // Put back before each step so that the sets collect single-step movements rather than a
      // drifting total, and the enemy stays clear of the field's edges.
      e.X = 100;
      e.Y = 100;
      StepEnemyKind(g, 0);
      dxs.insert(e.X - 100);
      dys.insert(e.Y - 100);
    }
    // Every value of the range turns up, and nothing outside it.
    EXPECT_EQ(*dxs.begin(), c.dxLo) << c.kind;
    // The sets are sorted, so their ends are the smallest and largest move seen. With both ends
    // right, the size check rules out gaps: -3 to 3 needs 7 different values. For dy only the ends
    // are checked.
    EXPECT_EQ(*dxs.rbegin(), c.dxHi) << c.kind;
    EXPECT_EQ(dxs.size(), static_cast<size_t>(c.dxHi - c.dxLo + 1)) << c.kind;
    EXPECT_EQ(*dys.begin(), c.dyLo) << c.kind;
    EXPECT_EQ(*dys.rbegin(), c.dyHi) << c.kind;
    e.Age = 0;
  }
}

// The turning points are strict: a step that ends on 280 or 20 keeps its direction, and one that
// ends on 281 or 19 reverses it.
TEST_F(Kinds, SideWallsReverseKinds25And30) {
  struct Case {
    int32_t kind, x, vx, vxAfter;
  };
  for (const Case c : {Case{25, 279, 1, 1}, Case{25, 280, 1, -1}, Case{30, 21, -1, -1},
                       Case{30, 20, -1, 1}, Case{25, 290, 1, -1}}) {
    te& e = Put(0, c.kind, c.x, 100);
    // Overrides the direction chosen at the spawn, so that each wall can be approached from the
    // inside.
    e.Vx = c.vx;
    StepEnemyKind(g, 0);
    // The step that reverses still moves with the old Vx; the new sign takes effect from the next
    // step.
    EXPECT_EQ(e.X, c.x + c.vx);
    EXPECT_EQ(e.Vx, c.vxAfter) << c.kind << " at " << c.x;
    e.Age = 0;
  }
}

// --- volleys ----------------------------------------------------------------------------

struct Offset {
  int32_t dx, dy;
};

// One step and the volley it must fire. Rows that expect silence leave angles empty, and their
// bulletKind -1 and speed 0 are then not compared with anything. from is compared only when filled
// in, and must then have as many entries as angles.
struct VolleyCase {
  int32_t kind, age;
  int32_t frame = 1;  // FrameCounter
  int32_t stage = 0;
  uint8_t extra = 0;
  int32_t bulletKind = -1, speed = 0;
  std::vector<int32_t> angles;  // in firing order; empty: nothing fired
  std::vector<Offset> from = {};  // spawn points relative to the enemy, when checked
};

// Note the argument order, step before first: Steps(7, -5, 180) gives 180, 175, 170 and so on down
// to 150.
std::vector<int32_t> Steps(int count, int32_t step, int32_t first) {
  std::vector<int32_t> v;
  for (int j = 0; j < count; ++j) v.push_back(first + step * j);
  return v;
}
// For volleys whose bullets fly parallel and differ only in where they start.
std::vector<int32_t> Repeat(int count, int32_t angle) { return std::vector<int32_t>(count, angle); }

// Angles are in degrees with 90 pointing down, and are compared exactly as stored, without
// reducing them to one turn: kind 21 at age 91 starts at 50 * 91 = 4550. Several patterns turn
// with the age. Kind 11 opens by 2 degrees a side per step, 90 and 90 at age 60, 84 and 96 at 63;
// kind 31 adds one degree per step, -135 at 31 and -126 at 40. The positions quoted for aimed fans
// come from the moves: kind 17 takes 38 steps of (4, 3) from (100, -30) to reach (252, 84) at age
// 39.
const VolleyCase kVolleys[] = {
    {6, 4, 1, 0, 0, 1, 0, {0}},
    {6, 5, 1, 0, 0, -1, 0, {}},
    {6, 16, 1, 0, 0, -1, 0, {}},
    {7, 50, 1, 0, 0, -1, 0, {}},
    {11, 40, 1, 0, 0, -1, 0, {}},
    {11, 60, 1, 0, 0, 5, 30, {90, 90}},
    {11, 63, 1, 0, 0, 5, 30, {84, 96}},
    {11, 70, 1, 0, 0, 5, 30, {70, 110}},
    {11, 75, 1, 0, 0, 5, 30, {80, 100}},
    {11, 120, 1, 0, 0, 5, 30, {180, 0}},
    {11, 135, 1, 0, 0, 5, 30, {170, 10}},
    {12, 20, 0, 0, 0, 3, 0, {0, 0, 0, 0}},
    {12, 20, 1, 0, 0, -1, 0, {}},
    {16, 31, 0, 0, 0, 5, 20, Steps(10, 36, 0)},
    {16, 31, 1, 0, 0, -1, 0, {}},
    {16, 81, 2, 0, 0, 5, 20, Steps(10, 36, 0)},
    {16, 61, 0, 0, 0, -1, 0, {}},
    // X 252, Y 84: A90 = 90 + 252 - 150 = 192, above the ship: 180
    {17, 39, 1, 0, 0, 5, 5, Steps(7, -5, 180)},
    // X 178, Y 165: A90 = 118
    {17, 79, 1, 0, 0, 5, 5, Steps(7, -5, 118)},
    {17, 40, 1, 0, 0, -1, 0, {}},
    {18, 31, 0, 0, 0, 6, 60, {90}},
    {18, 31, 1, 0, 0, -1, 0, {}},
    {18, 81, 0, 0, 0, 6, 60, {45, 135, 225, 315}},
    {41, 31, 0, 0, 0, 19, 9, {90}},
    {41, 81, 0, 0, 0, 19, 9, {45, 135, 225, 315}},
    {41, 81, 0, 0, 1, 22, 9, {45, 135, 225, 315}},
    {19, 31, 1, 0, 0, 7, 60, {90}},
    {19, 91, 1, 0, 0, 7, 60, Steps(6, 60, 20)},
    {19, 156, 1, 0, 0, 7, 60, Steps(9, 40, 40)},
    {19, 61, 1, 0, 0, -1, 0, {}},
    {21, 31, 1, 0, 0, 5, 60, Steps(37, 10, 62)},
    {21, 91, 1, 0, 0, 6, 80, Steps(9, 40, 50 * 91)},
    {21, 156, 1, 0, 0, 7, 60, Steps(9, 40, 156)},
    {22, 31, 1, 0, 0, -1, 0, {}},
    {22, 61, 1, 0, 0, 8, 0, {0}},
    {25, 25, 1, 0, 0, -1, 0, {}},
    {25, 45, 1, 0, 0, 9, 6, Steps(9, 15, 30)},
    {25, 46, 1, 0, 0, -1, 0, {}},
    {26, 55, 1, 0, 0, -1, 0, {}},
    {26, 56, 1, 0, 0, 10, 8, Steps(18, 20, 112)},
    {27, 41, 1, 0, 0, 11, 23, {45, 135}},
    {27, 120, 1, 0, 0, 11, 46, Steps(18, 20, 0)},
    {27, 160, 1, 0, 0, -1, 0, {}},
    {28, 69, 1, 0, 0, 12, 7, {45, 135}},
    {28, 70, 1, 0, 0, -1, 0, {}},
    {28, 120, 1, 0, 0, 12, 7, Steps(12, 30, 0)},
    {28, 150, 1, 0, 0, -1, 0, {}},
    {30, 50, 1, 0, 0, 14, 1, {90, 90, 90}},
    {30, 53, 1, 0, 0, -1, 0, {}},
    {31, 31, 1, 0, 0, 11, 40, {-135, -45, 45, 135}},
    {31, 40, 1, 0, 0, 11, 40, {-126, -36, 54, 144}},
    {31, 100, 1, 0, 0, 5, 5, Repeat(9, 66),
     {{8, 0}, {6, 0}, {4, 0}, {2, 0}, {0, 0}, {-2, 0}, {-4, 0}, {-6, 0}, {-8, 0}}},
    {31, 156, 1, 0, 0, 7, 60, Repeat(9, 90),
     {{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}, {-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}}},
    {33, 31, 1, 0, 0, 5, 10, {107, 68}},
    {33, 61, 1, 0, 0, 5, 60, Steps(9, 40, 40)},
    {34, 31, 1, 0, 0, 5, 5, {-69, -111, -33, -147, 3, -183, 39, -219, 75, -255}},
    {34, 36, 1, 0, 0, -1, 0, {}},
    {34, 121, 1, 0, 0, 15, 50, Repeat(9, 90),
     {{-40, 0}, {-30, 0}, {-20, 0}, {-10, 0}, {0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}},
    {34, 176, 1, 0, 0, 16, 30,
     {-40, 140, -30, 150, -20, 160, -10, 170, 0, 180, 10, 190, 20, 200, 30, 210, 40, 220}},
    {38, 9, 1, 0, 0, -1, 0, {}},
    {38, 10, 1, 0, 0, 18, 1, {90}},
    {38, 60, 1, 0, 0, 18, 1, {90}},
    {38, 61, 1, 0, 0, -1, 0, {}},
    {39, 16, 0, 0, 0, -1, 0, {}},
    {39, 17, 0, 0, 0, 17, 30, {90, 90, 90}, {{-40, 0}, {40, 0}, {0, 0}}},
    {39, 17, 30, 0, 0, 17, 30, {0, 0, 180, 180}, {{0, -20}, {0, 20}, {0, -20}, {0, 20}}},
    {39, 17, 44, 0, 1, 22, 30, {0, 0, 180, 180}},
    {39, 17, 15, 0, 0, -1, 0, {}},
    // X 138, Y 27 at age 20: A90 = 78
    {40, 20, 1, 0, 0, 15, 45, Steps(7, -5, 78)},
    {40, 19, 1, 0, 0, -1, 0, {}},
    {40, 31, 1, 0, 0, -1, 0, {}},
};

TEST_F(Kinds, VolleysByAge) {
  for (const VolleyCase& c : kVolleys) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " age " << c.age << " frame "
                                    << c.frame << " extra " << int(c.extra));
    // Set before the run-up, so the steps towards the age run under the same frame and stage
    // settings as the one being checked; whatever they fire is cleared by At.
    s.FrameCounter = c.frame;
    t.P().StageIndex = c.stage;
    s.ExtraStageMode = c.extra;
    s.EnemyTable[0].Age = 0;
    const te& e = Put(0, c.kind, 100);
    const Step st = At(c.age);
    // Has to stop the test on a mismatch, because the loop below indexes angles by the number of
    // bullets fired.
    ASSERT_EQ(st.fired.size(), c.angles.size());
    for (size_t n = 0; n < st.fired.size(); ++n) {
      EXPECT_EQ(st.fired[n].kind, c.bulletKind) << n;
      EXPECT_EQ(st.fired[n].speed, c.speed) << n;
      EXPECT_EQ(st.fired[n].angle, c.angles[n]) << n;
      if (!c.from.empty()) {
        // e is read after the step, so the offsets are measured from where the enemy stands once
        // it has moved.
        EXPECT_EQ(st.fired[n].x - e.X, c.from[n].dx) << n;
        EXPECT_EQ(st.fired[n].y - e.Y, c.from[n].dy) << n;
      }
    }
  }
}

// Kind 11 is silent while its Y is between 150 and 160 inclusive, judged after the move: the enemy
// placed at 145 arrives at 149 and fires, the one placed at 146 arrives at 150 and does not.
TEST_F(Kinds, Kind11HoldsFireBetween150And160) {
  for (int32_t y : {149, 150, 155, 160, 161}) {
    te& e = Put(0, 11, 100, y - 4);  // moves down by 4 at age 121
    // The step then sees age 120, at which the volley table has kind 11 firing two bullets, so
    // silence here can only come from the height.
    e.Age = 119;
    ClearBullets();
    StepEnemyKind(g, 0);
    EXPECT_EQ(e.Y, y);
    EXPECT_EQ(LiveBullets(), (y < 150 || y > 160) ? 2 : 0) << y;
    e.Age = 0;
  }
}

// The script is 79 ages long, so 158 steps from the spawn cover two full loops. The repeated 39
// and 79 show that the restart brings back both fans.
TEST_F(Kinds, Kind17FiresTwoFansPerLoop) {
  te& e = Put(0, 17, 100, 100);
  std::vector<int32_t> firedAt;
  for (int n = 0; n < 79 * 2; ++n) {
    ClearBullets();
    StepEnemyKind(g, 0);
    if (LiveBullets() > 0) {
      EXPECT_EQ(LiveBullets(), 7);
      firedAt.push_back(e.Age);
    }
  }
  EXPECT_EQ(firedAt, (std::vector<int32_t>{39, 79, 39, 79}));
}

// Each volley is two rays of three bullets, starting 8 to the right and 8 to the left of the
// enemy. The bullets of a ray share an origin and an angle and differ only in their starting Age,
// 1 to 3, which spreads them out along it.
TEST_F(Kinds, Kind37FiresLinesOfDashes) {
  // The enemy strays at most 3 sideways per step, so after two steps the ship is still well beyond
  // the 110 limit and the angle is fixed.
  t.P().ShipX = 300;  // more than 110 to the right: A6 gives 45
  te& e = Put(0, 37, 100, 100);
  e.Age = 13;
  ClearBullets();
  StepEnemyKind(g, 0);  // moves, then Age 14
  EXPECT_EQ(LiveBullets(), 0);
  StepEnemyKind(g, 0);  // Age 15
  ASSERT_EQ(LiveBullets(), 6);
  const auto& b = s.EnemyBulletTable;
  for (int n = 0; n < 6; ++n) {
    EXPECT_EQ(b[n].Kind, 17);
    EXPECT_EQ(b[n].Speed, 8);
    EXPECT_EQ(b[n].Angle, 45);
    EXPECT_EQ(b[n].Age, n % 3 + 1);
    // For these bullets Vx and Vy hold the origin of the ray rather than a velocity; the positions
    // checked below are computed from them.
    EXPECT_EQ(b[n].Vx, e.X + (n < 3 ? 8 : -8));
    EXPECT_EQ(b[n].Vy, e.Y);
  }
  // After one step each, the three of a side lie 8 apart along their ray.
  for (int n = 0; n < 3; ++n) StepBullet(g, n);
  for (int n = 0; n < 3; ++n) {
    // Speed 8 times the starting age, plus the bullet's Size: 8, 16 and 24 plus Size for the three
    // bullets.
    const int32_t r = 8 * (n + 1) + b[n].Size;  // the far end of the field segment
    EXPECT_EQ(b[n].X, PolarX(b[n].Vx, 45, r));
    EXPECT_EQ(b[n].Y, PolarY(b[n].Vy, 45, r));
  }
}

// The aimed bullets are kind 5 up to stage index 3 and kind 23 at index 4 or in extra stage mode.
// Stage index 2 adds a fan of kind 16.
TEST_F(Kinds, Kind15FiresGoldInLaterStagesAndFansInStage2) {
  struct Case {
    int32_t stage;
    uint8_t extra;
    int32_t aimedKind;
  };
  for (const Case c : {Case{0, 0, 5}, Case{3, 0, 5}, Case{4, 0, 23}, Case{0, 1, 23}}) {
    t.P().StageIndex = c.stage;
    s.ExtraStageMode = c.extra;
    s.EnemyTable[0].Age = 0;
    Put(0, 15, 100);
    std::set<int32_t> kinds;
    for (int a = 2; a <= 30; ++a) {
      ClearBullets();
      StepEnemyKind(g, 0);
      for (const Fired& f : Bullets()) kinds.insert(f.kind);
    }
    // Comparing the whole set also requires that something was fired: a silent enemy leaves it
    // empty and fails.
    EXPECT_EQ(kinds, std::set<int32_t>{c.aimedKind}) << c.stage;
  }
  t.P().StageIndex = 2;
  s.ExtraStageMode = 0;
  s.EnemyTable[0].Age = 0;
  Put(0, 15, 100);
  const Step st = At(40);
  std::vector<int32_t> fan;
  for (const Fired& f : st.fired) {
    // An aimed shot may be fired on the same step as the fan, so only the fan's own kind is
    // collected.
    if (f.kind == 16) {
      EXPECT_EQ(f.speed, 30);
      fan.push_back(f.angle);
    }
  }
  EXPECT_EQ(fan, (std::vector<int32_t>{-40, 140, -30, 150, -20, 160, -10, 170, 0, 180, 10, 190,
                                       20, 200, 30, 210, 40, 220}));
  EXPECT_TRUE(At(71).fired.size() <= 1u);  // the fan ends at 70; at most the aimed shot
}

// A volley is 9 directions, 40 degrees apart, from 5 centres, which makes 45 bullets. The rings
// stand still at first, and from age 126 they are turned by a - 101, so the turn starts at 25
// degrees instead of growing from 0.
TEST_F(Kinds, Kind33FiresFiveRingsThenTurnsThem) {
  for (int32_t a : {101, 126, 150}) {
    s.EnemyTable[0].Age = 0;
    const te& e = Put(0, 33, 100);
    const Step st = At(a);
    ASSERT_EQ(st.fired.size(), 45u) << a;
    const int32_t turn = a >= 126 ? a - 101 : 0;
    const Offset centres[] = {{0, 0}, {0, -10}, {0, 10}, {-10, 0}, {10, 0}};
    // One direction at a time: the centre's bullet, then the four around it.
    for (size_t n = 0; n < 45; ++n) {
      // For example, at age 126 bullet 7 belongs to direction 1 and centre 2: its angle is 40 + 25
      // = 65, its speed 50, and it starts 10 below the enemy.
      const Fired& f = st.fired[n];
      EXPECT_EQ(f.kind, 5);
      EXPECT_EQ(f.speed, n % 5 == 0 ? 40 : 50) << n;
      EXPECT_EQ(f.angle, 40 * static_cast<int32_t>(n / 5) + turn) << n;
      EXPECT_EQ(f.x - e.X, centres[n % 5].dx) << n;
      EXPECT_EQ(f.y - e.Y, centres[n % 5].dy) << n;
    }
  }
}

// These kinds decide by chance whether to fire, so a silent step is accepted, but a volley must
// have the right size, kind and speed, and one shared angle.
TEST_F(Kinds, RandomlyFiringKindsFireOnlyTheirPattern) {
  struct Case {
    int32_t kind, bulletKind, speed, count;
  };
  // Kind 1 and popcorn drop kind 0; kind 2 aims kind 10; kind 20 throws three kind 6.
  for (const Case c : {Case{0, 0, 0, 1}, Case{1, 0, 0, 1}, Case{2, 10, 6, 1}, Case{20, 6, 15, 3}}) {
    int volleys = 0;
    s.EnemyTable[0].Age = 0;
    te& e = Put(0, c.kind, 100, 50);
    for (int n = 0; n < 300; ++n) {
      // Holds the height steady, so that 300 steps downwards do not carry the enemy off the field.
      e.Y = 50;
      ClearBullets();
      StepEnemyKind(g, 0);
      const auto fired = Bullets();
      if (fired.empty()) continue;
      ++volleys;
      ASSERT_EQ(fired.size(), static_cast<size_t>(c.count)) << c.kind;
      for (const Fired& f : fired) {
        EXPECT_EQ(f.kind, c.bulletKind);
        EXPECT_EQ(f.speed, c.speed);
        EXPECT_EQ(f.angle, fired[0].angle);
      }
    }
    // Without this, a kind that had stopped firing would pass, since all the checks above are
    // skipped on silent steps.
    EXPECT_GT(volleys, 0) << c.kind;
  }
}

// Kind 20 draws its aim's jitter before the random(10) added to it, as the angle is written,
// whatever order a compiler evaluates the sum's operands in.
TEST_F(Kinds, Kind20DrawsItsAimBeforeTheSpreadAddedToIt) {
  int volleys = 0;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    s.EnemyTable[0].Age = 0;
    te& e = Put(0, 20, 100, 50);
    ClearBullets();
    // Seeded after Put, so that any draws made while spawning cannot shift the sequence. The copy
    // m then yields the same numbers as the step will draw, without using them up.
    s.rng.Seed(seed);
    Rng m = s.rng;
    int32_t x = e.X;
    m.Next(2);                                           // Y += 2 + random(2)
    x += e.Vx > 0 ? m.Next(e.Vx) : -m.Next(-e.Vx);       // the random walk
    const bool fires = m.Next(10) == 0;
    // On a silent seed this draw and the next have no counterpart in the step, which does no harm
    // because m is thrown away after each seed.
    m.Next(11);                                          // A90's jitter, overridden off the ship's column
    // The aim uses the X after the walk: at 101 the base is 90 + 101 - 150 = 41, and the spread
    // makes it 41 to 50. Swapping the two draws would change the result, as they have different
    // ranges and only the second one counts.
    const int32_t angle = 90 + x - t.P().ShipX + m.Next(10);
    StepEnemyKind(g, 0);
    const auto fired = Bullets();
    ASSERT_EQ(fired.size(), fires ? 3u : 0u) << seed;
    if (!fires) continue;
    ++volleys;
    for (const Fired& f : fired) EXPECT_EQ(f.angle, angle) << seed;
  }
  // At one chance in ten, about 40 of the 400 seeds should fire; the low bound only guards against
  // a test that compares nothing.
  EXPECT_GT(volleys, 10);
}

TEST_F(Kinds, Kind2NeverFiresAtAge30Or90) {
  for (int32_t a : {30, 90, 150}) {
    int fired = 0;
    // The generator runs on between tries, so these are 40 separate draws. If kind 2 fired here at
    // its usual one in five, all 40 would stay silent only about once in 7,500 runs.
    for (int n = 0; n < 40; ++n) {
      te& e = Put(0, 2, 100, 50);
      e.Age = a - 1;
      ClearBullets();
      StepEnemyKind(g, 0);
      fired += LiveBullets();
      e.Age = 0;
    }
    EXPECT_EQ(fired, 0) << a;
  }
}

// Inside its window kind 2 fires on one draw in five, then draws its aim and its spawn point:
// a single aimed bullet near the enemy, or nothing.
TEST_F(Kinds, Kind2FiresOnOneDrawInFiveInsideItsWindow) {
  int volleys = 0;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    s.EnemyTable[0].Age = 0;
    te& e = Put(0, 2, 100, 50);  // ship at 150: Vx +2
    e.Age = 44;                  // the step sees a = 45
    ClearBullets();
    s.rng.Seed(seed);
    Rng m = s.rng;
    const bool fires = m.Next(5) == 0;
    m.Next(11);  // the aim's jitter, overridden: the ship is more than 30 to the right
    // The enemy moves by (2, 1) before firing, to (102, 51), so the bullet starts between 92 and
    // 112 across and between 51 and 60 down. X must be drawn before Y, as in the step.
    const int32_t x = 102 - 10 + m.Next(21);
    const int32_t y = 51 + m.Next(10);
    StepEnemyKind(g, 0);
    const auto fired = Bullets();
    ASSERT_EQ(fired.size(), fires ? 1u : 0u) << seed;
    if (!fires) continue;
    ++volleys;
    EXPECT_EQ(fired[0].kind, 10);
    EXPECT_EQ(fired[0].speed, 6);
    // The ship is 150 - 102 = 48 to the right, in the band from 31 to 70 where the six-step aim
    // gives 80.
    EXPECT_EQ(fired[0].angle, 80);
    EXPECT_EQ(std::pair(fired[0].x, fired[0].y), std::pair(x, y)) << seed;
  }
  // About 60 volleys are expected from 300 seeds; the two bounds leave wide room on either side.
  EXPECT_GT(volleys, 30);
  EXPECT_LT(volleys, 90);
}

TEST_F(Kinds, Kind29AimsWithoutJitter) {
  te& e = Put(0, 29, 100, 50);
  e.Age = 40;
  ClearBullets();
  StepEnemyKind(g, 0);
  const auto fired = Bullets();
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].kind, 13);
  EXPECT_EQ(fired[0].speed, 7);
  EXPECT_EQ(fired[0].x, e.X - 10);
  // The aim is taken from the enemy's X after the move, not from the bullet's start 10 to its
  // left: at X 101 the angle is 41 although the bullet starts at 91.
  EXPECT_EQ(fired[0].angle, 90 + e.X - 150);
}

// The walk goes in the direction of Vx by a random amount smaller than Vx itself, so 3 gives 0 to
// 2, and both 1 and 0 stand still.
TEST_F(Kinds, RandomWalkFollowsVx) {
  struct Case {
    int32_t vx, lo, hi;
  };
  for (const Case c : {Case{3, 0, 2}, Case{-3, -2, 0}, Case{0, 0, 0}, Case{1, 0, 0}}) {
    te e;
    e.Vx = c.vx;
    for (int n = 0; n < 50; ++n) {
      e.X = 100;
      RandomWalk(g, e);
      EXPECT_GE(e.X - 100, c.lo) << c.vx;
      EXPECT_LE(e.X - 100, c.hi) << c.vx;
    }
  }
}

// --- aiming -----------------------------------------------------------------------------

TEST_F(Kinds, SixStepAim) {
  struct Case {
    int32_t shipOffset, lo, hi;  // ship X minus enemy X
  };
  const Case cases[] = {{0, 85, 95},     {30, 85, 95},    {-30, 85, 95},  {31, 80, 80},
                        {-31, 100, 100}, {70, 80, 80},    {80, 60, 60},   {-80, 120, 120},
                        {110, 60, 60},   {111, 45, 45},   {200, 45, 45},  {-200, 135, 135}};
  for (const Case& c : cases) {
    te e;
    e.X = 150;
    t.P().ShipX = 150 + c.shipOffset;
    // Repeated because the jitter near the centre is random; one call could land inside the range
    // by luck.
    for (int n = 0; n < 30; ++n) {
      const int32_t a = AimA6(g, e);
      EXPECT_GE(a, c.lo) << c.shipOffset;
      EXPECT_LE(a, c.hi) << c.shipOffset;
    }
  }
}

// The raw angle is 90 + enemy X - ship X. Above 180 it is cut to 180, as 90 + 250 - 30 = 310
// shows. A negative one is replaced by a fixed 30 when the ship is below the enemy, so -60 and -1
// both become 30, but it is kept when the ship is level or above.
TEST_F(Kinds, OffsetAim) {
  struct Case {
    int32_t enemyX, enemyY, shipX, shipY, angle;
  };
  const Case cases[] = {
      {100, 100, 250, 300, 30},    // -60 below the enemy: 30
      {100, 300, 250, 100, -60},   // the ship above: unchanged
      {100, 300, 250, 300, -60},   // level with the ship: unchanged
      {250, 100, 30, 300, 180},    // 310 clamped
      {250, 100, 160, 300, 180},   // exactly 180 stays
      {250, 100, 159, 300, 180},   // 181 clamped
      {100, 100, 190, 300, 0},     // exactly 0 stays
      {100, 100, 191, 300, 30},    // -1 becomes 30
      {150, 100, 120, 300, 120},
      {150, 100, 150, 300, -1},    // in line: 85 .. 95
  };
  for (const Case& c : cases) {
    te e;
    e.X = c.enemyX;
    e.Y = c.enemyY;
    t.P().ShipX = c.shipX;
    t.P().ShipY = c.shipY;
    const int32_t a = AimA90(g, e);
    // Here -1 marks the case with the ship straight below, where the angle is random; no other row
    // expects that value. Passing false leaves out the jitter and gives its lower end, 85.
    if (c.angle == -1) {
      EXPECT_GE(a, 85);
      EXPECT_LE(a, 95);
      EXPECT_EQ(AimA90(g, e, false), 85);
    } else {
      EXPECT_EQ(a, c.angle) << c.enemyX << "," << c.enemyY;
    }
  }
}

}  // namespace
