#include "printing/EmployeeContributionMonthScript.h"

#include "foundation/DisplayTexts.h"
#include "foundation/TextLookup.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "gui/ledger/PayrollMonthTexts.h"
#include "printing/PrintoutText.h"
#include "printing/PrinterService.h"

using namespace Zkdataspace;

namespace {

const QByteArray ContributionSection = "EMPLOYEECONTRIBUTIONMONTHSCRIPT";

QString ContributionText(const char* key) { return PrintoutText(ContributionSection, key); }

QString ContributionRow(const char* key, const QString& value) { return LabelValueRow(ContributionText(key), value); }

const QString EmptyRow = QStringLiteral("<trow><tcell/><tcell/></trow>");

// The month's name and its year: the first arguments of the title and heading.
QStringList MonthAndYear(const TEmployeeContributionMonth& month)
{
  const TEmployeeContributionYear* year = month.GetContributionYear();
  return {TextLookup().GetListItem("NUMBERS", "Months", int(quint32(month.MonthNo)) - 1),
          year ? QString::number(quint32(year->Year)) : QString()};
}

}  // namespace

void TEmployeeContributionMonthScript::LoadPageLayout(const TMySettings&) {}

void TEmployeeContributionMonthScript::GenerateStyles()
{
  FStyles << HeadingClass("h1", FBigFontSize, "1ln")
          << QStringLiteral("<class name=\"table\" transparent=\"on\" cellpadding-top=\"0.3ln\" cellpadding-bottom=\"0.3ln\" "
                            "cellpadding-right=\"0.3ln\" />")
          << QStringLiteral("<class name=\"rightcell\" padding-left=\"2ln\" />");
}

void TEmployeeContributionMonthScript::Make(QStringList& output)
{
  // No orientation of its own: the chosen one, never the last printout's.
  Printer().UseChosenOrientation();
  output.clear();
  FOutput = &output;
  ApplyPageLayout();
  SetMetrics();
  if (Month) {
    const TEmployee* employee = Month->GetEmployee();
    FTitle = PrintoutText(ContributionSection, "Title", MonthAndYear(*Month) +
                                            QStringList{employee ? employee->FirstName.AsString() : QString(),
                                                        employee ? employee->LastName.AsString() : QString()});
  }
  FStyles.clear();
  GenerateStyles();
  GenerateHeader();
  GenerateBody();
  GenerateFooter();
}

void TEmployeeContributionMonthScript::GenerateBody()
{
  if (!Month)
    return;
  const TEmployeeContributionMonth& month = *Month;
  const TEmployee* employee = month.GetEmployee();
  const QString firstName = employee ? employee->FirstName.AsString() : QString();
  const QString lastName = employee ? employee->LastName.AsString() : QString();
  FOutput->append(QStringLiteral("<div class=\"h1\">") + MarkupText(PrintoutText(ContributionSection, "Heading", MonthAndYear(month))) +
                  QStringLiteral("</div>"));
  FOutput->append(QStringLiteral("<table><columns><col width=\"50%\" /><col width=\"50%\" /></columns>"));
  // A month that no longer holds its computation, or holds none, says so
  // before its figures; one insured as employment says why.
  const QString state = PayrollMonthTexts::ComputationStateNote(month);
  if (!state.isEmpty()) FOutput->append(ContributionRow("ComputationState", state) + EmptyRow);
  const QString asEmployment = PayrollMonthTexts::InsuredAsEmploymentNote(month);
  // A month taxed flat shows its tax under the act's name: no advance on
  // the scale, no income, no health contribution off the tax.
  const bool flat = month.FlatTaxed;
  FOutput->append(
      ContributionRow("Name", firstName + u' ' + lastName) + ContributionRow("VatId", employee ? employee->VatId.AsString() : QString()) +
      ContributionRow("Pesel", employee ? employee->Pesel.AsString() : QString()) + EmptyRow +
      ContributionRow("GrossIncome", MoneyText(month.GetRevenue())) + ContributionRow("Costs", MoneyText(month.DeductibleCosts)) + EmptyRow +
      ContributionRow("Retirement", MoneyText(month.RetirementEmployee)) + ContributionRow("Disability", MoneyText(month.DisabilityEmployee)) +
      ContributionRow("Sickness", MoneyText(month.Sickness)) + ContributionRow("SocialBase", MoneyText(month.GetChargedRetirementBase())) +
      (asEmployment.isEmpty() ? QString() : ContributionRow("InsuredAsEmployment", asEmployment)) +
      EmptyRow + ContributionRow("IncomeToDate", MoneyText(month.GetIncomeToDate())) +
      (flat ? ContributionRow("FlatTaxRule", ContributionText("FlatTaxRuleText")) +
                  ContributionRow("FlatTaxBase", MoneyText(month.GetTaxBase())) +
                  ContributionRow("FlatTax", MoneyText(month.ComputedAdvance))
            : ContributionRow("MonthIncome", MoneyText(month.GetIncome())) +
                  ContributionRow("TaxBase", MoneyText(month.GetTaxBase())) +
                  ContributionRow("ComputedAdvance", MoneyText(month.ComputedAdvance))) +
      ContributionRow("Health", MoneyText(month.HealthDeductible) + QStringLiteral(" + ") + MoneyText(month.HealthNonDeductible)) +
      ContributionRow("HealthBase", MoneyText(month.GetHealthInsuranceBase())) +
      ContributionRow(flat ? "FlatTaxDue" : "AdvanceDue", MoneyText(month.AdvanceDue)) +
      ContributionRow("NetPay", MoneyText(month.GetNetPay())) +
      ContributionRow(flat ? "FlatTaxPaid" : "AdvancePaid", DateText(month.AdvancePaymentDate)) + QStringLiteral("</table>"));
}
