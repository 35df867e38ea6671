// An employee's months of pay: the rates by month, Compute against months of
// pay worked out by hand, and the values a month derives from its amounts.
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/EmployeeContributionsFollowUp.h"
#include "ledger/Payroll.h"
#include "ledger/PayrollRates.h"

#include "tests/ledger/LedgerTestSupport.h"
#include "tests/foundation/TestMoney.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace Zkdataspace;

// One employee with one settlement year.
struct TEmployeeYear {
  explicit TEmployeeYear(std::uint32_t number) {
    LedgerTest::UseLedgerFactory();
    Year = Employee.Salary->Years->AddNewItem();
    Year->Year = number;
  }
  TEmployeeContributionMonth& Month(std::uint32_t n) const {
    TEmployeeContributionMonth* month = FindEmployeeContributionMonth(Year->Months, n);
    EXPECT_NE(month, nullptr);
    return *month;
  }
  TSalary& Terms() const { return *Employee.Salary; }
  // The month of any settlement year, the year added where there is none.
  TEmployeeContributionMonth& MonthOf(std::uint32_t year, std::uint32_t month) const {
    TEmployeeContributionYear* found = Terms().Years->FindYear(year);
    if (found == nullptr) {
      found = Terms().Years->AddNewItem();
      found->Year = year;
    }
    return *FindEmployeeContributionMonth(found->Months, month);
  }

  TEmployee Employee;
  TEmployeeContributionYear* Year = nullptr;
};

TIncidentalSalaryItem& AddItem(TEmployeeContributionMonth& month, double amount, bool eme, bool ren, bool zdr,
                               bool pit) {
  TIncidentalSalaryItem* item = month.IncidentalItems->AddNewItem();
  item->Amount = Money(amount);
  item->InRetirementBase = eme;
  item->InDisabilityBase = ren;
  item->InHealthBase = zdr;
  item->InTaxBase = pit;
  return *item;
}

TEST(PayrollRatesTest, RatesByMonth) {
  struct TCase {
    const char* Name;
    std::uint32_t Year, Month;
    double Costs, CostsAway, Reducing, LowerRate;
    bool ReducingPastThreshold;
  };
  const TCase cases[] = {
      {"FirstKnownMonth", 2014, 1, 111.25, 139.06, 46.33, 0.18, true},
      {"LastYearReducingPastThreshold", 2016, 12, 111.25, 139.06, 46.33, 0.18, true},
      {"FirstYearReducingStopsAtThreshold", 2017, 1, 111.25, 139.06, 46.33, 0.18, false},
      {"YearBefore2019", 2018, 12, 111.25, 139.06, 46.33, 0.18, false},
      {"LastMonthOfOldRates", 2019, 9, 111.25, 139.06, 46.33, 0.18, false},
      {"FirstMonthOfNewRates", 2019, 10, 250.00, 300.00, 43.76, 0.17, false},
      {"LastKnownMonth", 2019, 12, 250.00, 300.00, 43.76, 0.17, false},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TPayrollRates rates;
    ASSERT_TRUE(FillPayrollRates(row.Year, row.Month, rates));
    EXPECT_EQ(rates.MonthlyCosts, Money(row.Costs));
    EXPECT_EQ(rates.MonthlyCostsAway, Money(row.CostsAway));
    EXPECT_EQ(rates.MonthlyTaxReducingAmount, Money(row.Reducing));
    EXPECT_EQ(rates.RetirementEmployee, 0.0976);
    EXPECT_EQ(rates.RetirementEmployer, 0.0976);
    EXPECT_EQ(rates.DisabilityEmployee, 0.015);
    EXPECT_EQ(rates.DisabilityEmployer, 0.065);
    EXPECT_EQ(rates.Sickness, 0.0245);
    EXPECT_EQ(rates.Fp, 0.0245);
    EXPECT_EQ(rates.Fgsp, 0.001);
    EXPECT_EQ(rates.HealthDeductible, 0.0775);
    EXPECT_EQ(rates.HealthNonDeductible, 0.0125);
    EXPECT_EQ(rates.YearlyTaxThreshold, Money(85528));
    EXPECT_EQ(rates.LowerTaxRate, row.LowerRate);
    EXPECT_EQ(rates.HigherTaxRate, 0.32);
    EXPECT_EQ(rates.ReducingAmountPastThreshold, row.ReducingPastThreshold);
  }
}

// The terms' 17 % and 18 % stand for the scale of the month; any other rate
// was set for the employee and is kept.
TEST(PayrollRatesTest, AdvanceRateFollowsTheScaleUnlessSetOnPurpose) {
  TPayrollRates september;
  TPayrollRates october;
  ASSERT_TRUE(FillPayrollRates(2019, 9, september));
  ASSERT_TRUE(FillPayrollRates(2019, 10, october));
  for (double stored : {0.17, 0.18}) {
    SCOPED_TRACE(stored);
    EXPECT_EQ(AdvanceTaxRate(september, stored), 0.18);
    EXPECT_EQ(AdvanceTaxRate(october, stored), 0.17);
  }
  for (double stored : {0.0, 0.175, 0.19, 0.2, 0.32}) {
    SCOPED_TRACE(stored);
    EXPECT_EQ(AdvanceTaxRate(september, stored), stored);
    EXPECT_EQ(AdvanceTaxRate(october, stored), stored);
  }
}

// The rates are doubles; a contribution takes each as the decimal of four
// places it is (Currency), so every rate of every month must be one: the
// double nearest to its four-decimal Currency is the rate itself.
TEST(PayrollRatesTest, EveryRateIsADecimalOfFourPlaces) {
  const TLawPeriod period = PayrollRulesPeriod();
  for (std::uint32_t year = period.FromYear; year <= period.ToYear; ++year) {
    for (std::uint32_t month = 1; month <= 12; ++month) {
      TPayrollRates rates;
      if (!FillPayrollRates(year, month, rates)) continue;
      SCOPED_TRACE(year * 100 + month);
      for (double rate : {rates.RetirementEmployee, rates.RetirementEmployer, rates.DisabilityEmployee,
                          rates.DisabilityEmployer, rates.Sickness, rates.Fp, rates.Fgsp, rates.HealthDeductible,
                          rates.HealthNonDeductible, rates.LowerTaxRate, rates.HigherTaxRate,
                          rates.SmallPayerAccidentRate, DefaultAccidentRate}) {
        EXPECT_EQ(Currency(rate).ToDouble(), rate);
      }
      EXPECT_EQ(Currency(rates.HealthDeductible) + Currency(rates.HealthNonDeductible), Money(0.09));
    }
  }
}

// The small payer's accident rate of each contribution year (April to
// March): 1.93 % until 03.2015, 1.80 % until 03.2018, 1.67 % after. The
// terms' default stands for it; any other rate is the payer's own and kept.
TEST(PayrollRatesTest, AccidentRateOfTheContributionYearUnlessSetOnPurpose) {
  struct TCase {
    std::uint32_t Year, Month;
    double YearRate;
  };
  const TCase cases[] = {{2014, 1, 0.0193},  {2015, 3, 0.0193},  {2015, 4, 0.018}, {2016, 12, 0.018},
                         {2018, 3, 0.018},   {2018, 4, 0.0167},  {2019, 12, 0.0167}};
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Year * 100 + row.Month);
    TPayrollRates rates;
    ASSERT_TRUE(FillPayrollRates(row.Year, row.Month, rates));
    EXPECT_EQ(rates.SmallPayerAccidentRate, row.YearRate);
    EXPECT_EQ(AccidentInsuranceRate(rates, DefaultAccidentRate), row.YearRate);
    EXPECT_EQ(AccidentInsuranceRate(rates, 1.67 / 100), row.YearRate);  // as the employee window stores it
    for (double own : {0.0, 0.004, 0.0193, 0.018, 0.0166, 0.0168, 0.0333}) {
      SCOPED_TRACE(own);
      EXPECT_EQ(AccidentInsuranceRate(rates, own), own);
    }
  }
}

// 30 times the forecast average monthly wage of each year, as announced.
TEST(PayrollRatesTest, YearlyLimitOfThePensionBases) {
  const std::pair<std::uint32_t, double> limits[] = {{2014, 112380}, {2015, 118770}, {2016, 121650},
                                                     {2017, 127890}, {2018, 133290}, {2019, 142950}};
  for (const auto& [year, limit] : limits) {
    for (std::uint32_t month : {1u, 12u}) {
      SCOPED_TRACE(year * 100 + month);
      TPayrollRates rates;
      ASSERT_TRUE(FillPayrollRates(year, month, rates));
      EXPECT_EQ(rates.YearlyPensionBaseLimit, Money(limit));
    }
  }
}

// Only the months whose rules the program has are filled; the others are
// refused, never given the rules of another period.
TEST(PayrollRatesTest, MonthsOutsideTheKnownRules) {
  const TLawPeriod period = PayrollRulesPeriod();
  EXPECT_EQ(period.FromYear * 100 + period.FromMonth, 201401u);
  EXPECT_EQ(period.ToYear * 100 + period.ToMonth, 201912u);
  struct TCase {
    const char* Name;
    std::uint32_t Year, Month;
    bool Known;
  };
  const TCase cases[] = {
      {"BeforeTheFirstPeriod", 2013, 12, false}, {"FirstMonth", 2014, 1, true}, {"LastMonth", 2019, 12, true},
      {"ThresholdSplitYear", 2020, 1, false},    {"Year2026", 2026, 1, false},  {"MonthZero", 2019, 0, false},
      {"MonthThirteen", 2019, 13, false},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(HasPayrollRules(row.Year, row.Month), row.Known);
    TPayrollRates rates;
    rates.MonthlyCosts = Money(1);
    EXPECT_EQ(FillPayrollRates(row.Year, row.Month, rates), row.Known);
    if (!row.Known) {
      EXPECT_EQ(rates.MonthlyCosts, Money(1));
    }
  }
  for (const auto& [year, whole] : {std::pair{2013u, false}, {2014u, true}, {2019u, true}, {2020u, false}}) {
    EXPECT_EQ(HasPayrollRulesForYear(year), whole) << year;
  }
  EXPECT_EQ(NearestYearWithPayrollRules(2026), 2019u);
  EXPECT_EQ(NearestYearWithPayrollRules(2016), 2016u);
  EXPECT_EQ(NearestYearWithPayrollRules(2010), 2014u);
}

TEST(EmployeeContributionMonthTest, NewYearHasTwelveZeroMonths) {
  TEmployeeYear employee(2019);
  ASSERT_EQ(employee.Year->Months->GetCount(), 12);
  for (std::uint32_t m = 1; m <= 12; ++m) {
    const TEmployeeContributionMonth* month = employee.Year->Months->GetItem(static_cast<int>(m - 1));
    EXPECT_EQ(month->MonthNo, m);
    EXPECT_TRUE(month->Inserted);
    EXPECT_EQ(month->GetTotalSalary(), Currency());
  }
  EXPECT_EQ(FindEmployeeContributionMonth(employee.Year->Months, 13), nullptr);
  EXPECT_EQ(FindEmployeeContributionMonth(nullptr, 1), nullptr);
  employee.Month(4).Deleted = true;
  EXPECT_EQ(FindEmployeeContributionMonth(employee.Year->Months, 4), nullptr);

  // The month finds its way up the tree.
  TEmployeeContributionMonth& month = employee.Month(5);
  EXPECT_EQ(month.GetContributionYear(), employee.Year);
  EXPECT_EQ(month.GetSalaryTerms(), employee.Employee.Salary);
  EXPECT_EQ(month.GetEmployee(), &employee.Employee);
  const TEmployeeContributionMonth loose;
  EXPECT_EQ(loose.GetContributionYear(), nullptr);
  EXPECT_EQ(loose.GetSalaryTerms(), nullptr);
  EXPECT_EQ(loose.GetEmployee(), nullptr);
}

