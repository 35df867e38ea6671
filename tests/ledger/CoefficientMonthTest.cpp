// A coefficient for the conditions of use, raised, taken back or lowered to
// another, counts from the month after the month its circumstances arose or
// ceased: the year's months before it at the rate they were charged at,
// from it at the new one, the year rounded once, its last charge the rest;
// every road that adds or recomputes a year charges the same, also after a
// restart. A coefficient of fast technical progress counts by the tax year,
// and the multiplier tells the ground only above 1,4.
#include "ledger/AssetRateChangeKind.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/AssetRegisterFigures.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"
#include "ledger/UnchargedAssets.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace CoefficientMonth {

using namespace Zkdataspace;

Currency Grosze(qint64 grosze) { return Currency::FromRaw(grosze * 100); }

std::vector<qint64> MonthsOf(const TDepreciationYear& year)
{
  std::vector<qint64> amounts;
  for (std::uint32_t m = 1; m <= 12; ++m)
    amounts.push_back(static_cast<Currency>(year.Months->FindMonth(m)->Amount).Raw() / 100);
  return amounts;
}

// `first` months of one amount, then `second` up to November, December the
// rest.
std::vector<qint64> Months(int first, qint64 a, qint64 b, qint64 december)
{
  std::vector<qint64> amounts(static_cast<std::size_t>(first), a);
  amounts.resize(11, b);
  amounts.push_back(december);
  return amounts;
}

class CoefficientMonthTest : public testing::Test {
protected:
  CoefficientMonthTest() { LedgerTest::UseLedgerFactory(); }

  // The van: 80 000,00 at 20 % x `multiplier`, charged monthly from
  // January 2018; 2018 made and booked.
  TFixedAsset& Van(double multiplier)
  {
    TFixedAsset* asset = Records.back()->Assets->AddNewItem();
    asset->InitialValue = Grosze(8000000);
    asset->Method = DepreciationMethod::StraightLine;
    asset->Frequency = 1u;
    asset->Rate.SetValue(0.2);
    asset->RateMultiplier.SetValue(multiplier);
    asset->EntryDate = EncodeDate(2017, 12, 15);
    asset->DepreciationStartDate = EncodeDate(2018, 1, 31);
    BookThrough(*AppendPlanYear(*asset, 2018), 12);
    return *asset;
  }
  static void BookThrough(TDepreciationYear& year, std::uint32_t last)
  {
    for (std::uint32_t m = 1; m <= last; ++m) year.Months->FindMonth(m)->Booked = true;
  }
  TFixedAsset& Restart(TFixedAsset& asset)
  {
    Records.push_back(std::make_unique<TFixedAssetsRecord>());
    TFixedAsset* copy = Records.back()->Assets->AddNewItem();
    copy->Assign(&asset, false);
    return *copy;
  }

  std::vector<std::unique_ptr<TFixedAssetsRecord>> Records = [] {
    std::vector<std::unique_ptr<TFixedAssetsRecord>> records;
    records.push_back(std::make_unique<TFixedAssetsRecord>());
    return records;
  }();
};

