// Object lists in memory: adding, removing and marking items, active items,
// positions, moving and sorting, copying whole lists, and who destroys what.
#include "datacore/BasicObjectList.h"

#include "tests/datacore/TestLists.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixture for lists used without a server. Each test builds its documents and lists as locals,
// which are gone by the time TearDown compares the number of living lines with the number from
// SetUp. That makes every test here an ownership test as well.
class ObjectListTest : public testing::Test {
protected:
  void SetUp() override {
    InstallTestListFactory();
    AliveBefore = TTestLine::Alive;
  }
  // A higher count means a line was leaked, a lower one that a line was destroyed twice.
  void TearDown() override { EXPECT_EQ(TTestLine::Alive, AliveBefore) << "every line is destroyed exactly once"; }

  int AliveBefore = 0;
};

// A line made by the list is at once its sub-object and one of its Items, and knows the list as
// its parent. Inserted stays false, so code that wants the line stored as new must set the flag
// itself.
TEST_F(ObjectListTest, NewItemsAreAttachedButNotMarkedInserted) {
  TTestDocument document;
  TTestLine* line = document.Lines->AddNewItem();
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->Inserted);
  EXPECT_EQ(line->Parent, document.Lines);
  EXPECT_EQ(document.Lines->SubObjects.IndexOf(line), 0);
  EXPECT_EQ(document.Lines->GetItem(0), line);
  EXPECT_TRUE(line->IsLinkColumn(612)) << "the list links its items by its link column";
  EXPECT_EQ(document.Lines->GetQuery()->GetQueryId(), 77u);

  TTestLine* first = document.Lines->InsertNewItem(0);
  EXPECT_EQ(document.Lines->IndexOfItem(first), 0);
  TTestLine* last = document.Lines->InsertNewItem(1000);
  // Position 0 pushed the first line to index 1, so the appended one lands at 2.
  EXPECT_EQ(document.Lines->IndexOfItem(last), 2) << "past the end appends";
}

TEST_F(ObjectListTest, TypedAccessorsAnswerOnlyItemsOfTheirClass) {
  TTestLinesList lines(nullptr, 0);
  AddLines(lines, {"a"});
  // A plain TBasicDataObject may carry the line's type number, and the list accepts it by that
  // number. The typed accessors then answer null for it, so a null from GetItem does not prove
  // that the index is past the end.
  lines.AddItem(new TBasicDataObject(TTestLine::TypeNumber, nullptr, 0, false));  // the type, not the class
  ASSERT_EQ(lines.GetCount(), 2);
  EXPECT_NE(lines.GetItem(0), nullptr);
  EXPECT_EQ(lines.GetItem(1), nullptr);
  EXPECT_NE(lines.Items.At(1), nullptr);
  EXPECT_EQ(lines.GetActiveItem(1), nullptr);
  std::vector<TBasicDataObject*> found;
  TTestDocument document;
  document.Lines->AddItem(new TBasicDataObject(TTestLine::TypeNumber, nullptr, 0, false));
  document.CollectItemsOfType(TTestLine::TypeNumber, found);
  EXPECT_EQ(found.size(), 1u) << "the tree walks see every item";
}

TEST_F(ObjectListTest, AddItemTakesOnlyItemsOfTheListsType) {
  TBasicObjectList lines(TTestLine::TypeNumber, nullptr, 0, 0);
  auto customer = std::make_unique<TTestCustomer>(nullptr, 0, false);
  // A refused item stays with the caller, which is why the customer is passed with get() and its
  // unique_ptr remains the owner. A list that had kept the pointer would destroy the customer a
  // second time.
  lines.AddItem(customer.get());
  lines.AddItem(nullptr);
  EXPECT_EQ(lines.GetCount(), 0);
  EXPECT_EQ(customer->Parent, nullptr);

  TBasicObjectList anything(TBasicObjectList::AnyType, nullptr, 0, 0);
  // This list takes items of different types, so ownership is handed over with release().
  anything.AddItem(customer.release());
  anything.InsertItem(new TTestLine(), 0);
  EXPECT_EQ(anything.GetCount(), 2);
  EXPECT_EQ(anything.GetItem(0)->TypeId, TTestLine::TypeNumber);
  EXPECT_EQ(anything.AddNewItem(), nullptr) << "no factory makes items of any type";
}

