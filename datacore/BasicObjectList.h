#pragma once
// TBasicObjectList: a business object whose content is an ordered list of
// other business objects, its items (the months of a book, the entries of a
// month, the VAT items of an entry, the entries of a dictionary).
//
// Items stand twice: in SubObjects, which owns them (each has the list as its
// Parent), and in Items, which only orders them and does not own them. The
// list's TypeId is the items' type (AnyType: items of any type, each with its
// own TypeId); its LinkColumn names the items' property that receives the
// parent's id when they are saved, ParentTypeColumn the one that receives the
// parent's type number (0: none).
//
// A list learns which objects belong to its parent by running its own select
// query, whose first column holds the object ids; each item then loads
// itself. Saving walks the items in list order, each by its flags: Inserted
// items are inserted (with the parent's id written into their link property
// first), Deleted ones deleted, Changed ones updated. An item whose deletion
// from storage succeeded leaves the list and is destroyed, so that a later
// reset of the flags never brings it back as an active item.
//
// Items dropped from the list (Clear, a reload, DeleteItem of a new item,
// RemoveItem) are destroyed; only the undo variants take an item out of Items
// and leave it alive for its undo step, still owned by the list.
//
// Ownership: the list owns its items through SubObjects and its Query. Items
// never owns: switching it to owning would destroy every item twice, so
// SetOwnsItems(true) is refused.
//
// Throws: what the query, the items' persistence and the XML reader raise
// (EDatabaseError, EInvalidResponse); a malformed list record raises
// EInvalidResponse. The in-memory operations raise nothing of their own.
#include "datacore/BasicDataObject.h"
#include "datacore/CommonContainer.h"
#include "datacore/SelectQuery.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class TBasicObjectList : public TBasicDataObject {
public:
  static constexpr std::uint16_t AnyType = 0xffff;

  // With a parent and a link column other than 0 the list becomes the
  // parent's sub-object.
  TBasicObjectList(std::uint16_t itemTypeId, TBasicDataObject* parent, std::uint16_t linkColumn,
                   std::uint32_t parentTypeColumn);

  // --- operations of the base, redefined
  // A list has no stored fields of its own.
  void GetDBFields(std::vector<TDBField>& result) const override {}
  void SetDBFields(const std::vector<TDBField>& fields) override {}
  // The store columns pass to every item, referential ones too; the other
  // three sets pass to every item as the base passes them to sub-objects.
  void SetStoreColumns(TSmartColsRange columns) override;
  // An item that leaves the list's sub-objects (moved to another parent, or
  // destroyed on its own) leaves Items too, so Items never holds an object
  // the list does not own.
  void RemoveSubObject(TBasicDataObject* object) override;
  ~TBasicObjectList() override;
  // The copies take the source list's items that are not marked deleted, as
  // new objects of the list's type (nothing in a list of AnyType): Assign
  // after Clear, AssignAsNew after Clear (the copies Inserted, their link
  // property "0"), AssignValues after DeleteAllItems (the copies Inserted).
  // False, with nothing changed, for a source that is no list of the type.
  bool Assign(const TBasicDataObject* source, bool onlyStoreColumns) override;
  // The list's own property values only; items are not touched.
  bool CopyValues(const TBasicDataObject* source, bool onlyStoreColumns, bool includeLinks) override;
  bool AssignAsNew(const TBasicDataObject* source, bool onlyStoreColumns) override;
  bool AssignValues(const TBasicDataObject* source, bool onlyStoreColumns) override;
  // Locks every item, in list order.
  void Lock() override;
  // Deletes the stored items that are not referential, in one request; the
  // items stay in the list with their flags.
  void Delete() override;
  // With a parent, the query's parameters become the parent's id and type
  // number. A list with a query is then rebuilt from it (the former items
  // released, one new item per result row with the row's first cell as its
  // id); then every item loads itself.
  void Load(std::uint32_t mode) override;
  // The columns of an item of the list's type, under the list's column sets.
  void CollectRetrieveColumns(std::vector<std::uint32_t>& columns, std::vector<std::uint32_t>& types) const override;
  void CollectStoreColumns(std::vector<std::uint32_t>& columns, std::vector<std::uint32_t>& types) const override;
  // Reads the items' records: intoExistingItems reads the records into the
  // items held (nothing at all when the counts differ); otherwise the list
  // is emptied and gets a new item per record (made by the record's "type"
  // in a list of AnyType).
  void ReadXmlElement(const Platform::TXmlElement& element, bool skipSubRecordsWhenNew,
                      bool intoExistingItems) override;
  // Inserts the Inserted items, each after its link, and clears their flag.
  std::uint32_t Insert(const TDuplicationParams* duplication, const std::uint32_t* dictionaryParam) override;
  // Saves every item by its flags, in list order: Inserted ones inserted
  // (after their link), Deleted ones deleted, then destroyed, Changed ones
  // updated. When an item fails, the error goes on and the items after it
  // are left; the ones deleted before are released all the same.
  void Update(bool dismiss, const TDuplicationParams* duplication) override;
  // One request for all items: locked unless the server answers "NO".
  bool IsLocked() const override;
  // A removal step puts its item back at its index; an addition step takes
  // its item out of Items again, leaving it alive; value steps: nothing.
  void Undo(TUndoAction* action) override;
  // Every item's values; the list's own properties stay.
  void ClearValues() override;
  // The list's record ("listcount", in full form also "type", "linkcolumn"
  // and "parenttypecolumn") around its items' records, deleted ones included.
  void WriteXml(QStringList& lines, bool asRoot, bool full) const override;
  // Takes the type, link column and parent-type column from a list record
  // and builds a generic item from each of its records.
  void ReadXmlTree(const Platform::TXmlElement& element) override;

  // --- operations the list adds
  // Entries of Items, deleted ones included.
  virtual int GetCount() const { return Items.Count(); }
  virtual int GetActiveCount() const;
  virtual TSelectQuery* GetQuery() const { return Query.get(); }
  // The item at the index; null outside 0 .. count - 1.
  virtual TBasicDataObject* GetItem(int index) const { return Items.At(index); }
  // The n-th item (from 0) not marked deleted; null when there are fewer.
  virtual TBasicDataObject* GetActiveItem(int n) const;
  virtual int GetInsertedCount() const;
  virtual int GetDeletedCount() const;
  // Items that are Inserted, Deleted or Changed.
  virtual int GetChangedCount() const;
  virtual bool GetOwnsItems() const { return Items.GetOwnsObjects(); }
  // Only false is taken: the items are owned through SubObjects.
  virtual void SetOwnsItems(bool owns);
  // Orders the items first .. last by CompareTo under the key; items that
  // compare equal keep their order.
  virtual void QuickSort(int first, int last, int key);
  virtual int GetSelectedCount() const;
  virtual int GetSelectedActiveCount() const;
  // A new object of the list's type appended to the list, not marked
  // Inserted; null when no factory makes the type.
  virtual TBasicDataObject* AddNewItem();
  // Attaches an item of the list's type (any type in a list of AnyType) as
  // the last one; an item of another type is left alone.
  virtual void AddItem(TBasicDataObject* item);
  // AddNewItem, recorded as an addition step through the project above.
  virtual TBasicDataObject* AddNewItemWithUndo();
  // AddNewItemWithUndo in an undo group of its own with the tag.
  virtual TBasicDataObject* AddNewItemUndoStep(std::int32_t tag);
  // As AddNewItem, inserting at the index (past the end: appending).
  virtual TBasicDataObject* InsertNewItem(unsigned index);
  virtual TBasicDataObject* InsertNewItemWithUndo(unsigned index);
  virtual TBasicDataObject* InsertNewItemUndoStep(std::int32_t tag, unsigned index);
  virtual void InsertItem(TBasicDataObject* item, unsigned index);
  // Takes the item out of the list and destroys it; false when it is not in
  // Items.
  virtual bool RemoveItem(TBasicDataObject* item);
  virtual bool RemoveItemAt(unsigned index);
  // Takes the item out of Items, alive, and records a removal step.
  virtual bool RemoveItemWithUndo(TBasicDataObject* item);
  virtual bool RemoveItemUndoStep(std::int32_t tag, TBasicDataObject* item);
  // A new item (Inserted) is removed and destroyed; any other is marked
  // Deleted and stays. False only for an item not in the list.
  virtual bool DeleteItem(TBasicDataObject* item);
  // Empties the list, destroying its items.
  virtual void Clear();
  // DeleteItem for every item, in one walk.
  virtual void DeleteAllItems();
  // Exchanges the values of two items through a temporary object; the
  // objects keep their places, ids, flags and positions.
  virtual void SwapItemValues(TBasicDataObject* a, TBasicDataObject* b);
  // Exchanges the places of two items.
  virtual void ExchangeItems(TBasicDataObject* a, TBasicDataObject* b);
  // Moves the values of the run first .. first+count-1 behind the run
  // second .. second+secondCount-1 (the runs in either order); nothing for
  // empty, overlapping or out-of-range runs. The objects keep their places.
  virtual void MoveItems(unsigned first, unsigned count, unsigned second, unsigned secondCount);
  // A hook for derived lists; nothing here.
  virtual void ItemsMoved() {}
  virtual void Sort(int key);
  virtual int IndexOfItem(const TBasicDataObject* item) const { return Items.IndexOf(item); }
  // The item's index among the items not marked deleted; -1 when it is not
  // one of them.
  virtual int IndexOfActiveItem(const TBasicDataObject* item) const;
  virtual TBasicDataObject* FindItemById(std::uint32_t id) const;
  virtual TBasicDataObject* FindItemByPosition(std::int32_t position) const;
  // One more than the greatest Position of all items (deleted ones too), at
  // least 1.
  virtual std::int32_t GetNextPosition() const;
  // Positions 1, 2, 3 ... in the order of Items, deleted items included.
  virtual void RenumberPositions();
  virtual void SelectAll();
  virtual void UnselectAll();

  std::uint32_t ParentTypeColumn;
  CommonContainer<TBasicDataObject> Items;  // not owning: the items are owned as sub-objects
  const std::unique_ptr<TSelectQuery> Query;

