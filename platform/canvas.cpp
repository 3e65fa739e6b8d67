// Placeholder until the platform layer is built: links, draws nothing.
#include <algorithm>

#include "platform/canvas.h"

int FontState::PixelHeight() const { return height > 0 ? height : (size > 0 ? size * 4 / 3 : 12); }
Canvas::Canvas(int w, int h) { SetSize(w, h); }
void Canvas::SetSize(int w, int h) {
  w_ = w < 0 ? 0 : w;
  h_ = h < 0 ? 0 : h;
  px_.assign(static_cast<size_t>(w_) * h_, 0);
}
Color Canvas::Pixel(int x, int y) const {
  return (x < 0 || y < 0 || x >= w_ || y >= h_) ? 0 : px_[static_cast<size_t>(y) * w_ + x];
}
void Canvas::SetPixel(int x, int y, Color c) {
  if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y) * w_ + x] = c;
}
void Canvas::Fill(Color c) { std::fill(px_.begin(), px_.end(), c); }
void Canvas::Rectangle(int, int, int, int) {}
void Canvas::Ellipse(int, int, int, int) {}
void Canvas::MoveTo(int x, int y) { penX = x; penY = y; }
void Canvas::LineTo(int x, int y) { penX = x; penY = y; }
void Canvas::FillRect(const Rect&) {}
void Canvas::TextOut(int, int, std::string_view) {}
int Canvas::TextWidth(std::string_view) const { return 0; }
int Canvas::TextHeight(std::string_view) const { return 0; }
void Canvas::Draw(int, int, const Canvas&, bool, Color) {}
void Canvas::StretchCopy(const Rect&, const Canvas&, const Rect&) {}
void Canvas::SrcPaint(int, int, int, int, const Canvas&, int, int) {}
Color Bitmap::TransparentColor() const {
  return mode == TransparentMode::Fixed ? transparentColor : canvas.Pixel(0, canvas.Height() - 1);
}
void Bitmap::DrawOn(Canvas& dst, int x, int y) const {
  if (Loaded()) dst.Draw(x, y, canvas, transparent, TransparentColor());
}
