// The rate each year of a plan was charged at and each year not yet in it
// will be, in runs of years, each change by the kind of the income tax
// act's article that allows it, and the improvements the value of a year
// held.
#include "ledger/AssetRegisterFigures.h"

#include "ledger/AssetRateChangeKind.h"
#include "ledger/AssetRateHistory.h"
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
// A change kept with the asset: from a year, before and after.
struct TKeptChange {
  std::uint32_t FromYear;
  TRateSetting Before, After;
};
class AssetYearRatesTest : public testing::Test {
protected:
  TFixedAsset& Asset(std::uint32_t method, double rate, double multiplier, const std::vector<TStoredYear>& years,
                     const std::vector<TKeptChange>& changes = {})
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
    for (const TKeptChange& change : changes)
      RecordRateChange(*asset, change.Before, change.After, change.FromYear);
    return *asset;
  }

  TFixedAssetsRecord Record;
};

struct TRunSeen {
  std::uint32_t First;
  std::uint32_t Last;
  std::optional<double> Percent;  // rate x multiplier x 100; none: not known
  TRateChangeKind Change;
  bool InPlan = true;
  bool OneOff = false;
};

void ExpectRuns(const std::vector<TRateRun>& runs, const std::vector<TRunSeen>& seen)
{
  ASSERT_EQ(runs.size(), seen.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(runs[i].First, seen[i].First);
    EXPECT_EQ(runs[i].Last, seen[i].Last);
    ASSERT_EQ(runs[i].Rate.has_value(), seen[i].Percent.has_value());
    if (runs[i].Rate) {
      EXPECT_NEAR(runs[i].Rate->Rate * runs[i].Rate->Multiplier * 100, *seen[i].Percent, 1e-9);
    }
    EXPECT_EQ(runs[i].Change, seen[i].Change);
    EXPECT_EQ(runs[i].InPlan, seen[i].InPlan);
    EXPECT_EQ(runs[i].OneOff, seen[i].OneOff);
  }
}

// Years out of order in the list still run in calendar order; the years
// after the plan follow as years not in it, each at the rate it will take
// (the rate now, or a year's kept rate through the year it is kept to), the
// last run open; a straight line is one rate by its product (28 % stored
// for a year the rate 20 % x 1,4 charges alike); the declining method by
// both; 0 % is a rate.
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
       {{2016, 2016, 20, TRateChangeKind::None}, {2017, 0, 10, TRateChangeKind::Lowered, false}}},
      {"lowered, counting from a year after the next", Line, 0.1, 1.0, {{2016, 0.2, 1, 2017}},
       {{2016, 2016, 20, TRateChangeKind::None}, {2017, 2017, 20, TRateChangeKind::None, false},
        {2018, 0, 10, TRateChangeKind::Lowered, false}}},
      {"lowered to 0 %, a rate", Line, 0.0, 1.0, {{2016, 0.2, 1}, {2017, 0.0, 1}},
       {{2016, 2016, 20, TRateChangeKind::None}, {2017, 2017, 0, TRateChangeKind::Lowered}}},
      {"raised back", Line, 0.2, 1.0, {{2016, 0.1, 1}, {2017, 0.2, 1}},
       {{2016, 2016, 10, TRateChangeKind::None}, {2017, 2017, 20, TRateChangeKind::RaisedBack}}},
      {"raised by a coefficient, then taken back", Line, 0.2, 1.0, {{2016, 0.2, 1}, {2017, 0.2, 1.4}, {2018, 0.2, 1}},
       {{2016, 2016, 20, TRateChangeKind::None}, {2017, 2017, 28, TRateChangeKind::CoefficientRaised},
        {2018, 2018, 20, TRateChangeKind::CoefficientTakenBack}}},
      {"a straight line charges by the product", Line, 0.2, 1.4, {{2016, 0.28, 1}, {2017, 0.2, 1.4}},
       {{2016, 2017, 28, TRateChangeKind::None}}},
      {"declining coefficient lowered, then raised", Declining, 0.2, 2.0, {{2016, 0.2, 2}, {2017, 0.2, 1.5}, {2018, 0.2, 2}},
       {{2016, 2016, 40, TRateChangeKind::None}, {2017, 2017, 30, TRateChangeKind::DecliningCoefficient},
        {2018, 2018, 40, TRateChangeKind::DecliningCoefficient}}},
      {"declining rate lowered", Declining, 0.1, 2.0, {{2016, 0.2, 2}, {2017, 0.1, 2}},
       {{2016, 2016, 40, TRateChangeKind::None}, {2017, 2017, 20, TRateChangeKind::Lowered}}},
      {"not known", Line, 0.1, 1.0, {{2016, 0, 0}, {2017, 0, 0}},
       {{2016, 2017, std::nullopt, TRateChangeKind::None}, {2018, 0, 10, TRateChangeKind::None, false}}},
      {"known after years not known", Line, 0.1, 1.0, {{2016, 0, 0}, {2017, 0.1, 1}},
       {{2016, 2016, std::nullopt, TRateChangeKind::None}, {2017, 2017, 10, TRateChangeKind::None}}},
      {"one-off", DepreciationMethod::OneOff, 0, 1.0, {{2016, 0, 0}}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectRuns(RateRunsOf(Asset(c.Method, c.Rate, c.Multiplier, c.Years)), c.Runs);
  }
}

