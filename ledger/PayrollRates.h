#pragma once
// The contribution rates, monthly amounts and yearly limits that an
// employee's month is computed with, by the month they are in force. The
// rules are a table of data, one row per period of the law (each calendar
// year has its own row, as the yearly limit of the pension bases changes
// every year), and the program knows them for the months of
// PayrollRulesPeriod only: a month outside it has no rules here and must not
// be computed with those of another period.
//
// The accident-insurance rate and the rate of the advances are terms of each
// employee as well: the terms' default of either stands for the rate of the
// month here (AccidentInsuranceRate, AdvanceTaxRate). Pure data; nothing
// here throws.
#include "foundation/Currency.h"
#include "ledger/LawPeriod.h"

#include <cstdint>

namespace Zkdataspace {

// The social and health contribution rates of an employment: fractions of
// the base (0.0976 is 9.76 %).
struct TContributionRates {
  double RetirementEmployee = 0;
  double RetirementEmployer = 0;
  double DisabilityEmployee = 0;
  double DisabilityEmployer = 0;
  double Sickness = 0;             // employee
  double Fp = 0;                   // employer
  double Fgsp = 0;                 // employer
  double HealthDeductible = 0;     // the part deducted from the tax
  double HealthNonDeductible = 0;
};

// The amounts are monthly, in złoty, except the two yearly limits.
struct TPayrollRates : TContributionRates {
  Currency MonthlyCosts;           // flat tax-deductible costs
  Currency MonthlyCostsAway;       // the same for work outside the place of residence
  Currency MonthlyTaxReducingAmount;
  // The most a calendar year's retirement and disability bases may reach
  // (30 times the forecast average monthly wage of the year); the other
  // contributions have no limit.
  Currency YearlyPensionBaseLimit;
  // The advances are taken at the scale's lower rate; once the year's tax
  // bases of an employment contract have passed the threshold, the advances
  // of the later months take the higher rate.
  Currency YearlyTaxThreshold;
  double LowerTaxRate = 0;
  double HigherTaxRate = 0;
  // Whether those later advances still take the tax-reducing amount: they
  // did until 2016; from 2017 the amount stops with the lower rate.
  bool ReducingAmountPastThreshold = false;
  // The employer's accident-insurance rate of a payer who reports up to
  // nine insured: half the highest rate of the activity groups in the
  // contribution year (1 April to 31 March) that holds the month.
  double SmallPayerAccidentRate = 0;
  // The minimum wage for a whole month of full-time work. The Labour Fund
  // contribution is due only on a month whose base reaches it; the base is
  // taken as the month holds it (a month not worked whole is not converted).
  // The other contributions have no such rule.
  Currency MinimumWage;
};

// The months whose payroll rules the table holds. The advances are income
// tax, so these are the months of IncomeTaxLawPeriod; the table has a row
// for each of their years.
TLawPeriod PayrollRulesPeriod();

// Whether the table holds the rules of the month (1-12) of the year.
bool HasPayrollRules(std::uint32_t year, std::uint32_t month);
// Whether it holds the rules of every month of the year.
bool HasPayrollRulesForYear(std::uint32_t year);

// The year itself when the table holds any of its months, else the nearest
// year whose months it holds: a new settlement year is proposed so, rather
// than a year that could not be computed.
std::uint32_t NearestYearWithPayrollRules(std::uint32_t year);

// The rates in force in the month (1-12) of the year; false, leaving the
// rates as they were, for a month outside PayrollRulesPeriod.
bool FillPayrollRates(std::uint32_t year, std::uint32_t month, TPayrollRates& rates);

// The rate a month's advance is taken at up to the tax threshold, for an
// employee whose terms hold employeeRate. A rate equal to one of the lower
// rates the scale has had (18 %, 17 %; new terms hold 17 %) stands for the
// scale of the month, so that terms stored with either follow the law as it
// changes: between those two the law leaves no choice. Any other rate was
// set for that employee on purpose and is kept.
double AdvanceTaxRate(const TPayrollRates& rates, double employeeRate);

// The flat tax of art. 30 ust. 1 pkt 5a of the income tax act on a small
// civil-law contract (umowa zlecenia or o dzieło of art. 13 pkt 8), as the
// act words it in the month: taken on the whole revenue rounded to whole
// złoty, with no costs and no social contribution taken off the base and no
// health contribution off the tax (art. 27b ust. 1 does not reach it); the
// tax rounded to whole złoty too.
struct TSmallContractTax {
  // The most the contract's amount may be (until 2017: the amount the
  // contract states; from 2018: the sum due in the month under such
  // contracts with the person).
  Currency Limit;
  double Rate = 0;  // 18 %; 17 % from October 2019
  // From 2018 only a person who is not the payer's employee.
  bool NotForPayersEmployee = false;
};
// The rule in force in the month (1-12) of the year; false, leaving it as
// it was, for a month outside PayrollRulesPeriod.
bool FillSmallContractTax(std::uint32_t year, std::uint32_t month, TSmallContractTax& rule);

// The accident-insurance rate new terms hold. Terms that hold it were kept
// on the default, so it stands for the small payer's rate of each month's
// contribution year; no other value does.
inline constexpr double DefaultAccidentRate = 0.0167;
// Whether the terms' rate stands for the rate of the contribution year:
// equal to DefaultAccidentRate at four decimals, as rates are taken.
bool FollowsContributionYearAccidentRate(double employeeRate);
// The rate a month's accident contribution is taken at, for an employee
// whose terms hold employeeRate: SmallPayerAccidentRate for the default,
// any other rate as it stands (a payer's own rate, set on purpose). An own
// rate equal to the default cannot be told from it and follows the year.
double AccidentInsuranceRate(const TPayrollRates& rates, double employeeRate);

}  // namespace Zkdataspace
