// Placeholder until this wing is built: links, does nothing.
#include "player/effects.h"

void SpawnEffect(Game&, int32_t, int32_t, int32_t, std::string_view) {}
void UpdateEffects(Game&) {}
