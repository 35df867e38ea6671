/*
 * Runs the three-page editor of one employee: the person, the salary terms, and the settlement
 * years with their months. ObjectToControls copies the employee into the controls and
 * ControlsToObject copies them back, writing straight into FEmployee, so what was typed is already
 * in the object before the window closes. The year box carries raw pointers to the employee's
 * years as item data, so FillYears has to run after a year is added or deleted, and
 * ShowSelectedYear after that to point the months frame at the right list. UpdateControls then
 * greys or hides what the contract type and the chosen year do not use.
 */
#include "gui/records/EmployeeWnd.h"

#include "foundation/Calculators.h"
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/Rounding.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NipCheck.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/records/EmployeeContributionMonthsFrame.h"
#include "gui/records/EmployeeContributionYearWnd.h"
#include "gui/records/EmployeeFrame.h"
#include "gui/records/EmployeesFrame.h"
#include "gui/records/EmploymentTypeFrame.h"
#include "gui/records/PayrollEditors.h"
#include "gui/records/PayrollWnd.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/Payroll.h"
#include "ledger/PayrollRates.h"
#include "ledger/YearRanges.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A rate edit: a percentage from 0 to 100 with two decimals; a text with
// more is taken and rounded, as the stored rate is.
TNumberEdit* PercentEdit(QWidget* parent, const char* name)
{
  auto* edit = MakeComponent<TNumberEdit>(parent, name);
  edit->SetDecimals(2);
  edit->SetRoundsExtraDecimals(true);
  edit->SetRange(Currency(), Currency(100));
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edit->setMaximumWidth(90);
  return edit;
}

// Text that is no number stays in the edit unless the whole employee is
// shown anew (force), so "Zapisz" still refuses it.
void ShowPercent(TNumberEdit* edit, double fraction, bool force)
{
  // Without force the edit is being shown again after a store that skipped its bad text, so
  // writing the old stored rate here would silently wipe what the user typed.
  if (!force && !edit->IsValid()) return;
  // The stored value is a fraction and the edit shows a percentage: 0.0167 is shown as 1,67.
  edit->setText(QString::fromUtf8(FloatToDisplayStr(fraction * 100, 2, true, false)));
}

// The typed percentage as a fraction; a refused text keeps `stored`.
double PercentToFraction(const TNumberEdit* edit, double stored)
{
  // ControlsToObject(false) runs without the number check, so a bad text can get this far; handing
  // back the stored fraction leaves the rate unchanged.
  if (!edit->IsValid()) return stored;
  // Rounding comes before the division, so the stored fraction matches the two decimals shown
  // later: 1,674 becomes 1,67 and is stored as 0.0167.
  return RoundToDecimals(edit->Value().ToDouble(), 2) / 100;
}

// "1,67 % (stawka z roku składkowego miesiąca): Kowalski Jan, Nowak Anna":
// one rate of the payer's employees and who holds it.
QString AccidentRateHoldersLine(const Zkdataspace::TAccidentRateHolders& holders)
{
  QStringList names;
  for (const Zkdataspace::TEmployee* holder : holders.Employees) names << holder->GetFullName();
  // The rate that stands for each month's contribution year gets a text of its own, since its
  // percentage alone would read like a fixed rate.
  const char* key = Zkdataspace::FollowsContributionYearAccidentRate(holders.Rate) ? "AccidentRateOfYearHolders"
                                                                                   : "AccidentRateHolders";
  return LngTextWithArgs("PAYROLLMESSAGES", key,
                         {QString::fromUtf8(FloatToDisplayStr(holders.Rate * 100, 2, true, false)),
                          names.join(QStringLiteral(", "))});
}

}  // namespace

TEmployeeWnd::TEmployeeWnd(QWidget* parent)
  : TEmbeddedObjectBaseWnd(parent)
{
  // The components come first because ConnectEvents dereferences the frames, buttons and actions
  // that they create.
  CreateComponents();
  ConnectEvents();
  AskBeforeDroppingChanges();
  InitForm();
}

void TEmployeeWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("EmployeeWnd"));
  PageControl = MakeComponent<QTabWidget>(this, "PageControl");

  TSEmployee = MakeComponent<QWidget>(PageControl, "TSEmployee");
  EmployeeFrame = new TEmployeeFrame(TSEmployee);
  CBArchival = MakeComponent<QCheckBox>(TSEmployee, "CBArchival");
  auto* personLayout = new QVBoxLayout(TSEmployee);
  personLayout->addWidget(EmployeeFrame);
  personLayout->addSpacing(8);
  personLayout->addWidget(CBArchival);
  personLayout->addStretch(1);

  TSSalary = CreateSalaryPage();
  TSContributions = CreateContributionsPage();
  PageControl->addTab(TSEmployee, QStringLiteral("TSEmployee"));
  PageControl->addTab(TSSalary, QStringLiteral("TSSalary"));
  PageControl->addTab(TSContributions, QStringLiteral("TSContributions"));

  BOK = MakeComponent<QPushButton>(this, "BOK");
  // Enter presses this button. In a Qt dialog a focused auto-default button takes Enter over, so
  // the window's other push buttons have that turned off.
  BOK->setDefault(true);
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  BCancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl, 1);
  layout->addLayout(buttons);
  resize(680, 470);
}

