#pragma once
// Opening a new receipt in its editor: the shared road of the main window's
// new-receipt commands, the ledger's entries and the receipt lists. The
// editors themselves are ledger windows, made above the shell, which install
// them in the shell's hook set (app/ShellHooks.h). Until then nothing is
// shown and every call answers 0.
//
// Every editor is shown through the framework's modal run (RunModal), so a
// test can script it. Store errors of the editor pass to the caller.
#include <cstdint>

class QWidget;
class TBasicDataObject;
class TObjectBaseWndEx;

namespace ClientCalls {

// Hands the receipt to the editor as its external object (window object id
// 0, mode 3) and shows it modally, as a child of `popupParent` when one is
// given (and of nothing again afterwards, also after an error). The
// receipt's id when the editor ends with OK (it stored the receipt), else 0.
std::uint32_t ShowReceiptWnd(TBasicDataObject& receipt, TObjectBaseWndEx& editor, QWidget* popupParent);

// A new internal receipt of the kind (1 purchase, 2 sales) in the internal
// receipt editor; its id, or 0 when it was not stored.
std::uint32_t NewInternalReceipt(std::uint32_t documentType, QWidget* owner);

// A new cost-update receipt of the kind (3 decrease art. 24d, 4 increase
// art. 24d, 5 decrease art. 22p). A month and a year (both not 0) make it a
// receipt of that month, whose update period the editor then keeps fixed;
// a month that makes no date shows nothing. Its id, or 0.
std::uint32_t NewCostUpdateReceipt(std::uint32_t documentType, QWidget* owner, int month, int year);

// The installed editors (ShellHooks); null before.
TObjectBaseWndEx* InternalReceiptWnd();
TObjectBaseWndEx* CostUpdateReceiptWnd();

}  // namespace ClientCalls
