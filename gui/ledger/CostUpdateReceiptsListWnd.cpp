/*
 * Supplies the shared receipts list with all that is particular to cost-update receipts: queries,
 * columns, captions, and how a receipt is made, cloned and edited. CostUpdateReceiptFamily gathers
 * these into one record, and the list window and the pick window both hand it to their common base
 * class. They differ in the flag and text section they pass and in the new-receipt commands, which
 * only the list window adds.
 */
#include "gui/ledger/CostUpdateReceiptsListWnd.h"

#include "app/ClientCalls.h"
#include "app/ReceiptCalls.h"
#include "app/ReceiptCloning.h"
#include "gui/framework/xdi/XDI.h"
#include "gui/ledger/BookWindows.h"
#include "gui/ledger/ReceiptTypeFrames.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/ZkObjectTypes.h"

namespace {

constexpr std::int32_t CostUpdateColAmount = 1074;
constexpr std::uint32_t IncreaseKind24d = 4;

TObjectListBaseWnd* CostUpdateListVar = nullptr;

}  // namespace

TReceiptFamily CostUpdateReceiptFamily()
{
  TReceiptFamily family;
  family.ObjectType = Zkdataspace::ZkType::CostUpdateReceipt;
  family.IdColumn = 1091;
  // Kind 0 stands for all receipts and gives query 45, kind 4 gives 46, and the decreases, kinds 3
  // and 5, share 47. CaptionKey below splits the kinds the same way, so a new kind needs a look at
  // both.
  family.QueryOfKind = [](std::uint32_t kind) -> std::uint32_t {
    return kind == 0 ? 45 : kind == IncreaseKind24d ? 46 : 47;
  };
  family.Proportions = {0.19, 0.13, 0.13, 0.29, 0.13, 0.13};
  family.DateRange = &ClientCalls::GetCostUpdateReceiptsDateRange;
  family.Count = &ClientCalls::GetCostUpdateReceiptCount;
  family.CaptionKey = [](std::uint32_t kind) {
    return kind == 0 ? "AllCaption" : kind == IncreaseKind24d ? "CostIncreaseCaption" : "CostDecreaseCaption";
  };
  family.NoHeaderFilterColumns = {TReceiptsListWndBase::ColIssueDate, CostUpdateColAmount};
  family.NewReceipt = [](std::uint32_t kind) -> std::unique_ptr<Zkdataspace::TBasicDocument> {
    auto receipt = std::make_unique<Zkdataspace::TCostUpdateReceipt>();
    // Set before the initialisation, which gets the receipt with its kind already in place. A
    // failed initialisation gives null, and the unfinished receipt is freed.
    receipt->DocumentData->DocumentType = kind;
    if (!ClientCalls::InitNewCostUpdateReceipt(*receipt, 0, 0)) return nullptr;
    return receipt;
  };
  family.Clone = [](const Zkdataspace::TBasicDocument& source) -> std::unique_ptr<Zkdataspace::TBasicDocument> {
    // The shared list passes the base type; a document of another family gives null instead of a
    // clone.
    const auto* costUpdate = dynamic_cast<const Zkdataspace::TCostUpdateReceipt*>(&source);
    if (costUpdate == nullptr) return nullptr;
    auto receipt = std::make_unique<Zkdataspace::TCostUpdateReceipt>();
    if (!ClientCalls::CloneCostUpdateReceipt(*receipt, *costUpdate)) return nullptr;
    return receipt;
  };
  family.Editor = &ClientCalls::CostUpdateReceiptWnd;
  return family;
}

TCostUpdateReceiptsListWnd::TCostUpdateReceiptsListWnd(QWidget* parent)
  : TReceiptsListWndBase(parent, CostUpdateReceiptFamily(), new TCostUpdateReceiptTypeFilterFrame(), false,
                         "COSTUPDATERECEIPTSLISTWND")
{
  // The cast holds because the filter frame given to the base class above is of this very type;
  // changing one means changing the other.
  CostUpdateReceiptTypeFilterFrame = static_cast<TCostUpdateReceiptTypeFilterFrame*>(TypeFilter());
  ANewCostDecrease22p = AddNewCommand("ANewCostDecrease22p", 5);
  ANewCostDecrease24d = AddNewCommand("ANewCostDecrease24d", 3);
  ANewCostIncrease24d = AddNewCommand("ANewCostIncrease24d", 4);
  InitForm();
}

TCostUpdateReceiptsPickWnd::TCostUpdateReceiptsPickWnd(QWidget* parent)
  : TReceiptsListWndBase(parent, CostUpdateReceiptFamily(), new TCostUpdateReceiptTypeFilterFrame(), true,
                         "COSTUPDATERECEIPTSPICKWND")
{
  TypeFrame = static_cast<TCostUpdateReceiptTypeFilterFrame*>(TypeFilter());
  TypeFrame->setObjectName(QStringLiteral("TypeFrame"));
  InitForm();
}

void ShowCostUpdateReceiptsList()
{
  // Runs once per program run, however often the list is shown. What is registered is the
  // variable's address, so one registration serves each window later kept in it.
  static const bool registered = [] {
    RegisterBookDependentList(&CostUpdateListVar);
    return true;
  }();
  (void)registered;
  GetXDI().ShowForm(FormClassOf<TCostUpdateReceiptsListWnd>(), &CostUpdateListVar, 0);
}
