/*
 * Keeps the terms of pay and the incidental items, and answers questions about a payroll month
 * over all employees. The monthly totals and IsPayrollMonthWorkedOut go through MonthsOf, which
 * asks EmployeeMonth for each active employee and leaves out those without the month. No pay is
 * computed here: the amounts are read from the contribution months, and HoldsComputedAmounts tells
 * whether a month was worked out. EmployeesWithoutWorkedOutMonth also looks at the span of each
 * employee's worked-out months to tell who may still be paid.
 */
#include "ledger/Payroll.h"

#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/ItemLists.h"
#include "ledger/PayrollRates.h"
#include "ledger/SingleRecords.h"
#include "ledger/ZkObjectTypes.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Zkdataspace {

// The starting values are already those of an employment contract: ContractKind 1, flat costs, the
// tax-reducing amount, every insurance and both funds.
TSalary::TSalary(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::Salary, parent, linkColumn, false, bare),
      GrossSalary(this, Currency(), 942),
      ContractKind(this, 1, 943),
      CostsKind(this, 2, 944),
      CostsRate(this, 0.2, 945),
      RetirementInsurance(this, true, 946),
      DisabilityInsurance(this, true, 947),
      SicknessInsurance(this, true, 948),
      HealthInsurance(this, true, 949),
      AccidentInsurance(this, true, 950),
      AccidentRate(this, DefaultAccidentRate, 951),
      FgspContribution(this, true, 952),
      FpContribution(this, true, 953),
      TaxRate(this, 0.17, 954),
      ApplyTaxReducingAmount(this, true, 955),
      WorksAway(this, false, 956),
      TaxExempt(this, false, 957, "ZK620KRV19"),
      PayersEmployee(this, PayersEmployeeNotKnown, 1011, "ZK660KRV19") {
  if (!bare) {
    Years = new TEmployeeContributionYearsList(this, 1003);
  }
}

// Does not set ContractKind, which is left to the caller, as are the gross salary and the rates.
// Insurances the user had switched off are switched on again.
void TSalary::ApplyEmploymentContractDefaults() {
  CostsKind = 2;
  ApplyTaxReducingAmount = true;
  RetirementInsurance = true;
  DisabilityInsurance = true;
  SicknessInsurance = true;
  HealthInsurance = true;
  AccidentInsurance = true;
  FgspContribution = true;
  FpContribution = true;
}

// After a change from an employment contract, the insurances and funds set there therefore stay on
// until they are changed one by one.
void TSalary::ApplyCivilContractDefaults() {
  CostsKind = 1;
  ApplyTaxReducingAmount = false;
}

// A new item counts in all four bases until its flags are cleared.
TIncidentalSalaryItem::TIncidentalSalaryItem(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::IncidentalSalaryItem, parent, linkColumn, false, bare),
      Title(this, QString(), 1052),
      Amount(this, Currency(), 1053),
      InRetirementBase(this, true, 1054),
      InDisabilityBase(this, true, 1055),
      InHealthBase(this, true, 1056),
      InTaxBase(this, true, 1057),
      ContributionMonthId(this, 0, 1058) {}

TIncidentalSalaryItemsList::TIncidentalSalaryItemsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TIncidentalSalaryItem, 49, 44>(parent, linkColumn, 0) {}

// The member pointer picks the flag to test, so one loop serves all five totals. With items of
// 500.00 in the retirement base and 200.00 outside it, GetTotal gives 700.00 and
// GetRetirementBaseTotal 500.00.
Currency TIncidentalSalaryItemsList::SumOfItems(TBooleanProperty TIncidentalSalaryItem::*inBase) const {
  Currency total;
  for (const TIncidentalSalaryItem* item : ActiveItems<TIncidentalSalaryItem>(*this)) {
    // The null test has to come first: a null member pointer must not be applied to an item.
    if (inBase == nullptr || item->*inBase) {
      total += item->Amount;
    }
  }
  return total;
}

Currency TIncidentalSalaryItemsList::GetTotal() const { return SumOfItems(nullptr); }

Currency TIncidentalSalaryItemsList::GetRetirementBaseTotal() const {
  return SumOfItems(&TIncidentalSalaryItem::InRetirementBase);
}

Currency TIncidentalSalaryItemsList::GetDisabilityBaseTotal() const {
  return SumOfItems(&TIncidentalSalaryItem::InDisabilityBase);
}

Currency TIncidentalSalaryItemsList::GetHealthBaseTotal() const {
  return SumOfItems(&TIncidentalSalaryItem::InHealthBase);
}

Currency TIncidentalSalaryItemsList::GetTaxBaseTotal() const { return SumOfItems(&TIncidentalSalaryItem::InTaxBase); }

TPayroll::TPayroll(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::Payroll, parent, linkColumn, false, bare) {
  if (!bare) {
    Employees = new TEmployeesList(this, 930);
  }
  // Set for a bare payroll too, so that every TPayroll stands for the one stored record.
  Id = 1;
}

