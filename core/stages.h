// The stage scripts: what spawns at which distance, in every stage.
#pragma once
#include <string_view>

#include "core/game.h"

void RunStageScript(Game& g);  // block 11
