#pragma once
// An employee's pay and contributions by year and month, and the month's
// computation.
//
// TEmployeeContributionYear (type 47) owns its months in a
// TEmployeeContributionMonthsList linked by the months' property 990; a new
// months list starts with the twelve months 1-12, all amounts 0.
// TEmployeeContributionMonth (type 46) owns its incidental salary items in a
// TIncidentalSalaryItemsList linked by the items' property 1058. Each list is
// made with its owner unless the owner is made bare (then null). The salary
// terms hold the years in a TEmployeeContributionYearsList. Only active items
// (not marked deleted) take part in the lookups and sums.
//
// Money: a rate is taken as Currency (four decimals, which every rate of the
// law and of the terms has), a base times a rate is the exact product rounded
// once to the grosz, a half away from zero (RoundedProduct), and a whole
// złoty is rounded exactly too. Nothing here reports an error; only amounts
// or rates beyond the Currency range raise EConvertError (ECurrencyOverflow).
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "foundation/Currency.h"

#include <cstdint>
#include <memory>

namespace Zkdataspace {

class TEmployee;
class TEmployeeContributionYear;
class TIncidentalSalaryItemsList;
class TSalary;
struct TPayrollRates;

// The question about the Labour Fund contribution (FP) that a month's
// computation leaves to the user (TEmployeeContributionMonth::GetFpQuestion).
// The amounts name the figures the question gives.
struct TFpQuestion {
  enum TKind {
    NoQuestion,
    // The month's own pay is below the minimum wage and only the pay of a
    // whole month of its time (WholeMonthPay) reaches it: was the month
    // begun or ended mid-way (FP on the base) or paid so (no FP)?
    WorkedInPart,
    // The month holds an FP its base gives (FpComputeWouldDrop) while
    // neither its own pay nor a whole month of its time reach the minimum,
    // or no whole month of its time is known: keep it or
    // let the computation replace it by 0?
    HeldFp,
  };
  // Why the question's default is what it is.
  enum TReason {
    // WorkedInPart: the month holds an FP (the book has charged it: keep
    // charging it), or it was computed and holds none (it has not: a raise
    // of the terms since never stands in for its pay).
    BookCharges,
    BookChargesNone,
    // WorkedInPart: the month was never computed, so the book says nothing;
    // the whole month of its time reaches the minimum, as a new employee's month
    // begun mid-way: charge it.
    TermsReachMinimum,
    // HeldFp: the month is paid at most a whole month of its time and that
    // is below the minimum too (where it comes from today's terms, the FP
    // is due only if the terms were other then): let it go.
    TermsBelowMinimum,
    // HeldFp: the month is paid more than today's terms, so they were other
    // then, and a month ended mid-way under them may have had FP due: keep.
    TermsWereOther,
    // HeldFp: a month before 2017 whose own pay reaches 80 % of the minimum,
    // the limit of an employee in the first year of work then: keep.
    FirstYearOfWork,
    // HeldFp: the terms hold no salary now, so they say nothing of what a
    // whole month paid then, and no other month tells: keep.
    TermsWithoutSalary,
    // HeldFp: the month's year records no whole month and the terms as they
    // stand now are a later year's, so nothing tells what a whole month paid
    // then, and no other month tells: keep.
    YearRecordsNoWholeMonth,
    // HeldFp: a month without its own salary, paid today's terms below the
    // minimum, in a year whose recorded whole month reached it: keep.
    WholeMonthReachedMinimum,
    // WorkedInPart, or HeldFp where the terms were other or hold no salary:
    // the employee's nearest months paid before and after it (OtherMonth;
    // either one where the other is missing) were paid at least this
    // month's pay and below the minimum wage of their own months, so a
    // whole month under the terms of the time was paid below it too, even
    // where this one was begun or ended mid-way: no FP.
    OtherMonthBelowMinimum,
  };
  TKind Kind = NoQuestion;
  TReason Reason = BookChargesNone;
  Currency Held;         // the FP the month holds
  Currency Base;         // the base FP is charged on (GetSocialInsuranceBase)
  Currency OnBase;       // 2,45 % of the base, to the grosz
  Currency MonthPay;     // GetWholeMonthPay (GetTermsMonthPay for a month without its salary)
  // Where the pay of a whole month of the month's time comes from: a whole
  // month of the month's own year as its record holds it (the nearest month
  // of the year paid its own salary of at least the month's, the later of
  // two as near), else the terms as they stand now, only where no later
  // year of theirs follows the month's (they are that year's). Neither
  // tells where the year records no such month and the terms are a later
  // year's or hold no salary.
  enum TWholeMonthSource { NowhereKnown, YearsRecord, TermsNow };
  TWholeMonthSource WholeMonthFrom = NowhereKnown;
  // That pay with the month's items in the retirement base; 0 where nowhere
  // known.
  Currency WholeMonthPay;
  // YearsRecord: the month it comes from.
  std::uint32_t WholeMonthYear = 0;
  std::uint32_t WholeMonthNo = 0;
  Currency MinimumWage;  // of the month
  Currency FirstYearMinimum;  // 80 % of it (FirstYearOfWork)
  // OtherMonthBelowMinimum: the month named (the later one where both are
  // paid so) and its own pay.
  std::uint32_t OtherYear = 0;
  std::uint32_t OtherMonth = 0;
  Currency OtherPay;
  // Enter's answer: whether the FP stays charged on the base. It keeps what
  // the book holds unless the month's own figures show the law gives
  // otherwise; a month never computed follows the terms.
  bool DefaultCharges = false;
};

// The rule a month's income tax is taken by (TEmployeeContributionMonth::
// GetTaxRule).
enum class TMonthTaxRule {
  // An advance on the scale (art. 32 and 41 of the income tax act).
  Scale,
  // The flat tax of a small civil-law contract (art. 30 ust. 1 pkt 5a;
  // TSmallContractTax).
  SmallContractFlat,
  // A small civil-law contract of a month whose act bars the flat tax to
  // the payer's employee, where neither the records nor the user say
  // whether the person is one: no rule can be chosen.
  PayersEmployeeNotKnown,
};

// What a month's computation takes from the person's other contracts with
// the payer in the same month (the other persons of the payer's list with
// her PESEL, saved or not): a contract counts where its month holds its pay
// (a gross salary typed or computed). The payer's list is the one the
// person's Parent is: the list she stands on, or the one a new person is
// being made for before she joins it.
struct THerOtherContracts {
  // The revenue of her other civil-law contracts in the month: from 2018 the
  // small contract's limit takes the sum due under all of them, and with a
  // labour contract they are her employment for the social insurance.
  Currency CivilPay;
  // The pay of her labour contracts in the month (as for the Labour Fund:
  // the gross salary with the items in the retirement base): above 0, she
  // is the payer's employee that month by the records.
  Currency LabourPay;
  // The terms of the first of those labour contracts; null for none. Not a
  // fact of the computation's: her employment's own terms as they stand.
  const TSalary* LabourTerms = nullptr;
  bool SameFacts(const THerOtherContracts& other) const {
    return CivilPay == other.CivilPay && LabourPay == other.LabourPay;
  }
};

class TEmployeeContributionMonth : public TBasicDataObject {
public:
  explicit TEmployeeContributionMonth(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0,
                                      bool bare = false);

