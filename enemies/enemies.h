// The enemy table: spawn and the per-frame enemy phase.
#pragma once
#include <string_view>

#include "core/game.h"

void SpawnEnemy(Game& g, int32_t x, int32_t kind);
void UpdateEnemies(Game& g);  // block 13
