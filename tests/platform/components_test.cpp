// Components drawn into the client picture and the mouse routed to what lies on top.
#include <gtest/gtest.h>

#include "platform/components.h"

namespace {

// Colours keep red in the low byte, so 0x0000FF is red and 0xFF0000 blue. None of the four is 0,
// the value a new canvas holds where nothing was drawn.
constexpr Color Red = 0x0000FF, Back = 0x000020, Blue = 0xFF0000, Green = 0x00FF00;

// Both ends are inclusive. The box starts inside out, so the first matching pixel sets all four
// sides; with no match x2 and y2 stay at -1.
struct Box {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
};

Box Bounds(const Canvas& c, Color col) {
  Box b;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.Pixel(x, y) == col) {
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
      }
  return b;
}

// Text is Red on Back, so Bounds can tell the ink from the background by colour alone.
Component Label(int x, int y, int w, int h, const char* caption) {
  Component k;
  k.kind = CompKind::Label;
  k.x = x;
  k.y = y;
  k.w = w;
  k.h = h;
  k.caption = caption;
  k.color = Back;
  k.font.height = 16;
  k.font.style = fsBold | fsItalic;
  k.font.color = Red;
  return k;
}

TEST(Components, LabelCentresItsCaptionOnItsBackground) {
  ComponentTable t(1);
  t[0] = Label(20, 10, 120, 40, "START");
  t[0].align = Align::Center;
  t[0].vcenter = true;
  Canvas out(200, 80);
  t.Render(out);
  const Box ink = Bounds(out, Red), back = Bounds(out, Back);
  // The last column is 20 + 120 - 1 = 139 and the last row 10 + 40 - 1 = 49.
  EXPECT_EQ(back.x1, 20);
  EXPECT_EQ(back.y1, 10);
  EXPECT_EQ(back.x2, 139);
  EXPECT_EQ(back.y2, 49);
  // With no ink found x1 would still be 1 << 30 and the gaps below would mean nothing, so stop
  // here.
  ASSERT_GE(ink.x2, 0);
  EXPECT_NEAR(ink.x1 - 20, 139 - ink.x2, 4);
  EXPECT_NEAR(ink.y1 - 10, 49 - ink.y2, 5);
  EXPECT_EQ(out.Pixel(19, 10), 0u);
}

TEST(Components, CaptionLinesWrapAndAutoSize) {
  ComponentTable t(1);
  Canvas probe(1, 1);
  probe.font = Label(0, 0, 0, 0, "").font;
  const int lh = probe.TextHeight("A");
  struct {
    const char* what;
    const char* caption;
    bool wrap;
    int width;
    int lines;
  } cases[] = {
      {"one line", "SCORE 100", false, 0, 1},
      {"carriage return breaks", "a\rb\rc", false, 0, 3},
      {"CR LF is one break", "a\r\nb", false, 0, 2},
      {"empty line kept", "a\r\rb", false, 0, 3},
      {"wraps at spaces", "aaaa bbbb cccc", true, probe.TextWidth("aaaa bbbb") + 1, 2},
      {"Japanese wraps between characters", "ヴォルマン", true, probe.TextWidth("ヴォ") + 1, 3},
      {"a word wider than the line is split", "abcdefghijkl", true, probe.TextWidth("abc") + 1, 4},
  };
  for (const auto& k : cases) {
    // Replacing the whole component drops the transparency and position the last case left behind.
    // The height of 5 has to give way to the automatic one.
    t[0] = Label(0, 0, k.width, 5, k.caption);
    t[0].autoSize = true;
    t[0].wordWrap = k.wrap;
    int w, h;
    t.Size(0, w, h);
    EXPECT_EQ(h, k.lines * lh) << k.what;
    if (!k.wrap) {
      EXPECT_GT(w, 0) << k.what;
    }
    if (k.wrap) {
      EXPECT_EQ(w, k.width) << k.what;
    }
    // Drawn lines stay inside the wrapped width.
    Canvas out(300, 200);
    t[0].transparent = true;
    // Moved off the canvas edge, so ink to the left of the label would show up instead of being
    // cut off.
    t[0].x = 10;
    t.Render(out);
    const Box ink = Bounds(out, Red);
    EXPECT_GE(ink.x1, 10) << k.what;
    if (k.wrap) {
      EXPECT_LT(ink.x2, 10 + k.width + 2) << k.what;
    }
    // The last line must really be drawn: for three lines the ink has to reach below 2 * lh.
    EXPECT_GT(ink.y2, (k.lines - 1) * lh) << k.what;
  }
}

