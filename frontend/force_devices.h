// The force-type and device panels inside the shop: openers, purchases, speed down, BACK.
#pragma once
#include "core/game.h"

void ex_bMouseDown(Game& g);   // opens the force-type panel
void ex_b2MouseDown(Game& g);  // opens the device panel
void Label7MouseDown(Game& g); // BACK of both panels
void BuyForceType(Game& g, int32_t forceType, int32_t price);
void BuyDevice(Game& g, int32_t device);

// One purchase handler for each label of the two panels.
void Label14MouseDown(Game& g);  // VICTORY, force type 4, 500 Ark
void Label15MouseDown(Game& g);  // ZORBEL, force type 8, 500 Ark
void Label16MouseDown(Game& g);  // D.MOSK, force type 2, 500 Ark
void Label18MouseDown(Game& g);  // HELP, force type 3, 500 Ark
void Label20MouseDown(Game& g);  // SEACRET BUTY, force type 5, 500 Ark
void Label17MouseDown(Game& g);  // NOMAL, force type 0, 100 Ark
void Label21MouseDown(Game& g);  // device 1
void Label22MouseDown(Game& g);  // device 2
void Label24MouseDown(Game& g);  // device 3
void Label25MouseDown(Game& g);  // speed down
