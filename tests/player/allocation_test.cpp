// The per-frame work of this wing leaves the allocator alone: a full effect ring of every
// kind, shots in flight and the ship, frame after frame once the glyph cache is warm.
#include <gtest/gtest.h>

#include <array>

#include "effects/effects.h"
#include "player/bombs.h"
#include "player/controls.h"
#include "player/ship.h"
#include "player_fixture.h"
#include "support/alloc_watch.h"

namespace {

constexpr std::array<int, 24> kKinds{2,  3,  4,  5,  7,  8,  9,  10, 11, 12, 13, 14,
                                     15, 16, 17, 18, 19, 20, 27, 28, 29, 33, 34, 35};

void Frame(PlayerGame& t) {
  MoveShip(t.g);
  DrawShip(t.g);
  FireMainShot(t.g);
  FireSubShot(t.g);
  UpdateShots(t.g);
  UpdateEffects(t.g);
  for (int i = 0; i < kEffects; ++i) {
    int32_t& age = t.s().EffectAge[static_cast<size_t>(i)];
    if (age == 0 || age > 17) age = 1;  // keep the whole ring live
  }
}

TEST(PerFrame, NoAllocationOnceWarm) {
  PlayerGame t;
  t.g.io = nullptr;  // the recording fake keeps a log; the game itself must not allocate
  t.P().ShipY = 390;
  t.P().ShipInvincibleTimer = 20;
  t.s().WidePickup = 1;
  for (int i = 0; i < kEffects; ++i) {
    const int kind = kKinds[static_cast<size_t>(i) % kKinds.size()];
    SpawnEffect(t.g, 20 + (i * 37) % 260, 20 + (i * 53) % 300, kind,
                kind == 4 ? "エナジー回復" : "25600p.");
  }
  for (int f = 0; f < 40; ++f) Frame(t);
  AllocWatch::count = 0;
  AllocWatch::on = true;
  for (int f = 0; f < 40; ++f) Frame(t);
  AllocWatch::on = false;
  EXPECT_EQ(AllocWatch::count, 0);
}

}  // namespace
