// The eight boss scripts: their flight paths and loops, and the patterns that show the rules.
#include <gtest/gtest.h>

#include <vector>

#include "boss_fixture.h"
#include "enemies/bullets.h"

namespace {

// Position after the n-th step from the spawn at (150, -30).
struct Checkpoint {
  int32_t step, x, y;
};

// Points must be listed in rising step order, with the restart step before the last of them: the
// walk waits for one point at a time and ends only once the last is reached.
struct PathCase {
  int32_t kind;
  int32_t restartStep, restartAge;  // the step that restarts the loop, and the age it leaves
  std::vector<Checkpoint> points;
};

TEST(BossPath, EntryLoopAndRestart) {
  const std::vector<PathCase> cases = {
      {4, 350, 31,
       {{29, 150, 28}, {59, 300, 178}, {119, 0, 178}, {149, 150, 28}, {189, 150, 28},
        {219, 300, 178}, {279, 0, 178}, {309, 150, 28}, {351, 155, 33}}},
      {5, 270, 30,
       {{29, 150, -1}, {49, 50, 99}, {69, 150, 199}, {89, 250, 99}, {108, 155, 4},
        {169, 55, 104}, {228, 160, 9}, {271, 155, 14}}},
      {3, 350, 31,
       {{29, 150, 115}, {59, 60, 115}, {119, 240, 115}, {149, 150, 115}, {219, 60, 115},
        {279, 240, 115}, {309, 150, 115}, {351, 147, 115}}},
      {8, 340, 30,
       {{29, 150, -1}, {49, 50, 99}, {69, 150, 199}, {89, 250, 99}, {109, 150, -1},
        {229, 150, -1}, {299, 150, 59}, {339, 150, 19}, {341, 145, 24}}},
      {13, 510, 30,
       {{29, 150, 115}, {59, 60, 115}, {119, 240, 115}, {149, 150, 115}, {279, 60, 115},
        {339, 240, 115}, {369, 150, 115}, {511, 147, 115}}},
      {14, 540, 30,
       {{29, 150, 28}, {49, 50, 128}, {69, 150, 228}, {89, 250, 128}, {108, 155, 33},
        {109, 155, 30}, {219, 55, 130}, {259, 255, 130}, {279, 155, 30}, {541, 150, 35}}},
      {32, 720, 30, {{109, 155, 30}, {279, 155, 30}, {721, 150, 35}}},
      {46, 570, 30, {{109, 155, 30}, {279, 155, 30}, {571, 150, 35}}},
  };
  for (const PathCase& c : cases) {
    BossFixture f;
    // The first step sees age 2, so step n sees age n + 1: kind 4 restarts on step 350, at age
    // 351.
    f.Place(c.kind, 2, 150, -30);
    size_t next = 0;
    for (int32_t step = 1; next < c.points.size(); ++step) {
      // No bullet has kind -1, so nothing is returned, but Step still frees all the bullets and
      // the table cannot fill up over hundreds of steps.
      f.Step(-1);
      for (int i = 1; i < kEnemies; ++i) f.t.s().EnemyTable[i].Age = 0;  // kind 46's popcorn
      const te& e = f.boss();
      if (step == c.restartStep) {
        EXPECT_EQ(e.Age, c.restartAge) << "kind " << c.kind;
      }
      if (step != c.points[next].step) continue;
      EXPECT_EQ(e.X, c.points[next].x) << "kind " << c.kind << " step " << step;
      EXPECT_EQ(e.Y, c.points[next].y) << "kind " << c.kind << " step " << step;
      ++next;
    }
  }
}

// Shots sharing one start point and speed, in the order of the angles, which is the firing order
// the comparison expects.
std::vector<Shot> From(int32_t x, int32_t y, int32_t speed, std::vector<int32_t> angles) {
  std::vector<Shot> out;
  for (int32_t a : angles) out.push_back({x, y, a, speed});
  return out;
}

struct PatternCase {
  const char* what;
  int32_t kind, age, bulletKind;
  std::vector<Shot> want;
};

TEST(BossPattern, OneFrameOfAScript) {
  // Kind 13's fans turn 2 degrees a frame until held. From age 181 to 250 the first angle goes
  // from -69 to -69 + 138 = 69, still free; the second would reach 105 and stays at 90, its mirror
  // at -270 instead of -285.
  std::vector<PatternCase> cases = {
      {"kind 5: eight homing streaks", 5, 230, 12,
       From(150, 100, 6, {0, 20, 40, 60, 120, 140, 160, 180})},
      {"kind 8: gold fan", 8, 301, 22,
       From(150, 100, 10, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150,
                           160, 170})},
      {"kind 8: narrower gold fan after moving up", 8, 321, 22,
       From(150, 98, 10, {20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160})},
      {"kind 13: two fans, first frame", 13, 181, 7,
       From(150, 100, 40, {-69, -111, -33, -147, 3, -183, 39, -219, 75, -255})},
      {"kind 13: fans held at 90 and -270", 13, 250, 7,
       From(150, 100, 40, {69, -249, 90, -270, 90, -270, 90, -270, 90, -270})},
      {"kind 32: eight rays", 32, 621, 7,
       {{0, 150, -45, 60}, {300, 150, -135, 60}, {0, 150, 45, 60}, {300, 150, 135, 60},
        {0, 0, 60, 60}, {300, 0, 120, 60}, {0, 400, -60, 60}, {300, 400, -120, 60}}},
      {"kind 46: first twelve gold rays", 46, 470, 22,
       {{0, 400, -45, 11}, {300, 400, -160, 11}, {0, 100, 0, 11}, {300, 300, -180, 11},
        {0, 150, -45, 11}, {300, 150, -135, 11}, {0, 150, 45, 11}, {300, 150, 135, 11},
        {0, 0, 11, 11}, {300, 0, 120, 11}, {0, 400, -8, 11}, {300, 400, -120, 11}}},
      {"kind 46: second twelve", 46, 530, 22,
       {{0, 0, 45, 11}, {300, 0, -135, 11}, {100, 0, 90, 11}, {200, 400, -90, 11},
        {0, 200, 45, 11}, {300, 200, 135, 11}, {0, 200, -45, 11}, {300, 200, -135, 11},
        {150, 0, 45, 11}, {150, 0, 135, 11}, {150, 400, -45, 11}, {150, 400, -135, 11}}},
  };
  // The turning fan pairs all open at -69 / -111 ... on their first frame.
  const std::vector<int32_t> opening = {-69, -111, -33, -147, 3, -183, 39, -219, 75, -255};
  cases.push_back({"kind 32: fan pairs", 32, 111, 13, From(150, 100, 5, opening)});
  cases.push_back({"kind 46: fan pairs", 46, 151, 23, From(150, 100, 5, opening)});
  cases.push_back({"kind 13: fan pairs", 13, 401, 9, From(150, 100, 10, opening)});
  // The first four pairs of the same opening; the fifth is not fired here.
  cases.push_back({"kind 46: four pairs", 46, 111, 22,
                   From(150, 100, 15, {-69, -111, -33, -147, 3, -183, 39, -219})});
  // Kind 4's falling streaks: from the top edge, two rows sliding apart.
  PatternCase rain{"kind 4: falling streaks", 4, 311, 16, {}};
  // At this age the rows have slid 11 pixels. This one runs from x = -49 to 161, the other from
  // 139 to 349, so both begin partly outside the 300-pixel field and mirror each other about x =
  // 150.
  for (int32_t j = -2; j <= 5; ++j) rain.want.push_back({30 * j + 11, 0, 90, 35});
  for (int32_t j = 5; j <= 12; ++j) rain.want.push_back({30 * j - 11, 0, 90, 35});
  cases.push_back(rain);
  // Kind 14's streaks from the left edge.
  PatternCase wall{"kind 14: streaks from the left edge", 14, 361, 22, {}};
  for (int32_t j = 0; j <= 9; ++j) wall.want.push_back({0, 40 * j, 30, 15});
  cases.push_back(wall);
  for (const PatternCase& c : cases) {
    BossFixture f;
    f.Place(c.kind, c.age);
    // Held the same for all cases, so that only kind and age differ between them.
    f.t.s().FrameCounter = 7;
    EXPECT_EQ(f.Step(c.bulletKind), c.want) << c.what;
  }
}

