#include "ledger/Employee.h"

#include "datacore/DateTimeProperties.h"
#include "foundation/Currency.h"
#include "ledger/ItemLists.h"
#include "ledger/Payroll.h"
#include "ledger/ZkObjectTypes.h"

#include <algorithm>

namespace Zkdataspace {

TEmployee::TEmployee(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::Employee, parent, linkColumn, false, bare),
      FirstName(this, QString(), 912),
      LastName(this, QString(), 913),
      VatId(this, QString(), 914),
      Pesel(this, QString(), 915),
      BirthDate(this, ZeroDate, 916),
      State(this, QString(), 917),
      Voivodship(this, QString(), 918),
      County(this, QString(), 919),
      Commune(this, QString(), 920),
      Street(this, QString(), 921),
      House(this, QString(), 922),
      Flat(this, QString(), 923),
      City(this, QString(), 924),
      Zip(this, QString(), 925),
      Post(this, QString(), 926),
      FreeText(this, QString(), 927),
      Archival(this, false, 928),
      SalaryId(this, 0, 929),
      PayrollId(this, 0, 930),
      BookedNames(this, QString(), 1004, "ZK640KRV19") {
  if (!bare) {
    Salary = new TSalary(this, 929);
  }
}

namespace {

// Appends the part after one space when the text already holds something;
// an empty part adds nothing.
void AppendWord(QString& text, const QString& part) {
  if (part.isEmpty()) {
    return;
  }
  if (!text.isEmpty()) {
    text += QLatin1Char(' ');
  }
  text += part;
}

}  // namespace

QString TEmployee::GetAddress() const {
  QString address;
  AppendWord(address, Street.AsString());
  const QString house = House.AsString();
  if (!house.isEmpty()) {
    const QString flat = Flat.AsString();
    AppendWord(address, (flat.isEmpty() ? house : house + QLatin1Char('/') + flat) + QLatin1Char(','));
  }
  AppendWord(address, Zip.AsString());
  AppendWord(address, City.AsString());
  return address;
}

QString TEmployee::GetFullName() const {
  QString name;
  AppendWord(name, LastName.AsString());
  AppendWord(name, FirstName.AsString());
  return name;
}

TEmployeesList::TEmployeesList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TEmployee, 44, 43>(parent, linkColumn, 0) {}

namespace {

// Whether the employee's terms charge the accident contribution of a payer
// that still employs it.
bool InsuredForAccident(const TEmployee& employee) {
  return !employee.Archival && employee.Salary != nullptr && employee.Salary->AccidentInsurance;
}

}  // namespace

std::vector<TAccidentRateHolders> DifferingAccidentRates(const TEmployee& employee, const TEmployeesList* payer) {
  std::vector<TAccidentRateHolders> rates;
  if (!InsuredForAccident(employee)) return rates;
  std::vector<const TEmployee*> insured;
  bool listed = false;
  if (payer != nullptr) {
    for (const TEmployee* other : ActiveItems<TEmployee>(*payer)) {
      listed = listed || other == &employee;
      if (InsuredForAccident(*other)) insured.push_back(other);
    }
  }
  if (!listed) insured.push_back(&employee);
  for (const TEmployee* holder : insured) {
    const double rate = holder->Salary->AccidentRate;
    const auto same = std::find_if(rates.begin(), rates.end(), [rate](const TAccidentRateHolders& held) {
      return Currency(held.Rate) == Currency(rate);
    });
    if (same != rates.end()) {
      same->Employees.push_back(holder);
    } else {
      rates.push_back({rate, {holder}});
    }
  }
  if (rates.size() < 2) return {};
  std::stable_sort(rates.begin(), rates.end(), [](const TAccidentRateHolders& a, const TAccidentRateHolders& b) {
    return Currency(a.Rate) < Currency(b.Rate);
  });
  return rates;
}

QStringList NamesBookedUnder(const TEmployee& employee) {
  QStringList names;
  const auto add = [&names](const QString& name) {
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty() && !names.contains(trimmed)) {
      names << trimmed;
    }
  };
  add(employee.GetFullName());
  for (const QString& line : static_cast<QString>(employee.BookedNames).split(QLatin1Char('\n'))) {
    add(line);
  }
  return names;
}

void KeepBookedName(TEmployee& employee, const QString& fullName) {
  const QString name = fullName.trimmed();
  if (name.isEmpty() || NamesBookedUnder(employee).contains(name)) {
    return;
  }
  const QString kept = employee.BookedNames;
  employee.BookedNames = kept.isEmpty() ? name : kept + QLatin1Char('\n') + name;
}

}  // namespace Zkdataspace
