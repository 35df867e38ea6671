#pragma once
// An employee's pay and contributions by year and month.
//
// TEmployeeContributionYear (type 47) owns its months in a
// TEmployeeContributionMonthsList linked by the months' property 990;
// TEmployeeContributionMonth (type 46) owns its incidental salary items in a
// TIncidentalSalaryItemsList linked by the items' property 1058. Each list is
// made with its owner unless the owner is made bare (then null). The salary
// terms hold the years in a TEmployeeContributionYearsList. Nothing here
// throws.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"

#include <cstdint>

namespace Zkdataspace {

class TIncidentalSalaryItemsList;

class TEmployeeContributionMonth : public TBasicDataObject {
public:
  explicit TEmployeeContributionMonth(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0,
                                      bool bare = false);

  TUnsignedIntegerProperty MonthNo;            // 972: 1-12
  TCurrencyProperty GrossSalary;               // 973: basic gross salary of the month
  TCurrencyProperty GrossDeductions;           // 974
  TCurrencyProperty DeductibleCosts;           // 975: tax-deductible costs
  TCurrencyProperty RetirementEmployee;        // 976
  TCurrencyProperty RetirementEmployer;        // 977
  TCurrencyProperty DisabilityEmployee;        // 978
  TCurrencyProperty DisabilityEmployer;        // 979
  TCurrencyProperty Accident;                  // 980: employer
  TCurrencyProperty Sickness;                  // 981: employee
  TCurrencyProperty Fgsp;                      // 982: employer
  TCurrencyProperty Fp;                        // 983: employer
  TCurrencyProperty HealthDeductible;          // 984: deductible from the tax
  TCurrencyProperty HealthNonDeductible;       // 985
  TCurrencyProperty TaxReducingAmount;         // 986
  TCurrencyProperty ComputedAdvance;           // 987: before the health deduction
  TCurrencyProperty AdvanceDue;                // 988
  TDateProperty AdvancePaymentDate;            // 989
  TUnsignedIntegerProperty ContributionYearId; // 990: the owning year (link of its months list)
  TBooleanProperty TaxExempt;                  // 991

  TIncidentalSalaryItemsList* IncidentalItems = nullptr;  // owned as sub-object; null when bare
};

class TEmployeeContributionMonthsList : public TItemsListBase<TEmployeeContributionMonth, 46, 41> {
public:
  explicit TEmployeeContributionMonthsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);
};

class TEmployeeContributionYear : public TBasicDataObject {
public:
  explicit TEmployeeContributionYear(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0,
                                     bool bare = false);

  TUnsignedIntegerProperty Year;      // 1002
  TUnsignedIntegerProperty SalaryId;  // 1003: the owning salary terms (link of their years list)

  TEmployeeContributionMonthsList* Months = nullptr;  // owned as sub-object; null when bare
};

class TEmployeeContributionYearsList : public TItemsListBase<TEmployeeContributionYear, 47, 42> {
public:
  explicit TEmployeeContributionYearsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);
};

}  // namespace Zkdataspace
