// The store's operations on whole object trees: a tree is kept flat, one
// stored copy per node; a parent holds the ids of its single sub-objects in
// link properties, and the items of a list hold their parent's id (and, where
// the list says so, its type number) in theirs.
#include "storage/DBStorageCore.h"

#include "datacore/BasicDataObject.h"
#include "storage/StorageErrors.h"
#include "storage/internal/StoredObjects.h"

#include <algorithm>
#include <memory>

namespace Dbstorage {

namespace {

// The id a single sub-object has by its parent's link property; 0 when the
// parent has no such property.
std::uint32_t LinkedId(const TBasicDataObject* parent, std::uint32_t linkColumn) {
  const TObjectProperty* link = parent->FindProperty(linkColumn);
  return link != nullptr ? UnsignedValueOf(*link) : 0;
}

void SetLinkValue(TBasicDataObject* object, std::uint32_t column, std::uint32_t value) {
  if (TObjectProperty* property = object->FindProperty(column)) {
    property->SetAsString(QString::number(value));
  }
}

}  // namespace

void TDBStorageCore::LinkListItem(const TBasicDataObject* list, TBasicDataObject* parent, TBasicDataObject* item) {
  const TObjectListLinks links = ListLinks(list);
  if (links.LinkColumn != 0) {
    SetLinkValue(item, links.LinkColumn, parent->Id);
  }
  if (links.ParentTypeColumn != 0) {
    SetLinkValue(item, links.ParentTypeColumn, parent->TypeId);
  }
}

void TDBStorageCore::RetrieveObject(TBasicDataObject* object) { RetrieveTree(object, 0); }

void TDBStorageCore::RetrieveObjectWithout(TBasicDataObject* object, std::uint32_t itemTypeId) {
  // Type 0 is no stored type: the whole tree is built.
  RetrieveTree(object, itemTypeId);
}

void TDBStorageCore::RetrieveTree(TBasicDataObject* object, std::uint32_t skippedItemType) {
  const TGlobalContainer* container = FindContainer(object->TypeId);
  const TBasicDataObject* stored = container != nullptr ? container->FindById(object->Id) : nullptr;
  if (stored == nullptr) {
    return;
  }
  const int count = std::min(object->GetPropertyCount(), stored->GetPropertyCount());
  for (int i = 0; i < count; ++i) {
    object->GetProperty(i)->Assign(*stored->GetProperty(i));
  }
  for (int i = 0; i < object->GetSubObjectCount(); ++i) {
    TBasicDataObject* sub = object->GetSubObject(i);
    if (IsObjectList(sub)) {
      RetrieveList(object, sub, skippedItemType);
    } else {
      sub->Id = LinkedId(object, sub->LinkColumn);
      RetrieveTree(sub, skippedItemType);
    }
  }
}

std::vector<const TBasicDataObject*> TDBStorageCore::FindStoredItems(const TBasicDataObject* parent,
                                                                     const TBasicDataObject* list) const {
  std::vector<const TBasicDataObject*> children;
  const TObjectListLinks links = ListLinks(list);
  const TGlobalContainer* items = FindContainer(list->TypeId);
  if (items == nullptr) {
    return children;
  }
  if (const TGlobalContainer::TIndex* index = items->FindIndexToRead(links.LinkColumn)) {
    const bool byParentType =
        links.ParentTypeColumn != 0 && items->FindIndexToRead(links.ParentTypeColumn) != nullptr;
    if (const TGlobalContainer::TIndex::TList* linked = index->List(parent->Id)) {
      children.reserve(linked->size());
      for (const TBasicDataObject* child : *linked) {
        // A child stands in the parent-type index under the value of its
        // parent-type property: testing the value is testing the index.
        if (!byParentType || LinkedId(child, links.ParentTypeColumn) == parent->TypeId) {
          children.push_back(child);
        }
      }
    }
    return children;
  }
  const std::unique_ptr<TBasicDataObject> probe(CreateStoredCopy(list->TypeId));
  const int position = probe != nullptr ? probe->IndexOfProperty(links.LinkColumn) : -1;
  if (position < 0) {
    return children;
  }
  for (int i = 0; i < items->GetCount(); ++i) {
    const TBasicDataObject* child = items->GetObject(i);
    const TObjectProperty* link = child->GetProperty(position);
    if (link != nullptr && UnsignedValueOf(*link) == parent->Id) {
      children.push_back(child);
    }
  }
  return children;
}

void TDBStorageCore::RetrieveList(TBasicDataObject* parent, TBasicDataObject* list, std::uint32_t skippedItemType) {
  ClearList(list);
  if (list->TypeId == skippedItemType) {
    return;
  }
  // The ids first: building an item changes nothing in the store, but the
  // walk must not depend on that.
  std::vector<std::uint32_t> children;
  for (const TBasicDataObject* child : FindStoredItems(parent, list)) {
    children.push_back(child->Id);
  }
  for (const std::uint32_t id : children) {
    TBasicDataObject* item = AddNewListItem(list);
    if (item == nullptr) {
      return;
    }
    item->Id = id;
    RetrieveTree(item, skippedItemType);
  }
}

void TDBStorageCore::SaveObjectTree(TBasicDataObject* object) {
  if (object->Referential) {
    return;
  }
  for (int i = 0; i < object->GetSubObjectCount(); ++i) {
    TBasicDataObject* sub = object->GetSubObject(i);
    if (!IsObjectList(sub)) {
      SaveObjectTree(sub);
      SetLinkValue(object, sub->LinkColumn, sub->Id);
    }
  }
  AddObject(object);
  for (int i = 0; i < object->GetSubObjectCount(); ++i) {
    TBasicDataObject* list = object->GetSubObject(i);
    if (!IsObjectList(list)) {
      continue;
    }
    for (int j = 0; j < ListCount(list); ++j) {
      TBasicDataObject* item = ListItem(list, j);
      LinkListItem(list, object, item);
      SaveObjectTree(item);
    }
  }
}

void TDBStorageCore::UpdateObject(TBasicDataObject* object) {
  if (object->Referential) {
    return;
  }
  UpdateStoredObject(object);
  for (int i = 0; i < object->GetSubObjectCount(); ++i) {
    TBasicDataObject* sub = object->GetSubObject(i);
    if (!IsObjectList(sub)) {
      sub->Id = LinkedId(object, sub->LinkColumn);
      UpdateObject(sub);
      continue;
    }
    for (int j = 0; j < ListCount(sub); ++j) {
      TBasicDataObject* item = ListItem(sub, j);
      if (item->Inserted) {
        LinkListItem(sub, object, item);
        SaveObjectTree(item);
      } else if (item->Deleted) {
        DeleteObjectById(item->TypeId, item->Id);
      } else if (item->Changed) {
        UpdateObject(item);
      }
    }
  }
}

std::unique_ptr<TBasicDataObject> TDBStorageCore::StoredTree(std::uint32_t typeId, std::uint32_t id) {
  const TGlobalContainer* container = RequireContainer(typeId);
  const TBasicDataObject* stored = container->FindById(id);
  if (stored == nullptr || stored->Referential) {
    return nullptr;
  }
  // The whole tree is found through a complete object of the type; when the
  // factory cannot make one, nothing is deleted rather than a part of it.
  std::unique_ptr<TBasicDataObject> tree(CreateCompleteObject(static_cast<std::uint16_t>(typeId)));
  if (tree == nullptr) {
    throw EStorageError(ErrorUnknownObjectType);
  }
  tree->Id = id;
  RetrieveObject(tree.get());
  return tree;
}

void TDBStorageCore::DeleteObject(std::uint32_t typeId, std::uint32_t id) {
  if (const std::unique_ptr<TBasicDataObject> tree = StoredTree(typeId, id)) {
    RemoveStoredTree(tree.get());
  }
}

void TDBStorageCore::DeleteObjects(std::uint32_t typeId, const std::vector<std::uint32_t>& ids) {
  for (const std::uint32_t id : ids) {
    DeleteObject(typeId, id);
  }
}

void TDBStorageCore::DeleteObjectById(std::uint32_t typeId, std::uint32_t id) { DeleteObject(typeId, id); }

void TDBStorageCore::RemoveStoredTree(TBasicDataObject* object) {
  if (object->Referential) {
    return;
  }
  for (int i = 0; i < object->GetSubObjectCount(); ++i) {
    TBasicDataObject* sub = object->GetSubObject(i);
    if (IsObjectList(sub)) {
      for (int j = 0; j < ListCount(sub); ++j) {
        RemoveStoredTree(ListItem(sub, j));
      }
    } else {
      RemoveStoredTree(sub);
    }
  }
  TGlobalContainer* container = RequireContainer(object->TypeId);
  if (TBasicDataObject* stored = container->FindById(object->Id)) {
    container->RemoveObject(stored);
  }
}

}  // namespace Dbstorage
