// The assets a month's depreciation booking would leave out: still being
// depreciated, in use in the month, and without a charge in their plan.
#include "ledger/LedgerCodes.h"
#include "ledger/UnchargedAssets.h"

#include "foundation/DateTime.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "tests/foundation/TestMoney.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace {

using namespace Zkdataspace;
using TGap = TUnchargedAsset::TGap;
using TBlock = TUnchargedAsset::TBlock;

constexpr std::uint32_t StraightLine = 1;
constexpr std::uint32_t Declining = 2;

// A monthly asset taken into use on `used`, first charged on `firstCharge`.
TFixedAsset* AddAsset(TFixedAssetsRecord& record, double gross, double rate, double multiplier, std::uint32_t method,
                      TDateTime used, TDateTime firstCharge) {
  LedgerTest::UseLedgerFactory();
  TFixedAsset* asset = record.Assets->AddNewItem();
  asset->InitialValue = Money(gross);
  asset->Rate.SetValue(rate);
  asset->RateMultiplier.SetValue(multiplier);
  asset->Method = method;
  asset->Frequency = method == DepreciationMethod::OneOff ? 0u : 1u;
  asset->UseDate = used;
  asset->DepreciationStartDate = firstCharge;
  return asset;
}

// Years of the plan made one after another, each booked whole before the
// next is made, as the bookings of a year's months book them.
void MakeBookedYears(TFixedAsset& asset, std::initializer_list<std::uint32_t> years) {
  for (std::uint32_t number : years) {
    TDepreciationYear* year = AppendPlanYear(asset, number);
    ASSERT_NE(year, nullptr);
    for (std::uint16_t m = 1; m <= 12; ++m) {
      asset.MarkMonthBooked(static_cast<std::uint16_t>(number), m);
    }
  }
}

// The computer: 6 000,00 at 30 % a year, taken into use in November 2018,
// first charged in December 2018. 6 000,00 x 30 % = 1 800,00 a year,
// 150,00 a month; 2018 charges December alone, 1 x 1 800,00 / 12 =
// 150,00, which leaves 5 850,00.
TFixedAsset* AddComputer(TFixedAssetsRecord& record, std::uint32_t method = StraightLine) {
  return AddAsset(record, 6000, 0.3, method == Declining ? 2.0 : 1.0, method, EncodeDate(2018, 11, 20),
                  EncodeDate(2018, 12, 31));
}

struct TUnchargedCase {
  std::string Name;
  std::function<void(TFixedAssetsRecord&)> Build;  // one asset
  int Year;
  int Month;
  bool Named;
  TGap Gap = TGap::NoPlanYear;
  TBlock Block = TBlock::None;
  double ValueLeft = 0;
};

