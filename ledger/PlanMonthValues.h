#pragma once
// The gross value each month of a plan year was charged from.
//
// A year's charges are computed from the asset's gross value, stored with
// the year (856). A recalculation from a later month after the value
// changed (an improvement put into use, a corrected value) charges the
// months from that month at the value now and leaves the months before it
// as they were charged: the year then keeps, for the months before each such
// month, the value they were charged from (858, "month=value;…": the months
// before `month`, back to the previous entry, at `value`, held to four
// decimals as an integer of ten-thousandths; 0 for a value not known). So
// the asset card counts each month's value left from the value of its own
// month, never from a value the asset reached later in the year. Nothing
// here throws.
#include "foundation/Currency.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Zkdataspace {

class TDepreciationYear;

// Keeps with the year, about to be charged at `value` from month `from` on,
// the value of its months before `from` (the year's own value, 856, and the
// values kept before, as they stood). A year charged from its first charge
// month `first` on (from <= first: a year made or computed whole) keeps
// none. Call it before the year's value is set to `value`.
void KeepValueOfEarlierMonths(TDepreciationYear& year, std::uint32_t from, std::uint32_t first, Currency value);

// One value of the year and the months it was charged from: FromMonth
// through the month before the next part's FromMonth (December for the
// last). Value none where the program does not know it (a year stored
// before the values were kept, 856 empty).
struct TMonthsValue {
  std::uint32_t FromMonth = 1;
  std::optional<Currency> Value;
};
// The year's values in the order of their months, the first from January;
// one part when the value did not change within the year.
std::vector<TMonthsValue> ValuesOfMonths(const TDepreciationYear& year);

// The value of the month (1-12) among the year's values (ValuesOfMonths).
std::optional<Currency> ValueOfMonth(const std::vector<TMonthsValue>& values, std::uint32_t month);

}  // namespace Zkdataspace
