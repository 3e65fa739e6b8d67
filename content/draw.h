// Painting for the generated pictures: a floating-point RGB image with hard-edged shapes for
// pixel-art sprites and soft light (gradients, glow, blur) for the larger pictures.
#pragma once
#include <initializer_list>
#include <vector>

#include "platform/canvas.h"

struct Rgb {
  float r = 0, g = 0, b = 0;
};
constexpr Rgb Hex(unsigned rgb) {  // 0xRRGGBB, as artists write colours
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f};
}
Rgb Scale(Rgb c, float k);
Rgb Mix(Rgb a, Rgb b, float t);  // t 0 gives a

struct Pt {
  float x, y;
};

class Image {
 public:
  Image(int w, int h) : w(w), h(h), px(static_cast<size_t>(w) * h) {}
  int w, h;
  std::vector<Rgb> px;
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Rgb Get(int x, int y) const { return Inside(x, y) ? px[static_cast<size_t>(y) * w + x] : Rgb{}; }
  void Set(int x, int y, Rgb c) {
    if (Inside(x, y)) px[static_cast<size_t>(y) * w + x] = c;
  }
  void Blend(int x, int y, Rgb c, float a) {
    if (Inside(x, y)) Set(x, y, Mix(Get(x, y), c, a));
  }
  void Add(int x, int y, Rgb c, float a = 1) {
    if (!Inside(x, y)) return;
    Rgb& p = px[static_cast<size_t>(y) * w + x];
    p = {p.r + c.r * a, p.g + c.g * a, p.b + c.b * a};
  }
  bool Lit(int x, int y) const {
    const Rgb c = Get(x, y);
    return c.r + c.g + c.b > 0.004f;
  }
  Canvas ToCanvas() const;  // clamped, rounded; pure black stays black
};

// Hard-edged shapes: a pixel is painted when its centre lies inside.
void FillEllipse(Image& im, float cx, float cy, float rx, float ry, Rgb c);
inline void FillCircle(Image& im, float cx, float cy, float r, Rgb c) { FillEllipse(im, cx, cy, r, r, c); }
void FillRing(Image& im, float cx, float cy, float r0, float r1, Rgb c);
void FillPolygon(Image& im, const std::vector<Pt>& pts, Rgb c);
void FillRect(Image& im, float x0, float y0, float x1, float y1, Rgb c);
void Line(Image& im, float x0, float y0, float x1, float y1, float width, Rgb c);
// A lit ball: light from the upper left, with a small highlight.
void Sphere(Image& im, float cx, float cy, float r, Rgb base);
// Regular star with n points, rotated by `turn` degrees.
void FillStar(Image& im, float cx, float cy, float outer, float inner, int n, float turn, Rgb c);
// A dark rim around every lit shape, so sprites keep their silhouette.
void Outline(Image& im, Rgb c);
void MirrorLeftToRight(Image& im);  // the right half becomes the left half's reflection
// Soft light for pictures.
void VerticalGradient(Image& im, Rgb top, Rgb bottom);
void Blur(Image& im, int radius, int passes);
void AddImage(Image& dst, const Image& src, float k);
void SoftDisk(Image& im, float cx, float cy, float r, Rgb c, float strength);  // additive falloff
// 3 × 5 pixel glyphs for capsule letters: digits, A–Z and '+'.
void PixelText(Image& im, int x, int y, const char* text, Rgb c);
