// Frame pacing, the HUD and the fixed order of a frame's blocks.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/game.h"
#include "scoring/hud.h"

// Timer1 (every 50 ms): title part, frame pacing, menu texts.
void Timer1Timer(Game& g);
// The pacing check alone: runs UpdateHud when the next 60 ms deadline has passed. The host
// calls it between timer ticks too, so frames come evenly.
void FramePacing(Game& g);
bool TitleShown(Game& g);  // the title panel start_box is visible
// The HUD refresh and the caps of the run's counters, then RunFrame. Nothing while the
// title panel is shown.
void UpdateHud(Game& g);
void RunFrame(Game& g);
void UpdateBackgroundRects(Game& g);  // block 2
void AutoFire(Game& g);               // block 6
