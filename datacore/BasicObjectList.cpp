/*
 * Changes a list's items in memory: adding, removing, undoing, sorting, copying and selecting
 * them. Where items are destroyed, their entries leave Items before the sub-objects are freed, so
 * no entry points at a dead object. The Inserted and Deleted flags carry the decisions made here
 * to the next save, which acts on them item by item. The undo variants change the list and then
 * fill an action obtained from the project; the step variants wrap them in a group. The assigning
 * methods share one copying routine and differ in how they empty the list and fill each copy.
 */
#include "datacore/BasicObjectList.h"

#include "datacore/DBAppProject.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/UndoAction.h"

#include <algorithm>

namespace {

// The step in an undo group of its own: filed when the step did something
// (its result is true or not null), dropped otherwise. Without a project the
// step runs alone.
template <class TStep>
auto InUndoGroup(TDBAppProject* project, std::int32_t tag, TStep step) {
  // The step's result serves as both the return value and the verdict on the group, so TStep must
  // return something that converts to bool, here a bool or an item pointer.
  if (project == nullptr) {
    return step();
  }
  project->BeginUndoGroup(tag);
  auto result = step();
  if (result) {
    project->EndUndoGroup();
  } else {
    project->CancelUndoGroup();
  }
  return result;
}

}  // namespace

TBasicObjectList::TBasicObjectList(std::uint16_t itemTypeId, TBasicDataObject* parent, std::uint16_t linkColumn,
                                   std::uint32_t parentTypeColumn)
    : TBasicDataObject(itemTypeId, parent, linkColumn, false),
      ParentTypeColumn(parentTypeColumn),
      Query(std::make_unique<TSelectQuery>()) {
  // This has to precede the first item: an owning Items would free objects that SubObjects frees
  // again.
  Items.SetOwnsObjects(false);
}

TBasicObjectList::~TBasicObjectList() {
  // The items die with the sub-objects of the base part; Items must not
  // point at them meanwhile.
  Items.Clear();
}

// Only entries of Items are reached. An item taken out by RemoveItemWithUndo is still a sub-object
// but keeps the columns it had.
void TBasicObjectList::SetStoreColumns(TSmartColsRange columns) {
  StoreColumns.Assign(columns);
  for (int i = 0; i < Items.Count(); ++i) {
    Items.At(i)->SetStoreColumns(columns);
  }
}

void TBasicObjectList::RemoveSubObject(TBasicDataObject* object) {
  TBasicDataObject::RemoveSubObject(object);
  // The base acts first, and its outcome is then checked: the entry goes only when the object has
  // really left SubObjects. In the other order Items could lose an item the list still owns.
  if (SubObjects.IndexOf(object) < 0) {
    Items.RemovePointer(object);
  }
}

// Reverses what RecordItemAdded and RemoveItemWithUndo recorded. A removal is reversed by index:
// with A B C, removing B records 1, and inserting at 1 gives A B C again. The index fits only if
// later changes to the list were undone before. An addition is reversed by pointer, so its
// recorded position plays no part.
void TBasicObjectList::Undo(TUndoAction* action) {
  if (action == nullptr || action->Data == nullptr) {
    return;
  }
  TBasicDataObject* item = action->Data;
  if (action->Kind == UndoItemRemoved) {
    // An item already listed must not get a second entry; every walk over Items would then treat
    // it twice.
    if (Items.IndexOf(item) >= 0) {
      return;
    }
    item->SetParent(this);
    Items.Insert(item, static_cast<unsigned>(action->Position));
  } else if (action->Kind == UndoItemAdded) {
    Items.RemovePointer(item);
  }
}

void TBasicObjectList::ClearValues() {
  for (int i = 0; i < Items.Count(); ++i) {
    Items.At(i)->ClearValues();
  }
}

int TBasicObjectList::CountItems(const std::function<bool(const TBasicDataObject*)>& which) const {
  int count = 0;
  for (int i = 0; i < Items.Count(); ++i) {
    count += which(Items.At(i)) ? 1 : 0;
  }
  return count;
}

int TBasicObjectList::GetActiveCount() const {
  return CountItems([](const TBasicDataObject* item) { return !item->Deleted; });
}

// With A, B (deleted) and C, n = 1 gives C: A lowers n to 0, B is skipped without touching n
// because the Deleted test comes first, and C meets n at 0.
TBasicDataObject* TBasicObjectList::GetActiveItem(int n) const {
  // A negative n would only move further away from 0 during the walk.
  if (n < 0) {
    return nullptr;
  }
  for (int i = 0; i < Items.Count(); ++i) {
    TBasicDataObject* item = Items.At(i);
    if (!item->Deleted && n-- == 0) {
      return item;
    }
  }
  return nullptr;
}

