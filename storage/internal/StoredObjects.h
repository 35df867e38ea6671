#pragma once
// What the store needs of business objects beyond their public fields: how
// its copies are made, the unsigned value of a link property, and the links
// and items of an object list. Used by this folder only.
#include <cstdint>

class TBasicDataObject;
class TObjectProperty;

namespace Dbstorage {

// A bare copy of the type (made without sub-objects and item lists), never
// referential, owned by the caller; null when the factory cannot make it.
TBasicDataObject* CreateStoredCopy(std::uint16_t typeId);
// A complete object of the type, with its sub-objects and lists, or null.
TBasicDataObject* CreateCompleteObject(std::uint16_t typeId);

// The property's value as an id: an unsigned property's value, any other
// kind's text read leniently.
std::uint32_t UnsignedValueOf(const TObjectProperty& property);

// An object list's links: the items' property that holds the parent's id and
// the one that holds its type number (0: none).
struct TObjectListLinks {
  std::uint32_t LinkColumn = 0;
  std::uint32_t ParentTypeColumn = 0;
};

bool IsObjectList(const TBasicDataObject* object);
// For an object that IsObjectList.
TObjectListLinks ListLinks(const TBasicDataObject* list);
int ListCount(const TBasicDataObject* list);
TBasicDataObject* ListItem(const TBasicDataObject* list, int index);
// Empties the list's item order.
void ClearList(TBasicDataObject* list);
// A new complete item of the list's type appended to the list, or null when
// the factory cannot make one.
TBasicDataObject* AddNewListItem(TBasicDataObject* list);

}  // namespace Dbstorage
