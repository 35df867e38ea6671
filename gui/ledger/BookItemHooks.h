#pragma once
// The windows the ledger entry editor opens that are made by later parts of
// the program: the entry template editor, the equipment item editor and the
// proportional settlement of a purchase. They are hooks of the ledger's set
// (LedgerHooks.h); the editor's button that needs one is disabled while it
// is not installed.
#include "gui/ledger/LedgerHooks.h"

const TBookItemTemplateEdit& BookItemTemplateEdit();
const TEquipmentItemEdit& EquipmentItemEdit();
const TProportionalSettlementRun& ProportionalSettlementRun();
