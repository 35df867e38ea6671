// One person's contracts with the payer in a month, as the month's
// computation takes them: from 2018 the flat tax of a small civil-law
// contract follows the sum due under all of them and her employment;
// until 2017 each contract's own amount. A civil-law contract of the
// payer's own employee is insured as employment (art. 8 ust. 2a of the
// social insurance system act). A change of one contract marks the
// person's other months it reaches as no longer holding their
// computation, computing nothing unasked. Figures worked out by hand.
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/Payroll.h"
#include "ledger/PayrollRates.h"

#include "tests/foundation/TestMoney.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using namespace Zkdataspace;

const QString Pesel = QStringLiteral("80010112345");

// A contract of the person: a civil-law one with sickness insurance
// unticked (as for any contractor), or a labour one with its defaults.
void MakeContract(TEmployee& person, std::uint32_t kind, double salary) {
  person.FirstName = QStringLiteral("Jan");
  person.LastName = QStringLiteral("Nowak");
  person.Pesel = Pesel;
  TSalary& terms = *person.Salary;
  terms.ContractKind = kind;
  if (kind == 2u) {
    terms.ApplyCivilContractDefaults();
    terms.SicknessInsurance = false;
  } else {
    terms.ApplyEmploymentContractDefaults();
  }
  terms.GrossSalary = Money(salary);
}

// A contract of the person added to the payer's list.
TEmployee& AddContract(TPayroll& payroll, std::uint32_t kind, double salary) {
  TEmployee& person = *payroll.Employees->AddNewItem();
  MakeContract(person, kind, salary);
  return person;
}

TEmployeeContributionMonth& MonthOf(TEmployee& person, std::uint32_t year, std::uint32_t month) {
  TEmployeeContributionYear* held = person.Salary->Years->FindYear(year);
  if (held == nullptr) {
    held = person.Salary->Years->AddNewItem();
    held->Year = year;
  }
  return *FindEmployeeContributionMonth(held->Months, month);
}

struct TFigures {
  double Tax, Net;
};

void ExpectFigures(const TEmployeeContributionMonth& month, TFigures figures, bool flat) {
  EXPECT_EQ(static_cast<Currency>(month.AdvanceDue), Money(figures.Tax));
  EXPECT_EQ(month.GetNetPay(), Money(figures.Net));
  EXPECT_EQ(static_cast<bool>(month.FlatTaxed), flat);
}