// Builds the salary page and returns it without adding it to the tabs; CreateComponents adds the
// pages afterwards, in their order. The group boxes are filled one by one and placed in a grid at
// the end, with insurance spanning the width under costs and tax.
QWidget* TEmployeeWnd::CreateSalaryPage()
{
  auto* page = MakeComponent<QWidget>(PageControl, "TSSalary");
  auto* typeLabel = MakeComponent<QLabel>(page, "LEmploymentType");
  EmploymentTypeFrame = new TEmploymentTypeFrame(page);
  typeLabel->setBuddy(EmploymentTypeFrame->CBEmploymentType);
  auto* amountLabel = MakeComponent<QLabel>(page, "LAmount");
  EAmount = MakeComponent<TMoneyEdit>(page, "EAmount");
  amountLabel->setBuddy(EAmount);
  auto* top = new QGridLayout;
  top->addWidget(typeLabel, 0, 0);
  top->addWidget(EmploymentTypeFrame, 0, 1);
  top->addWidget(amountLabel, 1, 0);
  top->addWidget(EAmount, 1, 1);
  top->setColumnStretch(2, 1);

  auto* costs = MakeComponent<QGroupBox>(page, "GBCosts");
  RBRateCosts = MakeComponent<QRadioButton>(costs, "RBRateCosts");
  ECostsRate = PercentEdit(costs, "ECostsRate");
  RBFixedCosts = MakeComponent<QRadioButton>(costs, "RBFixedCosts");
  CBCommuter = MakeComponent<QCheckBox>(costs, "CBCommuter");
  auto* costsLayout = new QGridLayout(costs);
  costsLayout->addWidget(RBRateCosts, 0, 0);
  costsLayout->addWidget(ECostsRate, 0, 1);
  costsLayout->addWidget(RBFixedCosts, 1, 0, 1, 2);
  costsLayout->addWidget(CBCommuter, 2, 0, 1, 2);
  costsLayout->setRowStretch(3, 1);

  auto* tax = MakeComponent<QGroupBox>(page, "GBTax");
  auto* taxRateLabel = MakeComponent<QLabel>(tax, "LTaxRate");
  ETaxRate = PercentEdit(tax, "ETaxRate");
  // A stored 17 % or 18 % stands for the scale's lower rate of each month,
  // which the rate's own value cannot tell: a note under the rate says so,
  // and the tip of the caption and of the note tells the whole rule. The
  // edit's own tip tells what is wrong with its text.
  auto* taxRateNote = MakeComponent<QLabel>(tax, "LTaxRateNote");
  const QString rateHint = VRT_LngStrW("PAYROLLMESSAGES", "TaxRateHint");
  taxRateLabel->setToolTip(rateHint);
  taxRateNote->setToolTip(rateHint);
  taxRateLabel->setBuddy(ETaxRate);
  CBTaxReduction = MakeComponent<QCheckBox>(tax, "CBTaxReduction");
  CBTaxExempted = MakeComponent<QCheckBox>(tax, "CBTaxExempted");
  // Whether the person of a civil-law contract is the payer's employee too:
  // the records cannot show it unless her labour contract is on the list,
  // and from 2018 it decides whether a small contract is taxed flat. Kept
  // as the user says it, "nie wiadomo" until then; the tip tells the rule.
  auto* payersEmployeeLabel = MakeComponent<QLabel>(tax, "LPayersEmployee");
  CBPayersEmployee = MakeComponent<QComboBox>(tax, "CBPayersEmployee");
  // An item's index is the stored answer itself: ShowPayersEmployee selects by it and
  // ControlsToObject writes it back. Reordering the items or inserting one in the middle would
  // change the meaning of answers already saved.
  CBPayersEmployee->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
  payersEmployeeLabel->setBuddy(CBPayersEmployee);
  const QString payersEmployeeHint = VRT_LngStrW("PAYROLLMESSAGES", "PayersEmployeeHint");
  payersEmployeeLabel->setToolTip(payersEmployeeHint);
  CBPayersEmployee->setToolTip(payersEmployeeHint);
  auto* taxLayout = new QGridLayout(tax);
  taxLayout->addWidget(taxRateLabel, 0, 0);
  taxLayout->addWidget(ETaxRate, 0, 1);
  taxLayout->addWidget(taxRateNote, 1, 0, 1, 2);
  taxLayout->addWidget(CBTaxReduction, 2, 0, 1, 2);
  taxLayout->addWidget(CBTaxExempted, 3, 0, 1, 2);
  taxLayout->addWidget(payersEmployeeLabel, 4, 0);
  taxLayout->addWidget(CBPayersEmployee, 4, 1);
  taxLayout->setRowStretch(5, 1);

  auto* insurance = MakeComponent<QGroupBox>(page, "GBInsurance");
  CBRetirement = MakeComponent<QCheckBox>(insurance, "CBRetirement");
  CBDisability = MakeComponent<QCheckBox>(insurance, "CBDisability");
  CBSickness = MakeComponent<QCheckBox>(insurance, "CBSickness");
  CBHealth = MakeComponent<QCheckBox>(insurance, "CBHealth");
  CBAccidental = MakeComponent<QCheckBox>(insurance, "CBAccidental");
  CBFgsp = MakeComponent<QCheckBox>(insurance, "CBFgsp");
  CBFp = MakeComponent<QCheckBox>(insurance, "CBFp");
  auto* rateLabel = MakeComponent<QLabel>(insurance, "LAccidentalRate");
  EAccidentalRate = PercentEdit(insurance, "EAccidentalRate");
  rateLabel->setBuddy(EAccidentalRate);
  // As with the tax rate: the stored default stands for the rate of each
  // month's contribution year, which the value alone cannot tell.
  auto* accidentRateNote = MakeComponent<QLabel>(insurance, "LAccidentalRateNote");
  const QString accidentHint = VRT_LngStrW("PAYROLLMESSAGES", "AccidentRateHint");
  rateLabel->setToolTip(accidentHint);
  accidentRateNote->setToolTip(accidentHint);
  auto* insuranceLayout = new QGridLayout(insurance);
  insuranceLayout->addWidget(CBRetirement, 0, 0);
  insuranceLayout->addWidget(CBDisability, 0, 1);
  insuranceLayout->addWidget(CBSickness, 0, 2);
  insuranceLayout->addWidget(CBHealth, 1, 0);
  insuranceLayout->addWidget(CBAccidental, 1, 1);
  insuranceLayout->addWidget(CBFgsp, 2, 0);
  insuranceLayout->addWidget(CBFp, 2, 1);
  auto* rateRow = new QHBoxLayout;
  rateRow->addWidget(rateLabel);
  rateRow->addWidget(EAccidentalRate);
  rateRow->addWidget(accidentRateNote);
  rateRow->addStretch(1);
  insuranceLayout->addLayout(rateRow, 3, 0, 1, 3);

  BCalculator = MakeComponent<QPushButton>(page, "BCalculator");
  BCalculator->setAutoDefault(false);
  CalculatorsMenu = MakeComponent<QMenu>(this, "CalculatorsMenu");
  popLabor = MakeComponent<QAction>(CalculatorsMenu, "popLabor");
  popCivil = MakeComponent<QAction>(CalculatorsMenu, "popCivil");
  CalculatorsMenu->addAction(popLabor);
  CalculatorsMenu->addAction(popCivil);
  // Qt menus do not show the tips of their actions by default; without this the reason why a
  // calculator is greyed would not be seen.
  CalculatorsMenu->setToolTipsVisible(true);

  auto* groups = new QGridLayout;
  groups->addWidget(costs, 0, 0);
  groups->addWidget(tax, 0, 1);
  groups->addWidget(insurance, 1, 0, 1, 2);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(top);
  layout->addLayout(groups);
  layout->addStretch(1);
  layout->addWidget(BCalculator, 0, Qt::AlignLeft);

  // The tab order follows the page as it is read, group by group, and not the order in which the
  // controls were made. A new control has to be put in here at its place, or Tab reaches it out of
  // turn.
  QWidget* order[] = {EmploymentTypeFrame->CBEmploymentType, EAmount, RBRateCosts, ECostsRate, RBFixedCosts,
                      CBCommuter, ETaxRate, CBTaxReduction, CBTaxExempted, CBPayersEmployee, CBRetirement, CBDisability, CBSickness,
                      CBHealth, CBAccidental, CBFgsp, CBFp, EAccidentalRate, BCalculator};
  // Each call links one neighbouring pair, so the loop starts at the second entry and the pairs
  // join into a single chain.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  return page;
}

