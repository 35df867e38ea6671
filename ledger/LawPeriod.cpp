/*
 * Tests months, dates and whole years against one stretch of months, both ends included, by
 * comparing month indexes.
 */
#include "ledger/LawPeriod.h"

#include <algorithm>

namespace Zkdataspace {

bool TLawPeriod::Holds(std::int64_t year, std::int64_t month) const {
  const std::int64_t index = MonthIndex(year, month);
  // Month 13 of 2020 has index 24252, the same as January 2021, so the index alone would let it
  // pass.
  return month >= 1 && month <= 12 && index >= MonthIndex(FromYear, FromMonth) && index <= MonthIndex(ToYear, ToMonth);
}

bool TLawPeriod::HoldsDates(TDateTime first, TDateTime last) const {
  int y1 = 0;
  int m1 = 0;
  int d1 = 0;
  int y2 = 0;
  int m2 = 0;
  int d2 = 0;
  if (!DecodeDate(first, y1, m1, d1) || !DecodeDate(last, y2, m2, d2)) {
    return false;
  }
  // The stretch has no gaps, so its two ends decide for the months between.
  return Holds(y1, m1) && Holds(y2, m2);
}

bool TLawPeriod::HoldsYear(std::int64_t year) const { return Holds(year, 1) && Holds(year, 12); }

std::uint32_t TLawPeriod::NearestYear(std::uint32_t year) const { return std::clamp(year, FromYear, ToYear); }

}  // namespace Zkdataspace
