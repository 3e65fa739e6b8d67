// The keys of play (held-key flags, shots, barrier, bomb, self-destruct, pause) and the
// per-frame movement of the ship with its two inertia models.
#include "player/controls.h"

#include "core/numbers.h"
#include "effects/effects.h"
#include "player/bombs.h"
#include "player/damage.h"
#include "player/ship.h"

namespace {

bool IsArrow(int key) { return key >= VK_LEFT && key <= VK_DOWN; }

void SetArrow(GameState& s, int key, uint8_t v) {
  switch (key) {
    case VK_LEFT: s.KeyLeft = v; break;
    case VK_UP: s.KeyUp = v; break;
    case VK_RIGHT: s.KeyRight = v; break;
    case VK_DOWN: s.KeyDown = v; break;
    default: break;
  }
}

// Upper bound first, then lower: defined even for a negative Speed.
int64_t Limit(int64_t v, int64_t lo, int64_t hi) {
  if (v > hi) v = hi;
  if (v < lo) v = lo;
  return v;
}

// Friction f toward zero without crossing it.
int64_t Brake(int64_t v, int64_t f) {
  if (v > 0) return v - f <= 0 ? 0 : v - f;
  if (v < 0) return v + f >= 0 ? 0 : v + f;
  return v;
}

}  // namespace

void ShipKeyDown(Game& g, int key) {
  GameState& s = g.s;
  tmy& p = s.Player;
  if (s.GameOver == 1) return;
  const bool running = s.Paused == 0;
  if (running && IsArrow(key)) SetArrow(s, key, 1);
  if (key == VK_Z && s.MainFireState == 0 && running) {
    s.MainFireState = 1;
    FireMainShot(g);
  }
  if (key == VK_X && s.SubFireState == 0 && p.Energy == 0 && running) {
    s.SubFireState = 1;
    FireSubShot(g);
  }
  // No look at SubFireState: every repeat of a held X spends one more energy.
  if (key == VK_X && p.Energy > 0 && running && p.ForceType != 3) {
    PlaySound(g, 2, "up.wav");
    p.Energy -= 1;
    SpawnEffect(g, p.ShipX, p.ShipY, 8);
  }
  if (key == VK_C && p.BlueBombs > 0 && running && p.ForceType != 2) {
    PlaySound(g, 1, "bluebom.wav");
    p.BlueBombs -= 1;
    BlueBomb(g);
  }
  if (key == VK_Y && running) {
    SelfDestruct(g);
    return;
  }
  if (key == VK_SPACE) {
    PlaySound(g, 2, "no.wav");
    s.Paused = s.Paused ? 0 : 1;
  }
}

void FormKeyUp(Game& g, int key) {
  GameState& s = g.s;
  if (g.log) g.log->Key(false, key);
  if (s.GameOver == 1) return;
  if (IsArrow(key)) SetArrow(s, key, 0);
  if (key == VK_Z) s.MainFireState = 0;
  if (key == VK_X) s.SubFireState = 0;
}

// In 64 bits: an edited save may hold any Speed or CatType.
void MoveShip(Game& g) {
  GameState& s = g.s;
  tmy& p = s.Player;
  const int64_t cat = p.CatType, speed = p.Speed;
  const int dx = s.KeyRight - s.KeyLeft, dy = s.KeyDown - s.KeyUp;
  int64_t x = p.ShipX, y = p.ShipY, vx = p.ShipVx, vy = p.ShipVy;
  if (cat == 0) {
    vx += dx;
    vy += dy;
    x += vx;
    y += vy;
    vx = Limit(vx, -speed, speed);
    vy = Limit(vy, -speed, speed);
  } else if (cat >= 1) {
    const int64_t push = speed / 2;
    vx = Limit(Brake(vx, cat) + push * dx, -speed, speed);
    vy = Limit(Brake(vy, cat) + push * dy, -speed, speed);
    x += vx;
    y += vy;
  }
  p.ShipVx = ClampToInt32(vx);
  p.ShipVy = ClampToInt32(vy);
  p.ShipX = static_cast<int32_t>(Limit(x, 15, 285));
  p.ShipY = static_cast<int32_t>(Limit(y, 15, 390));
}

void cgMouseDown(Game&) {}
void cgMouseMove(Game&) {}
void cgMouseUp(Game&) {}
void Label9MouseMove(Game&) {}
