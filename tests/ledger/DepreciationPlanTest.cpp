// Fixed assets and their depreciation plans: the values an asset computes
// and the months ComputeDepreciationYear writes.
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"

#include "datacore/ServerInterfaces.h"
#include "ledger/ZkDBServer.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/DatabaseClient.h"
#include "tests/ledger/LedgerTestSupport.h"
#include "tests/ledger/ZkStoreTestSupport.h"
#include "tests/foundation/TestMoney.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Zkdataspace;

using TMonths = std::array<double, 12>;

TMonths AmountsOf(const TDepreciationYear& year) {
  TMonths amounts{};
  for (std::uint32_t m = 1; m <= 12; ++m) {
    const TDepreciationMonth* month = year.Months->FindMonth(m);
    amounts[m - 1] = month == nullptr ? -1.0 : static_cast<Currency>(month->Amount).ToDouble();
  }
  return amounts;
}

TDepreciationYear* AddYear(TFixedAsset& asset, std::uint32_t number) {
  LedgerTest::UseLedgerFactory();
  TDepreciationYear* year = asset.Years->AddNewItem();
  year->Inserted = true;
  year->Year = number;
  return year;
}

void BookMonths(TDepreciationYear& year, std::uint32_t from, std::uint32_t to) {
  for (std::uint32_t m = from; m <= to; ++m) {
    year.Months->FindMonth(m)->Booked = true;
  }
}

struct TAssetSetup {
  double Gross;
  double Rate;
  double Multiplier;
  std::uint32_t Method;
  std::uint32_t Frequency;
  TDateTime FirstCharge;  // ZeroDate: the asset's own start date from its entry date
  TDateTime EntryDate;
  double Prior;
};

void Apply(TFixedAsset& asset, const TAssetSetup& setup) {
  asset.InitialValue = Money(setup.Gross);
  asset.Rate.SetValue(setup.Rate);
  asset.RateMultiplier.SetValue(setup.Multiplier);
  asset.Method = setup.Method;
  asset.Frequency = setup.Frequency;
  asset.EntryDate = setup.EntryDate;
  asset.DepreciationStartDate = setup.FirstCharge == ZeroDate ? asset.GetDepreciationStartDate() : setup.FirstCharge;
  asset.PriorDepreciation = Money(setup.Prior);
}

struct TPlanCase {
  std::string Name;
  TAssetSetup Asset;
  std::uint32_t Year;
  TMonths Expected;
};

