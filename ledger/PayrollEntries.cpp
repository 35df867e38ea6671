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
#include <optional>
#include <set>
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

// The payroll's employees not deleted, in list order.
std::vector<const TEmployee*> EmployeesOf(const TPayroll& payroll) {
  std::vector<const TEmployee*> employees;
  if (payroll.Employees == nullptr) return employees;
  for (const TEmployee* employee : ActiveItems<TEmployee>(*payroll.Employees)) employees.push_back(employee);
  return employees;
}

const TEmployeeContributionMonth* MonthOf(const TEmployee& employee, int month, int year) {
  return EmployeeMonth(employee, static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month));
}

// What the payroll gives now to the bookings of the months, and what each
// document or title (as compared) books: the month, by its index, and for
// a salary title the amount (an employee's pay, or the month's total).
struct TBookingsIndex {
  struct TNow {
    std::size_t Month = 0;
    Currency Amount;
  };
  std::vector<TPayrollMonth> Months;
  std::vector<Currency> Salaries;
  std::vector<Currency> Contributions;
  QHash<QString, std::size_t> ContributionsKeys;  // documents and titles
  QHash<QString, std::size_t> SalariesDocuments;
  QHash<QString, TNow> SalariesTitles;
};

// The first value a text is given stands.
template <class T>
void Add(QHash<QString, T>& hash, const QString& text, const T& value) {
  const QString key = Compared(text);
  if (!key.isEmpty() && !hash.contains(key)) hash.insert(key, value);
}

template <class T>
const T* Find(const QHash<QString, T>& hash, const QString& key) {
  const auto found = key.isEmpty() ? hash.constEnd() : hash.constFind(key);
  return found == hash.constEnd() ? nullptr : &*found;
}

TBookingsIndex IndexBookings(const TPayroll& payroll, const std::vector<TPayrollMonth>& months,
                             const std::vector<std::pair<const TEmployee*, QString>>& formerNames) {
  TBookingsIndex index;
  for (const TPayrollMonth& month : months) {
    const std::size_t at = index.Months.size();
    const auto y = static_cast<std::uint16_t>(month.Year);
    const auto m = static_cast<std::uint16_t>(month.Month);
    index.Months.push_back(month);
    index.Salaries.push_back(payroll.GetMonthSalariesTotal(y, m));
    index.Contributions.push_back(payroll.GetMonthEmployerContributionsTotal(y, m));
    Add(index.ContributionsKeys, PayrollContributionsDocument(month.Month, month.Year), at);
    Add(index.ContributionsKeys, PayrollContributionsTitle(month.Month, month.Year), at);
    Add(index.SalariesDocuments, PayrollSalariesDocument(month.Month, month.Year), at);
    Add(index.SalariesTitles, PayrollSalariesTitle(month.Month, month.Year), {at, index.Salaries.back()});
    // Employees still in the list first: a deleted one of the same name
    // does not take their entries. A deleted one is paid nothing now.
    if (payroll.Employees == nullptr) continue;
    for (const bool deleted : {false, true}) {
      for (int i = 0; i < payroll.Employees->GetCount(); ++i) {
        const TEmployee* employee = payroll.Employees->GetItem(i);
        if (employee == nullptr || employee->Deleted != deleted) continue;
        const TEmployeeContributionMonth* pay = deleted ? nullptr : MonthOf(*employee, month.Month, month.Year);
        Add(index.SalariesTitles, PayrollEmployeeSalaryTitle(employee->GetFullName(), month.Month, month.Year),
            {at, pay != nullptr ? pay->GetTotalSalary() : Currency()});
      }
    }
    // One renamed since keeps the entries of the former name. The former
    // names' employees are only compared: one gone from the list since is
    // never read.
    for (const TEmployee* employee : EmployeesOf(payroll)) {
      const auto former = std::find_if(formerNames.begin(), formerNames.end(),
                                       [employee](const auto& named) { return named.first == employee; });
      if (former == formerNames.end()) continue;
      const TEmployeeContributionMonth* pay = MonthOf(*employee, month.Month, month.Year);
      Add(index.SalariesTitles, PayrollEmployeeSalaryTitle(former->second, month.Month, month.Year),
          {at, pay != nullptr ? pay->GetTotalSalary() : Currency()});
    }
  }
  return index;
}

