// Placeholder until this wing is built: links, does nothing.
#include "core/tally.h"

void RunTally(Game&) {}
void RunBossTime(Game&) {}
