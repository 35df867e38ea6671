#include "ledger/PayrollRates.h"

#include <algorithm>
#include <cstdint>

namespace Zkdataspace {

namespace {

constexpr Currency Grosze(std::int64_t grosze) { return Currency::FromRaw(grosze * 100); }
constexpr Currency Zlote(std::int64_t zlote) { return Grosze(zlote * 100); }

// Months are counted as year * 12 + month - 1, so that periods compare as
// plain numbers.
constexpr std::uint32_t MonthIndex(std::uint32_t year, std::uint32_t month) { return year * 12 + month - 1; }

struct TRatesPeriod {
  std::uint32_t FromYear;
  std::uint32_t FromMonth;
  TPayrollRates Rates;
};

// Ascending by the first month of each period; each period lasts until the
// next one begins, the last one until LastKnownMonth. October 2019 changed
// the flat costs, the tax-reducing amount and the scale's lower rate; the
// contribution rates stayed.
// The yearly limit of the pension bases is filled in from YearlyLimits.
const TRatesPeriod RatesPeriods[] = {
    {2014, 1, {0.0976, 0.0976, 0.015, 0.065, 0.0245, 0.0245, 0.001, 0.0775, 0.0125,
               Grosze(11125), Grosze(13906), Grosze(4633), Currency(), Zlote(85528), 0.18, 0.32}},
    {2019, 10, {0.0976, 0.0976, 0.015, 0.065, 0.0245, 0.0245, 0.001, 0.0775, 0.0125,
                Grosze(25000), Grosze(30000), Grosze(4376), Currency(), Zlote(85528), 0.17, 0.32}},
};

// From 2020 the advance of the month in which the tax threshold is passed
// is split between the two rates, which these rules do not do.
constexpr std::uint32_t LastKnownYear = 2019;
constexpr std::uint32_t LastKnownMonth = 12;

struct TYearlyLimit {
  std::uint32_t Year;
  Currency Limit;
};

// 30 times the forecast average monthly wage of each year.
const TYearlyLimit YearlyLimits[] = {
    {2014, Zlote(112380)}, {2015, Zlote(118770)}, {2016, Zlote(121650)},
    {2017, Zlote(127890)}, {2018, Zlote(133290)}, {2019, Zlote(142950)},
};

}  // namespace

TPayrollRulesPeriod PayrollRulesPeriod() {
  return {RatesPeriods[0].FromYear, RatesPeriods[0].FromMonth, LastKnownYear, LastKnownMonth};
}

bool HasPayrollRules(std::uint32_t year, std::uint32_t month) {
  const TPayrollRulesPeriod period = PayrollRulesPeriod();
  const std::uint32_t index = MonthIndex(year, month);
  return month >= 1 && month <= 12 && index >= MonthIndex(period.FromYear, period.FromMonth) &&
         index <= MonthIndex(period.ToYear, period.ToMonth);
}

bool HasPayrollRulesForYear(std::uint32_t year) { return HasPayrollRules(year, 1) && HasPayrollRules(year, 12); }

std::uint32_t NearestYearWithPayrollRules(std::uint32_t year) {
  const TPayrollRulesPeriod period = PayrollRulesPeriod();
  return std::clamp(year, period.FromYear, period.ToYear);
}

bool FillPayrollRates(std::uint32_t year, std::uint32_t month, TPayrollRates& rates) {
  if (!HasPayrollRules(year, month)) {
    return false;
  }
  const TRatesPeriod* found = &RatesPeriods[0];
  for (const TRatesPeriod& period : RatesPeriods) {
    if (MonthIndex(year, month) >= MonthIndex(period.FromYear, period.FromMonth)) {
      found = &period;
    }
  }
  rates = found->Rates;
  for (const TYearlyLimit& limit : YearlyLimits) {
    if (limit.Year == year) {
      rates.YearlyPensionBaseLimit = limit.Limit;
    }
  }
  return true;
}

double AdvanceTaxRate(const TPayrollRates& rates, double employeeRate) {
  // Compared as stored amounts are: to four decimals.
  const Currency rate(employeeRate);
  for (const TRatesPeriod& period : RatesPeriods) {
    if (rate == Currency(period.Rates.LowerTaxRate)) {
      return rates.LowerTaxRate;
    }
  }
  return employeeRate;
}

}  // namespace Zkdataspace
