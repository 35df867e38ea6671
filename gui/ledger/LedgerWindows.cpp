#include "gui/ledger/LedgerWindows.h"

#include "app/ReceiptCalls.h"
#include "app/SeqNoTemplatesEditing.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/BookPropertiesWnd.h"
#include "gui/ledger/BookWindows.h"
#include "gui/ledger/BookWnd.h"
#include "gui/ledger/CostUpdateReceiptWnd.h"
#include "gui/ledger/CostUpdateReceiptsListWnd.h"
#include "gui/ledger/InternalReceiptWnd.h"
#include "gui/ledger/InternalReceiptsListWnd.h"
#include "gui/ledger/SeqNoTemplatesWnd.h"

namespace {

TBookPropertiesWnd* Properties = nullptr;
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
}

}  // namespace

void CreateLedgerWindows()
{
  if (Properties == nullptr) Properties = new TBookPropertiesWnd();
  if (BookWnd() == nullptr) SetBookWnd(new TBookWnd());
  SetBookPropertiesRun([](Zkdataspace::TBook& book) { return RunBookProperties(*Properties, book); });
  CreateReceiptWindows();
}

TBookPropertiesWnd* BookPropertiesWnd() { return Properties; }

TInternalReceiptWnd* InternalReceiptWnd() { return InternalEditor; }
TCostUpdateReceiptWnd* CostUpdateReceiptWnd() { return CostUpdateEditor; }
TInternalReceiptsPickWnd* InternalReceiptsPickWnd() { return InternalPick; }
TCostUpdateReceiptsPickWnd* CostUpdateReceiptsPickWnd() { return CostUpdatePick; }
