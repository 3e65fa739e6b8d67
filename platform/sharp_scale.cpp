// Sharp scaling with per-column and per-row taps: flat pixels, blended seams.
#include "platform/sharp_scale.h"

#include <algorithm>
#include <cmath>

namespace {

// Blends two 0x00XXYYZZ pixels with weight w (0..256) of the second, two lanes at a time.
inline uint32_t Mix(uint32_t p, uint32_t q, int w) {
  if (w == 0) return p;
  const uint32_t rb = ((p & 0xFF00FF) * (256 - w) + (q & 0xFF00FF) * w) >> 8;
  const uint32_t g = ((p & 0x00FF00) * (256 - w) + (q & 0x00FF00) * w) >> 8;
  return (rb & 0xFF00FF) | (g & 0x00FF00);
}

inline uint32_t Convert(Color c, bool swapRB) {
  c &= 0xFFFFFF;
  return swapRB ? ((c & 0xFF) << 16) | (c & 0xFF00) | (c >> 16) : c;
}

}  // namespace

void SharpTaps(int outLen, int srcLen, int k, std::vector<SharpTap>& taps) {
  taps.resize(static_cast<size_t>(std::max(0, outLen)));
  const int big = srcLen * k;  // the prescaled length
  for (int o = 0; o < outLen; ++o) {
    const double p = std::clamp((o + 0.5) * big / outLen - 0.5, 0.0, big - 1.0);
    const int i0 = static_cast<int>(p), i1 = std::min(i0 + 1, big - 1);
    SharpTap& t = taps[static_cast<size_t>(o)];
    t.a = i0 / k;
    t.b = i1 / k;
    t.w = t.a == t.b ? 0 : static_cast<int>(std::lround((p - i0) * 256));
    if (t.w == 256) t.a = t.b;
    if (t.w == 0 || t.w == 256) t.w = 0, t.b = t.a;  // no blend: one pixel
  }
}

const uint32_t* SharpScaler::Across(const Canvas& src, int sy, bool swapRB, uint32_t alpha) {
  ScaledRow& slot = across_[sy % 2];  // rows a and b of a tap are neighbours: never one slot
  if (slot.row == sy) return slot.pixels.data();
  slot.row = sy;
  const Color* in = src.Row(sy);
  for (size_t i = 0; i < xs_.size(); ++i) {
    const SharpTap& t = xs_[i];
    slot.pixels[i] = Convert(Mix(in[t.a], in[t.b], t.w), swapRB) | alpha;
  }
  return slot.pixels.data();
}

void SharpScaler::Draw(const Canvas& src, const ClientView& v, uint32_t* out, int outW, int outH,
                       int pitch, bool swapRB, uint32_t alpha) {
  if (v.w != view_.w || v.h != view_.h || v.prescale != view_.prescale ||
      src.Width() != srcW_ || src.Height() != srcH_) {
    view_ = v;
    srcW_ = src.Width();
    srcH_ = src.Height();
    SharpTaps(v.w, srcW_, std::max(1, v.prescale), xs_);
    SharpTaps(v.h, srcH_, std::max(1, v.prescale), ys_);
    for (ScaledRow& slot : across_) slot.pixels.resize(xs_.size());
  }
  for (ScaledRow& slot : across_) slot.row = -1;  // a new picture
  // The part of the view inside the output.
  const int x0 = std::clamp(v.x, 0, outW), x1 = std::clamp(v.x + v.w, 0, outW);
  for (int oy = 0; oy < outH; ++oy) {
    uint32_t* row = out + static_cast<size_t>(oy) * pitch;
    if (oy < v.y || oy >= v.y + v.h) {
      std::fill(row, row + outW, alpha);
      continue;
    }
    const SharpTap& ty = ys_[static_cast<size_t>(oy - v.y)];
    const uint32_t* a = Across(src, ty.a, swapRB, alpha) + (x0 - v.x);
    std::fill(row, row + x0, alpha);
    if (ty.w == 0) {
      std::copy(a, a + (x1 - x0), row + x0);
    } else {
      const uint32_t* b = Across(src, ty.b, swapRB, alpha) + (x0 - v.x);
      for (int i = 0; i < x1 - x0; ++i) row[x0 + i] = Mix(a[i], b[i], ty.w) | alpha;
    }
    std::fill(row + x1, row + outW, alpha);
  }
}
