// Placeholder until this wing is built: links, does nothing.
#include "frontend/sound.h"

void ChooseStageMusic(Game&) {}
