/*
 * Checks an amount held as a 64-bit integer of ten-thousandths, so that 12.34 is 123400. Three
 * rounding rules stand side by side and must not be confused: conversions from double or text and
 * products take ties to the even neighbour, rounding to fewer decimals takes a half away from
 * zero, and quotients are cut toward zero. Values that do not fit raise EConvertError when
 * converted and ECurrencyOverflow when calculated. Most expectations are given as held integers,
 * which keeps the rounding of doubles out of the comparison.
 */
#include "foundation/Currency.h"

#include "foundation/FormatSettings.h"
#include "tests/foundation/CurrencyPrinter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Builds an amount straight from its held integer: Raw(1) is 0.0001, the smallest step.
Currency Raw(std::int64_t raw) { return Currency::FromRaw(raw); }

struct TFromDoubleCase {
  const char* Name;
  double Value;
  std::int64_t Raw;
  // GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of
  // the struct.
  friend void PrintTo(const TFromDoubleCase& c, std::ostream* os) { *os << c.Name; }
};

// Scaled ties go to the even neighbour, unlike RoundToDecimals (0.12345 scales
// to exactly 1234.5).
const TFromDoubleCase FromDoubleCases[] = {
    {"Plain", 12.34, 123400},           {"Negative", -0.5, -5000},
    {"TieDown", 0.00005, 0},            {"TieUp", 0.00035, 4},
    {"NegativeTie", -0.00025, -2},      {"HeldTie", 0.12345, 1234},
    {"Zero", 0.0, 0},                   {"Large", 900000000000000.0, 9000000000000000000},
};

class CurrencyFromDoubleTest : public testing::TestWithParam<TFromDoubleCase> {};

