#include "ledger/TaxScale.h"

#include <cstdint>
#include <iterator>

namespace Zkdataspace {

namespace {

// An amount given in grosze, a rate given in ten-thousandths.
constexpr Currency ScaleGrosze(std::int64_t grosze) { return Currency::FromRaw(grosze * 100); }
constexpr Currency Rate(std::int64_t tenThousandths) { return Currency::FromRaw(tenThousandths); }

// One period of the progressive scale. TaxAtThreshold is the lower rate on
// the whole threshold, before the reducing amount: the tax above the
// threshold is that plus the upper rate on the excess. From 2017 an advance
// on a basis above the threshold is no longer reduced (the reducing amount
// falls with the income from the threshold on, and the advances drop it once
// the income to date passes the threshold).
struct TScalePeriod {
  unsigned FromYear;
  unsigned FromMonth;
  Currency Threshold;
  Currency LowerRate;
  Currency UpperRate;
  Currency TaxAtThreshold;
  Currency ReducingAmount;
  bool ReducedAboveThreshold;
};

// Ascending by the first month of each period. The scales of 2016 and of
// 2017 to September 2019 give the same tax for every basis: the 2016 forms
// stated the upper bracket as 14,839.02 plus the excess tax, with the
// reducing amount added back for taxpayers who did not use it.
constexpr TScalePeriod ScalePeriods[] = {
    {0, 1, ScaleGrosze(8552800), Rate(1800), Rate(3200), ScaleGrosze(1539504), ScaleGrosze(55602), true},
    {2017, 1, ScaleGrosze(8552800), Rate(1800), Rate(3200), ScaleGrosze(1539504), ScaleGrosze(55602), false},
    {2019, 10, ScaleGrosze(8552800), Rate(1775), Rate(3200), ScaleGrosze(1518122), ScaleGrosze(54830), false},
};

constexpr Currency FlatRate = Rate(1900);

const TScalePeriod& ScaleOf(unsigned year, unsigned month) {
  const TScalePeriod* found = &ScalePeriods[0];
  for (const TScalePeriod& period : ScalePeriods) {
    if (TLawPeriod::MonthIndex(year, month) >= TLawPeriod::MonthIndex(period.FromYear, period.FromMonth)) {
      found = &period;
    }
  }
  return *found;
}

}  // namespace

Currency RoundedProduct(Currency a, Currency b) {
  return Currency::MulDivRounded(a, b.Raw(), Currency::Scale, 2);
}

Currency ProgressiveScaleTax(Currency basis, unsigned year, unsigned month, bool applyReducing) {
  if (basis <= Currency()) {
    return Currency();
  }
  const TScalePeriod& scale = ScaleOf(year, month);
  Currency tax = basis <= scale.Threshold
                     ? RoundedProduct(basis, scale.LowerRate)
                     : scale.TaxAtThreshold + RoundedProduct(basis - scale.Threshold, scale.UpperRate);
  if (applyReducing && (basis <= scale.Threshold || scale.ReducedAboveThreshold)) {
    tax -= scale.ReducingAmount;
  }
  return tax < Currency() ? Currency() : tax;
}

Currency FlatRateTax(Currency basis) {
  return basis <= Currency() ? Currency() : RoundedProduct(basis, FlatRate);
}

TLawPeriod IncomeTaxLawPeriod() { return {2014, 1, 2019, 12}; }

}  // namespace Zkdataspace
