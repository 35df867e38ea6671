/*
 * Holds a year's booked depreciation against a rate, and works out what its months would charge at
 * that rate. The first function reads the year as it stands and stops at the yearly and period
 * limits when it has no months. The second puts the rate into a copy of the asset inside a local
 * record, recalculates that copy and reads the months back.
 */
#include "ledger/YearRateAnswer.h"

#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/TaxScale.h"

#include <algorithm>

namespace Zkdataspace {

TBookedAgainstRate BookedAgainstRate(const TFixedAsset& asset, const TDepreciationYear& year, TRateSetting rate) {
  TBookedAgainstRate found;
  const std::uint32_t method = asset.Method;
  const Currency gross = std::max(static_cast<Currency>(year.GrossValue), asset.GetGrossValue());
  const double factor = method == DepreciationMethod::StraightLine ? rate.Rate * rate.Multiplier
                                                                    : rate.Rate * std::max(rate.Multiplier, 1.0);
  found.Yearly = RoundedProduct(gross, Currency(factor));
  const std::uint32_t frequency = asset.Frequency;
  const std::int64_t period = frequency == 2 ? 3 : frequency == 3 ? 12 : 1;
  // At 12000.00, a rate of 0.2 and a multiplier of 1, the yearly amount is 2400.00 and a charge at
  // most 200.00 monthly, 600.00 quarterly.
  found.Charge = Currency::MulDivRounded(found.Yearly, period, 12, 2);
  if (year.Months == nullptr) {
    return found;
  }
  for (const TDepreciationMonth* month : ActiveItems<TDepreciationMonth>(*year.Months)) {
    if (!month->Booked) {
      continue;
    }
    const Currency amount = month->Amount;
    found.Booked += amount;
    if (month->MonthNo < 12u && amount > found.Charge) {
      found.Contradicted = true;
    }
  }
  if (found.Booked > found.Yearly) {
    found.Contradicted = true;
  }
  return found;
}

std::array<Currency, 12> YearAtRate(const TFixedAsset& asset, TPlanMonth from, std::uint32_t asked, TRateSetting rate,
                                    const TBegunRate* begun) {
  TFixedAssetsRecord record;
  TFixedAsset* copy = record.Assets->AddNewItem();
  copy->Assign(&asset, false);
  std::array<Currency, 12> amounts{};
  TDepreciationYear* year = copy->Years->FindYear(asked);
  // A year missing from the plan gives twelve zeros, just like a year without charges.
  if (year == nullptr) {
    return amounts;
  }
  // The rate goes in before the recalculation, which has no other way to learn it.
  KeepRateOfYear(*year, rate, year->GrossValue);
  RecalculatePlanFrom(*copy, from.Year, from.Month, 0, begun);
  for (std::uint32_t m = 1; m <= 12; ++m) {
    if (const TDepreciationMonth* month = year->Months->FindMonth(m)) {
      amounts[m - 1] = month->Amount;
    }
  }
  return amounts;
}

}  // namespace Zkdataspace
