/*
 * Checks the texts shown to users for numbers, amounts, booleans, month lists and dates.
 * Separators, words and the printed date form come from the current language texts, while the
 * regional flag and the screen date use the format settings instead. The fixture installs Polish
 * texts and point-style settings for each test, and single tests lay narrower scopes over them or
 * change a text in place.
 */
#include "foundation/DisplayTexts.h"

#include "foundation/DateTimeText.h"

#include "tests/foundation/TestSettings.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

QByteArray U(const char* text) { return QByteArray(text); }

// FTexts is declared before FLookup, so it outlives the scope that uses it. The lookup reads
// FTexts live: texts added in the constructor body, or changed later by a test, take effect at
// once.
class DisplayTextsTest : public testing::Test {
protected:
  DisplayTextsTest() { AddPolishNumberTexts(FTexts); }
  TMemoryTextLookup FTexts;
  TScopedTextLookup FLookup{FTexts};
  TScopedFormatSettings FSettings{PointSettings()};
};

struct TDisplayCase {
  double Value;
  int Decimals;
  bool Plus;
  const char* Expected;
};

TEST_F(DisplayTextsTest, LanguageSeparatorsGroupWithASpaceWhenTheTextIsEmpty) {
  // Decimals of -1 asks for the shortest form, without grouping, and it turns to an exponent for
  // 0.00001 and for 1e15. The plus sign is left out for zero, and -0.001 loses its minus once it
  // rounds to zero. 999.995 rounds up before grouping, so it gains a thousands group. 2.675 is
  // stored slightly below its decimal value, so rounding it directly would give 2,67.
  const TDisplayCase rows[] = {
      {1234.5, 2, false, "1 234,50"},
      {1234.5, -1, false, "1234,5"},
      {1234.5, -1, true, "+1234,5"},
      {0, 2, true, "0,00"},
      {-1234567.891, 2, true, "-1 234 567,89"},
      {2.675, 2, false, "2,68"},  // held to 15 digits, then half away from zero
      {1.005, 2, false, "1,01"},
      {-0.125, 2, false, "-0,13"},
      {-0.001, 2, false, "0,00"},
      {999.995, 2, false, "1 000,00"},
      {0.5, 0, false, "1"},
      {123456789012.0, 0, false, "123 456 789 012"},
      {0.1 + 0.2, -1, false, "0,3"},
      {0.0001, -1, false, "0,0001"},
      {0.00001, -1, false, "1E-5"},
      {-1.5e-7, -1, false, "-1,5E-7"},
      {123456789012345.0, -1, false, "123456789012345"},
      {1e15, -1, false, "1E15"},
      {1.25e20, -1, false, "1,25E20"},
      {0, -1, true, "0"},
      {12.5, 4, false, "12,5000"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Expected);
    EXPECT_EQ(FloatToDisplayStr(row.Value, row.Decimals, false, row.Plus), U(row.Expected));
  }
}

TEST_F(DisplayTextsTest, RegionalFlagUsesTheRegionalSeparators) {
  EXPECT_EQ(FloatToDisplayStr(1234567.5, 2, true, false), U("1,234,567.50"));
  // This inner scope covers the fixture's point settings, so the same call now groups with a
  // no-break space and uses a decimal comma.
  TScopedFormatSettings polish(PolishSettings());
  EXPECT_EQ(FloatToDisplayStr(1234567.5, 2, true, false), U("1\u00a0234\u00a0567,50"));
  // With no decimals, 1234.5 rounds half away from zero, so the negative amount becomes -1235 and
  // not -1234.
  EXPECT_EQ(CurrToDisplayStr(Currency(-1234.5), 0, true, false), U("-1\u00a0235"));
  // Without the regional flag the language's comma is used, whatever the settings say.
  EXPECT_EQ(CurrToDisplayStr(Currency(99.99), 2, false, true), U("+99,99"));
  // Settings passed in win over the current ones.
  EXPECT_EQ(FloatToDisplayStr(1234567.5, 2, true, false, PointSettings()), U("1,234,567.50"));
}

TEST_F(DisplayTextsTest, LanguageThousandSeparatorIsItsFirstCharacter) {
  // Both texts are cut to their first character, so "._" and ".x" each give a point and 1234.5
  // shows two of them.
  FTexts.SetText("NUMBERS", "ThousandSeparator", QStringLiteral("._"));
  FTexts.SetText("NUMBERS", "DecimalSeparator", QStringLiteral(".x"));
  EXPECT_EQ(FloatToDisplayStr(1234.5, 1, false, false), U("1.234.5"));
}

TEST_F(DisplayTextsTest, NonFiniteValuesDoNotBreakTheFormatter) {
  EXPECT_EQ(FloatToDisplayStr(std::numeric_limits<double>::infinity(), 2, false, false), U("INF"));
  EXPECT_EQ(FloatToDisplayStr(std::numeric_limits<double>::quiet_NaN(), -1, false, false), U("NAN"));
}

