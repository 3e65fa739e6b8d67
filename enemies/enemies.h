// The enemy table: spawn and the per-frame enemy phase.
#pragma once
#include <string_view>

#include "core/game.h"

// Places kind at (x, -30) in the next ring slot; dropped when that slot is live or the kind
// has no initial values.
void SpawnEnemy(Game& g, int32_t x, int32_t kind);
void UpdateEnemies(Game& g);  // block 13

bool EnemyKindExists(int32_t kind);
// The body of enemy slot i overlaps the vulnerable ship.
bool TouchesShip(const te& e, const tmy& p);
// Body contact of enemy slot i with the ship (the star item is taken instead).
void BodyContact(Game& g, int i);
