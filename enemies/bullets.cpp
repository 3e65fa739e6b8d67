// Placeholder until this wing is built: links, does nothing.
#include "enemies/bullets.h"

void SpawnEnemyBullet(Game&, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void UpdateBullets(Game&) {}
