#include "gui/ledger/BookItemsBookings.h"

#include "app/ClientCalls.h"
#include "foundation/DateTime.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "foundation/NumberingTemplates.h"
#include "foundation/StrUtils.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/BookDepreciationWnd.h"
#include "gui/ledger/BookItemsFrame.h"
#include "gui/ledger/BookPayrollWnd.h"
#include "gui/ledger/BookingTexts.h"
#include "gui/ledger/PayrollRebookWnd.h"
#include "ledger/BasicDocument.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/DepreciationEntries.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/FixedAsset.h"
#include "ledger/InternalReceipt.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/Payroll.h"
#include "ledger/PayrollEntries.h"
#include "ledger/VatRecord.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

using Zkdataspace::TBookItem;

namespace {

namespace Account = Zkdataspace::BookAccount;
constexpr std::uint32_t ReceiptKind = Zkdataspace::DocumentKind::InternalPurchase;

// The booking's year and month: the book's year and the month shown.
struct TLedgerMonth {
  int Year = 0;
  int Month = 0;
};

bool LedgerMonthOf(const TBookItemsFrame& frame, TLedgerMonth& period)
{
  const Zkdataspace::TBook* book = frame.Book();
  const Zkdataspace::TBookMonth* month = frame.Month();
  if (book == nullptr || month == nullptr || frame.Items() == nullptr) return false;
  period.Year = book->Year;
  period.Month = month->MonthNo;
  return period.Month >= 1 && period.Month <= 12;
}

// Stores a booked internal receipt for an entry of the date (its issue and
// operation date), title and amount, numbered by the template of internal receipts; its number.
QString InsertReceipt(TDateTime date, const QString& title, Currency amount)
{
  const TSeqNoTemplate* numbering = Settings()->SeqNoTemplates().FindByType(ReceiptKind);
  const QString number =
      ClientCalls::GetNextTemplateSeqNo(ReceiptKind, date, numbering != nullptr ? numbering->Prefix() : QString(),
                                        numbering != nullptr ? numbering->Suffix() : QString(),
                                        numbering != nullptr ? static_cast<std::int32_t>(numbering->Padding()) : 0);
  Zkdataspace::TInternalReceipt receipt;
  receipt.DocumentData->DocumentType = ReceiptKind;
  receipt.DocumentData->IssueDate = date;
  // The operation is the booked one, not the day the receipt was made.
  receipt.ReceiptData->TransactionDate = date;
  receipt.DocumentData->SeqNo = number;
  receipt.DocumentData->BookItem = Zkdataspace::TBasicDocumentData::Booked;
  receipt.ReceiptData->Title = title;
  receipt.ReceiptData->Amount = amount;
  receipt.Insert(nullptr, nullptr);
  return number;
}

struct TBooking {
  TDateTime Date = 0;
  QString Description;
  // The document number when no receipt is made.
  QString Document;
  Currency Amount;
  std::uint32_t Account = 0;
  bool Receipt = false;
  // The VAT dates follow the event date.
  bool VatDates = false;
  // Written by the payroll booking: the entry keeps the title it gave and
  // what it booked.
  bool Payroll = false;
  Zkdataspace::TPayrollBookedFact Fact;
  // The employee whose salary it books; null for a total or the
  // contributions.
  const Zkdataspace::TEmployee* Employee = nullptr;
};

// Appends the booking's entry (with its receipt when asked for) to the
// frame's entries and shows it as a row (the frame then saves the book and
// offers the date sort where it breaks the month's order); given a month's
// list of the book (the place of the entry it replaces, in the order of
// dates), puts it there at the index, to be stored with the book, the book
// renumbered and the rows shown anew.
void AddEntry(TBookItemsFrame& frame, const TBooking& booking, Zkdataspace::TBookItemsList* list = nullptr,
              int index = 0)
{
  const QString number =
      booking.Receipt ? InsertReceipt(booking.Date, booking.Description, booking.Amount) : booking.Document;
  TBookItem* entry = list != nullptr
                         ? list->InsertNewItem(static_cast<unsigned>(std::clamp(index, 0, list->GetCount())))
                         : frame.Items()->AddNewItem();
  entry->EventDate = booking.Date;
  entry->EventDescription = booking.Description;
  entry->DocumentSeqNo = number;
  entry->Amount = booking.Amount;
  entry->Account = booking.Account;
  entry->UndefinedCustomer = true;
  if (booking.Payroll) {
    entry->PayrollTitle = booking.Description;
    entry->PayrollBooked = Zkdataspace::PayrollBookedFactText(booking.Fact);
  }
  if (Zkdataspace::TVatRecord* vat = entry->VatRecord) {
    vat->NoVatSettlement = true;
    if (booking.VatDates) {
      vat->VatDate = booking.Date;
      vat->InvoiceDate = booking.Date;
      vat->SaleDate = booking.Date;
      vat->ReceptionDate = booking.Date;
    }
  }
  if (list == nullptr) {
    frame.AddObject(entry);
    return;
  }
  entry->Inserted = true;
  if (Zkdataspace::TBook* book = frame.Book(); book != nullptr && book->Months != nullptr)
    book->Months->RenumberAllPositions();
  frame.RefreshRows();
}

// The salaries of the source month as bookings of the given kind, one per
// employee with a non-zero pay in it, in the payroll's order.
std::vector<TBooking> EmployeeSalaries(const Zkdataspace::TPayroll& payroll, int month, int year, TBooking booking)
{
  std::vector<TBooking> salaries;
  for (const Zkdataspace::TEmployeeSalaryBooking& salary : Zkdataspace::EmployeeSalaryBookings(payroll, month, year)) {
    booking.Amount = salary.Amount;
    booking.Description = salary.Title;
    booking.Employee = salary.Employee;
    booking.Fact.Employee = salary.Employee->Id;
    salaries.push_back(booking);
  }
  return salaries;
}

// An entry of the book that holds a payroll booking, and the list of the
// month it stands in.
struct TBookedEntry {
  TBookItem* Entry = nullptr;
  Zkdataspace::TBookItemsList* List = nullptr;
  const Zkdataspace::TBookMonth* Month = nullptr;  // null for the frame's list outside the book's months
  // Booked (replacing takes it out) or named apart and left by replacing,
  // and for one booked what the payroll gives its booking now and whose
  // salary it books.
  Zkdataspace::TPayrollEntryFound Found = {};
  // Ticked in the question: "Zastąp" takes it out.
  bool Chosen = false;
  bool Taken() const { return Found.Match == Zkdataspace::TPayrollEntryMatch::Booked; }
};

// The entries of the book, not deleted, that hold a booking of the source
// month already or are named apart (Zkdataspace::MatchPayrollEntries); and
// in `unlisted` those of the other column that hold the month's pay of
// someone nobody on the list is now (Zkdataspace::MatchUnlistedInOtherColumn).
std::vector<TBookedEntry> BookedBefore(const TBookItemsFrame& frame, const Zkdataspace::TPayrollBookingKeys& keys,
                                       const Zkdataspace::TPayroll& payroll, std::vector<const TBookItem*>& unlisted)
{
  std::vector<TBookedEntry> lists;
  if (const Zkdataspace::TBook* book = frame.Book(); book != nullptr && book->Months != nullptr) {
    for (int m = 0; m < book->Months->GetCount(); ++m) {
      const Zkdataspace::TBookMonth* month = book->Months->GetItem(m);
      if (month != nullptr && !month->Deleted && month->Items != nullptr) lists.push_back({nullptr, month->Items, month});
    }
  }
  // The month shown holds the entries added since the book was read.
  if (std::none_of(lists.begin(), lists.end(), [&frame](const TBookedEntry& at) { return at.List == frame.Items(); }))
    lists.push_back({nullptr, frame.Items(), frame.Month()});
  std::vector<TBookedEntry> all;
  std::vector<const TBookItem*> entries;
  for (const TBookedEntry& at : lists) {
    for (int i = 0; i < at.List->GetCount(); ++i) {
      TBookItem* entry = at.List->GetItem(i);
      if (entry == nullptr) continue;
      all.push_back({entry, at.List, at.Month});
      entries.push_back(entry);
    }
  }
  const Zkdataspace::TPayrollReceipts receipts = Zkdataspace::TPayrollReceipts::Stored();
  const std::vector<Zkdataspace::TPayrollEntryFound> matches =
      Zkdataspace::MatchPayrollEntries(entries, keys, payroll, receipts);
  const std::vector<bool> otherColumn = Zkdataspace::MatchUnlistedInOtherColumn(entries, keys, payroll, receipts);
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (otherColumn[i]) unlisted.push_back(entries[i]);
  std::vector<TBookedEntry> found;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (matches[i].Match == Zkdataspace::TPayrollEntryMatch::None) continue;
    all[i].Found = matches[i];
    found.push_back(all[i]);
  }
  return found;
}

