// The stage scripts: what spawns at which distance, in every stage.
#pragma once
#include <string_view>

#include "core/game.h"

void RunStageScript(Game& g);  // block 11
// Destroys the enemies on the field, each with an explosion; no score, no spirit.
void SweepEnemies(Game& g);
