/*
 * Checks a variant value through tables and short direct tests: what each kind of content gives
 * when read as another type, which kind every way of storing leaves behind, and how two values
 * compare. The fixture installs one set of format settings before each test body, and the expected
 * texts with a decimal comma or a date depend on it. Small builders make the table values, and a
 * loop runs the same checks on each row under the row's name. The comparison tests build on the
 * conversions, because the right operand is first converted to the left operand's kind.
 */
#include "foundation/MultiVar.h"

#include "foundation/FormatSettings.h"
#include "tests/foundation/CurrencyPrinter.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Decimal comma, thousands grouped with a space, Polish date and time.
TFormatSettings CommaSettings()
{
  TFormatSettings settings;
  settings.DecimalSeparator = u',';
  settings.ThousandSeparator = u' ';
  settings.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
  settings.LongTimeFormat = QStringLiteral("hh:nn:ss");
  return settings;
}

class MultiVarTest : public testing::Test {
protected:
  // A member rather than a local, so the settings are in place before the test body starts and
  // stay until it ends. gtest builds a new fixture for each test.
  TScopedFormatSettings FSettings{CommaSettings()};
};

// The parameter has a fixed width and the setter is named, so the kind does not depend on which
// constructor a literal's type would select.
TMultiVar Signed(std::int64_t value) { TMultiVar v; v.SetInt64(value); return v; }
TMultiVar Unsigned(std::uint64_t value) { TMultiVar v; v.SetUInt64(value); return v; }
TMultiVar Boolean(bool value) { TMultiVar v; v.SetBoolean(value); return v; }
// The raw count is in ten-thousandths: 12345000 stands for 1234.5.
TMultiVar Money(std::int64_t raw) { return TMultiVar(Currency::FromRaw(raw)); }
TMultiVar Text(const char16_t* text) { return TMultiVar(QString::fromUtf16(text)); }

// One value and the result expected from each reading of it.
struct TConversionRow {
  const char* Name;
  TMultiVar Value;
  std::int64_t Int64;
  std::uint64_t UInt64;
  long double Float;
  const char16_t* String;
  bool Boolean;
  std::optional<std::int64_t> CurrencyRaw;  // none: the conversion raises
  TDateTime DateTime;
};

TEST_F(MultiVarTest, ConversionTable)
{
  const TDateTime lastDay = EncodeDate(2019, 12, 31);
  const TDateTime quarterPastTen = EncodeDateTime(2019, 12, 31, 10, 15, 0, 0);
  // Negative numbers wrap when read as unsigned: -5 becomes 2^64 - 5, which is max - 4.
  const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  // Fractions are cut toward zero for integers, so -2.7 gives -2, but the boolean looks at the
  // whole value: -0.5 reads as 0 and still as true. Text read as an integer skips what is not a
  // digit, so "2,5" gives 25 while the number parser gives 2.5. As a date, text counts only in
  // year-month-day form; other text gives 0. For money, 43830 days and 10:15 are 43830.42708...,
  // rounded to the raw value 438304271.
  const TConversionRow rows[] = {
    {"Empty", TMultiVar(), 0, 0, 0, u"", false, 0, 0},
    {"Signed", Signed(-5), -5, max - 4, -5, u"-5", true, -50000, -5},
    {"SignedFromInt", TMultiVar(42), 42, 42, 42, u"42", true, 420000, 42},
    {"Unsigned", TMultiVar(7u), 7, 7, 7, u"7", true, 70000, 7},
    {"UnsignedTop", Unsigned(max), -1, max, 18446744073709551615.0L, u"18446744073709551615", true, std::nullopt,
     18446744073709551615.0},
    {"Floating", TMultiVar(2.75), 2, 2, 2.75, u"2,75", true, 27500, 2.75},
    {"FloatingNegative", TMultiVar(-2.7), -2, std::uint64_t(-2), -2.7, u"-2,7", true, -27000, -2.7},
    {"FloatingRoundsToFourDecimals", TMultiVar(0.00005), 0, 0, 0.00005, u"5E-5", true, 0, 0.00005},
    {"FloatingBeyondCurrency", TMultiVar(1e300), std::numeric_limits<std::int64_t>::max(), max, 1e300, u"1E300",
     true, std::nullopt, 1e300},
    {"TextWithSpace", Text(u"12 345"), 12345, 12345, 12345, u"12 345", true, 123450000, 0},
    {"TextTenDigits", Text(u"5000000000"), 5000000000, 5000000000, 5000000000, u"5000000000", true,
     50000000000000, 0},
    {"TextTrue", Text(u"TRUE"), 0, 0, 0, u"TRUE", true, 0, 0},
    {"TextTrueWithSpace", Text(u" TRUE"), 0, 0, 0, u" TRUE", false, 0, 0},
    {"TextFalse", Text(u"False"), 0, 0, 0, u"False", false, 0, 0},
    {"TextTwo", Text(u"2"), 2, 2, 2, u"2", true, 20000, 0},
    {"TextDecimal", Text(u"2,5"), 25, 25, 2.5, u"2,5", true, 25000, 0},
    // The integer parser drops a minus after digits; the number parser gives 0 for it.
    {"TextStorageDate", Text(u"2019-12-31"), 20191231, 20191231, 0, u"2019-12-31", true, 0, lastDay},
    {"TextDisplayDate", Text(u"31-12-2019"), 31122019, 31122019, 0, u"31-12-2019", true, 0, 0},
    {"TextStorageDateTime", Text(u"2019-12-31 10:15"), 201912311015, 201912311015, 0, u"2019-12-31 10:15", true,
     0, quarterPastTen},
    {"BooleanTrue", Boolean(true), 1, 1, 1, u"true", true, 10000, 1},
    {"BooleanFalse", Boolean(false), 0, 0, 0, u"false", false, 0, 0},
    {"Money", Money(12345000), 1234, 1234, 1234.5L, u"1 234,5000", true, 12345000, 1234.5},
    {"MoneyBelowOne", Money(-5000), 0, 0, -0.5L, u"-0,5000", true, -5000, -0.5},
    {"DateTime", TMultiVar::FromDateTime(quarterPastTen), 43830, 43830, quarterPastTen, u"31.12.2019 10:15:00",
     true, 438304271, quarterPastTen},
    {"DateAtMidnight", TMultiVar::FromDateTime(lastDay), 43830, 43830, lastDay, u"31.12.2019", true, 438300000,
     lastDay},
  };
  for (const TConversionRow& row : rows) {
    SCOPED_TRACE(row.Name);
    const TMultiVar& v = row.Value;
    EXPECT_EQ(v.AsInt64(), row.Int64);
    EXPECT_EQ(v.AsUInt64(), row.UInt64);
    // The comparison is exact. An inexact expected value such as -2.7 is therefore written as a
    // double; with an L suffix it could differ where long double is wider.
    EXPECT_EQ(v.AsFloat(), row.Float);
    EXPECT_EQ(v.AsString(), QString::fromUtf16(row.String));
    EXPECT_EQ(v.AsBoolean(), row.Boolean);
    // An empty optional must not be dereferenced, so such rows take the other branch and expect
    // the exception instead.
    if (row.CurrencyRaw)
      EXPECT_EQ(v.AsCurrency(), Currency::FromRaw(*row.CurrencyRaw));
    else
      EXPECT_THROW(v.AsCurrency(), EConvertError);
    EXPECT_EQ(v.AsDateTime(), row.DateTime);
    // The conversion operators read as the As functions.
    EXPECT_EQ(static_cast<std::int64_t>(v), row.Int64);
    EXPECT_EQ(static_cast<QString>(v), QString::fromUtf16(row.String));
  }
}

