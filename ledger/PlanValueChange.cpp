#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"

#include "datacore/DateTimeProperties.h"
#include "foundation/DateTime.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"

#include <array>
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

// Puts the amounts a trial recalculation changed back when it ends, however
// it ends.
class TValueChangeKept {
public:
  explicit TValueChangeKept(TDepreciationYear& year) : FYear(year), FAmounts(ValueChangeAmounts(year)) {}
  ~TValueChangeKept() {
    for (std::uint32_t m = 1; m <= 12; ++m) {
      if (TDepreciationMonth* month = FYear.Months->FindMonth(m);
          month != nullptr && static_cast<Currency>(month->Amount) != FAmounts[m - 1]) {
        month->Amount = FAmounts[m - 1];
      }
    }
  }
  TValueChangeKept(const TValueChangeKept&) = delete;
  TValueChangeKept& operator=(const TValueChangeKept&) = delete;

private:
  TDepreciationYear& FYear;
  std::array<Currency, 12> FAmounts;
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

std::vector<TChangedMonth> RecalculateYearFrom(TDepreciationYear& year, std::uint32_t from) {
  return MonthsChangedBy(year, [&year, from] { ComputeDepreciationYear(&year, true, from); });
}

std::vector<TChangedMonth> RecalculateYearOfPlanFrom(TDepreciationYear& year, std::uint32_t from) {
  return MonthsChangedBy(year, [&year, from] { ComputeYearOfPlanFrom(year, from); });
}

TOldValueCharges ChargesOfOldValue(TFixedAsset& asset) {
  TOldValueCharges found;
  TDepreciationYear* year = asset.Years == nullptr ? nullptr : asset.Years->GetLastYear();
  if (year == nullptr || year->Months == nullptr ||
      static_cast<std::uint32_t>(asset.Method) == DepreciationMethod::OneOff) {
    return found;
  }
  const std::uint32_t start = ProposedRecalculationStart(*year);
  if (start > 12) {
    return found;
  }
  std::vector<TChangedMonth> changed;
  {
    const TValueChangeKept kept(*year);
    changed = RecalculateYearFrom(*year, start);
  }
  // A month after the sale charges nothing whatever it holds.
  std::erase_if(changed, [&asset](const TChangedMonth& month) { return !asset.ChargesMonth(month.Year, month.Month); });
  if (!changed.empty()) {
    found = {year->Year, start, std::move(changed)};
  }
  return found;
}

}  // namespace Zkdataspace