  // B below is GetBaseSalary; "items" are the month's active incidental items.

  // 976 + 978 + 981 + 984 + 985.
  virtual Currency GetEmployeeContributions() const;
  // 977 + 979 + 980 + 983 + 982.
  virtual Currency GetEmployerContributions() const;
  // The employer's gross cost: B + the employer's contributions + all items.
  virtual Currency GetTotalEmploymentCost() const;
  // B + the items in the tax base, less the costs (975) unless the month is
  // exempt (991); never below 0.
  virtual Currency GetIncome() const;
  // The month's revenue (gross, before the costs): B + the items in the tax
  // base. The employee's card prints it; the income is this less the costs.
  Currency GetRevenue() const;
  // GetIncome of this month and of the earlier months of its year, the
  // months computed with the flat tax left out (their revenue is taxed
  // apart from the scale).
  virtual Currency GetIncomeToDate() const;
  // 0 for an exempt month; the whole revenue in whole złoty for a month
  // computed with the flat tax (FlatTaxed); otherwise the income less the
  // employee's social contributions (976, 978, 981), in whole złoty, never
  // below 0.
  virtual Currency GetTaxBase() const;
  // B + the items in the retirement base.
  virtual Currency GetSocialInsuranceBase() const;
  // B + the items in the disability base.
  Currency GetDisabilityInsuranceBase() const;
  // The retirement base (GetSocialInsuranceBase) and the disability base
  // the month's contributions are charged on: each cut to what the year's
  // limit of that base leaves after the same base of the year's earlier
  // months as they stand. The whole base for a month whose rules the program
  // does not have, or outside a year.
  Currency GetChargedRetirementBase() const;
  Currency GetChargedDisabilityBase() const;
  // The minimum wage of the month (PayrollRates.h); 0 for a month whose
  // rules the program does not have, or outside a year.
  Currency GetMinimumWage() const;
  // The month's own pay, which the Labour Fund compares with the minimum
  // wage: the gross salary before the deductions for days of absence (973,
  // not less 974), with the items in the retirement base. The terms' salary
  // never stands in for it: the month keeps no days worked, so a month paid
  // less than the terms as they stand now may be a month begun or ended
  // mid-way or one paid under other terms before, and only the user can say
  // which (GetFpQuestion). Where her contracts with the payer in the month
  // are one employment (art. 8 ust. 2a: a labour contract beside civil-law
  // ones), the pay of all of them together.
  Currency GetWholeMonthPay() const;
  // The terms' monthly salary as it stands now, with the month's items in
  // the retirement base: what a month begun or ended mid-way under today's
  // terms would pay as a whole month. 0 outside the terms.
  Currency GetTermsMonthPay() const;
  // Whether the month, computed or filled in (HoldsComputedAmounts), holds
  // no FP because the Labour Fund contribution is not due on its own pay:
  // the terms charge FP, the month's FP is 0 and its own pay
  // (GetWholeMonthPay) is below the minimum wage of the month. A month begun
  // or ended mid-way whose pay for the whole month reaches the minimum, and
  // an employee in the first year of work before 2017 (whose limit was 80 %
  // of the minimum), cannot be told apart; for those the FP is given by the
  // user (GetFpQuestion, or typed). False for a month without rules.
  bool HoldsNoFpBelowMinimumWage() const;
  // B + the items in the health base, less 976, 978 and 981; never below 0.
  virtual Currency GetHealthInsuranceBase() const;
  // B + all items, less the employee's contributions and the advance due;
  // never below 0.
  virtual Currency GetNetPay() const;
  // The year whose list holds the month; null outside one.
  virtual TEmployeeContributionYear* GetContributionYear() const;
  // The salary terms that hold that year; null outside them.
  virtual TSalary* GetSalaryTerms() const;
  // The employee whose terms those are; null outside one.
  virtual TEmployee* GetEmployee() const;
  // 973 - 974: the gross salary less the gross deductions.
  virtual Currency GetBaseSalary() const;
  // The gross pay of the month: B + all items.
  virtual Currency GetTotalSalary() const;
  // Computes the contributions, costs, tax advance and health contribution
  // from the gross salary, the items, the employee's terms and the rules in
  // force in the month (the advance's rate: AdvanceTaxRate; the accident
  // rate: AccidentInsuranceRate; FP on the month's base, only where the
  // month's own pay reaches the minimum wage of the month, as
  // HoldsNoFpBelowMinimumWage says). The year's earlier months count as
  // they stand: their retirement and disability bases against the yearly
  // limit of those bases, their tax bases on the scale against the tax
  // threshold. The health contribution is the whole rate on its base
  // rounded once; the deductible part is rounded on its own and the other
  // part is the difference. A month of the flat tax (GetTaxRule) has no
  // costs and no tax-reducing amount, its tax (ComputedAdvance and
  // AdvanceDue, FlatTaxed set) is the rate of TSmallContractTax on the tax
  // base rounded to whole złoty, and its whole health contribution is the
  // part not deducted, with no limit by the tax. A month paid below zero
  // (PaidBelowZero, once its salary is taken from the terms) has every such
  // amount 0. A month outside an employee's terms, one whose rules the
  // program does not have (HasPayrollRules), and one whose tax rule is not
  // known (PayersEmployeeNotKnown) have nothing to be computed from and
  // stay as they are. The payment date and the items are never changed.
  virtual void Compute();
  // The revenue Compute takes the tax on: GetRevenue with the terms'
  // salary for a month without one (as Compute fills it in).
  Currency GetComputedRevenue() const;
  // The rule the month's tax is taken by as the terms, the month's revenue
  // (GetComputedRevenue) and the rules of the month stand: the flat tax
  // where the terms are a civil-law contract (2), the revenue is above 0
  // and at most the limit of TSmallContractTax and, from 2018, the month's
  // revenues of all her civil-law contracts with the payer (the other
  // persons of the payer's list with her PESEL, as their months stand)
  // together are at most the limit and she is not the payer's employee.
  // That she is one the records show where another person of the list with
  // her PESEL is on a labour contract (1) paid in the month; otherwise the
  // terms' PayersEmployee says it, and where it is not known the rule is
  // PayersEmployeeNotKnown. Scale for any other month, one outside terms or
  // without rules included.
  TMonthTaxRule GetTaxRule() const;
  // Whether any amount Compute sets (975-988) is not 0: the month has been
  // computed or filled in.
  bool HoldsComputedAmounts() const;
  // What the month's computation takes from her other contracts now.
  THerOtherContracts HerOtherContracts() const;
  // Whether the month's civil-law contract is insured as employment (art. 8
  // ust. 2a of the social insurance system act): the person is the payer's
  // employee in the month, by the records (a labour contract of hers with
  // pay in the month) or by the answer for the month. Every social
  // insurance and the health insurance are then compulsory whatever the
  // terms' ticks; the two funds follow her labour contract's terms where
  // the list holds one; FP is due where the pay of all her contracts with
  // the payer in the month together reaches the minimum wage. False for a
  // labour contract (insured as such anyway) and outside terms.
  bool IsInsuredAsEmployment() const;
  // The person's answer whether she is the payer's employee in the month
  // (TPayersEmployee): the month's own, else that of the same month of her
  // other contracts on the list, else the one her terms keep without a month
  // (TSalary::PayersEmployee, of her contracts in list order), else not
  // known. The records, where they prove it, go before any answer
  // (GetTaxRule, IsInsuredAsEmployment).
  std::uint32_t PayersEmployeeAnswer() const;
  // Keeps the answer for the month and for the same month of each of her
  // other contracts on the list that holds it: the answer is the person's.
  void SetPayersEmployeeAnswer(std::uint32_t answer);
  // Whether the month was computed (Computed) and no longer holds its
  // computation: its pay changed since (ComputedPay), or a change of her
  // other contracts in the month changes what the computation gives (the
  // rule of its tax, its insurance as employment or any amount), or the
  // rule cannot be chosen now. Computing it again clears it; a month the
  // user typed over still counts as computed. False for a month never
  // computed by this version (an older file's: not known).
  bool NoLongerHoldsItsComputation() const;
  // Whether the month holds pay but no computation: no amount Compute sets
  // is held and it was never computed (as a month left uncomputed where the
  // rule of its tax could not be chosen). Such a month is no month of zero
  // contributions, and is shown so.
  bool LeftUncomputed() const;
  // Whether the month's gross pay (GetTotalSalary) is below 0, as where its
  // only item is a negative one: no base of a contribution, cost or tax is
  // above 0 then, so Compute computes nothing and leaves every amount it
  // sets at 0 (a contribution is never below 0), which the month editor
  // says.
  bool PaidBelowZero() const;
  // The FP the month holds that Compute would replace by 0 because the
  // month's own pay is below the minimum wage of the month
  // (HoldsNoFpBelowMinimumWage), where the month's own base gives it
  // (2,45 % of GetSocialInsuranceBase, to the grosz, or a grosz beside it
  // as an FP rounded through a double holds it): it may be due on a
  // month begun or ended mid-way, or to an employee in the first year of
  // work before 2017, or be left from an earlier computation. 0 for any
  // other FP: one no base of the month gives is stale and goes with the
  // computation. The month itself is not changed.
  Currency FpComputeWouldDrop() const;
  // What the month's computation leaves to the user about the FP, asked
  // before Compute (the month itself is not changed): whether the FP is
  // charged on the base (OnBase) where Compute, going by the month's own
  // pay, gives none. A whole month of the month's time is its own year's
  // (TFpQuestion::WholeMonthFrom), never a later year's terms; the employee's months paid around this one, where they show
  // whole months paid below the minimum then, make Enter's answer no FP.
  TFpQuestion GetFpQuestion() const;
  // The FP a computation made without asking (the later months following an
  // edited one) keeps: the FP on the month's base (as FpComputeWouldDrop
  // takes it) that it holds, as it stands, where
  // GetFpQuestion's default keeps it charged (a month begun or ended
  // mid-way, as the user said); 0 for any other, which goes with the
  // computation. The FP does not depend on the year's earlier months.
  Currency FpKeptUnasked() const;
  // Whether the month holds what Compute would give it now, as the terms and
  // the earlier months stand, with the FP it keeps unasked
  // (FpKeptUnasked): nothing typed over the computation and nothing stale.
  // False for a month that cannot be computed (no terms, no rules). The
  // month itself is not changed.
  bool HoldsItsComputation() const;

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
  // Whether Compute took the month's tax as the flat tax of a small
  // civil-law contract (TMonthTaxRule::SmallContractFlat): the month's
  // record keeps the rule its figures were made by. Kept since ZK660KRV19;
  // a month of an older file was taken on the scale.
  TBooleanProperty FlatTaxed;                  // 1012
  // Kept by Compute since ZK670KRV19 (an older file's month reads false and
  // 0, so whether it still holds its computation is not known): that the
  // figures are a computation's, and what it was made from besides the
  // terms and the earlier months: the month's gross pay (GetTotalSalary),
  // her other contracts in the month (THerOtherContracts) and whether the
  // contract was insured as employment.
  TBooleanProperty Computed;                   // 1040
  TCurrencyProperty ComputedPay;               // 1041
  TCurrencyProperty OtherCivilPay;             // 1042
  TCurrencyProperty OtherLabourPay;            // 1043
  TBooleanProperty InsuredAsEmployment;        // 1044
  // The person's answer whether she is the payer's employee in the month
  // (TPayersEmployee; PayersEmployeeAnswer); since ZK670KRV19.
  TUnsignedIntegerProperty PayersEmployee;     // 1045

