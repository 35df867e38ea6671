/*
 * Gathers an asset's hand-typed plan months from a given month on, and sets or clears the typed
 * mark on such a list, so a list taken before clearing can put the marks back.
 */
#include "ledger/PlanTypedMonths.h"

#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"

#include <algorithm>

namespace Zkdataspace {

std::vector<TTypedMonth> TypedMonthsFrom(const TFixedAsset& asset, TPlanMonth from) {
  std::vector<TTypedMonth> months;
  if (asset.Years == nullptr) {
    return months;
  }
  for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years)) {
    const auto number = static_cast<std::uint32_t>(year->Year);
    if (year->Months == nullptr || number < from.Year) {
      continue;
    }
    for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*year->Months)) {
      const auto m = static_cast<std::uint32_t>(month->MonthNo);
      // The month limit holds only in the year of `from`: from May 2024, March 2024 is left out
      // and March 2025 is taken.
      if (KeptAsTyped(*month) && (number > from.Year || m >= from.Month) && asset.ChargesMonth(number, m)) {
        months.push_back({{number, m}, month->Amount});
      }
    }
  }
  // The loops follow list order, so the calendar order comes from this sort.
  std::stable_sort(months.begin(), months.end(), [](const TTypedMonth& a, const TTypedMonth& b) {
    return a.Month.Year != b.Month.Year ? a.Month.Year < b.Month.Year : a.Month.Month < b.Month.Month;
  });
  return months;
}

void MarkTyped(TFixedAsset& asset, const std::vector<TTypedMonth>& months, bool typed) {
  if (asset.Years == nullptr) {
    return;
  }
  for (const TTypedMonth& typedMonth : months) {
    const TDepreciationYear* year = asset.Years->FindYear(typedMonth.Month.Year);
    TDepreciationMonth* month =
        year == nullptr || year->Months == nullptr ? nullptr : year->Months->FindMonth(typedMonth.Month.Month);
    // Writes only a mark that differs, and leaves the month's amount alone: the listed Amount is
    // not put back.
    if (month != nullptr && static_cast<bool>(month->Typed) != typed) {
      month->Typed = typed;
    }
  }
}

}  // namespace Zkdataspace
