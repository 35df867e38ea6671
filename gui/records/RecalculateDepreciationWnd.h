#pragma once
// TRecalculateDepreciationWnd: asks from which month of the year the unbooked
// depreciation is computed again (January first, chosen at the start; the
// owner may propose another). A note under the month, while the owner
// shows it, says that an improvement is charged from the month after the one
// it was put into use in, which the plan does not know. The owner reads GetFirstMonth after OK.
// Escape, its cancel button and the close box ask before they drop what
// was changed in it since it was shown (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "gui/framework/edit/DiscardAskingForm.h"

class QComboBox;
class QLabel;
class QPushButton;

class TRecalculateDepreciationWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TRecalculateDepreciationWnd(QWidget* parent = nullptr);

  // 1 to 12.
  virtual int GetFirstMonth() const;
  // Chooses the month (1-12) the next showing proposes.
  void SetFirstMonth(int month);
  // Shows or hides the note about an improvement's month (shown at the
  // start): for a value that rose, not for one lowered or unchanged.
  void SetImprovementNoteShown(bool shown);

  QLabel* LMonth = nullptr;
  QComboBox* CBMonth = nullptr;
  QLabel* LImprovement = nullptr;
  QPushButton* BNext = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;
};
