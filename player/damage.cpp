// Placeholder until this wing is built: links, does nothing.
#include "player/damage.h"

void DamageShip(Game&, int) {}
void LoseRun(Game&) {}
void SelfDestruct(Game&) {}
void UpdateInvincibility(Game&) {}
