// A bot plays whole runs headless through the form, with invariants checked after every frame:
// a normal run from stage 0 to the ending roll, and the extra stage to its end.
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/form.h"
#include "game/frame.h"
#include "game/replay.h"
#include "player/controls.h"
#include "support/test_game.h"
#include "whole/invariants.h"

namespace {

// Plays with fire held and a slow weave; the test ship is kept alive so the run goes on.
struct Bot {
  Game& g;
  int64_t frame = 0;

  void Step() {
    if (frame == 0) FormKeyDown(g, VK_Z);
    const int phase = static_cast<int>(frame % 80);
    if (phase == 0) FormKeyDown(g, VK_LEFT);
    if (phase == 30) FormKeyUp(g, VK_LEFT);
    if (phase == 40) FormKeyDown(g, VK_RIGHT);
    if (phase == 70) FormKeyUp(g, VK_RIGHT);
    if (frame % 500 == 250) FormKeyDown(g, VK_C), FormKeyUp(g, VK_C);
    g.s.Player.ShipHp = 9;  // cannot die
    UpdateHud(g);
    ++frame;
  }
};

Replay Start(uint8_t extra) {
  tmy p;
  p.MaxHp = 5;
  p.MaxEnergy = 2;
  p.ShotSpeed = 15;
  p.LevelUpStep = 8;
  p.Speed = 9;
  p.CatType = 2;
  p.ScoreRate = 3;
  p.ComboGrace = 200;
  p.BombStock = 3;
  p.Ark = 500;
  return FreshReplay(p, 2024, extra);
}

}  // namespace

TEST(Bot, NormalRunReachesTheEndingRoll) {
  TestGame t(3);
  BuildForm(t.g);
  BeginReplayRun(t.g, Start(0));
  Bot bot{t.g};
  int lastStage = 0;
  while (bot.frame < 60000 && !(t.P().StageIndex == 7 && t.P().StageDistance >= 998)) {
    bot.Step();
    const std::string fault = CheckInvariants(t.g);
    ASSERT_TRUE(fault.empty()) << "frame " << bot.frame << ": " << fault;
    ASSERT_GE(t.P().StageIndex, lastStage) << "frame " << bot.frame;
    lastStage = t.P().StageIndex;
  }
  EXPECT_EQ(t.P().StageIndex, 7);
  EXPECT_EQ(t.s().AllCleared, 1);
  EXPECT_NE(std::find(t.io.messages.begin(), t.io.messages.end(), "GAME CLEAR!!"),
            t.io.messages.end());
  EXPECT_EQ(t.io.music.back(), "end.mid");
  EXPECT_GT(t.P().HiScore, 0);  // kills scored (the shot penalties may leave Score below 0)
  // The roll holds at its end; X then leads back to the title.
  for (int i = 0; i < 50; ++i) bot.Step();
  EXPECT_GE(t.P().StageDistance, 998);
  EXPECT_LE(t.P().StageDistance, 999);
  FormKeyDown(t.g, VK_X);
  EXPECT_TRUE(t.g[C::start_box].visible);
}

TEST(Bot, ExtraStageEndsInGameClear) {
  TestGame t(4);
  BuildForm(t.g);
  BeginReplayRun(t.g, Start(1));
  Bot bot{t.g};
  while (bot.frame < 20000 && !t.s().GameOver) {
    bot.Step();
    const std::string fault = CheckInvariants(t.g);
    ASSERT_TRUE(fault.empty()) << "frame " << bot.frame << ": " << fault;
  }
  EXPECT_EQ(t.s().GameOver, 1);
  EXPECT_EQ(t.s().ExtraStageMode, 1);
  EXPECT_NE(std::find(t.io.messages.begin(), t.io.messages.end(), "GAME CLEAR!!"),
            t.io.messages.end());
}
