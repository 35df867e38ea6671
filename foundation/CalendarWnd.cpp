#include "foundation/CalendarWnd.h"

#include "foundation/DateTimeText.h"
#include "foundation/FormatSettings.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TCalendarWnd* CalendarWnd = nullptr;

TCalendarWnd::TCalendarWnd(QWidget* parent)
  : TBaseForm(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TCalendarWnd::CreateComponents()
{
  Calendar = MakeComponent<QCalendarWidget>(this, "Calendar");
  Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  Calendar->setFirstDayOfWeek(Qt::Monday);
  Calendar->setDateEditEnabled(true);
  Panel = MakeComponent<QWidget>(this, "Panel");
  BOK = MakeComponent<QPushButton>(Panel, "BOK");
  BCancel = MakeComponent<QPushButton>(Panel, "BCancel");
  BOK->setText(QStringLiteral("BOK"));
  BCancel->setText(QStringLiteral("BCancel"));

  auto* buttons = new QHBoxLayout(Panel);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addStretch();
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Calendar);
  layout->addWidget(Panel);
  setWindowTitle(QStringLiteral("CalendarWnd"));
}

void TCalendarWnd::ConnectEvents()
{
  connect(BOK, &QPushButton::clicked, this, &TCalendarWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TCalendarWnd::BCancelClick);
  // Enter on a day (or after typing a date into the calendar) takes it.
  connect(Calendar, &QCalendarWidget::activated, this, &TCalendarWnd::BOKClick);
}

TDateTime TCalendarWnd::GetDate() const
{
  return QDateToDateTime(Calendar->selectedDate());
}

void TCalendarWnd::SetDate(TDateTime value)
{
  Calendar->setSelectedDate(DateTimeToQDate(value));
}

bool TCalendarWnd::PickDateToEditField(TDateTime& date, QLineEdit* edit)
{
  SetDate(date);
  if (ShowModal() != mrOk) return false;
  date = GetDate();
  edit->setText(FormatDateTime(TFormatSettings::Current().ShortDateFormat, date));
  return true;
}

void TCalendarWnd::FormShow()
{
  // The keys go to the days: arrows move, digits type a date, Enter takes
  // it, Escape cancels.
  Calendar->setFocus();
}

void TCalendarWnd::BOKClick()
{
  SetModalResult(mrOk);
}

void TCalendarWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}
