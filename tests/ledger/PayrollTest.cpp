// The payroll: the incidental items' sums, the month totals over the
// employees, and storing the one payroll on first use.
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/Payroll.h"

#include "tests/ledger/LedgerTestSupport.h"
#include "tests/foundation/TestMoney.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace {

using namespace Zkdataspace;

TEST(IncidentalSalaryItemsTest, SumsByBase) {
  LedgerTest::UseLedgerFactory();
  TIncidentalSalaryItemsList items;
  const TIncidentalSalaryItem* fresh = items.AddNewItem();
  // A new item belongs to every base.
  EXPECT_TRUE(fresh->InRetirementBase);
  EXPECT_TRUE(fresh->InDisabilityBase);
  EXPECT_TRUE(fresh->InHealthBase);
  EXPECT_TRUE(fresh->InTaxBase);
  items.GetItem(0)->Amount = Money(1);

  struct TRow {
    double Amount;
    bool Eme, Ren, Zdr, Pit, Deleted;
  };
  for (const TRow& row : {TRow{10, true, false, false, false, false}, TRow{20, false, true, false, false, false},
                          TRow{40, false, false, true, false, false}, TRow{80, false, false, false, true, false},
                          TRow{160, false, false, false, false, false}, TRow{320, true, true, true, true, true}}) {
    TIncidentalSalaryItem* item = items.AddNewItem();
    item->Amount = Money(row.Amount);
    item->InRetirementBase = row.Eme;
    item->InDisabilityBase = row.Ren;
    item->InHealthBase = row.Zdr;
    item->InTaxBase = row.Pit;
    item->Deleted = row.Deleted;
  }
  EXPECT_EQ(items.GetTotal(), Money(311));
  EXPECT_EQ(items.GetRetirementBaseTotal(), Money(11));
  EXPECT_EQ(items.GetDisabilityBaseTotal(), Money(21));
  EXPECT_EQ(items.GetHealthBaseTotal(), Money(41));
  EXPECT_EQ(items.GetTaxBaseTotal(), Money(81));
}

// Adds an employee whose month (year, month) has the gross salary and an
// employer's contribution of a tenth of it.
TEmployee* AddEmployee(TPayroll& payroll, std::uint32_t year, std::uint32_t month, double gross) {
  TEmployee* employee = payroll.Employees->AddNewItem();
  TEmployeeContributionYear* settlement = employee->Salary->Years->AddNewItem();
  settlement->Year = year;
  TEmployeeContributionMonth* pay = FindEmployeeContributionMonth(settlement->Months, month);
  pay->GrossSalary = Money(gross);
  pay->Accident = Money(gross / 10);
  return employee;
}

TEST(PayrollTest, MonthTotals) {
  LedgerTest::UseLedgerFactory();
  TPayroll payroll;
  EXPECT_EQ(payroll.Id, 1u);
  EXPECT_EQ(payroll.GetMonthSalariesTotal(2019, 11), Currency());

  AddEmployee(payroll, 2019, 11, 3000);
  AddEmployee(payroll, 2019, 11, 2000)->Archival = true;  // still counts
  AddEmployee(payroll, 2018, 11, 5000);                   // no 2019 at all
  AddEmployee(payroll, 2019, 11, 7000)->Deleted = true;
  TEmployee* withItem = AddEmployee(payroll, 2019, 11, 1000);
  TEmployeeContributionMonth* month =
      FindEmployeeContributionMonth(withItem->Salary->Years->FindYear(2019)->Months, 11);
  month->IncidentalItems->AddNewItem()->Amount = Money(150);
  month->Fgsp = Money(1);

  EXPECT_EQ(payroll.GetMonthSalariesTotal(2019, 11), Money(3000 + 2000 + 1150));
  EXPECT_EQ(payroll.GetMonthEmployerContributionsTotal(2019, 11), Money(300 + 200 + 100 + 1));
  EXPECT_EQ(payroll.GetMonthSalariesTotal(2019, 10), Currency());
  EXPECT_EQ(payroll.GetMonthSalariesTotal(2020, 11), Currency());
  EXPECT_EQ(payroll.GetMonthSalariesTotal(2018, 11), Money(5000));

  const TPayroll bare(nullptr, 0, true);
  EXPECT_EQ(bare.Employees, nullptr);
  EXPECT_EQ(bare.GetMonthEmployerContributionsTotal(2019, 11), Currency());
}

}  // namespace
