// Copying between business objects (Assign, CopyValues, AssignAsNew,
// AssignValues, Clone), emptying values, and searching the sub-object tree.
#include "datacore/BasicDataObject.h"

#include "tests/datacore/TestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Source and Target are two full entries of the same type with different values, so each check can
// tell a copied value from a kept one. The flags, position and exclusion set on Source alone show
// which parts of an object's state a given copy method carries over.
class DataObjectCopyTest : public testing::Test {
protected:
  void SetUp() override {
    InstallTestObjectFactory();
    Fill(Source, 1);
    Source.Id = 77;
    Source.Inserted = true;
    Source.ReadOnly = true;
    Source.Selected = true;
    Source.Position = 4;
    // Column 236 belongs to Description, as the store-column test shows by expecting that text to
    // stay uncopied.
    Source.StoreExclusions.Include(236);
    Fill(Target, 2);
    Target.Id = 88;
  }

  // Distinct values in every property of the tree, by seed.
  static void Fill(TTestEntry& entry, unsigned seed) {
    // Seed 1 gives customer 101 and VAT record 201, seed 2 gives 102 and 202, so a number in a
    // check names the object it came from.
    entry.Number = seed;
    entry.Description = QStringLiteral("opis %1").arg(seed);
    entry.CustomerId = 100 + seed;
    entry.VatRecordId = 200 + seed;
    entry.Amount = static_cast<int>(seed);
    entry.Customer->Name = QStringLiteral("klient %1").arg(seed);
    entry.VatRecord->Period = QStringLiteral("okres %1").arg(seed);
  }

  TTestEntry Source;
  TTestEntry Target;
};

TEST_F(DataObjectCopyTest, AssignMakesAFullCopy) {
  // Fill has just written to Target, so the flag is lowered here for the check below to show that
  // Assign does not raise it.
  Target.Changed = false;
  ASSERT_TRUE(Target.Assign(&Source, false));
  EXPECT_EQ(Target.Id, 77u);
  EXPECT_TRUE(Target.Inserted);
  EXPECT_TRUE(Target.ReadOnly);
  EXPECT_TRUE(Target.StoreExclusions.Contains(236));
  EXPECT_EQ(Target.Number, 1u);
  EXPECT_EQ(Target.CustomerId, 101u) << "the link to the customer is copied too";
  EXPECT_TRUE(Target.Customer->Name == QStringLiteral("klient 1"));
  EXPECT_TRUE(Target.VatRecord->Period == QStringLiteral("okres 1"));
  // What belongs to the object's place, not to its content, stays.
  EXPECT_FALSE(Target.Changed);
  // Source has Selected set and stands at position 4; Target must keep its own false and 0.
  EXPECT_FALSE(Target.Selected);
  EXPECT_EQ(Target.Position, 0);
}

// AssignValues copies contents through the whole tree but leaves identity alone. Target keeps its
// id 88 and its links 102 and 202, while the customer behind link 102 takes over the name from
// Source.
TEST_F(DataObjectCopyTest, AssignValuesKeepsTheObjectsOwnLinks) {
  ASSERT_TRUE(Target.AssignValues(&Source, false));
  EXPECT_EQ(Target.Number, 1u);
  EXPECT_TRUE(Target.Description == QStringLiteral("opis 1"));
  EXPECT_EQ(Target.CustomerId, 102u);
  EXPECT_EQ(Target.VatRecordId, 202u);
  EXPECT_TRUE(Target.Customer->Name == QStringLiteral("klient 1"));
  EXPECT_EQ(Target.Id, 88u);
  EXPECT_FALSE(Target.Inserted);
  EXPECT_FALSE(Target.StoreExclusions.HasSet());
}

// A referential sub-object's id is a value like any other: it is copied.
TEST_F(DataObjectCopyTest, ReferentialLinksAreCopiedAsValues) {
  // With these constructor arguments the customer is referential and the VAT record is owned. Only
  // the customer's id is therefore copied as 5, while the VAT record's id stays 0.
  TTestEntry source(false, true);
  TTestEntry target(false, true);
  source.CustomerId = 5;
  source.VatRecordId = 6;
  ASSERT_TRUE(target.AssignValues(&source, false));
  EXPECT_EQ(target.CustomerId, 5u);
  EXPECT_EQ(target.VatRecordId, 0u);
}

