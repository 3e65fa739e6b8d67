// Canvas copy speed: the stage-start zoom (a field stretched onto itself, every step of its
// approach), the layers ORed onto the field and the score texts a busy frame writes.
#include <benchmark/benchmark.h>

#include "platform/canvas.h"

namespace {

// The zoom of the stage start: the middle of the field blown up onto the whole field.
void ZoomOntoItself(benchmark::State& state) {
  Canvas cg(300, 400);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 300; ++x) cg.SetPixel(x, y, static_cast<Color>(x * 7919 + y * 104729) & 0xFFFFFF);
  int t = 1;
  for (auto _ : state) {
    const int e = 150 - 10 * t;
    cg.StretchCopy({0, 0, 300, 400}, cg, {e, e, 300 - e, 400 - e});
    t = t % 15 + 1;
    benchmark::DoNotOptimize(cg.Row(0));
  }
}
BENCHMARK(ZoomOntoItself);

// Score popups and rising texts: a few characters each, bold, sizes 10 to 30.
void ScoreTexts(benchmark::State& state) {
  Canvas c(300, 400);
  c.brush.style = BrushStyle::Clear;
  c.font.style = fsBold;
  for (auto _ : state) {
    for (int i = 0; i < 60; ++i) {
      c.font.size = i % 3 == 0 ? 10 : 18 + i % 4 * 4;
      c.font.color = 0xF0ECE6 - static_cast<Color>(i);
      c.TextOut((i * 37) % 280, (i * 53) % 380, i % 2 ? "12800p." : "エナジー+3");
    }
    benchmark::DoNotOptimize(c.Row(0));
  }
}
BENCHMARK(ScoreTexts);

// The two layers ORed onto the field, as every frame ends.
void LayersOntoField(benchmark::State& state) {
  Canvas cg(300, 400), bak(300, 400), bak2(300, 400);
  bak.Fill(0x102030);
  bak2.Fill(0x010203);
  for (auto _ : state) {
    cg.SrcPaint(0, 0, 300, 400, bak, 0, 0);
    cg.SrcPaint(0, 0, 300, 400, bak2, 0, 0);
    benchmark::DoNotOptimize(cg.Row(0));
  }
}
BENCHMARK(LayersOntoField);

}  // namespace
