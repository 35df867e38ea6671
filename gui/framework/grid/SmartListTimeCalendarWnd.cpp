/*
 * Lets the user pick a day, an hour and a minute in a modal window and writes the result into a
 * caller's value and label. PickDateTimeToEditField fills the controls from the value, runs the
 * window and reads the controls back once OK has accepted them. The text of the two edits is the
 * shared state: typing changes it, the arrow buttons step from it, and BOKClick checks it before
 * the window may close with mrOk. The controls have to exist before their events are connected,
 * which fixes the order of calls in the constructor.
 */
#include "gui/framework/grid/SmartListTimeCalendarWnd.h"

#include "foundation/CalendarWnd.h"
#include "foundation/DateTimeText.h"
#include "foundation/DesignFont.h"
#include "foundation/FormatSettings.h"
#include "foundation/MessageBoxes.h"
#include "foundation/TextLookup.h"
#include "gui/framework/grid/SmartListViewCommons.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TSmartListTimeCalendarWnd* SmartListTimeCalendarWnd = nullptr;

TSmartListTimeCalendarWnd* GetSmartListTimeCalendarWnd()
{
  // The global pointer stays null until the first call here, so callers go through this function
  // and not through the variable.
  if (!SmartListTimeCalendarWnd) SmartListTimeCalendarWnd = new TSmartListTimeCalendarWnd();
  return SmartListTimeCalendarWnd;
}

// --- TSmartListUpDown ---

