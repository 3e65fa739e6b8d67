// Movement scripts as tables of inclusive age ranges: in each range the enemy moves by dy
// and by nV steps of Vx plus nH steps of h (Vx halved toward zero). Ages no row covers
// stand still.
#pragma once
#include <cstdint>
#include <span>

#include "core/game_state.h"

struct Move {
  int16_t from, to;
  int8_t dy, nV, nH;
};

// Applies the first row covering age a; returns whether one did.
inline bool ApplyMove(te& e, std::span<const Move> script, int32_t a) {
  for (const Move& m : script) {
    if (a >= m.from && a <= m.to) {
      const int32_t h = e.Vx / 2;
      e.Y += m.dy;
      e.X += m.nV * e.Vx + m.nH * h;
      return true;
    }
  }
  return false;
}
