#include "ledger/AssetSale.h"

#include "datacore/DateTimeProperties.h"
#include "foundation/DateTime.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/PlanValueChange.h"

#include <algorithm>

namespace Zkdataspace {

namespace {

bool BookedWithCharge(const TDepreciationMonth& month) {
  return month.Booked && !static_cast<Currency>(month.Amount).IsZero();
}

}  // namespace

std::vector<TBookedMonth> MonthsBookedAfterLiquidation(const TFixedAsset& asset) {
  std::vector<TBookedMonth> months;
  if (!asset.Liquidated || asset.Years == nullptr) {
    return months;
  }
  for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years)) {
    if (year->Months == nullptr) {
      continue;
    }
    for (std::uint32_t number = 1; number <= 12; ++number) {
      const bool listed = std::any_of(months.begin(), months.end(), [&](const TBookedMonth& m) {
        return m.Year == static_cast<std::uint32_t>(year->Year) && m.Month == number;
      });
      const TDepreciationMonth* month = year->Months->FindMonth(number);
      if (!listed && month != nullptr && BookedWithCharge(*month) &&
          asset.IsMonthAfterLiquidation(year->Year, number)) {
        months.push_back({year->Year, number, month->Amount});
      }
    }
  }
  std::stable_sort(months.begin(), months.end(), [](const TBookedMonth& a, const TBookedMonth& b) {
    return a.Year != b.Year ? a.Year < b.Year : a.Month < b.Month;
  });
  return months;
}

std::vector<TChangedMonth> ChargeMonthsLeftBySale(TFixedAsset& asset) {
  TDepreciationYear* year = asset.Years == nullptr ? nullptr : asset.Years->GetLastYear();
  const std::uint32_t from = year == nullptr ? 0 : FirstMonthLeftUncharged(*year);
  if (from == 0) {
    return {};
  }
  return RecalculateYearFrom(*year, from);
}

Currency BookedMonthsTotal(const std::vector<TBookedMonth>& months) {
  Currency total;
  for (const TBookedMonth& month : months) {
    total += month.Amount;
  }
  return total;
}

Currency ValueLeftToCharge(const TFixedAsset& asset) {
  if (!asset.Liquidated) {
    return asset.GetNetValue();
  }
  Currency left = asset.GetGrossValue() - static_cast<Currency>(asset.PriorDepreciation);
  if (asset.Years != nullptr) {
    for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years)) {
      left -= year->GetChargedTotal();
    }
  }
  return left;
}

TLiquidationConflict LiquidationDateConflict(const TFixedAsset& asset) {
  const TDateTime sold = DateOf(asset.LiquidationDate);
  if (!asset.Liquidated || sold == ZeroDate) {
    return TLiquidationConflict::None;
  }
  const TDateTime used = DateOf(asset.UseDate);
  if (used != ZeroDate && sold < used) {
    return TLiquidationConflict::BeforeUse;
  }
  const TDateTime entered = DateOf(asset.EntryDate);
  if (entered != ZeroDate && sold < entered) {
    return TLiquidationConflict::BeforeEntry;
  }
  return TLiquidationConflict::None;
}

}  // namespace Zkdataspace
