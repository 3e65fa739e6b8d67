// The scripts of the last three bosses, kinds 14, 32 and 46, and the flight path they share.
#include <algorithm>

#include "enemies/boss_parts.h"
#include "enemies/enemies.h"

namespace boss {
namespace {

bool In(int32_t a, int32_t from, int32_t to) { return a >= from && a <= to; }

constexpr Move kSharedFlight[] = {
    {1, 30, 0, 2},     {31, 50, -5, 5},   {201, 220, -5, 5}, {51, 70, 5, 5},
    {221, 240, 5, 5},  {71, 90, 5, -5},   {241, 260, 5, -5}, {91, 110, -5, -5},
    {261, 280, -5, -5},
};

void Fly(te& e, int32_t a) {
  ApplyMoves(e, a, kSharedFlight);
  // The last frame of each flight puts the boss on a fixed point, so the attacks that follow start
  // from the same place whatever the path added up to.
  if (a == 110 || a == 280) {
    e.X = 155;
    e.Y = 30;
  }
}

// A ray of kind k, speed s, from a fixed point of the field.
struct Ray {
  int16_t x, y, angle;
};

// Each two neighbouring rows mirror each other: x becomes 300 - x and the angle 180 minus itself,
// give or take a full turn.
constexpr Ray kRays32[] = {
    {0, 150, -45}, {300, 150, -135}, {0, 150, 45},  {300, 150, 135},
    {0, 0, 60},    {300, 0, 120},    {0, 400, -60}, {300, 400, -120},
};

// Some pairs here are deliberately uneven in effect, such as -45 against -160, so a row cannot be
// derived from its neighbour.
constexpr Ray kGoldRays46a[] = {
    {0, 400, -45}, {300, 400, -160}, {0, 100, 0},  {300, 300, -180},
    {0, 150, -45}, {300, 150, -135}, {0, 150, 45}, {300, 150, 135},
    {0, 0, 11},    {300, 0, 120},    {0, 400, -8}, {300, 400, -120},
};

constexpr Ray kGoldRays46b[] = {
    {0, 0, 45},     {300, 0, -135},  {100, 0, 90},   {200, 400, -90},
    {0, 200, 45},   {300, 200, 135}, {0, 200, -45},  {300, 200, -135},
    {150, 0, 45},   {150, 0, 135},   {150, 400, -45}, {150, 400, -135},
};

void Rays(Game& g, std::span<const Ray> rays, int32_t k, int32_t s) {
  for (const Ray& r : rays) Fire(g, r.x, r.y, k, s, r.angle);
}

// Streaks from the left edge going right and from the right edge going left.
void SideWalls(Game& g) {
  // Ten starting points, 40 apart from y = 0 to 360. A caller fires the whole wall on each frame
  // of its age window.
  for (int32_t j = 0; j <= 9; ++j) Fire(g, 0, 40 * j, 16, 1, 0);
  for (int32_t j = 0; j <= 9; ++j) Fire(g, 300, 40 * j, 16, 1, 180);
}

// Streaks from the top edge going down and from the bottom edge going up.
void TopBottomWalls(Game& g) {
  for (int32_t j = 0; j <= 9; ++j) Fire(g, 30 * j, 0, 16, 1, 90);
  for (int32_t j = 0; j <= 9; ++j) Fire(g, 30 * j, 400, 16, 1, 270);
}

}  // namespace

void Script14(Game& g, te& e, int32_t a) {
  Fly(e, a);
  // The increment in StepBoss makes the next age 31, the first frame of the shared flight; the
  // entrance of ages 1 to 30 runs once.
  if (a == 541) e.Age = 30;
  if (In(a, 111, 150)) {
    // Six arms turn back one degree per frame; in the next age range they turn forward four
    // degrees per frame.
    for (int32_t j = 0; j <= 5; ++j) Fire(g, e, 12, 7, 60 * j - a + 111);
  }
  if (In(a, 151, 200)) {
    for (int32_t j = 0; j <= 5; ++j) Fire(g, e, 12, 7, 60 * j + 4 * a - 444);
  }
  if (In(a, 281, 320)) {
    // A narrow downward beam, 81 to 99 degrees in steps of 2. The later scripts use the same
    // formula.
    for (int32_t j = 0; j <= 9; ++j) Fire(g, e, 7, 40, 2 * j + 81);
  }
  if (In(a, 321, 360)) {
    const int32_t gq = a - 321;
    // The speed climbs from 7 to 85, so later rings overtake earlier ones.
    for (int32_t j = 0; j <= 36; ++j) Fire(g, e, 11, 2 * gq + 7, 10 * j);
  }
  if (In(a, 361, 390)) {
    for (int32_t j = 0; j <= 9; ++j) Fire(g, 0, 40 * j, 22, 15, 30);
  }
  if (In(a, 391, 460)) {
    for (int32_t j = 0; j <= 9; ++j) Fire(g, 30 * j, 0, 22, 10, 110);
    for (int32_t j = 0; j <= 9; ++j) Fire(g, 0, 40 * j, 22, 10, -20);
  }
  if (In(a, 461, 500)) {
    const int32_t gq = a - 461;
    for (int32_t j = 0; j <= 17; ++j) Fire(g, e, 9, 15, 20 * j + gq);
  }
  if (In(a, 501, 540)) {
    for (int32_t j = 0; j <= 9; ++j) Fire(g, 0, 40 * j, 13, 30, 45);
    for (int32_t j = 0; j <= 9; ++j) Fire(g, 300, 40 * j, 13, 30, 135);
  }
  const int32_t fc = g.s.FrameCounter;
  if (fc % 2 == 0 && a < 110) {
    // Kinds 1 to 3 move by fixed steps of their own and do not read speed or angle, hence the
    // zeros.
    Fire(g, e.X + 20, e.Y, 3, 0, 0);
    Fire(g, e.X - 20, e.Y, 3, 0, 0);
    Fire(g, e, 2, 0, 0);
    Fire(g, e, 2, 0, 0);
  }
  if (fc % 5 == 0 && a < 110) Fire(g, e, 1, 0, 0);
}

void Script32(Game& g, te& e, int32_t a) {
  Fly(e, a);
  if (a == 721) e.Age = 30;
  // The two offsets of a FanPair add up to -180 here, which keeps the fans mirrored about the
  // vertical. At age 111 they are -105 and -75. Change both together, with opposite signs on the
  // age term.
  if (In(a, 111, 150) && a % 10 <= 5) FanPair(g, e, 13, 5, 5, 2 * a - 327, 147 - 2 * a);
  if (In(a, 151, 200) && a % 10 <= 5) FanPair(g, e, 11, 10, 5, 4 * a - 709, 529 - 4 * a);
  if (In(a, 281, 300)) {
    for (int32_t j = 0; j <= 9; ++j) Fire(g, e, 10, 10, 2 * j + 81);
  }
  if (In(a, 301, 320)) {
    for (int32_t j = 0; j <= 9; ++j) {
      Fire(g, e.X - 10, e.Y, 10, 20, 2 * j + 81);
      Fire(g, e.X + 10, e.Y, 10, 20, 2 * j + 81);
    }
  }
  if (In(a, 331, 370)) {
    // Angles 0 to 175 cover only the half circle below the boss.
    for (int32_t j = 0; j <= 35; ++j) Fire(g, e, 12, 30, 5 * j);
  }
  if (In(a, 371, 400)) SideWalls(g);
  if (In(a, 401, 430)) TopBottomWalls(g);
  if (In(a, 441, 500)) {
    // Falls from 40 at age 441 to 10 at age 471, then holds, so the bullets keep moving outward
    // through age 500.
    const int32_t s = std::max(481 - a, 10);
    for (int32_t j = 1; j <= 18; ++j) Fire(g, e, 9, s, 20 * j);
  }
  const int32_t fc = g.s.FrameCounter;
  if (In(a, 521, 620) && fc % 2 == 0) {
    for (int32_t j = 2; j <= 16; ++j) {
      const int32_t x = e.X - 9 + Random(g, 19);
      Fire(g, x, e.Y, 15, 60, 10 * j);
    }
  }
  if (In(a, 621, 720)) Rays(g, kRays32, 7, 60);
  // Two flight stretches share this scatter. Kind 5 comes on even frames and kind 14 on each
  // frame, so even frames draw two random angles.
  const bool scatter = (a > 200 && a < 280) || a < 110;
  if (scatter && fc % 2 == 0) Fire(g, e, 5, 10, Random(g, 360));
  // Kind 14 gains 1 speed per step, so a start at 1 hangs near the boss before it rushes off.
  if (scatter) Fire(g, e, 14, 1, Random(g, 360));
}

void Script46(Game& g, te& e, int32_t a) {
  Fly(e, a);
  if (a == 571) e.Age = 30;
  // Fires on ages ending in 0 to 3, with four rays per fan instead of five. The offsets again sum
  // to -180.
  if (In(a, 111, 145) && a % 10 <= 3) FanPair(g, e, 22, 15, 4, 3 * a - 438, 258 - 3 * a);
  if (In(a, 151, 200) && a % 10 <= 4) FanPair(g, e, 23, 5, 5, 2 * a - 407, 227 - 2 * a);
  if (In(a, 281, 320)) {
    for (int32_t j = 0; j <= 9; ++j) Fire(g, e, 12, 10, 2 * j + 81);
  }
  if (In(a, 331, 350)) {
    for (int32_t j = 0; j <= 35; ++j) Fire(g, e, 16, 30, 5 * j);
  }
  if (In(a, 361, 380)) SideWalls(g);
  if (In(a, 381, 400)) TopBottomWalls(g);
  if (In(a, 411, 450)) {
    const int32_t s = std::max(451 - a, 10);
    // 36 steps of 20 degrees go round twice, so each of the 18 directions gets two bullets.
    for (int32_t j = 1; j <= 36; ++j) Fire(g, e, 19, s, 20 * j);
  }
  // Each ray is fired again on each frame of the window. Kind 22 spawns bomb-proof unless the
  // player's Device is 3.
  if (In(a, 470, 500)) Rays(g, kGoldRays46a, 22, 11);
  if (In(a, 501, 530)) Rays(g, kGoldRays46b, 22, 11);
  // Popcorn enemies dropped below the boss.
  if (g.s.FrameCounter % 4 == 0 && ((a > 210 && a < 260) || a < 90)) SpawnEnemy(g, e.X, 0);
  if (a < 110) Fire(g, e, 14, 1, Random(g, 360));
  if (In(a, 230, 270)) {
    // These rings are fired during the second flight, so their centres trail along the boss's
    // path.
    for (int32_t j = 1; j <= 18; ++j) Fire(g, e, 23, 70, 20 * j);
  }
}

}  // namespace boss
