// Placeholder until this wing is built: links, does nothing.
#include "enemies/kinds.h"

void StepEnemyKind(Game&, int) {}
