#pragma once
// TRecalculateDepreciationWnd: asks from which month of the plan the unbooked
// depreciation is computed again. The owner gives the months a recalculation
// may start from (the unbooked months after the last booked one, in every
// year it runs through), each named with its year, and proposes one. A note
// under the month, while the owner shows it, says that an improvement is
// charged from the month after the one it was put into use in, which the
// plan does not know. The owner reads GetFirstMonth and GetFirstYear after
// OK.
// Escape, its cancel button and the close box ask before they drop what
// was changed in it since it was shown (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "gui/framework/edit/DiscardAskingForm.h"
#include "ledger/PlanValueChange.h"

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

class TRecalculateDepreciationWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TRecalculateDepreciationWnd(QWidget* parent = nullptr);

  // The chosen month, 1 to 12 (0 while none is offered).
  virtual int GetFirstMonth() const;
  // The year of the chosen month (0 while none is offered).
  int GetFirstYear() const;
  // Offers the months, named with their years, in their order, and chooses
  // the proposed one (the first when it is none of them).
  void SetMonths(const std::vector<Zkdataspace::TPlanMonth>& months, Zkdataspace::TPlanMonth proposed);
  // Shows or hides the note about an improvement's month (shown at the
  // start): for a value that rose, not for one lowered or unchanged.
  void SetImprovementNoteShown(bool shown);
  // Asks another month with the same dialog: its title, the month's label
  // and the note under it (shown) as given; empty texts put back the
  // dialog's own (the recalculation's).
  void SetQuestion(const QString& title, const QString& label, const QString& note);
  // While another question is asked (SetQuestion): the note under the month
  // follows the month chosen, as `note` words it for that month. Cleared
  // with the question.
  void SetMonthNote(std::function<QString(Zkdataspace::TPlanMonth)> note);

  QLabel* LMonth = nullptr;
  QComboBox* CBMonth = nullptr;
  QLabel* LImprovement = nullptr;
  QPushButton* BNext = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;

private:
  // The month chosen: the note follows it (SetMonthNote).
  void CBMonthChange();
  // The note's height as its lines need it at its width.
  void FitNote();

  std::vector<Zkdataspace::TPlanMonth> FMonths;
  std::function<QString(Zkdataspace::TPlanMonth)> FMonthNote;
  // The dialog's own texts while another question is asked.
  QString FOwnTitle;
  QString FOwnLabel;
  QString FOwnNote;
  bool FAsksOther = false;
};
