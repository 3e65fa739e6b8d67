// Enemy bullets: spawn, motion, drawing and hits on the ship.
#pragma once
#include <string_view>

#include "core/game.h"

// Places a bullet in the first free slot after BulletNext. Returns the slot, or -1 when all
// 700 slots are live (nothing is created then).
int SpawnEnemyBullet(Game& g, int32_t x, int32_t y, int32_t angle, int32_t speed, int32_t kind);
void UpdateBullets(Game& g);  // block 16

// One bullet's own step: its motion and drawing, with its turning rules.
void StepBullet(Game& g, int slot);
