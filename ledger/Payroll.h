#pragma once
// Salary terms, incidental salary items and the payroll.
//
// TSalary (type 45): the terms of one employee, the employee's sub-object;
// it owns the settlement years in a TEmployeeContributionYearsList linked by
// the years' property 1003. TIncidentalSalaryItem (type 49): one incidental
// component of a month's pay; a month holds them in a
// TIncidentalSalaryItemsList. TPayroll (type 48) is stored once, always with
// object id 1, and owns the employees in a TEmployeesList linked by the
// employees' property 930. Each list is made with its owner unless the owner
// is made bare (then null). Only active items (not marked deleted) take part
// in the sums. Nothing here throws, except EnsurePayrollStored, which passes
// on the object server's errors.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "foundation/Currency.h"

#include <cstdint>
#include <vector>

namespace Zkdataspace {

class TEmployee;
class TEmployeeContributionMonth;
class TEmployeeContributionYearsList;
class TEmployeesList;

// What the user said of TSalary::PayersEmployee; never assumed.
enum TPayersEmployee : std::uint32_t {
  PayersEmployeeNotKnown = 0,
  PayersEmployeeYes = 1,
  PayersEmployeeNo = 2,
};

class TSalary : public TBasicDataObject {
public:
  explicit TSalary(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The terms an employment contract starts with: flat costs, the
  // tax-reducing amount, every insurance and both funds.
  virtual void ApplyEmploymentContractDefaults();
  // The terms any other contract starts with: costs by rate, no tax-reducing
  // amount; the insurances stay as they are.
  virtual void ApplyCivilContractDefaults();

  TCurrencyProperty GrossSalary;             // 942: basic monthly gross salary
  TUnsignedIntegerProperty ContractKind;     // 943: 1 employment, 2 civil-law contract
  TUnsignedIntegerProperty CostsKind;        // 944: 1 by rate (945), 2 flat monthly amount
  TDoubleProperty CostsRate;                 // 945
  TBooleanProperty RetirementInsurance;      // 946
  TBooleanProperty DisabilityInsurance;      // 947
  TBooleanProperty SicknessInsurance;        // 948
  TBooleanProperty HealthInsurance;          // 949
  TBooleanProperty AccidentInsurance;        // 950
  TDoubleProperty AccidentRate;              // 951: the default stands for the contribution year's (PayrollRates.h)
  TBooleanProperty FgspContribution;         // 952
  TBooleanProperty FpContribution;           // 953
  TDoubleProperty TaxRate;                   // 954
  TBooleanProperty ApplyTaxReducingAmount;   // 955
  TBooleanProperty WorksAway;                // 956: outside the place of residence
  TBooleanProperty TaxExempt;                // 957
  // Whether the person of a civil-law contract is the payer's employee too
  // (on a labour contract with the payer), as the user said: a small
  // contract of such a person is taxed on the scale from 2018
  // (SmallContractTax). Kept since ZK660KRV19; an older file reads it as
  // not known.
  TUnsignedIntegerProperty PayersEmployee;   // 1011: TPayersEmployee

  TEmployeeContributionYearsList* Years = nullptr;  // owned as sub-object; null when bare
};

class TIncidentalSalaryItem : public TBasicDataObject {
public:
  explicit TIncidentalSalaryItem(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TVarcharProperty Title;                 // 1052
  TCurrencyProperty Amount;               // 1053
  TBooleanProperty InRetirementBase;      // 1054
  TBooleanProperty InDisabilityBase;      // 1055
  TBooleanProperty InHealthBase;          // 1056
  TBooleanProperty InTaxBase;             // 1057
  TUnsignedIntegerProperty ContributionMonthId;  // 1058: the owning month (link of its list)
};

class TIncidentalSalaryItemsList : public TItemsListBase<TIncidentalSalaryItem, 49, 44> {
public:
  explicit TIncidentalSalaryItemsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);

  // The amounts (1053) of all items, then of the items in each base.
  virtual Currency GetTotal() const;
  virtual Currency GetRetirementBaseTotal() const;
  virtual Currency GetDisabilityBaseTotal() const;
  virtual Currency GetHealthBaseTotal() const;
  virtual Currency GetTaxBaseTotal() const;

private:
  // The amounts of the items whose flag is set; of every item for no flag.
  Currency SumOfItems(TBooleanProperty TIncidentalSalaryItem::*inBase) const;
};

class TPayroll : public TBasicDataObject {
public:
  explicit TPayroll(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // Over the employees in list order, archival ones included: the gross pay
  // (GetTotalSalary) of each employee's month of the year, as last computed
  // or edited. An employee without that year or month adds nothing.
  virtual Currency GetMonthSalariesTotal(std::uint16_t year, std::uint16_t month) const;
  // The same walk, summing the employer's contributions of the months.
  virtual Currency GetMonthEmployerContributionsTotal(std::uint16_t year, std::uint16_t month) const;

  TEmployeesList* Employees = nullptr;  // owned as sub-object; null when bare
};

// The employee's month of the year (FindYear, FindEmployeeContributionMonth);
// null when the terms have no such year or month.
const TEmployeeContributionMonth* EmployeeMonth(const TEmployee& employee, std::uint16_t year, std::uint16_t month);

// Whether the pay of the month of the year was worked out: whether any
// employee's month (archival employees included) holds computed amounts
// (HoldsComputedAmounts).
bool IsPayrollMonthWorkedOut(const TPayroll& payroll, std::uint16_t year, std::uint16_t month);
// The employees still employed (not archival) whose month of the year holds
// no computed amounts (without that settlement year, without that month, or
// with the month never worked out) and who may be paid in it: never worked
// out yet (hired), or worked out in an earlier month and in the month
// before or a later one (the month may be still to work out, or was left
// out). One whose pay was last worked out earlier has left, and one whose
// pay was first worked out later was hired later: neither is named. In list
// order.
std::vector<const TEmployee*> EmployeesWithoutWorkedOutMonth(const TPayroll& payroll, std::uint16_t year,
                                                             std::uint16_t month);

// Stores the one payroll (48, 1) when the store does not hold it yet; the
// payroll booking and the payroll window call it before they load it.
// Passes on the object server's errors.
void EnsurePayrollStored();

}  // namespace Zkdataspace
