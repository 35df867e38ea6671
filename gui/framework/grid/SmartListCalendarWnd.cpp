/*
 * Keeps one shared calendar window, built on first request, and runs it modally to let the user
 * pick a date.
 */
#include "gui/framework/grid/SmartListCalendarWnd.h"

#include "foundation/DateTimeText.h"

#include <QCalendarWidget>
#include <QLabel>

TSmartListCalendarWnd* SmartListCalendarWnd = nullptr;

TSmartListCalendarWnd* GetSmartListCalendarWnd()
{
  // Made without a parent, so the end of one grid does not take the shared window with it.
  if (!SmartListCalendarWnd) SmartListCalendarWnd = new TSmartListCalendarWnd();
  return SmartListCalendarWnd;
}

TSmartListCalendarWnd::TSmartListCalendarWnd(QWidget* parent)
  : TCalendarWnd(parent)
{
  setWindowFlag(Qt::Tool);
  Calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
  setWindowTitle(QStringLiteral("SmartListCalendarWnd"));
  InitForm();
}

bool TSmartListCalendarWnd::PickDateToEditField(TDateTime& date, QLabel* APanel)
{
  SetDate(date);
  if (ShowModal() != mrOk) return false;
  date = GetDate();
  APanel->setText(u' ' + FormatDateTime(TFormatSettings::Current().ShortDateFormat, date));
  return true;
}
