// Main and sub shot placement by force type, the ring cursors, the count of shots fired,
// the first-frame colours, the beam and fireball motion, and the ship's trail and clones.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "player/controls.h"
#include "player/ship.h"
#include "player_fixture.h"

namespace {

// Offsets count from the fixture's ship at (150, 300), so dy -20 means Y 280. Where xlo equals xhi
// the column is fixed; otherwise x may fall anywhere in the range, as {-5, 4} allows ten columns.
struct Placed {
  int32_t xlo, xhi, dy;  // offsets from the ship; x within [xlo, xhi]
};

struct SubCase {
  int32_t force;
  int cursorMoves;
  std::vector<Placed> shots;
};

const std::vector<SubCase> kSubCases = {
    {0, 1, {{-5, 4, 15}}},
    {1, 1, {{-5, 4, -20}}},
    {2, 2, {{-10, 9, 15}, {-5, 4, 15}}},
    {3, 1, {{-10, 9, 15}}},
    {4, 2, {{-5, 4, -20}, {-5, 4, 15}}},
    {5, 1, {{-10, 9, -20}}},
    {6, 3, {{-5, 4, 15}, {-5, 4, 15}, {-5, 4, 15}}},
    {7, 2, {{-5, -5, 20}, {5, 5, 20}}},
    {8, 3, {{-5, 4, 15}, {-5, -5, 20}, {5, 5, 20}}},
};

class SubShot : public testing::TestWithParam<SubCase> {};

TEST_P(SubShot, PlacementsByForceType) {
  const SubCase& c = GetParam();
  // The sideways offset depends on the generator, so twenty seeds sample the range while the
  // cursor, the count and the heights must come out the same.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    PlayerGame t(seed);
    t.P().ForceType = c.force;
    FireSubShot(t.g);
    ASSERT_EQ(t.s().SubShotNext, c.cursorMoves);
    ASSERT_EQ(t.P().ShotsFired, static_cast<int32_t>(c.shots.size()));
    // The cursor starts at 0 and steps before a shot is placed, so shot k sits in slot k + 1 and
    // the order within a case matters.
    for (size_t k = 0; k < c.shots.size(); ++k) {
      const te& shot = t.s().SubShotTable[k + 1];
      EXPECT_EQ(shot.Age, 1);
      EXPECT_EQ(shot.Size, 1);
      EXPECT_GE(shot.X - 150, c.shots[k].xlo) << "force " << c.force << " shot " << k;
      EXPECT_LE(shot.X - 150, c.shots[k].xhi) << "force " << c.force << " shot " << k;
      EXPECT_EQ(shot.Y - 300, c.shots[k].dy);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Force, SubShot, testing::ValuesIn(kSubCases),
                         [](const auto& info) { return "Type" + std::to_string(info.param.force); });

// A live slot under the cursor is passed over: its shot is not placed, the cursor still moves
// on and the volley's other placements land in the slots after it.
TEST(SubShot, BusySlotLosesOnlyItsOwnShot) {
  for (const SubCase& c : kSubCases) {
    PlayerGame t;
    t.P().ForceType = c.force;
    te& busy = t.s().SubShotTable[1];
    busy.Age = 6;
    busy.X = -1;
    FireSubShot(t.g);
    EXPECT_EQ(t.s().SubShotNext, c.cursorMoves) << "force " << c.force;
    EXPECT_EQ(busy.Age, 6) << "force " << c.force;
    EXPECT_EQ(busy.X, -1) << "force " << c.force;
    EXPECT_EQ(t.P().ShotsFired, static_cast<int32_t>(c.shots.size()) - 1) << "force " << c.force;
    for (size_t k = 1; k < c.shots.size(); ++k) {
      const te& shot = t.s().SubShotTable[k + 1];
      EXPECT_EQ(shot.Age, 1) << "force " << c.force << " shot " << k;
      EXPECT_EQ(shot.Y - 300, c.shots[k].dy) << "force " << c.force << " shot " << k;
    }
  }
}

// The generator is drawn once per random offset, in placement order; the wide first shot
// draws its narrow offset first and throws it away. Every later draw in the frame depends on it.
TEST(SubShot, RandomDrawsInPlacementOrder) {
  for (int32_t force = 0; force <= 8; ++force) {
    PlayerGame t(7);
    t.P().ForceType = force;
    Rng expect = t.s().rng;
    std::vector<int32_t> xs;
    if (force != 7) {
      const int32_t narrow = expect.Next(10);
      xs.push_back(force == 2 || force == 3 || force == 5 ? 140 + expect.Next(20) : 145 + narrow);
    }
    if (force == 7 || force == 8) xs.insert(xs.end(), {145, 155});
    const int below = (force == 2 || force == 4 || force == 6) + (force == 6);
    for (int k = 0; k < below; ++k) xs.push_back(145 + expect.Next(10));
    FireSubShot(t.g);
    std::vector<int32_t> placed;
    for (size_t k = 1; k <= xs.size(); ++k) placed.push_back(t.s().SubShotTable[k].X);
    EXPECT_EQ(placed, xs) << "force " << force;
    EXPECT_EQ(t.s().rng.Next(1000000), expect.Next(1000000)) << "force " << force;
  }
}

// A volley steps through three slots whether or not they are filled. With force type 0 the ship's
// own shot takes slot 1, and slots 2 and 3 stay empty.
TEST(MainShot, OnePerVolleyButTheCursorMovesByThree) {
  PlayerGame t;
  t.P().ShotLevel = 0;
  FireMainShot(t.g);
  EXPECT_EQ(t.s().ShotNext, 3);
  EXPECT_EQ(t.Live(t.s().ShotTable, kShots), 1);
  const te& shot = t.s().ShotTable[1];
  EXPECT_GE(shot.X, 140);
  EXPECT_LE(shot.X, 159);
  EXPECT_EQ(shot.Y, 300);
  EXPECT_EQ(shot.Size, 1);
  EXPECT_EQ(t.P().ShotsFired, 1);
}

TEST(MainShot, ForceTwoFiresFromTheShipAndBothClones) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    PlayerGame t(seed);
    t.P().ForceType = 2;
    t.P().ShotLevel = 2;
    FireMainShot(t.g);
    // Lowest x offsets in slot order: the ship, then the clones 30 pixels to its left and right.
    // -10 - 30 gives -40 and -10 + 30 gives 20, each with the same spread of 20 columns. Shot
    // level 2 gives size 3, one more than the level.
    const int32_t lo[] = {-10, -40, 20};
    for (int k = 0; k < 3; ++k) {
      const te& shot = t.s().ShotTable[static_cast<size_t>(k + 1)];
      EXPECT_GE(shot.X - 150, lo[k]);
      EXPECT_LE(shot.X - 150, lo[k] + 19);
      EXPECT_EQ(shot.Size, 3);
    }
    EXPECT_EQ(t.P().ShotsFired, 3);
  }
}

