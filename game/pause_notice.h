// "PAUSE" over the play field while a run is paused: a notice of the window layer, drawn over
// the client picture and never into the game's surfaces.
#pragma once
#include "core/game.h"
#include "platform/host_loop.h"

// Shows the notice, centred on the play field, while a run is paused; hides it otherwise.
void UpdatePauseNotice(Game& g, HostLoop& loop);
// Wraps the loop's key and tick handlers so the notice follows every change of the pause.
void FollowPause(Game& g, HostLoop& loop);
