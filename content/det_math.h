// Elementary functions from + − × ÷ and exact library steps only (rounding, scaling by powers of
// two, square roots), so the generated files come out the same bytes on every machine whatever
// the C library picks for its own sin, exp or pow.
#pragma once

double DetSin(double x);
double DetCos(double x);
double DetExp(double x);
double DetLog(double x);                      // x > 0
double DetPow(double base, double exponent);  // base > 0
double DetTanh(double x);
double DetHypot(double x, double y);

inline float DetSin(float x) { return static_cast<float>(DetSin(static_cast<double>(x))); }
inline float DetCos(float x) { return static_cast<float>(DetCos(static_cast<double>(x))); }
inline float DetPow(float b, float e) { return static_cast<float>(DetPow(static_cast<double>(b), static_cast<double>(e))); }
inline float DetHypot(float x, float y) { return static_cast<float>(DetHypot(static_cast<double>(x), static_cast<double>(y))); }
