/*
 * Checks the classifiers of qualifications, document kinds and book accounts against expected
 * values written out here, so a changed group has to be changed in these tables too. Each test
 * also passes codes that belong to no group.
 */
#include "ledger/Classifiers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

using namespace Zkdataspace;

TEST(ClassifiersTest, QualificationGroups) {
  const std::set<std::uint32_t> sales = {1, 2, 4, 8, 16, 32, 64, 128};
  const std::set<std::uint32_t> purchases = {16, 32, 64, 256, 512, 1024};
  const std::set<std::uint32_t> rateTaxed = {1, 16, 32, 64, 256, 512, 1024};
  // Doubling visits each single-bit code from 1 to 2048; the last is in none of the sets.
  for (std::uint32_t code = 1; code <= 2048; code <<= 1) {
    SCOPED_TRACE(code);
    EXPECT_EQ(IsSalesQualification(code), sales.count(code) == 1);
    EXPECT_EQ(IsPurchaseQualification(code), purchases.count(code) == 1);
    EXPECT_EQ(IsRateTaxedQualification(code), rateTaxed.count(code) == 1);
  }
  // A value that is no single qualification belongs to no group.
  for (std::uint32_t value : {0u, 3u, 17u, 4096u}) {
    SCOPED_TRACE(value);
    EXPECT_FALSE(IsSalesQualification(value));
    EXPECT_FALSE(IsPurchaseQualification(value));
    EXPECT_FALSE(IsRateTaxedQualification(value));
  }
}

TEST(ClassifiersTest, ReceiptTypeOfDocumentKind) {
  // Indexed by kind, so its length must match the loop's bound of 7.
  const std::uint16_t expected[] = {0, 35, 35, 51, 51, 51, 0};
  for (std::uint32_t kind = 0; kind < 7; ++kind) {
    EXPECT_EQ(ReceiptTypeIdOfDocumentKind(kind), expected[kind]) << kind;
  }
}

TEST(ClassifiersTest, BookAccounts) {
  for (std::uint32_t account = 0; account <= 10; ++account) {
    SCOPED_TRACE(account);
    // Accounts 0, 7, 8 and 10 are neither revenue nor cost.
    EXPECT_EQ(IsRevenueAccount(account), account == 1 || account == 2);
    EXPECT_EQ(IsCostAccount(account), (account >= 3 && account <= 6) || account == 9);
  }
}

}  // namespace