// The entries as the bookings' messages list them, one a line
// ("31.03.2019: PK 5/2019 – Amortyzacja laptopa, 100,00 zł"), every one of
// them: a long list scrolls in its box.
QString EntryLines(const std::vector<const TBookItem*>& entries)
{
  QStringList lines;
  for (const TBookItem* entry : entries) {
    lines << LngTextWithArgs(
        "BOOKPAYROLLMESSAGES", "AlreadyBookedLine",
        {DateToScreenStr(entry->EventDate),
         BookingTexts::EntryName(entry->DocumentSeqNo.AsString(), entry->EventDescription.AsString()),
         MoneyText(static_cast<Currency>(entry->Amount))});
  }
  return lines.join(u'\n');
}

// What to do with a month the book holds already.
enum class TBookedAnswer { Nothing, Again, Replace };

// Whether the entry stands in an open month, where it may be deleted (the
// frame's own list is one).
bool InOpenMonth(const TBookedEntry& at)
{
  return at.Month == nullptr || static_cast<std::uint32_t>(at.Month->Status) == Zkdataspace::MonthStatus::Open;
}

// The closed months the entries to take out stand in, by name ("styczeń
// 2019"), each once, in the order met.
QStringList ClosedMonthNames(const std::vector<TBookedEntry>& entries)
{
  QStringList names;
  for (const TBookedEntry& at : entries) {
    if ((!at.Taken() && at.Found.Match != Zkdataspace::TPayrollEntryMatch::ApartProbable) || InOpenMonth(at)) continue;
    const QString name = DateToDisplayStr(at.Entry->EventDate, true);
    if (!names.contains(name)) names << name;
  }
  return names;
}

QString PayrollText(const char* key, const QStringList& args = {})
{
  return LngTextWithArgs("BOOKPAYROLLMESSAGES", key, args);
}

// What a booking of a payroll month asks about the entries found: the
// month, the column, its document and typed title, what the payroll gives
// now, what booking again adds to the entries taken, whether they hold
// just what the payroll gives now, once, and the other column's entries of
// someone nobody on the list is now.
struct TBookedQuestion {
  bool Contributions = false;
  int Month = 0;
  int Year = 0;
  QString Document;
  QString TypedTitle;
  Currency Now;
  Zkdataspace::TPayrollRebooking Rebooking;
  bool Same = false;
  std::vector<const TBookItem*> Unlisted;
  // The page the booking writes into: entries of other pages are named
  // with theirs. Its entries, the new ones among them.
  const Zkdataspace::TBookMonth* Page = nullptr;
  const Zkdataspace::TBookItemsList* PageItems = nullptr;
  int BookYear = 0;
  int BookMonth = 0;
  // What the booking writes: each employee's salary, or the one entry.
  std::vector<TBooking> Bookings;
  bool Individual = false;
};

// "dwa razy", "trzy razy", ...: how many times the month stands in the book
// once booked again.
QString TimesInBook(int times)
{
  const QStringList words = VRT_LngStrW("BOOKPAYROLLMESSAGES", "TimesInBook").split(u';');
  if (times >= 2 && times - 2 < words.size()) return words.at(times - 2);
  return PayrollText("ManyTimesInBook", {QString::number(times)});
}

// What "Tak" does beside the entries taken: books them a second (third...)
// time, each employee's salary once more than the book holds it where their
// counts differ; where the book shows whose salaries it holds, also the
// salaries it does not hold yet the first time, or only those; where it
// does not (a total, the contributions), the month's booking once more,
// whoever's pay the entries before held.
QString YesDoes(const TBookedQuestion& question)
{
  const Zkdataspace::TPayrollRebooking& rebooking = question.Rebooking;
  if (rebooking.ByEmployee && rebooking.Times < 2) return PayrollText("YesBooksFirstOnly");
  const QString times = TimesInBook(rebooking.Times);
  if (!rebooking.ByEmployee) return PayrollText(question.Same ? "YesBooksAgain" : "YesBooksMonthAgain", {times});
  const bool even = rebooking.FewestTimes == rebooking.Times;
  if (rebooking.First.empty()) return PayrollText(even ? "YesBooksAgain" : "YesBooksEachAgain", {times});
  return PayrollText(even ? "YesBooksAgainAndFirst" : "YesBooksEachAgainAndFirst", {times});
}

// Where "Tak" leaves the user's own lines of the month's document (under
// a title the booking does not give) beside the new entries: says so, with
// their sum; none, nothing.
QStringList YesLeavesOwnLines(const std::vector<TBookedEntry>& found, const TBookedQuestion& question)
{
  Currency held;
  bool any = false;
  for (const TBookedEntry& at : found)
    if (at.Found.Match == Zkdataspace::TPayrollEntryMatch::OwnEntry) {
      held += static_cast<Currency>(at.Entry->Amount);
      any = true;
    }
  if (!any) return {};
  return {PayrollText("YesLeavesOwnLines",
                      {question.Document, MoneyText(held),
                       PayrollText(question.Contributions ? "ContributionsPart" : "SalariesPart")})};
}

// The month's salaries the book holds no entry of, by employee, one a line
// ("Nowak Ewa: 2 000,00 zł"), under their heading; none, nothing.
QStringList FirstBookedLines(const TBookedQuestion& question)
{
  if (question.Rebooking.First.empty()) return {};
  QStringList lines{PayrollText("NotBookedYet", {BookingTexts::PeriodText(question.Month, question.Year)})};
  for (const Zkdataspace::TEmployeeSalaryBooking& salary : question.Rebooking.First)
    lines << PayrollText("NotBookedYetLine", {salary.Employee->GetFullName(), MoneyText(salary.Amount)});
  return lines;
}

