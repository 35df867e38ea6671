#pragma once
// The windows the ledger entry editor opens that are made by later parts of
// the program: the entry template editor, the equipment item editor and the
// proportional settlement of a purchase. Whoever makes such a window
// installs its hook at start-up; the editor's button that needs a hook is
// disabled while none is installed. Each hook shows its window modally with
// the given window as its popup parent and clears that again on every way
// out.
#include <functional>

class TBaseForm;

namespace Zkdataspace {
class TBookItem;
class TBookItemTemplate;
class TEquipmentRecordItem;
}  // namespace Zkdataspace

// Edits a new template (no id, mode 3) made from an entry; the template
// editor stores it when the user confirms.
using TBookItemTemplateEdit = std::function<void(TBaseForm& popupParent, Zkdataspace::TBookItemTemplate& itemTemplate)>;
const TBookItemTemplateEdit& BookItemTemplateEdit();
void SetBookItemTemplateEdit(TBookItemTemplateEdit edit);

// Edits a new item of the equipment record; true when the user confirmed.
using TEquipmentItemEdit = std::function<bool(TBaseForm& popupParent, Zkdataspace::TEquipmentRecordItem& item)>;
const TEquipmentItemEdit& EquipmentItemEdit();
void SetEquipmentItemEdit(TEquipmentItemEdit edit);

// Settles a purchase entry proportionally; on true the window has changed
// the entry's amount and its VAT record.
using TProportionalSettlementRun = std::function<bool(TBaseForm& popupParent, Zkdataspace::TBookItem& item)>;
const TProportionalSettlementRun& ProportionalSettlementRun();
void SetProportionalSettlementRun(TProportionalSettlementRun run);
