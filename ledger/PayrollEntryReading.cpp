#include "ledger/internal/PayrollEntryReading.h"

#include "foundation/DateTime.h"
#include "foundation/StrUtils.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/ItemLists.h"
#include "ledger/Payroll.h"
#include "ledger/PayrollEntries.h"
#include "ledger/StoredBooks.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace Zkdataspace {

namespace {

// Whether the periods name another month and not this one.
bool AnotherOnly(const std::vector<TPayrollMonth>& periods, const TPayrollMonth& month) {
  return !periods.empty() && std::find(periods.begin(), periods.end(), month) == periods.end();
}

bool NamesMonth(const std::vector<TPayrollMonth>& periods, const TPayrollMonth& month) {
  return std::find(periods.begin(), periods.end(), month) != periods.end();
}

// Whether two entries of the list go by a name in common (now or any
// name their pay was booked under): one person's contracts, whose lines
// under that name none of the program's own entries tells apart.
bool SamePerson(const TEmployee* one, const TEmployee* other) {
  if (one == other) return true;
  if (one == nullptr || other == nullptr) return false;
  const QStringList names = NamesBookedUnder(*other);
  for (const QString& name : NamesBookedUnder(*one))
    if (std::any_of(names.begin(), names.end(),
                    [&name](const QString& hers) { return ComparedText(hers) == ComparedText(name); }))
      return true;
  return false;
}

}  // namespace

TEntryTexts ReadEntryTexts(const TBookItem& entry, const TPayrollReceipts& receipts) {
  TEntryTexts texts;
  texts.Document = ComparedText(entry.DocumentSeqNo.AsString());
  // The title the booking gave the entry it wrote decides, whatever the
  // user typed over it since.
  const QString kept = ComparedText(entry.PayrollTitle.AsString());
  texts.Title = kept.isEmpty() ? ComparedText(entry.EventDescription.AsString()) : kept;
  texts.Amount = static_cast<Currency>(entry.Amount);
  if (!texts.Document.isEmpty()) {
    texts.DocumentPeriod = ReadDocumentPeriod(texts.Document);
    if (!texts.DocumentPeriod) texts.ReceiptTitle = ComparedText(receipts.TitleOf(texts.Document));
  }
  texts.TitlePeriods = PeriodsInText(texts.Title);
  if (!texts.ReceiptTitle.isEmpty()) texts.ReceiptPeriods = PeriodsInText(texts.ReceiptTitle);
  return texts;
}

TEntryReading ReadEntryFor(const TEntryTexts& texts, const TPayrollMonth& month, bool contributions,
                           const std::function<bool(const QString&)>& given) {
  const bool wages = !contributions;
  // The receipt numbered as the document says which booking wrote the
  // entry, whatever its title is now.
  if (!texts.ReceiptTitle.isEmpty()) {
    if (given(texts.ReceiptTitle)) return {TEntryReading::Wording, true, texts.ReceiptTitle};
    if (wages && IsEmployeeSalaryTitle(texts.ReceiptTitle, month.Month, month.Year))
      return {TEntryReading::Unlisted, true, texts.ReceiptTitle};
    if (AnotherOnly(texts.ReceiptPeriods, month)) return {};
  }
  enum { None, Booking, Spelled, Other } document = None;
  bool ofColumn = false;
  if (!texts.Document.isEmpty()) {
    const QString booking = contributions ? PayrollContributionsDocument(month.Month, month.Year)
                                          : PayrollSalariesDocument(month.Month, month.Year);
    if (texts.Document == ComparedText(booking)) {
      document = Booking;
      ofColumn = true;
    } else if (texts.DocumentPeriod) {
      if (texts.DocumentPeriod->Month != month) return {};
      document = Spelled;
      ofColumn = texts.DocumentPeriod->Kind == TDocumentPeriod::Either ||
                 texts.DocumentPeriod->Kind ==
                     (contributions ? TDocumentPeriod::Contributions : TDocumentPeriod::Salaries);
    } else {
      document = Other;
    }
  }
  if (AnotherOnly(texts.TitlePeriods, month)) return {};
  const QString& title = texts.Title;
  if (!title.isEmpty() && given(title)) {
    switch (document) {
    case Booking: return {TEntryReading::Wording, true, title};
    case Other: return {TEntryReading::TitledOtherDocument, false, title};
    case None:
    case Spelled: break;
    }
    return {TEntryReading::TitledSpelled, ofColumn, title};
  }
  if (wages && IsEmployeeSalaryTitle(title, month.Month, month.Year)) {
    if (document == Booking) return {TEntryReading::Unlisted, true, title};
    if (document == Spelled) return {TEntryReading::UnlistedSpelled, ofColumn, title};
    return {};
  }
  switch (document) {
  case Booking: return {TEntryReading::OwnDocument, true, title};
  case Spelled: return {TEntryReading::SpelledDocument, ofColumn, title};
  case Other: return {TEntryReading::OtherDocument, false, title};
  case None: break;
  }
  return {NamesMonth(texts.TitlePeriods, month) ? TEntryReading::TitlePeriod : TEntryReading::NoDocument, false, title};
}

bool IsReceiptTitle(const QString& title, bool contributions, const TPayrollMonth& month) {
  // The typed part is whatever the user typed: the title must be the
  // pattern around something.
  const QString marker(QChar(0xE000));
  const QString pattern = ComparedText(PayrollReceiptTitle(marker, contributions, month.Month, month.Year));
  const auto at = pattern.indexOf(marker);
  if (at < 0) return false;
  const QString before = pattern.left(at);
  const QString after = pattern.mid(at + 1);
  return title.size() > before.size() + after.size() && title.startsWith(before) && title.endsWith(after);
}

