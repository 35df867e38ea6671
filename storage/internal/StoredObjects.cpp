/*
 * Puts the object factory and the object list class behind plain functions on TBasicDataObject.
 * Lists are recognised at run time by dynamic_cast, so null or an object of another kind gives an
 * empty answer (no links, count 0, null item) instead of an error.
 */
#include "storage/internal/StoredObjects.h"

#include "datacore/BasicObjectList.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/IntegerProperties.h"
#include "foundation/NumberParsing.h"

#include <memory>

namespace Dbstorage {

namespace {

const TBasicObjectList* AsList(const TBasicDataObject* object) {
  return dynamic_cast<const TBasicObjectList*>(object);
}

}  // namespace

TBasicDataObject* CreateStoredCopy(std::uint16_t typeId) {
  // The factory's flag asks for an object without owned sub-objects and
  // lists. The store updates and deletes its copies, so a copy never keeps
  // the referential mark, whatever the factory sets.
  TBasicDataObject* copy = CreateDataObject(typeId, true);
  if (copy != nullptr) {
    copy->Referential = false;
  }
  return copy;
}

TBasicDataObject* CreateCompleteObject(std::uint16_t typeId) { return CreateDataObject(typeId, false); }

std::uint32_t UnsignedValueOf(const TObjectProperty& property) {
  if (const auto* value = dynamic_cast<const TUnsignedIntegerProperty*>(&property)) {
    return *value;
  }
  return static_cast<std::uint32_t>(SafeStrToInt(property.AsString()));
}

bool IsObjectList(const TBasicDataObject* object) { return AsList(object) != nullptr; }

TObjectListLinks ListLinks(const TBasicDataObject* list) {
  const TBasicObjectList* items = AsList(list);
  return items != nullptr ? TObjectListLinks{items->LinkColumn, items->ParentTypeColumn} : TObjectListLinks{};
}

int ListCount(const TBasicDataObject* list) {
  const TBasicObjectList* items = AsList(list);
  return items != nullptr ? items->GetCount() : 0;
}

TBasicDataObject* ListItem(const TBasicDataObject* list, int index) {
  const TBasicObjectList* items = AsList(list);
  return items != nullptr ? items->GetItem(index) : nullptr;
}

void ClearList(TBasicDataObject* list) {
  if (auto* items = dynamic_cast<TBasicObjectList*>(list)) {
    items->Items.Clear();
  }
}

TBasicDataObject* AddNewListItem(TBasicDataObject* list) {
  auto* items = dynamic_cast<TBasicObjectList*>(list);
  if (items == nullptr) {
    return nullptr;
  }
  // The smart pointer holds the new item until the list is seen to have taken it, so an item the
  // list does not take is destroyed on return.
  std::unique_ptr<TBasicDataObject> item(CreateCompleteObject(items->TypeId));
  if (item == nullptr) {
    return nullptr;
  }
  // The count tells whether AddItem took the item: going from 2 to 3 releases the pointer and
  // returns it, while staying at 2 leaves the item to be destroyed and gives the caller null.
  const int before = items->GetCount();
  items->AddItem(item.get());
  return items->GetCount() > before ? item.release() : nullptr;
}

}  // namespace Dbstorage
