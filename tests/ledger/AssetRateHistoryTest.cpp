// The rate each tax year of an asset is charged at through any number of
// changes: a year the plan adds later takes the rate of the last change
// counting by it, 0 % is a rate, a year an earlier format stored without
// its rate is not known, and the tax years a change may count from come
// from the booked months and the clock together.
#include "ledger/AssetRateHistory.h"

#include "datacore/DataObjectFactory.h"
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/UnchargedAssets.h"
#include "ledger/ZkDataObjectFactory.h"
#include "tests/ledger/LedgerTestSupport.h"


#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace AssetRateHistory {

using namespace Zkdataspace;

Currency Grosze(qint64 grosze) { return Currency::FromRaw(grosze * 100); }

// The amounts of a year's twelve months, in grosze.
std::vector<qint64> MonthsOf(const TDepreciationYear& year)
{
  std::vector<qint64> amounts;
  for (std::uint32_t m = 1; m <= 12; ++m) amounts.push_back(static_cast<Currency>(year.Months->FindMonth(m)->Amount).Raw() / 100);
  return amounts;
}

std::vector<qint64> Twelve(qint64 month) { return std::vector<qint64>(12, month); }

class AssetRateHistoryTest : public testing::Test {
protected:
  AssetRateHistoryTest() { LedgerTest::UseLedgerFactory(); }

  // The laptop: 4 800,00 at 30 % entered 10.01.2017, charged from February:
  // 2017 eleven months of 120,00 (4 800,00 x 30 % = 1 440,00 a year) and
  // 2018 twelve, every month booked.
  TFixedAsset& Laptop()
  {
    TFixedAsset& asset = StraightLine(480000, 0.3, EncodeDate(2017, 1, 10), EncodeDate(2017, 2, 28));
    for (std::uint32_t y : {2017u, 2018u}) Book(*AppendPlanYear(asset, y));
    return asset;
  }
  // A straight-line asset charged monthly, without a plan.
  TFixedAsset& StraightLine(qint64 grosze, double rate, TDateTime entered, TDateTime firstCharge)
  {
    TFixedAsset* asset = Records.back()->Assets->AddNewItem();
    asset->InitialValue = Grosze(grosze);
    asset->Method = DepreciationMethod::StraightLine;
    asset->Frequency = 1u;
    asset->Rate.SetValue(rate);
    asset->RateMultiplier.SetValue(1.0);
    asset->EntryDate = entered;
    asset->DepreciationStartDate = firstCharge;
    return *asset;
  }
  static void Book(TDepreciationYear& year)
  {
    for (std::uint32_t m = 1; m <= 12; ++m) year.Months->FindMonth(m)->Booked = true;
  }
  // The asset read back as a restart reads it: a copy of what it stores.
  TFixedAsset& Restart(TFixedAsset& asset)
  {
    Records.push_back(std::make_unique<TFixedAssetsRecord>());
    TFixedAsset* copy = Records.back()->Assets->AddNewItem();
    copy->Assign(&asset, false);
    return *copy;
  }
  static void Change(TFixedAsset& asset, double to, std::uint32_t fromYear)
  {
    RecordRateChange(asset, {asset.Rate, static_cast<double>(asset.RateMultiplier)}, {to, 1.0}, fromYear);
    asset.Rate.SetValue(to);
  }

  std::vector<std::unique_ptr<TFixedAssetsRecord>> Records = [] {
    std::vector<std::unique_ptr<TFixedAssetsRecord>> records;
    records.push_back(std::make_unique<TFixedAssetsRecord>());
    return records;
  }();
};

