/*
 * Opens a receipt editor on a newly made receipt and returns the receipt's id, or 0 when there is
 * no editor, the set-up fails or the user does not confirm. Both New functions take their editor
 * from ShellHooks, set the document type, initialise the receipt and hand it to ShowReceiptWnd.
 * Changes made for one showing are undone by scope objects.
 */
#include "app/ReceiptCalls.h"

#include "app/ReceiptCloning.h"
#include "app/ShellHooks.h"
#include "foundation/BaseForm.h"
#include "gui/framework/edit/ObjectBaseWnd.h"
#include "gui/framework/windows/ModalRun.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/InternalReceipt.h"

#include <QPointer>


namespace ClientCalls {

namespace {

// Makes the editor a window of the popup parent for one showing.
class TPopupParent {
public:
  TPopupParent(TObjectBaseWndEx& editor, QWidget* popupParent)
    : FEditor(&editor)
  {
    if (popupParent == nullptr || popupParent == editor.parentWidget()) return;
    FPrevious = editor.parentWidget();
    FChanged = true;
    // The flags are passed again because setParent without them would turn the window into an
    // embedded child.
    editor.setParent(popupParent, editor.windowFlags() | Qt::Dialog);
  }
  ~TPopupParent()
  {
    // The editor may have been destroyed during the showing, for instance along with its popup
    // parent. A previous parent that is gone reads as null, which leaves the editor without a
    // parent.
    if (FChanged && FEditor) FEditor->setParent(FPrevious, FEditor->windowFlags() | Qt::Dialog);
  }
  TPopupParent(const TPopupParent&) = delete;
  TPopupParent& operator=(const TPopupParent&) = delete;

private:
  QPointer<TObjectBaseWndEx> FEditor;
  QPointer<QWidget> FPrevious;
  bool FChanged = false;
};

// Frees the update period again on every way out.
class TFixedPeriod {
public:
  explicit TFixedPeriod(bool fixed)
    : FFixed(fixed && ShellHooks().FixCostUpdatePeriod)
  {
    if (FFixed) ShellHooks().FixCostUpdatePeriod(true);
  }
  ~TFixedPeriod()
  {
    // The hook is tested again because it may have been cleared since the constructor ran.
    if (FFixed && ShellHooks().FixCostUpdatePeriod) ShellHooks().FixCostUpdatePeriod(false);
  }
  TFixedPeriod(const TFixedPeriod&) = delete;
  TFixedPeriod& operator=(const TFixedPeriod&) = delete;

private:
  bool FFixed;
};

}  // namespace

std::uint32_t ShowReceiptWnd(TBasicDataObject& receipt, TObjectBaseWndEx& editor, QWidget* popupParent)
{
  TPopupParent parent(editor, popupParent);
  // Declared after the parent change, so it ends first, before the editor goes back to its
  // previous parent.
  const TLentObject lent(editor, &receipt);
  editor.FObjectId = 0;
  editor.SetMode(3);
  const int result = RunModal(editor);
  // The id is read after the dialog closes, so it is the one the receipt has by then.
  return result == mrOk ? receipt.Id : 0;
}

std::uint32_t NewInternalReceipt(std::uint32_t documentType, QWidget* owner)
{
  TObjectBaseWndEx* editor = InternalReceiptWnd();
  if (editor == nullptr) return 0;
  Zkdataspace::TInternalReceipt receipt;
  if (receipt.DocumentData != nullptr) receipt.DocumentData->DocumentType = documentType;
  if (!InitNewInternalReceipt(receipt)) return 0;
  return ShowReceiptWnd(receipt, *editor, owner);
}

std::uint32_t NewCostUpdateReceipt(std::uint32_t documentType, QWidget* owner, int month, int year)
{
  TObjectBaseWndEx* editor = CostUpdateReceiptWnd();
  if (editor == nullptr) return 0;
  Zkdataspace::TCostUpdateReceipt receipt;
  if (receipt.DocumentData != nullptr) receipt.DocumentData->DocumentType = documentType;
  if (!InitNewCostUpdateReceipt(receipt, month, year)) return 0;
  // Needs both numbers: month 5 with year 0 leaves the period free. The object lives until the
  // editor has closed.
  TFixedPeriod fixed(month != 0 && year != 0);
  return ShowReceiptWnd(receipt, *editor, owner);
}

TObjectBaseWndEx* InternalReceiptWnd() { return ShellHooks().InternalReceiptWnd.Get(); }
TObjectBaseWndEx* CostUpdateReceiptWnd() { return ShellHooks().CostUpdateReceiptWnd.Get(); }

}  // namespace ClientCalls
