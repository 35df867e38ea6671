/*
 * Keeps trees of business objects consistent: who stands in whose sub-object list, which columns a
 * copy may take, and which values are links between objects. FInParentList ties the tree together:
 * adding and removing sub-objects maintain it, and the destructor relies on it to decide whether
 * Parent may be touched. The copy operations check the type number, treat sub-objects pair by
 * pair, and end in CopyValues, which asks TakesColumn and CounterpartOf about every property. Link
 * columns are derived from the present tree rather than stored, so their answers change as
 * sub-objects come and go.
 */
#include "datacore/BasicDataObject.h"

#include "datacore/BasicObjectList.h"
#include "datacore/DataObjectFactory.h"

#include <array>

namespace {

// The most properties an object of each type number has declared so far.
std::array<std::uint16_t, 0x10000>& DeclaredCounts() {
  static std::array<std::uint16_t, 0x10000> counts{};
  return counts;
}

// A null argument gives null, so callers can pass Parent without testing it first.
const TBasicObjectList* AsObjectList(const TBasicDataObject* object) {
  return dynamic_cast<const TBasicObjectList*>(object);
}

}  // namespace

TBasicDataObject::TBasicDataObject(std::uint16_t typeId, TBasicDataObject* parent, std::uint32_t linkColumn,
                                   bool referential, bool bare)
    : Parent(parent), TypeId(typeId), Referential(referential), Bare(bare) {
  // Properties are data members of the derived object; a list that owned them would delete memory
  // it never allocated.
  Properties.SetOwnsObjects(false);
  if (parent != nullptr && linkColumn != 0) {
    // Parent is already set by the initializer list, which AddSubObject needs: it marks the object
    // as listed only when the object's Parent is the list's owner.
    parent->AddSubObject(this);
    LinkColumn = static_cast<std::uint16_t>(linkColumn);
  }
}

TBasicDataObject::~TBasicDataObject() {
  if (FInParentList) {
    Parent->RemoveSubObject(this);
  }
  // The sub-objects die with this object and need not take themselves out.
  for (int i = 0; i < SubObjects.Count(); ++i) {
    // SubObjects is destroyed after this body, and a sub-object still marked as listed would then
    // search a list that is being torn down. One whose Parent is another object keeps its mark,
    // because that mark concerns the other parent's list.
    if (TBasicDataObject* object = SubObjects.At(i); object != nullptr && object->Parent == this) {
      object->FInParentList = false;
    }
  }
}

void TBasicDataObject::SetParent(TBasicDataObject* parent) {
  // This also holds for an object built with link column 0: setting the same parent again does not
  // put it into the list.
  if (parent == Parent) {
    return;
  }
  // Must run before Parent changes, since RemoveSubObject clears the mark only while Parent still
  // names the list's owner.
  if (FInParentList) {
    Parent->RemoveSubObject(this);
  }
  Parent = parent;
  if (parent != nullptr) {
    parent->AddSubObject(this);
  }
}

void TBasicDataObject::AddSubObject(TBasicDataObject* object) {
  SubObjects.Add(object);
  if (object != nullptr && object->Parent == this) {
    object->FInParentList = true;
  }
}

void TBasicDataObject::RemoveSubObject(TBasicDataObject* object) {
  // The same pointer may stand in the list twice. Removing one of two entries leaves the mark set,
  // so the destructor still takes the object out.
  if (SubObjects.RemovePointer(object) && object->Parent == this && SubObjects.IndexOf(object) < 0) {
    object->FInParentList = false;
  }
}

void TBasicDataObject::SetStoreColumns(TSmartColsRange columns) {
  StoreColumns.Assign(columns);
  for (int i = 0; i < SubObjects.Count(); ++i) {
    if (!SubObjects.At(i)->Referential) {
      SubObjects.At(i)->SetStoreColumns(columns);
    }
  }
}

