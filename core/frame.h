// Frame pacing, the HUD and the fixed order of a frame's blocks.
#pragma once
#include <string_view>

#include "core/game.h"

// Timer1 (every 50 ms): title part, frame pacing, menu texts.
void Timer1Timer(Game& g);
// The pacing check alone: runs UpdateHud when the next 60 ms deadline has passed. The host
// calls it between timer ticks too, so frames come evenly.
void FramePacing(Game& g);
bool TitleShown(Game& g);
void UpdateHud(Game& g);
void RunFrame(Game& g);
void UpdateBackgroundRects(Game& g);  // block 2
void AutoFire(Game& g);               // block 6
