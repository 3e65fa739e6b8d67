// Sharp scaling with per-column and per-row taps: flat pixels, blended seams. Four pixels are
// blended at a time (SSE2), giving exactly the one-pixel blend's values.
#include "platform/sharp_scale.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/surface_pixels.h"

namespace {

// Blends two 0x00XXYYZZ pixels with weight w (0..256) of the second, two lanes at a time.
inline uint32_t Mix(uint32_t p, uint32_t q, int w) {
  if (w == 0) return p;
  const uint32_t rb = ((p & 0xFF00FF) * (256 - w) + (q & 0xFF00FF) * w) >> 8;
  const uint32_t g = ((p & 0x00FF00) * (256 - w) + (q & 0x00FF00) * w) >> 8;
  return (rb & 0xFF00FF) | (g & 0x00FF00);
}

#ifdef __SSE2__
// Mix for each 8-bit channel (the top byte too) of four pixels: (p·wp + q·wq) / 256, where wp
// and wq hold each pixel's 256 − w and w in its four 16-bit lanes, pixels 0–1 in lo, 2–3 in hi.
// No lane overflows: 255 · 256 fits in 16 bits.
inline __m128i Mix4(__m128i p, __m128i q, __m128i wpLo, __m128i wqLo, __m128i wpHi,
                    __m128i wqHi) {
  const __m128i z = _mm_setzero_si128();
  const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, z), wpLo),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(q, z), wqLo));
  const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, z), wpHi),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(q, z), wqHi));
  return _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8));
}

inline __m128i Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
#endif

// The blend of two neighbouring output rows a and b at weight w, alpha set.
void BlendRows(const uint32_t* a, const uint32_t* b, int w, int n, uint32_t* out, uint32_t alpha) {
  int i = 0;
#ifdef __SSE2__
  const __m128i wp = _mm_set1_epi16(static_cast<int16_t>(256 - w));
  const __m128i wq = _mm_set1_epi16(static_cast<int16_t>(w));
  const __m128i al = _mm_set1_epi32(static_cast<int>(alpha));
  for (; i + 4 <= n; i += 4) {
    const __m128i m = Mix4(Load(a + i), Load(b + i), wp, wq, wp, wq);
    // a and b are surface pixels already: only the top byte is set again.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), ToSurface4<false>(m, al));
  }
#endif
  for (; i < n; ++i) out[i] = Mix(a[i], b[i], w) | alpha;
}

// The first and one past the last output pixel whose taps blend a source pixel of [from, to).
std::pair<int, int> Reach(const std::vector<SharpTap>& taps, int from, int to) {
  // With no match this start leaves first >= last, an empty range that DrawBox turns into an empty
  // box.
  int first = static_cast<int>(taps.size()), last = 0;
  for (int o = 0; o < static_cast<int>(taps.size()); ++o) {
    const SharpTap& t = taps[static_cast<size_t>(o)];
    if (std::max(t.a, t.b) < from || std::min(t.a, t.b) >= to) continue;
    first = std::min(first, o);
    last = o + 1;
  }
  return {first, last};
}

}  // namespace

void SharpTaps(int outLen, int srcLen, int k, std::vector<SharpTap>& taps) {
  taps.resize(static_cast<size_t>(std::max(0, outLen)));
  const int big = srcLen * k;  // the prescaled length
  for (int o = 0; o < outLen; ++o) {
    // Pixel centres of the output are mapped onto the prescaled picture, and the clamp holds the
    // outer ones on its edge pixels. With srcLen 2, k 2 and outLen 3, p is 0.17, 1.5 and 2.83:
    // source pixel 0 alone, an even blend of 0 and 1 (w = 128), then pixel 1 alone.
    const double p = std::clamp((o + 0.5) * big / outLen - 0.5, 0.0, big - 1.0);
    const int i0 = static_cast<int>(p), i1 = std::min(i0 + 1, big - 1);
    SharpTap& t = taps[static_cast<size_t>(o)];
    t.a = i0 / k;
    t.b = i1 / k;
    t.w = t.a == t.b ? 0 : static_cast<int>(std::lround((p - i0) * 256));
    // Rounding can lift a fraction such as 0.999 to 256. Folding that into pixel b with weight 0
    // lets Part copy the row, and making a and b equal keeps Reach from counting a pixel that adds
    // nothing.
    if (t.w == 256) t.a = t.b;
    if (t.w == 0 || t.w == 256) t.w = 0, t.b = t.a;  // no blend: one pixel
  }
}

template <bool kSwap>
void SharpScaler::AcrossRow(const Color* in, int c1, int c2, uint32_t alpha, uint32_t* out) const {
  int i = c1;
#ifdef __SSE2__
  // A blended column's second pixel is the next one (b = a + 1), and a flat column's weight of
  // its second is 0: so each column's two pixels come in one 8-byte load at its first, while
  // the next one stays inside the row.
  const __m128i al = _mm_set1_epi32(static_cast<int>(alpha));
  const auto pair = [in](const SharpTap& t) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + t.a));
  };
  for (; i + 4 <= c2 && xs_[static_cast<size_t>(i) + 3].a + 1 < srcW_; i += 4) {
    const SharpTap* t = xs_.data() + i;
    const __m128i ab01 = _mm_unpacklo_epi32(pair(t[0]), pair(t[1]));  // a0 a1 b0 b1
    const __m128i ab23 = _mm_unpacklo_epi32(pair(t[2]), pair(t[3]));
    const __m128i p = _mm_unpacklo_epi64(ab01, ab23), q = _mm_unpackhi_epi64(ab01, ab23);
    const uint16_t* wp = xKeep_.data() + 4 * static_cast<size_t>(i);
    const uint16_t* wq = xTake_.data() + 4 * static_cast<size_t>(i);
    const __m128i m = Mix4(p, q, Load(wp), Load(wq), Load(wp + 8), Load(wq + 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), ToSurface4<kSwap>(m, al));
  }
