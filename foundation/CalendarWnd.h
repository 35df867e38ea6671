#pragma once
// TCalendarWnd: the date picker that edit windows open beside a date field.
// It opens with the keys on the days: arrows move, typed digits enter a
// date (shown beside the buttons until it is taken or dropped), Enter takes
// the day, Escape drops the typed digits, else cancels. A year typed in the
// calendar's own year box moves the chosen day to that year on Enter and
// gives the keys back to the days, where Enter takes it; a year the date
// fields would not take as written is refused with a beep, the window open
// and the text in the box for correction.
// One instance, CalendarWnd, is created at start-up and shown modally by its
// callers; section [CALENDARWND].
#include "foundation/BaseForm.h"
#include "foundation/DateTime.h"

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;

class TCalendarWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TCalendarWnd(QWidget* parent = nullptr);

  virtual TDateTime GetDate() const;
  virtual void SetDate(TDateTime value);

  // Shows the calendar modally on `date`. Confirmed: `date` becomes the
  // chosen day, the edit shows it in the user's short date format, true.
  // Cancelled: both unchanged, false.
  bool PickDateToEditField(TDateTime& date, QLineEdit* edit);
  // Shows the calendar modally on the day `shown` with no day picked yet,
  // for a field that holds no date it takes. A day picked there (clicked,
  // reached with the keys, typed, or moved to by a typed year) and
  // confirmed: as PickDateToEditField. Confirmed without a pick, or
  // cancelled: `date` and the edit unchanged, false.
  bool PickNewDateToEditField(TDateTime shown, TDateTime& date, QLineEdit* edit);

  QCalendarWidget* Calendar = nullptr;
  QWidget* Panel = nullptr;
  QLabel* LTypedDate = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;
  void FormClose(TCloseAction& action) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateComponents();
  void ConnectEvents();
  void BOKClick();
  void BCancelClick();
  void CalendarSelectionChanged();
  void CalendarClicked();
  bool ShowAndTake(TDateTime& date, QLineEdit* edit, bool pickNeeded);
  void SetTyped(const QString& typed);
  bool TakeTyped();

  QString FTyped;  // digits and separators typed since the calendar opened
  bool FPicked = false;  // the person chose a day since the calendar opened
};

// The year typed in a calendar's year box, read as the date fields read a
// year written out: three or four digits, 1 to 9999. 0 for any other text:
// empty, letters, or one or two digits, which the date fields would widen to
// a year near today, and a typed year is never replaced by another.
int TypedCalendarYear(const QString& text);

// Return in the calendar's year box takes the typed year (the selected day
// moves to it, the same day of the month as far as the month has it, and
// the days take the keys) or, for text TypedCalendarYear refuses, beeps and
// leaves the text in the box, the window open.
void WatchCalendarYearBox(QCalendarWidget& calendar);

// The shared instance; made by the start-up.
extern TCalendarWnd* CalendarWnd;
