#include "gui/ledger/LedgerReportListWnd.h"

#include "gui/framework/lists/SelectResultFrame.h"

#include <QAction>
#include <QBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>

QPushButton* AddListActionButton(QWidget* parent, QBoxLayout* layout, const char* name, QAction* action)
{
  auto* button = MakeComponent<QPushButton>(parent, name);
  const auto follow = [button, action] {
    button->setText(action->text());
    button->setEnabled(action->isEnabled());
  };
  follow();
  QObject::connect(action, &QAction::changed, button, follow);
  QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
  layout->addWidget(button);
  return button;
}

TLedgerReportListWnd::TLedgerReportListWnd(QWidget* parent)
  : TObjectListBaseWndEx(parent)
{
  // The reports print at once and write their PDF as page images, without
  // the options windows.
  FPrintReportWnd = nullptr;
  FPdfReportWnd = nullptr;
  FPdfAsImages = true;
  CreateComponents();
}

void TLedgerReportListWnd::CreateComponents()
{
  ToolBar->hide();
  QTableView* list = SelectResultFrame->List;
  QPalette palette = list->palette();
  palette.setColor(QPalette::Text, QColor(Qt::darkBlue));
  list->setPalette(palette);
  auto* row = new QHBoxLayout();
  BSave = AddListActionButton(this, row, "BSave", APdf);
  BPrint = AddListActionButton(this, row, "BPrint", APrint);
  Button2 = AddListActionButton(this, row, "Button2", APreview);
  Button3 = AddListActionButton(this, row, "Button3", APrintFormat);
  Button4 = AddListActionButton(this, row, "Button4", APrinter);
  row->addStretch(1);
  ContentLayout->addLayout(row);
  // Close is this window's own command, not the list base's.
  disconnect(BClose, &QPushButton::clicked, nullptr, nullptr);
  connect(BClose, &QPushButton::clicked, this, &TLedgerReportListWnd::BCloseClick);
  BClose->setDefault(true);
}

void TLedgerReportListWnd::BCloseClick()
{
  SetModalResult(mrOk);
}
