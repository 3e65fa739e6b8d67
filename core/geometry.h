// The polar point used by bullets, enemy scripts and effects: P(a, r) around (x, y), with the
// game's own approximation of pi (3.1415, or 3.14 for two effect kinds), truncated toward zero.
#pragma once
#include <cmath>
#include <cstdint>

constexpr double kDeg = 3.1415 / 180.0;
constexpr double kDegCoarse = 3.14 / 180.0;

inline int32_t PolarX(int32_t x, double angleDeg, double r, double factor = kDeg) {
  return x + static_cast<int32_t>(std::trunc(r * std::cos(angleDeg * factor)));
}
inline int32_t PolarY(int32_t y, double angleDeg, double r, double factor = kDeg) {
  return y + static_cast<int32_t>(std::trunc(r * std::sin(angleDeg * factor)));
}
