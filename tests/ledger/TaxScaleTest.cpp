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
    // The advances of October to December 2019: 17 % less 525.12; above
    // the threshold 14,539.76 plus 32 % of the excess, not reduced.
    {"September2019", 10000.00, 2019, 9, true, 1243.98},
    {"October2019", 10000.00, 2019, 10, true, 1174.88},
    {"ThresholdFromOctober2019", 85528.00, 2019, 12, false, 14539.76},
    {"ThresholdFromOctober2019Reduced", 85528.00, 2019, 12, true, 14014.64},
    {"UpperBracketFromOctober2019", 100000.00, 2019, 12, true, 19170.80},  // + 32 % x 14,472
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

// The year's return on the scale, art. 27 ust. 1 as in force for each
// year's income. By hand: basis, the reducing amount, tax.
struct TReturnCase {
  const char* Name;
  double Basis;
  unsigned Year;
  double Reducing, Tax;
};

const TReturnCase ReturnCases[] = {
    // 2014-2016: 556.02 flat, above the threshold too (14,839.02 + 32 %).
    {"Flat2014", 10000, 2014, 556.02, 1243.98},        // 1,800.00 - 556.02
    {"FlatAtThreshold2016", 85528, 2016, 556.02, 14839.02},
    {"FlatAbove2016", 127000, 2016, 556.02, 28110.06},  // 14,839.02 + 32 % x 41,472
    // 2017: 1,188 up to 6,600, falling to 556.02 at 11,000; 556.02 up to
    // 85,528, falling to 0 at 127,000.
    {"Highest2017", 6600, 2017, 1188, 0},                // 1,188.00 - 1,188.00
    {"FallingFrom2017", 6601, 2017, 1187.86, 0.32},     // 631.98 x 1 / 4,400 = 0.14
    {"Falling2017", 10000, 2017, 699.65, 1100.35},      // 631.98 x 3,400 / 4,400 = 488.35
    {"Middle2017", 11000, 2017, 556.02, 1423.98},
    {"AtThreshold2017", 85528, 2017, 556.02, 14839.02},
    {"GroszAboveThreshold2017", 85529, 2017, 556.01, 14839.35},  // 556.02 x 1 / 41,472 = 0.01
    {"Upper2017", 100000, 2017, 361.99, 19664.09},      // 556.02 x 14,472 / 41,472 = 194.03
    {"None2017", 127000, 2017, 0, 28666.08},             // 15,395.04 + 13,271.04
    // 2018: 1,440 up to 8,000, falling to 556.02 at 13,000; then as 2017.
    {"Highest2018", 5000, 2018, 1440, 0},                // 900.00 < 1,440.00
    {"AtHighest2018", 8000, 2018, 1440, 0},
    {"Falling2018", 10000, 2018, 1086.41, 713.59},      // 883.98 x 2,000 / 5,000 = 353.59
    {"FallingNear2018", 12000, 2018, 732.82, 1427.18},  // 883.98 x 4,000 / 5,000 = 707.18
    {"Middle2018", 13000, 2018, 556.02, 1783.98},
    {"Upper2018", 100000, 2018, 361.99, 19664.09},
    // 2019's income: 17.75 %, 1,420 up to 8,000 falling to 548.30 at 13,000;
    // 548.30 up to 85,528 falling to 0 at 127,000; above: 15,181.22 + 32 %.
    {"Highest2019", 5000, 2019, 1420, 0},                // 887.50 < 1,420.00
    {"Falling2019", 10000, 2019, 1071.32, 703.68},      // 871.70 x 2,000 / 5,000 = 348.68
    {"FallingNear2019", 12000, 2019, 722.64, 1407.36},  // 871.70 x 4,000 / 5,000 = 697.36
    {"Middle2019", 13000, 2019, 548.30, 1759.20},        // 2,307.50 - 548.30
    {"AtThreshold2019", 85528, 2019, 548.30, 14632.92},
    {"Upper2019", 100000, 2019, 356.97, 19455.29},      // 548.30 x 14,472 / 41,472 = 191.33
    {"None2019", 127001, 2019, 0, 28452.58},
    {"ZeroBasis", 0, 2019, 1420, 0},
};

class YearReturnScaleTaxTest : public testing::TestWithParam<TReturnCase> {};

TEST_P(YearReturnScaleTaxTest, MatchesTable) {
  const TReturnCase& row = GetParam();
  EXPECT_EQ(YearReturnReducingAmount(Currency(row.Basis), row.Year), Currency(row.Reducing));
  EXPECT_EQ(YearReturnScaleTax(Currency(row.Basis), row.Year, true), Currency(row.Tax));
}

INSTANTIATE_TEST_SUITE_P(Ledger, YearReturnScaleTaxTest, testing::ValuesIn(ReturnCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Without the reducing amount (left to another income) the return is the
// rates alone; the advances' scale of December 2019 gives another tax.
TEST(YearReturnScaleTaxTest, WithoutTheReducingAmountAndAgainstTheAdvances) {
  EXPECT_EQ(YearReturnScaleTax(Currency(10000.00), 2018, false), Currency(1800.00));
  EXPECT_EQ(YearReturnScaleTax(Currency(100000.00), 2019, false), Currency(19812.26));
  EXPECT_EQ(ProgressiveScaleTax(Currency(12000.00), 2019, 12, true), Currency(1514.88));  // 2,040.00 - 525.12
  EXPECT_EQ(YearReturnScaleTax(Currency(12000.00), 2019, true), Currency(1407.36));
}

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
