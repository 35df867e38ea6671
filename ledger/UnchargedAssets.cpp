#include "ledger/LedgerCodes.h"
#include "ledger/UnchargedAssets.h"

#include "foundation/DateTime.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/OneOffWriteOff.h"

namespace Zkdataspace {

namespace {

constexpr std::uint32_t Quarterly = 2;
constexpr std::uint32_t Yearly = 3;

// A month as one number, so that months of different years compare.
int MonthIndex(int year, int month) { return year * 12 + (month - 1); }

bool IsOneOff(const TFixedAsset& asset) {
  return static_cast<std::uint32_t>(asset.Method) == DepreciationMethod::OneOff;
}

// The month of the first charge: the first charge date's, or without one
// the month after the use date; -1 when neither gives one.
int FirstChargeMonth(const TFixedAsset& asset) {
  TDateTime first = DateOf(asset.DepreciationStartDate);
  if (first == ZeroDate) {
    const TDateTime used = DateOf(asset.UseDate);
    first = used == ZeroDate ? ZeroDate : FirstChargeDateAfter(used);
  }
  return first == ZeroDate ? -1 : MonthIndex(YearOf(first), MonthOf(first));
}

std::vector<TDepreciationYear*> PlanYears(const TFixedAsset& asset) {
  return asset.Years == nullptr ? std::vector<TDepreciationYear*>{} : ActiveItems<TDepreciationYear>(*asset.Years);
}

// Whether any plan at all charges the asset: a one-off write-off, or a rate;
// a low-value asset never given a plan year was charged to costs at once.
bool IsDepreciated(const TFixedAsset& asset) {
  if (!IsOneOff(asset) && static_cast<double>(asset.Rate) <= 0.0) {
    return false;
  }
  return !(IsLowValueAsset(asset) && PlanYears(asset).empty());
}

// The gross value less the depreciation before the record, the booked
// charges that count and the planned charges before the month.
Currency ValueLeftBefore(const TFixedAsset& asset, int monthIndex) {
  Currency charged = static_cast<Currency>(asset.PriorDepreciation);
  for (const TDepreciationYear* year : PlanYears(asset)) {
    if (year->Months == nullptr) {
      continue;
    }
    const auto number = static_cast<std::uint32_t>(year->Year);
    for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*year->Months)) {
      const auto m = static_cast<std::uint32_t>(month->MonthNo);
      const bool before = MonthIndex(static_cast<int>(number), static_cast<int>(m)) < monthIndex;
      const bool booked = static_cast<bool>(month->Booked);
      if ((booked || before) && asset.CountsCharge(number, m, booked)) {
        charged += static_cast<Currency>(month->Amount);
      }
    }
  }
  return asset.GetGrossValue() - charged;
}

// Whether a plan of the asset's frequency charges the month: every month,
// the last month of each quarter, or December.
bool IsChargingMonth(const TFixedAsset& asset, int month) {
  switch (static_cast<std::uint32_t>(asset.Frequency)) {
  case Quarterly:
    return month % 3 == 0;
  case Yearly:
    return month == 12;
  default:
    return true;
  }
}

// What stops "Dodaj kolejny rok..." from adding the year to the plan.
TUnchargedAsset::TBlock YearBlock(const TFixedAsset& asset, int year) {
  using TBlock = TUnchargedAsset::TBlock;
  if (IsOneOff(asset)) {
    return TBlock::OneOff;
  }
  const TDateTime first = DateOf(asset.DepreciationStartDate);
  const TDateTime used = DateOf(asset.UseDate);
  if (first == ZeroDate || (used != ZeroDate && first < used)) {
    return TBlock::NoFirstCharge;
  }
  if (asset.Years == nullptr) {
    return TBlock::NotNextYear;
  }
  if (!asset.Years->AreAllYearsBooked()) {
    return TBlock::UnbookedCharges;
  }
  const TDepreciationYear* last = asset.Years->GetLastYear();
  const int next = last == nullptr ? YearOf(first) : static_cast<int>(static_cast<std::uint32_t>(last->Year)) + 1;
  return year == next ? TBlock::None : TBlock::NotNextYear;
}

}  // namespace

std::vector<TUnchargedAsset> FindUnchargedAssets(const TFixedAssetsRecord& record, int year, int month) {
  std::vector<TUnchargedAsset> found;
  if (record.Assets == nullptr || month < 1 || month > 12 || year < 1 || year > 9999) {
    return found;
  }
  const int index = MonthIndex(year, month);
  const auto y = static_cast<std::uint32_t>(year);
  const auto m = static_cast<std::uint32_t>(month);
  for (TFixedAsset* asset : ActiveItems<TFixedAsset>(*record.Assets)) {
    const int firstCharge = FirstChargeMonth(*asset);
    if (!asset->ChargesMonth(y, m) || index < firstCharge || !IsDepreciated(*asset)) {
      continue;
    }
    // A one-off write-off has its one month.
    if (IsOneOff(*asset) && index != firstCharge) {
      continue;
    }
    const Currency left = ValueLeftBefore(*asset, index);
    if (left < Currency(0.01)) {
      continue;
    }
    TUnchargedAsset gap;
    gap.Asset = asset;
    gap.ValueLeft = left;
    if (asset->Years == nullptr || asset->Years->FindYear(y) == nullptr) {
      gap.Gap = TUnchargedAsset::TGap::NoPlanYear;
      gap.Block = YearBlock(*asset, year);
    } else if (IsChargingMonth(*asset, month) &&
               asset->GetMonthDepreciation(static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m)).IsZero()) {
      gap.Gap = TUnchargedAsset::TGap::NoMonthCharge;
      gap.Block = TUnchargedAsset::TBlock::YearPresent;
    } else {
      continue;
    }
    found.push_back(gap);
  }
  return found;
}

TDepreciationYear* AppendPlanYear(TFixedAsset& asset, std::uint32_t year) {
  if (asset.Years == nullptr) {
    return nullptr;
  }
  TDepreciationYear* added = asset.Years->AddNewItem();
  if (added == nullptr) {
    return nullptr;
  }
  added->Inserted = true;
  added->Year = year;
  try {
    ComputeDepreciationYear(added, false, 0);
  } catch (...) {
    // A plan past the range of amounts: the plan stays as it was.
    asset.Years->DeleteItem(added);
    throw;
  }
  return added;
}

}  // namespace Zkdataspace
