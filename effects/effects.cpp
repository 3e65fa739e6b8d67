// The effect ring: SpawnEffect, and the per-frame effect phase that ages every live slot,
// draws it by its kind, runs the two ring kinds' actions and frees it when its life is over.
#include "effects/effects.h"

#include <algorithm>
#include <array>

#include "effects/effect_draw.h"

namespace {

constexpr int32_t kForever = -1;  // never freed by the loop (7, 27 and the unused kinds)
constexpr int32_t kBarrierLife = -2;

// Life N by kind: freed once t > N after the drawing.
constexpr std::array<int32_t, 36> kLife = [] {
  std::array<int32_t, 36> a{};
  a.fill(kForever);
  a[2] = 30, a[3] = 40, a[4] = 450, a[5] = 30, a[8] = kBarrierLife, a[9] = 14, a[10] = 25;
  a[11] = 15, a[12] = 15, a[13] = 15, a[14] = 40, a[15] = 30, a[16] = 30, a[17] = 20;
  a[18] = 20, a[19] = 15, a[20] = 15, a[28] = 30, a[29] = 40, a[33] = 15, a[34] = 60;
  a[35] = 14;
  return a;
}();

// The expiry test of a kind, after its drawing.
bool Expired(const Game& g, int32_t kind, int32_t age) {
  if (kind < 0 || kind >= static_cast<int32_t>(kLife.size())) return false;
  const int32_t n = kLife[static_cast<size_t>(kind)];
  if (n == kForever) return false;
  if (n != kBarrierLife) return age > n;
  const tmy& p = g.s.Player;
  const int64_t life = std::min<int64_t>(int64_t{p.Level} + p.Barrier + 30, int64_t{p.Barrier} + 60);
  return age > life;
}

void DrawKind(Fx& f, int32_t kind, const RingActions& rings) {
  switch (kind) {
    case 2: DrawExplosion(f, false); break;
    case 3: DrawHitSpark(f); break;
    case 4: DrawRisingText(f); break;
    case 5: DrawScoreText(f); break;
    case 7: DrawLightning(f, false); break;
    case 8:
      DrawBarrierRings(f);
      if (rings.barrier) rings.barrier(f.g, f.slot);
      break;
    case 9: DrawFallingSparkle(f); break;
    case 10: DrawShipSparks(f); break;
    case 11: DrawShipBurst(f); break;
    case 12: DrawZoom(f); break;
    case 13: DrawGreenBars(f); break;
    case 14: DrawShockRings(f, false); break;
    case 15: DrawStarBurst(f); break;
    case 16: DrawSpokes(f); break;
    case 17: DrawCrossFlash(f); break;
    case 18: DrawDarkCore(f); break;
    case 19: DrawSquareFlash(f); break;
    case 20: DrawXMarks(f); break;
    case 27: DrawLightning(f, true); break;
    case 28: DrawExplosion(f, true); break;
    case 29: DrawShockRings(f, true); break;
    case 33: DrawPickupRing(f); break;
    case 34:
      DrawBossRings(f);
      if (rings.boss) rings.boss(f.g, f.slot);
      break;
    case 35: DrawAbsorbSparkle(f); break;
    default: break;  // no part of the game places other kinds: aged, never drawn
  }
}

}  // namespace

void SpawnEffect(Game& g, int32_t x, int32_t y, int32_t kind, std::string_view text) {
  GameState& s = g.s;
  const auto i = static_cast<size_t>(AdvanceRing(s.EffectNext, kEffects));
  s.EffectAge[i] = 1;
  s.EffectX[i] = x;
  s.EffectY[i] = y;
  s.EffectKind[i] = kind;
  s.EffectText[i].assign(text);  // reuses the slot's buffer
}

void RunEffects(Game& g, const RingActions& rings) {
  GameState& s = g.s;
  for (int i = 0; i < kEffects; ++i) {
    const auto u = static_cast<size_t>(i);
    if (s.EffectAge[u] < 1) continue;
    s.EffectAge[u] += 1;
    const int32_t kind = s.EffectKind[u];
    Fx f{g, i, s.EffectX[u], s.EffectY[u], s.EffectAge[u]};
    DrawKind(f, kind, rings);
    // A ring's action may have spawned into this very slot; the test reads what is there now.
    if (Expired(g, kind, s.EffectAge[u])) s.EffectAge[u] = 0;
    g.bak.brush.style = BrushStyle::Solid;
  }
}
