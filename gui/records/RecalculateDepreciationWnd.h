#pragma once
// TRecalculateDepreciationWnd: asks from which month of the year the unbooked
// depreciation is computed again (January first, chosen at the start). The
// buttons only close the dialog; the owner reads GetFirstMonth after OK.
#include "foundation/BaseForm.h"

class QComboBox;
class QLabel;
class QPushButton;

class TRecalculateDepreciationWnd : public TBaseForm {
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