// An employee's salary as the question names it: her name, and where
// another entry of the list paid in the month goes by the same name (two
// contracts of one person), what the list gives this one, so that each
// contract is named apart.
QString SalaryName(const Zkdataspace::TEmployee* employee, const TBookedQuestion& question)
{
  const QString name = employee->GetFullName();
  Currency amount;
  bool shared = false;
  for (const TBooking& salary : question.Bookings) {
    if (salary.Employee == employee)
      amount = salary.Amount;
    else if (salary.Employee != nullptr && ComparedText(salary.Employee->GetFullName()) == ComparedText(name))
      shared = true;
  }
  return shared ? PayrollText("ContractName", {name, MoneyText(amount)}) : name;
}

// A page of the book by name ("maj 2018"): the month's, or without one
// the page booked into.
QString PageName(const Zkdataspace::TBookMonth* month, const TBookedQuestion& question)
{
  const int number = month != nullptr ? static_cast<int>(static_cast<std::uint32_t>(month->MonthNo)) : question.BookMonth;
  return DateToDisplayStr(EncodeDate(question.BookYear, number, 1), true);
}

// The entry's line in the question, with the page it stands on where that
// is another than the one booked into.
QString QuestionLine(const TBookedEntry& at, const TBookedQuestion& question)
{
  QString line = EntryLines({at.Entry});
  if (at.Month != nullptr && question.Page != nullptr && at.Month != question.Page) {
    const QString page = PageName(at.Month, question);
    line = LngTextWithArgs(
        "BOOKPAYROLLMESSAGES", "AlreadyBookedLineOnPage",
        {DateToScreenStr(at.Entry->EventDate),
         BookingTexts::EntryName(at.Entry->DocumentSeqNo.AsString(), at.Entry->EventDescription.AsString()),
         MoneyText(static_cast<Currency>(at.Entry->Amount)), page});
  }
  // One probably the booking's: beside it what the payroll gives now.
  if (at.Found.Match == Zkdataspace::TPayrollEntryMatch::ApartProbable)
    line = PayrollText("ProbableLine", {line, MoneyText(at.Found.Now)});
  return line;
}

// The headings of the entries named apart, in the order they are listed:
// what each group may be and that "Zastąp" takes only those ticked.
struct TApartGroup {
  Zkdataspace::TPayrollEntryMatch Match;
  const char* Heading;
  QString Argument;
  // What the heading says of the tick boxes, where there are any.
  const char* Unticked = "UntickedClause";
};

// The group's heading: in the window with tick boxes it says they are not
// ticked and "Zastąp" takes only those ticked; the short question has
// neither.
QString GroupHeading(const TApartGroup& group, bool ticks)
{
  return PayrollText(group.Heading, {group.Argument, ticks ? PayrollText(group.Unticked) : QString()});
}

std::vector<TApartGroup> ApartGroups(const TBookedQuestion& question)
{
  using Zkdataspace::TPayrollEntryMatch;
  return {
      {TPayrollEntryMatch::ApartProbable, "ApartProbableEntries", question.Document, "UntickedSoClause"},
      {TPayrollEntryMatch::ApartTyped, "ApartTypedEntries", question.Document},
      {TPayrollEntryMatch::OwnEntry, "OwnEntries", question.Document},
      {TPayrollEntryMatch::Apart, "ApartEntries", question.TypedTitle.trimmed()},
      {TPayrollEntryMatch::ApartSpelled, "ApartSpelledEntries", question.Document, "UntickedSoClause"},
      {TPayrollEntryMatch::ApartDocument, "ApartDocumentEntries", question.Document},
      {TPayrollEntryMatch::ApartUnlisted, "ApartUnlistedEntries",
       Zkdataspace::PayrollEmployeeSalaryTitle(QString(QChar(0x2026)), question.Month, question.Year),
       "UntickedUnlistedClause"},
  };
}

// Where the other column holds the month's pay of someone nobody on the
// list is now: those entries, and what replacing this column would leave
// if one of them is a former employee's (her share taken out of this
// column, her entry left in the other).
QStringList OtherColumnLines(const TBookedQuestion& question)
{
  if (question.Unlisted.empty()) return {};
  return {PayrollText(question.Contributions ? "UnlistedSalariesStay" : "UnlistedContributionsStay",
                      {BookingTexts::PeriodText(question.Month, question.Year)}),
          EntryLines(question.Unlisted),
          PayrollText(question.Contributions ? "UnlistedReplaceLeavesSalaries" : "UnlistedReplaceLeavesContributions")};
}

// What "Zastąp" books in place of the entries chosen. A total or the
// contributions: the one entry, whatever stays. Each employee's salary:
// hers where an entry of hers is chosen, everyone's where an entry that
// may hold anyone's is chosen (a total, an entry named apart without an
// employee's title; not one of a name nobody on the list has), and hers
// the first time where the book holds no entry of the program's own of her
// month nor a total it wrote; never hers beside an entry of the program's
// own of her month left unticked: it stays, and is not booked again.
std::vector<TBooking> ReplacementBookings(const std::vector<TBookedEntry>& found, const TBookedQuestion& question)
{
  if (!question.Individual) return question.Bookings;
  bool wholeChosen = false;
  bool totalStays = false;
  for (const TBookedEntry& at : found) {
    if (at.Found.Employee != nullptr || at.Found.Match == Zkdataspace::TPayrollEntryMatch::ApartUnlisted) continue;
    wholeChosen = wholeChosen || at.Chosen;
    totalStays = totalStays || (at.Taken() && !at.Chosen);
  }
  std::vector<TBooking> anew;
  for (const TBooking& salary : question.Bookings) {
    bool chosen = false;
    bool own = false;
    bool ownStays = false;
    for (const TBookedEntry& at : found) {
      if (at.Found.Employee != salary.Employee) continue;
      chosen = chosen || at.Chosen;
      own = own || at.Taken();
      ownStays = ownStays || (at.Taken() && !at.Chosen);
    }
    if (!ownStays && (chosen || wholeChosen || (!own && !totalStays))) anew.push_back(salary);
  }
  return anew;
}

// Whether the entry holds the booking in its wording: taken, or a
// look-alike named apart that the question may show probably the
// booking's or a copy of it. Each stands in the book as the booking does.
bool InBookingsWording(const TBookedEntry& at)
{
  using Zkdataspace::TPayrollEntryMatch;
  return at.Taken() || at.Found.Match == TPayrollEntryMatch::ApartTyped ||
         at.Found.Match == TPayrollEntryMatch::ApartProbable;
}

// The entries a new entry of "Zastąp" takes the place of: of a total or
// the contributions, every entry ticked; of an employee's salary, hers and
// those ticked that may hold anyone's (not one of a name nobody on the
// list has).
std::vector<const TBookedEntry*> ReplacedBy(const std::vector<TBookedEntry>& found, const TBooking& booking,
                                            bool individual)
{
  std::vector<const TBookedEntry*> replaced;
  for (const TBookedEntry& at : found) {
    if (!at.Chosen) continue;
    if (individual && at.Found.Employee != booking.Employee &&
        (at.Found.Employee != nullptr || at.Found.Match == Zkdataspace::TPayrollEntryMatch::ApartUnlisted))
      continue;
    replaced.push_back(&at);
  }
  return replaced;
}