// Two numberings run side by side. With B marked deleted, C has index 2 among all items but 1
// among the active ones, and B has no active index. The selection counts differ in the same way: B
// and C are selected, yet just C is both selected and active.
TEST_F(ObjectListTest, ActiveItemsSkipThoseMarkedDeleted) {
  TTestDocument document;
  AddLines(*document.Lines, {"A", "B", "C"});
  TTestLinesList& lines = *document.Lines;
  lines.GetItem(1)->Deleted = true;
  lines.GetItem(2)->Selected = true;
  lines.GetItem(1)->Selected = true;

  EXPECT_EQ(lines.GetCount(), 3);
  EXPECT_EQ(lines.GetActiveCount(), 2);
  EXPECT_EQ(QString(lines.GetItem(1)->Name), "B");
  EXPECT_EQ(QString(lines.GetActiveItem(1)->Name), "C");
  EXPECT_EQ(lines.GetActiveItem(2), nullptr);
  EXPECT_EQ(lines.GetActiveItem(-1), nullptr);
  EXPECT_EQ(lines.IndexOfActiveItem(lines.GetItem(2)), 1);
  EXPECT_EQ(lines.IndexOfActiveItem(lines.GetItem(1)), -1);
  TTestLine stranger;
  EXPECT_EQ(lines.IndexOfActiveItem(&stranger), -1);
  EXPECT_EQ(lines.GetDeletedCount(), 1);
  EXPECT_EQ(lines.GetSelectedCount(), 2);
  EXPECT_EQ(lines.GetSelectedActiveCount(), 1);
  lines.UnselectAll();
  EXPECT_EQ(lines.GetSelectedCount(), 0);
  lines.SelectAll();
  EXPECT_EQ(lines.GetSelectedCount(), 3);
}

// What deleting means depends on the item. A line with Inserted set has nothing stored behind it
// and is destroyed at once; a stored one is marked and stays, so that a later save can still send
// its delete.
TEST_F(ObjectListTest, DeleteItemDestroysNewItemsAndMarksStoredOnes) {
  TTestDocument document;
  AddLines(*document.Lines, {"stored", "new"});
  TTestLinesList& lines = *document.Lines;
  TTestLine* stored = lines.GetItem(0);
  lines.GetItem(1)->Inserted = true;
  const int alive = TTestLine::Alive;

  EXPECT_TRUE(lines.DeleteItem(lines.GetItem(1)));
  EXPECT_EQ(TTestLine::Alive, alive - 1);
  EXPECT_EQ(lines.GetCount(), 1);
  EXPECT_EQ(lines.GetSubObjectCount(), 1);
  EXPECT_EQ(lines.GetActiveCount(), 1);

  EXPECT_TRUE(lines.DeleteItem(stored));
  EXPECT_TRUE(stored->Deleted);
  EXPECT_EQ(lines.GetCount(), 1);
  EXPECT_EQ(lines.GetActiveCount(), 0);

  TTestLine stranger;
  EXPECT_FALSE(lines.DeleteItem(&stranger));
  EXPECT_FALSE(lines.RemoveItem(&stranger));
  EXPECT_FALSE(lines.RemoveItemAt(1));
  // Cast to unsigned, -1 becomes a huge index and is refused like any other index past the end.
  EXPECT_FALSE(lines.RemoveItemAt(static_cast<unsigned>(-1)));
  // Removing, unlike deleting, takes even a marked line out of the list and destroys it; TearDown
  // would count it otherwise.
  EXPECT_TRUE(lines.RemoveItemAt(0));
  EXPECT_EQ(lines.GetCount(), 0);
  EXPECT_EQ(lines.GetSubObjectCount(), 0);
}

TEST_F(ObjectListTest, DeleteAllItemsAndClearReleaseWhatTheyDrop) {
  TTestDocument document;
  AddLines(*document.Lines, {"A", "B", "C", "D"});
  TTestLinesList& lines = *document.Lines;
  lines.GetItem(0)->Inserted = true;
  lines.GetItem(2)->Inserted = true;
  const int alive = TTestLine::Alive;

  lines.DeleteAllItems();
  // A and C were new and are destroyed, while B and D remain as marked items.
  EXPECT_EQ(Names(lines), QStringList({"B", "D"}));
  EXPECT_TRUE(lines.GetItem(0)->Deleted && lines.GetItem(1)->Deleted);
  EXPECT_EQ(TTestLine::Alive, alive - 2);
  EXPECT_EQ(lines.GetSubObjectCount(), 2);

  // Clear makes no difference between new and stored lines, so the two marked ones are destroyed
  // too and no delete for them can follow from this list.
  lines.Clear();
  EXPECT_EQ(lines.GetCount(), 0);
  EXPECT_EQ(lines.GetSubObjectCount(), 0);
  EXPECT_EQ(TTestLine::Alive, alive - 4);
}