namespace {

// The month of the year of every employee who has it, in list order.
std::vector<const TEmployeeContributionMonth*> MonthsOf(const TEmployeesList* employees, std::uint16_t year,
                                                        std::uint16_t month) {
  // The pointers belong to the employees' own lists and hold only while those are unchanged.
  // Without an employees list the result is empty, so the totals are zero and no month counts as
  // worked out.
  std::vector<const TEmployeeContributionMonth*> months;
  if (employees == nullptr) {
    return months;
  }
  for (const TEmployee* employee : ActiveItems<TEmployee>(*employees)) {
    if (const TEmployeeContributionMonth* m = EmployeeMonth(*employee, year, month)) {
      months.push_back(m);
    }
  }
  return months;
}

// The first and the last month the employee's pay was worked out in, each
// as year * 12 + month - 1; none when never.
struct TWorkedOutSpan {
  int First = 0;
  int Last = 0;
};
// No value means never worked out, also when the terms or their years are missing. Deleted years
// and months do not count.
std::optional<TWorkedOutSpan> WorkedOutSpan(const TEmployee& employee) {
  std::optional<TWorkedOutSpan> span;
  if (employee.Salary == nullptr || employee.Salary->Years == nullptr) {
    return span;
  }
  for (const TEmployeeContributionYear* year : ActiveItems<TEmployeeContributionYear>(*employee.Salary->Years)) {
    if (year->Months == nullptr) {
      continue;
    }
    for (const TEmployeeContributionMonth* month : ActiveItems<TEmployeeContributionMonth>(*year->Months)) {
      if (!month->HoldsComputedAmounts()) {
        continue;
      }
      // Consecutive months get consecutive numbers across the turn of the year: December 2022 is
      // 24275 and January 2023 is 24276.
      const int at = static_cast<int>(static_cast<std::uint32_t>(year->Year)) * 12 +
                     static_cast<int>(static_cast<std::uint32_t>(month->MonthNo)) - 1;
      // The first month found starts both ends; the minimum and maximum then make the order of
      // years and months in the lists irrelevant.
      if (!span) {
        span = TWorkedOutSpan{at, at};
      }
      span->First = std::min(span->First, at);
      span->Last = std::max(span->Last, at);
    }
  }
  return span;
}

}  // namespace

Currency TPayroll::GetMonthSalariesTotal(std::uint16_t year, std::uint16_t month) const {
  Currency total;
  // Months are not filtered by HoldsComputedAmounts, so amounts in a month that was never worked
  // out are added too.
  for (const TEmployeeContributionMonth* m : MonthsOf(Employees, year, month)) {
    total += m->GetTotalSalary();
  }
  return total;
}

Currency TPayroll::GetMonthEmployerContributionsTotal(std::uint16_t year, std::uint16_t month) const {
  Currency total;
  for (const TEmployeeContributionMonth* m : MonthsOf(Employees, year, month)) {
    total += m->GetEmployerContributions();
  }
  return total;
}

// Looks at neither the archival nor the deleted mark of the employee; the callers here choose the
// employees.
const TEmployeeContributionMonth* EmployeeMonth(const TEmployee& employee, std::uint16_t year, std::uint16_t month) {
  if (employee.Salary == nullptr || employee.Salary->Years == nullptr) {
    return nullptr;
  }
  const TEmployeeContributionYear* found = employee.Salary->Years->FindYear(year);
  return found == nullptr ? nullptr : FindEmployeeContributionMonth(found->Months, month);
}

bool IsPayrollMonthWorkedOut(const TPayroll& payroll, std::uint16_t year, std::uint16_t month) {
  const std::vector<const TEmployeeContributionMonth*> months = MonthsOf(payroll.Employees, year, month);
  // One employee with computed amounts is enough, so true does not mean that everybody's pay is
  // done; EmployeesWithoutWorkedOutMonth finds the rest.
  return std::any_of(months.begin(), months.end(), [](const auto* m) { return m->HoldsComputedAmounts(); });
}

std::vector<const TEmployee*> EmployeesWithoutWorkedOutMonth(const TPayroll& payroll, std::uint16_t year,
                                                             std::uint16_t month) {
  std::vector<const TEmployee*> employees;
  if (payroll.Employees == nullptr) {
    return employees;
  }
  // Numbered as in TWorkedOutSpan, so that the two can be compared and the month before January is
  // December of the year before.
  const int asked = year * 12 + month - 1;
  for (const TEmployee* employee : ActiveItems<TEmployee>(*payroll.Employees)) {
    const TEmployeeContributionMonth* m = EmployeeMonth(*employee, year, month);
    if (employee->Archival || (m != nullptr && m->HoldsComputedAmounts())) {
      continue;
    }
    // One whose last worked-out month lies before the month before has left;
    // one whose first lies after the month was hired later.
    const std::optional<TWorkedOutSpan> span = WorkedOutSpan(*employee);
    // For March 2023 asked is 24278. Pay worked out from January to February (24276 to 24277)
    // names the employee, and so does January to May with March left out. January alone ends
    // before 24277, so the employee has left; a first month of April (24279) means hired later.
    if (!span || (span->First < asked && span->Last >= asked - 1)) {
      employees.push_back(employee);
    }
  }
  return employees;
}

void EnsurePayrollStored() {
  // A fresh payroll with Id 1 and an empty employees list is what gets stored when there is none.
  // It is local, so callers still have to load the payroll themselves.
  TPayroll payroll;
  EnsureSingleRecordStored(payroll);
}

}  // namespace Zkdataspace