const TUnchargedCase UnchargedCases[] = {
    // 2018 planned and booked, 2019 not made: 5 850,00 left, and 2019 is
    // the year "Dodaj kolejny rok..." adds next.
    {"NoPlanForTheYear", [](TFixedAssetsRecord& r) { MakeBookedYears(*AddComputer(r), {2018}); }, 2019, 1, true,
     TGap::NoPlanYear, TBlock::None, 5850},
    // Declining balance, 30 % x 2: 6 000,00 x 60 % = 3 600,00 a year, 300,00
    // for December 2018; 5 700,00 left.
    {"NoPlanForTheYearDeclining", [](TFixedAssetsRecord& r) { MakeBookedYears(*AddComputer(r, Declining), {2018}); },
     2019, 1, true, TGap::NoPlanYear, TBlock::None, 5700},
    // 2019 made (150,00 a month out of 5 850,00) and its January emptied by
    // hand: the year is there, the month charges nothing.
    {"PlanWithoutTheMonthsCharge",
     [](TFixedAssetsRecord& r) {
       TFixedAsset* computer = AddComputer(r);
       MakeBookedYears(*computer, {2018});
       AppendPlanYear(*computer, 2019)->Months->FindMonth(1)->Amount = Currency();
     },
     2019, 1, true, TGap::NoMonthCharge, TBlock::YearPresent, 5850},
    {"PlanWithoutTheMonthsChargeDeclining",
     [](TFixedAssetsRecord& r) {
       TFixedAsset* computer = AddComputer(r, Declining);
       MakeBookedYears(*computer, {2018});
       AppendPlanYear(*computer, 2019)->Months->FindMonth(1)->Amount = Currency();
     },
     2019, 1, true, TGap::NoMonthCharge, TBlock::YearPresent, 5700},
    {"SoldBeforeTheMonth",
     [](TFixedAssetsRecord& r) {
       TFixedAsset* computer = AddComputer(r);
       MakeBookedYears(*computer, {2018});
       computer->Liquidated = true;
       computer->LiquidationDate = EncodeDate(2018, 12, 20);
     },
     2019, 1, false},
    // Sold in January, the asset still charges January.
    {"SoldInTheMonth",
     [](TFixedAssetsRecord& r) {
       TFixedAsset* computer = AddComputer(r, Declining);
       MakeBookedYears(*computer, {2018});
       computer->Liquidated = true;
       computer->LiquidationDate = EncodeDate(2019, 1, 15);
     },
     2019, 1, true, TGap::NoPlanYear, TBlock::None, 5700},
    // 1 000,00 at 30 % from January 2015: 300,00 in each of 2015-2017, and
    // 2018 the 100,00 left at 25,00 a month, January-April. Written off.
    {"WrittenOff",
     [](TFixedAssetsRecord& r) {
       MakeBookedYears(*AddAsset(r, 1000, 0.3, 1, StraightLine, EncodeDate(2014, 12, 15), EncodeDate(2015, 1, 31)),
                       {2015, 2016, 2017, 2018});
     },
     2019, 1, false},
    // The same in May 2018, after the last charge of its last year.
    {"WrittenOffWithinTheLastYear",
     [](TFixedAssetsRecord& r) {
       MakeBookedYears(*AddAsset(r, 1000, 0.3, 1, StraightLine, EncodeDate(2014, 12, 15), EncodeDate(2015, 1, 31)),
                       {2015, 2016, 2017, 2018});
     },
     2018, 5, false},
    // 16 000,00, above the low-value limit, taken into use in January 2019.
    {"TakenIntoUseAfterTheMonth",
     [](TFixedAssetsRecord& r) {
       AddAsset(r, 16000, 0.3, 1, StraightLine, EncodeDate(2019, 1, 10), EncodeDate(2019, 2, 28));
     },
     2019, 1, false},
    // Its first month: no plan yet, and 2019 is its first plan year.
    {"TakenIntoUseInTheMonthBefore",
     [](TFixedAssetsRecord& r) {
       AddAsset(r, 16000, 0.3, 1, StraightLine, EncodeDate(2019, 1, 10), EncodeDate(2019, 2, 28));
     },
     2019, 2, true, TGap::NoPlanYear, TBlock::None, 16000},
    // 2019 planned from March: January is before the first charge.
    {"MonthOfThePlanBeforeTheFirstCharge",
     [](TFixedAssetsRecord& r) {
       AppendPlanYear(*AddAsset(r, 6000, 0.3, 1, StraightLine, EncodeDate(2019, 2, 10), EncodeDate(2019, 3, 31)),
                      2019);
     },
     2019, 1, false},
    // 212 000,00 written off at once in October 2016, booked.
    {"OneOffDone",
     [](TFixedAssetsRecord& r) {
       MakeBookedYears(
           *AddAsset(r, 212000, 0, 1, DepreciationMethod::OneOff, EncodeDate(2016, 9, 15), EncodeDate(2016, 10, 31)),
           {2016});
     },
     2016, 10, false},
    {"OneOffDoneMonthsLater",
     [](TFixedAssetsRecord& r) {
       MakeBookedYears(
           *AddAsset(r, 212000, 0, 1, DepreciationMethod::OneOff, EncodeDate(2016, 9, 15), EncodeDate(2016, 10, 31)),
           {2016});
     },
     2017, 1, false},
    // Without a plan the write-off month names it; its checks belong to the
    // asset window.
    {"OneOffWithoutPlan",
     [](TFixedAssetsRecord& r) {
       AddAsset(r, 212000, 0, 1, DepreciationMethod::OneOff, EncodeDate(2016, 9, 15), EncodeDate(2016, 10, 31));
     },
     2016, 10, true, TGap::NoPlanYear, TBlock::OneOff, 212000},
    // 3 000,00 taken into use in June 2018 (the limit then 10 000,00) and
    // never given a plan: charged to costs at once.
    {"LowValueNotDepreciated",
     [](TFixedAssetsRecord& r) {
       AddAsset(r, 3000, 0.3, 1, StraightLine, EncodeDate(2018, 6, 1), EncodeDate(2018, 7, 31));
     },
     2019, 1, false},
    // Quarterly: 2019 charges March, June, September and December only.
    {"QuarterlyPlanBetweenQuarterEnds",
     [](TFixedAssetsRecord& r) {
       TFixedAsset* computer = AddComputer(r);
       computer->Frequency = 2u;
       MakeBookedYears(*computer, {2018});
       AppendPlanYear(*computer, 2019);
     },
     2019, 1, false},
    // What keeps the year from being made for the user: December 2018 not
    // booked yet (still counted as charged: 5 850,00 left) ...
    {"EarlierYearNotBooked",
     [](TFixedAssetsRecord& r) { AppendPlanYear(*AddComputer(r), 2018); }, 2019, 1, true, TGap::NoPlanYear,
     TBlock::UnbookedCharges, 5850},
    // ... or a year that does not follow the plan's last.
    {"YearOutOfTurn", [](TFixedAssetsRecord& r) { MakeBookedYears(*AddComputer(r), {2018}); }, 2020, 1, true,
     TGap::NoPlanYear, TBlock::NotNextYear, 5850},
};

