#pragma once
// The cost-update receipts register (TCostUpdateReceiptsListWnd: by period
// and kind; new receipts of the three kinds, clones) and the pick window
// with which a receipt is booked into the ledger
// (TCostUpdateReceiptsPickWnd).
#include "gui/ledger/ReceiptsListWndBase.h"

class TCostUpdateReceiptTypeFilterFrame;

// The family of cost-update receipts, for both windows.
TReceiptFamily CostUpdateReceiptFamily();

class TCostUpdateReceiptsListWnd : public TReceiptsListWndBase {
  Q_OBJECT
public:
  explicit TCostUpdateReceiptsListWnd(QWidget* parent = nullptr);

  TCostUpdateReceiptTypeFilterFrame* CostUpdateReceiptTypeFilterFrame = nullptr;
  QAction* ANewCostDecrease22p = nullptr;
  QAction* ANewCostDecrease24d = nullptr;
  QAction* ANewCostIncrease24d = nullptr;
};

class TCostUpdateReceiptsPickWnd : public TReceiptsListWndBase {
  Q_OBJECT
public:
  explicit TCostUpdateReceiptsPickWnd(QWidget* parent = nullptr);

  TCostUpdateReceiptTypeFilterFrame* TypeFrame = nullptr;
};

// Opens the register through the window manager (the main window's list
// command).
void ShowCostUpdateReceiptsList();