TEST(EmployeeContributionYearsListTest, FindAndLastYear) {
  LedgerTest::UseLedgerFactory();
  TSalary terms;
  EXPECT_EQ(terms.Years->GetLastYear(), nullptr);
  std::vector<TEmployeeContributionYear*> years;
  for (std::uint32_t number : {2019u, 2021u, 0u, 2020u, 2021u}) {
    years.push_back(terms.Years->AddNewItem());
    years.back()->Year = number;
  }
  EXPECT_EQ(terms.Years->GetLastYear(), years[1]);
  EXPECT_EQ(terms.Years->FindYear(2020), years[3]);
  EXPECT_EQ(terms.Years->FindYear(2018), nullptr);
  years[1]->Deleted = true;
  EXPECT_EQ(terms.Years->GetLastYear(), years[4]);
  EXPECT_EQ(terms.Years->FindYear(2021), years[4]);
}

// Computed amounts of a month, by property.
using TExpected = std::vector<std::pair<TCurrencyProperty TEmployeeContributionMonth::*, double>>;

struct TComputeCase {
  std::string Name;
  std::uint32_t Year;
  std::uint32_t Month;
  double Gross;  // 973
  std::function<void(TSalary&, TEmployeeContributionMonth&)> Setup;
  TExpected Expected;
};

using M = TEmployeeContributionMonth;

// A month of an employment contract: 3 000.00, every insurance, 2019-11.
const TExpected ContractMonth = {
    {&M::RetirementEmployee, 292.80}, {&M::RetirementEmployer, 292.80}, {&M::DisabilityEmployee, 45.00},
    {&M::DisabilityEmployer, 195.00}, {&M::Sickness, 73.50},            {&M::Accident, 50.10},
    {&M::Fp, 73.50},                  {&M::Fgsp, 3.00},                 {&M::DeductibleCosts, 250.00},
    {&M::ComputedAdvance, 353.87},    {&M::TaxReducingAmount, 43.76},   {&M::HealthDeductible, 200.62},
    {&M::HealthNonDeductible, 32.36}, {&M::AdvanceDue, 153.00},
};

void NoSetup(TSalary&, TEmployeeContributionMonth&) {}

void CivilContract(TSalary& terms) {
  terms.ContractKind = 2;
  terms.ApplyCivilContractDefaults();
}

const std::vector<TComputeCase>& ComputeCases() {
  static const std::vector<TComputeCase> cases = {
      {"ContractMonth", 2019, 11, 3000, NoSetup, ContractMonth},
      {"GrossDeductionsLowerTheBase", 2019, 11, 3500,
       [](TSalary&, M& month) { month.GrossDeductions = Money(500); }, ContractMonth},
      {"EmptyGrossTakesTheTerms", 2019, 11, 0, [](TSalary& terms, M&) { terms.GrossSalary = Money(3000); },
       ContractMonth},
      // The terms' default rate takes the scale of the month: 18 % until
      // September 2019. Tax base 3 000 - 111.25 - 411.30 = 2 477.45 -> 2 477,
      // 18 % = 445.86 - 46.33 = 399.53; health on 2 588.70: 232.98 in all,
      // 200.62 deductible; due 198.91 -> 199.
      {"DefaultRateIsTheScaleOfSeptember2019", 2019, 9, 3000, NoSetup,
       {{&M::DeductibleCosts, 111.25},
        {&M::ComputedAdvance, 399.53},
        {&M::TaxReducingAmount, 46.33},
        {&M::HealthDeductible, 200.62},
        {&M::HealthNonDeductible, 32.36},
        {&M::AdvanceDue, 199.00}}},
      {"DefaultRateIsTheScaleBefore2019", 2018, 12, 3000, NoSetup,
       {{&M::DeductibleCosts, 111.25}, {&M::TaxReducingAmount, 46.33}, {&M::ComputedAdvance, 399.53},
        {&M::AdvanceDue, 199.00}}},
      // 18 % stored for the months before October follows the scale after.
      {"EighteenPercentTakesTheScaleOfNovember2019", 2019, 11, 3000,
       [](TSalary& terms, M&) { terms.TaxRate.SetValue(0.18); }, ContractMonth},
      // A rate set on purpose: 2 339 x 20 % = 467.80 - 43.76 = 424.04, due
      // 424.04 - 200.62 = 223.42 -> 223; in September 2 477 x 20 % = 495.40
      // - 46.33 = 449.07, due 248.45 -> 248.
      {"RateSetOnPurposeIsKept", 2019, 11, 3000, [](TSalary& terms, M&) { terms.TaxRate.SetValue(0.2); },
       {{&M::ComputedAdvance, 424.04}, {&M::AdvanceDue, 223.00}}},
      {"RateSetOnPurposeIsKeptBeforeOctober", 2019, 9, 3000,
       [](TSalary& terms, M&) { terms.TaxRate.SetValue(0.2); },
       {{&M::ComputedAdvance, 449.07}, {&M::AdvanceDue, 248.00}}},
      // 15 000 in January 2019: social part 1 464.00 + 225.00 + 367.50 =
      // 2 056.50; tax base 15 000 - 111.25 - 2 056.50 = 12 832.25 -> 12 832,
      // 18 % = 2 309.76 - 46.33 = 2 263.43. Health base 12 943.50: 9 % =
      // 1 164.915 -> 1 164.92 rounded once, 7.75 % = 1 003.12 deductible,
      // 161.80 the rest; due 2 263.43 - 1 003.12 = 1 260.31 -> 1 260.
      {"HighSalaryInJanuary2019", 2019, 1, 15000, NoSetup,
       {{&M::RetirementEmployee, 1464.00},
        {&M::DisabilityEmployee, 225.00},
        {&M::Sickness, 367.50},
        {&M::DeductibleCosts, 111.25},
        {&M::ComputedAdvance, 2263.43},
        {&M::HealthDeductible, 1003.12},
        {&M::HealthNonDeductible, 161.80},
        {&M::AdvanceDue, 1260.00}}},
      {"WorkAwayFromHome", 2019, 11, 3000, [](TSalary& terms, M&) { terms.WorksAway = true; },
       {{&M::DeductibleCosts, 300.00}}},
      {"WorkAwayFromHomeOldRates", 2019, 9, 3000, [](TSalary& terms, M&) { terms.WorksAway = true; },
       {{&M::DeductibleCosts, 139.06}}},
      // 785 x 17 % - 43.76 = 89.69 lies between 80.25 and 80.25 + 12.94.
      {"HealthLimitedToTheAdvance", 2019, 11, 1200, NoSetup,
       {{&M::ComputedAdvance, 89.69},
        {&M::HealthDeductible, 80.25},
        {&M::HealthNonDeductible, 9.44},
        {&M::AdvanceDue, 9.00}}},
      // 613 x 17 % - 43.76 = 60.45 is below the deductible part alone (66.87).
      {"AdvanceBelowTheDeductiblePart", 2019, 11, 1000, NoSetup,
       {{&M::ComputedAdvance, 60.45},
        {&M::HealthDeductible, 60.45},
        {&M::HealthNonDeductible, 0},
        {&M::AdvanceDue, 0}}},
      {"Exemption", 2019, 11, 3000, [](TSalary& terms, M&) { terms.TaxExempt = true; },
       {{&M::RetirementEmployee, 292.80},
        {&M::Sickness, 73.50},
        {&M::DeductibleCosts, 0},
        {&M::TaxReducingAmount, 0},
        {&M::ComputedAdvance, 0},
        {&M::AdvanceDue, 0},
        {&M::HealthDeductible, 200.62},
        {&M::HealthNonDeductible, 32.36}}},
      // An item subject to contributions enters the social-insurance base:
      // retirement, sickness, accident, FP and FGŚP are taken on 3 500.
      {"RetirementItemRaisesTheSocialInsuranceBase", 2019, 11, 3000,
       [](TSalary&, M& month) { AddItem(month, 500, true, false, false, false); },
       {{&M::RetirementEmployee, 341.60},
        {&M::RetirementEmployer, 341.60},
        {&M::DisabilityEmployee, 45.00},
        {&M::DisabilityEmployer, 195.00},
        {&M::Sickness, 85.75},
        {&M::Accident, 58.45},
        {&M::Fp, 85.75},
        {&M::Fgsp, 3.50}}},
      // 5 000 and a bonus of 1 000 subject to every contribution: each base
      // is 6 000. Employee's social contributions 585.60 + 90.00 + 147.00 =
      // 822.60; tax base 6 000 - 250 - 822.60 = 4 927.40 -> 4 927, 17 % =
      // 837.59 - 43.76 = 793.83; health base 5 177.40: 401.25 + 64.72; due
      // 793.83 - 401.25 = 392.58 -> 393.
      {"BonusSubjectToEveryContribution", 2019, 11, 5000,
       [](TSalary&, M& month) { AddItem(month, 1000, true, true, true, true); },
       {{&M::RetirementEmployee, 585.60},
        {&M::RetirementEmployer, 585.60},
        {&M::DisabilityEmployee, 90.00},
        {&M::DisabilityEmployer, 390.00},
        {&M::Sickness, 147.00},
        {&M::Accident, 100.20},
        {&M::Fp, 147.00},
        {&M::Fgsp, 6.00},
        {&M::ComputedAdvance, 793.83},
        {&M::HealthDeductible, 401.25},
        {&M::HealthNonDeductible, 64.72},
        {&M::AdvanceDue, 393.00}}},
      {"DisabilityItemRaisesOnlyTheDisabilityBase", 2019, 11, 3000,
       [](TSalary&, M& month) { AddItem(month, 1000, false, true, false, false); },
       {{&M::RetirementEmployee, 292.80}, {&M::DisabilityEmployee, 60.00}, {&M::DisabilityEmployer, 260.00},
        {&M::Sickness, 73.50}}},
      {"CivilContractCostsByRate", 2019, 11, 1000,
       [](TSalary& terms, M&) {
         CivilContract(terms);
         for (TBooleanProperty* flag : {&terms.RetirementInsurance, &terms.DisabilityInsurance,
                                        &terms.SicknessInsurance, &terms.HealthInsurance, &terms.AccidentInsurance,
                                        &terms.FgspContribution, &terms.FpContribution}) {
           *flag = false;
         }
       },
       {{&M::DeductibleCosts, 200.00},
        {&M::ComputedAdvance, 136.00},
        {&M::TaxReducingAmount, 0},
        {&M::HealthDeductible, 0},
        {&M::AdvanceDue, 136.00},
        {&M::Fgsp, 0}}},
      {"CivilContractCostsByRateAfterContributions", 2019, 11, 1000,
       [](TSalary& terms, M&) { CivilContract(terms); },
       {{&M::DeductibleCosts, 172.58}}},  // (1 000 - 97.60 - 15 - 24.50) x 20 %
      // 1 000 and an item of 500 in every base: social contributions 146.40 + 22.50 +
      // 36.75 = 205.65; costs 20 % x (1 500 - 205.65) = 258.87; tax base
      // 1 500 - 258.87 - 205.65 = 1 035.48 -> 1 035, 17 % = 175.95 without the
      // reducing amount; health on 1 294.35: 116.49 in all, 100.31
      // deductible; due 75.64 -> 76.
      {"CivilContractCostsByRateOnTheItemsToo", 2019, 11, 1000,
       [](TSalary& terms, M& month) {
         CivilContract(terms);
         AddItem(month, 500, true, true, true, true);
       },
       {{&M::RetirementEmployee, 146.40},
        {&M::DisabilityEmployee, 22.50},
        {&M::Sickness, 36.75},
        {&M::DeductibleCosts, 258.87},
        {&M::ComputedAdvance, 175.95},
        {&M::HealthDeductible, 100.31},
        {&M::HealthNonDeductible, 16.18},
        {&M::AdvanceDue, 76.00}}},
      // An item outside the tax base is no revenue: (1 000 + 500 - 205.65)
      // would be 258.87; the costs stay 20 % x (1 000 - 205.65) = 158.87.
      {"CivilContractCostsLeaveUntaxedItems", 2019, 11, 1000,
       [](TSalary& terms, M& month) {
         CivilContract(terms);
         AddItem(month, 500, true, true, true, false);
       },
       {{&M::DeductibleCosts, 158.87}}},
      {"CivilContractFlatCosts", 2019, 11, 1000, [](TSalary& terms, M&) { terms.ContractKind = 2; },
       {{&M::DeductibleCosts, 250.00}}},
      // 4.95 x 0.1 % = 0.00495, below half a grosz: rounded once it is 0.00
      // (taken to four decimals first, 0.0050, it would have been a grosz).
      {"ProductRoundedOnce", 2019, 11, 4.95, NoSetup, {{&M::Fgsp, 0}}},
      // Deductions above the salary leave pay below zero: nothing is due on
      // it, no contribution (never below zero), cost or tax.
      {"NegativeBaseComputesNothing", 2019, 11, 1000,
       [](TSalary&, M& month) { month.GrossDeductions = Money(2000); },
       {{&M::RetirementEmployee, 0}, {&M::Fgsp, 0}, {&M::Fp, 0}, {&M::DeductibleCosts, 0},
        {&M::HealthDeductible, 0}, {&M::AdvanceDue, 0}}},
  };
  return cases;
}

