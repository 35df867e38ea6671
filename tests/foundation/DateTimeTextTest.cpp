#include "foundation/DateTimeText.h"

#include "foundation/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTimeText, FormatLetters)
{
  const TDateTime value = EncodeDateTime(2019, 3, 7, 14, 5, 9, 42);
  const std::pair<const char*, const char*> cases[] = {
    {"yyyy-mm-dd hh:nn:ss", "2019-03-07 14:05:09"},
    {"d.m.yy", "7.3.19"},
    {"hh:mm", "14:05"},              // m right after an hour is the minute
    {"h:nn ampm", "2:05 pm"},
    {"hh:nn:ss.zzz", "14:05:09.042"},
    {"dd \"of\" mm", "07 of 03"},
    {"'d' d", "d 7"},
    {"h:m", "14:5"},
    {"h m|hxm", "14 5|14x3"},        // a letter after the hour ends the minute reading
    {"hh'x'mm", "14x05"},            // quoted text keeps it
    {"y yyy ddd z zz", "19 2019 07 42 042"},
    {"hh AMPM", "02 pm"},
    {"d 'open", "7 open"},           // an unclosed quote runs to the end
  };
  for (const auto& [format, expected] : cases)
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(format), value), QString::fromUtf8(expected)) << format;
  EXPECT_EQ(FormatDateTime(QStringLiteral("h ampm"), EncodeTime(0, 30, 0, 0)), QStringLiteral("12 am"));
}

TEST(DateTimeText, DateTimeToStrLeavesOutMidnight)
{
  TFormatSettings settings;
  settings.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
  settings.LongTimeFormat = QStringLiteral("hh:nn:ss");
  TScopedFormatSettings scoped(settings);
  EXPECT_EQ(DateTimeToStr(EncodeDateTime(2019, 12, 31, 10, 15, 0, 0)), QStringLiteral("31.12.2019 10:15:00"));
  EXPECT_EQ(DateTimeToStr(EncodeDate(2019, 12, 31)), QStringLiteral("31.12.2019"));
  EXPECT_EQ(DateTimeToStr(0), QStringLiteral("30.12.1899"));
}

} // namespace