TEST(MainShot, BusySlotDropsTheShotAndTheRingWraps) {
  PlayerGame t;
  // From 98 the volley steps to 99, then wraps to 0 and 1. The X of -1 marks the busy shot, so an
  // overwrite would show, and the one live entry counted below is that same shot.
  t.s().ShotNext = 98;
  t.s().ShotTable[99].Age = 7;
  t.s().ShotTable[99].X = -1;
  FireMainShot(t.g);  // 99 busy, then 0 and 1 are not placed for force type 0
  EXPECT_EQ(t.s().ShotNext, 1);
  EXPECT_EQ(t.s().ShotTable[99].X, -1);
  EXPECT_EQ(t.s().ShotTable[99].Age, 7);
  EXPECT_EQ(t.P().ShotsFired, 0);
  EXPECT_EQ(t.Live(t.s().ShotTable, kShots), 1);

  PlayerGame sub;
  // Slot 50 is the last of the sub shot ring, so the next step lands on slot 0 and the shot is
  // placed there.
  sub.s().SubShotNext = 50;
  FireSubShot(sub.g);
  EXPECT_EQ(sub.s().SubShotNext, 0);
  EXPECT_EQ(sub.s().SubShotTable[0].Age, 1);
}

TEST(ShotsFired, CountsUpToTheBossPhaseOnly) {
  // The distance of 1000 still counts and 1001 does not. One main and one sub shot are fired, so
  // the total is 2 or 0.
  for (const auto& [distance, counted] : {std::pair{1000, 1}, std::pair{1001, 0}}) {
    PlayerGame t;
    t.P().StageDistance = distance;
    FireMainShot(t.g);
    FireSubShot(t.g);
    EXPECT_EQ(t.P().ShotsFired, 2 * counted);
  }
}

