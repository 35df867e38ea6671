#pragma once
// TLedgerReportListWnd: the form of a ledger report list (a table the window
// builds or a report query): no tool bar, the rows in navy, and under them
// one row of output buttons, each carrying the list's own action (its text
// and enabled state follow the action): PDF, print, preview, print format,
// printer set-up. Close ends the window with OK.
#include "gui/framework/lists/ObjectListBaseWndEx.h"

class QBoxLayout;

// A button named `name` added to the layout that carries one of a list's
// actions: its text and enabled state follow the action.
QPushButton* AddListActionButton(QWidget* parent, QBoxLayout* layout, const char* name, QAction* action);

class TLedgerReportListWnd : public TObjectListBaseWndEx {
  Q_OBJECT
public:
  explicit TLedgerReportListWnd(QWidget* parent = nullptr);

  void BCloseClick();

  QPushButton* BSave = nullptr;    // PDF
  QPushButton* BPrint = nullptr;
  QPushButton* Button2 = nullptr;  // preview
  QPushButton* Button3 = nullptr;  // print format
  QPushButton* Button4 = nullptr;  // printer set-up

private:
  void CreateComponents();
};