int TBasicObjectList::GetInsertedCount() const {
  return CountItems([](const TBasicDataObject* item) { return item->Inserted; });
}

int TBasicObjectList::GetDeletedCount() const {
  return CountItems([](const TBasicDataObject* item) { return item->Deleted; });
}

// One predicate tests all three flags, so an item that is both Inserted and Changed counts once.
// The sum of the separate counts could be higher.
int TBasicObjectList::GetChangedCount() const {
  return CountItems([](const TBasicDataObject* item) { return item->Inserted || item->Deleted || item->Changed; });
}

void TBasicObjectList::SetOwnsItems(bool owns) {
  if (!owns) {
    Items.SetOwnsObjects(false);
  }
}

int TBasicObjectList::GetSelectedCount() const {
  return CountItems([](const TBasicDataObject* item) { return item->Selected; });
}

int TBasicObjectList::GetSelectedActiveCount() const {
  return CountItems([](const TBasicDataObject* item) { return item->Selected && !item->Deleted; });
}

TBasicDataObject* TBasicObjectList::CreateItemObject() const { return CreateDataObject(TypeId, false); }

// Common base of AddNewItem and InsertNewItem. The parent is set before the entry is made, so that
// Items receives an object the list already owns. The Inserted flag is left alone; a caller who
// wants the item stored as new must set it, since Insert and Update go by the flags.
TBasicDataObject* TBasicObjectList::AttachNewItem(unsigned index) {
  TBasicDataObject* item = CreateItemObject();
  if (item != nullptr) {
    item->SetParent(this);
    Items.Insert(item, index);
  }
  return item;
}

TBasicDataObject* TBasicObjectList::AddNewItem() { return AttachNewItem(static_cast<unsigned>(Items.Count())); }

bool TBasicObjectList::TakesItem(const TBasicDataObject* item) const {
  return item != nullptr && (item->TypeId == TypeId || TypeId == AnyType);
}

// An item of the wrong type is passed over silently and its parent stays as it was, so the caller
// still has to deal with the object.
void TBasicObjectList::AddItem(TBasicDataObject* item) {
  if (TakesItem(item)) {
    item->SetParent(this);
    Items.Add(item);
  }
}

// Call this after the item is in Items, because the position is looked up there. Without a
// project, or when it hands out no action, the item stays in the list and nothing is recorded.
void TBasicObjectList::RecordItemAdded(TBasicDataObject* item) {
  TDBAppProject* project = GetProject();
  if (TUndoAction* action = project != nullptr ? project->NewUndoAction() : nullptr) {
    action->Kind = UndoItemAdded;
    action->Target = this;
    action->Data = item;
    action->Position = Items.IndexOf(item);
  }
}

TBasicDataObject* TBasicObjectList::AddNewItemWithUndo() {
  TBasicDataObject* item = AddNewItem();
  if (item != nullptr) {
    RecordItemAdded(item);
  }
  return item;
}

// A null item, when the factory makes none, cancels the group, so no empty undo step remains.
TBasicDataObject* TBasicObjectList::AddNewItemUndoStep(std::int32_t tag) {
  return InUndoGroup(GetProject(), tag, [this] { return AddNewItemWithUndo(); });
}

TBasicDataObject* TBasicObjectList::InsertNewItem(unsigned index) { return AttachNewItem(index); }

// The recorded position comes from the list and not from the index argument: inserting at 10 into
// a list of three appends the item, and 3 is recorded.
TBasicDataObject* TBasicObjectList::InsertNewItemWithUndo(unsigned index) {
  TBasicDataObject* item = InsertNewItem(index);
  if (item != nullptr) {
    RecordItemAdded(item);
  }
  return item;
}

TBasicDataObject* TBasicObjectList::InsertNewItemUndoStep(std::int32_t tag, unsigned index) {
  return InUndoGroup(GetProject(), tag, [this, index] { return InsertNewItemWithUndo(index); });
}

void TBasicObjectList::InsertItem(TBasicDataObject* item, unsigned index) {
  if (TakesItem(item)) {
    item->SetParent(this);
    Items.Insert(item, index);
  }
}

bool TBasicObjectList::RemoveItem(TBasicDataObject* item) {
  const int index = Items.IndexOf(item);
  return index >= 0 && RemoveItemAt(static_cast<unsigned>(index));
}

