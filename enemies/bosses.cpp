// Placeholder until this wing is built: links, does nothing.
#include "enemies/bosses.h"

bool IsBossKind(int32_t) { return false; }
void StepBoss(Game&, int) {}
