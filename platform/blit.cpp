// Whole-scale blits in one pass: each client pixel read and converted once, and its s × s
// copies written straight from a register into the s output rows (four pixels at a time
// for scales 1 to 4). Streaming stores past the cache were tried and measured slower: the
// X server reads the surface after each present, so its lines are fetched either way.
#include "platform/blit.h"

#include <algorithm>
#include <cstddef>

#include "platform/surface_pixels.h"

namespace {

#ifdef __SSE2__
// Four pixels p0..p3 as one output row's 4·S pixels, each repeated S times.
template <int S>
inline void Spread(__m128i c, __m128i (&w)[S]) {
  if constexpr (S == 1) {
    w[0] = c;
  } else if constexpr (S == 2) {
    w[0] = _mm_unpacklo_epi32(c, c);
    w[1] = _mm_unpackhi_epi32(c, c);
  } else if constexpr (S == 3) {
    w[0] = _mm_shuffle_epi32(c, _MM_SHUFFLE(1, 0, 0, 0));
    w[1] = _mm_shuffle_epi32(c, _MM_SHUFFLE(2, 2, 1, 1));
    w[2] = _mm_shuffle_epi32(c, _MM_SHUFFLE(3, 3, 3, 2));
  } else {
    w[0] = _mm_shuffle_epi32(c, _MM_SHUFFLE(0, 0, 0, 0));
    w[1] = _mm_shuffle_epi32(c, _MM_SHUFFLE(1, 1, 1, 1));
    w[2] = _mm_shuffle_epi32(c, _MM_SHUFFLE(2, 2, 2, 2));
    w[3] = _mm_shuffle_epi32(c, _MM_SHUFFLE(3, 3, 3, 3));
  }
}
#endif

// n client pixels into S output rows `pitch` apart.
template <int S, bool kSwap>
void ScaleRow(const Color* in, int n, uint32_t* out, size_t pitch, uint32_t alpha) {
  int i = 0;
#ifdef __SSE2__
  const __m128i a = _mm_set1_epi32(static_cast<int>(alpha));
  for (; i + 4 <= n; i += 4) {
    __m128i w[S];
    Spread<S>(ToSurface4<kSwap>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), a), w);
    uint32_t* o = out + static_cast<size_t>(i) * S;
    for (int k = 0; k < S; ++k, o += pitch)
      for (int j = 0; j < S; ++j) _mm_storeu_si128(reinterpret_cast<__m128i*>(o) + j, w[j]);
  }
#endif
  for (; i < n; ++i) {
    const uint32_t c = ToSurface(in[i], kSwap, alpha);
    uint32_t* o = out + static_cast<size_t>(i) * S;
    for (int k = 0; k < S; ++k, o += pitch) std::fill_n(o, S, c);
  }
}

// Any larger scale, a pixel at a time.
void ScaleRowAny(const Color* in, int n, uint32_t* out, size_t pitch, int s, bool swapRB,
                 uint32_t alpha) {
  for (int i = 0; i < n; ++i) {
    const uint32_t c = ToSurface(in[i], swapRB, alpha);
    uint32_t* o = out + static_cast<size_t>(i) * s;
    for (int k = 0; k < s; ++k, o += pitch) std::fill_n(o, s, c);
  }
}

using RowFn = void (*)(const Color*, int, uint32_t*, size_t, uint32_t);
// By scale 1 to 4, then by channel order.
constexpr RowFn kRows[4][2] = {
    {ScaleRow<1, false>, ScaleRow<1, true>},
    {ScaleRow<2, false>, ScaleRow<2, true>},
    {ScaleRow<3, false>, ScaleRow<3, true>},
    {ScaleRow<4, false>, ScaleRow<4, true>},
};

// Asks for the cache lines of `rows` output rows of n pixels, to be written.
void Prefetch(const uint32_t* row, int n, int rows, size_t pitch) {
  for (int k = 0; k < rows; ++k, row += pitch)
    for (int i = 0; i < n + 16; i += 16) __builtin_prefetch(row + i, 1);
}

// The generic nearest neighbour for any view, a pixel at a time; rows outside the picture black.
void BlitAnyView(const Canvas& src, const ClientView& v, uint32_t* out, int outW, int outH,
                 int pitch, bool swapRB, uint32_t alpha) {
  const int x2 = std::min(outW, v.x + v.w), y2 = std::min(outH, v.y + v.h);
  for (int oy = 0; oy < outH; ++oy) {
    uint32_t* row = out + static_cast<size_t>(oy) * pitch;
    if (oy < v.y || oy >= y2) {
      std::fill(row, row + outW, alpha);
      continue;
    }
    const Color* in = src.Row(std::min(src.Height() - 1, static_cast<int>((oy - v.y) / v.scale)));
    std::fill(row, row + std::max(0, v.x), alpha);
    for (int ox = std::max(0, v.x); ox < x2; ++ox)
      row[ox] = ToSurface(in[std::min(src.Width() - 1, static_cast<int>((ox - v.x) / v.scale))],
                        swapRB, alpha);
    std::fill(row + std::max(0, x2), row + outW, alpha);
  }
}

}  // namespace

void BlitScaled(const Canvas& src, const ClientView& v, uint32_t* out, int outW, int outH,
                int pitch, bool swapRB, uint32_t alpha) {
  const int s = static_cast<int>(v.scale);
  const int x2 = v.x + src.Width() * s, y2 = v.y + src.Height() * s;
  if (s < 1 || s != v.scale || v.x < 0 || v.y < 0 || x2 > outW || y2 > outH) {
    BlitAnyView(src, v, out, outW, outH, pitch, swapRB, alpha);
    return;
  }
  // A whole scale inside the output: the black border around the picture, then the picture.
  for (int oy = 0; oy < outH; ++oy) {
    uint32_t* row = out + static_cast<size_t>(oy) * pitch;
    if (oy < v.y || oy >= y2) {
      std::fill(row, row + outW, alpha);
    } else {
      std::fill(row, row + v.x, alpha);
      std::fill(row + x2, row + outW, alpha);
    }
  }
  BlitBox(src, v, {0, 0, src.Width(), src.Height()}, out, pitch, swapRB, alpha);
}

void BlitBox(const Canvas& src, const ClientView& v, const Rect& r, uint32_t* out, int pitch,
             bool swapRB, uint32_t alpha) {
  const int s = static_cast<int>(v.scale);
  const int x1 = std::max(0, r.x1), x2 = std::min(src.Width(), r.x2);
  const int y1 = std::max(0, r.y1), y2 = std::min(src.Height(), r.y2);
  if (x1 >= x2 || y1 >= y2 || s < 1) return;
  const size_t p = static_cast<size_t>(pitch);
  const int n = x2 - x1;
  for (int sy = y1; sy < y2; ++sy) {
    uint32_t* row = out + static_cast<size_t>(v.y + sy * s) * p + v.x + x1 * s;
    // The surface was last read by the X server, not by us: ask for the next rows' lines
    // while this row's are written.
    if (sy + 1 < y2) Prefetch(row + s * p, n * s, s, p);
    const Color* in = src.Row(sy) + x1;
    if (s <= 4) kRows[s - 1][swapRB](in, n, row, p, alpha);
    else ScaleRowAny(in, n, row, p, s, swapRB, alpha);
  }
}
