/*
 * Returns references into the shared hook set, so callers test the hook itself before calling it.
 */
#include "gui/ledger/BookItemHooks.h"

const TBookItemTemplateEdit& BookItemTemplateEdit() { return LedgerHooks().EditBookItemTemplate; }
const TEquipmentItemEdit& EquipmentItemEdit() { return LedgerHooks().EditEquipmentItem; }
const TProportionalSettlementRun& ProportionalSettlementRun() { return LedgerHooks().RunProportionalSettlement; }