// Where "Zastąp" puts a new entry: in the place of the first of the
// entries it takes out in its stead, on their page and at its date, where
// they all stand on one page; otherwise (Scattered), and where it takes out
// nothing in its stead (a salary booked the first time), on the page
// booked into (List null) at the booking's date.
struct TReplacePlace {
  Zkdataspace::TBookItemsList* List = nullptr;
  const Zkdataspace::TBookMonth* Month = nullptr;
  TDateTime Date = 0;
  int Index = 0;
  bool Scattered = false;
};

TReplacePlace PlaceOf(const std::vector<TBookedEntry>& found, const TBooking& booking, bool individual)
{
  const std::vector<const TBookedEntry*> replaced = ReplacedBy(found, booking, individual);
  TReplacePlace place;
  place.Date = booking.Date;
  if (replaced.empty()) return place;
  const TBookedEntry& first = *replaced.front();
  if (std::any_of(replaced.begin(), replaced.end(), [&first](const TBookedEntry* at) { return at->List != first.List; })) {
    place.Scattered = true;
    return place;
  }
  place.List = first.List;
  place.Month = first.Month;
  place.Date = static_cast<TDateTime>(first.Entry->EventDate);
  // Its index once the entries chosen have left: one not stored yet leaves
  // the list at once (a stored one stays in it, marked deleted).
  const int at = first.List->IndexOfItem(first.Entry);
  for (int i = 0; i < at; ++i) {
    const TBookItem* entry = first.List->GetItem(i);
    const bool leaves = entry != nullptr && entry->Inserted &&
                        std::any_of(found.begin(), found.end(), [entry](const TBookedEntry& chosen) {
                          return chosen.Chosen && chosen.Entry == entry;
                        });
    if (!leaves) ++place.Index;
  }
  return place;
}

// The page list a place stands for: the page booked into for none.
const Zkdataspace::TBookItemsList* PlaceList(const TReplacePlace& place, const TBookedQuestion& question)
{
  return place.List != nullptr ? place.List : question.PageItems;
}

// What a page will hold of the month booked in the booking's column once
// "Zastąp" took out the entries ticked and wrote the new ones put on it:
// the month's lines listed in the question that stay on it and the new
// ones. Lines of other months standing on the page are not the month's,
// and lines on other pages are not the page's.
Currency PageHoldsAfterReplacing(const std::vector<TBookedEntry>& found, const Zkdataspace::TBookItemsList* page,
                                 Currency added)
{
  Currency held = added;
  for (const TBookedEntry& at : found)
    if (page != nullptr && at.List == page && !at.Chosen && !at.Entry->Deleted)
      held += static_cast<Currency>(at.Entry->Amount);
  return held;
}

// Where a new entry cannot stand in the place of the entries it replaces
// (they stand on several pages): where it goes, and what each page gains
// or loses in the column, in the order of the pages.
QStringList ScatteredLines(const std::vector<TBookedEntry>& found, const TBookedQuestion& question,
                           const std::vector<TBooking>& anew, const std::vector<TReplacePlace>& places)
{
  if (std::none_of(places.begin(), places.end(), [](const TReplacePlace& place) { return place.Scattered; }))
    return {};
  // Each page's change by its month number, with its name.
  std::map<int, std::pair<QString, Currency>> pages;
  const auto page = [&question, &pages](const Zkdataspace::TBookMonth* month) -> Currency& {
    const int number = month != nullptr ? static_cast<int>(static_cast<std::uint32_t>(month->MonthNo)) : question.BookMonth;
    auto& held = pages[number];
    held.first = PageName(month, question);
    return held.second;
  };
  for (const TBookedEntry& at : found)
    if (at.Chosen) page(at.Month) -= static_cast<Currency>(at.Entry->Amount);
  for (std::size_t i = 0; i < anew.size(); ++i)
    page(places[i].List != nullptr ? places[i].Month : question.Page) += anew[i].Amount;
  QStringList changes;
  for (const auto& [number, change] : pages) {
    if (change.second.IsZero()) continue;
    const bool loses = change.second < Currency();
    changes << PayrollText(loses ? "ReplacePageLoses" : "ReplacePageGains",
                           {change.first, MoneyText(loses ? -change.second : change.second)});
  }
  return {PayrollText("ReplaceScattered", {PageName(question.Page, question),
                                           DateToScreenStr(anew.front().Date),
                                           question.Contributions ? QStringLiteral("13") : QStringLiteral("12"),
                                           changes.join(QStringLiteral("; "))})};
}

// The program's own and probable entries left unticked beside a new entry
// of "Zastąp" that hold its booking (an employee's salary: hers or a
// total), in words with how many times the booking then stands in the
// book: each entry in its wording that stays and the new one.
QStringList StayBesideLines(const std::vector<TBookedEntry>& found, const TBookedQuestion& question,
                            const TBooking& booking)
{
  int totals = 0;
  std::map<const Zkdataspace::TEmployee*, int> employees;
  QStringList lines;
  bool probable = false;
  for (const TBookedEntry& at : found) {
    if (at.Chosen || !InBookingsWording(at)) continue;
    const Zkdataspace::TEmployee* employee = at.Found.Employee;
    if (booking.Employee != nullptr && employee != nullptr && employee != booking.Employee) continue;
    (employee != nullptr ? employees[employee] : totals) += 1;
    if (!at.Taken() && at.Found.Match != Zkdataspace::TPayrollEntryMatch::ApartProbable) continue;
    probable = probable || !at.Taken();
    lines << QuestionLine(at, question);
  }
  if (lines.isEmpty()) return {};
  int most = 0;
  for (const auto& [employee, count] : employees) most = std::max(most, count);
  const QString times = TimesInBook(totals + most + 1);
  if (booking.Employee == nullptr)
    return QStringList{PayrollText(probable ? "ReplaceLeavesProbable" : "ReplaceLeavesOwn", {times})} + lines;
  return QStringList{PayrollText(probable ? "ReplaceLeavesProbableOf" : "ReplaceLeavesOwnOf",
                                 {SalaryName(booking.Employee, question), times})} +
         lines;
}

