// Aiming and firing helpers shared by the enemy scripts and the bosses: the six-step aim A6,
// the offset aim A90, the random walk and fire(k, s, angle).
#pragma once
#include "core/game.h"

// A6: 85 .. 95, tilted in steps of 20 to 45 degrees as the ship is farther to the side.
int32_t AimA6(Game& g, const te& e);
// A90: one degree per pixel of offset from the ship; above the ship an angle below 0 becomes
// 30 and one above 180 becomes 180.
// Without jitter the start value is 85 and no random number is drawn.
int32_t AimA90(Game& g, const te& e, bool jitter = true);
// X moves by random(Vx) toward the side Vx points to.
void RandomWalk(Game& g, te& e);

// fire(k, s, angle) from (x, y), or from the enemy's position; the slot, or -1.
int FireAt(Game& g, int32_t x, int32_t y, int32_t kind, int32_t speed, int32_t angle);
inline int Fire(Game& g, const te& e, int32_t kind, int32_t speed, int32_t angle) {
  return FireAt(g, e.X, e.Y, kind, speed, angle);
}
