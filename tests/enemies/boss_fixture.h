// A boss placed straight into slot 0, stepped alone, its new bullets read back by kind.
#pragma once
#include <ostream>
#include <vector>

#include "enemies/bosses.h"
#include "support/test_game.h"

// A bullet as fired: where from, at what angle and speed.
struct Shot {
  int32_t x, y, angle, speed;
  bool operator==(const Shot&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Shot& s) {
  return os << "(" << s.x << ", " << s.y << ") at " << s.angle << " speed " << s.speed;
}

struct BossFixture {
  TestGame t{3};
  te& boss() { return t.s().EnemyTable[0]; }

  // A boss of `kind` that will see age a on its next step, at (x, y).
  void Place(int32_t kind, int32_t a, int32_t x = 150, int32_t y = 100) {
    te& e = boss();
    e = te{};
    e.Kind = kind;
    e.Boss = 1;
    e.Hp = 500;
    e.Size = 30;
    e.Age = a - 1;
    e.X = x;
    e.Y = y;
    t.P().ShipX = 150;
    t.P().ShipY = 300;
    t.P().ShipInvincibleTimer = 1;
  }

  // One step; returns the bullets of `kind` it created, in creation order, and frees them all.
  std::vector<Shot> Step(int32_t kind) {
    const int32_t from = t.s().BulletNext;
    StepBoss(t.g, 0);
    std::vector<Shot> out;
    for (int n = 1; n <= kBullets; ++n) {
      te& b = t.s().EnemyBulletTable[(from + n) % kBullets];
      if (b.Age == 0) continue;
      // Ray kinds keep their origin in Vx, Vy; the others start at X0, Y0.
      const bool ray = (b.Kind >= 5 && b.Kind <= 7) || b.Kind >= 9;
      if (b.Kind == kind) {
        out.push_back({ray ? b.Vx : b.X0, ray ? b.Vy : b.Y0, b.Angle, b.Speed});
      }
      b.Age = 0;
    }
    return out;
  }
};
