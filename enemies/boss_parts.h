// Pieces the boss scripts share: moves by age range, firing, and the script of each boss kind.
#pragma once
#include <cstdint>
#include <span>

#include "core/game.h"
#include "enemies/aiming.h"

namespace boss {

// From age `from` to age `to` (inclusive) the boss moves by (dx, dy) each frame.
struct Move {
  int16_t from, to;
  int8_t dx, dy;
};

inline void ApplyMoves(te& e, int32_t a, std::span<const Move> moves) {
  for (const Move& m : moves) {
    if (a >= m.from && a <= m.to) {
      e.X += m.dx;
      e.Y += m.dy;
    }
  }
}

// A bullet of kind k, speed s, angle th from (x, y); from the boss with Fire(g, e, k, s, th).
inline void Fire(Game& g, int32_t x, int32_t y, int32_t k, int32_t s, int32_t th) {
  FireAt(g, x, y, k, s, th);
}
using ::Fire;
using ::AimA90;

// Two fans turning apart: for J = 1 .. n, fire(k, s, 36J + up) and fire(k, s, down - 36J).
inline void FanPair(Game& g, const te& e, int32_t k, int32_t s, int32_t n, int32_t up,
                    int32_t down) {
  for (int32_t j = 1; j <= n; ++j) {
    Fire(g, e, k, s, 36 * j + up);
    Fire(g, e, k, s, down - 36 * j);
  }
}

// Each kind's script for one frame; a is the boss's age after this frame's increment.
void Script3(Game& g, te& e, int32_t a);
void Script4(Game& g, te& e, int32_t a);
void Script5(Game& g, te& e, int32_t a);
void Script8(Game& g, te& e, int32_t a);
void Script13(Game& g, te& e, int32_t a);
void Script14(Game& g, te& e, int32_t a);
void Script32(Game& g, te& e, int32_t a);
void Script46(Game& g, te& e, int32_t a);

}  // namespace boss
