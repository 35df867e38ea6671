#include "gui/records/EmployeeContributionMonthWnd.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/ledger/LawPeriodTexts.h"
#include "gui/records/IncidentalSalaryItemsFrame.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/ItemLists.h"
#include "ledger/Payroll.h"
#include "ledger/PayrollRates.h"
#include "printing/EmployeeContributionMonthScript.h"
#include "gui/ledger/PayrollMonthTexts.h"

#include <QResizeEvent>
#include <QScreen>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QLabel* MonthValueLabel(QWidget* parent, const char* name)
{
  auto* label = MakeComponent<QLabel>(parent, name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setFrameShape(QFrame::StyledPanel);
  label->setMinimumWidth(110);
  return label;
}

// What the month's pay below zero is made of, named: the salary after the
// deductions where it has one, and each item with its title and amount.
QString PaidBelowZeroText(const Zkdataspace::TEmployeeContributionMonth& month)
{
  QStringList parts;
  if (const Currency salary = month.GetBaseSalary(); !salary.IsZero())
    parts << LngTextWithArgs("PAYROLLMESSAGES", "PaidBelowZeroSalary", {MoneyText(salary)});
  if (month.IncidentalItems != nullptr) {
    for (const auto* item : Zkdataspace::ActiveItems<Zkdataspace::TIncidentalSalaryItem>(*month.IncidentalItems)) {
      const Currency amount = item->Amount;
      if (amount.IsZero()) continue;
      const QString title = item->Title.AsString().trimmed();
      parts << LngTextWithArgs("PAYROLLMESSAGES", "PaidBelowZeroItem",
                               {title.isEmpty() ? VRT_LngStrW("PAYROLLMESSAGES", "UntitledItem") : title,
                                MoneyText(amount)});
    }
  }
  return LngTextWithArgs("PAYROLLMESSAGES", "PaidBelowZero",
                         {MoneyText(month.GetTotalSalary()), parts.join(QStringLiteral(", "))});
}

// What the month says of its tax rule and its insurance: the flat tax it
// was computed with, the answer its computation still needs, and why a
// civil-law contract is insured as employment; empty on the scale.
QString TaxRuleNote(const Zkdataspace::TEmployeeContributionMonth& month)
{
  QStringList notes;
  if (const QString flat = PayrollMonthTexts::FlatTaxNote(month); !flat.isEmpty())
    notes << flat;
  else if (month.GetTaxRule() == Zkdataspace::TMonthTaxRule::PayersEmployeeNotKnown)
    notes << VRT_LngStrW("PAYROLLMESSAGES", "PayersEmployeeNotKnownNote");
  if (const QString asEmployment = PayrollMonthTexts::InsuredAsEmploymentNote(month); !asEmployment.isEmpty())
    notes << asEmployment;
  return notes.join(u'\n');
}

}  // namespace

struct TEmployeeContributionMonthWnd::TAmountField {
  TMoneyEdit* Edit;
  TCurrencyProperty Zkdataspace::TEmployeeContributionMonth::*Value;
};

TEmployeeContributionMonthWnd::TEmployeeContributionMonthWnd(QWidget* parent)
  : TEmbeddedObjectBaseWnd(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
  AskBeforeDroppingChanges();
}

void TEmployeeContributionMonthWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("EmployeeContributionMonthWnd"));
  PageControl = MakeComponent<QTabWidget>(this, "PageControl");
  TSBaseItems = CreateBasePage();
  TSCalculatedItems = CreateCalculatedPage();
  PageControl->addTab(TSBaseItems, QStringLiteral("TSBaseItems"));
  PageControl->addTab(TSCalculatedItems, QStringLiteral("TSCalculatedItems"));

  BRecalculate = MakeComponent<QPushButton>(this, "BRecalculate");
  BPrinter = MakeComponent<QPushButton>(this, "BPrinter");
  BPreview = MakeComponent<QPushButton>(this, "BPreview");
  BPrint = MakeComponent<QPushButton>(this, "BPrint");
  BPdf = MakeComponent<QPushButton>(this, "BPdf");
  BOK = MakeComponent<QPushButton>(this, "BOK");
  BOK->setDefault(true);
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  for (QPushButton* button : {BRecalculate, BPrinter, BPreview, BPrint, BPdf, BCancel}) button->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BRecalculate);
  buttons->addSpacing(12);
  buttons->addWidget(BPrinter);
  buttons->addWidget(BPreview);
  buttons->addWidget(BPrint);
  buttons->addWidget(BPdf);
  buttons->addStretch(1);
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  // Whether the month holds its computation concerns every figure of both
  // pages: said above them.
  LStateNote = MakeComponent<QLabel>(this, "LStateNote");
  LStateNote->setWordWrap(true);
  LStateNote->setHidden(true);
  LStateNote->setStyleSheet(QStringLiteral("color: #a00000;"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LStateNote);
  layout->addWidget(PageControl, 1);
  layout->addLayout(buttons);
  setTabOrder(PageControl, EAmount);
  resize(760, 600);
}

