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

// The month of a month's number (1-12) and a year of two or four digits
// ("17" is 2017), or none.
std::optional<TPayrollMonth> MonthOfYear(int month, const QString& year) {
  if (month < 1 || month > 12) return std::nullopt;
  const int number = year.toInt();
  return TPayrollMonth{year.size() == 2 ? 2000 + number : number, month};
}

// A month's Polish name as it is written in a period, in the nominative,
// genitive and locative, with or without its Polish letters ("kwiecień
// 2017", "za kwietnia 2017", "w kwietniu 2017", "kwiecien 2017").
const char* const MonthNames[12] = {
    "styczeń|styczen|stycznia|styczniu",
    "luty|lutego|lutym",
    "marzec|marca|marcu",
    "kwiecień|kwiecien|kwietnia|kwietniu",
    "maj|maja|maju",
    "czerwiec|czerwca|czerwcu",
    "lipiec|lipca|lipcu",
    "sierpień|sierpien|sierpnia|sierpniu",
    "wrzesień|wrzesien|września|wrzesnia|wrześniu|wrzesniu",
    "październik|pazdziernik|października|pazdziernika|październiku|pazdzierniku",
    "listopad|listopada|listopadzie",
    "grudzień|grudzien|grudnia|grudniu",
};

// A period in a text: the month by its number and the year, "M/YYYY",
// "MM/YY", "MM.YYYY", "MM-YYYY", "MM-YY" (not a part of a date "12.06.2017"
// or of a number "DW/1/03/2019"; a year of two digits not after a dot,
// where "10.50" is an amount), or the month's name and the year.
const QRegularExpression& PeriodPattern() {
  static const QRegularExpression pattern = [] {
    QStringList names;
    for (const char* name : MonthNames) names << QString::fromUtf8(name);
    const QString numbers = QStringLiteral("(?<!\\d[./-])(\\d{1,2})(?:[./-](\\d{4})|[/-](\\d{2}))(?![./-]?\\d)");
    const QString named = QStringLiteral("(%1)\\s+(\\d{4}|\\d{2})(?!\\d)").arg(names.join(u'|'));
    return QRegularExpression(QStringLiteral("(?<![\\d\\p{L}])(?:%1|%2)").arg(numbers, named),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::UseUnicodePropertiesOption);
  }();
  return pattern;
}

std::optional<TPayrollMonth> PeriodOf(const QRegularExpressionMatch& match) {
  if (match.capturedLength(1) > 0)
    return MonthOfYear(match.captured(1).toInt(), match.capturedLength(2) > 0 ? match.captured(2) : match.captured(3));
  const QString name = match.captured(4).toLower();
  for (int month = 0; month < 12; ++month)
    if (QString::fromUtf8(MonthNames[month]).split(u'|').contains(name))
      return MonthOfYear(month + 1, match.captured(5));
  return std::nullopt;
}

// The payroll months the periods of the text name, in their order.
std::vector<TPayrollMonth> PeriodsIn(const QString& text) {
  std::vector<TPayrollMonth> months;
  for (QRegularExpressionMatchIterator it = PeriodPattern().globalMatch(text); it.hasNext();)
    if (const auto month = PeriodOf(it.next())) months.push_back(*month);
  return months;
}

// A document that is a payroll month's list or DRA in any common spelling:
// the period alone or after "DRA", "LP" or "Lista płac", with or without
// "za" ("DRA 4/2017", "DRA za 02/2019", "LP 5/2017", "04.2017", "maj
// 2017"); the month and which column's document it is, when it says.
struct TDocumentMonth {
  TPayrollMonth Month;
  enum TKind { Either, Salaries, Contributions } Kind = Either;
};

