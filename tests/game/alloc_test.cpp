#include <gtest/gtest.h>

#include <cstdlib>

#include "frontend/form.h"
#include "game/frame.h"
#include "game/replay.h"
#include "player/controls.h"
#include "support/play_game.h"
#include "scoring/pickups.h"
#include "scoring/score.h"
#include "stages/tally.h"
#include "support/alloc_watch.h"

namespace {

struct BusyGame : PlayGame {
  BusyGame() {
    P().PilotName = "ヴォルマン";
    P().ComboGrace = 100;
    P().Energy = 5;
    P().BlueBombs = 4;
    s().BossTime = 400;
  }
  void Fill() {
    for (int i = 0; i < kSpirits; ++i)
      SpawnSpirit(g, (i * 37) % 300, (i * 11) % 400, i % 30, i % 7 == 0);
    for (int i = 0; i < kBullets; i += 3) {
      te& b = s().EnemyBulletTable[i];
      b.Age = 1;
      b.X = i % 300;
      b.Y = 100;
    }
    s().CapsuleHp = {true, 150, 295};
  }
};

// A stretch of play that touches every core rule: spirits, capsules, awards and a level blast,
// the boss clock and the tally lines.
void Play(BusyGame& t) {
  t.Fill();
  t.P().StageDistance = 998;
  for (int f = 0; f < 4; ++f) UpdateHud(t.g);
  t.P().Exp = LevelThreshold(t.g);
  CountHit(t.g);
  t.P().StageDistance = 1009;
  for (int f = 0; f < 60; ++f) UpdateHud(t.g);
}

}  // namespace

TEST(HotPaths, CoreFramesDoNotAllocate) {
  BusyGame t;
  Play(t);  // warm up: captions and caches reach their size
  t.io.sounds.reserve(t.io.sounds.size() * 2 + 100);  // the recorder's own growth is not the game's
  t.io.music.reserve(t.io.music.size() * 2 + 100);
  AllocWatch::count = 0;
  AllocWatch::on = true;
  Play(t);
  AllocWatch::on = false;
  EXPECT_EQ(AllocWatch::count, 0);
  AllocWatch::on = true;  // the watch does see allocations
  int* volatile probe = new int(1);
  delete probe;
  AllocWatch::on = false;
  EXPECT_EQ(AllocWatch::count, 1);
}

TEST(HotPaths, RecordedFramesAndKeysDoNotAllocate) {
  BusyGame t;
  ReplayRecorder rec(t.g);
  rec.RunStarting(false);  // the copy of the state is made here, at the run's start
  Play(t);
  t.io.sounds.reserve(t.io.sounds.size() * 2 + 100);
  t.io.music.reserve(t.io.music.size() * 2 + 100);
  t.P().StageDistance = 100;  // far from the stage's end and its zoom
  AllocWatch::count = 0;
  AllocWatch::on = true;
  for (int i = 0; i < 50; ++i) {
    FormKeyDown(t.g, i % 2 ? VK_LEFT : VK_RIGHT);
    UpdateHud(t.g);
    FormKeyUp(t.g, i % 2 ? VK_LEFT : VK_RIGHT);
  }
  Play(t);
  AllocWatch::on = false;
  EXPECT_EQ(AllocWatch::count, 0);
  EXPECT_GE(rec.Frames(), 100);
  EXPECT_EQ(rec.Current().events.size(), 100u);
}