TEST(UpdateShots, FirstFrameColoursAndRise) {
  struct Case {
    int32_t force;
    Color pen, brush;
    int32_t dy;  // sub shot's first-frame rise
  };
  // The same table entry moves as a beam or a fireball depending on the force type: type 0 rises
  // 40 at once, from 300 to 260, while type 2 starts with a step of 1, to 299.
  for (const Case c : {Case{0, 0xFFB900, 0xFFFF00, 40}, Case{2, 0x0000DB, 0x7979FF, 1}}) {
    PlayerGame t;
    t.P().ForceType = c.force;
    t.s().ShotTable[0] = Entity(100, 300, 1, 1);
    t.s().ShotTable[1] = Entity(100, 300, 1, 1);
    UpdateShots(t.g);
    // The main shot is drawn white in its first frame, already ShotSpeed higher.
    EXPECT_EQ(t.s().ShotTable[0].Y, 290);
    EXPECT_EQ(t.s().ShotTable[0].Age, 2);
    t.s().SubShotTable[0] = Entity(100, 300, 1, 1);
    // The main shots are freed and the pen and brush blacked out, so the colours read after the
    // next update can come from the sub shot alone.
    t.s().ShotTable[0].Age = 0;
    t.s().ShotTable[1].Age = 0;
    t.g.bak2.pen.color = t.g.bak2.brush.color = 0;
    UpdateShots(t.g);
    EXPECT_EQ(t.g.bak2.pen.color, c.pen);
    EXPECT_EQ(t.g.bak2.brush.color, c.brush);
    EXPECT_EQ(t.s().SubShotTable[0].Y, 300 - c.dy);
  }
  PlayerGame w;
  w.s().ShotTable[5] = Entity(100, 300, 1, 1);
  UpdateShots(w.g);
  EXPECT_EQ(w.g.bak2.pen.color, 0xFFFFFFu);
  EXPECT_EQ(w.g.bak2.brush.color, 0xFFFFFFu);
}

// A Z press at ShotLevel 0 draws a white box two pixels wide and six high, centred on the
// shot, already ShotSpeed above the ship in its first drawn frame, and nothing else.
TEST(UpdateShots, FirstMainShotIsASmallWhiteBox) {
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    PlayerGame t(seed);
    t.P().ShotLevel = 0;
    FireMainShot(t.g);
    const te& shot = t.s().ShotTable[1];
    t.g.bak2.Fill(0);
    UpdateShots(t.g);
    int count = 0, x1 = 1000, y1 = 1000, x2 = -1, y2 = -1;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 300; ++x) {
        const Color c = t.g.bak2.Pixel(x, y);
        if (c == 0) continue;
        EXPECT_EQ(c, 0xFFFFFFu) << x << "," << y;
        ++count;
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
      }
    EXPECT_EQ(shot.Y, 290);
    EXPECT_EQ(count, 12);
    EXPECT_EQ((std::vector<int>{x1, x2, y1, y2}),
              (std::vector<int>{shot.X - 1, shot.X, shot.Y - 3, shot.Y + 2}));
  }
}

TEST(UpdateShots, FireballAcceleratesAndLeavesAfterTwentyNineFrames) {
  PlayerGame t;
  t.P().ForceType = 5;
  t.s().SubShotTable[3] = Entity(100, 405, 1, 1);
  std::vector<int32_t> ys;
  int frames = 0;
  // The cap of 100 ends the loop even if the slot is never freed. The count includes the update
  // that frees it.
  while (t.s().SubShotTable[3].Age != 0 && frames < 100) {
    UpdateShots(t.g);
    ++frames;
    if (frames <= 4) ys.push_back(t.s().SubShotTable[3].Y);
  }
  // The rise grows by one pixel a frame: 405 - 1 = 404, then 2, 3 and 4 less, which gives 402, 399
  // and 395.
  EXPECT_EQ(ys, (std::vector<int32_t>{404, 402, 399, 395}));
  EXPECT_EQ(frames, 29);
}

