#pragma once
// The depreciation figures of a fixed asset as the register of fixed assets
// and its printout show them, always adding up to the value they come from.
//
// The depreciation ("Umorzono") is the depreciation before the record plus
// the charges that count, and the value left ("Pozostało") the gross value
// less it: for an asset in use the booked charges count (its net value);
// for one sold or liquidated, every charge of its plan up to and including
// the month of the sale, booked or not (the value the sale leaves
// undepreciated, ValueLeftToCharge). Such a charge the plan does not mark
// booked is in the book by a hand entry or still to be booked; a charge
// marked booked for a month after the month of the sale is in the book but
// in no figure (MonthsBookedAfterLiquidation). The figures name both kinds
// of months, so the register says so rather than differ from the book
// silently. Pure functions; nothing here throws.
#include "foundation/Currency.h"
#include "ledger/AssetRateChangeKind.h"
#include "ledger/AssetSale.h"
#include "ledger/DepreciationPlan.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Zkdataspace {

class TFixedAsset;

struct TAssetRegisterFigures {
  Currency YearCharges;  // the charges that count of the year asked for
  Currency Depreciated;  // at the end of that year
  Currency Left;         // the gross value less Depreciated
  // Charges that count though the plan does not mark them booked, of that
  // year and the years before it, in calendar order.
  std::vector<TBookedMonth> Unmarked;
  // Charges marked booked for months after the month of the sale, which no
  // figure counts, of that year and the years before it, in calendar order.
  std::vector<TBookedMonth> BookedAfterSale;

  // An asset in use, asked for one year: the figures count the charges
  // booked so far, the last of them in BookedThroughMonth of
  // BookedThroughYear (both 0 when none is booked). NotYetBooked is what the
  // plan charges up to that year's end and is not booked yet, which the
  // figures leave out; NotYetBookedByYear the same by the year it is
  // charged in, in calendar order (a year with none left out), and
  // NotYetBookedInYear the part of it of the year itself.
  struct TYearCharges {
    std::uint32_t Year = 0;
    Currency Amount;
  };
  std::uint32_t Year = 0;  // the year asked for; 0 for every year
  std::uint32_t BookedThroughYear = 0;
  std::uint32_t BookedThroughMonth = 0;
  Currency NotYetBooked;
  std::vector<TYearCharges> NotYetBookedByYear;
  Currency NotYetBookedInYear;

  // The figures count booked charges only while the plan has more up to the
  // year's end: the register names the month they reach.
  bool CountsBookedSoFar() const { return !NotYetBooked.IsZero(); }
  // The register marks the figures and names the months.
  bool HasNotedMonths() const { return !Unmarked.empty() || !BookedAfterSale.empty() || CountsBookedSoFar(); }
  // Whether a named month is of the year.
  bool NotesYear(std::uint32_t year) const;
};

// The asset's figures at the end of the year; the default year takes every
// year of the plan, as the register's window shows them (YearCharges is
// then 0).
TAssetRegisterFigures AssetRegisterFiguresOf(const TFixedAsset& asset, std::uint32_t year = UINT32_MAX);

// ---- the rate and value each year was charged at --------------------------
// The register and the card show a year at the rate and gross value its
// charges used, never the asset's of today: a rate changed counts from a
// later year on, and an improvement raises the value from the year it is
// charged in.

// What a year of the plan was charged at: the rate stored with it or proved
// by its own months (RateOfPlanYear), and the gross value stored with it,
// or the one its months prove their rate at, or a write-off at once wrote
// off (YearRateProof.h). Each is none where the program cannot tell (a plan
// saved before the program stored them, whose months prove nothing).
struct TYearBasis {
  std::uint32_t Year = 0;
  std::optional<TRateSetting> Rate;
  std::optional<Currency> GrossValue;
};
TYearBasis YearBasisOf(const TDepreciationYear& year);

// The year of the plan the register of `year` takes the asset's figures
// from: that year, else the last one before it; null when the plan has none
// up to it (the asset was not charged yet).
const TDepreciationYear* RegisterPlanYear(const TFixedAsset& asset, std::uint32_t year);

// The rate each year of the asset is or will be charged at, in runs of
// years at one rate, in calendar order, each with how it changed from the
// run before (RateChangeOf; None for the first run and next to a run whose
// rate is not known or a year written off at once):
// - the plan's years, each at its own rate (RateOfPlanYear; none where the
//   program cannot tell it, such years next to each other one run), a year
//   written off at once (IsWrittenOffAtOnce) a run of its own, OneOff; a
//   change kept from a month after January of a plan year
//   (RateChangesWithinYear) begins a run in that month, FromMonth;
// - then, where a year the plan does not have yet will be charged at a
//   rate other than the plan's last year's, the years from the one after
//   the plan's last through the last year a change of rate counts from,
//   each at the rate it will take when added (RateOfAssetYear), InPlan
//   false, the last run open (Last 0: every later year).
// Nothing for a one-off asset, which has no rate, and for a plan with no
// year.
struct TRateRun {
  std::uint32_t First = 0;
  std::uint32_t Last = 0;  // 0: open, every year from First on
  std::optional<TRateSetting> Rate;
  TRateChangeKind Change = TRateChangeKind::None;
  bool InPlan = true;   // false: years the plan does not have yet
  bool OneOff = false;  // a year written off at once; Rate none
  std::uint32_t FromMonth = 1;  // the month of First the run begins with
  // For a coefficient raised, taken back or lowered: the point of art. 22i
  // ust. 2 it counts by (1 buildings, 2 intensive use, 3 fast technical
  // progress), from the ground kept with the change, the multiplier or the
  // asset's KŚT group (KnownGroundOf of CoefficientGround.h); 0 where none
  // tells it.
  int GroundPoint = 0;
};
std::vector<TRateRun> RateRunsOf(const TFixedAsset& asset);

// The year from which a declining-balance plan charges by the straight line:
// the first year of the plan whose net value at its start times the rate
// and its coefficient falls below the gross value times the bare rate (art.
// 22k ust. 1), as the plan computes each year's amount, each year at its own
// rate and value (YearBasisOf) and the net value left by the depreciation
// before the record and the plan's earlier charges. 0 for another method,
// and where no year of the plan switches.
std::uint32_t DecliningSwitchYear(const TFixedAsset& asset);

// The improvements the gross value `year` was charged at holds: the
// improvement value now less what the gross value rose by since. The
// improvement value now when the year's value is not known; none when the
// value changed otherwise (the difference is no part of the improvements
// now, or exceeds them).
std::optional<Currency> ImprovementOfYear(const TFixedAsset& asset, const TYearBasis& year);

}  // namespace Zkdataspace
