// Score, combo, level and LV BONUS.
#pragma once
#include <string_view>

#include "core/game.h"

void AwardScore(Game& g, int32_t x, int32_t y, int32_t base);
void CountHit(Game& g);
// LV BONUS timer refill of a level-up, a blue bomb or a capsule: 150 (180 with device 2),
// gauge full scale 150, BestLevelBonus raised.
void RefillLevelBonusTimer(Game& g);
