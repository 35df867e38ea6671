#pragma once
// The internal receipts register (TInternalReceiptsListWnd: by period, kind
// and title; new purchase and sales receipts, clones) and the pick window
// with which a receipt is booked into the ledger (TInternalReceiptsPickWnd).
#include "gui/ledger/ReceiptsListWndBase.h"

class TInternalReceiptTypeFilterFrame;
class TProductsFilterFrame;

// The family of internal receipts, for both windows.
TReceiptFamily InternalReceiptFamily();

class TInternalReceiptsListWnd : public TReceiptsListWndBase {
  Q_OBJECT
public:
  explicit TInternalReceiptsListWnd(QWidget* parent = nullptr);

  TInternalReceiptTypeFilterFrame* InternalReceiptTypeFilterFrame = nullptr;
  QLabel* LTitle = nullptr;
  TProductsFilterFrame* TitleFilter = nullptr;
  QAction* ANewPurchaseReceipt = nullptr;
  QAction* ANewSalesReceipt = nullptr;
};

class TInternalReceiptsPickWnd : public TReceiptsListWndBase {
  Q_OBJECT
public:
  explicit TInternalReceiptsPickWnd(QWidget* parent = nullptr);

  TInternalReceiptTypeFilterFrame* InternalReceiptTypeFilterFrame = nullptr;
  QLabel* LTitle = nullptr;
  TProductsFilterFrame* TitleFilter = nullptr;
};

// Opens the register through the window manager (the main window's list
// command).
void ShowInternalReceiptsList();
