#include "ledger/PayrollRates.h"

#include "ledger/TaxScale.h"

#include <cstdint>

namespace Zkdataspace {

namespace {

constexpr Currency Grosze(std::int64_t grosze) { return Currency::FromRaw(grosze * 100); }
constexpr Currency Zlote(std::int64_t zlote) { return Grosze(zlote * 100); }

// The social and health contribution rates of an employment.
struct TContributionRates {
  double RetirementEmployee;
  double RetirementEmployer;
  double DisabilityEmployee;
  double DisabilityEmployer;
  double Sickness;
  double Fp;
  double Fgsp;
  double HealthDeductible;
  double HealthNonDeductible;
};

// In force since February 2012, when the employer's disability rate rose
// from 4.5 % to 6.5 %; health 9 %, of which 7.75 % is deducted from the tax.
constexpr TContributionRates Since2012 = {0.0976, 0.0976, 0.015, 0.065, 0.0245, 0.0245, 0.001, 0.0775, 0.0125};

struct TRulesPeriod {
  std::uint32_t FromYear;
  std::uint32_t FromMonth;
  TContributionRates Contributions;
  Currency PensionBaseLimit;
  Currency Costs;
  Currency CostsAway;
  Currency ReducingAmount;
  Currency TaxThreshold;
  double LowerTaxRate;
  double HigherTaxRate;
  bool ReducingAmountPastThreshold;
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
// rate of the advances (17 %); the contributions stayed.
const TRulesPeriod RulesPeriods[] = {
    // from   rates      pension limit  costs          away           reducing      threshold     lower higher past
    {2014, 1, Since2012, Zlote(112380), Grosze(11125), Grosze(13906), Grosze(4633), Zlote(85528), 0.18, 0.32, true},
    {2015, 1, Since2012, Zlote(118770), Grosze(11125), Grosze(13906), Grosze(4633), Zlote(85528), 0.18, 0.32, true},
    {2016, 1, Since2012, Zlote(121650), Grosze(11125), Grosze(13906), Grosze(4633), Zlote(85528), 0.18, 0.32, true},
    {2017, 1, Since2012, Zlote(127890), Grosze(11125), Grosze(13906), Grosze(4633), Zlote(85528), 0.18, 0.32, false},
    {2018, 1, Since2012, Zlote(133290), Grosze(11125), Grosze(13906), Grosze(4633), Zlote(85528), 0.18, 0.32, false},
    {2019, 1, Since2012, Zlote(142950), Grosze(11125), Grosze(13906), Grosze(4633), Zlote(85528), 0.18, 0.32, false},
    {2019, 10, Since2012, Zlote(142950), Grosze(25000), Grosze(30000), Grosze(4376), Zlote(85528), 0.17, 0.32, false},
};

}  // namespace

TLawPeriod PayrollRulesPeriod() { return IncomeTaxLawPeriod(); }

bool HasPayrollRules(std::uint32_t year, std::uint32_t month) { return PayrollRulesPeriod().Holds(year, month); }

bool HasPayrollRulesForYear(std::uint32_t year) { return PayrollRulesPeriod().HoldsYear(year); }

std::uint32_t NearestYearWithPayrollRules(std::uint32_t year) { return PayrollRulesPeriod().NearestYear(year); }

bool FillPayrollRates(std::uint32_t year, std::uint32_t month, TPayrollRates& rates) {
  if (!HasPayrollRules(year, month)) {
    return false;
  }
  const std::int64_t index = TLawPeriod::MonthIndex(year, month);
  const TRulesPeriod* found = nullptr;
  for (const TRulesPeriod& period : RulesPeriods) {
    if (index >= TLawPeriod::MonthIndex(period.FromYear, period.FromMonth)) {
      found = &period;
    }
  }
  if (found == nullptr) {
    return false;
  }
  const TContributionRates& contributions = found->Contributions;
  rates.RetirementEmployee = contributions.RetirementEmployee;
  rates.RetirementEmployer = contributions.RetirementEmployer;
  rates.DisabilityEmployee = contributions.DisabilityEmployee;
  rates.DisabilityEmployer = contributions.DisabilityEmployer;
  rates.Sickness = contributions.Sickness;
  rates.Fp = contributions.Fp;
  rates.Fgsp = contributions.Fgsp;
  rates.HealthDeductible = contributions.HealthDeductible;
  rates.HealthNonDeductible = contributions.HealthNonDeductible;
  rates.MonthlyCosts = found->Costs;
  rates.MonthlyCostsAway = found->CostsAway;
  rates.MonthlyTaxReducingAmount = found->ReducingAmount;
  rates.YearlyPensionBaseLimit = found->PensionBaseLimit;
  rates.YearlyTaxThreshold = found->TaxThreshold;
  rates.LowerTaxRate = found->LowerTaxRate;
  rates.HigherTaxRate = found->HigherTaxRate;
  rates.ReducingAmountPastThreshold = found->ReducingAmountPastThreshold;
  return true;
}

double AdvanceTaxRate(const TPayrollRates& rates, double employeeRate) {
  // Compared as stored amounts are: to four decimals.
  const Currency rate(employeeRate);
  for (const TRulesPeriod& period : RulesPeriods) {
    if (rate == Currency(period.LowerTaxRate)) {
      return rates.LowerTaxRate;
    }
  }
  return employeeRate;
}

}  // namespace Zkdataspace
