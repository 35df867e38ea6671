#pragma once
// A fixed asset's value changed (an improvement typed, changed or set back,
// the initial value corrected) while the last year of its plan still has
// months to book: those months hold charges computed from the value the
// plan was made with until the year is recalculated. An improvement raises
// the value the charges are computed from starting with the month after the
// one it was put into use in (art. 22n ust. 1 with art. 22f); the plan keeps
// no date of it, so the user names the month the recalculation starts from.
// These functions find the months that still charge the old value and
// recalculate the year from a month, saying which months changed. Only
// RecalculateYearFrom and ChargesOfOldValue's trial throw (Currency's range
// errors, as ComputeDepreciationYear); ChargesOfOldValue leaves the plan as
// it found it.
#include "ledger/AssetSale.h"

#include <cstdint>
#include <vector>

namespace Zkdataspace {

class TDepreciationYear;
class TFixedAsset;

// The month a recalculation of the year is proposed from: the month after
// its last booked month, or, with none booked, the month the year's charges
// begin with (the first charge's month in the plan's first year, January in
// a later one). 13 when December is booked.
std::uint32_t ProposedRecalculationStart(const TDepreciationYear& year);

// Recalculates the year from the month (ComputeDepreciationYear with
// recalculate) and returns each month whose amount changed, old and new, in
// calendar order; none when the recalculation is refused or changes nothing.
std::vector<TChangedMonth> RecalculateYearFrom(TDepreciationYear& year, std::uint32_t from);

// The same for any year of the plan (ComputeYearOfPlanFrom): the months a
// former sale took out of a year made after it.
std::vector<TChangedMonth> RecalculateYearOfPlanFrom(TDepreciationYear& year, std::uint32_t from);

// The months of the plan's last year still charging another value than the
// asset has now: what a recalculation from the proposed month
// (ProposedRecalculationStart) would change, each month with its amount now
// and after it; a month after the month of a sale charges nothing and is
// left out. Start is that month (0 when Months is empty). Nothing for a
// one-off asset (its write-off still to book follows the value at Zapisz),
// for a plan whose last year cannot be recalculated (an earlier year with
// charges left to book, December booked) and for a plan a recalculation
// leaves as it is.
struct TOldValueCharges {
  std::uint32_t Year = 0;
  std::uint32_t Start = 0;
  std::vector<TChangedMonth> Months;
};
TOldValueCharges ChargesOfOldValue(TFixedAsset& asset);

}  // namespace Zkdataspace
