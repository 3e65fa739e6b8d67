// The title screen: animation strip and menu texts.
#pragma once
#include <string_view>

#include "core/game.h"

void TitleTick(Game& g);  // title part of Timer1
void MenuTexts(Game& g);  // menu texts part of Timer1