QWidget* TEmployeeContributionMonthWnd::CreateBasePage()
{
  auto* page = MakeComponent<QWidget>(PageControl, "TSBaseItems");
  EAmount = MakeComponent<TMoneyEdit>(page, "EAmount");
  ECompensation = MakeComponent<TMoneyEdit>(page, "ECompensation");
  auto* amountLabel = MakeComponent<QLabel>(page, "LAmount");
  auto* compensationLabel = MakeComponent<QLabel>(page, "LCompensation");
  auto* itemsLabel = MakeComponent<QLabel>(page, "LIncidentalItems");
  amountLabel->setBuddy(EAmount);
  compensationLabel->setBuddy(ECompensation);
  IncidentalSalaryItemsFrame = new TIncidentalSalaryItemsFrame(page);
  itemsLabel->setBuddy(IncidentalSalaryItemsFrame);

  auto* fields = new QGridLayout;
  fields->addWidget(amountLabel, 0, 0);
  fields->addWidget(EAmount, 0, 1);
  fields->addWidget(compensationLabel, 1, 0);
  fields->addWidget(ECompensation, 1, 1);
  fields->setColumnStretch(2, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(fields);
  layout->addSpacing(8);
  layout->addWidget(itemsLabel);
  layout->addWidget(IncidentalSalaryItemsFrame, 1);
  return page;
}

QWidget* TEmployeeContributionMonthWnd::CreateCalculatedPage()
{
  auto* page = MakeComponent<QWidget>(PageControl, "TSCalculatedItems");
  auto* grid = new QGridLayout(page);
  grid->setColumnStretch(0, 1);
  int row = 0;
  // A caption in the first column, the row's controls after it.
  const auto addRow = [&](const char* caption, QWidget* first, QWidget* second) {
    auto* label = MakeComponent<QLabel>(page, caption);
    grid->addWidget(label, row, 0);
    if (first != nullptr) {
      grid->addWidget(first, row, 1);
      label->setBuddy(first);
    }
    if (second != nullptr) {
      grid->addWidget(second, row, 2);
      if (first == nullptr) label->setBuddy(second);
    }
    ++row;
  };
  const auto money = [page](const char* name) { return MakeComponent<TMoneyEdit>(page, name); };

  ECosts = money("ECosts");
  addRow("LCosts", ECosts, nullptr);
  LIncome = MonthValueLabel(page, "LIncome");
  addRow("LIncomeCaption", LIncome, nullptr);
  auto* employeeHeader = MakeComponent<QLabel>(page, "LEmployeeColumn");
  auto* employerHeader = MakeComponent<QLabel>(page, "LEmployerColumn");
  employeeHeader->setAlignment(Qt::AlignCenter);
  employerHeader->setAlignment(Qt::AlignCenter);
  grid->addWidget(employeeHeader, row, 1);
  grid->addWidget(employerHeader, row, 2);
  ++row;
  ERetirementEmployee = money("ERetirementEmployee");
  ERetirementEmployer = money("ERetirementEmployer");
  addRow("LRetirement", ERetirementEmployee, ERetirementEmployer);
  EDisabilityEmployee = money("EDisabilityEmployee");
  EDisabilityEmployer = money("EDisabilityEmployer");
  addRow("LDisability", EDisabilityEmployee, EDisabilityEmployer);
  EAccidental = money("EAccidental");
  addRow("LAccidental", nullptr, EAccidental);
  ESickness = money("ESickness");
  addRow("LSickness", ESickness, nullptr);
  EFgsp = money("EFgsp");
  addRow("LFgsp", nullptr, EFgsp);
  EFp = money("EFp");
  addRow("LFp", nullptr, EFp);
  LFpNote = MakeComponent<QLabel>(page, "LFpNote");
  LFpNote->setWordWrap(true);
  LFpNote->setHidden(true);
  grid->addWidget(LFpNote, row, 0, 1, 3);
  ++row;
  LTotalSocialEmployee = MonthValueLabel(page, "LTotalSocialEmployee");
  LTotalSocialEmployer = MonthValueLabel(page, "LTotalSocialEmployer");
  addRow("LTotalSocial", LTotalSocialEmployee, LTotalSocialEmployer);
  LSocialBasis = MonthValueLabel(page, "LSocialBasis");
  addRow("LSocialBasisCaption", LSocialBasis, nullptr);
  LTaxationBasis = MonthValueLabel(page, "LTaxationBasis");
  addRow("LTaxationBasisCaption", LTaxationBasis, nullptr);
  ETaxAmount = money("ETaxAmount");
  addRow("LTaxAmount", ETaxAmount, nullptr);
  // Both parts of the health contribution are the employee's, taken from
  // the pay: each on its own row of the employee's column.
  EHealthDeductible = money("EHealthDeductible");
  addRow("LHealth", EHealthDeductible, nullptr);
  EHealthNonDeductible = money("EHealthNonDeductible");
  addRow("LHealthNonDeductible", EHealthNonDeductible, nullptr);
  LHealthBasis = MonthValueLabel(page, "LHealthBasis");
  addRow("LHealthBasisCaption", LHealthBasis, nullptr);
  ETaxDue = money("ETaxDue");
  TaxPaymentDateFrame = MakeComponent<TTDateFrame>(page, "TaxPaymentDateFrame");
  TaxPaymentDateFrame->SetEditable(true);
  TaxPaymentDateFrame->SetShowClear(true);
  addRow("LTaxDue", ETaxDue, TaxPaymentDateFrame);
  LTaxNote = MakeComponent<QLabel>(page, "LTaxNote");
  LTaxNote->setWordWrap(true);
  LTaxNote->setHidden(true);
  grid->addWidget(LTaxNote, row, 0, 1, 3);
  ++row;
  LNetAmount = MonthValueLabel(page, "LNetAmount");
  LEmployerGrossAmount = MonthValueLabel(page, "LEmployerGrossAmount");
  addRow("LNet", LNetAmount, LEmployerGrossAmount);
  grid->setRowStretch(row, 1);

  QWidget* order[] = {ECosts, ERetirementEmployee, ERetirementEmployer, EDisabilityEmployee, EDisabilityEmployer,
                      EAccidental, ESickness, EFgsp, EFp, ETaxAmount, EHealthDeductible, EHealthNonDeductible,
                      ETaxDue, TaxPaymentDateFrame};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  return page;
}

void TEmployeeContributionMonthWnd::ConnectEvents()
{
  for (const TAmountField& field : AmountFields())
    connect(field.Edit, &QLineEdit::textChanged, this, &TEmployeeContributionMonthWnd::EAmountChange);
  IncidentalSalaryItemsFrame->OnValueChanged = [this](TObjectsFrame*, TBasicDataObject*, int) {
    IncidentalItemValueChanged();
  };
  IncidentalSalaryItemsFrame->OnObjectAdded = [this](TObjectsFrame*, TBasicDataObject*) { IncidentalItemAdded(); };
  IncidentalSalaryItemsFrame->OnObjectsChanged = [this](TObjectsFrame*) { IncidentalItemsChanged(); };
  connect(BRecalculate, &QPushButton::clicked, this, &TEmployeeContributionMonthWnd::BRecalculateClick);
  connect(BOK, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
  connect(BCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  connect(BPrinter, &QPushButton::clicked, this, [this] { PrinterSetup(); });
  connect(BPreview, &QPushButton::clicked, this, [this] { Preview(); });
  connect(BPrint, &QPushButton::clicked, this, [this] { Print(); });
  connect(BPdf, &QPushButton::clicked, this, [this] { ExportPdf(); });
}

std::vector<TEmployeeContributionMonthWnd::TAmountField> TEmployeeContributionMonthWnd::AmountFields() const
{
  using Zkdataspace::TEmployeeContributionMonth;
  return {
      {EAmount, &TEmployeeContributionMonth::GrossSalary},
      {ECompensation, &TEmployeeContributionMonth::GrossDeductions},
      {ECosts, &TEmployeeContributionMonth::DeductibleCosts},
      {ERetirementEmployee, &TEmployeeContributionMonth::RetirementEmployee},
      {ERetirementEmployer, &TEmployeeContributionMonth::RetirementEmployer},
      {EDisabilityEmployee, &TEmployeeContributionMonth::DisabilityEmployee},
      {EDisabilityEmployer, &TEmployeeContributionMonth::DisabilityEmployer},
      {EAccidental, &TEmployeeContributionMonth::Accident},
      {ESickness, &TEmployeeContributionMonth::Sickness},
      {EFgsp, &TEmployeeContributionMonth::Fgsp},
      {EFp, &TEmployeeContributionMonth::Fp},
      {ETaxAmount, &TEmployeeContributionMonth::ComputedAdvance},
      {EHealthDeductible, &TEmployeeContributionMonth::HealthDeductible},
      {EHealthNonDeductible, &TEmployeeContributionMonth::HealthNonDeductible},
      {ETaxDue, &TEmployeeContributionMonth::AdvanceDue},
  };
}

void TEmployeeContributionMonthWnd::ObjectToControls(bool force)
{
  FMonth = dynamic_cast<Zkdataspace::TEmployeeContributionMonth*>(FSourceObject);
  if (FMonth == nullptr) return;
  FUpdating = true;
  struct TDone {
    bool& Flag;
    ~TDone() { Flag = false; }
  } done{FUpdating};
  Zkdataspace::TEmployeeContributionMonth& month = *FMonth;
  for (const TAmountField& field : AmountFields()) {
    // The edit being typed in keeps the user's text, and so does one whose
    // text is no amount: it stays marked until "Zapisz" refuses it.
    if (!force && (field.Edit->hasFocus() || !field.Edit->IsValid())) continue;
    const Currency value = month.*(field.Value);
    // A month without its base salary shows an empty edit for it.
    field.Edit->setText(field.Edit == EAmount && value == Currency() ? QString() : MoneyText(value));
  }
  LTotalSocialEmployee->setText(MoneyText(month.RetirementEmployee + month.DisabilityEmployee + month.Sickness));
  LTotalSocialEmployer->setText(MoneyText(month.RetirementEmployer + month.DisabilityEmployer + month.Accident));
  LIncome->setText(MoneyText(month.GetIncome()));
  // The base the retirement contribution is charged on; past the year's
  // limit the hint names the whole base the other contributions take.
  const Currency chargedBase = month.GetChargedRetirementBase();
  LSocialBasis->setText(MoneyText(chargedBase));
  LSocialBasis->setToolTip(chargedBase == month.GetSocialInsuranceBase()
                               ? QString()
                               : LngTextWithArgs("PAYROLLMESSAGES", "SocialBasisLimitedHint",
                                                 {MoneyText(month.GetSocialInsuranceBase())}));
  const bool noFpBelowMinimumWage = month.HoldsNoFpBelowMinimumWage();
  LFpNote->setText(noFpBelowMinimumWage
                       ? LngTextWithArgs("PAYROLLMESSAGES", "FpBelowMinimumWage",
                                         {MoneyText(month.GetWholeMonthPay()),
                                          MoneyText(month.GetMinimumWage())})
                       : QString());
  LFpNote->setHidden(!noFpBelowMinimumWage);
  LTaxationBasis->setText(MoneyText(month.GetTaxBase()));
  const QString taxNote = TaxRuleNote(month);
  LTaxNote->setText(taxNote);
  LTaxNote->setHidden(taxNote.isEmpty());
  // The flat tax is no advance: its rows say which tax they hold.
  const bool flat = month.FlatTaxed;
  if (auto* caption = findChild<QLabel*>(QStringLiteral("LTaxAmount")))
    caption->setText(flat ? VRT_LngStrW("PAYROLLMESSAGES", "FlatTaxAmountCaption")
                          : VRT_LngStrW("EMPLOYEECONTRIBUTIONMONTHWND", "LTaxAmount"));
  if (auto* caption = findChild<QLabel*>(QStringLiteral("LTaxDue")))
    caption->setText(flat ? VRT_LngStrW("PAYROLLMESSAGES", "FlatTaxDueCaption")
                          : VRT_LngStrW("EMPLOYEECONTRIBUTIONMONTHWND", "LTaxDue"));
  const QString stateNote = PayrollMonthTexts::ComputationStateNote(month);
  LStateNote->setText(stateNote);
  LStateNote->setHidden(stateNote.isEmpty());
  LHealthBasis->setText(MoneyText(month.GetHealthInsuranceBase()));
  // So does a date whose text is no date.
  if (force || TaxPaymentDateFrame->IsDateValid()) TaxPaymentDateFrame->SetDate(static_cast<TDateTime>(month.AdvancePaymentDate));
  LNetAmount->setText(MoneyText(month.GetNetPay()));
  LEmployerGrossAmount->setText(MoneyText(month.GetTotalEmploymentCost()));
  // A note shown, hidden or of another length changes what the page needs.
  FitHeightToContent();
  if (force) {
    IncidentalSalaryItemsFrame->SetObjectList(month.IncidentalItems);
    IncidentalSalaryItemsFrame->RefreshRows();
  }
  const auto monthNo = static_cast<std::uint32_t>(month.MonthNo);
  const Zkdataspace::TEmployeeContributionYear* year = month.GetContributionYear();
  const QString monthName = monthNo >= 1 && monthNo <= 12 ? VRT_GetListItemW2("NUMBERS", "Months", monthNo - 1) : QString();
  setWindowTitle(LngTextWithArgs(
      "PAYROLLMESSAGES", "MonthCaption",
      {monthName, QString::number(year != nullptr ? static_cast<std::uint32_t>(year->Year) : 0u)}));
}

bool TEmployeeContributionMonthWnd::ControlsToObject(bool validate)
{
  FMonth = dynamic_cast<Zkdataspace::TEmployeeContributionMonth*>(FSourceObject);
  if (FMonth == nullptr) return true;
  if (validate) {
    if (!CheckNumberEdits(this) || !CheckDateFrames(this)) return false;
    if (!IncidentalSalaryItemsFrame->StoreRows(true)) {
      PageControl->setCurrentWidget(TSBaseItems);
      return false;
    }
  }
  for (const TAmountField& field : AmountFields())
    if (field.Edit->IsValid()) (*FMonth).*(field.Value) = field.Edit->Value();
  if (TaxPaymentDateFrame->IsDateValid()) FMonth->AdvancePaymentDate = std::floor(TaxPaymentDateFrame->GetDate());
  return true;
}

void TEmployeeContributionMonthWnd::MakePrintScript(QStringList& lines)
{
  if (FMonth == nullptr) return;
  TEmployeeContributionMonthScript script;
  script.Month = FMonth;
  script.LoadPageLayout(*Settings());
  script.Make(lines);
}

void TEmployeeContributionMonthWnd::IncidentalItemValueChanged()
{
  RefreshFromControls();
}

void TEmployeeContributionMonthWnd::IncidentalItemAdded()
{
  RefreshFromControls();
}

void TEmployeeContributionMonthWnd::IncidentalItemsChanged()
{
  RefreshFromControls();
}

void TEmployeeContributionMonthWnd::RefreshFromControls()
{
  // A closed window no longer edits its month (the owner may have put the
  // month back from its copy meanwhile): late edit events change nothing.
  if (FUpdating || FSourceObject == nullptr) return;
  ControlsToObject(false);
  ObjectToControls(false);
}

void TEmployeeContributionMonthWnd::EAmountChange()
{
  RefreshFromControls();
}

bool TEmployeeContributionMonthWnd::CheckPayrollRules() const
{
  const Zkdataspace::TEmployeeContributionYear* year = FMonth->GetContributionYear();
  if (year == nullptr) return true;
  const auto number = static_cast<std::uint32_t>(year->Year);
  const auto month = static_cast<std::uint32_t>(FMonth->MonthNo);
  if (Zkdataspace::HasPayrollRules(number, month)) return true;
  ShowOutsideLaw(Zkdataspace::PayrollRulesPeriod(), "PAYROLLMESSAGES", "NoPayrollRules", LawMonthText(number, month));
  return false;
}

std::optional<bool> TEmployeeContributionMonthWnd::ChargesFpOnBase(const Zkdataspace::TFpQuestion& fp) const
{
  using Zkdataspace::TFpQuestion;
  const bool workedInPart = fp.Kind == TFpQuestion::WorkedInPart;
  // The employee's month that shows a whole month was paid below the
  // minimum then, as "marzec 2017", and its pay.
  const auto monthName = [](std::uint32_t month) {
    return month >= 1 && month <= 12 ? VRT_GetListItemW2("NUMBERS", "Months", month - 1) : QString();
  };
  const auto otherMonth = [&fp, &monthName](const char* key) {
    return LngTextWithArgs("PAYROLLMESSAGES", key,
                           {monthName(fp.OtherMonth), QString::number(fp.OtherYear), MoneyText(fp.OtherPay)});
  };
  // Where the whole month's pay the question names comes from: the month of
  // the year's record, as "zapisane za czerwiec 2018 r.", or today's terms.
  const QString wholeMonthFrom =
      fp.WholeMonthFrom == TFpQuestion::YearsRecord
          ? LngTextWithArgs("PAYROLLMESSAGES", "FpWholeMonthFromRecord",
                            {monthName(fp.WholeMonthNo), QString::number(fp.WholeMonthYear)})
          : VRT_LngStrW("PAYROLLMESSAGES", "FpWholeMonthFromTerms");
  QStringList paragraphs;
  if (workedInPart) {
    paragraphs << LngTextWithArgs("PAYROLLMESSAGES", "FpWorkedInPartPrompt",
                                  {MoneyText(fp.MonthPay), MoneyText(fp.MinimumWage), wholeMonthFrom, MoneyText(fp.WholeMonthPay),
                                   MoneyText(fp.MinimumWage), MoneyText(fp.Base), MoneyText(fp.OnBase)});
    // Why Enter charges the FP or not.
    if (fp.Reason == TFpQuestion::OtherMonthBelowMinimum)
      paragraphs << otherMonth("FpWorkedInPartOtherMonthBelowMinimum");
    else
      paragraphs << VRT_LngStrW("PAYROLLMESSAGES", fp.Reason == TFpQuestion::BookCharges ? "FpWorkedInPartCharged"
                                                   : fp.Reason == TFpQuestion::TermsReachMinimum
                                                       ? "FpWorkedInPartTermsReachMinimum"
                                                       : "FpWorkedInPartNotCharged");
  } else {
    paragraphs << LngTextWithArgs("PAYROLLMESSAGES", "ReplaceTypedFpPrompt",
                                  {MoneyText(fp.Held), MoneyText(fp.Base), MoneyText(fp.MonthPay),
                                   MoneyText(fp.MinimumWage)});
    // Why Enter keeps the FP or lets it go.
    if (fp.Reason == TFpQuestion::TermsWereOther)
      paragraphs << LngTextWithArgs("PAYROLLMESSAGES", "FpHeldTermsWereOther", {MoneyText(fp.WholeMonthPay)});
    else if (fp.Reason == TFpQuestion::FirstYearOfWork)
      paragraphs << LngTextWithArgs("PAYROLLMESSAGES", "FpHeldFirstYearOfWork", {MoneyText(fp.FirstYearMinimum)});
    else if (fp.Reason == TFpQuestion::TermsWithoutSalary)
      paragraphs << VRT_LngStrW("PAYROLLMESSAGES", "FpHeldTermsWithoutSalary");
    else if (fp.Reason == TFpQuestion::YearRecordsNoWholeMonth)
      paragraphs << VRT_LngStrW("PAYROLLMESSAGES", "FpHeldYearRecordsNoWholeMonth");
    else if (fp.Reason == TFpQuestion::WholeMonthReachedMinimum)
      paragraphs << LngTextWithArgs("PAYROLLMESSAGES", "FpHeldWholeMonthReachedMinimum",
                                    {wholeMonthFrom, MoneyText(fp.WholeMonthPay)});
    else if (fp.Reason == TFpQuestion::OtherMonthBelowMinimum)
      paragraphs << otherMonth("FpHeldOtherMonthBelowMinimum");
    else if (fp.WholeMonthFrom == TFpQuestion::YearsRecord)
      paragraphs << LngTextWithArgs("PAYROLLMESSAGES", "FpHeldWholeMonthBelowMinimum",
                                    {wholeMonthFrom, MoneyText(fp.WholeMonthPay)});
    else
      paragraphs << LngTextWithArgs("PAYROLLMESSAGES", "FpHeldTermsBelowMinimum", {MoneyText(fp.WholeMonthPay)});
    paragraphs << LngTextWithArgs("PAYROLLMESSAGES", "ReplaceTypedFpAnswers", {MoneyText(fp.Held)});
  }
  const QString question = paragraphs.join(u'\n');
  // Tak to "worked in part?" charges the FP; Tak to "replace it?" drops it.
  // Enter gives the engine's default (DefaultCharges); Anuluj and Escape
  // leave the month as it is.
  const bool yesCharges = workedInPart;
  const int answer = MsgBox(question, MB_YESNOCANCEL | MB_ICONQUESTION |
                                          (fp.DefaultCharges == yesCharges ? MB_DEFBUTTON1 : MB_DEFBUTTON2));
  if (answer != IDYES && answer != IDNO) return std::nullopt;
  return (answer == IDYES) == yesCharges;
}

bool TEmployeeContributionMonthWnd::AskPayersEmployee()
{
  Zkdataspace::TSalary* terms = FMonth->GetSalaryTerms();
  const Zkdataspace::TEmployee* person = FMonth->GetEmployee();
  if (terms == nullptr) return false;
  const int answer = MsgBox(LngTextWithArgs("PAYROLLMESSAGES", "PayersEmployeePrompt",
                                            {person != nullptr ? PayrollMonthTexts::ContractName(*person) : QString(),
                                             PayrollMonthTexts::MonthOfYear(*FMonth),
                                             MoneyText(FMonth->GetComputedRevenue()),
                                             PayrollMonthTexts::SmallContractRate(*FMonth)}),
                            MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
  if (answer != IDYES && answer != IDNO) return false;
  // The answer is the person's for the month: every contract of hers on the
  // list keeps it for that month.
  FMonth->SetPayersEmployeeAnswer(answer == IDYES ? Zkdataspace::PayersEmployeeYes : Zkdataspace::PayersEmployeeNo);
  return true;
}

void TEmployeeContributionMonthWnd::BRecalculateClick()
{
  if (FMonth == nullptr) return;
  if (!CheckPayrollRules()) return;
  if (!CautiousConfirmMsg(VRT_LngStrW("PAYROLLMESSAGES", "ComputeMonthPrompt"))) return;
  ControlsToObject(false);
  if (FMonth->GetTaxRule() == Zkdataspace::TMonthTaxRule::PayersEmployeeNotKnown && !AskPayersEmployee()) return;
  const Zkdataspace::TFpQuestion fp = FMonth->GetFpQuestion();
  bool chargeFp = false;
  if (fp.Kind != Zkdataspace::TFpQuestion::NoQuestion) {
    const std::optional<bool> charges = ChargesFpOnBase(fp);
    if (!charges) return;
    chargeFp = *charges;
  }
  FMonth->Compute();
  if (chargeFp) FMonth->Fp = fp.OnBase;
  ObjectToControls(true);
  if (PageControl->currentWidget() != TSCalculatedItems) {
    PageControl->setCurrentWidget(TSCalculatedItems);
    if (ECosts->isEnabled()) ECosts->setFocus();
  }
  // Every amount 0,00 is no computation the user can tell from a fault.
  if (FMonth->PaidBelowZero()) NotifyMsg(PaidBelowZeroText(*FMonth));
}

int TEmployeeContributionMonthWnd::FitNotes()
{
  layout()->activate();
  // A wrapped label is given no more than its size hint, which may be fewer
  // lines than its text takes at the page's width: each note shown asks
  // for its lines at the width it spans (the whole page, whichever page is
  // on top: they are one size); one hidden takes no room at all.
  // The note above the pages spans the window's width.
  const QMargins outer = layout()->contentsMargins();
  const int stateWidth = this->width() - outer.left() - outer.right();
  const int stateNeeded = LStateNote->isHidden() || LStateNote->text().isEmpty() ? 0 : LStateNote->heightForWidth(stateWidth);
  if (stateNeeded != LStateNote->minimumHeight()) {
    LStateNote->setMinimumHeight(std::max(stateNeeded, 0));
    layout()->activate();
  }
  QWidget* shown = PageControl->currentWidget();
  const QMargins margins = TSCalculatedItems->layout()->contentsMargins();
  const int width = shown->width() - margins.left() - margins.right();
  for (QLabel* note : {LFpNote, LTaxNote}) {
    const int needed = note->isHidden() || note->text().isEmpty() ? 0 : note->heightForWidth(width);
    if (needed != note->minimumHeight()) note->setMinimumHeight(std::max(needed, 0));
  }
  // A page not on top lays itself out only when shown, so its needs are
  // taken from its layout here, not from what the tabs last heard of it.
  int pages = 0;
  for (QWidget* page : {TSBaseItems, TSCalculatedItems}) {
    page->layout()->invalidate();
    pages = std::max(pages, page->layout()->totalMinimumSize().height());
  }
  return height() - shown->height() + pages;
}

void TEmployeeContributionMonthWnd::FitHeightToContent()
{
  if (!isVisible()) return;
  // The window closes up where a note goes and grows where one comes, so
  // no blank is kept for a note and none lies over the amounts; it is
  // never made lower than that.
  const int needed = FitNotes();
  setMinimumHeight(needed);
  if (height() != needed) resize(width(), needed);
  KeepBottomOnScreen();
}

void TEmployeeContributionMonthWnd::KeepBottomOnScreen()
{
  // Grown downwards where a note came, the window would put its buttons
  // below a small screen's edge: it moves up as far as the free area's top.
  if (MdiSubWindow() != nullptr || !isWindow()) return;
  const QScreen* screen = this->screen();
  if (screen == nullptr) return;
  const QRect free = screen->availableGeometry();
  const QRect outer = frameGeometry();
  if (outer.bottom() <= free.bottom()) return;
  const int top = std::max(free.top(), outer.top() - (outer.bottom() - free.bottom()));
  if (top != outer.top()) move(outer.left(), top);
}

void TEmployeeContributionMonthWnd::resizeEvent(QResizeEvent* event)
{
  TEmbeddedObjectBaseWnd::resizeEvent(event);
  // Narrower, a note takes more lines.
  if (isVisible() && event->oldSize().width() != event->size().width()) setMinimumHeight(FitNotes());
}

void TEmployeeContributionMonthWnd::FormShow()
{
  TEmbeddedObjectBaseWnd::FormShow();
  FitHeightToContent();
  PageControl->setCurrentWidget(TSBaseItems);
  if (EAmount->isEnabled()) EAmount->setFocus();
}

void TEmployeeContributionMonthWnd::FormCloseQuery(bool& canClose)
{
  TEmbeddedObjectBaseWnd::FormCloseQuery(canClose);
  if (!canClose) return;
  // The items may have been put back from the copy: the frame lets go. Until
  // the window shows a month again no event of its controls reaches one.
  FUpdating = true;
  IncidentalSalaryItemsFrame->SetObjectList(nullptr);
  IncidentalSalaryItemsFrame->RefreshRows();
  FMonth = nullptr;
}

void TEmployeeContributionMonthWnd::FormActivate()
{
  TEmbeddedObjectBaseWnd::FormActivate();
  IncidentalSalaryItemsFrame->ArrangeRows();
}
