/*
 * Checks a set of column ids from 0 to 4096 and the range classes built around it. A range starts
 * without a set, gets one when it is first changed, keeps it through Clear and drops it on Reset;
 * HasSet tells an empty set from none. Copies, assignments and unions are checked for following
 * that state and for sharing nothing with their source. The retrieve variant differs in putting 0
 * into the sets it creates itself. Most results are compared through the ascending list that
 * GetColumns fills.
 */
#include "datacore/SmartColsRange.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TSet = TSmartColsRange::TSet;
using TIds = std::vector<unsigned int>;

TIds Columns(const TSmartColsRange& range) {
  TIds ids;
  range.GetColumns(ids);
  return ids;
}

TEST(LargeSet, HoldsZeroTo4096) {
  TSet set;
  EXPECT_EQ(TSet::Count, 4097u);
  EXPECT_TRUE(set.IsEmpty());
  // Ids 0 to 4096 make the 4097 members, so 4097 is the first id outside and is ignored without an
  // error.
  set.Include(0).Include(4096).Include(4097);
  EXPECT_TRUE(set.Contains(0));
  EXPECT_TRUE(set.Contains(4096));
  EXPECT_FALSE(set.Contains(4097));
  EXPECT_FALSE(set.Contains(0xFFFFFFFFu));
  TSet copy(set);
  set.Exclude(4096).Exclude(5000);
  EXPECT_TRUE(copy.Contains(4096));
  EXPECT_FALSE(set.Contains(4096));
  set.Clear();
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_TRUE(set.Assign(copy).Contains(4096));
}

TEST(SmartColsRange, NewHasNoSet) {
  TSmartColsRange range;
  EXPECT_FALSE(range.HasSet());
  EXPECT_TRUE(range.IsEmpty());
  EXPECT_FALSE(range.Contains(0));
  EXPECT_EQ(Columns(range), TIds{});
  range.Clear();
  EXPECT_FALSE(range.HasSet());
}

TEST(SmartColsRange, SetWithoutMembersIsEmptyButKeepsItsState) {
  TSmartColsRange range;
  // Taking out the only member leaves a set with nothing in it, which is not the same as having no
  // set.
  range.Include(5).Exclude(5);
  EXPECT_TRUE(range.HasSet());
  EXPECT_TRUE(range.IsEmpty());
  EXPECT_FALSE(range.Contains(5));
  range.Clear();
  EXPECT_TRUE(range.HasSet());
  range.Reset();
  EXPECT_FALSE(range.HasSet());
}

TEST(SmartColsRange, IncludeIgnoresIdsAbove4096) {
  TSmartColsRange range;
  range.Include(4096).Include(4097);
  EXPECT_TRUE(range.Contains(4096));
  EXPECT_FALSE(range.Contains(4097));
  EXPECT_EQ(Columns(range), TIds{4096});
}

TEST(SmartColsRange, GetColumnsReplacesTheListAscending) {
  TSmartColsRange range;
  range.Include(300).Include(7).Include(0);
  TIds ids{1, 2, 3, 4};
  range.GetColumns(ids);
  EXPECT_EQ(ids, (TIds{0, 7, 300}));
}

TEST(SmartColsRange, AssignFollowsTheOthersState) {
  TSmartColsRange withSet;
  withSet.Include(3);
  TSmartColsRange without;
  // Assigning from a range without a set removes the target's own set; it does not merely empty
  // it.
  withSet.Assign(without);
  EXPECT_FALSE(withSet.HasSet());

  TSmartColsRange source;
  source.Include(8).Include(9);
  TSmartColsRange target;
  target.Include(1);
  target = source;
  EXPECT_EQ(Columns(target), (TIds{8, 9}));
  // Changing the source afterwards shows that the assignment made a copy.
  source.Include(10);
  EXPECT_FALSE(target.Contains(10));

  TSmartColsRange copy(source);
  EXPECT_EQ(Columns(copy), (TIds{8, 9, 10}));
  TSmartColsRange copyOfNothing(without);
  EXPECT_FALSE(copyOfNothing.HasSet());
}

TEST(SmartColsRange, AssignSetCopiesEveryFlag) {
  TSet set;
  set.Include(2).Include(4096);
  TSmartColsRange range;
  range.Include(1);
  range = set;
  EXPECT_EQ(Columns(range), (TIds{2, 4096}));
  TSmartColsRange fromSet(set);
  EXPECT_EQ(Columns(fromSet), (TIds{2, 4096}));
}

TEST(SmartColsRange, UnionAddsMembersOnlyFromASet) {
  TSmartColsRange range;
  TSmartColsRange without;
  range.Union(without);
  EXPECT_FALSE(range.HasSet());
  TSmartColsRange other;
  other.Include(4).Include(6);
  // The last call joins the range with itself, which must neither lose members nor fail.
  range.Include(5).Union(other).Union(range);
  EXPECT_EQ(Columns(range), (TIds{4, 5, 6}));
  EXPECT_EQ(Columns(other), (TIds{4, 6}));
}

TEST(RetrieveColsRange, EverySetItCreatesHoldsZero) {
  TRetrieveColsRange range;
  EXPECT_TRUE(range.IsEmpty());
  range.Include(5);
  EXPECT_EQ(Columns(range), (TIds{0, 5}));
  // Clear drops 5 but puts 0 back, while Reset below removes the set and with it the 0.
  range.Clear();
  EXPECT_EQ(Columns(range), TIds{0});
  range.Reset();
  EXPECT_EQ(Columns(range), TIds{});
  EXPECT_TRUE(range.IsEmpty());
  // Excluding an id that was never there still creates the set, and so 0 appears.
  range.Exclude(9);
  EXPECT_EQ(Columns(range), TIds{0});
}

TEST(RetrieveColsRange, AssignOverwritesZero) {
  TSmartColsRange plain;
  plain.Include(7);
  TRetrieveColsRange range;
  // The assigned content replaces everything, so 0 is not added when the source lacks it.
  range = plain;
  EXPECT_EQ(Columns(range), TIds{7});
  TRetrieveColsRange copy(range);
  EXPECT_EQ(Columns(copy), TIds{7});
  TRetrieveColsRange other;
  other.Include(3);
  copy = other;
  EXPECT_EQ(Columns(copy), (TIds{0, 3}));
  // Through the base, the assignment is the retrieve variant's.
  TSmartColsRange& asBase = copy;
  asBase = plain;
  EXPECT_EQ(Columns(copy), TIds{7});
}

// A class that overrides Contains changes what GetColumns lists.
TEST(SmartColsRange, GetColumnsAsksTheVirtualContains) {
  class TEvenColumns : public TSmartColsRange {
  public:
    bool Contains(unsigned int columnId) const override { return columnId % 2048 == 0; }
  };
  // This range has no set at all, so GetColumns must ask Contains for each id and not stop early.
  EXPECT_EQ(Columns(TEvenColumns()), (TIds{0, 2048, 4096}));
}

}  // namespace
