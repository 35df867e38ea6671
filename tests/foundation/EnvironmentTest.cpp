// The injectable environment: regional settings, clock and language texts.
#include "foundation/Clock.h"
#include "foundation/FormatSettings.h"
#include "foundation/TextLookup.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatSettingsTest, ScopedSettingsReplaceAndRestoreTheCurrentOnes) {
  // The earlier settings are kept for comparison because they depend on the machine; the test may
  // not assume a fixed separator after the scope ends.
  const TFormatSettings before = TFormatSettings::Current();
  {
    TFormatSettings polish;
    polish.DecimalSeparator = u',';
    polish.ThousandSeparator = u' ';
    TScopedFormatSettings scope(polish);
    EXPECT_EQ(TFormatSettings::Current().DecimalSeparator, u',');
  }
  EXPECT_EQ(TFormatSettings::Current().DecimalSeparator, before.DecimalSeparator);
}

TEST(FormatSettingsTest, ReadsALocaleInTheProgramsFormatLetters) {
  // Qt writes months as M and minutes as m, while this program uses m for months and n for
  // minutes. The patterns therefore have to be translated, not copied, or a time would show the
  // month in place of the minutes.
  const TFormatSettings polish = TFormatSettings::FromLocale(QLocale(QLocale::Polish, QLocale::Poland));
  EXPECT_EQ(polish.DecimalSeparator, u',');
  EXPECT_EQ(polish.ThousandSeparator, QChar(0xA0));
  EXPECT_EQ(polish.ShortDateFormat, QStringLiteral("d.mm.yyyy"));
  EXPECT_EQ(polish.DateSeparator, u'.');
  EXPECT_EQ(polish.LongTimeFormat, QStringLiteral("hh:nn:ss"));
  EXPECT_EQ(polish.TimeSeparator, u':');
}

TEST(ClockTest, PinnedClockAnswersNowAndDate) {
  const TDateTime moment = EncodeDateTime(2019, 12, 31, 10, 15, 0, 0);
  {
    TPinnedClock pin(moment);
    EXPECT_EQ(Now(), moment);
    EXPECT_EQ(Date(), EncodeDate(2019, 12, 31));
    EXPECT_EQ(Time(), EncodeTime(10, 15, 0, 0));
  }
  // Once the pin is gone no moment is held and Now() follows the machine's clock, so the next
  // check needs a machine whose date is set correctly.
  EXPECT_FALSE(TClock::Pinned().has_value());
  EXPECT_GT(Now(), EncodeDate(2024, 1, 1));
}

TEST(TextLookupTest, MemoryTextsAnswerBySectionInAnyCase) {
  TMemoryTextLookup texts;
  texts.SetText("NUMBERS", "Yes", QStringLiteral("TAK"));
  texts.SetText("Numbers", "TaxExemptOptions", QStringLiteral("zw;ZW.;zwolniony;rest"));
  // The texts are filled but not yet installed, so the lookup still answers with empty text.
  EXPECT_EQ(TextLookup().GetText("Numbers", "Yes"), QString());
  TScopedTextLookup scope(texts);
  EXPECT_EQ(TextLookup().GetText("numbers", "Yes"), QStringLiteral("TAK"));
  // Only the section ignores case. The key must match exactly, so "yes" does not find "Yes".
  EXPECT_EQ(TextLookup().GetText("NUMBERS", "yes"), QString());
  // Items count from 0 and end at a semicolon. The closing "rest" has none after it, so neither
  // the index nor the search finds it.
  EXPECT_EQ(TextLookup().GetListItem("NUMBERS", "TaxExemptOptions", 1), QStringLiteral("ZW."));
  EXPECT_EQ(TextLookup().GetListItem("NUMBERS", "TaxExemptOptions", 3), QString());
  // The search ignores case but compares whole items: "zw." passes over "zw" at 0 and finds "ZW."
  // at 1.
  EXPECT_EQ(TextLookup().GetListItemIndex("NUMBERS", "TaxExemptOptions", QStringLiteral("zw.")), 1);
  EXPECT_EQ(TextLookup().GetListItemIndex("NUMBERS", "TaxExemptOptions", QStringLiteral("rest")), -1);
  EXPECT_EQ(TextLookup().GetListItemIndex("NUMBERS", "Missing", QStringLiteral("zw")), -1);
}

}  // namespace
