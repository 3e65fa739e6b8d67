// Shapes, shading and soft light on the floating-point Image of the content pictures.
#include "content/draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "content/det_math.h"

namespace {
// Paints filled shapes, lit spheres, soft light and small text into a floating-point RGB image,
// then packs the result into a Canvas with 8 bits per channel. The round shapes and the lines scan
// a bounding box padded by a pixel and test each pixel's centre, at +0.5, so edges are hard,
// without partial coverage. Colours may pass 1 while light is added up, since clamping waits until
// ToCanvas. Later calls draw over or add to earlier ones, so call order decides the picture.
constexpr float kDegrees = 3.14159265f / 180.0f;
// Clamping comes before scaling so that a channel above 1 saturates instead of spilling into the
// neighbouring byte; 0.5 gives 127.5, which rounds to 128.
uint32_t Channel(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Rgb Scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Canvas Image::ToCanvas() const {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb p = Get(x, y);
      // Red goes in the low byte: (1, 0.5, 0) becomes 0x0080FF.
      c.SetPixel(x, y, Channel(p.r) | (Channel(p.g) << 8) | (Channel(p.b) << 16));
    }
  return c;
}

void FillEllipse(Image& im, float cx, float cy, float rx, float ry, Rgb c) {
  if (rx <= 0 || ry <= 0) return;
  // The casts truncate toward zero, so the extra pixel on each side keeps the box wide enough.
  for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
    for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) im.Set(x, y, c);
    }
}

void FillRing(Image& im, float cx, float cy, float r0, float r1, Rgb c) {
  for (int y = static_cast<int>(cy - r1) - 1; y <= static_cast<int>(cy + r1) + 1; ++y)
    for (int x = static_cast<int>(cx - r1) - 1; x <= static_cast<int>(cx + r1) + 1; ++x) {
      const float d = DetHypot(x + 0.5f - cx, y + 0.5f - cy);
      if (d >= r0 && d <= r1) im.Set(x, y, c);
    }
}

// Even-odd fill: a pixel is inside when a ray to its right crosses an odd number of edges, so
// doubly covered areas of a self-crossing outline stay empty.
void FillPolygon(Image& im, const std::vector<Pt>& pts, Rgb c) {
  const size_t n = pts.size();
  if (n < 3) return;
  float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
  for (const Pt& p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  const int ya = std::max(0, static_cast<int>(y0) - 1), yb = std::min(im.h - 1, static_cast<int>(y1) + 1);
  const int xa = std::max(0, static_cast<int>(x0) - 1), xb = std::min(im.w - 1, static_cast<int>(x1) + 1);
  for (int y = ya; y <= yb; ++y) {
    const float py = y + 0.5f;
    for (int x = xa; x <= xb; ++x) {
      const float px = x + 0.5f;
      bool in = false;
      for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Pt a = pts[i], b = pts[j];
        // The strict comparison counts a vertex lying exactly on the ray's height for one of two
        // edges passing through it, not both. Horizontal edges fail it, which also keeps the
        // division away from zero.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
      }
      if (in) im.Set(x, y, c);
    }
  }
}

// Covers every pixel the rectangle touches, not just those whose centre is inside: x from 1.2 to
// 3.1 fills columns 1, 2 and 3.
void FillRect(Image& im, float x0, float y0, float x1, float y1, Rgb c) {
  for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y)
    for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) im.Set(x, y, c);
}

void Line(Image& im, float x0, float y0, float x1, float y1, float width, Rgb c) {
  const float r = width / 2;
  const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  const int xa = static_cast<int>(std::min(x0, x1) - r) - 1, xb = static_cast<int>(std::max(x0, x1) + r) + 1;
  const int ya = static_cast<int>(std::min(y0, y1) - r) - 1, yb = static_cast<int>(std::max(y0, y1) + r) + 1;
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // Nearest point on the segment as a fraction of its length; the clamp gives round ends, and
      // a zero-length line becomes a dot. For (0,0) to (10,0), a centre at x 12.5 gives 1.25,
      // clamped to 1.
      const float t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f) : 0;
      if (DetHypot(px - x0 - t * dx, py - y0 - t * dy) <= r) im.Set(x, y, c);
    }
}

