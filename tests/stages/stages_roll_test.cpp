// The ending roll's texts and hold, and the sweeps of stage 6, the roll and the extra stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stages/stages.h"
#include "support/test_game.h"

namespace {

struct Shown {
  int32_t d;
  std::string text;
};

// Runs the roll from d 1 up to lastD and returns the texts placed, clearing enemies as it goes.
std::vector<Shown> RunRoll(TestGame& t, int32_t lastD) {
  t.P().StageIndex = 7;
  std::vector<Shown> out;
  for (int32_t d = 1; d <= lastD; ++d) {
    t.s().FrameCounter = (t.s().FrameCounter + 1) % 1000;
    t.P().StageDistance = d;
    RunStageScript(t.g);
    for (int i = 0; i < kEffects; ++i) {
      // Age 1 marks a text placed in this frame. Only the script runs here, so nothing would age
      // it further, and clearing it after reading keeps it from being collected again at the next
      // distance.
      if (t.s().EffectAge[i] != 1 || t.s().EffectKind[i] != 4) continue;
      EXPECT_EQ(t.s().EffectX[i], 30);
      EXPECT_EQ(t.s().EffectY[i], 400);
      out.push_back({d, t.s().EffectText[i]});
      t.s().EffectAge[i] = 0;
    }
    // The script goes on spawning during the roll. Freed slots keep the table from filling up over
    // the run.
    for (int i = 0; i < kEnemies; ++i) t.s().EnemyTable[i].Age = 0;
  }
  return out;
}

TEST(EndingRoll, HeadingsCreditsAndCastAtTheirDistances) {
  for (int32_t phase : {0, 333}) {  // shown whatever the frame counter
    TestGame t;
    t.s().FrameCounter = phase;
    // The run ends at 997, the last distance before the hold.
    const auto shown = RunRoll(t, 997);
    std::vector<int32_t> ds;
    for (const Shown& s : shown) ds.push_back(s.d);
    EXPECT_EQ(ds, (std::vector<int32_t>{11, 51, 101, 150, 200, 250, 300, 451, 500, 550, 600,
                                        650, 700, 750, 800, 900}));
    // ASSERT, because the checks below index up to shown[15].
    ASSERT_EQ(shown.size(), 16u);
    const std::pair<int, const char*> exact[] = {
        {0, "STAFF"},           {7, "cast"},         {8, "misozuke"},
        {9, "green child"},     {10, "ryousangata hajimerobo kai"},
        {11, "bokan yulius"},   {12, "mother computer"},
        {13, "black cats"},     {14, "last earth"}};
    for (const auto& [at, text] : exact) EXPECT_EQ(shown[at].text, text);
    for (int credit : {1, 2, 3, 4, 5, 6, 15}) EXPECT_FALSE(shown[credit].text.empty());
    // The second special-thanks name and the thanks to all players are indented.
    const std::string indent = "　";
    // With position 0, rfind can match only at the start, so a result of 0 means the text begins
    // with the indent.
    EXPECT_EQ(shown[5].text.rfind(indent, 0), 0u);
    EXPECT_EQ(shown[6].text.rfind(indent, 0), 0u);
    EXPECT_NE(shown[4].text.rfind(indent, 0), 0u);
  }
}

// At 999 the script sets the distance back to 998, so a game that adds one each frame stays there.
// 997 shows that the hold does not begin early.
TEST(EndingRoll, HoldsAt998And999) {
  TestGame t;
  t.P().StageIndex = 7;
  for (int32_t d : {998, 999}) {
    t.P().StageDistance = d;
    RunStageScript(t.g);
    EXPECT_EQ(t.P().StageDistance, 998) << d;
  }
  t.P().StageDistance = 997;
  RunStageScript(t.g);
  EXPECT_EQ(t.P().StageDistance, 997);
}

// Stage 6 has to get through to 999, where its boss is placed, so the hold must belong to the roll
// alone.
TEST(EndingRoll, NormalStagesDoNotHold) {
  TestGame t;
  t.P().StageIndex = 6;
  t.P().StageDistance = 998;
  RunStageScript(t.g);
  EXPECT_EQ(t.P().StageDistance, 998);
  t.P().StageDistance = 999;
  RunStageScript(t.g);
  EXPECT_EQ(t.P().StageDistance, 999);
}

struct SweepCase {
  const char* what;
  int32_t stage;
  bool extra;
  int32_t d;
  std::vector<int32_t> removed;  // slot numbers of the fixture below
};

// In stage 6 and the roll the sweep takes live enemies that have hit points, a boss included. The
// extra stage takes slot 1 with 0 HP as well. Age decides whether a slot is live, so slot 2 stays
// untouched despite its 9 HP.
TEST(Sweep, RemovesLiveEnemiesWithAnExplosionEach) {
  const std::vector<SweepCase> cases = {
      {"stage 6 at 950", 6, false, 950, {0, 3}},
      {"roll at 100", 7, false, 100, {0, 3}},
      {"roll at 799", 7, false, 799, {0, 3}},
      {"extra at 950 takes hitless ones too", 0, true, 950, {0, 1, 3}},
      {"no sweep at 949", 6, false, 949, {}},
      {"stage 5 has none", 5, false, 950, {}},
  };
  for (const SweepCase& c : cases) {
    TestGame t;
    auto& en = t.s().EnemyTable;
    en[0] = te{};  // a live enemy
    en[0].Age = 40, en[0].Hp = 3, en[0].X = 20, en[0].Y = 30;
    en[1].Age = 40, en[1].Hp = 0, en[1].X = 40, en[1].Y = 50;  // live, no hit points left
    en[2].Age = 0, en[2].Hp = 9, en[2].X = 60, en[2].Y = 70;   // a free slot with old hit points
    en[3].Age = 2, en[3].Hp = 1000, en[3].Boss = 1, en[3].X = 150, en[3].Y = 60;
    t.P().StageIndex = c.stage;
    t.s().ExtraStageMode = c.extra ? 1 : 0;
    t.s().FrameCounter = 3;  // off every rhythm of these stages
    t.P().StageDistance = c.d;
    const int32_t next = t.s().EffectNext;
    RunStageScript(t.g);

    std::vector<std::pair<int32_t, int32_t>> booms;
    for (int i = 0; i < kEffects; ++i)
      if (t.s().EffectAge[i] == 1 && t.s().EffectKind[i] == 2)
        booms.push_back({t.s().EffectX[i], t.s().EffectY[i]});
    std::vector<std::pair<int32_t, int32_t>> expected;
    for (int slot : c.removed) {
      EXPECT_EQ(en[slot].Age, 0) << c.what << " slot " << slot;
      EXPECT_EQ(en[slot].Hp, 0) << c.what << " slot " << slot;
      // The position is read after the sweep, which works because removal clears Age and Hp but
      // leaves X and Y.
      expected.push_back({en[slot].X, en[slot].Y});
    }
    EXPECT_EQ(booms, expected) << c.what;
    // Each removal uses exactly one effect slot. The modulo covers a ring that wraps from its last
    // slot to 0.
    EXPECT_EQ(t.s().EffectNext, (next + static_cast<int32_t>(c.removed.size())) % kEffects);
    EXPECT_EQ(en[2].Hp, 9) << c.what;
  }
}

}  // namespace
