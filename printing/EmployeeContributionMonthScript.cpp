#include "printing/EmployeeContributionMonthScript.h"

#include "foundation/TextLookup.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "printing/PrintoutText.h"

using namespace Zkdataspace;

namespace {

const QByteArray Section = "EMPLOYEECONTRIBUTIONMONTHSCRIPT";

QString Text(const char* key) { return PrintoutText(Section, key); }

QString Row(const char* key, const QString& value) { return LabelValueRow(Text(key), value); }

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
  output.clear();
  FOutput = &output;
  ApplyPageLayout();
  SetMetrics();
  if (Month) {
    const TEmployee* employee = Month->GetEmployee();
    FTitle = FillPattern(Text("Title"), MonthAndYear(*Month) +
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
  FOutput->append(QStringLiteral("<div class=\"h1\">") + MarkupText(FillPattern(Text("Heading"), MonthAndYear(month))) +
                  QStringLiteral("</div>"));
  FOutput->append(QStringLiteral("<table><columns><col width=\"50%\" /><col width=\"50%\" /></columns>"));
  FOutput->append(
      Row("Name", firstName + u' ' + lastName) + Row("VatId", employee ? employee->VatId.AsString() : QString()) +
      Row("Pesel", employee ? employee->Pesel.AsString() : QString()) + EmptyRow +
      Row("GrossIncome", AmountText(month.GrossSalary)) + Row("Costs", AmountText(month.DeductibleCosts)) + EmptyRow +
      Row("Retirement", AmountText(month.RetirementEmployee)) + Row("Disability", AmountText(month.DisabilityEmployee)) +
      Row("Sickness", AmountText(month.Sickness)) + Row("SocialBase", AmountText(month.GetSocialInsuranceBase())) +
      EmptyRow + Row("IncomeToDate", AmountText(month.GetIncomeToDate())) +
      Row("MonthIncome", AmountText(month.GetIncome())) + Row("TaxBase", AmountText(month.GetTaxBase())) +
      Row("ComputedAdvance", AmountText(month.ComputedAdvance)) +
      Row("Health", AmountText(month.HealthDeductible) + QStringLiteral(" + ") + AmountText(month.HealthNonDeductible)) +
      Row("HealthBase", AmountText(month.GetHealthInsuranceBase())) + Row("AdvanceDue", AmountText(month.AdvanceDue)) +
      Row("AdvancePaid", DateText(month.AdvancePaymentDate)) + QStringLiteral("</table>"));
}
