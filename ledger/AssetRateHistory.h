#pragma once
// The rate each tax year of a fixed asset is charged at, whether its plan
// has the year yet or not.
//
// A year of the plan keeps the rate its charges were made at
// (RateOfPlanYear). A change of rate made once the asset was charged counts
// from a later tax year (art. 22i ust. 5 of the income tax act): the asset
// keeps every such change with the year it counts from (841), so a year
// added to the plan later, by whatever road, takes the rate of the last
// change counting by its year, and years between two changes keep the
// first one's rate. Nothing here throws.
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "ledger/AssetRateChangeKind.h"
#include "ledger/DepreciationPlan.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Zkdataspace {

class TFixedAsset;

// A change of rate and the tax year it counts from; FromYear 0 stands for
// the rate the asset was charged at from its first charge. A coefficient
// for the conditions of use, raised or taken back, counts from the month
// after the one its circumstances arose or ceased in (art. 22i ust. 3):
// FromMonth is that month of FromYear (1, January, for every other change).
// Kept one a line, "year rate multiplier", and " month" after them where
// the month is not January: a list of the earlier format reads as changes
// from January. A coefficient's ground, where the window learned it, is
// kept on a line of its own after its change ("ground year month p12" or
// "p3"), which a reader of the list without grounds passes over.
struct TRateChange {
  std::uint32_t FromYear = 0;
  TRateSetting Setting;
  std::uint32_t FromMonth = 1;
  TCoefficientGround Ground = TCoefficientGround::NotShown;
};

// A change of the asset's gross value kept with the month it counts from:
// an improvement raises the value from the month after it was put into use
// (art. 22g ust. 17 with art. 22h ust. 1 pkt 1). Kept in the same list as
// the changes of rate (841), one a line, "w year month before after", the
// values Currency's raw figures; a list of the format before it has none
// (a reader that knows only changes of rate passes such a line by).
struct TValueChange {
  std::uint32_t FromYear = 0;
  std::uint32_t FromMonth = 1;
  Currency Before;  // the gross value the months before it are charged from
  Currency After;   // the gross value from it
};

// The kept changes of value, in order of FromYear and FromMonth.
std::vector<TValueChange> ValueChangesOf(const TFixedAsset& asset);

// Keeps that the asset's gross value is `after` from the month `fromMonth`
// of `fromYear`, `before` in the months before it: a kept change of value
// from that month or later is replaced by it. Nothing for a change that
// leaves the value as it is.
void RecordValueChange(TFixedAsset& asset, Currency before, Currency after, std::uint32_t fromYear,
                       std::uint32_t fromMonth);

// The gross value the month (1-12) of the year is charged from where a
// kept change of value counts from a later month: the Before of the first
// such change; none where no kept change counts later (the asset's value
// now).
std::optional<Currency> ValueHeldAt(const TFixedAsset& asset, std::uint32_t year, std::uint32_t month);

// The stored changes (841), in order of FromYear and FromMonth: the one
// source of the year a change counts from. Empty for an asset whose rate
// never changed once charged. A file of the format before the list kept a
// change as a mark on a plan year (857, the last tax year the change left
// at that year's rate): while the list is empty, every mark gives its
// year's rate, the first from the first charge, each later one from the
// year after the mark before it, and the asset's rate now counts from the
// year after the last mark. The mark is read nowhere else.
std::vector<TRateChange> RateChangesOf(const TFixedAsset& asset);

// The kept changes that count from a month of `year` after January, in
// order: the year's months from each are charged at its rate, the months
// before the first at the rate the year begins with (RateOfYearToAdd).
std::vector<TRateChange> RateChangesWithinYear(const TFixedAsset& asset, std::uint32_t year);

