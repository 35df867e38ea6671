// Where a plan's figures come from: a charge of half a grosz rounded up by
// the money type, a changed rate counted from where the income tax act puts
// it, a year begun keeping the rate it began with, a one-off write-off taken
// out leaving the months before the first charge uncharged, and the months
// whose value the plan cannot show named instead of decided silently.
#include "foundation/DateTime.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"
#include "tests/foundation/TestMoney.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Named: the unity build joins this file with others holding helpers alike.
namespace PlanRateChange {

using namespace Zkdataspace;

std::vector<Currency> MonthsOf(const TDepreciationYear& year) {
  std::vector<Currency> amounts;
  for (std::uint32_t m = 1; m <= 12; ++m) amounts.push_back(year.Months->FindMonth(m)->Amount);
  return amounts;
}

// Eleven months of `month` and December `december`.
std::vector<Currency> Year(double month, double december) {
  std::vector<Currency> amounts(11, Money(month));
  amounts.push_back(Money(december));
  return amounts;
}

TDepreciationYear* AddYear(TFixedAsset& asset, std::uint32_t number, double month, double december,
                           std::uint32_t bookedTo) {
  TDepreciationYear* year = asset.Years->AddNewItem();
  year->Year = number;
  for (std::uint32_t m = 1; m <= 12; ++m) {
    year->Months->FindMonth(m)->Amount = Money(m == 12 ? december : month);
    year->Months->FindMonth(m)->Booked = m <= bookedTo;
  }
  return year;
}

void StraightLine(TFixedAsset& asset, double value, double rate, TDateTime firstCharge) {
  LedgerTest::UseLedgerFactory();
  asset.InitialValue = Money(value);
  asset.Rate.SetValue(rate);
  asset.Method = DepreciationMethod::StraightLine;
  asset.Frequency = 1u;
  asset.EntryDate = EncodeDate(YearOf(firstCharge) - 1, 12, 15);
  asset.DepreciationStartDate = firstCharge;
}

// A monthly charge of exactly half a grosz rounds up, never down through a
// double. 15 361,50 x 20 % = 3 072,30 a year, 256,025 a month: 256,03, and
// December 3 072,30 - 11 x 256,03 = 3 072,30 - 2 816,33 = 255,97.
// 15 361,75 x 10 % = 1 536,175, the year 1 536,18; 128,015 a month:
// 128,02, December 1 536,18 - 11 x 128,02 = 1 536,18 - 1 408,22 = 127,96.
// From April of the first year: 3 072,30 x 9/12 = 2 304,225, the year
// 2 304,23; April-November 256,03, December 2 304,23 - 8 x 256,03 = 255,99.
TEST(HalfAGroszTest, RoundsUpOnce) {
  struct TCase {
    std::string Name;
    double Value;
    double Rate;
    TDateTime FirstCharge;
    std::uint32_t Year;
    std::vector<Currency> Months;
  };
  std::vector<Currency> fromApril(3, Currency());
  fromApril.insert(fromApril.end(), 8, Money(256.03));
  fromApril.push_back(Money(255.99));
  const TCase cases[] = {
      {"Twenty", 15361.50, 0.2, EncodeDate(2018, 1, 31), 2019, Year(256.03, 255.97)},
      {"Ten", 15361.75, 0.1, EncodeDate(2018, 1, 31), 2019, Year(128.02, 127.96)},
      {"FromApril", 15361.50, 0.2, EncodeDate(2019, 4, 30), 2019, fromApril},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFixedAsset asset;
    StraightLine(asset, c.Value, c.Rate, c.FirstCharge);
    const TDepreciationYear* year = LedgerTest::MakePlanYear(asset, c.Year);
    EXPECT_EQ(MonthsOf(*year), c.Months);
  }
}

// The van: 75 000,00 x 20 % = 15 000,00 a year, 1 250,00 a month from
// January 2017; the rate lowered to 10 % (7 500,00, 625,00 a month) or
// raised by the multiplier 1,4 (28 %: 21 000,00, 1 750,00 a month).
// Not yet charged, the new rate counts from the first charge; with
// January-February 2017 booked, from January 2018, 2017 as it was; a plan
// without 2018 changes nothing now.
TEST(RateChangeTest, CountsFromWhereTheActPutsIt) {
  struct TCase {
    std::string Name;
    double Multiplier;  // the rate stays 20 % unless lowered
    bool Lowered;
    std::uint32_t Booked2017;
    bool With2018;
    std::uint32_t KeptThrough;
    TPlanMonth Start;
    std::vector<Currency> After2017;
    std::vector<Currency> After2018;
  };
  const auto even = [](double amount) { return Year(amount, amount); };
  const TCase cases[] = {
      {"LoweredNotYetCharged", 1, true, 0, false, 0, {2017, 1}, even(625), {}},
      {"LoweredLaterYearMade", 1, true, 2, true, 2017, {2018, 1}, even(1250), even(625)},
      {"LoweredYearBegun", 1, true, 2, false, 2017, {0, 0}, even(1250), {}},
      {"RaisedNotYetCharged", 1.4, false, 0, false, 0, {2017, 1}, even(1750), {}},
      {"RaisedLaterYearMade", 1.4, false, 2, true, 2017, {2018, 1}, even(1250), even(1750)},
      {"RaisedYearBegun", 1.4, false, 2, false, 2017, {0, 0}, even(1250), {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFixedAsset asset;
    StraightLine(asset, 75000, 0.2, EncodeDate(2017, 1, 31));
    TDepreciationYear* y2017 = AddYear(asset, 2017, 1250, 1250, c.Booked2017);
    TDepreciationYear* y2018 = c.With2018 ? AddYear(asset, 2018, 1250, 1250, 0) : nullptr;
    const TRateSetting before = RateSettingOf(asset);
    asset.Rate.SetValue(c.Lowered ? 0.1 : 0.2);
    asset.RateMultiplier.SetValue(c.Multiplier);
    ASSERT_FALSE(ChargesAsAt(asset, before));
    // The trial leaves the plan as it was.
    const TNewRateCharges trial = ChargesOfNewRate(asset, before, LastYearBegun(asset));
    EXPECT_EQ(MonthsOf(*y2017), even(1250));
    const TNewRateCharges change = FollowRateChange(asset, before, LastYearBegun(asset));
    EXPECT_EQ(change.KeptThrough, c.KeptThrough);
    EXPECT_EQ(change.Start.Year, c.Start.Year);
    EXPECT_EQ(change.Start.Month, c.Start.Month);
    EXPECT_EQ(trial.Months.size(), change.Months.size());
    EXPECT_EQ(change.Months.size(), c.Start.Year == 0 ? 0u : 12u);
    EXPECT_EQ(MonthsOf(*y2017), c.After2017);
    if (y2018 != nullptr) {
      EXPECT_EQ(MonthsOf(*y2018), c.After2018);
    }
  }
}

// The rate of a plan year: the van at 20 % (75 000,00, 1 250,00 a month
// from January 2017), 2017 begun, 2018 made. A year written before the
// program kept rates has its rate proved by its months (15 000,00 of
// 75 000,00 is 20 %); lowered to 10 % and followed from 2018, 2018 keeps
// 10 % and 2017 20 %, so a recalculation from March 2017 leaves 2017 at
// 1 250,00 whatever the asset's rate now. A year computed stores its rate
// and value, which count over what its months show. No rate is proved by a
// month typed, nor, at another rate than the asset's, beside no year
// charged at the asset's rate and value now (80 000,00 raised to
// 100 000,00 and saved without a recalculation makes 16 000,00 a clean
// 16 %): the months then only suggest it (16 %, asked about).
TEST(RateChangeTest, AYearIsChargedAtItsOwnRate) {
  TFixedAsset asset;
  StraightLine(asset, 75000, 0.2, EncodeDate(2017, 1, 31));
  TDepreciationYear* y2017 = AddYear(asset, 2017, 1250, 1250, 2);
  TDepreciationYear* y2018 = AddYear(asset, 2018, 1250, 1250, 0);
  ASSERT_TRUE(RateOfPlanYear(*y2017).has_value());
  EXPECT_DOUBLE_EQ(RateOfPlanYear(*y2017)->Rate, 0.2);
  const TRateSetting before = RateSettingOf(asset);
  asset.Rate.SetValue(0.1);
  FollowRateChange(asset, before, LastYearBegun(asset));
  EXPECT_EQ(MonthsOf(*y2018), Year(625, 625));
  EXPECT_DOUBLE_EQ(static_cast<double>(y2018->Rate), 0.1);
  EXPECT_EQ(static_cast<Currency>(y2018->GrossValue), Money(75000));
  ASSERT_TRUE(RateOfPlanYear(*y2017).has_value());
  EXPECT_DOUBLE_EQ(RateOfPlanYear(*y2017)->Rate, 0.2);
  EXPECT_TRUE(RecalculatePlanFrom(asset, 2017, 3).empty());
  EXPECT_EQ(MonthsOf(*y2017), Year(1250, 1250));
  EXPECT_DOUBLE_EQ(static_cast<double>(y2017->Rate), 0.2);
  // The stored rate counts over the months: typed, they prove nothing.
  y2017->Months->FindMonth(5)->Amount = Money(1000);
  EXPECT_DOUBLE_EQ(RateOfPlanYear(*y2017)->Rate, 0.2);
  // Stored as an earlier format stores it (0 / 0): the two booked months
  // prove the rate beside one month typed by hand; two typed prove nothing.
  y2017->Rate.SetValue(0.0);
  y2017->RateMultiplier.SetValue(0.0);
  ASSERT_TRUE(RateOfPlanYear(*y2017).has_value());
  EXPECT_DOUBLE_EQ(RateOfPlanYear(*y2017)->Rate, 0.2);
  y2017->Months->FindMonth(6)->Amount = Money(1000);
  EXPECT_FALSE(RateOfPlanYear(*y2017).has_value());
  y2017->Months->FindMonth(5)->Amount = Money(1250);
  y2017->Months->FindMonth(6)->Amount = Money(1250);

  TFixedAsset raised;
  StraightLine(raised, 80000, 0.2, EncodeDate(2017, 1, 31));
  const TDepreciationYear* r2017 = AddYear(raised, 2017, 1333.33, 1333.37, 2);
  AddYear(raised, 2018, 1333.33, 1333.37, 0);
  raised.InitialValue = Money(100000);
  EXPECT_FALSE(RateOfPlanYear(*r2017).has_value());
  ASSERT_TRUE(RateTheMonthsSuggest(*r2017).has_value());
  EXPECT_DOUBLE_EQ(RateTheMonthsSuggest(*r2017)->Rate, 0.16);
}

// The van, January-June 2016 booked at 1 333,33 (80 000,00 x 20 %, as
// every month of 2015), improved by 6 000,00 from July and its initial
// value corrected to 70 000,00 (76 000,00: July-September booked at
// 1 266,67), improved to 9 000,00 from October (79 000,00: October booked
// at 1 316,67), then to 12 000,00 from November (82 000,00: 16 400,00 a
// year, 1 366,67 a month). The law's year: 8 000,00 + 3 x 15 200,00/12 +
// 15 800,00/12 + 2 x 16 400,00/12 = 8 000,00 + 3 800,00 + 1 316,6667 +
// 2 733,3333 = 15 850,00, December 1 366,67. The plan shows no value that
// explains July-October, so they count as they hold (3 800,01 and
// 1 316,67): the year 15 850,01 and December 1 366,68, and those four
// months are named, each half a grosz uncertain.
TEST(ThreeChangesTest, TheMonthsOfAnUnknownValueAreNamed) {
  TFixedAsset asset;
  StraightLine(asset, 70000, 0.2, EncodeDate(2015, 1, 31));
  asset.ImprovementValue = Money(12000);
  AddYear(asset, 2015, 1333.33, 1333.37, 12);
  TDepreciationYear* y2016 = AddYear(asset, 2016, 1333.33, 1316.67, 10);
  for (std::uint32_t m = 7; m <= 9; ++m) y2016->Months->FindMonth(m)->Amount = Money(1266.67);
  y2016->Months->FindMonth(10)->Amount = Money(1316.67);
  y2016->Months->FindMonth(11)->Amount = Money(1316.67);
  std::vector<TPlanMonth> untold;
  RecalculatePlanFrom(asset, 2016, 11, 0, nullptr, &untold);
  EXPECT_EQ(static_cast<Currency>(y2016->Months->FindMonth(11)->Amount), Money(1366.67));
  EXPECT_EQ(static_cast<Currency>(y2016->Months->FindMonth(12)->Amount), Money(1366.68));
  EXPECT_EQ(y2016->Months->GetTotal(), Money(15850.01));
  std::vector<std::uint32_t> named;
  for (const TPlanMonth& month : untold) {
    EXPECT_EQ(month.Year, 2016u);
    named.push_back(month.Month);
  }
  EXPECT_EQ(named, (std::vector<std::uint32_t>{7, 8, 9, 10}));

  // One improvement in the year names nothing: every month is explained.
  TFixedAsset improved;
  StraightLine(improved, 80000, 0.2, EncodeDate(2016, 1, 31));
  TDepreciationYear* once = AddYear(improved, 2016, 1333.33, 1333.37, 6);
  improved.ImprovementValue = Money(5000);
  RecalculatePlanFrom(improved, 2016, 7, 0, nullptr, &untold);
  EXPECT_TRUE(untold.empty());
  EXPECT_EQ(once->Months->GetTotal(), Money(16500));
}

// A one-off write-off taken out: the grinder entered 1.07.2015, 30 000,00
// written off in July, now straight line at 10 % from August (3 000,00 a
// year, five months: 1 250,00, 250,00 each). July unticked and
// recalculated from August: July's 30 000,00 goes, August-December 250,00.
TEST(OneOffTakenOutTest, NothingIsChargedBeforeTheFirstCharge) {
  TFixedAsset asset;
  StraightLine(asset, 30000, 0.1, EncodeDate(2015, 8, 31));
  asset.EntryDate = EncodeDate(2015, 7, 1);
  TDepreciationYear* year = AddYear(asset, 2015, 0, 0, 0);
  year->Months->FindMonth(7)->Amount = Money(30000);
  const std::vector<TChangedMonth> changed = RecalculatePlanFrom(asset, 2015, 8);
  std::vector<Currency> expected(7, Currency());
  expected.insert(expected.end(), 5, Money(250));
  EXPECT_EQ(MonthsOf(*year), expected);
  ASSERT_EQ(changed.size(), 6u);
  EXPECT_EQ(changed.front().Month, 7u);
  EXPECT_EQ(changed.front().Before, Money(30000));
  EXPECT_EQ(changed.front().After, Currency());
}

}  // namespace PlanRateChange
