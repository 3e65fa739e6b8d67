// Run start, stage end, game clear and the return to the title.
#pragma once
#include <string_view>

#include "core/game.h"

void SelectCat(Game& g, int cat);
void StartRun(Game& g);
void EndStage(Game& g);  // block 18
void LoadSprites(Game& g);
// X after the run has ended: sub fire released, music stopped, the title panel shown.
void ReturnToTitle(Game& g);

void Button2Click(Game& g);  // START: a normal run
void extra_bClick(Game& g);  // EXTRA: the extra stage