TEST(UpdateShots, ExpiryAboveTheField) {
  PlayerGame t;
  t.P().ShotSpeed = 10;
  // Each pair starts one pixel apart to pin the limit: a shot that ends its move at Y -30 lives
  // on, and one at -31 is freed. The main shots rise by ShotSpeed, the beams by 40.
  t.s().ShotTable[0] = Entity(100, -20, 1, 5);     // -30: stays
  t.s().ShotTable[1] = Entity(100, -21, 1, 5);     // -31: goes
  t.s().SubShotTable[0] = Entity(100, 10, 1, 5);   // beam to -30: stays
  t.s().SubShotTable[1] = Entity(100, 9, 1, 5);    // -31: goes
  UpdateShots(t.g);
  EXPECT_EQ(t.s().ShotTable[0].Age, 6);
  EXPECT_EQ(t.s().ShotTable[1].Age, 0);
  EXPECT_EQ(t.s().SubShotTable[0].Age, 6);
  EXPECT_EQ(t.s().SubShotTable[1].Age, 0);
}

TEST(DrawShip, TrailMovesOnlyOnEvenFramesWhileInvincible) {
  struct Case {
    int32_t timer, hp, frame;
    bool shifts;
  };
  // One case shifts, and the others each change one condition: an odd frame, a timer of 15 instead
  // of 16, and a ship without hit points, whose high timer does not help.
  for (const Case c : {Case{16, 3, 2, true}, Case{16, 3, 3, false}, Case{15, 3, 2, false},
                       Case{100, 0, 2, false}}) {
    PlayerGame t;
    tmy& p = t.P();
    p.ShipInvincibleTimer = c.timer;
    p.ShipHp = c.hp;
    t.s().FrameCounter = c.frame;
    p.TrailX1 = 1, p.TrailY1 = 2, p.TrailX2 = 3, p.TrailY2 = 4, p.TrailX3 = 5, p.TrailY3 = 6;
    DrawShip(t.g);
    if (c.shifts) {
      // The ship's position enters as point 1, the old points 1 and 2 move down to 2 and 3, and
      // the old point 3 (5, 6) drops out.
      EXPECT_EQ((std::vector<int32_t>{p.TrailX1, p.TrailY1, p.TrailX2, p.TrailY2, p.TrailX3,
                                      p.TrailY3}),
                (std::vector<int32_t>{150, 300, 1, 2, 3, 4}));
    } else {
      EXPECT_EQ(p.TrailX1, 1);
      EXPECT_EQ(p.TrailY3, 6);
    }
  }
}

}  // namespace

namespace {

// An edited save can hold any number: movement and shots stay defined and in the field.
TEST(EditedSave, HugeSpeedsAndLevelsStayDefined) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  for (const int32_t cat : {0, 1, kMax}) {
    // Both ends of the range are tried, since a negative speed turns the right and down keys into
    // moves the other way.
    for (const int32_t speed : {kMax, kMin}) {
      PlayerGame t;
      t.P().CatType = cat;
      t.P().Speed = speed;
      t.P().ShotLevel = kMax;
      t.P().ShotSpeed = kMax;
      t.s().KeyRight = t.s().KeyDown = 1;
      for (int f = 0; f < 3; ++f) {
        MoveShip(t.g);
        FireMainShot(t.g);
        UpdateShots(t.g);
      }
      EXPECT_GE(t.P().ShipX, 15);
      EXPECT_LE(t.P().ShipX, 285);
      EXPECT_LE(t.P().ShipY, 390);
      // Size is normally the level plus one, so at the largest level it must stop at kMax instead
      // of overflowing. It can be read after the shot is gone because freeing clears the age and
      // leaves the size.
      EXPECT_EQ(t.s().ShotTable[1].Size, kMax);
      EXPECT_EQ(t.s().ShotTable[1].Age, 0);  // gone at once
    }
  }
}

}  // namespace

