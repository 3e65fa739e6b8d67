// A game in play for the tests of the frame and its phases: title panel hidden, the ship alive
// at its start point, far from anything the tests place unless they move it.
#pragma once
#include "support/test_game.h"

struct PlayGame : TestGame {
  explicit PlayGame(uint64_t seed = 1) : TestGame(seed) {
    g[C::start_box].visible = false;
    P().ShipX = 150;
    P().ShipY = 300;
    P().ShipInvincibleTimer = 1;
    P().MaxHp = 9;
    P().MaxEnergy = 9;
    P().LevelUpStep = 1;
    P().ScoreRate = 1;
    P().CatType = 1;
    s().LevelBase = 10;
  }
  // The force type and the ship's hit points and energy against their maxima.
  void SetShip(int32_t force, int32_t maxHp, int32_t hp, int32_t maxEnergy, int32_t energy) {
    P().ForceType = force;
    P().MaxHp = maxHp;
    P().ShipHp = hp;
    P().MaxEnergy = maxEnergy;
    P().Energy = energy;
  }
  int LiveSpirits() {
    int n = 0;
    for (int i = 0; i < kTableStorage; ++i) n += s().SpiritTable[i].Age != 0;
    return n;
  }
};