// {one contract, two contracts summing at most 200, two above, a labour
// contract beside} x {June 2017, June 2018, October 2019} x {the second
// contract saved on the list, or still being made beside it}. The first
// contract is computed alone first (the person answered she is not the
// payer's employee), then the second: the first is marked where the
// second changes what it gives, holds its old figures until computed again,
// and then gives the row's figures.
// Civil 150,00 (social 16,89, health 11,98 of which 10,32 deductible): flat
// 18 % 27 net 94,13, 17 % 26 net 95,13. Civil 50,00 (5,63; 3,99; 3,44):
// flat 9 (8,50 -> 9 at 17 %) net 31,38; scale base 36: 6,48 / 6,12 - 3,44
// -> 3, net 37,38. Civil 200,00 (22,52; 15,97; 13,75): flat 36 / 34, net
// 125,51 / 127,51; scale 12 / 10, net 149,51 / 151,51. Beside a labour
// contract of 2 500,00 the civil 150,00 is insured as employment: sickness
// 3,68, social 20,57, health 9 % of 129,43 = 11,65 (10,03 deductible); 2017
// flat 27 net 90,78; 2018 scale costs 25,89, base 104, 18,72 - 10,03 -> 9,
// net 108,78; October 2019 17,68 - 10,03 -> 8, net 109,78.
TEST(PersonContractsTest, TheMonthsTaxFollowsAllHerContracts) {
  LedgerTest::UseLedgerFactory();
  enum TKind { One, TwoWithin, TwoAbove, LabourBeside };
  struct TCase {
    const char* Name;
    TKind Kind;
    std::uint32_t Year, Month;
    bool FirstMarked;       // the first contract no longer holds its computation
    TFigures First;         // once computed again
    bool FirstFlat;
    TFigures Second;        // the second civil-law contract
    bool SecondFlat;
  };
  const TCase cases[] = {
      {"One2017", One, 2017, 6, false, {27, 94.13}, true, {}, false},
      {"One2018", One, 2018, 6, false, {27, 94.13}, true, {}, false},
      {"One2019", One, 2019, 10, false, {26, 95.13}, true, {}, false},
      {"TwoWithin2017", TwoWithin, 2017, 6, false, {27, 94.13}, true, {9, 31.38}, true},
      {"TwoWithin2018", TwoWithin, 2018, 6, false, {27, 94.13}, true, {9, 31.38}, true},
      {"TwoWithin2019", TwoWithin, 2019, 10, false, {26, 95.13}, true, {9, 31.38}, true},
      {"TwoAbove2017", TwoAbove, 2017, 6, false, {36, 125.51}, true, {9, 31.38}, true},
      {"TwoAbove2018", TwoAbove, 2018, 6, true, {12, 149.51}, false, {3, 37.38}, false},
      {"TwoAbove2019", TwoAbove, 2019, 10, true, {10, 151.51}, false, {3, 37.38}, false},
      {"Labour2017", LabourBeside, 2017, 6, true, {27, 90.78}, true, {}, false},
      {"Labour2018", LabourBeside, 2018, 6, true, {9, 108.78}, false, {}, false},
      {"Labour2019", LabourBeside, 2019, 10, true, {8, 109.78}, false, {}, false},
  };
  for (const TCase& row : cases) {
    for (const bool saved : {true, false}) {
      SCOPED_TRACE(std::string(row.Name) + (saved ? " saved" : " being made"));
      TPayroll payroll;
      TEmployee& first = AddContract(payroll, 2, row.Kind == TwoAbove ? 200 : 150);
      TEmployeeContributionMonth& firstMonth = MonthOf(first, row.Year, row.Month);
      firstMonth.SetPayersEmployeeAnswer(PayersEmployeeNo);
      firstMonth.Compute();
      const Currency firstTaxAlone = firstMonth.AdvanceDue;
      EXPECT_FALSE(firstMonth.NoLongerHoldsItsComputation());
      if (row.Kind == One) {
        ExpectFigures(firstMonth, row.First, row.FirstFlat);
        continue;
      }
      // The second contract: on the list, or made beside it (the window
      // makes a new person so) and added once saved.
      std::unique_ptr<TEmployee> made;
      TEmployee* second = nullptr;
      if (saved) {
        second = payroll.Employees->AddNewItem();
      } else {
        made = std::make_unique<TEmployee>();
        made->Parent = payroll.Employees;
        second = made.get();
      }
      MakeContract(*second, row.Kind == LabourBeside ? 1 : 2, row.Kind == LabourBeside ? 2500 : 50);
      TEmployeeContributionMonth& secondMonth = MonthOf(*second, row.Year, row.Month);
      EXPECT_EQ(secondMonth.PayersEmployeeAnswer(), PayersEmployeeNo) << "the answer is the person's for the month";
      secondMonth.Compute();
      if (row.Kind != LabourBeside) ExpectFigures(secondMonth, row.Second, row.SecondFlat);
      if (!saved) {
        made->Parent = nullptr;
        payroll.Employees->AddItem(made.release());
      }
      // Nothing is computed unasked: the first month keeps its figures and
      // says whether they still hold.
      EXPECT_EQ(static_cast<Currency>(firstMonth.AdvanceDue), firstTaxAlone);
      EXPECT_EQ(firstMonth.NoLongerHoldsItsComputation(), row.FirstMarked);
      EXPECT_FALSE(secondMonth.NoLongerHoldsItsComputation());
      firstMonth.Compute();
      ExpectFigures(firstMonth, row.First, row.FirstFlat);
      EXPECT_FALSE(firstMonth.NoLongerHoldsItsComputation());
      EXPECT_FALSE(secondMonth.NoLongerHoldsItsComputation());
      EXPECT_EQ(firstMonth.IsInsuredAsEmployment(), row.Kind == LabourBeside);
      // Another month of the person is not this one's.
      EXPECT_FALSE(MonthOf(first, row.Year, row.Month == 6 ? 7 : 11).NoLongerHoldsItsComputation());
    }
  }
}

