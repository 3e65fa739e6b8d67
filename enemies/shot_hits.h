// What the ship's shots do to enemies: hits, kills and the star item.
#pragma once
#include <string_view>

#include "core/game.h"

// Shot hit tests for live enemy slot i (called by the enemy phase).
void ShotHits(Game& g, int i);
// The star item in slot i touched by the vulnerable ship.
void TakeStarItem(Game& g, int i);
