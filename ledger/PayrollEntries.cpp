#include "ledger/PayrollEntries.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/GuiTalvero.h"
#include "foundation/StrUtils.h"
#include "ledger/BookItem.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/LedgerCodes.h"
#include "ledger/Payroll.h"
#include "ledger/internal/PayrollEntryReading.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

namespace Zkdataspace {

namespace {

constexpr const char* BookingSection = "BOOKINGTEXTS";

// The store's query of the internal purchase receipts issued in a period,
// its number and title columns, and a period that holds every date.
constexpr std::int32_t PurchaseReceiptsQuery = 35;
constexpr std::int32_t ReceiptNumberColumn = 663;
constexpr std::int32_t ReceiptTitleColumn = 703;
const QStringList EveryDate = {QStringLiteral("1000-01-01"), QStringLiteral("9999-12-31")};

// "MM.YYYY" of the titles and "MM/YYYY" of the documents.
QString TitlePeriod(int month, int year) { return QStringLiteral("%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year); }
QString DocumentPeriod(int month, int year) { return QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year); }

// What a booking of one month gives the titles it looks for: each with
// what the booking gives it now and, for an employee's, whose it is (under
// her name now or any name her pay was booked under): every entry of the
// list under that name, in list order (two contracts of one person are two
// entries of the list under one name).
class TBookingTitles {
public:
  TBookingTitles(const TPayrollBookingKeys& keys, const TPayroll& payroll)
      : FKeys(keys), FContributions(keys.Account == BookAccount::OtherExpenses) {
    QHash<QString, std::vector<const TEmployee*>> employees;
    if (keys.EmployeeTitles)
      for (const TEmployee* employee : EmployeesOf(payroll)) {
        FListed.insert(employee->Id, employee);
        for (const QString& name : NamesBookedUnder(*employee)) {
          std::vector<const TEmployee*>& named =
              employees[ComparedText(PayrollEmployeeSalaryTitle(name, keys.Month.Month, keys.Month.Year))];
          if (std::find(named.begin(), named.end(), employee) == named.end()) named.push_back(employee);
        }
      }
    for (const QString& title : keys.Titles) {
      const QString compared = ComparedText(title);
      if (compared.isEmpty() || FNow.contains(compared)) continue;
      const std::vector<const TEmployee*> named = employees.value(compared);
      FNow.insert(compared, named.empty() ? keys.Now : PayOf(named.front(), keys.Month));
      if (!named.empty()) FEmployees.insert(compared, named);
    }
  }

  bool Given(const QString& title) const {
    return FNow.contains(title) || IsReceiptTitle(title, FContributions, FKeys.Month);
  }
  // The entry of the list whose title it is (the first under that name);
  // null for a total's.
  const TEmployee* Employee(const QString& title) const {
    const auto found = FEmployees.constFind(title);
    return found == FEmployees.constEnd() ? nullptr : found->front();
  }
  // Every entry of the list under the title, in list order.
  std::vector<const TEmployee*> Employees(const QString& title) const { return FEmployees.value(title); }
  // The entry of the list of the object id; null for one no longer on it.
  const TEmployee* Listed(std::uint32_t id) const { return FListed.value(id); }
  // What the booking gives the title now: an employee's pay, the month's
  // total otherwise.
  Currency Now(const QString& title) const { return FNow.value(title, FKeys.Now); }

private:
  const TPayrollBookingKeys& FKeys;
  const bool FContributions;
  QHash<QString, Currency> FNow;
  QHash<QString, std::vector<const TEmployee*>> FEmployees;
  QHash<std::uint32_t, const TEmployee*> FListed;
};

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

QString PayrollReceiptTitle(const QString& typed, bool contributions, int month, int year) {
  const QString document =
      contributions ? PayrollContributionsDocument(month, year) : PayrollSalariesDocument(month, year);
  return VRT_LngStrW(BookingSection, "ReceiptBookingTitle", VRT_StrArgsW(typed.trimmed(), document), 2);
}

std::vector<TEmployeeSalaryBooking> EmployeeSalaryBookings(const TPayroll& payroll, int month, int year) {
  std::vector<TEmployeeSalaryBooking> salaries;
  for (const TEmployee* employee : EmployeesOf(payroll)) {
    const Currency pay = PayOf(employee, {year, month});
    if (pay.IsZero()) continue;
    salaries.push_back({employee, PayrollEmployeeSalaryTitle(employee->GetFullName(), month, year), pay});
  }
  return salaries;
}

QStringList PayrollSalaryTitles(const TPayroll& payroll, int month, int year) {
  QStringList titles{PayrollSalariesTitle(month, year)};
  if (payroll.Employees == nullptr) return titles;
  for (int i = 0; i < payroll.Employees->GetCount(); ++i)
    if (const TEmployee* employee = payroll.Employees->GetItem(i))
      for (const QString& name : NamesBookedUnder(*employee)) titles << PayrollEmployeeSalaryTitle(name, month, year);
  return titles;
}

namespace {

// Whether the title (compared) is the pattern (compared, the marker where
// the name stands) around a name that is not blank.
bool NamedByPattern(const QString& title, const QString& pattern, const QString& marker) {
  const QString compared = ComparedText(title);
  const auto at = pattern.indexOf(marker);
  if (at < 0 || compared.size() <= pattern.size() - 1 || !compared.startsWith(pattern.left(at)) ||
      !compared.endsWith(pattern.mid(at + 1)))
    return false;
  return !compared.mid(at, compared.size() - pattern.size() + 1).trimmed().isEmpty();
}

// One person's contributions of the month as typed by hand: the
// contributions' total title with the name before the month.
QString EmployeeContributionsTitle(const QString& fullName, const TPayrollMonth& month) {
  return VRT_LngStrW(BookingSection, "EmployerContributionsTitle",
                     fullName + u' ' + TitlePeriod(month.Month, month.Year));
}

}  // namespace

bool IsEmployeeSalaryTitle(const QString& title, int month, int year) {
  const QString marker(QChar(0xE000));
  return NamedByPattern(title, ComparedText(PayrollEmployeeSalaryTitle(marker, month, year)), marker);
}

std::vector<bool> MatchUnlistedInOtherColumn(const std::vector<const TBookItem*>& entries,
                                             const TPayrollBookingKeys& keys, const TPayroll& payroll,
                                             const TPayrollReceipts& receipts) {
  std::vector<bool> unlisted(entries.size(), false);
  if (keys.Account == BookAccount::OtherExpenses) {
    const TPayrollBookingKeys wages =
        PayrollBookingKeys(payroll, TPayrollBookingKind::EmployeeSalaries, keys.Month, keys.BookedInto, QString());
    const std::vector<TPayrollEntryFound> found = MatchPayrollEntries(entries, wages, payroll, receipts);
    for (std::size_t i = 0; i < found.size(); ++i) unlisted[i] = found[i].Match == TPayrollEntryMatch::ApartUnlisted;
    return unlisted;
  }
  const QString marker(QChar(0xE000));
  const QString pattern = ComparedText(EmployeeContributionsTitle(marker, keys.Month));
  QSet<QString> listed;
  for (const TEmployee* employee : EmployeesOf(payroll))
    listed.insert(ComparedText(EmployeeContributionsTitle(employee->GetFullName(), keys.Month)));
  const auto none = [](const QString&) { return false; };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TBookItem* entry = entries[i];
    if (entry == nullptr || entry->Deleted ||
        static_cast<std::uint32_t>(entry->Account) != BookAccount::OtherExpenses)
      continue;
    const TEntryReading reading = ReadEntryFor(ReadEntryTexts(*entry, receipts), keys.Month, true, none);
    const bool ofMonth = reading.Kind == TEntryReading::OwnDocument ||
                         (reading.Kind == TEntryReading::SpelledDocument && reading.OfColumn);
    unlisted[i] = ofMonth && NamedByPattern(reading.Title, pattern, marker) && !listed.contains(reading.Title);
  }
  return unlisted;
}

TPayrollReceipts TPayrollReceipts::Stored() {
  TPayrollReceipts receipts;
  TSelectQuery query;
  query.SetQueryId(PurchaseReceiptsQuery);
  query.SetParams(&EveryDate);
  query.Execute(0);
  const TSelectResult& result = *query.Result;
  const int number = result.IndexOfColumn(ReceiptNumberColumn);
  const int title = result.IndexOfColumn(ReceiptTitleColumn);
  if (number < 0 || title < 0) return receipts;
  for (int row = 0; row < result.GetRecordCount(); ++row) {
    const TSelectRecord& record = *result.GetRecord(static_cast<unsigned>(row));
    receipts.Add(record.GetValue(static_cast<unsigned>(number)), record.GetValue(static_cast<unsigned>(title)));
  }
  return receipts;
}

void TPayrollReceipts::Add(const QString& number, const QString& title) {
  const QString key = ComparedText(number);
  if (key.isEmpty()) return;
  const auto found = FTitles.constFind(key);
  if (found == FTitles.constEnd())
    FTitles.insert(key, title);
  else if (ComparedText(*found) != ComparedText(title))
    FTitles.insert(key, QString());
}

QString TPayrollReceipts::TitleOf(const QString& number) const { return FTitles.value(ComparedText(number)); }

namespace {

constexpr char FactKinds[] = {'T', 'E', 'C'};

}  // namespace

QString PayrollBookedFactText(const TPayrollBookedFact& fact) {
  QString text = QStringLiteral("%1 %2 %3")
                     .arg(QLatin1Char(FactKinds[static_cast<int>(fact.Kind)]))
                     .arg(fact.Month.Year)
                     .arg(fact.Month.Month);
  if (fact.Kind == TPayrollBookingKind::EmployeeSalaries) text += u' ' + QString::number(fact.Employee);
  return text;
}

std::optional<TPayrollBookedFact> ReadPayrollBookedFact(const TBookItem& entry) {
  const QStringList parts = entry.PayrollBooked.AsString().split(u' ', Qt::SkipEmptyParts);
  if (parts.size() < 3 || parts.front().size() != 1) return std::nullopt;
  const auto kind = std::find(std::begin(FactKinds), std::end(FactKinds), parts.front().front().toLatin1());
  if (kind == std::end(FactKinds)) return std::nullopt;
  TPayrollBookedFact fact;
  fact.Kind = static_cast<TPayrollBookingKind>(kind - std::begin(FactKinds));
  bool yearRead = false;
  bool monthRead = false;
  fact.Month.Year = parts.at(1).toInt(&yearRead);
  fact.Month.Month = parts.at(2).toInt(&monthRead);
  if (!yearRead || !monthRead || fact.Month.Month < 1 || fact.Month.Month > 12) return std::nullopt;
  const bool ofEmployee = fact.Kind == TPayrollBookingKind::EmployeeSalaries;
  if (parts.size() != (ofEmployee ? 4 : 3)) return std::nullopt;
  if (ofEmployee) {
    bool read = false;
    fact.Employee = parts.at(3).toUInt(&read);
    if (!read || fact.Employee == 0) return std::nullopt;
  }
  return fact;
}

TPayrollBookingKeys PayrollBookingKeys(const TPayroll& payroll, TPayrollBookingKind kind, const TPayrollMonth& month,
                                       const TPayrollMonth& bookedInto, const QString& typedTitle) {
  TPayrollBookingKeys keys;
  keys.Month = month;
  keys.BookedInto = bookedInto;
  const auto y = static_cast<std::uint16_t>(month.Year);
  const auto m = static_cast<std::uint16_t>(month.Month);
  if (kind == TPayrollBookingKind::EmployerContributions) {
    keys.Account = BookAccount::OtherExpenses;
    keys.Document = PayrollContributionsDocument(month.Month, month.Year);
    keys.Titles = QStringList{PayrollContributionsTitle(month.Month, month.Year)};
    keys.TypedTitle = typedTitle;
    keys.Now = payroll.GetMonthEmployerContributionsTotal(y, m);
    return keys;
  }
  keys.Account = BookAccount::Wages;
  keys.Document = PayrollSalariesDocument(month.Month, month.Year);
  keys.Titles = PayrollSalaryTitles(payroll, month.Month, month.Year);
  keys.EmployeeTitles = true;
  // Each employee's entry carries her own title.
  if (kind == TPayrollBookingKind::TotalSalaries) keys.TypedTitle = typedTitle;
  keys.Now = payroll.GetMonthSalariesTotal(y, m);
  return keys;
}

namespace {

// An entry that looks like the booking of the month: its own wording with
// the month's document as the booking writes it, or the month's document
// under the title typed or under the title the booking gave the entry it
// wrote; with whether the program can show it wrote it (its receipt, or its
// title and document still as the booking gave them).
std::optional<TBookingLookAlike> LookAlike(const TBookItem& entry, const TEntryTexts& texts,
                                           const TEntryReading& reading, const QString& typed,
                                           const TEmployee* employee) {
  const bool written = WrittenByBooking(entry);
  switch (reading.Kind) {
  case TEntryReading::Wording:
    // The receipt numbered as the document is the booking's.
    return TBookingLookAlike{&entry,
                             written || (!texts.ReceiptTitle.isEmpty() && reading.Title == texts.ReceiptTitle),
                             employee, reading.Title};
  case TEntryReading::OwnDocument:
    if (written || (!typed.isEmpty() && reading.Title == typed))
      return TBookingLookAlike{&entry, written, nullptr, reading.Title};
    return std::nullopt;
  default: return std::nullopt;
  }
}

// The entries the booking wrote under one employee's title without the
// fact of whose salary each booked (written before it kept that): where
// several entries of the list go by that name (two contracts of one
// person), the booking wrote them in list order, so the entries it wrote,
// in the order written (the stored id; one not stored yet after all), are
// paired with them in turn: each entry of the list with its own.
void PairWrittenByOrder(std::vector<TBookingLookAlike>& looks, const std::vector<bool>& kept,
                        const TBookingTitles& titles, const TPayrollMonth& month,
                        std::vector<TPayrollEntryFound>& found, const std::vector<std::size_t>& looking) {
  std::map<QString, std::vector<std::size_t>> shared;
  for (std::size_t at = 0; at < looks.size(); ++at)
    if (looks[at].Written && !kept[at] && looks[at].Employee != nullptr &&
        titles.Employees(looks[at].Title).size() > 1)
      shared[looks[at].Title].push_back(at);
  const auto order = [&looks](std::size_t at) {
    const auto id = static_cast<std::uint32_t>(looks[at].Entry->Id);
    return std::make_pair(id == 0 ? std::numeric_limits<std::uint64_t>::max() : static_cast<std::uint64_t>(id), at);
  };
  for (auto& [title, members] : shared) {
    std::sort(members.begin(), members.end(),
              [&order](std::size_t a, std::size_t b) { return order(a) < order(b); });
    const std::vector<const TEmployee*> employees = titles.Employees(title);
    for (std::size_t k = 0; k < members.size(); ++k) {
      const TEmployee* employee = employees[k % employees.size()];
      looks[members[k]].Employee = employee;
      TPayrollEntryFound& one = found[looking[members[k]]];
      one.Employee = employee;
      one.Now = PayOf(employee, month);
    }
  }
}

}  // namespace

std::vector<TPayrollEntryFound> MatchPayrollEntries(const std::vector<const TBookItem*>& entries,
                                                    const TPayrollBookingKeys& keys, const TPayroll& payroll,
                                                    const TPayrollReceipts& receipts) {
  const bool contributions = keys.Account == BookAccount::OtherExpenses;
  const TBookingTitles titles(keys, payroll);
  const auto given = [&titles](const QString& title) { return titles.Given(title); };
  const QString typed = ComparedText(keys.TypedTitle);
  std::vector<TPayrollEntryFound> found;
  std::vector<TBookingLookAlike> looks;
  std::vector<std::size_t> looking;
  // Of the look-alikes, those whose booking's kept fact names its entry of
  // the list.
  std::vector<bool> kept;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TBookItem* entry = entries[i];
    if (entry == nullptr || entry->Deleted || static_cast<std::uint32_t>(entry->Account) != keys.Account) {
      found.push_back({});
      continue;
    }
    const TEntryTexts texts = ReadEntryTexts(*entry, receipts);
    // What the booking kept when it wrote the entry says which booking it
    // is, whatever the entry's texts, date and amount are now.
    if (const std::optional<TPayrollBookedFact> fact = ReadPayrollBookedFact(*entry);
        fact && (fact->Kind == TPayrollBookingKind::EmployerContributions) == contributions) {
      if (fact->Month != keys.Month) {
        found.push_back({});
        continue;
      }
      const bool ofEmployee = fact->Kind == TPayrollBookingKind::EmployeeSalaries;
      const TEmployee* listed = ofEmployee ? titles.Listed(fact->Employee) : nullptr;
      // One deleted from the list since is read by her title, as before.
      if (!ofEmployee || listed != nullptr) {
        looks.push_back({entry, true, listed, texts.Title});
        looking.push_back(i);
        kept.push_back(true);
        found.push_back({TPayrollEntryMatch::Booked, listed != nullptr ? PayOf(listed, keys.Month) : keys.Now, listed});
        continue;
      }
    }
    const TEntryReading reading = ReadEntryFor(texts, keys.Month, contributions, given);
    const bool underTyped = !typed.isEmpty() && reading.Title == typed;
    const TEmployee* employee = titles.Employee(reading.Title);
    const std::optional<TBookingLookAlike> look = LookAlike(*entry, texts, reading, typed, employee);
    if (look) {
      looks.push_back(*look);
      looking.push_back(i);
      kept.push_back(false);
    }
    const TPayrollEntryFound booked{TPayrollEntryMatch::Booked, titles.Now(reading.Title), employee};
    switch (reading.Kind) {
    case TEntryReading::Another:
      found.push_back({});
      break;
    case TEntryReading::Wording:
      found.push_back(booked);
      break;
    case TEntryReading::TitledSpelled:
      found.push_back({TPayrollEntryMatch::ApartSpelled, {}, employee});
      break;
    case TEntryReading::TitledOtherDocument:
      found.push_back({TPayrollEntryMatch::ApartDocument, {}, employee});
      break;
    case TEntryReading::Unlisted:
    case TEntryReading::UnlistedSpelled:
      // A name nobody of the list has, nor any name her pay was booked
      // under: a shared first or last name shows nothing.
      found.push_back({TPayrollEntryMatch::ApartUnlisted, {}});
      break;
    case TEntryReading::OwnDocument:
      found.push_back(look ? booked : TPayrollEntryFound{TPayrollEntryMatch::OwnEntry, {}});
      break;
    case TEntryReading::SpelledDocument:
      if (underTyped)
        found.push_back({TPayrollEntryMatch::ApartSpelled, {}});
      else
        found.push_back({reading.OfColumn ? TPayrollEntryMatch::OwnEntry : TPayrollEntryMatch::None, {}});
      break;
    case TEntryReading::TitlePeriod:
      found.push_back(underTyped ? TPayrollEntryFound{TPayrollEntryMatch::ApartSpelled, {}} : TPayrollEntryFound{});
      break;
    case TEntryReading::NoDocument:
    case TEntryReading::OtherDocument:
      // Nothing says which month: named beside the booking in the book
      // month booked into, never taken.
      found.push_back(underTyped && DatedIn(*entry, keys.BookedInto) ? TPayrollEntryFound{TPayrollEntryMatch::Apart, {}}
                                                                     : TPayrollEntryFound{});
      break;
    }
  }
  PairWrittenByOrder(looks, kept, titles, keys.Month, found, looking);
  // A look-alike the program cannot show it wrote is taken only where
  // nothing speaks against it (OwnLookAlikes); otherwise it may have been
  // typed by hand.
  // The first of its booking's look-alikes the program cannot show it
  // wrote is probably the booking's (ApartProbable), with what the payroll
  // gives its booking now beside it; a guess ticks nothing.
  const std::vector<TLookAlikeVerdict> verdicts = OwnLookAlikes(looks, keys.Month);
  for (std::size_t at = 0; at < looks.size(); ++at) {
    TPayrollEntryFound& one = found[looking[at]];
    if (verdicts[at] == TLookAlikeVerdict::Own) continue;
    one.Match = verdicts[at] == TLookAlikeVerdict::Probable ? TPayrollEntryMatch::ApartProbable
                                                            : TPayrollEntryMatch::ApartTyped;
    one.Apart = verdicts[at];
  }
  return found;
}

TPayrollRebooking PayrollRebooking(const std::vector<TPayrollEntryFound>& found, const TPayroll& payroll,
                                   const TPayrollMonth& month) {
  TPayrollRebooking rebooking;
  // The entries taken, and every entry in the booking's wording the book
  // holds beside them (the look-alikes named apart stay unless ticked):
  // what the book holds of each booking.
  int totals = 0;
  int totalsHeld = 0;
  std::map<const TEmployee*, int> entries;
  std::map<const TEmployee*, int> held;
  for (const TPayrollEntryFound& one : found) {
    const bool taken = one.Match == TPayrollEntryMatch::Booked;
    if (!taken && one.Match != TPayrollEntryMatch::ApartTyped && one.Match != TPayrollEntryMatch::ApartProbable)
      continue;
    if (one.Employee != nullptr) {
      ++held[one.Employee];
      if (taken) ++entries[one.Employee];
    } else {
      ++totalsHeld;
      if (taken) ++totals;
    }
  }
  int most = 0;
  rebooking.ByEmployee = totals == 0 && !entries.empty();
  if (!rebooking.ByEmployee) {
    for (const auto& [employee, count] : held) most = std::max(most, count);
    rebooking.Times = rebooking.FewestTimes = totalsHeld + most + 1;
    return rebooking;
  }
  int fewest = 0;
  for (const TEmployeeSalaryBooking& salary : EmployeeSalaryBookings(payroll, month.Month, month.Year)) {
    if (!entries.contains(salary.Employee)) rebooking.First.push_back(salary);
    const auto hers = held.find(salary.Employee);
    const int count = totalsHeld + (hers != held.end() ? hers->second : 0);
    if (count == 0) continue;
    most = std::max(most, count);
    fewest = fewest == 0 ? count : std::min(fewest, count);
  }
  rebooking.Times = most + 1;
  rebooking.FewestTimes = fewest + 1;
  return rebooking;
}

}  // namespace Zkdataspace
