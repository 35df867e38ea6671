#include "gui/ledger/PayrollMonthTexts.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/TextLookup.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/ItemLists.h"
#include "ledger/Payroll.h"
#include "ledger/PayrollRates.h"

#include <QStringList>

using namespace Zkdataspace;

namespace PayrollMonthTexts {

namespace {

const QByteArray Section = "PAYROLLMESSAGES";

QString Text(const char* key) { return TextLookup().GetText(Section, key); }
QString Text(const char* key, const QStringList& args) { return LngTextWithArgs(Section, key, args); }

// Whole złoty, as "150" or "1 000".
QString WholeZloty(Currency amount) { return MoneyText(amount.Rounded(0)).remove(QStringLiteral(",00")); }

bool RuleOfMonth(const TEmployeeContributionMonth& month, TSmallContractTax& rule)
{
  const TEmployeeContributionYear* year = month.GetContributionYear();
  return year != nullptr && FillSmallContractTax(year->Year, month.MonthNo, rule);
}

}  // namespace

QString MonthOfYear(const TEmployeeContributionMonth& month)
{
  const TEmployeeContributionYear* year = month.GetContributionYear();
  const auto number = static_cast<std::uint32_t>(month.MonthNo);
  if (year == nullptr || number < 1 || number > 12) return QString();
  return TextLookup().GetListItem("NUMBERS", "Months", static_cast<int>(number) - 1) + u' ' +
         QString::number(static_cast<std::uint32_t>(year->Year));
}

QString SmallContractRate(const TEmployeeContributionMonth& month)
{
  TSmallContractTax rule;
  if (!RuleOfMonth(month, rule)) return QString();
  return WholeZloty(Currency(rule.Rate) * Currency(100.0));
}

QString FlatTaxNote(const TEmployeeContributionMonth& month)
{
  TSmallContractTax rule;
  if (!month.FlatTaxed || !RuleOfMonth(month, rule)) return QString();
  return Text(rule.NotForPayersEmployee ? "FlatTaxNote" : "FlatTaxNoteUntil2017",
              {SmallContractRate(month), WholeZloty(month.GetTaxBase()), MoneyText(month.GetRevenue())});
}

QString InsuredAsEmploymentNote(const TEmployeeContributionMonth& month)
{
  if (!month.IsInsuredAsEmployment()) return QString();
  const THerOtherContracts others = month.HerOtherContracts();
  const QString why = others.LabourPay > Currency()
                          ? Text("AsEmploymentByLabour", {MoneyText(others.LabourPay)})
                          : Text("AsEmploymentByAnswer");
  TSmallContractTax rule;
  const char* tax = month.FlatTaxed                                            ? "AsEmploymentTaxFlatUntil2017"
                    : RuleOfMonth(month, rule) && rule.NotForPayersEmployee ? "AsEmploymentTaxScale"
                                                                              : "AsEmploymentTaxScaleAnyway";
  return Text("AsEmploymentNote", {why, MoneyText(month.GetWholeMonthPay()), MoneyText(month.GetMinimumWage()),
                                   Text(tax)});
}

QString ComputationStateNote(const TEmployeeContributionMonth& month)
{
  if (month.LeftUncomputed()) return Text("UncomputedNote", {MoneyText(month.GetTotalSalary())});
  if (!month.NoLongerHoldsItsComputation()) return QString();
  QStringList reasons;
  const Currency pay = month.GetTotalSalary();
  if (pay != static_cast<Currency>(month.ComputedPay))
    reasons << Text("StalePay", {MoneyText(month.ComputedPay), MoneyText(pay)});
  const THerOtherContracts now = month.HerOtherContracts();
  if (now.CivilPay != static_cast<Currency>(month.OtherCivilPay))
    reasons << Text("StaleCivil", {MoneyText(month.OtherCivilPay), MoneyText(now.CivilPay)});
  if (now.LabourPay != static_cast<Currency>(month.OtherLabourPay))
    reasons << Text("StaleLabour", {MoneyText(month.OtherLabourPay), MoneyText(now.LabourPay)});
  // Nothing of the pay changed: the answer whether she is the payer's
  // employee did.
  if (reasons.isEmpty()) reasons << Text("StaleAnswer");
  return Text("StaleNote", {reasons.join(QStringLiteral("; "))});
}

QString ComputationStateCell(const TEmployeeContributionMonth& month)
{
  if (month.LeftUncomputed()) return Text("UncomputedCell");
  if (month.NoLongerHoldsItsComputation()) return Text("StaleCell");
  return QString();
}

QString ContractName(const TEmployee& employee)
{
  const QString name = employee.GetFullName();
  const auto* payer = dynamic_cast<const TEmployeesList*>(employee.Parent);
  if (payer == nullptr || employee.Salary == nullptr) return name;
  const QString pesel = employee.Pesel.AsString().trimmed();
  bool another = false;
  for (const TEmployee* other : ActiveItems<TEmployee>(*payer)) {
    if (other == &employee) continue;
    const QString otherPesel = other->Pesel.AsString().trimmed();
    if ((!pesel.isEmpty() && otherPesel == pesel) || other->GetFullName() == name) another = true;
  }
  if (!another) return name;
  const std::uint32_t kind = employee.Salary->ContractKind;
  return Text("ContractName", {name, Text(kind == 1u ? "LabourContract" : "CivilContract"),
                               MoneyText(employee.Salary->GrossSalary)});
}

}  // namespace PayrollMonthTexts