TSmartListUpDown::TSmartListUpDown(QWidget* parent)
  : QWidget(parent)
{
  UpButton = new QToolButton(this);
  DownButton = new QToolButton(this);
  UpButton->setArrowType(Qt::UpArrow);
  DownButton->setArrowType(Qt::DownArrow);
  // NoFocus leaves the keyboard focus where it was when an arrow is clicked; auto-repeat sends
  // clicked again while the button is held, so a long press makes many steps.
  for (QToolButton* button : {UpButton, DownButton}) {
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setFixedSize(16, 11);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(UpButton);
  layout->addWidget(DownButton);
  connect(UpButton, &QToolButton::clicked, this, [this] { Step(+1); });
  connect(DownButton, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TSmartListUpDown::SetRange(int min, int max)
{
  FMin = min;
  FMax = max;
}

int TSmartListUpDown::Position() const
{
  // With an edit attached its text counts and FPosition is ignored, so a number just typed is
  // where the next step starts. It may lie outside the range, as nothing is clamped here.
  return FAssociate ? TSmartListViewCommons::StrToIntEx(FAssociate->text()) : FPosition;
}

void TSmartListUpDown::SetPosition(int value)
{
  FPosition = std::clamp(value, FMin, FMax);
  if (FAssociate) FAssociate->setText(QString::number(FPosition));
}

void TSmartListUpDown::Step(int direction)
{
  // Stops at the ends without wrapping: in 0..23 a step up from 23 stays at 23. A typed 75 in
  // 0..59 becomes 59 on a step either way, since 76 and 74 both clamp to it.
  const int next = std::clamp(Position() + direction, FMin, FMax);
  bool allow = true;
  if (OnChangingEx) {
    // An assigned handler takes over the display: this branch writes nothing to the edit, so the
    // handler has to show the new number itself.
    OnChangingEx(this, allow, next, direction);
    if (allow) FPosition = next;
    return;
  }
  SetPosition(next);
}

// --- TSmartListTimeCalendarWnd ---

TSmartListTimeCalendarWnd::TSmartListTimeCalendarWnd(QWidget* parent)
  : TBaseForm(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TSmartListTimeCalendarWnd::CreateComponents()
{
  setWindowFlag(Qt::Tool);
  Calendar = MakeComponent<QCalendarWidget>(this, "Calendar");
  Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  Calendar->setFirstDayOfWeek(Qt::Monday);
  Label1 = MakeComponent<QLabel>(this, "Label1");
  Label1->setText(QStringLiteral("Label1"));
  Label2 = MakeComponent<QLabel>(this, "Label2");
  Label2->setText(QStringLiteral(":"));
  const QFont font = DesignPixelFont(QStringLiteral("Arial"), 11);
  QPalette navy;
  navy.setColor(QPalette::Text, QColor(0, 0, 128));
  auto makeField = [&](const char* name) {
    auto* field = MakeComponent<QLineEdit>(this, name);
    field->setAlignment(Qt::AlignCenter);
    field->setFont(font);
    field->setPalette(navy);
    // Measured with the field's own font, so this has to come after setFont.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    field->setText(QStringLiteral("0"));
    return field;
  };
  MHours = makeField("MHours");
  MMinutes = makeField("MMinutes");
  UDHours = MakeComponent<TSmartListUpDown>(this, "UDHours");
  UDHours->SetRange(0, 23);
  UDHours->SetAssociate(MHours);
  UDMinutes = MakeComponent<TSmartListUpDown>(this, "UDMinutes");
  UDMinutes->SetRange(0, 59);
  UDMinutes->SetAssociate(MMinutes);
  Panel = MakeComponent<QWidget>(this, "Panel");
  BOK = MakeComponent<QPushButton>(Panel, "BOK");
  BOK->setText(QStringLiteral("BOK"));
  BCancel = MakeComponent<QPushButton>(Panel, "BCancel");
  BCancel->setText(QStringLiteral("BCancel"));

  auto* time = new QHBoxLayout;
  time->addStretch();
  time->addWidget(Label1);
  time->addWidget(MHours);
  time->addWidget(UDHours);
  time->addWidget(Label2);
  time->addWidget(MMinutes);
  time->addWidget(UDMinutes);
  time->addStretch();
  auto* buttons = new QHBoxLayout(Panel);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addStretch();
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Calendar);
  layout->addLayout(time);
  layout->addWidget(Panel);
  setWindowTitle(QStringLiteral("SmartListTimeCalendarWnd"));
}

// The selection on entering a field runs from a zero timer, after the event that brought the
// focus; done at once, a mouse click would go on to place the cursor and drop it.
void TSmartListTimeCalendarWnd::ConnectEvents()
{
  connect(BOK, &QPushButton::clicked, this, &TSmartListTimeCalendarWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TSmartListTimeCalendarWnd::BCancelClick);
  // A year typed in the calendar's year box is taken on Enter or refused,
  // as in the date fields' calendar.
  WatchCalendarYearBox(*Calendar);
  // Minutes need a handler because SetPosition would show a plain 5 where the field wants "05";
  // the hours have none and take the plain number.
  UDMinutes->OnChangingEx = [this](TSmartListUpDown* sender, bool& allow, int value, int direction) {
    UDMinutesChangingEx(sender, allow, value, direction);
  };
  // Entering an hour or minute field selects its whole text.
  for (QLineEdit* field : {MHours, MMinutes})
    SetOnEnter(field, [field] { QTimer::singleShot(0, field, &QLineEdit::selectAll); });
}

void TSmartListTimeCalendarWnd::FormShow() { BOK->setFocus(); }

QString TSmartListTimeCalendarWnd::IntToStrEx(int V)
{
  return V > 9 ? QString::number(V) : u'0' + QString::number(V);
}

void TSmartListTimeCalendarWnd::SetHours(int V)
{
  UDHours->SetPosition(V);
  MHours->setText(QString::number(V));
}

void TSmartListTimeCalendarWnd::SetMinutes(int V)
{
  // SetPosition writes the unpadded number into the edit, so the padded text has to follow it:
  // "5", then "05".
  UDMinutes->SetPosition(V);
  MMinutes->setText(IntToStrEx(V));
}

void TSmartListTimeCalendarWnd::UDMinutesChangingEx(TSmartListUpDown*, bool& AllowChange, int NewValue, int)
{
  AllowChange = true;
  MMinutes->setText(IntToStrEx(NewValue));
}

bool TSmartListTimeCalendarWnd::PickDateTimeToEditField(TDateTime& AValue, QLabel* APanel)
{
  Calendar->setSelectedDate(DateTimeToQDate(DateOf(AValue)));
  int hour = 0, minute = 0, second = 0, msec = 0;
  DecodeTime(AValue, hour, minute, second, msec);
  SetHours(hour);
  SetMinutes(minute);
  if (ShowModal() != mrOk) return false;
  // Reached after BOKClick has found both texts in range, so the positions, read from those texts,
  // make a valid time. Until here neither AValue nor APanel was touched, which is why a cancel
  // leaves them as they were.
  AValue = QDateToDateTime(Calendar->selectedDate()) + EncodeTime(UDHours->Position(), UDMinutes->Position(), 0, 0);
  APanel->setText(u' ' + FormatDateTime(TFormatSettings::Current().ShortDateFormat, AValue) + u' '
                  + FormatDateTime(QStringLiteral("hh:nn"), AValue));
  return true;
}

void TSmartListTimeCalendarWnd::BOKClick()
{
  const int hours = TSmartListViewCommons::StrToIntEx(MHours->text());
  MHours->setText(QString::number(hours));
  const int minutes = TSmartListViewCommons::StrToIntEx(MMinutes->text());
  MMinutes->setText(IntToStrEx(minutes));
  // Typed numbers bypass the arrows' clamping, so the range is checked here. Hours are judged
  // first: 24 and 75 give the hours error, 12 and 75 the minutes error. With no modal result set,
  // the window stays open for a correction.
  const bool hoursValid = hours >= 0 && hours <= 23;
  if (hoursValid && minutes >= 0 && minutes <= 59) {
    SetModalResult(mrOk);
    return;
  }
  ErrorMsg(TextLookup().GetText("SMARTLISTTIMECALENDARWND", hoursValid ? "ErrorMinutesRange" : "ErrorHoursRange"));
}

void TSmartListTimeCalendarWnd::BCancelClick() { SetModalResult(mrCancel); }