  TIncidentalSalaryItemsList* IncidentalItems = nullptr;  // owned as sub-object; null when bare

private:
  // The amounts Compute sets besides the gross salary (973) and 991.
  static TCurrencyProperty TEmployeeContributionMonth::* const ComputedAmounts[];
  // Sets each of them to 0.
  void ClearComputedAmounts();
  // A copy of the month computed where the month stands (the same terms and
  // earlier months), apart from its list; null for a month that cannot be
  // computed (no terms, no rules).
  std::unique_ptr<TEmployeeContributionMonth> ComputedCopy() const;
  // The employee's social contributions that lower the tax and health bases.
  Currency EmployeeSocialContributions() const;
  // The month's own pay as the Labour Fund takes it (GetWholeMonthPay
  // without her other contracts).
  Currency OwnWholeMonthPay() const;
  // GetTaxRule, IsInsuredAsEmployment and Compute with her other contracts
  // as given.
  TMonthTaxRule TaxRuleWith(const THerOtherContracts& others) const;
  bool InsuredAsEmploymentWith(const THerOtherContracts& others) const;
  void ComputeWith(const THerOtherContracts& others);
  // ComputedCopy with her other contracts as given.
  std::unique_ptr<TEmployeeContributionMonth> ComputedCopyWith(const THerOtherContracts& others) const;
  // The pay FP compares with the minimum wage: her own, with that of her
  // other contracts where they are one employment (art. 8 ust. 2a).
  Currency FpPayWith(const THerOtherContracts& others) const;
  void ComputeHealth(bool insured, double deductibleRate, double nonDeductibleRate);
  // The flat tax, the costs and the health contribution of a month of the
  // flat tax, once its contributions are computed.
  void ComputeSmallContractTax(bool healthInsured, const TPayrollRates& rates);
};

class TEmployeeContributionMonthsList : public TItemsListBase<TEmployeeContributionMonth, 46, 41> {
public:
  // Starts with the twelve months (CreateMonths).
  explicit TEmployeeContributionMonthsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);

  // Drops the months never stored, marks the others deleted, then appends
  // the months 1-12 marked inserted.
  virtual void CreateMonths();
};

// The first active month of the list numbered n; null when there is none or
// no list (a bare year).
TEmployeeContributionMonth* FindEmployeeContributionMonth(const TEmployeeContributionMonthsList* months,
                                                          std::uint32_t n);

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

  // The year with the highest number (the first of equal ones); never a year
  // numbered 0.
  virtual TEmployeeContributionYear* GetLastYear() const;
  // The first active year numbered y, or null.
  virtual TEmployeeContributionYear* FindYear(std::uint32_t y) const;
};

}  // namespace Zkdataspace
