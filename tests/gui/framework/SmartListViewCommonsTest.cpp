// Number conversions of the editable grid under pinned Polish settings, the
// strict check that keeps non-numbers out of number cells, the money-style
// rounding at any size, and the dictionary's bit-set captions.
#include "gui/framework/grid/SmartListDictionary.h"
#include "gui/framework/grid/SmartListViewCommons.h"

#include "platform/Exception.h"
#include "tests/foundation/TestSettings.h"

#include <gtest/gtest.h>

namespace {

using C = TSmartListViewCommons;

TEST(SmartListViewCommonsTest, FilterNumberStringKeepsOneSignOneSeparatorAndDigits)
{
  TScopedFormatSettings polish(PolishSettings());
  // Spaces and letters are dropped, a minus survives just at the front, and one separator remains:
  // "1,2,3" becomes "1,23". With Integral set the separator goes too, so "1 234,50" turns into
  // 123450. When nothing is left the result is "0", but a lone "-" stays.
  const struct {
    const char* Text;
    bool Integral;
    const char* Expected;
  } rows[] = {
      {"1 234,50 zł", false, "1234,50"}, {"1 234,50 zł", true, "123450"}, {"12-3", false, "123"},
      {"--5", false, "-5"},              {"abc", false, "0"},             {"", true, "0"},
      {"12.50", false, "12,50"},         {"1,2,3", false, "1,23"},        {"-", true, "-"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Text);
    QString text = QString::fromUtf8(row.Text);
    C::FilterNumberString(text, row.Integral);
    EXPECT_EQ(text, QString::fromUtf8(row.Expected));
  }
}

TEST(SmartListViewCommonsTest, IntegerConversionGivesZeroForNoInteger)
{
  TScopedFormatSettings polish(PolishSettings());
  EXPECT_EQ(C::StrToIntEx(QStringLiteral("-")), 0);
  // The comma is dropped, not read as a decimal mark, so 12,5 becomes 125. IsNumberText refuses
  // such text for an integral number.
  EXPECT_EQ(C::StrToIntEx(QStringLiteral("12,5")), 125);
  EXPECT_EQ(C::StrToIntEx(QStringLiteral("99999999999")), 0);
  // The lowest 32-bit value still converts, while the number above, too big for 32 bits, gives 0
  // rather than a clipped value. It is written as a difference because 2147483648 does not fit an
  // int.
  EXPECT_EQ(C::StrToIntEx(QStringLiteral("-2147483648")), -2147483647 - 1);
}

// Under a locale that groups with "." and one whose decimal mark is ".",
// a "." is never taken for the decimal comma: the grid reads numbers by the
// foundation's rules, the same as the number edits.
TEST(SmartListViewCommonsTest, PointGroupsOrIsTheDecimalMarkAsTheLocaleSays)
{
  TFormatSettings pointGroups = PolishSettings();
  pointGroups.ThousandSeparator = u'.';
  // The two answers can differ: with "." as the group mark "12.50" is filtered to 1250, a hundred
  // times the amount, while IsNumberText refuses it because a group needs three digits.
  const struct {
    const char* Name;
    TFormatSettings Settings;
    const char* Text;
    bool IsNumber;   // IsNumberText, not integral
    const char* Filtered;
  } rows[] = {
      {"GroupedByPoint", pointGroups, "1.234,56", true, "1234,56"},
      {"PointGroupsNotDecimal", pointGroups, "12.50", false, "1250"},
      {"PointGroupsMillions", pointGroups, "1.234.567", true, "1234567"},
      {"CommaLocaleLonePoint", PolishSettings(), "12.50", true, "12,50"},
      {"DecimalPoint", PointSettings(), "1,234.56", true, "1234.56"},
      {"DecimalPointPlain", PointSettings(), "12.50", true, "12.50"},
      {"CommaGroupsUnderPoint", PointSettings(), "12,50", false, "1250"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TScopedFormatSettings settings(row.Settings);
    const QString text = QString::fromUtf8(row.Text);
    EXPECT_EQ(C::IsNumberText(text, false), row.IsNumber);
    QString filtered = text;
    C::FilterNumberString(filtered, false);
    EXPECT_EQ(filtered, QString::fromUtf8(row.Filtered));
  }
}

TEST(SmartListViewCommonsTest, IsNumberTextTellsNumbersFromOtherText)
{
  TScopedFormatSettings polish(PolishSettings());
  // Empty text counts as a number and outer spaces are ignored, but a lone sign does not pass.
  // Integral text must also fit a signed 32-bit integer, so 3000000000 fails. "12-3" is refused
  // here although the filter makes 123 of it.
  const struct {
    const char* Text;
    bool Integral;
    bool Expected;
  } rows[] = {
      {"1 234,56", false, true},  {"12.50", false, true},   {"-5", true, true},       {"", true, true},
      {"  7 ", true, true},       {"12,5", true, false},    {"12-3", false, false},   {"abc", false, false},
      {"1,2,3", false, false},    {"-", true, false},       {"1 234 567", true, true}, {"3000000000", true, false},
      {"12 zł", false, false},    {",5", false, true},     {"5,", false, true},      {"1 ,5", false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(C::IsNumberText(QString::fromUtf8(row.Text), row.Integral), row.Expected);
  }
}

TEST(SmartListViewCommonsTest, ApproxRoundsLikeMoneyAtAnySize)
{
  // Halves go away from zero and a magnitude of -1 leaves the value alone. The doubles nearest to
  // 2.675 and 1.005 both lie just under the half; times 100 the first comes out as exactly 267.5
  // and the second stays below 100.5, hence 2.68 and 1.0. 21474836.475 times 100 passes the 32-bit
  // limit of 2147483647.
  const struct {
    double Value;
    int Magnitude;
    double Expected;
  } rows[] = {
      {2.345, 2, 2.35},           {-2.345, 2, -2.35},         {2.345, -1, 2.345},
      {2.675, 2, 2.68},           {1.005, 2, 1.0},            {21474836.475, 2, 21474836.48},
      {99999999.995, 2, 100000000.0}, {-5e12 - 0.125, 2, -5e12 - 0.13}, {123456789012.5, 0, 123456789013.0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Value);
    EXPECT_DOUBLE_EQ(C::Approx(row.Value, row.Magnitude), row.Expected);
  }
}

TEST(SmartListDictionaryTest, BitSetCaptionsSkipBitsWithoutRecords)
{
  TSmartListDictionary dictionary;
  dictionary.Add(1, QStringLiteral("A"));
  dictionary.Add(2, QStringLiteral("B"));
  dictionary.Add(4, QStringLiteral("C"));
  EXPECT_EQ(dictionary.GetBitSetCaption(5), QStringLiteral("A;C"));
  dictionary.Delete(2);
  EXPECT_EQ(dictionary.GetBitSetCaption(7), QStringLiteral("A;C"));
  EXPECT_EQ(dictionary.IndexOf(2), -1);
  // A second record with an id already present is added, not merged: the list is now 1, 4, 1.
  // IndexOf finds the first of them, and position 2 holds the new caption.
  dictionary.Add(1, QStringLiteral("again"));
  EXPECT_EQ(dictionary.IndexOf(1), 0);
  EXPECT_THROW(dictionary.Ids(3), ERangeError);
  EXPECT_THROW(dictionary.Captions(-1), ERangeError);
  TSmartListDictionary copy;
  copy.Copy(dictionary);
  EXPECT_EQ(copy.Count(), 3);
  EXPECT_EQ(copy.Captions(2), QStringLiteral("again"));
}

}  // namespace
