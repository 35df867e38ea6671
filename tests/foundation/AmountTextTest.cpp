// The strict reading of typed numbers shared by the number edits and the
// editable grid: every amount text either gives exactly one value or is
// refused, under Polish and decimal-point settings.
#include "foundation/AmountText.h"

#include "tests/foundation/CurrencyPrinter.h"
#include "tests/foundation/TestSettings.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using R = TNumberTextResult;

struct TAmountCase {
  const char* Name;
  const char16_t* Text;
  // The most decimals the field takes; -1 accepts any number and rounds to ten-thousandths.
  int Decimals;
  R Expected;
  std::int64_t Raw;  // the value in ten-thousandths when Valid
};

// Dots and commas used as grouping must split by exactly three digits, while a single blank may
// stand anywhere in the whole part: 1 23,45 is 123.45, but 1.23,45 is refused. Zeros past the
// limit do no harm, so 7,5000 passes with two decimals and 12,345 does not. With -1, halves go to
// the even neighbour: 0,00005 is half a unit and gives 0, while 0,00015 is one and a half and
// gives 2.
const TAmountCase PolishCases[] = {
    {"PolishGrouped", u"12 345,67", 2, R::Valid, 123456700},
    {"PolishPlain", u"12345,67", 2, R::Valid, 123456700},
    {"NoBreakSpaceGroups", u"1\u00A0234\u00A0567,89", 2, R::Valid, 12345678900},
    {"NarrowNoBreakSpace", u"12\u202F345,67", 2, R::Valid, 123456700},
    {"DotGrouped", u"12.345,67", 2, R::Valid, 123456700},
    {"DotGroupsOnly", u"1.234.567", 2, R::Valid, 12345670000},
    {"DotDecimal", u"12345.67", 2, R::Valid, 123456700},
    // Both marks: the last is the decimal one, the other groups by three.
    {"CommaGroupedDotDecimal", u"12,345.67", 2, R::Valid, 123456700},
    {"Negative", u"-1 234,50", 2, R::Valid, -12345000},
    {"BlanksAround", u"  12,5 ", 2, R::Valid, 125000},
    {"LeadingMark", u",5", 2, R::Valid, 5000},
    {"TrailingZerosBeyondGrosze", u"7,5000", 2, R::Valid, 75000},
    {"Empty", u"", 2, R::Valid, 0},
    {"Letters", u"abc", 2, R::Invalid, 0},
    {"Exponent", u"1e3", 2, R::Invalid, 0},
    {"CurrencySign", u"12 zł", 2, R::Invalid, 0},
    {"LoneMinus", u"-", 2, R::Invalid, 0},
    {"MinusInside", u"12-3", 2, R::Invalid, 0},
    {"TwoDecimalCommas", u"1,2,3", 2, R::Invalid, 0},
    {"CommaAfterDot", u"1.5,2.5", 2, R::Invalid, 0},
    {"LooseBlanks", u"1 23,45", 2, R::Valid, 1234500},
    {"ShortDotGroup", u"1.23,45", 2, R::Invalid, 0},
    {"LongFirstDotGroup", u"1234.567,00", 2, R::Invalid, 0},
    {"TwoBlanks", u"1  234", 2, R::Invalid, 0},
    {"GroupInFraction", u"1,234 5", 2, R::Invalid, 0},
    {"DotGroupNotThree", u"12.34,5", 2, R::Invalid, 0},
    {"MarkOnly", u",", 2, R::Invalid, 0},
    // Three decimals in a field of grosze: 12345 or 12,345? Never guessed.
    {"ThreeDecimalsComma", u"12,345", 2, R::TooManyDecimals, 0},
    {"ThreeDecimalsDot", u"12.345", 2, R::TooManyDecimals, 0},
    {"AnyDecimalsRounded", u"0,00005", -1, R::Valid, 0},
    {"AnyDecimalsRoundedUp", u"0,00015", -1, R::Valid, 2},
    {"AtTheLimit", u"9 999 999 999,99", 2, R::Valid, 99999999999900},
    {"PastTheLimit", u"10 000 000 000", 2, R::OutOfRange, 0},
    {"PastCurrency", u"99999999999999999999", 2, R::OutOfRange, 0},
};

class PolishAmountTextTest : public testing::TestWithParam<TAmountCase> {};

