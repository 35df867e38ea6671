// The book window's output of the selected month: print, preview and PDF of
// the month's printout, the printer set-up, and the CSV, HTML and
// spreadsheet exports with their save-as windows, which propose a file
// named as the month's PDF is.
#include "gui/ledger/BookWnd.h"

#include "app/SaveBookWnds.h"
#include "foundation/ErrorTexts.h"
#include "foundation/FileDialogs.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/filters/CsvReportWnd.h"
#include "gui/ledger/BookCsvExport.h"
#include "gui/ledger/BookMonthsFrame.h"
#include "gui/ledger/BookPrintouts.h"
#include "gui/ledger/BookTableExport.h"
#include "ledger/BookMonth.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

#include <functional>

namespace {

// Writes an export; a file that cannot be written is reported and the
// command ends. Opens the written file when the user asked for it.
void WriteExport(const QString& path, bool openAfterSave, const std::function<void(const QString&)>& write)
{
  try {
    TWaitCursor wait;
    write(path);
  } catch (const Exception& error) {
    ErrorMsg(OutputNotWrittenText(error));
    return;
  }
  if (openAfterSave) DocumentPrinting().OpenFile(path);
}

// The path a save window proposes for an export of the month: named after
// the month's printout, in the folder of the window's last path.
QString MonthExportPath(const Zkdataspace::TBookMonth& month, const QString& previous, const char* extension)
{
  const TBookPrintouts* printouts = BookPrintouts();
  if (printouts == nullptr) return previous;
  return ProposedSavePath(previous, printouts->MonthTitle(month), QLatin1String(extension));
}

}  // namespace

void TBookWnd::CreateOutputComponents(QWidget* panel, QHBoxLayout* row)
{
  BExport = MakeComponent<QPushButton>(panel, "BExport");
  BPdf = MakeComponent<QPushButton>(panel, "BPdf");
  BPrint = MakeComponent<QPushButton>(panel, "BPrint");
  BPreview = MakeComponent<QPushButton>(panel, "BPreview");
  BPrinter = MakeComponent<QPushButton>(panel, "BPrinter");
  for (QPushButton* button : {BExport, BPdf, BPrint, BPreview, BPrinter}) row->addWidget(button);
  ExportMenu = MakeComponent<QMenu>(this, "ExportMenu");
  popXLS = MakeComponent<QAction>(ExportMenu, "popXLS");
  popCSV = MakeComponent<QAction>(ExportMenu, "popCSV");
  popHTML = MakeComponent<QAction>(ExportMenu, "popHTML");
  ExportMenu->addActions({popXLS, popCSV, popHTML});
  connect(BExport, &QPushButton::clicked, this, &TBookWnd::BExportClick);
  connect(BPdf, &QPushButton::clicked, this, &TBookWnd::BPdfClick);
  connect(BPrint, &QPushButton::clicked, this, &TBookWnd::BPrintClick);
  connect(BPreview, &QPushButton::clicked, this, &TBookWnd::BPreviewClick);
  connect(BPrinter, &QPushButton::clicked, this, &TBookWnd::BPrinterClick);
  connect(popXLS, &QAction::triggered, this, &TBookWnd::popXLSClick);
  connect(popCSV, &QAction::triggered, this, &TBookWnd::popCSVClick);
  connect(popHTML, &QAction::triggered, this, &TBookWnd::popHTMLClick);
}

void TBookWnd::UpdateOutputControls()
{
  const Zkdataspace::TBookMonth* month = BookMonthsFrame->GetSelectedMonth();
  const bool printable = month != nullptr && month->Status != Zkdataspace::MonthStatus::NotApplicable &&
                         PrintingAvailable() && BookPrintouts() != nullptr;
  for (QPushButton* button : {BPreview, BPrint, BPdf}) button->setEnabled(printable);
  BPrinter->setEnabled(PrintingAvailable());
  BExport->setEnabled(month != nullptr);
  const bool tables = BookPrintouts() != nullptr;
  popXLS->setEnabled(tables && SaveXlsBookWnd != nullptr);
  popHTML->setEnabled(tables && SaveHtmlBookWnd != nullptr);
  popCSV->setEnabled(CsvReportWnd != nullptr);
}

