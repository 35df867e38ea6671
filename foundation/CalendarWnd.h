#pragma once
// TCalendarWnd: the date picker that edit windows open beside a date field.
// It opens with the keys on the days: arrows move, typed digits enter a
// date (shown beside the buttons until it is taken or dropped), Enter takes
// the day, Escape drops the typed digits, else cancels. A year typed in the
// calendar's own year box moves the chosen day to that year on Enter and
// gives the keys back to the days, where Enter takes it.
// One instance, CalendarWnd, is created at start-up and shown modally by its
// callers; section [CALENDARWND].
#include "foundation/BaseForm.h"
#include "foundation/DateTime.h"

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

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
  void SetTyped(const QString& typed);
  bool TakeTyped();
  void TakeTypedYear(QSpinBox& year);

  QString FTyped;  // digits and separators typed since the calendar opened
};

// The shared instance; made by the start-up.
extern TCalendarWnd* CalendarWnd;
