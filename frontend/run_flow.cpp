// Placeholder until this wing is built: links, does nothing.
#include "frontend/run_flow.h"

void SelectCat(Game&, int) {}
void StartRun(Game&) {}
void EndStage(Game&) {}
void LoadSprites(Game&) {}
void ReturnToTitle(Game&) {}