TEST_F(DataObjectCopyTest, CopyValuesOfStoreColumnsOnly) {
  // No store set at the source: nothing is copied.
  Source.StoreColumns.Reset();
  // The first true limits the copy to the source's store columns. The set is read from Source, not
  // from Target, and so are the exclusions.
  ASSERT_TRUE(Target.CopyValues(&Source, true, true));
  EXPECT_EQ(Target.Number, 2u);
  // {0} means every column, except the excluded ones.
  Source.StoreColumns.Include(0);
  ASSERT_TRUE(Target.CopyValues(&Source, true, true));
  EXPECT_EQ(Target.Number, 1u);
  EXPECT_EQ(Target.CustomerId, 101u);
  EXPECT_TRUE(Target.Description == QStringLiteral("opis 2")) << "236 is excluded at the source";
  // A chosen column alone.
  Fill(Target, 2);
  // The 0 from the step above has to go first, since it would still mean every column beside 238.
  Source.StoreColumns.Reset();
  Source.StoreColumns.Include(238);
  ASSERT_TRUE(Target.CopyValues(&Source, true, true));
  // The amount 1 is held as 10000 raw units, that is with four decimal places. Number keeps the 2
  // that Fill gave it, as its column was not chosen.
  EXPECT_EQ(Target.Amount, Currency::FromRaw(10000));
  EXPECT_EQ(Target.Number, 2u);
}

TEST_F(DataObjectCopyTest, AssignAsNewPreparesACopyToStoreAgain) {
  Target.Selected = true;
  // These column sets are filled beforehand to show that AssignAsNew replaces what the target
  // held, not merely leaves empty sets empty.
  Target.StoreColumns.Include(231);
  Target.RetrieveColumns.Include(5);
  Target.RetrieveExclusions.Include(6);
  Source.Referential = true;
  ASSERT_TRUE(Target.AssignAsNew(&Source, false));
  EXPECT_EQ(Target.Id, 0u);
  EXPECT_FALSE(Target.Inserted || Target.Deleted || Target.ReadOnly);
  EXPECT_TRUE(Target.Referential);
  EXPECT_FALSE(Target.StoreColumns.HasSet() || Target.StoreExclusions.HasSet() ||
               Target.RetrieveExclusions.HasSet());
  std::vector<unsigned> retrieve;
  Target.RetrieveColumns.GetColumns(retrieve);
  // The former column 5 is gone and only 0 remains, the mark for every column.
  EXPECT_EQ(retrieve, std::vector<unsigned>{0});
  EXPECT_EQ(Target.CustomerId, 101u);
  EXPECT_TRUE(Target.Customer->Name == QStringLiteral("klient 1"));
  EXPECT_TRUE(Target.Selected);
}

// Each copy method returns false for an object of another type and leaves the target's id and
// values as they were; Assign also refuses null.
TEST_F(DataObjectCopyTest, ObjectsOfAnotherTypeAreRefused) {
  TAllKinds other;
  EXPECT_FALSE(Target.Assign(&other, false));
  EXPECT_FALSE(Target.CopyValues(&other, false, true));
  EXPECT_FALSE(Target.AssignAsNew(&other, false));
  EXPECT_FALSE(Target.AssignValues(&other, false));
  EXPECT_FALSE(Target.Assign(nullptr, false));
  EXPECT_EQ(Target.Id, 88u);
  EXPECT_EQ(Target.Number, 2u);
}

// With other sub-objects the tree stays as it is; the object's own values
// are copied all the same.
TEST_F(DataObjectCopyTest, UnequalSubObjectCountsCopyOnlyTheObjectsOwnValues) {
  // The argument true builds an entry without sub-objects. The copy is tried in both directions:
  // into the bare entry, which gains no sub-objects, and from it, where Target's customer keeps
  // its own name.
  TTestEntry bare(true);
  ASSERT_TRUE(bare.Assign(&Source, false));
  EXPECT_EQ(bare.Number, 1u);
  EXPECT_FALSE(bare.HasSubObjects());
  ASSERT_TRUE(Target.Assign(&bare, false));
  EXPECT_TRUE(Target.Customer->Name == QStringLiteral("klient 2"));
}

TEST_F(DataObjectCopyTest, CloneIsAnEqualNewObject) {
  // Lowered so that the raised flag on the clone, checked below, cannot have been copied from
  // Source.
  Source.Changed = false;
  // Clone returns a raw pointer that the caller has to delete, hence the unique_ptr.
  const std::unique_ptr<TBasicDataObject> clone(Source.Clone());
  auto* entry = dynamic_cast<TTestEntry*>(clone.get());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Id, 77u);
  EXPECT_TRUE(entry->Inserted);
  EXPECT_TRUE(entry->StoreExclusions.Contains(236));
  for (int i = 0; i < Source.GetPropertyCount(); ++i) {
    EXPECT_EQ(entry->GetProperty(i)->AsString(), Source.GetProperty(i)->AsString());
  }
  EXPECT_TRUE(entry->Customer->Name == QStringLiteral("klient 1"));
  EXPECT_TRUE(entry->Changed);
  EXPECT_FALSE(entry->Selected);
  EXPECT_EQ(entry->Parent, nullptr);

  // The installed factory makes no object of type 999, so there is nothing to copy into and Clone
  // returns null.
  TBasicDataObject unknown(999, nullptr, 0, false);
  EXPECT_EQ(unknown.Clone(), nullptr);
}

