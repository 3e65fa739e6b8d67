// A soak: random presses of every key, clicks on every component, dialogs answered at random
// and the clock run on by random steps, over many runs and the menus, with the invariants
// checked all along. The frame budget comes from VORMAN_SOAK_FRAMES (a short run by default;
// CI's sanitizer pass and the long soak on demand give more); VORMAN_SOAK_SEED picks the soak's
// own choices, so a long soak can be split across processes that each play other games.
#include <gtest/gtest.h>

#include <cstdlib>

#include "frontend/form.h"
#include "frontend/save.h"
#include "player/controls.h"
#include "support/form_driver.h"
#include "whole/invariants.h"

namespace {

int64_t SoakFrames() {
  const char* v = std::getenv("VORMAN_SOAK_FRAMES");
  const long long n = v ? std::atoll(v) : 0;
  return n > 0 ? n : 4000;
}

uint64_t SoakSeed() {
  const char* v = std::getenv("VORMAN_SOAK_SEED");
  return v ? std::strtoull(v, nullptr, 10) : 0;
}

constexpr int kKeys[] = {VK_RETURN, VK_SPACE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN,
                         VK_C,      VK_X,     VK_Y,    VK_Z,  'A',      VK_X};

}  // namespace

TEST(Soak, RandomPlayAndMenusKeepEveryInvariant) {
  const uint64_t seed = SoakSeed();
  FormDriver d(true, 5 + seed);
  d.P().Ark = 2000000;  // so the shop's purchases go through too
  d.P().HiScore = 30000000;  // EXTRA and the device panel open
  Rng chaos;  // the soak's own choices, apart from the game's generator
  chaos.Seed(20261218 + seed);
  const int64_t budget = SoakFrames();
  int64_t frames = 0, runs = 0;
  int32_t last = d.g.s.FrameCounter;
  bool inRun = false;
  while (frames < budget) {
    const int32_t pick = chaos.Next(100);
    if (pick < 8) {
      d.Click(static_cast<C::Id>(chaos.Next(C::kCount)));  // often covered or hidden: no press
    } else if (pick < 40) {
      const int key = kKeys[chaos.Next(static_cast<int32_t>(std::size(kKeys)))];
      if (chaos.Next(2)) FormKeyDown(d.g, key);
      else FormKeyUp(d.g, key);
    }
    while (d.io.answers.size() < 4) d.io.answers.push_back(chaos.Next(2) == 1);
    d.Run(10 + chaos.Next(200));
    if (d.g.s.FrameCounter != last) {
      frames += (d.g.s.FrameCounter - last + 1000) % 1000;
      last = d.g.s.FrameCounter;
    }
    const bool playing = !d.g[C::start_box].visible;
    if (playing && !inRun) ++runs;
    inRun = playing;
    if (d.g.s.GameOver && chaos.Next(50) == 0) FormKeyDown(d.g, VK_X);  // on to the next run
    const std::string fault = CheckInvariants(d.g);
    ASSERT_TRUE(fault.empty()) << "after " << frames << " frames: " << fault;
    d.io.Clear();
  }
  EXPECT_GT(runs, 1);
  // The progress made survives a close and a new start.
  FormClose(d.g);
  const tmy before = d.P();
  TestGame reloaded(1, d.folder.path);
  BuildForm(reloaded.g);
  ASSERT_TRUE(LoadProgress(reloaded.g));
  EXPECT_EQ(reloaded.P().Ark, before.Ark);
  EXPECT_EQ(reloaded.P().PlayCount, before.PlayCount);
  EXPECT_EQ(reloaded.P().HiScore, before.HiScore);
}
