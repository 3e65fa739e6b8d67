// The effect phase with all 500 slots live, spread over every kind the game places.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "core/game.h"
#include "effects/effects.h"
#include "platform/headless.h"
#include "player/bombs.h"

namespace {

constexpr std::array<int, 26> kKinds{2,  3,  4,  5,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                     16, 17, 18, 19, 20, 27, 28, 29, 33, 34, 35, 4,  5};

void BM_UpdateEffectsFullRing(benchmark::State& state) {
  RecordingServices io;
  auto game = std::make_unique<Game>();
  Game& g = *game;
  g.io = &io;
  g.s.rng.Seed(7);
  g.s.Player.ShipX = 150;
  g.s.Player.ShipY = 390;
  g.s.Player.ShipInvincibleTimer = 0;  // boss rings do not end the run
  for (int i = 0; i < kEffects; ++i) {
    const int kind = kKinds[static_cast<size_t>(i) % kKinds.size()];
    SpawnEffect(g, 20 + (i * 37) % 260, 20 + (i * 53) % 360, kind,
                kind == 4 ? "ショットアップ" : "12800p.");
    g.s.EffectAge[static_cast<size_t>(g.s.EffectNext)] = 1 + i % 12;
  }
  for (auto _ : state) {
    UpdateEffects(g);
    // Keep every slot live and young so each frame draws all 500.
    for (int i = 0; i < kEffects; ++i) {
      int32_t& age = g.s.EffectAge[static_cast<size_t>(i)];
      if (age == 0 || age > 13) age = 1;
    }
    io.repaints = 0;
    benchmark::DoNotOptimize(g.bak.Row(0));
  }
}
BENCHMARK(BM_UpdateEffectsFullRing)->Unit(benchmark::kMicrosecond);

}  // namespace
