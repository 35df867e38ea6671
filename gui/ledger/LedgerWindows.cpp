#include "gui/ledger/LedgerWindows.h"

#include "app/BookAccountChoice.h"
#include "app/ClientCalls.h"
#include "app/ReceiptCalls.h"
#include "app/SeqNoTemplatesEditing.h"
#include "foundation/MySettings.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/AnnualBookReportWnd.h"
#include "gui/ledger/AnnualReportParamsWnd.h"
#include "gui/ledger/BookAccountFrame.h"
#include "gui/ledger/BookItemWnd.h"
#include "gui/ledger/BookItemsFrameHooks.h"
#include "gui/ledger/BookPropertiesWnd.h"
#include "gui/ledger/BookSummaryWnd.h"
#include "gui/ledger/BookWindows.h"
#include "gui/ledger/BookWnd.h"
#include "gui/ledger/CostUpdateReceiptWnd.h"
#include "gui/ledger/CostUpdateReceiptsListWnd.h"
#include "gui/ledger/InternalReceiptWnd.h"
#include "gui/ledger/InternalReceiptsListWnd.h"
#include "gui/ledger/SeqNoTemplatesWnd.h"
#include "gui/ledger/StockTakingTablesListWnd.h"

namespace {

TBookPropertiesWnd* Properties = nullptr;
TBookItemWnd* ItemEditor = nullptr;
TBookSummaryWnd* Summary = nullptr;
TStockTakingTablesListWnd* StockTakings = nullptr;
TAnnualReportParamsWnd* ReportParams = nullptr;
TAnnualBookReportWnd* Report = nullptr;
TInternalReceiptWnd* InternalEditor = nullptr;
TCostUpdateReceiptWnd* CostUpdateEditor = nullptr;
TInternalReceiptsPickWnd* InternalPick = nullptr;
TCostUpdateReceiptsPickWnd* CostUpdatePick = nullptr;

void CreateReceiptWindows()
{
  if (SeqNoTemplatesWnd() == nullptr) SetSeqNoTemplatesWnd(new TSeqNoTemplatesWnd());
  if (InternalEditor == nullptr) InternalEditor = new TInternalReceiptWnd();
  if (CostUpdateEditor == nullptr) CostUpdateEditor = new TCostUpdateReceiptWnd();
  if (InternalPick == nullptr) InternalPick = new TInternalReceiptsPickWnd();
  if (CostUpdatePick == nullptr) CostUpdatePick = new TCostUpdateReceiptsPickWnd();
  ClientCalls::SetInternalReceiptWnd(InternalEditor);
  ClientCalls::SetCostUpdateReceiptWnd(CostUpdateEditor, [](bool fixed) {
    CostUpdateEditor->FUpdatePeriodFixed = fixed;
    CostUpdateEditor->UpdateControls();
  });
  SetSeqNoTemplatesEditing({
      [](const TSeqNoTemplates& templates) { SeqNoTemplatesWnd()->LoadTemplates(templates); },
      [] { return RunModal(*SeqNoTemplatesWnd()) == mrOk; },
      [](TSeqNoTemplates& templates) { SeqNoTemplatesWnd()->StoreTemplates(templates); },
  });
  // The entries frame books receipts through these.
  TBookItemsFrameHooks& hooks = BookItemsFrameHooks();
  hooks.PickInternalReceipt = [](QWidget*) { return InternalPick->Pick(); };
  hooks.PickCostUpdateReceipt = [](QWidget*) { return CostUpdatePick->Pick(); };
  hooks.NewInternalReceipt = [](std::uint32_t type, QWidget* parent) {
    return ClientCalls::NewInternalReceipt(type, parent);
  };
  hooks.NewCostUpdateReceipt = [](std::uint32_t kind, QWidget* parent, std::uint32_t month, std::int32_t year) {
    return ClientCalls::NewCostUpdateReceipt(kind, parent, int(month), year);
  };
}

}  // namespace

void InstallBookAccountChoice()
{
  SetBookAccountChoiceMaker([](QWidget* parent) {
    auto* frame = new TBookAccountFrame(parent);
    return TBookAccountChoice{frame, [frame] { return frame->GetBookAccount(); },
                              [frame](std::uint32_t account) { frame->SetBookAccount(account); }};
  });
}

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
  CreateReceiptWindows();
  InstallBookAccountChoice();
}

TBookPropertiesWnd* BookPropertiesWnd() { return Properties; }

TBookItemWnd* BookItemWnd() { return ItemEditor; }
TBookSummaryWnd* BookSummaryWnd() { return Summary; }
TStockTakingTablesListWnd* StockTakingTablesListWnd() { return StockTakings; }
TAnnualReportParamsWnd* AnnualReportParamsWnd() { return ReportParams; }
TAnnualBookReportWnd* AnnualBookReportWnd() { return Report; }
TInternalReceiptWnd* InternalReceiptWnd() { return InternalEditor; }
TCostUpdateReceiptWnd* CostUpdateReceiptWnd() { return CostUpdateEditor; }
TInternalReceiptsPickWnd* InternalReceiptsPickWnd() { return InternalPick; }
TCostUpdateReceiptsPickWnd* CostUpdateReceiptsPickWnd() { return CostUpdatePick; }