namespace {

// Every row of the three colour tables, reached by the age a shot has after this frame's step;
// the ages beyond the main shot's table keep its last row.
struct ColourCase {
  const char* form;
  int32_t force, ageAfter;
  Color pen, brush;
};

const std::vector<ColourCase> kColourCases = {
    {"main", 0, 2, 0xFFFFFF, 0xFFFFFF},  {"main", 0, 3, 0x53CBFF, 0x9BE1FF},
    {"main", 0, 5, 0x53CBFF, 0x9BE1FF},  {"main", 0, 6, 0x36A9FE, 0x53CBFF},
    {"main", 0, 9, 0x0B8BFF, 0x36A9FE},  {"main", 0, 12, 0x0277F9, 0x0B8BFF},
    {"main", 0, 15, 0x0045FB, 0x0277F9}, {"main", 0, 18, 0x0000FB, 0x0045FB},
    {"main", 0, 21, 0x0000D2, 0x0000FB}, {"main", 0, 23, 0x0000D2, 0x0000FB},
    {"main", 0, 24, 0x0000BF, 0x0000D2}, {"main", 0, 60, 0x0000BF, 0x0000D2},
    {"beam", 0, 2, 0xFFB900, 0xFFFF00},  {"beam", 3, 3, 0xFFB900, 0xFFFF00},
    {"beam", 4, 4, 0xFF9300, 0xFFB900},  {"beam", 6, 6, 0xFF5900, 0xFF9300},
    {"beam", 7, 8, 0xC91F01, 0xFF5900},  {"beam", 8, 10, 0x890401, 0xC91F01},
    {"beam", 0, 12, 0x5F0301, 0x890401}, {"beam", 0, 14, 0x380201, 0x5F0301},
    {"beam", 0, 15, 0x380201, 0x5F0301}, {"ball", 1, 3, 0x000080, 0x0000FF},
    {"ball", 2, 4, 0x000093, 0x4242FF},  {"ball", 5, 5, 0x0000DB, 0x7979FF},
    {"ball", 2, 30, 0x000080, 0x0000FF},
};

TEST(UpdateShots, ColourTablesByAge) {
  for (const ColourCase& c : kColourCases) {
    PlayerGame t;
    t.P().ForceType = c.force;
    EntityTable& table = std::string(c.form) == "main" ? t.s().ShotTable : t.s().SubShotTable;
    table[7] = Entity(100, 300, 1, c.ageAfter - 1);
    t.g.bak2.pen.color = t.g.bak2.brush.color = 0x123456;
    UpdateShots(t.g);
    EXPECT_EQ(table[7].Age, c.ageAfter) << c.form << " " << c.ageAfter;
    EXPECT_EQ(t.g.bak2.pen.color, c.pen) << c.form << " age " << c.ageAfter;
    EXPECT_EQ(t.g.bak2.brush.color, c.brush) << c.form << " age " << c.ageAfter;
  }
}

// The drawn extent of each form at Size 2, after the frame's move: the main shot's box of
// 2·Size by 6·Size, the beam's streak from 2·Size left to Size right and 80·Size ahead, the
// ball's circle of radius 10·Size. Right and bottom edges of each box are outside.
TEST(UpdateShots, ShapesScaleWithSize) {
  struct Case {
    const char* form;
    int32_t force, age;
    int x1, x2, y1, y2;  // inclusive pixel extent on the layer
  };
  for (const Case c : {Case{"main", 0, 1, 98, 101, 284, 295}, Case{"beam", 0, 1, 96, 101, 100, 261},
                       Case{"ball", 2, 3, 80, 119, 277, 316}}) {
    PlayerGame t;
    t.P().ForceType = c.force;
    t.P().ShotSpeed = 10;
    const bool main = std::string(c.form) == "main";
    EntityTable& table = main ? t.s().ShotTable : t.s().SubShotTable;
    table[0] = Entity(100, 300, 2, c.age);
    t.g.bak2.Fill(0);
    t.g.bak2.pen.width = 1;
    UpdateShots(t.g);
    int x1 = 1000, y1 = 1000, x2 = -1, y2 = -1;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 300; ++x)
        if (t.g.bak2.Pixel(x, y) != 0)
          x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    // A thin ellipse may leave out the pointed end row of its box.
    const int want[] = {c.x1, c.x2, c.y1, c.y2}, got[] = {x1, x2, y1, y2};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 1) << c.form << " edge " << k;
  }
}

}  // namespace