// {one change, two changes in consecutive years, a change back, a change to
// 0 %} x {the years added one after the other, a restart before each}:
// 20 % from 2019 gives 2019 4 800,00 x 20 % = 960,00 (80,00 a month);
// 15 % from 2020 gives 2020 720,00 (60,00); back to 30 % from 2020 gives
// 2020 120,00 a month until the value runs out: 4 800,00 - 1 320,00 -
// 1 440,00 - 960,00 = 1 080,00, nine months; 0 % charges nothing. A year
// between two changes keeps the first one's rate whether the second was
// made before or after it was added.
TEST_F(AssetRateHistoryTest, EachYearAddedTakesTheRateOfTheLastChangeCountingByIt)
{
  std::vector<qint64> backTo30(9, 12000);
  backTo30.insert(backTo30.end(), 3, 0);
  struct TCase {
    const char* Name;
    std::vector<std::pair<double, std::uint32_t>> Changes;  // the rate and the year it counts from
    std::vector<qint64> Year2019;
    std::vector<qint64> Year2020;
  };
  const TCase cases[] = {
      {"OneChange", {{0.2, 2019}}, Twelve(8000), Twelve(8000)},
      {"TwoChanges", {{0.2, 2019}, {0.15, 2020}}, Twelve(8000), Twelve(6000)},
      {"ChangeBack", {{0.2, 2019}, {0.3, 2020}}, Twelve(8000), backTo30},
      {"ToZero", {{0.0, 2019}}, Twelve(0), Twelve(0)},
  };
  for (const TCase& c : cases) {
    for (const bool restarted : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.Name << (restarted ? " restarted" : ""));
      TFixedAsset* asset = &Laptop();
      for (const auto& [rate, from] : c.Changes) {
        Change(*asset, rate, from);
        if (restarted) asset = &Restart(*asset);
      }
      TDepreciationYear* y2019 = AppendPlanYear(*asset, 2019);
      ASSERT_NE(y2019, nullptr);
      EXPECT_EQ(MonthsOf(*y2019), c.Year2019);
      Book(*y2019);
      if (restarted) asset = &Restart(*asset);
      TDepreciationYear* y2020 = AppendPlanYear(*asset, 2020);
      ASSERT_NE(y2020, nullptr);
      EXPECT_EQ(MonthsOf(*y2020), c.Year2020);
      // Each year keeps the rate it was made at, 0 % included.
      const std::optional<TRateSetting> rate2019 = RateOfPlanYear(*y2019);
      ASSERT_TRUE(rate2019.has_value());
      EXPECT_DOUBLE_EQ(rate2019->Rate, c.Changes.front().first);
    }
  }
}

// The second change made after the year between was added changes nothing
// of it, and RateOfAssetYear reads each year, in the plan or not.
TEST_F(AssetRateHistoryTest, TheReaderGivesEveryYearItsRate)
{
  TFixedAsset& asset = Laptop();
  Change(asset, 0.2, 2019);
  Change(asset, 0.15, 2020);
  const auto percent = [&asset](std::uint32_t year) {
    const std::optional<TRateSetting> rate = RateOfAssetYear(asset, year);
    return rate ? rate->Rate * rate->Multiplier * 100.0 : -1.0;
  };
  EXPECT_DOUBLE_EQ(percent(2017), 30.0);
  EXPECT_DOUBLE_EQ(percent(2018), 30.0);
  EXPECT_DOUBLE_EQ(percent(2019), 20.0);
  EXPECT_DOUBLE_EQ(percent(2020), 15.0);
  EXPECT_DOUBLE_EQ(percent(2031), 15.0);
  const std::vector<TRateChange> changes = RateChangesOf(asset);
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].FromYear, 0u);
  EXPECT_EQ(changes[1].FromYear, 2019u);
  EXPECT_EQ(changes[2].FromYear, 2020u);
  // A change counting from the first charge replaces them all.
  RecordRateChange(asset, {0.15, 1.0}, {0.1, 1.0}, 0);
  asset.Rate.SetValue(0.1);
  EXPECT_TRUE(RateChangesOf(asset).empty());
  EXPECT_DOUBLE_EQ(percent(2019), 10.0);
}

// A year stored by an earlier format (0 / 0) is not known; a stored 0 %
// (a multiplier above 0) is a rate; a change kept by the earlier format
// (857) still gives the years up to it their rate, also once the list
// begins.
TEST_F(AssetRateHistoryTest, ZeroIsARateAndAnOldYearIsNotKnown)
{
  TFixedAsset& asset = Laptop();
  TDepreciationYear& y2018 = *asset.Years->FindYear(2018);
  y2018.Rate.SetValue(0.0);
  y2018.RateMultiplier.SetValue(0.0);
  y2018.GrossValue = Currency();
  // Its months (120,00 x 12 of 4 800,00) still prove 30 %, the asset's.
  ASSERT_TRUE(RateOfPlanYear(y2018).has_value());
  // One month typed by hand: the other booked months still prove it; a
  // second month typed leaves it not known.
  y2018.Months->FindMonth(5)->Amount = Grosze(11000);
  ASSERT_TRUE(RateOfPlanYear(y2018).has_value());
  EXPECT_DOUBLE_EQ(RateOfPlanYear(y2018)->Rate, 0.3);
  y2018.Months->FindMonth(6)->Amount = Grosze(11000);
  EXPECT_FALSE(RateOfPlanYear(y2018).has_value());
  EXPECT_FALSE(RateOfAssetYear(asset, 2018).has_value());
  KeepRateOfYear(y2018, {0.0, 1.0}, asset.GetGrossValue());
  const std::optional<TRateSetting> zero = RateOfPlanYear(y2018);
  ASSERT_TRUE(zero.has_value());
  EXPECT_DOUBLE_EQ(zero->Rate, 0.0);

  // The van of the earlier format: 2016 at 20 % kept through 2016, 0 % now.
  TFixedAsset* van = &StraightLine(8000000, 0.0, EncodeDate(2015, 12, 15), EncodeDate(2016, 1, 31));
  TDepreciationYear* y2016 = van->Years->AddNewItem();
  y2016->Year = 2016u;
  KeepRateOfYear(*y2016, {0.2, 1.0}, Grosze(8000000));
  y2016->RateKeptThrough = 2016u;
  EXPECT_DOUBLE_EQ(RateOfYearToAdd(*van, 2017).Rate, 0.0);
  // 20 % again from 2018: 2017 keeps 0 %, the years before it 20 %.
  RecordRateChange(*van, {0.0, 1.0}, {0.2, 1.0}, 2018);
  van->Rate.SetValue(0.2);
  EXPECT_DOUBLE_EQ(RateOfYearToAdd(*van, 2016).Rate, 0.2);
  EXPECT_DOUBLE_EQ(RateOfYearToAdd(*van, 2017).Rate, 0.0);
  EXPECT_DOUBLE_EQ(RateOfYearToAdd(*van, 2018).Rate, 0.2);
}

