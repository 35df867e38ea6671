/*
 * Exercises a list of object pointers: its order, the growth of its slots and above all who frees
 * the items. Items count their own destruction by name in a map of the fixture, so a test can tell
 * a missing free from a double one. Make gives an item for an owning list to free, while Keep
 * gives one the fixture frees after the test body. Mixing them up leaks an item or deletes it
 * twice. Where the list's destructor matters, the list lives in an inner block, so that the counts
 * are read after it has run.
 */
#include "foundation/CommonContainer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// An object that records its destruction, so the tests can prove that a list
// frees each of its items exactly once, or not at all.
class TNamed : public TObject {
public:
  TNamed(std::map<std::string, int>& freed, std::string name) : Name(std::move(name)), FFreed(freed) {}
  ~TNamed() override { ++FFreed[Name]; }
  const std::string Name;

private:
  // Refers to the fixture's map, which must outlive every item, as the destructor writes to it.
  std::map<std::string, int>& FFreed;
};

// The slot count is a field of the list; the growth policy shows through it.
class TSlotsList : public TCommonContainer {
public:
  int Slots() const { return FSize; }
};

class CommonListTest : public testing::Test {
protected:
  TNamed* Make(const std::string& name) { return new TNamed(Freed, name); }
  // Items the test owns (for lists that do not own them).
  TNamed* Keep(const std::string& name) {
    Kept.push_back(std::make_unique<TNamed>(Freed, name));
    return Kept.back().get();
  }
  // Joins the item names in list order, with "-" for a slot that is null or holds another type, so
  // one string comparison checks both order and count.
  static std::string Order(const TCommonContainer& list) {
    std::string order;
    for (int i = 0; i < list.Count(); ++i) {
      const auto* item = dynamic_cast<const TNamed*>(list.getPointer(i));
      order += item != nullptr ? item->Name : "-";
    }
    return order;
  }
  // A name never freed is not in the map yet; the lookup adds it with 0, which is the wanted
  // answer.
  int FreedCount(const std::string& name) { return Freed[name]; }

  // Declared before Kept, so it is destroyed after it: the kept items still count themselves here
  // as they go.
  std::map<std::string, int> Freed;
  std::vector<std::unique_ptr<TNamed>> Kept;
};

TEST_F(CommonListTest, NewListIsEmptyAndOwns) {
  TCommonContainer list;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.ZeroCount(), -1);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Last(), nullptr);
  EXPECT_EQ(list.getPointer(0), nullptr);
  EXPECT_TRUE(list.Owns());
}

// The first 100 slots exist before any Add, and the 101st item brings the next 100. Clearing drops
// the slots to 0, and the next Add starts again with 100.
TEST_F(CommonListTest, SlotsGrowByHundredAndClearReleasesThem) {
  TSlotsList list;
  list.SetOwns(false);
  EXPECT_EQ(list.Slots(), 100);
  for (int i = 0; i < 101; ++i) {
    list.Add(Keep("k"));
  }
  EXPECT_EQ(list.Slots(), 200);
  EXPECT_EQ(list.Count(), 101);
  list.Clear();
  EXPECT_EQ(list.Slots(), 0);
  EXPECT_EQ(list.Count(), 0);
  list.Add(Keep("k"));
  EXPECT_EQ(list.Slots(), 100);
  list.ClearPointers();
  EXPECT_EQ(list.Slots(), 0);
  EXPECT_EQ(FreedCount("k"), 0);
}

TEST_F(CommonListTest, DeleteFreesOnlyWhenOwning) {
  TCommonContainer owning;
  TNamed* a = Make("a");
  owning.Add(a);
  owning.Add(Make("b"));
  EXPECT_TRUE(owning.Delete(a));
  EXPECT_EQ(FreedCount("a"), 1);
  // One item is left at index 0, so Count() is 1, the first index past the end.
  EXPECT_FALSE(owning.Delete(owning.Count()));
  EXPECT_FALSE(owning.Delete(-1));
  EXPECT_TRUE(owning.Delete(0));
  EXPECT_EQ(FreedCount("b"), 1);

  TCommonContainer notOwning;
  notOwning.SetOwns(false);
  TNamed* c = Keep("c");
  notOwning.Add(c);
  EXPECT_TRUE(notOwning.Delete(c));
  EXPECT_EQ(notOwning.Count(), 0);
  EXPECT_EQ(FreedCount("c"), 0);
}

// The list owns by default, yet neither way of removing may free the item. Had it been freed, Kept
// would delete it a second time.
TEST_F(CommonListTest, RemovePointerNeverFrees) {
  TNamed* a = Keep("a");
  {
    TCommonContainer list;
    list.Add(a);
    EXPECT_TRUE(list.RemovePointer(a));
    EXPECT_FALSE(list.RemovePointer(a));
    list.Add(a);
    EXPECT_TRUE(list.Remove(a, false));
  }
  EXPECT_EQ(FreedCount("a"), 0);
}

