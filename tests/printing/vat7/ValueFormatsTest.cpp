// The value formats of the declaration printouts.
#include "foundation/DateTime.h"
#include "tests/printing/vat7/DeclarationScriptTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Whole amounts round halves away from zero on the amount's own integer
// value, so the ends of the money range print exactly, under every group
// separator the regional settings may have.
TEST(WholeAmountText, RoundsAndGroupsTheWholeMoneyRange)
{
  struct TCase {
    const char* Name;
    std::int64_t Raw;
    const char* Expected;  // with "_" for the group separator
  };
  const TCase cases[] = {
      {"Zero", 0, "0"},
      {"HalfUp", 25000, "3"},
      {"NegativeHalf", -25000, "-3"},
      {"RoundsToZero", -4000, "0"},
      {"JustBelowHalf", 12344900, "1_234"},
      {"JustAboveHalf", -12345000, "-1_235"},
      {"Thousand", 10000000, "1_000"},
      {"Trillion", std::int64_t(1000000000000) * 10000, "1_000_000_000_000"},
      {"Highest", std::numeric_limits<std::int64_t>::max(), "922_337_203_685_478"},
      {"Lowest", std::numeric_limits<std::int64_t>::min(), "-922_337_203_685_478"},
  };
  for (const QChar separator : {QChar(u' '), QChar(0x00A0), QChar(u',')}) {
    TFormatSettings settings;
    settings.ThousandSeparator = separator;
    for (const TCase& row : cases) {
      SCOPED_TRACE(std::string(row.Name) + " separator " + std::to_string(separator.unicode()));
      EXPECT_EQ(WholeAmountText(Currency::FromRaw(row.Raw), settings),
                QString::fromLatin1(row.Expected).replace(u'_', separator));
    }
  }
}

TEST(CellText, GivesOneCharacterOrTheEmptyTextPastEitherEnd)
{
  const QString year = QStringLiteral("0");
  EXPECT_EQ(CellText(year, 1), QStringLiteral("0"));
  EXPECT_EQ(CellText(year, 2), QString());
  EXPECT_EQ(CellText(year, 0), QString());
  EXPECT_EQ(CellText(QString(), 1), QString());
  EXPECT_EQ(CellText(QStringLiteral("2017"), 4), QStringLiteral("7"));
}

TEST(NumberTexts, DecimalAndTwoDigits)
{
  EXPECT_EQ(DecimalText(0), QStringLiteral("0"));
  EXPECT_EQ(DecimalText(4294967295u), QStringLiteral("4294967295"));
  EXPECT_EQ(TwoDigitText(3), QStringLiteral("03"));
  EXPECT_EQ(TwoDigitText(11), QStringLiteral("11"));
  EXPECT_EQ(TwoDigitText(123), QStringLiteral("123"));
  EXPECT_EQ(CheckMarkText(true), QStringLiteral("X"));
  EXPECT_EQ(CheckMarkText(false), QString());
}

// Date digits are day, month, year; a display date uses the language's
// format, gives nothing for the empty date and prints the data model's
// zero date like any other.
TEST(DateTexts, DigitsAndDisplay)
{
  TBuiltinTextsScope texts;
  EXPECT_EQ(DateDigitsText(EncodeDate(2016, 3, 5)), QStringLiteral("05032016"));
  EXPECT_EQ(DisplayDateText(EncodeDate(1970, 3, 5)), QStringLiteral("05-03-1970"));
  EXPECT_EQ(DisplayDateText(EncodeDate(1970, 1, 1)), QStringLiteral("01-01-1970"));
  EXPECT_EQ(DisplayDateText(0), QString());
}

TEST(TrimmedText, DropsSpacesAndControlsAtTheEndsOnly)
{
  EXPECT_EQ(TrimmedText(QStringLiteral(" \tB  C\r\n")), QStringLiteral("B  C"));
  EXPECT_EQ(TrimmedText(QStringLiteral("   ")), QString());
  EXPECT_EQ(TrimmedText(QStringLiteral("\u00A0B")), QStringLiteral("\u00A0B"));
}

}  // namespace
