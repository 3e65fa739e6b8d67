// The ship's drawing and its main and sub shots.
#pragma once
#include <string_view>

#include "core/game.h"

void FireMainShot(Game& g);
void FireSubShot(Game& g);
void DrawShip(Game& g);     // block 9, after the invincibility countdown
void UpdateShots(Game& g);  // block 10
void LoadShipSprite(Game& g);
