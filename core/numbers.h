// Integer helpers that keep the game's arithmetic defined: wide products, and counters that
// stop at the ends of int32 instead of overflowing (values from an edited save can be huge).
#pragma once
#include <cstdint>
#include <limits>

constexpr int32_t ClampToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// v += d, held inside int32.
constexpr void AddClamped(int32_t& v, int64_t d) { v = ClampToInt32(int64_t{v} + d); }

// a * b, held inside int64.
constexpr int64_t MulClamped(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_mul_overflow(a, b, &r)) {
    return ((a < 0) != (b < 0)) ? std::numeric_limits<int64_t>::min()
                                : std::numeric_limits<int64_t>::max();
  }
  return r;
}

// a + b, held inside int64.
constexpr int64_t AddClamped64(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r)) {
    return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  return r;
}
