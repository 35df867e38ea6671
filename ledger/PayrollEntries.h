#pragma once
// The ledger entries of the payroll booking, and how they stand against the
// payroll as it is now.
//
// Booking a payroll month adds entries in column 12 (the month's salaries in
// total, titled "Wynagrodzenia MM.YYYY", or one entry per employee with pay
// in the month, "Wynagrodzenie <full name> MM.YYYY"), whose document is the
// month's list ("Lista płac MM/YYYY"), or one entry in column 13 (the
// employer's contributions, "Ubezp. społ. pracowników MM.YYYY", document
// "DRA MM/YYYY"); with an internal receipt the receipt's number is the
// document, and a total may carry a title the user typed, to which the
// booking then adds the month's list or DRA ("ZUS pracodawcy (DRA
// 05/2017)"), in the entry and in its receipt. An entry keeps no link to
// the payroll, so it counts as a booking of a month only when its texts or
// its receipt show it; the booking's question, "Zastąp" and the payroll's
// warning all ask the one check here. Periods are read by
// ledger/PayrollPeriodText in every spelling.
//
// A month's pay is booked into the book of its year or, paid or settled in
// the next year, of that one: those are the books searched for its entries.
//
// Nothing here composes messages; store errors of the reads go on.
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "ledger/PayrollPeriodText.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class TBasicDataObject;

