#pragma once
// TBookDepreciationWnd: confirms the booking of a month's depreciation of
// the fixed-assets record as one ledger entry, with its title and,
// optionally, an internal receipt as its document. It computes nothing:
// the caller gives it the month and the amount.
//
// Calling order: set Month, Year and Amount; Prepare; show modally; on OK
// read GetTitle and GetGenerateReceipt. "Zaksięguj" closes with OK only
// after the user confirmed the booking, and never with the receipt option
// while documents are not numbered automatically.
#include "foundation/BaseForm.h"
#include "foundation/Currency.h"

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TBookDepreciationWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TBookDepreciationWnd(QWidget* parent = nullptr);

  // --- in slot order
  // The title as typed, trimmed.
  virtual QString GetTitle() const;
  virtual bool GetGenerateReceipt() const;
  // Shows the amount, proposes the title "Amortyzacja MM.YYYY" and checks
  // the receipt option exactly when documents are numbered automatically.
  virtual void Prepare();

  void FormShow() override;
  void BBookClick();
  void BCancelClick();

  std::uint16_t Month = 0;
  std::uint16_t Year = 0;
  Currency Amount;

  QLabel* LAmount = nullptr;
  QLineEdit* EAmount = nullptr;
  QLabel* LTitle = nullptr;
  QLineEdit* ETitle = nullptr;
  QCheckBox* CBInternalReceipt = nullptr;
  QPushButton* BBook = nullptr;
  QPushButton* BCancel = nullptr;

private:
  void CreateComponents();
};
