// A file of the format before the kept list marked each change of rate on a
// plan year (857): every mark counts, so two changes a file kept so give
// each year between them its rate, and the list written from them keeps it.
#include "ledger/AssetRateHistory.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace EarlierFormatMarks {

using namespace Zkdataspace;

// A year of the earlier format: its rate and the year its mark keeps that
// rate through (0: none).
struct TYearMark {
  std::uint32_t Year;
  double Rate;
  std::uint32_t Through;
};

// An asset of 60 000,00 charged monthly by the straight line, at 10 % now,
// its plan years as the earlier format marked them.
TFixedAsset& AssetMarked(TFixedAssetsRecord& record, const std::vector<TYearMark>& years)
{
  TFixedAsset& asset = *record.Assets->AddNewItem();
  asset.InitialValue = Currency(60000.0);
  asset.Method = DepreciationMethod::StraightLine;
  asset.Frequency = 1u;
  asset.Rate.SetValue(0.1);
  asset.RateMultiplier.SetValue(1.0);
  for (const TYearMark& mark : years) {
    TDepreciationYear* year = asset.Years->AddNewItem();
    year->Year = mark.Year;
    year->Rate.SetValue(mark.Rate);
    year->RateMultiplier.SetValue(1.0);
    year->RateKeptThrough = mark.Through;
  }
  return asset;
}

// 2017 at 20 % kept through 2017, 2018 at 15 % kept through 2018, the asset
// at 10 % now: 20 % from the first charge, 15 % from 2018, 10 % from 2019;
// a year added (2019, 2020) takes 10 %, and a plan year's own rate stands.
// Marked alike on two years, the later year's rate counts.
TEST(EarlierFormatMarksTest, EveryMarkGivesItsYearsTheirRate)
{
  struct TCase {
    const char* Name;
    std::vector<TYearMark> Years;
    std::vector<TRateChange> Expected;
  };
  const TCase cases[] = {
      {"TwoMarks", {{2017, 0.2, 2017}, {2018, 0.15, 2018}}, {{0, {0.2, 1}}, {2018, {0.15, 1}}, {2019, {0.1, 1}}}},
      {"OneMark", {{2017, 0.2, 0}, {2018, 0.15, 2018}}, {{0, {0.15, 1}}, {2019, {0.1, 1}}}},
      {"MarkedAlike", {{2017, 0.2, 2018}, {2018, 0.15, 2018}}, {{0, {0.15, 1}}, {2019, {0.1, 1}}}},
  };
  LedgerTest::UseLedgerFactory();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFixedAssetsRecord record;
    TFixedAsset& asset = AssetMarked(record, c.Years);
    const auto expect = [&c](const std::vector<TRateChange>& changes) {
      ASSERT_EQ(changes.size(), c.Expected.size());
      for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].FromYear, c.Expected[i].FromYear) << i;
        EXPECT_DOUBLE_EQ(changes[i].Setting.Rate, c.Expected[i].Setting.Rate) << i;
      }
    };
    expect(RateChangesOf(asset));
    EXPECT_DOUBLE_EQ(RateOfYearToAdd(asset, 2019).Rate, 0.1);
    EXPECT_DOUBLE_EQ(RateOfAssetYear(asset, 2017)->Rate, 0.2);
    // Written into the list as the window opens the asset, the marks go and
    // the list says the same.
    EXPECT_TRUE(SeedRateChanges(asset));
    for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years))
      EXPECT_EQ(static_cast<std::uint32_t>(year->RateKeptThrough), 0u);
    expect(RateChangesOf(asset));
  }
}

// An asset of the earlier format not opened in the window since (its marks
// not written into the list): a coefficient tried on it and refused leaves
// the marks and the empty list as they were; kept, the list takes the
// marks' changes with the rate charged before the coefficient was typed
// (10 %, not the 10 % x 1,4 the asset reads by now) from 2019, and the
// coefficient from May 2019.
TEST(EarlierFormatMarksTest, AChangeOfAnUnopenedAssetKeepsWhatTheMarksSaid)
{
  LedgerTest::UseLedgerFactory();
  TFixedAssetsRecord record;
  TFixedAsset& asset = AssetMarked(record, {{2017, 0.2, 2017}, {2018, 0.15, 2018}});
  const TRateSetting before{0.1, 1.0};
  asset.RateMultiplier.SetValue(1.4);
  ChargesOfRateFromMonth(asset, before, {2019, 5}, before);
  EXPECT_TRUE(static_cast<QString>(asset.RateChanges).isEmpty());
  EXPECT_EQ(static_cast<std::uint32_t>(asset.Years->FindYear(2017)->RateKeptThrough), 2017u);
  EXPECT_EQ(static_cast<std::uint32_t>(asset.Years->FindYear(2018)->RateKeptThrough), 2018u);

  FollowRateFromMonth(asset, before, {2019, 5}, before);
  const std::vector<TRateChange> changes = RateChangesOf(asset);
  const std::vector<std::tuple<std::uint32_t, std::uint32_t, double, double>> expected{
      {0, 1, 0.2, 1.0}, {2018, 1, 0.15, 1.0}, {2019, 1, 0.1, 1.0}, {2019, 5, 0.1, 1.4}};
  ASSERT_EQ(changes.size(), expected.size()) << static_cast<QString>(asset.RateChanges).toStdString();
  for (std::size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].FromYear, std::get<0>(expected[i])) << i;
    EXPECT_EQ(changes[i].FromMonth, std::get<1>(expected[i])) << i;
    EXPECT_DOUBLE_EQ(changes[i].Setting.Rate, std::get<2>(expected[i])) << i;
    EXPECT_DOUBLE_EQ(changes[i].Setting.Multiplier, std::get<3>(expected[i])) << i;
  }
  EXPECT_EQ(static_cast<std::uint32_t>(asset.Years->FindYear(2017)->RateKeptThrough), 0u);
}

}  // namespace EarlierFormatMarks
