#pragma once
// Walks and edits of the ledger's item lists that the month and year lists
// share: the active items (not marked deleted) in list order, the first of
// them that matches, dropping the items never stored, and the twelve new
// months that a month list starts with.
//
// The list owns its items as sub-objects; an item dropped here is destroyed.
// Nothing here throws.
#include "datacore/BasicObjectList.h"
#include "datacore/ItemsListBase.h"

#include <cstdint>
#include <vector>

namespace Zkdataspace {

// The items of class T not marked deleted, in list order.
template <class T>
std::vector<T*> ActiveItems(const TBasicObjectList& list) {
  std::vector<T*> result;
  result.reserve(static_cast<std::size_t>(list.GetCount()));
  // The list's own accessor: a typed list's would cast each item twice.
  for (int i = 0; i < list.GetCount(); ++i) {
    auto* item = ItemAs<T>(list.TBasicObjectList::GetItem(i));
    if (item != nullptr && !item->Deleted) {
      result.push_back(item);
    }
  }
  return result;
}

// The first active item of class T whose number property equals number.
template <class T, class NumberProperty>
T* FindActiveByNumber(const TBasicObjectList& list, NumberProperty T::*property, std::uint32_t number) {
  // Walked in place and left at the first match: the settlement asks for a
  // taxpayer's months many times over.
  for (int i = 0; i < list.GetCount(); ++i) {
    auto* item = ItemAs<T>(list.TBasicObjectList::GetItem(i));
    if (item != nullptr && !item->Deleted && static_cast<std::uint32_t>(item->*property) == number) {
      return item;
    }
  }
  return nullptr;
}

// The active item of class T with the highest non-zero number property; the
// first of equal ones; null when none has a number.
template <class T, class NumberProperty>
T* FindActiveWithHighestNumber(const TBasicObjectList& list, NumberProperty T::*property) {
  T* highest = nullptr;
  for (T* item : ActiveItems<T>(list)) {
    const auto number = static_cast<std::uint32_t>(item->*property);
    if (number != 0u && (highest == nullptr || number > static_cast<std::uint32_t>(highest->*property))) {
      highest = item;
    }
  }
  return highest;
}

// Items never stored (marked inserted, or without an object id, as the copies
// made as new are) are taken out and destroyed. Every other item is marked
// deleted, so that saving removes it from storage.
void DiscardInsertedItems(TBasicObjectList& list);

// Discards the list's items, then appends twelve new items of class T marked
// inserted, with the number property set to 1 .. 12.
template <class T, class NumberProperty>
void CreateTwelveMonths(TBasicObjectList& list, NumberProperty T::*property) {
  DiscardInsertedItems(list);
  for (std::uint32_t month = 1; month <= 12; ++month) {
    auto* item = new T(nullptr, 0, false);
    list.AddItem(item);
    item->Inserted = true;
    item->*property = month;
  }
}

}  // namespace Zkdataspace
