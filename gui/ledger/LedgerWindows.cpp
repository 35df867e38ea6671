#include "gui/ledger/LedgerWindows.h"

#include "app/BookAccountChoice.h"
#include "app/CompanySettings.h"
#include "app/MainCommands.h"
#include "app/ReceiptCalls.h"
#include "app/ShellHooks.h"
#include "app/ZK630KRV19.h"
#include "foundation/MySettings.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/AnnualBookReportWnd.h"
#include "gui/ledger/AnnualReportParamsWnd.h"
#include "gui/ledger/AnnualReportRun.h"
#include "gui/ledger/BookAccountFrame.h"
#include "gui/ledger/BookDepreciationWnd.h"
#include "gui/ledger/BookItemHooks.h"
#include "gui/ledger/BookItemTemplateWnd.h"
#include "gui/ledger/BookItemTemplatesListWnd.h"
#include "gui/ledger/BookItemWnd.h"
#include "gui/ledger/BookItemsBookings.h"
#include "gui/ledger/BookItemsFrameHooks.h"
#include "gui/ledger/BookPayrollWnd.h"
#include "gui/ledger/BookPropertiesWnd.h"
#include "gui/ledger/BookSummaryWnd.h"
#include "gui/ledger/BookWindows.h"
#include "gui/ledger/BookWnd.h"
#include "gui/ledger/BooksListWnd.h"
#include "gui/ledger/CostUpdateReceiptWnd.h"
#include "gui/ledger/CostUpdateReceiptsListWnd.h"
#include "gui/ledger/CustomerFrame.h"
#include "gui/ledger/CustomerWnd.h"
#include "gui/ledger/CustomersListWnd.h"
#include "gui/ledger/CustomersPickWnd.h"
#include "gui/ledger/InternalReceiptWnd.h"
#include "gui/ledger/InternalReceiptsListWnd.h"
#include "gui/ledger/SeqNoTemplatesWnd.h"
#include "gui/ledger/StockTakingTablesListWnd.h"
#include "gui/ledger/VatRecordFrames.h"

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
  TLedgerHooks& hooks = LedgerHooks();
  hooks.PickCustomer = [](std::uint32_t searchColumn, Zkdataspace::TCustomer& picked) {
    return CustomerPickList->Pick(searchColumn, picked);
  };
  hooks.EditBookItemTemplate = [](TBaseForm&, Zkdataspace::TBookItemTemplate& itemTemplate) {
    RunNewBookItemTemplate(*TemplateEditor, itemTemplate);
  };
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
  TShellHooks& shell = ShellHooks();
  shell.InternalReceiptWnd = InternalEditor;
  shell.CostUpdateReceiptWnd = CostUpdateEditor;
  shell.FixCostUpdatePeriod = [](bool fixed) {
    CostUpdateEditor->FUpdatePeriodFixed = fixed;
    CostUpdateEditor->UpdateControls();
  };
  shell.LoadSeqNoTemplates = [](const TSeqNoTemplates& templates) { SeqNoTemplatesWnd()->LoadTemplates(templates); };
  shell.ShowSeqNoTemplates = [] { return RunModal(*SeqNoTemplatesWnd()) == mrOk; };
  shell.StoreSeqNoTemplates = [](TSeqNoTemplates& templates) { SeqNoTemplatesWnd()->StoreTemplates(templates); };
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

// The main window's commands whose windows are the ledger's.
void InstallLedgerCommands()
{
  TMainCommands& commands = MainCommands();
  commands.ABooks = [](TZK630KRV19&) { ShowBooksList(); };
  commands.AAnnualReport = [](TZK630KRV19&) { RunAnnualReport(*ReportParams, *Report, nullptr); };
  const auto internal = [](std::uint32_t kind) {
    return [kind](TZK630KRV19& window) { ClientCalls::NewInternalReceipt(kind, &window); };
  };
  const auto costUpdate = [](std::uint32_t kind) {
    return [kind](TZK630KRV19& window) { ClientCalls::NewCostUpdateReceipt(kind, &window, 0, 0); };
  };
  commands.ANewInternalPurchaseReceipt = internal(1);
  commands.ANewInternalSalesReceipt = internal(2);
  commands.AInternalReceiptsList = [](TZK630KRV19&) { ShowInternalReceiptsList(); };
  commands.ANewCostDecreaseReceipt24d = costUpdate(3);
  commands.ANewCostIncreaseReceipt24d = costUpdate(4);
  commands.ANewCostDecreaseReceipt22p = costUpdate(5);
  commands.ACostUpdateReceiptsList = [](TZK630KRV19&) { ShowCostUpdateReceiptsList(); };
  commands.ACustomers = [](TZK630KRV19&) { ShowCustomersList(); };
  commands.ABookItemTemplates = [](TZK630KRV19&) { ShowBookItemTemplatesList(); };
}

}  // namespace

void InstallBookAccountChoice()
{
  TShellHooks& shell = ShellHooks();
  shell.BookAccountChoice = [](QWidget* parent) {
    auto* frame = new TBookAccountFrame(parent);
    return TBookAccountChoice{frame, [frame] { return frame->GetBookAccount(); },
                              [frame](std::uint32_t account) { frame->SetBookAccount(account); }};
  };
  shell.VatQualificationChoice = [](QWidget* parent) {
    auto* frame = new TVatQualificationFrame(parent);
    return TBookAccountChoice{frame, [frame] { return frame->GetQualification(); },
                              [frame](std::uint32_t code) { frame->SetQualification(code); }};
  };
  shell.VatSalesTypeChoice = [](QWidget* parent) {
    auto* frame = new TVatSalesTypeFrame(parent);
    return TBookAccountChoice{frame, [frame] { return frame->GetSalesType(); },
                              [frame](std::uint32_t code) { frame->SetSalesType(code); }};
  };
}

void CreateLedgerWindows()
{
  if (Properties == nullptr) Properties = new TBookPropertiesWnd();
  if (ItemEditor == nullptr) ItemEditor = new TBookItemWnd();
  if (Summary == nullptr) Summary = new TBookSummaryWnd();
  if (StockTakings == nullptr) StockTakings = new TStockTakingTablesListWnd();
  if (ReportParams == nullptr) ReportParams = new TAnnualReportParamsWnd();
  if (Report == nullptr) Report = new TAnnualBookReportWnd();
  TLedgerHooks& hooks = LedgerHooks();
  if (hooks.BookWnd.Get() == nullptr) hooks.BookWnd = new TBookWnd();
  hooks.RunBookProperties = [](Zkdataspace::TBook& book) { return RunBookProperties(*Properties, book); };
  BookItemsFrameHooks().EditItem = [](Zkdataspace::TBookItem& item, QWidget*) { return RunBookItem(*ItemEditor, item); };
  hooks.CompanyFromSettings = [](Zkdataspace::TCompany& company) {
    ClientCalls::SettingsToCompany(*Settings(), company);
  };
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

void InstallLedgerWindows()
{
  CreateLedgerWindows();
  InstallLedgerCommands();
}
