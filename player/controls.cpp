// Placeholder until this wing is built: links, does nothing.
#include "player/controls.h"

void FormKeyDown(Game&, int) {}
void FormKeyUp(Game&, int) {}
void MoveShip(Game&) {}
