// Placeholder until this wing is built: links, does nothing.
#include "core/score.h"

void AwardScore(Game&, int32_t, int32_t, int32_t) {}
void CountHit(Game&) {}
void RefillLevelBonusTimer(Game&) {}