// What "Zastąp" does with the entries as they are ticked: what it books in
// their place, which of the program's own entries it leaves (each
// employee's salary is then not booked again; a total or the contributions
// stand beside the new entry, the month booked more than once), how many
// times a booking it writes then stands in the book where its own or
// probable entry stays beside it, and what the pages the new entries go to
// hold against what the payroll gives; where the entries it replaces stand
// on several pages, which page gains and which loses.
QString ReplaceNote(const std::vector<TBookedEntry>& found, const TBookedQuestion& question)
{
  if (std::none_of(found.begin(), found.end(), [](const TBookedEntry& at) { return at.Chosen; }))
    return PayrollText("ReplaceNothingTicked");
  const std::vector<TBooking> anew = ReplacementBookings(found, question);
  std::vector<TReplacePlace> places;
  for (const TBooking& booking : anew) places.push_back(PlaceOf(found, booking, question.Individual));
  QStringList kept;
  for (const TBookedEntry& at : found) {
    if (at.Chosen || !at.Taken() || !question.Individual || at.Found.Employee == nullptr) continue;
    if (const QString name = SalaryName(at.Found.Employee, question); !kept.contains(name)) kept << name;
  }
  QStringList parts;
  if (!question.Individual) {
    parts << PayrollText("ReplaceBooksOne", {MoneyText(question.Now)});
  } else if (anew.empty()) {
    parts << PayrollText("ReplaceBooksNothing");
  } else {
    QStringList salaries;
    for (const TBooking& salary : anew)
      salaries << PayrollText("NotBookedYetLine", {salary.Employee->GetFullName(), MoneyText(salary.Amount)});
    parts << PayrollText("ReplaceBooksSalaries", {salaries.join(QStringLiteral("; "))});
  }
  if (!kept.isEmpty()) parts << PayrollText("ReplaceKeepsSalaries", {kept.join(QStringLiteral(", "))});
  for (const TBooking& booking : anew) parts << StayBesideLines(found, question, booking);
  parts << ScatteredLines(found, question, anew, places);
  // Each page a new entry goes to (the page booked into where none does),
  // in the order of the entries.
  std::vector<const Zkdataspace::TBookItemsList*> pages;
  std::vector<const Zkdataspace::TBookMonth*> months;
  for (const TReplacePlace& place : places)
    if (std::find(pages.begin(), pages.end(), PlaceList(place, question)) == pages.end()) {
      pages.push_back(PlaceList(place, question));
      months.push_back(place.List != nullptr ? place.Month : question.Page);
    }
  if (pages.empty()) {
    pages.push_back(question.PageItems);
    months.push_back(question.Page);
  }
  for (std::size_t p = 0; p < pages.size(); ++p) {
    Currency added;
    for (std::size_t i = 0; i < anew.size(); ++i)
      if (PlaceList(places[i], question) == pages[p]) added += anew[i].Amount;
    parts << PayrollText(question.Contributions ? "ReplaceHoldsContributions" : "ReplaceHoldsSalaries",
                         {PageName(months[p], question), MoneyText(PageHoldsAfterReplacing(found, pages[p], added)),
                          BookingTexts::PeriodText(question.Month, question.Year), MoneyText(question.Now)});
  }
  return parts.join(u'\n');
}

