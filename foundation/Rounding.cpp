/*
 * Does decimal work on plain doubles: rounding scales the magnitude by a power of ten, takes the
 * whole part and scales back, while the count of decimals is taken from the printed number.
 */
#include "foundation/Rounding.h"

#include "foundation/DisplayTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

double PowerOfTen(unsigned n) {
  // Powers up to 10^22 have an exact double, so the table avoids any error of pow.
  static const double Exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  return n < std::size(Exact) ? Exact[n] : std::pow(10.0, static_cast<double>(n));
}

double RoundToDecimals(double x, unsigned decimals) {
  // Rounding the magnitude sends ties away from zero on both sides: -2.5 at 0 decimals becomes
  // floor(3.0) = 3, then -3.
  const bool negative = x < 0;
  const double p = PowerOfTen(decimals);
  // Each step is held as a double; this order decides the ties.
  const double scaled = std::fabs(x) * p;
  const double whole = std::floor(scaled + 0.5);
  const double r = whole / p;
  return negative ? -r : r;
}

double AbsValue(double x) { return std::fabs(x); }

double MaxValue(std::vector<double> values) {
  if (values.empty()) return 0;
  return *std::max_element(values.begin(), values.end());
}

int GetDecimalPlaces(double x) {
  // The largest double has 309 digits before the point, so sign, point and six decimals fit.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 6);
  if (result.ec != std::errc()) return -1;
  const QByteArray trimmed = TrimTrailingZeros(QString::fromLatin1(buffer, result.ptr - buffer));
  const qsizetype point = trimmed.indexOf('.');
  return point < 0 ? -1 : static_cast<int>(trimmed.size() - point - 1);
}
