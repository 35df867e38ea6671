/*
 * Lets the user pick one month or one quarter with its year, and turns the choice into a first
 * day, a last day and a number. The radio buttons decide which row of controls is enabled and
 * which row the getters read; the other row keeps its values unread. A year change travels from
 * either year box through OnChangingEx to the frame and on to the host's OnYearChanging. On a step
 * the host is called while the box still holds the old year, so it must use the year passed to it
 * and not GetYear.
 */
#include "gui/records/TaxationPeriodFrame.h"

#include "foundation/BaseForm.h"
#include "foundation/Clock.h"
#include "ledger/YearRanges.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace {

constexpr int MonthsInYear = 12;
constexpr int MonthsInQuarter = 3;

// The period's first day moved on by a number of months, less one day.
TDateTime DayBeforeMonthsLater(TDateTime start, int months)
{
  // Months are counted past December and then folded back. A quarter from October 2024 gives 10 +
  // 3 = 13, so the year gains 12 / 12 = 1 and the month becomes 12 % 12 + 1 = 1; 1 January 2025
  // less one day is 31 December 2024.
  int year = YearOf(start);
  int month = MonthOf(start) + months;
  year += (month - 1) / MonthsInYear;
  month = (month - 1) % MonthsInYear + 1;
  return EncodeDate(year, month, 1) - 1;
}

}  // namespace

TTaxationYearUpDown::TTaxationYearUpDown(QWidget* parent)
  : TYearBox(parent)
{
  const Zkdataspace::TYearRange years = Zkdataspace::LedgerYears();
  SetYears(years.First, years.Last, YearOf(Date()));
  // Taken after SetYears and before the signal is connected, so putting in the starting year is
  // not reported as a change.
  FReported = value();
  // A typed year is reported as soon as it is one, a step before it is
  // taken; the same year again (Enter, the focus leaving) is not reported,
  // so the host's choices made since stay.
  connect(this, &QSpinBox::valueChanged, this, [this](int value) {
    // A step has already been reported by stepBy, so the signal it raises here is dropped.
    if (FStepping || value == FReported) return;
    FReported = value;
    if (OnChangingEx) OnChangingEx(value);
  });
}

void TTaxationYearUpDown::stepBy(int steps)
{
  // The target is held to the box's range before it is reported: with a maximum of 2100, ten steps
  // up from 2095 report 2100, and a step up from 2100 reports nothing.
  const int next = std::clamp(value() + steps, minimum(), maximum());
  if (next == value()) return;
  FReported = next;
  // The host hears the new year before the base moves the box; FStepping is raised only around
  // that move, so typed years are still reported afterwards.
  if (OnChangingEx) OnChangingEx(next);
  FStepping = true;
  TYearBox::stepBy(steps);
  FStepping = false;
}

TTaxationPeriodFrame::TTaxationPeriodFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("TaxationPeriodFrame"));
  CreateComponents();
  const int month = MonthOf(Date());
  if (month - 1 < CBMonth->count()) CBMonth->setCurrentIndex(month - 1);
  // Integer division finds the quarter: August gives (8 - 1) / 3 = 2, the index of the third
  // quarter.
  if ((month - 1) / MonthsInQuarter < CBQuarter->count()) CBQuarter->setCurrentIndex((month - 1) / MonthsInQuarter);
  UpdateControls();
}

TTaxationYearUpDown* TTaxationPeriodFrame::MakeYear(const char* upDownName, const char* editName, QLineEdit*& edit)
{
  auto* upDown = MakeComponent<TTaxationYearUpDown>(this, upDownName);
  // The spin box brings its own edit, so that one is found and named here; none is made.
  edit = upDown->findChild<QLineEdit*>();
  edit->setObjectName(QLatin1String(editName));
  upDown->OnChangingEx = [this](int value) { UDYearQChangingEx(value); };
  return upDown;
}

