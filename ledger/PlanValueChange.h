#pragma once
// A fixed asset's value changed (an improvement typed, changed or set back,
// the initial value corrected) while its plan still has months to book, in
// one year or in several: those months hold charges computed from the value
// the plan was made with until the plan is recalculated. An improvement raises
// the value the charges are computed from starting with the month after the
// one it was put into use in (art. 22g ust. 17 with art. 22h ust. 1 pkt 1);
// the plan keeps no date of it, so the user names the month the
// recalculation starts from, and the year comes out as the law's year of
// its values (ComputeYearOfPlanFrom).
// These functions find the months that still charge the old value and
// recalculate the plan from a month through its last year, saying which
// months changed. Only RecalculatePlanFrom and ChargesOfOldValue's trial
// throw (Currency's range errors, as ComputeDepreciationYear);
// ChargesOfOldValue leaves the plan as it found it.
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

// A month of the plan: its year's number and the month (1-12; 13 after a
// booked December).
struct TPlanMonth {
  std::uint32_t Year = 0;
  std::uint32_t Month = 0;
};

// The month a recalculation of the plan is proposed from: in the earliest
// year with charges left to book (the last year when every year is booked),
// the month after its last booked month (ProposedRecalculationStart). Year
// 0 for a plan with no year; month 13 when the last year's December is
// booked.
TPlanMonth ProposedPlanStart(const TFixedAsset& asset);

// The months a recalculation of the plan may start from, in calendar
// order: in the year ProposedPlanStart names and in every later year of the
// plan, each month from the one ProposedRecalculationStart gives that year
// (the month after its last booked one) through December; no booked month
// and no month before a booked one. None when every month is booked.
std::vector<TPlanMonth> RecalculationStarts(const TFixedAsset& asset);

// Recalculates the plan's unbooked months as one run, whatever year they
// fall in: the year numbered `year` from month `from`, then each later year
// through the plan's last one (through the year numbered `lastYear` when
// that is not 0) from the month after its last booked one, in calendar
// order, each through ComputeYearOfPlanFrom (the earlier years' unbooked
// charges counted as charged, so a later year starts from what they leave, a
// declining one from its start value). A booked month is never rewritten: a
// start year with a booked month from `from` on is left as it is. Returns
// each month whose amount changed, old and new, in calendar order. Throws as
// ComputeDepreciationYear.
std::vector<TChangedMonth> RecalculatePlanFrom(TFixedAsset& asset, std::uint32_t year, std::uint32_t from,
                                               std::uint32_t lastYear = 0);

// The unbooked months of the plan still charging another value than the
// asset has now: what a recalculation from the proposed month
// (ProposedPlanStart) through the plan's last year would change, each month
// with its amount now and after it; a month after the month of a sale
// charges nothing and is left out. Year and Start are that month (0 when
// Months is empty). Nothing for a one-off asset (its write-off still to book
// follows the value at Zapisz), for a plan whose every month is booked and
// for a plan a recalculation leaves as it is.
struct TOldValueCharges {
  std::uint32_t Year = 0;
  std::uint32_t Start = 0;
  std::vector<TChangedMonth> Months;
};
TOldValueCharges ChargesOfOldValue(TFixedAsset& asset);

}  // namespace Zkdataspace
