#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"

#include "datacore/DateTimeProperties.h"
#include "foundation/DateTime.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace Zkdataspace {

namespace {


// The amounts of the year's months 1-12 (0 for a month the year lacks).
std::array<Currency, 12> ValueChangeAmounts(const TDepreciationYear& year) {
  std::array<Currency, 12> amounts{};
  for (std::uint32_t m = 1; m <= 12; ++m) {
    if (const TDepreciationMonth* month = year.Months->FindMonth(m)) {
      amounts[m - 1] = month->Amount;
    }
  }
  return amounts;
}

// The plan's active years in calendar order.
std::vector<TDepreciationYear*> YearsInOrder(const TFixedAsset& asset) {
  std::vector<TDepreciationYear*> years;
  if (asset.Years == nullptr) {
    return years;
  }
  years = ActiveItems<TDepreciationYear>(*asset.Years);
  std::stable_sort(years.begin(), years.end(),
                   [](const TDepreciationYear* a, const TDepreciationYear* b) { return a->Year < b->Year; });
  return years;
}

// Puts the amounts a trial recalculation changed back when it ends, however
// it ends, in every year of the plan.
class TValueChangeKept {
public:
  explicit TValueChangeKept(const TFixedAsset& asset) {
    for (TDepreciationYear* year : YearsInOrder(asset)) {
      if (year->Months != nullptr) {
        FYears.emplace_back(year, ValueChangeAmounts(*year));
      }
    }
  }
  ~TValueChangeKept() {
    for (const auto& [year, amounts] : FYears) {
      for (std::uint32_t m = 1; m <= 12; ++m) {
        if (TDepreciationMonth* month = year->Months->FindMonth(m);
            month != nullptr && static_cast<Currency>(month->Amount) != amounts[m - 1]) {
          month->Amount = amounts[m - 1];
        }
      }
    }
  }
  TValueChangeKept(const TValueChangeKept&) = delete;
  TValueChangeKept& operator=(const TValueChangeKept&) = delete;

private:
  std::vector<std::pair<TDepreciationYear*, std::array<Currency, 12>>> FYears;
};

}  // namespace

std::uint32_t ProposedRecalculationStart(const TDepreciationYear& year) {
  std::uint32_t start = 0;
  for (std::uint32_t m = 12; m >= 1 && start == 0; --m) {
    if (const TDepreciationMonth* month = year.Months->FindMonth(m); month != nullptr && month->Booked) {
      start = m + 1;
    }
  }
  if (start != 0) {
    return start;
  }
  const TFixedAsset* asset = year.GetFixedAsset();
  const TDateTime firstCharge = asset == nullptr ? ZeroDate : DateOf(asset->DepreciationStartDate);
  const bool firstYear = firstCharge != ZeroDate && static_cast<std::uint32_t>(year.Year) ==
                                                        static_cast<std::uint32_t>(YearOf(firstCharge));
  return firstYear ? static_cast<std::uint32_t>(MonthOf(firstCharge)) : 1u;
}

namespace {

// Runs the computation on the year and returns each month whose amount it
// changed, old and new, in calendar order.
template <typename TCompute>
std::vector<TChangedMonth> MonthsChangedBy(TDepreciationYear& year, TCompute compute) {
  std::vector<TChangedMonth> changed;
  if (year.Months == nullptr) {
    return changed;
  }
  const std::array<Currency, 12> before = ValueChangeAmounts(year);
  compute();
  const std::array<Currency, 12> after = ValueChangeAmounts(year);
  for (std::uint32_t m = 1; m <= 12; ++m) {
    if (after[m - 1] != before[m - 1]) {
      changed.push_back({year.Year, m, before[m - 1], after[m - 1]});
    }
  }
  return changed;
}

}  // namespace

TPlanMonth ProposedPlanStart(const TFixedAsset& asset) {
  const std::vector<TDepreciationYear*> years = YearsInOrder(asset);
  for (const TDepreciationYear* year : years) {
    if (year->Months == nullptr || year->Months->IsFullyBooked()) {
      continue;
    }
    // Charges left before a booked December: the next year's months are
    // the first a recalculation may write.
    if (const std::uint32_t start = ProposedRecalculationStart(*year); start <= 12) {
      return {year->Year, start};
    }
  }
  if (years.empty() || years.back()->Months == nullptr) {
    return {};
  }
  return {years.back()->Year, ProposedRecalculationStart(*years.back())};
}

std::vector<TPlanMonth> RecalculationStarts(const TFixedAsset& asset) {
  std::vector<TPlanMonth> months;
  const TPlanMonth proposed = ProposedPlanStart(asset);
  for (const TDepreciationYear* year : YearsInOrder(asset)) {
    if (proposed.Year == 0 || year->Year < proposed.Year || year->Months == nullptr) {
      continue;
    }
    for (std::uint32_t m = ProposedRecalculationStart(*year); m <= 12; ++m) {
      months.push_back({year->Year, m});
    }
  }
  return months;
}

std::vector<TChangedMonth> RecalculatePlanFrom(TFixedAsset& asset, std::uint32_t year, std::uint32_t from,
                                               std::uint32_t lastYear) {
  std::vector<TChangedMonth> changed;
  for (TDepreciationYear* planYear : YearsInOrder(asset)) {
    if (planYear->Year < year || (lastYear != 0 && planYear->Year > lastYear)) {
      continue;
    }
    const std::uint32_t start = planYear->Year == year ? from : ProposedRecalculationStart(*planYear);
    if (start < 1 || start > 12) {
      continue;
    }
    const std::vector<TChangedMonth> months =
        MonthsChangedBy(*planYear, [planYear, start] { ComputeYearOfPlanFrom(*planYear, start); });
    changed.insert(changed.end(), months.begin(), months.end());
  }
  return changed;
}

TOldValueCharges ChargesOfOldValue(TFixedAsset& asset) {
  TOldValueCharges found;
  if (static_cast<std::uint32_t>(asset.Method) == DepreciationMethod::OneOff) {
    return found;
  }
  const TPlanMonth start = ProposedPlanStart(asset);
  if (start.Year == 0 || start.Month > 12) {
    return found;
  }
  std::vector<TChangedMonth> changed;
  {
    const TValueChangeKept kept(asset);
    changed = RecalculatePlanFrom(asset, start.Year, start.Month);
  }
  // A month after the sale charges nothing whatever it holds.
  std::erase_if(changed, [&asset](const TChangedMonth& month) { return !asset.ChargesMonth(month.Year, month.Month); });
  if (!changed.empty()) {
    found = {start.Year, start.Month, std::move(changed)};
  }
  return found;
}

}  // namespace Zkdataspace
