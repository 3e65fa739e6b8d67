// The form's key handlers (held-key flags, shots, barrier, bomb, self-destruct, pause, the
// way back to the title) and the per-frame movement of the ship with its two inertia models.
#include "player/controls.h"

#include "frontend/run_flow.h"
#include "player/bombs.h"
#include "player/damage.h"
#include "player/effects.h"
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

// X after the run has ended: not while paused, and in the ending roll only from its 100th frame.
bool MayLeaveRun(const GameState& s) {
  return s.GameOver == 1 && s.Paused == 0 && !(s.AllCleared == 1 && s.Player.StageDistance < 100);
}

// Upper bound first, then lower: defined even for a negative Speed.
int32_t Limit(int32_t v, int32_t lo, int32_t hi) {
  if (v > hi) v = hi;
  if (v < lo) v = lo;
  return v;
}

// Friction f toward zero without crossing it.
int32_t Brake(int32_t v, int32_t f) {
  if (v > 0) return v - f <= 0 ? 0 : v - f;
  if (v < 0) return v + f >= 0 ? 0 : v + f;
  return v;
}

}  // namespace

void FormKeyDown(Game& g, int key) {
  GameState& s = g.s;
  tmy& p = s.Player;
  if (key == VK_RETURN && g[C::start_box2].visible) {
    s.ExtraStageMode = 0;
    SelectCat(g, 0);
    return;
  }
  if (key == VK_RETURN && g[C::start_box].visible) {
    PlaySound(g, 0, "1.wav");
    s.ExtraStageMode = 0;
    g[C::start_box2].visible = true;
    PlayMusic(g, "cats.mid");
  }
  if (key == VK_X && MayLeaveRun(s)) {
    ReturnToTitle(g);
    return;
  }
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
  if (s.GameOver == 1) return;
  if (IsArrow(key)) SetArrow(s, key, 0);
  if (key == VK_Z) s.MainFireState = 0;
  if (key == VK_X) s.SubFireState = 0;
}

void MoveShip(Game& g) {
  GameState& s = g.s;
  tmy& p = s.Player;
  const int32_t cat = p.CatType;
  if (cat == 0) {
    p.ShipVy += s.KeyDown - s.KeyUp;
    p.ShipVx += s.KeyRight - s.KeyLeft;
    p.ShipX += p.ShipVx;
    p.ShipY += p.ShipVy;
    p.ShipVx = Limit(p.ShipVx, -p.Speed, p.Speed);
    p.ShipVy = Limit(p.ShipVy, -p.Speed, p.Speed);
  } else if (cat >= 1) {
    p.ShipVx = Brake(p.ShipVx, cat);
    p.ShipVy = Brake(p.ShipVy, cat);
    const int32_t push = p.Speed / 2;
    p.ShipVy += push * (s.KeyDown - s.KeyUp);
    p.ShipVx += push * (s.KeyRight - s.KeyLeft);
    p.ShipVx = Limit(p.ShipVx, -p.Speed, p.Speed);
    p.ShipVy = Limit(p.ShipVy, -p.Speed, p.Speed);
    p.ShipX += p.ShipVx;
    p.ShipY += p.ShipVy;
  }
  p.ShipX = Limit(p.ShipX, 15, 285);
  p.ShipY = Limit(p.ShipY, 15, 390);
}

void cgMouseDown(Game&) {}
void cgMouseMove(Game&) {}
void cgMouseUp(Game&) {}
void Label9MouseMove(Game&) {}
