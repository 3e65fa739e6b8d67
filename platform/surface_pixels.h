// Client colours (0x00BBGGRR) as 32-bit window-surface pixels: red and blue swapped when the
// surface wants 0x00RRGGBB, the surface's alpha ORed in. One pixel, or four in an SSE2 register.
#pragma once
#include <cstdint>

#include "platform/canvas.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

inline uint32_t ToSurface(Color c, bool swapRB, uint32_t alpha) {
  const uint32_t rgb = swapRB ? ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF) : c;
  return (rgb & 0xFFFFFF) | alpha;
}

#ifdef __SSE2__
template <bool kSwap>
inline __m128i ToSurface4(__m128i c, __m128i alpha) {
  if constexpr (kSwap) {
    // 0x00RR00BB becomes 0x00BB00RR by swapping each pixel's two 16-bit halves.
    const __m128i rb = _mm_and_si128(c, _mm_set1_epi32(0xFF00FF));
    const __m128i br = _mm_shufflehi_epi16(_mm_shufflelo_epi16(rb, 0xB1), 0xB1);
    c = _mm_or_si128(_mm_and_si128(c, _mm_set1_epi32(0xFF00)), br);
  } else {
    c = _mm_and_si128(c, _mm_set1_epi32(0xFFFFFF));
  }
  return _mm_or_si128(c, alpha);
}
#endif