TEST(BossPattern, ShrinkingRingsStopAtTen) {
  struct Case {
    int32_t kind, age, bulletKind, count, speed;
  };
  // Kind 32 loses 1 a frame from 40 at age 441, reaches 10 at 471 and stays there. Kind 13 is
  // still at 11 by age 400, just above the floor. Kind 14 grows instead: 39 frames at 2 each take
  // it from 7 to 85.
  const Case cases[] = {{32, 441, 9, 18, 40}, {32, 471, 9, 18, 10}, {32, 500, 9, 18, 10},
                        {46, 411, 19, 36, 40}, {46, 450, 19, 36, 10}, {13, 371, 9, 10, 40},
                        {13, 400, 9, 10, 11}, {14, 321, 11, 37, 7}, {14, 360, 11, 37, 85}};
  for (const Case& c : cases) {
    BossFixture f;
    f.Place(c.kind, c.age);
    const auto shots = f.Step(c.bulletKind);
    ASSERT_EQ(static_cast<int>(shots.size()), c.count) << c.kind << " at " << c.age;
    for (const Shot& s : shots) EXPECT_EQ(s.speed, c.speed) << c.kind << " at " << c.age;
  }
}

TEST(BossKind3, RingsSlowDownToAStandingRing) {
  BossFixture f;
  f.Place(3, 2, 150, -30);
  // Flies the entry and discards its bullets, so that the boss stands at (150, 115) when the rings
  // begin.
  for (int32_t a = 2; a <= 150; ++a) f.Step(5);
  for (int32_t a = 151; a <= 190; ++a) {
    const auto ring = f.Step(5);
    ASSERT_EQ(ring.size(), 36u) << a;
    for (int j = 0; j < 36; ++j) {
      // The speed runs from -39 at age 151 up to 0 at age 190. A negative speed sends the bullet
      // opposite to its angle, while the ring turns 2 degrees a frame.
      EXPECT_EQ(ring[j], (Shot{150, 115, 10 * j + 2 * a, a - 190})) << a;
    }
  }
  EXPECT_TRUE(f.Step(5).empty());
}

