/*
 * Lets the ledger's entry editors reach the VAT windows through hooks. Both dialogs are single
 * reused instances, so each hook loads its data before the dialog runs and takes the result or
 * detaches the data afterwards.
 */
#include "gui/records/VatWindows.h"

#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/LedgerHooks.h"
#include "gui/records/ProportionalTaxSettlementWnd.h"
#include "gui/records/VatItemsFrame.h"
#include "gui/records/VatMarkingsWnd.h"
#include "ledger/BookItem.h"

void CreateVatWindows()
{
  ProportionalTaxSettlementWnd();
  SpecialVatQualificationsWnd();
  TLedgerHooks& hooks = LedgerHooks();
  hooks.MakeVatItemsFrame = [](QWidget* parent, std::function<void()> beforeAdd) -> TObjectsFrame* {
    auto* frame = new TVatItemsFrame(parent);
    // Holds its own copy of beforeAdd, since the frame lives on after this call has returned.
    if (beforeAdd) frame->OnBeforeAdd = [beforeAdd](TObjectsFrame*) { beforeAdd(); };
    return frame;
  };
  hooks.EditSpecialVatMarks = [](TBaseForm&, std::uint32_t& marks) {
    TSpecialVatQualifications_v17Wnd& window = *SpecialVatQualificationsWnd();
    window.SetMarkings(static_cast<std::uint16_t>(marks));
    // When cancelled, the caller's marks stay untouched.
    if (RunModal(window) != mrOk) return false;
    marks = window.GetMarkings();
    return true;
  };
  hooks.RunProportionalSettlement = [](TBaseForm&, Zkdataspace::TBookItem& item) {
    TProportionalTaxSettlementWnd& window = *ProportionalTaxSettlementWnd();
    window.SetBookItem(&item);
    window.Init();
    const bool settled = RunModal(window) == mrOk;
    // The dialog outlives the entry, so it must not keep a pointer to it.
    window.SetBookItem(nullptr);
    return settled;
  };
}

TProportionalTaxSettlementWnd* ProportionalTaxSettlementWnd()
{
  static auto* window = new TProportionalTaxSettlementWnd();
  return window;
}

TSpecialVatQualifications_v17Wnd* SpecialVatQualificationsWnd()
{
  static auto* window = new TSpecialVatQualifications_v17Wnd();
  return window;
}
