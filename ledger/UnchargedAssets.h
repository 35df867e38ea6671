#pragma once
// The fixed assets a month's depreciation booking would leave out without
// a word: assets still being depreciated whose plan charges nothing in that
// month because the plan lacks the month's year, or because the year it
// holds has no charge in a month that should carry one.
//
// An asset is named for the year and month when all of these hold:
// - it is in use in the month: not sold or liquidated before it (the month
//   of the sale still charges; a sale without a date charges nothing), and
//   the month is not before the month of its first charge (831; the month
//   after the use date when that is empty);
// - it is depreciated at all: a rate above 0 (one-off assets need none),
//   and not a low-value asset charged to costs at once (low value, and no
//   plan year ever made);
// - it has value left of at least 0,01: the gross value less the
//   depreciation before the record, every booked charge that counts and
//   every planned charge of the months before this one;
// - its plan has no such year (a one-off asset: only in the month of its
//   write-off), or the year's month charges 0 while it should charge:
//   every month of a monthly plan, the last month of a quarter of a
//   quarterly one, December of a yearly one, the write-off month of a
//   one-off one.
//
// Whether the year may be made for the user follows the refusals of the
// plan's "Dodaj kolejny rok..." road: only the year after the plan's last
// (of a plan without years, the year of the first charge), only with every
// charge of the plan's years booked and a first charge date on or after
// the use date. A one-off write-off is left to the asset window, where its
// group and yearly limit are asked about. Pure functions over the record in
// memory; nothing here composes messages.
#include "foundation/Currency.h"

#include <cstdint>
#include <vector>

namespace Zkdataspace {

class TDepreciationYear;
class TFixedAsset;
class TFixedAssetsRecord;

struct TUnchargedAsset {
  enum class TGap {
    NoPlanYear,     // the plan has no year of the month
    NoMonthCharge,  // the plan's year charges nothing in that month
  };
  // Why the year cannot be made for the user; None when it can.
  enum class TBlock {
    None,
    YearPresent,      // the year is there: its months are the user's to mend
    NotNextYear,      // the plan does not go on with that year
    UnbookedCharges,  // a year of the plan holds charges not booked yet
    NoFirstCharge,    // no first charge date, or one before the use date
    OneOff,           // a one-off write-off: its checks are the asset window's
  };

  TFixedAsset* Asset = nullptr;
  TGap Gap = TGap::NoPlanYear;
  TBlock Block = TBlock::None;
  // What is left to depreciate before the month.
  Currency ValueLeft;

  bool CanMakeYear() const { return Block == TBlock::None; }
};

// The record's active assets, in its order, that the month's booking would
// leave out. A month that is no month (outside 1-12) names none.
std::vector<TUnchargedAsset> FindUnchargedAssets(const TFixedAssetsRecord& record, int year, int month);

// Appends the year to the asset's plan and computes it as a new year, as
// "Dodaj kolejny rok..." does once the user has chosen it; the caller has
// checked what that road checks. Null for an asset made bare. When the
// computation throws (an amount past Currency's range) the year is taken
// out again and the error goes on.
TDepreciationYear* AppendPlanYear(TFixedAsset& asset, std::uint32_t year);

}  // namespace Zkdataspace
