/*
 * Joins the title, range and column groups of the export base class with a button panel of its
 * own, and reports through FAction how the user left the window. Each showing starts from raNone,
 * so any other value found after the run comes from a button pressed in that showing. The report
 * format goes into the format window before its modal run and comes back out only when that run
 * returns OK.
 */
#include "gui/filters/PrintReportWnd.h"

#include "gui/filters/PrintReportFormatWnd.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/lists/ListReportFormat.h"
#include "gui/framework/windows/ModalRun.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPrintReportWnd* PrintReportWnd = nullptr;

TPrintReportWnd::TPrintReportWnd(QWidget* parent, TPrintReportFormatWnd* formatWnd)
  : TExportReportBaseWnd(parent)
  , FFormatWnd(formatWnd)
{
  CreateComponents();
  ConnectEvents();
  setWindowTitle(QStringLiteral("PrintReportWnd"));
  InitForm();
}

void TPrintReportWnd::CreateComponents()
{
  // These groups come first because the layout at the end takes GBTitle, GBRange and GBColumns.
  MakeTitleGroup(this);
  MakeRangeGroup(this);
  MakeColumnsGroup(this);
  ButtonsPanel = MakeComponent<QWidget>(this, "ButtonsPanel");
  BPrinter = MakeButton(ButtonsPanel, "BPrinter");
  BFormat = MakeButton(ButtonsPanel, "BFormat");
  BPreview = MakeButton(ButtonsPanel, "BPreview");
  BPrint = MakeButton(ButtonsPanel, "BPrint", true);
  BClose = MakeButton(ButtonsPanel, "BClose");
  auto* buttons = new QHBoxLayout(ButtonsPanel);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addWidget(BPrinter);
  buttons->addWidget(BFormat);
  buttons->addStretch();
  buttons->addWidget(BPreview);
  buttons->addWidget(BPrint);
  buttons->addWidget(BClose);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GBTitle);
  layout->addWidget(GBRange);
  layout->addWidget(GBColumns);
  layout->addWidget(ButtonsPanel);
}

void TPrintReportWnd::ConnectEvents()
{
  connect(BPrint, &QPushButton::clicked, this, [this] {
    // The action is set before the modal result, so it is already in place when the window ends.
    FAction = raPrint;
    SetModalResult(mrOk);
  });
  connect(BPreview, &QPushButton::clicked, this, [this] {
    FAction = raPreview;
    SetModalResult(mrOk);
  });
  // FAction keeps the raNone of FormShow here.
  connect(BClose, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  connect(BPrinter, &QPushButton::clicked, this, [this] { DocumentPrinting().PrinterSetup(this); });
  connect(BFormat, &QPushButton::clicked, this, &TPrintReportWnd::BFormatClick);
}

TPrintReportFormatWnd* TPrintReportWnd::FormatWnd() const
{
  // Looked up at each call, so the global window may be made after this one. The result can still
  // be null, which each caller tests.
  return FFormatWnd != nullptr ? FFormatWnd : PrintReportFormatWnd;
}

void TPrintReportWnd::BFormatClick()
{
  TPrintReportFormatWnd* window = FormatWnd();
  if (window == nullptr) return;
  // Loading on each click replaces values that an earlier cancelled run left in the controls.
  LoadFormatParams();
  if (RunModal(*window) == mrOk) StoreFormatParams();
}

void TPrintReportWnd::LoadFormatParams()
{
  if (TPrintReportFormatWnd* window = FormatWnd()) LoadReportFormat(*window);
}

void TPrintReportWnd::StoreFormatParams()
{
  if (TPrintReportFormatWnd* window = FormatWnd()) StoreReportFormat(*window);
}

void TPrintReportWnd::FormShow()
{
  FAction = raNone;
  PrepareShowing();
  ETitle->setFocus();
}

void TPrintReportWnd::UpdateButtons()
{
  const bool any = AnyColumnTicked();
  // Without a ticked column only these two go off; printer set-up, format and closing stay usable.
  BPrint->setEnabled(any);
  BPreview->setEnabled(any);
}

int TPrintReportWnd::GetSelectedRowsOnly() const
{
  return RangeSelectedOnly();
}

void TPrintReportWnd::SetSelectedRowsOnly(bool selectedOnly)
{
  ChooseRange(selectedOnly);
}

QString TPrintReportWnd::GetTitle() const
{
  return ETitle->text();
}

void TPrintReportWnd::SetTitle(const QString& title)
{
  ETitle->setText(title);
}

QString TPrintReportWnd::GetFileName() const
{
  return QString();
}

void TPrintReportWnd::SetFileName(const QString&) {}

bool TPrintReportWnd::GetShowSaved() const
{
  return false;
}