TEST_F(MultiVarTest, ConstructorsSettersAndAssignmentsSetTheKind)
{
  EXPECT_EQ(TMultiVar().Kind(), mvkEmpty);
  EXPECT_EQ(TMultiVar(-1).Kind(), mvkInt64);
  // 4000000000 does not fit a signed 32-bit integer, so a detour through int would show up here as
  // a different number.
  EXPECT_EQ(TMultiVar(4000000000u).AsUInt64(), 4000000000u);
  EXPECT_EQ(TMultiVar(1.5).Kind(), mvkFloat);
  EXPECT_EQ(TMultiVar(Currency::FromRaw(1)).Kind(), mvkCurrency);
  EXPECT_EQ(TMultiVar::FromDateTime(1.5).Kind(), mvkDateTime);
  // An 8-bit C string is widened from the system's code page.
  const TMultiVar ansi("za\xBF\xF3\xB3\xE6");
  EXPECT_EQ(ansi.Kind(), mvkString);
  // The four escaped bytes are ż, ó, ł and ć in the Central European 8-bit code pages. They are
  // not valid UTF-8, so decoding them as UTF-8 would fail this check.
  EXPECT_EQ(ansi.AsString(), QStringLiteral(u"zażółć"));

  // One variable takes all the assignments, so each must also replace the kind left by the one
  // before.
  TMultiVar v;
  v = 5;
  EXPECT_EQ(v.Kind(), mvkInt64);
  v = 2.5;
  EXPECT_EQ(v.Kind(), mvkFloat);
  // A pointer converts to bool more readily than to a class type, so without an overload of its
  // own this literal would end up as a boolean.
  v = u"x";
  EXPECT_EQ(v.Kind(), mvkString);
  v = QStringLiteral("y");
  EXPECT_EQ(v.AsString(), QStringLiteral("y"));
  v = true;
  EXPECT_EQ(v.Kind(), mvkBoolean);
  v.SetDateTime(3);
  EXPECT_EQ(v.Kind(), mvkDateTime);
  v.Clear();
  EXPECT_TRUE(v.IsEmpty());
  // The 3 stored before Clear must not show through: an empty value reads as 0.
  EXPECT_EQ(v.AsDateTime(), 0);
}

