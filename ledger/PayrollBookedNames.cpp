/*
 * Finds which former names of renamed employees appear in stored wage entries and records them
 * with KeepBookedName. The first pass collects the names still in question and the years to
 * search; the second walks the stored entries once for all employees together. A name is dropped
 * from the search as soon as one entry matches it.
 */
#include "ledger/PayrollBookedNames.h"

#include "foundation/StrUtils.h"
#include "ledger/BookItem.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/Payroll.h"
#include "ledger/PayrollEntries.h"
#include "ledger/internal/PayrollEntryReading.h"

#include <algorithm>
#include <climits>

namespace Zkdataspace {

namespace {

// A renamed employee and her former names not yet known to be booked.
struct TRenamed {
  // Points into the payroll's list, so the payroll must outlive the search. Former shrinks as
  // names are found.
  TEmployee* Employee = nullptr;
  QStringList Former;
};

// Whether the title (as compared) is her salary's title under the name for
// one of the months.
bool TitledUnder(const QString& title, const std::vector<TPayrollMonth>& months, const QString& name) {
  return std::any_of(months.begin(), months.end(), [&](const TPayrollMonth& month) {
    // The title is rebuilt for each month and put through ComparedText, because the title passed
    // in already has that form.
    return title == ComparedText(PayrollEmployeeSalaryTitle(name, month.Month, month.Year));
  });
}

}  // namespace

void KeepRenamedEmployeesBookedNames(TPayroll& payroll, const TPayrollChange& change) {
  if (payroll.Employees == nullptr) return;
  std::vector<TRenamed> renamed;
  // Starting values for a minimum and a maximum: with no settlement year found, first stays above
  // last and the search is skipped.
  int first = INT_MAX;
  int last = INT_MIN;
  for (TEmployee* employee : ActiveItems<TEmployee>(*payroll.Employees)) {
    const auto names = change.FormerNames().find(employee->Id);
    if (employee->Id == 0 || names == change.FormerNames().end()) continue;
    const QString now = ComparedText(employee->GetFullName());
    const QStringList kept = NamesBookedUnder(*employee);
    TRenamed one{employee, {}};
    for (const QString& name : names->second) {
      const bool known = std::any_of(kept.begin(), kept.end(), [&name](const QString& listed) {
        return ComparedText(listed) == ComparedText(name);
      });
      // Drops blank names, names already kept and the present one: after a change from A to B and
      // back to A, only B is left to look for.
      if (!ComparedText(name).isEmpty() && ComparedText(name) != now && !known) one.Former << name;
    }
    if (one.Former.isEmpty() || employee->Salary == nullptr || employee->Salary->Years == nullptr) continue;
    for (const TEmployeeContributionYear* year : ActiveItems<TEmployeeContributionYear>(*employee->Salary->Years)) {
      const auto number = static_cast<int>(static_cast<std::uint32_t>(year->Year));
      first = std::min(first, number);
      // Settlement years 2021 and 2022 give first 2021 and last 2023, whatever their order in the
      // list.
      last = std::max(last, number + 1);
    }
    renamed.push_back(std::move(one));
  }
  if (renamed.empty() || first > last) return;
  // Read once before the walk and shared by all entries.
  const TPayrollReceipts receipts = TPayrollReceipts::Stored();
  ForEachStoredEntry(first, last, [&](int, const TBookItem& entry) {
    if (static_cast<std::uint32_t>(entry.Account) != BookAccount::Wages) return;
    const TEntryTexts texts = ReadEntryTexts(entry, receipts);
    for (TRenamed& one : renamed)
      for (auto name = one.Former.begin(); name != one.Former.end();) {
        // The entry's own title and its receipt's title are each tried with their own months;
        // either match is enough.
        if (TitledUnder(texts.Title, texts.TitlePeriods, *name) ||
            TitledUnder(texts.ReceiptTitle, texts.ReceiptPeriods, *name)) {
          // Has to come before the erase, which invalidates the iterator the name is read through;
          // the loop goes on from the iterator that erase returns.
          KeepBookedName(*one.Employee, *name);
          name = one.Former.erase(name);
        } else {
          ++name;
        }
      }
  });
}

}  // namespace Zkdataspace