std::optional<TDocumentMonth> DocumentMonth(const QString& document) {
  static const QRegularExpression whole(
      QStringLiteral("^\\s*(?:(dra)|(lp|l\\.\\s*p\\.|lista\\s+płac|lista\\s+plac|listy\\s+płac|listy\\s+plac))?"
                     "\\s*[-:]?\\s*(?:za\\s+)?(.+?)\\s*$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  const QRegularExpressionMatch match = whole.match(document);
  if (!match.hasMatch()) return std::nullopt;
  const QString period = match.captured(3);
  const QRegularExpressionMatch found = PeriodPattern().match(period);
  if (!found.hasMatch() || found.capturedStart() != 0 || found.capturedLength() != period.size()) return std::nullopt;
  const auto month = PeriodOf(found);
  if (!month) return std::nullopt;
  const auto kind = match.capturedLength(1) > 0   ? TDocumentMonth::Contributions
                    : match.capturedLength(2) > 0 ? TDocumentMonth::Salaries
                                                  : TDocumentMonth::Either;
  return TDocumentMonth{*month, kind};
}

// What an entry's document and title say of one payroll month: whether
// they name it, whether they name another, and whether the document is the
// month's own list or DRA of the column, in whatever spelling.
struct TMonthsNamed {
  bool This = false;
  bool Other = false;
  bool OwnDocument = false;
  // Another month named and this one not: the entry is none of this
  // month's.
  bool AnotherOnly() const { return Other && !This; }
};

TMonthsNamed MonthsNamed(const QString& title, const QString& document, const TPayrollMonth& month,
                         bool contributions) {
  TMonthsNamed named;
  if (const auto booked = DocumentMonth(document)) {
    if (booked->Month == month) {
      named.This = true;
      named.OwnDocument = booked->Kind == TDocumentMonth::Either ||
                          booked->Kind == (contributions ? TDocumentMonth::Contributions : TDocumentMonth::Salaries);
    } else {
      named.Other = true;
    }
  }
  for (const TPayrollMonth& found : PeriodsIn(title)) (found == month ? named.This : named.Other) = true;
  return named;
}

// Whether the title is one the booking with a receipt gives the month: a
// typed title with the month's list or DRA (PayrollReceiptTitle).
bool IsReceiptTitle(const QString& title, bool contributions, const TPayrollMonth& month) {
  return MarkedPart(PayrollReceiptTitle(QString(Marker), contributions, month.Month, month.Year), title).has_value();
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

// What the month gave the bookings before the change: for a month the
// change left alone, what it gives now.
TPayrollMonthTotals GaveBefore(const TBookingsIndex& index, const TPayroll& payroll, const TPayrollMonth& month) {
  const auto at = std::find(index.Months.begin(), index.Months.end(), month);
  if (at != index.Months.end()) return index.Before[static_cast<std::size_t>(at - index.Months.begin())];
  const auto y = static_cast<std::uint16_t>(month.Year);
  const auto m = static_cast<std::uint16_t>(month.Month);
  return {payroll.GetMonthSalariesTotal(y, m), payroll.GetMonthEmployerContributionsTotal(y, m)};
}

// How an entry stands to the indexed months' bookings, before the book as
// a whole is seen:
// - Titled: a title a booking gives (an employee's, the total's, the
//   contributions', a typed one with the month's list or DRA), with what
//   the payroll gives it now;
// - Unlisted: an employee's title naming nobody of the list, with the
//   month's list: 0,00 now, unless the one renamed is found (see
//   FindStalePayrollEntries);
// - Typed: the month's list or DRA (in any spelling) under a title no
//   booking gives and naming no other month: a booking under a typed title,
//   or the user's own entry (see TakenAsTyped);
// - Untraced: no document or title of a month, but the amount a changed
//   month gave before, alone of the months the entry may book (the one of
//   its date and the one before).
struct TEntryBooking {
  enum TKind { None, Titled, Unlisted, Typed, Untraced };
  TKind Kind = None;
  std::size_t Month = 0;
  bool Contributions = false;
  Currency Now;
};

TEntryBooking BookingOf(const TBookingsIndex& index, const TPayroll& payroll, const TBookItem& entry) {
  if (entry.Deleted) return {};
  const QString document = ComparedText(entry.DocumentSeqNo.AsString());
  const QString title = ComparedText(entry.EventDescription.AsString());
  const auto account = static_cast<std::uint32_t>(entry.Account);
  const bool contributions = account == BookAccount::OtherExpenses;
  if (!contributions && account != BookAccount::Wages) return {};
  const auto nowOf = [&index, contributions](std::size_t at) {
    return contributions ? index.Now[at].Contributions : index.Now[at].Salaries;
  };
  if (contributions) {
    if (const std::size_t* month = Find(index.ContributionsTitles, title))
      return {TEntryBooking::Titled, *month, true, nowOf(*month)};
  } else if (const TBookingsIndex::TNow* known = Find(index.SalariesTitles, title)) {
    return {TEntryBooking::Titled, known->Month, false, known->Amount};
  }
  for (std::size_t at = 0; at < index.Months.size(); ++at)
    if (IsReceiptTitle(title, contributions, index.Months[at]))
      return {TEntryBooking::Titled, at, contributions, nowOf(at)};
  bool someEmployees = false;
  for (std::size_t at = 0; at < index.Months.size(); ++at) {
    const TPayrollMonth& month = index.Months[at];
    const bool employees = !contributions && IsEmployeeSalaryTitle(title, month.Month, month.Year);
    someEmployees = someEmployees || employees;
    const TMonthsNamed named = MonthsNamed(title, document, month, contributions);
    if (document.isEmpty() || !named.OwnDocument) continue;
    if (employees) return {TEntryBooking::Unlisted, at, false, Currency()};
    if (MonthsNamed(title, QString(), month, contributions).AnotherOnly()) return {};
    return {TEntryBooking::Typed, at, contributions, nowOf(at)};
  }
  // An employee's title on no list of the month: a salary paid outside the
  // payroll.
  if (someEmployees) return {};
  const auto amount = static_cast<Currency>(entry.Amount);
  int year = 0;
  int number = 0;
  int day = 0;
  if (amount.IsZero() || !DecodeDate(static_cast<TDateTime>(entry.EventDate), year, number, day)) return {};
  const TPayrollMonth dated{year, number};
  const TPayrollMonth before = number == 1 ? TPayrollMonth{year - 1, 12} : TPayrollMonth{year, number - 1};
  std::optional<TPayrollMonth> gave;
  for (const TPayrollMonth& month : {before, dated}) {
    const TPayrollMonthTotals totals = GaveBefore(index, payroll, month);
    if ((contributions ? totals.Contributions : totals.Salaries) != amount) continue;
    if (gave) return {};
    gave = month;
  }
  if (!gave) return {};
  const auto at = std::find(index.Months.begin(), index.Months.end(), *gave);
  if (at == index.Months.end() || MonthsNamed(title, document, *gave, contributions).AnotherOnly()) return {};
  const auto month = static_cast<std::size_t>(at - index.Months.begin());
  return {TEntryBooking::Untraced, month, contributions, nowOf(month)};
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
  const bool contributions = keys.Account == BookAccount::OtherExpenses;
  const TPayrollMonth month{keys.Year, keys.Month};
  const bool givenTitle =
      !description.isEmpty() && std::any_of(keys.Titles.begin(), keys.Titles.end(), [&description](const QString& title) {
        return ComparedText(title) == description;
      });
  if (givenTitle || IsReceiptTitle(description, contributions, month)) return TPayrollEntryMatch::Booked;
  const TMonthsNamed named = MonthsNamed(description, document, month, contributions);
  const bool ownDocument =
      !document.isEmpty() && (document == ComparedText(keys.Document) || named.OwnDocument);
  // A name the list does not hold: the booking's own only on the month's
  // list (an employee renamed or deleted since); otherwise a salary paid
  // outside the payroll.
  if (keys.EmployeeTitles && IsEmployeeSalaryTitle(description, keys.Month, keys.Year))
    return ownDocument ? TPayrollEntryMatch::Booked : TPayrollEntryMatch::None;
  if (named.AnotherOnly()) return TPayrollEntryMatch::None;
  const bool typedTitle = !description.isEmpty() && description == ComparedText(keys.TypedTitle);
  if (typedTitle) {
    if (ownDocument || named.This) return TPayrollEntryMatch::Booked;
    // Neither document nor title says which month it books: only the
    // amount can, in the book month booked into.
    if (!DatedIn(entry, keys.BookedInto)) return TPayrollEntryMatch::None;
    return static_cast<Currency>(entry.Amount) == keys.Now && !keys.NowShared ? TPayrollEntryMatch::Booked
                                                                               : TPayrollEntryMatch::Apart;
  }
  return ownDocument ? TPayrollEntryMatch::OwnEntry : TPayrollEntryMatch::None;
}

QString PayrollReceiptTitle(const QString& typed, bool contributions, int month, int year) {
  const QString document =
      contributions ? PayrollContributionsDocument(month, year) : PayrollSalariesDocument(month, year);
  return VRT_LngStrW(BookingSection, "ReceiptBookingTitle", VRT_StrArgsW(typed.trimmed(), document), 2);
}

bool NeighbourMonthGives(const TPayroll& payroll, bool contributions, const TPayrollMonth& month,
                         const TPayrollMonth& bookedInto, Currency amount) {
  const auto shifted = [](const TPayrollMonth& from, int by) {
    const int index = from.Year * 12 + from.Month - 1 + by;
    return TPayrollMonth{index / 12, index % 12 + 1};
  };
  std::set<TPayrollMonth> neighbours{shifted(month, -1), shifted(month, 1), bookedInto, shifted(bookedInto, -1)};
  neighbours.erase(month);
  return std::any_of(neighbours.begin(), neighbours.end(), [&](const TPayrollMonth& other) {
    const auto y = static_cast<std::uint16_t>(other.Year);
    const auto m = static_cast<std::uint16_t>(other.Month);
    return (contributions ? payroll.GetMonthEmployerContributionsTotal(y, m) : payroll.GetMonthSalariesTotal(y, m)) ==
           amount;
  });
}

QStringList PayrollSalaryTitles(const TPayroll& payroll, int month, int year) {
  QStringList titles{PayrollSalariesTitle(month, year)};
  if (payroll.Employees == nullptr) return titles;
  for (int i = 0; i < payroll.Employees->GetCount(); ++i)
    if (const TEmployee* employee = payroll.Employees->GetItem(i))
      titles << PayrollEmployeeSalaryTitle(employee->GetFullName(), month, year);
  return titles;
}

namespace {

// The employee of the list an entry of the month names by a name no one of
// the list has any more: the one sharing her first or last name with it
// whose own title of the month has no entry (renamed in an earlier
// sitting), or null when none or several are.
const TEmployee* RenamedEmployee(const TPayroll& payroll, const QString& title, const TPayrollMonth& month,
                                 const std::set<QString>& titled) {
  const auto name = MarkedPart(PayrollEmployeeSalaryTitle(QString(Marker), month.Month, month.Year), title);
  if (!name) return nullptr;
  const QStringList words = name->split(u' ', Qt::SkipEmptyParts);
  const TEmployee* found = nullptr;
  for (const TEmployee* employee : EmployeesOf(payroll)) {
    if (MonthOf(*employee, month.Month, month.Year) == nullptr ||
        titled.contains(ComparedText(PayrollEmployeeSalaryTitle(employee->GetFullName(), month.Month, month.Year))))
      continue;
    const QString first = ComparedText(employee->FirstName.AsString());
    const QString last = ComparedText(employee->LastName.AsString());
    if (!(words.contains(first) && !first.isEmpty()) && !(words.contains(last) && !last.isEmpty())) continue;
    if (found != nullptr) return nullptr;
    found = employee;
  }
  return found;
}

}  // namespace

std::vector<TStalePayrollEntry> FindStalePayrollEntries(const TPayrollChange& change) {
  if (change.Payroll() == nullptr) return {};
  const TPayroll& payroll = *change.Payroll();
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
  // The titles of the salaries' entries of each month the books hold.
  std::map<std::size_t, std::set<QString>> salaryTitles;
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
        const TEntryBooking booking = BookingOf(index, payroll, *entry);
        if (booking.Kind == TEntryBooking::None) continue;
        TColumnEntries& column = columns[{booking.Month, booking.Contributions}];
        if (booking.Kind == TEntryBooking::Typed)
          ++column.Typed;
        else if (booking.Kind == TEntryBooking::Titled)
          column.Titled = true;
        if (booking.Kind == TEntryBooking::Titled && !booking.Contributions)
          salaryTitles[booking.Month].insert(ComparedText(entry->EventDescription.AsString()));
        found.push_back({entry, static_cast<std::uint32_t>(bookMonth->Status) == MonthStatus::Closed, booking});
      }
    }
    books.push_back(std::move(book));
  }
  std::vector<TStalePayrollEntry> stale;
  for (const TFound& one : found) {
    const TBookItem& entry = *one.Entry;
    const auto booked = static_cast<Currency>(entry.Amount);
    TEntryBooking booking = one.Booking;
    const TPayrollMonth& month = index.Months[booking.Month];
    if (booking.Kind == TEntryBooking::Unlisted) {
      // Renamed in an earlier sitting: her entry stands against her pay.
      if (const TEmployee* renamed = RenamedEmployee(payroll, ComparedText(entry.EventDescription.AsString()), month,
                                                     salaryTitles[booking.Month])) {
        booking.Kind = TEntryBooking::Titled;
        booking.Now = PayOf(renamed, month.Month, month.Year);
      }
    }
    const bool unlisted = booking.Kind == TEntryBooking::Unlisted;
    if (booking.Kind == TEntryBooking::Typed &&
        !TakenAsTyped(index, booking, booked, columns[{booking.Month, booking.Contributions}]))
      continue;
    if (booked == booking.Now && !unlisted) continue;
    stale.push_back({month.Month, month.Year, static_cast<TDateTime>(entry.EventDate), entry.DocumentSeqNo.AsString(),
                     entry.EventDescription.AsString(), booked, booking.Now, unlisted,
                     booking.Kind == TEntryBooking::Untraced, one.Closed});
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
