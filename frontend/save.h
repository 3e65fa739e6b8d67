// The save file, the record text and the two resets.
#pragma once
#include <string_view>

#include "core/game.h"

// Reads dat/my.dat and dat/name.dat; false (with a message shown) when unreadable.
bool LoadProgress(Game& g);
// Writes dat/my.dat (new file, then renamed over the old) and the record file.
bool SaveProgress(Game& g);
