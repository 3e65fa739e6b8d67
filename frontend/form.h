// The main form: window design, start-up, close and the event bindings.
#pragma once
#include <string_view>

#include "core/game.h"

// The window's caption, dialog border, client size and the outer size set at start-up.
constexpr std::string_view kFormCaption = "ヴォルマン2 ver1.8";
constexpr std::string_view kGameVersion = "1.8";  // the caption's version
constexpr int kClientWidth = 481, kClientHeight = 453;
constexpr int kOuterWidth = 487, kOuterHeight = 476;

// Builds the components from the window design and binds their events.
void BuildForm(Game& g);
// Start-up: progress, sprite slots, title music, background, title pictures.
void FormCreate(Game& g);
// Window close: saves; a failed save is reported and the window still closes.
void FormClose(Game& g);
// Every key-down event, keyboard auto-repeat included: Enter opens the shop or starts a run, X
// after a run's end goes back to the title, and the rest are the keys of play.
void FormKeyDown(Game& g, int key);
// Frees the sprite bitmaps (the host frees the wave slots).
void FormDestroy(Game& g);
