// Low-value assets (art. 22d ust. 1, art. 22f ust. 3) beside the one-off
// write-off: an asset whose initial value is at or under the limit of the
// day it was taken into use (3 500 zł up to 31 December 2017, 10 000 zł
// from 1 January 2018) is neither checked for its KŚT group nor counted in
// the year's one-off write-offs, whether it is the asset checked or another
// one of the record.
#include "foundation/DateTime.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/OneOffWriteOff.h"
#include "tests/foundation/TestMoney.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Zkdataspace;

TEST(LowValueAssetLimitTest, ByTheDayTheAssetWasTakenIntoUse) {
  const struct {
    TDateTime Used;
    double Limit;
  } rows[] = {
      {ZeroDate, 0},
      {EncodeDate(1999, 12, 31), 0},
      {EncodeDate(2000, 1, 1), 3500},
      {EncodeDate(2017, 12, 31), 3500},
      {EncodeDate(2018, 1, 1), 10000},
      {EncodeDate(2020, 7, 15), 10000},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(LowValueAssetLimit(row.Used), Money(row.Limit)) << row.Used;
  }
}

struct TLowValueCase {
  std::string Name;
  const char* Symbol;
  double Value;
  double Improvement;  // made later: no part of the initial value
  TDateTime Used;
  // Another one-off asset of the record, charged in full in the checked
  // year; 0: none.
  double OtherValue;
  int Year;
  bool LowValue;
  bool GroupOutside;
  bool OverLimit;
  double Total;
};

// Limits of the one-off write-off: 2017 215 000 zł, 2018 216 000 zł.
const TLowValueCase LowValueCases[] = {
    // A building (group 1) is no one-off asset, unless its value is low.
    {"AtTheLimitOf2017", "101", 3500, 0, EncodeDate(2017, 12, 31), 0, 2018, true, false, false, 0},
    {"OverTheLimitOf2017", "101", 3500.01, 0, EncodeDate(2017, 12, 31), 0, 2018, false, true, false, 3500.01},
    {"AtTheLimitOf2018", "101", 10000, 0, EncodeDate(2018, 1, 1), 0, 2018, true, false, false, 0},
    // Taken into use on the last day of 2017, first charged in 2018: the
    // limit of 2017 holds.
    {"TenThousandUsedIn2017", "101", 10000, 0, EncodeDate(2017, 12, 31), 0, 2018, false, true, false, 10000},
    {"OverTheLimitOf2018", "101", 10000.01, 0, EncodeDate(2018, 1, 1), 0, 2018, false, true, false, 10000.01},
    // The status is that of the initial value on the day of taking into use
    // (art. 22d ust. 1, art. 22f ust. 3): 10 000,00 improved later by
    // 2 500,00 stays of low value; 10 000,01 is not, whatever improvements.
    {"AtTheLimitImprovedLater", "101", 10000, 2500, EncodeDate(2018, 1, 1), 0, 2018, true, false, false, 0},
    {"OverTheLimitImprovedLater", "101", 10000.01, 2500, EncodeDate(2018, 1, 1), 0, 2018, false, true, false,
     12500.01},
    // 206 000,01 + a low 10 000,00 would pass 216 000 by a grosz; not counted
    // it stays within. A grosz more and the other asset counts: 216 000,02.
    {"OtherAtTheLimitOf2018NotCounted", "491", 206000.01, 0, EncodeDate(2018, 2, 1), 10000, 2018, false, false, false,
     206000.01},
    {"OtherOverTheLimitOf2018Counted", "491", 206000.01, 0, EncodeDate(2018, 2, 1), 10000.01, 2018, false, false, true,
     216000.02},
    // 211 500,01 + a low 3 500,00 would pass 215 000; 3 500,01 counts.
    {"OtherAtTheLimitOf2017NotCounted", "491", 211500.01, 0, EncodeDate(2017, 2, 1), 3500, 2017, false, false, false,
     211500.01},
    {"OtherOverTheLimitOf2017Counted", "491", 211500.01, 0, EncodeDate(2017, 2, 1), 3500.01, 2017, false, false, true,
     215000.02},
};

class OneOffLowValueTest : public testing::TestWithParam<TLowValueCase> {};

TEST_P(OneOffLowValueTest, NeitherGroupCheckedNorCounted) {
  const TLowValueCase& c = GetParam();
  LedgerTest::UseLedgerFactory();
  TFixedAssetsRecord record;
  if (c.OtherValue > 0) {
    TFixedAsset* other = record.Assets->AddNewItem();
    other->Method = DepreciationMethod::OneOff;
    other->KstSymbol = QStringLiteral("803");
    other->InitialValue = Money(c.OtherValue);
    other->UseDate = EncodeDate(c.Year, 3, 1);
    other->DepreciationStartDate = EncodeDate(c.Year, 4, 30);
    TDepreciationYear* year = other->Years->AddNewItem();
    year->Year = static_cast<std::uint32_t>(c.Year);
    ComputeDepreciationYear(year, false, 0);
    ASSERT_EQ(year->GetChargedTotal(), Money(c.OtherValue));
  }
  TFixedAsset* asset = record.Assets->AddNewItem();
  asset->Method = DepreciationMethod::OneOff;
  asset->KstSymbol = QString::fromUtf8(c.Symbol);
  asset->InitialValue = Money(c.Value);
  asset->ImprovementValue = Money(c.Improvement);
  asset->UseDate = c.Used;
  asset->DepreciationStartDate = FirstChargeDateAfter(c.Used);
  const TOneOffCheck check = CheckOneOffWriteOff(*asset, c.Year);
  EXPECT_EQ(check.LowValue, c.LowValue);
  EXPECT_EQ(check.GroupOutside, c.GroupOutside);
  EXPECT_EQ(check.OverLimit, c.OverLimit);
  EXPECT_EQ(check.Total, Money(c.Total));
}

INSTANTIATE_TEST_SUITE_P(LowValue, OneOffLowValueTest, testing::ValuesIn(LowValueCases),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
