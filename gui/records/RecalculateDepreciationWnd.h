#pragma once
// TRecalculateDepreciationWnd: asks from which month of the year the unbooked
// depreciation is computed again (January first, chosen at the start). The
// owner reads GetFirstMonth after OK.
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

  QLabel* LMonth = nullptr;
  QComboBox* CBMonth = nullptr;
  QPushButton* BNext = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;
};
