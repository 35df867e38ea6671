// A change of a fixed asset's value that its plan no longer follows: the
// plan had charged the whole value before (a one-off write-off booked, or
// the last charge of the plan made) and now charges less, or the plan
// charges beyond the value lowered. A plan still under way takes the change
// in its later years and is not told of.
#include "foundation/DateTime.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/UnchargedValue.h"
#include "tests/foundation/TestMoney.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Zkdataspace;

struct TChargedMonth {
  std::uint32_t Month;
  double Amount;
  bool Booked;
};

struct TValueChangeCase {
  std::string Name;
  std::uint32_t Method;
  double Initial;      // as saved
  double Improvement;  // as saved
  double Prior;        // as saved
  bool Sold;
  bool WithPlan;
  std::vector<TChargedMonth> Months;  // of 2016
  double ValueBefore;                 // the value to write off as opened
  double Uncharged;
  double Planned;
};

// Charges of 1 000,00, booked, from January on, `count` months.
std::vector<TChargedMonth> Thousands(std::uint32_t count) {
  std::vector<TChargedMonth> months;
  for (std::uint32_t m = 1; m <= count; ++m) months.push_back({m, 1000, true});
  return months;
}

// 120,00 unbooked in each month February-December: 1 320,00.
std::vector<TChargedMonth> Hundred20sFromFebruary() {
  std::vector<TChargedMonth> months;
  for (std::uint32_t m = 2; m <= 12; ++m) months.push_back({m, 120, false});
  return months;
}

const TValueChangeCase ValueChangeCases[] = {
    // 212 000,00 written off at once and booked in October; an improvement
    // of 5 000,00 has no month: 217 000,00 - 212 000,00.
    {"OneOffBookedImproved", 3, 212000, 5000, 0, false, true, {{10, 212000, true}}, 212000, 5000, 212000},
    // Lowered to 210 000,00: October charged 2 000,00 beyond it.
    {"OneOffBookedLowered", 3, 210000, 0, 0, false, true, {{10, 212000, true}}, 212000, -2000, 212000},
    // The write-off still to book followed the value: nothing left.
    {"OneOffUnbookedFollowed", 3, 212000, 5000, 0, false, true, {{10, 217000, false}}, 212000, 0, 217000},
    // The improvement typed into November beside the booked write-off.
    {"OneOffImprovementTypedInAMonth", 3, 212000, 5000, 0, false, true, {{10, 212000, true}, {11, 5000, false}},
     212000, 0, 217000},
    // A plan under way (8 000,00 of 80 000,00): the next years take it.
    {"StraightLineUnderWay", 1, 80000, 5000, 0, false, true, Thousands(8), 80000, 0, 8000},
    // 12 000,00 charged in full, then improved by 500,00.
    {"StraightLineEnded", 1, 12000, 500, 0, false, true, Thousands(12), 12000, 500, 12000},
    // 8 000,00 of 10 000,00 booked, the value lowered to 7 000,00.
    {"LoweredBelowTheCharges", 1, 7000, 0, 0, false, true, Thousands(8), 10000, -1000, 8000},
    // 10 000,00 charged in full beside 2 000,00 before the record; 1 500,00
    // typed as made before: 10 500,00 to write off.
    {"PriorDepreciationLowered", 1, 12000, 0, 1500, false, true, Thousands(10), 10000, 500, 10000},
    {"Unchanged", 1, 12000, 0, 0, false, true, Thousands(12), 12000, 0, 12000},
    // A new laptop: its first year (February-December 120,00) made after
    // 4 800,00 was typed into an asset opened with no value. The later
    // years charge the rest; nothing had charged the 0,00 it was opened
    // with.
    {"PlanMadeAfterTheValueWasTyped", 1, 4800, 0, 0, false, true, Hundred20sFromFebruary(), 0, 0, 1320},
    // What a sold asset's plan leaves goes with the sale.
    {"Sold", 1, 12000, 500, 0, true, true, Thousands(12), 12000, 0, 12000},
    {"NoPlan", 3, 212000, 5000, 0, false, false, {}, 212000, 0, 0},
};

class UnchargedValueTest : public testing::TestWithParam<TValueChangeCase> {};

TEST_P(UnchargedValueTest, WhatThePlanNoLongerCharges) {
  const TValueChangeCase& c = GetParam();
  LedgerTest::UseLedgerFactory();
  TFixedAssetsRecord record;
  TFixedAsset* asset = record.Assets->AddNewItem();
  asset->Method = c.Method;
  asset->Rate.SetValue(c.Method == DepreciationMethod::OneOff ? 0.0 : 1.0);
  asset->InitialValue = Money(c.Initial);
  asset->ImprovementValue = Money(c.Improvement);
  asset->PriorDepreciation = Money(c.Prior);
  asset->UseDate = EncodeDate(2015, 12, 10);
  asset->DepreciationStartDate = EncodeDate(2016, 1, 31);
  if (c.Sold) {
    asset->Liquidated = true;
    asset->LiquidationDate = EncodeDate(2016, 12, 31);
  }
  if (c.WithPlan) {
    TDepreciationYear* year = asset->Years->AddNewItem();
    year->Year = 2016u;
    for (const TChargedMonth& row : c.Months) {
      year->Months->FindMonth(row.Month)->Amount = Money(row.Amount);
      year->Months->FindMonth(row.Month)->Booked = row.Booked;
    }
  }
  EXPECT_EQ(ValueToWriteOff(*asset), Money(c.Initial + c.Improvement - c.Prior));
  EXPECT_EQ(PlannedCharges(*asset), Money(c.Planned));
  EXPECT_EQ(UnchargedValueChange(*asset, Money(c.ValueBefore)), Money(c.Uncharged));
}

INSTANTIATE_TEST_SUITE_P(ValueChange, UnchargedValueTest, testing::ValuesIn(ValueChangeCases),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