class UnchargedAssetsTest : public testing::TestWithParam<TUnchargedCase> {};

TEST_P(UnchargedAssetsTest, NamesTheAssetsTheMonthLeavesOut) {
  const TUnchargedCase& c = GetParam();
  TFixedAssetsRecord record;
  c.Build(record);
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<TUnchargedAsset> found = FindUnchargedAssets(record, c.Year, c.Month);
  ASSERT_EQ(found.size(), c.Named ? 1u : 0u);
  if (!c.Named) {
    return;
  }
  EXPECT_EQ(found[0].Gap, c.Gap);
  EXPECT_EQ(found[0].Block, c.Block);
  EXPECT_EQ(found[0].ValueLeft, Money(c.ValueLeft));
}

INSTANTIATE_TEST_SUITE_P(Month, UnchargedAssetsTest, testing::ValuesIn(UnchargedCases),
                         [](const auto& info) { return info.param.Name; });

// January 2019: the van (60 000,00 at 20 %: 12 000,00 a year, 1 000,00 a
// month) planned, the computer not. The month proposes the van's 1 000,00
// alone; the computer's year made as "Dodaj kolejny rok..." makes it
// (5 850,00 left >= 1 800,00: 150,00 a month) brings it to 1 150,00, and
// nothing is left out any more.
TEST(UnchargedAssetsYearTest, YearMadeForTheComputerChargesItsJanuary) {
  TFixedAssetsRecord record;
  TFixedAsset* van = AddAsset(record, 60000, 0.2, 1, StraightLine, EncodeDate(2017, 12, 5), EncodeDate(2018, 1, 31));
  MakeBookedYears(*van, {2018});
  AppendPlanYear(*van, 2019);
  TFixedAsset* computer = AddComputer(record);
  MakeBookedYears(*computer, {2018});
  ASSERT_EQ(record.GetMonthUnbookedDepreciationTotal(2019, 1), Money(1000));

  const std::vector<TUnchargedAsset> found = FindUnchargedAssets(record, 2019, 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Asset, computer);
  ASSERT_TRUE(found[0].CanMakeYear());

  TDepreciationYear* year = AppendPlanYear(*computer, 2019);
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(year->GetChargedTotal(), Money(1800));
  EXPECT_EQ(record.GetMonthUnbookedDepreciationTotal(2019, 1), Money(1150));
  EXPECT_TRUE(FindUnchargedAssets(record, 2019, 1).empty());
  // December 2018 is the computer's first charge; November is before it.
  EXPECT_TRUE(FindUnchargedAssets(record, 2018, 11).empty());
}

}  // namespace
