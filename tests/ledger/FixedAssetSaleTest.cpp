// A fixed asset sold or liquidated: charged through the month of the sale,
// whatever its day, and never after it (income tax act, art. 22h ust. 1
// pkt 1); and the warnings of the one-off write-off (art. 22k ust. 7-12).
#include "foundation/DateTime.h"
#include "ledger/AssetSale.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/OneOffWriteOff.h"
#include "tests/foundation/TestMoney.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace Zkdataspace;

using TMonths = std::array<double, 12>;

// A monthly asset of the record, straight line (1) or declining balance (2).
TFixedAsset* AddAsset(TFixedAssetsRecord& record, double gross, double rate, double multiplier, std::uint32_t method) {
  LedgerTest::UseLedgerFactory();
  TFixedAsset* asset = record.Assets->AddNewItem();
  asset->InitialValue = Money(gross);
  asset->Rate.SetValue(rate);
  asset->RateMultiplier.SetValue(multiplier);
  asset->Method = method;
  asset->Frequency = 1u;
  return asset;
}

// Every month of the year booked as Amortyzacja... books it.
void BookYear(TFixedAssetsRecord& record, std::uint32_t number) {
  for (std::uint16_t m = 1; m <= 12; ++m) {
    record.MarkMonthDepreciationBooked(static_cast<std::uint16_t>(number), m);
  }
}

// Gross 12 000,00 at 20 % from January 2019, the whole of 2019 booked, 2020
// planned. Straight line: 2 400,00 a year, 200,00 a month. Declining
// balance, twice the rate: 2019 12 000,00 x 40 % = 4 800,00 (400,00 a
// month); 2020 (12 000,00 - 4 800,00) x 40 % = 2 880,00 (240,00 a month),
// still above the straight-line 2 400,00.
struct TSaleCase {
  std::string Name;
  std::uint32_t Method;
  TDateTime Sold;
  // Months of 2020 booked before the sale is entered in the asset; the
  // later ones are booked month by month after it, as the ledger's
  // depreciation booking does.
  std::uint32_t BookedBeforeSale;
  TMonths Charges;     // every month's charge of 2020
  double YearTotal;    // the charges of 2020
  double Accumulated;  // the running total at the end of 2020
};

