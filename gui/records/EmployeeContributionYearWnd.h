#pragma once
// TEmployeeContributionYearWnd: the small dialog in which the user picks
// the number of a new settlement year of an employee's pay. The year is
// typed or stepped within the years the caller sets (the years whose
// payroll rules the program has); OK refuses a typed text that is no such
// year, naming the field, and a year OnCheckYear refuses, and stays open
// with the text as typed. The caller sets the years and the proposal before
// each use and reads the year after OK.
// Escape, its cancel button and the close box ask before they drop what
// was changed in it since it was shown (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "gui/framework/edit/EditChanges.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TYearBox;

class TEmployeeContributionYearWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TEmployeeContributionYearWnd(QWidget* parent = nullptr);

  int GetYear() const;
  int GetMinYear() const;
  // The years the dialog takes and the one it proposes (the nearer end of
  // the years for one outside them).
  void SetYears(int first, int last, int proposed);

  // Asked on OK for a year of the range: false keeps the dialog open (the
  // closure has said why).
  std::function<bool(int year)> OnCheckYear;

  QLabel* Label1 = nullptr;
  TYearBox* UDYear = nullptr;
  QLineEdit* EYear = nullptr;  // the year's text, inside UDYear
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

private:
  void BOKClick();
  void BCancelClick();
};
