// Placeholder until this wing is built: links, does nothing.
#include "frontend/title.h"

void TitleTick(Game&) {}
void MenuTexts(Game&) {}
