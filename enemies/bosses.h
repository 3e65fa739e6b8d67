// Bosses: their scripts, barriers and counter-attacks.
#pragma once
#include <string_view>

#include "core/game.h"

bool IsBossKind(int32_t kind);
void StepBoss(Game& g, int i);
