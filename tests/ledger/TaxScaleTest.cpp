#include "ledger/TaxScale.h"

#include "tests/foundation/CurrencyPrinter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Zkdataspace;

struct TScaleCase {
  const char* Name;
  double Basis;
  unsigned Year, Month;
  bool Apply;
  double Tax;
};

const TScaleCase ScaleCases[] = {
    // The threshold belongs to the lower bracket; one grosz above it adds
    // 0.0032, which rounds away.
    // Until 2016 a basis above it is reduced too; from 2017 it is not.
    {"AtThresholdReduced", 85528.00, 2018, 5, true, 14839.02},
    {"GroszAboveThresholdNotReducedFrom2017", 85528.01, 2018, 5, true, 15395.04},
    {"GroszAboveThresholdReducedIn2016", 85528.01, 2016, 5, true, 14839.02},
    {"AtThresholdNotReduced", 85528.00, 2018, 5, false, 15395.04},
    {"ZlotyAboveThreshold", 85529.00, 2018, 5, false, 15395.36},
    // The 2016 and the 2017-2018 scales give the same tax.
    {"UpperBracket2016", 100000.00, 2016, 1, false, 20026.08},
    {"UpperBracket2016Reduced", 100000.00, 2016, 12, true, 19470.06},
    {"UpperBracket2018", 100000.00, 2018, 1, false, 20026.08},
    {"UpperBracket2018ReducingApplied", 100000.00, 2018, 1, true, 20026.08},
    // The rates change with October 2019.
    {"September2019", 10000.00, 2019, 9, true, 1243.98},
    {"October2019", 10000.00, 2019, 10, true, 1226.70},
    {"From2020", 10000.00, 2020, 1, false, 1775.00},
    {"ThresholdFromOctober2019", 85528.00, 2019, 12, false, 15181.22},
    {"UpperBracketFromOctober2019", 100000.00, 2019, 12, true, 19812.26},
    // 58 970 x 17.75 % = 10 467.175: half a grosz up (a double holds it as
    // 10 467.17499...); less 548.30 reduced.
    {"HalfAGroszFromOctober2019", 58970.00, 2019, 12, false, 10467.18},
    {"HalfAGroszFromOctober2019Reduced", 58970.00, 2019, 12, true, 9918.88},
    // The reducing amount never makes the tax negative.
    {"ReducedBelowZero", 3000.00, 2018, 3, true, 0},
    {"ReducedToZeroFromOctober2019", 3000.00, 2019, 11, true, 0},
    {"ZeroBasis", 0, 2018, 3, false, 0},
    {"NegativeBasis", -1000.00, 2020, 6, false, 0},
};

class ProgressiveScaleTaxTest : public testing::TestWithParam<TScaleCase> {};

TEST_P(ProgressiveScaleTaxTest, MatchesTable) {
  const TScaleCase& row = GetParam();
  EXPECT_EQ(ProgressiveScaleTax(Currency(row.Basis), row.Year, row.Month, row.Apply), Currency(row.Tax));
}

INSTANTIATE_TEST_SUITE_P(Ledger, ProgressiveScaleTaxTest, testing::ValuesIn(ScaleCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FlatRateTaxTest, NineteenPercentRoundedHalfAwayFromZero) {
  EXPECT_EQ(FlatRateTax(Currency(1000.00)), Currency(190.00));
  EXPECT_EQ(FlatRateTax(Currency(0.05)), Currency(0.01));  // 0.0095
  EXPECT_EQ(FlatRateTax(Currency(0.02)), Currency(0.00));  // 0.0038
  EXPECT_EQ(FlatRateTax(Currency()), Currency());
  EXPECT_EQ(FlatRateTax(Currency(-5.00)), Currency());
}

TEST(FlatRateTaxTest, LargeBasisIsExact) {
  // 19 % of 50 billion złoty needs more than 64 bits in the product.
  EXPECT_EQ(FlatRateTax(Currency(50000000000.00)), Currency(9500000000.00));
}

// The exact product rounded once to the grosz, a half away from zero.
TEST(RoundedProductTest, ExactProductRoundedOnceHalfAwayFromZero) {
  struct TCase {
    double A, B, Product;
  };
  const TCase cases[] = {
      {100.01, 0.3, 30.00},    // 30.003
      {0.01, 0.32, 0},         // 0.0032
      {-0.05, 0.19, -0.01},    // -0.0095
      {1150.00, 0.0167, 19.21},  // 19.205, held by a double as 19.20499...
      {-1150.00, 0.0167, -19.21},
      {1.50, 0.19, 0.29},      // 0.285
      {4.95, 0.001, 0},        // 0.00495: four decimals first would make it 0.0050
      {1.38, 0.1775, 0.24},    // 0.24495: four decimals first would make it 0.2450
  };
  for (const TCase& row : cases) {
    EXPECT_EQ(RoundedProduct(Currency(row.A), Currency(row.B)), Currency(row.Product)) << row.A << " x " << row.B;
  }
}

}  // namespace
