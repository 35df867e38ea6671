/*
 * Exercises lenient number reading: text with grouping, currency words or stray characters becomes
 * a double, a Currency or an integer, and text without a usable number gives 0. The readers use
 * the current format settings unless settings are passed, so the tests install theirs through
 * TScopedFormatSettings before calling. One shared helper sends a table through both the float and
 * the currency reader, which ties the two to the same results. Further tests cover the forms that
 * report failure, the rounding forms, 64-bit and 32-bit integers, and the character filters.
 */
#include "foundation/NumberParsing.h"

#include "tests/foundation/CurrencyPrinter.h"
#include "tests/foundation/TestSettings.h"

#include <gtest/gtest.h>

namespace {

QString T(const char* text) { return QString::fromUtf8(text); }

struct TLenientCase {
  const char* Text;
  double Expected;
};

// The settings stay installed until the helper returns, because both readers are called without
// settings of their own. Comparison is exact, and the currency expectation is built from the same
// double, so a row must have at most four decimals to be meaningful for both.
void ExpectFloats(const TFormatSettings& settings, std::initializer_list<TLenientCase> rows) {
  TScopedFormatSettings scope(settings);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(SafeStrToFloat(T(row.Text)), row.Expected);
    EXPECT_EQ(SafeStrToCurr(T(row.Text)), Currency(row.Expected));
  }
}

TEST(NumberParsingTest, PolishSettingsReadGroupedAmountsAndAPointAsDecimal) {
  ExpectFloats(PolishSettings(), {
                                     {"1 234,56 PLN", 1234.56},
                                     {"1\u00a0234,56", 1234.56},
                                     {"12.50", 12.50},  // a point typed on a comma locale
                                     {"12.5", 12.5},
                                     {"-7", -7},
                                     {"23%", 23},
                                     {",5", 0.5},
                                     {"abc", 0},
                                     {"", 0},
                                     {"-", 0},
                                     {"--5", 0},
                                     {"5-", 0},
                                     {",", 0},
                                     {"1.234,56", 0},  // two decimal separators: no number
                                 });
}

TEST(NumberParsingTest, PolishSettingsWithABlankGroupSeparator) {
  TFormatSettings blank = PolishSettings();
  blank.ThousandSeparator = u' ';
  ExpectFloats(blank, {{"1 234,56", 1234.56}, {"12.50", 12.5}, {"1\u00a0234", 1234}});
}

// The comma is the group sign here and is dropped wherever it stands, without checking for groups
// of three: "12,5" gives 125, not 12.5.
TEST(NumberParsingTest, PointSettingsDropCommas) {
  ExpectFloats(PointSettings(), {{"1,234.56", 1234.56}, {"12,5", 125}, {"12.5", 12.5}, {"$ -0.25", -0.25}});
}

// Settings passed in are the ones read, whatever the current ones are.
TEST(NumberParsingTest, GivenSettingsOverrideTheCurrentOnes) {
  TScopedFormatSettings current(PointSettings());
  const TFormatSettings polish = PolishSettings();
  EXPECT_EQ(SafeStrToFloat(T("1 234,56"), polish), 1234.56);
  EXPECT_EQ(SafeStrToCurr(T("1 234,56"), polish), Currency(1234.56));
  EXPECT_EQ(SafeStrToCurrRounded(T("0,125"), 2, polish), Currency(0.13));
  EXPECT_EQ(CountFractionDigits("12,345", polish), 3);
  // The blank and the letters go, while the comma stays because it is the decimal separator of the
  // settings passed in, not of the current ones.
  EXPECT_EQ(FilterNumberChars(T("1 234,5 zł"), polish), QByteArray("1234,5"));
  // Without them, the current point settings drop the comma.
  EXPECT_EQ(SafeStrToFloat(T("1 234,56")), 123456);
}

// A point counts as a decimal sign on a comma locale only while it is not the group separator.
// Here it is, so "12.5" gives 125 where the plain Polish settings give 12.5.
TEST(NumberParsingTest, CommaLocaleGroupingWithAPointKeepsDroppingIt) {
  TFormatSettings german = PolishSettings();
  german.ThousandSeparator = u'.';
  ExpectFloats(german, {{"1.234,56", 1234.56}, {"12.5", 125}});
}

TEST(NumberParsingTest, TryFormsTellNoNumberFromZero) {
  TScopedFormatSettings scope(PolishSettings());
  // Starts at a value that is not 0, so the later check proves that "0,00" was really stored and
  // not just left alone.
  double value = 9;
  EXPECT_TRUE(TrySafeStrToFloat(T("0,00"), value));
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(TrySafeStrToFloat(T("abc"), value));
  Currency amount(9.0);
  // Two decimal separators make the text no number, so the result is false and not 1.2 or 123.
  EXPECT_FALSE(TrySafeStrToCurr(T("1,2,3"), amount));
  EXPECT_TRUE(TrySafeStrToCurr(T("1 234,5"), amount));
  EXPECT_EQ(amount, Currency(1234.5));
}

