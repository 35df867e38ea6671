#pragma once
// TObjectListBaseWndEx: a list window with every standard action ready made
// and put into the base's slots: a tool bar over the list with the commands
// a user works with, the result frame under it, and Close (or Cancel in a
// pick window) at the bottom. Derived windows add their own panels to
// ContentLayout around the result frame.
#include "gui/framework/lists/ObjectListBaseWnd.h"

class QPushButton;
class QToolBar;
class QVBoxLayout;

class TObjectListBaseWndEx : public TObjectListBaseWnd {
  Q_OBJECT
public:
  explicit TObjectListBaseWndEx(QWidget* parent = nullptr);

  QAction* AAdd = nullptr;
  QAction* AOpen = nullptr;
  QAction* ADelete = nullptr;
  QAction* ARefresh = nullptr;
  QAction* ACsv = nullptr;
  QAction* AXls = nullptr;
  QAction* APdf = nullptr;
  QAction* AAddExternal = nullptr;
  QAction* APick = nullptr;
  QAction* APrint = nullptr;
  QAction* AHtml = nullptr;
  QAction* AShowFilters = nullptr;
  QAction* AShowSearch = nullptr;
  QAction* ASelectAll = nullptr;
  QAction* AClose = nullptr;
  QAction* ACancel = nullptr;
  QAction* APreview = nullptr;
  QAction* APrinter = nullptr;
  QAction* APrintFormat = nullptr;

  QToolBar* ToolBar = nullptr;
  QPushButton* BClose = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void ACloseExecute();
  void ACancelExecute();
  // Holds the result frame; derived windows insert their panels here.
  QVBoxLayout* ContentLayout = nullptr;

private:
  void CreateComponents();
  void ConnectEvents();
};
