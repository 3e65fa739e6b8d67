// The force-type and device panels inside the shop: openers, purchases, speed down, BACK.
#pragma once
#include "core/game.h"

void ex_bMouseDown(Game& g);   // opens the force-type panel
void ex_b2MouseDown(Game& g);  // opens the device panel
void Label7MouseDown(Game& g); // BACK of both panels
void BuyForceType(Game& g, int32_t forceType, int32_t price);
void BuyDevice(Game& g, int32_t device);
void Label25MouseDown(Game& g);  // speed down
