// Presenting the client picture: the whole-scale blit of a 1080-line screen beside the sharp
// scale that fills a 768-line one, and the boxes a paint presents most, the title strip and
// the play field, at both, also after a sleep as in the game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/sdl_host.h"
#include "platform/sharp_scale.h"

namespace {

Canvas Picture() {
  Canvas c(481, 453);
  for (int y = 0; y < 453; ++y)
    for (int x = 0; x < 481; ++x) c.SetPixel(x, y, static_cast<Color>(x * 7919 + y * 104729) & 0xFFFFFF);
  return c;
}

void PresentWholeScale1080(benchmark::State& state) {
  const Canvas c = Picture();
  const ClientView v = ClientView::Fit(1920, 1080, 481, 453);
  std::vector<uint32_t> out(1920 * 1080);
  for (auto _ : state) {
    BlitScaled(c, v, out.data(), 1920, 1080, 1920, true, 0xFF000000);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(PresentWholeScale1080);

void PresentSharp768(benchmark::State& state) {
  const Canvas c = Picture();
  const ClientView v = ClientView::Fit(1024, 768, 481, 453);
  std::vector<uint32_t> out(1024 * 768);
  SharpScaler sharp;
  for (auto _ : state) {
    sharp.Draw(c, v, out.data(), 1024, 768, 1024, true, 0xFF000000);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(PresentSharp768);

// One box into a window surface at scale 2 (a 1280 × 1024 screen) or 3 (2560 × 1440). The
// surfaces written take turns, 64 MB of them, so each is out of the cache as in the game,
// where 50 ms and the X server's read pass between two presents.
void PresentBox(benchmark::State& state, Rect box, int scale) {
  const Canvas c = Picture();
  const int w = scale == 2 ? 1280 : 2560, h = scale == 2 ? 1024 : 1440;
  const ClientView v = ClientView::Fit(w, h, 481, 453);
  const size_t pixels = static_cast<size_t>(w) * h;
  std::vector<std::vector<uint32_t>> surfaces((64u << 20) / (pixels * 4) + 1,
                                              std::vector<uint32_t>(pixels));
  size_t i = 0;
  for (auto _ : state) {
    BlitBox(c, v, box, surfaces[i].data(), w, true, 0xFF000000);
    benchmark::DoNotOptimize(surfaces[i].data());
    i = (i + 1) % surfaces.size();
  }
}
BENCHMARK_CAPTURE(PresentBox, TitleStripScale2, Rect{0, 0, 169, 453}, 2);
BENCHMARK_CAPTURE(PresentBox, TitleStripScale3, Rect{0, 0, 169, 453}, 3);
BENCHMARK_CAPTURE(PresentBox, PlayFieldScale2, Rect{0, 0, 300, 400}, 2);
BENCHMARK_CAPTURE(PresentBox, PlayFieldScale3, Rect{0, 0, 300, 400}, 3);

// The same boxes at scale 2 after 50 ms asleep between two presents, as in the game: on a
// shared machine the caches hold other work by then, and the box costs several times the
// figure above (the sleep is not timed).
void PresentBoxAfterSleep(benchmark::State& state, Rect box) {
  const Canvas c = Picture();
  const ClientView v = ClientView::Fit(1280, 1024, 481, 453);
  std::vector<uint32_t> surface(1280 * 1024);
  for (auto _ : state) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    state.ResumeTiming();
    BlitBox(c, v, box, surface.data(), 1280, true, 0xFF000000);
    benchmark::DoNotOptimize(surface.data());
  }
}
BENCHMARK_CAPTURE(PresentBoxAfterSleep, TitleStripScale2, Rect{0, 0, 169, 453})
    ->Iterations(40)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PresentBoxAfterSleep, PlayFieldScale2, Rect{0, 0, 300, 400})
    ->Iterations(40)->Unit(benchmark::kMicrosecond);

// The same boxes at the sharp fill of a 768-line screen: each box widened by the blend.
void PresentSharpBox768(benchmark::State& state, Rect box) {
  const Canvas c = Picture();
  const ClientView v = ClientView::Fit(1024, 768, 481, 453);
  std::vector<uint32_t> out(1024 * 768);
  SharpScaler sharp;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sharp.DrawBox(c, v, box, out.data(), 1024, 768, 1024, true, 0xFF000000));
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK_CAPTURE(PresentSharpBox768, TitleStrip, Rect{0, 0, 169, 453});
BENCHMARK_CAPTURE(PresentSharpBox768, PlayField, Rect{0, 0, 300, 400});

}  // namespace
