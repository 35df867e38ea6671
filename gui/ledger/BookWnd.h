#pragma once
// TBookWnd: one ledger book month by month. The month chooser shows each
// month with its status; the month commands open an empty month, close an
// open one, reopen a closed one or delete an open one back to empty. Any
// month may be opened, closed or reopened in any order. Every status change
// and every change of the book's properties is written to the store and
// the company's data file at once (so are the entries frame's changes);
// closing the window (by any way) stores the book and writes the data file
// too, and ends with OK. A data file that cannot be written is reported
// once and never keeps the window open (BookDataSave.h).
//
// It is the edit window of the books list: mode 1 for a stored book, mode 3
// for a book just made there. The window's object id follows the book shown,
// so saving a book that was already inserted updates it.
#include "gui/framework/edit/ObjectBaseWnd.h"
#include "gui/ledger/ClosingStockWatch.h"

#include <cstdint>

class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class TBookItemsFrame;
class TBookMonthsFrame;

namespace Zkdataspace {
class TBook;
class TBookMonth;
}  // namespace Zkdataspace

class TBookWnd : public TObjectBaseWndEx {
  Q_OBJECT
public:
  explicit TBookWnd(QWidget* parent = nullptr);

  void ObjectToControls() override;
  bool ControlsToObject(bool validate) override;

  virtual void LoadMonthItems();
  virtual void MonthSelected();
  // The entries frame's search test: the phrase, letter case ignored, occurs
  // anywhere in the entry's field (202 customer name, 203 address, 204 NIP,
  // 235 description, 236 document number, 239 research description, 240
  // remarks).
  virtual void MatchesSearch(TBasicDataObject* entry, bool& matched, const QString& phrase,
                             std::int32_t field) const;
  // Month buttons and caption for the selected month.
  virtual void UpdateMonthControls();
  virtual void SetMonthStatus(std::uint32_t status);
  // Writes the book and the equipment record back, then the data file.
  virtual void SaveBook();
  // The month's HTML (0) or spreadsheet (2) export (BookWndOutput.cpp).
  virtual void ExportBook(int format);

  void BAddMonthClick();
  void BOpenMonthClick();
  void BCloseMonthClick();
  void BDeleteMonthClick();
  void BCloseClick();
  void BBookMenuClick();
  void APropertiesExecute();
  void AAnnualReportExecute();
  void ABookSummaryExecute();
  void AStockTakingsTableExecute();
  // "ZUS i PIT...": the contributions and taxation rules; after OK the
  // months are recomputed and the book stored.
  void AZUSExecute();
  // Printing, preview, PDF and exports of the selected month
  // (BookWndOutput.cpp). The printout needs paper of at least A4: a smaller
  // sheet is refused with an exception and nothing is printed or written.
  void MakePrintScript(QStringList& lines) override;
  void BPrinterClick();
  void BPreviewClick();
  void BPrintClick();
  void BPdfClick();
  void BExportClick();
  void popXLSClick();
  void popHTMLClick();
  void popCSVClick();

  Zkdataspace::TBook* Book() const { return FBook; }

  QLabel* Label1 = nullptr;
  TBookMonthsFrame* BookMonthsFrame = nullptr;
  TBookItemsFrame* BookItemsFrame = nullptr;
  QPushButton* BAddMonth = nullptr;
  QPushButton* BOpenMonth = nullptr;
  QPushButton* BCloseMonth = nullptr;
  QPushButton* BDeleteMonth = nullptr;
  QPushButton* BBookMenu = nullptr;
  QPushButton* BClose = nullptr;
  QMenu* BookMenu = nullptr;
  QAction* AProperties = nullptr;
  QAction* AAnnualReport = nullptr;
  QAction* AStockTakingsTable = nullptr;
  QAction* AZUS = nullptr;
  QAction* ABookSummary = nullptr;
  QPushButton* BExport = nullptr;
  QPushButton* BPdf = nullptr;
  QPushButton* BPrint = nullptr;
  QPushButton* BPreview = nullptr;
  QPushButton* BPrinter = nullptr;
  QMenu* ExportMenu = nullptr;
  QAction* popXLS = nullptr;
  QAction* popCSV = nullptr;
  QAction* popHTML = nullptr;

  // Every way of closing ends with OK: the book is stored whichever way
  // the window closes.
  void done(int result) override;

protected:
  void FormShow() override;
  void FormCloseQuery(bool& canClose) override;

private:
  void CreateComponents();
  // Asks the question of a month command and, on Yes, sets the status.
  void MonthCommand(const char* question, std::uint32_t status, bool reset);
  void UpdateEquipmentRecord();
  void CreateOutputComponents(QWidget* panel, QHBoxLayout* row);
  // Print, preview and PDF for a month that is not "n/d"; the exports for
  // any selected month.
  void UpdateOutputControls();

  Zkdataspace::TBook* FBook = nullptr;  // the framework's edited object
  // The stock the book closes with, followed into the next year's books
  // after every store of the book.
  TClosingStockWatch FClosingStock;
};
