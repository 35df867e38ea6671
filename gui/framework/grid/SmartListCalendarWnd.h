#pragma once
// TSmartListCalendarWnd: the calendar the grid's date frames open. One
// instance serves every grid; section [SMARTLISTCALENDARWND].
#include "foundation/CalendarWnd.h"

class QLabel;

class TSmartListCalendarWnd : public TCalendarWnd {
  Q_OBJECT
public:
  explicit TSmartListCalendarWnd(QWidget* parent = nullptr);

  // Shows the calendar modally on `date`. Confirmed: `date` becomes the
  // chosen day and the panel shows a blank and the day as dd-mm-yyyy; true.
  // Cancelled: both unchanged, false.
  bool PickDateToEditField(TDateTime& date, QLabel* APanel);
};

// The shared instance, made by the start-up (or on first use).
extern TSmartListCalendarWnd* SmartListCalendarWnd;
TSmartListCalendarWnd* GetSmartListCalendarWnd();
