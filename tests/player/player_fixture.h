// A game set up for the player wing's tests: panels hidden, a live ship in the middle of the
// field, and helpers to read what the effect ring and the shot tables hold.
#pragma once
#include <vector>

#include "support/test_game.h"

// An entity slot with a centre, a size and an age; every other field zero.
inline te Entity(int32_t x, int32_t y, int32_t size, int32_t age) {
  te e;
  e.X = x;
  e.Y = y;
  e.Size = size;
  e.Age = age;
  return e;
}

struct PlayerGame : TestGame {
  explicit PlayerGame(uint64_t seed = 1) : TestGame(seed) {
    g[C::start_box].visible = false;
    g[C::start_box2].visible = false;
    tmy& p = P();
    p.ShipX = 150;
    p.ShipY = 300;
    p.ShipHp = 3;
    p.ShipInvincibleTimer = 1;
    p.Speed = 5;
    p.ShotSpeed = 10;
    p.LevelUpStep = 1;
    s().LevelBase = 10;  // as a run start sets it, so a few hits do not level up
  }
  // Kinds placed in the effect ring after the cursor stood at `from`, in spawn order.
  std::vector<int> SpawnedSince(int from) const {
    std::vector<int> kinds;
    for (int i = from; i != g.s.EffectNext;) {
      i = i + 1 > kEffects - 1 ? 0 : i + 1;
      kinds.push_back(g.s.EffectKind[static_cast<size_t>(i)]);
    }
    return kinds;
  }
  int Live(const EntityTable& t, int n) const {
    int live = 0;
    for (int i = 0; i < n; ++i) live += t[static_cast<size_t>(i)].Age != 0;
    return live;
  }
};