// The laptop: 4 800,00 at 30 % from February 2017, 2017 and 2018 in the plan.
// Lowered to 20 % counting from 2019, then to 15 % from 2020, before either
// year is added: 2019 is named at 20 % and every later year at 15 %, each a
// lowering. Lowered from 2020 only: 2019, not in the plan, keeps 30 %. A
// year written off at once (the whole 80 000,00 in one month, the asset
// switched to the straight line since) is a run of its own, with no rate
// and nothing named for the years after it.
TEST_F(AssetYearRatesTest, TheYearsNotInThePlanThroughEveryChange)
{
  constexpr std::uint32_t Line = DepreciationMethod::StraightLine;
  const TRateSetting r30{0.3, 1}, r20{0.2, 1}, r15{0.15, 1};
  ExpectRuns(RateRunsOf(Asset(Line, 0.15, 1, {{2017, 0.3, 1}, {2018, 0.3, 1}}, {{2019, r30, r20}, {2020, r20, r15}})),
             {{2017, 2018, 30, TRateChangeKind::None},
              {2019, 2019, 20, TRateChangeKind::Lowered, false},
              {2020, 0, 15, TRateChangeKind::Lowered, false}});
  ExpectRuns(RateRunsOf(Asset(Line, 0.2, 1, {{2017, 0.3, 1}, {2018, 0.3, 1}}, {{2020, r30, r20}})),
             {{2017, 2018, 30, TRateChangeKind::None},
              {2019, 2019, 30, TRateChangeKind::None, false},
              {2020, 0, 20, TRateChangeKind::Lowered, false}});
  TFixedAsset& written = Asset(Line, 0.1, 1, {{2015, 0, 0}});
  TDepreciationYear& year = *written.Years->FindYear(2015);
  for (std::uint32_t m = 1; m <= 12; ++m)
    year.Months->FindMonth(m)->Amount = m == 9 ? Zl(8000000) : Currency();
  year.Months->FindMonth(9)->Booked = true;
  ExpectRuns(RateRunsOf(written), {{2015, 2015, std::nullopt, TRateChangeKind::None, true, true}});
}

// One rule names each change, a straight line by what it charges (the
// product of rate and multiplier), the declining method by its rate and
// coefficient each; and what the article says of the month it counts from.
TEST_F(AssetYearRatesTest, TheKindOfEachChangeAndFromWhenTheActCountsIt)
{
  constexpr std::uint32_t Line = DepreciationMethod::StraightLine;
  constexpr std::uint32_t Declining = DepreciationMethod::DecliningBalance;
  using K = TRateChangeKind;
  using C = TRateChangeCounts;
  struct TCase {
    std::uint32_t Method;
    TRateSetting Before, After;
    K Kind;
    C Counts;
  };
  const TCase cases[] = {
      {Line, {0.2, 1.0}, {0.1, 1.4}, K::Lowered, C::FromEntryOrNextTaxYear},  // 20 % to 14 %
      {Line, {0.2, 1.0}, {0.1, 1.0}, K::Lowered, C::FromEntryOrNextTaxYear},
      {Line, {0.2, 1.0}, {0.0, 1.0}, K::Lowered, C::FromEntryOrNextTaxYear},
      // A multiplier below 1,0 is no coefficient: the rate lowered.
      {Line, {0.2, 1.0}, {0.2, 0.8}, K::Lowered, C::FromEntryOrNextTaxYear},
      // A coefficient counts by the month or the tax year by its ground,
      // which the multiplier alone does not show (CoefficientMonthTest);
      // lowered to another coefficient, it is taken back in part.
      {Line, {0.2, 1.4}, {0.2, 1.0}, K::CoefficientTakenBack, C::GroundNotShown},
      {Line, {0.2, 1.4}, {0.2, 1.2}, K::CoefficientLowered, C::GroundNotShown},
      {Line, {0.2, 1.0}, {0.2, 1.4}, K::CoefficientRaised, C::GroundNotShown},
      {Line, {0.1, 1.0}, {0.2, 1.4}, K::CoefficientRaised, C::GroundNotShown},
      {Line, {0.1, 1.0}, {0.2, 1.0}, K::RaisedBack, C::NotSetByAct},
      {Line, {0.0, 1.0}, {0.2, 1.0}, K::RaisedBack, C::NotSetByAct},
      {Line, {0.2, 1.4}, {0.28, 1.0}, K::None, C::Nothing},
      {Line, {0.2, 1.0}, {0.20000001, 1.0}, K::None, C::Nothing},
      {Declining, {0.2, 2.0}, {0.2, 1.5}, K::DecliningCoefficient, C::NotSetByAct},
      {Declining, {0.2, 2.0}, {0.1, 2.0}, K::Lowered, C::FromEntryOrNextTaxYear},
      {Declining, {0.2, 2.0}, {0.4, 1.0}, K::DecliningCoefficient, C::NotSetByAct},
  };
  for (const TCase& c : cases) {
    TFixedAsset& asset = Asset(c.Method, c.After.Rate, c.After.Multiplier, {});
    SCOPED_TRACE(testing::Message() << c.Method << ": " << c.Before.Rate << " x " << c.Before.Multiplier << " -> "
                                    << c.After.Rate << " x " << c.After.Multiplier);
    EXPECT_EQ(RateChangeOf(asset, c.Before, c.After), c.Kind);
    EXPECT_EQ(RateChangeCountsOf(c.Kind), c.Counts);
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
