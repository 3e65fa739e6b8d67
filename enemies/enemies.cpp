// Placeholder until this wing is built: links, does nothing.
#include "enemies/enemies.h"

void SpawnEnemy(Game&, int32_t, int32_t) {}
void UpdateEnemies(Game&) {}
