#pragma once
// TItemsListBase<T, itemTypeId, queryId>: the object list whose items are of
// one business class T, created with the item type number itemTypeId and
// loaded through the predefined query queryId (0: none, the items live only in
// memory).
//
// Items are made whole (not bare) and owned by the list as sub-objects. The
// typed getters give null for a position past the end or an item of another
// class. Throws nothing of its own.
#include "datacore/BasicObjectList.h"

#include <cstdint>

template <class T, std::uint16_t ItemTypeId, std::uint16_t QueryId>
class TItemsListBase : public TBasicObjectList {
public:
  static constexpr std::uint16_t ItemType = ItemTypeId;
  static constexpr std::uint16_t QueryNumber = QueryId;

  TItemsListBase(TBasicDataObject* parent, std::uint16_t linkColumn, std::uint32_t parentTypeColumn)
      : TBasicObjectList(ItemTypeId, parent, linkColumn, parentTypeColumn) {}

  // The item at the position, deleted ones counted.
  T* GetItem(int index) const override { return dynamic_cast<T*>(TBasicObjectList::GetItem(index)); }
  // The item at the position among those not marked deleted.
  virtual T* GetActiveItem(int index) const {
    for (int i = 0; i < GetCount(); ++i) {
      TBasicDataObject* item = TBasicObjectList::GetItem(i);
      if (item != nullptr && !item->Deleted && index-- == 0) {
        return dynamic_cast<T*>(item);
      }
    }
    return nullptr;
  }
  // A new item appended to the list; the caller marks it inserted.
  virtual T* AddNewItem() {
    auto* item = new T(nullptr, 0, false);
    AddItem(item);
    return item;
  }
  // The first item with the object id (0: the first one never stored).
  virtual T* FindItemById(std::uint32_t id) const {
    for (int i = 0; i < GetCount(); ++i) {
      if (TBasicDataObject* item = TBasicObjectList::GetItem(i); item != nullptr && item->Id == id) {
        return dynamic_cast<T*>(item);
      }
    }
    return nullptr;
  }
};