// Japanese line breaking: a line never starts with closing punctuation, a small kana or the
// prolonged-sound mark, never ends with an opening bracket, and never splits a dash; the
// character before goes down with it. Latin words still break at spaces.
TEST(Components, WrappingKeepsJapaneseLineBreakingRules) {
  Canvas c(1, 1);
  c.font = Label(0, 0, 0, 0, "").font;
  struct Case {
    const char* what;
    const char* caption;
    const char* fits;  // the widest first line the width allows
    std::vector<std::string_view> lines;
  };
  // In the first case four characters fit, but the fifth is a full stop that may not start a line,
  // so the fourth moves down with it: three, then two. In the second both 」 and 、 are barred, so
  // the break moves back two characters.
  const Case cases[] = {
      {"full stop", "ああああ。", "ああああ", {"あああ", "あ。"}},
      {"closing bracket and comma", "あああ」、い", "あああ」", {"ああ", "あ」、い"}},
      {"small kana", "ああああっ", "ああああ", {"あああ", "あっ"}},
      {"prolonged-sound mark", "アアアアー", "アアアア", {"アアア", "アー"}},
      {"opening bracket", "あああ「い」", "あああ「", {"あああ", "「い」"}},
      {"a dash is not split", "ああ――。", "ああ―", {"ああ", "――。"}},
      {"Latin words at spaces", "aaaa bbbb。", "aaaa bb", {"aaaa", "bbbb。"}},
      {"plain Japanese between characters", "ああああい", "ああああ", {"ああああ", "い"}},
  };
  for (const Case& k : cases) {
    // The width equals that of the fits text exactly, so a line just as wide as the limit still
    // counts as fitting.
    EXPECT_EQ(WrappedLines(c, k.caption, c.TextWidth(k.fits)), k.lines) << k.what;
  }
}

TEST(Components, PanelsClipAndHideTheirChildren) {
  ComponentTable t(3);
  t[0].kind = CompKind::Panel;
  t[0].x = 10;
  t[0].y = 10;
  t[0].w = 20;
  t[0].h = 20;
  t[0].color = Blue;
  t[1] = Label(5, 5, 50, 50, "");
  t[1].parent = 0;
  t[1].color = Green;
  t[2] = Label(0, 0, 5, 5, "");  // on the form, drawn last
  t[2].color = Red;
  Canvas out(80, 80);
  t.Render(out);
  EXPECT_EQ(out.Pixel(12, 12), Blue);
  EXPECT_EQ(out.Pixel(15, 15), Green);  // child at its parent's origin + (5, 5)
  // The child would run to 64, but the panel covers 10 to 29, so (29, 29) is the last pixel it
  // shows.
  EXPECT_EQ(out.Pixel(29, 29), Green);
  EXPECT_EQ(out.Pixel(30, 30), 0u);  // clipped to the panel
  EXPECT_EQ(out.Pixel(2, 2), Red);
  int cx, cy;
  t.ClientPos(1, cx, cy);
  EXPECT_EQ(cx, 15);
  EXPECT_EQ(cy, 15);

  t[0].visible = false;
  Canvas hidden(80, 80);
  t.Render(hidden);
  EXPECT_EQ(hidden.Pixel(15, 15), 0u);
  // The child's own visible flag was not touched; Shown also looks at its parent.
  EXPECT_FALSE(t.Shown(1));
  EXPECT_EQ(hidden.Pixel(2, 2), Red);
}

TEST(Components, ImagesHoldOrStretchTheirPicture) {
  Canvas pic(2, 2);
  pic.SetPixel(0, 0, Red);
  pic.SetPixel(1, 1, Blue);
  Canvas other(1, 1);
  other.Fill(Green);
  ComponentTable t(1);
  t[0].kind = CompKind::Image;
  t[0].x = 4;
  t[0].y = 4;
  t[0].w = 10;
  t[0].h = 10;
  t[0].picture = pic;
  Canvas held(20, 20);
  t.Render(held);
  EXPECT_EQ(held.Pixel(4, 4), Red);
  EXPECT_EQ(held.Pixel(5, 5), Blue);
  EXPECT_EQ(held.Pixel(13, 13), 0u);
  t[0].stretch = true;
  Canvas stretched(20, 20);
  t.Render(stretched);
  // Stretched from 2 to 10 pixels, each picture pixel covers 5 x 5: red up to 8, blue from 9 to
  // 13.
  EXPECT_EQ(stretched.Pixel(8, 8), Red);
  EXPECT_EQ(stretched.Pixel(13, 13), Blue);
  EXPECT_EQ(stretched.Pixel(14, 14), 0u);
  t[0].view = &other;  // a view takes the place of the picture
  Canvas viewed(20, 20);
  t.Render(viewed);
  // Stretch is still on, so the single green pixel of the view fills the box to its last corner.
  EXPECT_EQ(viewed.Pixel(13, 13), Green);
}

