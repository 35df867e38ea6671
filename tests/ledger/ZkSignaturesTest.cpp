/*
 * Pins the order of the ledger's data signatures and the rules that compare them. The list is
 * checked on its own, because the pair test takes a signature's index in it as its age and expects
 * the factory to agree. A table then covers strings outside the list, and the last test checks
 * that recognition needs an exact match.
 */
#include "ledger/ZkDataObjectFactory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Zkdataspace;

const TZkDataObjectFactory& Factory() { return ZkDataObjectFactory(); }

TEST(ZkSignaturesTest, ListIsOrderedAndEndsWithTheWrittenFormat) {
  for (std::size_t i = 0; i < ZkDataSignatures.size(); ++i) {
    // Orders count from one: the entry at index 0 has order 1.
    EXPECT_EQ(ZkSignatureOrder(ZkDataSignatures[i]), i + 1);
    EXPECT_EQ(std::string(ZkDataSignatures[i]).size(), 10u);
  }
  EXPECT_STREQ(ZkDataSignatures.back(), "ZK670KRV19");
  EXPECT_STREQ(ZkArchiveSignatures.back(), "ZK120KRV13_BCK");
}

// Every pair of known signatures: a column exists in data of its own format
// and of every later one.
TEST(ZkSignaturesTest, NotOlderFollowsTheOrderForEveryPair) {
  for (std::size_t column = 0; column < ZkDataSignatures.size(); ++column) {
    for (std::size_t data = 0; data < ZkDataSignatures.size(); ++data) {
      EXPECT_EQ(Factory().IsSignatureNotOlder(ZkDataSignatures[column], ZkDataSignatures[data]), column <= data)
          << ZkDataSignatures[column] << " in " << ZkDataSignatures[data];
    }
  }
}

struct TNotOlderCase {
  const char* Name;
  const char* Column;
  const char* Data;
  bool Expected;
};

// An unlisted column passes even in unlisted data, while a listed column fails there; TMP fails
// against everything tried, itself included.
const TNotOlderCase NotOlderCases[] = {
    {"TmpAgainstNewest", "TMP", "ZK670KRV19", false},
    {"TmpAgainstUnknown", "TMP", "XYZ", false},
    {"TmpAgainstTmp", "TMP", "TMP", false},
    {"TmpAgainstEmpty", "TMP", "", false},
    {"EmptyInOldest", "", "ZK100KRV12", true},
    {"EmptyInUnknown", "", "XYZ", true},
    {"NewerColumn", "ZK510KRV18", "ZK500KRV18", false},
    {"SameFormat", "ZK500KRV18", "ZK500KRV18", true},
    {"KnownColumnInUnknownData", "ZK400KRV17", "XYZ", false},
    {"KnownColumnInEmptyData", "ZK100KRV12", "", false},
    {"NeitherKnown", "ABC", "XYZ", true},
    {"LowerCaseColumnCountsAsUnknown", "zk630krv19", "ZK100KRV12", true},
};

class ZkSignatureNotOlderTest : public testing::TestWithParam<TNotOlderCase> {};

TEST_P(ZkSignatureNotOlderTest, MatchesTable) {
  EXPECT_EQ(Factory().IsSignatureNotOlder(GetParam().Column, GetParam().Data), GetParam().Expected);
}

// The row's name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Ledger, ZkSignatureNotOlderTest, testing::ValuesIn(NotOlderCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ZkSignaturesTest, KnownOnlyExactly) {
  for (const char* signature : ZkDataSignatures) {
    EXPECT_TRUE(Factory().IsKnownSignature(signature)) << signature;
  }
  // Wrong case, a blank at either end, a missing last character and an archive signature must each
  // be refused.
  for (const char* other : {"zk630krv19", "ZK630KRV19 ", " ZK630KRV19", "ZK630KRV1", "", "TMP", "ZK120KRV13_BCK"}) {
    EXPECT_FALSE(Factory().IsKnownSignature(other)) << '"' << other << '"';
  }
}

}  // namespace
