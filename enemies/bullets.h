// Enemy bullets: spawn, motion, drawing and hits on the ship.
#pragma once
#include <string_view>

#include "core/game.h"

void SpawnEnemyBullet(Game& g, int32_t x, int32_t y, int32_t angle, int32_t speed, int32_t kind);
void UpdateBullets(Game& g);  // block 16
