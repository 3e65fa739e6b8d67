// Placeholder until this wing is built: links, does nothing.
#include "core/stages.h"

void RunStageScript(Game&) {}