// An item is owned by the list's sub-objects; an owning Items would destroy
// it a second time, so the switch is refused.
TEST_F(ObjectListTest, ItemsNeverOwnTheItems) {
  auto lines = std::make_unique<TTestLinesList>(nullptr, 0);
  AddLines(*lines, {"A", "B"});
  EXPECT_FALSE(lines->GetOwnsItems());
  lines->SetOwnsItems(true);
  EXPECT_FALSE(lines->GetOwnsItems());
  AddLines(*lines, {"C"});
  lines->SetOwnsItems(false);
  EXPECT_FALSE(lines->GetOwnsItems());
  lines.reset();  // TearDown checks that each line died once
}

TEST_F(ObjectListTest, ItemsLeavingTheListsSubObjectsLeaveItems) {
  TTestDocument document;
  AddLines(*document.Lines, {"A", "B"});
  TTestLine* moved = document.Lines->GetItem(0);
  TBasicObjectList other(TTestLine::TypeNumber, nullptr, 0, 0);
  // Giving a line another parent must also take it out of Items here. A pointer left behind would
  // dangle once the other list destroys the line.
  moved->SetParent(&other);
  EXPECT_EQ(Names(*document.Lines), QStringList({"B"}));
  // Deleting a line directly works as well: its destruction removes it from both Items and the
  // sub-objects.
  delete document.Lines->GetItem(0);
  EXPECT_EQ(document.Lines->GetCount(), 0);
  EXPECT_EQ(document.Lines->GetSubObjectCount(), 0);
}

// The next position is one more than the highest in use. An empty list and one with positions 0
// and 0 both give 1; positions 3 and 7 give 8, even though the item at 7 is marked deleted.
// Counting marked items keeps a position from being handed out twice while they are in the list.
TEST_F(ObjectListTest, NextPositionCountsDeletedItemsToo) {
  TTestDocument document;
  TTestLinesList& lines = *document.Lines;
  EXPECT_EQ(lines.GetNextPosition(), 1);
  AddLines(lines, {"A", "B"});
  EXPECT_EQ(lines.GetNextPosition(), 1) << "new items have position 0";
  lines.GetItem(0)->Position = 3;
  lines.GetItem(1)->Position = 7;
  lines.GetItem(1)->Deleted = true;
  EXPECT_EQ(lines.GetNextPosition(), 8);
  EXPECT_EQ(lines.FindItemByPosition(7), lines.GetItem(1));
  EXPECT_EQ(lines.FindItemByPosition(5), nullptr);

  AddLines(lines, {"C"});
  // Renumbering follows list order and starts at 1. The marked item takes a number too, so the
  // line after it gets 3 and not 2.
  lines.RenumberPositions();
  EXPECT_EQ(lines.GetItem(0)->Position, 1);
  EXPECT_EQ(lines.GetItem(1)->Position, 2);
  EXPECT_EQ(lines.GetItem(2)->Position, 3);
}

// Lines not yet stored share the id 0, so a search for 0 answers the first of them in list order.
TEST_F(ObjectListTest, FindItemByIdFindsTheFirstMatch) {
  TTestDocument document;
  AddLines(*document.Lines, {"stored", "new", "new too"});
  document.Lines->GetItem(0)->Id = 5;
  EXPECT_EQ(QString(document.Lines->FindItemById(5)->Name), "stored");
  EXPECT_EQ(QString(document.Lines->FindItemById(0)->Name), "new") << "0 finds the first new item";
  EXPECT_EQ(document.Lines->FindItemById(6), nullptr);
}

// Two runs of neighbouring items, each given by its first index and its length, and the order of
// names expected afterwards.
struct TListMoveCase {
  unsigned First, Count, Second, SecondCount;
  QStringList Expected;
};

