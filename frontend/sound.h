// The stage music draw (the mixer and player sit behind Services).
#pragma once
#include <string_view>

#include "core/game.h"

void ChooseStageMusic(Game& g);