// The short question, Yes or No: the entries taken hold just what the
// booking would write (nothing to replace; those named apart are listed
// after them), or one of them stands in a closed month, where nothing can
// be replaced.
TBookedAnswer AskYesNo(const std::vector<TBookedEntry>& found, const TBookedQuestion& question, bool same)
{
  QStringList parts;
  parts << PayrollText(question.Contributions ? "AlreadyBookedContributions" : "AlreadyBookedSalaries",
                       {BookingTexts::PeriodText(question.Month, question.Year)});
  for (const TBookedEntry& at : found)
    if (at.Taken()) parts << QuestionLine(at, question);
  parts << FirstBookedLines(question);
  if (same) parts << PayrollText("SameAmounts");
  for (const TApartGroup& group : ApartGroups(question)) {
    QStringList lines;
    for (const TBookedEntry& at : found)
      if (at.Found.Match == group.Match) lines << QuestionLine(at, question);
    if (!lines.isEmpty()) parts << GroupHeading(group, false) << lines;
  }
  if (same) {
    parts << PayrollText("BookAgainPrompt", {YesDoes(question)}) << YesLeavesOwnLines(found, question);
  } else {
    const QStringList closed = ClosedMonthNames(found);
    parts << OtherColumnLines(question) << PayrollText("NowAmount", {MoneyText(question.Now)})
          << PayrollText("BookAgainPrompt", {YesDoes(question)}) << YesLeavesOwnLines(found, question)
          << PayrollText(closed.size() == 1 ? "ClosedMonthNoReplace" : "ClosedMonthsNoReplace",
                         {closed.join(QStringLiteral(", "))});
  }
  return MsgBox(parts.join(u'\n'), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES ? TBookedAnswer::Again
                                                                                       : TBookedAnswer::Nothing;
}

// Says which entries hold the booking of the source month already (those
// the program can show it wrote) and, where they are the employees' own,
// which employees' salaries of the month the book does not hold yet; then
// the entries that may be the month's but that the program cannot show it
// wrote, each group under what it may be: the booking's wording it may not
// have written (typed by hand: an exact copy, another month's entry on this
// page), its document under a title no booking gives, the typed title with
// nothing of the month, the month otherwise spelled, a title the booking
// gives with a document it does not write, an employee's title of a name
// the payroll does not know; each entry with its page where it stands on
// another. Where the other column holds the month's pay of someone nobody
// on the list is now, it names those entries and what replacing would then
// leave. Then what the payroll gives now, and what each answer does: "Tak"
// books the month once more (how many times it or each employee's salary
// will then stand in the book, which salaries it books the first time),
// "Zastąp" deletes the entries ticked (at first those the program wrote,
// the user ticks or unticks any) and books the month in their stead, "Nie"
// (the default, Escape) books nothing. The window's title says what the
// month holds; where no entry is in the booking's wording (none of the
// month's booking, only lines of the user's), "Tak" is the default, and
// Escape still books nothing. Entries that hold just what the
// payroll gives, once, have nothing to replace (entries named apart are the
// user's to delete by hand): only booking them twice is asked. With an entry taken in a closed month
// the question names the closed months and how to open them, and offers no
// "Zastąp". On "Zastąp" the entries ticked are marked Chosen.
TBookedAnswer AskBookedBefore(std::vector<TBookedEntry>& found, const TBookedQuestion& question)
{
  std::vector<const TBookItem*> taken;
  for (const TBookedEntry& at : found)
    if (at.Taken()) taken.push_back(at.Entry);
  // The month holds more than the list gives where a look-alike of the
  // booking stands beside what it took: "Zastąp" is offered.
  const bool lookAlikes = std::any_of(found.begin(), found.end(), [](const TBookedEntry& at) {
    return at.Found.Match == Zkdataspace::TPayrollEntryMatch::ApartTyped ||
           at.Found.Match == Zkdataspace::TPayrollEntryMatch::ApartProbable;
  });
  const bool same = !taken.empty() && question.Same && !lookAlikes;
  if (same || !ClosedMonthNames(found).isEmpty()) return AskYesNo(found, question, same);

  TPayrollRebookWnd window;
  std::vector<TBookedEntry*> listed;
  // The title says what the month holds: the booking's own entries, one
  // probably the booking's, or only look-alikes; with none in the
  // booking's wording, booking it is what keeps the book whole, so "Tak" is
  // the default.
  const bool probable = std::any_of(found.begin(), found.end(), [](const TBookedEntry& at) {
    return at.Found.Match == Zkdataspace::TPayrollEntryMatch::ApartProbable;
  });
  const bool wording = std::any_of(found.begin(), found.end(), InBookingsWording);
  if (taken.empty())
    window.setWindowTitle(PayrollText(probable ? "ProbablyBookedTitle" : "LookAlikesTitle"));
  if (!wording) window.SetYesDefault();
  if (!taken.empty()) {
    window.AddText(PayrollText(question.Contributions ? "AlreadyBookedContributions" : "AlreadyBookedSalaries",
                               {BookingTexts::PeriodText(question.Month, question.Year)}));
    for (TBookedEntry& at : found) {
      if (!at.Taken()) continue;
      window.AddEntry(QuestionLine(at, question), true, InOpenMonth(at));
      listed.push_back(&at);
    }
    if (const QStringList first = FirstBookedLines(question); !first.isEmpty()) window.AddText(first.join(u'\n'));
  }
  for (const TApartGroup& group : ApartGroups(question)) {
    bool headed = false;
    for (TBookedEntry& at : found) {
      if (at.Found.Match != group.Match) continue;
      if (!headed) window.AddText(GroupHeading(group, true));
      headed = true;
      window.AddEntry(QuestionLine(at, question), false, InOpenMonth(at));
      listed.push_back(&at);
    }
  }
  if (const QStringList other = OtherColumnLines(question); !other.isEmpty()) window.AddText(other.join(u'\n'));
  window.AddText(PayrollText("NowAmount", {MoneyText(question.Now)}));
  window.AddText(!taken.empty() ? PayrollText("BookAgainOrReplacePrompt", {YesDoes(question)})
                 : wording      ? PayrollText("BookBesideOrReplacePrompt",
                                              {PayrollText("YesBesideTimes", {TimesInBook(question.Rebooking.Times)})})
                                : PayrollText("BookBesideOrReplacePrompt", {PayrollText("YesBeside")}));
  if (const QStringList own = YesLeavesOwnLines(found, question); !own.isEmpty()) window.AddText(own.join(u'\n'));
  window.SetReplaceNote([&found, &listed, &question](const std::vector<bool>& ticks) {
    for (std::size_t i = 0; i < listed.size() && i < ticks.size(); ++i) listed[i]->Chosen = ticks[i];
    return ReplaceNote(found, question);
  });
  window.Prepare();
  const int result = RunModal(window);
  if (result == RebookReplace) {
    const std::vector<bool> ticks = window.Ticks();
    for (std::size_t i = 0; i < listed.size() && i < ticks.size(); ++i) listed[i]->Chosen = ticks[i];
    return TBookedAnswer::Replace;
  }
  return result == mrYes ? TBookedAnswer::Again : TBookedAnswer::Nothing;
}

// Whether the entries taken hold the month once (booked again, twice), each
// what the payroll gives its booking now and together what the bookings
// would write, in the form the booking writes (each employee's salary, or
// a total): nothing to replace.
bool SameAsBookings(const std::vector<TBookedEntry>& found, const std::vector<TBooking>& bookings, bool individual,
                    int times)
{
  if (times != 2) return false;
  Currency held;
  for (const TBookedEntry& at : found) {
    if (!at.Taken()) continue;
    // Booked in the other form (a total for each employee's salaries or
    // the other way round): "Zastąp" changes the form.
    if ((at.Found.Employee != nullptr) != individual) return false;
    const auto amount = static_cast<Currency>(at.Entry->Amount);
    if (amount != at.Found.Now) return false;
    held += amount;
  }
  Currency wanted;
  for (const TBooking& booking : bookings) wanted += booking.Amount;
  return held == wanted;
}

// The question showed the entries it took as the booking's own; those
// written before the booking kept its titles (no title kept) that stay,
// beside what "Tak" or "Zastąp" writes, keep their title now as the one
// the booking gave them, and those without the fact of what they book
// (TBookItem::PayrollBooked) keep it as the question paired them (the
// month, the kind, her entry of the list), stored with the booking: what it
// then writes never makes them look typed, and each stays paired with its
// own entry of the list. Nie leaves them as they were.
void KeepAsOwn(const std::vector<TBookedEntry>& booked, TBookedAnswer answer, const TBookedQuestion& question)
{
  if (answer == TBookedAnswer::Nothing) return;
  using Zkdataspace::TPayrollBookingKind;
  for (const TBookedEntry& at : booked) {
    if (!at.Taken() || (answer == TBookedAnswer::Replace && at.Chosen)) continue;
    if (at.Entry->PayrollTitle.AsString().isEmpty()) at.Entry->PayrollTitle = at.Entry->EventDescription.AsString();
    if (!at.Entry->PayrollBooked.AsString().isEmpty()) continue;
    Zkdataspace::TPayrollBookedFact fact;
    fact.Month = {question.Year, question.Month};
    fact.Kind = question.Contributions              ? TPayrollBookingKind::EmployerContributions
                : at.Found.Employee != nullptr      ? TPayrollBookingKind::EmployeeSalaries
                                                    : TPayrollBookingKind::TotalSalaries;
    if (at.Found.Employee != nullptr) {
      fact.Employee = at.Found.Employee->Id;
      if (fact.Employee == 0) continue;
    }
    at.Entry->PayrollBooked = Zkdataspace::PayrollBookedFactText(fact);
  }
}

// Takes the entries chosen out of their months' lists: new ones at once, stored
// ones marked for deletion when the book is saved. The frame's rows follow.
void DeleteBooked(TBookItemsFrame& frame, const std::vector<TBookedEntry>& booked)
{
  for (const TBookedEntry& at : booked)
    if (at.Chosen) at.List->DeleteItem(at.Entry);
  frame.RefreshRows();
}

// The day of the month's latest ledger entry (the order of dates counts
// ledger entries only); 0 for none.
int LatestEntryDay(const Zkdataspace::TBookItemsList& items)
{
  int latest = 0;
  for (const TBookItem* entry : Zkdataspace::ActiveItems<TBookItem>(items))
    if (entry->IsLedgerEntry()) latest = std::max(latest, DayOf(static_cast<TDateTime>(entry->EventDate)));
  return latest;
}

// A text of the depreciation booking's messages.
QString DepreciationNotice(const char* key, const QStringList& args)
{
  return LngTextWithArgs("BOOKDEPRECIATIONMESSAGES", key, args);
}

// The names, at most a few of them, and how many more there are.
QString FewNames(const QStringList& names)
{
  constexpr qsizetype Named = 8;
  if (names.size() <= Named) return names.join(QStringLiteral(", "));
  return (names.mid(0, Named) << DepreciationNotice("MoreAssets", {QString::number(names.size() - Named)}))
      .join(QStringLiteral(", "));
}

// The assets whose charges of the month are booked, by name, at most a few
// of them.
QString BookedAssetNames(const Zkdataspace::TFixedAssetsRecord& record, std::uint16_t year, std::uint16_t month)
{
  if (record.Assets == nullptr) return QString();
  QStringList names;
  for (const Zkdataspace::TFixedAsset* asset : record.GetMonthBookedAssets(year, month))
    names.append(DepreciationAssetName(record, *asset));
  return FewNames(names);
}

// The entries of the frame's month in column 13: those marked deleted, or
// the others.
std::vector<const TBookItem*> MonthEntries(const TBookItemsFrame& frame, bool deleted)
{
  std::vector<const TBookItem*> entries;
  const Zkdataspace::TBookItemsList& items = *frame.Items();
  for (int i = 0; i < items.GetCount(); ++i) {
    const TBookItem* entry = items.GetItem(i);
    if (entry != nullptr && entry->Deleted == deleted &&
        static_cast<std::uint32_t>(entry->Account) == Account::OtherExpenses)
      entries.push_back(entry);
  }
  return entries;
}

// A plan's month of the record, with the asset whose plan it is.
struct TPlanMonth {
  Zkdataspace::TFixedAsset* Asset = nullptr;
  Zkdataspace::TDepreciationMonth* Month = nullptr;
};

TPlanMonth FindPlanMonth(const Zkdataspace::TFixedAssetsRecord& record, std::uint32_t monthId)
{
  for (Zkdataspace::TFixedAsset* asset : Zkdataspace::ActiveItems<Zkdataspace::TFixedAsset>(*record.Assets)) {
    if (asset->Years == nullptr) continue;
    for (const Zkdataspace::TDepreciationYear* year : Zkdataspace::ActiveItems<Zkdataspace::TDepreciationYear>(*asset->Years)) {
      if (year->Months == nullptr) continue;
      for (Zkdataspace::TDepreciationMonth* month : Zkdataspace::ActiveItems<Zkdataspace::TDepreciationMonth>(*year->Months))
        if (month->Id == monthId) return {asset, month};
    }
  }
  return {};
}

// The charges of the plans' months still marked booked, one by one
// ("Obrabiarka CNC 555,56 zł"), at most a few of them.
QString ChargeNames(const Zkdataspace::TFixedAssetsRecord& record, const std::vector<std::uint32_t>& monthIds)
{
  QStringList names;
  for (const std::uint32_t id : monthIds) {
    const TPlanMonth found = FindPlanMonth(record, id);
    if (found.Month == nullptr || !found.Month->Booked) continue;
    names.append(DepreciationNotice(
        "ChargeOfAsset", {DepreciationAssetName(record, *found.Asset),
                          MoneyText(static_cast<Currency>(found.Month->Amount))}));
  }
  return FewNames(names);
}

// Several choices of the month's booked charges make what the entries
// deleted held, beside others that may hold the month's depreciation and
// stay: offers two of them as possible splits of the month's charges (the
// program cannot know which one the entries booked, nor that it was
// either), and unmarks the one chosen in the record (still marked months
// only). The first, the default for Enter and Escape, keeps the book whole:
// it brings the deleted amount back into the next booking and leaves the
// entries that stay their charges; none keeps the marks, leaving that cost
// out of the book. `lines` names the entries, `many` tells more than one.
// Whether it unmarked any.
bool AskChargesBooked(Zkdataspace::TFixedAssetsRecord& record, const TLedgerMonth& period, const QString& lines,
                      bool many, const Zkdataspace::TMarksDecision& marks)
{
  const QString first = ChargeNames(record, marks.First);
  const QString second = ChargeNames(record, marks.Second);
  if (first.isEmpty() || second.isEmpty()) return false;
  const std::vector<TMsgButton> buttons{
      {FirstChargeSetAnswer, DepreciationNotice("FirstSetButton", {})},
      {SecondChargeSetAnswer, DepreciationNotice("SecondSetButton", {})},
      {IDNO, DepreciationNotice("NoSetButton", {})},
  };
  const QString prompt = DepreciationNotice(many ? "ChargeSetsPromptMany" : "ChargeSetsPrompt",
                                            {BookingTexts::PeriodText(period.Month, period.Year), lines, first, second});
  const int answer = ButtonsMsg(prompt, buttons, FirstChargeSetAnswer, MB_ICONQUESTION | MB_DEFBUTTON1);
  if (answer != FirstChargeSetAnswer && answer != SecondChargeSetAnswer) return false;
  bool unmarked = false;
  for (const std::uint32_t id : answer == FirstChargeSetAnswer ? marks.First : marks.Second) {
    const TPlanMonth found = FindPlanMonth(record, id);
    if (found.Month == nullptr || !found.Month->Booked) continue;
    found.Month->Booked = false;
    unmarked = true;
  }
  return unmarked;
}

}  // namespace

