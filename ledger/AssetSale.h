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
// Only ChargeMonthsLeftBySale and FollowSaleChange change the asset, and
// only they throw.
#include "datacore/DateTimeProperties.h"
#include "foundation/Currency.h"
#include "foundation/DateTime.h"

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

// One month of the plan whose charge changed: computed again, or shown
// otherwise because the sale changed.
struct TChangedMonth {
  std::uint32_t Year = 0;
  std::uint32_t Month = 0;  // 1-12
  Currency Before;
  Currency After;
};

// The sale as the plan was last shown with: ticked or not, and its date.
struct TSaleState {
  bool Sold = false;
  TDateTime Date = ZeroDate;
};

// Charges again the months the former sale (`former`) took out of the plan
// that the plan charges now; booked months are never rewritten. The sale
// unticked or dated later: the months of every year of the plan, which is
// recalculated as one run (RecalculatePlanFrom) from the first such month
// (FirstMonthLeftUncharged, soldBefore when `former` was ticked or dated)
// through its last year, as for the asset as it stands, each later year from
// what the earlier ones leave. The date of a ticked sale cleared: the sale
// waits for its date, and the plan shows, as for an asset in use, the months
// of the former date's year after its month, whether that year was made
// before the sale or while the asset stood sold; the run ends with that
// year, and a later year made while the asset stood sold charges nothing
// until the sale is undone or dated in it or after it. A sale waiting for
// its date otherwise (it waited already, or was ticked again without one)
// brings nothing back. Returns the months whose amount changed, in calendar
// order; none when there is no such month. Throws ECurrencyOverflow as
// ComputeDepreciationYear does.
std::vector<TChangedMonth> ChargeMonthsLeftBySale(TFixedAsset& asset, const TSaleState& former);

// The sale the asset bears now, its date without the time of day.
TSaleState SaleStateOf(const TFixedAsset& asset);

// The sale changed from `former` to what the asset bears now: the months a
// former sale took out are charged again (ChargeMonthsLeftBySale), and every
// month of every year whose charge, as the plan shows it (a month after the
// sale shows 0 unless booked), differs from what it showed with `former` is
// returned, in calendar order, the months now after the sale left out (they
// are the sale's own to tell). Throws as ChargeMonthsLeftBySale.
std::vector<TChangedMonth> FollowSaleChange(TFixedAsset& asset, const TSaleState& former);

// The months whose charge, as the plan shows it, the sale `sale` would take
// out of the plan the asset holds now (each with its charge before and 0
// after), in calendar order: what taking that sale means.
std::vector<TChangedMonth> ChargesTakenOutBySale(const TFixedAsset& asset, const TSaleState& sale);

// The months whose charge, as the plan shows it, the sale the asset bears
// now takes out of the plan as it showed with `former` (each with its
// charge before and 0 after), in calendar order: what a sale date moved
// earlier, or a sale given, took out.
std::vector<TChangedMonth> ChargesTakenOutSince(const TFixedAsset& asset, const TSaleState& former);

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
