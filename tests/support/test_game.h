// A game for tests: recording services, a fixed seed, and the build folder (with the generated
// cg/ and dat/) as both the game's and the player's folder unless a test gives another.
#pragma once
#include <memory>
#include <string>

#include "core/game.h"
#include "platform/headless.h"

#ifndef VORMAN_BUILD_DIR
#define VORMAN_BUILD_DIR "."
#endif

struct TestGame {
  RecordingServices io;
  std::unique_ptr<Game> owner = std::make_unique<Game>();
  Game& g = *owner;
  explicit TestGame(uint64_t seed = 1, std::string dir = VORMAN_BUILD_DIR "/") {
    g.io = &io;
    g.s.rng.Seed(seed);
    g.dataDir = dir;
    g.userDir = std::move(dir);
  }
  GameState& s() { return g.s; }
  tmy& P() { return g.s.Player; }
};
