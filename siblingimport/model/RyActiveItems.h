#pragma once
// Walks over a typed list's active items (not marked deleted), in list order,
// and the way up from an item or a list to the document that holds it. The
// documents' records lists use them for their sums and tests.
#include "datacore/BasicDataObject.h"
#include "foundation/Currency.h"

namespace Rydataspace {

// The object the given number of owners up, as TDocument; null when there is
// none or it is not one.
template <class TDocument>
TDocument* OwnerAbove(const TBasicDataObject* object, int levels) {
  for (int i = 0; i < levels && object != nullptr; ++i) {
    object = object->Parent;
  }
  return dynamic_cast<TDocument*>(const_cast<TBasicDataObject*>(object));
}

// The exact sum of a value over the active items.
template <class TList, class TValueOf>
Currency SumActive(const TList& list, TValueOf valueOf) {
  Currency total;
  for (int i = 0, count = list.GetCount(); i < count; ++i) {
    const auto* item = list.GetItem(i);
    if (item != nullptr && !item->Deleted) {
      total += valueOf(*item);
    }
  }
  return total;
}

// Some active item passes the test.
template <class TList, class TTest>
bool AnyActive(const TList& list, TTest test) {
  for (int i = 0, count = list.GetCount(); i < count; ++i) {
    const auto* item = list.GetItem(i);
    if (item != nullptr && !item->Deleted && test(*item)) {
      return true;
    }
  }
  return false;
}

}  // namespace Rydataspace
