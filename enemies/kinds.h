// The ordinary enemy kinds: each kind's script by age.
#pragma once
#include <string_view>

#include "core/game.h"

// Runs the script of enemy slot i for one frame (ordinary kinds; bosses go to StepBoss).
void StepEnemyKind(Game& g, int i);