void TBookWnd::MakePrintScript(QStringList& lines)
{
  TBookPrintouts* printouts = BookPrintouts();
  Zkdataspace::TBookMonth* month = BookMonthsFrame->GetSelectedMonth();
  if (printouts == nullptr || month == nullptr) return;
  if (!printouts->PaperHoldsA4()) throw Exception(VRT_LngStrW("BOOKWNDOUTPUT", "PaperNotA4"));
  printouts->MakeMonthScript(*month, lines);
}

void TBookWnd::BPrinterClick() { DocumentPrinting().PrinterSetup(this); }
void TBookWnd::BPreviewClick() { Preview(true, false); }
void TBookWnd::BPrintClick() { Print(true, false); }
// Vector pages with their text: a tax office searches and copies the book.
void TBookWnd::BPdfClick() { ExportPdf(true, false, false, false, false); }
void TBookWnd::BExportClick() { PopupMenuAt(BExport, ExportMenu); }
void TBookWnd::popXLSClick() { ExportBook(2); }
void TBookWnd::popHTMLClick() { ExportBook(0); }

void TBookWnd::ExportBook(int format)
{
  TBookPrintouts* printouts = BookPrintouts();
  Zkdataspace::TBookMonth* month = BookMonthsFrame->GetSelectedMonth();
  const TBookExportForm form = format == 0 ? TBookExportForm::Html : TBookExportForm::Spreadsheet;
  TSaveBookWnd* dialog = form == TBookExportForm::Html ? static_cast<TSaveBookWnd*>(SaveHtmlBookWnd)
                                                       : static_cast<TSaveBookWnd*>(SaveXlsBookWnd);
  if (printouts == nullptr || month == nullptr || dialog == nullptr) return;
  ControlsToObject(false);
  QStringList lines;
  {
    TWaitCursor wait;
    printouts->MakeTable(BookMonthTable(*month, form), form, lines);
  }
  dialog->SetFileName(MonthExportPath(*month, dialog->GetFileName(), form == TBookExportForm::Html ? "html" : "xls"));
  if (RunModal(*dialog) != mrOk) return;
  WriteExport(dialog->GetFileName(), dialog->GetOpenAfterSave(),
              [&lines](const QString& path) { SaveBookExportLines(path, lines); });
}

void TBookWnd::popCSVClick()
{
  Zkdataspace::TBookMonth* month = BookMonthsFrame->GetSelectedMonth();
  TCsvReportWnd* dialog = CsvReportWnd;
  if (month == nullptr || dialog == nullptr) return;
  ControlsToObject(false);
  // Made in the chosen character set while the window is still at hand, so
  // a text the set cannot hold is asked about before anything is written.
  QByteArray content;
  const auto make = [month, dialog, &content] {
    TBookCsvOptions options;
    options.Separator = QLatin1Char(dialog->GetSeparator());
    options.DecimalChar = QLatin1Char(dialog->GetDecimalSeparator());
    options.DateFormat = QString::fromLatin1(dialog->GetDateFormat());
    options.Charset = static_cast<std::uint8_t>(dialog->GetCharset());
    options.HeadingRow = dialog->GetIncludeHeadingRow();
    TWaitCursor wait;
    content = BookMonthCsv(*month, options);
  };
  if (!dialog->ExecuteForFile(MonthExportPath(*month, dialog->GetFileName(), "csv"), make)) return;
  WriteExport(dialog->GetFileName(), dialog->GetShowSaved(), [&content](const QString& path) {
    Platform::TAtomicFile::WriteAll(path, content, Platform::TAtomicFile::TTarget::UserChosen);
  });
}
