#include "ledger/Employee.h"

#include "datacore/DateTimeProperties.h"
#include "ledger/Payroll.h"
#include "ledger/ZkObjectTypes.h"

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
      PayrollId(this, 0, 930) {
  if (!bare) {
    Salary = new TSalary(this, 929);
  }
}

TEmployeesList::TEmployeesList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TEmployee, 44, 43>(parent, linkColumn, 0) {}

}  // namespace Zkdataspace