// For example, 0.00035 scales to 3.5 and goes to 4, while -0.00025 scales to -2.5 and goes to -2.
TEST_P(CurrencyFromDoubleTest, ScalesAndRoundsTiesToEven) {
  EXPECT_EQ(Currency(GetParam().Value), Raw(GetParam().Raw));
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Money, CurrencyFromDoubleTest, testing::ValuesIn(FromDoubleCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CurrencyTest, OutOfRangeDoubleRaisesConversionError) {
  // Scaled by 10000 this is 1e19, beyond the 64-bit limit of about 9.22e18.
  EXPECT_THROW(Currency(1e15), EConvertError);
  EXPECT_THROW(Currency(-1e15), EConvertError);
  // NaN compares false with any bound, so a plain "greater than the maximum" check would let it
  // through.
  EXPECT_THROW(Currency(std::numeric_limits<double>::quiet_NaN()), EConvertError);
  EXPECT_THROW(Currency(std::numeric_limits<double>::infinity()), EConvertError);
  EXPECT_NO_THROW(Currency(-922337203685477.0));
}

TEST(CurrencyTest, SumsAreExactAndOverflowThrows) {
  // With doubles this sum is not equal to 0.3; here it is 1000 + 2000 = 3000.
  EXPECT_EQ(Currency(0.1) + Currency(0.2), Currency(0.3));
  EXPECT_EQ(Currency(1.0) - Currency(2.5), Currency(-1.5));
  const Currency max = Raw(std::numeric_limits<std::int64_t>::max());
  EXPECT_THROW(max + Raw(1), ECurrencyOverflow);
  EXPECT_THROW(Raw(std::numeric_limits<std::int64_t>::min()) - Raw(1), ECurrencyOverflow);
  // The lowest 64-bit integer has no positive counterpart, so even a change of sign can overflow.
  EXPECT_THROW(-Raw(std::numeric_limits<std::int64_t>::min()), ECurrencyOverflow);
}

TEST(CurrencyTest, ProductRoundsTiesToEvenIn128Bits) {
  EXPECT_EQ(Currency(100.0) * Currency(23.0), Currency(2300.0));
  // 0.0001 * 0.5 = 0.00005: a tie, to the even 0; 0.0003 * 0.5 to 0.0002.
  EXPECT_EQ(Raw(1) * Currency(0.5), Raw(0));
  EXPECT_EQ(Raw(3) * Currency(0.5), Raw(2));
  // The held integers give -3 * 5000 / 10000 = -1.5, a tie whose even neighbour is -2.
  EXPECT_EQ(Raw(-3) * Currency(0.5), Raw(-2));
  // Held integers whose product is far beyond 64 bits.
  EXPECT_EQ(Currency(500000000.0) * Currency(1000000.0), Currency(500000000000000.0));
  // The result, 5e15, is over the largest amount of about 9.22e14, although the 128-bit product
  // itself fits.
  EXPECT_THROW(Currency(500000000.0) * Currency(10000000.0), ECurrencyOverflow);
}

// Rounding to fewer decimals is exact on the held integer, a half away from
// zero on either side, rounded once: a double holds 19.205 as 19.2049...
// and 1 150.00 x 0.0167 taken to four decimals first would round 0.00495
// to 0.0050 and then up.
TEST(CurrencyTest, RoundingIsExactAndHalfAwayFromZero) {
  struct Row {
    const char* Name;
    // Numerator and Denominator are plain integers, not amounts: a rate of 0.0167 is given as 167
    // over Currency::Scale.
    std::int64_t Amount, Numerator, Denominator;
    unsigned Decimals;
    std::int64_t Raw;
  };
  const Row rows[] = {
      {"HalfGroszUp", 192050, 1, 1, 2, 192100},
      {"HalfGroszNegative", -192050, 1, 1, 2, -192100},
      {"JustBelowHalf", 192049, 1, 1, 2, 192000},
      {"JustBelowHalfNegative", -192049, 1, 1, 2, -192000},
      {"HalfZlotyUp", 5000, 1, 1, 0, 10000},
      {"HalfZlotyNegative", -25000, 1, 1, 0, -30000},
      {"BelowHalfZloty", 24999, 1, 1, 0, 20000},
      {"FourDecimalsKept", 12345, 1, 1, 4, 12345},
      {"MoreDecimalsKeepFour", 12345, 1, 1, 9, 12345},
      // 1 150.00 x 0.0167 = 19.205.
      {"ProductOnHalf", 11500000, 167, Currency::Scale, 2, 192100},
      // 4.95 x 0.001 = 0.00495: below half a grosz.
      {"ProductBelowHalf", 49500, 10, Currency::Scale, 2, 0},
      // 2.50 x 23 / 100 = 0.575.
      {"VatOnHalf", 25000, 230000, 100 * Currency::Scale, 2, 5800},
      {"NegativeDenominator", 11500000, 167, -Currency::Scale, 2, -192100},
      // 10.00 x 1 / 3 = 3.3333...; 20.00 x 1 / 3 = 6.6666...
      {"ThirdDown", 100000, 1, 3, 2, 33300},
      {"ThirdUp", 200000, 1, 3, 2, 66700},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(Currency::MulDivRounded(Raw(row.Amount), row.Numerator, row.Denominator, row.Decimals), Raw(row.Raw));
    // A factor of 1/1 is plain rounding, so these rows also hold Rounded to the same results as
    // MulDivRounded.
    if (row.Numerator == 1 && row.Denominator == 1) {
      EXPECT_EQ(Raw(row.Amount).Rounded(row.Decimals), Raw(row.Raw));
    }
  }
  // The product of two of the largest held integers fits the 128 bits.
  constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(Currency::MulDivRounded(Raw(most), most, most, 4), Raw(most));
  EXPECT_EQ(Raw(most).Rounded(4), Raw(most));
  // The held integer ends in 5807; two decimals keep 5800, which is 7 less.
  EXPECT_EQ(Raw(most).Rounded(2), Raw(most - 7));
  EXPECT_THROW(Raw(most).Rounded(0), ECurrencyOverflow);  // ...477.5807 rounds up past the end
  EXPECT_THROW(Currency::MulDivRounded(Raw(most), 2, 1, 4), ECurrencyOverflow);
  EXPECT_THROW(Currency::MulDivRounded(Raw(1), 1, 0, 2), EDivByZero);
}

TEST(CurrencyTest, QuotientTruncatesTowardZero) {
  // Rows whose fifth decimal tells truncation from rounding (2/3 would round
  // to 0.6667) and truncation toward zero from flooring (-2/3 would floor to
  // -0.6667), with either sign on either side.
  struct Row {
    double dividend, divisor;
    std::int64_t raw;
  };
  // In the row 0.0005 / 3, the held result is 5 * 10000 / 30000 = 1.66..., cut to 1.
  for (const Row& row : {Row{2.0, 3.0, 6666}, Row{-2.0, 3.0, -6666}, Row{2.0, -3.0, -6666}, Row{-2.0, -3.0, 6666},
                         Row{0.0005, 3.0, 1}, Row{-0.0005, 3.0, -1}, Row{37200.0, 365.0, 1019178},
                         Row{-37200.0, 365.0, -1019178}}) {
    EXPECT_EQ((Currency(row.dividend) / Currency(row.divisor)).Raw(), row.raw) << row.dividend << " / " << row.divisor;
  }
  // The dividend is held as 8e18 and must be scaled by 10000 before dividing, which needs more
  // than 64 bits although the result fits.
  EXPECT_EQ(Currency(800000000000000.0) / Currency(2.0), Currency(400000000000000.0));
  EXPECT_THROW(Currency(1.0) / Currency(), EDivByZero);
  // Gives 1.8e15, about twice the largest amount: dividing by less than one can overflow too.
  EXPECT_THROW(Currency(900000000000000.0) / Currency(0.5), ECurrencyOverflow);
}

TEST(CurrencyTest, ComparesAndConvertsBack) {
  EXPECT_LT(Currency(-1.0), Currency(0.5));
  EXPECT_TRUE(Currency().IsZero());
  EXPECT_DOUBLE_EQ(Currency(12.34).ToDouble(), 12.34);
  EXPECT_EQ(Currency(12.34).Raw(), 123400);
}

struct TTextCase {
  const char* Name;
  const char16_t* Text;
  std::int64_t Raw;
};

// Blanks around the number, a missing whole part, a bare trailing separator and an exponent are
// all accepted. Digits past the fourth decimal round to even, so 0,00015 scales to 1.5 and gives
// 2. Max and Min are the exact ends of the range, which a detour through double could not hold.
const TTextCase PolishTextCases[] = {
    {"Plain", u"12,34", 123400},          {"Blanks", u"  -0,5 ", -5000},
    {"NoWhole", u",5", 5000},             {"TrailingSeparator", u"7,", 70000},
    {"Plus", u"+3", 30000},               {"TieToEven", u"0,00005", 0},
    {"TieUp", u"0,00015", 2},             {"Exponent", u"1,5e3", 15000000},
    {"NegativeExponent", u"15E-1", 15000}, {"Max", u"922337203685477,5807", std::numeric_limits<std::int64_t>::max()},
    {"Min", u"-922337203685477,5808", std::numeric_limits<std::int64_t>::min()},
    {"LeadingZeros", u"000012,3400000", 123400},
};

TEST(CurrencyTest, ReadsStrictTextWithInjectedSettings) {
  TFormatSettings polish;
  polish.DecimalSeparator = u',';
  polish.ThousandSeparator = QChar(0xA0);
  // The constructor used below is given only the text, so it takes its separators from the
  // settings put in force here.
  TScopedFormatSettings scope(polish);
  for (const auto& row : PolishTextCases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(Currency(QString::fromUtf16(row.Text)), Raw(row.Raw));
  }
}

TEST(CurrencyTest, InvalidOrOutOfRangeTextRaisesConversionError) {
  TFormatSettings polish;
  polish.DecimalSeparator = u',';
  // A point is refused because the separator is a comma, and a blank between digits is refused
  // too. The text 922337203685477,5808 is one step past the maximum; only with a minus sign does
  // it fit.
  for (const char16_t* text : {u"", u"-", u",", u"12.34", u"1 234", u"1,2,3", u"abc", u"1e", u"--1",
                               u"922337203685477,5808", u"1e20"}) {
    SCOPED_TRACE(QString::fromUtf16(text).toStdString());
    // Starts from a value other than zero, so the check below would notice a failed TryParse that
    // had cleared or partly written it.
    Currency value(1.0);
    EXPECT_FALSE(Currency::TryParse(QString::fromUtf16(text), polish, value));
    EXPECT_EQ(value, Currency(1.0));
    EXPECT_THROW(Currency(QString::fromUtf16(text), polish), EConvertError);
  }
}

}  // namespace
