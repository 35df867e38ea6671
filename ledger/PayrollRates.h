#pragma once
// The contribution rates and monthly amounts that an employee's month is
// computed with, by the month they are in force. The rates are a table of
// data, one row per period of the law.
//
// The accident-insurance rate and the income-tax rate are not here: they are
// terms of each employee. Pure data; nothing here throws.
#include "foundation/Currency.h"

#include <cstdint>

namespace Zkdataspace {

// Rates are fractions of the base (0.0976 is 9.76 %); the amounts are
// monthly, in złoty.
struct TPayrollRates {
  double RetirementEmployee = 0;
  double RetirementEmployer = 0;
  double DisabilityEmployee = 0;
  double DisabilityEmployer = 0;
  double Sickness = 0;             // employee
  double Fp = 0;                   // employer
  double Fgsp = 0;                 // employer
  double HealthDeductible = 0;     // the part deducted from the tax
  double HealthNonDeductible = 0;
  Currency MonthlyCosts;           // flat tax-deductible costs
  Currency MonthlyCostsAway;       // the same for work outside the place of residence
  Currency MonthlyTaxReducingAmount;
};

// The rates in force in the month (1-12) of the year. A year before the
// first period of the table takes the first period.
void FillPayrollRates(std::uint32_t year, std::uint32_t month, TPayrollRates& rates);

}  // namespace Zkdataspace
