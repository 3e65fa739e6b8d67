// The game as a player meets it: start-up to the title (the form built and created from the
// generated files), and a typical frame of play in the middle of a stage.
#include <benchmark/benchmark.h>

#include <memory>

#include "frontend/form.h"
#include "game/frame.h"
#include "game/replay.h"
#include "platform/headless.h"
#include "player/controls.h"

#ifndef VORMAN_BUILD_DIR
#define VORMAN_BUILD_DIR "."
#endif

namespace {

struct Headless {
  RecordingServices io;
  std::unique_ptr<Game> owner = std::make_unique<Game>();
  Game& g = *owner;
  Headless() {
    g.io = &io;
    g.dataDir = g.userDir = VORMAN_BUILD_DIR "/";
  }
};

void StartUpToTitle(benchmark::State& state) {
  for (auto _ : state) {
    Headless h;
    BuildForm(h.g);
    FormCreate(h.g);
    benchmark::DoNotOptimize(h.g[C::start_box].visible);
  }
}
BENCHMARK(StartUpToTitle)->Unit(benchmark::kMillisecond);

// Stage 0 some 600 frames in, fire held, the ship weaving: enemies, bullets, spirits, effects.
void TypicalFrame(benchmark::State& state) {
  Headless h;
  BuildForm(h.g);
  FormCreate(h.g);
  tmy player = h.g.P();
  player.MaxHp = 9;
  BeginReplayRun(h.g, FreshReplay(player, 99, false));
  FormKeyDown(h.g, VK_Z);
  int64_t frame = 0;
  auto step = [&] {
    if (frame % 60 == 0) FormKeyDown(h.g, VK_LEFT), FormKeyUp(h.g, VK_RIGHT);
    if (frame % 60 == 30) FormKeyDown(h.g, VK_RIGHT), FormKeyUp(h.g, VK_LEFT);
    h.g.P().ShipHp = 9;
    UpdateHud(h.g);
    h.io.Clear();
    ++frame;
  };
  while (frame < 600) step();
  for (auto _ : state) {
    step();
    if (h.g.P().StageDistance >= 950) {  // keep to the busy middle of the stage
      state.PauseTiming();
      h.g.P().StageDistance = 600;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(TypicalFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