TEST(Components, RoundedFrameAndGauge) {
  ComponentTable t(2);
  t[0].kind = CompKind::Shape;
  t[0].w = 173;
  t[0].h = 149;
  t[0].rounded = true;
  t[0].color = Back;
  t[0].penColor = 0x0000B5;
  t[0].penWidth = 3;
  t[1].kind = CompKind::Gauge;
  t[1].x = 200;
  t[1].w = 100;
  t[1].h = 9;
  t[1].maxValue = 200;
  t[1].progress = 60;
  Canvas out(320, 160);
  t.Render(out);
  EXPECT_EQ(out.Pixel(0, 0), 0u);  // rounded corner
  EXPECT_EQ(out.Pixel(0, 74), 0x0000B5u);
  // The pen of 3 lies wholly inside the bounds: columns 0 to 2 are frame, column 3 is already
  // fill.
  EXPECT_EQ(out.Pixel(2, 74), 0x0000B5u);
  EXPECT_EQ(out.Pixel(3, 74), Back);
  EXPECT_EQ(out.Pixel(172, 74), 0x0000B5u);
  EXPECT_EQ(out.Pixel(173, 74), 0u);
  EXPECT_EQ(out.Pixel(86, 148), 0x0000B5u);
  EXPECT_EQ(out.Pixel(86, 74), Back);

  struct {
    // bar is the filled width in pixels: 100 * 60 / 200 = 30. Progress is held between 0 and max,
    // and a max of 0 gives an empty bar.
    int max, progress, bar;
  } gauges[] = {{200, 60, 30}, {200, 0, 0}, {200, 500, 100}, {200, -5, 0}, {0, 10, 0}};
  for (const auto& g : gauges) {
    t[1].maxValue = g.max;
    t[1].progress = g.progress;
    Canvas gc(320, 160);
    t.Render(gc);
    EXPECT_EQ(gc.Pixel(200 + g.bar, 4), g.bar == 100 ? 0u : 0x000066u) << g.max << "/" << g.progress;
    if (g.bar > 0) {
      EXPECT_EQ(gc.Pixel(200 + g.bar - 1, 4), 0x0000FFu) << g.max << "/" << g.progress;
    }
  }
}

TEST(Components, MouseGoesToTheTopmostComponent) {
  ComponentTable t(4);
  t[0] = Label(10, 10, 50, 20, "START");
  int clicks = 0;
  t[0].onClick = [&] { ++clicks; };
  t[1] = Label(100, 10, 50, 20, "deco");  // no handler
  t[2].kind = CompKind::Panel;            // covers the first label when shown
  t[2].x = 0;
  t[2].y = 0;
  t[2].w = 80;
  t[2].h = 80;
  t[2].visible = false;
  t[3] = Label(70, 0, 40, 10, "child");  // reaches outside its panel
  t[3].parent = 2;
  t[3].onMouseDown = [] {};
  // A hit needs a handler: index 0 has only onClick and index 3 only onMouseDown, and either is
  // enough.
  EXPECT_EQ(t.HitTest(15, 15), 0);
  EXPECT_EQ(t.HitTest(59, 29), 0);
  EXPECT_EQ(t.HitTest(60, 15), -1);
  EXPECT_EQ(t.HitTest(120, 15), -1);
  EXPECT_EQ(t.HitTest(75, 5), -1);  // the child is hidden with its panel
  t[2].visible = true;
  EXPECT_EQ(t.HitTest(15, 15), -1);  // the panel keeps the click
  EXPECT_EQ(t.HitTest(75, 5), 3);
  EXPECT_EQ(t.HitTest(85, 5), -1);  // the part of the child outside its panel does not show
  EXPECT_EQ(t.Find("nothing"), -1);
}

}  // namespace