// The March 2018: Kamiński on a labour contract of 2 500,00 and a
// civil-law contract of 150,00 with sickness insurance unticked: sickness
// 3,68 and FP 3,68 on the contract (2 650 >= 2 100), social 20,57, health
// 11,65 (10,03 deductible), costs 25,89, base 104, tax 9,00, net 108,78;
// employer: retirement 14,64, disability 9,75, FGŚP 0,15. V2017's July:
// the same contract flat 27,00 with those contributions, net 90,78.
TEST(PersonContractsTest, ACivilContractOfTheEmployeeIsInsuredAsEmployment) {
  LedgerTest::UseLedgerFactory();
  struct TCase {
    std::uint32_t Year, Month;
    double Costs;
    int Base;
    double Tax, Net;
    bool Flat;
  };
  for (const TCase& row : {TCase{2018, 3, 25.89, 104, 9, 108.78, false}, TCase{2017, 7, 0, 150, 27, 90.78, true}}) {
    SCOPED_TRACE(row.Year);
    TPayroll payroll;
    TEmployee& labour = AddContract(payroll, 1, 2500);
    MonthOf(labour, row.Year, row.Month).Compute();
    TEmployee& civil = AddContract(payroll, 2, 150);
    TEmployeeContributionMonth& month = MonthOf(civil, row.Year, row.Month);
    month.Compute();
    EXPECT_TRUE(month.InsuredAsEmployment);
    EXPECT_EQ(static_cast<Currency>(month.Sickness), Money(3.68));
    EXPECT_EQ(static_cast<Currency>(month.Fp), Money(3.68));
    EXPECT_EQ(static_cast<Currency>(month.Fgsp), Money(0.15));
    EXPECT_EQ(static_cast<Currency>(month.RetirementEmployer), Money(14.64));
    EXPECT_EQ(static_cast<Currency>(month.DisabilityEmployer), Money(9.75));
    EXPECT_EQ(month.RetirementEmployee + month.DisabilityEmployee + month.Sickness, Money(20.57));
    EXPECT_EQ(month.HealthDeductible + month.HealthNonDeductible, Money(11.65));
    EXPECT_EQ(static_cast<Currency>(month.HealthDeductible), row.Flat ? Currency() : Money(10.03));
    EXPECT_EQ(static_cast<Currency>(month.DeductibleCosts), Money(row.Costs));
    EXPECT_EQ(month.GetTaxBase(), Money(row.Base));
    EXPECT_EQ(static_cast<Currency>(month.AdvanceDue), Money(row.Tax));
    EXPECT_EQ(month.GetNetPay(), Money(row.Net));
    EXPECT_EQ(static_cast<bool>(month.FlatTaxed), row.Flat);
    EXPECT_EQ(month.GetWholeMonthPay(), Money(2650));
    // The labour month computed before holds its computation: 2 500,00
    // reaches the minimum wage alone.
    EXPECT_FALSE(MonthOf(labour, row.Year, row.Month).NoLongerHoldsItsComputation());
    // The next month without pay on the labour contract is no employment.
    EXPECT_FALSE(MonthOf(civil, row.Year, row.Month + 1).IsInsuredAsEmployment());
  }
  // Part-time employment below the minimum wage: the contract's pay makes
  // FP due on both (1 500,00 + 700,00 = 2 200,00 >= 2 100,00), and the
  // labour month computed before the contract no longer holds its
  // computation.
  TPayroll payroll;
  TEmployee& labour = AddContract(payroll, 1, 1500);
  TEmployeeContributionMonth& labourMonth = MonthOf(labour, 2018, 5);
  labourMonth.Compute();
  EXPECT_EQ(static_cast<Currency>(labourMonth.Fp), Currency());
  TEmployee& civil = AddContract(payroll, 2, 700);
  MonthOf(civil, 2018, 5).Compute();
  EXPECT_EQ(static_cast<Currency>(MonthOf(civil, 2018, 5).Fp), Money(17.15));
  EXPECT_TRUE(labourMonth.NoLongerHoldsItsComputation());
  labourMonth.Compute();
  EXPECT_EQ(static_cast<Currency>(labourMonth.Fp), Money(36.75));
  EXPECT_FALSE(labourMonth.NoLongerHoldsItsComputation());
}

