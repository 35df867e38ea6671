#include "gui/ledger/LedgerWindows.h"

#include "gui/ledger/BookItemWnd.h"
#include "gui/ledger/BookItemsFrameHooks.h"
#include "gui/ledger/AnnualBookReportWnd.h"
#include "gui/ledger/AnnualReportParamsWnd.h"
#include "app/ClientCalls.h"
#include "foundation/MySettings.h"
#include "gui/ledger/BookPropertiesWnd.h"
#include "gui/ledger/BookSummaryWnd.h"
#include "gui/ledger/BookWindows.h"
#include "gui/ledger/BookWnd.h"
#include "gui/ledger/StockTakingTablesListWnd.h"

namespace {

TBookPropertiesWnd* Properties = nullptr;
TBookItemWnd* ItemEditor = nullptr;
TBookSummaryWnd* Summary = nullptr;
TStockTakingTablesListWnd* StockTakings = nullptr;
TAnnualReportParamsWnd* ReportParams = nullptr;
TAnnualBookReportWnd* Report = nullptr;

}  // namespace

void CreateLedgerWindows()
{
  if (Properties == nullptr) Properties = new TBookPropertiesWnd();
  if (ItemEditor == nullptr) ItemEditor = new TBookItemWnd();
  if (Summary == nullptr) Summary = new TBookSummaryWnd();
  if (StockTakings == nullptr) StockTakings = new TStockTakingTablesListWnd();
  if (ReportParams == nullptr) ReportParams = new TAnnualReportParamsWnd();
  if (Report == nullptr) Report = new TAnnualBookReportWnd();
  if (BookWnd() == nullptr) SetBookWnd(new TBookWnd());
  SetBookPropertiesRun([](Zkdataspace::TBook& book) { return RunBookProperties(*Properties, book); });
  BookItemsFrameHooks().EditItem = [](Zkdataspace::TBookItem& item, QWidget*) { return RunBookItem(*ItemEditor, item); };
  SetCompanyFromSettings([](Zkdataspace::TCompany& company) { ClientCalls::SettingsToCompany(*Settings(), company); });
}

TBookPropertiesWnd* BookPropertiesWnd() { return Properties; }

TBookItemWnd* BookItemWnd() { return ItemEditor; }
TBookSummaryWnd* BookSummaryWnd() { return Summary; }
TStockTakingTablesListWnd* StockTakingTablesListWnd() { return StockTakings; }
TAnnualReportParamsWnd* AnnualReportParamsWnd() { return ReportParams; }
TAnnualBookReportWnd* AnnualBookReportWnd() { return Report; }
