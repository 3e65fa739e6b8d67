// Run start, stage end, game clear and the return to the title.
#pragma once
#include <string_view>

#include "core/game.h"

void SelectCat(Game& g, int cat);
void StartRun(Game& g);
void EndStage(Game& g);  // block 18
void LoadSprites(Game& g);
void ReturnToTitle(Game& g);  // X after the run has ended
