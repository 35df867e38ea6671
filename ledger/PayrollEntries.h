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
// document, and a total may carry a title the user typed. An entry keeps no
// link to the payroll, so it counts as a booking of a month by its column
// and by that document or one of those titles. A title the user typed names
// no month: it counts only in the book month the booking writes into.
//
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

// What a booking of one payroll month looks for in the book: its column
// (12 salaries, 13 contributions), the document it gives without a receipt
// (the month's list or DRA), the titles it gives (the total's and each
// employee's of the list; for the salaries also any employee's title of the
// month, "Wynagrodzenie <any name> MM.YYYY", as after a rename) and the
// title typed in the booking window, if any.
struct TPayrollBookingKeys {
  std::uint32_t Account = 0;
  QString Document;
  QStringList Titles;
  QString TypedTitle;
  int Month = 0;  // the payroll month and year of the employees' titles
  int Year = 0;
  bool EmployeeTitles = false;
};

// How an entry stands to a booking of a payroll month:
// - None: it is none of the month's;
// - Booked: a booking of the month wrote it: in the column, with a title
//   the booking gives, or the title typed when it stands in the book month
//   the booking writes into (or carries the month's document);
// - OwnEntry: in the column with the month's document, but a title no
//   booking of the month gives (typed by hand, or booked under another
//   title): replacing leaves it as it is.
// Deleted entries are None. Blanks around texts and letter case do not
// count; empty texts match nothing.
enum class TPayrollEntryMatch { None, Booked, OwnEntry };
TPayrollEntryMatch MatchPayrollEntry(const TBookItem& entry, const TPayrollBookingKeys& keys,
                                     bool inBookingMonth);

// Whether the title is an employee's of the month as the booking of each
// employee gives it, whatever the name ("Wynagrodzenie <name> MM.YYYY").
bool IsEmployeeSalaryTitle(const QString& title, int month, int year);

// A month of the payroll: its year and its number (1-12).
struct TPayrollMonth {
  int Year = 0;
  int Month = 0;
  auto operator<=>(const TPayrollMonth&) const = default;
};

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
  // An employee's title naming nobody of the list (renamed since, say): no
  // employee's pay stands against it; Now is 0,00.
  bool Unlisted = false;
  // It stands in a closed month of the book (the month of its date).
  bool Closed = false;
};

// The stored entries that book one of the payroll's months and whose
// amounts differ from the payroll's now: the contributions against the
// month's employer contributions, an employee's salary (known by its title)
// against that employee's pay (0,00 for an employee deleted from the list),
// an employee's title naming nobody of the list is named as such (Unlisted,
// whatever its amount), any other salaries' entry against the month's
// total. An employee named otherwise before (formerNames: renamed since) is
// known by either name. A month's entries
// are searched in the books of its year and of the next one; each book is
// read once, whatever the number of months. In the order of the books'
// years, months and entries; none, and no book read, for no months.
std::vector<TStalePayrollEntry> FindStalePayrollEntries(const TPayroll& payroll,
                                                        const std::vector<TPayrollMonth>& months,
                                                        const std::vector<std::pair<const TEmployee*, QString>>&
                                                            formerNames = {});

// What the bookings take from the payroll, employee by employee and month
// by month: taken before an edit (of a month, a settlement year, the list
// of employees), it tells afterwards which months now give other salaries
// or employer's contributions than they did. Taken from any object of the
// payroll's tree (the payroll itself, its list of employees, an employee, a
// year, a month); an object in no payroll changes nothing. The payroll must
// outlive the change.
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
  // taken.
  const std::vector<std::pair<const TEmployee*, QString>>& FormerNames() const { return FNames; }

private:
  struct TBooked {
    Currency Salary;
    Currency Contributions;
    bool operator==(const TBooked&) const = default;
  };
  // The amounts of the months that give the bookings any, by employee (not
  // deleted) and month.
  using TAmounts = std::map<std::pair<const TEmployee*, TPayrollMonth>, TBooked>;
  TAmounts Amounts() const;

  const TPayroll* FPayroll = nullptr;
  TAmounts FBefore;
  std::vector<std::pair<const TEmployee*, QString>> FNames;
};

}  // namespace Zkdataspace
