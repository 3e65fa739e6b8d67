// The main form: window design, start-up, close and the event bindings.
#pragma once
#include <string_view>

#include "core/game.h"

// Builds the components from the window design and binds their events.
void BuildForm(Game& g);
void FormCreate(Game& g);
void FormClose(Game& g);
void FormDestroy(Game& g);
