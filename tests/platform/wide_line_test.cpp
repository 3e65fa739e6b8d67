// Wide lines against a plain rasteriser: a round dot stamped pixel by pixel at every step of
// the line's walk, end point included, inside the clip. The canvas gathers the dots' union per
// row and paints rows in groups; these scenes aim at the edges of that: steep and shallow
// lines, lines running into or out of the clip on any side, rows cut by the clip, every small
// width and a few big ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/canvas.h"

namespace {

// The pen dot's row dy (from -(w / 2) to (w - 1) / 2), as columns [x0, x1] from its centre.
void DotRow(int w, int dy, int& x0, int& x1) {
  const double off = (w % 2 == 0) ? 0.5 : 0.0;
  const double r = w / 2.0, fy = dy + off;
  const double hx = std::sqrt(std::max(0.0, r * r - fy * fy));
  x0 = static_cast<int>(std::ceil(-hx - off));
  x1 = static_cast<int>(std::floor(hx - off));
}

void StampDot(Canvas& c, int cx, int cy, int w) {
  const Rect& clip = c.Clip();
  for (int dy = -(w / 2); dy <= (w - 1) / 2; ++dy) {
    int x0, x1;
    DotRow(w, dy, x0, x1);
    const int y = cy + dy;
    if (y < clip.y1 || y >= clip.y2) continue;
    for (int x = std::max(cx + x0, clip.x1); x <= std::min(cx + x1, clip.x2 - 1); ++x)
      c.SetPixel(x, y, c.pen.color);
  }
}

// The line's steps: the all-octant Bresenham walk from the pen position to (x1, y1).
void ReferenceLine(Canvas& c, int x1, int y1) {
  int x = c.penX, y = c.penY;
  const int dx = std::abs(x1 - x), dy = std::abs(y1 - y);
  const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
  for (int err = dx - dy;; ) {
    StampDot(c, x, y, c.pen.width);
    if (x == x1 && y == y1) break;
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
  c.MoveTo(x1, y1);
}

// A small fixed generator, so the scenes are the same on every machine.
struct Mix {
  uint64_t s;
  uint32_t Next() {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(s >> 33);
  }
  int In(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
};

struct Scene {
  const char* what;
  int minWidth, maxWidth;
  int reach;    // end points up to this far outside the surface
  int maxLen;   // 0: end points anywhere; else the second end within this of the first
  bool clipped;
};

TEST(WideLines, MatchDotsStampedAtEveryStep) {
  const Scene scenes[] = {
      {"short strokes of the common widths", 2, 8, 6, 14, false},
      {"long lines across the surface", 2, 8, 10, 0, false},
      {"lines reaching far outside", 2, 12, 90, 0, false},
      {"lines cut by a clip on every side", 2, 9, 12, 0, true},
      {"short strokes at a clip's edges", 2, 16, 4, 20, true},
      {"wide pens", 17, 60, 40, 30, true},
      {"the widest pen", 255, 255, 300, 12, false},
  };
  Mix m{7};
  for (const Scene& sc : scenes) {
    Canvas got(53, 41), want(53, 41);
    for (int i = 0; i < 300; ++i) {
      Rect clip{0, 0, got.Width(), got.Height()};
      if (sc.clipped)
        clip = {m.In(-2, 20), m.In(-2, 15), m.In(25, got.Width() + 2), m.In(20, got.Height() + 2)};
      const int width = m.In(sc.minWidth, sc.maxWidth);
      const Color color = m.Next() & 0xFFFFFF;
      const int x0 = m.In(-sc.reach, got.Width() + sc.reach);
      const int y0 = m.In(-sc.reach, got.Height() + sc.reach);
      int x1 = m.In(-sc.reach, got.Width() + sc.reach), y1 = m.In(-sc.reach, got.Height() + sc.reach);
      if (sc.maxLen > 0) {
        x1 = x0 + m.In(-sc.maxLen, sc.maxLen);
        y1 = y0 + m.In(-sc.maxLen, sc.maxLen);
      }
      for (Canvas* c : {&got, &want}) {
        c->SetClip(clip);
        c->pen.width = width;
        c->pen.color = color;
        c->MoveTo(x0, y0);
      }
      got.LineTo(x1, y1);
      ReferenceLine(want, x1, y1);
      bool same = true;
      for (int y = 0; y < got.Height() && same; ++y)
        same = std::equal(got.Row(y), got.Row(y) + got.Width(), want.Row(y));
      ASSERT_TRUE(same) << sc.what << ": width " << width << " from (" << x0 << ", " << y0
                        << ") to (" << x1 << ", " << y1 << "), clip " << clip.x1 << " " << clip.y1
                        << " " << clip.x2 << " " << clip.y2;
    }
  }
}

// Lines of up to 120 steps are painted from spans kept per line shape, in a ring that new
// shapes write over from the oldest on. Long lines of many shapes turn the ring several times,
// and the first shapes are drawn again afterwards: each must still match the stamped dots.
TEST(WideLines, KeptShapesMatchAfterTheirSpansAreWrittenOver) {
  Mix m{11};
  Canvas got(200, 260), want(200, 260);
  struct Line {
    int width, x0, y0, dx, dy;
  };
  std::vector<Line> lines;
  for (int i = 0; i < 2400; ++i) {
    const int dy = m.In(60, 120) * (m.Next() % 2 ? 1 : -1);
    lines.push_back({m.In(2, 8), m.In(-20, 220), m.In(-20, 280), m.In(-120, 120), dy});
  }
  lines.insert(lines.end(), lines.begin(), lines.begin() + 200);
  for (const Line& l : lines) {
    const Color color = m.Next() & 0xFFFFFF;
    for (Canvas* c : {&got, &want}) {
      c->pen.width = l.width;
      c->pen.color = color;
      c->MoveTo(l.x0, l.y0);
    }
    got.LineTo(l.x0 + l.dx, l.y0 + l.dy);
    ReferenceLine(want, l.x0 + l.dx, l.y0 + l.dy);
    bool same = true;
    for (int y = 0; y < got.Height() && same; ++y)
      same = std::equal(got.Row(y), got.Row(y) + got.Width(), want.Row(y));
    ASSERT_TRUE(same) << "width " << l.width << " from (" << l.x0 << ", " << l.y0 << ") by ("
                      << l.dx << ", " << l.dy << ")";
  }
}

// Columns are worked in bands on very wide surfaces; lines crossing from one to the next.
TEST(WideLines, CrossBandsOfAVeryWideSurface) {
  struct Line {
    int width, x0, y0, x1, y1;
  } const lines[] = {
      {3, 29990, 0, 30010, 9},  {6, 30010, 9, 29980, 1},  {40, 29900, -5, 30100, 14},
      {2, 10, 4, 39990, 5},     {9, 59990, 2, 60010, 7},  {255, 30000, 5, 30001, 5},
  };
  for (const Line& l : lines) {
    Canvas got(60005, 10), want(60005, 10);
    for (Canvas* c : {&got, &want}) {
      c->pen.width = l.width;
      c->pen.color = 0x00C0FF;
      c->MoveTo(l.x0, l.y0);
    }
    got.LineTo(l.x1, l.y1);
    ReferenceLine(want, l.x1, l.y1);
    bool same = true;
    for (int y = 0; y < got.Height() && same; ++y)
      same = std::equal(got.Row(y), got.Row(y) + got.Width(), want.Row(y));
    EXPECT_TRUE(same) << "width " << l.width << " from (" << l.x0 << ", " << l.y0 << ") to ("
                      << l.x1 << ", " << l.y1 << ")";
  }
}

}  // namespace
