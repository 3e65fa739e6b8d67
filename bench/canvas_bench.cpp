// Canvas speed at the game's load: the memory floor of a frame and the shapes, lines and
// one-glyph texts a busy frame draws.
#include <benchmark/benchmark.h>

#include "platform/canvas.h"
#include "platform/components.h"

namespace {

// The memory floor of a frame at full load: clear the field and its two layers, each with ink on
// every row (a line down it, so each clear is a whole one), then OR the layers onto the field.
void FrameFloor(benchmark::State& state) {
  Canvas cg(300, 400), bak(300, 400), bak2(300, 400);
  for (Canvas* c : {&cg, &bak, &bak2}) {
    c->brush.color = 0;
    c->pen.color = 0;
  }
  for (auto _ : state) {
    for (Canvas* c : {&cg, &bak, &bak2}) c->Rectangle(0, 0, 300, 400);
    for (Canvas* c : {&bak, &bak2}) {
      c->MoveTo(150, 0);
      c->LineTo(150, 400);
    }
    cg.SrcPaint(0, 0, 300, 400, bak, 0, 0);
    cg.SrcPaint(0, 0, 300, 400, bak2, 0, 0);
    benchmark::DoNotOptimize(cg.Row(0));
  }
}
BENCHMARK(FrameFloor);

// 700 bullets: small filled ellipses with pens of 1 to 4 pixels.
void SmallEllipses(benchmark::State& state) {
  Canvas c(300, 400);
  c.brush.color = 0xF0FCDC;
  c.pen.color = 0x00FF00;
  for (auto _ : state) {
    for (int i = 0; i < 700; ++i) {
      const int x = (i * 37) % 300, y = (i * 53) % 400, r = 2 + i % 6;
      c.pen.width = 1 + i % 4;
      c.Ellipse(x - r, y - r, x + r, y + r);
    }
    benchmark::DoNotOptimize(c.Row(0));
  }
}
BENCHMARK(SmallEllipses);

// 1000 dots of the pickup rings and sparkles: 2 x 2 and 4 x 4 ellipses, one colour.
void Dots(benchmark::State& state) {
  Canvas c(300, 400);
  c.pen.color = c.brush.color = 0x5555FF;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      const int x = (i * 37) % 300, y = (i * 53) % 400, h = 1 + i % 2;
      c.Ellipse(x - h, y - h, x + h, y + h);
    }
    benchmark::DoNotOptimize(c.Row(0));
  }
}
BENCHMARK(Dots);

// 700 short wide lines (lightning, spokes).
void ShortWideLines(benchmark::State& state) {
  Canvas c(300, 400);
  c.pen.color = 0xFFFF00;
  for (auto _ : state) {
    for (int i = 0; i < 700; ++i) {
      const int x = (i * 37) % 300, y = (i * 53) % 400;
      c.pen.width = 2 + i % 3;
      c.MoveTo(x, y);
      c.LineTo(x + 8 - i % 17, y + 9 - i % 19);
    }
    benchmark::DoNotOptimize(c.Row(0));
  }
}
BENCHMARK(ShortWideLines);

// 700 spirits: one glyph each, clear brush, two sizes and two colours.
void OneGlyphTexts(benchmark::State& state) {
  Canvas c(300, 400);
  c.brush.style = BrushStyle::Clear;
  for (auto _ : state) {
    for (int i = 0; i < 700; ++i) {
      c.font.size = i % 5 == 0 ? 15 : 8;
      c.font.color = i % 2 ? 0xFFFFFF : 0x0000FF;
      const int x = (i * 37) % 300, y = (i * 53) % 400;
      c.TextOutCentred(x, y, "＊");
    }
    benchmark::DoNotOptimize(c.Row(0));
  }
}
BENCHMARK(OneGlyphTexts);

// The HUD's labels and gauges drawn into the client picture.
void HudRender(benchmark::State& state) {
  ComponentTable t(6);
  for (int i = 0; i < 4; ++i) {
    Component& k = t[i];
    k.kind = CompKind::Label;
    k.x = 312;
    k.y = 12 + 50 * i;
    k.w = 157;
    k.h = i == 0 ? 185 : 25;
    k.color = 0x000020;
    k.font.height = 12;
    k.font.style = fsBold;
    k.font.color = 0xFFFFFF;
    k.caption = i == 0 ? "SCORE\r 12345678\rHI-SCORE\r 20000000\rSTAGE 3\rARK 1234" : "COMBO 123";
  }
  t[4].kind = t[5].kind = CompKind::Gauge;
  t[4].x = t[5].x = 316;
  t[4].w = t[5].w = 149;
  t[4].h = t[5].h = 9;
  t[4].y = 232;
  t[5].y = 272;
  Canvas out(481, 453);
  for (auto _ : state) {
    t.Render(out);
    benchmark::DoNotOptimize(out.Row(0));
  }
}
BENCHMARK(HudRender);

}  // namespace