// When the entry books one of the indexed months: the month's index and
// what the payroll gives for it now. An employee's title gives that
// employee's pay, one naming nobody of the list 0,00 and `unlisted`; the
// month's document or total title its total.
std::optional<TBookingsIndex::TNow> BookedNow(const TBookingsIndex& index, const TBookItem& entry, bool& unlisted) {
  unlisted = false;
  if (entry.Deleted) return std::nullopt;
  const QString document = Compared(entry.DocumentSeqNo.AsString());
  const QString title = Compared(entry.EventDescription.AsString());
  const auto account = static_cast<std::uint32_t>(entry.Account);
  if (account == BookAccount::OtherExpenses) {
    const std::size_t* month = Find(index.ContributionsKeys, document);
    if (month == nullptr) month = Find(index.ContributionsKeys, title);
    if (month == nullptr) return std::nullopt;
    return TBookingsIndex::TNow{*month, index.Contributions[*month]};
  }
  if (account != BookAccount::Wages) return std::nullopt;
  if (const TBookingsIndex::TNow* known = Find(index.SalariesTitles, title)) return *known;
  for (std::size_t at = 0; at < index.Months.size(); ++at) {
    if (!IsEmployeeSalaryTitle(title, index.Months[at].Month, index.Months[at].Year)) continue;
    unlisted = true;
    return TBookingsIndex::TNow{at, Currency()};
  }
  if (const std::size_t* month = Find(index.SalariesDocuments, document))
    return TBookingsIndex::TNow{*month, index.Salaries[*month]};
  return std::nullopt;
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

bool IsEmployeeSalaryTitle(const QString& title, int month, int year) {
  // The title around a name that cannot be in one: what comes before and
  // after the name.
  const QChar marker(0xE000);
  const QString pattern = Compared(PayrollEmployeeSalaryTitle(QString(marker), month, year));
  const auto at = pattern.indexOf(marker);
  if (at < 0) return false;
  const QString before = pattern.left(at);
  const QString after = pattern.mid(at + 1);
  const QString compared = Compared(title);
  return compared.size() > before.size() + after.size() && compared.startsWith(before) && compared.endsWith(after) &&
         !compared.mid(before.size(), compared.size() - before.size() - after.size()).trimmed().isEmpty();
}

TPayrollEntryMatch MatchPayrollEntry(const TBookItem& entry, const TPayrollBookingKeys& keys, bool inBookingMonth) {
  if (entry.Deleted || static_cast<std::uint32_t>(entry.Account) != keys.Account) return TPayrollEntryMatch::None;
  const QString description = Compared(entry.EventDescription.AsString());
  const QString document = Compared(entry.DocumentSeqNo.AsString());
  const bool ownDocument = !document.isEmpty() && document == Compared(keys.Document);
  const bool givenTitle =
      !description.isEmpty() &&
      (std::any_of(keys.Titles.begin(), keys.Titles.end(),
                   [&description](const QString& title) { return Compared(title) == description; }) ||
       (keys.EmployeeTitles && IsEmployeeSalaryTitle(description, keys.Month, keys.Year)));
  const bool typedTitle = !description.isEmpty() && description == Compared(keys.TypedTitle);
  if (givenTitle || (typedTitle && (inBookingMonth || ownDocument))) return TPayrollEntryMatch::Booked;
  return ownDocument ? TPayrollEntryMatch::OwnEntry : TPayrollEntryMatch::None;
}

QStringList PayrollSalaryTitles(const TPayroll& payroll, int month, int year) {
  QStringList titles{PayrollSalariesTitle(month, year)};
  if (payroll.Employees == nullptr) return titles;
  for (int i = 0; i < payroll.Employees->GetCount(); ++i)
    if (const TEmployee* employee = payroll.Employees->GetItem(i))
      titles << PayrollEmployeeSalaryTitle(employee->GetFullName(), month, year);
  return titles;
}

std::vector<TStalePayrollEntry> FindStalePayrollEntries(
    const TPayroll& payroll, const std::vector<TPayrollMonth>& months,
    const std::vector<std::pair<const TEmployee*, QString>>& formerNames) {
  if (months.empty()) return {};
  const TBookingsIndex index = IndexBookings(payroll, months, formerNames);
  const auto [first, last] = std::minmax_element(months.begin(), months.end());
  std::vector<TStalePayrollEntry> stale;
  for (const std::uint32_t id : StoredBooksOfYears(first->Year, last->Year + 1)) {
    TBook book;
    book.Id = id;
    book.Load(0);
    if (book.Months == nullptr) continue;
    std::vector<const TBookMonth*> bookMonths;
    for (const TBookMonth* bookMonth : ActiveItems<TBookMonth>(*book.Months)) bookMonths.push_back(bookMonth);
    std::stable_sort(bookMonths.begin(), bookMonths.end(), [](const TBookMonth* a, const TBookMonth* b) {
      return static_cast<std::int32_t>(a->MonthNo) < static_cast<std::int32_t>(b->MonthNo);
    });
    for (const TBookMonth* bookMonth : bookMonths) {
      if (bookMonth->Items == nullptr) continue;
      for (const TBookItem* entry : ActiveItems<TBookItem>(*bookMonth->Items)) {
        bool unlisted = false;
        const auto now = BookedNow(index, *entry, unlisted);
        const auto booked = static_cast<Currency>(entry->Amount);
        if (!now || (booked == now->Amount && !unlisted)) continue;
        const TPayrollMonth& month = index.Months[now->Month];
        stale.push_back({month.Month, month.Year, static_cast<TDateTime>(entry->EventDate),
                         entry->DocumentSeqNo.AsString(), entry->EventDescription.AsString(), booked, now->Amount,
                         unlisted, static_cast<std::uint32_t>(bookMonth->Status) == MonthStatus::Closed});
      }
    }
  }
  return stale;
}

TPayrollChange::TPayrollChange(const TBasicDataObject& withinPayroll) {
  // The month, its list, the year, its list, the terms, the employee, the
  // employees' list, the payroll: the nearest payroll up the tree.
  for (const TBasicDataObject* object = &withinPayroll; object != nullptr && FPayroll == nullptr;
       object = object->Parent)
    FPayroll = dynamic_cast<const TPayroll*>(object);
  FBefore = Amounts();
  if (FPayroll == nullptr) return;
  for (const TEmployee* employee : EmployeesOf(*FPayroll)) FNames.emplace_back(employee, employee->GetFullName());
}

TPayrollChange::TAmounts TPayrollChange::Amounts() const {
  TAmounts amounts;
  if (FPayroll == nullptr) return amounts;
  for (const TEmployee* employee : EmployeesOf(*FPayroll)) {
    if (employee->Salary == nullptr || employee->Salary->Years == nullptr) continue;
    for (const TEmployeeContributionYear* year : ActiveItems<TEmployeeContributionYear>(*employee->Salary->Years)) {
      const auto number = static_cast<int>(static_cast<std::uint32_t>(year->Year));
      for (int m = 1; m <= 12; ++m) {
        const TEmployeeContributionMonth* month = MonthOf(*employee, m, number);
        if (month == nullptr) continue;
        const TBooked booked{month->GetTotalSalary(), month->GetEmployerContributions()};
        if (!(booked == TBooked{})) amounts.emplace(std::make_pair(employee, TPayrollMonth{number, m}), booked);
      }
    }
  }
  return amounts;
}

std::vector<TPayrollMonth> TPayrollChange::ChangedMonths() const {
  const TAmounts now = Amounts();
  std::set<TPayrollMonth> changed;
  // Months with amounts now that differ or were not there, and months that
  // had amounts and have none now.
  for (const auto& [key, booked] : now)
    if (const auto before = FBefore.find(key); before == FBefore.end() || !(before->second == booked))
      changed.insert(key.second);
  for (const auto& [key, booked] : FBefore)
    if (!now.contains(key)) changed.insert(key.second);
  return {changed.begin(), changed.end()};
}

}  // namespace Zkdataspace
