// A small civil-law contract's month taxed flat (art. 30 ust. 1 pkt 5a of
// the income tax act) by each year's wording, against figures worked out by
// hand; above the limit, or for the payer's employee where the act bars it,
// the scale.
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/Payroll.h"
#include "ledger/PayrollRates.h"
#include "ledger/ZkDataObjectFactory.h"

#include "tests/foundation/TestMoney.h"
#include "tests/ledger/LedgerTestSupport.h"

#include "datacore/DataObjectFactory.h"


#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace Zkdataspace;

// One person of the payer's list on a civil-law contract (sickness
// insurance unticked, the rest as a new person's terms hold), with one
// settlement year.
struct TContractPerson {
  explicit TContractPerson(std::uint32_t year) {
    LedgerTest::UseLedgerFactory();
    Person = Payroll.Employees->AddNewItem();
    Person->Pesel = QStringLiteral("80010112345");
    TSalary& terms = *Person->Salary;
    terms.ContractKind = 2;
    terms.ApplyCivilContractDefaults();
    terms.SicknessInsurance = false;
    Year = terms.Years->AddNewItem();
    Year->Year = year;
  }
  TEmployeeContributionMonth& Month(std::uint32_t n) const { return *FindEmployeeContributionMonth(Year->Months, n); }
  TSalary& Terms() const { return *Person->Salary; }

  TPayroll Payroll;
  TEmployee* Person = nullptr;
  TEmployeeContributionYear* Year = nullptr;
};

TEST(SmallContractTaxTest, RuleOfEachPeriod) {
  struct TCase {
    std::uint32_t Year, Month;
    double Rate;
    bool NotForPayersEmployee;
  };
  const TCase cases[] = {
      {2014, 1, 0.18, false}, {2017, 12, 0.18, false}, {2018, 1, 0.18, true},
      {2019, 9, 0.18, true},  {2019, 10, 0.17, true},  {2019, 12, 0.17, true},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Year * 100 + row.Month);
    TSmallContractTax rule;
    ASSERT_TRUE(FillSmallContractTax(row.Year, row.Month, rule));
    EXPECT_EQ(rule.Limit, Money(200));
    EXPECT_EQ(rule.Rate, row.Rate);
    EXPECT_EQ(rule.NotForPayersEmployee, row.NotForPayersEmployee);
  }
  TSmallContractTax rule;
  EXPECT_FALSE(FillSmallContractTax(2013, 12, rule));
  EXPECT_FALSE(FillSmallContractTax(2020, 1, rule));
}

// The month: 150,00 in June 2017. Social 14,64 + 2,25 = 16,89;
// health 9 % of 133,11 = 11,98, none of it off the tax; the flat tax 18 %
// of 150 = 27,00; net 150,00 - 16,89 - 11,98 - 27,00 = 94,13.
TEST(SmallContractTaxTest, JuneOf2017AtOneHundredFifty) {
  TContractPerson person(2017);
  TEmployeeContributionMonth& month = person.Month(6);
  month.GrossSalary = Money(150);
  EXPECT_EQ(month.GetTaxRule(), TMonthTaxRule::SmallContractFlat);
  month.Compute();
  EXPECT_TRUE(month.FlatTaxed);
  EXPECT_EQ(month.RetirementEmployee + month.DisabilityEmployee + month.Sickness, Money(16.89));
  EXPECT_EQ(month.HealthDeductible + month.HealthNonDeductible, Money(11.98));
  EXPECT_EQ(static_cast<Currency>(month.HealthDeductible), Currency());
  EXPECT_EQ(static_cast<Currency>(month.DeductibleCosts), Currency());
  EXPECT_EQ(static_cast<Currency>(month.TaxReducingAmount), Currency());
  EXPECT_EQ(month.GetTaxBase(), Money(150));
  EXPECT_EQ(static_cast<Currency>(month.ComputedAdvance), Money(27));
  EXPECT_EQ(static_cast<Currency>(month.AdvanceDue), Money(27));
  EXPECT_EQ(month.GetNetPay(), Money(94.13));
  EXPECT_TRUE(month.HoldsItsComputation());
}