TEST(EmployeeContributionMonthTest, Compute) {
  for (const TComputeCase& row : ComputeCases()) {
    SCOPED_TRACE(row.Name);
    TEmployeeYear employee(row.Year);
    TEmployeeContributionMonth& month = employee.Month(row.Month);
    month.GrossSalary = Money(row.Gross);
    month.TaxExempt = true;  // whatever the month held before
    row.Setup(employee.Terms(), month);
    month.Compute();
    for (const auto& [property, expected] : row.Expected) {
      SCOPED_TRACE((month.*property).ColumnId);
      EXPECT_EQ(static_cast<Currency>(month.*property), Money(expected));
    }
    EXPECT_EQ(static_cast<bool>(month.TaxExempt), static_cast<bool>(employee.Terms().TaxExempt));
  }
}

// A contribution whose exact product ends on half a grosz, or just off it, is
// rounded once to the nearest grosz, a half up: never through a double that
// holds 19.205 as 19.2049..., nor through four decimals first. October 2018:
// accident 1.67 %, the minimum wage 2 100.00.
TEST(EmployeeContributionMonthTest, ContributionProductsRoundOnceToTheGrosz) {
  const auto noInsurance = [](TSalary& terms) {
    CivilContract(terms);
    for (TBooleanProperty* flag : {&terms.RetirementInsurance, &terms.DisabilityInsurance, &terms.SicknessInsurance,
                                   &terms.HealthInsurance, &terms.AccidentInsurance, &terms.FgspContribution,
                                   &terms.FpContribution}) {
      *flag = false;
    }
    terms.CostsRate.SetValue(0.5);
  };
  struct TCase {
    const char* Name;
    double Gross;
    std::function<void(TSalary&)> Setup;
    TCurrencyProperty M::*Property;
    double Expected;
  };
  const TCase cases[] = {
      {"Accident1150", 1150.00, nullptr, &M::Accident, 19.21},     // 19.205
      {"Sickness1150", 1150.00, nullptr, &M::Sickness, 28.18},     // 28.175
      {"Accident1350", 1350.00, nullptr, &M::Accident, 22.55},     // 22.545
      {"Sickness1350", 1350.00, nullptr, &M::Sickness, 33.08},     // 33.075
      {"Sickness1430", 1430.00, nullptr, &M::Sickness, 35.04},     // 35.035
      {"Fp2770", 2770.00, nullptr, &M::Fp, 67.87},                 // 67.865
      {"Fgsp1005", 1005.00, nullptr, &M::Fgsp, 1.01},              // 1.005
      {"DisabilityEmployee1079", 1079.00, nullptr, &M::DisabilityEmployee, 16.19},  // 1.5 %: 16.185
      {"DisabilityEmployer1003", 1003.00, nullptr, &M::DisabilityEmployer, 65.20},  // 6.5 %: 65.195
      // Health base 1 016 - 99.16 - 15.24 - 24.89 = 876.71: 7.75 % is
      // 67.945025, above the half (four decimals first would make it 67.9450
      // and the double 67.94).
      {"HealthDeductibleAboveTheHalf", 1016.00, nullptr, &M::HealthDeductible, 67.95},
      // 1 019 - 99.45 - 15.29 - 24.97 = 879.29: 68.144975, below the half
      // (four decimals first would make it 68.1450 and then 68.15).
      {"HealthDeductibleBelowTheHalf", 1019.00, nullptr, &M::HealthDeductible, 68.14},
      // Costs of 50 % on 1 024.09: 512.045.
      {"CostsAtFiftyPercent", 1024.09, noInsurance, &M::DeductibleCosts, 512.05},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TEmployeeYear employee(2018);
    if (row.Setup) row.Setup(employee.Terms());
    TEmployeeContributionMonth& month = employee.Month(10);
    month.GrossSalary = Money(row.Gross);
    month.Compute();
    EXPECT_EQ(static_cast<Currency>(month.*row.Property), Money(row.Expected));
  }
}

// 4 000.00 a month under terms kept on the default accident rate through
// the contribution years 2014/15 to 2018/19, and under own rates: the
// employer's accident contribution is 4 000 x the month's rate.
TEST(EmployeeContributionMonthTest, AccidentContributionOfEachContributionYear) {
  struct TCase {
    const char* Name;
    double StoredRate;
    std::uint32_t Year, Month;
    double Accident;
  };
  const TCase cases[] = {
      {"DefaultMarch2015", DefaultAccidentRate, 2015, 3, 77.20},   // 1.93 %
      {"DefaultApril2015", DefaultAccidentRate, 2015, 4, 72.00},   // 1.80 %
      {"DefaultApril2016", DefaultAccidentRate, 2016, 4, 72.00},
      {"DefaultMarch2018", DefaultAccidentRate, 2018, 3, 72.00},
      {"DefaultApril2018", DefaultAccidentRate, 2018, 4, 66.80},   // 1.67 %
      {"Own193In2016", 0.0193, 2016, 4, 77.20},
      {"Own180In2018", 0.018, 2018, 12, 72.00},
      {"Own093In2016", 0.0093, 2016, 4, 37.20},
      // Own 1.67 % is the default's value: it takes the year's 1.80 %.
      {"Own167In2016FollowsTheYear", 0.0167, 2016, 4, 72.00},
  };
  // One employee's terms over the years, as a payroll keeps them.
  TEmployeeYear employee(2015);
  for (std::uint32_t year : {2016u, 2018u}) {
    employee.Terms().Years->AddNewItem()->Year = year;
  }
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    employee.Terms().AccidentRate.SetValue(row.StoredRate);
    TEmployeeContributionMonth* month =
        FindEmployeeContributionMonth(employee.Terms().Years->FindYear(row.Year)->Months, row.Month);
    ASSERT_NE(month, nullptr);
    month->GrossSalary = Money(4000);
    month->Compute();
    EXPECT_EQ(static_cast<Currency>(month->Accident), Money(row.Accident));
    EXPECT_EQ(month->GetEmployerContributions(),
              Money(390.40 + 260.00 + 98.00 + 4.00) + Money(row.Accident));  // 9.76 %, 6.5 %, FP, FGŚP
  }
}

// FP is due only on a month whose FP base (the salary and the items in the
// retirement base) reaches the minimum wage of the month: 1 680, 1 750,
// 1 850, 2 000, 2 100 and 2 250 zł in 2014-2019. FP is 2.45 % of the base,
// rounded half away from zero; FGŚP (0.1 %) has no such limit. One month in
// every period of the payroll rules (a new year, and within a year the
// accident rate from April and the contribution bases from October), so
// that a period given the minimum wage of another year is caught.
TEST(EmployeeContributionMonthTest, FpOnlyFromTheMinimumWageOfTheMonth) {
  struct TYear {
    std::uint32_t Year;
    std::uint32_t Month;
    double MinimumWage;
    double FpAtMinimum;     // at the minimum wage and one grosz above it
    double FpWithBonus;     // on the minimum wage + 100 made of a bonus
  };
  const TYear years[] = {
      {2014, 6, 1680, 41.16, 43.61},   // 1 680 x 2.45 % = 41.16; 1 780 -> 43.61
      {2015, 2, 1750, 42.88, 45.33},   // 42.875; 1 850 -> 45.325
      {2015, 6, 1750, 42.88, 45.33},
      {2016, 6, 1850, 45.33, 47.78},   // 45.325; 1 950 -> 47.775
      {2017, 6, 2000, 49.00, 51.45},   // 2 100 -> 51.45
      {2018, 2, 2100, 51.45, 53.90},   // 2 200 -> 53.90
      {2018, 6, 2100, 51.45, 53.90},
      {2019, 6, 2250, 55.13, 57.58},   // 55.125; 2 350 -> 57.575
      {2019, 11, 2250, 55.13, 57.58},
  };
  struct TMonthCase {
    const char* Name;
    double Gross;               // added to the minimum wage, or a share of it
    bool ShareOfMinimum;
    double Bonus;               // 0 for none
    bool BonusInRetirementBase;
    bool FpTicked;
  };
  const TMonthCase cases[] = {
      {"AtTheMinimum", 0, false, 0, false, true},
      {"OneGroszBelow", -0.01, false, 0, false, true},
      {"OneGroszAbove", 0.01, false, 0, false, true},
      {"HalfTimeAtHalfTheMinimum", 0.5, true, 0, false, true},
      // 200 below the minimum and a bonus of 300 subject to contributions.
      {"BonusLiftsTheBaseOverTheMinimum", -200, false, 300, true, true},
      {"BonusOutsideTheContributionsDoesNot", -200, false, 300, false, true},
      {"UntickedAboveTheMinimum", 1000, false, 0, false, false},
      {"UntickedBelowTheMinimum", -0.01, false, 0, false, false},
  };
  for (const TYear& year : years) {
    for (const TMonthCase& row : cases) {
      SCOPED_TRACE(std::to_string(year.Month) + "." + std::to_string(year.Year) + " " + row.Name);
      TEmployeeYear employee(year.Year);
      employee.Terms().FpContribution = row.FpTicked;
      TEmployeeContributionMonth& month = employee.Month(year.Month);
      const double gross = row.ShareOfMinimum ? year.MinimumWage * row.Gross : year.MinimumWage + row.Gross;
      month.GrossSalary = Money(gross);
      if (row.Bonus != 0) {
        AddItem(month, row.Bonus, row.BonusInRetirementBase, row.BonusInRetirementBase, true, true);
      }
      month.Fp = Money(1);  // whatever the month held before
      month.Compute();
      const Currency base = month.GetSocialInsuranceBase();
      const bool due = row.FpTicked && base >= Money(year.MinimumWage);
      double expected = 0;
      if (due) {
        expected = row.Bonus != 0 ? year.FpWithBonus : year.FpAtMinimum;
      }
      EXPECT_EQ(static_cast<Currency>(month.Fp), Money(expected));
      EXPECT_GT(static_cast<Currency>(month.Fgsp), Currency());
      EXPECT_EQ(month.GetMinimumWage(), Money(year.MinimumWage));
      EXPECT_EQ(month.HoldsNoFpBelowMinimumWage(), row.FpTicked && !due);
      EXPECT_TRUE(month.HoldsItsComputation());
    }
  }
}

