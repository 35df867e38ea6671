#include "gui/ledger/BookItemHooks.h"

namespace {

template <class THook>
THook& Installed()
{
  static THook hook;
  return hook;
}

}  // namespace

const TBookItemTemplateEdit& BookItemTemplateEdit() { return Installed<TBookItemTemplateEdit>(); }
void SetBookItemTemplateEdit(TBookItemTemplateEdit edit) { Installed<TBookItemTemplateEdit>() = std::move(edit); }

const TEquipmentItemEdit& EquipmentItemEdit() { return Installed<TEquipmentItemEdit>(); }
void SetEquipmentItemEdit(TEquipmentItemEdit edit) { Installed<TEquipmentItemEdit>() = std::move(edit); }

const TProportionalSettlementRun& ProportionalSettlementRun() { return Installed<TProportionalSettlementRun>(); }
void SetProportionalSettlementRun(TProportionalSettlementRun run) { Installed<TProportionalSettlementRun>() = std::move(run); }
