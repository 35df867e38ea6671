/*
 * Checks a pointer list in two respects: the order its operations leave, and which elements it
 * destroys. The order tests share a fixture whose items are owned outside the list, and compare
 * the list with a string of item names. The ownership tests build their own lists and count
 * destructions by name in a log, which has to be declared before the items and lists that report
 * to it. Moves that differ only in arguments and result run from one table, each on a fresh list
 * "abc".
 */
#include "datacore/CommonContainer.h"

#include "tests/datacore/TrackedItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using TContainer = CommonContainer<TTrackedItem>;

// Items a, b, c ... that the test keeps alive; the container under test does
// not own them unless a test says so.
class ContainerTest : public testing::Test {
protected:
  // Must come before the first add: the items belong to the fixture's unique_ptrs, and an owning
  // list would destroy them a second time.
  void SetUp() override { List.SetOwnsObjects(false); }

  // Makes a new item even if the name is taken. The returned pointer stays valid while the vector
  // grows, since only the unique_ptrs move, not the items.
  TTrackedItem* Item(const std::string& name) {
    Items.push_back(std::make_unique<TTrackedItem>(Log, name));
    return Items.back().get();
  }
  void Fill(const std::string& names) {
    for (char name : names) {
      List.Add(Named(std::string(1, name)));
    }
  }
  // Gives the existing item of that name, or makes one. Filling with a letter twice therefore adds
  // the same pointer twice, and a test can refer to an element by its letter.
  TTrackedItem* Named(const std::string& name) {
    for (const auto& item : Items) {
      if (item->Name == name) {
        return item.get();
      }
    }
    return Item(name);
  }
  // The entries as letters, "-" for a null entry.
  std::string Order() const {
    std::string order;
    for (int i = 0; i < List.Count(); ++i) {
      order += List.At(i) != nullptr ? List.At(i)->Name : "-";
    }
    return order;
  }

  // Members are destroyed in reverse order: the list first, then the items, then the log. The log
  // must stay declared first so that the items can still report to it.
  TDestructionLog Log;
  std::vector<std::unique_ptr<TTrackedItem>> Items;
  TContainer List;
};

// Uses no fixture, because the fixture's SetUp would already have switched ownership off.
TEST(CommonContainerNew, IsEmptyAndOwning) {
  TContainer list;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.LastIndex(), -1);
  EXPECT_TRUE(list.GetOwnsObjects());
  EXPECT_EQ(list.At(0), nullptr);
}

TEST_F(ContainerTest, AddAppendsNullAndReturnsItsIndex) {
  Fill("ab");
  // A null is an entry like the others: it takes index 2 and raises the count to 3.
  EXPECT_EQ(List.Add(nullptr), 2);
  EXPECT_EQ(List.Count(), 3);
  EXPECT_EQ(Order(), "ab-");
}

TEST_F(ContainerTest, InsertBeforeIndexOrAppends) {
  Fill("ab");
  List.Insert(Item("x"), 1);
  EXPECT_EQ(Order(), "axb");
  const struct {
    const char* Name;
    // The index is unsigned, so -1 arrives as the largest unsigned value and counts as far past
    // the end. Three equals the count only for the first row, as each row adds an item.
    unsigned Index;
  } appending[] = {{"AtCount", 3}, {"Far", 1000}, {"Negative", static_cast<unsigned>(-1)}};
  for (const auto& row : appending) {
    SCOPED_TRACE(row.Name);
    TTrackedItem* item = Item(row.Name);
    List.Insert(item, row.Index);
    EXPECT_EQ(List.At(List.LastIndex()), item);
  }
}

TEST_F(ContainerTest, IndexChecksRefuseOutsideTheList) {
  Fill("abc");
  // With three entries, 3 is the first index outside the list, and -1 wraps to the largest
  // unsigned value.
  for (unsigned index : {3u, static_cast<unsigned>(-1)}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(List.Delete(index));
    EXPECT_FALSE(List.RemovePointerAt(index));
    EXPECT_FALSE(List.DetachAt(index));
  }
  EXPECT_EQ(Order(), "abc");
  EXPECT_EQ(List.At(-1), nullptr);
  EXPECT_EQ(List.At(3), nullptr);
}