namespace Zkdataspace {

class TBookItem;
class TEmployee;
class TPayroll;

// "Lista płac MM/YYYY" and "DRA MM/YYYY": the documents of the salaries'
// and the contributions' entries booked without an internal receipt.
QString PayrollSalariesDocument(int month, int year);
QString PayrollContributionsDocument(int month, int year);
// "Wynagrodzenia MM.YYYY", "Ubezp. społ. pracowników MM.YYYY" and
// "Wynagrodzenie <full name> MM.YYYY": the titles the booking gives.
QString PayrollSalariesTitle(int month, int year);
QString PayrollContributionsTitle(int month, int year);
QString PayrollEmployeeSalaryTitle(const QString& fullName, int month, int year);
// The title of a total booked with an internal receipt under the title the
// user typed: the typed title with the month's list or DRA ("ZUS
// pracodawcy (DRA 05/2017)"), so that the receipt and its entry say which
// payroll month they book. A title the booking gives of itself stays as it
// is.
QString PayrollReceiptTitle(const QString& typed, bool contributions, int month, int year);

// One employee's salary of a month as the booking of each employee books
// it: the employee, the entry's title and the gross pay (GetTotalSalary).
struct TEmployeeSalaryBooking {
  const TEmployee* Employee = nullptr;
  QString Title;
  Currency Amount;
};
// The payroll's employees (in list order, archival ones included) whose
// month of the year is held and pays more or less than 0,00.
std::vector<TEmployeeSalaryBooking> EmployeeSalaryBookings(const TPayroll& payroll, int month, int year);

// The titles a month's salaries are booked under: the total's and each
// employee's in the payroll's list (archival and deleted ones included),
// under every name her pay was booked under (NamesBookedUnder).
QStringList PayrollSalaryTitles(const TPayroll& payroll, int month, int year);

// The internal purchase receipts by their numbers, with their titles: a
// payroll month booked with receipts is known by its receipt's title
// whatever the user made of the entry's title since.
class TPayrollReceipts {
public:
  // Every stored receipt of internal purchase. Store errors propagate.
  static TPayrollReceipts Stored();
  void Add(const QString& number, const QString& title);
  // The title of the receipt of the number (blanks and letter case do not
  // count); empty for none, and for several of the number with different
  // titles.
  QString TitleOf(const QString& number) const;

private:
  // By number as compared; an empty title where several differ.
  QHash<QString, QString> FTitles;
};

// The kinds of the payroll booking: the salaries in total, each employee's
// salary, the employer's contributions.
enum class TPayrollBookingKind { TotalSalaries, EmployeeSalaries, EmployerContributions };

// What the booking keeps on an entry it writes (TBookItem::PayrollBooked):
// its kind, the payroll month it books and, of one employee's salary, her
// entry of the payroll's list by its object id. With it, an entry the
// booking wrote is the booking's of that month, and of that entry of the
// list (two contracts of one person are two entries under one name),
// whatever the user typed into its title, document, date or amount since.
// Stored as "<kind> <year> <month>[ <employee>]", the kind a letter (T, E,
// C).
struct TPayrollBookedFact {
  TPayrollBookingKind Kind = TPayrollBookingKind::TotalSalaries;
  TPayrollMonth Month;
  std::uint32_t Employee = 0;
};
QString PayrollBookedFactText(const TPayrollBookedFact& fact);
// The entry's fact; none where it keeps none (an entry the booking did not
// write, or wrote before it kept its facts) or one not read.
std::optional<TPayrollBookedFact> ReadPayrollBookedFact(const TBookItem& entry);

// What a booking of one payroll month looks for in the book: its column
// (12 salaries, 13 contributions), the document it gives without a receipt
// (the month's list or DRA), the titles it gives (the contributions', or
// the total's and each employee's of the list, archival ones included),
// the title typed in the booking window (none for each employee's), the
// book month it writes into, and what the payroll gives the booking now.
struct TPayrollBookingKeys {
  std::uint32_t Account = 0;
  QString Document;
  QStringList Titles;
  QString TypedTitle;
  TPayrollMonth Month;
  // Salaries: the titles include each employee's of the list.
  bool EmployeeTitles = false;
  // The book month the booking writes into: an entry under the typed title
  // with nothing of a month is named apart there only.
  TPayrollMonth BookedInto;
  // The month's total the booking gives now: salaries or contributions.
  Currency Now;
};

TPayrollBookingKeys PayrollBookingKeys(const TPayroll& payroll, TPayrollBookingKind kind, const TPayrollMonth& month,
                                       const TPayrollMonth& bookedInto, const QString& typedTitle);

// How an entry stands to a booking of a payroll month. Replacing takes out
// what the user ticks in the booking's question; it ticks at first only
// what the program can show it wrote (Booked), word for word:
// - the booking's own wording: a title the booking gives (its own, an
//   employee's of the list as she is named now or under any name her pay
//   was booked under, NamesBookedUnder, the typed title with the month's
//   list or DRA a receipt booking adds) with the month's document as the
//   booking writes it; or an entry whose document is the number of a
//   receipt titled so (the month's receipt booking, whatever the entry's
//   title is now);
// - the month's document as the booking writes it under the title the
//   booking gave the entry it wrote (TBookItem::PayrollTitle, a title typed
//   in its window), or under the title typed now;
// and of those without the receipt or the title the booking gave (entries
// written before the program kept it, or typed), only one dated in the
// month booked where every look-alike of its booking dated in that month
// (an employee's under any of her names, a total's of its title) holds one
// amount and, of an employee's salary, where no entry the booking wrote
// books her month. Otherwise the look-alike may have been typed by hand:
// ApartTyped (an exact copy of the booking at another amount, another
// month's entry typed on this month's page, a line under any of her names
// beside the entry the booking wrote of her month).
// Never by an amount, a word of an employee's name or a period otherwise
// spelled. None of the month's: another column, deleted, a document, title
// or receipt naming another month, an employee's title of the month without
// the month's document (a salary paid outside the payroll), anything else
// naming nothing of the month. Named apart, not ticked at first:
// - ApartProbable: of the look-alikes ApartTyped would name, the one
//   written first on the month's own page where none is the program's
//   (TLookAlikeVerdict::Probable): probably the booking made before the
//   program kept its titles, but not shown so: named with what the payroll
//   gives its booking now, never ticked at first;
// - ApartTyped: as above;
// - OwnEntry: the month's document (in any spelling of the column) under a
//   title no booking gives, not typed, not given by the booking;
// - Apart: under the title typed, in the book month booked into, with no
//   document or with a document naming no period ("3/19" alone is none);
// - ApartSpelled: a title the booking gives or the title typed with the
//   month's document otherwise spelled, or none (the month in the title);
// - ApartDocument: a title the booking gives with a document naming no
//   period that is no receipt of the booking (an invoice's number, a
//   receipt deleted since, "3/19");
// - ApartUnlisted: an employee's title of the month naming nobody the list
//   has now nor any name it booked one of them under, with the month's list
//   in any spelling (overtime or a bonus typed by hand, "Wynagrodzenie Jan
//   premia 03.2019", or the pay of one gone or renamed where the program
//   kept no former name: the booking cannot tell).
// Blanks around texts and letter case do not count; empty texts match
// nothing.
enum class TPayrollEntryMatch {
  None,
  Booked,
  OwnEntry,
  Apart,
  ApartSpelled,
  ApartDocument,
  ApartUnlisted,
  ApartTyped,
  ApartProbable
};

// How one look-alike stands among those of its month's bookings in its
// column (the one rule the booking's question and the
// payroll's warning read look-alikes by):
// - Own: the program wrote it, or it cannot show it did (written before it
//   kept its titles, or typed) but nothing speaks against it: it stands on
//   the month's own page, every look-alike of its booking there (an
//   employee's under any of her names, a total's or the contributions' of
//   its title) holds one amount, it was written there first of those the
//   program cannot show it wrote, and, of an employee's salary, none the
//   program wrote books her month (hers under any of her names, or a
//   total: then a line under any of her names is the user's);
// - Probable: one the program cannot show it wrote, on the month's own
//   page, where its booking's look-alikes there hold more than one amount
//   and the program wrote none of them (nor, of an employee's salary, a
//   total of her month): the one of them written first (the lowest stored
//   id; one not stored yet counts as the last), alone so, anywhere in the
//   book. It is probably the booking made before titles were kept, but no
//   guess takes it: the user's tick decides;
// - OtherPage: it stands on another month's page;
// - WrittenBeside: the program wrote an entry of her month (an employee's
//   salary: hers or a total), or another of its booking at another amount;
// - OtherAmounts: beside another of its booking at another amount, written
//   after the first (or none is the first alone);
// - EqualCopy: every look-alike of its booking on the month's page holds
//   one amount, but another the program cannot show it wrote was written
//   there before it: of equal copies only the first may be the booking's,
//   the rest may have been typed.
enum class TLookAlikeVerdict { Own, Probable, OtherPage, WrittenBeside, OtherAmounts, EqualCopy };

// An entry's match, and for one taken what the payroll gives its booking
// now: an employee's pay for her title, the month's total otherwise; and
// the employee whose salary it books (under her title, also where it is
// named apart under it), null for a total or the contributions.
struct TPayrollEntryFound {
  TPayrollEntryMatch Match = TPayrollEntryMatch::None;
  Currency Now;
  const TEmployee* Employee = nullptr;
  // ApartTyped and ApartProbable: why the program cannot take it as its own.
  TLookAlikeVerdict Apart = TLookAlikeVerdict::Own;
};

// The entries' matches, in their order.
std::vector<TPayrollEntryFound> MatchPayrollEntries(const std::vector<const TBookItem*>& entries,
                                                    const TPayrollBookingKeys& keys, const TPayroll& payroll,
                                                    const TPayrollReceipts& receipts);

// The entries of the other column that hold the month's pay of someone
// nobody on the list is now, parallel to the entries: for a booking of the
// contributions, an employee's salary title of the month naming nobody of
// the list with the month's list in any spelling (as MatchPayrollEntries
// names apart, ApartUnlisted, for the salaries); for a booking of the
// salaries, one person's contributions typed by hand, titled as the
// contributions' total with a name before the month ("Ubezp. społ.
// pracowników Lada Anna 05.2017"), naming nobody of the list, with the
// month's DRA in any spelling. A total taken by replacing may hold such a
// person's share of its column (one deleted from the list after the
// booking), which the payroll no longer gives: replacing it would take her
// share out of one column and leave her entry in the other. A word of a
// name shows nothing, so a bonus or overtime so titled counts as well: the
// booking cannot tell.
std::vector<bool> MatchUnlistedInOtherColumn(const std::vector<const TBookItem*>& entries,
                                             const TPayrollBookingKeys& keys, const TPayroll& payroll,
                                             const TPayrollReceipts& receipts);

// What booking a month again adds to the entries taken (Booked) of its
// matches. Only an entry of one employee's salary shows whose pay it holds:
// a total or the contributions may hold anyone's of the list as it was.
struct TPayrollRebooking {
  // Entries were taken and every one books one employee's salary.
  bool ByEmployee = false;
  // By employee: the month's salaries (EmployeeSalaryBookings) with no
  // entry taken, which the booking adds to the book the first time.
  std::vector<TEmployeeSalaryBooking> First;
  // How many times the month's booking stands in the book once booked
  // again, counting beside the entries taken those in the booking's
  // wording named apart (ApartTyped, ApartProbable), which stay: by
  // employee, the most entries one employee paid in the month has (hers
  // and the totals) and the new one (1 when none of them has any: nothing
  // is booked a second time); otherwise each total, the most entries one
  // employee has, and the new one.
  int Times = 1;
  // By employee: the same of the employee paid in the month with the fewest
  // entries, of those who have any (1 when none has); Times otherwise.
  int FewestTimes = 1;
};

TPayrollRebooking PayrollRebooking(const std::vector<TPayrollEntryFound>& found, const TPayroll& payroll,
                                   const TPayrollMonth& month);

// Whether the title is an employee's of the month as the booking of each
// employee gives it, whatever the name ("Wynagrodzenie <name> MM.YYYY").
bool IsEmployeeSalaryTitle(const QString& title, int month, int year);

// A stored entry that books a month of the payroll for another amount than
// the payroll gives for that booking now.
struct TStalePayrollEntry {
  int Month = 0;  // the payroll month it books
  int Year = 0;
  TDateTime Date = 0;
  QString Document;
  QString Description;
  Currency Booked;  // the entry's amount
  Currency Now;     // what the payroll gives for it now
  // An employee's title of one the change deleted from the list, with the
  // month's list as its document: no one's pay stands against it, Now is
  // 0,00, and replacing does not take it (the program cannot show the list
  // had her).
  bool Unlisted = false;
  // Not the booking's own wording nor its receipt: possibly typed by hand,
  // so the program gives no amount to correct it to (Now is what the
  // booking it looks like gives, not its own), and replacing takes it only
  // where the user chooses it: a title the booking gives without the
  // document it writes, or, under another title, known by its amount alone,
  // what the month gave before the change (no document or one naming no
  // period, or the month's document otherwise spelled).
  bool Untraced = false;
  // No entry at all: an employee's pay of a month whose salaries are booked
  // one by one, with no entry under any name her pay was booked under
  // (hired since the booking, or left out of it). Date, Document and Booked
  // are empty; the Description is the title her entry would have. Booking
  // the month's salaries again with "Zastąp" books it.
  bool Missing = false;
  // It stands in a closed month of the book (the month of its date).
  bool Closed = false;
  // Of the contributions' column (13), not of the salaries' (12).
  bool Contributions = false;
  // What of the entry's amount is the pay (in column 12) or the employer's
  // contributions (in column 13) of employees the change deleted from the
  // list, by the month as the change found it, and their names: the
  // difference is theirs, and replacing one column would take them out of
  // it and leave them in the other. For an Unlisted entry of one deleted,
  // its whole amount. 0,00 and none where no one deleted was paid in the
  // month, and for another employee's own entry.
  Currency Departed;
  QStringList DepartedNames;
  // One of several entries of one booking (the month's total or
  // contributions, or one employee's salary under any of her names; its own
  // wording or receipt, or under a typed title), which writes one. Of the
  // program's own (taken as the booking's question takes them), the month
  // stands booked more than once: named, where one of them differs from
  // what the payroll gives now, with what the payroll gives the booking;
  // beside them, one Unwritten is named apart.
  bool Copy = false;
  // An employee's title of the month naming nobody of the list, nor anyone
  // the change deleted, with the month's list, in a month where an
  // employee's pay has no entry (Missing): overtime or a bonus typed by
  // hand, or her pay under a name the program never kept (renamed before
  // her names were kept). Now is 0,00; replacing takes it only where the
  // user chooses it.
  bool Unnamed = false;
  // Untraced as well: the month's list or DRA as the booking writes it,
  // under a title no booking gives, which the booking did not show it wrote
  // (written before the booking kept its titles, or typed), named
  // beside what else is named of its month: the booking made under a typed
  // title, or an entry typed by hand.
  bool TypedTitle = false;
  // Untraced as well: the booking's own wording that the program cannot
  // show it wrote and that its question lists apart (a copy at another
  // amount, one on another month's page, a line under any of an employee's
  // names beside the entry the booking wrote of her month), and why (Why).
  bool Unwritten = false;
  TLookAlikeVerdict Why = TLookAlikeVerdict::Own;
  // Unwritten, but probably the booking's (TLookAlikeVerdict::Probable):
  // named with what the payroll gives its booking now (Now), apart from
  // the program's own; the question lists it unticked.
  bool Probable = false;
};

class TPayrollChange;

// The stored entries that book one of the months the change changed, or a
// month of the years from the first to the last of those it left alone
// where an entry the booking wrote (by what it kept when it wrote it)
// holds another amount than the payroll gives its booking now (so that a
// difference an earlier save named is named at every later one until the
// month is booked again), and whose amounts differ from what the payroll
// gives that booking now, as
// the booking would take them (MatchPayrollEntries, without a typed title):
// - the booking's own wording or receipt (whatever the entry's title), the
//   contributions' against the month's employer contributions now, an
//   employee's against her pay now (known by her name now or as the change
//   was taken), the total's against the month's total now;
// - an employee's own title under any name her pay was booked under
//   (NamesBookedUnder, now or as the change was taken): hers;
// - of those without the receipt or the title the booking gave, only what
//   the booking's question ticks (TLookAlikeVerdict::Own) is taken as its
//   own; the rest is Unwritten, named whatever its amount, the one probably
//   the booking's (Probable) with what the payroll gives it now;
// - an employee's title naming nobody of the list, with the month's list:
//   of one the change deleted (under any of her names as the change found
//   them), Unlisted whatever its amount; of a name the program does not
//   know (typed by the user, or her pay under a name she was renamed from
//   before her names were kept) Unnamed, named beside what else is named
//   of its month (as the booking's question lists it apart): a word of a
//   name shows nothing;
// - several of the program's own entries that stand for one booking (the
//   month's total or contributions, or one employee's salary), which
//   writes one: each a Copy, named where one of them differs;
// - the month's list or DRA as the booking writes it under a title no
//   booking gives: the booking's where it kept that title as the one it
//   gave (booked under a typed title); otherwise, whatever its amount (its
//   document alone shows nothing), the user's own, named only beside what
//   else is named of its month (the booking's question lists it apart), so
//   that a month nothing was booked of from the list is not warned about;
// - a title the booking gives without the document it writes (none, the
//   month's otherwise spelled, one naming no period that is no receipt of
//   the booking): Untraced;
// - the month's document otherwise spelled under a title no booking gives:
//   Untraced when its amount is what the month gave before the change,
//   otherwise named only beside what else is named of its month;
// - no document, or one naming no period, and no period in the title,
//   dated in a changed month or the one after: Untraced when its amount is
//   what that changed month gave before the change and no other month it
//   may book (the one of its date or the one before) gave the same.
// Then, for each changed month whose salaries the books hold one by one
// (an employee's entry of the list), each employee of the list paid in it
// who has no entry under any of her names: Missing; where the books hold
// the month's salaries only under names nobody of the list has (no total,
// none under a typed title), each employee whose salary the change changed
// and who has no entry; and, for each employee so named, every other month
// of the changed months' years she is paid in whose salaries the books hold
// one by one without hers: Missing. Each entry of a month in which an
// employee the change deleted was paid carries his part (Departed). Entries
// naming another month, in their document, title or receipt, are never
// named. A month's entries are searched in the books of its year and of the
// next one; each book is read once. In the order of the books' years,
// months and entries, then the Missing ones by month, then, by month, the
// user's own lines and the Unnamed of each month named; none, and no book
// read, when no month changed.
std::vector<TStalePayrollEntry> FindStalePayrollEntries(const TPayrollChange& change);

// One employee's pay months and those of them the books hold.
struct TEmployeeBookedPay {
  // The months she is paid in or the employer pays contributions for her,
  // in year and month order.
  std::vector<TPayrollMonth> Paid;
  // Those of them with an entry in the book of the month's year or the
  // next that holds her pay: the month's total or contributions, or her
  // own salary under any name her pay was booked under (NamesBookedUnder),
  // as the booking writes them (its document and a title it gives or a
  // typed one) or its receipt.
  std::vector<TPayrollMonth> Booked;
};

// Reads the stored books of the years of her pay; none without pay. Store
// errors propagate.
TEmployeeBookedPay EmployeeBookedPay(const TEmployee& employee);

// A month's totals as the bookings take them: the salaries
// (GetTotalSalary) and the employer's contributions of every employee.
struct TPayrollMonthTotals {
  Currency Salaries;
  Currency Contributions;
};

// What the bookings take from the payroll, employee by employee and month
// by month: taken before an edit (of a month, a settlement year, the list
// of employees), it tells afterwards which months now give other salaries
// or employer's contributions than they did. Taken from any object of the
// payroll's tree (the payroll itself, its list of employees, an employee, a
// year, a month); an object in no payroll changes nothing. Employees are
// known by their object ids, which saving the payroll keeps (an employee
// added since has none in what was taken). The payroll must outlive the
// change.
class TPayrollChange {
public:
  explicit TPayrollChange(const TBasicDataObject& withinPayroll);

