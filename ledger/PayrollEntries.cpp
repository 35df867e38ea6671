#include "ledger/PayrollEntries.h"

#include "foundation/GuiTalvero.h"
#include "foundation/StrUtils.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/Payroll.h"
#include "ledger/StoredBooks.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace Zkdataspace {

namespace {

constexpr const char* BookingSection = "BOOKINGTEXTS";

// "MM.YYYY" of the titles and "MM/YYYY" of the documents.
QString TitlePeriod(int month, int year) { return QStringLiteral("%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year); }
QString DocumentPeriod(int month, int year) { return QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year); }

// A character no title or document holds: it marks where a text's varying
// part goes in a text of the language.
const QChar Marker(0xE000);

// The part of the text (as compared) that stands where the pattern (a text
// of the language around Marker) has the marker; none when the text is not
// the pattern around something.
std::optional<QString> MarkedPart(const QString& pattern, const QString& text) {
  const QString compared = ComparedText(pattern);
  const auto at = compared.indexOf(Marker);
  if (at < 0) return std::nullopt;
  const QString before = compared.left(at);
  const QString after = compared.mid(at + 1);
  if (text.size() <= before.size() + after.size() || !text.startsWith(before) || !text.endsWith(after))
    return std::nullopt;
  return text.mid(before.size(), text.size() - before.size() - after.size());
}

// The month of a period written "MM<separator>YYYY", or none.
std::optional<TPayrollMonth> PeriodMonth(const QString& text, QChar separator) {
  static const QRegularExpression slash(QStringLiteral("^(\\d{2})/(\\d{4})$"));
  static const QRegularExpression dot(QStringLiteral("^(\\d{2})\\.(\\d{4})$"));
  const QRegularExpressionMatch match = (separator == u'/' ? slash : dot).match(text.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const int month = match.captured(1).toInt();
  if (month < 1 || month > 12) return std::nullopt;
  return TPayrollMonth{match.captured(2).toInt(), month};
}

// The month whose list or DRA the document (as compared) is, or none.
std::optional<TPayrollMonth> PayrollDocumentMonth(const QString& document) {
  for (const char* key : {"SalariesDocument", "EmployerContributionsDocument"})
    if (const auto part = MarkedPart(VRT_LngStrW(BookingSection, key, QString(Marker)), document))
      if (const auto month = PeriodMonth(*part, u'/')) return month;
  return std::nullopt;
}

// Whether the entry's title or document (as compared) names a payroll
// month other than the one: the document is another month's list or DRA,
// or the title holds periods "MM.YYYY" and none of them is the month.
bool NamesAnotherMonth(const QString& title, const QString& document, const TPayrollMonth& month) {
  if (const auto booked = PayrollDocumentMonth(document); booked && *booked != month) return true;
  static const QRegularExpression period(QStringLiteral("(?<!\\d)(\\d{2}\\.\\d{4})(?!\\d)"));
  bool named = false;
  for (QRegularExpressionMatchIterator it = period.globalMatch(title); it.hasNext();) {
    const auto found = PeriodMonth(it.next().captured(1), u'.');
    if (!found) continue;
    if (*found == month) return false;
    named = true;
  }
  return named;
}

// Whether the entry is dated in the month.
bool DatedIn(const TBookItem& entry, const TPayrollMonth& month) {
  int year = 0;
  int number = 0;
  int day = 0;
  return DecodeDate(static_cast<TDateTime>(entry.EventDate), year, number, day) && year == month.Year &&
         number == month.Month;
}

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

Currency PayOf(const TEmployee* employee, int month, int year) {
  const TEmployeeContributionMonth* pay = employee != nullptr ? MonthOf(*employee, month, year) : nullptr;
  return pay != nullptr ? pay->GetTotalSalary() : Currency();
}

// What the payroll gives now to the bookings of the months, what it gave
// them in total before the change, and what each title (as compared) books:
// the month, by its index, and for an employee's or the total's title the
// amount now.
struct TBookingsIndex {
  struct TNow {
    std::size_t Month = 0;
    Currency Amount;
  };
  std::vector<TPayrollMonth> Months;
  std::vector<TPayrollMonthTotals> Now;
  std::vector<TPayrollMonthTotals> Before;
  QHash<QString, std::size_t> ContributionsTitles;
  QHash<QString, TNow> SalariesTitles;
};

// The first value a text is given stands.
template <class T>
void Add(QHash<QString, T>& hash, const QString& text, const T& value) {
  const QString key = ComparedText(text);
  if (!key.isEmpty() && !hash.contains(key)) hash.insert(key, value);
}

template <class T>
const T* Find(const QHash<QString, T>& hash, const QString& key) {
  const auto found = key.isEmpty() ? hash.constEnd() : hash.constFind(key);
  return found == hash.constEnd() ? nullptr : &*found;
}

TBookingsIndex IndexBookings(const TPayrollChange& change, const std::vector<TPayrollMonth>& months) {
  const TPayroll& payroll = *change.Payroll();
  TBookingsIndex index;
  for (const TPayrollMonth& month : months) {
    const std::size_t at = index.Months.size();
    const auto y = static_cast<std::uint16_t>(month.Year);
    const auto m = static_cast<std::uint16_t>(month.Month);
    index.Months.push_back(month);
    index.Now.push_back({payroll.GetMonthSalariesTotal(y, m), payroll.GetMonthEmployerContributionsTotal(y, m)});
    index.Before.push_back(change.TotalsBefore(month));
    Add(index.ContributionsTitles, PayrollContributionsTitle(month.Month, month.Year), at);
    Add(index.SalariesTitles, PayrollSalariesTitle(month.Month, month.Year), {at, index.Now.back().Salaries});
    // Employees still in the list first: a deleted one of the same name
    // does not take their entries. A deleted one is paid nothing now.
    std::map<std::uint32_t, const TEmployee*> listed;
    if (payroll.Employees != nullptr) {
      for (const bool deleted : {false, true}) {
        for (int i = 0; i < payroll.Employees->GetCount(); ++i) {
          const TEmployee* employee = payroll.Employees->GetItem(i);
          if (employee == nullptr || employee->Deleted != deleted) continue;
          if (!deleted && employee->Id != 0) listed.emplace(employee->Id, employee);
          Add(index.SalariesTitles, PayrollEmployeeSalaryTitle(employee->GetFullName(), month.Month, month.Year),
              {at, deleted ? Currency() : PayOf(employee, month.Month, month.Year)});
        }
      }
    }
    // One renamed since keeps the entries of the former name; one deleted
    // since (gone from the list once it was saved) is paid nothing now.
    for (const auto& [id, name] : change.FormerNames()) {
      const auto employee = listed.find(id);
      Add(index.SalariesTitles, PayrollEmployeeSalaryTitle(name, month.Month, month.Year),
          {at, employee != listed.end() ? PayOf(employee->second, month.Month, month.Year) : Currency()});
    }
  }
  return index;
}

// How an entry stands to the indexed months' bookings, before the book as
// a whole is seen:
// - Titled: a title a booking gives (an employee's, the total's, the
//   contributions'), with what the payroll gives it now;
// - Unlisted: an employee's title naming nobody of the list, with the
//   month's list: 0,00 now;
// - Typed: the month's list or DRA under a title no booking gives and
//   naming no other month: a booking under a typed title, or the user's own
//   entry (see TakenAsTyped).
struct TEntryBooking {
  enum TKind { None, Titled, Unlisted, Typed };
  TKind Kind = None;
  std::size_t Month = 0;
  bool Contributions = false;
  Currency Now;
};

TEntryBooking BookingOf(const TBookingsIndex& index, const TBookItem& entry) {
  if (entry.Deleted) return {};
  const QString document = ComparedText(entry.DocumentSeqNo.AsString());
  const QString title = ComparedText(entry.EventDescription.AsString());
  const auto account = static_cast<std::uint32_t>(entry.Account);
  const bool contributions = account == BookAccount::OtherExpenses;
  if (!contributions && account != BookAccount::Wages) return {};
  if (contributions) {
    if (const std::size_t* month = Find(index.ContributionsTitles, title))
      return {TEntryBooking::Titled, *month, true, index.Now[*month].Contributions};
  } else if (const TBookingsIndex::TNow* known = Find(index.SalariesTitles, title)) {
    return {TEntryBooking::Titled, known->Month, false, known->Amount};
  }
  for (std::size_t at = 0; at < index.Months.size(); ++at) {
    const TPayrollMonth& month = index.Months[at];
    const QString ownDocument = contributions ? PayrollContributionsDocument(month.Month, month.Year)
                                              : PayrollSalariesDocument(month.Month, month.Year);
    if (document.isEmpty() || document != ComparedText(ownDocument)) continue;
    if (!contributions && IsEmployeeSalaryTitle(title, month.Month, month.Year))
      return {TEntryBooking::Unlisted, at, false, Currency()};
    if (NamesAnotherMonth(title, document, month)) return {};
    return {TEntryBooking::Typed, at, contributions,
            contributions ? index.Now[at].Contributions : index.Now[at].Salaries};
  }
  return {};
}

// What the books hold of one month's booking in one column (salaries or
// contributions): whether an entry carries a title a booking gives, and how
// many carry the month's document under another title.
struct TColumnEntries {
  bool Titled = false;
  int Typed = 0;
};

// Whether an entry of the month's document under a title no booking gives
// is the booking made under a typed title: its amount is the month's total
// before the change (as booked), or it is the only such entry of the
// column and no entry of the month carries a booking's own title (booked
// under a typed title, then changed again without booking anew). Otherwise
// it is the user's own, and the payroll gives it nothing.
bool TakenAsTyped(const TBookingsIndex& index, const TEntryBooking& booking, Currency amount,
                  const TColumnEntries& column) {
  const TPayrollMonthTotals& before = index.Before[booking.Month];
  return amount == (booking.Contributions ? before.Contributions : before.Salaries) ||
         (column.Typed == 1 && !column.Titled);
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
  const auto name = MarkedPart(PayrollEmployeeSalaryTitle(QString(Marker), month, year), ComparedText(title));
  return name && !name->trimmed().isEmpty();
}

TPayrollEntryMatch MatchPayrollEntry(const TBookItem& entry, const TPayrollBookingKeys& keys) {
  if (entry.Deleted || static_cast<std::uint32_t>(entry.Account) != keys.Account) return TPayrollEntryMatch::None;
  const QString description = ComparedText(entry.EventDescription.AsString());
  const QString document = ComparedText(entry.DocumentSeqNo.AsString());
  const bool ownDocument = !document.isEmpty() && document == ComparedText(keys.Document);
  const bool givenTitle =
      !description.isEmpty() && std::any_of(keys.Titles.begin(), keys.Titles.end(), [&description](const QString& title) {
        return ComparedText(title) == description;
      });
  if (givenTitle) return TPayrollEntryMatch::Booked;
  // A name the list does not hold: the booking's own only on the month's
  // list (an employee renamed or deleted since); otherwise a salary paid
  // outside the payroll.
  if (keys.EmployeeTitles && IsEmployeeSalaryTitle(description, keys.Month, keys.Year))
    return ownDocument ? TPayrollEntryMatch::Booked : TPayrollEntryMatch::None;
  const bool typedTitle = !description.isEmpty() && description == ComparedText(keys.TypedTitle) &&
                          !NamesAnotherMonth(description, document, {keys.Year, keys.Month});
  if (typedTitle && (ownDocument || DatedIn(entry, keys.BookedInto))) return TPayrollEntryMatch::Booked;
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

std::vector<TStalePayrollEntry> FindStalePayrollEntries(const TPayrollChange& change) {
  if (change.Payroll() == nullptr) return {};
  const std::vector<TPayrollMonth> months = change.ChangedMonths();
  if (months.empty()) return {};
  const TBookingsIndex index = IndexBookings(change, months);
  const auto [first, last] = std::minmax_element(months.begin(), months.end());
  // Every entry that books a month, in the order of the books' years, their
  // months and entries, with what the books hold of its column.
  struct TFound {
    const TBookItem* Entry = nullptr;
    bool Closed = false;
    TEntryBooking Booking;
  };
  std::vector<std::unique_ptr<TBook>> books;
  std::vector<TFound> found;
  std::map<std::pair<std::size_t, bool>, TColumnEntries> columns;
  for (const std::uint32_t id : StoredBooksOfYears(first->Year, last->Year + 1)) {
    auto book = std::make_unique<TBook>();
    book->Id = id;
    book->Load(0);
    if (book->Months == nullptr) continue;
    std::vector<const TBookMonth*> bookMonths;
    for (const TBookMonth* bookMonth : ActiveItems<TBookMonth>(*book->Months)) bookMonths.push_back(bookMonth);
    std::stable_sort(bookMonths.begin(), bookMonths.end(), [](const TBookMonth* a, const TBookMonth* b) {
      return static_cast<std::int32_t>(a->MonthNo) < static_cast<std::int32_t>(b->MonthNo);
    });
    for (const TBookMonth* bookMonth : bookMonths) {
      if (bookMonth->Items == nullptr) continue;
      for (const TBookItem* entry : ActiveItems<TBookItem>(*bookMonth->Items)) {
        const TEntryBooking booking = BookingOf(index, *entry);
        if (booking.Kind == TEntryBooking::None) continue;
        TColumnEntries& column = columns[{booking.Month, booking.Contributions}];
        if (booking.Kind == TEntryBooking::Typed)
          ++column.Typed;
        else if (booking.Kind == TEntryBooking::Titled)
          column.Titled = true;
        found.push_back({entry, static_cast<std::uint32_t>(bookMonth->Status) == MonthStatus::Closed, booking});
      }
    }
    books.push_back(std::move(book));
  }
  std::vector<TStalePayrollEntry> stale;
  for (const TFound& one : found) {
    const TBookItem& entry = *one.Entry;
    const auto booked = static_cast<Currency>(entry.Amount);
    const TEntryBooking& booking = one.Booking;
    const bool unlisted = booking.Kind == TEntryBooking::Unlisted;
    if (booking.Kind == TEntryBooking::Typed &&
        !TakenAsTyped(index, booking, booked, columns[{booking.Month, booking.Contributions}]))
      continue;
    if (booked == booking.Now && !unlisted) continue;
    const TPayrollMonth& month = index.Months[booking.Month];
    stale.push_back({month.Month, month.Year, static_cast<TDateTime>(entry.EventDate), entry.DocumentSeqNo.AsString(),
                     entry.EventDescription.AsString(), booked, booking.Now, unlisted, one.Closed});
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
  for (const TEmployee* employee : EmployeesOf(*FPayroll))
    if (employee->Id != 0) FNames.emplace(employee->Id, employee->GetFullName());
}

TPayrollChange::TAmounts TPayrollChange::Amounts() const {
  TAmounts amounts;
  if (FPayroll == nullptr) return amounts;
  for (const TEmployee* employee : EmployeesOf(*FPayroll)) {
    // One added since it was taken has no id yet: it counts once saved.
    if (employee->Id == 0 || employee->Salary == nullptr || employee->Salary->Years == nullptr) continue;
    for (const TEmployeeContributionYear* year : ActiveItems<TEmployeeContributionYear>(*employee->Salary->Years)) {
      const auto number = static_cast<int>(static_cast<std::uint32_t>(year->Year));
      for (int m = 1; m <= 12; ++m) {
        const TEmployeeContributionMonth* month = MonthOf(*employee, m, number);
        if (month == nullptr) continue;
        const TBooked booked{month->GetTotalSalary(), month->GetEmployerContributions()};
        if (!(booked == TBooked{})) amounts.emplace(std::make_pair(employee->Id, TPayrollMonth{number, m}), booked);
      }
    }
  }
  return amounts;
}

TPayrollMonthTotals TPayrollChange::TotalsBefore(const TPayrollMonth& month) const {
  TPayrollMonthTotals totals;
  for (const auto& [key, booked] : FBefore) {
    if (key.second != month) continue;
    totals.Salaries += booked.Salary;
    totals.Contributions += booked.Contributions;
  }
  return totals;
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
