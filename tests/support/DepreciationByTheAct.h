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

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

namespace DepreciationByTheAct {

// ---- any straight-line asset and any dated changes -------------------------
// The charges of a straight-line asset computed from the act alone: its
// value, its first charge, the frequency of its charges and, as two
// timelines of dated values, its rate and its coefficient. A rate changed
// counts from a January (art. 22i ust. 5), a coefficient from the month
// after its circumstances arose or ceased (ust. 3): a change dated before a
// later change of the same thing replaces it, a change of the other thing
// stays. The yearly amount in force in a month is value x rate x
// coefficient in whole grosze; each month charges a twelfth of it; the
// year's total is the sum of its months' twelfths rounded once, each
// charging period (a month, a quarter, the year) the sum of its months'
// twelfths rounded, the year's last charge the rest. A charge the user
// typed (at the end of its charging period) stays as typed and takes out
// of the year what it holds or, holding less, the period's charge; the
// charges not typed take what is left, each its own charge at most and
// none below nothing, the last of them the rest. The value is never used up in the
// years asked (the tests keep it so).
class TActAsset {
public:
  TActAsset(qint64 value, int firstYear, int firstMonth, int frequency, qint64 rateBp, qint64 tenths)
      : FValue(value), FFirst(Index(firstYear, firstMonth)), FFrequency(frequency)
  {
    FRate[FFirst] = rateBp;
    FTenths[FFirst] = tenths;
  }

  // The rate in hundredths of a percent (2000: 20 %) from the month on.
  void SetRate(int year, int month, qint64 rateBp) { Set(FRate, Index(year, month), rateBp); }
  // The coefficient in tenths (14: 1,4) from the month on.
  void SetCoefficient(int year, int month, qint64 tenths) { Set(FTenths, Index(year, month), tenths); }

  // The charge of the period ending in the month typed by hand, in grosze.
  void SetTyped(int year, int month, qint64 grosze) { FTyped[Index(year, month)] = grosze; }

  // The yearly amount in force in the month, in grosze.
  qint64 YearlyAt(int year, int month) const
  {
    const qint64 product = FValue * At(FRate, Index(year, month)) * At(FTenths, Index(year, month));
    return (product + 50000) / 100000;
  }

  // The charges of the year's months, January first, in grosze.
  std::vector<qint64> Year(int year) const
  {
    std::vector<qint64> charges(12, 0);
    const int first = year * 12 < FFirst ? FFirst - year * 12 + 1 : 1;
    if (first > 12) return charges;
    const auto rounded = [](qint64 twelfths) { return (twelfths + 6) / 12; };
    qint64 whole = 0;
    for (int m = first; m <= 12; ++m) whole += YearlyAt(year, m);
    // Each period's end and charge; the typed ones first take their part.
    std::vector<std::pair<int, qint64>> periods;
    qint64 left = rounded(whole);
    for (int start = first; start <= 12;) {
      const int end = FFrequency == 2 ? (start + 2) / 3 * 3 : FFrequency == 3 ? 12 : start;
      qint64 period = 0;
      for (int m = start; m <= end; ++m) period += YearlyAt(year, m);
      const auto typed = FTyped.find(Index(year, end));
      if (typed != FTyped.end()) {
        charges[static_cast<std::size_t>(end - 1)] = typed->second;
        left -= std::max(typed->second, rounded(period));
      } else {
        periods.emplace_back(end, rounded(period));
      }
      start = end + 1;
    }
    left = std::max<qint64>(left, 0);
    for (std::size_t i = 0; i < periods.size(); ++i) {
      const qint64 charge = i + 1 == periods.size() ? left : std::min(periods[i].second, left);
      charges[static_cast<std::size_t>(periods[i].first - 1)] = charge;
      left -= charge;
    }
    return charges;
  }

private:
  static int Index(int year, int month) { return year * 12 + month - 1; }
  void Set(std::map<int, qint64>& line, int index, qint64 value)
  {
    line.erase(line.lower_bound(std::max(index, FFirst)), line.end());
    line[std::max(index, FFirst)] = value;
  }
  static qint64 At(const std::map<int, qint64>& line, int index)
  {
    auto it = line.upper_bound(index);
    return it == line.begin() ? line.begin()->second : std::prev(it)->second;
  }

  qint64 FValue;
  int FFirst;
  int FFrequency;
  std::map<int, qint64> FRate;
  std::map<int, qint64> FTenths;
  std::map<int, qint64> FTyped;
};

}  // namespace DepreciationByTheAct
