// Effect kinds that write their text: the rising text (4) and the score popup (5).
#include <algorithm>

#include "effects/effect_draw.h"

namespace {

// Text colours by t mod 10: a pulse from pale to dark and back.
constexpr std::array<Color, 10> kTableT{0xF0ECE6, 0xD0C5B3, 0xBBAB91, 0xA6926F, 0x8F7B58,
                                        0x716146, 0x8F7B58, 0xA6926F, 0xBBAB91, 0xD0C5B3};

void WriteText(Fx& f, int size, int32_t top) {
  Canvas& c = f.g.bak;
  c.brush.style = BrushStyle::Clear;
  c.font.size = size;
  c.font.style = fsBold;
  c.font.color = kTableT[static_cast<size_t>(f.t % 10)];
  c.TextOut(f.x, top, f.g.s.EffectText[static_cast<size_t>(f.slot)]);
}

}  // namespace

void DrawRisingText(Fx& f) { WriteText(f, 10, f.y - f.t); }

// The popup grows with its length in bytes, up to size 80.
void DrawScoreText(Fx& f) {
  const size_t n = f.g.s.EffectText[static_cast<size_t>(f.slot)].size();
  const int size = static_cast<int>(std::min<size_t>(80, 2 * std::min<size_t>(n, 80) + 4));
  WriteText(f, size, f.y - f.t - 10);
}