// The answer whether she is the payer's employee is the person's, by
// month: given for one contract's month it stands for her other contracts'
// same month, not for another month; an answer her terms keep without a
// month (an earlier version's) stands for the months not answered.
TEST(PersonContractsTest, ThePayersEmployeeAnswerIsThePersonsByMonth) {
  LedgerTest::UseLedgerFactory();
  TPayroll payroll;
  TEmployee& first = AddContract(payroll, 2, 150);
  TEmployee& second = AddContract(payroll, 2, 40);
  MonthOf(second, 2018, 11);
  MonthOf(first, 2018, 11).SetPayersEmployeeAnswer(PayersEmployeeNo);
  EXPECT_EQ(MonthOf(second, 2018, 11).PayersEmployee, PayersEmployeeNo);
  EXPECT_EQ(MonthOf(second, 2018, 11).GetTaxRule(), TMonthTaxRule::SmallContractFlat);
  EXPECT_EQ(MonthOf(second, 2018, 12).GetTaxRule(), TMonthTaxRule::PayersEmployeeNotKnown);
  first.Salary->PayersEmployee = PayersEmployeeYes;
  EXPECT_EQ(MonthOf(second, 2018, 12).PayersEmployeeAnswer(), PayersEmployeeYes);
  EXPECT_EQ(MonthOf(second, 2018, 11).PayersEmployeeAnswer(), PayersEmployeeNo);
  // A labour contract of hers on the list with pay in the month proves it
  // whatever was answered; one without pay that month proves nothing.
  TEmployee& labour = AddContract(payroll, 1, 3000);
  MonthOf(labour, 2018, 10).GrossSalary = Money(3000);
  EXPECT_EQ(MonthOf(first, 2018, 11).GetTaxRule(), TMonthTaxRule::SmallContractFlat);
  MonthOf(labour, 2018, 11).GrossSalary = Money(3000);
  EXPECT_EQ(MonthOf(first, 2018, 11).GetTaxRule(), TMonthTaxRule::Scale);
  EXPECT_TRUE(MonthOf(first, 2018, 11).IsInsuredAsEmployment());
}

// A month computed and then changed without a computation, and one whose
// rule could not be chosen: neither passes for a computed month.
TEST(PersonContractsTest, AChangedOrUncomputedMonthSaysSo) {
  LedgerTest::UseLedgerFactory();
  TPayroll payroll;
  TEmployee& person = AddContract(payroll, 2, 150);
  TEmployeeContributionMonth& june = MonthOf(person, 2017, 6);
  june.Compute();
  EXPECT_FALSE(june.NoLongerHoldsItsComputation());
  june.GrossSalary = Money(250);
  EXPECT_TRUE(june.NoLongerHoldsItsComputation());
  EXPECT_TRUE(june.FlatTaxed);  // kept as it was, and said
  june.Compute();
  EXPECT_FALSE(june.FlatTaxed);
  EXPECT_FALSE(june.NoLongerHoldsItsComputation());
  // 2018 without an answer: nothing computed, and no month of 0,00.
  TEmployeeContributionMonth& march = MonthOf(person, 2018, 3);
  march.GrossSalary = Money(150);
  march.Compute();
  EXPECT_FALSE(march.HoldsComputedAmounts());
  EXPECT_TRUE(march.LeftUncomputed());
  EXPECT_FALSE(march.NoLongerHoldsItsComputation());
  // A month of no contributions at all, computed: exempt and uninsured.
  TEmployee& student = *payroll.Employees->AddNewItem();
  student.Salary->ContractKind = 2;
  student.Salary->ApplyCivilContractDefaults();
  for (TBooleanProperty TSalary::*insured : {&TSalary::RetirementInsurance, &TSalary::DisabilityInsurance,
                                             &TSalary::SicknessInsurance, &TSalary::HealthInsurance,
                                             &TSalary::AccidentInsurance, &TSalary::FgspContribution,
                                             &TSalary::FpContribution})
    (*student.Salary).*insured = false;
  student.Salary->TaxExempt = true;
  student.Salary->GrossSalary = Money(500);
  TEmployeeContributionMonth& free = MonthOf(student, 2017, 6);
  free.Compute();
  EXPECT_FALSE(free.HoldsComputedAmounts());
  EXPECT_FALSE(free.LeftUncomputed());
}

// A flat month followed by a scale month: July's income to date holds
// July's alone. 130,50 in 2017: base 131 (half a złoty up), tax 18 % =
// 23,58 -> 24.
TEST(PersonContractsTest, FlatMonthsBesideTheScale) {
  LedgerTest::UseLedgerFactory();
  TPayroll payroll;
  TEmployee& person = AddContract(payroll, 2, 150);
  TEmployeeContributionMonth& june = MonthOf(person, 2017, 6);
  june.Compute();
  ASSERT_TRUE(june.FlatTaxed);
  TEmployeeContributionMonth& july = MonthOf(person, 2017, 7);
  july.GrossSalary = Money(1000);
  july.Compute();
  EXPECT_FALSE(july.FlatTaxed);
  EXPECT_EQ(july.GetIncomeToDate(), july.GetIncome());
  TEmployeeContributionMonth& august = MonthOf(person, 2017, 8);
  august.GrossSalary = Money(130.50);
  august.Compute();
  EXPECT_TRUE(august.FlatTaxed);
  EXPECT_EQ(august.GetTaxBase(), Money(131));
  EXPECT_EQ(static_cast<Currency>(august.AdvanceDue), Money(24));
}

}  // namespace