TEST(DepreciationPlanTest, ComputedYears) {
  const TDateTime entry = EncodeDate(2019, 1, 10);
  const std::vector<TPlanCase> cases = {
      {"straight-line full first year",
       {12000, 0.2, 1, DepreciationMethod::StraightLine, 1, EncodeDate(2020, 1, 31), entry, 0},
       2020,
       {200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200}},
      {"straight-line from July",
       {12000, 0.2, 1, DepreciationMethod::StraightLine, 1, EncodeDate(2020, 7, 31), entry, 0},
       2020,
       {0, 0, 0, 0, 0, 0, 200, 200, 200, 200, 200, 200}},
      {"December takes the rest of the first year",
       {1000, 0.2, 1, DepreciationMethod::StraightLine, 1, EncodeDate(2020, 7, 31), entry, 0},
       2020,
       {0, 0, 0, 0, 0, 0, 16.67, 16.67, 16.67, 16.67, 16.67, 16.65}},
      // 200.00 x 1 / 12 = 16.666...: the year's share rounds to whole grosze.
      {"first charge in December: a twelfth in grosze",
       {1000, 0.2, 1, DepreciationMethod::StraightLine, 1, EncodeDate(2020, 12, 31), entry, 0},
       2020,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16.67}},
      // 7 x 1 000.00 / 12 = 583.33; December takes 583.33 - 6 x 83.33.
      {"the first year's share in grosze",
       {5000, 0.2, 1, DepreciationMethod::StraightLine, 1, EncodeDate(2020, 6, 30), entry, 0},
       2020,
       {0, 0, 0, 0, 0, 83.33, 83.33, 83.33, 83.33, 83.33, 83.33, 83.35}},
      {"a year before the first charge",
       {12000, 0.2, 1, DepreciationMethod::StraightLine, 1, EncodeDate(2020, 7, 31), entry, 0},
       2019,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"entered 2019-01-31, first charge 2019-02-28",
       {12000, 0.2, 1, DepreciationMethod::StraightLine, 1, ZeroDate, EncodeDate(2019, 1, 31), 0},
       2019,
       {0, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200}},
      {"later year with less left than a year's amount",
       {1000, 0.2, 1, DepreciationMethod::StraightLine, 1, EncodeDate(2019, 7, 31), entry, 850},
       2021,
       {16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.64, 0, 0, 0}},
      {"declining balance, full year",
       {10000, 0.2, 2, DepreciationMethod::DecliningBalance, 1, EncodeDate(2019, 1, 31), entry, 0},
       2020,
       {333.33, 333.33, 333.33, 333.33, 333.33, 333.33, 333.33, 333.33, 333.33, 333.33, 333.33, 333.37}},
      {"declining balance switches to the linear amount",
       {10000, 0.2, 2, DepreciationMethod::DecliningBalance, 1, EncodeDate(2019, 1, 31), entry, 8200},
       2021,
       {166.67, 166.67, 166.67, 166.67, 166.67, 166.67, 166.67, 166.67, 166.67, 166.67, 133.30, 0}},
      {"quarterly, full year",
       {12000, 0.2, 1, DepreciationMethod::StraightLine, 2, EncodeDate(2020, 1, 31), entry, 0},
       2020,
       {0, 0, 600, 0, 0, 600, 0, 0, 600, 0, 0, 600}},
      {"quarterly from May",
       {12000, 0.2, 1, DepreciationMethod::StraightLine, 2, EncodeDate(2020, 5, 31), entry, 0},
       2020,
       {0, 0, 0, 0, 0, 400, 0, 0, 600, 0, 0, 600}},
      // 500.05 x 20 % = 100.01 a year: 100.01 / 4 = 25.0025, 25.00 a quarter;
      // December 100.01 - 75.00.
      {"quarterly, a yearly amount four does not divide",
       {500.05, 0.2, 1, DepreciationMethod::StraightLine, 2, EncodeDate(2020, 1, 31), entry, 0},
       2020,
       {0, 0, 25, 0, 0, 25, 0, 0, 25, 0, 0, 25.01}},
      // 100.01 left at 50.00 a quarter: March, June, then September the grosz.
      {"quarterly, the quarter that uses the value up",
       {1000, 0.2, 1, DepreciationMethod::StraightLine, 2, EncodeDate(2019, 1, 31), entry, 899.99},
       2021,
       {0, 0, 50, 0, 0, 50, 0, 0, 0.01, 0, 0, 0}},
      // A new asset's frequency 0 ("nothing chosen") charges monthly.
      {"frequency 0 charges monthly",
       {12000, 0.2, 1, DepreciationMethod::StraightLine, 0, EncodeDate(2020, 1, 31), entry, 0},
       2020,
       {200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200}},
      {"yearly",
       {12000, 0.2, 1, DepreciationMethod::StraightLine, 3, EncodeDate(2020, 1, 31), entry, 0},
       2020,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2400}},
      {"one-off in the first charge's month",
       {3000, 0, 1, DepreciationMethod::OneOff, 1, EncodeDate(2020, 5, 31), entry, 0},
       2020,
       {0, 0, 0, 0, 3000, 0, 0, 0, 0, 0, 0, 0}},
      {"one-off charges nothing in a later year",
       {3000, 0, 1, DepreciationMethod::OneOff, 1, EncodeDate(2020, 5, 31), entry, 0},
       2021,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // A yearly amount of 0.05 makes a monthly amount of 0.00: the remainder
      // goes in one instalment instead of a division by zero.
      {"a monthly amount rounding to 0",
       {0.25, 0.2, 1, DepreciationMethod::StraightLine, 1, EncodeDate(2019, 1, 31), entry, 0.22},
       2021,
       {0.03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"nothing left to depreciate",
       {1000, 0.2, 1, DepreciationMethod::StraightLine, 1, EncodeDate(2019, 1, 31), entry, 1000},
       2021,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const TPlanCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFixedAsset asset;
    Apply(asset, c.Asset);
    TDepreciationYear* year = AddYear(asset, c.Year);
    ComputeDepreciationYear(year, false, 0);
    EXPECT_EQ(AmountsOf(*year), c.Expected);
    Currency sum;
    for (double amount : c.Expected) {
      sum += Money(amount);
    }
    EXPECT_EQ(year->Months->GetTotal(), sum);
  }
}

// Whole plans computed year by year as the asset window adds them, each year
// booked in full before the next is added, until nothing is left. The
// expected charges are worked out from the law, not from the program:
// declining balance charges the net value at the start of the year x rate x
// multiplier until that falls below the gross value x rate, then the latter;
// a twelfth of the yearly amount a month in whole grosze, the year's last
// charge taking the rounding rest; the plan stops in the month its value is
// used up.
struct TPlanYear {
  std::uint32_t Year;
  TMonths Expected;
};

struct TWholePlanCase {
  std::string Name;
  TAssetSetup Asset;
  std::vector<TPlanYear> Years;
};

TEST(DepreciationPlanTest, WholePlansFollowTheLaw) {
  const TDateTime entry = EncodeDate(2018, 12, 10);
  const std::vector<TWholePlanCase> cases = {
      // 100 000.00 at 20 % x 2 from January 2019; straight-line 20 000.00.
      {"declining balance 100 000.00 at 20 % x 2",
       {100000, 0.2, 2, DepreciationMethod::DecliningBalance, 1, EncodeDate(2019, 1, 31), entry, 0},
       {// 100 000.00 x 0.4 = 40 000.00: 3 333.33 a month, December 40 000.00 - 11 x 3 333.33.
        {2019, {3333.33, 3333.33, 3333.33, 3333.33, 3333.33, 3333.33, 3333.33, 3333.33, 3333.33, 3333.33, 3333.33,
                3333.37}},
        // 60 000.00 x 0.4 = 24 000.00 (not below 20 000.00).
        {2020, {2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000}},
        // 36 000.00 x 0.4 = 14 400.00 < 20 000.00: straight-line from now on.
        {2021, {1666.67, 1666.67, 1666.67, 1666.67, 1666.67, 1666.67, 1666.67, 1666.67, 1666.67, 1666.67, 1666.67,
                1666.63}},
        // 16 000.00 left: 9 x 1 666.67 = 15 000.03, October the last 999.97.
        {2022, {1666.67, 1666.67, 1666.67, 1666.67, 1666.67, 1666.67, 1666.67, 1666.67, 1666.67, 999.97, 0, 0}}}},
      // 30 000.00 at 14 % x 2 from March 2019; straight-line 4 200.00.
      {"declining balance 30 000.00 at 14 % x 2 from March",
       {30000, 0.14, 2, DepreciationMethod::DecliningBalance, 1, EncodeDate(2019, 3, 31), entry, 0},
       {// 30 000.00 x 0.28 = 8 400.00 a year, 10 months of 700.00.
        {2019, {0, 0, 700, 700, 700, 700, 700, 700, 700, 700, 700, 700}},
        // 23 000.00 x 0.28 = 6 440.00: 536.67 a month, December 536.63.
        {2020, {536.67, 536.67, 536.67, 536.67, 536.67, 536.67, 536.67, 536.67, 536.67, 536.67, 536.67, 536.63}},
        // 16 560.00 x 0.28 = 4 636.80.
        {2021, {386.40, 386.40, 386.40, 386.40, 386.40, 386.40, 386.40, 386.40, 386.40, 386.40, 386.40, 386.40}},
        // 11 923.20 x 0.28 = 3 338.50 < 4 200.00: straight-line.
        {2022, {350, 350, 350, 350, 350, 350, 350, 350, 350, 350, 350, 350}},
        {2023, {350, 350, 350, 350, 350, 350, 350, 350, 350, 350, 350, 350}},
        // 3 523.20 left: 10 x 350.00, November 23.20.
        {2024, {350, 350, 350, 350, 350, 350, 350, 350, 350, 350, 23.20, 0}}}},
      // Straight-line 1 000.00 at 20 % from June 2019: 200.00 a year, 16.67 a month.
      {"straight-line 1 000.00 at 20 % from June",
       {1000, 0.2, 1, DepreciationMethod::StraightLine, 1, EncodeDate(2019, 6, 30), entry, 0},
       {// 7 x 200.00 / 12 = 116.67: 6 x 16.67 = 100.02, December 16.65.
        {2019, {0, 0, 0, 0, 0, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.65}},
        {2020, {16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.63}},
        {2021, {16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.63}},
        {2022, {16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.63}},
        {2023, {16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.67, 16.63}},
        // 83.33 left: 4 x 16.67 = 66.68, May 16.65.
        {2024, {16.67, 16.67, 16.67, 16.67, 16.65, 0, 0, 0, 0, 0, 0, 0}}}},
      // Quarterly charges are equal quarterly instalments of the yearly
      // amount: 200.00 a year is 50.00 a quarter.
      {"quarterly, ending in the middle of a year",
       {1000, 0.2, 1, DepreciationMethod::StraightLine, 2, EncodeDate(2019, 6, 30), entry, 0},
       {// 7 x 200.00 / 12 = 116.67: June its one month, 200.00 / 12 = 16.67;
        // September 50.00; December the rest, 116.67 - 66.67 = 50.00.
        {2019, {0, 0, 0, 0, 0, 16.67, 0, 0, 50, 0, 0, 50}},
        {2020, {0, 0, 50, 0, 0, 50, 0, 0, 50, 0, 0, 50}},
        {2021, {0, 0, 50, 0, 0, 50, 0, 0, 50, 0, 0, 50}},
        {2022, {0, 0, 50, 0, 0, 50, 0, 0, 50, 0, 0, 50}},
        {2023, {0, 0, 50, 0, 0, 50, 0, 0, 50, 0, 0, 50}},
        // 1 000.00 - 116.67 - 4 x 200.00 = 83.33 left: March 50.00, June the
        // remaining 33.33.
        {2024, {0, 0, 50, 0, 0, 33.33, 0, 0, 0, 0, 0, 0}}}},
      // 3 000.00 at 20 % = 600.00 a year, 150.00 a quarter, from February.
      {"quarterly 600.00 a year from February",
       {3000, 0.2, 1, DepreciationMethod::StraightLine, 2, EncodeDate(2019, 2, 28), entry, 0},
       {// 11 x 600.00 / 12 = 550.00: March the two months of the first
        // quarter, 100.00; June, September 150.00; December 550.00 - 400.00.
        {2019, {0, 0, 100, 0, 0, 150, 0, 0, 150, 0, 0, 150}},
        {2020, {0, 0, 150, 0, 0, 150, 0, 0, 150, 0, 0, 150}},
        {2021, {0, 0, 150, 0, 0, 150, 0, 0, 150, 0, 0, 150}},
        {2022, {0, 0, 150, 0, 0, 150, 0, 0, 150, 0, 0, 150}},
        {2023, {0, 0, 150, 0, 0, 150, 0, 0, 150, 0, 0, 150}},
        // 3 000.00 - 550.00 - 4 x 600.00 = 50.00 left: the first quarter.
        {2024, {0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
      {"yearly, ending in the middle of a year",
       {1000, 0.2, 1, DepreciationMethod::StraightLine, 3, EncodeDate(2019, 6, 30), entry, 0},
       {{2019, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 116.67}},
        {2020, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200}},
        {2021, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200}},
        {2022, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200}},
        {2023, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200}},
        {2024, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 83.33}}}},
      {"declining balance, quarterly",
       {100000, 0.2, 2, DepreciationMethod::DecliningBalance, 2, EncodeDate(2019, 1, 31), entry, 0},
       {// 100 000.00 x 0.4 = 40 000.00: 10 000.00 a quarter.
        {2019, {0, 0, 10000, 0, 0, 10000, 0, 0, 10000, 0, 0, 10000}},
        // 60 000.00 x 0.4 = 24 000.00: 6 000.00 a quarter.
        {2020, {0, 0, 6000, 0, 0, 6000, 0, 0, 6000, 0, 0, 6000}},
        // 36 000.00 x 0.4 = 14 400.00 < 20 000.00: 5 000.00 a quarter.
        {2021, {0, 0, 5000, 0, 0, 5000, 0, 0, 5000, 0, 0, 5000}},
        // 16 000.00 left: three quarters of 5 000.00, December 1 000.00.
        {2022, {0, 0, 5000, 0, 0, 5000, 0, 0, 5000, 0, 0, 1000}}}},
  };
  for (const TWholePlanCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFixedAsset asset;
    Apply(asset, c.Asset);
    Currency charged;
    for (const TPlanYear& expected : c.Years) {
      SCOPED_TRACE(expected.Year);
      TDepreciationYear* year = AddYear(asset, expected.Year);
      ComputeDepreciationYear(year, false, 0);
      EXPECT_EQ(AmountsOf(*year), expected.Expected);
      for (std::uint32_t m = 1; m <= 12; ++m) {
        EXPECT_EQ(static_cast<Currency>(year->Months->FindMonth(m)->Amount).Raw() % 100, 0) << "month " << m;
      }
      charged += year->Months->GetTotal();
      BookMonths(*year, 1, 12);
    }
    EXPECT_EQ(charged, Money(c.Asset.Gross));
    EXPECT_EQ(asset.GetNetValue(), Currency());
    // The year after the plan charges nothing.
    TDepreciationYear* after = AddYear(asset, c.Years.back().Year + 1);
    ComputeDepreciationYear(after, false, 0);
    EXPECT_EQ(after->Months->GetTotal(), Currency());
  }
}