TSmartColsRange TBasicDataObject::GetStoreColumns() const {
  TSmartColsRange columns(StoreColumns);
  for (int i = 0; i < SubObjects.Count(); ++i) {
    // The columns of an object list describe its items, not this record, so they stay out of the
    // union. With own columns 1 and 2 and a plain sub-object storing 5, the result is 1, 2 and 5.
    if (AsObjectList(SubObjects.At(i)) == nullptr) {
      columns.Union(SubObjects.At(i)->GetStoreColumns());
    }
  }
  return columns;
}

void TBasicDataObject::SetStoreExclusions(TSmartColsRange columns) {
  StoreExclusions.Assign(columns);
  for (int i = 0; i < SubObjects.Count(); ++i) {
    SubObjects.At(i)->SetStoreExclusions(columns);
  }
}

void TBasicDataObject::SetRetrieveColumns(TRetrieveColsRange columns) {
  RetrieveColumns.Assign(columns);
  for (int i = 0; i < SubObjects.Count(); ++i) {
    SubObjects.At(i)->SetRetrieveColumns(columns);
  }
}

void TBasicDataObject::SetRetrieveExclusions(TSmartColsRange columns) {
  RetrieveExclusions.Assign(columns);
  for (int i = 0; i < SubObjects.Count(); ++i) {
    SubObjects.At(i)->SetRetrieveExclusions(columns);
  }
}

bool TBasicDataObject::Assign(const TBasicDataObject* source, bool onlyStoreColumns) {
  if (source == nullptr || source->TypeId != TypeId) {
    return false;
  }
  Id = source->Id;
  Inserted = source->Inserted;
  Deleted = source->Deleted;
  StoreColumns.Assign(source->StoreColumns);
  StoreExclusions.Assign(source->StoreExclusions);
  RetrieveColumns.Assign(source->RetrieveColumns);
  RetrieveExclusions.Assign(source->RetrieveExclusions);
  ReadOnly = source->ReadOnly;
  Referential = source->Referential;
  // With different counts the sub-objects are left as they are and the result can still be true. A
  // pair of different types is likewise skipped, its false result being ignored.
  if (SameSubObjectCount(source)) {
    for (int i = 0; i < SubObjects.Count(); ++i) {
      SubObjects.At(i)->Assign(source->SubObjects.At(i), onlyStoreColumns);
    }
  }
  return CopyValues(source, onlyStoreColumns, true);
}

bool TBasicDataObject::CopyValues(const TBasicDataObject* source, bool onlyStoreColumns, bool includeLinks) {
  if (source == nullptr || source->TypeId != TypeId) {
    return false;
  }
  for (int i = 0; i < Properties.Count(); ++i) {
    TObjectProperty* property = Properties.At(i);
    // A property without a counterpart in the source keeps its present value.
    const TObjectProperty* counterpart = CounterpartOf(source, i);
    if (counterpart != nullptr && TakesColumn(source, property, onlyStoreColumns, includeLinks)) {
      property->Assign(*counterpart);
    }
  }
  if (SameSubObjectCount(source)) {
    for (int i = 0; i < SubObjects.Count(); ++i) {
      SubObjects.At(i)->CopyValues(source->SubObjects.At(i), onlyStoreColumns, includeLinks);
    }
  }
  return true;
}

bool TBasicDataObject::AssignAsNew(const TBasicDataObject* source, bool onlyStoreColumns) {
  if (source == nullptr || source->TypeId != TypeId) {
    return false;
  }
  // Sub-objects get id 0 too, through the loop below, but the link properties take the source's
  // ids because CopyValues runs with links included. A referential link therefore still names its
  // stored object, while Insert overwrites the others with new ids.
  Id = 0;
  Inserted = false;
  Deleted = false;
  StoreColumns.Reset();
  StoreExclusions.Reset();
  RetrieveColumns.Clear();
  RetrieveExclusions.Reset();
  ReadOnly = false;
  Referential = source->Referential;
  if (SameSubObjectCount(source)) {
    for (int i = 0; i < SubObjects.Count(); ++i) {
      SubObjects.At(i)->AssignAsNew(source->SubObjects.At(i), onlyStoreColumns);
    }
  }
  return CopyValues(source, onlyStoreColumns, true);
}

