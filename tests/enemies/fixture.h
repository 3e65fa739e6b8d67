// A game for the enemy tests: the ship parked at the bottom, helpers to place enemies, shots
// and bullets in chosen slots, and to read back the bullets a step fired.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "enemies/bullets.h"
#include "enemies/enemies.h"
#include "support/test_game.h"

struct Fired {
  int32_t x, y, kind, speed, angle;
};

struct EnemyTest : ::testing::Test {
  TestGame t;
  Game& g = t.g;
  GameState& s = t.g.s;

  EnemyTest() {
    t.P().ShipX = 150;
    t.P().ShipY = 380;
    t.P().ShipInvincibleTimer = 1;
    t.P().ShipHp = 9;
    t.P().LevelUpStep = 1;
    s.LevelBase = 1000;  // no level-up blast unless a test asks for one
  }

  // Spawns kind at x into slot (through the ring), then moves it to y.
  te& Put(int slot, int32_t kind, int32_t x, int32_t y = -30) {
    s.EnemyNext = slot - 1;
    SpawnEnemy(g, x, kind);
    te& e = s.EnemyTable[slot];
    e.Y = y;
    return e;
  }

  te& PutShot(int slot, int32_t x, int32_t y, int32_t size = 1) {
    te& sh = s.ShotTable[slot];
    sh.X = x, sh.Y = y, sh.Size = size, sh.Age = 1;
    return sh;
  }
  te& PutSubShot(int slot, int32_t x, int32_t y) {
    te& sh = s.SubShotTable[slot];
    sh.X = x, sh.Y = y, sh.Size = 1, sh.Age = 1;
    return sh;
  }

  void ClearBullets() {
    for (te& b : s.EnemyBulletTable) b.Age = 0;
    s.BulletNext = kBullets - 1;  // the next bullet goes to slot 0
  }
  int LiveBullets() const {
    int n = 0;
    for (int i = 0; i < kBullets; ++i) n += s.EnemyBulletTable[i].Age != 0;
    return n;
  }
  // Live bullets in slot order, as fired (their spawn point and settings).
  std::vector<Fired> Bullets() const {
    std::vector<Fired> out;
    for (int i = 0; i < kBullets; ++i) {
      const te& b = s.EnemyBulletTable[i];
      if (b.Age != 0) out.push_back({b.X, b.Y, b.Kind, b.Speed, b.Angle});
    }
    return out;
  }
};
