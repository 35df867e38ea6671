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
// reducing amount added back for taxpayers who did not use it. The act of
// 30 August 2019 gave the advances of October to December 2019 17 % less
// 525.12, above 85,528 14,539.76 plus 32 % of the excess; the return of
// 2019's income has a scale of its own (ReturnScales).
constexpr TScalePeriod ScalePeriods[] = {
    {0, 1, ScaleGrosze(8552800), Rate(1800), Rate(3200), ScaleGrosze(1539504), ScaleGrosze(55602), true},
    {2017, 1, ScaleGrosze(8552800), Rate(1800), Rate(3200), ScaleGrosze(1539504), ScaleGrosze(55602), false},
    {2019, 10, ScaleGrosze(8552800), Rate(1700), Rate(3200), ScaleGrosze(1453976), ScaleGrosze(52512), false},
};

constexpr Currency FlatRate = Rate(1900);

// The scale of a year's return. Its tax-reducing amount by the basis: the
// highest amount up to HighestUpTo; from there falling in proportion to the
// middle amount at MiddleFrom; the middle amount up to the threshold; from
// the threshold falling in proportion to 0 at ZeroFrom (0: no fall, the
// middle amount above the threshold too). TaxAtThreshold is the lower rate
// on the whole threshold.
struct TReturnScale {
  unsigned FromYear;
  Currency Threshold;
  Currency LowerRate;
  Currency UpperRate;
  Currency TaxAtThreshold;
  Currency Highest;
  Currency HighestUpTo;
  Currency MiddleFrom;
  Currency Middle;
  Currency ZeroFrom;
};

constexpr Currency Zloty(std::int64_t zloty) { return ScaleGrosze(zloty * 100); }

// Art. 27 ust. 1 of the income-tax act in the wording for each year's
// income, ascending by year.
constexpr TReturnScale ReturnScales[] = {
    // 2014-2016: 18 % less 556.02; above 85,528: 14,839.02 plus 32 % of the
    // excess, which is 15,395.04 plus the excess tax less the same 556.02.
    {2014, Zloty(85528), Rate(1800), Rate(3200), ScaleGrosze(1539504), ScaleGrosze(55602), Currency(), Currency(),
     ScaleGrosze(55602), Currency()},
    // 2017: 1,188 up to 6,600; 1,188 less 631.98 x (basis - 6,600) / 4,400
    // up to 11,000; 556.02 up to 85,528; 556.02 less 556.02 x (basis -
    // 85,528) / 41,472 up to 127,000; above it nothing.
    {2017, Zloty(85528), Rate(1800), Rate(3200), ScaleGrosze(1539504), Zloty(1188), Zloty(6600), Zloty(11000),
     ScaleGrosze(55602), Zloty(127000)},
    // 2018: 1,440 up to 8,000; 1,440 less 883.98 x (basis - 8,000) / 5,000
    // up to 13,000; then as in 2017.
    {2018, Zloty(85528), Rate(1800), Rate(3200), ScaleGrosze(1539504), Zloty(1440), Zloty(8000), Zloty(13000),
     ScaleGrosze(55602), Zloty(127000)},
    // 2019's income (the rate cut from October 2019 taken for the whole
    // year): 17.75 %; above 85,528: 15,181.22 plus 32 % of the excess; 1,420
    // up to 8,000; 1,420 less 871.70 x (basis - 8,000) / 5,000 up to 13,000;
    // 548.30 up to 85,528; 548.30 less 548.30 x (basis - 85,528) / 41,472 up
    // to 127,000; above it nothing.
    {2019, Zloty(85528), Rate(1775), Rate(3200), ScaleGrosze(1518122), Zloty(1420), Zloty(8000), Zloty(13000),
     ScaleGrosze(54830), Zloty(127000)},
};

const TReturnScale& ReturnScaleOf(unsigned year) {
  const TReturnScale* found = &ReturnScales[0];
  for (const TReturnScale& scale : ReturnScales) {
    if (year >= scale.FromYear) {
      found = &scale;
    }
  }
  return *found;
}

// amount x part / whole, exactly, rounded to the grosz half away from zero.
Currency ProportionalPart(Currency amount, Currency part, Currency whole) {
  return Currency::MulDivRounded(amount, part.Raw(), whole.Raw(), 2);
}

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

Currency YearReturnReducingAmount(Currency basis, unsigned year) {
  const TReturnScale& scale = ReturnScaleOf(year);
  if (basis <= scale.HighestUpTo) {
    return scale.Highest;
  }
  if (basis <= scale.MiddleFrom) {
    return scale.Highest - ProportionalPart(scale.Highest - scale.Middle, basis - scale.HighestUpTo,
                                            scale.MiddleFrom - scale.HighestUpTo);
  }
  if (basis <= scale.Threshold || scale.ZeroFrom.IsZero()) {
    return scale.Middle;
  }
  if (basis <= scale.ZeroFrom) {
    return scale.Middle - ProportionalPart(scale.Middle, basis - scale.Threshold, scale.ZeroFrom - scale.Threshold);
  }
  return Currency();
}

Currency YearReturnScaleTax(Currency basis, unsigned year, bool applyReducing) {
  if (basis <= Currency()) {
    return Currency();
  }
  const TReturnScale& scale = ReturnScaleOf(year);
  Currency tax = basis <= scale.Threshold
                     ? RoundedProduct(basis, scale.LowerRate)
                     : scale.TaxAtThreshold + RoundedProduct(basis - scale.Threshold, scale.UpperRate);
  if (applyReducing) {
    tax -= YearReturnReducingAmount(basis, year);
  }
  return tax < Currency() ? Currency() : tax;
}

TLawPeriod IncomeTaxLawPeriod() { return {2014, 1, 2019, 12}; }

}  // namespace Zkdataspace
