// The book window's yearly commands: the annual report, the annual summary
// and the stock-taking table of the book.
#include "gui/ledger/BookWnd.h"

#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/AnnualReportRun.h"
#include "gui/ledger/BookSummaryWnd.h"
#include "gui/ledger/LedgerWindows.h"
#include "gui/ledger/StockTakingTablesListWnd.h"

void TBookWnd::AAnnualReportExecute()
{
  if (FBook == nullptr || AnnualReportParamsWnd() == nullptr || AnnualBookReportWnd() == nullptr) return;
  // The report reads the store.
  SaveBook();
  RunAnnualReport(*AnnualReportParamsWnd(), *AnnualBookReportWnd(), FBook);
}

void TBookWnd::ABookSummaryExecute()
{
  if (FBook == nullptr || BookSummaryWnd() == nullptr) return;
  ShowBookSummary(*BookSummaryWnd(), *FBook);
}

void TBookWnd::AStockTakingsTableExecute()
{
  TStockTakingTablesListWnd* window = StockTakingTablesListWnd();
  if (FBook == nullptr || window == nullptr) return;
  window->Book = FBook;
  window->ExecuteQuery();
  window->ShowQueryResult();
  RunModal(*window);
  window->Book = nullptr;
}
