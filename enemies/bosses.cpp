// Bosses: the step every boss runs (its script, then the counter-attack and the barrier),
// and each kind's counter-attack burst.
#include "enemies/bosses.h"

#include <algorithm>

#include "effects/effects.h"
#include "enemies/boss_parts.h"

namespace {

using boss::Fire;

// One frame of a counter-attack; t is the burst timer's new value (2 .. 30).
void Burst(Game& g, const te& e, int32_t a, int32_t t) {
  switch (e.Kind) {
    case 3:
      for (int32_t j = 0; j <= 17; ++j) Fire(g, e, 20, 40, 20 * j);
      break;
    case 4: {
      const int32_t th = AimA90(g, e);
      for (int32_t i = 0; i <= 15; ++i) Fire(g, e, 21, 15, th - 2 * i);
      break;
    }
    case 5:
      for (int32_t j = 0; j <= 17; ++j) Fire(g, e, 20, 50, 20 * j + a);
      break;
    case 8: {
      // Starts at 46 for t = 2 and reaches the floor of 5 at t = 23.
      const int32_t s = std::max(50 - 2 * t, 5);
      for (int32_t j = 0; j <= 35; ++j) Fire(g, e, 21, s, 10 * j);
      break;
    }
    case 13:  // a curtain falling from the top edge
      for (int32_t j = 0; j <= 15; ++j) Fire(g, 20 * j, -10, 20, 50, 90);
      break;
    case 14:
      for (int32_t j = 0; j <= 35; ++j) Fire(g, e, 20, 50, 10 * j + 2 * t);
      break;
    case 32:
    case 46:
      for (int32_t j = 0; j <= 35; ++j) Fire(g, e, 21, 50 - t, 10 * j + 2 * t);
      break;
    default: break;
  }
}

void CounterAttack(Game& g, const te& e, int32_t a) {
  // A reference into the game state: 0 means idle, and a value of 1 or more lets the burst run.
  int32_t& timer = g.s.BarrierBurstTimer;
  if (timer < 1) return;
  // Counting up before the burst makes a timer set to 1 give 29 frames, t = 2 to 30; the last one
  // fires before the reset.
  timer += 1;
  Burst(g, e, a, timer);
  if (timer >= 30) timer = 0;
}

void RaiseBarrier(Game& g, const te& e) {
  // Draws one number per boss frame, giving a chance of 1 in 150.
  if (Random(g, 150) != 0) return;
  PlaySound(g, 0, "boss_baria.wav");
  SpawnEffect(g, e.X, e.Y + 40, 34);
}

}  // namespace

// Keep this list in step with the switch in StepBoss, which ignores other kinds apart from raising
// their Age.
bool IsBossKind(int32_t kind) {
  switch (kind) {
    case 3: case 4: case 5: case 8: case 13: case 14: case 32: case 46: return true;
    default: return false;
  }
}

void StepBoss(Game& g, int i) {
  if (i < 0 || i >= kEnemies) return;
  te& e = g.s.EnemyTable[i];
  e.Age += 1;
  // A copy, because a script may rewrite e.Age to loop; CounterAttack still gets this frame's age.
  const int32_t a = e.Age;
  switch (e.Kind) {
    case 3: boss::Script3(g, e, a); break;
    case 4: boss::Script4(g, e, a); break;
    case 5: boss::Script5(g, e, a); break;
    case 8: boss::Script8(g, e, a); break;
    case 13: boss::Script13(g, e, a); break;
    case 14: boss::Script14(g, e, a); break;
    case 32: boss::Script32(g, e, a); break;
    case 46: boss::Script46(g, e, a); break;
    default: return;
  }
  // Runs after the script, so the burst leaves from the boss's new position.
  CounterAttack(g, e, a);
  RaiseBarrier(g, e);
}