// {149,99 / 200,00 / 200,01} x {the payer's employee or not, as the user
// said} x {June 2017, June 2018, October 2019}. Employee's social: 149,99:
// 14,64 + 2,25 = 16,89; 200,00 and 200,01: 19,52 + 3,00 = 22,52. Health
// 9 %: 133,10 -> 11,98; 177,48 -> 15,97; 177,49 -> 15,97.
// Flat: 149,99 -> base 150: 18 % 27,00, 17 % 25,50 -> 26,00; 200,00: 18 %
// 36,00, 17 % 34,00.
// Scale (costs 20 % of the revenue less social, deductible health 7,75 %):
// 149,99: costs 26,62, base 106,48 -> 106; 18 % 19,08 - 10,32 = 8,76 -> 9;
//   17 % 18,02 - 10,32 = 7,70 -> 8.
// 200,00: costs 35,50, base 141,98 -> 142; 18 % 25,56 - 13,75 = 11,81 -> 12;
//   17 % 24,14 - 13,75 = 10,39 -> 10.
// 200,01: costs 35,50, base 141,99 -> 142; 18 % 25,56 - 13,76 = 11,80 -> 12;
//   17 % 24,14 - 13,76 = 10,38 -> 10.
// Until 2017 the act bars no one: the employee's small contract is flat too.
// The payer's employee's contract is insured as employment (art. 8 ust. 2a
// of the social insurance system act): sickness insurance too, whatever
// the terms' tick. 149,99: social 14,64 + 2,25 + 3,67 = 20,56, health 9 %
// of 129,43 = 11,65 (10,03 deductible); flat 27 net 90,78; scale costs
// 25,89, base 104: 18,72 / 17,68 - 10,03 -> 9 / 8, net 108,78 / 109,78.
// 200,00: social 27,42, health 15,53 (13,37); flat 36 net 121,05; scale
// costs 34,52, base 138: 24,84 / 23,46 - 13,37 -> 11 / 10, net 146,05 /
// 147,05. 200,01: health 13,38 deductible: 11 / 10, net 146,06 / 147,06.
TEST(SmallContractTaxTest, AmountTimesPayersEmployeeTimesYear) {
  struct TCase {
    const char* Name;
    std::uint32_t Year, Month;
    double Gross;
    bool PayersEmployee;
    bool Flat;
    double Due, Net;
  };
  const TCase cases[] = {
      {"2017_149.99_Other", 2017, 6, 149.99, false, true, 27, 94.12},
      {"2017_149.99_Employee", 2017, 6, 149.99, true, true, 27, 90.78},
      {"2017_200.00_Other", 2017, 6, 200.00, false, true, 36, 125.51},
      {"2017_200.00_Employee", 2017, 6, 200.00, true, true, 36, 121.05},
      {"2017_200.01_Other", 2017, 6, 200.01, false, false, 12, 149.52},
      {"2017_200.01_Employee", 2017, 6, 200.01, true, false, 11, 146.06},
      {"2018_149.99_Other", 2018, 6, 149.99, false, true, 27, 94.12},
      {"2018_149.99_Employee", 2018, 6, 149.99, true, false, 9, 108.78},
      {"2018_200.00_Other", 2018, 6, 200.00, false, true, 36, 125.51},
      {"2018_200.00_Employee", 2018, 6, 200.00, true, false, 11, 146.05},
      {"2018_200.01_Other", 2018, 6, 200.01, false, false, 12, 149.52},
      {"2018_200.01_Employee", 2018, 6, 200.01, true, false, 11, 146.06},
      {"2019_10_149.99_Other", 2019, 10, 149.99, false, true, 26, 95.12},
      {"2019_10_149.99_Employee", 2019, 10, 149.99, true, false, 8, 109.78},
      {"2019_10_200.00_Other", 2019, 10, 200.00, false, true, 34, 127.51},
      {"2019_10_200.00_Employee", 2019, 10, 200.00, true, false, 10, 147.05},
      {"2019_10_200.01_Other", 2019, 10, 200.01, false, false, 10, 151.52},
      {"2019_10_200.01_Employee", 2019, 10, 200.01, true, false, 10, 147.06},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TContractPerson person(row.Year);
    person.Terms().PayersEmployee = row.PayersEmployee ? PayersEmployeeYes : PayersEmployeeNo;
    TEmployeeContributionMonth& month = person.Month(row.Month);
    month.GrossSalary = Money(row.Gross);
    month.Compute();
    EXPECT_EQ(static_cast<bool>(month.FlatTaxed), row.Flat);
    EXPECT_EQ(static_cast<Currency>(month.AdvanceDue), Money(row.Due));
    EXPECT_EQ(month.GetNetPay(), Money(row.Net));
    if (row.Flat) {
      EXPECT_EQ(static_cast<Currency>(month.ComputedAdvance), Money(row.Due));
      EXPECT_EQ(static_cast<Currency>(month.DeductibleCosts), Currency());
    } else {
      EXPECT_GT(static_cast<Currency>(month.DeductibleCosts), Currency());
    }
  }
}

