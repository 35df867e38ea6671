/*
 * Pins down the two indexes behind the store's lookups: TSimpleIndex maps a key to one pointer,
 * TMultiIndex maps a key to a list of pointers in insertion order. Both throw when a key above
 * MaxIndexKey is written, while reading or removing an absent key is harmless. The tests store
 * addresses of integers and compare pointers, so the integers' values play no part.
 */
#include "storage/MultiIndex.h"
#include "storage/SimpleIndex.h"
#include "storage/StorageErrors.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Dbstorage;

namespace {

int A = 1, B = 2, C = 3;

TEST(SimpleIndexTest, KeysUpToTheLimitAndNoFurther) {
  TSimpleIndex<int> index;
  index.Set(MaxIndexKey, &A);
  EXPECT_EQ(index.Get(MaxIndexKey), &A);
  try {
    index.Set(MaxIndexKey + 1, &B);
    FAIL() << "a key above the limit was taken";
  } catch (const EMaxIndexSizeExceeded& error) {
    EXPECT_EQ(error.Message(), QStringLiteral("Max index size (52428800) exceeded."));
  }
  // Reading above the limit does not throw, and the refused Set has left no entry behind.
  EXPECT_EQ(index.Get(MaxIndexKey + 1), nullptr);
  EXPECT_EQ(index.EntryCount(), 1u);
}

TEST(SimpleIndexTest, MissingKeysAndResize) {
  TSimpleIndex<int> index;
  EXPECT_EQ(index.Get(0), nullptr);
  EXPECT_EQ(index.Get(123456), nullptr);
  index.Set(5, &A);
  index.Set(5000, &B);
  index.Set(5, &C);  // overwrites
  EXPECT_EQ(index.Get(5), &C);
  index.Resize(5000);  // keys from 5000 on are dropped
  EXPECT_EQ(index.Get(5000), nullptr);
  EXPECT_EQ(index.Get(5), &C);
  index.Remove(5);
  index.Remove(99);  // absent: nothing
  EXPECT_EQ(index.Get(5), nullptr);
}

// Keys in any order, most of them removed one by one (which closes the
// emptied places on the way), a removed key set again, and Resize past
// emptied places.
TEST(SimpleIndexTest, KeysInAnyOrderAndManyRemovals) {
  TSimpleIndex<int> index;
  std::vector<int> values(200);
  // Fills keys 600 down to 3 in steps of 3, so each insertion comes before all the present ones.
  for (std::uint32_t key = 200; key >= 1; --key) {
    index.Set(key * 3, &values[key - 1]);
  }
  index.Set(301, &A);  // between two keys
  ASSERT_EQ(index.EntryCount(), 201u);
  for (std::uint32_t key = 1; key <= 200; ++key) {
    EXPECT_EQ(index.Get(key * 3), &values[key - 1]);
    // Only key 100 gives 301 here, the extra entry; every other probe falls between two keys and
    // must find nothing.
    EXPECT_EQ(index.Get(key * 3 + 1), key == 100 ? &A : nullptr);
    if (key % 10 != 0) {
      index.Remove(key * 3);
      index.Remove(key * 3);  // twice: nothing more
    }
  }
  // Of the 200 keys the 20 with a multiple of 10 stay, which are 30, 60 and so on up to 600. With
  // 301 that makes 21.
  EXPECT_EQ(index.EntryCount(), 21u);
  EXPECT_EQ(index.Get(3), nullptr);
  EXPECT_EQ(index.Get(30), &values[9]);
  index.Set(3, &B);
  EXPECT_EQ(index.Get(3), &B);
  // Setting null removes the entry: setting key 3 again made 22, and this brings the count back to
  // 21.
  index.Set(30, nullptr);
  EXPECT_EQ(index.Get(30), nullptr);
  EXPECT_EQ(index.EntryCount(), 21u);
  // Keys below 301 stay: 3, and 60 to 300 in steps of 30, which is 1 + 9 = 10 entries.
  index.Resize(301);
  EXPECT_EQ(index.Get(300), &values[99]);
  EXPECT_EQ(index.Get(301), nullptr);
  EXPECT_EQ(index.EntryCount(), 10u);
}

TEST(MultiIndexTest, ListsKeepInsertionOrder) {
  TMultiIndex<int> index(232);
  EXPECT_EQ(index.GetPropertyId(), 232u);
  EXPECT_EQ(index.Count(7), 0);
  EXPECT_EQ(index.Get(7, 0), nullptr);
  EXPECT_EQ(index.Count(MaxIndexKey + 5), 0);
  index.Add(7, &A);
  index.Add(7, &B);
  index.Add(7, &A);
  index.Add(7, &C);
  index.Remove(7, &A);  // every occurrence, the others keep their order
  ASSERT_EQ(index.Count(7), 2);
  EXPECT_EQ(index.Get(7, 0), &B);
  EXPECT_EQ(index.Get(7, 1), &C);
  EXPECT_EQ(index.Get(7, 2), nullptr);
  index.RemoveAt(7, 5);  // past the end: nothing
  index.RemoveAt(8, 0);  // no list: nothing
  index.Remove(8, &A);
  // Removing the first item moves the next one up, so C is now at position 0.
  index.RemoveAt(7, 0);
  EXPECT_EQ(index.Get(7, 0), &C);
  index.RemoveKey(7);
  EXPECT_EQ(index.Count(7), 0);
}

TEST(MultiIndexTest, KeyAboveTheLimitChangesNothing) {
  TMultiIndex<int> index(232);
  index.Add(MaxIndexKey, &A);
  EXPECT_THROW(index.Add(MaxIndexKey + 1, &B), EMaxIndexSizeExceeded);
  // The failed Add has not disturbed the list at the highest valid key.
  EXPECT_EQ(index.Count(MaxIndexKey), 1);
  EXPECT_EQ(index.Count(MaxIndexKey + 1), 0);
  index.Add(3, &B);
  // Keeps keys 0 to 3 and drops the whole list at MaxIndexKey.
  index.Resize(4);
  EXPECT_EQ(index.Count(MaxIndexKey), 0);
  EXPECT_EQ(index.Count(3), 1);
  index.Clear();
  EXPECT_EQ(index.Count(3), 0);
}

}  // namespace