bool WrittenByBooking(const TBookItem& entry) { return !ComparedText(entry.PayrollTitle.AsString()).isEmpty(); }

bool DatedIn(const TBookItem& entry, const TPayrollMonth& month) {
  int year = 0;
  int number = 0;
  int day = 0;
  return DecodeDate(static_cast<TDateTime>(entry.EventDate), year, number, day) && year == month.Year &&
         number == month.Month;
}

std::vector<TLookAlikeVerdict> OwnLookAlikes(const std::vector<TBookingLookAlike>& looks,
                                             const TPayrollMonth& month) {
  // The booking a look-alike stands for: its employee's salary, else its
  // title.
  using TBookingKey = std::pair<const TEmployee*, QString>;
  const auto key = [](const TBookingLookAlike& look) {
    return TBookingKey{look.Employee, look.Employee != nullptr ? QString() : look.Title};
  };
  std::map<TBookingKey, std::set<qint64>> amounts;
  // The employees whose salary of the month an entry the booking wrote
  // holds: hers, or a total (everyone's); and the bookings it wrote.
  std::set<const TEmployee*> written;
  std::set<TBookingKey> writtenKeys;
  bool totalWritten = false;
  // The order of writing: the stored id, one not stored yet after all.
  const auto order = [](const TBookingLookAlike& look) {
    const auto id = static_cast<std::uint32_t>(look.Entry->Id);
    return id == 0 ? std::numeric_limits<std::uint64_t>::max() : static_cast<std::uint64_t>(id);
  };
  // Each booking's look-alike written first, anywhere in the book; null
  // where two share that place.
  std::map<TBookingKey, std::pair<std::uint64_t, const TBookingLookAlike*>> first;
  // Each booking's look-alike the program cannot show it wrote written
  // first on the month's page (the first listed of equal places): of equal
  // copies only it may be the booking's.
  std::map<TBookingKey, std::pair<std::uint64_t, const TBookingLookAlike*>> firstUnwritten;
  for (const TBookingLookAlike& look : looks) {
    if (!look.Written && DatedIn(*look.Entry, month)) {
      const auto at = firstUnwritten.find(key(look));
      if (at == firstUnwritten.end() || order(look) < at->second.first) firstUnwritten[key(look)] = {order(look), &look};
    }
    if (look.Written) {
      written.insert(look.Employee);
      writtenKeys.insert(key(look));
      totalWritten = totalWritten || look.Employee == nullptr;
    }
    if (DatedIn(*look.Entry, month)) amounts[key(look)].insert(static_cast<Currency>(look.Entry->Amount).Raw());
    const auto at = first.find(key(look));
    if (at == first.end() || order(look) < at->second.first)
      first[key(look)] = {order(look), &look};
    else if (order(look) == at->second.first)
      at->second.second = nullptr;
  }
  std::vector<TLookAlikeVerdict> verdicts;
  verdicts.reserve(looks.size());
  for (const TBookingLookAlike& look : looks) {
    if (look.Written) {
      verdicts.push_back(TLookAlikeVerdict::Own);
      continue;
    }
    if (!DatedIn(*look.Entry, month)) {
      verdicts.push_back(TLookAlikeVerdict::OtherPage);
      continue;
    }
    const bool herMonthWritten =
        look.Employee != nullptr &&
        (totalWritten || std::any_of(written.begin(), written.end(), [&look](const TEmployee* employee) {
           return SamePerson(employee, look.Employee);
         }));
    if (herMonthWritten) {
      verdicts.push_back(TLookAlikeVerdict::WrittenBeside);
      continue;
    }
    if (amounts[key(look)].size() == 1) {
      verdicts.push_back(firstUnwritten[key(look)].second == &look ? TLookAlikeVerdict::Own
                                                                   : TLookAlikeVerdict::EqualCopy);
      continue;
    }
    verdicts.push_back(writtenKeys.contains(key(look))     ? TLookAlikeVerdict::WrittenBeside
                       : first[key(look)].second == &look ? TLookAlikeVerdict::Probable
                                                          : TLookAlikeVerdict::OtherAmounts);
  }
  return verdicts;
}

void ForEachStoredEntry(int first, int last, const std::function<void(int, const TBookItem&)>& visit) {
  for (const std::uint32_t id : StoredBooksOfYears(first, last)) {
    TBook book;
    book.Id = id;
    book.Load(0);
    if (book.Months == nullptr) continue;
    const int year = static_cast<std::int32_t>(book.Year);
    for (const TBookMonth* bookMonth : ActiveItems<TBookMonth>(*book.Months)) {
      if (bookMonth->Items == nullptr) continue;
      for (const TBookItem* entry : ActiveItems<TBookItem>(*bookMonth->Items)) visit(year, *entry);
    }
  }
}

Currency PayOf(const TEmployee* employee, const TPayrollMonth& month) {
  const TEmployeeContributionMonth* pay =
      employee != nullptr ? EmployeeMonth(*employee, static_cast<std::uint16_t>(month.Year),
                                          static_cast<std::uint16_t>(month.Month))
                          : nullptr;
  return pay != nullptr ? pay->GetTotalSalary() : Currency();
}

std::vector<const TEmployee*> EmployeesOf(const TPayroll& payroll) {
  std::vector<const TEmployee*> employees;
  if (payroll.Employees == nullptr) return employees;
  for (const TEmployee* employee : ActiveItems<TEmployee>(*payroll.Employees)) employees.push_back(employee);
  return employees;
}

}  // namespace Zkdataspace
