#include "ledger/ItemLists.h"

namespace Zkdataspace {

void DiscardInsertedItems(TBasicObjectList& list) {
  for (int i = list.GetCount() - 1; i >= 0; --i) {
    TBasicDataObject* item = list.GetItem(i);
    if (item == nullptr) {
      continue;
    }
    if (item->Inserted || item->Id == 0) {
      delete item;  // leaves the list's sub-objects and items on its own
    } else {
      item->Deleted = true;
    }
  }
}

}  // namespace Zkdataspace
