// The book's payroll entries a change of the payroll leaves behind: what
// the payroll's warning names once the payroll is saved.
#include "ledger/PayrollEntries.h"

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
#include "ledger/internal/PayrollEntryReading.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>

namespace Zkdataspace {

namespace {

// What the payroll gives now to the bookings of one changed month, what it
// gave them in total before the change, and the titles its bookings give
// (as compared), each with what it books now: an employee's pay (of her
// name now, or as the change was taken when she was renamed since), the
// month's total otherwise. An employee deleted since gives no title: her
// entry names nobody of the list.
struct TMonthBookings {
  TPayrollMonth Month;
  TPayrollMonthTotals Now;
  TPayrollMonthTotals Before;
  QString ContributionsTitle;
  QHash<QString, Currency> SalariesTitles;
  // The employees' titles among them, with the employee.
  QHash<QString, const TEmployee*> Employees;
  // The titles of the employees deleted since the change was taken: an
  // entry under one names nobody of the list now.
  std::set<QString> Deleted;

  bool Given(const QString& title, bool contributions) const {
    if (title.isEmpty()) return false;
    if (contributions ? title == ContributionsTitle : SalariesTitles.contains(title)) return true;
    return IsReceiptTitle(title, contributions, Month);
  }
  Currency Total(bool contributions) const { return contributions ? Now.Contributions : Now.Salaries; }
  Currency NowOf(const QString& title, bool contributions) const {
    return contributions ? Now.Contributions : SalariesTitles.value(title, Now.Salaries);
  }
};

// Every name the employee's pay may be booked under: her name now and
// those it was booked under (NamesBookedUnder), and her names when the
// change was taken.
QStringList NamesOf(const TEmployee& employee, const TPayrollChange& change) {
  QStringList names = NamesBookedUnder(employee);
  if (const auto former = change.FormerNames().find(employee.Id); former != change.FormerNames().end())
    names << former->second;
  return names;
}

std::vector<TMonthBookings> IndexBookings(const TPayrollChange& change, const std::vector<TPayrollMonth>& months) {
  const TPayroll& payroll = *change.Payroll();
  std::vector<TMonthBookings> index;
  for (const TPayrollMonth& month : months) {
    TMonthBookings bookings;
    const auto y = static_cast<std::uint16_t>(month.Year);
    const auto m = static_cast<std::uint16_t>(month.Month);
    bookings.Month = month;
    bookings.Now = {payroll.GetMonthSalariesTotal(y, m), payroll.GetMonthEmployerContributionsTotal(y, m)};
    bookings.Before = change.TotalsBefore(month);
    bookings.ContributionsTitle = ComparedText(PayrollContributionsTitle(month.Month, month.Year));
    bookings.SalariesTitles.insert(ComparedText(PayrollSalariesTitle(month.Month, month.Year)), bookings.Now.Salaries);
    // The first title given stands: one of the list before a former name.
    const auto add = [&bookings, &month](const QString& name, const TEmployee* employee) {
      const QString title = ComparedText(PayrollEmployeeSalaryTitle(name, month.Month, month.Year));
      if (title.isEmpty() || bookings.SalariesTitles.contains(title)) return;
      bookings.SalariesTitles.insert(title, PayOf(employee, month));
      bookings.Employees.insert(title, employee);
    };
    // Every name of the list now first, then the names each employee's pay
    // was booked under and hers when the change was taken.
    std::set<std::uint32_t> listed;
    for (const TEmployee* employee : EmployeesOf(payroll)) {
      listed.insert(employee->Id);
      add(employee->GetFullName(), employee);
    }
    for (const TEmployee* employee : EmployeesOf(payroll))
      for (const QString& name : NamesOf(*employee, change)) add(name, employee);
    for (const auto& [id, names] : change.FormerNames())
      if (!listed.contains(id))
        for (const QString& name : names)
          bookings.Deleted.insert(ComparedText(PayrollEmployeeSalaryTitle(name, month.Month, month.Year)));
    index.push_back(std::move(bookings));
  }
  return index;
}

// What the month gave the bookings before the change: for a month the
// change left alone, what it gives now.
TPayrollMonthTotals GaveBefore(const std::vector<TMonthBookings>& index, const TPayroll& payroll,
                               const TPayrollMonth& month) {
  for (const TMonthBookings& bookings : index)
    if (bookings.Month == month) return bookings.Before;
  const auto y = static_cast<std::uint16_t>(month.Year);
  const auto m = static_cast<std::uint16_t>(month.Month);
  return {payroll.GetMonthSalariesTotal(y, m), payroll.GetMonthEmployerContributionsTotal(y, m)};
}

// How an entry stands to the changed months' bookings, before the books as
// a whole are seen:
// - Titled: the booking's own wording or receipt, with what the payroll
//   gives it now;
// - Unlisted: an employee's title naming nobody of the list, with the
//   month's list: 0,00 now;
// - Typed: the month's list or DRA as the booking writes it under a title
//   no booking gives; the program's own where the booking wrote it so
//   (WrittenByBooking), otherwise the user's own, named only beside what
//   else is named of its month;
// - TitledSpelled: a title the booking gives without a document or with
//   the month's document otherwise spelled, and Spelled: the month's
//   document otherwise spelled (of the column) or the month in a title
//   without a document, under a title no booking gives: never taken by
//   replacing, which takes only the booking's own wording;
// - TitledApart: a title the booking gives with a document naming no
//   period that is no receipt of the booking: never taken by replacing;
// - Untraced: nothing of a month, but the amount a changed month gave
//   before, alone of the months the entry may book (the one of its date
//   and the one before).
struct TEntryBooking {
  enum TKind { None, Titled, Unlisted, Typed, TitledSpelled, Spelled, TitledApart, Untraced };
  TKind Kind = None;
  std::size_t Month = 0;
  bool Contributions = false;
  Currency Now;
  QString Title;  // the title that decides, as compared
  // Titled: its receipt, or the title the booking gave it kept.
  bool Written = false;
  // Titled by the fact the booking kept: the entry of the list whose salary
  // it books (null for a total or the contributions, and without the fact).
  const TEmployee* Employee = nullptr;
};

TEntryBooking BookingOf(const std::vector<TMonthBookings>& index, const TPayroll& payroll, const TBookItem& entry,
                        const TPayrollReceipts& receipts) {
  if (entry.Deleted) return {};
  const auto account = static_cast<std::uint32_t>(entry.Account);
  const bool contributions = account == BookAccount::OtherExpenses;
  if (!contributions && account != BookAccount::Wages) return {};
  const TEntryTexts texts = ReadEntryTexts(entry, receipts);
  // What the booking kept when it wrote the entry says which booking it is,
  // whatever the entry's texts are now; one of an employee deleted from the
  // list since is read by her title.
  if (const std::optional<TPayrollBookedFact> fact = ReadPayrollBookedFact(entry);
      fact && (fact->Kind == TPayrollBookingKind::EmployerContributions) == contributions) {
    const TEmployee* employee = nullptr;
    if (fact->Kind == TPayrollBookingKind::EmployeeSalaries)
      for (const TEmployee* listed : EmployeesOf(payroll))
        if (listed->Id == fact->Employee) employee = listed;
    if (fact->Kind != TPayrollBookingKind::EmployeeSalaries || employee != nullptr) {
      for (std::size_t at = 0; at < index.size(); ++at) {
        if (index[at].Month != fact->Month) continue;
        TEntryBooking titled{TEntryBooking::Titled, at, contributions,
                             employee != nullptr ? PayOf(employee, fact->Month) : index[at].Total(contributions),
                             texts.Title};
        titled.Written = true;
        titled.Employee = employee;
        return titled;
      }
      return {};
    }
  }
  bool namesNoMonth = false;
  for (std::size_t at = 0; at < index.size(); ++at) {
    const TMonthBookings& bookings = index[at];
    const TEntryReading reading = ReadEntryFor(
        texts, bookings.Month, contributions, [&bookings, contributions](const QString& title) {
          return bookings.Given(title, contributions);
        });
    const TEntryBooking total{TEntryBooking::None, at, contributions, bookings.Total(contributions), reading.Title};
    TEntryBooking titled = total;
    titled.Now = bookings.NowOf(reading.Title, contributions);
    switch (reading.Kind) {
    case TEntryReading::Another: continue;
    case TEntryReading::Wording:
      titled.Kind = TEntryBooking::Titled;
      titled.Written = WrittenByBooking(entry) || (!texts.ReceiptTitle.isEmpty() && reading.Title == texts.ReceiptTitle);
      return titled;
    case TEntryReading::TitledSpelled: titled.Kind = TEntryBooking::TitledSpelled; return titled;
    case TEntryReading::TitledOtherDocument: titled.Kind = TEntryBooking::TitledApart; return titled;
    case TEntryReading::TitlePeriod: titled.Kind = TEntryBooking::Spelled; return titled;
    case TEntryReading::SpelledDocument:
      if (!reading.OfColumn) return {};
      titled.Kind = TEntryBooking::Spelled;
      return titled;
    case TEntryReading::Unlisted: return {TEntryBooking::Unlisted, at, false, Currency(), reading.Title};
    case TEntryReading::UnlistedSpelled: return {};
    case TEntryReading::OwnDocument: {
      TEntryBooking typed = total;
      typed.Kind = TEntryBooking::Typed;
      return typed;
    }
    case TEntryReading::NoDocument:
    case TEntryReading::OtherDocument: namesNoMonth = true; continue;
    }
  }
  if (!namesNoMonth || texts.Amount.IsZero()) return {};
  int year = 0;
  int number = 0;
  int day = 0;
  if (!DecodeDate(static_cast<TDateTime>(entry.EventDate), year, number, day)) return {};
  const TPayrollMonth dated{year, number};
  const TPayrollMonth before = number == 1 ? TPayrollMonth{year - 1, 12} : TPayrollMonth{year, number - 1};
  std::optional<TPayrollMonth> gave;
  for (const TPayrollMonth& month : {before, dated}) {
    const TPayrollMonthTotals totals = GaveBefore(index, payroll, month);
    if ((contributions ? totals.Contributions : totals.Salaries) != texts.Amount) continue;
    if (gave) return {};
    gave = month;
  }
  if (!gave) return {};
  for (std::size_t at = 0; at < index.size(); ++at)
    if (index[at].Month == *gave)
      return {TEntryBooking::Untraced, at, contributions, index[at].Total(contributions), texts.Title};
  return {};
}

// What the books hold of one month's booking in one column (salaries or
// contributions): whether an entry carries the booking's own wording (and
// one of the total's, not an employee's), and how many carry the month's
// document as the booking writes it under another title.
struct TColumnEntries {
  bool Titled = false;
  bool TotalTitled = false;
  int Typed = 0;
};

// The booking one of the program's own entries stands for: a month's
// column, and in the salaries' the total (null) or an employee's salary.
// The booking gives one entry of each.
using TOwnBooking = std::tuple<std::size_t, bool, const TEmployee*>;
// How many of the program's own entries stand for one booking, and whether
// one of them differs from what the payroll gives it now.
struct TOwnEntries {
  int Count = 0;
  bool Differs = false;
};

// The part of an entry's amount that is the pay or the contributions of
// the employees the change deleted, paid in its month, with their names:
// an Unlisted entry of one of them is hers whole; an entry of another
// employee's title has none.
void NoteDeparted(TStalePayrollEntry& stale, const TEntryBooking& booking, const TMonthBookings& bookings,
                  const TPayrollChange& change) {
  const std::vector<TPayrollChange::TDeparted> departed = change.DepartedIn(bookings.Month);
  if (departed.empty()) return;
  if (stale.Unlisted) {
    for (const TPayrollChange::TDeparted& one : departed)
      for (const QString& name : one.Names)
        if (ComparedText(PayrollEmployeeSalaryTitle(name, bookings.Month.Month, bookings.Month.Year)) ==
            booking.Title) {
          stale.Departed = stale.Booked;
          stale.DepartedNames << one.Names.front();
          break;
        }
    return;
  }
  if (!booking.Contributions && bookings.Employees.contains(booking.Title)) return;
  for (const TPayrollChange::TDeparted& one : departed) {
    const Currency part = booking.Contributions ? one.Contributions : one.Salary;
    if (part.IsZero()) continue;
    stale.Departed += part;
    stale.DepartedNames << one.Names.front();
  }
}

// The employees of the list whose salary of each of the months an entry of
// the books holds as the booking of each employee writes it (under any of
// her names), by month; a month none is held of is left out.
std::map<TPayrollMonth, std::set<const TEmployee*>> EmployeesEntered(const std::vector<std::unique_ptr<TBook>>& books,
                                                                     const std::set<TPayrollMonth>& months,
                                                                     const TPayrollChange& change) {
  std::map<TPayrollMonth, QHash<QString, const TEmployee*>> titles;
  for (const TPayrollMonth& month : months)
    for (const TEmployee* employee : EmployeesOf(*change.Payroll()))
      for (const QString& name : NamesOf(*employee, change)) {
        const QString title = ComparedText(PayrollEmployeeSalaryTitle(name, month.Month, month.Year));
        if (!title.isEmpty() && !titles[month].contains(title)) titles[month].insert(title, employee);
      }
  const TPayrollReceipts receipts = TPayrollReceipts::Stored();
  std::map<TPayrollMonth, std::set<const TEmployee*>> entered;
  for (const std::unique_ptr<TBook>& book : books)
    for (const TBookMonth* bookMonth : ActiveItems<TBookMonth>(*book->Months)) {
      if (bookMonth->Items == nullptr) continue;
      for (const TBookItem* entry : ActiveItems<TBookItem>(*bookMonth->Items)) {
        if (static_cast<std::uint32_t>(entry->Account) != BookAccount::Wages) continue;
        const TEntryTexts texts = ReadEntryTexts(*entry, receipts);
        for (const TPayrollMonth& month : months) {
          const QHash<QString, const TEmployee*>& given = titles[month];
          const TEntryReading reading = ReadEntryFor(texts, month, false, [&given](const QString& title) {
            return given.contains(title);
          });
          if (reading.Kind == TEntryReading::Wording && given.contains(reading.Title))
            entered[month].insert(given.value(reading.Title));
        }
      }
    }
  return entered;
}

// What the payroll gives now the booking an entry the booking wrote books,
// by what it kept when it wrote it: its fact, or (written before facts
// were kept) the contributions' or the total's title it gave; none for
// another entry, one of an employee no longer on the list, or an
// employee's title without its fact.
std::optional<std::pair<TPayrollMonth, Currency>> WrittenBookingNow(const TPayroll& payroll, const TBookItem& entry) {
  const auto account = static_cast<std::uint32_t>(entry.Account);
  const bool contributions = account == BookAccount::OtherExpenses;
  if (entry.Deleted || (!contributions && account != BookAccount::Wages)) return std::nullopt;
  const auto totals = [&payroll](const TPayrollMonth& month, bool ofContributions) {
    const auto y = static_cast<std::uint16_t>(month.Year);
    const auto m = static_cast<std::uint16_t>(month.Month);
    return ofContributions ? payroll.GetMonthEmployerContributionsTotal(y, m) : payroll.GetMonthSalariesTotal(y, m);
  };
  if (const std::optional<TPayrollBookedFact> fact = ReadPayrollBookedFact(entry)) {
    if ((fact->Kind == TPayrollBookingKind::EmployerContributions) != contributions) return std::nullopt;
    if (fact->Kind != TPayrollBookingKind::EmployeeSalaries)
      return std::make_pair(fact->Month, totals(fact->Month, contributions));
    for (const TEmployee* employee : EmployeesOf(payroll))
      if (employee->Id == fact->Employee) return std::make_pair(fact->Month, PayOf(employee, fact->Month));
    return std::nullopt;
  }
  const QString kept = ComparedText(entry.PayrollTitle.AsString());
  for (const TPayrollMonth& month : PeriodsInText(kept)) {
    const QString total = ComparedText(contributions ? PayrollContributionsTitle(month.Month, month.Year)
                                                     : PayrollSalariesTitle(month.Month, month.Year));
    if (!kept.isEmpty() && kept == total) return std::make_pair(month, totals(month, contributions));
  }
  return std::nullopt;
}

// The months of the years from the first to the last that the change left
// alone, where an entry the booking wrote holds another amount than the
// payroll gives its booking now: a difference an earlier save named is
// named again at every later one, until the month is booked again.
std::vector<TPayrollMonth> MonthsBookedOtherwise(const TPayroll& payroll, int first, int last,
                                                 const std::vector<TPayrollMonth>& changed) {
  std::set<TPayrollMonth> months;
  ForEachStoredEntry(first, last + 1, [&](int, const TBookItem& entry) {
    const auto booked = WrittenBookingNow(payroll, entry);
    if (!booked || booked->first.Year < first || booked->first.Year > last ||
        std::binary_search(changed.begin(), changed.end(), booked->first))
      return;
    if (static_cast<Currency>(entry.Amount) != booked->second) months.insert(booked->first);
  });
  return {months.begin(), months.end()};
}

}  // namespace

std::vector<TStalePayrollEntry> FindStalePayrollEntries(const TPayrollChange& change) {
  if (change.Payroll() == nullptr) return {};
  const TPayroll& payroll = *change.Payroll();
  std::vector<TPayrollMonth> months = change.ChangedMonths();
  if (months.empty()) return {};
  for (const TPayrollMonth& month : MonthsBookedOtherwise(payroll, months.front().Year, months.back().Year, months))
    months.push_back(month);
  std::sort(months.begin(), months.end());
  const std::vector<TMonthBookings> index = IndexBookings(change, months);
  const TPayrollReceipts receipts = TPayrollReceipts::Stored();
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
  // The employees' titles of the salaries' entries of each month the books
  // hold in the booking's own wording.
  std::map<std::size_t, std::set<QString>> employeeTitles;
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
        const TEntryBooking booking = BookingOf(index, payroll, *entry, receipts);
        if (booking.Kind == TEntryBooking::None) continue;
        TColumnEntries& column = columns[{booking.Month, booking.Contributions}];
        if (booking.Kind == TEntryBooking::Typed) ++column.Typed;
        if (booking.Kind == TEntryBooking::Titled) {
          column.Titled = true;
          if (booking.Contributions ||
              (booking.Employee == nullptr && !index[booking.Month].Employees.contains(booking.Title)))
            column.TotalTitled = true;
          else
            employeeTitles[booking.Month].insert(booking.Title);
        }
        found.push_back({entry, static_cast<std::uint32_t>(bookMonth->Status) == MonthStatus::Closed, booking});
      }
    }
    books.push_back(std::move(book));
  }
  // The look-alikes of each month's bookings by column: the booking's own
  // wording or receipt, and the month's document under the typed title the
  // booking wrote it with; read as the booking's question reads them
  // (OwnLookAlikes), so that what it ticks is named as the booking's and
  // what it lists apart is named apart.
  std::map<std::pair<std::size_t, bool>, std::vector<std::size_t>> lookAlikes;
  const auto ownerOf = [&index, &found](std::size_t i) {
    const TEntryBooking& booking = found[i].Booking;
    return TOwnBooking{booking.Month, booking.Contributions,
                       booking.Contributions            ? nullptr
                       : booking.Employee != nullptr    ? booking.Employee
                                                        : index[booking.Month].Employees.value(booking.Title)};
  };
  for (std::size_t i = 0; i < found.size(); ++i) {
    const TEntryBooking& booking = found[i].Booking;
    if (booking.Kind == TEntryBooking::Titled ||
        (booking.Kind == TEntryBooking::Typed && WrittenByBooking(*found[i].Entry)))
      lookAlikes[{booking.Month, booking.Contributions}].push_back(i);
  }
  // The program's own entries, the look-alikes it cannot call its own, and
  // how many look-alikes each title has.
  std::vector<std::optional<TOwnBooking>> own(found.size());
  std::vector<bool> unwritten(found.size(), false);
  std::vector<TLookAlikeVerdict> verdicts(found.size(), TLookAlikeVerdict::Own);
  std::map<TOwnBooking, TOwnEntries> owned;
  for (const auto& [column, members] : lookAlikes) {
    std::vector<TBookingLookAlike> looks;
    for (const std::size_t i : members) {
      const TEntryBooking& booking = found[i].Booking;
      looks.push_back({found[i].Entry, booking.Kind == TEntryBooking::Typed || booking.Written,
                       std::get<2>(ownerOf(i)), booking.Title});
    }
    const std::vector<TLookAlikeVerdict> taken = OwnLookAlikes(looks, index[column.first].Month);
    for (std::size_t at = 0; at < members.size(); ++at) {
      const std::size_t i = members[at];
      verdicts[i] = taken[at];
      if (taken[at] != TLookAlikeVerdict::Own) {
        unwritten[i] = true;
        continue;
      }
      own[i] = ownerOf(i);
      TOwnEntries& entries = owned[*own[i]];
      ++entries.Count;
      entries.Differs = entries.Differs || static_cast<Currency>(found[i].Entry->Amount) != found[i].Booking.Now;
    }
  }
  std::vector<TStalePayrollEntry> stale;
  // The entries of each month under an employee's title naming nobody of
  // the list, of no one the change deleted either; and those the booking's
  // question lists apart as the user's own (the month's document under a
  // title of the user's, the month otherwise spelled): named beside what
  // else the warning names of their month, as the question lists them.
  std::map<std::size_t, std::vector<TStalePayrollEntry>> unnamed;
  std::map<std::size_t, std::vector<TStalePayrollEntry>> besides;
  for (std::size_t i = 0; i < found.size(); ++i) {
    const TFound& one = found[i];
    const TBookItem& entry = *one.Entry;
    const auto booked = static_cast<Currency>(entry.Amount);
    const TEntryBooking& booking = one.Booking;
    const TMonthBookings& bookings = index[booking.Month];
    const bool unlisted = booking.Kind == TEntryBooking::Unlisted;
    TStalePayrollEntry named{bookings.Month.Month, bookings.Month.Year, static_cast<TDateTime>(entry.EventDate),
                             entry.DocumentSeqNo.AsString(), entry.EventDescription.AsString(), booked, booking.Now,
                             unlisted, false, false, one.Closed, booking.Contributions, Currency(), QStringList()};
    // One the list never had as the program knows it (overtime or a bonus
    // typed, a name she was renamed from before her names were kept) is
    // named only beside an employee's pay with no entry of her names.
    if (unlisted && !bookings.Deleted.contains(booking.Title)) {
      named.Unlisted = false;
      named.Unnamed = true;
      named.Now = Currency();
      unnamed[booking.Month].push_back(named);
      continue;
    }
    const bool typedApart = booking.Kind == TEntryBooking::Typed && !own[i];
    // Not the booking's own wording: replacing never takes it by itself. A
    // title of the user's own under the month's document is the booking's
    // only where the booking kept it as the title it gave (its document
    // alone shows nothing): otherwise it is named only beside what else is
    // named of its month, as the booking's question lists it apart, and a
    // month nothing was booked of from the list is not warned about. One in
    // another spelling of the month is named by itself only where it holds
    // what the month gave before.
    const Currency before = booking.Contributions ? bookings.Before.Contributions : bookings.Before.Salaries;
    const bool usersOwn =
        typedApart || (booking.Kind == TEntryBooking::Spelled && booked != booking.Now && booked != before);
    named.TypedTitle = typedApart;
    named.Unwritten = unwritten[i];
    named.Why = verdicts[i];
    named.Probable = verdicts[i] == TLookAlikeVerdict::Probable;
    named.Untraced = typedApart || unwritten[i] || booking.Kind == TEntryBooking::Untraced ||
                     booking.Kind == TEntryBooking::TitledApart || booking.Kind == TEntryBooking::TitledSpelled ||
                     booking.Kind == TEntryBooking::Spelled;
    // The booking gives one entry of each: several of its own stand for
    // the month booked more than once; one it cannot call its own beside
    // another is a copy that may have been typed.
    if (own[i]) {
      const TOwnEntries& entries = owned.at(*own[i]);
      named.Copy = entries.Count > 1;
      if (named.Copy && !entries.Differs) continue;
    }
    // A look-alike beside others of its booking is named whatever its
    // amount: the booking's question lists it apart.
    if (usersOwn) {
      NoteDeparted(named, booking, bookings, change);
      besides[booking.Month].push_back(named);
      continue;
    }
    if (!named.Copy && !unwritten[i] && booked == booking.Now && !unlisted) continue;
    NoteDeparted(named, booking, bookings, change);
    stale.push_back(named);
  }
  // Each employee's pay of a month booked one by one that has no entry of
  // any of her names; beside it, the entries of names nobody of the list
  // has, which may be hers under a name the program does not know. A month
  // whose salaries the books hold only under such names (and no total) may
  // be booked one by one as well: there the pay of an employee the change
  // changed is named.
  std::map<TPayrollMonth, std::vector<TStalePayrollEntry>> missing;
  const auto miss = [&missing](const TEmployeeSalaryBooking& salary, const TPayrollMonth& month) {
    TStalePayrollEntry none;
    none.Month = month.Month;
    none.Year = month.Year;
    none.Description = salary.Title;
    none.Now = salary.Amount;
    none.Missing = true;
    missing[month].push_back(none);
  };
  std::set<const TEmployee*> missed;
  for (std::size_t at = 0; at < index.size(); ++at) {
    const std::set<QString>& titled = employeeTitles[at];
    const TColumnEntries& wages = columns[{at, false}];
    const bool byUnnamed = titled.empty() && unnamed.contains(at) && !wages.TotalTitled && wages.Typed == 0;
    if (titled.empty() && !byUnnamed) continue;
    const TPayrollMonth& month = index[at].Month;
    for (const TEmployeeSalaryBooking& salary : EmployeeSalaryBookings(payroll, month.Month, month.Year)) {
      if (byUnnamed && !change.SalaryChanged(salary.Employee->Id, month)) continue;
      const QStringList names = NamesOf(*salary.Employee, change);
      const bool entered = std::any_of(names.begin(), names.end(), [&](const QString& name) {
        return titled.contains(ComparedText(PayrollEmployeeSalaryTitle(name, month.Month, month.Year)));
      });
      if (entered) continue;
      miss(salary, month);
      missed.insert(salary.Employee);
    }
  }
  // An employee whose pay of a changed month has no entry may lack one in
  // the other months of those years too (hired after they were booked): of
  // those the books hold one by one, each of hers with no entry is named.
  std::set<TPayrollMonth> others;
  for (const TEmployee* employee : missed)
    for (int year = first->Year; year <= last->Year; ++year)
      for (int m = 1; m <= 12; ++m)
        if (const TPayrollMonth month{year, m};
            !PayOf(employee, month).IsZero() && !std::binary_search(months.begin(), months.end(), month))
          others.insert(month);
  if (!others.empty()) {
    const std::map<TPayrollMonth, std::set<const TEmployee*>> entered = EmployeesEntered(books, others, change);
    for (const TPayrollMonth& month : others) {
      const auto held = entered.find(month);
      if (held == entered.end()) continue;
      for (const TEmployeeSalaryBooking& salary : EmployeeSalaryBookings(payroll, month.Month, month.Year))
        if (missed.contains(salary.Employee) && !held->second.contains(salary.Employee)) miss(salary, month);
    }
  }
  for (const auto& [month, named] : missing) stale.insert(stale.end(), named.begin(), named.end());
  // Beside what is named of a month, what its booking's question lists
  // apart: the user's own lines, then those of names nobody of the list
  // has (overtime, a bonus, a name the program never kept).
  std::set<TPayrollMonth> namedMonths;
  for (const TStalePayrollEntry& entry : stale) namedMonths.insert({entry.Year, entry.Month});
  for (std::size_t at = 0; at < index.size(); ++at) {
    if (!namedMonths.contains(index[at].Month)) continue;
    for (auto* apart : {&besides, &unnamed})
      if (const auto held = apart->find(at); held != apart->end())
        stale.insert(stale.end(), held->second.begin(), held->second.end());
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
    if (employee->Id != 0) {
      QStringList names{employee->GetFullName()};
      for (const QString& name : NamesBookedUnder(*employee))
        if (!names.contains(name)) names << name;
      FNames.emplace(employee->Id, names);
    }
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
        const TEmployeeContributionMonth* month =
            EmployeeMonth(*employee, static_cast<std::uint16_t>(number), static_cast<std::uint16_t>(m));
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

bool TPayrollChange::SalaryChanged(std::uint32_t employee, const TPayrollMonth& month) const {
  const TEmployee* now = nullptr;
  if (FPayroll != nullptr)
    for (const TEmployee* listed : EmployeesOf(*FPayroll))
      if (listed->Id == employee) now = listed;
  const auto before = FBefore.find({employee, month});
  return PayOf(now, month) != (before != FBefore.end() ? before->second.Salary : Currency());
}

std::vector<TPayrollChange::TDeparted> TPayrollChange::DepartedIn(const TPayrollMonth& month) const {
  std::set<std::uint32_t> listed;
  if (FPayroll != nullptr)
    for (const TEmployee* employee : EmployeesOf(*FPayroll)) listed.insert(employee->Id);
  std::vector<TDeparted> departed;
  for (const auto& [key, booked] : FBefore) {
    if (key.second != month || listed.contains(key.first)) continue;
    const auto names = FNames.find(key.first);
    departed.push_back({names != FNames.end() ? names->second : QStringList{QString()}, booked.Salary,
                        booked.Contributions});
  }
  return departed;
}

std::set<std::pair<std::uint32_t, TPayrollMonth>> TPayrollChange::ChangedEmployeeMonths() const {
  const TAmounts now = Amounts();
  std::set<std::pair<std::uint32_t, TPayrollMonth>> changed;
  // Amounts now that differ or were not there, and amounts that were there
  // and are not now.
  for (const auto& [key, booked] : now)
    if (const auto before = FBefore.find(key); before == FBefore.end() || !(before->second == booked))
      changed.insert(key);
  for (const auto& [key, booked] : FBefore)
    if (!now.contains(key)) changed.insert(key);
  return changed;
}

std::vector<TPayrollMonth> TPayrollChange::ChangedMonths() const {
  std::set<TPayrollMonth> months;
  for (const auto& [employee, month] : ChangedEmployeeMonths()) months.insert(month);
  return {months.begin(), months.end()};
}

}  // namespace Zkdataspace