// Eleven months of a yearly amount beyond a ninth of the range are shares
// formed exactly, never wrapped round: 900 000 000 000 000,00 x 20 % =
// 180 000 000 000 000,00 a year, 15 000 000 000 000,00 a month from
// February. A yearly amount beyond the range (x 0,9 x 2) raises.
TEST(DepreciationPlanTest, AmountsBeyondTheRangeRaise) {
  TFixedAsset asset;
  Apply(asset, {900000000000000.0, 0.2, 1, DepreciationMethod::StraightLine, 1, EncodeDate(2020, 2, 29),
                EncodeDate(2019, 1, 10), 0});
  TDepreciationYear* year = AddYear(asset, 2020);
  ComputeDepreciationYear(year, false, 0);
  EXPECT_EQ(AmountsOf(*year), (TMonths{0, 15e12, 15e12, 15e12, 15e12, 15e12, 15e12, 15e12, 15e12, 15e12, 15e12, 15e12}));
  TFixedAsset beyond;
  Apply(beyond, {900000000000000.0, 0.9, 2, DepreciationMethod::StraightLine, 1, EncodeDate(2020, 2, 29),
                 EncodeDate(2019, 1, 10), 0});
  EXPECT_THROW(ComputeDepreciationYear(AddYear(beyond, 2020), false, 0), ECurrencyOverflow);
}

