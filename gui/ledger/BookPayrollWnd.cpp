/*
 * Proposes the amount, title and day of a payroll booking and lets the window close with OK only
 * when the proposal can be booked. A change of the kind or of the source period runs Recalculate,
 * which reads the controls, takes the amount from Payroll and writes the proposal back. BBookClick
 * then runs the checks one after another and stops at the first that fails, leaving the window
 * open. The source period lives in the controls, while the booking month lives in Month and Year,
 * which the caller sets before Recalculate; the two must not be mixed up.
 */
#include "gui/ledger/BookPayrollWnd.h"

#include "foundation/AmountText.h"
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/ledger/BookingTexts.h"
#include "gui/ledger/BookingWndParts.h"
#include "gui/ledger/LawPeriodTexts.h"
#include "gui/ledger/PayrollMonthTexts.h"
#include "ledger/Employee.h"
#include "ledger/LawPeriod.h"
#include "ledger/Payroll.h"
#include "ledger/PayrollRates.h"
#include "ledger/YearRanges.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

constexpr int MonthCount = 12;
// The day the employer's contributions are proposed on, unless the month
// holds a later entry.
constexpr int ContributionsDay = 15;

QString PayrollMessage(const char* key)
{
  return VRT_LngStrW("BOOKPAYROLLMESSAGES", key);
}

QString PayrollMessage(const char* key, const QStringList& args)
{
  return LngTextWithArgs("BOOKPAYROLLMESSAGES", key, args);
}

// The employees by name, at most a few of them; a person with another
// contract on the list with the contract named.
QString EmployeeNames(const std::vector<const Zkdataspace::TEmployee*>& employees)
{
  constexpr std::size_t Named = 8;
  QStringList names;
  for (std::size_t i = 0; i < employees.size() && i < Named; ++i) names.append(PayrollMonthTexts::ContractName(*employees[i]));
  // Ten employees give eight names and then the MoreEmployees text with 2.
  if (employees.size() > Named) names.append(PayrollMessage("MoreEmployees", {QString::number(employees.size() - Named)}));
  return names.join(QStringLiteral(", "));
}

}  // namespace

TBookPayrollWnd::TBookPayrollWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  InitForm();
}

void TBookPayrollWnd::CreateComponents()
{
  RBTotalSalaries = MakeComponent<QRadioButton>(this, "RBTotalSalaries");
  RBIndividualSalaries = MakeComponent<QRadioButton>(this, "RBIndividualSalaries");
  RBIndividualSalaries->setChecked(true);
  RBEmployerContributions = MakeComponent<QRadioButton>(this, "RBEmployerContributions");
  LSrcPeriod = MakeComponent<QLabel>(this, "LSrcPeriod");
  CBSrcMonth = MakeComponent<QComboBox>(this, "CBSrcMonth");
  // The items stand in month order, so a month is its index plus 1; GetSrcMonth and SetSrcMonth
  // rely on it.
  for (int month = 1; month <= MonthCount; ++month) CBSrcMonth->addItem(QString::number(month));
  EYearM = MakeComponent<TYearBox>(this, "EYearM");
  // Any year of a book is typed; one without payroll rules is refused in
  // the law's words on "Zaksięguj".
  const Zkdataspace::TYearRange years = Zkdataspace::LedgerYears();
  EYearM->SetYears(years.First, years.Last, YearOf(Date()));
  // Named by the label of the source period it completes.
  EYearM->SetNamedWith(CBSrcMonth);
  UDSrcYear = EYearM;
  LSrcPeriod->setBuddy(CBSrcMonth);
  LBookingDay = MakeComponent<QLabel>(this, "LBookingDay");
  EBookingDay = MakeComponent<QLineEdit>(this, "EBookingDay");
  EBookingDay->setMaxLength(2);
  EBookingDay->setMaximumWidth(60);
  LBookingDay->setBuddy(EBookingDay);
  const BookingWndParts::TAmountAndTitle parts = BookingWndParts::MakeAmountAndTitle(this);
  LAmount = parts.LAmount;
  EAmount = parts.EAmount;
  LTitle = parts.LTitle;
  ETitle = parts.ETitle;
  CBInternalReceipt = MakeComponent<QCheckBox>(this, "CBInternalReceipt");

  auto* period = new QHBoxLayout();
  period->addWidget(CBSrcMonth, 1);
  period->addWidget(EYearM);
  auto* fields = new QFormLayout();
  fields->addRow(LSrcPeriod, period);
  fields->addRow(LBookingDay, EBookingDay);
  fields->addRow(LAmount, EAmount);
  fields->addRow(LTitle, ETitle);
  auto* layout = new QVBoxLayout(this);
  for (QRadioButton* kind : {RBTotalSalaries, RBIndividualSalaries, RBEmployerContributions}) layout->addWidget(kind);
  layout->addSpacing(6);
  layout->addLayout(fields);
  layout->addWidget(CBInternalReceipt);
  // Sets BBook and BCancel, which are null until here; the tab order and the connections below
  // need them.
  BookingWndParts::AddBookButtons(this, layout, BBook, BCancel);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setTabOrder(RBEmployerContributions, CBSrcMonth);
  setTabOrder(CBSrcMonth, EYearM);
  setTabOrder(EYearM, EBookingDay);
  setTabOrder(EBookingDay, ETitle);
  setTabOrder(ETitle, CBInternalReceipt);
  setTabOrder(CBInternalReceipt, BBook);
  setTabOrder(BBook, BCancel);

  // Connected after the first values are set, so that building the window runs no Recalculate.
  for (QRadioButton* kind : {RBTotalSalaries, RBIndividualSalaries, RBEmployerContributions})
    connect(kind, &QRadioButton::clicked, this, &TBookPayrollWnd::RBTotalSalariesClick);
  connect(CBSrcMonth, &QComboBox::activated, this, &TBookPayrollWnd::CBSrcMonthSelect);
  // Unlike clicked and activated, valueChanged also follows a change made by code. SetSrcYear can
  // therefore run Recalculate before the caller has set Month, Year and Payroll, and the caller's
  // own Recalculate is still needed afterwards.
  connect(EYearM, &QSpinBox::valueChanged, this, &TBookPayrollWnd::EYearMChange);
  connect(BBook, &QPushButton::clicked, this, &TBookPayrollWnd::BBookClick);
  connect(BCancel, &QPushButton::clicked, this, &TBookPayrollWnd::BCancelClick);
}

