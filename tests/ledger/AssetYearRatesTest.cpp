// The rate each year of a plan was charged at, in runs of years, each change
// by the kind of the income tax act's article that allows it, and the
// improvements the value of a year held.
#include "ledger/AssetRegisterFigures.h"

#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace Zkdataspace;

Currency Zl(qint64 grosze) { return Currency::FromRaw(grosze * 100); }

// An asset of 80 000,00 with its plan years, each stored with its rate and
// multiplier (0 and 0: not known; its months 1 111,11, which prove no rate).
struct TStoredYear {
  std::uint32_t Year;
  double Rate;
  double Multiplier;
  std::uint32_t KeptThrough = 0;  // the last year a change leaves at this rate
};
class AssetYearRatesTest : public testing::Test {
protected:
  TFixedAsset& Asset(std::uint32_t method, double rate, double multiplier, const std::vector<TStoredYear>& years)
  {
    LedgerTest::UseLedgerFactory();
    TFixedAsset* asset = Record.Assets->AddNewItem();
    asset->InitialValue = Zl(8000000);
    asset->Method = method;
    asset->Frequency = 1u;
    asset->Rate.SetValue(rate);
    asset->RateMultiplier.SetValue(multiplier);
    for (const TStoredYear& stored : years) {
      TDepreciationYear* year = asset->Years->AddNewItem();
      year->Year = stored.Year;
      for (std::uint32_t m = 1; m <= 12; ++m)
        year->Months->FindMonth(m)->Amount = Zl(111111);
      year->Rate.SetValue(stored.Rate);
      year->RateMultiplier.SetValue(stored.Multiplier);
      year->GrossValue = stored.Rate == 0 ? Currency() : Zl(8000000);
      year->RateKeptThrough = stored.KeptThrough;
    }
    return *asset;
  }

  TFixedAssetsRecord Record;
};

struct TRunSeen {
  std::uint32_t First;
  std::uint32_t Last;
  std::optional<double> Percent;  // rate x multiplier x 100; none: not known
  TRateChangeKind Change;
};

