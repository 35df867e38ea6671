#pragma once
// TEmployeeContributionYearWnd: the small dialog in which the user picks
// the number of a new settlement year of an employee's pay. The year is
// typed or stepped within the years the caller sets (a book's years); it
// opens with the focus in the year, the year selected, so a year typed
// replaces the proposal. OK (and Enter) takes the year typed, or stays open
// with the text as typed: a text that is no year of the box is refused
// naming the field, a year whose payroll rules the program lacks is said so
// in the law's words (the months it has rules for), and a year OnCheckYear
// refuses is refused by it. The caller sets the years and the proposal
// before each use and reads the year after OK.
// Escape, its cancel button and the close box ask before they drop what
// was changed in it since it was shown (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "gui/framework/edit/DiscardAskingForm.h"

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

  void FormShow() override;

  // Asked on OK for a year of the range: false keeps the dialog open (the
  // closure has said why).
  std::function<bool(int year)> OnCheckYear;

  QLabel* Label1 = nullptr;
  TYearBox* UDYear = nullptr;
  QLineEdit* EYear = nullptr;  // the year's text, inside UDYear
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

private:
  // The year typed has payroll rules; else the dialog says so.
  bool CheckPayrollRules(int year) const;
  void BOKClick();
  void BCancelClick();
};
