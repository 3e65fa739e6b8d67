// The window layer's notices: a dark box with a light frame and white bold text.
#include "platform/overlays.h"

#include <algorithm>

namespace {

constexpr Color kBox = 0x202020, kFrame = 0xC0C0C0, kText = 0xFFFFFF;
constexpr int kPadX = 8, kPadY = 4;

FontState NoticeFont() {
  FontState f;
  f.face = "ＭＳ Ｐゴシック";
  f.height = 16;
  f.style = fsBold;
  f.color = kText;
  return f;
}

}  // namespace

// Compares before overwriting. A new `untilMs` alone is stored but returns false: the same text
// shown again lasts longer without a repaint.
bool Overlays::Show(OverlaySlot slot, std::string_view text, int cx, int cy, double untilMs) {
  Notice& n = notices_[static_cast<size_t>(slot)];
  const bool same = n.shown && n.text == text && n.cx == cx && n.cy == cy;
  n.text.assign(text);
  n.cx = cx;
  n.cy = cy;
  n.untilMs = untilMs;
  n.shown = true;
  return !same;
}

// The text stays in the slot, but `shown` is off, so showing the same notice again counts as a
// change.
bool Overlays::Hide(OverlaySlot slot) {
  Notice& n = notices_[static_cast<size_t>(slot)];
  const bool was = n.shown;
  n.shown = false;
  return was;
}

// A notice goes at the very moment `untilMs` is reached; one with kUntilHidden never meets the
// test at a finite time.
bool Overlays::Expire(double nowMs) {
  bool changed = false;
  for (Notice& n : notices_) {
    if (n.shown && nowMs >= n.untilMs) {
      n.shown = false;
      changed = true;
    }
  }
  return changed;
}

double Overlays::NextExpiry() const {
  double next = kUntilHidden;
  for (const Notice& n : notices_) {
    if (n.shown) next = std::min(next, n.untilMs);
  }
  return next;
}

void Overlays::Draw(Canvas& client) const {
  for (const Notice& n : notices_) {
    if (!n.shown) continue;
    // Set before measuring, since the text size depends on it. Draw leaves its font, pen and brush
    // in the canvas.
    client.font = NoticeFont();
    const int w = client.TextWidth(n.text), h = std::max(client.TextHeight(n.text), client.font.height);
    // With w = 40 and h = 16 centred on (240, 100), the text starts at (220, 92) and the box spans
    // 212, 88 to 268, 112.
    const int x = n.cx - w / 2, y = n.cy - h / 2;
    client.pen.color = kFrame;
    client.pen.width = 1;
    client.brush.color = kBox;
    client.brush.style = BrushStyle::Solid;
    client.Rectangle(x - kPadX, y - kPadY, x + w + kPadX, y + h + kPadY);
    client.brush.style = BrushStyle::Clear;
    client.TextOut(x, y, n.text);
  }
}