TEST_F(ContainerTest, PointerHeldTwiceIsFoundAndRemovedFirst) {
  Fill("abc");
  // The list is now "abca". Removal takes the entry at 0 and leaves the later one, giving "bca".
  List.Add(Named("a"));
  EXPECT_EQ(List.IndexOf(Named("a")), 0);
  EXPECT_EQ(List.GetIndex(Named("c")), 2);
  EXPECT_EQ(List.IndexOf(Item("z")), -1);
  EXPECT_TRUE(List.Remove(Named("a")));
  EXPECT_EQ(Order(), "bca");
  EXPECT_FALSE(List.Remove(Item("y")));
}

// One row of the move table. Move is a plain function pointer, so the lambdas in the table must
// not capture anything; they get the list and its three elements as arguments. PrintTo makes a
// failure show the row's name instead of its raw bytes.
struct TMoveCase {
  const char* Name;
  std::string (*Move)(TContainer&, TTrackedItem* a, TTrackedItem* b, TTrackedItem* c);
  bool Result;
  const char* Order;
  friend void PrintTo(const TMoveCase& c, std::ostream* os) { *os << c.Name; }
};

// Turns success into an empty string, which the test reads back with empty().
std::string Ok(bool result) { return result ? "" : "refused"; }

// The target index has two meanings. MoveTo and MoveToIndex name the final place: moving a to 2
// gives "bca". MoveIndex puts the element before the one that stood at the target: from 0 to 2, a
// lands before c and gives "bac". Staying in place succeeds for MoveTo but is refused by
// MoveIndex. DetachAt leaves a null in the slot, while RemovePointerAt closes the gap.
const TMoveCase MoveCases[] = {
    {"MoveToLast", [](TContainer& l, auto a, auto, auto) { return Ok(l.MoveTo(a, 2)); }, true, "bca"},
    {"MoveToFirst", [](TContainer& l, auto, auto, auto c) { return Ok(l.MoveTo(c, 0)); }, true, "cab"},
    {"MoveToFar", [](TContainer& l, auto a, auto, auto) { return Ok(l.MoveTo(a, 1000)); }, true, "bca"},
    {"MoveToNegative", [](TContainer& l, auto a, auto, auto) { return Ok(l.MoveTo(a, static_cast<unsigned>(-1))); },
     true, "bca"},
    {"MoveToSamePlace", [](TContainer& l, auto, auto b, auto) { return Ok(l.MoveTo(b, 1)); }, true, "abc"},
    {"MoveBefore", [](TContainer& l, auto a, auto, auto c) { return Ok(l.MoveBefore(a, c)); }, true, "bac"},
    {"MoveIndexForward", [](TContainer& l, auto, auto, auto) { return Ok(l.MoveIndex(0, 2)); }, true, "bac"},
    {"MoveIndexBackward", [](TContainer& l, auto, auto, auto) { return Ok(l.MoveIndex(2, 0)); }, true, "cab"},
    {"MoveIndexSame", [](TContainer& l, auto, auto, auto) { return Ok(l.MoveIndex(1, 1)); }, false, "abc"},
    {"MoveIndexOutside", [](TContainer& l, auto, auto, auto) { return Ok(l.MoveIndex(0, 7)); }, false, "abc"},
    {"MoveToIndex", [](TContainer& l, auto, auto, auto c) { return Ok(l.MoveToIndex(c, 1)); }, true, "acb"},
    {"Swap", [](TContainer& l, auto a, auto, auto c) { return Ok(l.Swap(a, c)); }, true, "cba"},
    {"SwapWithItself", [](TContainer& l, auto, auto b, auto) { return Ok(l.Swap(b, b)); }, true, "abc"},
    {"DetachAt", [](TContainer& l, auto, auto, auto) { return Ok(l.DetachAt(1)); }, true, "a-c"},
    {"RemovePointerAt", [](TContainer& l, auto, auto, auto) { return Ok(l.RemovePointerAt(1)); }, true, "ac"},
};

class ContainerMoveTest : public ContainerTest, public testing::WithParamInterface<TMoveCase> {};

