/*
 * Checks how an iterator over a CommonContainer moves, reads, stores and compares. The iterator is
 * an index into its container: removals change what it reads, and a read outside the list sets the
 * index to -1. The fixture gives its tests a fresh list of three elements; the empty-list test
 * builds its own.
 */
#include "datacore/CommonContainer.h"

#include <gtest/gtest.h>

namespace {

struct TElement {
  char Name;
};

class IteratorTest : public testing::Test {
protected:
  void SetUp() override {
    // The elements are members of the fixture, so the list must not delete them.
    List.SetOwnsObjects(false);
    for (TElement* element : {&A, &B, &C}) {
      List.Add(element);
    }
  }

  TElement A{'a'}, B{'b'}, C{'c'};
  CommonContainer<TElement> List;
};

TEST(CommonIteratorEmpty, FirstAndLastYieldNull) {
  CommonContainer<TElement> list;
  CommonIterator<TElement> first = list.First();
  CommonIterator<TElement> last = list.Last();
  // In an empty list First starts at 0 and Last at -1; reading through first then moves it to -1.
  EXPECT_EQ(first.GetPosition(), 0);
  EXPECT_EQ(last.GetPosition(), -1);
  EXPECT_TRUE(last.IsLast());
  EXPECT_EQ(first.Current(), nullptr);
  EXPECT_EQ(first.GetPosition(), -1);
  EXPECT_EQ(last.Current(), nullptr);
  EXPECT_EQ(last.GetPosition(), -1);
  EXPECT_FALSE(first.Next());
  EXPECT_EQ(first.Get(), nullptr);
}

TEST_F(IteratorTest, WalksForwardAndBackToTheEnds) {
  CommonIterator<TElement> it = List.First();
  EXPECT_TRUE(it.IsFirst());
  EXPECT_EQ(it.Current(), &A);
  EXPECT_TRUE(it.Next());
  EXPECT_TRUE(it.Next());
  EXPECT_EQ(it.Current(), &C);
  EXPECT_TRUE(it.IsLast());
  EXPECT_FALSE(it.Next());
  EXPECT_EQ(it.GetPosition(), 2);
  EXPECT_TRUE(it.Prev());
  EXPECT_TRUE(it.Prev());
  EXPECT_FALSE(it.Prev());
  EXPECT_EQ(it.GetPosition(), 0);
  EXPECT_EQ(it.Get(), &A);
}

TEST_F(IteratorTest, KeepsItsIndexAcrossRemovals) {
  CommonIterator<TElement> it = List.First();
  it.Next();
  // The index stays 1: the list a, b, c becomes a, c, so the iterator now reads c.
  List.RemovePointer(&B);
  EXPECT_EQ(it.Current(), &C);
  List.Clear();
  EXPECT_EQ(it.Current(), nullptr);
  EXPECT_EQ(it.GetPosition(), -1);
}

TEST_F(IteratorTest, SetAndSetFromStoreIntoTheContainer) {
  TElement d{'d'};
  CommonIterator<TElement> first = List.First();
  first.Set(&d);
  EXPECT_EQ(List.At(0), &d);
  CommonIterator<TElement> last = List.Last();
  last.SetFrom(first);
  EXPECT_EQ(List.At(2), &d);
  EXPECT_EQ(List.At(1), &B);
  // Index 7 lies beyond the three elements, so Set stores nothing. A left the list when d replaced
  // it at index 0, hence IndexOf finds nothing.
  CommonIterator<TElement> outside(&List, 7);
  outside.Set(&A);
  EXPECT_EQ(outside.Get(), nullptr);
  EXPECT_EQ(List.IndexOf(&A), -1);
}

TEST_F(IteratorTest, ComparesPositionsOnly) {
  CommonContainer<TElement> other;
  other.SetOwnsObjects(false);
  other.Add(&A);
  CommonIterator<TElement> here = List.First();
  CommonIterator<TElement> there = other.First();
  // Both stand at index 0, which makes them equal although their containers differ.
  EXPECT_TRUE(here == there);
  EXPECT_FALSE(here != there);
  CommonIterator<TElement> later = List.Last();
  EXPECT_TRUE(later > here);
  EXPECT_TRUE(here < later);
  EXPECT_TRUE(later >= here && here >= there);
  EXPECT_TRUE(here <= later && here <= there);
  CommonIterator<TElement> copy = later;
  EXPECT_TRUE(copy == later);
  EXPECT_EQ(copy.Current(), &C);
}

}  // namespace