// The tax years a change may count from. Clock and booked months:
// - nothing booked, the first charge still to come: from the first charge;
// - the last booked year still running: from the next one;
// - the months after the last booked one passed: asked, from the year after
//   it through the year after today's;
// - nothing booked in 2021 of a plan charged from 2016: asked, 2016-2022.
TEST_F(AssetRateHistoryTest, TheTaxYearOfAChangeIsAskedWhereTheBookCannotTellIt)
{
  struct TCase {
    const char* Name;
    TDateTime Today;
    std::uint32_t BookedYear;  // 0: none booked
    bool Asked;
    std::uint32_t FromYear, First, Last;
  };
  const TCase cases[] = {
      {"NotChargedYet", EncodeDate(2017, 1, 20), 0, false, 0, 0, 0},
      {"FirstChargeDay", EncodeDate(2017, 2, 28), 0, false, 0, 0, 0},
      {"YearRunning", EncodeDate(2018, 7, 1), 2018, false, 2019, 0, 0},
      {"YearPassed", EncodeDate(2019, 3, 1), 2018, true, 0, 2019, 2020},
      {"NoneBookedIn2021", EncodeDate(2021, 5, 4), 0, true, 0, 2017, 2022},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFixedAsset& asset = Laptop();
    for (TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years))
      for (std::uint32_t m = 1; m <= 12; ++m)
        year->Months->FindMonth(m)->Booked = year->Year == c.BookedYear;
    const TChangeYears years = ChangeYearsOf(asset, c.Today);
    EXPECT_EQ(years.Asked, c.Asked);
    EXPECT_EQ(years.FromYear, c.FromYear);
    EXPECT_EQ(years.First, c.First);
    EXPECT_EQ(years.Last, c.Last);
  }
}

// The changes are stored with the asset, a change from a month after
// January with its month; data of the format before them reads none, and
// the asset's other values as written. A list of lines without a month
// reads as changes from January.
TEST_F(AssetRateHistoryTest, TheChangesAreStoredAndAnEarlierFormatHasNone)
{
  TFixedAsset& asset = Laptop();
  Change(asset, 0.2, 2019);
  Change(asset, 0.15, 2020);
  RecordRateChange(asset, {0.15, 1.0}, {0.15, 1.4}, 2021, 7);
  asset.RateMultiplier.SetValue(1.4);
  TFixedAsset earlier(nullptr, 0, true);
  earlier.RateChanges = QStringLiteral("0 0.3 1\n2019 0.2 1\n2020 0.15 1");
  const std::vector<TRateChange> three = RateChangesOf(earlier);
  ASSERT_EQ(three.size(), 3u);
  for (const TRateChange& change : three) EXPECT_EQ(change.FromMonth, 1u);
  EXPECT_DOUBLE_EQ(RateOfYearToAdd(asset, 2021).Multiplier, 1.0);
  EXPECT_DOUBLE_EQ(RateOfYearToAdd(asset, 2022).Multiplier, 1.4);
  for (const char* signature : {"ZK640KRV19", ZkDataSignatures.back()}) {
    SCOPED_TRACE(signature);
    TFixedAsset read(nullptr, 0, true);
    LedgerTest::WriteAndRead(asset, read, signature);
    EXPECT_EQ(static_cast<Currency>(read.InitialValue), Grosze(480000));
    const bool later = std::string(signature) != "ZK640KRV19";
    const std::vector<TRateChange> changes = RateChangesOf(read);
    ASSERT_EQ(changes.size(), later ? 4u : 0u);
    EXPECT_EQ(read.RateChanges.AsString(), later ? asset.RateChanges.AsString() : QString());
    if (later) {
      EXPECT_EQ(changes[2].FromMonth, 1u);
      EXPECT_EQ(changes[3].FromYear, 2021u);
      EXPECT_EQ(changes[3].FromMonth, 7u);
      EXPECT_DOUBLE_EQ(changes[3].Setting.Multiplier, 1.4);
    }
  }
}

}  // namespace AssetRateHistory
