#include "ledger/PayrollRates.h"

#include "ledger/TaxScale.h"

#include <cstddef>
#include <cstdint>

namespace Zkdataspace {

namespace {

constexpr Currency Grosze(std::int64_t grosze) { return Currency::FromRaw(grosze * 100); }
constexpr Currency Zlote(std::int64_t zlote) { return Grosze(zlote * 100); }

// In force since February 2012, when the employer's disability rate rose
// from 4.5 % to 6.5 %; health 9 %, of which 7.75 % is deducted from the tax.
constexpr TContributionRates Since2012 = {0.0976, 0.0976, 0.015, 0.065, 0.0245, 0.0245, 0.001, 0.0775, 0.0125};

struct TRulesPeriod {
  std::uint32_t FromYear;
  std::uint32_t FromMonth;
  TPayrollRates Rates;
};

// Ascending by the first month of each period; each period lasts until the
// next one begins, the last one to the end of PayrollRulesPeriod.
//
// The yearly limit of the pension bases is 30 times the forecast average
// monthly wage announced for the year (3 746, 3 959, 4 055, 4 263, 4 443 and
// 4 765 zł). The reducing amount is 1/12 of the yearly one (556.02 zł,
// 525.12 zł from October 2019). Until 2016 it was taken off every advance of
// an employee who asked for it; from 2017 the payer stops taking it off from
// the month after the one in which the year's income passes the threshold.
// October 2019 changed the flat costs, the reducing amount and the lower
// rate of the advances (17 %); the contributions stayed. The small payer's
// accident rate changes with the contribution year, in April: half of the
// highest group rate, 3.86 % until March 2015, 3.60 % until March 2018,
// 3.33 % after. The minimum wage is set for each calendar year: 1 680,
// 1 750, 1 850, 2 000, 2 100 and 2 250 zł.
const TRulesPeriod RulesPeriods[] = {
    // from    rates      costs          away           reducing      pension limit  threshold     lower higher past   accident minimum wage
    {2014, 1, {Since2012, Grosze(11125), Grosze(13906), Grosze(4633), Zlote(112380), Zlote(85528), 0.18, 0.32, true, 0.0193, Zlote(1680)}},
    {2015, 1, {Since2012, Grosze(11125), Grosze(13906), Grosze(4633), Zlote(118770), Zlote(85528), 0.18, 0.32, true, 0.0193, Zlote(1750)}},
    {2015, 4, {Since2012, Grosze(11125), Grosze(13906), Grosze(4633), Zlote(118770), Zlote(85528), 0.18, 0.32, true, 0.018, Zlote(1750)}},
    {2016, 1, {Since2012, Grosze(11125), Grosze(13906), Grosze(4633), Zlote(121650), Zlote(85528), 0.18, 0.32, true, 0.018, Zlote(1850)}},
    {2017, 1, {Since2012, Grosze(11125), Grosze(13906), Grosze(4633), Zlote(127890), Zlote(85528), 0.18, 0.32, false, 0.018, Zlote(2000)}},
    {2018, 1, {Since2012, Grosze(11125), Grosze(13906), Grosze(4633), Zlote(133290), Zlote(85528), 0.18, 0.32, false, 0.018, Zlote(2100)}},
    {2018, 4, {Since2012, Grosze(11125), Grosze(13906), Grosze(4633), Zlote(133290), Zlote(85528), 0.18, 0.32, false, 0.0167, Zlote(2100)}},
    {2019, 1, {Since2012, Grosze(11125), Grosze(13906), Grosze(4633), Zlote(142950), Zlote(85528), 0.18, 0.32, false, 0.0167, Zlote(2250)}},
    {2019, 10, {Since2012, Grosze(25000), Grosze(30000), Grosze(4376), Zlote(142950), Zlote(85528), 0.17, 0.32, false, 0.0167, Zlote(2250)}},
};

struct TSmallContractPeriod {
  std::uint32_t FromYear;
  std::uint32_t FromMonth;
  TSmallContractTax Rule;
};

// Ascending as RulesPeriods. Until 2017 the act took the amount the
// contract states, whoever the person; the act of 27 October 2017 took
// from 2018 the sum due in a month under such contracts concluded with a
// person who is not the payer's employee; the act of 30 August 2019 lowered
// the rate to 17 % from October 2019.
const TSmallContractPeriod SmallContractPeriods[] = {
    {2014, 1, {Zlote(200), 0.18, false}},
    {2018, 1, {Zlote(200), 0.18, true}},
    {2019, 10, {Zlote(200), 0.17, true}},
};

// The last row of the table that begins at or before the month; null for
// none.
template <class TRow, std::size_t N>
const TRow* PeriodOfMonth(const TRow (&rows)[N], std::uint32_t year, std::uint32_t month) {
  const std::int64_t index = TLawPeriod::MonthIndex(year, month);
  const TRow* found = nullptr;
  for (const TRow& row : rows) {
    if (index >= TLawPeriod::MonthIndex(row.FromYear, row.FromMonth)) {
      found = &row;
    }
  }
  return found;
}

}  // namespace

TLawPeriod PayrollRulesPeriod() { return IncomeTaxLawPeriod(); }

bool HasPayrollRules(std::uint32_t year, std::uint32_t month) { return PayrollRulesPeriod().Holds(year, month); }

bool HasPayrollRulesForYear(std::uint32_t year) { return PayrollRulesPeriod().HoldsYear(year); }

std::uint32_t NearestYearWithPayrollRules(std::uint32_t year) { return PayrollRulesPeriod().NearestYear(year); }

bool FillPayrollRates(std::uint32_t year, std::uint32_t month, TPayrollRates& rates) {
  if (!HasPayrollRules(year, month)) {
    return false;
  }
  const TRulesPeriod* found = PeriodOfMonth(RulesPeriods, year, month);
  if (found == nullptr) {
    return false;
  }
  rates = found->Rates;
  return true;
}

bool FillSmallContractTax(std::uint32_t year, std::uint32_t month, TSmallContractTax& rule) {
  if (!HasPayrollRules(year, month)) {
    return false;
  }
  const TSmallContractPeriod* found = PeriodOfMonth(SmallContractPeriods, year, month);
  if (found == nullptr) {
    return false;
  }
  rule = found->Rule;
  return true;
}

double AdvanceTaxRate(const TPayrollRates& rates, double employeeRate) {
  // Compared as stored amounts are: to four decimals.
  const Currency rate(employeeRate);
  for (const TRulesPeriod& period : RulesPeriods) {
    if (rate == Currency(period.Rates.LowerTaxRate)) {
      return rates.LowerTaxRate;
    }
  }
  return employeeRate;
}

bool FollowsContributionYearAccidentRate(double employeeRate) {
  return Currency(employeeRate) == Currency(DefaultAccidentRate);
}

double AccidentInsuranceRate(const TPayrollRates& rates, double employeeRate) {
  return FollowsContributionYearAccidentRate(employeeRate) ? rates.SmallPayerAccidentRate : employeeRate;
}

}  // namespace Zkdataspace
