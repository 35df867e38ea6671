// The business object base: a new object, the sub-object tree and its links,
// moving and destroying sub-objects, the property list, flags and column sets.
#include "datacore/BasicDataObject.h"

#include "tests/datacore/TestObjects.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class BasicDataObjectTest : public testing::Test {
protected:
  void SetUp() override { InstallTestObjectFactory(); }
};

TEST_F(BasicDataObjectTest, ANewObject) {
  TBasicDataObject object(7, nullptr, 0, false);
  EXPECT_EQ(object.TypeId, 7);
  EXPECT_EQ(object.Id, 0u);
  EXPECT_TRUE(object.Changed);
  EXPECT_FALSE(object.Inserted || object.Deleted || object.Selected || object.ReadOnly);
  EXPECT_FALSE(object.Referential || object.Bare);
  EXPECT_EQ(object.GetPropertyCount(), 0);
  EXPECT_FALSE(object.HasSubObjects());
  EXPECT_EQ(object.Parent, nullptr);
  EXPECT_EQ(object.LinkColumn, 0);
  EXPECT_EQ(object.Position, 0);
  EXPECT_FALSE(object.StoreColumns.HasSet() || object.StoreExclusions.HasSet() ||
               object.RetrieveColumns.HasSet() || object.RetrieveExclusions.HasSet());
  EXPECT_TRUE(object.IsNotDeleted());
  EXPECT_FALSE(object.IsDuplicateOf(&object));
  EXPECT_EQ(object.CompareTo(&object, 1), 0);
}

// Referential and bare are two marks: one says the object only refers to
// stored data, the other that it was made without its owned parts.
TEST_F(BasicDataObjectTest, ReferentialAndBareAreSeparateMarks) {
  const TTestEntry bare(true);
  EXPECT_TRUE(bare.Bare);
  EXPECT_FALSE(bare.Referential);
  EXPECT_FALSE(bare.HasSubObjects());
  const TTestEntry complete(false, true);
  EXPECT_FALSE(complete.Bare);
  EXPECT_EQ(complete.GetSubObjectCount(), 2);
  EXPECT_TRUE(complete.Customer->Referential);
  EXPECT_FALSE(complete.Customer->Bare);
}

TEST_F(BasicDataObjectTest, ConstructorAttachesOnlyWithALinkColumn) {
  TBasicDataObject parent(1, nullptr, 0, false);
  TBasicDataObject unlinked(2, &parent, 0, false);
  EXPECT_EQ(unlinked.Parent, &parent);
  EXPECT_EQ(parent.GetSubObjectCount(), 0);
  auto* linked = new TBasicDataObject(3, &parent, 0x100E8, false);  // low 16 bits: 232
  EXPECT_EQ(parent.GetSubObjectCount(), 1);
  EXPECT_EQ(parent.GetSubObject(0), linked);
  EXPECT_EQ(linked->LinkColumn, 232);
  EXPECT_TRUE(parent.HasSubObjects());
}

TEST_F(BasicDataObjectTest, SetParentMovesTheObjectBetweenLists) {
  TBasicDataObject p(1, nullptr, 0, false);
  TBasicDataObject q(1, nullptr, 0, false);
  auto* first = new TBasicDataObject(2, &q, 5, false);
  auto* object = new TBasicDataObject(2, &p, 9, false);
  object->SetParent(&p);
  EXPECT_EQ(p.GetSubObjectCount(), 1);
  object->SetParent(&q);
  EXPECT_EQ(p.GetSubObjectCount(), 0);
  EXPECT_EQ(q.GetSubObjectCount(), 2);
  EXPECT_EQ(q.GetSubObject(0), first);
  EXPECT_EQ(q.GetSubObject(1), object);
  EXPECT_EQ(object->Parent, &q);
  EXPECT_EQ(object->LinkColumn, 9);
  object->SetParent(nullptr);
  EXPECT_EQ(q.GetSubObjectCount(), 1);
  EXPECT_EQ(object->Parent, nullptr);
  delete object;
  // An object made with link column 0 is attached by SetParent all the same.
  TBasicDataObject unlinked(3, nullptr, 0, false);
  auto* moved = new TBasicDataObject(3, nullptr, 0, false);
  moved->SetParent(&unlinked);
  EXPECT_EQ(unlinked.GetSubObjectCount(), 1);
}

// Destroying a sub-object on its own takes it out of its parent's list, so the
// parent never keeps a pointer to a destroyed object; destroying the parent
// destroys each sub-object once.
TEST_F(BasicDataObjectTest, DestroyedSubObjectLeavesItsParent) {
  auto entry = std::make_unique<TTestEntry>();
  delete entry->Customer;
  EXPECT_EQ(entry->GetSubObjectCount(), 1);
  EXPECT_EQ(entry->GetSubObject(0), entry->VatRecord);

  // An item of an object list leaves the list's items as well.
  TTestVatItem* first = entry->VatRecord->AddItem(Currency::FromRaw(1));
  TTestVatItem* second = entry->VatRecord->AddItem(Currency::FromRaw(2));
  delete first;
  EXPECT_EQ(entry->VatRecord->Items->GetCount(), 1);
  EXPECT_EQ(entry->VatRecord->Items->GetItem(0), second);
  EXPECT_EQ(entry->VatRecord->Items->GetSubObjectCount(), 1);

  // A sub-object taken out first and destroyed after its old parent is gone
  // does not touch that parent.
  auto* kept = entry->VatRecord;
  entry->RemoveSubObject(kept);
  entry.reset();
  kept->SetParent(nullptr);
  delete kept;

  // An object that only knows its parent outlives it safely.
  auto parent = std::make_unique<TBasicDataObject>(1, nullptr, 0, false);
  TBasicDataObject unlisted(2, parent.get(), 0, false);
  parent.reset();
}

