/*
 * Checks rounding to a number of decimals, the absolute value, the maximum of a list and the count
 * of decimal places, with exact comparison of doubles throughout.
 */
#include "foundation/Rounding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TRoundCase {
  const char* Name;
  double X;
  unsigned N;
  double Expected;
  // Lets the test framework print the row's name instead of its raw bytes when a case fails.
  friend void PrintTo(const TRoundCase& c, std::ostream* os) { *os << c.Name; }
};

// Ties go away from zero, judged on the scaled double: 2.675 times 100 comes out as 267.5 and
// gives 2.68, while 1.005 times 100 falls just below 100.5 and gives 1.00.
const TRoundCase RoundCases[] = {
    {"HalfAwayFromZero", 0.125, 2, 0.13}, {"NegativeHalf", -0.125, 2, -0.13}, {"HeldDoubleAbove", 2.675, 2, 2.68},
    {"HeldDoubleBelow", 1.005, 2, 1.00},  {"WholeUnits", 2.5, 0, 3.0},        {"NegativeWholeUnits", -2.5, 0, -3.0},
    {"ThreeDecimals", 1.2345, 3, 1.235},  {"Zero", 0.0, 2, 0.0},              {"AlreadyRound", 12.34, 2, 12.34},
    // floor(s + 0.5) held as a double: the sum of the largest double below a
    // half and 0.5 is 1.0, so the formula gives 1 where std::round gives 0.
    {"LiteralFormulaJustBelowHalf", 0.49999999999999994, 0, 1.0},
    {"LiteralFormulaJustBelowNegativeHalf", -0.49999999999999994, 0, -1.0},
};

class RoundToDecimalsTest : public testing::TestWithParam<TRoundCase> {};

TEST_P(RoundToDecimalsTest, MatchesTable) {
  EXPECT_EQ(RoundToDecimals(GetParam().X, GetParam().N), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Money, RoundToDecimalsTest, testing::ValuesIn(RoundCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RoundingTest, AbsAndMax) {
  EXPECT_EQ(AbsValue(-2.5), 2.5);
  EXPECT_EQ(MaxValue({1.0, 7.5, -3.0}), 7.5);
  // The search cannot start from 0, or a list of negatives would give 0 here; only an empty list
  // does.
  EXPECT_EQ(MaxValue({-4.0, -2.0}), -2.0);
  EXPECT_EQ(MaxValue({}), 0.0);
}

// At most six places are looked at: 0.1234567 gives 6, and 0.0000004 shows nothing within them and
// counts as whole. Callers must allow for -1, since 0 is not the answer for a whole number.
TEST(RoundingTest, DecimalPlacesOfWholeNumbersIsMinusOne) {
  const struct {
    double X;
    int Expected;
  } rows[] = {{1.25, 2}, {2.0, -1}, {3.0, -1}, {0.0, -1}, {-1.5, 1}, {0.1234567, 6}, {0.0000004, -1}, {100.5, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.X);
    EXPECT_EQ(GetDecimalPlaces(row.X), row.Expected);
  }
}

}  // namespace