// 20 % x 1,4 of 80 000,00 is 22 400,00 a year, 1 866,67 a month; 20 % is
// 16 000,00, 1 333,33; 14 % is 11 200,00, 933,33.
// Taken back after March 2019 (from April): the year is 3 x 22 400,00 / 12
// + 9 x 16 000,00 / 12 = 5 600,00 + 12 000,00 = 17 600,00; January-March
// hold 3 x 1 866,67 = 5 600,01, so April-December take 11 999,99: eight
// months of 1 333,33 and December 11 999,99 - 10 666,64 = 1 333,35. 2020 at
// 16 000,00: eleven of 1 333,33 and December 16 000,00 - 14 666,63 =
// 1 333,37.
// Raised after June 2019 (from July) on the van at 20 %: 6 x 16 000,00 / 12
// + 6 x 22 400,00 / 12 = 19 200,00; January-June hold 7 999,98, so
// July-December take 11 200,02: five of 1 866,67 and December 1 866,67.
// Dropped with the rate lowered to 14 %: the coefficient goes from April
// (2019 as when taken back), 14 % counts from January 2020: 933,33 x 11
// and December 11 200,00 - 10 266,63 = 933,37.
// Lowered to 1,2 from April (20 % x 1,2 is 19 200,00, 1 600,00 a month):
// 2019 is 3 x 22 400,00 / 12 + 9 x 19 200,00 / 12 = 5 600,00 + 14 400,00
// = 20 000,00; January-March hold 5 600,01, April-November 8 x 1 600,00,
// December 20 000,00 - 5 600,01 - 12 800,00 = 1 599,99; 2020 1 600,00 each
// month. Lowered to 1,2 with the rate lowered to 14 %: 2019 as lowered to
// 1,2, 14 % x 1,2 (13 440,00, 1 120,00 a month) from January 2020.
// Each with the year made before the change (months recalculated) and
// added after it, each with a restart before the next year is added.
TEST_F(CoefficientMonthTest, TheYearChargesEachRateFromItsMonth)
{
  struct TCase {
    const char* Name;
    double Before;  // multiplier
    TRateSetting After;
    TPlanMonth From;
    std::uint32_t Booked2019;  // January through this month booked
    std::vector<qint64> Year2019;
    std::vector<qint64> Year2020;
  };
  const TCase cases[] = {
      {"TakenBack", 1.4, {0.2, 1.0}, {2019, 4}, 3, Months(3, 186667, 133333, 133335), Months(0, 0, 133333, 133337)},
      {"Raised", 1.0, {0.2, 1.4}, {2019, 7}, 6, Months(6, 133333, 186667, 186667), Months(0, 0, 186667, 186663)},
      {"DroppedWithLowerRate", 1.4, {0.14, 1.0}, {2019, 4}, 3, Months(3, 186667, 133333, 133335),
       Months(0, 0, 93333, 93337)},
      {"LoweredToACoefficient", 1.4, {0.2, 1.2}, {2019, 4}, 3, Months(3, 186667, 160000, 159999),
       Months(0, 0, 160000, 160000)},
      {"LoweredWithLowerRate", 1.4, {0.14, 1.2}, {2019, 4}, 3, Months(3, 186667, 160000, 159999),
       Months(0, 0, 112000, 112000)},
  };
  for (const TCase& c : cases) {
    for (const bool yearMadeBefore : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.Name << (yearMadeBefore ? " year made before" : " year added after"));
      TFixedAsset* asset = &Van(c.Before);
      if (yearMadeBefore) BookThrough(*AppendPlanYear(*asset, 2019), c.Booked2019);
      const TRateSetting before{0.2, c.Before};
      asset->Rate.SetValue(c.After.Rate);
      asset->RateMultiplier.SetValue(c.After.Multiplier);
      const TNewRateCharges trial = ChargesOfRateFromMonth(*asset, before, c.From);
      EXPECT_TRUE(asset->RateChanges.AsString().isEmpty());
      const TNewRateCharges change = FollowRateFromMonth(*asset, before, c.From);
      EXPECT_EQ(change.Months.size(), trial.Months.size());
      EXPECT_EQ(change.KeptThrough, 2019u);
      if (yearMadeBefore) {
        EXPECT_EQ(change.Start.Year, 2019u);
        EXPECT_EQ(change.Start.Month, c.From.Month);
        ASSERT_FALSE(change.Months.empty());
        EXPECT_EQ(change.Months.front().Month, c.From.Month);
      } else {
        EXPECT_EQ(change.Start.Year, 0u);
        asset = &Restart(*asset);
        BookThrough(*AppendPlanYear(*asset, 2019), c.Booked2019);
      }
      TDepreciationYear* y2019 = asset->Years->FindYear(2019);
      ASSERT_NE(y2019, nullptr);
      EXPECT_EQ(MonthsOf(*y2019), c.Year2019);
      // The year begins at the rate it had; its later months are the kept
      // change's.
      ASSERT_TRUE(RateOfPlanYear(*y2019).has_value());
      EXPECT_DOUBLE_EQ(RateOfPlanYear(*y2019)->Multiplier, c.Before);
      // A later recalculation at the year's own rates, before the month
      // and after it (a sale undone, "Przelicz"), changes nothing.
      asset = &Restart(*asset);
      for (const std::uint32_t start : {c.Booked2019 + 1, 9u}) {
        EXPECT_TRUE(RecalculatePlanFrom(*asset, 2019, start).empty()) << start;
      }
      y2019 = asset->Years->FindYear(2019);
      BookThrough(*y2019, 12);
      TDepreciationYear* y2020 = AppendPlanYear(*asset, 2020);
      ASSERT_NE(y2020, nullptr);
      EXPECT_EQ(MonthsOf(*y2020), c.Year2020);
      // The register's runs: 2018-2019 at the rate 2019 began with, then
      // from the month of 2019 on the change's.
      const std::vector<TRateRun> runs = RateRunsOf(*asset);
      ASSERT_GE(runs.size(), 2u);
      EXPECT_EQ(runs[0].Last, 2019u);
      EXPECT_EQ(runs[1].First, 2019u);
      EXPECT_EQ(runs[1].FromMonth, c.From.Month);
      ASSERT_TRUE(runs[1].Rate.has_value());
      EXPECT_DOUBLE_EQ(runs[1].Rate->Rate, 0.2);
      EXPECT_DOUBLE_EQ(runs[1].Rate->Multiplier, c.After.Multiplier);
    }
  }
}

