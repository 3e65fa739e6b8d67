// Frame pacing, the HUD and the fixed order of a frame's blocks.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/game.h"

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

// The caps the HUD applies every frame.
int64_t HpCap(const Game& g);          // MaxHp, +3 force type 8, +2 force type 5, +1 force type 3
int64_t EnergyCap(const Game& g);      // MaxEnergy, 0 with force type 3
int64_t DisplayedRate(const Game& g);  // the award rate, +1 for cat type 0
