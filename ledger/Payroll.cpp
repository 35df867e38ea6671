#include "ledger/Payroll.h"

#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TSalary::TSalary(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::Salary, parent, linkColumn, false, bare),
      GrossSalary(this, Currency(), 942),
      ContractKind(this, 1, 943),
      CostsKind(this, 2, 944),
      CostsRate(this, 0.2, 945),
      RetirementInsurance(this, true, 946),
      DisabilityInsurance(this, true, 947),
      SicknessInsurance(this, true, 948),
      HealthInsurance(this, true, 949),
      AccidentInsurance(this, true, 950),
      AccidentRate(this, 0.0167, 951),
      FgspContribution(this, true, 952),
      FpContribution(this, true, 953),
      TaxRate(this, 0.17, 954),
      ApplyTaxReducingAmount(this, true, 955),
      WorksAway(this, false, 956),
      TaxExempt(this, false, 957, "ZK620KRV19") {
  if (!bare) {
    Years = new TEmployeeContributionYearsList(this, 1003);
  }
}

TIncidentalSalaryItem::TIncidentalSalaryItem(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::IncidentalSalaryItem, parent, linkColumn, false, bare),
      Title(this, QString(), 1052),
      Amount(this, Currency(), 1053),
      InRetirementBase(this, true, 1054),
      InDisabilityBase(this, true, 1055),
      InHealthBase(this, true, 1056),
      InTaxBase(this, true, 1057),
      ContributionMonthId(this, 0, 1058) {}

TIncidentalSalaryItemsList::TIncidentalSalaryItemsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TIncidentalSalaryItem, 49, 44>(parent, linkColumn, 0) {}

TPayroll::TPayroll(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::Payroll, parent, linkColumn, false, bare) {
  if (!bare) {
    Employees = new TEmployeesList(this, 930);
  }
  Id = 1;
}

}  // namespace Zkdataspace