int TBookPayrollWnd::GetSrcMonth() const
{
  return CBSrcMonth->currentIndex() + 1;
}

int TBookPayrollWnd::GetSrcYear() const
{
  return UDSrcYear->value();
}

void TBookPayrollWnd::SetSrcMonth(int month)
{
  // A negative month falls back to the current one too. Setting the index emits no activated, so
  // the proposal stays as it was until Recalculate is called.
  if (month <= 0 || month > MonthCount) month = MonthOf(Date());
  CBSrcMonth->setCurrentIndex(month - 1);
}

void TBookPayrollWnd::SetSrcYear(int year)
{
  UDSrcYear->setValue(year);
}

int TBookPayrollWnd::GetBookingKind() const
{
  if (RBTotalSalaries->isChecked()) return bkTotalSalaries;
  if (RBIndividualSalaries->isChecked()) return bkIndividualSalaries;
  return bkEmployerContributions;
}

void TBookPayrollWnd::UpdateControls()
{
  // Individual salaries make one entry per employee, so no single title fits; Recalculate leaves
  // the field empty for them.
  const bool ownTitle = GetBookingKind() != bkIndividualSalaries;
  ETitle->setEnabled(ownTitle);
  LTitle->setEnabled(ownTitle);
}

bool TBookPayrollWnd::GetGenerateReceipts() const
{
  return CBInternalReceipt->isChecked();
}

int TBookPayrollWnd::GetBookingDay() const
{
  // 0, a day no month has, for text that is no whole number ("1a" is no 1).
  std::int64_t day = 0;
  // Any result other than Valid becomes 0, which BBookClick refuses as a day below 1.
  return ReadIntegerText(EBookingDay->text(), 0, 31, day) == TNumberTextResult::Valid ? static_cast<int>(day) : 0;
}

QString TBookPayrollWnd::GetTitle() const
{
  return ETitle->text();
}

Currency TBookPayrollWnd::SourceAmount() const
{
  if (Payroll == nullptr) return Currency();
  const auto year = static_cast<std::uint16_t>(GetSrcYear());
  const auto month = static_cast<std::uint16_t>(GetSrcMonth());
  // Both salary kinds show the same month total; they differ only in how it is split into entries.
  return GetBookingKind() == bkEmployerContributions ? Payroll->GetMonthEmployerContributionsTotal(year, month)
                                                     : Payroll->GetMonthSalariesTotal(year, month);
}