// From 2018, where neither the records nor the user say whether the person
// is the payer's employee, no rule is chosen and nothing is computed; from
// the records, another person of the payer with her PESEL on a labour
// contract paid in the month makes her one whatever was answered.
TEST(SmallContractTaxTest, PayersEmployeeNotKnownOrShownByTheRecords) {
  TContractPerson person(2018);
  TEmployeeContributionMonth& month = person.Month(6);
  month.GrossSalary = Money(150);
  EXPECT_EQ(month.GetTaxRule(), TMonthTaxRule::PayersEmployeeNotKnown);
  month.Compute();
  EXPECT_FALSE(month.HoldsComputedAmounts());
  EXPECT_FALSE(month.HoldsItsComputation());
  // A month without its salary is judged on the terms' salary, as Compute
  // takes it; above the limit the scale needs no answer.
  TEmployeeContributionMonth& july = person.Month(7);
  person.Terms().GrossSalary = Money(250);
  EXPECT_EQ(july.GetTaxRule(), TMonthTaxRule::Scale);
  person.Terms().GrossSalary = Money(180);
  EXPECT_EQ(july.GetTaxRule(), TMonthTaxRule::PayersEmployeeNotKnown);

  person.Terms().PayersEmployee = PayersEmployeeNo;
  EXPECT_EQ(month.GetTaxRule(), TMonthTaxRule::SmallContractFlat);
  TEmployee* employment = person.Payroll.Employees->AddNewItem();
  employment->Pesel = QStringLiteral(" 80010112345 ");
  TEmployeeContributionYear* year = employment->Salary->Years->AddNewItem();
  year->Year = 2018;
  FindEmployeeContributionMonth(year->Months, 5)->GrossSalary = Money(3000);
  // Employed in May only: June is hers to answer.
  EXPECT_EQ(month.GetTaxRule(), TMonthTaxRule::SmallContractFlat);
  FindEmployeeContributionMonth(year->Months, 6)->GrossSalary = Money(3000);
  EXPECT_EQ(month.GetTaxRule(), TMonthTaxRule::Scale);
  // Another civil-law contract of hers makes her no employee: 150,00 +
  // 40,00 is within the limit.
  employment->Salary->ContractKind = 2;
  FindEmployeeContributionMonth(year->Months, 6)->GrossSalary = Money(40);
  EXPECT_EQ(month.GetTaxRule(), TMonthTaxRule::SmallContractFlat);
}

// Her other civil-law contracts with the payer (other persons of the list
// with her PESEL): until 2017 each contract's own amount counts, from 2018
// the month's sum under all of them (150,00 + 60,00 = 210,00 > 200).
TEST(SmallContractTaxTest, FromTwentyEighteenHerContractsCountTogether) {
  for (const std::uint32_t year : {2017u, 2018u}) {
    SCOPED_TRACE(year);
    TContractPerson person(year);
    person.Terms().PayersEmployee = PayersEmployeeNo;
    TEmployeeContributionMonth& month = person.Month(6);
    month.GrossSalary = Money(150);
    TEmployee* other = person.Payroll.Employees->AddNewItem();
    other->Pesel = person.Person->Pesel.AsString();
    other->Salary->ContractKind = 2;
    TEmployeeContributionYear* otherYear = other->Salary->Years->AddNewItem();
    otherYear->Year = year;
    FindEmployeeContributionMonth(otherYear->Months, 6)->GrossSalary = Money(50);
    EXPECT_EQ(month.GetTaxRule(), TMonthTaxRule::SmallContractFlat);
    FindEmployeeContributionMonth(otherYear->Months, 6)->GrossSalary = Money(60);
    EXPECT_EQ(month.GetTaxRule(), year == 2017 ? TMonthTaxRule::SmallContractFlat : TMonthTaxRule::Scale);
    // Another month of hers is not this one's.
    FindEmployeeContributionMonth(otherYear->Months, 6)->GrossSalary = Currency();
    FindEmployeeContributionMonth(otherYear->Months, 7)->GrossSalary = Money(60);
    EXPECT_EQ(month.GetTaxRule(), TMonthTaxRule::SmallContractFlat);
  }
}

