// The blue bomb, the energy barrier ring and the boss rings.
#pragma once
#include <string_view>

#include "core/game.h"

void BlueBomb(Game& g);
void BarrierRing(Game& g, int slot);  // effect kind 8, in its slot's turn
void BossRing(Game& g, int slot);     // effect kind 34
// Block 14: the effect phase, the two rings acting in their turn.
void UpdateEffects(Game& g);
