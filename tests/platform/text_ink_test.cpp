// Text ink against the cached glyph masks: every mask pixel and nothing else, cut at each edge
// of the clip and of the surface.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/canvas.h"
#include "platform/fonts.h"

namespace {

constexpr Color Ink = 0x00FF00, Ground = 0x102030;

// The text drawn straight from the masks, one pixel at a time.
void DrawFromMasks(Canvas& c, int x, int y, std::string_view utf8) {
  GlyphCache& cache = GlyphCache::Shared();
  const int f = cache.FontFor(c.font);
  const Rect& clip = c.Clip();
  for (size_t i = 0; i < utf8.size();) {
    const char32_t ch = NextCodepoint(utf8, i);
    if (ch < 0x20) continue;
    const Glyph* g = cache.Get(f, ch);
    const uint8_t* mask = cache.Mask(*g);
    for (int r = 0; r < g->h; ++r)
      for (int k = 0; k < g->w; ++k) {
        const int px = x + g->ox + k, py = y + g->oy + r;
        if (mask[r * g->w + k] && px >= clip.x1 && px < clip.x2 && py >= clip.y1 && py < clip.y2)
          c.SetPixel(px, py, Ink);
      }
    x += g->advance;
  }
}

// TextOut on a w x 50 surface with this font and clip matches the masks drawn by hand.
bool InksAsItsMasks(int w, const FontState& font, const Rect& clip, int x, int y, std::string_view text) {
  Canvas drawn(w, 50), expected(w, 50);
  for (Canvas* c : {&drawn, &expected}) {
    c->Fill(Ground);
    c->font = font;
    c->font.color = Ink;
    c->brush.style = BrushStyle::Clear;
    c->SetClip(clip);
  }
  drawn.TextOut(x, y, text);
  DrawFromMasks(expected, x, y, text);
  for (int py = 0; py < 50; ++py)
    for (int px = 0; px < w; ++px)
      if (drawn.Pixel(px, py) != expected.Pixel(px, py)) return false;
  return true;
}

TEST(TextInk, GlyphsDrawExactlyTheirMasksUnderEveryClip) {
  struct Font {
    int size;
    uint8_t style;
  };
  const Font fonts[] = {{8, fsNone}, {15, fsNone}, {10, fsBold}, {30, fsItalic}};
  const std::string_view texts[] = {"＊", "12800p.", "ショットUP", "Wg|", "LV BONUS+10"};
  const Rect clips[] = {{0, 0, 120, 50}, {13, 7, 61, 29}, {0, 20, 120, 21}, {40, 0, 41, 50}};
  const int spots[][2] = {{3, 2}, {-9, -6}, {90, 35}, {30, 15}};
  Canvas probe(1, 1);
  if (GlyphCache::Shared().FontFor(probe.font) < 0) GTEST_SKIP() << "no Japanese font installed";
  for (const Font& f : fonts)
    for (std::string_view text : texts)
      for (const Rect& clip : clips)
        for (const auto& at : spots) {
          FontState font;
          font.size = f.size;
          font.style = f.style;
          EXPECT_TRUE(InksAsItsMasks(120, font, clip, at[0], at[1], text))
              << text << " size " << f.size << " at " << at[0] << "," << at[1]
              << " clip " << clip.x1 << "," << clip.y1 << "," << clip.x2 << "," << clip.y2;
        }
}

// A glyph whose box just fits the clip draws whole; one pixel further it is cut. Each edge of
// the clip is met both ways, on surfaces of two widths in turn (glyphs keep pixel offsets
// laid out for one width).
TEST(TextInk, GlyphsAtTheClipEdgesAreCutExactly) {
  FontState font;
  font.size = 15;
  GlyphCache& cache = GlyphCache::Shared();
  const int f = cache.FontFor(font);
  if (f < 0) GTEST_SKIP() << "no Japanese font installed";
  const Rect clip{20, 10, 60, 40};
  for (std::string_view text : {"＊", "W", "g"}) {
    size_t i = 0;
    const Glyph& g = *cache.Get(f, NextCodepoint(text, i));
    const int left = clip.x1 - g.ox, right = clip.x2 - g.ox - g.w;  // box on the left / right edge
    const int top = clip.y1 - g.oy, bottom = clip.y2 - g.oy - g.h;
    const int spots[][2] = {{left, top},     {left - 1, top},    {left, top - 1},
                            {right, bottom}, {right + 1, bottom}, {right, bottom + 1},
                            {left, bottom},  {right, top},        {left - 1, bottom + 1}};
    for (const auto& at : spots)
      for (int width : {80, 97})
        EXPECT_TRUE(InksAsItsMasks(width, font, clip, at[0], at[1], text))
            << text << " at " << at[0] << "," << at[1] << " width " << width;
  }
}

}  // namespace
