#include "gui/ledger/LedgerWindows.h"

#include "app/BookAccountChoice.h"
#include "app/ClientCalls.h"
#include "app/ReceiptCalls.h"
#include "app/SeqNoTemplatesEditing.h"
#include "foundation/MySettings.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/AnnualBookReportWnd.h"
#include "gui/ledger/AnnualReportParamsWnd.h"
#include "gui/ledger/BookItemHooks.h"
#include "gui/ledger/BookItemTemplateWnd.h"
#include "gui/ledger/BookItemTemplatesListWnd.h"
#include "gui/ledger/BookDepreciationWnd.h"
#include "gui/ledger/BookAccountFrame.h"
#include "gui/ledger/BookItemWnd.h"
#include "gui/ledger/BookItemsBookings.h"
#include "gui/ledger/BookItemsFrameHooks.h"
#include "gui/ledger/BookPayrollWnd.h"
#include "gui/ledger/BookPropertiesWnd.h"
#include "gui/ledger/BookSummaryWnd.h"
#include "gui/ledger/BookWindows.h"
#include "gui/ledger/BookWnd.h"
#include "gui/ledger/CostUpdateReceiptWnd.h"
#include "gui/ledger/CustomerFrame.h"
#include "gui/ledger/CustomerWnd.h"
#include "gui/ledger/CustomersPickWnd.h"
#include "gui/ledger/CostUpdateReceiptsListWnd.h"
#include "gui/ledger/InternalReceiptWnd.h"
#include "gui/ledger/InternalReceiptsListWnd.h"
#include "gui/ledger/SeqNoTemplatesWnd.h"
#include "gui/ledger/VatRecordFrames.h"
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
TCustomerWnd* CustomerEditor = nullptr;
TCustomersPickWnd* CustomerPickList = nullptr;
TBookItemTemplateWnd* TemplateEditor = nullptr;
TBookItemTemplatesPickWnd* TemplatePick = nullptr;

// The customer and template windows, and the hooks through which the entry
// editors and the entries frame reach them.
void CreateDictionaryWindows()
{
  if (CustomerEditor == nullptr) CustomerEditor = new TCustomerWnd();
  if (CustomerPickList == nullptr) CustomerPickList = new TCustomersPickWnd();
  if (TemplateEditor == nullptr) TemplateEditor = new TBookItemTemplateWnd();
  if (TemplatePick == nullptr) TemplatePick = new TBookItemTemplatesPickWnd();
  SetCustomerPick([](std::uint32_t searchColumn, Zkdataspace::TCustomer& picked) {
    return CustomerPickList->Pick(searchColumn, picked);
  });
  SetBookItemTemplateEdit([](TBaseForm&, Zkdataspace::TBookItemTemplate& itemTemplate) {
    RunNewBookItemTemplate(*TemplateEditor, itemTemplate);
  });
  BookItemsFrameHooks().PickTemplate = [](QWidget*) { return TemplatePick->Pick(); };
}

TBookDepreciationWnd* Depreciation = nullptr;
TBookPayrollWnd* PayrollBooking = nullptr;

// The entries frame's depreciation and payroll bookings.
void CreateBookingWindows()
{
  if (Depreciation == nullptr) Depreciation = new TBookDepreciationWnd();
  if (PayrollBooking == nullptr) PayrollBooking = new TBookPayrollWnd();
  TBookItemsFrameHooks& hooks = BookItemsFrameHooks();
  hooks.BookDepreciation = [](TBookItemsFrame& frame) { BookDepreciation(frame, *Depreciation); };
  hooks.BookPayroll = [](TBookItemsFrame& frame) { BookPayroll(frame, *PayrollBooking); };
}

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
  SetVatQualificationChoiceMaker([](QWidget* parent) {
    auto* frame = new TVatQualificationFrame(parent);
    return TBookAccountChoice{frame, [frame] { return frame->GetQualification(); },
                              [frame](std::uint32_t code) { frame->SetQualification(code); }};
  });
  SetVatSalesTypeChoiceMaker([](QWidget* parent) {
    auto* frame = new TVatSalesTypeFrame(parent);
    return TBookAccountChoice{frame, [frame] { return frame->GetSalesType(); },
                              [frame](std::uint32_t code) { frame->SetSalesType(code); }};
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
  CreateDictionaryWindows();
  CreateBookingWindows();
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
TCustomerWnd* CustomerWnd() { return CustomerEditor; }
TCustomersPickWnd* CustomersPickWnd() { return CustomerPickList; }
TBookItemTemplateWnd* BookItemTemplateWnd() { return TemplateEditor; }
TBookItemTemplatesPickWnd* BookItemTemplatesPickWnd() { return TemplatePick; }
