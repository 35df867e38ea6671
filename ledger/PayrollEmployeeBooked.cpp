// Which months of one employee's pay the books hold: what the payroll's
// list asks about before the employee is deleted.
#include "ledger/PayrollEntries.h"

#include "foundation/StrUtils.h"
#include "ledger/BookItem.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/Payroll.h"
#include "ledger/internal/PayrollEntryReading.h"

#include <algorithm>
#include <set>

namespace Zkdataspace {

namespace {

// The months the employee is paid in, or the employer pays contributions
// for her, in year and month order.
std::vector<TPayrollMonth> PaidMonths(const TEmployee& employee) {
  std::vector<TPayrollMonth> months;
  if (employee.Salary == nullptr || employee.Salary->Years == nullptr) return months;
  for (const TEmployeeContributionYear* year : ActiveItems<TEmployeeContributionYear>(*employee.Salary->Years)) {
    const auto number = static_cast<int>(static_cast<std::uint32_t>(year->Year));
    for (int m = 1; m <= 12; ++m) {
      const TEmployeeContributionMonth* month =
          EmployeeMonth(employee, static_cast<std::uint16_t>(number), static_cast<std::uint16_t>(m));
      if (month != nullptr && (!month->GetTotalSalary().IsZero() || !month->GetEmployerContributions().IsZero()))
        months.push_back({number, m});
    }
  }
  std::sort(months.begin(), months.end());
  months.erase(std::unique(months.begin(), months.end()), months.end());
  return months;
}

// Whether the entry is a booking that holds the employee's pay of the
// month: in the booking's own wording or receipt, the month's total, the
// contributions or her own salary under any of her names (not another
// employee's), or the month's document as the booking writes it under a
// typed title.
bool HoldsPayOf(const TEntryTexts& texts, const TPayrollMonth& month, bool contributions, const QStringList& names) {
  const QString total = ComparedText(contributions ? PayrollContributionsTitle(month.Month, month.Year)
                                                   : PayrollSalariesTitle(month.Month, month.Year));
  const auto own = [&names, &month](const QString& title) {
    return std::any_of(names.begin(), names.end(), [&](const QString& name) {
      return title == ComparedText(PayrollEmployeeSalaryTitle(name, month.Month, month.Year));
    });
  };
  const auto given = [&](const QString& title) {
    return title == total || (!contributions && own(title)) || IsReceiptTitle(title, contributions, month);
  };
  const TEntryReading reading = ReadEntryFor(texts, month, contributions, given);
  return reading.Kind == TEntryReading::Wording || reading.Kind == TEntryReading::OwnDocument;
}

}  // namespace

TEmployeeBookedPay EmployeeBookedPay(const TEmployee& employee) {
  TEmployeeBookedPay pay;
  pay.Paid = PaidMonths(employee);
  if (pay.Paid.empty()) return pay;
  const TPayrollReceipts receipts = TPayrollReceipts::Stored();
  const QStringList names = NamesBookedUnder(employee);
  std::set<TPayrollMonth> booked;
  ForEachStoredEntry(pay.Paid.front().Year, pay.Paid.back().Year + 1, [&](int year, const TBookItem& entry) {
    const auto account = static_cast<std::uint32_t>(entry.Account);
    const bool contributions = account == BookAccount::OtherExpenses;
    if (!contributions && account != BookAccount::Wages) return;
    const TEntryTexts texts = ReadEntryTexts(entry, receipts);
    for (const TPayrollMonth& month : pay.Paid) {
      // A month's pay is booked into the book of its year or the next.
      if (booked.contains(month) || (year != month.Year && year != month.Year + 1)) continue;
      if (HoldsPayOf(texts, month, contributions, names)) booked.insert(month);
    }
  });
  pay.Booked.assign(booked.begin(), booked.end());
  return pay;
}

}  // namespace Zkdataspace
