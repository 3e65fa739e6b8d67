// Placeholder until this wing is built: links, does nothing.
#include "core/pickups.h"

void SpawnSpirit(Game&, int32_t, int32_t, int32_t, int32_t) {}
void UpdateSpirits(Game&) {}
void UpdateCapsules(Game&) {}
int32_t ComboGraceValue(const Game&) { return 0; }
