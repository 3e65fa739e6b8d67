// Boss time limit and the stage-clear tally.
#pragma once
#include <string_view>

#include "core/game.h"

void RunTally(Game& g);     // block 4, StageDistance 1010 and above
void RunBossTime(Game& g);  // block 5, StageDistance exactly 1000
