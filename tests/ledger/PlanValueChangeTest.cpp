// The months of a plan's last year still charging the value the asset had
// before its value changed: what a recalculation from the month after the
// last booked one would change, found without changing the plan.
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
namespace PlanValueChange {

using namespace Zkdataspace;

struct TMonthChange {
  std::uint32_t Month;
  double Before;
  double After;
  std::uint32_t Year = 2017;
};

struct TOldValueCase {
  std::string Name;
  std::uint32_t Method;
  TDateTime FirstCharge;
  bool EarlierYearUnbooked;  // 2016 made first, its December left unbooked
  std::uint32_t BookedTo;    // 2017 booked January through this month
  bool RecalculatedWithImprovement;  // improved by 5 000,00 and recalculated from July first
  double Initial;                    // then the value typed
  double Improvement;
  TDateTime Sold;  // ticked with this date; 0: in use
  std::uint32_t Start;
  std::vector<TMonthChange> Months;
};

// n months from `from` on, each from `before` to `after`.
std::vector<TMonthChange> Run(std::uint32_t from, std::uint32_t to, double before, double after) {
  std::vector<TMonthChange> months;
  for (std::uint32_t m = from; m <= to; ++m) months.push_back({m, before, after});
  return months;
}

std::vector<TMonthChange> Join(std::vector<TMonthChange> first, const std::vector<TMonthChange>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

const TDateTime January = EncodeDate(2017, 1, 31);
const TDateTime February = EncodeDate(2017, 2, 28);

// The van: 80 000,00 x 20 % = 16 000,00 a year, 1 333,33 a month, December
// 16 000,00 - 11 x 1 333,33 = 1 333,37; January-June booked 7 999,98.
// Improved by 5 000,00 (17 000,00 a year, 1 416,67 a month): the year is
// 16 000,00 x 6/12 + 17 000,00 x 6/12 = 16 500,00, July-December take
// 16 500,00 - 7 999,98 = 8 500,02, 1 416,67 each, December 8 500,02 - 5 x
// 1 416,67 = 1 416,67. Set back to 80 000,00 after that: 16 000,00 again,
// July-December 16 000,00 - 7 999,98 = 8 000,02, 1 333,33, December
// 1 333,37. Lowered to 70 000,00 (14 000,00 a year, 1 166,67 a month):
// 8 000,00 + 14 000,00 x 6/12 = 15 000,00, July-December 7 000,02,
// December 7 000,02 - 5 x 1 166,67 = 1 166,67. With nothing booked the
// improved year is computed afresh: 11 x 1 416,67, December 17 000,00 -
// 15 583,37 = 1 416,63. From February the first year is 11/12 x 16 000,00
// = 14 666,67 (December 14 666,67 - 10 x 1 333,33 = 1 333,37); improved,
// 11/12 x 17 000,00 = 15 583,33, December 15 583,33 - 14 166,70 =
// 1 416,63. Sold at the end of June with January-May booked: June
// 1 416,67 (the months after June charge nothing and are left out). With
// 2016's December left to book the run starts there: 2016 is 16 000,00 x
// 11/12 + 17 000,00 x 1/12 = 16 083,33, December 16 083,33 - 11 x
// 1 333,33 = 1 416,70 (was 1 333,37), then July-December 2017 as the
// first row.
const TOldValueCase OldValueCases[] = {
    {"ImprovementTypedFromJuly", DepreciationMethod::StraightLine, January, false, 6, false, 80000, 5000, 0, 7,
     Join(Run(7, 11, 1333.33, 1416.67), {{12, 1333.37, 1416.67}})},
    {"ImprovementSetBackAfterRecalculation", DepreciationMethod::StraightLine, January, false, 6, true, 80000, 0, 0, 7,
     Join(Run(7, 11, 1416.67, 1333.33), {{12, 1416.67, 1333.37}})},
    {"InitialValueLowered", DepreciationMethod::StraightLine, January, false, 6, false, 70000, 0, 0, 7,
     Join(Run(7, 11, 1333.33, 1166.67), {{12, 1333.37, 1166.67}})},
    {"NothingBookedFromJanuary", DepreciationMethod::StraightLine, January, false, 0, false, 80000, 5000, 0, 1,
     Join(Run(1, 11, 1333.33, 1416.67), {{12, 1333.37, 1416.63}})},
    {"NothingBookedFromTheFirstCharge", DepreciationMethod::StraightLine, February, false, 0, false, 80000, 5000, 0, 2,
     Join(Run(2, 11, 1333.33, 1416.67), {{12, 1333.37, 1416.63}})},
    {"SoldAtTheEndOfJune", DepreciationMethod::StraightLine, January, false, 5, false, 80000, 5000,
     EncodeDate(2017, 6, 30), 6, {{6, 1333.33, 1416.67}}},
    {"ValueUnchanged", DepreciationMethod::StraightLine, January, false, 6, false, 80000, 0, 0, 0, {}},
    {"DecemberBooked", DepreciationMethod::StraightLine, January, false, 12, false, 80000, 5000, 0, 0, {}},
    {"EarlierYearLeftToBook", DepreciationMethod::StraightLine, January, true, 6, false, 80000, 5000, 0, 12,
     Join({{12, 1333.37, 1416.70, 2016}}, Join(Run(7, 11, 1333.33, 1416.67), {{12, 1333.37, 1416.67}}))},
    {"OneOff", DepreciationMethod::OneOff, January, false, 0, false, 80000, 5000, 0, 0, {}},
};

class PlanValueChangeTest : public testing::TestWithParam<TOldValueCase> {};

TEST_P(PlanValueChangeTest, MonthsStillChargingTheOldValue) {
  const TOldValueCase& c = GetParam();
  LedgerTest::UseLedgerFactory();
  TFixedAssetsRecord record;
  TFixedAsset* asset = record.Assets->AddNewItem();
  asset->InitialValue = Money(80000);
  asset->Rate.SetValue(c.Method == DepreciationMethod::OneOff ? 0.0 : 0.2);
  asset->Method = c.Method;
  asset->Frequency = c.Method == DepreciationMethod::OneOff ? 0u : 1u;
  asset->UseDate = EncodeDate(2015, 12, 15);
  asset->DepreciationStartDate = c.EarlierYearUnbooked ? EncodeDate(2016, 1, 31) : c.FirstCharge;
  if (c.EarlierYearUnbooked) {
    LedgerTest::MakePlanYear(*asset, 2016);
    for (std::uint16_t m = 1; m <= 11; ++m) record.MarkMonthDepreciationBooked(2016, m);
  }
  TDepreciationYear* year = LedgerTest::MakePlanYear(*asset, 2017);
  for (std::uint16_t m = 1; m <= c.BookedTo; ++m) record.MarkMonthDepreciationBooked(2017, m);
  if (c.RecalculatedWithImprovement) {
    asset->ImprovementValue = Money(5000);
    ComputeDepreciationYear(year, true, 7);
  }
  asset->InitialValue = Money(c.Initial);
  asset->ImprovementValue = Money(c.Improvement);
  if (c.Sold != 0) {
    asset->Liquidated = true;
    asset->LiquidationDate = c.Sold;
  }
  std::vector<Currency> held;
  for (std::uint32_t m = 1; m <= 12; ++m) held.push_back(year->Months->FindMonth(m)->Amount);
  const TDepreciationYear* earlier = asset->Years->FindYear(2016);
  const Currency heldEarlier = earlier != nullptr ? earlier->Months->GetTotal() : Currency();

  const TOldValueCharges found = ChargesOfOldValue(*asset);

  EXPECT_EQ(found.Start, c.Start);
  EXPECT_EQ(found.Year, c.Months.empty() ? 0u : c.Months.front().Year);
  ASSERT_EQ(found.Months.size(), c.Months.size());
  for (std::size_t i = 0; i < c.Months.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(found.Months[i].Year, c.Months[i].Year);
    EXPECT_EQ(found.Months[i].Month, c.Months[i].Month);
    EXPECT_EQ(found.Months[i].Before, Money(c.Months[i].Before));
    EXPECT_EQ(found.Months[i].After, Money(c.Months[i].After));
  }
  // Found by trying: the plan is left as it was.
  for (std::uint32_t m = 1; m <= 12; ++m) EXPECT_EQ(year->Months->FindMonth(m)->Amount, held[m - 1]) << m;
  if (earlier != nullptr) {
    EXPECT_EQ(earlier->Months->GetTotal(), heldEarlier);
  }
  // Recalculated from that month, the plan takes what was found.
  if (!c.Months.empty()) {
    const std::vector<TChangedMonth> changed = RecalculatePlanFrom(*asset, found.Year, c.Start);
    for (const TMonthChange& month : c.Months)
      EXPECT_EQ(asset->Years->FindYear(month.Year)->Months->FindMonth(month.Month)->Amount, Money(month.After))
          << month.Year << "-" << month.Month;
    EXPECT_GE(changed.size(), c.Months.size());
  }
}

INSTANTIATE_TEST_SUITE_P(PlanValueChange, PlanValueChangeTest, testing::ValuesIn(OldValueCases),
                         [](const auto& info) { return info.param.Name; });

// The month a recalculation is proposed from: after the last booked one,
// or the month the year's charges begin with.
TEST(PlanValueChangeStartTest, TheMonthAfterTheLastBookedOne) {
  LedgerTest::UseLedgerFactory();
  TFixedAssetsRecord record;
  TFixedAsset* asset = record.Assets->AddNewItem();
  asset->InitialValue = Money(80000);
  asset->Rate.SetValue(0.2);
  asset->DepreciationStartDate = February;
  TDepreciationYear* first = LedgerTest::MakePlanYear(*asset, 2017);
  EXPECT_EQ(ProposedRecalculationStart(*first), 2u);
  first->Months->FindMonth(4)->Booked = true;
  EXPECT_EQ(ProposedRecalculationStart(*first), 5u);
  first->Months->FindMonth(12)->Booked = true;
  EXPECT_EQ(ProposedRecalculationStart(*first), 13u);
  TDepreciationYear* later = LedgerTest::MakePlanYear(*asset, 2018);
  EXPECT_EQ(ProposedRecalculationStart(*later), 1u);
}

}  // namespace PlanValueChange
