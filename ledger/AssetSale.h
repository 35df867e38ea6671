#pragma once
// What a fixed asset's sale or liquidation means for its plan and the book.
//
// An asset sold or liquidated is charged up to and including the month of
// its liquidation date (TFixedAsset::ChargesMonth); its plan keeps what it
// stored. A month after that month may still be marked booked: the ledger
// booked its charge before the sale was entered, or the sale date was typed
// wrong. Such a charge stays in the book until the user corrects it; these
// functions name those months, the value the sale leaves uncharged and the
// dates a liquidation cannot precede, so the windows can say so; and they
// charge again the months a sale that no longer stands took out of the plan.
// Only ChargeMonthsLeftBySale changes the asset, and only it throws.
#include "foundation/Currency.h"

#include <cstdint>
#include <vector>

namespace Zkdataspace {

class TFixedAsset;

// One month of the plan marked booked with a charge.
struct TBookedMonth {
  std::uint32_t Year = 0;
  std::uint32_t Month = 0;  // 1-12
  Currency Amount;
};

// The months marked booked, with a charge, that the asset no longer charges
// because they come after the month of its liquidation, in calendar order
// (the first of months numbered alike). None for an asset in use, and none
// while the liquidation has no date.
std::vector<TBookedMonth> MonthsBookedAfterLiquidation(const TFixedAsset& asset);

// One month of the plan whose amount was computed again.
struct TChangedMonth {
  std::uint32_t Year = 0;
  std::uint32_t Month = 0;  // 1-12
  Currency Before;
  Currency After;
};

// Charges again the months a former sale took out of the plan's last year,
// now that the asset charges them (the sale unticked or dated later): the
// year is recalculated (ComputeDepreciationYear) from its first such month
// (FirstMonthLeftUncharged) as for the asset as it stands; booked months
// are never rewritten. Returns the months whose amount changed, in calendar
// order; none when there is no such month or the recalculation is refused
// (a later year, an earlier year with charges left to book). Throws
// ECurrencyOverflow as ComputeDepreciationYear does.
std::vector<TChangedMonth> ChargeMonthsLeftBySale(TFixedAsset& asset);

// The sum of the months' amounts.
Currency BookedMonthsTotal(const std::vector<TBookedMonth>& months);

// The value still to be written off: for an asset in use its net value (the
// gross value less the booked charges and the depreciation before the
// record); for one sold or liquidated, the gross value less that
// depreciation and every charge of its plan up to and including the month of
// the liquidation, booked or not (the value the sale leaves undepreciated,
// as the asset's card carries it); while the liquidation has no date, the
// booked charges only.
Currency ValueLeftToCharge(const TFixedAsset& asset);

// Which date of the asset a liquidation date comes before.
enum class TLiquidationConflict { None, BeforeUse, BeforeEntry };

// For a liquidated asset with a liquidation date: BeforeUse when that date
// lies before the date the asset was taken into use, else BeforeEntry when
// it lies before the date it was entered in the record; None otherwise (an
// empty date compares with nothing).
TLiquidationConflict LiquidationDateConflict(const TFixedAsset& asset);

}  // namespace Zkdataspace
