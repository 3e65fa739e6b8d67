// The core's share of a frame with the field full of spirits (700 glyphs, the text-heavy case):
// the spirit block alone, and a whole HUD update and frame around it.
#include <benchmark/benchmark.h>

#include "game/frame.h"
#include "platform/headless.h"
#include "scoring/pickups.h"

namespace {

struct BenchGame {
  RecordingServices io;
  Game g;
  BenchGame() {
    g.io = &io;
    g.s.rng.Seed(3);
    g[C::start_box].visible = false;
    g.P().ShipX = 150;
    g.P().ShipY = 300;
    g.P().ShipInvincibleTimer = 0;  // nothing is collected: the field stays full
    g.P().LevelUpStep = 1;
    g.P().StageDistance = 50;
    for (int i = 0; i < kSpirits; ++i)
      SpawnSpirit(g, (i * 37) % 300, (i * 11) % 400, i % 40, i % 9 == 0);
  }
  // Spirits that fell off come back at the top, so every frame draws 700.
  void Refill() {
    for (int i = 0; i < kSpirits; ++i) {
      te& sp = g.s.SpiritTable[i];
      if (sp.Age == 0 || sp.Age > 8) {
        sp.Age = 1;
        sp.Y = sp.Y % 400;
      }
    }
    g.P().StageDistance = 50;
  }
};

void BM_Spirits700(benchmark::State& state) {
  BenchGame b;
  for (auto _ : state) {
    UpdateSpirits(b.g);
    b.Refill();
  }
}
BENCHMARK(BM_Spirits700);

void BM_HudAndFrame700(benchmark::State& state) {
  BenchGame b;
  for (auto _ : state) {
    UpdateHud(b.g);
    b.Refill();
  }
}
BENCHMARK(BM_HudAndFrame700);

}  // namespace
