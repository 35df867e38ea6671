// The value each month of a plan year was charged from: a recalculation
// from a later month at a raised value keeps the value of the months before
// it, so a year tells its months' values apart; and a year written off at
// once is told from the plan whatever the asset's method reads since.
#include "ledger/PlanMonthValues.h"

#include "foundation/DateTime.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/OneOffWriteOff.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace Zkdataspace;

Currency Grosze(qint64 grosze) { return Currency::FromRaw(grosze * 100); }

struct TPart {
  std::uint32_t From;
  std::optional<qint64> Grosze;  // none: not known
};

void ExpectParts(const TDepreciationYear& year, const std::vector<TPart>& parts)
{
  const std::vector<TMonthsValue> values = ValuesOfMonths(year);
  ASSERT_EQ(values.size(), parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(values[i].FromMonth, parts[i].From);
    ASSERT_EQ(values[i].Value.has_value(), parts[i].Grosze.has_value());
    if (values[i].Value) {
      EXPECT_EQ(*values[i].Value, Grosze(*parts[i].Grosze));
    }
  }
}

// One year charged at 80 000,00 from January, recalculated step by step as
// the value changes; each step keeps the value of the months before it and
// the year's own value then becomes the value of the step.
TEST(PlanMonthValuesTest, EachRecalculationKeepsTheValueOfTheMonthsBeforeIt)
{
  struct TStep {
    const char* Name;
    std::uint32_t From;
    qint64 Value;  // grosze
    std::vector<TPart> Parts;
  };
  const std::vector<TStep> steps = {
      {"improved from August", 8, 8600000, {{1, 8000000}, {8, 8600000}}},
      {"the same value from October changes nothing", 10, 8600000, {{1, 8000000}, {8, 8600000}}},
      {"improved again from October", 10, 9200000, {{1, 8000000}, {8, 8600000}, {10, 9200000}}},
      {"from September at the last value", 9, 9200000, {{1, 8000000}, {8, 8600000}, {9, 9200000}}},
      {"from July: August's value goes", 7, 9200000, {{1, 8000000}, {7, 9200000}}},
      {"back to 80 000,00 from July", 7, 8000000, {{1, 8000000}}},
      {"from the first month: one value", 1, 8600000, {{1, 8600000}}},
  };
  TDepreciationYear year(nullptr, 0, true);
  year.GrossValue = Grosze(8000000);
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    KeepValueOfEarlierMonths(year, step.From, 1, Grosze(step.Value));
    year.GrossValue = Grosze(step.Value);
    ExpectParts(year, step.Parts);
  }
  // A year stored before its value was kept: its months before the step
  // are not known, never taken for the value now.
  TDepreciationYear old(nullptr, 0, true);
  KeepValueOfEarlierMonths(old, 8, 1, Grosze(8600000));
  old.GrossValue = Grosze(8600000);
  ExpectParts(old, {{1, std::nullopt}, {8, 8600000}});
  EXPECT_FALSE(ValueOfMonth(ValuesOfMonths(old), 7));
  EXPECT_EQ(ValueOfMonth(ValuesOfMonths(old), 8), Grosze(8600000));
  // What is no month and value is left out.
  old.MonthValues = QStringLiteral("x=1;13=5;4=-3;8=800000000");
  ExpectParts(old, {{1, 8000000}, {8, 8600000}});
}