TEST(NumberParsingTest, CurrencyReadsExactlyAndAbsorbsOverflow) {
  TScopedFormatSettings scope(PointSettings());
  // Currency counts ten-thousandths in a signed 64-bit value. This amount times 10000 is
  // 9223372036854775807, the largest such value, and a double on the way would lose its last
  // digits.
  EXPECT_EQ(SafeStrToCurr(T("922337203685477.5807")), Currency::FromRaw(9223372036854775807));
  // Times 10000 this is about 1e22, beyond 64 bits, and the reader answers 0 instead of throwing
  // or wrapping.
  EXPECT_EQ(SafeStrToCurr(T("999999999999999999")), Currency());
  EXPECT_EQ(SafeStrToCurr(T("0.00005")), Currency());  // a tie below the last decimal: to even
  // 0.00015 is 1.5 ten-thousandths, a tie between 1 and 2, and the even one is 2. In the line
  // before, 0.5 lies between 0 and 1 and goes to 0.
  EXPECT_EQ(SafeStrToCurr(T("0.00015")), Currency::FromRaw(2));
  EXPECT_EQ(SafeStrToFloat(T("99999999999999999999999")), 1e23);
}

TEST(NumberParsingTest, RoundedFormsRoundHalfAwayFromZero) {
  TScopedFormatSettings scope(PolishSettings());
  // In doubles 2.675 times 100 comes out as 267.5 and rounds up to 268, but 1.005 times 100 comes
  // out just below 100.5, which is why the row further down expects 1.00 and not 1.01.
  EXPECT_EQ(SafeStrToFloatRounded(T("2,675"), 2), 2.68);
  EXPECT_EQ(SafeStrToFloatRounded(T("-0,125"), 2), -0.13);
  EXPECT_EQ(SafeStrToFloatRounded(T("1,005"), 2), 1.00);
  // Currency holds 12.345 exactly as 123450 ten-thousandths, so the tie is a true one and goes
  // away from zero to 12.35.
  EXPECT_EQ(SafeStrToCurrRounded(T("12,345"), 2), Currency(12.35));
  EXPECT_EQ(SafeStrToCurrRounded(T("-12,5"), 0), Currency(-13.0));
  EXPECT_EQ(SafeStrToCurrRounded(T("abc"), 2), Currency());
  // A negative count or one beyond what a double can show leaves the value.
  EXPECT_EQ(SafeStrToFloatRounded(T("1,23456"), -1), 1.23456);
  // Ten to the power of 400 is past the range of a double, which ends near 1.8e308, so such a
  // count cannot be used as a scale.
  EXPECT_EQ(SafeStrToCurrRounded(T("1,2345"), 400), Currency(1.2345));
  EXPECT_EQ(SafeStrToCurrRounded(T("922337203685477,5807"), 2), Currency::FromRaw(9223372036854775807));
}

// Digits are joined and all else is dropped, so "12.5" gives 125. A minus counts only before the
// first digit: "a-5" is -5 but "5-3" is 53. Both ends of the 64-bit range are read, and one step
// past the top gives 0.
TEST(NumberParsingTest, IntegersKeepOnlyALeadingMinus) {
  const struct {
    const char* Text;
    std::int64_t Expected;
  } rows[] = {
      {"12.5", 125},
      {"a-5", -5},
      {"5-3", 53},
      {"-", 0},
      {"", 0},
      {"99999999999999999999", 0},
      {"9223372036854775807", 9223372036854775807},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", 0},
      {"1 000 000", 1000000},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(SafeStrToInt64(T(row.Text)), row.Expected);
  }
  // The 32-bit form keeps the low 32 bits of the 64-bit result instead of answering 0: 4294967297
  // is 2^32 + 1, which leaves 1, and 2147483648 is 2^31, which wraps to the lowest value.
  EXPECT_EQ(SafeStrToInt(T("4294967297")), 1);
  EXPECT_EQ(SafeStrToInt(T("2147483648")), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(SafeStrToInt(T("-17")), -17);
}

TEST(NumberParsingTest, FiltersKeepNumberCharacters) {
  TScopedFormatSettings scope(PolishSettings());
  EXPECT_EQ(FilterNumberChars(T("1 234,56 zł")), QByteArray("1234,56"));
  // The filter also rewrites a point typed as decimal sign to the regional comma, so its output
  // always carries the separator of the settings.
  EXPECT_EQ(FilterNumberChars(T("12.5%")), QByteArray("12,5"));
  // The first minus is kept although a letter precedes it, since no digit has come yet; the second
  // follows a digit and is dropped.
  EXPECT_EQ(FilterIntegerChars(T("x-1-2")), QByteArray("-12"));
  EXPECT_EQ(FilterIntegerChars(T("1-2")), QByteArray("12"));
}

TEST(NumberParsingTest, CountFractionDigitsAfterTheRegionalSeparator) {
  {
    // The inner block ends this scope before the point settings below are installed.
    TScopedFormatSettings scope(PolishSettings());
    EXPECT_EQ(CountFractionDigits("12,345"), 3);
    // Only digits after the separator count, so the blank and the letters that follow add nothing.
    EXPECT_EQ(CountFractionDigits("1 234,5 PLN"), 1);
    EXPECT_EQ(CountFractionDigits("12"), 0);
    EXPECT_EQ(CountFractionDigits("12.25"), 2);
  }
  TScopedFormatSettings scope(PointSettings());
  // The comma is a group sign under point settings, so the text is the whole number 12345 and has
  // no fraction.
  EXPECT_EQ(CountFractionDigits("12,345"), 0);
  EXPECT_EQ(CountFractionDigits("12.345"), 3);
}

}  // namespace
