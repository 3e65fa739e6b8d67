// The ship's hits, its destruction, the self-destruct of the Y key and the per-frame
// invincibility countdown that brings the stage music back after the star.
#include "player/damage.h"

#include "core/numbers.h"
#include "effects/effects.h"
#include "player/bombs.h"

void DamageShip(Game& g, int channel) {
  tmy& p = g.P();
  AddClamped(p.ShipHp, -1);
  AddClamped(p.Misses, 1);
  SpawnEffect(g, p.ShipX, p.ShipY, 10);
  PlaySound(g, channel, "damage.wav");
  p.ShipInvincibleTimer = 15;
  if (p.ShipHp > 0) return;
  p.ShipHp = 0;
  p.ShipInvincibleTimer = 0;
  SpawnEffect(g, p.ShipX, p.ShipY, 11);
  LoseRun(g);
}

void LoseRun(Game& g) {
  PlaySound(g, 2, "over.wav");
  g.s.GameOver = 1;
  PlayMusic(g, "not");
}

// A last burst of score: no bomb spent, no miss counted.
void SelfDestruct(Game& g) {
  tmy& p = g.P();
  g.s.LevelBonus += 10;
  SpawnEffect(g, p.ShipX, p.ShipY, 4, "LV BONUS+10");
  PlaySound(g, 1, "baku.wav");
  BlueBomb(g);
  p.ShipHp = 0;
  p.ShipInvincibleTimer = 0;
  SpawnEffect(g, p.ShipX, p.ShipY, 11);
  LoseRun(g);
}

void UpdateInvincibility(Game& g) {
  int32_t& t = g.P().ShipInvincibleTimer;
  if (t > 1) t -= 1;
  if (t <= 15 && g.s.StarFlag == 1) {
    PlayMusic(g, g.s.StageMusic);
    g.s.StarFlag = 0;
  }
}
