// The aiming rules and the firing helper of the enemy scripts.
#include "enemies/aiming.h"

#include "enemies/bullets.h"

int32_t AimA6(Game& g, const te& e) {
  const int32_t ship = g.P().ShipX;
  int32_t a = 85 + Random(g, 11);
  // Each wider test overwrites the narrower one, so the order matters: a ship 80 to the right gets
  // 80, then 60.
  if (e.X + 30 < ship) a = 80;
  if (e.X - 30 > ship) a = 100;
  if (e.X + 70 < ship) a = 60;
  if (e.X - 70 > ship) a = 120;
  if (e.X + 110 < ship) a = 45;
  if (e.X - 110 > ship) a = 135;
  return a;
}

int32_t AimA90(Game& g, const te& e, bool jitter) {
  const tmy& p = g.P();
  int32_t a = jitter ? 85 + Random(g, 11) : 85;
  // Any sideways offset replaces the start value: a ship 40 to the right gives 50.
  if (e.X != p.ShipX) a = 90 + e.X - p.ShipX;
  if (e.Y < p.ShipY) {
    if (a < 0) a = 30;
    if (a > 180) a = 180;
  }
  return a;
}

void RandomWalk(Game& g, te& e) {
  if (e.Vx > 0) {
    e.X += Random(g, e.Vx);
  } else {
    e.X -= Random(g, -e.Vx);
  }
}

int FireAt(Game& g, int32_t x, int32_t y, int32_t kind, int32_t speed, int32_t angle) {
  // SpawnEnemyBullet takes angle, speed and kind, the reverse of the order here.
  return SpawnEnemyBullet(g, x, y, angle, speed, kind);
}
