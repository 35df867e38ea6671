#pragma once
// TSmartListTimeCalendarWnd: the date and time window the grid's date-time
// frames open: a calendar, the hour and the minute with up-down buttons.
// One instance serves every grid; section [SMARTLISTTIMECALENDARWND], which
// also holds the texts of its two range errors.
#include "foundation/BaseForm.h"
#include "foundation/DateTime.h"

#include <functional>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Up and down arrows bound to an edit that holds a number in Min..Max.
// OnChangingEx may refuse a step; without it the edit shows the new position.
class TSmartListUpDown : public QWidget {
  Q_OBJECT
public:
  using TChangingEx = std::function<void(TSmartListUpDown* Sender, bool& AllowChange, int NewValue, int Direction)>;
  explicit TSmartListUpDown(QWidget* parent = nullptr);
  void SetRange(int min, int max);
  void SetAssociate(QLineEdit* edit) { FAssociate = edit; }
  // The number the associated edit holds (the last position without one).
  int Position() const;
  void SetPosition(int value);
  void Step(int direction);
  TChangingEx OnChangingEx;
  QToolButton* UpButton = nullptr;
  QToolButton* DownButton = nullptr;

private:
  QLineEdit* FAssociate = nullptr;
  int FMin = 0, FMax = 100, FPosition = 0;
};

class TSmartListTimeCalendarWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TSmartListTimeCalendarWnd(QWidget* parent = nullptr);

  virtual void SetHours(int V);
  virtual void SetMinutes(int V);
  // Two digits at least: 5 gives "05", 12 gives "12".
  static QString IntToStrEx(int V);

  // Shows the window on the value's day, hour and minute. Confirmed: the
  // value becomes the chosen day and time (seconds 0) and the panel shows a
  // blank, the short date, a blank and "hh:nn"; true. Cancelled: false.
  bool PickDateTimeToEditField(TDateTime& AValue, QLabel* APanel);

  QCalendarWidget* Calendar = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* MHours = nullptr;
  TSmartListUpDown* UDHours = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* MMinutes = nullptr;
  TSmartListUpDown* UDMinutes = nullptr;
  QWidget* Panel = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

  void BOKClick();
  void BCancelClick();

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  void UDMinutesChangingEx(TSmartListUpDown* Sender, bool& AllowChange, int NewValue, int Direction);
};

extern TSmartListTimeCalendarWnd* SmartListTimeCalendarWnd;
TSmartListTimeCalendarWnd* GetSmartListTimeCalendarWnd();
