// Placeholder until this wing is built: links, does nothing.
#include "player/bombs.h"

void BlueBomb(Game&) {}
void BarrierRing(Game&, int) {}
void BossRing(Game&, int) {}
