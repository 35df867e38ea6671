// A plan made while the asset stood sold follows every later change of the
// sale: unticked or dated later, the months the sale took out are charged
// again as for an asset in use (booked months untouched); dated earlier, the
// months after it stop counting; with the date cleared, the booking waits
// for it. And a value changed in a year's course charges the months before
// the change at the old value and the months after it at the new
// (income tax act, art. 22h ust. 1 pkt 1 and art. 22n).
#include "foundation/DateTime.h"
#include "ledger/AssetSale.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"
#include "tests/foundation/TestMoney.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Named: the unity build joins this file with others holding helpers alike.
namespace PlanFollowsSale {

using namespace Zkdataspace;

using TMonths = std::array<double, 12>;

TMonths AmountsOf(const TDepreciationYear& year) {
  TMonths amounts{};
  for (std::uint32_t m = 1; m <= 12; ++m) {
    amounts[m - 1] = static_cast<Currency>(year.Months->FindMonth(m)->Amount).ToDouble();
  }
  return amounts;
}

void BookMonths(TFixedAssetsRecord& record, std::uint32_t year, std::uint32_t from, std::uint32_t to) {
  for (std::uint32_t m = from; m <= to; ++m) {
    record.MarkMonthDepreciationBooked(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(m));
  }
}

enum class TSaleChange { Unticked, MovedLater, MovedEarlier, DateCleared };

struct TAsset {
  double Gross;
  double Rate;
  double Multiplier;
  std::uint32_t Method;
  TDateTime FirstCharge;
  std::vector<std::uint32_t> EarlierYears;  // made and booked whole
  std::uint32_t Year;                       // made while the asset stood sold
  TDateTime Sold;
  std::uint32_t SoldIn;  // the month of the sale, booked through it
};

// The van: 80 000,00 x 20 % = 16 000,00 a year, 1 333,33 a month (16 000,00
// / 12 = 1 333,333...), December 16 000,00 - 11 x 1 333,33 = 1 333,37. From
// April 2015: 2015 9/12 x 16 000,00 = 12 000,00, 2016 16 000,00: 28 000,00
// by the end of 2016. The 2017 plan made while sold 15.02.2017: January and
// February 1 333,33 each (booked), March-December 0,00.
const TAsset Van = {80000,
                    0.2,
                    1,
                    DepreciationMethod::StraightLine,
                    EncodeDate(2015, 4, 30),
                    {2015, 2016},
                    2017,
                    EncodeDate(2017, 2, 15),
                    2};

// Declining balance, 31 250,00 at 10 % x 2 from January 2018: 2018
// 31 250,00 x 20 % = 6 250,00; 2019 (31 250,00 - 6 250,00) x 20 % =
// 5 000,00, above the straight-line 3 125,00: 416,67 a month (5 000,00 / 12
// = 416,666...), December 5 000,00 - 11 x 416,67 = 416,63. The 2019 plan
// made while sold 20.03.2019: January-March 416,67 each (1 250,01, booked),
// April-December 0,00.
const TAsset Declining = {
    31250, 0.1, 2, DepreciationMethod::DecliningBalance, EncodeDate(2018, 1, 31), {2018}, 2019, EncodeDate(2019, 3, 20),
    3};

// The asset in the record, its earlier years made and booked whole, sold,
// and the year of the sale made then and booked through the month of the
// sale.
TFixedAsset* MakeSoldWithItsPlan(TFixedAssetsRecord& record, const TAsset& a) {
  TFixedAsset* asset = record.Assets->AddNewItem();
  asset->InitialValue = Money(a.Gross);
  asset->Rate.SetValue(a.Rate);
  asset->RateMultiplier.SetValue(a.Multiplier);
  asset->Method = a.Method;
  asset->Frequency = 1u;
  asset->DepreciationStartDate = a.FirstCharge;
  for (const std::uint32_t earlier : a.EarlierYears) {
    LedgerTest::MakePlanYear(*asset, earlier);
    BookMonths(record, earlier, 1, 12);
  }
  asset->Liquidated = true;
  asset->LiquidationDate = a.Sold;
  LedgerTest::MakePlanYear(*asset, a.Year);
  BookMonths(record, a.Year, 1, a.SoldIn);
  return asset;
}

struct TFollowCase {
  std::string Name;
  const TAsset* Asset;
  TSaleChange Change;
  TDateTime NewDate;    // moved later or earlier
  TMonths Months;       // the year after the change
  double ChargedAgain;  // what the months charged again add
  double ValueLeft;     // as the card and the register carry it
  std::uint32_t ProposedMonth;
  double Proposed;        // what Amortyzacja... proposes for that month
  bool YearDone;          // the year counts as booked before its new charges are
  double NextYear;        // the next year's charges, the year booked first
};

const TMonths VanInUse = {1333.33, 1333.33, 1333.33, 1333.33, 1333.33, 1333.33,
                          1333.33, 1333.33, 1333.33, 1333.33, 1333.33, 1333.37};
const TMonths VanThroughMay = {1333.33, 1333.33, 1333.33, 1333.33, 1333.33, 0, 0, 0, 0, 0, 0, 0};
const TMonths VanAsMade = {1333.33, 1333.33, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const TMonths DecliningInUse = {416.67, 416.67, 416.67, 416.67, 416.67, 416.67,
                                416.67, 416.67, 416.67, 416.67, 416.67, 416.63};
const TMonths DecliningThroughJune = {416.67, 416.67, 416.67, 416.67, 416.67, 416.67, 0, 0, 0, 0, 0, 0};
const TMonths DecliningAsMade = {416.67, 416.67, 416.67, 0, 0, 0, 0, 0, 0, 0, 0, 0};

const TFollowCase FollowCases[] = {
    // In use again: March-December 9 x 1 333,33 + 1 333,37 = 13 333,34;
    // left 80 000,00 - 28 000,00 - 2 666,66 booked = 49 333,34. The next
    // year, 2017 booked: 80 000,00 - 44 000,00 = 36 000,00 left, a whole
    // 16 000,00.
    {"StraightUnticked", &Van, TSaleChange::Unticked, ZeroDate, VanInUse, 13333.34, 49333.34, 3, 1333.33, false,
     16000},
    // Sold 20.05.2017: March-May 3 x 1 333,33 = 3 999,99; left 80 000,00 -
    // 28 000,00 - 5 x 1 333,33 = 45 333,35; June charges nothing, nor does
    // 2018.
    {"StraightMovedLater", &Van, TSaleChange::MovedLater, EncodeDate(2017, 5, 20), VanThroughMay, 3999.99, 45333.35,
     6, 0, false, 0},
    // Sold 15.01.2017: February, booked, no longer counts; left 80 000,00 -
    // 28 000,00 - 1 333,33 = 50 666,67; March charges nothing.
    {"StraightMovedEarlier", &Van, TSaleChange::MovedEarlier, EncodeDate(2017, 1, 15), VanAsMade, 0, 50666.67, 3, 0,
     true, 0},
    // No date: the sale waits for it, and March-December come back as in
    // use, 13 333,34, though the booking waits for the date: nothing is
    // proposed and the value left counts the booked months, 80 000,00 -
    // 28 000,00 - 2 666,66 = 49 333,34; no next year is made over them.
    {"StraightDateCleared", &Van, TSaleChange::DateCleared, ZeroDate, VanInUse, 13333.34, 49333.34, 3, 0, true, 0},
    // In use again: April-December 8 x 416,67 + 416,63 = 3 749,99, the year
    // 5 000,00; left 25 000,00 - 1 250,01 = 23 749,99. 2020: (25 000,00 -
    // 5 000,00) x 20 % = 4 000,00.
    {"DecliningUnticked", &Declining, TSaleChange::Unticked, ZeroDate, DecliningInUse, 3749.99, 23749.99, 4, 416.67,
     false, 4000},
    // Sold 20.06.2019: April-June 3 x 416,67 = 1 250,01; left 25 000,00 -
    // 6 x 416,67 = 22 499,98.
    {"DecliningMovedLater", &Declining, TSaleChange::MovedLater, EncodeDate(2019, 6, 20), DecliningThroughJune,
     1250.01, 22499.98, 4, 416.67, false, 0},
    // Sold 10.02.2019: March, booked, no longer counts; left 25 000,00 -
    // 2 x 416,67 = 24 166,66.
    {"DecliningMovedEarlier", &Declining, TSaleChange::MovedEarlier, EncodeDate(2019, 2, 10), DecliningAsMade, 0,
     24166.66, 4, 0, true, 0},
    // No date: April-December come back as in use, 3 749,99; left
    // 25 000,00 - 1 250,01 booked = 23 749,99.
    {"DecliningDateCleared", &Declining, TSaleChange::DateCleared, ZeroDate, DecliningInUse, 3749.99, 23749.99, 4, 0,
     true, 0},
};

void PrintTo(const TFollowCase& c, std::ostream* out) { *out << c.Name; }

class PlanFollowsSaleTest : public testing::TestWithParam<TFollowCase> {};

TEST_P(PlanFollowsSaleTest, TheMonthsTheValueLeftTheProposalAndTheNextYear) {
  const TFollowCase& c = GetParam();
  const TAsset& a = *c.Asset;
  LedgerTest::UseLedgerFactory();
  TFixedAssetsRecord record;
  TFixedAsset* asset = MakeSoldWithItsPlan(record, a);
  TDepreciationYear* year = asset->Years->FindYear(a.Year);
  const TSaleState former = SaleStateOf(*asset);

  switch (c.Change) {
    case TSaleChange::Unticked:
      asset->Liquidated = false;
      break;
    case TSaleChange::MovedLater:
    case TSaleChange::MovedEarlier:
      asset->LiquidationDate = c.NewDate;
      break;
    case TSaleChange::DateCleared:
      asset->LiquidationDate = ZeroDate;
      break;
  }
  // Before the window charges the months again, a next year is refused
  // over them all the same.
  EXPECT_EQ(asset->Years->AreAllYearsBooked(), c.YearDone);

  const std::vector<TChangedMonth> changed = ChargeMonthsLeftBySale(*asset, former);
  Currency added;
  for (const TChangedMonth& month : changed) {
    EXPECT_EQ(month.Year, a.Year);
    EXPECT_EQ(month.Before, Currency()) << "month " << month.Month;
    EXPECT_EQ(month.After, Money(c.Months[month.Month - 1])) << "month " << month.Month;
    added += month.After - month.Before;
  }
  EXPECT_EQ(added, Money(c.ChargedAgain));
  EXPECT_EQ(AmountsOf(*year), c.Months);
  for (std::uint32_t m = 1; m <= a.SoldIn; ++m) {
    EXPECT_TRUE(year->Months->FindMonth(m)->Booked) << "month " << m;
  }
  EXPECT_EQ(ValueLeftToCharge(*asset), Money(c.ValueLeft));
  EXPECT_EQ(record.GetMonthUnbookedDepreciationTotal(static_cast<std::uint16_t>(a.Year),
                                                     static_cast<std::uint16_t>(c.ProposedMonth)),
            Money(c.Proposed));
  EXPECT_TRUE(ChargeMonthsLeftBySale(*asset, former).empty()) << "charged again once";

  BookMonths(record, a.Year, a.SoldIn + 1, 12);
  if (c.Change == TSaleChange::DateCleared) {
    // The months charged again are not booked before the sale has its
    // date: they wait, and no next year is made over them.
    EXPECT_FALSE(asset->Years->AreAllYearsBooked());
    return;
  }
  ASSERT_TRUE(asset->Years->AreAllYearsBooked());
  EXPECT_EQ(LedgerTest::MakePlanYear(*asset, a.Year + 1)->Months->GetTotal(), Money(c.NextYear));
}

INSTANTIATE_TEST_SUITE_P(Sale, PlanFollowsSaleTest, testing::ValuesIn(FollowCases),
                         [](const auto& info) { return info.param.Name; });

// Every road by which the van's sale (15.02.2017, its 2017 plan made then,
// and in some rows 2018 made after it too, all 0,00) is undone or moved:
// each step the window takes (the sale ticked or not, its date) followed as
// the window follows it. After the road: every month of every year, the
// months the notices name (all charged again from 0,00) and the months the
// question of a sale ticked again names, the value left, Amortyzacja...'s
// proposal for March 2017 and January 2018, and whether a next year waits
// for the months charged again. The van as above: 1 333,33 a month,
// December 1 333,37; 28 000,00 booked by the end of 2016, January and
// February 2017 booked (2 666,66).
struct TRoadCase {
  std::string Name;
  bool YearAfterSale;            // 2018 made while the van stood sold
  std::vector<TSaleState> Road;  // the sale after each step
  TMonths Year2017;              // stored
  TMonths Year2018;              // stored, when made
  std::vector<std::pair<std::uint32_t, std::uint32_t>> Told;   // year, month
  std::vector<std::pair<std::uint32_t, std::uint32_t>> Asked;  // the sale ticked again
  double ValueLeft;
  double ProposedMarch2017;
  double ProposedJanuary2018;
  bool YearsBooked;
};

void PrintTo(const TRoadCase& c, std::ostream* out) { *out << c.Name; }

std::vector<std::pair<std::uint32_t, std::uint32_t>> Months(std::uint32_t year, std::uint32_t from, std::uint32_t to) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> months;
  for (std::uint32_t m = from; m <= to; ++m) {
    months.emplace_back(year, m);
  }
  return months;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> operator+(
    std::vector<std::pair<std::uint32_t, std::uint32_t>> a,
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const TDateTime VanSold = EncodeDate(2017, 2, 15);
const TMonths Nothing = {};

const TRoadCase RoadCases[] = {
    // In use again: March-December 9 x 1 333,33 + 1 333,37 = 13 333,34;
    // left 80 000,00 - 28 000,00 - 2 666,66 = 49 333,34.
    {"Unticked", false, {{false, VanSold}}, VanInUse, Nothing, Months(2017, 3, 12), {}, 49333.34, 1333.33, 0, false},
    // The date cleared first (the sale waits for it: March-December come
    // back at once), then unticked: as above.
    {"ClearedThenUnticked", false, {{true, ZeroDate}, {false, ZeroDate}}, VanInUse, Nothing, Months(2017, 3, 12), {},
     49333.34, 1333.33, 0, false},
    // 2018 made after the sale, all 0,00: both years come back, 2018 a whole
    // 16 000,00 (80 000,00 - 44 000,00 = 36 000,00 left for it); the value
    // left stays 49 333,34 (nothing more is booked).
    {"TwoYearsThenUnticked", true, {{false, VanSold}}, VanInUse, VanInUse, Months(2017, 3, 12) + Months(2018, 1, 12),
     {}, 49333.34, 1333.33, 1333.33, false},
    {"TwoYearsClearedThenUnticked", true, {{true, ZeroDate}, {false, ZeroDate}}, VanInUse, VanInUse,
     Months(2017, 3, 12) + Months(2018, 1, 12), {}, 49333.34, 1333.33, 1333.33, false},
    // The date cleared alone: 2017 comes back while the sale waits for its
    // date, 2018 made while sold waits for it too; nothing is booked
    // before the date, so nothing is proposed and the value left counts
    // the booked months, 49 333,34.
    {"TwoYearsCleared", true, {{true, ZeroDate}}, VanInUse, Nothing, Months(2017, 3, 12), {}, 49333.34, 0, 0, false},
    // Then dated 20.05.2018: 2018 January-May come back too, as when the
    // date was moved there at once (TwoYearsMovedLater).
    {"TwoYearsClearedThenDatedLater", true, {{true, ZeroDate}, {true, EncodeDate(2018, 5, 20)}}, VanInUse,
     VanThroughMay, Months(2017, 3, 12) + Months(2018, 1, 5), {}, 29333.35, 1333.33, 1333.33, false},
    // Sold 20.05.2017: March-May 3 x 1 333,33 = 3 999,99; left 80 000,00 -
    // 28 000,00 - 5 x 1 333,33 = 45 333,35.
    {"MovedLater", false, {{true, EncodeDate(2017, 5, 20)}}, VanThroughMay, Nothing, Months(2017, 3, 5), {}, 45333.35,
     1333.33, 0, false},
    // Sold 20.05.2018 with 2018 made: 2017 whole again, 2018 January-May;
    // charged 28 000,00 + 16 000,00 + 5 x 1 333,33 = 50 666,65, left
    // 29 333,35.
    {"TwoYearsMovedLater", true, {{true, EncodeDate(2018, 5, 20)}}, VanInUse, VanThroughMay,
     Months(2017, 3, 12) + Months(2018, 1, 5), {}, 29333.35, 1333.33, 1333.33, false},
    // Unticked, then ticked again and the old date taken (Tak): the question
    // names March-December, which stop counting though their amounts stay
    // stored; left 49 333,34 as sold; nothing to propose after February.
    {"TickedAgainWithItsDate", false, {{false, VanSold}, {true, VanSold}}, VanInUse, Nothing, Months(2017, 3, 12),
     Months(2017, 3, 12), 49333.34, 0, 0, true},
    // Ticked again with no date (Nie): nothing is taken out; the booking
    // waits for a date, the months charged again with it; left 80 000,00 -
    // 30 666,66 booked = 49 333,34.
    {"TickedAgainWithoutADate", false, {{false, VanSold}, {true, ZeroDate}}, VanInUse, Nothing, Months(2017, 3, 12), {},
     49333.34, 0, 0, false},
};

class SaleUndoneTest : public testing::TestWithParam<TRoadCase> {};

TEST_P(SaleUndoneTest, EveryMonthOfEveryYearTheNoticeTheValueLeftAndTheProposal) {
  const TRoadCase& c = GetParam();
  LedgerTest::UseLedgerFactory();
  TFixedAssetsRecord record;
  TFixedAsset* asset = record.Assets->AddNewItem();
  asset->InitialValue = Money(Van.Gross);
  asset->Rate.SetValue(Van.Rate);
  asset->RateMultiplier.SetValue(1);
  asset->Method = DepreciationMethod::StraightLine;
  asset->Frequency = 1u;
  asset->DepreciationStartDate = Van.FirstCharge;
  for (const std::uint32_t earlier : Van.EarlierYears) {
    LedgerTest::MakePlanYear(*asset, earlier);
    BookMonths(record, earlier, 1, 12);
  }
  asset->Liquidated = true;
  asset->LiquidationDate = VanSold;
  TDepreciationYear* year2017 = LedgerTest::MakePlanYear(*asset, 2017);
  BookMonths(record, 2017, 1, 2);
  TDepreciationYear* year2018 = c.YearAfterSale ? LedgerTest::MakePlanYear(*asset, 2018) : nullptr;
  ASSERT_EQ(AmountsOf(*year2017), VanAsMade);
  if (year2018 != nullptr) {
    ASSERT_EQ(AmountsOf(*year2018), Nothing);
  }

  std::vector<TChangedMonth> told;
  std::vector<TChangedMonth> asked;
  for (const TSaleState& step : c.Road) {
    const TSaleState former = SaleStateOf(*asset);
    if (step.Sold && !former.Sold) {
      asked = ChargesTakenOutBySale(*asset, step);
    }
    asset->Liquidated = step.Sold;
    asset->LiquidationDate = step.Date;
    const std::vector<TChangedMonth> changed = FollowSaleChange(*asset, former);
    told.insert(told.end(), changed.begin(), changed.end());
  }

  EXPECT_EQ(AmountsOf(*year2017), c.Year2017);
  if (year2018 != nullptr) {
    EXPECT_EQ(AmountsOf(*year2018), c.Year2018);
  }
  const auto amountOf = [&](std::uint32_t year, std::uint32_t month) {
    return Money((year == 2017 ? c.Year2017 : c.Year2018)[month - 1]);
  };
  ASSERT_EQ(told.size(), c.Told.size());
  for (std::size_t i = 0; i < told.size(); ++i) {
    EXPECT_EQ(std::make_pair(told[i].Year, told[i].Month), c.Told[i]) << i;
    EXPECT_EQ(told[i].Before, Currency()) << i;
    EXPECT_EQ(told[i].After, amountOf(told[i].Year, told[i].Month)) << i;
  }
  ASSERT_EQ(asked.size(), c.Asked.size());
  for (std::size_t i = 0; i < asked.size(); ++i) {
    EXPECT_EQ(std::make_pair(asked[i].Year, asked[i].Month), c.Asked[i]) << i;
    EXPECT_EQ(asked[i].Before, amountOf(asked[i].Year, asked[i].Month)) << i;
    EXPECT_EQ(asked[i].After, Currency()) << i;
  }
  EXPECT_EQ(ValueLeftToCharge(*asset), Money(c.ValueLeft));
  EXPECT_EQ(record.GetMonthUnbookedDepreciationTotal(2017, 3), Money(c.ProposedMarch2017));
  EXPECT_EQ(record.GetMonthUnbookedDepreciationTotal(2018, 1), Money(c.ProposedJanuary2018));
  EXPECT_EQ(asset->Years->AreAllYearsBooked(), c.YearsBooked);
  EXPECT_TRUE(FollowSaleChange(*asset, SaleStateOf(*asset)).empty()) << "told once";
}

INSTANTIATE_TEST_SUITE_P(Road, SaleUndoneTest, testing::ValuesIn(RoadCases),
                         [](const auto& info) { return info.param.Name; });

// Declining balance (as above: 31 250,00 at 10 % x 2, 2018 booked 6 250,00),
// sold 20.03.2019 with 2019 made then (January-March booked, 1 250,01) and
// 2020 added after the sale (all 0,00); the sale unticked. 2019 comes back
// as in use, April-December 3 749,99 (the year 5 000,00); 2020 starts from
// what 2019 leaves, 31 250,00 - 6 250,00 - 5 000,00 = 20 000,00, x 20 % =
// 4 000,00 (not 4 750,00 from the booked charges alone): 333,33 a month
// (4 000,00 / 12 = 333,333...), December 4 000,00 - 11 x 333,33 = 333,37.
TEST(PlanFollowsSaleTest, ADecliningYearAfterTheSaleStartsFromWhatTheYearBeforeLeaves) {
  LedgerTest::UseLedgerFactory();
  TFixedAssetsRecord record;
  TFixedAsset* asset = record.Assets->AddNewItem();
  asset->InitialValue = Money(Declining.Gross);
  asset->Rate.SetValue(Declining.Rate);
  asset->RateMultiplier.SetValue(Declining.Multiplier);
  asset->Method = Declining.Method;
  asset->Frequency = 1u;
  asset->DepreciationStartDate = Declining.FirstCharge;
  LedgerTest::MakePlanYear(*asset, 2018);
  BookMonths(record, 2018, 1, 12);
  asset->Liquidated = true;
  asset->LiquidationDate = Declining.Sold;
  TDepreciationYear* year2019 = LedgerTest::MakePlanYear(*asset, 2019);
  BookMonths(record, 2019, 1, 3);
  TDepreciationYear* year2020 = LedgerTest::MakePlanYear(*asset, 2020);
  ASSERT_EQ(year2020->Months->GetTotal(), Currency());
  asset->Liquidated = false;
  EXPECT_EQ(FollowSaleChange(*asset, {true, Declining.Sold}).size(), 9u + 12u);
  EXPECT_EQ(AmountsOf(*year2019), DecliningInUse);
  EXPECT_EQ(AmountsOf(*year2020), (TMonths{333.33, 333.33, 333.33, 333.33, 333.33, 333.33, 333.33, 333.33, 333.33,
                                           333.33, 333.33, 333.37}));
}

// The plan's unbooked months are one run, whatever year they fall in. Each
// asset sold with its plan made then (the year of the sale booked through
// the month of the sale), the next year made too, then the sale undone: in
// some rows the next year made while the asset stood sold (all 0,00), in
// others with the sale's date cleared first (the sale left ticked) and
// the months of the sale's year left at 0,00 and the next year made as an
// edition before this one stored them, the next year from the booked
// charges alone. Unticked, every month from the first one the sale took out
// through the plan's last year comes back, each later year from what the
// earlier ones leave. Then the value changed: the months still charging the
// old value are found from the month after the last booked one through the
// last year, and recalculated. After the road, every month of both years.
enum class TValueChange { None, Improvement, InitialRaised, InitialLowered };

struct TRunCase {
  std::string Name;
  const TAsset* Asset;
  bool DateClearedFirst;   // the next year made with the date cleared
  bool HandTypedJanuary;   // the next year's January typed 1 000,00 and booked
  TValueChange Change;
  std::size_t Told;        // months the undone sale names
  std::uint32_t StartYear; // where the value change's run starts (0: none)
  std::uint32_t StartMonth;
  std::size_t Named;       // months the value change names
  TMonths SaleYear;        // every month at the end
  TMonths NextYear;
};

void PrintTo(const TRunCase& c, std::ostream* out) { *out << c.Name; }

// The laptop near its end: 4 800,00 at 30 % = 1 440,00 a year, 120,00 a
// month, from February 2017: 2017 11 x 120,00 = 1 320,00, 2018 and 2019
// 1 440,00 each: 4 200,00 booked, 600,00 left. Sold 15.02.2020 with January
// and February booked (240,00): 360,00 left.
const TAsset Laptop = {4800, 0.3, 1, DepreciationMethod::StraightLine, EncodeDate(2017, 2, 28), {2017, 2018, 2019},
                       2020, EncodeDate(2020, 2, 15), 2};

// The van improved by 5 000,00: 85 000,00 x 20 % = 17 000,00 a year,
// 1 416,67 a month (17 000,00 / 12 = 1 416,666...). The year 16 000,00 x
// 2/12 + 17 000,00 x 10/12 = 2 666,666... + 14 166,666... = 16 833,33;
// March-December take 16 833,33 - 2 666,66 = 14 166,67: nine months of
// 1 416,67 and December 14 166,67 - 12 750,03 = 1 416,64 (833,33 more
// than 13 333,34);
// 2018 a whole 17 000,00, December 17 000,00 - 11 x 1 416,67 = 1 416,63
// (1 000,00 more).
const TMonths VanImproved2017 = {1333.33, 1333.33, 1416.67, 1416.67, 1416.67, 1416.67,
                                 1416.67, 1416.67, 1416.67, 1416.67, 1416.67, 1416.64};
const TMonths VanImproved2018 = {1416.67, 1416.67, 1416.67, 1416.67, 1416.67, 1416.67,
                                 1416.67, 1416.67, 1416.67, 1416.67, 1416.67, 1416.63};
// Raised to 90 000,00: 18 000,00 a year, 1 500,00 a month; the year
// 16 000,00 x 2/12 + 18 000,00 x 10/12 = 2 666,666... + 15 000,00 =
// 17 666,67, March-December 17 666,67 - 2 666,66 = 15 000,01: nine months
// of 1 500,00 and December 1 500,01.
const TMonths VanRaised2017 = {1333.33, 1333.33, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500.01};
const TMonths VanRaised2018 = {1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500};
// Lowered to 70 000,00: 14 000,00 a year, 1 166,67 a month (1 166,666...);
// the year 2 666,666... + 14 000,00 x 10/12 = 14 333,33, March-December
// 14 333,33 - 2 666,66 = 11 666,67, December 11 666,67 - 9 x 1 166,67 =
// 1 166,64; 2018 December 14 000,00 - 11 x 1 166,67 = 1 166,63.
const TMonths VanLowered2017 = {1333.33, 1333.33, 1166.67, 1166.67, 1166.67, 1166.67,
                                1166.67, 1166.67, 1166.67, 1166.67, 1166.67, 1166.64};
const TMonths VanLowered2018 = {1166.67, 1166.67, 1166.67, 1166.67, 1166.67, 1166.67,
                                1166.67, 1166.67, 1166.67, 1166.67, 1166.67, 1166.63};
// January 2018 typed 1 000,00 and booked: no yearly amount charges it, so
// it counts what it holds; the sale undone makes the year 1 000,00 +
// 16 000,00 x 11/12 = 15 666,67 and February-December take 14 666,67: ten
// months of 1 333,33 and December 1 333,37. Improved, 1 000,00 +
// 17 000,00 x 11/12 = 16 583,33, February-December 15 583,33: ten of
// 1 416,67 and December 1 416,63; the booked January stays as typed.
const TMonths VanTypedJanuary = {1000, 1333.33, 1333.33, 1333.33, 1333.33, 1333.33,
                                 1333.33, 1333.33, 1333.33, 1333.33, 1333.33, 1333.37};
const TMonths VanTypedJanuaryImproved = {1000, 1416.67, 1416.67, 1416.67, 1416.67, 1416.67,
                                         1416.67, 1416.67, 1416.67, 1416.67, 1416.67, 1416.63};
// The declining asset in use again: 2020 from (31 250,00 - 6 250,00 -
// 5 000,00) x 20 % = 4 000,00, 333,33 a month, December 333,37 (not
// 4 750,00 from 23 749,99 booked alone: 395,83 a month, December 395,87).
const TMonths Declining2020 = {333.33, 333.33, 333.33, 333.33, 333.33, 333.33,
                               333.33, 333.33, 333.33, 333.33, 333.33, 333.37};
// Improved by 3 750,00 to 35 000,00: 2019 from (35 000,00 - 6 250,00) x
// 20 % = 5 750,00, 479,17 a month (479,166...); the year 5 000,00 x 3/12 +
// 5 750,00 x 9/12 = 1 250,00 + 4 312,50 = 5 562,50, April-December
// 5 562,50 - 1 250,01 = 4 312,49, December 4 312,49 - 8 x 479,17 =
// 479,13. 2020 from 35 000,00 - 6 250,00 - 1 250,01 - 4 312,49 =
// 23 187,50, x 20 % = 4 637,50 (above 3 500,00), 386,46 a month
// (386,458...), December 4 637,50 - 11 x 386,46 = 386,44.
const TMonths DecliningImproved2019 = {416.67, 416.67, 416.67, 479.17, 479.17, 479.17,
                                       479.17, 479.17, 479.17, 479.17, 479.17, 479.13};
const TMonths DecliningImproved2020 = {386.46, 386.46, 386.46, 386.46, 386.46, 386.46,
                                       386.46, 386.46, 386.46, 386.46, 386.46, 386.44};
// The laptop in use again: March-May 2020 take the 360,00 left, 2021
// nothing (it charged 120,00 in January-March when made with the date
// cleared).
const TMonths LaptopThroughMay = {120, 120, 120, 120, 120, 0, 0, 0, 0, 0, 0, 0};

const TRunCase RunCases[] = {
    {"VanUndoneThenImproved", &Van, false, false, TValueChange::Improvement, 10 + 12, 2017, 3, 10 + 12,
     VanImproved2017, VanImproved2018},
    {"VanUndoneThenInitialRaised", &Van, false, false, TValueChange::InitialRaised, 10 + 12, 2017, 3, 10 + 12,
     VanRaised2017, VanRaised2018},
    {"VanUndoneThenInitialLowered", &Van, false, false, TValueChange::InitialLowered, 10 + 12, 2017, 3, 10 + 12,
     VanLowered2017, VanLowered2018},
    // 2018 made with the date cleared: 80 000,00 - 30 666,66 booked leaves
    // 49 333,34, a whole 16 000,00; unticked, only 2017 changes.
    {"VanClearedNextYearThenUnticked", &Van, true, false, TValueChange::None, 10, 0, 0, 0, VanInUse, VanInUse},
    {"VanTypedJanuaryKeptThenImproved", &Van, false, true, TValueChange::Improvement, 10 + 11, 2017, 3, 10 + 11,
     VanImproved2017, VanTypedJanuaryImproved},
    {"DecliningUndone", &Declining, false, false, TValueChange::None, 9 + 12, 0, 0, 0, DecliningInUse,
     Declining2020},
    {"DecliningClearedNextYearThenUnticked", &Declining, true, false, TValueChange::None, 9 + 12, 0, 0, 0,
     DecliningInUse, Declining2020},
    {"DecliningUndoneThenImproved", &Declining, false, false, TValueChange::Improvement, 9 + 12, 2019, 4, 9 + 12,
     DecliningImproved2019, DecliningImproved2020},
    {"LaptopClearedNextYearThenUnticked", &Laptop, true, false, TValueChange::None, 3 + 3, 0, 0, 0,
     LaptopThroughMay, Nothing},
};

class PlanRunTest : public testing::TestWithParam<TRunCase> {};

TEST_P(PlanRunTest, EveryMonthOfEveryYear) {
  const TRunCase& c = GetParam();
  const TAsset& a = *c.Asset;
  LedgerTest::UseLedgerFactory();
  TFixedAssetsRecord record;
  TFixedAsset* asset = MakeSoldWithItsPlan(record, a);
  TDepreciationYear* saleYear = asset->Years->FindYear(a.Year);
  TSaleState former = SaleStateOf(*asset);
  if (c.DateClearedFirst) {
    // Stored so by an edition before this one, which brought nothing back
    // when the date was cleared: the sale's year keeps its months at 0,00.
    asset->LiquidationDate = ZeroDate;
    former = SaleStateOf(*asset);
  }
  TDepreciationYear* nextYear = LedgerTest::MakePlanYear(*asset, a.Year + 1);
  if (c.HandTypedJanuary) {
    nextYear->Months->FindMonth(1)->Amount = Money(1000);
    nextYear->Months->FindMonth(1)->Booked = true;
  }

  asset->Liquidated = false;
  EXPECT_EQ(FollowSaleChange(*asset, former).size(), c.Told);

  switch (c.Change) {
    case TValueChange::None:
      break;
    case TValueChange::Improvement:
      asset->ImprovementValue = Money(a.Gross == Van.Gross ? 5000 : 3750);
      break;
    case TValueChange::InitialRaised:
      asset->InitialValue = Money(90000);
      break;
    case TValueChange::InitialLowered:
      asset->InitialValue = Money(70000);
      break;
  }
  const TOldValueCharges found = ChargesOfOldValue(*asset);
  EXPECT_EQ(found.Year, c.StartYear);
  EXPECT_EQ(found.Start, c.StartMonth);
  EXPECT_EQ(found.Months.size(), c.Named);
  if (found.Year != 0) {
    const std::vector<TChangedMonth> changed = RecalculatePlanFrom(*asset, found.Year, found.Start);
    ASSERT_EQ(changed.size(), found.Months.size());
    for (std::size_t i = 0; i < changed.size(); ++i) {
      EXPECT_EQ(std::make_pair(changed[i].Year, changed[i].Month), std::make_pair(found.Months[i].Year,
                                                                                  found.Months[i].Month)) << i;
      EXPECT_EQ(changed[i].After, found.Months[i].After) << i;
    }
  }

  EXPECT_EQ(AmountsOf(*saleYear), c.SaleYear);
  EXPECT_EQ(AmountsOf(*nextYear), c.NextYear);
  EXPECT_EQ(nextYear->Months->FindMonth(1)->Booked, c.HandTypedJanuary);
  EXPECT_TRUE(ChargesOfOldValue(*asset).Months.empty()) << "nothing left at the old value";
}

INSTANTIATE_TEST_SUITE_P(Road, PlanRunTest, testing::ValuesIn(RunCases),
                         [](const auto& info) { return info.param.Name; });

// A year whose months after its last charge hold nothing because the value
// was used up is no year a sale left uncharged, though a sale date was once
// typed: nothing is charged again. 1 000,00 at 20 % with 900,00 written off
// before the record: 200,00 a year, 16,67 a month (200,00 / 12 =
// 16,666...), and 100,00 left, which 6 instalments cover (100,00 / 16,67 =
// 5,99...): January-May 16,67, June 100,00 - 5 x 16,67 = 16,65.
TEST(PlanFollowsSaleTest, NoMonthComesBackWhereNoSaleTookItOut) {
  LedgerTest::UseLedgerFactory();
  TFixedAssetsRecord record;
  TFixedAsset* asset = record.Assets->AddNewItem();
  asset->InitialValue = Money(1000);
  asset->PriorDepreciation = Money(900);
  asset->Rate.SetValue(0.2);
  asset->Method = DepreciationMethod::StraightLine;
  asset->Frequency = 1u;
  asset->DepreciationStartDate = EncodeDate(2020, 1, 31);
  asset->LiquidationDate = EncodeDate(2021, 3, 1);  // a sale once typed, unticked
  TDepreciationYear* year = LedgerTest::MakePlanYear(*asset, 2020);
  ASSERT_EQ(AmountsOf(*year), (TMonths{16.67, 16.67, 16.67, 16.67, 16.67, 16.65, 0, 0, 0, 0, 0, 0}));
  BookMonths(record, 2020, 1, 12);
  EXPECT_EQ(FirstMonthLeftUncharged(*year), 0u);
  EXPECT_TRUE(ChargeMonthsLeftBySale(*asset, {false, DateOf(asset->LiquidationDate)}).empty());
  EXPECT_TRUE(asset->Years->AreAllYearsBooked());
}

// A plan's year is the law's year of its values, whatever road led to
// them: each value charges the months it was charged in (art. 22g ust. 17
// with art. 22h ust. 1 pkt 1 for an improvement: from the month after it
// was put into use; a corrected initial value from the month it is
// recalculated from), the year is the sum of those parts rounded once, the
// booked months keep what they charged and the months from the start take
// what they leave, each the monthly charge of the value now, December the
// rounding. A value reached in steps gives the figures of the value reached
// in one save. Each step types the asset's values, books the year through a
// month, and recalculates the plan from a month through its last year, as
// Zapisz › Przelicz... does; after the road a recalculation with nothing
// changed changes nothing.
struct TValueStep {
  double Initial;
  double Improvement;
  std::uint32_t BookedThrough;  // the year booked through this month first
  std::uint32_t From;           // recalculated from this month of the year
};

struct TValueRoadCase {
  std::string Name;
  bool Van;  // the van in use again (its sale undone); else in use from January 2016
  std::vector<TValueStep> Steps;
  TMonths Year;  // 2017 for the van, 2016 otherwise
  double Total;
  TMonths NextYear;  // the van's 2018
};

void PrintTo(const TValueRoadCase& c, std::ostream* out) { *out << c.Name; }

// The van, its sale undone: January and February 2017 booked at 1 333,33
// (2 666,66), March 2017-December 2018 unbooked, 2016 booked whole
// (16 000,00).
//
// Lowered to 75 000,00 from March (70 000,00 and the improvement of
// 5 000,00; 15 000,00 a year, 1 250,00 a month): January-February at
// 80 000,00, 16 000,00 x 2/12 = 2 666,666..., March-December 15 000,00 x
// 10/12 = 12 500,00; the year 15 166,666... = 15 166,67. March-December
// take 15 166,67 - 2 666,66 = 12 500,01: nine months of 1 250,00 and
// December 1 250,01. 2018 a whole 15 000,00.
const TMonths VanAt75000 = {1333.33, 1333.33, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250.01};
const TMonths VanAt75000Next = {1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250};
// Raised to 95 000,00 (90 000,00 and the improvement; 19 000,00 a year,
// 19 000,00 / 12 = 1 583,333...: 1 583,33 a month): 2 666,666... +
// 19 000,00 x 10/12 = 15 833,333...; the year 18 500,00. March-December
// 18 500,00 - 2 666,66 = 15 833,34: nine months of 1 583,33 (14 249,97),
// December 1 583,37. 2018: 19 000,00 - 11 x 1 583,33 = 1 583,37.
const TMonths VanAt95000 = {1333.33, 1333.33, 1583.33, 1583.33, 1583.33, 1583.33,
                            1583.33, 1583.33, 1583.33, 1583.33, 1583.33, 1583.37};
const TMonths VanAt95000Next = {1583.33, 1583.33, 1583.33, 1583.33, 1583.33, 1583.33,
                                1583.33, 1583.33, 1583.33, 1583.33, 1583.33, 1583.37};
// In use from January 2016, January-June booked at 1 333,33 (7 999,98),
// improved by 5 000,00 from July (17 000,00 a year, 1 416,67 a month): the
// year 16 000,00 x 6/12 + 17 000,00 x 6/12 = 8 000,00 + 8 500,00 =
// 16 500,00; July-December 16 500,00 - 7 999,98 = 8 500,02: five months of
// 1 416,67 (7 083,35) and December 1 416,67.
const TMonths ImprovedFromJuly = {1333.33, 1333.33, 1333.33, 1333.33, 1333.33, 1333.33,
                                  1416.67, 1416.67, 1416.67, 1416.67, 1416.67, 1416.67};
// Improved by 5 000,00 from March (January-February booked, 2 666,66), then
// March-June booked at 1 416,67 (5 666,68) and improved by 5 000,00 more
// from July (90 000,00: 18 000,00 a year, 1 500,00 a month): 16 000,00 x
// 2/12 + 17 000,00 x 4/12 + 18 000,00 x 6/12 = 2 666,666... + 5 666,666...
// + 9 000,00 = 17 333,333...; the year 17 333,33. July-December
// 17 333,33 - 8 333,34 = 8 999,99: five months of 1 500,00, December
// 1 499,99.
const TMonths ImprovedAgainFromJuly = {1333.33, 1333.33, 1416.67, 1416.67, 1416.67, 1416.67,
                                       1500,    1500,    1500,    1500,    1500,    1499.99};

const TValueRoadCase ValueRoadCases[] = {
    {"VanImprovedThenLowered", true, {{80000, 5000, 0, 3}, {70000, 5000, 0, 3}}, VanAt75000, 15166.67, VanAt75000Next},
    {"VanLoweredInOneSave", true, {{70000, 5000, 0, 3}}, VanAt75000, 15166.67, VanAt75000Next},
    {"VanImprovedThenRaised", true, {{80000, 5000, 0, 3}, {90000, 5000, 0, 3}}, VanAt95000, 18500, VanAt95000Next},
    {"VanRaisedInOneSave", true, {{90000, 5000, 0, 3}}, VanAt95000, 18500, VanAt95000Next},
    // Set back to 80 000,00: the year 16 000,00 as though never improved.
    {"VanImprovedThenSetBack", true, {{80000, 5000, 0, 3}, {80000, 0, 0, 3}}, VanInUse, 16000, VanInUse},
    {"ImprovedFromJulyAfterJuneBooked", false, {{80000, 5000, 6, 7}}, ImprovedFromJuly, 16500, Nothing},
    {"ImprovedAgainFromJuly", false, {{80000, 5000, 2, 3}, {80000, 10000, 6, 7}}, ImprovedAgainFromJuly, 17333.33,
     Nothing},
};

class PlanValueRoadTest : public testing::TestWithParam<TValueRoadCase> {};

TEST_P(PlanValueRoadTest, EveryMonthOfTheYearAndItsTotal) {
  const TValueRoadCase& c = GetParam();
  LedgerTest::UseLedgerFactory();
  TFixedAssetsRecord record;
  TFixedAsset* asset = nullptr;
  std::uint32_t yearNo = 2016;
  if (c.Van) {
    asset = MakeSoldWithItsPlan(record, Van);
    LedgerTest::MakePlanYear(*asset, 2018);
    const TSaleState former = SaleStateOf(*asset);
    asset->Liquidated = false;
    ASSERT_EQ(FollowSaleChange(*asset, former).size(), 10u + 12u);
    yearNo = 2017;
  } else {
    asset = record.Assets->AddNewItem();
    asset->InitialValue = Money(80000);
    asset->Rate.SetValue(0.2);
    asset->Method = DepreciationMethod::StraightLine;
    asset->Frequency = 1u;
    asset->DepreciationStartDate = EncodeDate(2016, 1, 31);
    ASSERT_EQ(AmountsOf(*LedgerTest::MakePlanYear(*asset, 2016)), VanInUse);
  }
  for (const TValueStep& step : c.Steps) {
    BookMonths(record, yearNo, 1, step.BookedThrough);
    asset->InitialValue = Money(step.Initial);
    asset->ImprovementValue = Money(step.Improvement);
    RecalculatePlanFrom(*asset, yearNo, step.From);
  }
  const TDepreciationYear* year = asset->Years->FindYear(yearNo);
  EXPECT_EQ(AmountsOf(*year), c.Year);
  EXPECT_EQ(year->Months->GetTotal(), Money(c.Total));
  if (const TDepreciationYear* next = asset->Years->FindYear(yearNo + 1)) {
    EXPECT_EQ(AmountsOf(*next), c.NextYear);
  }
  // Reached: recalculated again from the month after the last booked one,
  // nothing changes.
  EXPECT_TRUE(ChargesOfOldValue(*asset).Months.empty());
  const TPlanMonth start = ProposedPlanStart(*asset);
  EXPECT_TRUE(RecalculatePlanFrom(*asset, start.Year, start.Month).empty());
}

INSTANTIATE_TEST_SUITE_P(Road, PlanValueRoadTest, testing::ValuesIn(ValueRoadCases),
                         [](const auto& info) { return info.param.Name; });

}  // namespace PlanFollowsSale