// Years out of order in the list still run in calendar order; the rate now
// closes the runs from the year after the plan (or after the last year a
// change leaves at the old rate) when no year is charged at
// it yet; a straight line is one rate by its product (28 % stored for a
// year the rate 20 % x 1,4 charges alike); the declining method by both.
TEST_F(AssetYearRatesTest, RunsOfYearsAndTheKindOfEachChange)
{
  constexpr std::uint32_t Line = DepreciationMethod::StraightLine;
  constexpr std::uint32_t Declining = DepreciationMethod::DecliningBalance;
  struct TCase {
    const char* Name;
    std::uint32_t Method;
    double Rate, Multiplier;  // today's
    std::vector<TStoredYear> Years;
    std::vector<TRunSeen> Runs;
  };
  const std::vector<TCase> cases = {
      {"lowered, a later year", Line, 0.1, 1.0, {{2017, 0.1, 1}, {2016, 0.2, 1}, {2018, 0.1, 1}},
       {{2016, 2016, 20, TRateChangeKind::None}, {2017, 2018, 10, TRateChangeKind::Lowered}}},
      {"lowered, no later year yet", Line, 0.1, 1.0, {{2016, 0.2, 1}},
       {{2016, 2016, 20, TRateChangeKind::None}, {2017, 0, 10, TRateChangeKind::Lowered}}},
      {"lowered, counting from a year after the next", Line, 0.1, 1.0, {{2016, 0.2, 1, 2017}},
       {{2016, 2016, 20, TRateChangeKind::None}, {2018, 0, 10, TRateChangeKind::Lowered}}},
      {"raised back", Line, 0.2, 1.0, {{2016, 0.1, 1}, {2017, 0.2, 1}},
       {{2016, 2016, 10, TRateChangeKind::None}, {2017, 2017, 20, TRateChangeKind::RaisedBack}}},
      {"raised by a coefficient, then lowered", Line, 0.2, 1.0, {{2016, 0.2, 1}, {2017, 0.2, 1.4}, {2018, 0.2, 1}},
       {{2016, 2016, 20, TRateChangeKind::None}, {2017, 2017, 28, TRateChangeKind::CoefficientRaised},
        {2018, 2018, 20, TRateChangeKind::Lowered}}},
      {"a straight line charges by the product", Line, 0.2, 1.4, {{2016, 0.28, 1}, {2017, 0.2, 1.4}},
       {{2016, 2017, 28, TRateChangeKind::None}}},
      {"declining coefficient lowered, then raised", Declining, 0.2, 2.0, {{2016, 0.2, 2}, {2017, 0.2, 1.5}, {2018, 0.2, 2}},
       {{2016, 2016, 40, TRateChangeKind::None}, {2017, 2017, 30, TRateChangeKind::DecliningCoefficient},
        {2018, 2018, 40, TRateChangeKind::DecliningCoefficient}}},
      {"declining rate lowered", Declining, 0.1, 2.0, {{2016, 0.2, 2}, {2017, 0.1, 2}},
       {{2016, 2016, 40, TRateChangeKind::None}, {2017, 2017, 20, TRateChangeKind::Lowered}}},
      {"not known", Line, 0.1, 1.0, {{2016, 0, 0}, {2017, 0, 0}},
       {{2016, 2017, std::nullopt, TRateChangeKind::None}}},
      {"known after years not known", Line, 0.1, 1.0, {{2016, 0, 0}, {2017, 0.1, 1}},
       {{2016, 2016, std::nullopt, TRateChangeKind::None}, {2017, 2017, 10, TRateChangeKind::None}}},
      {"one-off", DepreciationMethod::OneOff, 0, 1.0, {{2016, 0, 0}}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<TRateRun> runs = RateRunsOf(Asset(c.Method, c.Rate, c.Multiplier, c.Years));
    ASSERT_EQ(runs.size(), c.Runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(runs[i].First, c.Runs[i].First);
      EXPECT_EQ(runs[i].Last, c.Runs[i].Last);
      ASSERT_EQ(runs[i].Rate.has_value(), c.Runs[i].Percent.has_value());
      if (runs[i].Rate) {
        EXPECT_NEAR(runs[i].Rate->Rate * runs[i].Rate->Multiplier * 100, *c.Runs[i].Percent, 1e-9);
      }
      EXPECT_EQ(runs[i].Change, c.Runs[i].Change);
    }
  }
}

// 80 000,00 with 6 000,00 of improvements now: a year charged from 80 000,00
// held none of them, one from 86 000,00 all; a year not known is shown with
// today's; a value the improvements now do not explain (90 000,00, or
// 70 000,00 from a corrected initial value) gives none.
TEST_F(AssetYearRatesTest, TheImprovementsAYearsValueHeld)
{
  TFixedAsset& asset = Asset(DepreciationMethod::StraightLine, 0.2, 1.0, {});
  asset.ImprovementValue = Zl(600000);
  struct TCase {
    std::optional<qint64> Gross;
    std::optional<qint64> Improvement;
  };
  for (const TCase& c : {TCase{8000000, 0}, TCase{8600000, 600000}, TCase{8300000, 300000},
                         TCase{std::nullopt, 600000}, TCase{9000000, std::nullopt}, TCase{7000000, std::nullopt}}) {
    TYearBasis year;
    year.Year = 2016;
    if (c.Gross)
      year.GrossValue = Zl(*c.Gross);
    const std::optional<Currency> improvement = ImprovementOfYear(asset, year);
    ASSERT_EQ(improvement.has_value(), c.Improvement.has_value()) << c.Gross.value_or(0);
    if (improvement) {
      EXPECT_EQ(*improvement, Zl(*c.Improvement));
    }
  }
}

}  // namespace