  // The months, in year and month order, of which an employee's salary
  // (GetTotalSalary) or employer's contributions differ from what they were
  // when the change was taken: a month of an employee or a year deleted
  // since gives 0,00 now.
  std::vector<TPayrollMonth> ChangedMonths() const;
  // The employees (by object id) and months of which the salary or the
  // employer's contributions differ from what they were (an employee added
  // since: the months she is paid anything in).
  std::set<std::pair<std::uint32_t, TPayrollMonth>> ChangedEmployeeMonths() const;
  // The payroll of the object the change was taken from, or null.
  const TPayroll* Payroll() const { return FPayroll; }
  // The employees (not deleted) when the change was taken, by object id:
  // her full name then first, then the names her pay was booked under
  // before (NamesBookedUnder).
  const std::map<std::uint32_t, QStringList>& FormerNames() const { return FNames; }
  // What the month gave the bookings in total when the change was taken.
  TPayrollMonthTotals TotalsBefore(const TPayrollMonth& month) const;
  // Whether the employee's salary of the month (GetTotalSalary) differs
  // from what it was when the change was taken (one added since: whether
  // she is paid in it).
  bool SalaryChanged(std::uint32_t employee, const TPayrollMonth& month) const;
  // An employee deleted from the list since the change was taken, paid in
  // a month: her names then (as FormerNames), her salary and the
  // employer's contributions of that month.
  struct TDeparted {
    QStringList Names;
    Currency Salary;
    Currency Contributions;
  };
  // Those paid in the month, in the order of their ids.
  std::vector<TDeparted> DepartedIn(const TPayrollMonth& month) const;

private:
  struct TBooked {
    Currency Salary;
    Currency Contributions;
    bool operator==(const TBooked&) const = default;
  };
  // The amounts of the months that give the bookings any, by employee (not
  // deleted, by object id) and month.
  using TAmounts = std::map<std::pair<std::uint32_t, TPayrollMonth>, TBooked>;
  TAmounts Amounts() const;

  const TPayroll* FPayroll = nullptr;
  TAmounts FBefore;
  std::map<std::uint32_t, QStringList> FNames;
};

}  // namespace Zkdataspace
