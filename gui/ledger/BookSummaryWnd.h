#pragma once
// TBookSummaryWnd: the annual income calculation of one book, shown as the
// ledger computed it (TBookSummary::Compute) and printed through the book
// summary printout. It displays the caller's summary and changes nothing;
// the caller keeps the summary alive while the window is shown. The window
// reads the summary only while it is lent: when the lending ends, printing,
// preview and PDF do nothing.
//
// Calling order: lend the summary (TLentObject), SetMode(2), ShowModal.
#include "gui/framework/edit/ObjectBaseWnd.h"

#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;

namespace Zkdataspace {
class TBook;
class TBookSummary;
}  // namespace Zkdataspace

class TBookSummaryWnd : public TObjectBaseWnd {
  Q_OBJECT
public:
  explicit TBookSummaryWnd(QWidget* parent = nullptr);

  // Takes the external object when it is a TBookSummary and fills the value
  // panels; any other object leaves the window as it was.
  void SetMode(int mode) override;
  bool SaveObject() override { return true; }
  // Whether the window holds a summary to print.
  bool ControlsToObject(bool) override { return FObject != nullptr; }
  void MakePrintScript(QStringList& lines) override;
  // The note under line a) of a book whose opening stock-taking is not the
  // stock its previous year's book closes with; hidden when empty. The
  // printout carries it too.
  void ShowOpeningStockNote(const QString& note);

  void BPrinterClick();
  void BPreviewClick();
  void BPrintClick();
  void BPdfClick();
  void BCloseClick();

  QLabel* Label1 = nullptr;
  QLabel* TotalRevenuesValue = nullptr;
  QLabel* BeginStockTakingValue = nullptr;
  QLabel* LMissingOpeningStock = nullptr;  // hidden while the stocks agree
  QLabel* GoodsAcquisitionValue = nullptr;
  QLabel* AcquisitionSideCostsValue = nullptr;
  QLabel* LEndStockTaking = nullptr;  // says which stock-taking and of which day
  QLabel* LBeginStockTaking = nullptr;  // says of which day
  QLabel* EndStockTakingValue = nullptr;
  QLabel* TotalExpensesValue = nullptr;
  QLabel* ExcludedWagesInKindValue = nullptr;
  QLabel* TotalCostsValue = nullptr;
  QLabel* TotalRevenuesValue2 = nullptr;
  QLabel* TotalCostsValue2 = nullptr;
  QLabel* IncomeValue = nullptr;
  QPushButton* BPrinter = nullptr;
  QPushButton* BPreview = nullptr;
  QPushButton* BPrint = nullptr;
  QPushButton* BPdf = nullptr;
  QPushButton* BClose = nullptr;

private:
  void CreateComponents();
  void ConnectEvents();
  void ShowSummary();

  Zkdataspace::TBookSummary* FSummary = nullptr;  // the caller's
  QString FOpeningStockNote;
};


// The book window's "annual summary": computes the summary of the book with
// its stock-taking table and shows it in the window modally, with the note
// of a stored book whose opening stock is not its previous year's closing
// stock.
void ShowBookSummary(TBookSummaryWnd& window, const Zkdataspace::TBook& book);