#endif
  for (; i < c2; ++i) {
    const SharpTap& t = xs_[static_cast<size_t>(i)];
    out[i] = ToSurface(Mix(in[t.a], in[t.b], t.w), kSwap, alpha);
  }
}

const uint32_t* SharpScaler::Across(const Canvas& src, int sy, int c1, int c2, bool swapRB,
                                    uint32_t alpha) {
  ScaledRow& slot = across_[sy % 2];  // rows a and b of a tap are neighbours: never one slot
  if (slot.row == sy) return slot.pixels.data();
  slot.row = sy;
  if (swapRB) AcrossRow<true>(src.Row(sy), c1, c2, alpha, slot.pixels.data());
  else AcrossRow<false>(src.Row(sy), c1, c2, alpha, slot.pixels.data());
  return slot.pixels.data();
}

void SharpScaler::Prepare(const Canvas& src, const ClientView& v) {
  if (v.w == view_.w && v.h == view_.h && v.prescale == view_.prescale &&
      src.Width() == srcW_ && src.Height() == srcH_)
    return;
  view_ = v;
  srcW_ = src.Width();
  srcH_ = src.Height();
  SharpTaps(v.w, srcW_, std::max(1, v.prescale), xs_);
  SharpTaps(v.h, srcH_, std::max(1, v.prescale), ys_);
  for (ScaledRow& slot : across_) slot.pixels.resize(xs_.size());
  // Each column's weights in four lanes, as Mix4 takes them.
  xKeep_.resize(4 * xs_.size());
  xTake_.resize(4 * xs_.size());
  for (size_t i = 0; i < xs_.size(); ++i) {
    std::fill_n(xKeep_.begin() + 4 * i, 4, static_cast<uint16_t>(256 - xs_[i].w));
    std::fill_n(xTake_.begin() + 4 * i, 4, static_cast<uint16_t>(xs_[i].w));
  }
}

void SharpScaler::Part(const Canvas& src, const ClientView& v, const Rect& p, uint32_t* out,
                       int pitch, bool swapRB, uint32_t alpha) {
  for (ScaledRow& slot : across_) slot.row = -1;  // a new picture, or other columns
  const int n = p.x2 - p.x1;
  for (int y = p.y1; y < p.y2; ++y) {
    uint32_t* row = out + static_cast<size_t>(v.y + y) * pitch + (v.x + p.x1);
    const SharpTap& ty = ys_[static_cast<size_t>(y)];
    const uint32_t* a = Across(src, ty.a, p.x1, p.x2, swapRB, alpha) + p.x1;
    if (ty.w == 0) {
      std::copy(a, a + n, row);
    } else {
      const uint32_t* b = Across(src, ty.b, p.x1, p.x2, swapRB, alpha) + p.x1;
      BlendRows(a, b, ty.w, n, row, alpha);
    }
  }
}

void SharpScaler::Draw(const Canvas& src, const ClientView& v, uint32_t* out, int outW, int outH,
                       int pitch, bool swapRB, uint32_t alpha) {
  Prepare(src, v);
  // The part of the view inside the output, and the black around it.
  const int x0 = std::clamp(v.x, 0, outW), x1 = std::clamp(v.x + v.w, 0, outW);
  const int y0 = std::clamp(v.y, 0, outH), y1 = std::clamp(v.y + v.h, 0, outH);
  for (int oy = 0; oy < outH; ++oy) {
    uint32_t* row = out + static_cast<size_t>(oy) * pitch;
    if (oy < y0 || oy >= y1) {
      std::fill(row, row + outW, alpha);
    } else {
      std::fill(row, row + x0, alpha);
      std::fill(row + x1, row + outW, alpha);
    }
  }
  // Part wants view pixels, so the offset comes off: a view 100 wide at x = -10 in an output 80
  // wide draws its columns 10 to 90.
  Part(src, v, {x0 - v.x, y0 - v.y, x1 - v.x, y1 - v.y}, out, pitch, swapRB, alpha);
}

Rect SharpScaler::DrawBox(const Canvas& src, const ClientView& v, const Rect& r, uint32_t* out,
                          int outW, int outH, int pitch, bool swapRB, uint32_t alpha) {
  Prepare(src, v);
  const auto [c1, c2] = Reach(xs_, r.x1, r.x2);
  const auto [l1, l2] = Reach(ys_, r.y1, r.y2);
  // View column -v.x lies on the output's left edge and outW - v.x just past its right one, so p
  // never leaves the output.
  const Rect p{std::max(c1, -v.x), std::max(l1, -v.y), std::min(c2, outW - v.x),
               std::min(l2, outH - v.y)};
  if (p.x1 >= p.x2 || p.y1 >= p.y2) return {};
  Part(src, v, p, out, pitch, swapRB, alpha);
  return {v.x + p.x1, v.y + p.y1, v.x + p.x2, v.y + p.y2};
}
