// The custom-equipment shop, the force-type and device panels.
#pragma once
#include <string_view>

#include "core/game.h"

void Timer2Timer(Game& g);