// The van, 80 000,00 at 20 % from January 2016, January-July booked
// (1 333,33 each), improved by 6 000,00 and recalculated from August:
// August-December 1 433,33 and December 1 433,37 (16 500,00 - 7 x 1 333,33
// - 4 x 1 433,33), the months through July at 80 000,00 and from August at
// 86 000,00; 2017, made whole, charges 86 000,00 throughout.
TEST(PlanMonthValuesTest, AnImprovementCountsFromTheMonthItsRecalculationStarts)
{
  LedgerTest::UseLedgerFactory();
  TFixedAssetsRecord record;
  TFixedAsset& van = *record.Assets->AddNewItem();
  van.InitialValue = Grosze(8000000);
  van.Method = DepreciationMethod::StraightLine;
  van.Frequency = 1u;
  van.Rate.SetValue(0.2);
  van.RateMultiplier.SetValue(1.0);
  van.EntryDate = EncodeDate(2015, 12, 10);
  van.DepreciationStartDate = EncodeDate(2016, 1, 31);
  TDepreciationYear& y2016 = *LedgerTest::MakePlanYear(van, 2016);
  ExpectParts(y2016, {{1, 8000000}});
  for (std::uint32_t m = 1; m <= 7; ++m)
    y2016.Months->FindMonth(m)->Booked = true;
  van.ImprovementValue = Grosze(600000);
  ComputeYearOfPlanFrom(y2016, 8);
  EXPECT_EQ(static_cast<Currency>(y2016.Months->FindMonth(8)->Amount), Grosze(143333));
  EXPECT_EQ(static_cast<Currency>(y2016.Months->FindMonth(12)->Amount), Grosze(143337));
  ExpectParts(y2016, {{1, 8000000}, {8, 8600000}});
  EXPECT_EQ(ValueOfMonth(ValuesOfMonths(y2016), 7), Grosze(8000000));
  ExpectParts(*LedgerTest::MakePlanYear(van, 2017), {{1, 8600000}});
}

// A year written off at once: one charge of the whole value (less what was
// written off before the record), nothing charged in an earlier year;
// booked or not, whatever the method reads now. Not such a year: a straight
// line's year, a single charge of part of the value, a year after one that
// charged, a charge in a month after the asset's sale.
TEST(PlanMonthValuesTest, AYearWrittenOffAtOnceIsToldFromThePlan)
{
  LedgerTest::UseLedgerFactory();
  struct TCase {
    const char* Name;
    std::uint32_t Method;
    qint64 Prior;  // grosze written off before the record
    std::vector<std::pair<std::uint32_t, qint64>> Charges2015;  // month, grosze
    qint64 Charge2014;
    bool Sold;  // in August 2015
    bool WrittenOff;
  };
  const std::vector<TCase> cases = {
      {"one-off, booked", DepreciationMethod::OneOff, 0, {{9, 8000000}}, 0, false, true},
      {"switched to the straight line since", DepreciationMethod::StraightLine, 0, {{9, 8000000}}, 0, false, true},
      {"the value left after what was written off before", DepreciationMethod::StraightLine, 500000,
       {{9, 7500000}}, 0, false, true},
      {"a straight line's year", DepreciationMethod::StraightLine, 0, {{1, 133333}, {2, 133333}}, 0, false, false},
      {"one charge of part of the value", DepreciationMethod::StraightLine, 0, {{12, 133333}}, 0, false, false},
      {"after a year that charged", DepreciationMethod::StraightLine, 0, {{9, 8000000}}, 133333, false, false},
      {"charged after the sale", DepreciationMethod::OneOff, 0, {{9, 8000000}}, 0, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFixedAssetsRecord record;
    TFixedAsset& asset = *record.Assets->AddNewItem();
    asset.InitialValue = Grosze(8000000);
    asset.PriorDepreciation = Grosze(c.Prior);
    asset.Method = c.Method;
    if (c.Sold) {
      asset.Liquidated = true;
      asset.LiquidationDate = EncodeDate(2015, 8, 20);
    }
    TDepreciationYear& y2014 = *asset.Years->AddNewItem();
    y2014.Year = 2014u;
    y2014.Months->FindMonth(12)->Amount = Grosze(c.Charge2014);
    TDepreciationYear& y2015 = *asset.Years->AddNewItem();
    y2015.Year = 2015u;
    for (const auto& [month, grosze] : c.Charges2015) {
      y2015.Months->FindMonth(month)->Amount = Grosze(grosze);
      y2015.Months->FindMonth(month)->Booked = true;
    }
    EXPECT_EQ(IsWrittenOffAtOnce(y2015), c.WrittenOff);
    EXPECT_EQ(BookedOneOffWriteOff(asset).has_value(), c.WrittenOff);
  }
}

}  // namespace
