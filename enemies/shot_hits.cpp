// Placeholder until this wing is built: links, does nothing.
#include "enemies/shot_hits.h"

void ShotHits(Game&, int) {}
