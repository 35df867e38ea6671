// A one-off write-off against the month its first charge date names: the
// date moved alone takes an unbooked write-off with it, across a year too;
// a booked one stays where the book holds it, and one the plan has no free
// month for stays where it is.
#include "foundation/DateTime.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/OneOffWriteOff.h"
#include "tests/foundation/TestMoney.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Zkdataspace;

// A month of the plan: {year, month, amount, booked}.
struct TMonthRow {
  std::uint32_t Year;
  std::uint32_t Month;
  double Amount;
  bool Booked;
};

struct TPlacementCase {
  std::string Name;
  std::vector<std::uint32_t> PlanYears;
  std::vector<TMonthRow> Before;  // the months with an amount or booked
  TDateTime FirstCharge;
  TOneOffPlace Place;
  std::vector<TMonthRow> Elsewhere;  // as FindOneOffPlacement names them
  std::vector<TMonthRow> After;      // the months with an amount after MoveOneOffWriteOff
};

// "Linia do cięcia płyt": 212 000,00 written off at once, charged in October
// 2016 (its first charge 31.10.2016), then the date typed anew.
const TPlacementCase PlacementCases[] = {
    {"MovedToSeptember", {2016}, {{2016, 10, 212000, false}}, EncodeDate(2016, 9, 30), TOneOffPlace::Movable,
     {{2016, 10, 212000, false}}, {{2016, 9, 212000, false}}},
    // The book holds October's write-off: nothing moves.
    {"OctoberBooked", {2016}, {{2016, 10, 212000, true}}, EncodeDate(2016, 9, 30), TOneOffPlace::Booked,
     {{2016, 10, 212000, true}}, {{2016, 10, 212000, true}}},
    {"DateUnchanged", {2016}, {{2016, 10, 212000, false}}, EncodeDate(2016, 10, 31), TOneOffPlace::InPlace, {},
     {{2016, 10, 212000, false}}},
    // Charged in January 2017, the date moved to December 2016: the write-off
    // goes over to the year before.
    {"MovedToTheYearBefore", {2016, 2017}, {{2017, 1, 212000, false}}, EncodeDate(2016, 12, 31),
     TOneOffPlace::Movable, {{2017, 1, 212000, false}}, {{2016, 12, 212000, false}}},
    // The plan has no 2015, or September is ticked booked with nothing in
    // it: the write-off has nowhere to go.
    {"NoYearOfTheDate", {2016}, {{2016, 10, 212000, false}}, EncodeDate(2015, 12, 31), TOneOffPlace::NoMonth,
     {{2016, 10, 212000, false}}, {{2016, 10, 212000, false}}},
    {"MonthOfTheDateBooked", {2016}, {{2016, 9, 0, true}, {2016, 10, 212000, false}}, EncodeDate(2016, 9, 30),
     TOneOffPlace::NoMonth, {{2016, 10, 212000, false}}, {{2016, 9, 0, true}, {2016, 10, 212000, false}}},
    // Booked in September as its date says, an improvement of 5 000,00 typed
    // into November: the write-off is where it belongs and November stays.
    {"ImprovementChargedBesideIt", {2016}, {{2016, 9, 212000, true}, {2016, 11, 5000, false}},
     EncodeDate(2016, 9, 30), TOneOffPlace::InPlace, {}, {{2016, 9, 212000, true}, {2016, 11, 5000, false}}},
};

class OneOffPlacementTest : public testing::TestWithParam<TPlacementCase> {};

std::vector<TMonthRow> Charged(const TFixedAsset& asset, const std::vector<std::uint32_t>& years) {
  std::vector<TMonthRow> rows;
  for (const std::uint32_t y : years) {
    for (std::uint32_t m = 1; m <= 12; ++m) {
      const TDepreciationMonth* month = asset.Years->FindYear(y)->Months->FindMonth(m);
      if (!static_cast<Currency>(month->Amount).IsZero() || month->Booked) {
        rows.push_back({y, m, static_cast<Currency>(month->Amount).ToDouble(), month->Booked});
      }
    }
  }
  return rows;
}

bool operator==(const TMonthRow& a, const TMonthRow& b) {
  return a.Year == b.Year && a.Month == b.Month && Money(a.Amount) == Money(b.Amount) && a.Booked == b.Booked;
}

void PrintTo(const TMonthRow& row, std::ostream* os) {
  *os << row.Month << "." << row.Year << " " << row.Amount << (row.Booked ? " booked" : "");
}

TEST_P(OneOffPlacementTest, TheWriteOffFollowsItsDateUnlessBooked) {
  const TPlacementCase& c = GetParam();
  LedgerTest::UseLedgerFactory();
  TFixedAssetsRecord record;
  TFixedAsset* asset = record.Assets->AddNewItem();
  asset->Method = DepreciationMethod::OneOff;
  asset->KstSymbol = QStringLiteral("491");
  asset->InitialValue = Money(212000);
  asset->UseDate = EncodeDate(2015, 12, 10);
  asset->DepreciationStartDate = c.FirstCharge;
  for (const std::uint32_t y : c.PlanYears) asset->Years->AddNewItem()->Year = y;
  for (const TMonthRow& row : c.Before) {
    TDepreciationMonth* month = asset->Years->FindYear(row.Year)->Months->FindMonth(row.Month);
    month->Amount = Money(row.Amount);
    month->Booked = row.Booked;
  }
  const TOneOffPlacement placement = FindOneOffPlacement(*asset);
  EXPECT_EQ(placement.Place, c.Place);
  std::vector<TMonthRow> elsewhere;
  for (const TPlanCharge& charge : placement.Elsewhere)
    elsewhere.push_back({charge.Year, charge.Month, charge.Amount.ToDouble(), charge.Booked});
  EXPECT_EQ(elsewhere, c.Elsewhere);
  EXPECT_EQ(MoveOneOffWriteOff(*asset), c.Place == TOneOffPlace::Movable);
  EXPECT_EQ(Charged(*asset, c.PlanYears), c.After);
  // Moved or not, the plan never charges the value twice.
  EXPECT_EQ(FindOneOffPlacement(*asset).Place, c.Place == TOneOffPlace::Movable ? TOneOffPlace::InPlace : c.Place);
}

INSTANTIATE_TEST_SUITE_P(OneOff, OneOffPlacementTest, testing::ValuesIn(PlacementCases),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
