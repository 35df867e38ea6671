#pragma once
// TItemsListBase<T, ItemTypeId, QueryId>: the typed item list of the data
// models, one instance per item class (the entries of a month, the months of
// a book, a customer's assistants).
//
// It is a TBasicObjectList of item type ItemTypeId whose query runs the
// store's predefined query QueryId (0: no query; the items exist only in
// memory), and it adds typed forms of the item accessors: each calls the
// list's operation of the same role and yields its result as a T, or null
// when that is null or not a T.
//
// Ownership and errors as TBasicObjectList.
#include "datacore/BasicObjectList.h"

#include <cstdint>
#include <typeinfo>

// The item as a T, or null when it is null or not a T. An item of exactly
// class T, as nearly every item of a typed list is, is told by its type alone,
// without walking the class tree as a dynamic_cast does (lists of thousands
// of items are walked item by item for every total).
template <class T>
T* ItemAs(TBasicDataObject* item) {
  if (item != nullptr && typeid(*item) == typeid(T)) {
    return static_cast<T*>(item);
  }
  return dynamic_cast<T*>(item);
}

template <class T, std::uint16_t ItemTypeId, std::uint32_t QueryId>
class TItemsListBase : public TBasicObjectList {
public:
  // With a parent and a link column other than 0 the list becomes the
  // parent's sub-object.
  TItemsListBase(TBasicDataObject* parent, std::uint16_t linkColumn, std::uint32_t parentTypeColumn = 0)
      : TBasicObjectList(ItemTypeId, parent, linkColumn, parentTypeColumn) {
    Query->SetQueryId(QueryId);
  }
  ~TItemsListBase() override = default;

  T* GetItem(int index) const override { return As(TBasicObjectList::GetItem(index)); }
  T* GetActiveItem(int n) const override { return As(TBasicObjectList::GetActiveItem(n)); }
  T* AddNewItem() override { return As(TBasicObjectList::AddNewItem()); }
  T* AddNewItemWithUndo() override { return As(TBasicObjectList::AddNewItemWithUndo()); }
  T* AddNewItemUndoStep(std::int32_t tag) override { return As(TBasicObjectList::AddNewItemUndoStep(tag)); }
  T* InsertNewItem(unsigned index) override { return As(TBasicObjectList::InsertNewItem(index)); }
  T* InsertNewItemWithUndo(unsigned index) override { return As(TBasicObjectList::InsertNewItemWithUndo(index)); }
  T* InsertNewItemUndoStep(std::int32_t tag, unsigned index) override {
    return As(TBasicObjectList::InsertNewItemUndoStep(tag, index));
  }
  T* FindItemById(std::uint32_t id) const override { return As(TBasicObjectList::FindItemById(id)); }

private:
  static T* As(TBasicDataObject* item) { return ItemAs<T>(item); }
};