QWidget* TEmployeeWnd::CreateContributionsPage()
{
  auto* page = MakeComponent<QWidget>(PageControl, "TSContributions");
  auto* yearsLabel = MakeComponent<QLabel>(page, "LContributionYears");
  CBContributionYears = MakeComponent<QComboBox>(page, "CBContributionYears");
  CBContributionYears->setMinimumWidth(90);
  yearsLabel->setBuddy(CBContributionYears);
  BAddNextContributionsYear = MakeComponent<QPushButton>(page, "BAddNextContributionsYear");
  BDeleteContributionsYear = MakeComponent<QPushButton>(page, "BDeleteContributionsYear");
  BAddNextContributionsYear->setAutoDefault(false);
  BDeleteContributionsYear->setAutoDefault(false);
  LContributionsMonths = MakeComponent<QLabel>(page, "LContributionsMonths");
  ContributionMonthsFrame = new TEmployeeContributionMonthsFrame(page);
  auto* years = new QHBoxLayout;
  years->addWidget(yearsLabel);
  years->addWidget(CBContributionYears);
  years->addWidget(BAddNextContributionsYear);
  years->addWidget(BDeleteContributionsYear);
  years->addStretch(1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(years);
  layout->addWidget(LContributionsMonths);
  // The months take the page; without a year the row of years stays on top.
  layout->addWidget(ContributionMonthsFrame, 1000);
  layout->addStretch(1);
  return page;
}

// Wires the controls to their handlers. The months frame gets a callback on both sides of opening
// a month: before it the typed terms are stored for the computation, after it the answer that the
// computation may have changed is shown.
void TEmployeeWnd::ConnectEvents()
{
  EmploymentTypeFrame->OnTypeChanged = [this](TEmploymentTypeFrame*) { EmploymentTypeChanged(); };
  ContributionMonthsFrame->OnBeforeOpenMonth = [this](TEmployeeContributionMonthsFrame*, TSmartListItem*) {
    StoreSalaryTerms();
  };
  // The month's computation may have kept the person's answer in the terms.
  ContributionMonthsFrame->OnAfterOpenMonth = [this](TEmployeeContributionMonthsFrame*, TSmartListItem*) {
    // Only this one control is refreshed. Were it left with the old answer, the next
    // ControlsToObject would write that over the one the computation has just kept.
    if (FEmployee != nullptr && FEmployee->Salary != nullptr) ShowPayersEmployee(*FEmployee->Salary);
  };
  connect(BOK, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
  connect(BCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  connect(BCalculator, &QPushButton::clicked, this, &TEmployeeWnd::BCalculatorClick);
  connect(popLabor, &QAction::triggered, this, [] { RunCalc(cvtLSalary); });
  connect(popCivil, &QAction::triggered, this, [] { RunCalc(cvtCSalary); });
  // The activated signal comes only from the user's choice, not from changes made in code.
  // FillYears can therefore clear and refill the box without side effects, but its callers must
  // call ShowSelectedYear themselves.
  connect(CBContributionYears, &QComboBox::activated, this, [this] { ShowSelectedYear(); });
  connect(BAddNextContributionsYear, &QPushButton::clicked, this, &TEmployeeWnd::BAddNextContributionsYearClick);
  connect(BDeleteContributionsYear, &QPushButton::clicked, this, &TEmployeeWnd::BDeleteContributionsYearClick);
}

// With force everything is shown from the object, years included. Without it, as after a change of
// contract type, the person's fields and the year selection stay as they are, and an amount or
// rate whose text is no number keeps that text.
void TEmployeeWnd::ObjectToControls(bool force)
{
  // A source object that is no employee gives null here; the controls are then left alone, and
  // ControlsToObject stores nothing and returns true.
  FEmployee = dynamic_cast<Zkdataspace::TEmployee*>(FSourceObject);
  if (FEmployee == nullptr) return;
  EmployeeFrame->Employee = FEmployee;
  // Shown again without force only after the controls were stored: the
  // person's fields hold what was typed, a date that is no date included.
  if (force) EmployeeFrame->ObjectToControls();
  if (const Zkdataspace::TSalary* salary = FEmployee->Salary) {
    if (force || EAmount->IsValid()) EAmount->SetValue(salary->GrossSalary);
    EmploymentTypeFrame->SetType(salary->ContractKind);
    CBCommuter->setChecked(salary->WorksAway);
    // CostsKind 1 means costs by rate and 2 fixed costs; ControlsToObject writes the same two
    // values.
    RBRateCosts->setChecked(salary->CostsKind == 1u);
    RBFixedCosts->setChecked(salary->CostsKind == 2u);
    ShowPercent(ECostsRate, salary->CostsRate, force);
    ShowPercent(ETaxRate, salary->TaxRate, force);
    CBTaxReduction->setChecked(salary->ApplyTaxReducingAmount);
    CBTaxExempted->setChecked(salary->TaxExempt);
    ShowPayersEmployee(*salary);
    CBRetirement->setChecked(salary->RetirementInsurance);
    CBDisability->setChecked(salary->DisabilityInsurance);
    CBSickness->setChecked(salary->SicknessInsurance);
    CBAccidental->setChecked(salary->AccidentInsurance);
    CBHealth->setChecked(salary->HealthInsurance);
    CBFp->setChecked(salary->FpContribution);
    CBFgsp->setChecked(salary->FgspContribution);
    ShowPercent(EAccidentalRate, salary->AccidentRate, force);
  }
  CBArchival->setChecked(FEmployee->Archival);
  // Refilling selects the latest year, so doing it on an unforced showing would take the user away
  // from the year being worked on.
  if (force) {
    FillYears();
    ShowSelectedYear();
  }
  UpdateControls();
}

// Stores the controls into the employee. With validate, the number, date, NIP and PESEL checks run
// before anything is written, and a failed one returns false with the object untouched. Without
// validate no question is asked, bad numbers keep their stored values, and the result is true.
bool TEmployeeWnd::ControlsToObject(bool validate)
{
  if (FEmployee == nullptr) return true;
  if (validate && (!CheckNumberEdits(this) || !CheckDateFrames(this))) return false;
  // The NIP and the PESEL reach the employee's cards and tax forms; one the
  // user insists on (a number issued with a fault) may still be kept.
  if (validate && !ConfirmTypedNip(EmployeeFrame->ENip, "PAYROLLMESSAGES", "SuspectNipPrompt")) return false;
  if (validate && !ConfirmTypedPesel(EmployeeFrame->EPesel, "PAYROLLMESSAGES", "SuspectPeselPrompt")) return false;
  EmployeeFrame->ControlsToObject();
  // An employee without salary terms still gets the person's fields and the archival mark stored.
  if (Zkdataspace::TSalary* salary = FEmployee->Salary) {
    if (EAmount->IsValid()) salary->GrossSalary = EAmount->Value();
    salary->ContractKind = EmploymentTypeFrame->GetType();
    salary->WorksAway = CBCommuter->isChecked();
    // Whatever is not costs by rate is stored as fixed costs, so no third value is written from
    // here.
    salary->CostsKind = RBRateCosts->isChecked() ? 1u : 2u;
    salary->CostsRate.SetValue(PercentToFraction(ECostsRate, salary->CostsRate));
    salary->TaxRate.SetValue(PercentToFraction(ETaxRate, salary->TaxRate));
    salary->ApplyTaxReducingAmount = CBTaxReduction->isChecked();
    salary->TaxExempt = CBTaxExempted->isChecked();
    // An answer the program does not know (a later version's) stays.
    if (CBPayersEmployee->currentIndex() >= 0) salary->PayersEmployee = static_cast<std::uint32_t>(CBPayersEmployee->currentIndex());
    salary->RetirementInsurance = CBRetirement->isChecked();
    salary->DisabilityInsurance = CBDisability->isChecked();
    salary->SicknessInsurance = CBSickness->isChecked();
    salary->AccidentInsurance = CBAccidental->isChecked();
    salary->HealthInsurance = CBHealth->isChecked();
    salary->FpContribution = CBFp->isChecked();
    salary->FgspContribution = CBFgsp->isChecked();
    salary->AccidentRate.SetValue(PercentToFraction(EAccidentalRate, salary->AccidentRate));
  }
  FEmployee->Archival = CBArchival->isChecked();
  // This check comes last because it compares the terms already stored in the object. When it
  // returns false the new values stay in the employee, and the window stays with them for
  // correction.
  return !validate || KeepsDifferingAccidentRate();
}

void TEmployeeWnd::ShowPayersEmployee(const Zkdataspace::TSalary& salary)
{
  // The comparison is unsigned and bounded by the number of items: with three items, 0 to 2 are
  // selected, while 3 or more gives index -1, an empty box. ControlsToObject skips a negative
  // index, so the unknown answer survives a save.
  const auto answer = static_cast<std::uint32_t>(salary.PayersEmployee);
  CBPayersEmployee->setCurrentIndex(answer < static_cast<std::uint32_t>(CBPayersEmployee->count()) ? static_cast<int>(answer) : -1);
}

// Needs a non-null FEmployee; it is reached through ControlsToObject, which has checked that. An
// employee already on a list is found by its Parent, and the payroll window is consulted only when
// the parent is no employee list.
const Zkdataspace::TEmployeesList* TEmployeeWnd::PayerEmployees() const
{
  if (const auto* list = dynamic_cast<const Zkdataspace::TEmployeesList*>(FEmployee->Parent)) return list;
  // A new employee joins the list the payroll window shows, which opened it.
  return dynamic_cast<const Zkdataspace::TEmployeesList*>(PayrollWnd()->EmployeesFrame->ObjectList());
}

bool TEmployeeWnd::KeepsDifferingAccidentRate()
{
  // The edited employee is passed with its freshly stored terms, so the typed rate is the one
  // compared. An empty result means that there is nothing to ask.
  const std::vector<Zkdataspace::TAccidentRateHolders> rates =
      Zkdataspace::DifferingAccidentRates(*FEmployee, PayerEmployees());
  if (rates.empty()) return true;
  QStringList lines;
  // Each differing rate makes one line with its holders, so two other rates give a prompt of two
  // lines.
  for (const Zkdataspace::TAccidentRateHolders& holders : rates) lines << AccidentRateHoldersLine(holders);
  if (ConfirmMsg(LngTextWithArgs("PAYROLLMESSAGES", "DifferingAccidentRatesPrompt", {lines.join(u'\n')}))) return true;
  // The user may have pressed the save button from another page, so the salary page is brought
  // forward before its rate edit takes the focus. The selected text can then be typed over at
  // once.
  PageControl->setCurrentWidget(TSSalary);
  EAccidentalRate->setFocus();
  EAccidentalRate->selectAll();
  return false;
}

// Type 1 is the employment contract and type 2 the civil-law one. Commuting belongs to the first;
// costs by rate and the payer's employee question belong to the second. Fixed costs stay available
// for both. Greyed controls keep their values and are still stored by ControlsToObject.
void TEmployeeWnd::UpdateControls()
{
  const std::uint32_t type = EmploymentTypeFrame->GetType();
  CBCommuter->setEnabled(type == 1);
  RBRateCosts->setEnabled(type == 2);
  ECostsRate->setEnabled(type == 2);
  CBPayersEmployee->setEnabled(type == 2);
  // With no year selected the months and their caption are hidden and there is nothing to delete,
  // but a year can still be added.
  const bool yearShown = GetSelectedYear() != nullptr;
  LContributionsMonths->setVisible(yearShown);
  ContributionMonthsFrame->setVisible(yearShown);
  BDeleteContributionsYear->setEnabled(yearShown);
}

void TEmployeeWnd::EmploymentTypeChanged()
{
  if (FEmployee == nullptr || FEmployee->Salary == nullptr) return;
  // The typed values are stored before the defaults are applied. Otherwise showing the terms again
  // below would bring back the older stored values over what the user had just entered.
  ControlsToObject(false);
  // Each type other than 1 takes the civil contract's defaults.
  if (EmploymentTypeFrame->GetType() == 1)
    FEmployee->Salary->ApplyEmploymentContractDefaults();
  else
    FEmployee->Salary->ApplyCivilContractDefaults();
  ObjectToControls(false);
  UpdateControls();
}

// Rebuilds the year box from the employee's list, leaving out entries that are null or marked
// Deleted. The items hold pointers that the box does not own, so it must be refilled before a
// removed year could be read through GetSelectedYear.
void TEmployeeWnd::FillYears()
{
  CBContributionYears->clear();
  std::vector<Zkdataspace::TEmployeeContributionYear*> years;
  if (FEmployee != nullptr && FEmployee->Salary != nullptr && FEmployee->Salary->Years != nullptr) {
    const auto* list = FEmployee->Salary->Years;
    for (int i = 0; i < list->GetCount(); ++i)
      if (Zkdataspace::TEmployeeContributionYear* year = list->GetItem(i); year != nullptr && !year->Deleted)
        years.push_back(year);
  }
  // The list itself keeps its order; only this copy is sorted for display. Years stored as 2019,
  // 2017, 2018 are shown as 2017, 2018, 2019.
  std::stable_sort(years.begin(), years.end(), [](const auto* a, const auto* b) {
    return static_cast<std::uint32_t>(a->Year) < static_cast<std::uint32_t>(b->Year);
  });
  for (Zkdataspace::TEmployeeContributionYear* year : years)
    CBContributionYears->addItem(QString::number(static_cast<std::uint32_t>(year->Year)),
                                 QVariant::fromValue(static_cast<void*>(year)));
  CBContributionYears->setEnabled(CBContributionYears->count() > 0);
  // Selects the latest year: with three items this is index 2. An empty box gives -1, which
  // GetSelectedYear reports as no year.
  CBContributionYears->setCurrentIndex(CBContributionYears->count() - 1);
}

void TEmployeeWnd::ShowSelectedYear()
{
  // The rows on screen still belong to the year shown before, so they are stored before the frame
  // is given another list; otherwise edits in them would be lost. With no year selected the frame
  // keeps its list and UpdateControls hides it.
  ContributionMonthsFrame->StoreRows(false);
  if (Zkdataspace::TEmployeeContributionYear* year = GetSelectedYear()) {
    ContributionMonthsFrame->SetObjectList(year->Months);
    ContributionMonthsFrame->RefreshRows();
  }
  UpdateControls();
}

Zkdataspace::TEmployeeContributionYear* TEmployeeWnd::GetSelectedYear() const
{
  if (CBContributionYears->currentIndex() < 0) return nullptr;
  // FillYears stored the pointer as void* made from this very type, so the cast back must name the
  // same type.
  return static_cast<Zkdataspace::TEmployeeContributionYear*>(CBContributionYears->currentData().value<void*>());
}

void TEmployeeWnd::StoreSalaryTerms()
{
  ControlsToObject(false);
}

void TEmployeeWnd::ShowCalculators()
{
  // The button drops the menu of both salary calculators down: it is greyed
  // only when neither is there, each missing one greyed in the menu.
  ShowCalcAvailability(*popLabor, cvtLSalary);
  ShowCalcAvailability(*popCivil, cvtCSalary);
  const bool any = popLabor->isEnabled() || popCivil->isEnabled();
  BCalculator->setEnabled(any);
  // The button is greyed only when both calculators are missing, and its tip then gives the text
  // for the labour one; an enabled button has no tip.
  BCalculator->setToolTip(any ? QString() : CalcMissingText(cvtLSalary));
}

void TEmployeeWnd::BCalculatorClick()
{
  PopupMenuAt(BCalculator, CalculatorsMenu);
}

// The caller must have checked that the employee, its salary and the list of years exist. If rules
// cover 2018 to 2022 and the employee has 2020 and 2022, then 2023 has no rules, 2022 is taken,
// and 2021 is offered.
std::uint32_t TEmployeeWnd::ProposedYear() const
{
  const Zkdataspace::TEmployeeContributionYearsList& years = *FEmployee->Salary->Years;
  const Zkdataspace::TEmployeeContributionYear* last = years.GetLastYear();
  // An employee's first year is the current one, unless the program has no
  // rules for it.
  if (last == nullptr) return Zkdataspace::NearestYearWithPayrollRules(static_cast<std::uint32_t>(YearOf(Date())));
  const std::uint32_t next = static_cast<std::uint32_t>(last->Year) + 1;
  if (Zkdataspace::HasPayrollRulesForYear(next)) return next;
  // Past the rules the program has: the latest year with rules still free.
  const Zkdataspace::TLawPeriod period = Zkdataspace::PayrollRulesPeriod();
  // Goes downwards so that the latest free year wins. Each year is tested for rules on its own, so
  // a gap inside the period would be passed over.
  for (std::uint32_t year = period.ToYear; year >= period.FromYear; --year)
    if (Zkdataspace::HasPayrollRulesForYear(year) && years.FindYear(year) == nullptr) return year;
  return 0;
}

void TEmployeeWnd::BAddNextContributionsYearClick()
{
  if (FEmployee == nullptr || FEmployee->Salary == nullptr || FEmployee->Salary->Years == nullptr) return;
  Zkdataspace::TEmployeeContributionYearsList& years = *FEmployee->Salary->Years;
  const Zkdataspace::TLawPeriod period = Zkdataspace::PayrollRulesPeriod();
  const QStringList rulesYears{QString::number(period.FromYear), QString::number(period.ToYear)};
  const std::uint32_t proposed = ProposedYear();
  // Zero is no year but the sign that none is left, so the user is told the span of years with
  // rules and the dialog is not opened.
  if (proposed == 0) {
    ErrorMsg(LngTextWithArgs("PAYROLLMESSAGES", "NoYearWithRulesLeft", rulesYears));
    return;
  }
  // The dialog takes a book's years, refuses those without payroll rules
  // in the law's words and stays open, the year as typed, for one the
  // employee has already.
  TEmployeeContributionYearWnd& dialog = *EmployeeContributionYearWnd();
  // The dialog's limits are the book's years, which need not match the years with rules; the
  // proposal is only its starting value.
  const Zkdataspace::TYearRange bookYears = Zkdataspace::LedgerYears();
  dialog.SetYears(bookYears.First, bookYears.Last, static_cast<int>(proposed));
  // Returning true accepts the typed year. The check compares with the employee's own years, which
  // the dialog knows nothing of.
  dialog.OnCheckYear = [&years](int year) {
    if (years.FindYear(static_cast<std::uint32_t>(year)) == nullptr) return true;
    ErrorMsg(LngTextWithArgs("PAYROLLMESSAGES", "YearExists", {QString::number(year)}));
    return false;
  };
  const int result = RunModal(dialog);
  // The callback refers to this employee's years, so it is taken off as soon as the dialog closes,
  // whatever the result, and cannot be called later for another employee.
  dialog.OnCheckYear = nullptr;
  if (result != mrOk) return;
  const auto chosen = static_cast<std::uint32_t>(dialog.GetYear());
  // The year joins the employee's list at once, before the window is saved. Cancelling the editor
  // takes it away again with the rest of the changes, and AddedYears names it in the question
  // asked then.
  Zkdataspace::TEmployeeContributionYear* year = years.AddNewItem();
  year->Inserted = true;
  year->Year = chosen;
  // The box selects the latest year, so adding 2016 beside 2018 leaves 2018 shown, with 2016 above
  // it in the list.
  FillYears();
  ShowSelectedYear();
  UpdateControls();
}

void TEmployeeWnd::BDeleteContributionsYearClick()
{
  Zkdataspace::TEmployeeContributionYear* year = GetSelectedYear();
  if (year == nullptr || FEmployee == nullptr || FEmployee->Salary == nullptr) return;
  if (!CautiousConfirmMsg(VRT_LngStrW("PAYROLLMESSAGES", "DeleteYearPrompt"))) return;
  // The frame lets go of the months before their year is deleted. ShowSelectedYear below begins by
  // storing the frame's rows, which must not reach into the months of a deleted year.
  ContributionMonthsFrame->SetObjectList(nullptr);
  ContributionMonthsFrame->RefreshRows();
  FEmployee->Salary->Years->DeleteItem(year);
  FillYears();
  ShowSelectedYear();
  UpdateControls();
}

void TEmployeeWnd::FormShow()
{
  TEmbeddedObjectBaseWnd::FormShow();
  // Availability is looked up at each showing, so a calculator added or removed since the last one
  // is noticed.
  ShowCalculators();
  PageControl->setCurrentWidget(TSEmployee);
  EmployeeFrame->EFirstName->setFocus();
}

void TEmployeeWnd::FormActivate()
{
  TEmbeddedObjectBaseWnd::FormActivate();
  ContributionMonthsFrame->ArrangeRows();
}

// Compares year numbers with the copy taken on opening. With 2021 in the copy and 2021 and 2022 in
// the employee, the result is 2022 alone. A year marked Deleted is not counted, and if either side
// has no list of years the result is empty.
QStringList TEmployeeWnd::AddedYears() const
{
  QStringList added;
  const auto* backup = dynamic_cast<const Zkdataspace::TEmployee*>(BackupObject());
  if (FEmployee == nullptr || FEmployee->Salary == nullptr || FEmployee->Salary->Years == nullptr ||
      backup == nullptr || backup->Salary == nullptr || backup->Salary->Years == nullptr)
    return added;
  const Zkdataspace::TEmployeeContributionYearsList& years = *FEmployee->Salary->Years;
  for (int i = 0; i < years.GetCount(); ++i) {
    const Zkdataspace::TEmployeeContributionYear* year = years.GetItem(i);
    if (year == nullptr || year->Deleted) continue;
    const auto number = static_cast<std::uint32_t>(year->Year);
    if (backup->Salary->Years->FindYear(number) == nullptr) added << QString::number(number);
  }
  return added;
}

// Settlement years added since the window opened are named: their months go
// with everything else.
QString TEmployeeWnd::DropQuestion() const
{
  const QStringList added = AddedYears();
  // An empty text means that no added year has to be named.
  if (added.isEmpty()) return {};
  // One added year and several have separate prompts, since the wording differs; the numbers are
  // joined with commas into the same argument.
  const char* prompt = added.size() == 1 ? "DropAddedYearPrompt" : "DropAddedYearsPrompt";
  return LngTextWithArgs("PAYROLLMESSAGES", prompt, {added.join(QStringLiteral(", "))});
}

void TEmployeeWnd::FormCloseQuery(bool& canClose)
{
  // The base class decides first, as it may ask the user or put the copy back. If closing is
  // refused the months must stay shown, so the frame is emptied only after consent.
  TEmbeddedObjectBaseWnd::FormCloseQuery(canClose);
  if (!canClose) return;
  // The months may have been put back from the copy: the frame lets go.
  ContributionMonthsFrame->SetObjectList(nullptr);
  ContributionMonthsFrame->RefreshRows();
}