void BookDepreciation(TBookItemsFrame& frame, TBookDepreciationWnd& window)
{
  TLedgerMonth period;
  if (!LedgerMonthOf(frame, period)) return;
  Zkdataspace::EnsureFixedAssetsRecordStored();
  Zkdataspace::TFixedAssetsRecord record;
  record.Load(0);
  const auto year = static_cast<std::uint16_t>(period.Year);
  const auto month = static_cast<std::uint16_t>(period.Month);
  // No asset still being depreciated is left out without a word.
  const QString leftOut = AskAboutUnchargedAssets(record, period.Year, period.Month);
  // Charges booked before (by an earlier booking or ticked in the asset's
  // plan) are in the ledger already: only the rest is booked.
  const Currency amount = record.GetMonthUnbookedDepreciationTotal(year, month);
  const QString booked = BookedAssetNames(record, year, month);
  if (amount.IsZero()) {
    const QString periodText = BookingTexts::PeriodText(period.Month, period.Year);
    QString notice = booked.isEmpty() ? DepreciationNotice("NothingToBook", {periodText})
                                      : DepreciationNotice("AllBooked", {periodText, booked});
    if (!leftOut.isEmpty()) notice += QStringLiteral("\n\n") + leftOut;
    NotifyMsg(notice);
    return;
  }

  window.Year = year;
  window.Month = month;
  window.Amount = amount;
  window.BookedAssets = booked;
  window.LeftOutAssets = leftOut;
  window.Prepare();
  if (RunModal(window) != mrOk) return;

  TBooking booking;
  booking.Date = EncodeDate(period.Year, period.Month, DaysInAMonth(period.Year, period.Month));
  booking.Description = window.GetTitle();
  booking.Document = BookingTexts::DepreciationDocument(period.Month, period.Year);
  booking.Amount = amount;
  booking.Account = Account::OtherExpenses;
  booking.Receipt = window.GetGenerateReceipt();
  frame.UncheckAll();
  AddEntry(frame, booking);

  // Marks the charges just booked; those booked before stay as they are.
  record.MarkMonthDepreciationBooked(year, month);
  TSmartColsRange all;
  all.Include(0);
  record.SetStoreColumns(all);
  record.Update(false, nullptr);
}

void NoteDepreciationEntriesDeleted(const TBookItemsFrame& frame, TDepreciationDeletion& deletion)
{
  TLedgerMonth period;
  if (!LedgerMonthOf(frame, period)) return;
  for (const TBookItem* entry : MonthEntries(frame, true))
    if (entry->Id != 0) deletion.Lines.emplace_back(entry->Id, EntryLines({entry}));
}

