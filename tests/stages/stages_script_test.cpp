// The stage scripts run alone, frame by frame, with the distance and the frame counter
// advanced as the frame advances them; every spawn is read back from the enemy table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "enemies/bosses.h"
#include "stages/stages.h"
#include "support/test_game.h"

namespace {

struct Spawned {
  int32_t d, kind, x, boss;
};

// Takes every enemy placed since the last call out of the table, so no spawn is dropped.
void Collect(TestGame& t, int32_t d, std::vector<Spawned>& out) {
  for (int i = 0; i < kEnemies; ++i) {
    te& e = t.s().EnemyTable[i];
    if (e.Age == 0) continue;
    out.push_back({d, e.Kind, e.X, e.Boss});
    // Freeing the slot keeps the ring clear for later spawns, and keeps the same enemy from being
    // listed twice.
    e.Age = 0;
  }
}

// One frame of the script at distance d, the frame counter moved on as the HUD update does.
void Frame(TestGame& t, int32_t d) {
  // The counter moves before the script runs. A run that starts at counter 0 and distance 1
  // therefore has both equal up to 999, so a row on every 50 fires at distances 50, 100 and so on.
  t.s().FrameCounter = (t.s().FrameCounter + 1) % 1000;
  t.P().StageDistance = d;
  RunStageScript(t.g);
}

// The counter is reset but the generator is not, so repeated runs on the same game give different
// random positions. Enemies are collected after every frame, which means none of them ever moves
// or fights here.
std::vector<Spawned> RunStage(TestGame& t, int32_t stage, bool extra, int32_t lastD = 999) {
  t.P().StageIndex = stage;
  t.s().ExtraStageMode = extra ? 1 : 0;
  t.s().FrameCounter = 0;
  std::vector<Spawned> out;
  for (int32_t d = 1; d <= lastD; ++d) {
    Frame(t, d);
    Collect(t, d, out);
  }
  return out;
}

// Both ends are inclusive. The kinds are at once the only ones allowed in the range and ones that
// must each turn up.
struct Range {
  int32_t from, to;
  std::vector<int32_t> kinds;
};

struct StageCase {
  const char* name;
  int32_t stage;
  bool extra;
  int32_t boss;  // -1: the roll, whose bosses come earlier
  std::vector<Range> ranges;
};

// Built on the first call and shared afterwards. Both parameter lists come from here, so a new
// stage is added in one place.
const std::vector<StageCase>& StageCases() {
  static const std::vector<StageCase> cases = {
      {"stage0", 0, false, 4,
       {{1, 50, {0}}, {101, 170, {6}}, {201, 300, {15}}, {301, 400, {37}}, {401, 500, {25}},
        {501, 600, {15}}, {611, 700, {1}}, {701, 800, {33, 25}}, {801, 900, {22}},
        {999, 999, {4}}}},
      {"stage1", 1, false, 5,
       {{1, 25, {38}}, {26, 50, {38}}, {51, 100, {26, 0}}, {111, 200, {26, 6}},
        {211, 300, {39}}, {301, 400, {20}}, {401, 500, {16}}, {501, 600, {16}},
        {601, 800, {2, 34}}, {801, 930, {22}}, {999, 999, {5}}}},
      {"stage2", 2, false, 3,
       {{1, 99, {0}}, {100, 150, {27}}, {151, 250, {39}}, {251, 399, {25}},
        {401, 500, {18, 33}}, {501, 600, {15}}, {601, 700, {2}}, {701, 800, {40}},
        {801, 900, {17, 30}}, {999, 999, {3}}}},
      {"stage3", 3, false, 8,
       {{1, 50, {15}}, {51, 150, {20}}, {151, 220, {16}}, {221, 300, {38}},
        {301, 450, {26, 34}}, {451, 600, {19, 15}}, {651, 720, {22}}, {721, 800, {41}},
        {801, 930, {6}}, {999, 999, {8}}}},
      {"stage4", 4, false, 13,
       {{1, 100, {29}}, {101, 150, {39}}, {151, 300, {19}}, {301, 400, {40}},
        {401, 500, {27}}, {501, 600, {6, 20}}, {601, 700, {38}}, {701, 760, {21}},
        {761, 840, {37}}, {841, 920, {28}}, {999, 999, {13}}}},
      {"stage5", 5, false, 14,
       {{10, 110, {1}}, {111, 200, {6}}, {211, 280, {28}}, {291, 380, {40}}, {381, 400, {41}},
        {401, 460, {25}}, {501, 560, {11}}, {601, 750, {12}}, {751, 850, {27, 15}},
        {851, 920, {29}}, {999, 999, {14}}}},
      {"stage6", 6, false, 32,
       {{10, 50, {41}}, {51, 110, {30}}, {151, 200, {21}}, {211, 270, {31, 15}},
        {351, 380, {28, 33, 34}}, {450, 460, {31}}, {461, 600, {38, 15}}, {601, 750, {30}},
        {751, 800, {34}}, {851, 900, {28, 30}}, {999, 999, {32}}}},
      {"extra", 0, true, 46,
       {{10, 50, {41}}, {51, 110, {30}}, {151, 200, {37}}, {211, 270, {31, 15}},
        {351, 380, {39}}, {450, 460, {25}}, {461, 550, {27, 15}}, {551, 600, {26}},
        {701, 701, {38}}, {802, 900, {1}}, {999, 999, {46}}}},
      {"ending_roll", 7, false, -1,
       {{10, 99, {1}}, {101, 150, {2}}, {151, 200, {34}}, {202, 250, {33}}, {251, 300, {31}},
        {302, 302, {28}}, {500, 500, {15}}, {550, 550, {26}}, {600, 600, {33}},
        {650, 650, {25}}, {700, 700, {13}}, {750, 750, {6}}, {800, 800, {32}}}},
  };
  return cases;
}

// Adds nothing to the gtest base; TEST_P needs a class of its own to carry the parameter type.
class StageKinds : public ::testing::TestWithParam<StageCase> {};

// The check runs both ways. Every spawn must be covered by some range that lists its kind, and
// every listed kind must be seen at least once in its range. The first loop alone would accept a
// stage that spawns nothing.
TEST_P(StageKinds, SpawnsExactlyTheListedKindsInTheirRanges) {
  const StageCase& c = GetParam();
  // The fixed seed makes the chance rows repeatable. A change in the order or number of draws can
  // leave a rare kind unseen in its range and fail the second loop.
  TestGame t(7);
  const auto spawned = RunStage(t, c.stage, c.extra);

  for (const Spawned& s : spawned) {
    bool listed = false;
    for (const Range& r : c.ranges) {
      if (s.d >= r.from && s.d <= r.to &&
          std::find(r.kinds.begin(), r.kinds.end(), s.kind) != r.kinds.end())
        listed = true;
    }
    EXPECT_TRUE(listed) << "kind " << s.kind << " at d " << s.d;
  }
  for (const Range& r : c.ranges) {
    for (int32_t kind : r.kinds) {
      const bool seen = std::any_of(spawned.begin(), spawned.end(), [&](const Spawned& s) {
        return s.kind == kind && s.d >= r.from && s.d <= r.to;
      });
      EXPECT_TRUE(seen) << "kind " << kind << " never spawned in " << r.from << ".." << r.to;
    }
  }
}

// The name becomes part of the test's name, so gtest needs it to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllStages, StageKinds, ::testing::ValuesIn(StageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaves out the roll, whose boss of -1 would match no spawn.
std::vector<StageCase> BossStages() {
  std::vector<StageCase> out;
  for (const StageCase& c : StageCases())
    if (c.boss >= 0) out.push_back(c);
  return out;
}

class StageBoss : public ::testing::TestWithParam<StageCase> {};

// Exactly one spawn in the whole run may carry the boss flag, and it comes in the last frame. The
// time grows by 200 a stage: 1000 for stage 0, 2200 for stage 6, 1500 for the extra stage at index
// 0.
TEST_P(StageBoss, AppearsAt999WithItsTime) {
  const StageCase& c = GetParam();
  TestGame t(7);
  const auto spawned = RunStage(t, c.stage, c.extra);
  std::vector<Spawned> bosses;
  for (const Spawned& s : spawned)
    if (s.boss) bosses.push_back(s);
  ASSERT_EQ(bosses.size(), 1u);
  EXPECT_EQ(bosses[0].d, 999);
  EXPECT_EQ(bosses[0].kind, c.boss);
  EXPECT_EQ(bosses[0].x, 150);
  EXPECT_TRUE(IsBossKind(c.boss));
  EXPECT_EQ(t.s().BossTime, 1000 + 200 * c.stage + (c.extra ? 500 : 0));
}

INSTANTIATE_TEST_SUITE_P(BossStages, StageBoss, ::testing::ValuesIn(BossStages()),
                         [](const auto& info) { return std::string(info.param.name); });

// The extra stage runs with index 0 in the table, which would hide the index's share: 1000 + 200 *
// 3 + 500 = 2100.
TEST(StageScript, ExtraStageBossTimeCountsTheStageIndexToo) {
  TestGame t;
  t.P().StageIndex = 3;
  t.s().ExtraStageMode = 1;
  t.P().StageDistance = 999;
  RunStageScript(t.g);
  EXPECT_EQ(t.s().BossTime, 2100);
}

// Exact spawns of one frame: (x, kind) in order, for a distance and a frame counter.
constexpr int32_t kAnyX = -1;  // a random x
struct FrameCase {
  const char* what;
  int32_t stage;
  bool extra;
  int32_t d, fc;
  std::vector<std::pair<int32_t, int32_t>> spawns;
};

// Runs each case's one frame on a fresh game and compares the spawns, in ring order.
void ExpectFrames(const std::vector<FrameCase>& cases) {
  for (const FrameCase& c : cases) {
    // A fresh game for each case means an empty table and a ring that starts from slot 0, which
    // the read-back below depends on.
    TestGame t;
    t.P().StageIndex = c.stage;
    t.s().ExtraStageMode = c.extra ? 1 : 0;
    t.s().FrameCounter = c.fc;
    t.P().StageDistance = c.d;
    RunStageScript(t.g);
    std::vector<std::pair<int32_t, int32_t>> got;
    for (int n = 1; n <= kEnemies; ++n) {  // spawns fill the ring from the slot after 0
      const te& e = t.s().EnemyTable[n % kEnemies];
      if (e.Age != 0) got.push_back({e.X, e.Kind});
    }
    // A random x is blanked out only where the case expects one, so fixed positions are still
    // compared exactly. The shorter length bounds the loop; a difference in length is then caught
    // by the comparison of the whole lists.
    for (size_t n = 0; n < std::min(got.size(), c.spawns.size()); ++n)
      if (c.spawns[n].first == kAnyX) got[n].first = kAnyX;
    EXPECT_EQ(got, c.spawns) << c.what;
  }
}

// Rows differ in what sets them off and where they spawn. A once row ignores the counter, as 750
// with counter 7 shows. A mirrored pair stands at d and 300 - d, so 240 gives 240 and 60, or at 2d
// and 300 - 2d, so 40 gives 80 and 220. Counter 451 meets every 50 at 1, as 451 % 50 = 1, while
// 450 does not.
TEST(StageScript, OneFrameSpawnsInOrder) {
  ExpectFrames({
      {"pair from both sides", 0, false, 611, 3, {{30, 1}, {270, 1}}},
      {"pair off rhythm", 0, false, 611, 4, {}},
      {"once row before the every-50 row", 0, false, 750, 0, {{100, 33}, {200, 33}, {kAnyX, 25}}},
      {"once row off rhythm", 0, false, 750, 7, {{100, 33}, {200, 33}}},
      {"mirrored pair at d", 2, false, 100, 50, {{100, 27}, {200, 27}}},
      {"mirrored pair meets in the middle", 2, false, 150, 100, {{150, 27}, {150, 27}}},
      {"mirrored pair moves inward", 2, false, 240, 30, {{240, 39}, {60, 39}}},
      {"two times d", 0, true, 40, 20, {{80, 41}, {220, 41}}},
      {"mixed row of four", 6, false, 351, 1, {{50, 28}, {100, 33}, {150, 34}, {250, 28}}},
      {"every 50 at 1", 6, false, 450, 451, {{100, 31}, {200, 31}}},
      {"every 50 at 1 misses 0", 6, false, 450, 450, {}},
      {"five abreast", 5, false, 401, 51,
       {{50, 25}, {100, 25}, {150, 25}, {200, 25}, {250, 25}}},
      {"at 1 and every 10 differ", 5, false, 760, 751, {{50, 27}, {250, 27}}},
      {"rows of one range in order", 4, false, 505, 5,
       {{50, 6}, {100, 20}, {150, 20}, {200, 20}, {250, 6}}},
      {"extra 701 once", 0, true, 701, 123, {{50, 38}, {250, 38}}},
      {"gaps spawn nothing", 0, false, 605, 0, {}},
      {"nothing past the stages", 8, false, 11, 0, {}},
  });
}

// The first and last distance of a range fire; the distance just outside does not.
TEST(StageScript, RangesStartAndStopOnTheirEdges) {
  const auto five = [](int32_t kind) {
    return std::vector<std::pair<int32_t, int32_t>>{
        {50, kind}, {100, kind}, {150, kind}, {200, kind}, {250, kind}};
  };
  // The counter is kept the same across an edge where possible, so that only the distance can
  // explain the change: stage 0 spawns at 50 and not at 51, both with counter 0. The order within
  // a row is the order of spawning, not left to right, as the extra stage's 50, 250, 100, 200
  // shows.
  ExpectFrames({
      {"s0 last of the first wave", 0, false, 50, 0, {{kAnyX, 0}}},
      {"s0 after the first wave", 0, false, 51, 0, {}},
      {"s0 gap before the pairs", 0, false, 610, 3, {}},
      {"s0 last pair", 0, false, 700, 3, {{30, 1}, {270, 1}}},
      {"s0 last 22s", 0, false, 900, 0, {{30, 22}, {270, 22}}},
      {"s0 after the 22s", 0, false, 901, 0, {}},
      {"s1 last fixed pair", 1, false, 25, 10, {{30, 38}, {262, 38}}},
      {"s1 first loose 38", 1, false, 26, 10, {{kAnyX, 38}}},
      {"s1 last 22s", 1, false, 930, 40, {{30, 22}, {270, 22}}},
      {"s1 after the 22s", 1, false, 931, 40, {}},
      {"s2 last popcorn", 2, false, 99, 5, {{kAnyX, 0}}},
      {"s2 first 27s off rhythm", 2, false, 100, 5, {}},
      {"s2 last 25", 2, false, 399, 50, {{kAnyX, 25}}},
      {"s2 gap at 400", 2, false, 400, 50, {}},
      {"s3 gap before the 22s", 3, false, 650, 0, {}},
      {"s3 first 22", 3, false, 651, 0, {{kAnyX, 22}}},
      {"s3 last 6", 3, false, 930, 10, {{kAnyX, 6}}},
      {"s4 last 21", 4, false, 760, 2, {{kAnyX, 21}}},
      {"s4 37s fire at 0 only", 4, false, 761, 2, {}},
      {"s4 last 28", 4, false, 920, 30, {{kAnyX, 28}}},
      {"s4 after the 28s", 4, false, 921, 30, {}},
      {"s5 before the first row", 5, false, 9, 5, {}},
      {"s5 first row", 5, false, 10, 5, five(1)},
      {"s5 last of the first row", 5, false, 110, 5, five(1)},
      {"s5 second row", 5, false, 111, 0, five(6)},
      {"s5 last 28", 5, false, 280, 11, {{150, 28}}},
      {"s5 gap before the 40s", 5, false, 290, 10, {}},
      {"s5 first 40s", 5, false, 291, 10, {{50, 40}, {250, 40}}},
      {"s5 last 29s", 5, false, 920, 10, five(29)},
      {"s6 before the first row", 6, false, 9, 10, {}},
      {"s6 first row", 6, false, 10, 10, {{50, 41}, {250, 41}}},
      {"s6 last mixed row", 6, false, 900, 40,
       {{50, 28}, {100, 30}, {150, 30}, {200, 30}, {250, 28}}},
      {"extra first pair at 2d", 0, true, 10, 20, {{20, 41}, {280, 41}}},
      {"extra last pair at 2d", 0, true, 50, 20, {{100, 41}, {200, 41}}},
      {"extra before the four", 0, true, 801, 10, {}},
      {"extra first four", 0, true, 802, 10, {{50, 1}, {250, 1}, {100, 1}, {200, 1}}},
      {"extra last four", 0, true, 900, 10, {{50, 1}, {250, 1}, {100, 1}, {200, 1}}},
      {"roll before its first", 7, false, 9, 50, {}},
      {"roll first", 7, false, 10, 50, {{10, 1}}},
      {"roll last of the first", 7, false, 99, 50, {{10, 1}}},
      {"roll sweep at 100 spawns nothing", 7, false, 100, 50, {}},
  });
}

// Rows on "every N at K" fire only where FrameCounter mod N is K, never on the plain rhythm's
// frames; a range shorter than its rhythm fires once or not at all, by the counter's phase.
TEST(StageScript, OffsetRhythmsFireOnTheirOwnPhase) {
  // The row under test runs from one distance to the other, fires when the counter mod n is k, and
  // places perFire enemies of its kind.
  struct Case {
    int32_t stage;
    bool extra;
    int32_t from, to, n, k, kind, perFire;
  };
  const Case cases[] = {
      {4, false, 701, 760, 50, 2, 21, 1},  {5, false, 211, 280, 50, 11, 28, 1},
      {5, false, 401, 460, 50, 1, 25, 5},  {5, false, 751, 850, 50, 1, 27, 2},
      {6, false, 211, 270, 60, 11, 31, 1}, {6, false, 351, 380, 50, 1, 28, 2},
      {6, false, 450, 460, 50, 1, 31, 2},  {6, false, 751, 800, 50, 1, 34, 4},
      {0, true, 351, 380, 15, 1, 39, 2},   {0, true, 450, 460, 50, 1, 25, 2},
      {7, false, 151, 200, 50, 11, 34, 2}, {7, false, 202, 250, 50, 2, 33, 2},
      {7, false, 251, 300, 50, 1, 31, 2},
  };
  for (const Case& c : cases) {
    for (const int32_t start : {0, 2, 40, 300}) {
      TestGame t(3);
      t.P().StageIndex = c.stage;
      t.s().ExtraStageMode = c.extra ? 1 : 0;
      int fires = 0, wantFires = 0;
      for (int32_t d = c.from; d <= c.to; ++d) {
        // The counter starts at a chosen value instead of following the distance, which shifts the
        // phase of the rhythm. It reaches 399 at most, so it needs no wrap at 1000.
        const int32_t fc = start + d - c.from;
        t.s().FrameCounter = fc;
        t.P().StageDistance = d;
        RunStageScript(t.g);
        std::vector<Spawned> got;
        Collect(t, d, got);
        // Only the kind under test is counted, because other rows may fire in the same range.
        const auto n = std::count_if(got.begin(), got.end(),
                                     [&](const Spawned& s) { return s.kind == c.kind; });
        const bool due = fc % c.n == c.k;
        EXPECT_EQ(n, due ? c.perFire : 0)
            << "stage " << c.stage << (c.extra ? " extra" : "") << " d " << d << " fc " << fc;
        fires += n > 0;
        wantFires += due;
      }
      EXPECT_EQ(fires, wantFires);
      // Only starts 0 and 2 are judged here. From 40 the answer depends on the length: the 30
      // distances from 351 reach counter 51, but the 11 from 450 stop at 50.
      if (c.to - c.from + 1 < c.n && c.k == 1) {
        // A short range from counter 0 passes 1; from counter 2 it ends before 1 comes round.
        if (start == 0 || start == 2) {
          EXPECT_EQ(fires, start == 0 ? 1 : 0) << "stage " << c.stage << " from " << c.from;
        }
      }
    }
  }
}

// The limits are inclusive and match two kinds of draw: 30 plus a number below 270, or 100 plus a
// number below 200. More than ten different values rule out a fixed x or one drawn once for the
// whole row.
TEST(StageScript, RandomXIsDrawnPerSpawnInItsBand) {
  struct Band {
    int32_t stage, from, to, kind, lo, hi;
  };
  const Band bands[] = {{3, 151, 220, 16, 30, 299}, {4, 701, 760, 21, 100, 299},
                        {4, 841, 920, 28, 100, 299}, {0, 1, 50, 0, 30, 299}};
  for (const Band& b : bands) {
    // One game serves all 20 runs, so the generator carries on and each run brings new positions.
    TestGame t(11);
    std::set<int32_t> xs;
    for (int run = 0; run < 20; ++run) {
      for (const Spawned& s : RunStage(t, b.stage, false, b.to)) {
        if (s.kind != b.kind || s.d < b.from) continue;
        EXPECT_GE(s.x, b.lo);
        EXPECT_LE(s.x, b.hi);
        xs.insert(s.x);
      }
    }
    EXPECT_GT(xs.size(), 10u) << "stage " << b.stage << " kind " << b.kind;
  }
}

// The row places five, starting at slot 1, so the second meets the live enemy in slot 2. That
// spawn is lost but the ring still moves on; if it stuck at slot 2, only one of the five would be
// placed instead of four.
TEST(StageScript, SpawnOntoALiveSlotIsDropped) {
  TestGame t;
  t.s().EnemyNext = 0;
  t.s().EnemyTable[2].Age = 5;  // the second of the five lands here
  t.s().EnemyTable[2].Kind = 30;
  t.P().StageIndex = 5;
  t.s().FrameCounter = 0;
  t.P().StageDistance = 10;
  RunStageScript(t.g);
  int ones = 0;
  for (int i = 0; i < kEnemies; ++i)
    if (t.s().EnemyTable[i].Age == 1 && t.s().EnemyTable[i].Kind == 1) ++ones;
  EXPECT_EQ(ones, 4);
  EXPECT_EQ(t.s().EnemyTable[2].Kind, 30);
}

// The generator's draws of one frame of the script: a chance row draws once while its range
// holds, then an x only when it comes up; a random x is drawn for each spawn; rows without
// either draw nothing, and nothing is drawn outside the ranges.
TEST(StageScript, DrawsOfOneFrameInRowOrder) {
  // A chance row is written as two draws: {10, false} for its 1 in 10, then {270, true} for the x
  // that follows only a 0.
  struct Draw {
    int32_t n;
    bool ifLastWasZero;  // drawn only when the draw before it gave 0
  };
  struct Case {
    const char* what;
    int32_t stage;
    bool extra;
    int32_t d, fc;
    std::vector<Draw> draws;
  };
  const Case cases[] = {
      {"chance row", 0, false, 150, 3, {{10, false}, {270, true}}},
      {"first of a chance range", 0, false, 101, 3, {{10, false}, {270, true}}},
      {"just past a chance range", 0, false, 171, 3, {}},
      {"a gap", 0, false, 605, 0, {}},
      {"fixed pair", 0, false, 611, 3, {}},
      {"fixed row, then a chance row", 1, false, 60, 0, {{10, false}, {270, true}}},
      {"random x, then a chance row", 1, false, 150, 50, {{270, false}, {10, false}, {270, true}}},
      {"one chance row of two", 1, false, 350, 1, {{20, false}, {270, true}}},
      {"fixed row, then a chance row late", 2, false, 850, 10, {{10, false}, {270, true}}},
      {"narrow band", 4, false, 705, 2, {{200, false}}},
      {"once row, then a random x", 0, false, 750, 0, {{270, false}}},
      {"once row off rhythm", 0, false, 750, 1, {}},
      {"extra pair, then a random x", 0, true, 500, 50, {{270, false}}},
      {"chance outside its range draws nothing", 3, false, 51, 1, {}},
  };
  for (const Case& c : cases) {
    bool cameUp = false;  // some seed gives a chance row its 0
    // A 1 in 20 row gives a 0 in only a few seeds, so many are tried to see both outcomes.
    for (uint64_t seed = 1; seed <= 80; ++seed) {
      TestGame t(seed);
      t.P().StageIndex = c.stage;
      t.s().ExtraStageMode = c.extra ? 1 : 0;
      t.s().FrameCounter = c.fc;
      t.P().StageDistance = c.d;
      Rng want = t.s().rng;
      // Starts at a value no draw can give, so a conditional draw without one before it would not
      // be made.
      int32_t last = -1;
      for (const Draw& d : c.draws) {
        // This has to look at last before the next line replaces it with the new draw.
        if (d.ifLastWasZero && last == 0) cameUp = true;
        if (!d.ifLastWasZero || last == 0) last = want.Next(d.n);
      }
      // The script uses its own generator while want has already made the expected draws. If both
      // made the same number with the same limits, the next number agrees.
      RunStageScript(t.g);
      EXPECT_EQ(t.s().rng.Next(1 << 30), want.Next(1 << 30)) << c.what << " seed " << seed;
    }
    const bool chance = std::any_of(c.draws.begin(), c.draws.end(),
                                    [](const Draw& d) { return d.ifLastWasZero; });
    // A case with a chance row must have come up at least once, or its x draw was never tested. A
    // case without one must leave cameUp false.
    EXPECT_EQ(cameUp, chance) << c.what;
  }
}

}  // namespace