// The flat-taxed revenue stays out of the year's income on the scale, and
// a month taken on the scale before is computed again flat.
TEST(SmallContractTaxTest, FlatMonthsStayOutOfTheScalesYear) {
  TContractPerson person(2017);
  TEmployeeContributionMonth& may = person.Month(5);
  may.GrossSalary = Money(1000);
  may.Compute();
  TEmployeeContributionMonth& june = person.Month(6);
  june.GrossSalary = Money(150);
  june.AdvanceDue = Money(9);  // as an earlier computation on the scale left it
  EXPECT_FALSE(june.HoldsItsComputation());
  june.Compute();
  EXPECT_EQ(june.GetIncomeToDate(), may.GetIncome());
  EXPECT_EQ(june.GetIncome(), Money(150));
}

// The person's answer and the month's rule are written from ZK660KRV19 on;
// terms of an earlier file read the answer as not known and a month as
// taken on the scale, as it was. What a month's computation was made from
// and the month's own answer are written from ZK670KRV19 on.
TEST(SmallContractTaxTest, AnOlderFileReadsTheAnswerAsNotKnown) {
  LedgerTest::UseLedgerFactory();
  TSalary terms(nullptr, 0, true);
  terms.ContractKind = 2;
  terms.PayersEmployee = PayersEmployeeNo;
  TEmployeeContributionMonth month(nullptr, 0, true);
  month.FlatTaxed = true;
  month.AdvanceDue = Money(27);
  month.Computed = true;
  month.ComputedPay = Money(150);
  month.OtherCivilPay = Money(50);
  month.OtherLabourPay = Money(2500);
  month.InsuredAsEmployment = true;
  month.PayersEmployee = PayersEmployeeYes;
  for (const char* signature : {"ZK650KRV19", "ZK660KRV19", ZkDataSignatures.back()}) {
    SCOPED_TRACE(signature);
    const bool later = std::string(signature) != "ZK650KRV19";
    // What a computation was made from, and the month's answer, since
    // ZK670KRV19: an older month's is not known.
    const bool latest = std::string(signature) == ZkDataSignatures.back();
    TSalary readTerms(nullptr, 0, true);
    LedgerTest::WriteAndRead(terms, readTerms, signature);
    EXPECT_EQ(readTerms.ContractKind, 2u);
    EXPECT_EQ(readTerms.PayersEmployee, later ? PayersEmployeeNo : PayersEmployeeNotKnown);
    TEmployeeContributionMonth readMonth(nullptr, 0, true);
    LedgerTest::WriteAndRead(month, readMonth, signature);
    EXPECT_EQ(static_cast<Currency>(readMonth.AdvanceDue), Money(27));
    EXPECT_EQ(static_cast<bool>(readMonth.FlatTaxed), later);
    EXPECT_EQ(static_cast<bool>(readMonth.Computed), latest);
    EXPECT_EQ(static_cast<Currency>(readMonth.ComputedPay), latest ? Money(150) : Currency());
    EXPECT_EQ(static_cast<Currency>(readMonth.OtherCivilPay), latest ? Money(50) : Currency());
    EXPECT_EQ(static_cast<Currency>(readMonth.OtherLabourPay), latest ? Money(2500) : Currency());
    EXPECT_EQ(static_cast<bool>(readMonth.InsuredAsEmployment), latest);
    EXPECT_EQ(readMonth.PayersEmployee, latest ? PayersEmployeeYes : PayersEmployeeNotKnown);
  }
}

}  // namespace
