#pragma once
// TEmployeeContributionMonthWnd: the editor of one month of an employee's
// pay, edited in place (TEmbeddedObjectBaseWnd: a copy taken on opening is
// put back on Cancel, Esc or the close box, undoing also "OBLICZ..." and
// the incidental items). The window only moves values: every sum, base and
// contribution is the month object's.
//
// Each typed amount is stored at once and the totals follow at every
// keystroke; the edit being typed in keeps the user's text, every other one
// is rewritten. An amount is money with grosze: text that is no such amount
// is marked invalid, leaves the month's value as it was, and "Zapisz"
// refuses it with a message; an empty amount is 0. "OBLICZ..." computes the
// whole month from the employee's salary terms after a question; for a
// month whose rules the program does not have it says which period it has
// rules for and computes nothing. The computation charges FP by the month's
// own pay; what it cannot know it asks first, naming the figures: whether a
// month paid below the minimum wage, whose terms as they stand now reach it,
// was begun or ended mid-way with a whole month's pay then reaching the
// minimum (FP on the base) or paid below it as a whole month (none), and
// whether an FP the month holds that its base gives, and the computation
// would replace by 0,00, stays. Enter keeps what the book holds unless the
// month's own figures, or the employee's months paid around it, show the
// law gives otherwise; a month never computed whose terms reach the minimum
// (a new employee's first month) is charged; terms without a salary are
// unknown terms and keep it. Any other FP goes with the computation.
// A month whose pay is below zero (its only item a negative one, say) is
// computed to 0,00 throughout, and "OBLICZ..." says so, naming the salary
// and the items that make the pay.
// The social-insurance base shown is the retirement base the contributions
// are charged on: past the year's limit it is less than the whole base,
// which the label's hint then names. When the month holds no FP because its
// pay as for a whole month is below the minimum wage of the month, a note
// under FP says so, with both amounts, and when to type FP.
// A month computed with the flat tax of a small civil-law contract says so
// in a note under the tax due, naming the act, the rate and the base, and
// its tax rows name the flat tax; from 2018, where the person's being the
// payer's employee in the month decides the rule and is not known, the note
// says so and "OBLICZ..." asks it first, naming the month, and keeps the
// answer as the person's for that month. A civil-law contract insured as
// employment (art. 8 ust. 2a) says why in the same note. A month that no
// longer holds its computation (its pay or her other contracts changed
// since), or holds pay but no computation, says so above the pages.
#include "gui/framework/edit/EmbeddedObjectBaseWnd.h"

#include <QStringList>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QResizeEvent;
class QTabWidget;
class TIncidentalSalaryItemsFrame;
class TMoneyEdit;
class TTDateFrame;

namespace Zkdataspace {
class TEmployeeContributionMonth;
struct TFpQuestion;
}

class TEmployeeContributionMonthWnd : public TEmbeddedObjectBaseWnd {
  Q_OBJECT
public:
  explicit TEmployeeContributionMonthWnd(QWidget* parent = nullptr);

  void ObjectToControls(bool force) override;
  // With validate set, refuses an amount that is no amount (the first one
  // is shown and focused); otherwise such amounts keep the month's values.
  bool ControlsToObject(bool validate) override;
  void MakePrintScript(QStringList& lines) override;

  virtual void IncidentalItemValueChanged();
  virtual void IncidentalItemAdded();
  virtual void IncidentalItemsChanged();
  // Stores the controls and shows the month again; nothing while the
  // controls are being filled.
  virtual void RefreshFromControls();

  QTabWidget* PageControl = nullptr;
  QWidget* TSBaseItems = nullptr;
  QWidget* TSCalculatedItems = nullptr;

  TMoneyEdit* EAmount = nullptr;
  TMoneyEdit* ECompensation = nullptr;
  TIncidentalSalaryItemsFrame* IncidentalSalaryItemsFrame = nullptr;

  TMoneyEdit* ECosts = nullptr;
  QLabel* LIncome = nullptr;
  TMoneyEdit* ERetirementEmployee = nullptr;
  TMoneyEdit* ERetirementEmployer = nullptr;
  TMoneyEdit* EDisabilityEmployee = nullptr;
  TMoneyEdit* EDisabilityEmployer = nullptr;
  TMoneyEdit* EAccidental = nullptr;
  TMoneyEdit* ESickness = nullptr;
  TMoneyEdit* EFgsp = nullptr;
  TMoneyEdit* EFp = nullptr;
  QLabel* LFpNote = nullptr;
  QLabel* LTotalSocialEmployee = nullptr;
  QLabel* LTotalSocialEmployer = nullptr;
  QLabel* LSocialBasis = nullptr;
  QLabel* LTaxationBasis = nullptr;
  TMoneyEdit* ETaxAmount = nullptr;
  TMoneyEdit* EHealthDeductible = nullptr;
  TMoneyEdit* EHealthNonDeductible = nullptr;
  QLabel* LHealthBasis = nullptr;
  TMoneyEdit* ETaxDue = nullptr;
  TTDateFrame* TaxPaymentDateFrame = nullptr;
  QLabel* LTaxNote = nullptr;
  // Above the pages: a month that no longer holds its computation or holds
  // none says so (PayrollMonthTexts::ComputationStateNote).
  QLabel* LStateNote = nullptr;
  QLabel* LNetAmount = nullptr;
  QLabel* LEmployerGrossAmount = nullptr;

  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;
  QPushButton* BRecalculate = nullptr;
  QPushButton* BPrinter = nullptr;
  QPushButton* BPreview = nullptr;
  QPushButton* BPrint = nullptr;
  QPushButton* BPdf = nullptr;

protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* event) override;
  void FormActivate() override;
  void FormCloseQuery(bool& canClose) override;

private:
  void CreateComponents();
  // Gives each note shown the height of its lines at the page's width;
  // returns the window's height the pages need so.
  int FitNotes();
  // Makes the window as high as its pages need at its width, the notes
  // shown or not, its bottom kept on the screen.
  void FitHeightToContent();
  // Moves a window whose frame reaches below the screen's free area up, no
  // higher than the area's top.
  void KeepBottomOnScreen();
  QWidget* CreateBasePage();
  QWidget* CreateCalculatedPage();
  void ConnectEvents();
  void EAmountChange();
  void BRecalculateClick();
  // False, after telling the user the period the program has rules for,
  // when the month is outside it.
  bool CheckPayrollRules() const;
  // Asks the month's FP question (GetFpQuestion, not NoQuestion), naming
  // its figures: whether the FP is to be charged on the base, or nothing
  // when the user answered Anuluj or Escape (the computation is not made,
  // so an FP the month holds is never dropped by backing out).
  std::optional<bool> ChargesFpOnBase(const Zkdataspace::TFpQuestion& fp) const;
  // Asks whether the person is the payer's employee, which the month's tax
  // rule needs and neither the records nor the terms tell, naming what each
  // answer gives; keeps Tak or Nie in the terms. False, with nothing kept,
  // for Anuluj or Escape (the default): the month is not computed.
  bool AskPayersEmployee();
  // The money edits in the order they are stored, with their month values.
  struct TAmountField;
  std::vector<TAmountField> AmountFields() const;

  Zkdataspace::TEmployeeContributionMonth* FMonth = nullptr;
  bool FUpdating = false;
};