// Keeps that the asset's rate is `after` from the tax year `fromYear` on
// (`fromMonth`, 2-12, puts the change in that month of it), merged into
// the one ordered record: the change moves what differs between `before`
// and `after` (the rate, the multiplier or both) from its month, over what
// the record has in force before it; a kept change counting later that
// moved the same keeps nothing of it (this one replaces it), one that
// moved the other keeps its own and takes this one's (a coefficient kept
// from a later month over a rate changed from a January, and the reverse).
// An empty list (RateChangesOf) first gets the rate charged before
// (`before`, from the first charge). fromYear 0 (an asset not charged yet,
// the rate counting from its first charge) empties the list. The earlier
// format's marks (857) are cleared: the list holds what they said, and
// this program writes them no more (an earlier version does not open a
// file of this format). `typedFrom`, when given, is the rate the user
// changed from: what differs between it and `after` is what the change
// concerns, whatever differs at its month (a coefficient typed alone moves
// the coefficient only, over the rate in force there, and one alike to the
// rate in force at its month still replaces the later change of it). A change that charges what is in
// force before it is not kept as one: the record holds only changes.
void RecordRateChange(TFixedAsset& asset, TRateSetting before, TRateSetting after, std::uint32_t fromYear,
                      std::uint32_t fromMonth = 1, std::optional<TRateSetting> typedFrom = std::nullopt);

// Keeps the coefficient's ground with the change counting from `fromMonth`
// of `fromYear` (one RecordRateChange kept); nothing where there is none.
void KeepGroundOfChange(TFixedAsset& asset, std::uint32_t fromYear, std::uint32_t fromMonth,
                        TCoefficientGround ground);

// Whether two settings charge alike for the method (1 straight line, 2
// declining balance, 3 one-off): the rates held to four decimals of a
// percent and the multiplier to four decimals, a straight line by their
// product alone, the declining method by both; every two for a one-off.
bool ChargeAlike(std::uint32_t method, TRateSetting a, TRateSetting b);

// The rate the year is or will be charged at: a plan year's own
// (RateOfPlanYear; none where the program cannot tell it); for a year not
// in the plan, the rate of the last change counting by that year's January
// (RateChangesOf; a change from a later month of it, RateChangesWithinYear,
// counts from that month), else the asset's rate now.
std::optional<TRateSetting> RateOfAssetYear(const TFixedAsset& asset, std::uint32_t year);

// The rate a year not in the plan takes when it is made: RateOfAssetYear
// of a year the plan does not have.
TRateSetting RateOfYearToAdd(const TFixedAsset& asset, std::uint32_t year);

// The rate the asset charges in the month (1-12) of the year, by the one
// ordered record of what happened: the rate the year begins with
// (RateOfAssetYear), then each kept change counting from a later month of
// the year up to and including `month` (RateChangesWithinYear). None where
// the year's own rate is not known and no change within it reaches the
// month. What every question about a change from a month names as the rate
// changed from, and what a second change in a year is a change from.
std::optional<TRateSetting> RateInForceAt(const TFixedAsset& asset, std::uint32_t year, std::uint32_t month);

// The tax years a change of rate made on `today` may count from. The booked
// marks and the clock tell it where they can: an asset whose first charge is
// still to come takes the rate from its first charge (FromYear 0); a change
// made while the last year with a booked month runs counts from the next
// one. Otherwise (the months after the last booked one have passed, booked
// by hand entries or not at all) the user says: Asked, with every year from
// the one after the last booked (the first charge's year when none is
// booked: the rate then counts from the first charge) through the year after
// today's, the latest the default.
struct TChangeYears {
  bool Asked = false;
  std::uint32_t FromYear = 0;  // when not Asked
  std::uint32_t First = 0;     // when Asked
  std::uint32_t Last = 0;
};
TChangeYears ChangeYearsOf(const TFixedAsset& asset, TDateTime today);

// Writes the changes a file of the earlier format marked (857) into the list
// (841) while it is empty, and clears the marks; returns whether there were
// any. The fixed asset window does it as it opens an asset, so the changes
// it starts from, and puts back at Nie, are the list.
bool SeedRateChanges(TFixedAsset& asset);

// The year before the first kept change counting from a year after `year`
// (the last year `year`'s rate lasts to); 0 when no change counts later.
std::uint32_t LastYearBeforeNextChange(const TFixedAsset& asset, std::uint32_t year);

// The year before the one the last kept change counts from (the rate now
// counts from the year after it); 0 when no change is kept.
std::uint32_t LastYearBeforeLastChange(const TFixedAsset& asset);

}  // namespace Zkdataspace
