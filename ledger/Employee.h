#pragma once
// Employees of the payroll.
//
// TEmployee (type 44) owns its salary terms, a TSalary linked at 929, made
// with it unless it is made bare (then null). The payroll holds its
// employees in a TEmployeesList. The employee gives the printouts its name
// and one-line address. Nothing here throws.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace Zkdataspace {

class TSalary;

class TEmployee : public TBasicDataObject {
public:
  explicit TEmployee(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // One line: street, house number ("/" flat number) followed by ",", postal
  // code, city, joined by single spaces; empty parts are left out, and so is
  // a flat number without a house number.
  virtual QString GetAddress() const;
  // Last name, one space, first name; only the one present when the other is
  // empty.
  virtual QString GetFullName() const;

  TVarcharProperty FirstName;      // 912
  TVarcharProperty LastName;       // 913
  TVarcharProperty VatId;          // 914: NIP
  TVarcharProperty Pesel;          // 915
  TDateProperty BirthDate;         // 916
  TVarcharProperty State;          // 917: country
  TVarcharProperty Voivodship;     // 918
  TVarcharProperty County;         // 919
  TVarcharProperty Commune;        // 920
  TVarcharProperty Street;         // 921
  TVarcharProperty House;          // 922
  TVarcharProperty Flat;           // 923
  TVarcharProperty City;           // 924
  TVarcharProperty Zip;            // 925
  TVarcharProperty Post;           // 926
  TTextProperty FreeText;          // 927: not shown by the editor
  TBooleanProperty Archival;       // 928: no longer employed
  TUnsignedIntegerProperty SalaryId;   // 929: the owned salary terms
  TUnsignedIntegerProperty PayrollId;  // 930: the owning payroll (link of its list)
  // The full names her pay was booked under before she was renamed, one a
  // line; kept since ZK640KRV19 (empty in an earlier format).
  TTextProperty BookedNames;           // 1004

  TSalary* Salary = nullptr;  // owned as sub-object; null when bare
};

class TEmployeesList : public TItemsListBase<TEmployee, 44, 43> {
public:
  explicit TEmployeesList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);
};

// Her full name now (GetFullName), then the names her pay was booked under
// before (BookedNames), each once, blanks around them trimmed; empty names
// left out.
QStringList NamesBookedUnder(const TEmployee& employee);
// Adds a former full name to BookedNames unless it is empty, her name now or
// listed already (blanks around it do not count).
void KeepBookedName(TEmployee& employee, const QString& fullName);

// The employees of one payer that hold one accident-insurance rate in their
// terms (at four decimals, as rates are taken).
struct TAccidentRateHolders {
  double Rate = 0;
  std::vector<const TEmployee*> Employees;  // in list order
};

// A payer has one accident-insurance rate for all its insured, so the terms
// of its employees should hold one. The rates the employees of `payer`
// still employed (not archival) whose terms charge the accident
// contribution hold, each with its holders, lowest rate first, where
// `employee` is such an employee and holds another rate than one of them;
// otherwise none. `employee` counts as it stands, also while it is not yet
// in the list (a new one; its place is then the list's end); `payer` may
// be null (no other employee).
std::vector<TAccidentRateHolders> DifferingAccidentRates(const TEmployee& employee, const TEmployeesList* payer);

}  // namespace Zkdataspace
