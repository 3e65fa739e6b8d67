// The scripts of the first five bosses: kinds 4, 5, 3, 8 and 13 (stages 0 to 4).
#include <algorithm>

#include "enemies/boss_parts.h"

namespace boss {
namespace {

bool In(int32_t a, int32_t from, int32_t to) { return a >= from && a <= to; }

// A seven-bullet fan aimed at the ship.
void AimedFan(Game& g, const te& e, int32_t k, int32_t s) {
  // One aim serves the whole fan, so its jitter shifts all seven bullets together. They run from
  // th down to th - 30, which makes th the edge of the fan.
  const int32_t th = AimA90(g, e);
  for (int32_t i = 0; i <= 6; ++i) Fire(g, e, k, s, th - 5 * i);
}

constexpr Move kMoves4[] = {
    {1, 30, 0, 2},    {31, 60, 5, 5},   {61, 120, -5, 0}, {121, 150, 5, -5},
    {191, 220, 5, 5}, {221, 280, -5, 0}, {281, 310, 5, -5},
};

// Rows follow the legs of the path, not age. ApplyMoves tests every row, so only the ranges count,
// and overlapping ranges would add up.
constexpr Move kMoves5[] = {
    {1, 30, 0, 1},     {31, 50, -5, 5},   {151, 170, -5, 5}, {51, 70, 5, 5},
    {171, 190, 5, 5},  {71, 90, 5, -5},   {191, 210, 5, -5}, {91, 109, -5, -5},
    {211, 229, -5, -5},
};

constexpr Move kMoves3[] = {
    {1, 30, 0, 5},     {31, 60, -3, 0},  {61, 120, 3, 0},  {121, 150, -3, 0},
    {191, 220, -3, 0}, {221, 280, 3, 0}, {281, 310, -3, 0},
};

constexpr Move kMoves8[] = {
    {1, 30, 0, 1},     {31, 50, -5, 5},   {151, 170, -5, 5}, {51, 70, 5, 5},
    {171, 190, 5, 5},  {71, 90, 5, -5},   {191, 210, 5, -5}, {91, 110, -5, -5},
    {211, 230, -5, -5}, {271, 300, 0, 2}, {321, 340, 0, -2},
};

// Both swings sum to zero sideways (-90, +180, -90), so the boss repeats the same path on each
// loop.
constexpr Move kMoves13[] = {
    {1, 30, 0, 5},     {31, 60, -3, 0},  {61, 120, 3, 0},  {121, 150, -3, 0},
    {251, 280, -3, 0}, {281, 340, 3, 0}, {341, 370, -3, 0},
};

// Kind 8's ring after its moves, its speed set by the frame counter.
void Ring8(Game& g, const te& e, int32_t a) {
  // Speeds run from 2 to 60 over 30 frames. The callers' windows pick the part used: frames 0 to
  // 15 of 60 give 2 to 32.
  const int32_t s = 2 * (g.s.FrameCounter % 30) + 2;
  for (int32_t j = 0; j <= 36; ++j) Fire(g, e, 5, s, 10 * j + 2 * a);
}

}  // namespace

void Script4(Game& g, te& e, int32_t a) {
  ApplyMoves(e, a, kMoves4);
  // StepBoss increments before the script runs, so the next frame has age 32. The entrance is not
  // repeated, and the rest of this frame still works with a = 351.
  if (a == 351) e.Age = 31;
  if (In(a, 151, 190)) {
    const int32_t gy = a - 151;
    // The 72 angles are multiples of 5 and fill the circle, so 50 * a only changes which bullet
    // gets which direction. What moves is the origin, 0 to 39 below the boss.
    for (int32_t j = 0; j <= 71; ++j) Fire(g, e.X, e.Y + gy, 6, 80, 5 * j + 50 * a);
  }
  if (In(a, 311, 350)) {
    const int32_t gx = a - 300;
    // Two overlapping rows at the top edge slide in opposite directions, one pixel per frame.
    for (int32_t j = -2; j <= 5; ++j) Fire(g, 30 * j + gx, 0, 16, 35, 90);
    for (int32_t j = 5; j <= 12; ++j) Fire(g, 30 * j - gx, 0, 16, 35, 90);
  }
  const bool fanAges = a <= 140 || In(a, 190, 310);
  if (g.s.FrameCounter % 30 == 0 && fanAges) AimedFan(g, e, 5, 5);
  // Random is tested before the age, so a number is drawn on each frame; swapping the tests would
  // change the random sequence.
  if (Random(g, 50) == 0 && In(a, 190, 310)) AimedFan(g, e, 10, 7);
}

void Script5(Game& g, te& e, int32_t a) {
  ApplyMoves(e, a, kMoves5);
  if (a == 271) e.Age = 30;
  if (In(a, 110, 150)) {
    for (int32_t j = 0; j <= 8; ++j) Fire(g, e, 11, 60, 40 * j + a);
    for (int32_t j = 0; j <= 8; ++j) Fire(g, e, 11, 60, 40 * j - a);
  }
  if (In(a, 230, 270)) {  // eight homing streaks
    for (int32_t j = 0; j <= 9; ++j) {
      // Leaves out 80 and 100 degrees, which opens a gap from 60 to 120 straight below the boss.
      if (j == 4 || j == 5) continue;
      Fire(g, e, 12, 6, 20 * j);
    }
  }
  if (Random(g, 10) == 0 && (a < 100 || In(a, 151, 229))) {
    int32_t th = AimA90(g, e);
    th += Random(g, 10);
    // Four arms 90 degrees apart share one aim, with three bullets each. x and y are drawn in
    // separate statements, which fixes the order of the random calls.
    for (int32_t gq = 0; gq <= 3; ++gq) {
      for (int n = 0; n < 3; ++n) {
        const int32_t x = e.X - 10 + Random(g, 21);
        const int32_t y = e.Y + Random(g, 10);
        Fire(g, x, y, 6, 15, 90 * gq + th);
      }
    }
  }
  if (In(a, 181, 200)) {
    for (int32_t j = 0; j <= 17; ++j) Fire(g, e, 16, 20, 20 * j);
  }
}

void Script3(Game& g, te& e, int32_t a) {
  ApplyMoves(e, a, kMoves3);
  if (a == 351) e.Age = 31;
  if (In(a, 151, 190)) {
    // Each ring slower than the last, down to the standing ring of age 190.
    const int32_t s = a - 190;
    // A negative speed carries a bullet to the opposite side of its origin, so the full circle
    // still spreads outward.
    for (int32_t j = 0; j <= 35; ++j) Fire(g, e, 5, s, 10 * j + 2 * a);
  }
  if (In(a, 311, 350)) {
    const int32_t gq = a - 311;
    // Fans from the two upper corners swing toward each other: 0 to 80 and 100 to 180 degrees at
    // age 311, 39 to 119 and 61 to 141 at age 350.
    for (int32_t j = 0; j <= 8; ++j) Fire(g, 0, -gq, 15, 90, 10 * j + gq);
    for (int32_t j = 10; j <= 18; ++j) Fire(g, 300, -gq, 15, 90, 10 * j - gq);
  }
  if (g.s.FrameCounter % 10 == 0 && (a <= 140 || In(a, 190, 310))) {
    // Kind 2 takes its sideways direction from the parity of its slot, so two shots in
    // neighbouring slots drift apart. It ignores speed and angle.
    Fire(g, e, 2, 0, 0);
    Fire(g, e, 2, 0, 0);
  }
  if (In(a, 190, 310) && a % 30 < 15 && a % 4 == 0) Fire(g, e, 1, 0, 0);
}

void Script8(Game& g, te& e, int32_t a) {
  ApplyMoves(e, a, kMoves8);
  if (a == 341) e.Age = 30;
  if (In(a, 111, 150)) {
    for (int32_t j = 0; j <= 35; ++j) Fire(g, e, 11, 45, 10 * j);
  }
  if (In(a, 231, 270)) {
    const int32_t gq = a - 231;
    // The fans meet at 90 degrees at first, then cross by one degree per frame each.
    for (int32_t j = 0; j <= 9; ++j) Fire(g, e, 11, 50, 10 * j + gq);
    for (int32_t j = 9; j <= 18; ++j) Fire(g, e, 11, 50, 10 * j - gq);
  }
  if (In(a, 301, 320)) {
    for (int32_t j = 1; j <= 17; ++j) Fire(g, e, 22, 10, 10 * j);
  }
  if (In(a, 321, 340)) {
    for (int32_t j = 2; j <= 16; ++j) Fire(g, e, 22, 10, 10 * j);
  }
  const int32_t fc = g.s.FrameCounter;
  if (fc % 10 == 0) Fire(g, e, 1, 0, 0);
  if (fc % 60 <= 15 && a <= 100) Ring8(g, e, a);
  if (fc % 80 <= 15 && In(a, 151, 230)) Ring8(g, e, a);
}

void Script13(Game& g, te& e, int32_t a) {
  ApplyMoves(e, a, kMoves13);
  if (a == 511) e.Age = 30;
  if (In(a, 151, 180)) {
    // The two loops are mirror images about the vertical, with a 30 degree gap below the boss
    // between 75 and 105 degrees.
    for (int32_t j = 1; j <= 5; ++j) Fire(g, e, 7, 40, 36 * j - 105);
    for (int32_t j = 1; j <= 5; ++j) Fire(g, e, 7, 40, -36 * j - 75);
  }
  if (In(a, 181, 250)) {
    for (int32_t j = 1; j <= 5; ++j) {
      // Continues from the fixed rays: j = 1 at age 181 is again -69. The limits 90 and -270 are
      // the same direction, straight down, where the rays gather as they close.
      Fire(g, e, 7, 40, std::min(36 * j + 2 * a - 467, 90));
      Fire(g, e, 7, 40, std::max(287 - 36 * j - 2 * a, -270));
    }
  }
  if (In(a, 371, 400)) {
    const int32_t s = 411 - a;
    for (int32_t j = 1; j <= 5; ++j) Fire(g, e, 9, s, 36 * j - 105);
    for (int32_t j = 1; j <= 5; ++j) Fire(g, e, 9, s, -36 * j - 75);
  }
  // Starts at -105 and -75, the offsets of the fans just before, and the speed of 10 follows on
  // from their last 11.
  if (In(a, 401, 440)) FanPair(g, e, 9, 10, 5, 2 * a - 907, 727 - 2 * a);
  const int32_t fc = g.s.FrameCounter;
  if (In(a, 441, 510) && fc % 10 <= 4) FanPair(g, e, 23, 6, 5, 2 * a - 907, 727 - 2 * a);
  if (fc % 2 == 0 && a < 140) {
    Fire(g, e, 5, 20, 70);
    Fire(g, e, 5, 20, 110);
    Fire(g, e, 6, 30, 50);
    Fire(g, e, 6, 30, 130);
  }
  if (fc % 60 > 49 && a <= 140) {
    // Frames 50 to 59 give speeds 2 to 10 twice over, so later rings of each five overtake earlier
    // ones.
    const int32_t s = 2 * (fc % 5) + 2;
    for (int32_t j = 0; j <= 17; ++j) Fire(g, e, 5, s, 20 * j);
  }
  if (fc % 6 == 0 && a > 250 && a < 370) {
    Fire(g, e, 10, 10, 70);
    Fire(g, e, 10, 10, 110);
    Fire(g, e, 2, 30, 50);
    Fire(g, e, 2, 30, 130);
  }
}

}  // namespace boss
