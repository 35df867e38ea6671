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

// A month is worked out once it holds computed amounts; the employees still
// employed whose month is not, and who may be paid in it, are named, in the
// payroll's order: one never worked out (hired), one worked out in a later
// month, one worked out in the month before (the month may be still to
// work out). One whose pay was last worked out earlier has left: "Left",
// paid January to May 2016, is named for June and no more; "NoYear", paid
// in April 2015 only, is never named in 2016.
TEST(PayrollTest, MonthWorkedOutAndTheEmployeesWithout) {
  LedgerTest::UseLedgerFactory();
  TPayroll payroll;
  EXPECT_FALSE(IsPayrollMonthWorkedOut(payroll, 2016, 4));
  const auto named = [&payroll](std::uint16_t month) {
    QStringList names;
    for (const TEmployee* employee : EmployeesWithoutWorkedOutMonth(payroll, 2016, month)) {
      names.append(employee->LastName);
    }
    return names.join(QStringLiteral(","));
  };
  AddEmployee(payroll, 2016, 4, 4000)->LastName = QStringLiteral("Computed");
  TEmployee* typed = AddEmployee(payroll, 2016, 4, 3000);  // gross typed, nothing computed
  typed->LastName = QStringLiteral("Typed");
  FindEmployeeContributionMonth(typed->Salary->Years->FindYear(2016)->Months, 4)->Accident = Currency();
  AddEmployee(payroll, 2015, 4, 3000)->LastName = QStringLiteral("NoYear");
  TEmployee* gone = AddEmployee(payroll, 2016, 3, 3000);
  gone->LastName = QStringLiteral("Archival");
  gone->Archival = true;
  TEmployee* deleted = AddEmployee(payroll, 2016, 3, 3000);
  deleted->LastName = QStringLiteral("Deleted");
  deleted->Deleted = true;
  TEmployee* left = AddEmployee(payroll, 2016, 1, 2000);
  left->LastName = QStringLiteral("Left");
  for (std::uint32_t month = 2; month <= 5; ++month) {
    FindEmployeeContributionMonth(left->Salary->Years->FindYear(2016)->Months, month)->Accident = Money(200);
  }

  EXPECT_TRUE(IsPayrollMonthWorkedOut(payroll, 2016, 4));
  EXPECT_EQ(named(4), QStringLiteral("Typed"));
  // March: only the archival, the deleted and the left employees' months
  // hold amounts; the one first worked out in April was hired later.
  EXPECT_TRUE(IsPayrollMonthWorkedOut(payroll, 2016, 3));  // the archival one's
  EXPECT_EQ(named(3), QStringLiteral("Typed"));
  EXPECT_FALSE(IsPayrollMonthWorkedOut(payroll, 2016, 6));
  EXPECT_EQ(named(5), QStringLiteral("Computed,Typed"));
  EXPECT_EQ(named(6), QStringLiteral("Typed,Left"));
  EXPECT_EQ(named(7), QStringLiteral("Typed"));
  EXPECT_EQ(named(12), QStringLiteral("Typed"));
}

}  // namespace
