// The HUD update that precedes every frame: counters, caps, status labels and gauges.
#pragma once
#include <cstdint>

#include "core/game.h"

// The frame and distance counters, the caps of the run's counters, the status labels, the
// combo and LV BONUS timers and the level gauge.
void RefreshHud(Game& g);

// The caps the HUD applies every frame.
int64_t HpCap(const Game& g);          // MaxHp, +3 force type 8, +2 force type 5, +1 force type 3
int64_t EnergyCap(const Game& g);      // MaxEnergy, 0 with force type 3
int64_t DisplayedRate(const Game& g);  // the award rate, +1 for cat type 0
