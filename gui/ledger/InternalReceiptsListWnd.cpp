#include "gui/ledger/InternalReceiptsListWnd.h"

#include "app/ClientCalls.h"
#include "app/ReceiptCalls.h"
#include "app/ReceiptCloning.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/xdi/XDI.h"
#include "gui/ledger/BookWindows.h"
#include "gui/ledger/ReceiptListFilters.h"
#include "gui/ledger/ReceiptTypeFrames.h"
#include "ledger/InternalReceipt.h"
#include "ledger/ZkObjectTypes.h"

#include <QLabel>

namespace {

constexpr std::int32_t InternalColAmount = 702;
constexpr std::int32_t ColTitle = 703;
// The title filter compares texts.
constexpr std::int32_t InternalTextFilter = 0;

TObjectListBaseWnd* InternalListVar = nullptr;

// The title filter with its label, on the window's filter panel. The panel
// is one line: the label stands left of the filter, in place of the filter's
// own description line.
TProductsFilterFrame* AddTitleFilter(TReceiptsListWndBase& window, QLabel*& label)
{
  auto* filter = new TProductsFilterFrame(&window);
  filter->setObjectName(QStringLiteral("TitleFilter"));
  filter->GetFilterWnd()->LDescription->hide();
  label = MakeComponent<QLabel>(&window, "LTitle");
  window.SelectResultFrame->AddFilter(ColTitle, InternalTextFilter, filter->GetFilterWnd(), 0);
  return filter;
}

}  // namespace

TReceiptFamily InternalReceiptFamily()
{
  TReceiptFamily family;
  family.ObjectType = Zkdataspace::ZkType::InternalReceipt;
  family.IdColumn = 721;
  family.QueryOfKind = [](std::uint32_t kind) -> std::uint32_t { return kind == 2 ? 34 : kind == 1 ? 35 : 31; };
  family.Proportions = {0.18, 0.12, 0.12, 0.34, 0.12, 0.12};
  family.DateRange = &ClientCalls::GetInternalReceiptsDateRange;
  family.Count = &ClientCalls::GetInternalReceiptCount;
  family.CaptionKey = [](std::uint32_t kind) {
    return kind == 1 ? "PurchaseCaption" : kind == 2 ? "SalesCaption" : "AllCaption";
  };
  family.NoHeaderFilterColumns = {TReceiptsListWndBase::ColIssueDate, ColTitle, InternalColAmount};
  family.NewReceipt = [](std::uint32_t kind) -> std::unique_ptr<Zkdataspace::TBasicDocument> {
    auto receipt = std::make_unique<Zkdataspace::TInternalReceipt>();
    receipt->DocumentData->DocumentType = kind;
    if (!ClientCalls::InitNewInternalReceipt(*receipt)) return nullptr;
    return receipt;
  };
  family.Clone = [](const Zkdataspace::TBasicDocument& source) -> std::unique_ptr<Zkdataspace::TBasicDocument> {
    const auto* internal = dynamic_cast<const Zkdataspace::TInternalReceipt*>(&source);
    if (internal == nullptr) return nullptr;
    auto receipt = std::make_unique<Zkdataspace::TInternalReceipt>();
    if (!ClientCalls::CloneInternalReceipt(*receipt, *internal)) return nullptr;
    return receipt;
  };
  family.Editor = &ClientCalls::InternalReceiptWnd;
  return family;
}

TInternalReceiptsListWnd::TInternalReceiptsListWnd(QWidget* parent)
  : TReceiptsListWndBase(parent, InternalReceiptFamily(), new TInternalReceiptTypeFilterFrame(), false,
                         "INTERNALRECEIPTSLISTWND")
{
  InternalReceiptTypeFilterFrame = static_cast<TInternalReceiptTypeFilterFrame*>(TypeFilter());
  TitleFilter = AddTitleFilter(*this, LTitle);
  AddPanelFilter(LTitle, TitleFilter);
  ANewPurchaseReceipt = AddNewCommand("ANewPurchaseReceipt", 1);
  ANewSalesReceipt = AddNewCommand("ANewSalesReceipt", 2);
  InitForm();
}

TInternalReceiptsPickWnd::TInternalReceiptsPickWnd(QWidget* parent)
  : TReceiptsListWndBase(parent, InternalReceiptFamily(), new TInternalReceiptTypeFilterFrame(), true,
                         "INTERNALRECEIPTSPICKWND")
{
  InternalReceiptTypeFilterFrame = static_cast<TInternalReceiptTypeFilterFrame*>(TypeFilter());
  TitleFilter = AddTitleFilter(*this, LTitle);
  AddPanelFilter(LTitle, TitleFilter);
  InitForm();
}

void ShowInternalReceiptsList()
{
  static const bool registered = [] {
    RegisterBookDependentList(&InternalListVar);
    return true;
  }();
  (void)registered;
  GetXDI().ShowForm(FormClassOf<TInternalReceiptsListWnd>(), &InternalListVar, 0);
}