TEST_P(ContainerMoveTest, GivesOrder) {
  Fill("abc");
  const std::string result = GetParam().Move(List, Named("a"), Named("b"), Named("c"));
  EXPECT_EQ(result.empty(), GetParam().Result);
  EXPECT_EQ(Order(), GetParam().Order);
  // b is the element that the DetachAt and RemovePointerAt rows take out, and neither may destroy
  // it.
  EXPECT_EQ(Log.Count("b"), 0);
}

// The row names become part of the test names, so they must be unique and contain only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(CommonContainer, ContainerMoveTest, testing::ValuesIn(MoveCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ContainerTest, MovesRefuseAbsentElements) {
  Fill("abc");
  TTrackedItem* stranger = Item("z");
  EXPECT_FALSE(List.MoveTo(stranger, 0));
  EXPECT_FALSE(List.MoveBefore(stranger, Named("a")));
  // Here the moved element is present and only the target is absent; a must not be taken out
  // before that is noticed.
  EXPECT_FALSE(List.MoveBefore(Named("a"), stranger));
  EXPECT_FALSE(List.MoveToIndex(stranger, 0));
  EXPECT_FALSE(List.Swap(Named("a"), stranger));
  EXPECT_EQ(Order(), "abc");
}

TEST_F(ContainerTest, MoveIndexRefusesNullEntries) {
  Fill("a");
  List.Add(nullptr);
  Fill("c");
  // The first call has the null as the element to move, the second as the target; both are
  // refused.
  EXPECT_FALSE(List.MoveIndex(1, 0));
  EXPECT_FALSE(List.MoveIndex(2, 1));
  EXPECT_EQ(Order(), "a-c");
}

TEST_F(ContainerTest, AddAllAppendsAndSharesPointers) {
  TContainer source;
  source.SetOwnsObjects(false);
  for (const char* name : {"x", "y", "z"}) {
    source.Add(Item(name));
  }
  Fill("ab");
  List.AddAll(source);
  EXPECT_EQ(Order(), "abxyz");
  EXPECT_EQ(source.Count(), 3);
  // Adding a list to itself changes nothing: the count stays 5 and does not become 10.
  List.AddAll(List);
  EXPECT_EQ(List.Count(), 5);
}

TEST_F(ContainerTest, ClearKeepsStorageForLaterAdds) {
  Fill("abc");
  List.Clear();
  EXPECT_EQ(List.Count(), 0);
  Fill("d");
  EXPECT_EQ(Order(), "d");
  EXPECT_EQ(Log.Count("a"), 0);
}

// Ownership: every element an owning container drops is destroyed exactly
// once; nothing else is.
TEST(CommonContainerOwnership, OwningContainerDestroysEachElementOnce) {
  TDestructionLog log;
  // Released by RemovePointer below, so the test has to delete it itself at the end.
  auto* kept = new TTrackedItem(log, "kept");
  {
    TContainer list;
    auto* removed = new TTrackedItem(log, "removed");
    auto* deleted = new TTrackedItem(log, "deleted");
    list.Add(removed);
    list.Add(deleted);
    list.Add(nullptr);
    list.Add(kept);
    list.Add(new TTrackedItem(log, "cleared"));
    EXPECT_TRUE(list.Remove(removed));
    // After the removal above, index 0 holds "deleted".
    EXPECT_TRUE(list.Delete(0));
    EXPECT_TRUE(list.RemovePointer(kept));
    EXPECT_EQ(log.Count("removed"), 1);
    EXPECT_EQ(log.Count("deleted"), 1);
    // Only the null and "cleared" are left here, so clearing must also cope with a null entry.
    list.Clear();
    EXPECT_EQ(log.Count("cleared"), 1);
    // Added after Clear to show that the list still owns new elements; the end of the block
    // destroys it.
    list.Add(new TTrackedItem(log, "destroyed"));
  }
  EXPECT_EQ(log.Count("destroyed"), 1);
  EXPECT_EQ(log.Count("removed"), 1);
  EXPECT_EQ(log.Count("deleted"), 1);
  EXPECT_EQ(log.Count("cleared"), 1);
  EXPECT_EQ(log.Count("kept"), 0);
  delete kept;
}