TEST_F(CommonListTest, RemovingTheMiddleItemMovesTheLaterDown) {
  TCommonContainer list;
  list.SetOwns(false);
  TNamed* b = Keep("b");
  for (TNamed* item : {Keep("a"), b, Keep("c")}) {
    list.Add(item);
  }
  EXPECT_TRUE(list.RemovePointer(b));
  // With "b" gone, "c" has moved from index 2 to 1 and the old last place reads as null.
  EXPECT_EQ(list.getPointer(2), nullptr);
  EXPECT_EQ(Order(list), "ac");
  EXPECT_EQ(list.getIndex(b), -1);
  EXPECT_EQ(list.getIndex(list.Last()), 1);
}

TEST_F(CommonListTest, InsertPlacesTheObjectAtTheIndex) {
  TCommonContainer list;
  list.SetOwns(false);
  list.Add(Keep("a"));
  list.Add(Keep("c"));
  list.Insert(Keep("b"), 1);
  list.Insert(Keep("0"), 0);
  // The list is "0abc" here, so index 4 equals the count and appends. The indexes 99 and -1 below
  // lie outside the list and append as well.
  list.Insert(Keep("d"), 4);
  list.Insert(Keep("e"), 99);
  list.Insert(Keep("f"), -1);
  EXPECT_EQ(Order(list), "0abcdef");
}

TEST_F(CommonListTest, InsertGrowsAFullList) {
  TSlotsList list;
  list.SetOwns(false);
  for (int i = 0; i < 100; ++i) {
    list.Add(Keep("k"));
  }
  // All 100 slots are taken, so Insert has to grow the list before it can move the items up.
  list.Insert(Keep("first"), 0);
  EXPECT_EQ(list.Slots(), 200);
  EXPECT_EQ(dynamic_cast<TNamed*>(list.First())->Name, "first");
  EXPECT_EQ(list.Count(), 101);
}

TEST_F(CommonListTest, SwapExchangesOnlyWhatIsThere) {
  TCommonContainer list;
  list.SetOwns(false);
  TNamed* a = Keep("a");
  TNamed* c = Keep("c");
  for (TNamed* item : {a, Keep("b"), c}) {
    list.Add(item);
  }
  // Index -1, index 3 in a list of three, and an object not in the list: each of these swaps must
  // leave the order alone.
  list.Swap(-1, 0);
  list.Swap(0, 3);
  list.Swap(a, Keep("z"));
  EXPECT_EQ(Order(list), "abc");
  list.Swap(0, 2);
  EXPECT_EQ(Order(list), "cba");
  list.Swap(a, c);
  EXPECT_EQ(Order(list), "abc");
}

TEST_F(CommonListTest, ClearAndDestructionFreeEachOwnedItemOnce) {
  {
    TCommonContainer list;
    list.Add(Make("a"));
    list.Add(Make("b"));
    list.Clear();
    EXPECT_EQ(FreedCount("a"), 1);
    // Added after Clear, so the destructor has to free this one without freeing "a" and "b" again.
    list.Add(Make("c"));
  }
  EXPECT_EQ(FreedCount("a"), 1);
  EXPECT_EQ(FreedCount("b"), 1);
  EXPECT_EQ(FreedCount("c"), 1);
}

// Switching ownership on never takes over items the list held without owning
// them; only the items added afterwards are freed, once each.
TEST_F(CommonListTest, SwitchingOwnsOnFreesOnlyLaterItems) {
  TNamed* foreign = Keep("foreign");
  {
    TCommonContainer list;
    list.SetOwns(false);
    list.Add(foreign);
    list.SetOwns(true);
    list.Insert(Make("own1"), 0);
    list.Add(Make("own2"));
    // Turns own1, foreign, own2 into foreign, own1, own2. Whether an item is owned must move along
    // with it, or the wrong one would be freed.
    list.Swap(0, 1);
    EXPECT_TRUE(list.Delete(foreign));
  }
  EXPECT_EQ(FreedCount("foreign"), 0);
  EXPECT_EQ(FreedCount("own1"), 1);
  EXPECT_EQ(FreedCount("own2"), 1);
}

TEST_F(CommonListTest, SwitchingOwnsOffHandsItemsOver) {
  auto* handed = Make("handed");
  {
    TCommonContainer list;
    list.Add(handed);
    list.SetOwns(false);
    list.Clear();
  }
  EXPECT_EQ(FreedCount("handed"), 0);
  // The list gave the item up when its ownership was switched off, so the test has to free it.
  delete handed;
}

}  // namespace
