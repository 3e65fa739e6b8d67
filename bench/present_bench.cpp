// Presenting the client picture: the whole-scale blit of a 1080-line screen beside the sharp
// scale that fills a 768-line one.
#include <benchmark/benchmark.h>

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

}  // namespace
