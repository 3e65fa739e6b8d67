// The whole-degree table behind PolarX and PolarY.
#include "core/geometry.h"

// Computes the sines and cosines once, on first use, for later lookups by slot.
WholeDegreeTable::WholeDegreeTable() {
  // The order must match WholeDegreeSlot: row 0 is kDeg, row 1 kDegCoarse.
  const double factors[2] = {kDeg, kDegCoarse};
  for (int row = 0; row < 2; ++row)
    for (int a = kLo; a < kHi; ++a) {
      cos[row][a - kLo] = std::cos(a * factors[row]);
      sin[row][a - kLo] = std::sin(a * factors[row]);
    }
}

const WholeDegreeTable& WholeDegrees() {
  static const WholeDegreeTable table;
  return table;
}
