#pragma once
// The reference the fixed asset tests compare a plan with: a month's charge
// computed from the act alone for the van the tests share (60 000,00 at
// 20 %, straight line, monthly from January 2019) and a sequence of dated
// changes, each named by a letter:
//   A  x 1,4 for more intensive use from May 2019 (art. 22i ust. 2 pkt 2,
//      from the month after the circumstances arose, ust. 3);
//   B  the coefficient taken back from October 2019 (ust. 3);
//   C  x 1,4 again from March 2020;
//   D  the rate lowered to 15 % in 2019, so from January 2020 (ust. 5);
//   E  an improvement of 12 000,00 put into use in August 2019, the value
//      raised from September (art. 22g ust. 17, art. 22h ust. 1 pkt 1);
//   F  a sale dated November 2019 and its undoing (no charge changes).
// The charge is value x rate x coefficient / 12, each from the month the
// act gives it; the figures chosen make it whole grosze.
#include <QtGlobal>

#include <string>

namespace DepreciationByTheAct {

// The month's charge in grosze; `exact` is false where the figures would
// not make whole grosze (never for the changes above).
inline qint64 VanCharge(const std::string& changes, int year, int month, bool* exact = nullptr)
{
  const auto has = [&changes](char c) { return changes.find(c) != std::string::npos; };
  const auto reached = [year, month](int y, int m) { return year > y || (year == y && month >= m); };
  const qint64 value = 6000000 + (has('E') && reached(2019, 9) ? 1200000 : 0);
  const qint64 percent = has('D') && reached(2020, 1) ? 15 : 20;
  qint64 tenths = 10;
  if (has('A') && reached(2019, 5)) tenths = 14;
  if (has('B') && reached(2019, 10)) tenths = 10;
  if (has('C') && reached(2020, 3)) tenths = 14;
  const qint64 scaled = value * percent * tenths;
  if (exact != nullptr) *exact = scaled % 12000 == 0;
  return scaled / 12000;
}

}  // namespace DepreciationByTheAct
