// The years the year boxes offer: a book's years whatever the law, tax and
// payroll years from the law the program has, and the years of a depreciation plan as far as the asset's
// value lasts.
#include "ledger/YearRanges.h"

#include "foundation/DateTime.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/PayrollRates.h"
#include "tests/foundation/TestMoney.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Zkdataspace;

TEST(YearRangesTest, TaxAndPayrollYearsAreTheWholeYearsOfTheLaw)
{
  EXPECT_EQ(TaxYears().First, 2014);
  EXPECT_EQ(TaxYears().Last, 2019);
  EXPECT_EQ(PayrollYears().First, 2014);
  EXPECT_EQ(PayrollYears().Last, 2019);
  for (int year = PayrollYears().First; year <= PayrollYears().Last; ++year)
    EXPECT_TRUE(HasPayrollRulesForYear(static_cast<std::uint32_t>(year))) << year;
  const TYearRange range{2014, 2019};
  EXPECT_EQ(range.Nearest(2026), 2019);
  EXPECT_EQ(range.Nearest(2000), 2014);
  EXPECT_EQ(range.Including(2026).Last, 2026);
  EXPECT_EQ(range.Including(2016).First, 2014);
}

// A book is kept for a year whose law the program lacks; its tax is not.
TEST(YearRangesTest, BooksAreKeptForYearsBeyondTheLaw)
{
  EXPECT_EQ(LedgerYears().First, 2000);
  EXPECT_EQ(LedgerYears().Last, 2100);
  for (const int year : {2013, 2020, 2031}) {
    EXPECT_TRUE(LedgerYears().Holds(year)) << year;
    EXPECT_FALSE(TaxYears().Holds(year)) << year;
  }
}

struct TPlanYearsCase {
  const char* Name;
  double Gross;
  double Rate;
  double Multiplier;
  std::uint32_t Method;  // 1 straight-line, 2 declining, 3 one-off
  double Prior;
  // The plan's first year, computed, when it has one.
  std::optional<std::uint32_t> PlanYear;
  TYearRange Expected;  // of the first year without a plan, else of the next
};

// Taken into use in May 2019, first charged at the end of July 2019.
const TPlanYearsCase PlanYearsCases[] = {
    // 12 000 at 2 400 a year from July: the last charge in June 2024.
    {"StraightLineFirstYear", 12000, 0.2, 1, 1, 0, std::nullopt, {2019, 2024}},
    {"StraightLineNextYear", 12000, 0.2, 1, 1, 0, 2019, {2020, 2024}},
    // 2 400 charged in 2019 at twice the rate, 9 600 left, at least the
    // straight-line 2 400 a year.
    {"DecliningNextYear", 12000, 0.2, 2, 2, 0, 2019, {2020, 2023}},
    {"StraightLineWithPriorDepreciation", 12000, 0.2, 1, 1, 9600, std::nullopt, {2019, 2020}},
    {"OneOffHasItsFirstChargeYearOnly", 3000, 0, 1, 3, 0, std::nullopt, {2019, 2019}},
    {"NoRateHasItsFirstChargeYearOnly", 3000, 0, 1, 1, 0, std::nullopt, {2019, 2019}},
    {"FullyDepreciatedHasTheNextYearOnly", 1000, 0.2, 1, 1, 1000, 2019, {2020, 2020}},
    {"ATinyRateStopsAtACentury", 12000, 0.0001, 1, 1, 0, std::nullopt, {2019, 2019 + LongestPlanYears}},
};

class PlanYearsTest : public testing::TestWithParam<TPlanYearsCase> {};

TEST_P(PlanYearsTest, ReachAsFarAsTheValueLasts)
{
  const TPlanYearsCase& c = GetParam();
  LedgerTest::UseLedgerFactory();
  TFixedAsset asset;
  asset.InitialValue = Money(c.Gross);
  asset.Rate.SetValue(c.Rate);
  asset.RateMultiplier.SetValue(c.Multiplier);
  asset.Method = c.Method;
  asset.Frequency = 1u;
  asset.UseDate = EncodeDate(2019, 5, 20);
  asset.DepreciationStartDate = EncodeDate(2019, 7, 31);
  asset.PriorDepreciation = Money(c.Prior);
  if (c.PlanYear) {
    TDepreciationYear* year = asset.Years->AddNewItem();
    year->Inserted = true;
    year->Year = *c.PlanYear;
    ComputeDepreciationYear(year, false, 0);
    EXPECT_EQ(PlanYears(asset).First, static_cast<int>(*c.PlanYear));
    EXPECT_EQ(PlanYears(asset).Last, static_cast<int>(*c.PlanYear));
  }
  const TYearRange years = c.PlanYear ? NextPlanYears(asset) : FirstPlanYears(asset);
  EXPECT_EQ(years.First, c.Expected.First);
  EXPECT_EQ(years.Last, c.Expected.Last);
}

INSTANTIATE_TEST_SUITE_P(Assets, PlanYearsTest, testing::ValuesIn(PlanYearsCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
