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
// 05/2017)"). An entry keeps no link to the payroll, so it counts as a
// booking of a month only when its texts show it: in its column, with the
// month's document or a title the booking of the month gives. A title the
// user typed names no month: an entry under it, with no document of the
// month, counts only in the book month the booking writes into and only
// when its amount is what the month gives; never for an entry that names
// another payroll month in any common spelling of a period ("DRA 4/2017",
// "04.2017", "LP 05/17", "za 02-2019", "kwiecień 2017").

// A month's pay is booked into the book of its year or, paid or settled in
// the next year, of that one: those are the books searched for its entries.
//
// Nothing here composes messages; store errors of the reads go on.
#include "foundation/Currency.h"
#include "foundation/DateTime.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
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
// employee's in the payroll's list (archival and deleted ones included).
QStringList PayrollSalaryTitles(const TPayroll& payroll, int month, int year);

// A month of the payroll: its year and its number (1-12).
struct TPayrollMonth {
  int Year = 0;
  int Month = 0;
  auto operator<=>(const TPayrollMonth&) const = default;
};

// What a booking of one payroll month looks for in the book: its column
// (12 salaries, 13 contributions), the document it gives without a receipt
// (the month's list or DRA), the titles it gives (the total's and each
// employee's of the list), whether it books each employee's salary, the
// title typed in the booking window, if any, the book month it writes
// into, and what the payroll gives the booking now.
struct TPayrollBookingKeys {
  std::uint32_t Account = 0;
  QString Document;
  QStringList Titles;
  QString TypedTitle;
  int Month = 0;  // the payroll month and year
  int Year = 0;
  // Salaries: an employee's title of the month counts also for a name no
  // longer on the list (see MatchPayrollEntry).
  bool EmployeeTitles = false;
  // The book month the booking writes into: the typed title names no
  // month, so an entry under it counts there only (by its date), or with
  // the month's document.
  TPayrollMonth BookedInto;
  // The amount the booking gives now, and whether a neighbouring payroll
  // month (the one before or after, or the one of the book month or the
  // one before it) gives the same: then an amount shows no month.
  Currency Now;
  bool NowShared = false;
};

// How an entry stands to a booking of a payroll month:
// - None: it is none of the month's: another column, another month named
//   by its document or title in any common spelling, or nothing of the
//   month;
// - Booked: a booking of the month wrote it: in the column, with a title
//   the booking gives (its own, or the typed title with the month's list
//   or DRA it adds with a receipt); an employee's title of the month whose
//   name is no longer on the list, carrying the month's list (an employee
//   renamed or deleted since); or the title typed, with the month's list or
//   DRA (in any spelling) as its document or a period of the month in the
//   title, or standing in the book month booked into for the amount the
//   month gives now, which no neighbouring month gives;
// - OwnEntry: in the column with the month's document, but a title no
//   booking of the month gives (typed by hand, or booked under another
//   title): replacing leaves it as it is;
// - Apart: under the title typed, in the book month booked into, naming no
//   month, for another amount than the month gives (or one a neighbouring
//   month gives too): maybe another month's booking or the user's own;
//   replacing leaves it as it is.
// An employee's title of a name not on the list without the month's list
// ("Wynagrodzenie za umowę zlecenie 03.2019" on a bill) is None. Deleted
// entries are None. Blanks around texts and letter case do not count;
// empty texts match nothing.
enum class TPayrollEntryMatch { None, Booked, OwnEntry, Apart };
TPayrollEntryMatch MatchPayrollEntry(const TBookItem& entry, const TPayrollBookingKeys& keys);

// Whether another payroll month near the booking (see NowShared) gives the
// amount in the column (contributions or salaries).
bool NeighbourMonthGives(const TPayroll& payroll, bool contributions, const TPayrollMonth& month,
                         const TPayrollMonth& bookedInto, Currency amount);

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
  // An employee's title naming nobody of the list, with the month's list as
  // its document (an employee renamed or deleted since the booking, before
  // the payroll window's opening): no one's pay stands against it; Now is
  // 0,00. Booking the month's salaries again takes it out.
  bool Unlisted = false;
  // Booked under a title the user typed, with neither the month's document
  // nor its period: known by its amount, what the month gave before the
  // change, alone of the months it may book. Replacing does not take it:
  // the user corrects it by hand.
  bool Untraced = false;
  // It stands in a closed month of the book (the month of its date).
  bool Closed = false;
};

class TPayrollChange;

// The stored entries that book one of the months the change changed and
// whose amounts differ from what the payroll gives that booking now, as
// the booking would take them (MatchPayrollEntry):
// - the contributions (their title, or the typed title with the month's
//   DRA a receipt booking adds, or the month's DRA under a typed title, see
//   below) against the month's employer contributions now;
// - an employee's salary, known by the title of her name now or as the
//   change was taken (renamed since), against her pay now: 0,00 when she
//   was deleted since;
// - an employee's title naming nobody, with the month's list: the one
//   employee of the list sharing a name with it whose own title has no
//   entry of the month (renamed in an earlier sitting), against her pay
//   now; otherwise Unlisted, whatever its amount;
// - the total's title (or the typed one with the month's list), or the
//   month's list under a typed title, against the month's total now.
// An entry with the month's list or DRA (in any spelling) under a title no
// booking gives is taken as booked under a typed title when its amount is
// what the month gave before the change, or when it is the only such entry
// of its column and none carries a title a booking gives (booked under a
// typed title and changed more than once since). Any other entry with the
// month's document is the user's own: the payroll gives it no amount, and
// it is not named. An entry of the column with no document or title of a
// month, dated in a changed month or the one after, is Untraced when its
// amount is what that changed month gave before the change and no other
// month it may book (the one of its date or the one before) gave the same.
// A month's entries are searched
// in the books of its year and of the next one; each book is read once. In
// the order of the books' years, months and entries; none, and no book
// read, when no month changed.
std::vector<TStalePayrollEntry> FindStalePayrollEntries(const TPayrollChange& change);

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
  // The payroll of the object the change was taken from, or null.
  const TPayroll* Payroll() const { return FPayroll; }
  // The employees (not deleted) and their full names when the change was
  // taken, by object id.
  const std::map<std::uint32_t, QString>& FormerNames() const { return FNames; }
  // What the month gave the bookings in total when the change was taken.
  TPayrollMonthTotals TotalsBefore(const TPayrollMonth& month) const;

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
  std::map<std::uint32_t, QString> FNames;
};

}  // namespace Zkdataspace