// The changes kept for a coefficient dropped with a lower rate: the rate
// without it from the month, the lower rate from the next January; one
// dropped from a January counts from it with the lower rate, one change.
TEST_F(CoefficientMonthTest, ACoefficientDroppedWithALowerRateKeepsTwoChanges)
{
  TFixedAsset& van = Van(1.4);
  van.Rate.SetValue(0.14);
  van.RateMultiplier.SetValue(1.0);
  RecordRateFromMonth(van, {0.2, 1.4}, {2019, 4});
  std::vector<TRateChange> changes = RateChangesOf(van);
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[1].FromYear, 2019u);
  EXPECT_EQ(changes[1].FromMonth, 4u);
  EXPECT_DOUBLE_EQ(changes[1].Setting.Rate, 0.2);
  EXPECT_DOUBLE_EQ(changes[1].Setting.Multiplier, 1.0);
  EXPECT_EQ(changes[2].FromYear, 2020u);
  EXPECT_EQ(changes[2].FromMonth, 1u);
  EXPECT_DOUBLE_EQ(changes[2].Setting.Rate, 0.14);
  // The year 2019 begins at 20 % x 1,4; 2020 at 14 %.
  EXPECT_DOUBLE_EQ(RateOfYearToAdd(van, 2019).Multiplier, 1.4);
  EXPECT_DOUBLE_EQ(RateOfYearToAdd(van, 2020).Rate, 0.14);
  // Made again from January 2019 (circumstances ceased in December): one
  // change, the lower rate without the coefficient, replaces both.
  RecordRateFromMonth(van, {0.2, 1.4}, {2019, 1});
  changes = RateChangesOf(van);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].FromYear, 2019u);
  EXPECT_EQ(changes[1].FromMonth, 1u);
  EXPECT_DOUBLE_EQ(changes[1].Setting.Rate, 0.14);
}

