#include "ledger/EmployeeContributions.h"

#include "datacore/DateTimeProperties.h"
#include "ledger/Payroll.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TEmployeeContributionMonth::TEmployeeContributionMonth(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::EmployeeContributionMonth, parent, linkColumn, false, bare),
      MonthNo(this, 0, 972),
      GrossSalary(this, Currency(), 973),
      GrossDeductions(this, Currency(), 974),
      DeductibleCosts(this, Currency(), 975),
      RetirementEmployee(this, Currency(), 976),
      RetirementEmployer(this, Currency(), 977),
      DisabilityEmployee(this, Currency(), 978),
      DisabilityEmployer(this, Currency(), 979),
      Accident(this, Currency(), 980),
      Sickness(this, Currency(), 981),
      Fgsp(this, Currency(), 982),
      Fp(this, Currency(), 983),
      HealthDeductible(this, Currency(), 984),
      HealthNonDeductible(this, Currency(), 985),
      TaxReducingAmount(this, Currency(), 986),
      ComputedAdvance(this, Currency(), 987),
      AdvanceDue(this, Currency(), 988),
      AdvancePaymentDate(this, ZeroDate, 989),
      ContributionYearId(this, 0, 990),
      TaxExempt(this, false, 991, "ZK620KRV19") {
  if (!bare) {
    IncidentalItems = new TIncidentalSalaryItemsList(this, 1058);
  }
}

TEmployeeContributionMonthsList::TEmployeeContributionMonthsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TEmployeeContributionMonth, 46, 41>(parent, linkColumn, 0) {}

TEmployeeContributionYear::TEmployeeContributionYear(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::EmployeeContributionYear, parent, linkColumn, false, bare),
      Year(this, 0, 1002),
      SalaryId(this, 0, 1003) {
  if (!bare) {
    Months = new TEmployeeContributionMonthsList(this, 990);
  }
}

TEmployeeContributionYearsList::TEmployeeContributionYearsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TEmployeeContributionYear, 47, 42>(parent, linkColumn, 0) {}

}  // namespace Zkdataspace