TEST(CommonContainerOwnership, NotOwningDropsWithoutDestroying) {
  TDestructionLog log;
  // These items live on the stack, so a list that destroyed them would delete memory that never
  // came from new.
  TTrackedItem e(log, "e");
  TTrackedItem f(log, "f");
  {
    TContainer list;
    list.SetOwnsObjects(false);
    list.Add(&e);
    list.Add(&f);
    EXPECT_TRUE(list.Remove(&e));
    EXPECT_EQ(list.IndexOf(&e), -1);
  }
  EXPECT_EQ(log.Count("e"), 0);
  EXPECT_EQ(log.Count("f"), 0);
}

// Switching ownership on never takes over the elements held without owning
// them (data members, items owned elsewhere): they are not destroyed, while
// the elements added afterwards are, once each, wherever they are moved.
TEST(CommonContainerOwnership, SwitchingOnOwnsOnlyLaterElements) {
  TDestructionLog log;
  TTrackedItem member1(log, "member1");
  TTrackedItem member2(log, "member2");
  {
    TContainer list;
    list.SetOwnsObjects(false);
    list.Add(&member1);
    list.Add(&member2);
    list.SetOwnsObjects(true);
    list.Add(new TTrackedItem(log, "created1"));
    list.Insert(new TTrackedItem(log, "created2"), 0);
    // created2, member1, member2, created1: shuffle through every move.
    EXPECT_TRUE(list.MoveIndex(0, 3));
    // The order goes from member1, member2, created2, created1 to member2, member1, created2,
    // created1. The swap then exchanges member1 with created1, and MoveBefore brings member1 to
    // the front. Ownership has to follow each element, not its index, for the counts below to
    // hold.
    EXPECT_TRUE(list.MoveTo(&member2, 0));
    EXPECT_TRUE(list.Swap(&member1, list.At(3)));
    EXPECT_TRUE(list.MoveBefore(&member1, list.At(0)));
    EXPECT_TRUE(list.Remove(&member1));
    EXPECT_EQ(log.Count("member1"), 0);
  }
  EXPECT_EQ(log.Count("member1"), 0);
  EXPECT_EQ(log.Count("member2"), 0);
  EXPECT_EQ(log.Count("created1"), 1);
  EXPECT_EQ(log.Count("created2"), 1);
}

TEST(CommonContainerOwnership, SwitchingOffHandsElementsOver) {
  TDestructionLog log;
  auto owned = std::make_unique<TTrackedItem>(log, "owned");
  {
    TContainer list;
    list.Add(owned.get());
    list.SetOwnsObjects(false);
    // Switching back on does not reclaim the element; otherwise both the list and the unique_ptr
    // would destroy it.
    list.SetOwnsObjects(true);
  }
  EXPECT_EQ(log.Count("owned"), 0);
}

TEST(CommonContainerOwnership, IteratorSetHandsTheNewPointerOver) {
  TDestructionLog log;
  TTrackedItem member(log, "member");
  {
    TContainer list;
    list.SetOwnsObjects(false);
    list.Add(&member);
    list.SetOwnsObjects(true);
    // The slot held an element the list did not own. Replacing the pointer while the list is
    // owning makes the new element owned, and the old one is dropped without being destroyed.
    list.First().Set(new TTrackedItem(log, "created"));
  }
  EXPECT_EQ(log.Count("created"), 1);
  EXPECT_EQ(log.Count("member"), 0);
}

// A class derived from an instance overrides single operations, and the
// compound operations use the override.
class TCountingContainer : public TContainer {
public:
  // Counts the call and passes it on to the base, so the list still behaves normally.
  void Insert(TTrackedItem* item, unsigned index) override {
    ++Inserts;
    TContainer::Insert(item, index);
  }
  int Inserts = 0;
};

TEST(CommonContainerDerived, CompoundOperationsCallOverrides) {
  TDestructionLog log;
  TTrackedItem a(log, "a");
  TTrackedItem b(log, "b");
  TCountingContainer list;
  list.SetOwnsObjects(false);
  list.Add(&a);
  list.Add(&b);
  EXPECT_TRUE(list.MoveBefore(&b, &a));
  // Exactly one insertion is counted: MoveBefore goes through the override once, and the two adds
  // before it do not.
  EXPECT_EQ(list.Inserts, 1);
  EXPECT_EQ(list.At(0), &b);
}

}  // namespace