bool TBasicObjectList::RemoveItemAt(unsigned index) {
  if (index >= static_cast<unsigned>(Items.Count())) {
    return false;
  }
  const TBasicDataObject* item = Items.At(static_cast<int>(index));
  // From here on the pointer serves only for comparing addresses: the entry goes first, then the
  // sub-object with that address is destroyed.
  Items.RemovePointerAt(index);
  DestroySubObjects([item](const TBasicDataObject* object) { return object == item; });
  return true;
}

bool TBasicObjectList::RemoveItemWithUndo(TBasicDataObject* item) {
  // The index is taken before the entry goes, since Undo puts the item back at exactly this place.
  const int index = Items.IndexOf(item);
  if (index < 0) {
    return false;
  }
  Items.RemovePointerAt(static_cast<unsigned>(index));
  // The item stays a sub-object: the list keeps it alive for the step (and
  // destroys it with itself), and the step may free it earlier.
  TDBAppProject* project = GetProject();
  if (TUndoAction* action = project != nullptr ? project->NewUndoAction() : nullptr) {
    action->Kind = UndoItemRemoved;
    action->Target = this;
    action->Data = item;
    action->Position = index;
  }
  return true;
}

bool TBasicObjectList::RemoveItemUndoStep(std::int32_t tag, TBasicDataObject* item) {
  return InUndoGroup(GetProject(), tag, [this, item] { return RemoveItemWithUndo(item); });
}

// An Inserted item has no stored counterpart, so nothing is left to delete later and it can go at
// once. Any other item must stay listed with its flag, because Update finds the items to delete by
// walking Items. Marking an item twice is harmless and gives true again.
bool TBasicObjectList::DeleteItem(TBasicDataObject* item) {
  if (item == nullptr || Items.IndexOf(item) < 0) {
    return false;
  }
  if (item->Inserted) {
    return RemoveItem(item);
  }
  item->Deleted = true;
  return true;
}

// The set lets both containers be cleared in a single pass each, however many items go. Its
// pointers are compared by address only, which is why they may still be used as keys while the
// objects are being destroyed.
void TBasicObjectList::DestroyItems(const std::unordered_set<const TBasicDataObject*>& items) {
  if (items.empty()) {
    return;
  }
  const auto listed = [&items](const TBasicDataObject* object) { return items.count(object) != 0; };
  Items.RemovePointersIf(listed);
  DestroySubObjects(listed);
}

// The pointers are collected before Items is emptied, as they are the only record of which
// sub-objects to destroy. Sub-objects that are not in Items, such as those held for an undo step,
// are not in the set and survive.
void TBasicObjectList::Clear() {
  std::unordered_set<const TBasicDataObject*> items;
  items.reserve(static_cast<std::size_t>(Items.Count()));
  for (int i = 0; i < Items.Count(); ++i) {
    items.insert(Items.At(i));
  }
  Items.Clear();
  DestroyItems(items);
}

// New items are gathered and destroyed after the walk. Destroying them inside it would shift the
// following entries down by one, and the next index would skip an item.
void TBasicObjectList::DeleteAllItems() {
  std::unordered_set<const TBasicDataObject*> inserted;
  for (int i = 0; i < Items.Count(); ++i) {
    TBasicDataObject* item = Items.At(i);
    if (item->Inserted) {
      inserted.insert(item);
    } else {
      item->Deleted = true;
    }
  }
  DestroyItems(inserted);
}

void TBasicObjectList::SwapItemValues(TBasicDataObject* a, TBasicDataObject* b) {
  if (a == nullptr || b == nullptr) {
    return;
  }
  // The temporary holds a's values while b's overwrite them. If the factory makes no object of the
  // list's type, both items stay unchanged.
  std::unique_ptr<TBasicDataObject> temporary(CreateItemObject());
  if (!temporary) {
    return;
  }
  temporary->AssignValues(a, false);
  a->AssignValues(b, false);
  b->AssignValues(temporary.get(), false);
}

void TBasicObjectList::ExchangeItems(TBasicDataObject* a, TBasicDataObject* b) { Items.Swap(a, b); }