TEST(BossKind3, TheStandingRingStaysOnTheField) {
  BossFixture f;
  // Age 190 fires the last ring, whose speed is 190 - 190 = 0.
  f.Place(3, 190);
  f.t.P().ShipInvincibleTimer = 0;  // a wreck: nothing touches it
  // Called directly because the fixture's Step would free the very bullets this test follows.
  StepBoss(f.t.g, 0);
  auto live = [&] {
    int n = 0;
    for (const te& b : f.t.s().EnemyBulletTable) n += b.Age != 0 && b.Kind == 5 && b.Speed == 0;
    return n;
  };
  ASSERT_EQ(live(), 36);
  // Only the bullets are updated, so no new ring can make up for a lost one. At speed 0 the
  // distance stays 0 at whatever age.
  for (int frame = 0; frame < 600; ++frame) UpdateBullets(f.t.g);
  EXPECT_EQ(live(), 36);
  for (const te& b : f.t.s().EnemyBulletTable) {
    if (b.Age == 0 || b.Kind != 5) continue;
    EXPECT_EQ(b.Vx, 150);  // still drawn from where the boss stood
    EXPECT_EQ(b.Vy, 100);
  }
}

TEST(BossKind46, PopcornBelowTheBossLeavesBossTimeAlone) {
  BossFixture f;
  f.Place(46, 40, 120, 80);
  f.t.s().BossTime = 777;
  f.t.s().FrameCounter = 8;
  // The next enemy goes into the slot after EnemyNext, so the popcorn is looked for in slot 1.
  f.t.s().EnemyNext = 0;
  f.Step(-1);
  const te& pop = f.t.s().EnemyTable[1];
  EXPECT_EQ(pop.Age, 1);
  EXPECT_EQ(pop.Kind, 0);
  EXPECT_EQ(pop.X, 115);  // where the boss is after this frame's move
  EXPECT_EQ(pop.Y, -30);
  EXPECT_EQ(f.t.s().BossTime, 777);

  // With every other slot taken the spawns are dropped; nothing else changes.
  for (int i = 1; i < kEnemies; ++i) {
    f.t.s().EnemyTable[i] = te{};
    // A nonzero age marks the slot as taken; kind 20 tells these fillers from popcorn, which is
    // kind 0.
    f.t.s().EnemyTable[i].Age = 9;
    f.t.s().EnemyTable[i].Kind = 20;
  }
  for (int frame = 0; frame < 40; ++frame) {
    f.t.s().FrameCounter = 4 * frame;
    // Put back before each step so the boss stays within its popcorn ages, while the frame counter
    // above is a multiple of four each time.
    f.boss().Age = 40;
    f.Step(-1);
  }
  for (int i = 1; i < kEnemies; ++i) EXPECT_EQ(f.t.s().EnemyTable[i].Kind, 20);
  EXPECT_EQ(f.t.s().BossTime, 777);
}

TEST(BossKind46, PopcornOnlyInItsAgesAndOnEveryFourthFrame) {
  struct Case {
    int32_t age, fc;
    bool pops;
  };
  // Pairs on either side of the limits: 89 pops and 90 does not, 211 does and 210 does not, 259
  // does and 260 does not. The last case has a valid age but the wrong frame.
  const Case cases[] = {{89, 4, true}, {90, 4, false}, {211, 8, true}, {259, 0, true},
                        {260, 4, false}, {210, 4, false}, {50, 6, false}};
  for (const Case& c : cases) {
    BossFixture f;
    f.Place(46, c.age);
    f.t.s().FrameCounter = c.fc;
    f.Step(-1);
    int popcorn = 0;
    for (int i = 1; i < kEnemies; ++i)
      if (f.t.s().EnemyTable[i].Age == 1 && f.t.s().EnemyTable[i].Kind == 0) ++popcorn;
    EXPECT_EQ(popcorn, c.pops ? 1 : 0) << c.age << " " << c.fc;
  }
}

}  // namespace