TEST_F(DisplayTextsTest, BooleansUseTheLanguageWordsOrTheBuiltInOnes) {
  EXPECT_EQ(BoolToDisplayStr(true), QStringLiteral("Tak"));
  EXPECT_EQ(BoolToDisplayStr(false), QStringLiteral("Nie"));
  // An empty lookup laid over the fixture's has no words to offer, which brings out the built-in
  // ones in capitals.
  TMemoryTextLookup empty;
  TScopedTextLookup lookup(empty);
  EXPECT_EQ(BoolToDisplayStr(true), QStringLiteral("TAK"));
  EXPECT_EQ(BoolToDisplayStr(false), QStringLiteral("NIE"));
}

TEST(TrimTrailingZerosTest, DropsZerosAndABareSeparator) {
  // Zeros go first, then a separator left at the end: "12,000" becomes "12," and then "12". The
  // function does not ask whether there is a separator, so "100" shrinks to "1"; pass it only
  // texts with a fraction part. A text left with nothing gives "0".
  const struct {
    const char* Text;
    const char* Expected;
  } rows[] = {{"12,500", "12,5"}, {"12,000", "12"}, {"0,000", "0"}, {"100", "1"},
              {"", "0"},          {"1.250", "1.25"}, {"-0.0", "-0"}, {"12,34", "12,34"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(TrimTrailingZeros(QString::fromUtf8(row.Text)), U(row.Expected));
  }
}

TEST_F(DisplayTextsTest, MonthRangesJoinConsecutiveMonths) {
  // The order of the input does not matter: 6, 1, 2, 3 gives the run from January to March and
  // then June. Numbers outside 1 to 12 are dropped and a repeated month counts once, so 0, 5, 13,
  // 5 is just May.
  const struct {
    const char* Name;
    std::vector<int> Months;
    const char* Expected;
  } rows[] = {
      {"OneRun", {1, 2, 3, 4, 5, 6}, "styczeń–czerwiec"},
      {"RunAndSingle", {6, 1, 2, 3}, "styczeń–marzec, czerwiec"},
      {"Singles", {1, 3, 12}, "styczeń, marzec, grudzień"},
      {"OutsideAndRepeated", {0, 5, 13, 5}, "maj"},
      {"None", {}, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(MonthRangesText(row.Months), QString::fromUtf8(row.Expected));
  }
}

TEST_F(DisplayTextsTest, DatesFollowTheLanguageFormat) {
  const TDateTime date = EncodeDate(2019, 12, 31);
  EXPECT_EQ(DateToDisplayStr(date, false), QStringLiteral("31-12-2019"));
  // The second argument asks for month and year only, and the half day added here has no effect on
  // the text.
  EXPECT_EQ(DateToDisplayStr(date + 0.5, true), QString::fromUtf8("grudzień 2019"));
  // A value of 0 stands for no date and shows as empty text, not as 30 December 1899.
  EXPECT_EQ(DateToDisplayStr(0, false), QString());
  EXPECT_EQ(DateToDisplayStr(0, true), QString());
  const TDateTime early = EncodeDate(2005, 3, 7);
  // A run of three letters adds no form of its own: "mmm" gives the two-digit month, not its name,
  // and "yyy" gives the full year.
  const struct {
    const char* Format;
    const char* Expected;
  } rows[] = {{"d/m/yy", "7/3/05"}, {"yyyy.mm.dd", "2005.03.07"}, {"dd mmm yyy", "07 03 2005"}, {"m/d", "3/7"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Format);
    FTexts.SetText("Numbers", "DateFormat", QString::fromUtf8(row.Format));
    EXPECT_EQ(DateToDisplayStr(early, false), QString::fromUtf8(row.Expected));
  }
}

// Windows show one form whatever the language's printed form is: the one a
// date field reads what is typed into it.
TEST_F(DisplayTextsTest, WindowsShowTheSettingsShortDateTheFieldsRead) {
  TScopedFormatSettings polish(PolishSettings());
  const TDateTime date = EncodeDate(2024, 3, 7);
  const QString shown = DateToScreenStr(date);
  EXPECT_EQ(shown, QStringLiteral("07.03.2024"));
  EXPECT_EQ(DateToDisplayStr(date, false), QStringLiteral("07-03-2024"));  // printouts
  // Starts at 0 so that the later comparison can only succeed if the text was really read back.
  TDateTime read = 0;
  ASSERT_TRUE(TryStrToDate(shown, read));
  EXPECT_EQ(read, date);
  EXPECT_EQ(DateToScreenStr(0), QString());
  // Settings passed in take the place of the current ones, which still hold the Polish short date
  // here.
  TFormatSettings iso = PolishSettings();
  iso.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
  EXPECT_EQ(DateToScreenStr(date, iso), QStringLiteral("2024-03-07"));
}

TEST_F(DisplayTextsTest, ALanguageWithoutDateFormatShowsTheRegionalShortDate) {
  // An empty format text counts as no format, so the short date of the current settings is used.
  FTexts.SetText("Numbers", "DateFormat", QString());
  TScopedFormatSettings polish(PolishSettings());
  EXPECT_EQ(DateToDisplayStr(EncodeDate(2019, 1, 2), false), QStringLiteral("02.01.2019"));
}

}  // namespace
