// The game as a player meets it: start-up to the title (the form built and created from the
// generated files), a typical frame of play in the middle of a stage, and whole seconds at the
// title and in play run by the host loop on a scripted clock, painting included.
#include <benchmark/benchmark.h>

#include <memory>

#include "frontend/form.h"
#include "game/frame.h"
#include "frontend/shop.h"
#include "game/replay.h"
#include "platform/headless.h"
#include "platform/host_loop.h"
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

// A run in stage 0 goes back to the busy middle of the stage before it leaves it.
void KeepToTheMiddle(benchmark::State& state, Game& g) {
  if (g.P().StageDistance < 950) return;
  state.PauseTiming();
  g.P().StageDistance = 600;
  state.ResumeTiming();
}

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
    KeepToTheMiddle(state, h.g);
  }
}
BENCHMARK(TypicalFrame)->Unit(benchmark::kMicrosecond);

// The host loop driving the game as the window does, its clock the game's.
struct Looped : Headless {
  ScriptedEvents src;
  HostLoop loop{src, g.ui};
  Looped() {
    BuildForm(g);
    FormCreate(g);
    loop.on.timer1 = [this] {
      io.now = src.now;
      Timer1Timer(g);
    };
    loop.on.timer2 = [this] { Timer2Timer(g); };
    loop.on.framePacing = [this] {
      io.now = src.now;
      const int32_t frames = g.s.FrameCounter;
      FramePacing(g);
      if (g.s.FrameCounter != frames) loop.Changed();
      return g.s.NextFrameTime;
    };
  }
  void RunSecond() {
    loop.RunUntil(src.now + 1000);
    io.Clear();
  }
};

// A second at the title: twenty ticks of the title's strip and texts, painted and presented.
void TitleSecond(benchmark::State& state) {
  Looped h;
  h.RunSecond();
  for (auto _ : state) h.RunSecond();
}
BENCHMARK(TitleSecond)->Unit(benchmark::kMillisecond);

// A second of play in stage 0, fire held: its frames, ticks and paints.
void PlaySecond(benchmark::State& state) {
  Looped h;
  tmy player = h.g.P();
  player.MaxHp = 9;
  BeginReplayRun(h.g, FreshReplay(player, 99, false));
  FormKeyDown(h.g, VK_Z);
  auto second = [&] {
    h.g.P().ShipHp = 9;
    h.RunSecond();
  };
  for (int i = 0; i < 5; ++i) second();
  for (auto _ : state) {
    second();
    KeepToTheMiddle(state, h.g);
  }
}
BENCHMARK(PlaySecond)->Unit(benchmark::kMillisecond);

}  // namespace