// Half time at 1 050 zł from March 2018: no FP, so the employer pays the
// retirement 102.48, the disability 68.25, the accident contribution (1.80 %
// in March, 1.67 % from April) and FGŚP 1.05 only. The other months of the
// walk: 1 000 zł in April 2016, 2 099.99 and 2 100 zł in January and
// February 2018, 600 and 400 zł in March 2019.
TEST(EmployeeContributionMonthTest, FpOfMonthsBelowAndAtTheMinimumWage) {
  struct TCase {
    std::uint32_t Year, Month;
    double Gross, Fp, EmployerContributions;
  };
  const TCase cases[] = {
      {2018, 3, 1050, 0, 102.48 + 68.25 + 18.90 + 1.05},
      {2018, 4, 1050, 0, 102.48 + 68.25 + 17.54 + 1.05},  // 17.535
      {2018, 5, 1050, 0, 102.48 + 68.25 + 17.54 + 1.05},
      {2018, 6, 1050, 0, 102.48 + 68.25 + 17.54 + 1.05},
      {2016, 4, 1000, 0, 97.60 + 65.00 + 18.00 + 1.00},
      {2018, 1, 2099.99, 0, 204.96 + 136.50 + 37.80 + 2.10},  // 204.959, 136.49935, 37.79982
      {2018, 2, 2100, 51.45, 204.96 + 136.50 + 37.80 + 2.10 + 51.45},
      {2019, 3, 600, 0, 58.56 + 39.00 + 10.02 + 0.60},
      {2019, 3, 400, 0, 39.04 + 26.00 + 6.68 + 0.40},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(std::to_string(row.Year * 100 + row.Month) + " " + std::to_string(row.Gross));
    TEmployeeYear employee(row.Year);
    TEmployeeContributionMonth& month = employee.Month(row.Month);
    month.GrossSalary = Money(row.Gross);
    month.Compute();
    EXPECT_EQ(static_cast<Currency>(month.Fp), Money(row.Fp));
    EXPECT_EQ(month.GetEmployerContributions(), Money(row.EmployerContributions));
  }
}

// A month computed before keeps the FP it holds until it is computed again;
// it no longer holds its computation, so it is not recomputed unasked. Half
// time at 1 050 zł: the terms are below the minimum of 2 100 zł too.
TEST(EmployeeContributionMonthTest, StoredFpBelowTheMinimumWageStaysUntilComputedAgain) {
  TEmployeeYear employee(2018);
  employee.Terms().GrossSalary = Money(1050);
  TEmployeeContributionMonth& month = employee.Month(3);
  month.GrossSalary = Money(1050);
  month.Compute();
  month.Fp = Money(25.73);  // 1 050 x 2.45 %, as once computed
  EXPECT_EQ(static_cast<Currency>(month.Fp), Money(25.73));
  EXPECT_FALSE(month.HoldsItsComputation());
  EXPECT_FALSE(month.HoldsNoFpBelowMinimumWage());
  month.Compute();
  EXPECT_EQ(static_cast<Currency>(month.Fp), Currency());
  EXPECT_TRUE(month.HoldsNoFpBelowMinimumWage());

  // A month outside the known rules has no minimum wage and says nothing.
  TEmployeeYear later(2026);
  TEmployeeContributionMonth& outside = later.Month(1);
  outside.GrossSalary = Money(1050);
  EXPECT_EQ(outside.GetMinimumWage(), Currency());
  EXPECT_FALSE(outside.HoldsNoFpBelowMinimumWage());
  const TEmployeeContributionMonth loose;
  EXPECT_EQ(loose.GetMinimumWage(), Currency());
  EXPECT_FALSE(loose.HoldsNoFpBelowMinimumWage());
}

// May 2017, minimum wage 2 000,00, FP 2,45 % of the base actually paid. The
// pay compared with the minimum is the month's own: the salary before the
// deduction for days of absence, with the items in the retirement base. The
// terms' salary never stands in for it: a month paid less than the terms
// may have been begun mid-way or paid under other terms before, and the
// computation alone cannot know which (the month editor asks).
//   sick at the minimum: 7/30 of 2 000,00 deducted = 466,67, base 1 533,33,
//     own pay 2 000,00: 1 533,33 x 2,45 % = 37,566... -> 37,57;
//   half time at 1 000,00, sick 7 days: 233,33 deducted, own pay 1 000,00:
//     none, nor without the sickness;
//   begun on the 16th at 3 200,00 a month: 3 200,00 / 168 h x 96 h =
//     1 828,57 paid, below the minimum: none computed (the terms' 3 200,00
//     reach it: a question); at half time (1 000,00 a month, 500,00 paid):
//     none, and the terms do not reach it either;
//   paid 2 000,00 under terms of 1 500,00: the month's own salary counts,
//     2 000,00 x 2,45 % = 49,00.
TEST(EmployeeContributionMonthTest, FpByTheMonthsOwnPay) {
  const struct {
    const char* Name;
    double Terms, Gross, Deduction;
    double OwnPay, Fp;
    TFpQuestion::TKind Asked;
  } rows[] = {
      {"WholeMonthAtTheMinimum", 2000, 2000, 0, 2000, 49.00, TFpQuestion::NoQuestion},
      {"SickMonthAtTheMinimum", 2000, 2000, 466.67, 2000, 37.57, TFpQuestion::NoQuestion},
      {"SickMonthAtHalfTime", 1000, 1000, 233.33, 1000, 0, TFpQuestion::NoQuestion},
      {"HalfTime", 1000, 1000, 0, 1000, 0, TFpQuestion::NoQuestion},
      {"BegunMidMonth", 3200, 1828.57, 0, 1828.57, 0, TFpQuestion::WorkedInPart},
      {"BegunMidMonthAtHalfTime", 1000, 500, 0, 500, 0, TFpQuestion::NoQuestion},
      {"PaidAboveTheTerms", 1500, 2000, 0, 2000, 49.00, TFpQuestion::NoQuestion},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TEmployeeYear employee(2017);
    employee.Terms().GrossSalary = Money(row.Terms);
    TEmployeeContributionMonth& may = employee.Month(5);
    may.GrossSalary = Money(row.Gross);
    may.GrossDeductions = Money(row.Deduction);
    may.Compute();
    EXPECT_EQ(may.GetWholeMonthPay(), Money(row.OwnPay));
    EXPECT_EQ(may.GetTermsMonthPay(), Money(row.Terms));
    EXPECT_EQ(static_cast<Currency>(may.Fp), Money(row.Fp));
    EXPECT_EQ(may.HoldsNoFpBelowMinimumWage(), row.Fp == 0);
    EXPECT_EQ(may.GetFpQuestion().Kind, row.Asked);
  }
  // Sick pay bears no contributions and does not lift the pay; a bonus in
  // the retirement base does: half time at 1 000,00 with 1 000,00 of it is
  // 2 000,00 of own pay, FP 2 000,00 x 2,45 % = 49,00.
  TEmployeeYear employee(2017);
  employee.Terms().GrossSalary = Money(1000);
  TEmployeeContributionMonth& may = employee.Month(5);
  may.GrossSalary = Money(1000);
  AddItem(may, 1000, false, false, true, true);
  may.Compute();
  EXPECT_EQ(may.GetWholeMonthPay(), Money(1000));
  EXPECT_EQ(static_cast<Currency>(may.Fp), Currency());
  AddItem(may, 1000, true, true, true, true);
  may.Compute();
  EXPECT_EQ(may.GetWholeMonthPay(), Money(2000));
  EXPECT_EQ(static_cast<Currency>(may.Fp), Money(49));
}