// Sold in the year before: nothing is charged. Ticked as sold with no date
// yet, no month is known to come after the sale: the year is computed as for
// an asset in use (12 000,00 x 20 % = 2 400,00).
TEST(DepreciationPlanTest, SaleBeforeTheYearChargesNothing) {
  for (const auto& [sold, total] : {std::pair{EncodeDate(2019, 12, 20), 0.0}, std::pair{ZeroDate, 2400.0}}) {
    TFixedAsset asset;
    Apply(asset,
          {12000, 0.2, 1, DepreciationMethod::StraightLine, 1, EncodeDate(2020, 1, 31), EncodeDate(2019, 12, 5), 0});
    asset.Liquidated = true;
    asset.LiquidationDate = sold;
    TDepreciationYear* year = AddYear(asset, 2020);
    ComputeDepreciationYear(year, false, 0);
    EXPECT_EQ(year->Months->GetTotal(), Money(total)) << sold;
  }
}

// A plan of 2020 (all booked) and 2021 with January-March booked, computed at
// 20 % a year; the rate of 2021 is then raised to 30 % (the year keeps the
// rate stored with it, so the year's own is raised with the asset's) before
// each recalculation.
struct TBookedPlan {
  TBookedPlan() {
    Apply(Asset,
          {12000, 0.2, 1, DepreciationMethod::StraightLine, 1, EncodeDate(2020, 1, 31), EncodeDate(2019, 12, 5), 0});
    First = AddYear(Asset, 2020);
    ComputeDepreciationYear(First, false, 0);
    BookMonths(*First, 1, 12);
    Last = AddYear(Asset, 2021);
    ComputeDepreciationYear(Last, false, 0);
    BookMonths(*Last, 1, 3);
    Asset.Rate.SetValue(0.3);
    Last->Rate.SetValue(0.3);
  }

  TFixedAsset Asset;
  TDepreciationYear* First = nullptr;
  TDepreciationYear* Last = nullptr;
  static constexpr TMonths Planned = {200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200};
};

TEST(RecalculationTest, SpreadsTheNetValueFromTheStartMonth) {
  TBookedPlan plan;
  EXPECT_EQ(plan.Asset.GetNetValue(), Money(9000));
  ComputeDepreciationYear(plan.Last, true, 4);
  // n = 9, T = 9 x 3 600.00 / 12 = 2 700.00 at 300.00 a month.
  EXPECT_EQ(AmountsOf(*plan.Last), (TMonths{200, 200, 200, 300, 300, 300, 300, 300, 300, 300, 300, 300}));
}

TEST(RecalculationTest, UnbookedMonthsBeforeTheStartKeepTheirAmounts) {
  TBookedPlan plan;
  plan.Last->Months->FindMonth(3)->Booked = false;
  ComputeDepreciationYear(plan.Last, true, 4);
  // R = 12 000.00 - 2 400.00 - 400.00 booked - 200.00 planned in March.
  EXPECT_EQ(AmountsOf(*plan.Last), (TMonths{200, 200, 200, 300, 300, 300, 300, 300, 300, 300, 300, 300}));
  plan.Last->Months->FindMonth(3)->Amount = Money(9200);
  ComputeDepreciationYear(plan.Last, true, 4);  // March takes all that is left
  EXPECT_EQ(AmountsOf(*plan.Last), (TMonths{200, 200, 9200, 300, 300, 300, 300, 300, 300, 300, 300, 300}));
}

// A declining-balance year recalculated in its course charges from the net
// value at the start of the year, not from what is left after its booked
// months: 100 000.00 at 20 % x 2, 2019 booked, 2020 January-March booked.
TEST(RecalculationTest, DecliningBalanceKeepsTheYearsStartingValue) {
  TFixedAsset asset;
  Apply(asset, {100000, 0.2, 2, DepreciationMethod::DecliningBalance, 1, EncodeDate(2019, 1, 31),
                EncodeDate(2018, 12, 10), 0});
  TDepreciationYear* first = AddYear(asset, 2019);
  ComputeDepreciationYear(first, false, 0);
  BookMonths(*first, 1, 12);
  TDepreciationYear* last = AddYear(asset, 2020);
  ComputeDepreciationYear(last, false, 0);
  BookMonths(*last, 1, 3);
  ComputeDepreciationYear(last, true, 4);
  // 60 000.00 x 0.4 = 24 000.00 a year: April-December 9 x 2 000.00.
  EXPECT_EQ(AmountsOf(*last), (TMonths{2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000}));
}

// Recalculating the first year from a month after the first charge spreads
// from that month; the months before it keep their amounts.
TEST(RecalculationTest, FirstYearFromALaterMonth) {
  TFixedAsset asset;
  Apply(asset,
        {12000, 0.2, 1, DepreciationMethod::StraightLine, 1, EncodeDate(2020, 3, 31), EncodeDate(2020, 2, 10), 0});
  TDepreciationYear* year = AddYear(asset, 2020);
  ComputeDepreciationYear(year, false, 0);
  BookMonths(*year, 3, 4);
  year->Months->FindMonth(5)->Amount = Money(150);  // corrected by hand, not booked
  asset.Rate.SetValue(0.3);
  year->Rate.SetValue(0.3);
  ComputeDepreciationYear(year, true, 6);
  // 7 x 3 600.00 / 12 = 2 100.00 from June: 300.00 a month.
  EXPECT_EQ(AmountsOf(*year), (TMonths{0, 0, 200, 200, 150, 300, 300, 300, 300, 300, 300, 300}));
}

