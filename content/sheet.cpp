// Contact sheet: sprites twice their size on a dark grey ground in rows, then the pictures.
#include "content/sheet.h"

#include <algorithm>

namespace {
constexpr int kWidth = 1024, kGap = 6;
constexpr Color kGround = 0x202020;

void Blit(Canvas& dst, const Canvas& src, int x0, int y0, int scale) {
  for (int y = 0; y < src.Height() * scale; ++y)
    for (int x = 0; x < src.Width() * scale; ++x) {
      const Color c = src.Pixel(x / scale, y / scale);
      if (c) dst.SetPixel(x0 + x, y0 + y, c);
    }
}

// Places pictures left to right, wrapping rows; returns the height used. Draws when `dst` is given.
int Layout(const std::vector<SheetPicture>& pics, Canvas* dst) {
  int x = kGap, y = kGap, rowH = 0;
  bool big = false;
  for (const SheetPicture& p : pics) {
    const int scale = p.picture.Width() <= 60 ? 2 : 1;
    const int w = p.picture.Width() * scale, h = p.picture.Height() * scale;
    if (scale == 1 && !big) {  // the pictures start on a row of their own
      big = true;
      x = kGap;
      y += rowH + 3 * kGap;
      rowH = 0;
    }
    if (x + w + kGap > kWidth) {
      x = kGap;
      y += rowH + kGap;
      rowH = 0;
    }
    if (dst) {
      dst->brush.color = 0x000000;
      for (int yy = y - 1; yy <= y + h; ++yy)
        for (int xx = x - 1; xx <= x + w; ++xx) dst->SetPixel(xx, yy, 0x000000);
      Blit(*dst, p.picture, x, y, scale);
    }
    x += w + kGap;
    rowH = std::max(rowH, h);
  }
  return y + rowH + kGap;
}
}  // namespace

Canvas ContactSheet(const std::vector<SheetPicture>& pictures) {
  Canvas sheet(kWidth, Layout(pictures, nullptr));
  sheet.Fill(kGround);
  Layout(pictures, &sheet);
  return sheet;
}
