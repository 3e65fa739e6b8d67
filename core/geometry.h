// The polar point used by bullets, enemy scripts and effects: P(a, r) around (x, y), with the
// game's own approximation of pi (3.1415, or 3.14 for two effect kinds), truncated toward zero.
#pragma once
#include <cmath>
#include <cstdint>

constexpr double kDeg = 3.1415 / 180.0;
constexpr double kDegCoarse = 3.14 / 180.0;

// Cosines and sines of whole degrees under both factors, worked out once: nearly every angle in
// play is a whole degree and a busy frame asks for thousands. Each entry is the value std::cos
// and std::sin give for that angle, so a lookup and a call agree to the bit.
struct WholeDegreeTable {
  static constexpr int kLo = -1080, kHi = 1080;
  double cos[2][kHi - kLo], sin[2][kHi - kLo];
  WholeDegreeTable();
};
const WholeDegreeTable& WholeDegrees();

// The table's slot for an angle and factor, or -1 when the angle is not a whole degree in its
// range or the factor is neither of the game's.
inline int WholeDegreeSlot(double angleDeg, double factor, int& row) {
  if (!(angleDeg >= WholeDegreeTable::kLo && angleDeg < WholeDegreeTable::kHi)) return -1;
  const int a = static_cast<int>(angleDeg);
  if (a != angleDeg) return -1;
  row = factor == kDeg ? 0 : (factor == kDegCoarse ? 1 : -1);
  return row < 0 ? -1 : a - WholeDegreeTable::kLo;
}
inline double CosDeg(double angleDeg, double factor = kDeg) {
  int row = 0;
  const int i = WholeDegreeSlot(angleDeg, factor, row);
  return i < 0 ? std::cos(angleDeg * factor) : WholeDegrees().cos[row][i];
}
inline double SinDeg(double angleDeg, double factor = kDeg) {
  int row = 0;
  const int i = WholeDegreeSlot(angleDeg, factor, row);
  return i < 0 ? std::sin(angleDeg * factor) : WholeDegrees().sin[row][i];
}

// The conversion to int32_t truncates toward zero.
inline int32_t PolarX(int32_t x, double angleDeg, double r, double factor = kDeg) {
  return x + static_cast<int32_t>(r * CosDeg(angleDeg, factor));
}
inline int32_t PolarY(int32_t y, double angleDeg, double r, double factor = kDeg) {
  return y + static_cast<int32_t>(r * SinDeg(angleDeg, factor));
}
