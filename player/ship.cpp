// Placeholder until this wing is built: links, does nothing.
#include "player/ship.h"

void FireMainShot(Game&) {}
void FireSubShot(Game&) {}
void DrawShip(Game&) {}
void UpdateShots(Game&) {}
void LoadShipSprite(Game&) {}
