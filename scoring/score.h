// Score, combo, level and LV BONUS.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/game.h"

constexpr int32_t kScoreLimit = 1000000000;  // a score above this restarts at 0

void AwardScore(Game& g, int32_t x, int32_t y, int32_t base);
void CountHit(Game& g);
// LV BONUS timer refill of a level-up or a blue bomb: 150 (180 with device 2), gauge full
// scale 150, BestLevelBonus raised.
void RefillLevelBonusTimer(Game& g);
// The LV BONUS timer's full value alone (150, or 180 with device 2), as the capsules give it.
int32_t LevelBonusTimerValue(const Game& g);
// The score rate of an award: ScoreRate, +5 with force type 4; (220 - ShipY) / 10 with force
// type 5.
int64_t AwardRate(const Game& g);
// Hits needed for the next level: Level * LevelUpStep + LevelBase.
int64_t LevelThreshold(const Game& g);
