#pragma once
// TInternalReceiptWnd: the editor of one internal receipt (a purchase or a
// sale the business documents to itself): number, dates, kind, title,
// amount, remarks and the booked mark. A receipt without number or title is
// refused with a message and nothing is stored. One editor is made at
// start-up and shown modally by the receipt commands and lists.
#include "gui/ledger/ReceiptBaseWnd.h"

class QLabel;
class QLineEdit;
class TInternalReceiptTypeFrame;

namespace Zkdataspace {
class TInternalReceipt;
}

class TInternalReceiptWnd : public TReceiptBaseWnd {
  Q_OBJECT
public:
  explicit TInternalReceiptWnd(QWidget* parent = nullptr);

  void ObjectToControls() override;
  bool ControlsToObject(bool validate) override;

  TInternalReceiptTypeFrame* TypeFrame = nullptr;
  QLabel* LTransactionDate = nullptr;
  TTDateFrame* TransactionDateFrame = nullptr;
  QLabel* LTitle = nullptr;
  QLineEdit* ETitle = nullptr;

  Zkdataspace::TInternalReceipt* FReceipt = nullptr;

private:
  void CreateComponents();
};
