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
#include "foundation/Currency.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/DepreciationPlan.h"

#include <cstdint>
#include <optional>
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

// The month before `month`: December of the year before for a January.
constexpr TPlanMonth MonthBefore(TPlanMonth month)
{
  return month.Month > 1 ? TPlanMonth{month.Year, month.Month - 1} : TPlanMonth{month.Year - 1, 12};
}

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
// Each year is charged at its own rate (RateOfPlanYear) unless `begun` is
// given: then the years through `Through` (the years a changed rate does
// not reach: the last one begun, or one the user keeps) keep their own
// rate (`Setting` for a year that has none), and the later years take the
// asset's rate, which counts from the next year.
struct TBegunRate {
  TRateSetting Setting;
  std::uint32_t Through = 0;
};
// `untold`, when given, receives the months the recalculation counted as
// they hold without knowing the value they were charged at
// (ComputeYearOfPlanFrom), in calendar order.
//
// A booked month a recalculation from an earlier month passes over keeps
// what the book holds (Booked); Due is what the plan charges it from the
// recalculation on. The year stays the law's year of its rates: the
// difference goes to TakenBy, the year's last month neither booked nor
// typed (KeptAsTyped) from the recalculation's start on; where that month cannot take it (it would
// charge less than nothing), and where the month charges what it holds,
// TakenBy is year 0: the difference, if any, is for a correction of the
// month's booking in the book.
struct TSettledMonth {
  TPlanMonth Month;
  Currency Booked;
  Currency Due;
  TPlanMonth TakenBy;
};
// `settled`, when given, makes the recalculation pass over booked months
// instead of stopping at them: in the year numbered `year` from `from`
// (a month not booked), in each later year from its first month not
// booked, the booked months after it settled as TSettledMonth says and
// appended to `settled`, in calendar order.
std::vector<TChangedMonth> RecalculatePlanFrom(TFixedAsset& asset, std::uint32_t year, std::uint32_t from,
                                               std::uint32_t lastYear = 0, const TBegunRate* begun = nullptr,
                                               std::vector<TPlanMonth>* untold = nullptr,
                                               std::vector<TSettledMonth>* settled = nullptr);

// The first month of the year (from the month its charges begin with) that
// is not booked; 13 when none is.
std::uint32_t FirstUnbookedMonth(const TDepreciationYear& year);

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
// `begun`, when given, keeps the years begun at the rate they began with
// (a rate changed as well).
TOldValueCharges ChargesOfOldValue(TFixedAsset& asset, const TBegunRate* begun = nullptr);

// While it lives, the asset's value to write off is `planValue`, the one
// the plan was made with, its improvement `planImprovement`: a rate changed
// in the same save as the value is asked about and followed at the value
// the months were charged from, and the value's own question comes after
// it, from its own month (an improvement from the month after it was put
// into use). Puts the values typed back however it ends.
class TPlanValueHeld {
public:
  TPlanValueHeld(TFixedAsset& asset, Currency planValue, Currency planImprovement);
  ~TPlanValueHeld();
  TPlanValueHeld(const TPlanValueHeld&) = delete;
  TPlanValueHeld& operator=(const TPlanValueHeld&) = delete;

private:
  TFixedAsset& FAsset;
  Currency FInitial;
  Currency FUpdated;
  Currency FImprovement;
  bool FHeld = false;
};

// ---- a changed rate ------------------------------------------------------
// A straight-line rate may be lowered (art. 22i ust. 5 of the income tax
// act) and, lowered, raised again, and a multiplier raises it for the
// conditions of use (art. 22i ust. 2): such a change counts from the month
// the asset was entered in the record when it has not been charged yet,
// otherwise from the first month of a next tax year. The program holds a
// raised multiplier to the same rule: a year begun keeps the rate it
// began with, whatever way the rate changed.

// The asset's rate and multiplier.
TRateSetting RateSettingOf(const TFixedAsset& asset);

// Whether the asset charges at `setting` what it charges at its own rate:
// the same yearly rate and multiplier (a straight line only by their
// product). Always true for a one-off asset, which has no rate.
bool ChargesAsAt(const TFixedAsset& asset, TRateSetting setting);