// The run that lies earlier ends up directly behind the later one, and the values in between move
// forward. For 0,1,2,1 the values A B C D become B C A D. The order in which the runs are named
// does not matter.
TEST_F(ObjectListTest, MoveItemsMovesRunsOfValues) {
  const TListMoveCase cases[] = {
      {0, 1, 2, 1, {"B", "C", "A", "D"}},  // A behind C
      {2, 1, 0, 1, {"B", "C", "A", "D"}},  // the runs given in the other order
      {0, 2, 2, 2, {"C", "D", "A", "B"}},  // two runs of two
      {1, 1, 3, 1, {"A", "C", "D", "B"}},
      {0, 2, 1, 1, {"A", "B", "C", "D"}},  // overlapping runs: nothing
      {0, 0, 2, 1, {"A", "B", "C", "D"}},  // an empty run: nothing
      {3, 1, 2, 2, {"A", "B", "C", "D"}},  // past the end: nothing
  };
  for (const TListMoveCase& c : cases) {
    TTestDocument document;
    AddLines(*document.Lines, {"A", "B", "C", "D"});
    TTestLine* const firstObject = document.Lines->GetItem(0);
    document.Lines->MoveItems(c.First, c.Count, c.Second, c.SecondCount);
    EXPECT_EQ(Names(*document.Lines), c.Expected) << c.First << "," << c.Count << "," << c.Second;
    // Pointers to items held elsewhere remain valid but may show other values after a move.
    EXPECT_EQ(document.Lines->GetItem(0), firstObject) << "only the values move";
  }
}

TEST_F(ObjectListTest, MovingAndExchangingItems) {
  TTestDocument document;
  AddLines(*document.Lines, {"a", "b", "c"});
  TTestLinesList& lines = *document.Lines;
  // This moves the object itself, from index 2 to the front, in contrast to MoveItems.
  EXPECT_TRUE(lines.Items.MoveIndex(2, 0));
  EXPECT_EQ(Names(lines), QStringList({"c", "a", "b"}));

  TTestLine* c = lines.GetItem(0);
  TTestLine* b = lines.GetItem(2);
  c->Id = 3;
  c->Position = 9;
  // ExchangeItems swaps the places of the two objects, so c, with its id and position, goes to
  // index 2.
  lines.ExchangeItems(c, b);
  EXPECT_EQ(Names(lines), QStringList({"b", "a", "c"}));
  EXPECT_EQ(lines.GetItem(2), c);

  // SwapItemValues swaps the property values and leaves the objects where they are. Id and
  // Position are not part of the swap: c keeps 3 and 9 while its name becomes "b".
  lines.SwapItemValues(b, c);
  EXPECT_EQ(Names(lines), QStringList({"c", "a", "b"}));
  EXPECT_EQ(lines.GetItem(2), c) << "the objects stay in place";
  EXPECT_EQ(c->Id, 3u);
  EXPECT_EQ(c->Position, 9);
  EXPECT_EQ(QString(c->Name), "b");
}

TEST_F(ObjectListTest, SortOrdersByTheItemsComparisonAndKeepsEqualOnesInOrder) {
  TTestDocument document;
  AddLines(*document.Lines, {"c1", "a1", "b1", "a2", "c2"});
  TTestLinesList& lines = *document.Lines;
  lines.Sort(0);  // key 0: every pair compares equal
  EXPECT_EQ(Names(lines), QStringList({"c1", "a1", "b1", "a2", "c2"}));
  // Both bounds are inclusive: indexes 1 to 3 hold a1, b1, a2 and become a1, a2, b1, while c1 and
  // c2 outside the range stay put.
  lines.QuickSort(1, 3, 1);
  EXPECT_EQ(Names(lines), QStringList({"c1", "a1", "a2", "b1", "c2"}));
  lines.Sort(1);
  EXPECT_EQ(Names(lines), QStringList({"a1", "a2", "b1", "c1", "c2"}));
  lines.QuickSort(3, 99, 1);
  lines.QuickSort(-1, 2, 1);
  EXPECT_EQ(Names(lines), QStringList({"a1", "a2", "b1", "c1", "c2"}));
}

// Adds a source document with lines A, B and C, ids 10 to 12, all with OwnerId 500, and B marked
// deleted. The copy tests read from it into a target of their own. The three ways of copying
// differ in what happens to ids, links and flags and to the lines the target already had.
class ObjectListCopyTest : public ObjectListTest {
protected:
  void SetUp() override {
    // The base SetUp must come first: it installs the factory and counts the living lines before
    // the source gets any.
    ObjectListTest::SetUp();
    AddLines(*Source->Lines, {"A", "B", "C"});
    for (int i = 0; i < 3; ++i) {
      TTestLine* line = Source->Lines->GetItem(i);
      line->Id = 10 + i;
      line->OwnerId = 500;
    }
    Source->Lines->GetItem(1)->Deleted = true;
  }
  void TearDown() override {
    // The source's lines have to be gone before the base class compares the counts.
    Source.reset();
    ObjectListTest::TearDown();
  }

  std::unique_ptr<TTestDocument> Source = std::make_unique<TTestDocument>();
};

