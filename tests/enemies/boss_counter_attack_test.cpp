// The step every boss shares: the counter-attack bursts and the barrier rings.
#include <gtest/gtest.h>

#include <algorithm>

#include "boss_fixture.h"

namespace {

TEST(BossKinds, TheEightBosses) {
  for (int32_t kind = -1; kind <= 50; ++kind) {
    const bool boss = kind == 3 || kind == 4 || kind == 5 || kind == 8 || kind == 13 ||
                      kind == 14 || kind == 32 || kind == 46;
    EXPECT_EQ(IsBossKind(kind), boss) << kind;
  }
}

// The first burst frame (t = 2) of each kind, the boss standing at (150, 100), the ship at
// (150, 300) except for kind 4, which aims at a ship 10 pixels to its right.
struct BurstCase {
  int32_t kind, age, bulletKind, count, speed, firstAngle, step;
  bool curtain;  // from the top edge instead of the boss
};

TEST(BossBurst, FirstFrameOfEachKind) {
  const BurstCase cases[] = {
      {3, 160, 20, 18, 40, 0, 20, false},  {4, 160, 21, 16, 15, 80, -2, false},
      {5, 120, 20, 18, 50, 120, 20, false}, {8, 120, 21, 36, 46, 0, 10, false},
      {13, 160, 20, 16, 50, 90, 0, true},  {14, 300, 20, 36, 50, 4, 10, false},
      {32, 300, 21, 36, 48, 4, 10, false}, {46, 300, 21, 36, 48, 4, 10, false},
  };
  for (const BurstCase& c : cases) {
    BossFixture f;
    f.Place(c.kind, c.age);
    if (c.kind == 4) f.t.P().ShipX = 160;
    f.t.s().FrameCounter = 1;
    f.t.s().BarrierBurstTimer = 1;
    const auto shots = f.Step(c.bulletKind);
    ASSERT_EQ(static_cast<int>(shots.size()), c.count) << "kind " << c.kind;
    for (int j = 0; j < c.count; ++j) {
      const Shot want{c.curtain ? 20 * j : 150, c.curtain ? -10 : 100, c.firstAngle + c.step * j,
                      c.speed};
      EXPECT_EQ(shots[j], want) << "kind " << c.kind << " bullet " << j;
    }
    EXPECT_EQ(f.t.s().BarrierBurstTimer, 2);
  }
}

TEST(BossBurst, TwentyNineFramesThenStops) {
  BossFixture f;
  f.Place(8, 111);
  f.t.s().FrameCounter = 1;
  f.t.s().BarrierBurstTimer = 1;
  f.t.s().BarrierHitCount = 17;
  std::vector<int32_t> speeds;
  for (int frame = 0; frame < 40; ++frame) {
    const auto shots = f.Step(21);
    if (shots.empty()) continue;
    EXPECT_EQ(shots.size(), 36u);
    speeds.push_back(shots.front().speed);
    EXPECT_TRUE(std::all_of(shots.begin(), shots.end(),
                            [&](const Shot& s) { return s.speed == shots.front().speed; }));
  }
  // Kind 8's burst slows by 2 each frame from 46, never below 5.
  std::vector<int32_t> want;
  for (int32_t t = 2; t <= 30; ++t) want.push_back(std::max(50 - 2 * t, 5));
  EXPECT_EQ(speeds, want);
  EXPECT_EQ(want.front(), 46);
  EXPECT_EQ(want.back(), 5);
  EXPECT_EQ(f.t.s().BarrierBurstTimer, 0);
  EXPECT_EQ(f.t.s().BarrierHitCount, 17);  // the count belongs to the rings, not the boss
}

TEST(BossBurst, NoBurstWhileTheTimerIsZero) {
  for (int32_t kind : {3, 4, 5, 8, 13, 14, 32, 46}) {
    BossFixture f;
    f.Place(kind, 2);
    for (int frame = 0; frame < 120; ++frame) {
      EXPECT_TRUE(f.Step(20).empty()) << kind;
      EXPECT_TRUE(f.Step(21).empty()) << kind;
    }
    EXPECT_EQ(f.t.s().BarrierBurstTimer, 0);
  }
}

TEST(BossBurst, KindsThirtyTwoAndFortySixSlowByOne) {
  for (int32_t kind : {32, 46}) {
    BossFixture f;
    f.Place(kind, 290);
    f.t.s().BarrierBurstTimer = 1;
    std::vector<Shot> firsts;
    for (int frame = 0; frame < 29; ++frame) firsts.push_back(f.Step(21).at(0));
    EXPECT_EQ(firsts.front().speed, 48);
    EXPECT_EQ(firsts.back().speed, 20);
    EXPECT_EQ(firsts.back().angle, 60);  // 2t at t = 30
  }
}

TEST(BossBarrier, RingFortyPixelsBelowWithItsSound) {
  BossFixture f;
  f.Place(13, 160);
  int rings = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    f.boss().Age = 159;  // keep it standing still
    const size_t sounds = f.t.io.sounds.size();
    const int32_t next = f.t.s().EffectNext;
    f.Step(-1);
    const bool rang = f.t.io.sounds.size() > sounds;
    const int slot = (next + 1) % kEffects;
    const bool ring = f.t.s().EffectNext != next && f.t.s().EffectKind[slot] == 34;
    EXPECT_EQ(rang, ring) << frame;
    if (!ring) continue;
    ++rings;
    EXPECT_EQ(f.t.io.sounds.back(), (RecordingServices::Sound{0, "boss_baria.wav"}));
    EXPECT_EQ(f.t.s().EffectX[slot], 150);
    EXPECT_EQ(f.t.s().EffectY[slot], 140);
    f.t.s().EffectKind[slot] = -1;
  }
  // One chance in 150 per frame.
  EXPECT_GT(rings, 8);
  EXPECT_LT(rings, 40);
}

}  // namespace
