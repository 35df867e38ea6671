/*
 * Checks how the VAT register derives its list of tax rates from its rows. Rows are added in
 * memory through AddRows, and the rates are then read by index, by count or as a whole vector. The
 * tests fix that deleted rows do not count and that each call reflects the rows as they are at
 * that moment.
 */
#include "ledger/VatRegister.h"

#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using namespace Zkdataspace;

class VatRegisterRatesTest : public testing::Test {
protected:
  void SetUp() override { LedgerTest::UseLedgerFactory(); }

  // A failed ASSERT_NE leaves this helper alone, not the calling test.
  void AddRows(std::initializer_list<double> rates) {
    for (double rate : rates) {
      TBasicDataObject* item = Register.Records->AddNewItem();
      ASSERT_NE(item, nullptr);
      static_cast<TVatRegisterRecord*>(item)->TaxRate.SetValue(rate);
    }
  }

  TPinnedClock Clock{EncodeDate(2019, 5, 6)};
  TVatRegister Register;
};

TEST_F(VatRegisterRatesTest, DistinctRatesAscendingWithTheSpecialRatesFirst) {
  AddRows({23, 8, 23, 0, 5, -1});
  // The 99 must vanish: CollectRates replaces what the vector held.
  std::vector<double> rates{99};
  Register.Records->CollectRates(rates);
  EXPECT_EQ(rates, (std::vector<double>{-1, 0, 5, 8, 23}));
  EXPECT_EQ(Register.Records->GetRateCount(), 5);
  // The rates -1 and 0 are left out, which leaves 5, 8 and 23.
  EXPECT_EQ(Register.Records->GetPositiveRateCount(), 3);
  EXPECT_EQ(Register.Records->GetRate(0), -1);
  EXPECT_EQ(Register.Records->GetRate(4), 23);
  // An index out of range gives 0, the same value as the real rate at index 1, so callers must go
  // by GetRateCount.
  EXPECT_EQ(Register.Records->GetRate(5), 0);
  EXPECT_EQ(Register.Records->GetRate(-1), 0);
}

TEST_F(VatRegisterRatesTest, EmptyRegisterHasNoRates) {
  std::vector<double> rates{23};
  Register.Records->CollectRates(rates);
  EXPECT_TRUE(rates.empty());
  EXPECT_EQ(Register.Records->GetRateCount(), 0);
  EXPECT_EQ(Register.Records->GetPositiveRateCount(), 0);
  EXPECT_EQ(Register.Records->GetRecord(0), nullptr);
}

TEST_F(VatRegisterRatesTest, DeletedRowCountsForNoRateAndIsSkippedAmongActiveRows) {
  AddRows({23, 8, 5});
  Register.Records->GetRecord(1)->Deleted = true;
  EXPECT_EQ(Register.Records->GetRateCount(), 2);
  EXPECT_EQ(Register.Records->GetRate(0), 5);
  EXPECT_EQ(Register.Records->GetRecord(1)->TaxRate, 8);
  // GetRecord counts deleted rows and GetActiveRecord does not: of 23, 8 (deleted) and 5, index 1
  // is 8 for the first and 5 for the second.
  EXPECT_EQ(Register.Records->GetActiveRecord(1)->TaxRate, 5);
  EXPECT_EQ(Register.Records->GetActiveRecord(2), nullptr);
}

TEST_F(VatRegisterRatesTest, RatesFollowTheRowsOnEveryCall) {
  AddRows({23});
  EXPECT_EQ(Register.Records->GetRateCount(), 1);
  AddRows({8});
  EXPECT_EQ(Register.Records->GetRateCount(), 2);
  // The row added last comes first, since the order is by rate and not by row.
  EXPECT_EQ(Register.Records->GetRate(0), 8);
}

}  // namespace
