#pragma once
// A year of the plan whose rate the program cannot tell is recalculated at
// the rate the user names. What the year's booked months rule out, and
// what a recalculation charges the year at a rate, so that an answer the
// book contradicts is named with what each answer charges before anything
// is recalculated. Nothing here changes the asset; only YearAtRate throws
// (Currency's range errors, as RecalculatePlanFrom).
#include "foundation/Currency.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/PlanValueChange.h"

#include <array>
#include <cstdint>

namespace Zkdataspace {

class TFixedAsset;

// The year's booked charges held against a rate. The most the rate can
// charge in the year is its yearly amount from the highest value the year
// may have been charged from (the gross value stored with the year or the
// asset's now, the higher): the straight line that value x rate x
// multiplier, the declining method that value x rate x the coefficient
// (at least 1,0), the net value a declining year starts from being no more
// than it. A charge is at most its period's share of it (a month a
// twelfth, a quarter three, a yearly charge all twelve, in whole grosze).
// Contradicted: a booked charge other than December's (the year's last
// one, which takes the rest) is more than its period's share, or the
// booked charges together are more than the yearly amount.
struct TBookedAgainstRate {
  bool Contradicted = false;
  Currency Booked;   // the booked charges together
  Currency Yearly;   // the most the rate charges in the year
  Currency Charge;   // the most the rate charges in one period
};
TBookedAgainstRate BookedAgainstRate(const TFixedAsset& asset, const TDepreciationYear& year, TRateSetting rate);

// The months 1-12 of the plan's year numbered `asked` as a recalculation of
// the plan from `from` through its last year (RecalculatePlanFrom, `begun`
// as there) leaves them with that year charged at `rate`: worked on a copy
// of the asset.
std::array<Currency, 12> YearAtRate(const TFixedAsset& asset, TPlanMonth from, std::uint32_t asked, TRateSetting rate,
                                    const TBegunRate* begun);

}  // namespace Zkdataspace
