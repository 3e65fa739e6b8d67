// Placeholder until this wing is built: links, does nothing.
#include "frontend/save.h"

bool LoadProgress(Game&) { return false; }
bool SaveProgress(Game&) { return false; }
