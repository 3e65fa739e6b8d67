// "PAUSE" over the play field while a run is paused: a notice of the window layer, drawn over
// the client picture and never into the game's surfaces.
#pragma once
#include "core/game.h"
#include "platform/host_loop.h"

// Shows the notice centred on the play field, or hides it.
void ShowPauseNotice(const Game& g, HostLoop& loop, bool shown);
// Shows it while a run is paused and hides it otherwise. The host calls it after every key
// event and Timer1 tick of the game (a replay being watched pauses on its own).
void UpdatePauseNotice(Game& g, HostLoop& loop);
