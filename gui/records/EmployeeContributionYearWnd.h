#pragma once
// TEmployeeContributionYearWnd: the small dialog in which the user picks
// the number of a new settlement year of an employee's pay. The year is
// typed or stepped, between the minimum the caller sets and 10000; OK
// refuses a typed text that is no such year, naming the field. The caller
// sets the minimum and the proposal before each use and reads the year after
// OK.
#include "foundation/BaseForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TEmployeeContributionYearWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TEmployeeContributionYearWnd(QWidget* parent = nullptr);

  int GetYear() const;
  void SetYear(int value);
  int GetMinYear() const;
  void SetMinYear(int value);

  QLabel* Label1 = nullptr;
  QSpinBox* UDYear = nullptr;
  QLineEdit* EYear = nullptr;  // the year's text, inside UDYear
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

private:
  void BOKClick();
  void BCancelClick();
};
