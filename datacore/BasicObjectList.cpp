#include "datacore/BasicObjectList.h"

TBasicObjectList::TBasicObjectList(std::uint16_t itemTypeId, TBasicDataObject* parent, std::uint16_t linkColumn,
                                   std::uint32_t parentTypeColumn)
    : TBasicDataObject(itemTypeId, parent, linkColumn, false), ParentTypeColumn(parentTypeColumn) {
  Items.SetOwnsObjects(false);
}

void TBasicObjectList::RemoveSubObject(TBasicDataObject* object) {
  TBasicDataObject::RemoveSubObject(object);
  if (SubObjects.IndexOf(object) < 0) {
    Items.RemovePointer(object);
  }
}

TBasicObjectList::~TBasicObjectList() = default;

void TBasicObjectList::AddItem(TBasicDataObject* item) {
  if (item == nullptr || (item->TypeId != TypeId && TypeId != AnyType)) {
    return;
  }
  item->SetParent(this);
  Items.Add(item);
}