// The FP a month holds that the computation would replace by 0 and that the
// month's own base gives (base x 2,45 % to the grosz, as when typed), and
// the question the month editor asks before the computation, with Enter's
// answer (DefaultCharges: the FP stays charged on the base). May 2017,
// minimum 2 000,00:
//   computed at 3 200,00 (FP 78,40), then paid 1 500,00: 78,40 is no 2,45 %
//     of 1 500,00 (36,75); the computation alone gives 0 (own pay below
//     the minimum); the terms of 3 200,00 reach it: asked whether worked in
//     part, Enter charging, as the book did; under terms lowered to
//     1 500,00 nothing to ask, 0;
//   the sick month's 37,57 is what the computation gives itself;
//   the begun month's 44,80 (1 828,57 x 2,45 %) the computation drops;
//     asked whether worked in part, Enter keeping it;
//   half time at 1 000,00 holding 24,50 (1 000,00 x 2,45 %, left by an
//     earlier computation): asked, Enter letting it go (today's terms are
//     below the minimum too); so is 12,25 (500,00 x 2,45 %) typed for a
//     half-time month begun on the 16th;
//   49,00 on the half time: no 2,45 % of its base, goes unasked;
//   terms charging no FP: nothing to ask.
TEST(EmployeeContributionMonthTest, FpTheComputationWouldDrop) {
  const struct {
    const char* Name;
    double Terms, Gross, Deduction, HeldFp;
    bool FpTicked;
    double Dropped, Computed;
    TFpQuestion::TKind Asked;
    bool Charges;
    double OnBase;  // what the question names as the FP on the base
  } rows[] = {
      {"StaleOnALowerPay", 3200, 1500, 0, 78.40, true, 0, 0, TFpQuestion::WorkedInPart, true, 36.75},
      {"StaleOnLowerTerms", 1500, 1500, 0, 78.40, true, 0, 0, TFpQuestion::NoQuestion, false, 0},
      {"SickMonthAtTheMinimum", 2000, 2000, 466.67, 37.57, true, 0, 37.57, TFpQuestion::NoQuestion, false, 0},
      {"BegunMidMonth", 3200, 1828.57, 0, 44.80, true, 44.80, 0, TFpQuestion::WorkedInPart, true, 44.80},
      {"HalfTimeAsOnceComputed", 1000, 1000, 0, 24.50, true, 24.50, 0, TFpQuestion::HeldFp, false, 24.50},
      {"HalfTimeBegunMidMonth", 1000, 500, 0, 12.25, true, 12.25, 0, TFpQuestion::HeldFp, false, 12.25},
      {"HalfTimeOtherAmount", 1000, 1000, 0, 49.00, true, 0, 0, TFpQuestion::NoQuestion, false, 0},
      {"NoneHeld", 1000, 1000, 0, 0, true, 0, 0, TFpQuestion::NoQuestion, false, 0},
      {"TermsWithoutFp", 1000, 1000, 0, 24.50, false, 0, 0, TFpQuestion::NoQuestion, false, 0},
      // 1 430 x 2.45 % = 35.035 is 35.04; an FP rounded through a double
      // holds 35.03 and is still the FP on the base, asked about as before.
      {"BegunMidMonthAGroszLow", 3200, 1430, 0, 35.03, true, 35.03, 0, TFpQuestion::WorkedInPart, true, 35.04},
      {"HalfTimeAGroszLow", 1430, 1430, 0, 35.03, true, 35.03, 0, TFpQuestion::HeldFp, false, 35.03},
      {"HalfTimeTwoGroszeLow", 1430, 1430, 0, 35.02, true, 0, 0, TFpQuestion::NoQuestion, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TEmployeeYear employee(2017);
    employee.Terms().GrossSalary = Money(row.Terms);
    employee.Terms().FpContribution = row.FpTicked;
    TEmployeeContributionMonth& may = employee.Month(5);
    may.GrossSalary = Money(row.Gross);
    may.GrossDeductions = Money(row.Deduction);
    may.Compute();
    may.Fp = Money(row.HeldFp);
    EXPECT_EQ(may.FpComputeWouldDrop(), Money(row.Dropped));
    const TFpQuestion question = may.GetFpQuestion();
    EXPECT_EQ(question.Kind, row.Asked);
    EXPECT_EQ(question.DefaultCharges, row.Charges);
    if (row.Asked != TFpQuestion::NoQuestion) {
      // The figures the question names: 2,45 % of the base the FP is
      // charged on.
      EXPECT_EQ(question.OnBase, Money(row.OnBase));
      EXPECT_EQ(question.MonthPay, Money(row.Gross));
      EXPECT_EQ(question.WholeMonthPay, Money(row.Terms));
      EXPECT_EQ(question.MinimumWage, Money(2000));
    }
    EXPECT_EQ(static_cast<Currency>(may.Fp), Money(row.HeldFp));  // the month is not changed
    may.Compute();
    EXPECT_EQ(static_cast<Currency>(may.Fp), Money(row.Computed));
  }
}

// A new employee's first month, begun mid-way: January 2017, terms of
// 2 000,00 (the minimum), 1 172,65 paid. Never computed, the book says
// nothing and the terms' whole month reaches the minimum: Enter charges
// 1 172,65 x 2,45 % = 28,729925 -> 28,73. Computed with it, the month keeps
// it; computed without (the user's Nie), Enter keeps 0,00: a raise of the
// terms since never stands in for a month's pay.
TEST(EmployeeContributionMonthTest, ANewEmployeesFirstMonthOwesFpByTheTerms) {
  TEmployeeYear employee(2017);
  employee.Terms().GrossSalary = Money(2000);
  TEmployeeContributionMonth& january = employee.Month(1);
  january.GrossSalary = Money(1172.65);
  const std::tuple<const char*, double, TFpQuestion::TReason, bool> rows[] = {
      {"NeverComputed", -1, TFpQuestion::TermsReachMinimum, true},
      {"ComputedWithFp", 28.73, TFpQuestion::BookCharges, true},
      {"ComputedWithout", 0, TFpQuestion::BookChargesNone, false},
  };
  for (const auto& [name, held, reason, charges] : rows) {
    SCOPED_TRACE(name);
    if (held >= 0) {
      january.Compute();
      january.Fp = Money(held);
    }
    const TFpQuestion question = january.GetFpQuestion();
    EXPECT_EQ(question.Kind, TFpQuestion::WorkedInPart);
    EXPECT_EQ(question.Reason, reason);
    EXPECT_EQ(question.DefaultCharges, charges);
    EXPECT_EQ(question.OnBase, Money(28.73));
    EXPECT_EQ(question.MinimumWage, Money(2000));
    EXPECT_EQ(question.WholeMonthPay, Money(2000));
    // Only an FP the month holds is kept unasked.
    EXPECT_EQ(january.FpKeptUnasked(), Money(held > 0 ? held : 0));
  }
}

// What a month paid below the minimum wage owed as a whole month, where the
// terms as they stand now cannot say: terms without a salary are unknown
// terms, never terms of 0,00, and the employee's nearest months paid before
// and after it show what a whole month paid then. Minimum wage 2 000,00 in
// 2017, 2 100,00 in 2018; FP 2,45 % of the base; the months around are
// whole months of their own pay.
//   NewHireTermsCleared: begun mid-March at 2 100,00 a month: 1 050,00
//     paid, FP 1 050,00 x 2,45 % = 25,725 -> 25,73 charged as the user said;
//     the salary then cleared from the terms: they say nothing, the FP
//     stays with Enter; with April's whole 2 100,00 in the year's record
//     that is the whole month of its time, reaching the minimum: asked
//     whether worked in part, Enter keeping the book's FP;
//   HalfTimeBegunMidwayRaisedLater: half time at 1 000,00 begun mid-March:
//     500,00 paid, 12,25 (500,00 x 2,45 %) held; terms raised to 2 000,00
//     later. As a whole month March paid 1 000,00, below 2 000,00 (the
//     minimum is not halved for half time): no FP. April and May paid
//     1 000,00 whole show it: the raise of today's terms is no figure of
//     2017's, nothing asks whether worked in part, and Enter lets the held
//     FP go, naming April. Alone in the
//     record the month cannot tell and keeps what the book holds;
//   HalfTimeBegunMidwayTermsCleared: the same month, the terms' salary
//     cleared: April shows it as well;
//   BegunMidDecemberAtHalfTime: December 2017 500,00, 12,25 held, January
//     2018 1 000,00 whole, below 2 100,00: the year's end is crossed (the
//     terms of 2 100,00 are 2018's, no figure of 2017);
//   FullTimeBegunMidwayRaisedLater: March 1 050,00 of 2 100,00 a month,
//     25,73 held, April 2 100,00, terms raised to 3 000,00: April reaches
//     the minimum, the FP stays;
//   AprilPaidLessThanMarch: April's 800,00 is less than March's 1 050,00,
//     so no whole month: it shows nothing, the FP stays;
//   MonthsAroundDisagree: March 1 500,00, 36,75 (1 500,00 x 2,45 %) held,
//     February 1 600,00 below the minimum, April 2 000,00 reaching it: the
//     record does not tell, the FP stays.
TEST(EmployeeContributionMonthTest, FpWhereTheTermsCannotTellGoesByTheMonthsAround) {
  struct TPaid {
    std::uint32_t Year, Month;
    double Gross;
  };
  const struct {
    const char* Name;
    std::uint32_t Year, Month;
    double Gross, HeldFp;
    std::vector<TPaid> Around;
    double TermsNow;
    TFpQuestion::TKind Asked;
    TFpQuestion::TReason Reason;
    bool Charges;
    TPaid Named;  // the month the question names, {0, 0, 0} for none
  } rows[] = {
      {"NewHireTermsCleared", 2017, 3, 1050, 25.73, {}, 0, TFpQuestion::HeldFp, TFpQuestion::TermsWithoutSalary,
       true, {0, 0, 0}},
      {"NewHireTermsClearedAprilWhole", 2017, 3, 1050, 25.73, {{2017, 4, 2100}}, 0, TFpQuestion::WorkedInPart,
       TFpQuestion::BookCharges, true, {0, 0, 0}},
      {"HalfTimeBegunMidwayRaisedLater", 2017, 3, 500, 12.25, {{2017, 4, 1000}, {2017, 5, 1000}}, 2000,
       TFpQuestion::HeldFp, TFpQuestion::OtherMonthBelowMinimum, false, {2017, 4, 1000}},
      {"HalfTimeBegunMidwayRaisedLaterAlone", 2017, 3, 500, 12.25, {}, 2000, TFpQuestion::WorkedInPart,
       TFpQuestion::BookCharges, true, {0, 0, 0}},
      {"HalfTimeBegunMidwayTermsCleared", 2017, 3, 500, 12.25, {{2017, 4, 1000}}, 0, TFpQuestion::HeldFp,
       TFpQuestion::OtherMonthBelowMinimum, false, {2017, 4, 1000}},
      {"BegunMidDecemberAtHalfTime", 2017, 12, 500, 12.25, {{2018, 1, 1000}}, 2100, TFpQuestion::HeldFp,
       TFpQuestion::OtherMonthBelowMinimum, false, {2018, 1, 1000}},
      {"FullTimeBegunMidwayRaisedLater", 2017, 3, 1050, 25.73, {{2017, 4, 2100}}, 3000, TFpQuestion::WorkedInPart,
       TFpQuestion::BookCharges, true, {0, 0, 0}},
      {"AprilPaidLessThanMarch", 2017, 3, 1050, 25.73, {{2017, 4, 800}}, 2100, TFpQuestion::WorkedInPart,
       TFpQuestion::BookCharges, true, {0, 0, 0}},
      {"MonthsAroundDisagree", 2017, 3, 1500, 36.75, {{2017, 2, 1600}, {2017, 4, 2000}}, 2000,
       TFpQuestion::WorkedInPart, TFpQuestion::BookCharges, true, {0, 0, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TEmployeeYear employee(row.Year);
    for (const TPaid& paid : row.Around) employee.MonthOf(paid.Year, paid.Month).GrossSalary = Money(paid.Gross);
    TEmployeeContributionMonth& month = employee.MonthOf(row.Year, row.Month);
    month.GrossSalary = Money(row.Gross);
    month.Compute();
    month.Fp = Money(row.HeldFp);  // as the user said when it was computed
    employee.Terms().GrossSalary = Money(row.TermsNow);

    const TFpQuestion question = month.GetFpQuestion();
    EXPECT_EQ(question.Kind, row.Asked);
    EXPECT_EQ(question.Reason, row.Reason);
    EXPECT_EQ(question.DefaultCharges, row.Charges);
    EXPECT_EQ(question.OnBase, Money(row.HeldFp));
    EXPECT_EQ(question.OtherYear, row.Named.Year);
    EXPECT_EQ(question.OtherMonth, row.Named.Month);
    EXPECT_EQ(question.OtherPay, Money(row.Named.Gross));
    // The later months following an earlier one keep it as Enter would.
    EXPECT_EQ(month.FpKeptUnasked(), row.Charges ? Money(row.HeldFp) : Currency());
    EXPECT_EQ(static_cast<Currency>(month.Fp), Money(row.HeldFp));  // the month is not changed
  }
}

// The whole month the FP question names is of the month's own time: the
// turner paid 3 200,00 a month in 2017 and 3 500,00 in 2018, his terms
// still at 3 200,00. Minimum wage 2 000,00 in 2017, 2 100,00 in 2018; FP
// 2,45 %.
//   May2018EndedMidway: 1 750,00 paid (half of 3 500,00), never computed:
//     the whole month of 2018 is June's 3 500,00 (April's as near, June
//     later), Enter charges 1 750,00 x 2,45 % = 42,875 -> 42,88;
//   May2017EndedMidway: 1 600,00 paid: June 2017's 3 200,00;
//   May2018BelowTheNearest: 1 750,00 in May, June 2018 paid 1 700,00 (less,
//     so no whole month): April's 3 500,00;
//   May2018AloneWithALaterYear: 2018 records no other month and a 2019
//     follows: today's terms are 2019's and name nothing: no question, the
//     computation gives 0,00;
//   May2018AloneTheLastYear: nothing else in 2018, the last year: today's
//     3 200,00 are its terms;
//   May2018HeldAloneWithALaterYear: the same month holding 42,88: asked
//     before it goes, Enter keeping it, as nothing tells what a whole month
//     paid then;
//   May2018NoFigureTyped: May without a salary typed holding 24,50 (1 000,00
//     x 2,45 %), terms lowered to 1 000,00, 2018's months at 3 500,00: the
//     computation pays the terms' 1 000,00 and drops it; the question names
//     April's 3 500,00, reaching the minimum, and Enter keeps it.
TEST(EmployeeContributionMonthTest, TheFpQuestionNamesAWholeMonthOfTheMonthsOwnYear) {
  struct TPaid {
    std::uint32_t Year, Month;
    double Gross;
  };
  const struct {
    const char* Name;
    std::uint32_t Year;
    double Gross, HeldFp;  // HeldFp < 0: never computed
    std::vector<TPaid> Paid;
    double TermsNow;
    TFpQuestion::TKind Asked;
    TFpQuestion::TReason Reason;
    bool Charges;
    TFpQuestion::TWholeMonthSource From;
    TPaid Whole;  // the whole month named and its pay; month 0 for today's terms
    double OnBase;
  } rows[] = {
      {"May2018EndedMidway", 2018, 1750, -1, {{2017, 6, 3200}, {2018, 4, 3500}, {2018, 6, 3500}}, 3200,
       TFpQuestion::WorkedInPart, TFpQuestion::TermsReachMinimum, true, TFpQuestion::YearsRecord, {2018, 6, 3500}, 42.88},
      {"May2017EndedMidway", 2017, 1600, -1, {{2017, 6, 3200}, {2018, 4, 3500}, {2018, 6, 3500}}, 3200,
       TFpQuestion::WorkedInPart, TFpQuestion::TermsReachMinimum, true, TFpQuestion::YearsRecord, {2017, 6, 3200}, 39.20},
      {"May2018BelowTheNearest", 2018, 1750, -1, {{2018, 4, 3500}, {2018, 6, 1700}}, 3200,
       TFpQuestion::WorkedInPart, TFpQuestion::TermsReachMinimum, true, TFpQuestion::YearsRecord, {2018, 4, 3500}, 42.88},
      {"May2018AloneWithALaterYear", 2018, 1750, -1, {{2019, 1, 3200}}, 3200, TFpQuestion::NoQuestion,
       TFpQuestion::BookChargesNone, false, TFpQuestion::NowhereKnown, {0, 0, 0}, 0},
      {"May2018AloneTheLastYear", 2018, 1750, -1, {}, 3200, TFpQuestion::WorkedInPart,
       TFpQuestion::TermsReachMinimum, true, TFpQuestion::TermsNow, {0, 0, 3200}, 42.88},
      {"May2018HeldAloneWithALaterYear", 2018, 1750, 42.88, {{2019, 1, 3200}}, 3200, TFpQuestion::HeldFp,
       TFpQuestion::YearRecordsNoWholeMonth, true, TFpQuestion::NowhereKnown, {0, 0, 0}, 42.88},
      {"May2018NoFigureTyped", 2018, 0, 24.50, {{2018, 4, 3500}, {2018, 6, 3500}}, 1000, TFpQuestion::HeldFp,
       TFpQuestion::WholeMonthReachedMinimum, true, TFpQuestion::YearsRecord, {2018, 6, 3500}, 24.50},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TEmployeeYear employee(row.Year);
    for (const TPaid& paid : row.Paid) employee.MonthOf(paid.Year, paid.Month).GrossSalary = Money(paid.Gross);
    employee.Terms().GrossSalary = Money(row.TermsNow);
    TEmployeeContributionMonth& may = employee.MonthOf(row.Year, 5);
    may.GrossSalary = Money(row.Gross);
    if (row.HeldFp >= 0) {
      may.Compute();
      may.GrossSalary = Money(row.Gross);  // a month without its salary keeps none typed
      may.Fp = Money(row.HeldFp);
    }
    const TFpQuestion question = may.GetFpQuestion();
    EXPECT_EQ(question.Kind, row.Asked);
    if (row.Asked == TFpQuestion::NoQuestion) {
      may.Compute();
      EXPECT_EQ(static_cast<Currency>(may.Fp), Currency());
      continue;
    }
    EXPECT_EQ(question.Reason, row.Reason);
    EXPECT_EQ(question.DefaultCharges, row.Charges);
    EXPECT_EQ(question.WholeMonthFrom, row.From);
    EXPECT_EQ(question.WholeMonthYear, row.Whole.Year);
    EXPECT_EQ(question.WholeMonthNo, row.Whole.Month);
    EXPECT_EQ(question.WholeMonthPay, Money(row.Whole.Gross));
    // The month's own figure, or the terms' the computation pays a month
    // without one.
    EXPECT_EQ(question.MonthPay, Money(row.Gross > 0 ? row.Gross : row.TermsNow));
    EXPECT_EQ(question.OnBase, Money(row.OnBase));
  }
}

// The revenue the employee's card prints is the base less the deductions
// with the taxed items: the sick pay of 322,14 is in it, an untaxed item of
// 100,00 is not; less the costs of 111,25 it is the month's income.
TEST(EmployeeContributionMonthTest, RevenueIsTheBaseWithTheTaxedItems) {
  TEmployeeYear employee(2017);
  TEmployeeContributionMonth& may = employee.Month(5);
  may.GrossSalary = Money(2000);
  may.GrossDeductions = Money(466.67);
  AddItem(may, 322.14, false, false, true, true);
  AddItem(may, 100, false, false, false, false);
  may.Compute();
  EXPECT_EQ(may.GetRevenue(), Money(1855.47));
  EXPECT_EQ(may.GetIncome(), Money(1744.22));
  EXPECT_EQ(may.GetTotalSalary(), Money(1955.47));
}

TEST(EmployeeContributionMonthTest, ContractMonthTotals) {
  TEmployeeYear employee(2019);
  TEmployeeContributionMonth& month = employee.Month(11);
  month.GrossSalary = Money(3000);
  month.Compute();
  EXPECT_EQ(month.GetBaseSalary(), Money(3000));
  EXPECT_EQ(month.GetIncome(), Money(2750));
  EXPECT_EQ(month.GetTaxBase(), Money(2339));  // 2 338.70
  EXPECT_EQ(month.GetHealthInsuranceBase(), Money(2588.70));
  EXPECT_EQ(month.GetSocialInsuranceBase(), Money(3000));
  EXPECT_EQ(month.GetEmployeeContributions(), Money(644.28));
  EXPECT_EQ(month.GetEmployerContributions(), Money(614.40));
  EXPECT_EQ(month.GetNetPay(), Money(2202.72));
  EXPECT_EQ(month.GetTotalEmploymentCost(), Money(3614.40));
  EXPECT_EQ(month.GetTotalSalary(), Money(3000));
}

TEST(EmployeeContributionMonthTest, ComputeKeepsWhatItDoesNotOwn) {
  TEmployeeYear employee(2019);
  employee.Terms().GrossSalary = Money(5000);
  TEmployeeContributionMonth& month = employee.Month(11);
  month.GrossSalary = Money(3000);
  month.AdvancePaymentDate = 43800.0;
  TIncidentalSalaryItem& item = AddItem(month, 100, true, true, true, true);
  month.Compute();
  EXPECT_EQ(static_cast<Currency>(month.GrossSalary), Money(3000));
  EXPECT_EQ(static_cast<double>(month.AdvancePaymentDate), 43800.0);
  EXPECT_EQ(static_cast<Currency>(item.Amount), Money(100));
  EXPECT_EQ(month.IncidentalItems->GetCount(), 1);

  // A month outside any employee's terms has nothing to compute from.
  TEmployeeContributionMonth loose;
  loose.GrossSalary = Money(3000);
  loose.Compute();
  EXPECT_EQ(static_cast<Currency>(loose.RetirementEmployee), Currency());
}

// Pay below zero bears nothing: November 2019, a month whose gross pay (the
// salary after deductions with every item) is below 0 computes no
// contribution, cost, advance or health contribution, and what it held
// before goes. The salary comes from the terms first where the month has
// none. Otherwise a negative item only lowers the bases: 3 000,00 - 500,00 =
// 2 500,00, retirement 2 500,00 x 9,76 % = 244,00 each, FP (2 500,00 reaches
// the minimum of 2 250,00) 2 500,00 x 2,45 % = 61,25.
TEST(EmployeeContributionMonthTest, PayBelowZeroComputesNothing) {
  const struct {
    const char* Name;
    double Terms, Gross, Item;
    bool BelowZero;
    double Retirement, Fp;
  } rows[] = {
      {"OnlyANegativeItem", 0, 0, -500, true, 0, 0},
      {"SalaryLessALargerCorrection", 0, 1000, -1200, true, 0, 0},
      {"SalaryWithACorrection", 0, 3000, -500, false, 244.00, 61.25},
      {"TheTermsSalaryWithACorrection", 3000, 0, -500, false, 244.00, 61.25},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TEmployeeYear employee(2019);
    employee.Terms().GrossSalary = Money(row.Terms);
    TEmployeeContributionMonth& month = employee.Month(11);
    month.GrossSalary = Money(row.Gross);
    AddItem(month, row.Item, true, true, true, true);
    // Left from an earlier computation.
    month.DeductibleCosts = Money(250);
    month.RetirementEmployee = Money(48.80);
    month.TaxReducingAmount = Money(43.76);
    EXPECT_EQ(month.PaidBelowZero(), row.Gross + row.Item < 0);  // before the terms stand in
    month.Compute();
    EXPECT_EQ(month.PaidBelowZero(), row.BelowZero);
    EXPECT_EQ(month.HoldsComputedAmounts(), !row.BelowZero);
    EXPECT_EQ(static_cast<Currency>(month.RetirementEmployee), Money(row.Retirement));
    EXPECT_EQ(static_cast<Currency>(month.RetirementEmployer), Money(row.Retirement));
    EXPECT_EQ(static_cast<Currency>(month.Fp), Money(row.Fp));
    if (row.BelowZero) {
      EXPECT_EQ(month.GetEmployeeContributions(), Currency());
      EXPECT_EQ(month.GetEmployerContributions(), Currency());
      EXPECT_EQ(month.GetNetPay(), Currency());
      EXPECT_TRUE(month.HoldsItsComputation());
    }
  }
}

TEST(EmployeeContributionMonthTest, DerivedValuesWithItems) {
  TEmployeeYear employee(2019);
  TEmployeeContributionMonth& month = employee.Month(11);
  month.GrossSalary = Money(3000);
  month.GrossDeductions = Money(200);
  month.DeductibleCosts = Money(250);
  month.RetirementEmployee = Money(100);
  month.DisabilityEmployee = Money(20);
  month.Sickness = Money(30);
  month.HealthDeductible = Money(40);
  month.HealthNonDeductible = Money(5);
  month.AdvanceDue = Money(60);
  AddItem(month, 300, true, false, false, false);
  AddItem(month, 50, false, false, true, false);
  AddItem(month, 70, false, false, false, true);
  AddItem(month, 1000, true, true, true, true).Deleted = true;

  EXPECT_EQ(month.GetBaseSalary(), Money(2800));
  EXPECT_EQ(month.GetTotalSalary(), Money(3220));
  EXPECT_EQ(month.GetSocialInsuranceBase(), Money(3100));
  EXPECT_EQ(month.GetHealthInsuranceBase(), Money(2700));  // 2 800 + 50 - 150
  EXPECT_EQ(month.GetIncome(), Money(2620));                 // 2 800 + 70 - 250
  EXPECT_EQ(month.GetTaxBase(), Money(2470));
  EXPECT_EQ(month.GetNetPay(), Money(3220 - 195 - 60));

  // An exempt month subtracts no costs and has no tax base.
  month.TaxExempt = true;
  EXPECT_EQ(month.GetIncome(), Money(2870));
  EXPECT_EQ(month.GetTaxBase(), Currency());

  // The floors at 0.
  month.TaxExempt = false;
  month.GrossDeductions = Money(4000);
  EXPECT_EQ(month.GetIncome(), Currency());
  EXPECT_EQ(month.GetTaxBase(), Currency());
  EXPECT_EQ(month.GetHealthInsuranceBase(), Currency());
  EXPECT_EQ(month.GetNetPay(), Currency());
}

TEST(EmployeeContributionMonthTest, TaxBaseRoundsHalfAwayFromZero) {
  TEmployeeYear employee(2019);
  TEmployeeContributionMonth& month = employee.Month(1);
  month.GrossSalary = Money(1000.50);
  EXPECT_EQ(month.GetTaxBase(), Money(1001));
  month.GrossSalary = Money(1000.4999);
  EXPECT_EQ(month.GetTaxBase(), Money(1000));
}

TEST(EmployeeContributionMonthTest, IncomeToDate) {
  TEmployeeYear employee(2019);
  for (std::uint32_t m = 1; m <= 4; ++m) {
    TEmployeeContributionMonth& month = employee.Month(m);
    month.GrossSalary = Money(1000.0 * m);
    month.DeductibleCosts = Money(250);
  }
  EXPECT_EQ(employee.Month(3).GetIncomeToDate(), Money(750 + 1750 + 2750));
  EXPECT_EQ(employee.Month(1).GetIncomeToDate(), Money(750));
  employee.Month(2).Deleted = true;
  EXPECT_EQ(employee.Month(3).GetIncomeToDate(), Money(750 + 2750));

  TEmployeeContributionMonth loose;
  loose.GrossSalary = Money(500);
  EXPECT_EQ(loose.GetIncomeToDate(), Money(500));
}

}  // namespace

namespace {

// Months of 15 000 under the default terms that come out alike, from
// FromMonth to ToMonth.
struct TMonthsOfPay {
  std::uint32_t FromMonth, ToMonth;
  double Retirement, DisabilityEmployee, DisabilityEmployer, TaxBase, Advance, Reducing, HealthDeductible,
      HealthNonDeductible, Due;
};

// Computes the months of the rows in order at 15 000 each and checks each
// against its row. Sickness, accident (at the year's rate), FP and FGŚP go
// on in full all year.
void ComputeMonthsOfPay(const TEmployeeYear& employee, const std::vector<TMonthsOfPay>& rows, double accident) {
  for (const TMonthsOfPay& row : rows) {
    for (std::uint32_t m = row.FromMonth; m <= row.ToMonth; ++m) {
      SCOPED_TRACE(static_cast<std::uint32_t>(employee.Year->Year) * 100 + m);
      TEmployeeContributionMonth& month = employee.Month(m);
      month.GrossSalary = Money(15000);
      month.Compute();
      EXPECT_EQ(static_cast<Currency>(month.RetirementEmployee), Money(row.Retirement));
      EXPECT_EQ(static_cast<Currency>(month.RetirementEmployer), Money(row.Retirement));
      EXPECT_EQ(static_cast<Currency>(month.DisabilityEmployee), Money(row.DisabilityEmployee));
      EXPECT_EQ(static_cast<Currency>(month.DisabilityEmployer), Money(row.DisabilityEmployer));
      EXPECT_EQ(static_cast<Currency>(month.Sickness), Money(367.50));
      EXPECT_EQ(static_cast<Currency>(month.Accident), Money(accident));
      EXPECT_EQ(static_cast<Currency>(month.Fp), Money(367.50));
      EXPECT_EQ(static_cast<Currency>(month.Fgsp), Money(15.00));
      EXPECT_EQ(month.GetTaxBase(), Money(row.TaxBase));
      EXPECT_EQ(static_cast<Currency>(month.ComputedAdvance), Money(row.Advance));
      EXPECT_EQ(static_cast<Currency>(month.TaxReducingAmount), Money(row.Reducing));
      EXPECT_EQ(static_cast<Currency>(month.HealthDeductible), Money(row.HealthDeductible));
      EXPECT_EQ(static_cast<Currency>(month.HealthNonDeductible), Money(row.HealthNonDeductible));
      EXPECT_EQ(static_cast<Currency>(month.AdvanceDue), Money(row.Due));
    }
  }
}

// A year of 15 000.00 a month in 2019, employment contract, every
// insurance, accident 1.67 %, the terms' default tax rate (the scale's 18 %
// until September), the tax-reducing amount applied, the months computed in
// order.
//
// Contributions on 15 000: retirement 9.76 % = 1 464.00 (each side),
// disability 1.5 % = 225.00 and 6.5 % = 975.00, sickness 2.45 % = 367.50,
// accident 250.50, FP 367.50, FGŚP 15.00; the employee's social part
// 2 056.50. The yearly limit of the retirement and disability bases in 2019
// is 142 950: after nine months (135 000) 7 950 is left for October, nothing
// for November and December. Sickness, accident, FP and FGŚP go on in full.
//
// Tax, January to September (costs 111.25): base 15 000 - 111.25 - 2 056.50
// = 12 832.25 -> 12 832. The bases to date pass 85 528 in July (7 x 12 832 =
// 89 824), so July is still 12 832 x 18 % - 46.33 = 2 263.43 and August
// onwards 32 % without the reducing amount: 4 106.24. Health on 12 943.50:
// 1 164.92 in all (9 % = 1 164.915, rounded once), 1 003.12 deductible and
// 161.80 the rest; due 1 260 (2 263.43 - 1 003.12) and 3 103.
// October (costs 250): social contributions 775.92 + 119.25 + 367.50 = 1 262.67, tax
// base 13 487.33 -> 13 487, 32 % = 4 315.84; health on 13 737.33: 1 064.64
// + 171.72; due 3 251.
// November and December: social contributions 367.50, tax base 14 382.50 -> 14 383,
// 32 % = 4 602.56; health on 14 632.50: 1 134.02 + 182.91; due 3 469.
TEST(EmployeeContributionMonthTest, YearlyLimitAndTaxThreshold) {
  TEmployeeYear employee(2019);
  ComputeMonthsOfPay(employee, {
                                   {1, 7, 1464.00, 225.00, 975.00, 12832, 2263.43, 46.33, 1003.12, 161.80, 1260},
                                   {8, 9, 1464.00, 225.00, 975.00, 12832, 4106.24, 0, 1003.12, 161.80, 3103},
                                   {10, 10, 775.92, 119.25, 516.75, 13487, 4315.84, 0, 1064.64, 171.72, 3251},
                                   {11, 12, 0, 0, 0, 14383, 4602.56, 0, 1134.02, 182.91, 3469},
                               },
                     250.50);
  // The bases the window shows: what the contributions were charged on.
  EXPECT_EQ(employee.Month(9).GetChargedRetirementBase(), Money(15000));
  EXPECT_EQ(employee.Month(10).GetChargedRetirementBase(), Money(7950));
  EXPECT_EQ(employee.Month(10).GetChargedDisabilityBase(), Money(7950));
  EXPECT_EQ(employee.Month(11).GetChargedRetirementBase(), Currency());
  EXPECT_EQ(employee.Month(11).GetSocialInsuranceBase(), Money(15000));

  // A civil-law contract keeps the lower rate past the threshold:
  // August again, costs 20 % of 15 000 - 2 056.50 = 2 588.70, tax base
  // 10 354.80 -> 10 355, 18 % = 1 863.90, no reducing amount.
  CivilContract(employee.Terms());
  TEmployeeContributionMonth& august = employee.Month(8);
  august.Compute();
  EXPECT_EQ(static_cast<Currency>(august.RetirementEmployee), Money(1464));
  EXPECT_EQ(static_cast<Currency>(august.DeductibleCosts), Money(2588.70));
  EXPECT_EQ(static_cast<Currency>(august.ComputedAdvance), Money(1863.90));
  EXPECT_EQ(static_cast<Currency>(august.TaxReducingAmount), Currency());
}

// 15 000 a month through 2014, 2016 and 2017, the default terms of an
// employment contract (flat costs 111.25, the scale's lower rate 18 %, the
// reducing amount 46.33 asked for). Each year has its own limit of the
// pension bases; the threshold is passed in July every year (6 x 12 832 =
// 76 992, 7 x 12 832 = 89 824), so the advances take 32 % from August.
// Until 2016 the reducing amount is still taken off past the threshold;
// from 2017 it stops there too.
//
// A month of the whole base: social 1 464 + 225 + 367.50 = 2 056.50, tax
// base 15 000 - 111.25 - 2 056.50 = 12 832.25 -> 12 832, health on 12 943.50
// 1 003.12 + 161.80. 18 %: 2 309.76 - 46.33 = 2 263.43, due 1 260. 32 %:
// 4 106.24, less 46.33 = 4 059.91 (due 3 057) or not (due 3 103).
// A month past the limit: social 367.50, tax base 14 521.25 -> 14 521, 32 %
// = 4 646.72, health on 14 632.50 1 134.02 + 182.91; with 46.33 4 600.39,
// due 3 466; without, due 3 513.
// 2014, limit 112 380: 7 x 15 000 = 105 000 leaves 7 380 for August
// (720.29, 110.70, 479.70); social 1 198.49, tax base 13 690.26 -> 13 690,
// 32 % = 4 380.80 - 46.33 = 4 334.47, health on 13 801.51 1 242.14 in all,
// 1 069.62 deductible and 172.52 the rest, due 3 264.85 -> 3 265.
// 2016, limit 121 650: August still whole, 1 650 left for September
// (161.04, 24.75, 107.25); social 553.29, tax base 14 335.46 -> 14 335,
// 32 % = 4 587.20 - 46.33 = 4 540.87, health on 14 446.71 1 300.20 in all,
// 1 119.62 + 180.58, due 3 421.25 -> 3 421.
// 2017, limit 127 890: 7 890 left for September (770.06, 118.35, 512.85);
// social 1 255.91, tax base 13 632.84 -> 13 633, 32 % = 4 362.56, health
// on 13 744.09 1 236.97 in all, 1 065.17 + 171.80, due 3 297.39 -> 3 297.
TEST(EmployeeContributionMonthTest, HighPayAcrossTheYearsOfTheLaw) {
  // Accident on 15 000: 1.93 % = 289.50 in 2014, 1.80 % = 270.00 in 2016
  // and 2017, whole years of those rates.
  const std::tuple<std::uint32_t, std::vector<TMonthsOfPay>, double> years[] = {
      {2014,
       {
           {1, 7, 1464.00, 225.00, 975.00, 12832, 2263.43, 46.33, 1003.12, 161.80, 1260},
           {8, 8, 720.29, 110.70, 479.70, 13690, 4334.47, 46.33, 1069.62, 172.52, 3265},
           {9, 12, 0, 0, 0, 14521, 4600.39, 46.33, 1134.02, 182.91, 3466},
       },
       289.50},
      {2016,
       {
           {1, 7, 1464.00, 225.00, 975.00, 12832, 2263.43, 46.33, 1003.12, 161.80, 1260},
           {8, 8, 1464.00, 225.00, 975.00, 12832, 4059.91, 46.33, 1003.12, 161.80, 3057},
           {9, 9, 161.04, 24.75, 107.25, 14335, 4540.87, 46.33, 1119.62, 180.58, 3421},
           {10, 12, 0, 0, 0, 14521, 4600.39, 46.33, 1134.02, 182.91, 3466},
       },
       270.00},
      {2017,
       {
           {1, 7, 1464.00, 225.00, 975.00, 12832, 2263.43, 46.33, 1003.12, 161.80, 1260},
           {8, 8, 1464.00, 225.00, 975.00, 12832, 4106.24, 0, 1003.12, 161.80, 3103},
           {9, 9, 770.06, 118.35, 512.85, 13633, 4362.56, 0, 1065.17, 171.80, 3297},
           {10, 12, 0, 0, 0, 14521, 4646.72, 0, 1134.02, 182.91, 3513},
       },
       270.00},
  };
  for (const auto& [year, rows, accident] : years) {
    TEmployeeYear employee(year);
    ComputeMonthsOfPay(employee, rows, accident);
  }
}

// Each base has its own yearly limit, counted with the same base of the
// earlier months: 15 000 a month and 5 000 more in the disability base only.
// Disability: 7 x 20 000 = 140 000 leaves 2 950 of 142 950 for August (1.5 %
// = 44.25, 6.5 % = 191.75), nothing after. Retirement: 7 950 left for
// October (775.92), nothing after.
TEST(EmployeeContributionMonthTest, EachPensionBaseReachesItsOwnLimit) {
  struct TRow {
    std::uint32_t Month;
    double Retirement, DisabilityEmployee, DisabilityEmployer, ChargedDisabilityBase;
  };
  const TRow rows[] = {
      {7, 1464.00, 300.00, 1300.00, 20000}, {8, 1464.00, 44.25, 191.75, 2950}, {9, 1464.00, 0, 0, 0},
      {10, 775.92, 0, 0, 0},                {11, 0, 0, 0, 0},
  };
  TEmployeeYear employee(2019);
  for (std::uint32_t m = 1; m <= 11; ++m) {
    TEmployeeContributionMonth& month = employee.Month(m);
    month.GrossSalary = Money(15000);
    AddItem(month, 5000, false, true, false, false);
    month.Compute();
  }
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Month);
    const TEmployeeContributionMonth& month = employee.Month(row.Month);
    EXPECT_EQ(static_cast<Currency>(month.RetirementEmployee), Money(row.Retirement));
    EXPECT_EQ(static_cast<Currency>(month.DisabilityEmployee), Money(row.DisabilityEmployee));
    EXPECT_EQ(static_cast<Currency>(month.DisabilityEmployer), Money(row.DisabilityEmployer));
    EXPECT_EQ(month.GetChargedDisabilityBase(), Money(row.ChargedDisabilityBase));
  }
}

// The advance takes the higher rate from the month after the one in which
// the year's tax bases pass the threshold. Without insurances 21 493.25 a
// month less 111.25 is a tax base of 21 382: four months make exactly
// 85 528, which is not past it, so May is still 18 % like January to April
// (3 848.76 - 46.33 = 3 802.43); May passes it, so June is 32 % (6 842.24).
TEST(EmployeeContributionMonthTest, ThresholdReachedExactlyIsNotYetPassed) {
  TEmployeeYear employee(2019);
  TSalary& terms = employee.Terms();
  for (TBooleanProperty* flag : {&terms.RetirementInsurance, &terms.DisabilityInsurance, &terms.SicknessInsurance,
                                 &terms.HealthInsurance}) {
    *flag = false;
  }
  const std::pair<double, double> advances[] = {{3802.43, 3802.00}, {3802.43, 3802.00}, {3802.43, 3802.00},
                                                {3802.43, 3802.00}, {3802.43, 3802.00}, {6842.24, 6842.00}};
  for (std::uint32_t m = 1; m <= 6; ++m) {
    SCOPED_TRACE(m);
    TEmployeeContributionMonth& month = employee.Month(m);
    month.GrossSalary = Money(21493.25);
    month.Compute();
    EXPECT_EQ(month.GetTaxBase(), Money(21382));
    EXPECT_EQ(static_cast<Currency>(month.ComputedAdvance), Money(advances[m - 1].first));
    EXPECT_EQ(static_cast<Currency>(month.AdvanceDue), Money(advances[m - 1].second));
  }
  EXPECT_EQ(static_cast<Currency>(employee.Month(5).TaxReducingAmount), Money(46.33));
  EXPECT_EQ(static_cast<Currency>(employee.Month(6).TaxReducingAmount), Currency());
}

// A month whose rules the program does not have is left as it is.
TEST(EmployeeContributionMonthTest, MonthWithoutRulesIsNotComputed) {
  for (std::uint32_t year : {2013u, 2020u, 2026u}) {
    SCOPED_TRACE(year);
    TEmployeeYear employee(year);
    TEmployeeContributionMonth& month = employee.Month(1);
    month.GrossSalary = Money(3000);
    month.RetirementEmployee = Money(1);
    month.Compute();
    EXPECT_EQ(static_cast<Currency>(month.RetirementEmployee), Money(1));
    EXPECT_EQ(static_cast<Currency>(month.AdvanceDue), Currency());
  }
}

}  // namespace