// Quarterly, 12 000.00 at 20 % from January 2020: 2020 booked, 2021 charged
// 600.00 a quarter with March booked; recalculated from April at 30 %.
TEST(RecalculationTest, QuarterlyInstalmentsFromTheStartMonth) {
  TFixedAsset asset;
  Apply(asset,
        {12000, 0.2, 1, DepreciationMethod::StraightLine, 2, EncodeDate(2020, 1, 31), EncodeDate(2019, 12, 5), 0});
  TDepreciationYear* first = AddYear(asset, 2020);
  ComputeDepreciationYear(first, false, 0);
  BookMonths(*first, 1, 12);
  TDepreciationYear* last = AddYear(asset, 2021);
  ComputeDepreciationYear(last, false, 0);
  BookMonths(*last, 1, 3);
  asset.Rate.SetValue(0.3);
  last->Rate.SetValue(0.3);
  ComputeDepreciationYear(last, true, 4);
  // 3 600.00 a year from April: 9 x 3 600.00 / 12 = 2 700.00, 900.00 a quarter.
  EXPECT_EQ(AmountsOf(*last), (TMonths{0, 0, 600, 0, 0, 900, 0, 0, 900, 0, 0, 900}));
}

// A plan whose first year is booked and whose second year is computed.
struct TTwoYearPlan {
  explicit TTwoYearPlan(const TAssetSetup& setup) {
    Apply(Asset, setup);
    const std::uint32_t firstYear = static_cast<std::uint32_t>(YearOf(setup.FirstCharge));
    First = AddYear(Asset, firstYear);
    ComputeDepreciationYear(First, false, 0);
    BookMonths(*First, 1, 12);
    Second = AddYear(Asset, firstYear + 1);
    ComputeDepreciationYear(Second, false, 0);
  }
  TFixedAsset Asset;
  TDepreciationYear* First = nullptr;
  TDepreciationYear* Second = nullptr;
};

// "Przelicz niezaksięgowane" from a later month with nothing changed keeps
// the year to the grosz, December carrying the rounding as before: the
// months from the start take what the year's amount leaves after the months
// before it, not a share of it counted in twelfths. Each plan is
// recalculated from July, October and December, with the months before the
// start booked or not.
TEST(RecalculationTest, NothingChangedKeepsTheYear) {
  struct TCase {
    std::string Name;
    TAssetSetup Asset;
    TMonths Year;  // the second year, as computed and after every recalculation
  };
  const std::vector<TCase> cases = {
      // 41 666,65 x 20 % = 8 333,33 a year; 8 333,33 / 12 = 694,4441...:
      // 694,44 a month, December 8 333,33 - 11 x 694,44 = 694,49. From July
      // the months left take 8 333,33 - 6 x 694,44 = 4 166,69, from October
      // 8 333,33 - 9 x 694,44 = 2 083,37, from December 694,49 (a share in
      // twelfths gave 4 166,67, 2 083,33 and 694,44: December 694,47, 694,45
      // and 694,44).
      {"straight line",
       {41666.65, 0.2, 1, DepreciationMethod::StraightLine, 1, EncodeDate(2015, 1, 31), EncodeDate(2014, 12, 15), 0},
       {694.44, 694.44, 694.44, 694.44, 694.44, 694.44, 694.44, 694.44, 694.44, 694.44, 694.44, 694.49}},
      // 30 000,00 at 14 % x 2 from March 2019: 2019 10/12 x 8 400,00 =
      // 7 000,00; 2020 (30 000,00 - 7 000,00) x 28 % = 6 440,00, 536,67 a
      // month, December 6 440,00 - 11 x 536,67 = 536,63.
      {"declining balance",
       {30000, 0.14, 2, DepreciationMethod::DecliningBalance, 1, EncodeDate(2019, 3, 31), EncodeDate(2019, 2, 15), 0},
       {536.67, 536.67, 536.67, 536.67, 536.67, 536.67, 536.67, 536.67, 536.67, 536.67, 536.67, 536.63}},
      // 12 000,00 x 20 % = 2 400,00, 600,00 a quarter. From December, in the
      // middle of a quarter, the quarter's charge stays whole (the months
      // before it in the quarter charge nothing of their own).
      {"quarterly",
       {12000, 0.2, 1, DepreciationMethod::StraightLine, 2, EncodeDate(2020, 1, 31), EncodeDate(2019, 12, 5), 0},
       {0, 0, 600, 0, 0, 600, 0, 0, 600, 0, 0, 600}},
  };
  for (const TCase& c : cases) {
    for (const std::uint32_t start : {7u, 10u, 12u}) {
      for (const bool booked : {false, true}) {
        SCOPED_TRACE(c.Name + " from " + std::to_string(start) + (booked ? ", months before booked" : ""));
        TTwoYearPlan plan(c.Asset);
        ASSERT_EQ(AmountsOf(*plan.Second), c.Year);
        if (booked) {
          BookMonths(*plan.Second, 1, start - 1);
        }
        ComputeDepreciationYear(plan.Second, true, start);
        EXPECT_EQ(AmountsOf(*plan.Second), c.Year);
      }
    }
  }
}

// After a real change the year is the law's year of its two values and the
// months from the start take what the months before them leave of it, each
// charging the new monthly amount at most; with the value unchanged, what
// the year leaves after the months before them: the machine above (694,44
// a month, 8 333,33 a year).
TEST(RecalculationTest, AChangeInTheYearsCourse) {
  const TAssetSetup machine = {
      41666.65, 0.2, 1, DepreciationMethod::StraightLine, 1, EncodeDate(2015, 1, 31), EncodeDate(2014, 12, 15), 0};
  {
    // Improved by 8 333,35 to 50 000,00 in June, recalculated from July:
    // 10 000,00 a year, 833,33 a month. The year is January-June at the
    // old value, 8 333,33 x 6/12 = 4 166,665, and July-December at the
    // new, 10 000,00 x 6/12 = 5 000,00: 9 166,665, rounded once 9 166,67.
    // January-June keep 6 x 694,44 = 4 166,64; July-December take
    // 9 166,67 - 4 166,64 = 5 000,03: December 5 000,03 - 5 x 833,33 =
    // 833,38.
    TTwoYearPlan plan(machine);
    BookMonths(*plan.Second, 1, 6);
    plan.Asset.ImprovementValue = Money(8333.35);
    ComputeDepreciationYear(plan.Second, true, 7);
    EXPECT_EQ(AmountsOf(*plan.Second), (TMonths{694.44, 694.44, 694.44, 694.44, 694.44, 694.44, 833.33, 833.33,
                                                833.33, 833.33, 833.33, 833.38}));
    EXPECT_EQ(plan.Second->Months->GetTotal(), Money(9166.67));
  }
  {
    // March typed 1 000,00: the months before July hold 4 472,20, more
    // than the 4 166,64 the year's spread charges them, so July-December
    // take 8 333,33 - 4 472,20 = 3 861,13: 694,44 a month, December
    // 3 861,13 - 5 x 694,44 = 388,93. The year stays 8 333,33.
    TTwoYearPlan plan(machine);
    plan.Second->Months->FindMonth(3)->Amount = Money(1000);
    plan.Second->Months->FindMonth(3)->Typed = true;
    ComputeDepreciationYear(plan.Second, true, 7);
    EXPECT_EQ(AmountsOf(*plan.Second), (TMonths{694.44, 694.44, 1000, 694.44, 694.44, 694.44, 694.44, 694.44, 694.44,
                                                694.44, 694.44, 388.93}));
    EXPECT_EQ(plan.Second->Months->GetTotal(), Money(8333.33));
  }
}