TEST_P(PolishAmountTextTest, ReadsOneValueOrRefuses)
{
  const TAmountCase& row = GetParam();
  // An odd starting value of -0.0001, so that a refused text which still wrote to the result is
  // caught.
  Currency value = Currency::FromRaw(-1);
  EXPECT_EQ(ReadAmountText(QString::fromUtf16(row.Text), row.Decimals, value, MaxTypedAmount, PolishSettings()),
            row.Expected);
  // The result is written only on Valid; after any refusal the caller keeps the value it had.
  EXPECT_EQ(value, row.Expected == R::Valid ? Currency::FromRaw(row.Raw) : Currency::FromRaw(-1));
}

INSTANTIATE_TEST_SUITE_P(Polish, PolishAmountTextTest, testing::ValuesIn(PolishCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Under decimal-point settings a comma before three digits is grouping, so 1,234 is 1234, whereas
// Polish settings refuse 12,345 as having too many decimals. The comma in 12,5 leaves a group of
// one digit and is refused. When both marks occur, the last is still the decimal one, so 12.345,67
// reads the same under either setting.
TEST(AmountTextTest, DecimalPointSettingsReadCommaAsGrouping)
{
  const TFormatSettings point = PointSettings();
  const struct {
    const char16_t* Text;
    R Expected;
    std::int64_t Raw;
  } rows[] = {
      {u"12,345.67", R::Valid, 123456700}, {u"12345.67", R::Valid, 123456700}, {u"12.345,67", R::Valid, 123456700},
      {u"12,5", R::Invalid, 0},             {u"1,234", R::Valid, 12340000},     {u"12.5.1", R::Invalid, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(QString::fromUtf16(row.Text).toStdString());
    Currency value;
    EXPECT_EQ(ReadAmountText(QString::fromUtf16(row.Text), 2, value, MaxTypedAmount, point), row.Expected);
    // Raw is just a filler in the refused rows.
    if (row.Expected == R::Valid) {
      EXPECT_EQ(value, Currency::FromRaw(row.Raw));
    }
  }
}

TEST(AmountTextTest, WholeNumbersRefuseDecimalsAndRespectTheirRange)
{
  const TFormatSettings polish = PolishSettings();
  std::int64_t value = -1;
  EXPECT_EQ(ReadIntegerText(QStringLiteral("1 234"), 0, 1000000, value, polish), R::Valid);
  EXPECT_EQ(value, 1234);
  EXPECT_EQ(ReadIntegerText(QStringLiteral("12,5"), 0, 1000000, value, polish), R::Invalid);
  // A well-formed number below the minimum is OutOfRange, not Invalid, so a caller can tell a bad
  // value from bad text.
  EXPECT_EQ(ReadIntegerText(QStringLiteral("-1"), 0, 1000000, value, polish), R::OutOfRange);
  // Twenty nines do not fit in std::int64_t, whose maximum is about 9.22e18; the reader must
  // report that and not wrap round to some accepted value.
  EXPECT_EQ(ReadIntegerText(QStringLiteral("99999999999999999999"), 0, 1000000, value, polish), R::OutOfRange);
  // Still the value of the first reading, as the three refusals left it alone.
  EXPECT_EQ(value, 1234);
  double real = 0;
  // The dot groups and the comma is decimal, as for amounts. The exponent form is refused below,
  // although general floating-point parsers take it.
  EXPECT_EQ(ReadFloatText(QStringLiteral("12.345,5"), real, polish), R::Valid);
  EXPECT_DOUBLE_EQ(real, 12345.5);
  EXPECT_EQ(ReadFloatText(QStringLiteral("1e3"), real, polish), R::Invalid);
}

TEST(AmountTextTest, TypedAmountsCannotOverflowASum)
{
  // Ninety thousand amounts at the limit still sum in range.
  Currency sum;
  // In ten-thousandths the limit is 99,999,999,999,900, and 90,000 times that is about 9.0e18,
  // just under the std::int64_t maximum of about 9.22e18. Raising MaxTypedAmount by even a few
  // percent would use up that margin.
  for (int i = 0; i < 90000; ++i) sum += MaxTypedAmount;
  // A sum that had wrapped round to a negative value would fail this comparison.
  EXPECT_GT(sum, MaxTypedAmount);
}

}  // namespace