const TMonths Straight6 = {200, 200, 200, 200, 200, 200, 0, 0, 0, 0, 0, 0};
const TMonths Straight1 = {200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const TMonths Straight12 = {200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200};
const TMonths Declining1 = {240, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const TMonths Declining6 = {240, 240, 240, 240, 240, 240, 0, 0, 0, 0, 0, 0};
const TMonths Declining12 = {240, 240, 240, 240, 240, 240, 240, 240, 240, 240, 240, 240};

const TSaleCase SaleCases[] = {
    // The running totals: 2 400,00 (straight line) or 4 800,00 (declining
    // balance) of 2019 plus the charges of 2020.
    {"StraightSoldOnJanuaryFirstBookedAfter", DepreciationMethod::StraightLine, EncodeDate(2020, 1, 1), 0, Straight1,
     200, 2600},
    {"StraightSoldMidJanuaryBookedBefore", DepreciationMethod::StraightLine, EncodeDate(2020, 1, 15), 1, Straight1, 200,
     2600},
    {"StraightSoldOnJanuaryLastBookedAfter", DepreciationMethod::StraightLine, EncodeDate(2020, 1, 31), 0, Straight1,
     200, 2600},
    {"StraightSoldOnJuneFirstBookedBefore", DepreciationMethod::StraightLine, EncodeDate(2020, 6, 1), 6, Straight6,
     1200, 3600},
    {"StraightSoldMidJuneBookedAfter", DepreciationMethod::StraightLine, EncodeDate(2020, 6, 15), 5, Straight6, 1200,
     3600},
    {"StraightSoldOnJuneLastBookedBefore", DepreciationMethod::StraightLine, EncodeDate(2020, 6, 30), 6, Straight6,
     1200, 3600},
    // July was booked before the June sale was entered: it is no charge.
    {"StraightSoldMidJuneJulyBookedBefore", DepreciationMethod::StraightLine, EncodeDate(2020, 6, 15), 7, Straight6,
     1200, 3600},
    {"StraightSoldOnDecemberFirstBookedAfter", DepreciationMethod::StraightLine, EncodeDate(2020, 12, 1), 11,
     Straight12, 2400, 4800},
    {"StraightSoldOnDecemberLastBookedBefore", DepreciationMethod::StraightLine, EncodeDate(2020, 12, 31), 12,
     Straight12, 2400, 4800},
    {"DecliningSoldOnJanuaryFirstBookedBefore", DepreciationMethod::DecliningBalance, EncodeDate(2020, 1, 1), 1,
     Declining1, 240, 5040},
    {"DecliningSoldMidJanuaryBookedAfter", DepreciationMethod::DecliningBalance, EncodeDate(2020, 1, 15), 0, Declining1,
     240, 5040},
    {"DecliningSoldOnJuneFirstBookedAfter", DepreciationMethod::DecliningBalance, EncodeDate(2020, 6, 1), 5, Declining6,
     1440, 6240},
    {"DecliningSoldMidJuneBookedBefore", DepreciationMethod::DecliningBalance, EncodeDate(2020, 6, 15), 6, Declining6,
     1440, 6240},
    {"DecliningSoldOnJuneLastBookedAfter", DepreciationMethod::DecliningBalance, EncodeDate(2020, 6, 30), 5, Declining6,
     1440, 6240},
    {"DecliningSoldMidDecemberBookedAfter", DepreciationMethod::DecliningBalance, EncodeDate(2020, 12, 15), 11,
     Declining12, 2880, 7680},
    {"DecliningSoldOnDecemberLastBookedBefore", DepreciationMethod::DecliningBalance, EncodeDate(2020, 12, 31), 12,
     Declining12, 2880, 7680},
};

class FixedAssetSaleTest : public testing::TestWithParam<TSaleCase> {};

TEST_P(FixedAssetSaleTest, ChargedThroughTheMonthOfTheSale) {
  const TSaleCase& c = GetParam();
  const auto soldIn = static_cast<std::uint32_t>(MonthOf(c.Sold));
  TFixedAssetsRecord record;
  const bool declining = c.Method == DepreciationMethod::DecliningBalance;
  TFixedAsset* asset = AddAsset(record, 12000, 0.2, declining ? 2.0 : 1.0, c.Method);
  asset->DepreciationStartDate = EncodeDate(2019, 1, 31);
  ASSERT_EQ(LedgerTest::MakePlanYear(*asset, 2019)->GetChargedTotal(), Money(declining ? 4800 : 2400));
  BookYear(record, 2019);
  ASSERT_TRUE(asset->Years->AreAllYearsBooked());
  TDepreciationYear* year = LedgerTest::MakePlanYear(*asset, 2020);
  const TMonths planned = declining ? Declining12 : Straight12;
  for (std::uint16_t m = 1; m <= c.BookedBeforeSale; ++m) {
    record.MarkMonthDepreciationBooked(2020, m);
  }

  asset->Liquidated = true;
  asset->LiquidationDate = c.Sold;
  // What the booking of each later month proposes, then books.
  for (std::uint16_t m = static_cast<std::uint16_t>(c.BookedBeforeSale + 1); m <= 12; ++m) {
    EXPECT_EQ(record.GetMonthUnbookedDepreciationTotal(2020, m), Money(c.Charges[m - 1])) << "month " << m;
    record.MarkMonthDepreciationBooked(2020, m);
    EXPECT_EQ(record.GetMonthUnbookedDepreciationTotal(2020, m), Currency()) << "month " << m;
  }
  for (std::uint16_t m = 1; m <= 12; ++m) {
    EXPECT_EQ(asset->GetMonthDepreciation(2020, m), Money(c.Charges[m - 1])) << "month " << m;
    EXPECT_EQ(record.GetMonthDepreciationTotal(2020, m), Money(c.Charges[m - 1])) << "month " << m;
    EXPECT_EQ(asset->IsMonthDepreciationBooked(2020, m), c.Charges[m - 1] != 0) << "month " << m;
    // The plan keeps what it stored for the months after the sale.
    EXPECT_EQ(static_cast<Currency>(year->Months->FindMonth(m)->Amount), Money(planned[m - 1])) << "month " << m;
    EXPECT_EQ(static_cast<bool>(year->Months->FindMonth(m)->Booked), m <= std::max(soldIn, c.BookedBeforeSale))
        << "month " << m;
  }
  EXPECT_EQ(year->GetChargedTotal(), Money(c.YearTotal));
  EXPECT_EQ(year->GetAccumulatedDepreciation(), Money(c.Accumulated));
  EXPECT_EQ(asset->GetDepreciationTotal(), Money(c.Accumulated));
  EXPECT_EQ(asset->GetNetValue(), Currency());
  // Nothing is left to book: the months after the sale hold nothing back.
  EXPECT_TRUE(asset->Years->AreAllYearsBooked());

  // Recalculating the year from the first month after the sale (and after
  // every booked month) leaves those months without a charge.
  const std::uint32_t from = std::max(soldIn, c.BookedBeforeSale) + 1;
  if (from <= 12) {
    ComputeDepreciationYear(year, true, from);
    for (std::uint32_t m = 1; m <= 12; ++m) {
      EXPECT_EQ(static_cast<Currency>(year->Months->FindMonth(m)->Amount),
                m < from ? Money(planned[m - 1]) : Currency())
          << "month " << m << " after recalculation";
    }
    EXPECT_EQ(year->GetChargedTotal(), Money(c.YearTotal));
  }
}

INSTANTIATE_TEST_SUITE_P(Sale, FixedAssetSaleTest, testing::ValuesIn(SaleCases),
                         [](const auto& info) { return info.param.Name; });

// The sale ticked before the year's plan is made, as a bookkeeper does who
// sells in February before adding the year: the year charges every month
// through the month of the sale as for an asset in use, and nothing after
// it; the value left and the booking follow. "Przelicz niezaksięgowane"
// from any month gives the same months, and a year made earlier with no
// charges at all (by an edition that computed nothing for a sold asset) is
// mended by a recalculation from January.
struct TSoldFirstCase {
  std::string Name;
  double Gross;
  double Rate;
  double Multiplier;
  std::uint32_t Method;
  TDateTime Used;  // also entered; the first charge at the end of the next month
  std::vector<std::pair<std::uint32_t, double>> EarlierYears;  // made and booked, with their totals
  TDateTime Sold;
  std::uint32_t Year;  // made after the sale was ticked
  TMonths Charges;
  double YearTotal;
  double Accumulated;  // through the end of the year
  double ValueLeft;
};

const TSoldFirstCase SoldFirstCases[] = {
    // 6 000,00 x 30 % = 1 800,00 a year, 150,00 a month from April 2016
    // (9 x 1 800,00 / 12 = 1 350,00 for the year); sold 15.09.2016:
    // April-September 6 x 150,00 = 900,00; 6 000,00 - 900,00 = 5 100,00 left.
    {"FirstYearSoldMidYear",
     6000,
     0.3,
     1,
     DepreciationMethod::StraightLine,
     EncodeDate(2016, 3, 10),
     {},
     EncodeDate(2016, 9, 15),
     2016,
     {0, 0, 0, 150, 150, 150, 150, 150, 150, 0, 0, 0},
     900,
     900,
     5100},
    // The van: 80 000,00 x 20 % = 16 000,00 a year, 1 333,33 a month; from
    // April 2015: 2015 9 x 16 000,00 / 12 = 12 000,00, 2016 16 000,00, so
    // 28 000,00 by the end of 2016. Sold 15.02.2017: January and February
    // 1 333,33 each, 2 666,66; 30 666,66 in all, 80 000,00 - 30 666,66 =
    // 49 333,34 left.
    {"NextYearSoldInFebruary",
     80000,
     0.2,
     1,
     DepreciationMethod::StraightLine,
     EncodeDate(2015, 3, 10),
     {{2015, 12000}, {2016, 16000}},
     EncodeDate(2017, 2, 15),
     2017,
     {1333.33, 1333.33, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     2666.66,
     30666.66,
     49333.34},
    // Sold on 1 January 2017: January alone, 1 333,33; 29 333,33 in all,
    // 50 666,67 left.
    {"NextYearSoldOnTheFirstOfJanuary",
     80000,
     0.2,
     1,
     DepreciationMethod::StraightLine,
     EncodeDate(2015, 3, 10),
     {{2015, 12000}, {2016, 16000}},
     EncodeDate(2017, 1, 1),
     2017,
     {1333.33, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     1333.33,
     29333.33,
     50666.67},
    // 30 000,00 at 14 % x 2 from March 2019: 2019 30 000,00 x 28 % =
    // 8 400,00 a year, 10/12 of it 7 000,00; 2020 (30 000,00 - 7 000,00) x
    // 28 % = 6 440,00, 536,67 a month. Sold 20.03.2020: January-March
    // 3 x 536,67 = 1 610,01; 8 610,01 in all, 21 389,99 left.
    {"DecliningSoldInMarch",
     30000,
     0.14,
     2,
     DepreciationMethod::DecliningBalance,
     EncodeDate(2019, 2, 15),
     {{2019, 7000}},
     EncodeDate(2020, 3, 20),
     2020,
     {536.67, 536.67, 536.67, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     1610.01,
     8610.01,
     21389.99},
};

class SoldBeforeTheYearIsMadeTest : public testing::TestWithParam<TSoldFirstCase> {};

TEST_P(SoldBeforeTheYearIsMadeTest, ChargesThroughTheMonthOfTheSale) {
  const TSoldFirstCase& c = GetParam();
  TFixedAssetsRecord record;
  TFixedAsset* asset = AddAsset(record, c.Gross, c.Rate, c.Multiplier, c.Method);
  asset->UseDate = c.Used;
  asset->EntryDate = c.Used;
  asset->DepreciationStartDate = FirstChargeDateAfter(c.Used);
  for (const auto& [number, total] : c.EarlierYears) {
    ASSERT_EQ(LedgerTest::MakePlanYear(*asset, number)->GetChargedTotal(), Money(total)) << number;
    BookYear(record, number);
  }
  asset->Liquidated = true;
  asset->LiquidationDate = c.Sold;
  TDepreciationYear* year = LedgerTest::MakePlanYear(*asset, c.Year);

  const auto expectTheYear = [&](const char* when) {
    SCOPED_TRACE(when);
    for (std::uint32_t m = 1; m <= 12; ++m) {
      EXPECT_EQ(static_cast<Currency>(year->Months->FindMonth(m)->Amount), Money(c.Charges[m - 1])) << "month " << m;
      // What Amortyzacja... proposes for the month.
      EXPECT_EQ(record.GetMonthDepreciationTotal(static_cast<std::uint16_t>(c.Year), static_cast<std::uint16_t>(m)),
                Money(c.Charges[m - 1]))
          << "month " << m;
    }
    EXPECT_EQ(year->GetChargedTotal(), Money(c.YearTotal));
    EXPECT_EQ(year->GetAccumulatedDepreciation(), Money(c.Accumulated));
    EXPECT_EQ(ValueLeftToCharge(*asset), Money(c.ValueLeft));
  };
  expectTheYear("made");
  for (std::uint32_t start = 1; start <= 12; ++start) {
    ComputeDepreciationYear(year, true, start);
    expectTheYear(("recalculated from " + std::to_string(start)).c_str());
  }
  for (std::uint32_t m = 1; m <= 12; ++m) {
    year->Months->FindMonth(m)->Amount = Currency();
  }
  ComputeDepreciationYear(year, true, 1);
  expectTheYear("made with no charges, then recalculated from January");
}

INSTANTIATE_TEST_SUITE_P(Sale, SoldBeforeTheYearIsMadeTest, testing::ValuesIn(SoldFirstCases),
                         [](const auto& info) { return info.param.Name; });

// The month charges depend on the month of the liquidation date alone; an
// empty date (stored so by an earlier edition) still charges nothing.
TEST(FixedAssetSaleRulesTest, MonthsChargedByTheLiquidationDate) {
  TFixedAsset asset;
  EXPECT_TRUE(asset.ChargesMonth(2020, 7));
  asset.Liquidated = true;
  asset.LiquidationDate = EncodeDate(2020, 6, 15);
  EXPECT_TRUE(asset.ChargesMonth(2019, 12));
  EXPECT_TRUE(asset.ChargesMonth(2020, 6));
  EXPECT_FALSE(asset.ChargesMonth(2020, 7));
  EXPECT_FALSE(asset.ChargesMonth(2021, 1));
  EXPECT_FALSE(asset.ChargesMonth(2020, 13));
  asset.LiquidationDate = ZeroDate;
  EXPECT_FALSE(asset.ChargesMonth(2020, 1));
}

// Ticked as sold with no date yet, the asset's plan waits for the date as one
// in use does: 2019 with November and December unbooked holds back a
// recalculation of 2020 (here at a rate raised to 30 %), which would
// otherwise spread 12 000,00 - 2 000,00 as though those two months had
// never been charged. Once the date puts them after the sale, nothing is
// left to book.
TEST(FixedAssetSaleRulesTest, ASaleWithNoDateLeavesTheUnbookedChargesToBook) {
  TFixedAssetsRecord record;
  TFixedAsset* asset = AddAsset(record, 12000, 0.2, 1, 1);
  asset->DepreciationStartDate = EncodeDate(2019, 1, 31);
  const TDepreciationYear* first = LedgerTest::MakePlanYear(*asset, 2019);
  for (std::uint16_t m = 1; m <= 10; ++m) {
    record.MarkMonthDepreciationBooked(2019, m);
  }
  TDepreciationYear* second = LedgerTest::MakePlanYear(*asset, 2020);
  asset->Liquidated = true;
  asset->LiquidationDate = ZeroDate;
  EXPECT_FALSE(first->Months->IsFullyBooked());
  EXPECT_FALSE(asset->Years->AreAllYearsBooked());
  asset->Rate.SetValue(0.3);
  ComputeDepreciationYear(second, true, 1);
  EXPECT_EQ(static_cast<Currency>(second->Months->FindMonth(1)->Amount), Money(200)) << "not recalculated";

  asset->LiquidationDate = EncodeDate(2019, 10, 15);
  EXPECT_TRUE(first->Months->IsFullyBooked());
  EXPECT_TRUE(asset->Years->AreAllYearsBooked());
}

struct TOneOffCase {
  std::string Name;
  const char* Symbol;
  double Value;
  int Year;
  bool GroupOutside;
  bool OverLimit;
};

// Another one-off asset of the record charges 150 000,00 in September 2015;
// the limit of 2015 is 209 000 zł, of 2016 212 000 zł.
const TOneOffCase OneOffCases[] = {
    {"BuildingGroupOne", "101", 20000, 2015, true, false},
    {"StructureGroupTwo", "211", 20000, 2015, true, false},
    {"BoilerGroupThree", "343", 20000, 2015, false, false},
    {"TruckGroupSeven", "742", 20000, 2015, false, false},
    {"ToolsGroupEight", "803", 20000, 2015, false, false},
    {"PassengerCar", "741", 20000, 2015, true, false},
    {"SeparatorsDoNotCount", " 4-91 ", 20000, 2015, false, false},
    {"NoSymbol", "", 20000, 2015, true, false},
    {"UpToTheLimit", "491", 59000, 2015, false, false},
    {"OverTheLimit", "491", 59000.01, 2015, false, true},
    {"BuildingOverTheLimit", "101", 100000, 2015, true, true},
    // The other asset's write-off is of 2015: 2016 has its own limit.
    {"AnotherYearsLimit", "491", 212000, 2016, false, false},
    {"OverAnotherYearsLimit", "491", 212000.01, 2016, false, true},
    // No limit is known for a year outside 2014-2020.
    {"YearWithoutALimit", "491", 500000, 2021, false, false},
};

class OneOffWriteOffTest : public testing::TestWithParam<TOneOffCase> {};

TEST_P(OneOffWriteOffTest, WarnsOutsideTheGroupsAndTheLimit) {
  const TOneOffCase& c = GetParam();
  LedgerTest::UseLedgerFactory();
  TFixedAssetsRecord record;
  TFixedAsset* earlier = record.Assets->AddNewItem();
  earlier->Method = DepreciationMethod::OneOff;
  earlier->InitialValue = Money(150000);
  earlier->DepreciationStartDate = EncodeDate(2015, 9, 30);
  TDepreciationYear* year = earlier->Years->AddNewItem();
  year->Year = 2015u;
  ComputeDepreciationYear(year, false, 0);
  ASSERT_EQ(year->GetChargedTotal(), Money(150000));
  // A straight-line asset's charges are no one-off write-offs.
  TFixedAsset* straight = record.Assets->AddNewItem();
  straight->InitialValue = Money(50000);
  straight->Rate.SetValue(0.2);
  straight->DepreciationStartDate = EncodeDate(2015, 1, 31);
  TDepreciationYear* straightYear = straight->Years->AddNewItem();
  straightYear->Year = 2015u;
  ComputeDepreciationYear(straightYear, false, 0);

  TFixedAsset* asset = record.Assets->AddNewItem();
  asset->Method = DepreciationMethod::OneOff;
  asset->KstSymbol = QString::fromUtf8(c.Symbol);
  asset->InitialValue = Money(c.Value);
  const TOneOffCheck check = CheckOneOffWriteOff(*asset, c.Year);
  EXPECT_EQ(check.GroupOutside, c.GroupOutside);
  EXPECT_EQ(check.OverLimit, c.OverLimit);
  EXPECT_EQ(check.Total, Money(c.Year == 2015 ? 150000 + c.Value : c.Value));
}

INSTANTIATE_TEST_SUITE_P(OneOff, OneOffWriteOffTest, testing::ValuesIn(OneOffCases),
                         [](const auto& info) { return info.param.Name; });

TEST(OneOffWriteOffLimitTest, PublishedYearlyLimits) {
  const std::vector<std::pair<int, double>> limits = {{2013, 0},      {2014, 211000}, {2015, 209000}, {2016, 212000},
                                                      {2017, 215000}, {2018, 216000}, {2019, 214000}, {2020, 219000},
                                                      {2021, 0}};
  for (const auto& [year, limit] : limits) {
    EXPECT_EQ(OneOffWriteOffLimit(year), Money(limit)) << year;
  }
}

}  // namespace
