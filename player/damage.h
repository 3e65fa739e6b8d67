// Damage, invincibility and the end of a run.
#pragma once
#include <string_view>

#include "core/game.h"

void DamageShip(Game& g, int channel);
void LoseRun(Game& g);
void SelfDestruct(Game& g);
void UpdateInvincibility(Game& g);  // first step of block 9