TEST_F(BasicDataObjectTest, MovingAListItemTakesItOutOfTheOldList) {
  TTestVatRecord from(nullptr, 0, false);
  TTestVatRecord to(nullptr, 0, false);
  TTestVatItem* item = from.AddItem(Currency::FromRaw(5));
  to.Items->AddItem(item);
  EXPECT_EQ(from.Items->GetCount(), 0);
  EXPECT_EQ(to.Items->GetCount(), 1);
  EXPECT_EQ(item->Parent, to.Items);
  // Only items of the list's type are attached.
  TTestEntry stranger(true);
  to.Items->AddItem(&stranger);
  EXPECT_EQ(to.Items->GetCount(), 1);
  EXPECT_EQ(stranger.Parent, nullptr);
}

TEST_F(BasicDataObjectTest, PropertyList) {
  TTestEntry entry(true);
  EXPECT_EQ(entry.GetPropertyCount(), 5);
  EXPECT_EQ(entry.AddProperty(&entry.CustomerId), 2) << "a listed property is not added again";
  EXPECT_EQ(entry.GetPropertyCount(), 5);
  EXPECT_EQ(entry.FindProperty(242), &entry.CustomerId);
  EXPECT_EQ(entry.IndexOfProperty(238), 4);
  EXPECT_EQ(entry.FindProperty(999), nullptr);
  EXPECT_EQ(entry.IndexOfProperty(999), -1);
  // Later objects of the type list the same properties in the same order.
  TTestEntry second(false);
  for (int i = 0; i < entry.GetPropertyCount(); ++i) {
    EXPECT_EQ(second.GetProperty(i)->ColumnId, entry.GetProperty(i)->ColumnId);
  }
}

TEST_F(BasicDataObjectTest, LinkColumns) {
  TTestEntry entry;
  EXPECT_TRUE(entry.IsLinkColumn(242));
  EXPECT_TRUE(entry.IsLinkColumn(243));
  EXPECT_FALSE(entry.IsLinkColumn(231));
  EXPECT_FALSE(entry.IsReferentialLinkColumn(242));
  TTestEntry withReferentialCustomer(false, true);
  EXPECT_TRUE(withReferentialCustomer.IsReferentialLinkColumn(242));
  EXPECT_FALSE(withReferentialCustomer.IsReferentialLinkColumn(243));
  // A list sub-object links its items, not its parent: its column is no link
  // column of the record, but is one of each item.
  TTestVatRecord* record = entry.VatRecord;
  EXPECT_FALSE(record->IsLinkColumn(262));
  TTestVatItem* item = record->AddItem(Currency());
  EXPECT_TRUE(item->IsLinkColumn(262));
  EXPECT_FALSE(item->IsReferentialLinkColumn(262));
}

TEST_F(BasicDataObjectTest, ResetFlagsClearsTheNamedFlagsDownTheTree) {
  TTestEntry entry;
  TTestVatItem* item = entry.VatRecord->AddItem(Currency());
  for (TBasicDataObject* object : {static_cast<TBasicDataObject*>(&entry), static_cast<TBasicDataObject*>(item)}) {
    object->Inserted = object->Deleted = object->Selected = true;
  }
  entry.ResetFlags(TBasicDataObject::FlagInserted);
  EXPECT_FALSE(entry.Inserted || item->Inserted);
  EXPECT_TRUE(entry.Deleted && item->Deleted && entry.Changed && item->Changed);
  entry.ResetState();
  EXPECT_FALSE(entry.Deleted || item->Deleted || entry.Changed || item->Changed);
  EXPECT_TRUE(entry.Selected && item->Selected) << "selection is the lists' own";
  EXPECT_FALSE(entry.Customer->Changed);
}

TEST_F(BasicDataObjectTest, ColumnSetsPassDownTheTree) {
  TTestEntry entry(false, true);
  TSmartColsRange store;
  store.Include(236);
  entry.SetStoreColumns(store);
  EXPECT_TRUE(entry.VatRecord->StoreColumns.Contains(236));
  EXPECT_TRUE(entry.VatRecord->Items->StoreColumns.Contains(236));
  EXPECT_FALSE(entry.Customer->StoreColumns.HasSet()) << "a referential sub-object is never stored";

  entry.VatRecord->StoreColumns.Include(271);
  entry.VatRecord->Items->StoreColumns.Include(263);
  const TSmartColsRange all = entry.GetStoreColumns();
  EXPECT_TRUE(all.Contains(236) && all.Contains(271));
  EXPECT_FALSE(all.Contains(263)) << "object lists keep their items' columns to themselves";

  TSmartColsRange excluded;
  excluded.Include(202);
  entry.SetStoreExclusions(excluded);
  EXPECT_TRUE(entry.Customer->StoreExclusions.Contains(202));
  TRetrieveColsRange retrieve;
  retrieve.Include(203);
  entry.SetRetrieveColumns(retrieve);
  EXPECT_TRUE(entry.Customer->RetrieveColumns.Contains(0) && entry.Customer->RetrieveColumns.Contains(203));
  entry.SetRetrieveExclusions(excluded);
  EXPECT_TRUE(entry.VatRecord->Items->RetrieveExclusions.Contains(202));
}

}  // namespace