void TBasicObjectList::MoveItems(unsigned first, unsigned count, unsigned second, unsigned secondCount) {
  const auto total = static_cast<std::uint64_t>(Items.Count());
  // The sums are formed in 64 bits, so a large first plus count cannot wrap round and pass as a
  // small one. Once this test is passed, the unsigned sums below fit as well.
  if (total == 0 || count == 0 || secondCount == 0 || std::uint64_t{first} + count > total ||
      std::uint64_t{second} + secondCount > total) {
    return;
  }
  // From here first is the lower run. Whichever run the caller names first, the values of the
  // lower one travel behind the upper one.
  if (first > second) {
    std::swap(first, second);
    std::swap(count, secondCount);
  }
  if (first + count > second) {
    return;
  }
  // All copies are made before any item is written, so a failing factory leaves the list
  // untouched. With values A B C D E, first 0, count 2, second 3 and secondCount 1, the copies
  // hold A and B, C and D move down to 0 and 1, and the copies go to target 3 + 1 - 2 = 2, giving
  // C D A B E.
  std::vector<std::unique_ptr<TBasicDataObject>> copies;
  for (unsigned k = first; k < first + count; ++k) {
    std::unique_ptr<TBasicDataObject> copy(CreateItemObject());
    if (!copy) {
      return;
    }
    copy->AssignValues(Items.At(static_cast<int>(k)), false);
    copies.push_back(std::move(copy));
  }
  // The walk goes upwards and writes count places below where it reads, so no value is overwritten
  // before it has been read. Items between the two runs move down too.
  for (unsigned k = first + count; k < second + secondCount; ++k) {
    Items.At(static_cast<int>(k - count))->AssignValues(Items.At(static_cast<int>(k)), false);
  }
  const unsigned target = second + secondCount - count;
  for (unsigned k = 0; k < count; ++k) {
    Items.At(static_cast<int>(target + k))->AssignValues(copies[k].get(), false);
  }
}

// Both bounds are inclusive, and a range outside the list or with fewer than two items is left
// alone. The pointers are sorted in a separate vector, so the objects change places while their
// values stay with them. CompareTo must give a consistent order for the key, as std::stable_sort
// requires.
void TBasicObjectList::QuickSort(int first, int last, int key) {
  if (first < 0 || last >= Items.Count() || first >= last) {
    return;
  }
  std::vector<TBasicDataObject*> run;
  for (int i = first; i <= last; ++i) {
    run.push_back(Items.At(i));
  }
  std::stable_sort(run.begin(), run.end(), [key](const TBasicDataObject* a, const TBasicDataObject* b) {
    return a->CompareTo(b, key) < 0;
  });
  // Items does not own, so its entries can be put back in their new order.
  CommonIterator<TBasicDataObject> position(&Items, first);
  for (TBasicDataObject* item : run) {
    position.Set(item);
    position.Next();
  }
}

// Goes through the virtual QuickSort, so a derived list that replaces it changes this sort as
// well.
void TBasicObjectList::Sort(int key) {
  if (Items.Count() > 0) {
    QuickSort(0, Items.Count() - 1, key);
  }
}

// The counterpart of GetActiveItem: with A, B (deleted) and C, item C gives 1. A deleted item
// gives -1, since it is skipped before the comparison.
int TBasicObjectList::IndexOfActiveItem(const TBasicDataObject* item) const {
  int active = 0;
  for (int i = 0; i < Items.Count(); ++i) {
    const TBasicDataObject* listed = Items.At(i);
    if (listed->Deleted) {
      continue;
    }
    if (listed == item) {
      return active;
    }
    ++active;
  }
  return -1;
}

// Deleted items are found too, and among items with the same id the first in list order wins.
TBasicDataObject* TBasicObjectList::FindItemById(std::uint32_t id) const {
  for (int i = 0; i < Items.Count(); ++i) {
    if (Items.At(i)->Id == id) {
      return Items.At(i);
    }
  }
  return nullptr;
}

TBasicDataObject* TBasicObjectList::FindItemByPosition(std::int32_t position) const {
  for (int i = 0; i < Items.Count(); ++i) {
    if (Items.At(i)->Position == position) {
      return Items.At(i);
    }
  }
  return nullptr;
}

// Starting from 0 gives 1 for an empty list or one with only negative positions; positions 2, 7
// and 4 give 8.
std::int32_t TBasicObjectList::GetNextPosition() const {
  std::int32_t greatest = 0;
  for (int i = 0; i < Items.Count(); ++i) {
    greatest = std::max(greatest, Items.At(i)->Position);
  }
  return greatest + 1;
}

// Writes only the Position fields; the order of Items and the items' flags stay as they are.
void TBasicObjectList::RenumberPositions() {
  for (int i = 0; i < Items.Count(); ++i) {
    Items.At(i)->Position = i + 1;
  }
}