void FollowDepreciationEntriesDeleted(const TBookItemsFrame& frame, const TDepreciationDeletion& deletion)
{
  TLedgerMonth period;
  if (frame.Items() == nullptr) return;
  const std::vector<Zkdataspace::TMarksDecision> decisions = frame.Items()->TakeLeavingDecisions();
  if (decisions.empty() || !LedgerMonthOf(frame, period)) return;
  // The lines of the deleted entries a decision names, as the book listed
  // them.
  const auto linesOf = [&deletion](const std::vector<std::uint32_t>& ids) {
    QStringList lines;
    for (const std::uint32_t id : ids) {
      const auto line = std::find_if(deletion.Lines.begin(), deletion.Lines.end(),
                                     [id](const auto& noted) { return noted.first == id; });
      if (line != deletion.Lines.end()) lines << line->second;
    }
    return lines;
  };
  Zkdataspace::EnsureFixedAssetsRecordStored();
  Zkdataspace::TFixedAssetsRecord record;
  record.Load(0);
  bool unmarked = false;
  std::vector<std::uint32_t> holders;
  int keptFor = 0;
  for (const Zkdataspace::TMarksDecision& decision : decisions) {
    const QStringList lines = linesOf(decision.Entries);
    if (lines.isEmpty()) continue;
    if (decision.Kind == Zkdataspace::TMarksDecision::TKind::Choose)
      unmarked = AskChargesBooked(record, period, lines.join(u'\n'), lines.size() > 1, decision) || unmarked;
    if (decision.Kind == Zkdataspace::TMarksDecision::TKind::Keep) {
      holders.insert(holders.end(), decision.Holders.begin(), decision.Holders.end());
      keptFor += static_cast<int>(lines.size());
    }
  }
  if (unmarked) {
    TSmartColsRange all;
    all.Include(0);
    record.SetStoreColumns(all);
    record.Update(false, nullptr);
  }
  if (holders.empty()) return;
  const QString booked =
      BookedAssetNames(record, static_cast<std::uint16_t>(period.Year), static_cast<std::uint16_t>(period.Month));
  if (booked.isEmpty()) return;
  std::vector<const TBookItem*> staying = MonthEntries(frame, false);
  std::erase_if(staying, [&holders](const TBookItem* entry) {
    return std::find(holders.begin(), holders.end(), static_cast<std::uint32_t>(entry->Id)) == holders.end();
  });
  NotifyMsg(DepreciationNotice(keptFor > 1 ? "MarksKeptMany" : "MarksKept",
                               {BookingTexts::PeriodText(period.Month, period.Year), EntryLines(staying), booked}));
}

void BookPayroll(TBookItemsFrame& frame, TBookPayrollWnd& window)
{
  TLedgerMonth period;
  if (!LedgerMonthOf(frame, period)) return;
  Zkdataspace::EnsurePayrollStored();
  Zkdataspace::TPayroll payroll;
  payroll.Load(0);

  window.SetSrcYear(period.Year);
  window.SetSrcMonth(period.Month);
  window.Year = static_cast<std::uint16_t>(period.Year);
  window.Month = static_cast<std::uint16_t>(period.Month);
  window.Payroll = &payroll;
  window.LatestEntryDay = LatestEntryDay(*frame.Items());
  window.Recalculate();
  const int result = RunModal(window);
  window.Payroll = nullptr;
  if (result != mrOk) return;

  const int srcMonth = window.GetSrcMonth();
  const int srcYear = window.GetSrcYear();
  TBooking booking;
  if (!TryEncodeDate(period.Year, period.Month, window.GetBookingDay(), booking.Date)) return;
  booking.Receipt = window.GetGenerateReceipts();
  booking.VatDates = true;
  booking.Payroll = true;
  using Zkdataspace::TPayrollBookingKind;
  const TPayrollBookingKind kind = window.GetBookingKind() == TBookPayrollWnd::bkTotalSalaries
                                       ? TPayrollBookingKind::TotalSalaries
                                   : window.GetBookingKind() == TBookPayrollWnd::bkIndividualSalaries
                                       ? TPayrollBookingKind::EmployeeSalaries
                                       : TPayrollBookingKind::EmployerContributions;
  const bool individual = kind == TPayrollBookingKind::EmployeeSalaries;
  const bool contributions = kind == TPayrollBookingKind::EmployerContributions;
  // What the month is booked under: its list or DRA, the titles the
  // booking gives (the total's and each employee's, or the contributions'),
  // the title typed, and what the payroll gives now.
  const Zkdataspace::TPayrollBookingKeys keys = Zkdataspace::PayrollBookingKeys(
      payroll, kind, {srcYear, srcMonth}, {period.Year, period.Month}, individual ? QString() : window.GetTitle());
  booking.Fact = {kind, {srcYear, srcMonth}, 0};
  booking.Account = keys.Account;
  booking.Document = keys.Document;
  booking.Amount = keys.Now;
  booking.Description = keys.TypedTitle;
  const std::vector<TBooking> salaries = EmployeeSalaries(payroll, srcMonth, srcYear, booking);
  // A total booked with a receipt under a typed title says which month it
  // books: the receipt's number does not.
  if (booking.Receipt && !individual &&
      std::none_of(keys.Titles.begin(), keys.Titles.end(), [&booking](const QString& title) {
        return ComparedText(title) == ComparedText(booking.Description);
      }))
    booking.Description = Zkdataspace::PayrollReceiptTitle(booking.Description, contributions, srcMonth, srcYear);
  // A month the book holds already is booked again only after a question.
  std::vector<const TBookItem*> unlisted;
  std::vector<TBookedEntry> booked = BookedBefore(frame, keys, payroll, unlisted);
  // An entry of 0,00 books nothing; the window has said so already.
  if (individual ? salaries.empty() : booking.Amount.IsZero()) return;
  TBookedQuestion question;
  question.Contributions = contributions;
  question.Month = srcMonth;
  question.Year = srcYear;
  question.Document = booking.Document;
  question.TypedTitle = keys.TypedTitle;
  question.Now = keys.Now;
  question.Bookings = individual ? salaries : std::vector<TBooking>{booking};
  question.Individual = individual;
  question.Unlisted = unlisted;
  question.Page = frame.Month();
  question.PageItems = frame.Items();
  question.BookYear = period.Year;
  question.BookMonth = period.Month;
  TBookedAnswer answer = TBookedAnswer::Again;
  if (!booked.empty()) {
    std::vector<Zkdataspace::TPayrollEntryFound> matches;
    for (const TBookedEntry& at : booked) matches.push_back(at.Found);
    question.Rebooking = Zkdataspace::PayrollRebooking(matches, payroll, {srcYear, srcMonth});
    question.Same = SameAsBookings(booked, question.Bookings, individual, question.Rebooking.Times);
    answer = AskBookedBefore(booked, question);
    if (answer == TBookedAnswer::Nothing) return;
  }

  frame.UncheckAll();
  KeepAsOwn(booked, answer, question);
  if (answer != TBookedAnswer::Replace) {
    for (const TBooking& added : question.Bookings) AddEntry(frame, added);
    return;
  }
  // "Zastąp" books in place of what it takes out: each new entry on the
  // page and at the date of the entries it replaces, where they stand on
  // one page.
  const std::vector<TBooking> anew = ReplacementBookings(booked, question);
  std::vector<TReplacePlace> places;
  for (const TBooking& added : anew) places.push_back(PlaceOf(booked, added, individual));
  DeleteBooked(frame, booked);
  bool appended = false;
  for (std::size_t i = 0; i < anew.size(); ++i) {
    TBooking added = anew[i];
    added.Date = places[i].Date;
    // Those put before it in its list move it on, so that entries taking
    // one place keep the order they are booked in.
    int index = places[i].Index;
    for (std::size_t j = 0; j < i; ++j)
      if (places[j].List != nullptr && places[j].List == places[i].List && places[j].Index <= places[i].Index) ++index;
    AddEntry(frame, added, places[i].List, index);
    appended = appended || places[i].List == nullptr;
  }
  // The frame saves the book after a booking that appends to its page; what
  // was put in place only, and what was only taken out, is saved here.
  if (!appended) frame.SaveBook();
}
