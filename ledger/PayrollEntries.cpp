#include "ledger/PayrollEntries.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/GuiTalvero.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/Payroll.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace Zkdataspace {

namespace {

constexpr const char* BookingSection = "BOOKINGTEXTS";
constexpr std::int32_t StoredBooksQuery = 26;
constexpr std::int32_t StoredBookYearColumn = 302;

// "MM.YYYY" of the titles and "MM/YYYY" of the documents.
QString TitlePeriod(int month, int year) { return QStringLiteral("%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year); }
QString DocumentPeriod(int month, int year) { return QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year); }

// A title or document as compared: without the blanks around it and
// without regard to letter case.
QString Compared(const QString& text) { return text.trimmed().toCaseFolded(); }

// The employee's month of the year; null when the employee has no such
// settlement year or month.
const TEmployeeContributionMonth* MonthOf(const TEmployee& employee, int month, int year) {
  if (employee.Salary == nullptr || employee.Salary->Years == nullptr) return nullptr;
  const TEmployeeContributionYear* settlement = employee.Salary->Years->FindYear(static_cast<std::uint32_t>(year));
  return settlement == nullptr ? nullptr
                               : FindEmployeeContributionMonth(settlement->Months, static_cast<std::uint32_t>(month));
}

std::vector<const TEmployee*> EmployeesOf(const TPayroll& payroll) {
  std::vector<const TEmployee*> employees;
  if (payroll.Employees == nullptr) return employees;
  for (const TEmployee* employee : ActiveItems<TEmployee>(*payroll.Employees)) employees.push_back(employee);
  return employees;
}

// The ids of the stored books of the years, in the order of their years.
std::vector<std::uint32_t> StoredBooksOfYears(int first, int last) {
  TSelectQuery query;
  query.SetQueryId(StoredBooksQuery);
  query.Execute(0);
  const TSelectResult& result = *query.Result;
  const int yearColumn = result.IndexOfColumn(StoredBookYearColumn);
  std::vector<std::pair<int, std::uint32_t>> books;
  if (yearColumn < 0) return {};
  for (int row = 0; row < result.GetRecordCount(); ++row) {
    const TSelectRecord& record = *result.GetRecord(static_cast<unsigned>(row));
    const int year = record.GetValue(static_cast<unsigned>(yearColumn)).toInt();
    if (year >= first && year <= last) books.emplace_back(year, record.GetValue(0).toUInt());
  }
  std::stable_sort(books.begin(), books.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::uint32_t> ids;
  for (const auto& book : books) ids.push_back(book.second);
  return ids;
}

}  // namespace

QString PayrollSalariesDocument(int month, int year) {
  return VRT_LngStrW(BookingSection, "SalariesDocument", DocumentPeriod(month, year));
}

QString PayrollContributionsDocument(int month, int year) {
  return VRT_LngStrW(BookingSection, "EmployerContributionsDocument", DocumentPeriod(month, year));
}

QString PayrollSalariesTitle(int month, int year) {
  return VRT_LngStrW(BookingSection, "SalariesTitle", TitlePeriod(month, year));
}

QString PayrollContributionsTitle(int month, int year) {
  return VRT_LngStrW(BookingSection, "EmployerContributionsTitle", TitlePeriod(month, year));
}

QString PayrollEmployeeSalaryTitle(const QString& fullName, int month, int year) {
  return VRT_LngStrW(BookingSection, "EmployeeSalaryTitle", VRT_StrArgsW(fullName, TitlePeriod(month, year)), 2);
}

std::vector<TEmployeeSalaryBooking> EmployeeSalaryBookings(const TPayroll& payroll, int month, int year) {
  std::vector<TEmployeeSalaryBooking> salaries;
  for (const TEmployee* employee : EmployeesOf(payroll)) {
    const TEmployeeContributionMonth* pay = MonthOf(*employee, month, year);
    if (pay == nullptr || pay->GetTotalSalary().IsZero()) continue;
    salaries.push_back({employee, PayrollEmployeeSalaryTitle(employee->GetFullName(), month, year),
                        pay->GetTotalSalary()});
  }
  return salaries;
}

bool IsPayrollBookingEntry(const TBookItem& entry, std::uint32_t account, const QString& document,
                           const QStringList& titles) {
  if (entry.Deleted || static_cast<std::uint32_t>(entry.Account) != account) return false;
  const QString ownDocument = Compared(entry.DocumentSeqNo.AsString());
  if (!ownDocument.isEmpty() && ownDocument == Compared(document)) return true;
  const QString description = Compared(entry.EventDescription.AsString());
  if (description.isEmpty()) return false;
  return std::any_of(titles.begin(), titles.end(),
                     [&description](const QString& title) { return Compared(title) == description; });
}

std::vector<TStalePayrollEntry> FindStalePayrollEntries(const TPayroll& payroll, int month, int year) {
  // What each booking of the month gets from the payroll now; an employee's
  // salary by the title of that employee's entry.
  const Currency contributions = payroll.GetMonthEmployerContributionsTotal(static_cast<std::uint16_t>(year),
                                                                            static_cast<std::uint16_t>(month));
  const Currency salaries =
      payroll.GetMonthSalariesTotal(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month));
  QHash<QString, Currency> employeeSalaries;
  QStringList salaryTitles{PayrollSalariesTitle(month, year)};
  for (const TEmployee* employee : EmployeesOf(payroll)) {
    const QString title = PayrollEmployeeSalaryTitle(employee->GetFullName(), month, year);
    const TEmployeeContributionMonth* pay = MonthOf(*employee, month, year);
    employeeSalaries.insert(Compared(title), pay != nullptr ? pay->GetTotalSalary() : Currency());
    salaryTitles << title;
  }
  const QString salariesDocument = PayrollSalariesDocument(month, year);
  const QString contributionsDocument = PayrollContributionsDocument(month, year);
  const QStringList contributionsTitles{PayrollContributionsTitle(month, year)};

  std::vector<TStalePayrollEntry> stale;
  for (const std::uint32_t id : StoredBooksOfYears(year, year + 1)) {
    TBook book;
    book.Id = id;
    book.Load(0);
    if (book.Months == nullptr) continue;
    std::vector<const TBookMonth*> months;
    for (const TBookMonth* bookMonth : ActiveItems<TBookMonth>(*book.Months)) months.push_back(bookMonth);
    std::stable_sort(months.begin(), months.end(), [](const TBookMonth* a, const TBookMonth* b) {
      return static_cast<std::int32_t>(a->MonthNo) < static_cast<std::int32_t>(b->MonthNo);
    });
    for (const TBookMonth* bookMonth : months) {
      if (bookMonth->Items == nullptr) continue;
      for (const TBookItem* entry : ActiveItems<TBookItem>(*bookMonth->Items)) {
        Currency now;
        if (IsPayrollBookingEntry(*entry, BookAccount::OtherExpenses, contributionsDocument, contributionsTitles)) {
          now = contributions;
        } else if (IsPayrollBookingEntry(*entry, BookAccount::Wages, salariesDocument, salaryTitles)) {
          const auto employee = employeeSalaries.constFind(Compared(entry->EventDescription.AsString()));
          now = employee != employeeSalaries.constEnd() ? *employee : salaries;
        } else {
          continue;
        }
        const auto booked = static_cast<Currency>(entry->Amount);
        if (booked == now) continue;
        stale.push_back({month, year, static_cast<TDateTime>(entry->EventDate), entry->DocumentSeqNo.AsString(),
                         entry->EventDescription.AsString(), booked, now});
      }
    }
  }
  return stale;
}

TPayrollMonthsChange::TPayrollMonthsChange(const TEmployeeContributionYear& year) : FYear(year), FBefore(Booked()) {}

std::array<TPayrollMonthsChange::TBooked, 12> TPayrollMonthsChange::Booked() const {
  std::array<TBooked, 12> booked{};
  for (std::uint32_t number = 1; number <= 12; ++number) {
    if (const TEmployeeContributionMonth* month = FindEmployeeContributionMonth(FYear.Months, number))
      booked[number - 1] = {month->GetTotalSalary(), month->GetEmployerContributions()};
  }
  return booked;
}

std::vector<int> TPayrollMonthsChange::ChangedMonths() const {
  const std::array<TBooked, 12> now = Booked();
  std::vector<int> changed;
  for (int i = 0; i < 12; ++i)
    if (!(now[static_cast<std::size_t>(i)] == FBefore[static_cast<std::size_t>(i)])) changed.push_back(i + 1);
  return changed;
}

const TPayroll* TPayrollMonthsChange::Payroll() const {
  // The year's list, the terms, the employee, the payroll's list, the payroll.
  const TBasicDataObject* object = &FYear;
  for (int step = 0; step < 5 && object != nullptr; ++step) object = object->Parent;
  return dynamic_cast<const TPayroll*>(object);
}

}  // namespace Zkdataspace
