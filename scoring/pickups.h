// Spirits and the six capsules.
#pragma once
#include <string_view>

#include "core/game.h"

void SpawnSpirit(Game& g, int32_t x, int32_t y, int32_t size, int32_t bonus);
void UpdateSpirits(Game& g);   // block 7
void UpdateCapsules(Game& g);  // block 12
// The combo grace: ComboGrace, +50 with force type 8, +50 with cat type 0.
int32_t ComboGraceValue(const Game& g);