void Sphere(Image& im, float cx, float cy, float r, Rgb base) {
  // Points up and to the left, toward the viewer; y grows downward.
  const float lx = -0.5f, ly = -0.6f, lz = 0.62f;
  for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
    for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
      const float nx = (x + 0.5f - cx) / r, ny = (y + 0.5f - cy) / r, d2 = nx * nx + ny * ny;
      if (d2 > 1.0f) continue;
      const float nz = std::sqrt(1.0f - d2);
      const float lambert = std::max(0.0f, nx * lx + ny * ly + nz * lz);
      // The high power keeps the highlight small: a lambert of 0.9 gives about 0.28, 0.5 almost
      // nothing.
      const float shine = DetPow(std::max(0.0f, lambert), 12.0f);
      const Rgb lit = Scale(base, 0.35f + 0.75f * lambert);
      im.Set(x, y, Mix(lit, Hex(0xFFFFFF), shine * 0.8f));
    }
}

void FillStar(Image& im, float cx, float cy, float outer, float inner, int n, float turn, Rgb c) {
  std::vector<Pt> pts;
  for (int i = 0; i < 2 * n; ++i) {
    // Points alternate outer and inner, 180/n degrees apart; −90 puts the first tip straight up
    // when turn is 0.
    const float a = (turn - 90.0f + 180.0f * i / n) * kDegrees;
    const float r = i % 2 ? inner : outer;
    pts.push_back({cx + r * DetCos(a), cy + r * DetSin(a)});
  }
  FillPolygon(im, pts, c);
}

void Outline(Image& im, Rgb c) {
  // Neighbours are read from a copy, otherwise fresh outline pixels would count as lit and the
  // outline would spread.
  const Image src = im;
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      if (src.Lit(x, y)) continue;
      if (src.Lit(x - 1, y) || src.Lit(x + 1, y) || src.Lit(x, y - 1) || src.Lit(x, y + 1)) im.Set(x, y, c);
    }
}

void MirrorLeftToRight(Image& im) {
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w / 2; ++x) im.Set(im.w - 1 - x, y, im.Get(x, y));
}

void VerticalGradient(Image& im, Rgb top, Rgb bottom) {
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) im.Set(x, y, Mix(top, bottom, im.h > 1 ? static_cast<float>(y) / (im.h - 1) : 0));
}

void Blur(Image& im, int radius, int passes) {
  std::vector<Rgb> tmp(im.px.size());
  for (int p = 0; p < passes; ++p)
    for (int axis = 0; axis < 2; ++axis) {
      for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
          Rgb sum;
          for (int k = -radius; k <= radius; ++k) {
            // Border pixels repeat past the edge, so the fixed divisor doesn't darken the rim.
            const Rgb v = axis == 0 ? im.Get(std::clamp(x + k, 0, im.w - 1), y) : im.Get(x, std::clamp(y + k, 0, im.h - 1));
            sum = {sum.r + v.r, sum.g + v.g, sum.b + v.b};
          }
          tmp[static_cast<size_t>(y) * im.w + x] = Scale(sum, 1.0f / (2 * radius + 1));
        }
      // Copied back only after the whole axis is done, so no sum mixes in already blurred pixels;
      // the vertical pass then works on the horizontal result.
      im.px = tmp;
    }
}

void AddImage(Image& dst, const Image& src, float k) {
  for (int y = 0; y < std::min(dst.h, src.h); ++y)
    for (int x = 0; x < std::min(dst.w, src.w); ++x) dst.Add(x, y, src.Get(x, y), k);
}

void SoftDisk(Image& im, float cx, float cy, float r, Rgb c, float strength) {
  for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
    for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
      const float d = DetHypot(x + 0.5f - cx, y + 0.5f - cy) / r;
      // Squared falloff: a quarter of the strength at half the radius, reaching zero smoothly at
      // the rim.
      if (d < 1.0f) im.Add(x, y, c, strength * (1.0f - d) * (1.0f - d));
    }
}

void PixelText(Image& im, int x, int y, const char* text, Rgb c) {
  // Each glyph: five rows of three bits, top row first.
  struct Glyph {
    char ch;
    const char* rows;
  };
  static constexpr Glyph kGlyphs[] = {
      {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"}, {'3', "111001111001111"},
      {'4', "101101111001001"}, {'5', "111100111001111"}, {'6', "111100111101111"}, {'7', "111001010010010"},
      {'8', "111101111101111"}, {'9', "111101111001111"}, {'+', "000010111010000"}, {'E', "111100111100111"},
      {'H', "101101111101101"}, {'P', "111101111100100"}, {'S', "011100010001110"}, {'L', "100100100100111"},
      {'V', "101101101101010"}, {'U', "101101101101111"}, {'B', "110101110101110"},
  };
  // Advances three columns plus a gap even when no glyph matches, so a space or unknown character
  // leaves a blank cell.
  for (; *text; ++text, x += 4)
    for (const Glyph& g : kGlyphs)
      if (g.ch == *text)
        for (int i = 0; i < 15; ++i)
          if (g.rows[i] == '1') im.Set(x + i % 3, y + i / 3, c);
}