namespace {

// A month edited after later months were computed: the follow-up taken
// before the edit, the month computed at 15 000, then the later months
// brought in step.
std::vector<TEmployeeContributionMonth*> ComputeAndFollowUp(TEmployeeContributionMonth& month, bool includeAsked,
                                                            std::vector<TEmployeeContributionMonth*>* asked) {
  const TLaterMonthsFollowUp followUp(month);
  month.GrossSalary = Money(15000);
  month.Compute();
  if (asked != nullptr) {
    *asked = followUp.MonthsToAsk();
  }
  return followUp.Recompute(includeAsked);
}

// December of 15 000 computed before January to November: at first the
// whole base (retirement 1 464.00; tax base 15 000 - 250 - 2 056.50 =
// 12 693.50 -> 12 694, 17 % = 2 157.98 - 43.76 = 2 114.22, due 2 114.22 -
// 1 003.12 = 1 111.10 -> 1 111). Each earlier month computed afterwards
// recomputes it, so that it ends as in the year computed in order
// (YearlyLimitAndTaxThreshold): past the limit and the threshold, retirement
// and disability 0, 14 383 x 32 % = 4 602.56, health 1 134.02 + 182.91, due
// 3 469.
TEST(LaterMonthsFollowUpTest, DecemberComputedFirstEndsAsInAYearComputedInOrder) {
  TEmployeeYear employee(2019);
  TEmployeeContributionMonth& december = employee.Month(12);
  EXPECT_TRUE(ComputeAndFollowUp(december, false, nullptr).empty());
  EXPECT_EQ(static_cast<Currency>(december.RetirementEmployee), Money(1464));
  EXPECT_EQ(static_cast<Currency>(december.AdvanceDue), Money(1111));

  for (std::uint32_t m = 1; m <= 11; ++m) {
    SCOPED_TRACE(m);
    std::vector<TEmployeeContributionMonth*> asked;
    const auto recomputed = ComputeAndFollowUp(employee.Month(m), false, &asked);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(recomputed, std::vector<TEmployeeContributionMonth*>{&december});
  }
  EXPECT_EQ(static_cast<Currency>(december.RetirementEmployee), Currency());
  EXPECT_EQ(static_cast<Currency>(december.RetirementEmployer), Currency());
  EXPECT_EQ(static_cast<Currency>(december.DisabilityEmployee), Currency());
  EXPECT_EQ(static_cast<Currency>(december.DisabilityEmployer), Currency());
  EXPECT_EQ(december.GetTaxBase(), Money(14383));
  EXPECT_EQ(static_cast<Currency>(december.ComputedAdvance), Money(4602.56));
  EXPECT_EQ(static_cast<Currency>(december.TaxReducingAmount), Currency());
  EXPECT_EQ(static_cast<Currency>(december.HealthDeductible), Money(1134.02));
  EXPECT_EQ(static_cast<Currency>(december.HealthNonDeductible), Money(182.91));
  EXPECT_EQ(static_cast<Currency>(december.AdvanceDue), Money(3469));
  EXPECT_TRUE(december.HoldsItsComputation());
}

// What the follow-up touches: months computed and left so are recomputed in
// month order; a month typed over, computed under other terms or with its
// advance paid is only named until the caller says so; a month never
// computed, and every month while the edited one hands on the same bases,
// stays as it is.
TEST(LaterMonthsFollowUpTest, OnlyComputedMonthsFollowAndTypedOrPaidOnesAreAsked) {
  TEmployeeYear employee(2019);
  for (std::uint32_t m : {9u, 10u, 11u, 12u}) {
    employee.Month(m).GrossSalary = Money(15000);
    employee.Month(m).Compute();
  }
  employee.Month(11).HealthNonDeductible = Money(1);  // typed over
  employee.Month(12).AdvancePaymentDate = 43830.0;    // paid
  EXPECT_FALSE(employee.Month(11).HoldsItsComputation());
  EXPECT_TRUE(employee.Month(12).HoldsItsComputation());
  EXPECT_FALSE(employee.Month(8).HoldsComputedAmounts());

  // Computing January again as it was hands on the same bases: nothing.
  employee.Month(1).GrossSalary = Money(15000);
  employee.Month(1).Compute();
  std::vector<TEmployeeContributionMonth*> asked;
  EXPECT_TRUE(ComputeAndFollowUp(employee.Month(1), true, &asked).empty());
  EXPECT_TRUE(asked.empty());

  std::vector<TEmployeeContributionMonth*> recomputed = ComputeAndFollowUp(employee.Month(2), false, &asked);
  EXPECT_EQ(asked, (std::vector<TEmployeeContributionMonth*>{&employee.Month(11), &employee.Month(12)}));
  EXPECT_EQ(recomputed, (std::vector<TEmployeeContributionMonth*>{&employee.Month(9), &employee.Month(10)}));
  EXPECT_EQ(static_cast<Currency>(employee.Month(11).HealthNonDeductible), Money(1));
  EXPECT_FALSE(employee.Month(8).HoldsComputedAmounts());

  recomputed = ComputeAndFollowUp(employee.Month(3), true, &asked);
  EXPECT_EQ(recomputed, (std::vector<TEmployeeContributionMonth*>{&employee.Month(9), &employee.Month(10),
                                                                 &employee.Month(11), &employee.Month(12)}));
  EXPECT_TRUE(employee.Month(11).HoldsItsComputation());

  // Terms changed since the later months were computed: they are asked.
  employee.Terms().AccidentRate.SetValue(0.02);
  ComputeAndFollowUp(employee.Month(4), false, &asked);
  EXPECT_EQ(asked.size(), 4u);
}

// A month ended mid-way keeps the FP the user gave it when an earlier month
// changes the bases it is computed with: 2017, terms 3 200,00, June ended
// half-way, 1 600,00 paid, FP 1 600,00 x 2,45 % = 39,20 (as a whole month
// 3 200,00 reaches the minimum of 2 000,00), which the computation alone
// would drop. It holds its computation with that FP, follows unasked and
// keeps it; so does an FP a grosz off the FP on the base, as one rounded
// through a double holds it (1 430,00 paid: 35,035 held as 35,03). A
// half-time July at 1 000,00 holding 24,50 (under today's terms below the
// minimum) is asked, and recomputed gets 0.
TEST(LaterMonthsFollowUpTest, AMonthEndedMidwayKeepsItsFp) {
  for (const auto& [paid, fp] : {std::pair{1600.0, 39.20}, std::pair{1430.0, 35.03}}) {
    SCOPED_TRACE(paid);
    TEmployeeYear employee(2017);
    employee.Terms().GrossSalary = Money(3200);
    TEmployeeContributionMonth& june = employee.Month(6);
    june.GrossSalary = Money(paid);
    june.Compute();
    june.Fp = Money(fp);
    EXPECT_EQ(june.FpKeptUnasked(), Money(fp));
    EXPECT_TRUE(june.HoldsItsComputation());

    std::vector<TEmployeeContributionMonth*> asked;
    EXPECT_EQ(ComputeAndFollowUp(employee.Month(5), true, &asked),
              (std::vector<TEmployeeContributionMonth*>{&june}));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(static_cast<Currency>(june.Fp), Money(fp));

    employee.Terms().GrossSalary = Money(1000);
    TEmployeeContributionMonth& july = employee.Month(7);
    july.GrossSalary = Money(1000);
    july.Compute();
    july.Fp = Money(24.50);
    EXPECT_EQ(july.FpKeptUnasked(), Currency());
    employee.Month(4).GrossSalary = Money(3200);
    employee.Month(4).Compute();
    ComputeAndFollowUp(employee.Month(4), true, &asked);
    EXPECT_EQ(asked, (std::vector<TEmployeeContributionMonth*>{&july}));
    EXPECT_EQ(static_cast<Currency>(july.Fp), Currency());
  }
}

// The month being saved is the user's: the follow-up recomputes the months
// after it, never the month itself. March, computed before, gets a new
// salary and a retirement amount typed over the computation; the bases it
// hands on change, so April follows, and March keeps what was typed.
TEST(LaterMonthsFollowUpTest, TheEditedMonthIsNeverRecomputed) {
  TEmployeeYear employee(2019);
  for (std::uint32_t m : {3u, 4u}) {
    employee.Month(m).GrossSalary = Money(15000);
    employee.Month(m).Compute();
  }
  TEmployeeContributionMonth& march = employee.Month(3);
  ASSERT_TRUE(march.HoldsItsComputation());
  const TLaterMonthsFollowUp followUp(march);
  march.GrossSalary = Money(20000);
  march.RetirementEmployee = Money(100);
  ASSERT_TRUE(followUp.BasesChanged());
  EXPECT_TRUE(followUp.MonthsToAsk().empty());
  EXPECT_EQ(followUp.Recompute(true), std::vector<TEmployeeContributionMonth*>{&employee.Month(4)});
  EXPECT_EQ(static_cast<Currency>(march.GrossSalary), Money(20000));
  EXPECT_EQ(static_cast<Currency>(march.RetirementEmployee), Money(100));
  EXPECT_EQ(static_cast<Currency>(march.RetirementEmployer), Money(1464));
}

// A month outside a year, or in a year without rules, has nothing to follow.
TEST(LaterMonthsFollowUpTest, NothingFollowsWithoutRules) {
  TEmployeeYear employee(2020);
  employee.Month(12).GrossSalary = Money(15000);
  employee.Month(12).RetirementEmployee = Money(1464);
  EXPECT_FALSE(employee.Month(12).HoldsItsComputation());
  TLaterMonthsFollowUp followUp(employee.Month(1));
  employee.Month(1).GrossSalary = Money(15000);
  EXPECT_TRUE(followUp.BasesChanged());
  EXPECT_TRUE(followUp.MonthsToAsk().empty());
  EXPECT_TRUE(followUp.Recompute(true).empty());
  EXPECT_EQ(static_cast<Currency>(employee.Month(12).RetirementEmployee), Money(1464));

  TEmployeeContributionMonth loose;
  const TLaterMonthsFollowUp alone(loose);
  loose.GrossSalary = Money(100);
  EXPECT_TRUE(alone.Recompute(true).empty());
  EXPECT_FALSE(loose.HoldsItsComputation());
}

}  // namespace