TEST_F(MultiVarTest, CopiesAreIndependent)
{
  TMultiVar first = Text(u"one");
  TMultiVar copy(first);
  copy.SetString(QStringLiteral("two"));
  EXPECT_EQ(first.AsString(), QStringLiteral("one"));
  TMultiVar assigned;
  // Assigned after its declaration, so that the assignment operator runs and not the copy
  // constructor.
  assigned = first;
  EXPECT_EQ(assigned.Kind(), mvkString);
  assigned = QStringLiteral("three");
  EXPECT_EQ(first.AsString(), QStringLiteral("one"));
}

// The three results are listed separately because all of them can be false, for example when
// either side is empty.
struct TCompareRow {
  const char* Name;
  TMultiVar Left;
  TMultiVar Right;
  bool Equal;
  bool Greater;
  bool Less;
};

// The right side is read as the left side's kind, so the comparisons are not symmetric.
TEST_F(MultiVarTest, ComparisonTable)
{
  // The integer 2 equals 2.9, since 2.9 is read as the integer 2; with the sides swapped 2.9 is
  // greater than 2.0. Likewise the text "05" differs from 5, which reads as "5", while 5 equals
  // "05" read as a number. Floating values are compared without tolerance, so 0.1 + 0.2 is above
  // 0.3.
  const TCompareRow rows[] = {
    {"EmptyLeft", TMultiVar(), TMultiVar(0), false, false, false},
    {"EmptyRight", TMultiVar(0), TMultiVar(), false, false, false},
    {"BothEmpty", TMultiVar(), TMultiVar(), false, false, false},
    {"TextFiveAndSigned", Text(u"5"), TMultiVar(5), true, false, false},
    {"SignedAndTextFive", TMultiVar(5), Text(u"5"), true, false, false},
    {"TextLeadingZeroLeft", Text(u"05"), TMultiVar(5), false, false, false},
    {"TextLeadingZeroRight", TMultiVar(5), Text(u"05"), true, false, false},
    {"TextsExactly", Text(u"a"), Text(u"A"), false, false, false},
    {"TextsNeverOrdered", Text(u"b"), Text(u"a"), false, false, false},
    {"BooleansNeverOrdered", Boolean(true), Boolean(false), false, false, false},
    {"BooleanAndText", Boolean(true), Text(u"TRUE"), true, false, false},
    {"SignedTruncatesFloating", TMultiVar(2), TMultiVar(2.9), true, false, false},
    {"FloatingAgainstSigned", TMultiVar(2.9), TMultiVar(2), false, true, false},
    {"FloatingExactly", TMultiVar(0.1 + 0.2), TMultiVar(0.3), false, true, false},
    {"UnsignedAboveSignedRange", Unsigned(1ULL << 63), Unsigned(1), false, true, false},
    {"MoneyAgainstText", Money(100000), Text(u"9,5"), false, true, false},
    {"MoneyEqualsFloating", Money(25000), TMultiVar(2.5), true, false, false},
    {"DateTimes", TMultiVar::FromDateTime(2.25), TMultiVar::FromDateTime(2.5), false, false, true},
    {"DateTimeAndStorageText", TMultiVar::FromDateTime(EncodeDate(2019, 12, 31)), Text(u"2019-12-31"), true,
     false, false},
  };
  for (const TCompareRow& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(row.Left == row.Right, row.Equal);
    EXPECT_EQ(row.Left > row.Right, row.Greater);
    EXPECT_EQ(row.Left < row.Right, row.Less);
  }
}

TEST_F(MultiVarTest, ComparisonsWithPlainValues)
{
  // A plain number is compared with the value read as a number, so an empty value counts as 0
  // here, although it equals no other variant.
  EXPECT_TRUE(TMultiVar() >= 0.0);
  EXPECT_FALSE(TMultiVar() >= 0.1);
  EXPECT_TRUE(Text(u"2,5") >= 2.5);
  EXPECT_TRUE(Text(u"1") == true);
  EXPECT_TRUE(Text(u"0") == false);
  EXPECT_TRUE(TMultiVar() == false);
  const TDateTime day = EncodeDate(2020, 2, 29);
  EXPECT_TRUE(TMultiVar::FromDateTime(day) == day);
  EXPECT_TRUE(Text(u"2020-02-29") == day);
}

TEST_F(MultiVarTest, MoneyOutOfRangeRaisesAlsoInAComparison)
{
  EXPECT_THROW(Signed(std::numeric_limits<std::int64_t>::max()).AsCurrency(), EConvertError);
  // The largest whole amount that fits: times 10000 it gives 9223372036854770000, and one more
  // would pass the 64-bit maximum of 9223372036854775807.
  EXPECT_EQ(Signed(922337203685477).AsCurrency(), Currency::FromRaw(9223372036854770000));
  EXPECT_THROW(TMultiVar::FromDateTime(1e20).AsCurrency(), EConvertError);
  // The left side is money, so 1e300 is converted to money first, and the exception leaves the
  // comparison operator.
  EXPECT_THROW((void)(Money(1) == TMultiVar(1e300)), EConvertError);
}

} // namespace