// Deleted items are selected as well, so afterwards GetSelectedCount can exceed
// GetSelectedActiveCount.
void TBasicObjectList::SelectAll() {
  for (int i = 0; i < Items.Count(); ++i) {
    Items.At(i)->Selected = true;
  }
}

void TBasicObjectList::UnselectAll() {
  for (int i = 0; i < Items.Count(); ++i) {
    Items.At(i)->Selected = false;
  }
}

bool TBasicObjectList::CopyValues(const TBasicDataObject* source, bool onlyStoreColumns, bool includeLinks) {
  if (source == nullptr || source->TypeId != TypeId) {
    return false;
  }
  const TSmartColsRange storeColumns = source->GetStoreColumns();
  for (int i = 0; i < Properties.Count(); ++i) {
    TObjectProperty* property = Properties.At(i);
    const unsigned column = property->ColumnId;
    const TObjectProperty* counterpart = source->FindProperty(column);
    // Ordinary link columns are held back unless asked for, so that the target keeps its own
    // links; referential link columns are copied in either case.
    if (counterpart == nullptr || (!includeLinks && IsLinkColumn(column) && !IsReferentialLinkColumn(column))) {
      continue;
    }
    // The source's column sets decide, not this list's. A 0 among the store columns admits every
    // column, but an exclusion still wins: with store columns {0} and exclusion {12}, all but
    // column 12 pass.
    if (onlyStoreColumns && ((!storeColumns.Contains(column) && !storeColumns.Contains(0)) ||
                             source->StoreExclusions.Contains(column))) {
      continue;
    }
    property->Assign(*counterpart);
  }
  return true;
}

bool TBasicObjectList::CopyItemsFrom(const TBasicDataObject* source, bool markStoredDeleted, const TCopyFill& fill) {
  const auto* list = dynamic_cast<const TBasicObjectList*>(source);
  if (list == nullptr || list->TypeId != TypeId) {
    return false;
  }
  // Copying a list onto itself must stop before the emptying below, which would destroy the very
  // items to be copied.
  if (list == this) {
    return true;
  }
  // With a stored item S and a new item N in the list and a source of X, Y (deleted) and Z,
  // marking leaves S (deleted), X, Z; clearing leaves X, Z.
  if (markStoredDeleted) {
    DeleteAllItems();
  } else {
    Clear();
  }
  // Counted first: the copies are appended behind what the list kept.
  const int count = list->Items.Count();
  for (int i = 0; i < count; ++i) {
    const TBasicDataObject* item = list->Items.At(i);
    if (item->Deleted) {
      continue;
    }
    TBasicDataObject* copy = CreateItemObject();
    if (copy == nullptr) {
      // The factory is asked for the same type each time, so a further try would bring nothing
      // new. The list has been emptied by now, and the result is still true.
      break;
    }
    AddItem(copy);
    fill(copy, item);
  }
  return true;
}

bool TBasicObjectList::Assign(const TBasicDataObject* source, bool onlyStoreColumns) {
  return CopyItemsFrom(source, false, [onlyStoreColumns](TBasicDataObject* copy, const TBasicDataObject* item) {
    copy->Assign(item, onlyStoreColumns);
  });
}

bool TBasicObjectList::AssignAsNew(const TBasicDataObject* source, bool onlyStoreColumns) {
  // Read ahead of the copying with a guard of its own, because CopyItemsFrom rejects a null source
  // only later.
  const std::uint16_t linkColumn = source != nullptr ? source->LinkColumn : 0;
  return CopyItemsFrom(source, false, [linkColumn, onlyStoreColumns](TBasicDataObject* copy,
                                                                      const TBasicDataObject* item) {
    copy->AssignAsNew(item, onlyStoreColumns);
    copy->Inserted = true;
    // The link copied from the source would still name the source's parent. StoreNewItem writes
    // the new parent's id into the list's link column when the copy is saved.
    if (TObjectProperty* link = linkColumn != 0 ? copy->FindProperty(linkColumn) : nullptr) {
      link->SetAsString(QStringLiteral("0"));
    }
  });
}

// The old stored items stay in front, marked deleted, and the copies follow as Inserted, so one
// Update replaces the stored content.
bool TBasicObjectList::AssignValues(const TBasicDataObject* source, bool onlyStoreColumns) {
  return CopyItemsFrom(source, true, [onlyStoreColumns](TBasicDataObject* copy, const TBasicDataObject* item) {
    copy->AssignValues(item, onlyStoreColumns);
    copy->Inserted = true;
  });
}