TEST(RecalculationTest, RefusalsLeaveThePlanAsItWas) {
  struct TRefusal {
    std::string Name;
    std::function<void(TBookedPlan&)> Prepare;
    bool OnFirstYear;
    std::uint32_t Start;
  };
  const std::vector<TRefusal> refusals = {
      {"not the last year", [](TBookedPlan&) {}, true, 4},
      {"an earlier year not fully booked", [](TBookedPlan& p) { p.First->Months->FindMonth(12)->Booked = false; },
       false, 4},
      {"start month 0", [](TBookedPlan&) {}, false, 0},
      {"start month 13", [](TBookedPlan&) {}, false, 13},
      {"a month from the start on booked", [](TBookedPlan& p) { p.Last->Months->FindMonth(5)->Booked = true; },
       false, 4},
  };
  for (const TRefusal& r : refusals) {
    SCOPED_TRACE(r.Name);
    TBookedPlan plan;
    r.Prepare(plan);
    ComputeDepreciationYear(r.OnFirstYear ? plan.First : plan.Last, true, r.Start);
    EXPECT_EQ(AmountsOf(*plan.First), TBookedPlan::Planned);
    EXPECT_EQ(AmountsOf(*plan.Last), TBookedPlan::Planned);
  }
}

TEST(DepreciationPlanTest, YearListLookups) {
  TFixedAsset asset;
  for (std::uint32_t y : {2019u, 2021u, 2020u, 2021u, 0u}) {
    AddYear(asset, y);
  }
  TDepreciationYearsList& years = *asset.Years;
  EXPECT_EQ(years.GetLastYear(), years.GetItem(1));
  EXPECT_EQ(years.GetPreviousYear(2021), years.GetItem(2));
  EXPECT_EQ(years.GetPreviousYear(2019), years.GetItem(4));  // the year numbered 0 lies below
  EXPECT_EQ(years.FindYear(2020), years.GetItem(2));
  EXPECT_EQ(years.FindYear(2022), nullptr);
  years.GetItem(1)->Deleted = true;
  EXPECT_EQ(years.GetLastYear(), years.GetItem(3));
  EXPECT_EQ(years.GetItem(0)->Months->FindMonth(0), nullptr);
  EXPECT_EQ(years.GetItem(0)->Months->FindMonth(13), nullptr);
  EXPECT_EQ(years.GetItem(0)->Months->GetDepreciationYear(), years.GetItem(0));
  EXPECT_EQ(years.GetItem(0)->GetFixedAsset(), &asset);
  EXPECT_TRUE(years.AreAllYearsBooked());
  years.GetItem(0)->Months->FindMonth(2)->Amount = Money(10);
  EXPECT_FALSE(years.AreAllYearsBooked());
  EXPECT_TRUE(TDepreciationYearsList().AreAllYearsBooked());
}

TEST(DepreciationPlanTest, NewYearHasTwelveInsertedMonths) {
  TDepreciationYear year;
  ASSERT_EQ(year.Months->GetCount(), 12);
  for (int i = 0; i < 12; ++i) {
    const TDepreciationMonth* month = year.Months->GetItem(i);
    EXPECT_EQ(month->MonthNo, static_cast<std::uint32_t>(i + 1));
    EXPECT_TRUE(month->Inserted);
    EXPECT_FALSE(month->Booked);
  }
  // A stored month is kept, marked deleted; new ones are dropped.
  year.Months->GetItem(0)->Inserted = false;
  year.Months->GetItem(0)->Id = 9;
  year.Months->CreateMonths();
  EXPECT_EQ(year.Months->GetCount(), 13);
  EXPECT_TRUE(year.Months->GetItem(0)->Deleted);
  EXPECT_EQ(year.Months->FindMonth(1), year.Months->GetItem(1));
}

TEST(FixedAssetTest, StartDateIsTheLastDayOfTheNextMonth) {
  const std::vector<std::pair<TDateTime, TDateTime>> cases = {
      {EncodeDate(2019, 3, 15), EncodeDate(2019, 4, 30)},
      {EncodeDate(2019, 12, 31), EncodeDate(2020, 1, 31)},
      {EncodeDate(2019, 1, 31), EncodeDate(2019, 2, 28)},
  };
  for (const auto& [entered, expected] : cases) {
    TFixedAsset asset;
    asset.EntryDate = entered;
    EXPECT_EQ(asset.GetDepreciationStartDate(), expected);
  }
  const TPinnedClock clock(EncodeDate(2020, 3, 31) + 0.5);
  EXPECT_EQ(static_cast<TDateTime>(TFixedAsset().DepreciationStartDate), EncodeDate(2020, 4, 30));
}

TEST(FixedAssetTest, GrossNetAndTotal) {
  TFixedAsset asset;
  asset.InitialValue = Money(10000);
  asset.ImprovementValue = Money(500);
  EXPECT_EQ(asset.GetGrossValue(), Money(10500));
  asset.UpdatedInitialValue = Money(12000);
  EXPECT_EQ(asset.GetGrossValue(), Money(12500));

  asset.UpdatedInitialValue = Currency();
  asset.ImprovementValue = Currency();
  asset.PriorDepreciation = Money(1000);
  TDepreciationYear* year = AddYear(asset, 2020);
  year->Months->FindMonth(1)->Amount = Money(1500);
  year->Months->FindMonth(2)->Amount = Money(500);
  year->Months->FindMonth(3)->Amount = Money(700);  // planned, not booked
  BookMonths(*year, 1, 2);
  EXPECT_EQ(asset.GetNetValue(), Money(7000));
  EXPECT_EQ(asset.GetDepreciationTotal(), Money(3000));
  EXPECT_EQ(year->GetAccumulatedDepreciation(), Money(3700));
  asset.Liquidated = true;
  EXPECT_EQ(asset.GetNetValue(), Currency());
}

