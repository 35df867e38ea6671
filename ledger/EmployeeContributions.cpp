#include "ledger/EmployeeContributions.h"

#include "datacore/DateTimeProperties.h"
#include "ledger/Employee.h"
#include "ledger/ItemLists.h"
#include "ledger/Payroll.h"
#include "ledger/PayrollRates.h"
#include "ledger/TaxScale.h"
#include "ledger/ZkObjectTypes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>

namespace Zkdataspace {

namespace {

// The base times the rate: the rate taken as the decimal of four places it
// is (every rate of the law and of the terms has at most four), the exact
// product rounded once to the grosz, a half away from zero.
Currency Percent(Currency base, double rate) { return RoundedProduct(base, Currency(rate)); }

// Whole złoty, a half away from zero.
Currency RoundToUnits(Currency value) { return value.Rounded(0); }

Currency NotBelowZero(Currency value) { return std::max(value, Currency()); }

// Whether an FP the month holds is the FP on its base (onBase, to the
// grosz): that, or a grosz beside it, which an FP holds that was rounded
// through a double where the product fell on or near half a grosz. Either is
// the user's FP on the base, kept or asked about as such, never taken for a
// stale amount.
bool IsFpOnBase(Currency held, Currency onBase) {
  const Currency grosz = Currency::FromRaw(Currency::Scale / 100);
  return !onBase.IsZero() && held >= onBase - grosz && held <= onBase + grosz;
}

// Until 2016 an employee in the first year of work had a minimum wage of
// 80 % of the minimum, and the Labour Fund contribution was due from it.
constexpr double FirstYearMinimumShare = 0.8;
constexpr std::uint32_t FirstYearLimitEnded = 2017;

// One of the sums of a month's incidental items; 0 for a month without a list.
using TItemsSum = Currency (TIncidentalSalaryItemsList::*)() const;
Currency ItemsSum(const TIncidentalSalaryItemsList* items, TItemsSum sum) {
  return items == nullptr ? Currency() : (items->*sum)();
}
constexpr TItemsSum AllItems = &TIncidentalSalaryItemsList::GetTotal;
constexpr TItemsSum RetirementItems = &TIncidentalSalaryItemsList::GetRetirementBaseTotal;
constexpr TItemsSum DisabilityItems = &TIncidentalSalaryItemsList::GetDisabilityBaseTotal;
constexpr TItemsSum HealthItems = &TIncidentalSalaryItemsList::GetHealthBaseTotal;
constexpr TItemsSum TaxItems = &TIncidentalSalaryItemsList::GetTaxBaseTotal;

// The sum of value over the active months of the month's year numbered below
// it, or up to and with it when throughThisMonth is set; a month outside a
// year stands alone.
template <class TValue>
Currency SumOverYear(const TEmployeeContributionMonth& month, bool throughThisMonth, TValue value) {
  const auto* months = dynamic_cast<const TEmployeeContributionMonthsList*>(month.Parent);
  if (months == nullptr) {
    return throughThisMonth ? value(month) : Currency();
  }
  const auto number = static_cast<std::uint32_t>(month.MonthNo);
  Currency total;
  for (const TEmployeeContributionMonth* other : ActiveItems<TEmployeeContributionMonth>(*months)) {
    const auto otherNumber = static_cast<std::uint32_t>(other->MonthNo);
    if (otherNumber < number || (throughThisMonth && otherNumber == number)) {
      total += value(*other);
    }
  }
  return total;
}

Currency RetirementBaseOf(const TEmployeeContributionMonth& month) { return month.GetSocialInsuranceBase(); }
Currency DisabilityBaseOf(const TEmployeeContributionMonth& month) { return month.GetDisabilityInsuranceBase(); }
// The tax base and the income a month adds to the year's on the scale: none
// for a month of the flat tax, which is taxed apart.
Currency TaxBaseOf(const TEmployeeContributionMonth& month) {
  return month.FlatTaxed ? Currency() : month.GetTaxBase();
}
Currency IncomeOf(const TEmployeeContributionMonth& month) {
  return month.FlatTaxed ? Currency() : month.GetIncome();
}

// Calls visit(terms, month) for the month of the same year and number of
// each other person of the payer's list with the month's person's PESEL
// (her other contracts with the payer) that holds such a month; none where
// her PESEL is empty or she is on no list.
template <class TVisit>
void VisitHerOtherContracts(const TEmployeeContributionMonth& month, TVisit visit) {
  const TEmployee* person = month.GetEmployee();
  const TEmployeeContributionYear* year = month.GetContributionYear();
  if (person == nullptr || year == nullptr) return;
  const auto* payer = dynamic_cast<const TEmployeesList*>(person->Parent);
  const QString pesel = person->Pesel.AsString().trimmed();
  if (payer == nullptr || pesel.isEmpty()) return;
  for (const TEmployee* other : ActiveItems<TEmployee>(*payer)) {
    if (other == person || other->Salary == nullptr || other->Pesel.AsString().trimmed() != pesel) continue;
    const TEmployeeContributionMonth* held = EmployeeMonth(*other, static_cast<std::uint16_t>(year->Year),
                                                          static_cast<std::uint16_t>(month.MonthNo));
    if (held != nullptr) visit(*other->Salary, *held);
  }
}

// The rules in force in the month; false outside a year or for a month whose
// rules the program does not have.
bool RatesOfMonth(const TEmployeeContributionMonth& month, TPayrollRates& rates) {
  const TEmployeeContributionYear* year = month.GetContributionYear();
  return year != nullptr && FillPayrollRates(year->Year, month.MonthNo, rates);
}

// The part of the month's base that still fits under the year's limit once
// the same base of the year's earlier months is counted; the whole base
// without the month's rules.
using TBaseOf = Currency (*)(const TEmployeeContributionMonth&);
Currency BaseWithinYearlyLimit(const TEmployeeContributionMonth& month, TBaseOf baseOf) {
  TPayrollRates rates;
  if (!RatesOfMonth(month, rates)) return baseOf(month);
  return std::min(baseOf(month), NotBelowZero(rates.YearlyPensionBaseLimit - SumOverYear(month, false, baseOf)));
}

// A month's place in time, counted in months, to compare months of
// different years.
std::int64_t MonthIndex(const TEmployeeContributionYear& year, const TEmployeeContributionMonth& month) {
  return static_cast<std::int64_t>(static_cast<std::uint32_t>(year.Year)) * 12 +
         static_cast<std::uint32_t>(month.MonthNo);
}

// The employee's months nearest to the month, before and after it, that hold
// their own pay (a gross salary), through the terms' years: a month begun
// mid-way has its first whole month after it, one ended mid-way its last
// whole month before it, also across the year's end.
struct TPaidNeighbours {
  const TEmployeeContributionMonth* Before = nullptr;
  const TEmployeeContributionMonth* After = nullptr;
};
TPaidNeighbours PaidNeighbours(const TEmployeeContributionMonth& month) {
  TPaidNeighbours found;
  const TSalary* terms = month.GetSalaryTerms();
  const TEmployeeContributionYear* ownYear = month.GetContributionYear();
  if (terms == nullptr || terms->Years == nullptr || ownYear == nullptr) return found;
  const std::int64_t own = MonthIndex(*ownYear, month);
  std::int64_t before = 0;
  std::int64_t after = 0;
  for (const TEmployeeContributionYear* year : ActiveItems<TEmployeeContributionYear>(*terms->Years)) {
    if (year->Months == nullptr) continue;
    for (const TEmployeeContributionMonth* other : ActiveItems<TEmployeeContributionMonth>(*year->Months)) {
      if (static_cast<Currency>(other->GrossSalary).IsZero()) continue;
      const std::int64_t index = MonthIndex(*year, *other);
      if (index < own && (found.Before == nullptr || index > before)) {
        found.Before = other;
        before = index;
      } else if (index > own && (found.After == nullptr || index < after)) {
        found.After = other;
        after = index;
      }
    }
  }
  return found;
}

// The employee's month of the same year, other than the month, whose own
// gross salary is the pay of a whole month of the month's time: the nearest
// one paid at least the month's own salary (a whole month pays at least a
// part of it), the later of two as near. Null where the year's record holds
// none.
const TEmployeeContributionMonth* WholeMonthOfTheYear(const TEmployeeContributionMonth& month) {
  const TEmployeeContributionYear* year = month.GetContributionYear();
  if (year == nullptr || year->Months == nullptr) return nullptr;
  const Currency own = month.GrossSalary;
  const auto number = static_cast<std::int64_t>(static_cast<std::uint32_t>(month.MonthNo));
  const TEmployeeContributionMonth* found = nullptr;
  std::int64_t nearest = 0;
  for (const TEmployeeContributionMonth* other : ActiveItems<TEmployeeContributionMonth>(*year->Months)) {
    const Currency gross = other->GrossSalary;
    if (other == &month || gross.IsZero() || gross < own) continue;
    const std::int64_t offset = static_cast<std::uint32_t>(other->MonthNo) - number;
    const std::int64_t distance = offset < 0 ? -offset : offset;
    if (distance == 0) continue;
    if (found == nullptr || distance < nearest ||
        (distance == nearest && static_cast<std::uint32_t>(other->MonthNo) > static_cast<std::uint32_t>(found->MonthNo))) {
      found = other;
      nearest = distance;
    }
  }
  return found;
}

// Whether no year of the month's terms comes after the month's: the terms
// as they stand now are that year's.
bool OfTheTermsLastYear(const TEmployeeContributionMonth& month) {
  const TSalary* terms = month.GetSalaryTerms();
  const TEmployeeContributionYear* own = month.GetContributionYear();
  if (terms == nullptr || own == nullptr || terms->Years == nullptr) return false;
  const TEmployeeContributionYear* last = terms->Years->GetLastYear();
  return last == nullptr || static_cast<std::uint32_t>(last->Year) <= static_cast<std::uint32_t>(own->Year);
}

// Whether the month, as a whole month, owed no FP: its own pay below the
// minimum wage of the month, and before 2017 below 80 % of it too (an
// employee in the first year of work owed FP from there). False for a month
// whose rules the program does not have.
bool PaidBelowFpLimit(const TEmployeeContributionMonth& month) {
  TPayrollRates rates;
  if (!RatesOfMonth(month, rates)) return false;
  const TEmployeeContributionYear* year = month.GetContributionYear();
  const Currency limit =
      year->Year < FirstYearLimitEnded ? Percent(rates.MinimumWage, FirstYearMinimumShare) : rates.MinimumWage;
  return month.GetWholeMonthPay() < limit;
}

// The month that shows a whole month under the terms of the month's time was
// paid below the FP limit: the employee's nearest paid months on either side
// (one at least) each paid at least the month's own pay, as a whole month
// pays at least a part of it, and below the limit of its own month. The
// later one where both show it; null where the record does not.
const TEmployeeContributionMonth* OtherMonthBelowFpLimit(const TEmployeeContributionMonth& month) {
  const TPaidNeighbours neighbours = PaidNeighbours(month);
  const Currency pay = month.GetWholeMonthPay();
  const auto showsIt = [pay](const TEmployeeContributionMonth* other) {
    return other->GetWholeMonthPay() >= pay && PaidBelowFpLimit(*other);
  };
  if (neighbours.Before == nullptr && neighbours.After == nullptr) return nullptr;
  if (neighbours.Before != nullptr && !showsIt(neighbours.Before)) return nullptr;
  if (neighbours.After != nullptr && !showsIt(neighbours.After)) return nullptr;
  return neighbours.After != nullptr ? neighbours.After : neighbours.Before;
}

}  // namespace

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
      TaxExempt(this, false, 991, "ZK620KRV19"),
      FlatTaxed(this, false, 1012, "ZK660KRV19"),
      Computed(this, false, 1040, "ZK670KRV19"),
      ComputedPay(this, Currency(), 1041, "ZK670KRV19"),
      OtherCivilPay(this, Currency(), 1042, "ZK670KRV19"),
      OtherLabourPay(this, Currency(), 1043, "ZK670KRV19"),
      InsuredAsEmployment(this, false, 1044, "ZK670KRV19"),
      PayersEmployee(this, PayersEmployeeNotKnown, 1045, "ZK670KRV19") {
  if (!bare) {
    IncidentalItems = new TIncidentalSalaryItemsList(this, 1058);
  }
}

Currency TEmployeeContributionMonth::GetEmployeeContributions() const {
  return EmployeeSocialContributions() + HealthDeductible + HealthNonDeductible;
}

Currency TEmployeeContributionMonth::GetEmployerContributions() const {
  return RetirementEmployer + DisabilityEmployer + Accident + Fp + Fgsp;
}

Currency TEmployeeContributionMonth::GetTotalEmploymentCost() const {
  return GetBaseSalary() + GetEmployerContributions() + ItemsSum(IncidentalItems, AllItems);
}

Currency TEmployeeContributionMonth::GetIncome() const {
  Currency income = GetRevenue();
  if (!TaxExempt) {
    income -= DeductibleCosts;
  }
  return NotBelowZero(income);
}

Currency TEmployeeContributionMonth::GetRevenue() const {
  return GetBaseSalary() + ItemsSum(IncidentalItems, TaxItems);
}

Currency TEmployeeContributionMonth::GetIncomeToDate() const { return SumOverYear(*this, true, IncomeOf); }

Currency TEmployeeContributionMonth::GetTaxBase() const {
  if (TaxExempt) {
    return Currency();
  }
  if (FlatTaxed) {
    return NotBelowZero(RoundToUnits(GetRevenue()));
  }
  return NotBelowZero(RoundToUnits(GetIncome() - EmployeeSocialContributions()));
}

Currency TEmployeeContributionMonth::GetSocialInsuranceBase() const {
  return GetBaseSalary() + ItemsSum(IncidentalItems, RetirementItems);
}

Currency TEmployeeContributionMonth::GetDisabilityInsuranceBase() const {
  return GetBaseSalary() + ItemsSum(IncidentalItems, DisabilityItems);
}

Currency TEmployeeContributionMonth::GetChargedRetirementBase() const {
  return BaseWithinYearlyLimit(*this, RetirementBaseOf);
}

Currency TEmployeeContributionMonth::GetChargedDisabilityBase() const {
  return BaseWithinYearlyLimit(*this, DisabilityBaseOf);
}

Currency TEmployeeContributionMonth::GetMinimumWage() const {
  TPayrollRates rates;
  return RatesOfMonth(*this, rates) ? rates.MinimumWage : Currency();
}

Currency TEmployeeContributionMonth::OwnWholeMonthPay() const {
  return GrossSalary + ItemsSum(IncidentalItems, RetirementItems);
}

Currency TEmployeeContributionMonth::GetWholeMonthPay() const { return FpPayWith(HerOtherContracts()); }

Currency TEmployeeContributionMonth::FpPayWith(const THerOtherContracts& others) const {
  const TSalary* terms = GetSalaryTerms();
  Currency pay = OwnWholeMonthPay();
  if (terms == nullptr) return pay;
  // Her civil-law contracts with her employer are employment for the
  // social insurance: with a labour contract, all of them are one.
  if (terms->ContractKind == 1u) return pay + others.CivilPay;
  if (InsuredAsEmploymentWith(others)) return pay + others.LabourPay + others.CivilPay;
  return pay;
}

THerOtherContracts TEmployeeContributionMonth::HerOtherContracts() const {
  THerOtherContracts others;
  VisitHerOtherContracts(*this, [&others](const TSalary& terms, const TEmployeeContributionMonth& held) {
    // A contract is in force in the month where its month holds its pay.
    if (static_cast<Currency>(held.GrossSalary).IsZero() && !held.HoldsComputedAmounts()) return;
    if (terms.ContractKind == 1u) {
      others.LabourPay += held.OwnWholeMonthPay();
      if (others.LabourTerms == nullptr) others.LabourTerms = &terms;
    } else if (terms.ContractKind == 2u) {
      others.CivilPay += held.GetRevenue();
    }
  });
  return others;
}

std::uint32_t TEmployeeContributionMonth::PayersEmployeeAnswer() const {
  const auto known = [](std::uint32_t answer) { return answer == PayersEmployeeYes || answer == PayersEmployeeNo; };
  if (known(PayersEmployee)) return PayersEmployee;
  std::uint32_t answer = PayersEmployeeNotKnown;
  VisitHerOtherContracts(*this, [&](const TSalary&, const TEmployeeContributionMonth& held) {
    if (!known(answer) && known(held.PayersEmployee)) answer = held.PayersEmployee;
  });
  if (known(answer)) return answer;
  // An answer given without a month (an earlier version asked so, and the
  // person's window keeps one) stands for every month not answered.
  if (const TSalary* terms = GetSalaryTerms(); terms != nullptr && known(terms->PayersEmployee)) {
    return terms->PayersEmployee;
  }
  VisitHerOtherContracts(*this, [&](const TSalary& terms, const TEmployeeContributionMonth&) {
    if (!known(answer) && known(terms.PayersEmployee)) answer = terms.PayersEmployee;
  });
  return known(answer) ? answer : PayersEmployeeNotKnown;
}

void TEmployeeContributionMonth::SetPayersEmployeeAnswer(std::uint32_t answer) {
  PayersEmployee = answer;
  const TEmployee* person = GetEmployee();
  const TEmployeeContributionYear* year = GetContributionYear();
  if (person == nullptr || year == nullptr) return;
  const auto* payer = dynamic_cast<const TEmployeesList*>(person->Parent);
  const QString pesel = person->Pesel.AsString().trimmed();
  if (payer == nullptr || pesel.isEmpty()) return;
  for (const TEmployee* other : ActiveItems<TEmployee>(*payer)) {
    if (other == person || other->Salary == nullptr || other->Salary->Years == nullptr ||
        other->Pesel.AsString().trimmed() != pesel) {
      continue;
    }
    if (const TEmployeeContributionYear* otherYear = other->Salary->Years->FindYear(year->Year)) {
      if (TEmployeeContributionMonth* held = FindEmployeeContributionMonth(otherYear->Months, MonthNo)) {
        held->PayersEmployee = answer;
      }
    }
  }
}

bool TEmployeeContributionMonth::IsInsuredAsEmployment() const {
  return InsuredAsEmploymentWith(HerOtherContracts());
}

bool TEmployeeContributionMonth::InsuredAsEmploymentWith(const THerOtherContracts& others) const {
  const TSalary* terms = GetSalaryTerms();
  if (terms == nullptr || terms->ContractKind != 2u) return false;
  return others.LabourPay > Currency() || PayersEmployeeAnswer() == PayersEmployeeYes;
}

bool TEmployeeContributionMonth::LeftUncomputed() const {
  return !Computed && !HoldsComputedAmounts() && !GetTotalSalary().IsZero();
}


Currency TEmployeeContributionMonth::GetTermsMonthPay() const {
  const TSalary* terms = GetSalaryTerms();
  return terms == nullptr ? Currency() : terms->GrossSalary + ItemsSum(IncidentalItems, RetirementItems);
}

bool TEmployeeContributionMonth::HoldsNoFpBelowMinimumWage() const {
  const TSalary* terms = GetSalaryTerms();
  const Currency minimumWage = GetMinimumWage();
  return terms != nullptr && terms->FpContribution && static_cast<Currency>(Fp).IsZero() &&
         HoldsComputedAmounts() && minimumWage > Currency() && GetWholeMonthPay() < minimumWage;
}

Currency TEmployeeContributionMonth::GetHealthInsuranceBase() const {
  return NotBelowZero(GetBaseSalary() + ItemsSum(IncidentalItems, HealthItems) - EmployeeSocialContributions());
}

Currency TEmployeeContributionMonth::GetNetPay() const {
  return NotBelowZero(GetTotalSalary() - GetEmployeeContributions() - AdvanceDue);
}

TEmployeeContributionYear* TEmployeeContributionMonth::GetContributionYear() const {
  return Parent == nullptr ? nullptr : dynamic_cast<TEmployeeContributionYear*>(Parent->Parent);
}

TSalary* TEmployeeContributionMonth::GetSalaryTerms() const {
  const TEmployeeContributionYear* year = GetContributionYear();
  return year == nullptr || year->Parent == nullptr ? nullptr : dynamic_cast<TSalary*>(year->Parent->Parent);
}

TEmployee* TEmployeeContributionMonth::GetEmployee() const {
  const TSalary* terms = GetSalaryTerms();
  return terms == nullptr ? nullptr : dynamic_cast<TEmployee*>(terms->Parent);
}

Currency TEmployeeContributionMonth::GetBaseSalary() const { return GrossSalary - GrossDeductions; }

Currency TEmployeeContributionMonth::GetTotalSalary() const {
  return GetBaseSalary() + ItemsSum(IncidentalItems, AllItems);
}

Currency TEmployeeContributionMonth::EmployeeSocialContributions() const {
  return RetirementEmployee + DisabilityEmployee + Sickness;
}

Currency TEmployeeContributionMonth::GetComputedRevenue() const {
  const TSalary* terms = GetSalaryTerms();
  if (terms == nullptr || !static_cast<Currency>(GrossSalary).IsZero()) return GetRevenue();
  return terms->GrossSalary - GrossDeductions + ItemsSum(IncidentalItems, TaxItems);
}

TMonthTaxRule TEmployeeContributionMonth::GetTaxRule() const { return TaxRuleWith(HerOtherContracts()); }

TMonthTaxRule TEmployeeContributionMonth::TaxRuleWith(const THerOtherContracts& others) const {
  const TSalary* terms = GetSalaryTerms();
  const TEmployeeContributionYear* year = GetContributionYear();
  TSmallContractTax rule;
  if (terms == nullptr || terms->ContractKind != 2u || !FillSmallContractTax(year->Year, MonthNo, rule)) {
    return TMonthTaxRule::Scale;
  }
  const Currency revenue = GetComputedRevenue();
  if (!(revenue > Currency()) || revenue > rule.Limit) return TMonthTaxRule::Scale;
  if (!rule.NotForPayersEmployee) return TMonthTaxRule::SmallContractFlat;
  // From 2018 the limit takes the sum due in the month under all her such
  // contracts with the payer, and a labour contract of hers in the month
  // makes her the payer's employee whatever was answered.
  if (revenue + others.CivilPay > rule.Limit || others.LabourPay > Currency()) return TMonthTaxRule::Scale;
  switch (PayersEmployeeAnswer()) {
    case PayersEmployeeYes:
      return TMonthTaxRule::Scale;
    case PayersEmployeeNo:
      return TMonthTaxRule::SmallContractFlat;
    default:
      return TMonthTaxRule::PayersEmployeeNotKnown;
  }
}

void TEmployeeContributionMonth::Compute() { ComputeWith(HerOtherContracts()); }

void TEmployeeContributionMonth::ComputeWith(const THerOtherContracts& others) {
  const TSalary* terms = GetSalaryTerms();
  TPayrollRates rates;
  if (terms == nullptr || !RatesOfMonth(*this, rates)) return;
  const TMonthTaxRule taxRule = TaxRuleWith(others);
  if (taxRule == TMonthTaxRule::PayersEmployeeNotKnown) return;
  // Computed as a taxed month on the scale; the flat tax and the exemption
  // are applied where they come.
  TaxExempt = false;
  FlatTaxed = false;
  if (static_cast<Currency>(GrossSalary).IsZero()) {
    GrossSalary = static_cast<Currency>(terms->GrossSalary);
  }
  // The month keeps what its figures were made from besides its terms and
  // the earlier months (NoLongerHoldsItsComputation).
  const bool asEmployment = InsuredAsEmploymentWith(others);
  Computed = true;
  ComputedPay = GetTotalSalary();
  OtherCivilPay = others.CivilPay;
  OtherLabourPay = others.LabourPay;
  InsuredAsEmployment = asEmployment;
  if (PaidBelowZero()) {
    // Nothing is due on pay below zero: no contribution, cost or tax.
    ClearComputedAmounts();
    TaxExempt = static_cast<bool>(terms->TaxExempt);
    return;
  }

  // A civil-law contract of the payer's own employee is insured as her
  // employment (art. 8 ust. 2a of the social insurance system act): every
  // insurance is compulsory, the funds as her employment's terms charge
  // them where the list holds them.
  const TSalary& funds = asEmployment && others.LabourTerms != nullptr ? *others.LabourTerms : *terms;
  const bool retirement = asEmployment || terms->RetirementInsurance;
  const bool disability = asEmployment || terms->DisabilityInsurance;
  const bool sickness = asEmployment || terms->SicknessInsurance;
  const bool accident = asEmployment || terms->AccidentInsurance;
  const bool health = asEmployment || terms->HealthInsurance;

  // The retirement and disability bases stop at the year's limit, counted
  // with the bases of the year's earlier months as they stand.
  if (retirement) {
    const Currency retirementBase = GetChargedRetirementBase();
    RetirementEmployee = Percent(retirementBase, rates.RetirementEmployee);
    RetirementEmployer = Percent(retirementBase, rates.RetirementEmployer);
  } else {
    RetirementEmployee = Currency();
    RetirementEmployer = Currency();
  }
  if (disability) {
    const Currency disabilityBase = GetChargedDisabilityBase();
    DisabilityEmployee = Percent(disabilityBase, rates.DisabilityEmployee);
    DisabilityEmployer = Percent(disabilityBase, rates.DisabilityEmployer);
  } else {
    DisabilityEmployee = Currency();
    DisabilityEmployer = Currency();
  }
  // Sickness, accident and the two funds take the whole social-insurance
  // base, items subject to contributions included, with no yearly limit.
  // The Labour Fund contribution is due only where the month's pay as for
  // a whole month reaches the minimum wage of the month (with the pay of
  // her other contracts where they are one employment); it is then charged
  // on the base actually paid.
  const Currency socialBase = GetSocialInsuranceBase();
  Sickness = sickness ? Percent(socialBase, rates.Sickness) : Currency();
  Accident = accident ? Percent(socialBase, AccidentInsuranceRate(rates, terms->AccidentRate)) : Currency();
  Fp = funds.FpContribution && FpPayWith(others) >= rates.MinimumWage ? Percent(socialBase, rates.Fp) : Currency();
  Fgsp = funds.FgspContribution ? Percent(socialBase, rates.Fgsp) : Currency();

  if (taxRule == TMonthTaxRule::SmallContractFlat && !terms->TaxExempt) {
    ComputeSmallContractTax(health, rates);
    return;
  }

  if (terms->ContractKind == 1u) {
    DeductibleCosts = terms->WorksAway ? rates.MonthlyCostsAway : rates.MonthlyCosts;
  } else if (terms->CostsKind == 2u) {
    DeductibleCosts = rates.MonthlyCosts;
  } else {
    // The rate applies to the revenue less the social contributions taken
    // from it.
    DeductibleCosts = Percent(NotBelowZero(GetRevenue() - EmployeeSocialContributions()), terms->CostsRate);
  }

  // An employment contract whose tax bases of the year's earlier months
  // have passed the threshold is taxed at the higher rate; the month in
  // which they pass it is not yet. Past it the tax-reducing amount is taken
  // off only where the period's law says so (until 2016). Advances of other
  // contracts keep the lower rate.
  const bool aboveThreshold =
      terms->ContractKind == 1u && SumOverYear(*this, false, TaxBaseOf) > rates.YearlyTaxThreshold;
  ComputedAdvance =
      Percent(GetTaxBase(), aboveThreshold ? rates.HigherTaxRate : AdvanceTaxRate(rates, terms->TaxRate));
  if (terms->ApplyTaxReducingAmount && (!aboveThreshold || rates.ReducingAmountPastThreshold)) {
    ComputedAdvance = NotBelowZero(ComputedAdvance - rates.MonthlyTaxReducingAmount);
    TaxReducingAmount = rates.MonthlyTaxReducingAmount;
  } else {
    TaxReducingAmount = Currency();
  }

  ComputeHealth(health, rates.HealthDeductible, rates.HealthNonDeductible);

  const Currency due = ComputedAdvance - HealthDeductible;
  AdvanceDue = due < Currency() ? Currency() : RoundToUnits(due);

  // The contributions and the health amounts stay as computed: the health
  // limit above used the advance before the exemption.
  TaxExempt = static_cast<bool>(terms->TaxExempt);
  if (TaxExempt) {
    DeductibleCosts = Currency();
    TaxReducingAmount = Currency();
    ComputedAdvance = Currency();
    AdvanceDue = Currency();
  }
}

void TEmployeeContributionMonth::ComputeSmallContractTax(bool healthInsured, const TPayrollRates& rates) {
  TSmallContractTax rule;
  FillSmallContractTax(GetContributionYear()->Year, MonthNo, rule);
  FlatTaxed = true;
  DeductibleCosts = Currency();
  TaxReducingAmount = Currency();
  // The base (GetTaxBase: the whole revenue) and the tax in whole złoty.
  ComputedAdvance = RoundToUnits(Percent(GetTaxBase(), rule.Rate));
  AdvanceDue = static_cast<Currency>(ComputedAdvance);
  // The whole contribution stays due; no part of it comes off this tax.
  if (healthInsured) {
    HealthDeductible = Currency();
    HealthNonDeductible =
        RoundedProduct(GetHealthInsuranceBase(), Currency(rates.HealthDeductible) + Currency(rates.HealthNonDeductible));
  } else {
    HealthDeductible = Currency();
    HealthNonDeductible = Currency();
  }
}

TCurrencyProperty TEmployeeContributionMonth::* const TEmployeeContributionMonth::ComputedAmounts[] = {
    &TEmployeeContributionMonth::DeductibleCosts,     &TEmployeeContributionMonth::RetirementEmployee,
    &TEmployeeContributionMonth::RetirementEmployer,  &TEmployeeContributionMonth::DisabilityEmployee,
    &TEmployeeContributionMonth::DisabilityEmployer,  &TEmployeeContributionMonth::Accident,
    &TEmployeeContributionMonth::Sickness,            &TEmployeeContributionMonth::Fgsp,
    &TEmployeeContributionMonth::Fp,                  &TEmployeeContributionMonth::HealthDeductible,
    &TEmployeeContributionMonth::HealthNonDeductible, &TEmployeeContributionMonth::TaxReducingAmount,
    &TEmployeeContributionMonth::ComputedAdvance,     &TEmployeeContributionMonth::AdvanceDue,
};

void TEmployeeContributionMonth::ClearComputedAmounts() {
  for (const auto amount : ComputedAmounts) this->*amount = Currency();
}

bool TEmployeeContributionMonth::HoldsComputedAmounts() const {
  return std::any_of(std::begin(ComputedAmounts), std::end(ComputedAmounts),
                     [this](auto amount) { return !static_cast<Currency>(this->*amount).IsZero(); });
}

bool TEmployeeContributionMonth::NoLongerHoldsItsComputation() const {
  if (!Computed) return false;
  if (GetTotalSalary() != static_cast<Currency>(ComputedPay)) return true;
  const THerOtherContracts now = HerOtherContracts();
  // Where the rule of its tax cannot be chosen now, what was computed does
  // not follow from the records any longer; where the rule or the
  // insurance as employment is another now, neither does it.
  const TMonthTaxRule rule = TaxRuleWith(now);
  if (rule == TMonthTaxRule::PayersEmployeeNotKnown) return true;
  const TSalary* terms = GetSalaryTerms();
  const bool flatNow = rule == TMonthTaxRule::SmallContractFlat && terms != nullptr && !terms->TaxExempt;
  if (flatNow != static_cast<bool>(FlatTaxed) ||
      InsuredAsEmploymentWith(now) != static_cast<bool>(InsuredAsEmployment)) {
    return true;
  }
  THerOtherContracts kept = now;
  kept.CivilPay = OtherCivilPay;
  kept.LabourPay = OtherLabourPay;
  if (kept.SameFacts(now)) return false;
  // Her other contracts changed: whether that reaches any amount.
  const std::unique_ptr<TEmployeeContributionMonth> current = ComputedCopyWith(now);
  const std::unique_ptr<TEmployeeContributionMonth> then = ComputedCopyWith(kept);
  if (current == nullptr || then == nullptr) return current != then;
  return !std::all_of(std::begin(ComputedAmounts), std::end(ComputedAmounts), [&](auto amount) {
    return static_cast<Currency>((*then).*amount) == static_cast<Currency>((*current).*amount);
  });
}

bool TEmployeeContributionMonth::PaidBelowZero() const { return GetTotalSalary() < Currency(); }

std::unique_ptr<TEmployeeContributionMonth> TEmployeeContributionMonth::ComputedCopy() const {
  return ComputedCopyWith(HerOtherContracts());
}

std::unique_ptr<TEmployeeContributionMonth> TEmployeeContributionMonth::ComputedCopyWith(
    const THerOtherContracts& others) const {
  const TEmployeeContributionYear* year = GetContributionYear();
  if (GetSalaryTerms() == nullptr || !HasPayrollRules(year->Year, MonthNo) ||
      TaxRuleWith(others) == TMonthTaxRule::PayersEmployeeNotKnown) {
    return nullptr;
  }
  std::unique_ptr<TBasicDataObject> copy(Clone());
  auto* computed = dynamic_cast<TEmployeeContributionMonth*>(copy.get());
  if (computed == nullptr) {
    return nullptr;
  }
  copy.release();
  std::unique_ptr<TEmployeeContributionMonth> result(computed);
  // The copy stands where the month stands without joining its list: it
  // sees the same terms and the same earlier months, and the list stays as
  // it is.
  computed->Parent = Parent;
  computed->ComputeWith(others);
  computed->Parent = nullptr;
  return result;
}

Currency TEmployeeContributionMonth::FpComputeWouldDrop() const {
  const Currency held = Fp;
  TPayrollRates rates;
  if (held.IsZero() || !RatesOfMonth(*this, rates)) return Currency();
  const std::unique_ptr<TEmployeeContributionMonth> computed = ComputedCopy();
  if (computed == nullptr) return Currency();
  // The copy answers as the month does while it stands where the month
  // stands.
  computed->Parent = Parent;
  const bool dropped = computed->HoldsNoFpBelowMinimumWage();
  computed->Parent = nullptr;
  // Only the month's own base could have given a typed FP.
  const bool couldBeTyped = IsFpOnBase(held, Percent(computed->GetSocialInsuranceBase(), rates.Fp));
  return dropped && couldBeTyped ? held : Currency();
}

TFpQuestion TEmployeeContributionMonth::GetFpQuestion() const {
  TFpQuestion question;
  const TSalary* terms = GetSalaryTerms();
  TPayrollRates rates;
  if (terms == nullptr || !terms->FpContribution || !RatesOfMonth(*this, rates)) return question;
  question.Held = Fp;
  question.Base = GetSocialInsuranceBase();
  question.OnBase = Percent(question.Base, rates.Fp);
  question.MonthPay = GetWholeMonthPay();
  question.MinimumWage = rates.MinimumWage;
  question.FirstYearMinimum = Percent(rates.MinimumWage, FirstYearMinimumShare);
  // What a whole month paid then comes from the month's own year: a whole
  // month its record holds, else the terms as they stand now where they are
  // that year's; never a later year's terms.
  Currency wholeMonthSalary;
  if (const TEmployeeContributionMonth* whole = WholeMonthOfTheYear(*this)) {
    question.WholeMonthFrom = TFpQuestion::YearsRecord;
    question.WholeMonthYear = GetContributionYear()->Year;
    question.WholeMonthNo = whole->MonthNo;
    wholeMonthSalary = whole->GrossSalary;
  } else if (OfTheTermsLastYear(*this)) {
    question.WholeMonthFrom = TFpQuestion::TermsNow;
    wholeMonthSalary = terms->GrossSalary;
  }
  // Terms without a salary say nothing of the month's: they are unknown,
  // never terms of 0,00.
  const bool wholeMonthKnown = wholeMonthSalary > Currency();
  if (wholeMonthKnown) question.WholeMonthPay = wholeMonthSalary + ItemsSum(IncidentalItems, RetirementItems);
  // Where the month may have been begun or ended mid-way, the employee's
  // months around it may show what a whole month paid then: below the
  // minimum, no FP is due on this one either.
  const auto otherMonthShowsNone = [this, &question] {
    const TEmployeeContributionMonth* other = OtherMonthBelowFpLimit(*this);
    if (other == nullptr) return false;
    question.Reason = TFpQuestion::OtherMonthBelowMinimum;
    question.OtherYear = other->GetContributionYear()->Year;
    question.OtherMonth = other->MonthNo;
    question.OtherPay = other->GetWholeMonthPay();
    question.DefaultCharges = false;
    return true;
  };
  // A month without its salary takes the terms' (Compute): it is paid as
  // they stand, and its own pay is theirs.
  const bool paidOwnSalary = !static_cast<Currency>(GrossSalary).IsZero();
  if (paidOwnSalary && question.MonthPay < rates.MinimumWage && wholeMonthKnown &&
      question.WholeMonthPay >= rates.MinimumWage && question.OnBase > Currency()) {
    question.Kind = TFpQuestion::WorkedInPart;
    if (otherMonthShowsNone()) return question;
    // A month computed before keeps what the book holds: a raise of the
    // terms since never stands in for its pay. One never computed has no
    // answer of the book's and goes by the whole month of its time, which
    // reaches the minimum: a new employee's first month begun mid-way owes
    // FP.
    if (!question.Held.IsZero()) {
      question.Reason = TFpQuestion::BookCharges;
    } else if (!HoldsComputedAmounts()) {
      question.Reason = TFpQuestion::TermsReachMinimum;
    } else {
      question.Reason = TFpQuestion::BookChargesNone;
    }
    question.DefaultCharges = question.Reason != TFpQuestion::BookChargesNone;
    return question;
  }
  const Currency held = FpComputeWouldDrop();
  if (held.IsZero()) return question;
  question.Kind = TFpQuestion::HeldFp;
  // On the computation's own base: a month without its salary is paid the
  // terms' as they stand now.
  question.OnBase = held;
  if (!paidOwnSalary) question.MonthPay = GetTermsMonthPay();
  const TEmployeeContributionYear* year = GetContributionYear();
  if (!wholeMonthKnown) {
    question.Reason = question.WholeMonthFrom == TFpQuestion::TermsNow ? TFpQuestion::TermsWithoutSalary
                                                                       : TFpQuestion::YearRecordsNoWholeMonth;
    question.WholeMonthFrom = TFpQuestion::NowhereKnown;
  } else if (static_cast<Currency>(GrossSalary) > wholeMonthSalary) {
    question.Reason = TFpQuestion::TermsWereOther;
  } else if (question.WholeMonthPay >= rates.MinimumWage) {
    // A month paid the terms' salary of today, below the minimum, in a year
    // whose whole months reached it.
    question.Reason = TFpQuestion::WholeMonthReachedMinimum;
    question.DefaultCharges = true;
    return question;
  } else if (year->Year < FirstYearLimitEnded && question.MonthPay >= question.FirstYearMinimum) {
    question.Reason = TFpQuestion::FirstYearOfWork;
    question.DefaultCharges = true;
    return question;
  } else {
    // The months around it name the whole month where they show it.
    if (question.WholeMonthFrom == TFpQuestion::YearsRecord && otherMonthShowsNone()) return question;
    question.Reason = TFpQuestion::TermsBelowMinimum;
    return question;
  }
  if (otherMonthShowsNone()) return question;
  question.DefaultCharges = true;
  return question;
}

Currency TEmployeeContributionMonth::FpKeptUnasked() const {
  const TFpQuestion question = GetFpQuestion();
  const bool kept = question.Kind != TFpQuestion::NoQuestion && question.DefaultCharges &&
                    IsFpOnBase(question.Held, question.OnBase);
  return kept ? question.Held : Currency();
}

bool TEmployeeContributionMonth::HoldsItsComputation() const {
  const std::unique_ptr<TEmployeeContributionMonth> computed = ComputedCopy();
  if (computed == nullptr) {
    return false;
  }
  if (const Currency kept = FpKeptUnasked(); !kept.IsZero()) computed->Fp = kept;
  const TEmployeeContributionMonth& other = *computed;
  const auto same = [this, &other](auto amount) {
    return static_cast<Currency>(this->*amount) == static_cast<Currency>(other.*amount);
  };
  return std::all_of(std::begin(ComputedAmounts), std::end(ComputedAmounts), same) &&
         static_cast<Currency>(GrossSalary) == static_cast<Currency>(computed->GrossSalary) &&
         static_cast<bool>(TaxExempt) == static_cast<bool>(computed->TaxExempt) &&
         static_cast<bool>(FlatTaxed) == static_cast<bool>(computed->FlatTaxed);
}

// The contribution is the two parts' rates together on the base, rounded
// once; the deductible part is rounded on its own and the other part is what
// is left. The contribution may not exceed the computed advance; what the
// limit leaves goes to the deductible part first.
void TEmployeeContributionMonth::ComputeHealth(bool insured, double deductibleRate, double nonDeductibleRate) {
  if (!insured) {
    HealthDeductible = Currency();
    HealthNonDeductible = Currency();
    return;
  }
  const Currency healthBase = GetHealthInsuranceBase();
  // The whole rate is the sum of the two parts' rates as decimals (9 % =
  // 7.75 % + 1.25 %), never a sum of doubles.
  const Currency full = RoundedProduct(healthBase, Currency(deductibleRate) + Currency(nonDeductibleRate));
  const Currency deductible = Percent(healthBase, deductibleRate);
  HealthDeductible = deductible;
  HealthNonDeductible = full - deductible;
  const Currency limit = std::min(full, static_cast<Currency>(ComputedAdvance));
  if (limit < deductible) {
    HealthDeductible = limit;
    HealthNonDeductible = Currency();
  } else if (limit < full) {
    HealthNonDeductible = limit - deductible;
  }
}

TEmployeeContributionMonthsList::TEmployeeContributionMonthsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TEmployeeContributionMonth, 46, 41>(parent, linkColumn, 0) {
  TEmployeeContributionMonthsList::CreateMonths();
}

void TEmployeeContributionMonthsList::CreateMonths() {
  CreateTwelveMonths(*this, &TEmployeeContributionMonth::MonthNo);
}

TEmployeeContributionMonth* FindEmployeeContributionMonth(const TEmployeeContributionMonthsList* months,
                                                          std::uint32_t n) {
  return months == nullptr ? nullptr : FindActiveByNumber(*months, &TEmployeeContributionMonth::MonthNo, n);
}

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

TEmployeeContributionYear* TEmployeeContributionYearsList::GetLastYear() const {
  return FindActiveWithHighestNumber(*this, &TEmployeeContributionYear::Year);
}

TEmployeeContributionYear* TEmployeeContributionYearsList::FindYear(std::uint32_t y) const {
  return FindActiveByNumber(*this, &TEmployeeContributionYear::Year, y);
}

}  // namespace Zkdataspace