// Clearing empties values through the tree but keeps the object's own id and flags. The id of an
// owned sub-object stays as well, since it links to a part of the object; the id of a referential
// one is a plain value and becomes 0.
TEST_F(DataObjectCopyTest, ClearValuesKeepsTheIdsOfOwnedSubObjects) {
  Source.ClearValues();
  EXPECT_EQ(Source.Number, 0u);
  EXPECT_TRUE(Source.Description.IsEmpty());
  EXPECT_EQ(Source.Amount, Currency());
  EXPECT_EQ(Source.CustomerId, 101u);
  EXPECT_EQ(Source.VatRecordId, 201u);
  EXPECT_TRUE(Source.Customer->Name.IsEmpty());
  EXPECT_TRUE(Source.VatRecord->Period.IsEmpty());
  EXPECT_EQ(Source.Id, 77u);
  EXPECT_TRUE(Source.Inserted);

  TTestEntry withReferentialCustomer(false, true);
  withReferentialCustomer.CustomerId = 9;
  withReferentialCustomer.VatRecordId = 10;
  withReferentialCustomer.ClearValues();
  EXPECT_EQ(withReferentialCustomer.CustomerId, 0u);
  EXPECT_EQ(withReferentialCustomer.VatRecordId, 10u);
}

class DataObjectSearchTest : public testing::Test {
protected:
  // root: a(16) [b(16) [d(16)], c(20)], e(16)
  void SetUp() override {
    // Each object is attached to the parent passed to its constructor, so parents have to be made
    // before their children: A before B and C, and B before D.
    A = new TBasicDataObject(16, &Root, 1, false);
    B = new TBasicDataObject(16, A, 1, false);
    D = new TBasicDataObject(16, B, 1, false);
    C = new TBasicDataObject(20, A, 2, false);
    E = new TBasicDataObject(16, &Root, 2, false);
  }
  TBasicDataObject Root{1, nullptr, 0, false};
  TBasicDataObject* A;
  TBasicDataObject* B;
  TBasicDataObject* C;
  TBasicDataObject* D;
  TBasicDataObject* E;
};

// The index counts objects of the wanted type within one level, starting at 0. Without the last
// argument only the direct children are looked at, so C, of type 20 under A, is found from Root
// only when the search goes deeper.
TEST_F(DataObjectSearchTest, FindSubObjectCountsEachLevelOnItsOwn) {
  EXPECT_EQ(Root.FindSubObject(16, 0, false), A);
  EXPECT_EQ(Root.FindSubObject(16, 1, false), E);
  EXPECT_EQ(Root.FindSubObject(16, 2, false), nullptr);
  EXPECT_EQ(Root.FindSubObject(20, 0, false), nullptr);
  EXPECT_EQ(Root.FindSubObject(20, 0, true), C);
  EXPECT_EQ(Root.FindSubObject(16, 0, true), A);
  // n = 1 asks every level for its second object of the type: the levels of A
  // and of B hold one each, so the search comes back up to E.
  EXPECT_EQ(Root.FindSubObject(16, 1, true), E);
  EXPECT_EQ(A->FindSubObject(16, 0, true), B);
}

TEST_F(DataObjectSearchTest, CollectItemsOfTypeSkipsDeletedListItemsOnly) {
  C->Deleted = true;
  E->Deleted = true;
  std::vector<TBasicDataObject*> found;
  Root.CollectItemsOfType(16, found);
  // C is left out for its type 20, but E is found despite its Deleted flag because it is not a
  // list item. The order is depth first: A, then B and D below it, then E.
  EXPECT_EQ(found, (std::vector<TBasicDataObject*>{A, B, D, E}));

  TTestEntry entry;
  TTestVatItem* kept = entry.VatRecord->AddItem(Currency());
  TTestVatItem* deleted = entry.VatRecord->AddItem(Currency());
  deleted->Deleted = true;
  // Hangs below the deleted item, so a search that skipped the item but still went into it would
  // find this object.
  auto* inside = new TBasicDataObject(19, deleted, 1, false);
  found.clear();
  entry.CollectItemsOfType(TTestVatItem::TypeNumber, found);
  EXPECT_EQ(found, std::vector<TBasicDataObject*>{kept}) << "a deleted item is skipped with its sub-objects";
  (void)inside;
  found.clear();
  entry.VatRecord->CollectItemsOfType(TTestVatRecord::TypeNumber, found);
  EXPECT_TRUE(found.empty()) << "the object itself is never collected";
}

}  // namespace