TEST(FixedAssetTest, LiquidationStopsLaterCharges) {
  struct TCase {
    TDateTime Liquidation;
    double May;
  };
  // Any day of May charges May; the last day of April does not.
  for (const TCase& c : {TCase{EncodeDate(2020, 5, 31), 250}, TCase{EncodeDate(2020, 5, 30), 250},
                         TCase{EncodeDate(2020, 5, 1), 250}, TCase{EncodeDate(2020, 4, 30), 0}}) {
    LedgerTest::UseLedgerFactory();
    TFixedAssetsRecord record;
    TFixedAsset* asset = record.Assets->AddNewItem();
    TDepreciationYear* year = AddYear(*asset, 2020);
    year->Months->FindMonth(5)->Amount = Money(250);
    year->Months->FindMonth(6)->Amount = Money(250);
    asset->Liquidated = true;
    asset->LiquidationDate = c.Liquidation;
    EXPECT_EQ(record.GetMonthDepreciationTotal(2020, 5), Money(c.May));
    EXPECT_EQ(asset->GetMonthDepreciation(2020, 6), Currency());
    EXPECT_EQ(record.MarkMonthDepreciationBooked(2020, 5), 1u);
    EXPECT_EQ(static_cast<bool>(year->Months->FindMonth(5)->Booked), c.May != 0);
    asset->MarkMonthBooked(2020, 6);
    EXPECT_FALSE(year->Months->FindMonth(6)->Booked);
  }
}

TEST(FixedAssetTest, RecordSumsAndBooksTheMonthOfEveryAsset) {
  LedgerTest::UseLedgerFactory();
  TFixedAssetsRecord record;
  EXPECT_EQ(record.Id, 1u);
  EXPECT_EQ(record.GetMonthDepreciationTotal(2020, 1), Currency());
  for (double amount : {100.25, 0.0, 49.75}) {
    TDepreciationYear* year = AddYear(*record.Assets->AddNewItem(), 2020);
    year->Months->FindMonth(1)->Amount = Money(amount);
  }
  EXPECT_EQ(record.GetMonthDepreciationTotal(2020, 1), Money(150));
  EXPECT_EQ(record.GetMonthDepreciationTotal(2019, 1), Currency());
  EXPECT_EQ(record.MarkMonthDepreciationBooked(2020, 1), 3u);
  EXPECT_TRUE(record.Assets->GetItem(0)->Years->GetItem(0)->Months->FindMonth(1)->Booked);
  // A month charging nothing stays unbooked.
  EXPECT_FALSE(record.Assets->GetItem(1)->Years->GetItem(0)->Months->FindMonth(1)->Booked);
}

// A month whose charges are booked for some assets: only the others are left
// to book, and the booked ones are named; marking the month again changes
// nothing of what was booked.
TEST(FixedAssetTest, MonthLeftToBookIsItsUnbookedCharges) {
  LedgerTest::UseLedgerFactory();
  TFixedAssetsRecord record;
  struct TAssetMonth {
    double Amount;
    bool Booked;
  };
  for (const TAssetMonth& march : {TAssetMonth{150, true}, TAssetMonth{10000, false}, TAssetMonth{0, true},
                                   TAssetMonth{20, false}}) {
    TDepreciationMonth* month = AddYear(*record.Assets->AddNewItem(), 2020)->Months->FindMonth(3);
    month->Amount = Money(march.Amount);
    month->Booked = march.Booked;
  }
  EXPECT_EQ(record.GetMonthDepreciationTotal(2020, 3), Money(10170));
  EXPECT_EQ(record.GetMonthUnbookedDepreciationTotal(2020, 3), Money(10020));
  // A booked month charging nothing is no booked charge.
  const std::vector<const TFixedAsset*> booked = record.GetMonthBookedAssets(2020, 3);
  ASSERT_EQ(booked.size(), 1u);
  EXPECT_EQ(booked[0], record.Assets->GetItem(0));

  record.MarkMonthDepreciationBooked(2020, 3);
  EXPECT_EQ(record.GetMonthUnbookedDepreciationTotal(2020, 3), Currency());
  EXPECT_EQ(record.GetMonthBookedAssets(2020, 3).size(), 3u);
  EXPECT_EQ(record.GetMonthDepreciationTotal(2020, 3), Money(10170));
  // Other months and a plan without the year have nothing booked.
  EXPECT_TRUE(record.GetMonthBookedAssets(2020, 4).empty());
  EXPECT_EQ(record.GetMonthUnbookedDepreciationTotal(2019, 3), Currency());
}

// The record stored through the in-process server and loaded again into a
// new record, as the record's window loads it.
class FixedAssetsStoreTest : public LedgerTest::ZkStoreTest {
protected:
  FixedAssetsStoreTest() {
    LedgerTest::UseLedgerFactory();
    Network::SetDirectServer(&Server);
    Network::SetRequestClient(&Network::DatabaseClient());
    Network::DatabaseClient().ClearRequest();
  }
  ~FixedAssetsStoreTest() override {
    Network::SetDirectServer(nullptr);
    Network::SetRequestClient(nullptr);
  }
  int Stored(std::uint16_t type) const { return Store->FindContainer(type)->GetCount(); }

  // What the record held when it was stored: each asset's depreciation and
  // each year's planned total.
  Currency Booked[2];
  Currency Totals[2][3];

  Network::TZkDBServer Server{*Store};
};

