// Checks that hold after every frame of any run: every index inside its table, every live
// entity's fields in a sane range, the HUD texts well formed.
#pragma once
#include <string>

#include "core/game.h"

// Empty when everything holds, else the first fault found.
std::string CheckInvariants(Game& g);
