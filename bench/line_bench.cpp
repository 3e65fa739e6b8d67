// Wide lines at the load of a busy frame: the streaks of 700 enemy bullets, mostly steep, some
// shallow, a few running off the field, with pens of 2 to 6 pixels.
#include <benchmark/benchmark.h>

#include <array>

#include "platform/canvas.h"

namespace {

struct Streak {
  int x0, y0, x1, y1, width;
};

// A fixed mix: lengths of 6 to 60 pixels at angles of 30 to 150 degrees (steep in the middle),
// one in twenty reaching over an edge of the field.
std::array<Streak, 770> Streaks() {
  std::array<Streak, 770> out{};
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    const int x = (i * 37) % 300, y = (i * 53) % 400, len = 6 + (i * 7) % 55;
    const int dx = (i % 5 == 0) ? len : ((i * 13) % 41 - 20) * len / 40;  // every fifth shallow
    const int dy = (i % 5 == 0) ? len / 3 : len;
    const int edge = (i % 20 == 0) ? 320 : 0;
    out[static_cast<size_t>(i)] = {x + edge, y, x + edge - dx, y - dy, 2 + i % 5};
  }
  return out;
}

void StreakLines(benchmark::State& state) {
  Canvas c(300, 400);
  const auto streaks = Streaks();
  for (auto _ : state) {
    for (const Streak& s : streaks) {
      c.pen.width = s.width;
      c.pen.color = 0x0000FF + static_cast<Color>(s.width);
      c.MoveTo(s.x0, s.y0);
      c.LineTo(s.x1, s.y1);
    }
    benchmark::DoNotOptimize(c.Row(0));
  }
}
BENCHMARK(StreakLines)->Unit(benchmark::kMicrosecond);

}  // namespace
