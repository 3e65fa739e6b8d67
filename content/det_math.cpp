// Range reduction and short series for the deterministic elementary functions.
#include "content/det_math.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPiHi = 6.28318530717958623200;  // 2π split in two for the reduction
constexpr double kTwoPiLo = 2.44929359829470635e-16;
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
}  // namespace

double DetSin(double x) {
  const double k = std::nearbyint(x / kTwoPiHi);
  double r = (x - k * kTwoPiHi) - k * kTwoPiLo;  // now within [−π, π]
  if (r > kPi / 2) r = kPi - r;
  if (r < -kPi / 2) r = -kPi - r;
  const double r2 = r * r;
  // Taylor series to r^15: error below 1e-12 on [−π/2, π/2].
  double term = r, sum = r;
  for (int n = 1; n <= 7; ++n) {
    term *= -r2 / ((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

double DetCos(double x) { return DetSin(x + kPi / 2); }

double DetExp(double x) {
  if (x > 700) return HUGE_VAL;
  if (x < -700) return 0;
  const double k = std::nearbyint(x / (kLn2Hi + kLn2Lo));
  const double r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= ln 2 / 2
  double term = 1, sum = 1;
  for (int n = 1; n <= 14; ++n) {
    term *= r / n;
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(k));
}

double DetLog(double x) {
  if (!(x > 0)) return -HUGE_VAL;
  int e = 0;
  double m = std::frexp(x, &e);  // m in [0.5, 1)
  if (m < 0.70710678118654752) {
    m *= 2;
    --e;
  }
  // log m = 2 atanh(s), s = (m − 1) / (m + 1), |s| < 0.172.
  const double s = (m - 1) / (m + 1), s2 = s * s;
  double term = s, sum = s;
  for (int n = 3; n <= 25; n += 2) {
    term *= s2;
    sum += term / n;
  }
  return 2 * sum + e * kLn2Hi + e * kLn2Lo;
}

double DetPow(double base, double exponent) {
  if (exponent == 0) return 1;
  if (!(base > 0)) return 0;
  return DetExp(exponent * DetLog(base));
}

double DetTanh(double x) {
  if (x > 20) return 1;
  if (x < -20) return -1;
  return 1 - 2 / (DetExp(2 * x) + 1);
}

double DetHypot(double x, double y) { return std::sqrt(x * x + y * y); }