bool TBasicDataObject::AssignValues(const TBasicDataObject* source, bool onlyStoreColumns) {
  if (source == nullptr || source->TypeId != TypeId) {
    return false;
  }
  if (SameSubObjectCount(source)) {
    for (int i = 0; i < SubObjects.Count(); ++i) {
      // Goes through the virtual method so that a sub-object's own override takes part; CopyValues
      // below then walks the same sub-objects again, also without links.
      SubObjects.At(i)->AssignValues(source->SubObjects.At(i), onlyStoreColumns);
    }
  }
  return CopyValues(source, onlyStoreColumns, false);
}

TBasicDataObject* TBasicDataObject::Clone() const {
  TBasicDataObject* clone = CreateDataObject(TypeId, false);
  if (clone != nullptr) {
    // Assign as defined here creates no sub-objects; it fills those the factory made, provided
    // both sides have as many.
    clone->Assign(this, false);
  }
  return clone;
}

bool TBasicDataObject::IsLinkColumn(unsigned columnId) const {
  for (int i = 0; i < SubObjects.Count(); ++i) {
    const TBasicDataObject* object = SubObjects.At(i);
    // A list's LinkColumn names a column of its items, not of this object. A plain sub-object with
    // LinkColumn 40 makes 40 a link here; a list with 41 does not, but each item whose Parent is
    // that list answers true for 41.
    if (object->LinkColumn == columnId && AsObjectList(object) == nullptr) {
      return true;
    }
  }
  const TBasicObjectList* list = AsObjectList(Parent);
  return list != nullptr && list->LinkColumn == columnId;
}

bool TBasicDataObject::IsReferentialLinkColumn(unsigned columnId) const {
  for (int i = 0; i < SubObjects.Count(); ++i) {
    const TBasicDataObject* object = SubObjects.At(i);
    if (object->LinkColumn == columnId && object->Referential && AsObjectList(object) == nullptr) {
      return true;
    }
  }
  return false;
}

bool TBasicDataObject::IsDuplicateOf(const TBasicDataObject* /*other*/) const { return false; }

int TBasicDataObject::CompareTo(const TBasicDataObject* /*other*/, int /*key*/) const { return 0; }

void TBasicDataObject::ResetFlags(std::uint8_t flags) {
  if ((flags & FlagInserted) != 0) {
    Inserted = false;
  }
  if ((flags & FlagDeleted) != 0) {
    Deleted = false;
  }
  if ((flags & FlagChanged) != 0) {
    Changed = false;
  }
  for (int i = 0; i < SubObjects.Count(); ++i) {
    SubObjects.At(i)->ResetFlags(flags);
  }
}

void TBasicDataObject::ResetState() { ResetFlags(FlagInserted | FlagDeleted | FlagChanged); }

int TBasicDataObject::AddProperty(TObjectProperty* property) {
  // Duplicates are recognised by pointer, not by column id, so two properties with the same column
  // can both be listed.
  const int index = Properties.IndexOf(property);
  if (index >= 0) {
    return index;
  }
  std::uint16_t& declared = DeclaredCounts()[TypeId];
  if (Properties.Count() == 0 && declared != 0) {
    Properties.Reserve(declared);
  }
  const int added = Properties.Add(property);
  // The first object of a type with five properties raises the count from 0 to 5 step by step; the
  // next one reserves five places at its first property. The upper limit keeps added + 1 within 16
  // bits.
  if (added >= declared && added < 0xFFFF) {
    declared = static_cast<std::uint16_t>(added + 1);
  }
  return added;
}

TObjectProperty* TBasicDataObject::FindProperty(unsigned columnId) const {
  // An unknown column gives index -1, for which At answers null.
  return Properties.At(IndexOfProperty(columnId));
}

int TBasicDataObject::IndexOfProperty(unsigned columnId) const {
  for (int i = 0; i < Properties.Count(); ++i) {
    if (Properties.At(i)->ColumnId == columnId) {
      return i;
    }
  }
  return -1;
}