// Assign makes a faithful copy: C keeps its id 12 and its OwnerId 500. The target's own lines are
// replaced without being marked for deletion.
TEST_F(ObjectListCopyTest, AssignCopiesTheItemsNotMarkedDeleted) {
  TTestDocument target;
  AddLines(*target.Lines, {"old"});
  EXPECT_TRUE(target.Lines->Assign(Source->Lines, false));
  EXPECT_EQ(Names(*target.Lines), QStringList({"A", "C"}));
  EXPECT_EQ(target.Lines->GetItem(1)->Id, 12u);
  EXPECT_EQ(target.Lines->GetItem(1)->OwnerId, 500u);
  EXPECT_EQ(target.Lines->GetSubObjectCount(), 2) << "the former items are released";
}

// Copies made as new must not point at the stored originals or at their owner, so id and OwnerId
// are 0, and Inserted is set so that a save inserts them.
TEST_F(ObjectListCopyTest, AssignAsNewGivesNewItemsWithoutTheirLink) {
  TTestDocument target;
  EXPECT_TRUE(target.Lines->AssignAsNew(Source->Lines, false));
  ASSERT_EQ(Names(*target.Lines), QStringList({"A", "C"}));
  for (int i = 0; i < 2; ++i) {
    const TTestLine* line = target.Lines->GetItem(i);
    EXPECT_TRUE(line->Inserted);
    EXPECT_EQ(line->Id, 0u);
    EXPECT_EQ(line->OwnerId, 0u);
  }
}

// AssignValues prepares a save that replaces the stored contents. The stored line is marked so its
// delete can be sent, the unsaved one is destroyed, and the copies follow as new lines with id 0.
TEST_F(ObjectListCopyTest, AssignValuesDeletesWhatTheListHeld) {
  TTestDocument target;
  AddLines(*target.Lines, {"stored", "new"});
  target.Lines->GetItem(0)->Id = 4;
  target.Lines->GetItem(1)->Inserted = true;
  EXPECT_TRUE(target.Lines->AssignValues(Source->Lines, false));
  EXPECT_EQ(Names(*target.Lines), QStringList({"stored", "A", "C"}));
  EXPECT_TRUE(target.Lines->GetItem(0)->Deleted);
  EXPECT_TRUE(target.Lines->GetItem(1)->Inserted && target.Lines->GetItem(2)->Inserted);
  EXPECT_EQ(target.Lines->GetItem(1)->Id, 0u);
}

TEST_F(ObjectListCopyTest, CopyingRefusesOtherSources) {
  TTestDocument target;
  AddLines(*target.Lines, {"kept"});
  TBasicObjectList customers(TTestCustomer::TypeNumber, nullptr, 0, 0);
  TTestLine line;
  // One source is a list of another item type, the other is no list at all. All three methods must
  // refuse before touching the target, so that "kept" survives.
  for (TBasicDataObject* source : {static_cast<TBasicDataObject*>(&customers), static_cast<TBasicDataObject*>(&line)}) {
    EXPECT_FALSE(target.Lines->Assign(source, false));
    EXPECT_FALSE(target.Lines->AssignAsNew(source, false));
    EXPECT_FALSE(target.Lines->AssignValues(source, false));
  }
  EXPECT_TRUE(target.Lines->Assign(target.Lines, false)) << "a list copied onto itself stays as it is";
  EXPECT_EQ(Names(*target.Lines), QStringList({"kept"}));
}

TEST_F(ObjectListTest, FlagsAndColumnSetsReachTheItems) {
  TTestDocument document;
  AddLines(*document.Lines, {"A", "B"});
  TTestLinesList& lines = *document.Lines;
  lines.GetItem(0)->Inserted = true;
  lines.GetItem(1)->Deleted = true;
  // Resetting on the document reaches the lines through its list, and just the named flag is
  // cleared: Deleted and Changed stay set until ResetState.
  document.ResetFlags(TBasicDataObject::FlagInserted);
  EXPECT_FALSE(lines.GetItem(0)->Inserted);
  EXPECT_TRUE(lines.GetItem(1)->Deleted);
  EXPECT_TRUE(lines.GetItem(0)->Changed);
  lines.ResetState();
  EXPECT_FALSE(lines.GetItem(1)->Deleted || lines.GetItem(1)->Changed);
  EXPECT_EQ(lines.GetChangedCount(), 0);

  TSmartColsRange columns;
  columns.Include(611);
  lines.SetStoreColumns(columns);
  // A column set given to the list is passed on to the items it holds.
  EXPECT_TRUE(lines.GetItem(1)->StoreColumns.Contains(611));

  lines.ClearValues();
  EXPECT_EQ(QString(lines.GetItem(0)->Name), "");
}

}  // namespace
