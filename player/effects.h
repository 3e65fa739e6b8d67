// Visual effects: spawn and the per-frame effect phase.
#pragma once
#include <string_view>

#include "core/game.h"

void SpawnEffect(Game& g, int32_t x, int32_t y, int32_t kind, std::string_view text = {});
void UpdateEffects(Game& g);  // block 14