// The changes of rate an asset keeps come back from the store as written,
// each with the year it counts from, and a year stored at 0 % stays a rate.
TEST_F(FixedAssetsStoreTest, TheChangesOfRateAndAZeroRateComeBack) {
  EnsureFixedAssetsRecordStored();
  {
    TFixedAssetsRecord record;
    record.Load(0);
    TFixedAsset* asset = record.Assets->AddNewItem();
    asset->Inserted = true;
    Apply(*asset, {4800.0, 0.3, 1.0, 1, 1, EncodeDate(2017, 2, 28), EncodeDate(2017, 1, 10), 0.0});
    TDepreciationYear* year = asset->Years->AddNewItem();
    year->Inserted = true;
    year->Year = 2017;
    ComputeDepreciationYear(year, false, 1);
    RecordRateChange(*asset, {0.3, 1.0}, {0.2, 1.0}, 2019);
    RecordRateChange(*asset, {0.2, 1.0}, {0.0, 1.0}, 2020);
    asset->Rate.SetValue(0.0);
    KeepRateOfYear(*year, {0.0, 1.0}, Money(4800));
    TSmartColsRange all;
    all.Include(0);
    record.SetStoreColumns(all);
    record.Update(false, nullptr);
  }
  TFixedAssetsRecord loaded;
  loaded.Load(0);
  ASSERT_EQ(loaded.Assets->GetCount(), 1);
  const TFixedAsset& asset = *loaded.Assets->GetItem(0);
  const std::vector<TRateChange> changes = RateChangesOf(asset);
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].FromYear, 0u);
  EXPECT_DOUBLE_EQ(changes[0].Setting.Rate, 0.3);
  EXPECT_EQ(changes[1].FromYear, 2019u);
  EXPECT_DOUBLE_EQ(changes[1].Setting.Rate, 0.2);
  EXPECT_EQ(changes[2].FromYear, 2020u);
  EXPECT_DOUBLE_EQ(changes[2].Setting.Rate, 0.0);
  EXPECT_DOUBLE_EQ(RateOfAssetYear(asset, 2019)->Rate, 0.2);
  const std::optional<TRateSetting> zero = RateOfPlanYear(*asset.Years->GetItem(0));
  ASSERT_TRUE(zero.has_value());
  EXPECT_DOUBLE_EQ(zero->Rate, 0.0);
}

// A loaded year holds exactly its stored months (none made new beside them),
// with their amounts and bookings; saving the loaded record adds nothing.
TEST_F(FixedAssetsStoreTest, LoadedYearsHoldTheirStoredMonthsOnly) {
  EnsureFixedAssetsRecordStored();
  {
    TFixedAssetsRecord record;
    record.Load(0);
    for (int a = 0; a < 2; ++a) {
      TFixedAsset* asset = record.Assets->AddNewItem();
      asset->Inserted = true;
      Apply(*asset, {12000.0 + a * 1200, 0.2, 1.0, 1, 1, EncodeDate(2019, 1, 31), EncodeDate(2018, 12, 10), 0.0});
      for (std::uint32_t y = 2019; y <= static_cast<std::uint32_t>(2020 + a); ++y) {
        TDepreciationYear* year = asset->Years->AddNewItem();
        year->Inserted = true;
        year->Year = y;
        ComputeDepreciationYear(year, false, 1);
      }
    }
    BookMonths(*record.Assets->GetItem(1)->Years->GetItem(0), 1, 3);
    // A year whose plan lost a month: it stays without it.
    TDepreciationMonthsList& months = *record.Assets->GetItem(0)->Years->GetItem(1)->Months;
    months.RemoveItem(months.FindMonth(12));
    for (int a = 0; a < 2; ++a) {
      const TFixedAsset& asset = *record.Assets->GetItem(a);
      Booked[a] = asset.GetDepreciationTotal();
      for (int y = 0; y < asset.Years->GetCount(); ++y) {
        Totals[a][y] = asset.Years->GetItem(y)->Months->GetTotal();
      }
    }
    TSmartColsRange all;
    all.Include(0);
    record.SetStoreColumns(all);
    record.Update(false, nullptr);
  }
  ASSERT_GT(Booked[1], Currency());
  ASSERT_GT(Totals[0][1], Currency());
  ASSERT_EQ(Stored(ZkType::DepreciationYear), 5);
  ASSERT_EQ(Stored(ZkType::DepreciationMonth), 59);

  TFixedAssetsRecord loaded;
  loaded.Load(0);
  ASSERT_EQ(loaded.Assets->GetCount(), 2);
  const int expectedMonths[2][3] = {{12, 11, 0}, {12, 12, 12}};
  for (int a = 0; a < 2; ++a) {
    const TFixedAsset& asset = *loaded.Assets->GetItem(a);
    ASSERT_EQ(asset.Years->GetCount(), 2 + a);
    for (int y = 0; y < asset.Years->GetCount(); ++y) {
      SCOPED_TRACE(testing::Message() << "asset " << a << ", year " << y);
      const TDepreciationYear& year = *asset.Years->GetItem(y);
      EXPECT_EQ(year.Year, static_cast<std::uint32_t>(2019 + y));
      ASSERT_EQ(year.Months->GetCount(), expectedMonths[a][y]);
      for (int m = 0; m < year.Months->GetCount(); ++m) {
        const TDepreciationMonth& month = *year.Months->GetItem(m);
        EXPECT_FALSE(month.Inserted);
        EXPECT_NE(month.Id, 0u);
        EXPECT_EQ(static_cast<std::uint32_t>(month.DepreciationYearId), year.Id);
        EXPECT_EQ(month.MonthNo, static_cast<std::uint32_t>(m + 1));
        EXPECT_EQ(static_cast<bool>(month.Booked), a == 1 && y == 0 && m < 3);
      }
    }
  }
  for (int a = 0; a < 2; ++a) {
    const TFixedAsset& asset = *loaded.Assets->GetItem(a);
    EXPECT_EQ(asset.GetDepreciationTotal(), Booked[a]) << a;
    for (int y = 0; y < asset.Years->GetCount(); ++y) {
      const TDepreciationYear& year = *asset.Years->GetItem(y);
      EXPECT_EQ(year.Months->GetTotal(), Totals[a][y]) << a << " " << y;
      // Each year keeps the rate and the gross value it was computed at.
      EXPECT_DOUBLE_EQ(static_cast<double>(year.Rate), 0.2);
      EXPECT_DOUBLE_EQ(static_cast<double>(year.RateMultiplier), 1.0);
      EXPECT_EQ(static_cast<Currency>(year.GrossValue), Money(12000.0 + a * 1200));
    }
  }

  TSmartColsRange all;
  all.Include(0);
  loaded.SetStoreColumns(all);
  loaded.Update(false, nullptr);
  EXPECT_EQ(Stored(ZkType::DepreciationYear), 5);
  EXPECT_EQ(Stored(ZkType::DepreciationMonth), 59);
}

}  // namespace
