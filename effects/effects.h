// Visual effects: spawn and the per-frame effect phase.
#pragma once
#include <string_view>

#include "core/game.h"

void SpawnEffect(Game& g, int32_t x, int32_t y, int32_t kind, std::string_view text = {});
// What the two ring kinds do to the field in their slot's turn of each frame they live: the
// ship's barrier (kind 8) and a boss ring (kind 34). The player wing gives them.
struct RingActions {
  void (*barrier)(Game& g, int slot) = nullptr;
  void (*boss)(Game& g, int slot) = nullptr;
};
// The effect phase: ages every live slot, draws it by its kind, runs a ring's action and frees
// the slot when its life is over.
void RunEffects(Game& g, const RingActions& rings);