protected:
  // Writes the parent's id and type number into the item's link properties,
  // inserts the item and clears its Inserted flag.
  void StoreNewItem(TBasicDataObject* item, const TDuplicationParams* duplication,
                    const std::uint32_t* dictionaryParam);
  // Takes the items out of Items and SubObjects in one walk and destroys them.
  void DestroyItems(const std::unordered_set<const TBasicDataObject*>& items);
  // A new object of the list's type, not attached; null when none is made.
  TBasicDataObject* CreateItemObject() const;
  // The item Load appends for each row of its query before the item loads
  // itself: AddNewItem here. A list whose new items make content their own
  // loading replaces (the twelve months of a depreciation year) makes them
  // without it.
  virtual TBasicDataObject* AddItemToLoad() { return AddNewItem(); }
  // Attaches a new object of the list's type at the index; null when none.
  TBasicDataObject* AttachNewItem(unsigned index);
  // Records an addition step for the item through the project above.
  void RecordItemAdded(TBasicDataObject* item);
  // How many items the predicate holds for.
  int CountItems(const std::function<bool(const TBasicDataObject*)>& which) const;
  // Whether the item is of the list's type (any, in a list of AnyType).
  bool TakesItem(const TBasicDataObject* item) const;
  // The copying of lists: for a source that is a list of the same type, the
  // list is emptied (markStoredDeleted: its stored items marked deleted, new
  // ones destroyed), then gets a copy of each of the source's items not
  // marked deleted, filled by fill once attached, until the factory makes no
  // copy. False, with nothing changed, for any other source.
  using TCopyFill = std::function<void(TBasicDataObject* copy, const TBasicDataObject* item)>;
  bool CopyItemsFrom(const TBasicDataObject* source, bool markStoredDeleted, const TCopyFill& fill);
};
