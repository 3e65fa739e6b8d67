// Whole runs played headless frame by frame: a normal run from stage 0 through every boss,
// tally and stage end to the ending roll, and the extra stage to its clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frontend/run_flow.h"
#include "game/frame.h"
#include "stages/tally.h"
#include "support/test_game.h"

namespace {

// What one stage went through.
struct StageLog {
  int32_t index = 0;
  bool bossFight = false;   // reached distance 1000 with a boss on the field
  int32_t bossKind = -1;
  int32_t tallyFrames = 0;  // frames from 1011 to 1079
  int32_t mostTallyLines = 0;
  bool ended = false;       // the distance went back to 0 after 1080
};

class FullRun {
 public:
  TestGame t{5};
  std::vector<StageLog> stages;

  explicit FullRun(bool extra) {
    tmy& p = t.P();
    p.MaxHp = 9;
    p.MaxEnergy = 3;
    p.ComboGrace = 100;
    p.LevelUpStep = 5;
    p.Speed = 5;
    p.ShotSpeed = 20;
    p.BombStock = 0;
    t.s().ExtraStageMode = extra ? 1 : 0;
    SelectCat(t.g, 0);
    stages.push_back({t.P().StageIndex});
  }

  te* Boss() {
    for (int i = 0; i < kEnemies; ++i) {
      te& e = t.s().EnemyTable[i];
      if (e.Age != 0 && e.Boss == 1) return &e;
    }
    return nullptr;
  }

  // The test ship: cannot die, holds Z, and during a boss fight sits under the boss, whose
  // hit points are worn down to one so that the next shot kills it.
  void Frame() {
    tmy& p = t.P();
    GameState& s = t.s();
    if (!s.GameOver) {
      p.ShipHp = 9;
      s.MainFireState = 2;
      if (p.StageDistance == 1000) {
        if (te* b = Boss()) {
          b->Hp = std::min(b->Hp, 1);
          p.ShipX = std::clamp(b->X, 15, 285);
          p.ShipY = std::clamp(b->Y + 60, 15, 390);
        }
      }
    }
    const int32_t before = p.StageDistance;
    UpdateHud(t.g);
    Log(before);
  }

 private:
  void Log(int32_t before) {
    StageLog& now = stages.back();
    const int32_t d = t.P().StageDistance;
    if (d == 1000 && !now.bossFight) {
      if (te* b = Boss()) {
        now.bossFight = true;
        now.bossKind = b->Kind;
      }
    }
    if (d >= 1011 && d <= 1079) {
      ++now.tallyFrames;
      TallyLines lines;
      CollectTallyLines(t.g, lines);
      now.mostTallyLines = std::max(now.mostTallyLines, lines.count);
    }
    if (before >= 1079 && d == 0) {
      now.ended = true;
      stages.push_back({t.P().StageIndex});
    }
  }
};

TEST(FullRun, NormalRunReachesTheEndingRollAndHoldsThere) {
  FullRun run(false);
  GameState& s = run.t.s();
  for (int frame = 0; frame < 40000 && !s.AllCleared; ++frame) run.Frame();
  ASSERT_EQ(s.AllCleared, 1);

  const int32_t bosses[] = {4, 5, 3, 8, 13, 14, 32};
  ASSERT_EQ(run.stages.size(), 8u);
  for (int32_t i = 0; i < 7; ++i) {
    const StageLog& st = run.stages[i];
    EXPECT_EQ(st.index, i);
    EXPECT_TRUE(st.bossFight) << "stage " << i;
    EXPECT_EQ(st.bossKind, bosses[i]) << "stage " << i;
    EXPECT_EQ(st.tallyFrames, 69) << "stage " << i;
    EXPECT_GE(st.mostTallyLines, 4) << "stage " << i;
    EXPECT_TRUE(st.ended) << "stage " << i;
  }
  EXPECT_EQ(run.stages[7].index, 7);
  EXPECT_EQ(run.t.io.messages, (std::vector<std::string>{"GAME CLEAR!!"}));
  ASSERT_FALSE(run.t.io.music.empty());
  EXPECT_EQ(run.t.io.music.back(), "end.mid");
  EXPECT_EQ(s.GameOver, 1);
  EXPECT_EQ(run.t.P().StageIndex, 7);

  // The roll: past 900 the HUD shows 999 and the script puts 998 back, frame after frame;
  // the stage never ends.
  int32_t most = 0;
  for (int frame = 0; frame < 1400; ++frame) {
    run.Frame();
    most = std::max(most, run.t.P().StageDistance);
  }
  EXPECT_EQ(most, 998);
  EXPECT_EQ(run.t.P().StageDistance, 998);
  EXPECT_NE(run.t.g[C::state_l].caption.find("距離:999Km"), std::string::npos);
  EXPECT_EQ(run.t.P().StageIndex, 7);
  EXPECT_EQ(run.t.io.messages.size(), 1u);
}

TEST(FullRun, ExtraStageEndsInGameClear) {
  FullRun run(true);
  GameState& s = run.t.s();
  for (int frame = 0; frame < 5000 && !s.GameOver; ++frame) run.Frame();
  ASSERT_EQ(s.GameOver, 1);
  ASSERT_GE(run.stages.size(), 1u);
  const StageLog& st = run.stages[0];
  EXPECT_TRUE(st.bossFight);
  EXPECT_EQ(st.bossKind, 46);
  EXPECT_EQ(st.tallyFrames, 69);
  EXPECT_GE(st.mostTallyLines, 4);
  EXPECT_EQ(run.t.io.messages, (std::vector<std::string>{"GAME CLEAR!!"}));
  EXPECT_EQ(s.AllCleared, 0);
  EXPECT_EQ(run.t.P().ShipHp, 0);
  EXPECT_EQ(run.t.P().ShipInvincibleTimer, 0);
}

}  // namespace