// The last year of the plan with a booked month; 0 when none is booked (the
// asset not yet charged).
std::uint32_t LastYearBegun(const TFixedAsset& asset);

// What the asset's rate, changed from `before` (the rate its plan was
// made with), does to the plan when the years through `keptThrough` keep
// the rate each is charged at (the last year begun, LastYearBegun, or a
// later one the user names: the tax year the rate changed in): Start is
// the first month it charges (the plan's first charge for an asset not yet
// charged, keptThrough 0; January of the year after keptThrough otherwise,
// Year 0 when the plan has no such year yet: a year added later takes it);
// KeptThrough is keptThrough; Months each month whose amount changes, in
// calendar order, with its amount now and after. Nothing changes for a
// rate that charges as before. The years after keptThrough take the rate the
// kept changes give them with this one kept (RecordRateChange from the year
// after keptThrough): a coefficient kept from a later month stays over it.
// ChargesOfNewRate leaves the plan and the kept changes as it found them,
// with each year's stored rate; FollowRateChange keeps the change, writes the months and
// the years' new rate.
// Replaced: the kept changes counting from the change's month or year on
// that it replaces or takes the place of in part (a later change of the
// same thing), as they were kept: their months are charged again.
struct TNewRateCharges {
  TPlanMonth Start;
  std::uint32_t KeptThrough = 0;
  std::vector<TChangedMonth> Months;
  std::vector<TRateChange> Replaced;
  // A change from a month: the booked months after its start it passes
  // over, each settled (TSettledMonth).
  std::vector<TSettledMonth> Settled;
};
TNewRateCharges ChargesOfNewRate(TFixedAsset& asset, TRateSetting before, std::uint32_t keptThrough);
TNewRateCharges FollowRateChange(TFixedAsset& asset, TRateSetting before, std::uint32_t keptThrough);

// ---- a rate changed from a month -------------------------------------------
// A coefficient for the conditions of use (art. 22i ust. 2 pkt 1 and 2),
// raised, taken back or lowered, counts from the month after the month its
// circumstances arose or ceased (art. 22i ust. 3), a month of a year begun.

// Keeps with the asset that its rate now (changed from `before`) counts
// from the month `from` (RecordRateChange with the month). A coefficient
// changed together with the rate it multiplies (CoefficientChangedWithRate:
// raised, taken back or lowered, the rate lowered or raised) is two
// changes: `before`'s rate with the new coefficient (or none) from `from`
// (CoefficientStepOf), and the new rate from the first January after it
// (from `from` itself when that is a January).
// `typedFrom`, when given, is the rate the user changed from (the window's
// rate before the edit): what differs between it and the asset's now is
// what the change concerns, also where the rate in force at its month
// (`before`) charges alike already (a coefficient taken back from a month
// before the one a kept raise counts from: the raise goes, its months are
// charged again).
void RecordRateFromMonth(TFixedAsset& asset, TRateSetting before, TPlanMonth from,
                         std::optional<TRateSetting> typedFrom = std::nullopt);

// What that does to the plan: Start is the first month of the plan from
// `from` on a recalculation may write (Year 0 when the plan has no year
// from `from` on: a year added later takes the change); KeptThrough the last
// year that begins at the rate it has (the year of `from`, or the year
// before it when `from` is a January); Months each month whose amount
// changes, in calendar order, now and after: the months of the year before
// `from` at the rate they were charged at, from it at the new, the year
// rounded once, every month from Start computed from the record with the
// change kept: a change alike to the rate in force at `from` that replaces
// a later one of the same thing changes the months from there; Replaced
// names what it replaced. A booked month after Start keeps its booking and
// is settled (Settled: the rest taken up by its year's last month not
// booked). ChargesOfRateFromMonth leaves the asset as it found it, its
// kept changes and the earlier format's marks included; FollowRateFromMonth
// keeps the change (RecordRateFromMonth) and writes the months.
TNewRateCharges ChargesOfRateFromMonth(TFixedAsset& asset, TRateSetting before, TPlanMonth from,
                                       std::optional<TRateSetting> typedFrom = std::nullopt);
TNewRateCharges FollowRateFromMonth(TFixedAsset& asset, TRateSetting before, TPlanMonth from,
                                    std::optional<TRateSetting> typedFrom = std::nullopt);

}  // namespace Zkdataspace
