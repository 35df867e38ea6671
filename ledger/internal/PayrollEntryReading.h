#pragma once
// What a ledger entry's texts and its receipt show of one payroll month's
// booking: the one reading the payroll booking's question and "Zastąp"
// (ledger/PayrollEntries.cpp) and the payroll's warning
// (ledger/PayrollEntriesStale.cpp) decide by.
#include "foundation/Currency.h"
#include "ledger/PayrollEntries.h"
#include "ledger/PayrollPeriodText.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Zkdataspace {

class TBookItem;
class TEmployee;
class TPayroll;
class TPayrollReceipts;

// An entry's texts as compared, read once: its document and title (of an
// entry the booking wrote, the title it gave it: TBookItem::PayrollTitle), the
// period its document is and those its title names, and the title of the
// receipt numbered as its document, with the periods that title names.
struct TEntryTexts {
  QString Document;
  QString Title;
  std::optional<TDocumentPeriod> DocumentPeriod;
  std::vector<TPayrollMonth> TitlePeriods;
  QString ReceiptTitle;
  std::vector<TPayrollMonth> ReceiptPeriods;
  Currency Amount;
};

TEntryTexts ReadEntryTexts(const TBookItem& entry, const TPayrollReceipts& receipts);

// What the entry shows of the month's booking in its column:
// - Another: its document, title or receipt names another period and not
//   this one, or it is an employee's title of the month without the
//   month's document (a salary paid outside the payroll), or nothing at
//   all of the month where the title is an employee's of another: none of
//   the month's;
// - Wording: the booking's own: its receipt (titled as the booking titles
//   it), or a title the booking gives with the month's document as the
//   booking writes it;
// - TitledSpelled: a title the booking gives without a document or with
//   the month's document otherwise spelled;
// - TitledOtherDocument: a title the booking gives with a document naming
//   no period that is no receipt of the booking (an invoice's number, a
//   receipt deleted since);
// - Unlisted / UnlistedSpelled: an employee's title of the month naming
//   nobody of the list (or so titled receipt), with the month's document
//   as the booking writes it / otherwise spelled;
// - under a title no booking gives: OwnDocument (the month's document as
//   the booking writes it), SpelledDocument (otherwise spelled, OfColumn
//   when of the column's kind or either's), TitlePeriod (no document, the
//   month in the title), NoDocument (no document, no period),
//   OtherDocument (a document naming no period, none in the title).
// Title is the title that decides, as compared: the receipt's where the
// receipt decides, the entry's otherwise.
struct TEntryReading {
  enum TKind {
    Another,
    Wording,
    TitledSpelled,
    TitledOtherDocument,
    Unlisted,
    UnlistedSpelled,
    OwnDocument,
    SpelledDocument,
    TitlePeriod,
    NoDocument,
    OtherDocument
  };
  TKind Kind = Another;
  bool OfColumn = false;
  QString Title;
};

// `given` tells whether a title (as compared) is one the booking of the
// month gives: the contributions', the total's, an employee's of the list
// (for the payroll's warning also as the change found her named), or the
// typed one with the month's list or DRA.
TEntryReading ReadEntryFor(const TEntryTexts& texts, const TPayrollMonth& month, bool contributions,
                           const std::function<bool(const QString&)>& given);

// Whether the title (as compared) is one the booking with a receipt gives
// the month: a typed title with the month's list or DRA.
bool IsReceiptTitle(const QString& title, bool contributions, const TPayrollMonth& month);

// Whether the payroll booking can be shown to have written the entry: it
// keeps the title it gave the entry (TBookItem::PayrollTitle), whatever the
// user typed into the entry's title, date or amount since. Its document the
// reading decides.
bool WrittenByBooking(const TBookItem& entry);

// Whether the entry is dated in the month.
bool DatedIn(const TBookItem& entry, const TPayrollMonth& month);

// An entry that looks like one booking of the month (the month's total or
// contributions, or one employee's salary under any of her names): its own
// wording or receipt, or the month's document under the title the booking
// gave it or under the title typed; whether the program can show it wrote
// it (its receipt, or the title it gave kept with it: WrittenByBooking),
// whose salary it books (null for a total or the contributions) and its
// title as compared.
struct TBookingLookAlike {
  const TBookItem* Entry = nullptr;
  bool Written = false;
  const TEmployee* Employee = nullptr;
  QString Title;
};


// The verdict of each look-alike of one month's bookings in one column,
// parallel to them.
std::vector<TLookAlikeVerdict> OwnLookAlikes(const std::vector<TBookingLookAlike>& looks, const TPayrollMonth& month);

// Each entry of the stored books of the years from the first to the last,
// in the order of the books, their months and entries (deleted months
// left out), with its book's year; each book read once. Store errors
// propagate.
void ForEachStoredEntry(int first, int last, const std::function<void(int, const TBookItem&)>& visit);

// The employee's pay (GetTotalSalary) of the month; 0,00 without it.
Currency PayOf(const TEmployee* employee, const TPayrollMonth& month);

// The payroll's employees not deleted, in list order.
std::vector<const TEmployee*> EmployeesOf(const TPayroll& payroll);

}  // namespace Zkdataspace