bool TBookPayrollWnd::ConfirmSourceMonth() const
{
  if (Payroll == nullptr) return true;
  const auto year = static_cast<std::uint16_t>(GetSrcYear());
  const auto month = static_cast<std::uint16_t>(GetSrcMonth());
  const QString period = BookingTexts::PeriodText(month, year);
  // A zero amount has two causes, told apart by the text: a month worked out to nothing gives
  // NothingToBook, one not worked out gives NothingWorkedOut.
  if (SourceAmount().IsZero()) {
    NotifyMsg(PayrollMessage(Zkdataspace::IsPayrollMonthWorkedOut(*Payroll, year, month) ? "NothingToBook"
                                                                                         : "NothingWorkedOut",
                             {period}));
    return false;
  }
  const std::vector<const Zkdataspace::TEmployee*> missing =
      Zkdataspace::EmployeesWithoutWorkedOutMonth(*Payroll, year, month);
  // With no employee missing the question is skipped; otherwise its answer is the result.
  return missing.empty() ||
         CautiousConfirmMsg(PayrollMessage("SomeNotWorkedOut", {period, EmployeeNames(missing),
                                                                BookingWndParts::EmployeeArchivalPlace()}));
}

int TBookPayrollWnd::LastBookingDay() const
{
  // Without a booking month the result is 0, so BBookClick accepts no day at all. February 2024
  // gives 29.
  if (Month < 1 || Month > MonthCount) return 0;
  return DaysInAMonth(Year, Month);
}

void TBookPayrollWnd::Recalculate()
{
  // While this is set the change handlers return at once, so a control changed in here cannot
  // start a second run. The old value comes back on every way out.
  const QScopedValueRollback<bool> updating(FUpdating, true);
  const int month = GetSrcMonth();
  const int year = GetSrcYear();
  QString title;
  // The salaries keep this day. Without a booking month it is 0, which BBookClick refuses.
  int day = LastBookingDay();
  switch (GetBookingKind()) {
  case bkTotalSalaries:
    title = BookingTexts::SalariesTitle(month, year);
    break;
  case bkIndividualSalaries:
    break;
  default:
    title = BookingTexts::EmployerContributionsTitle(month, year);
    // In a month of 30 days a latest entry on the 20th gives day 20, one on the 3rd or none gives
    // 15, and a LatestEntryDay of 31 is held to 30. Without a booking month the 15th stands as it
    // is.
    day = LastBookingDay() > 0 ? std::min(std::max(ContributionsDay, LatestEntryDay), LastBookingDay())
                               : ContributionsDay;
    break;
  }
  EAmount->setText(QString::fromUtf8(CurrToDisplayStr(SourceAmount(), 2, true, false)));
  // The title and the day are replaced on each run, so whatever the user typed there is lost when
  // the kind or the source period changes.
  ETitle->setText(title);
  EBookingDay->setText(QString::number(day));
  UpdateControls();
}

void TBookPayrollWnd::FormShow()
{
  CenterOnDesktop();
  EBookingDay->setFocus();
}

void TBookPayrollWnd::RBTotalSalariesClick()
{
  if (!FUpdating) Recalculate();
}

void TBookPayrollWnd::CBSrcMonthSelect()
{
  if (!FUpdating) Recalculate();
}

void TBookPayrollWnd::EYearMChange()
{
  if (!FUpdating) Recalculate();
}

bool TBookPayrollWnd::CheckPayrollRules() const
{
  const int year = GetSrcYear();
  const int month = GetSrcMonth();
  const Zkdataspace::TLawPeriod rules = Zkdataspace::PayrollRulesPeriod();
  // The source month is tested, not the booking month: the rules belong to the pay, whichever
  // month it is booked in.
  if (rules.Holds(year, month)) return true;
  ShowOutsideLaw(rules, "BOOKPAYROLLMESSAGES", "NoPayrollRules", LawMonthText(year, month));
  return false;
}

void TBookPayrollWnd::BBookClick()
{
  // Comes first because the later checks read the year from this box.
  if (!DialogControls::CheckYearBoxes(this)) return;
  if (!CheckPayrollRules()) {
    EYearM->setFocus();
    return;
  }
  const int day = GetBookingDay();
  // The booking month sets the limit, whatever the source month is: for April, day 31 is refused
  // because LastBookingDay is 30.
  if (day < 1 || day > LastBookingDay()) {
    ErrorMsg(PayrollMessage("BookingDayOutOfRange"));
    return;
  }
  if (CBInternalReceipt->isChecked() && !BookingWndParts::IsAutoNumbering()) {
    ErrorMsg(VRT_LngStrW("BOOKPAYROLLMESSAGES", "ReceiptsNeedAutoNumbering", BookingWndParts::AutoNumberingPlace()));
    return;
  }
  // Asked last, so that the user answers the question only when nothing else can keep the window
  // open.
  if (!ConfirmSourceMonth()) return;
  SetModalResult(mrOk);
}

void TBookPayrollWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}
