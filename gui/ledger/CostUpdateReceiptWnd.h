#pragma once
// TCostUpdateReceiptWnd: the editor of one cost-update receipt (a decrease
// of costs under art. 22p or 24d, or an increase under art. 24d): number,
// issue date, kind, amount, the invoice concerned, the proof of payment
// (increases only), the month and year the costs are updated in, remarks
// and the booked mark. One editor is made at start-up and always shown
// modally; a receipt made for a given ledger month keeps that update period
// (FUpdatePeriodFixed, set for one showing by its caller).
#include "gui/ledger/ReceiptBaseWnd.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TYearBox;
class TCostUpdateReceiptTypeFrame;

namespace Zkdataspace {
class TCostUpdateReceipt;
}

class TCostUpdateReceiptWnd : public TReceiptBaseWnd {
  Q_OBJECT
public:
  explicit TCostUpdateReceiptWnd(QWidget* parent = nullptr);

  bool ControlsToObject(bool validate) override;
  void ObjectToControls() override;
  void UpdateControls() override;

  TCostUpdateReceiptTypeFrame* TypeFrame = nullptr;
  QLabel* LInvoice = nullptr;
  QLineEdit* EInvoice = nullptr;
  QLabel* LPaymentReceipt = nullptr;
  QLineEdit* EPaymentReceipt = nullptr;
  QLabel* LUpdateMonth = nullptr;
  QComboBox* CBUpdateMonth = nullptr;
  // The year edit and its up-down are one read-only spin box.
  TYearBox* EUpdateYear = nullptr;
  TYearBox* UDUpdateYear = nullptr;

  bool FUpdatePeriodFixed = false;
  Zkdataspace::TCostUpdateReceipt* FReceipt = nullptr;

private:
  void CreateComponents();
};