void TBasicDataObject::ClearValues() {
  for (int i = 0; i < Properties.Count(); ++i) {
    TObjectProperty* property = Properties.At(i);
    // Besides the ids of owned plain sub-objects, this keeps the parent's id in a list item, since
    // IsLinkColumn covers that column as well.
    if (!IsLinkColumn(property->ColumnId) || IsReferentialLinkColumn(property->ColumnId)) {
      property->Clear();
    }
  }
  for (int i = 0; i < SubObjects.Count(); ++i) {
    SubObjects.At(i)->ClearValues();
  }
}

TBasicDataObject* TBasicDataObject::FindSubObject(unsigned typeId, unsigned n, bool recursive) const {
  unsigned counter = 0;
  for (int i = 0; i < SubObjects.Count(); ++i) {
    TBasicDataObject* object = SubObjects.At(i);
    if (object->TypeId == typeId) {
      if (counter == n) {
        return object;
      }
      ++counter;
    }
    if (recursive) {
      // Passes n on undiminished, so matches counted here do not help a lower level. The search is
      // depth first: for n = 0, a match inside the first sub-object wins over a matching second
      // sibling.
      if (TBasicDataObject* found = object->FindSubObject(typeId, n, true)) {
        return found;
      }
    }
  }
  return nullptr;
}

void TBasicDataObject::CollectItemsOfType(unsigned typeId, std::vector<TBasicDataObject*>& result) const {
  for (int i = 0; i < SubObjects.Count(); ++i) {
    TBasicDataObject* object = SubObjects.At(i);
    if (const TBasicObjectList* list = AsObjectList(object)) {
      // Items itself, not the typed accessors, which answer null for an
      // item of another class.
      for (int j = 0; j < list->Items.Count(); ++j) {
        TBasicDataObject* item = list->Items.At(j);
        // A deleted item hides its whole subtree, not just itself. The list object is never
        // appended, even when its own type number is the one sought.
        if (item->IsNotDeleted()) {
          if (item->TypeId == typeId) {
            result.push_back(item);
          }
          item->CollectItemsOfType(typeId, result);
        }
      }
    } else {
      if (object->TypeId == typeId) {
        result.push_back(object);
      }
      object->CollectItemsOfType(typeId, result);
    }
  }
}

bool TBasicDataObject::TakesColumn(const TBasicDataObject* source, const TObjectProperty* property,
                                   bool onlyStoreColumns, bool includeLinks) const {
  const unsigned column = property->ColumnId;
  // Links are judged by this object's tree, the store columns below by the source's sets.
  if (!includeLinks && IsLinkColumn(column) && !IsReferentialLinkColumn(column)) {
    return false;
  }
  if (onlyStoreColumns) {
    // Column 0 in the set stands for all columns, yet exclusions still win: with store columns {0}
    // and exclusions {12}, column 11 is taken and 12 is not.
    if (!source->StoreColumns.Contains(column) && !source->StoreColumns.Contains(0)) {
      return false;
    }
    if (source->StoreExclusions.Contains(column)) {
      return false;
    }
  }
  return true;
}

const TObjectProperty* TBasicDataObject::CounterpartOf(const TBasicDataObject* source, int index) const {
  // Objects of one class list the same properties in the same order; objects
  // built from XML may not, and are paired by column id.
  const TObjectProperty* property = Properties.At(index);
  // Null when the source's list is shorter, which leads to the search by column id, as a differing
  // column at this place does.
  const TObjectProperty* same = source->Properties.At(index);
  if (same != nullptr && same->ColumnId == property->ColumnId) {
    return same;
  }
  return source->FindProperty(property->ColumnId);
}

bool TBasicDataObject::SameSubObjectCount(const TBasicDataObject* source) const {
  return SubObjects.Count() == source->SubObjects.Count();
}

void TBasicDataObject::DestroySubObjects(const std::function<bool(const TBasicDataObject*)>& which) {
  const bool owns = SubObjects.GetOwnsObjects();
  for (TBasicDataObject* object : SubObjects.RemovePointersIf(which)) {
    // Null entries and objects that belong to another parent are only dropped from the list, never
    // deleted.
    if (object == nullptr || object->Parent != this) {
      continue;
    }
    // Out of the list already: its destructor must not search for itself.
    object->FInParentList = false;
    if (owns) {
      delete object;
    }
  }
}