// Which month each kind counts from: pkt 1-2 raised or taken back by the
// month after the circumstances, pkt 3 raised by the tax year (art. 22i
// ust. 4), pkt 3 taken back by the plan's yearly rule (the act names no
// month); a multiplier up to 1,4 does not tell pkt 1-2 from pkt 3.
TEST_F(CoefficientMonthTest, EachKindCountsFromItsMonth)
{
  TFixedAsset& van = Van(1.0);
  struct TCase {
    const char* Name;
    TRateSetting Before, After;
    TRateChangeKind Kind;
    TCoefficientGround Shown;
    TRateChangeCounts Unknown, Conditions, Progress;
  };
  const TCase cases[] = {
      {"Raised1,4", {0.2, 1.0}, {0.2, 1.4}, TRateChangeKind::CoefficientRaised, TCoefficientGround::NotShown,
       TRateChangeCounts::GroundNotShown, TRateChangeCounts::FromMonthAfterReasonsCeased,
       TRateChangeCounts::FromEntryOrNextTaxYear},
      {"Raised2,0", {0.2, 1.0}, {0.2, 2.0}, TRateChangeKind::CoefficientRaised, TCoefficientGround::TechnicalProgress,
       TRateChangeCounts::GroundNotShown, TRateChangeCounts::FromMonthAfterReasonsCeased,
       TRateChangeCounts::FromEntryOrNextTaxYear},
      {"TakenBack1,2", {0.2, 1.2}, {0.2, 1.0}, TRateChangeKind::CoefficientTakenBack, TCoefficientGround::NotShown,
       TRateChangeCounts::GroundNotShown, TRateChangeCounts::FromMonthAfterReasonsCeased,
       TRateChangeCounts::NotSetByAct},
      {"TakenBack1,8", {0.2, 1.8}, {0.2, 1.0}, TRateChangeKind::CoefficientTakenBack,
       TCoefficientGround::TechnicalProgress, TRateChangeCounts::GroundNotShown,
       TRateChangeCounts::FromMonthAfterReasonsCeased, TRateChangeCounts::NotSetByAct},
      {"Lowered1,4To1,2", {0.2, 1.4}, {0.2, 1.2}, TRateChangeKind::CoefficientLowered, TCoefficientGround::NotShown,
       TRateChangeCounts::GroundNotShown, TRateChangeCounts::FromMonthAfterReasonsCeased,
       TRateChangeCounts::NotSetByAct},
      {"Lowered2,0To1,5", {0.2, 2.0}, {0.2, 1.5}, TRateChangeKind::CoefficientLowered,
       TCoefficientGround::TechnicalProgress, TRateChangeCounts::GroundNotShown,
       TRateChangeCounts::FromMonthAfterReasonsCeased, TRateChangeCounts::NotSetByAct},
      {"Lowered", {0.2, 1.0}, {0.1, 1.0}, TRateChangeKind::Lowered, TCoefficientGround::NotShown,
       TRateChangeCounts::FromEntryOrNextTaxYear, TRateChangeCounts::FromEntryOrNextTaxYear,
       TRateChangeCounts::FromEntryOrNextTaxYear},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(RateChangeOf(van, c.Before, c.After), c.Kind);
    EXPECT_EQ(CoefficientGroundOf(c.Kind, c.Before, c.After), c.Shown);
    EXPECT_EQ(RateChangeCountsOf(c.Kind), c.Unknown);
    EXPECT_EQ(RateChangeCountsOf(c.Kind, TCoefficientGround::ConditionsOfUse), c.Conditions);
    EXPECT_EQ(RateChangeCountsOf(c.Kind, TCoefficientGround::TechnicalProgress), c.Progress);
  }
  EXPECT_TRUE(CoefficientDroppedWithLowerRate(van, {0.2, 1.4}, {0.14, 1.0}));
  EXPECT_FALSE(CoefficientDroppedWithLowerRate(van, {0.2, 1.0}, {0.14, 1.0}));
  EXPECT_FALSE(CoefficientDroppedWithLowerRate(van, {0.2, 1.4}, {0.2, 1.0}));
  // A lower rate with a lower coefficient: the coefficient's step first.
  EXPECT_TRUE(CoefficientDroppedWithLowerRate(van, {0.2, 1.4}, {0.14, 1.2}));
  EXPECT_FALSE(CoefficientDroppedWithLowerRate(van, {0.2, 1.4}, {0.2, 1.2}));
  EXPECT_FALSE(CoefficientDroppedWithLowerRate(van, {0.2, 1.4}, {0.1, 0.8}));
  EXPECT_DOUBLE_EQ(CoefficientStepOf({0.2, 1.4}, {0.14, 1.2}).Rate, 0.2);
  EXPECT_DOUBLE_EQ(CoefficientStepOf({0.2, 1.4}, {0.14, 1.2}).Multiplier, 1.2);
}

}  // namespace CoefficientMonth
