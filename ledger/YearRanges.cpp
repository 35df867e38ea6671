#include "ledger/LedgerCodes.h"
#include "ledger/YearRanges.h"

#include "foundation/DateTime.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/PayrollRates.h"
#include "ledger/TaxScale.h"

#include <algorithm>
#include <cmath>

namespace Zkdataspace {

namespace {

constexpr int FirstLedgerYear = 2000;
constexpr int LastLedgerYear = 2100;
constexpr std::uint32_t StraightLineMethod = 1;

// The calendar years every month of which a stretch of months holds.
template <class TPeriod>
TYearRange WholeYearsOf(const TPeriod& period)
{
  const int first = static_cast<int>(period.FromYear) + (period.FromMonth > 1 ? 1 : 0);
  const int last = static_cast<int>(period.ToYear) - (period.ToMonth < 12 ? 1 : 0);
  return {first, std::max(first, last)};
}

// How many years the value lasts at the slowest yearly charge the asset's
// rate allows: the straight-line charge of its gross value (a declining
// balance never charges less). 0 when nothing is left or nothing would be
// charged; at most LongestPlanYears.
int YearsLeft(const TFixedAsset& asset, Currency left)
{
  if (left <= Currency() || static_cast<std::uint32_t>(asset.Method) == DepreciationMethod::OneOff) return 0;
  double rate = asset.Rate;
  if (static_cast<std::uint32_t>(asset.Method) == StraightLineMethod) rate *= static_cast<double>(asset.RateMultiplier);
  const double yearly = asset.GetGrossValue().ToDouble() * rate;
  if (!(yearly > 0)) return 0;
  const double years = std::ceil(left.ToDouble() / yearly);
  return years >= LongestPlanYears ? LongestPlanYears : static_cast<int>(years);
}

const TDepreciationYear* LastPlanYear(const TFixedAsset& asset)
{
  return asset.Years != nullptr ? asset.Years->GetLastYear() : nullptr;
}

}  // namespace

int TYearRange::Nearest(int year) const
{
  return std::clamp(year, First, Last);
}

TYearRange TYearRange::Including(int year) const
{
  return {std::min(First, year), std::max(Last, year)};
}

TYearRange LedgerYears()
{
  return {FirstLedgerYear, LastLedgerYear};
}

TYearRange TaxYears()
{
  return WholeYearsOf(IncomeTaxLawPeriod());
}

TYearRange PayrollYears()
{
  return WholeYearsOf(PayrollRulesPeriod());
}

TYearRange FirstPlanYears(const TFixedAsset& asset)
{
  const int useYear = YearOf(asset.UseDate);
  // A year begun after its first month charges a part of a year more.
  const int start = YearOf(asset.DepreciationStartDate);
  const int last = start + YearsLeft(asset, asset.GetGrossValue() - static_cast<Currency>(asset.PriorDepreciation));
  return {useYear, std::max(useYear, last)};
}

TYearRange NextPlanYears(const TFixedAsset& asset)
{
  const TDepreciationYear* last = LastPlanYear(asset);
  if (last == nullptr) return FirstPlanYears(asset);
  const int next = static_cast<int>(static_cast<std::uint32_t>(last->Year)) + 1;
  const int years = YearsLeft(asset, asset.GetGrossValue() - last->GetAccumulatedDepreciation());
  return {next, next + std::max(0, years - 1)};
}

TYearRange PlanYears(const TFixedAsset& asset)
{
  const TDepreciationYear* last = LastPlanYear(asset);
  if (last == nullptr || asset.Years == nullptr) {
    const int start = YearOf(asset.DepreciationStartDate);
    return {start, start};
  }
  int first = static_cast<int>(static_cast<std::uint32_t>(last->Year));
  for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years))
    if (static_cast<std::uint32_t>(year->Year) != 0) first = std::min(first, static_cast<int>(static_cast<std::uint32_t>(year->Year)));
  return {first, static_cast<int>(static_cast<std::uint32_t>(last->Year))};
}

}  // namespace Zkdataspace