void TTaxationPeriodFrame::CreateComponents()
{
  RBMonth = MakeComponent<QRadioButton>(this, "RBMonth");
  LMonth = MakeComponent<QLabel>(this, "LMonth");
  CBMonth = MakeComponent<QComboBox>(this, "CBMonth");
  // The names come from the host's language section; these keep the order.
  for (int month = 1; month <= MonthsInYear; ++month) CBMonth->addItem(QString::number(month));
  CBMonth->setMaxVisibleItems(MonthsInYear);
  CBMonth->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  LYearM = MakeComponent<QLabel>(this, "LYearM");
  UDYearM = MakeYear("UDYearM", "EYearM", EYearM);
  RBQuarter = MakeComponent<QRadioButton>(this, "RBQuarter");
  LQuarter = MakeComponent<QLabel>(this, "LQuarter");
  CBQuarter = MakeComponent<QComboBox>(this, "CBQuarter");
  for (const char* quarter : {"I", "II", "III", "IV"}) CBQuarter->addItem(QLatin1String(quarter));
  LYearQ = MakeComponent<QLabel>(this, "LYearQ");
  UDYearQ = MakeYear("UDYearQ", "EYearQ", EYearQ);
  LMonth->setBuddy(CBMonth);
  LYearM->setBuddy(UDYearM);
  LQuarter->setBuddy(CBQuarter);
  LYearQ->setBuddy(UDYearQ);

  auto* kinds = new QButtonGroup(this);
  kinds->addButton(RBMonth);
  kinds->addButton(RBQuarter);
  // Checked before the handlers below are connected, so no handler runs for it; the constructor
  // calls UpdateControls itself once the lists are set.
  RBMonth->setChecked(true);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(RBMonth, 0, 0);
  layout->addWidget(LMonth, 0, 1);
  layout->addWidget(CBMonth, 0, 2);
  layout->addWidget(LYearM, 0, 3);
  layout->addWidget(UDYearM, 0, 4);
  layout->addWidget(RBQuarter, 1, 0);
  layout->addWidget(LQuarter, 1, 1);
  layout->addWidget(CBQuarter, 1, 2);
  layout->addWidget(LYearQ, 1, 3);
  layout->addWidget(UDYearQ, 1, 4);
  layout->setColumnStretch(5, 1);
  setFocusProxy(RBMonth);

  connect(RBMonth, &QRadioButton::clicked, this, [this] { RBMonthClick(); });
  connect(RBQuarter, &QRadioButton::clicked, this, [this] { RBMonthClick(); });
  // Keyboard moves between the radios toggle them without a click.
  connect(RBMonth, &QRadioButton::toggled, this, [this] { UpdateControls(); });
}

void TTaxationPeriodFrame::UpdateControls()
{
  const bool monthly = RBMonth->isChecked();
  for (QWidget* control : {static_cast<QWidget*>(CBMonth), static_cast<QWidget*>(LMonth),
                           static_cast<QWidget*>(LYearM), static_cast<QWidget*>(UDYearM)})
    control->setEnabled(monthly);
  const bool quarterly = RBQuarter->isChecked();
  for (QWidget* control : {static_cast<QWidget*>(CBQuarter), static_cast<QWidget*>(LQuarter),
                           static_cast<QWidget*>(LYearQ), static_cast<QWidget*>(UDYearQ)})
    control->setEnabled(quarterly);
}

TDateTime TTaxationPeriodFrame::GetPeriodStart() const
{
  // With nothing selected a combo box gives -1, which max turns into the first month or quarter.
  // Quarter index 1 starts in month 1 * 3 + 1 = 4.
  if (!IsQuarterly()) return EncodeDate(UDYearM->value(), std::max(CBMonth->currentIndex(), 0) + 1, 1);
  return EncodeDate(UDYearQ->value(), std::max(CBQuarter->currentIndex(), 0) * MonthsInQuarter + 1, 1);
}

TDateTime TTaxationPeriodFrame::GetPeriodEnd() const
{
  return DayBeforeMonthsLater(GetPeriodStart(), IsQuarterly() ? MonthsInQuarter : 1);
}

int TTaxationPeriodFrame::GetPeriodNo() const
{
  return (IsQuarterly() ? std::max(CBQuarter->currentIndex(), 0) : std::max(CBMonth->currentIndex(), 0)) + 1;
}

int TTaxationPeriodFrame::GetYear() const
{
  return IsQuarterly() ? UDYearQ->value() : UDYearM->value();
}

bool TTaxationPeriodFrame::IsQuarterly() const
{
  // The month button alone decides the kind, so the getters agree with each other whichever is
  // called.
  return !RBMonth->isChecked();
}

void TTaxationPeriodFrame::RBMonthClick()
{
  UpdateControls();
}

void TTaxationPeriodFrame::UDYearQChangingEx(int NewValue)
{
  if (OnYearChanging) OnYearChanging(this, NewValue);
}
