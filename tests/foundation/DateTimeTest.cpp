/*
 * Checks date and time values counted in days from 30 December 1899, with the time of day as the
 * fraction. A table of known dates is encoded to day numbers and decoded back; the other tests
 * cover refused input, rounding just before midnight, month ends and conversion to and from Qt's
 * types. Encoding an impossible date throws or, in the Try form, returns false, as a failed decode
 * does.
 */
#include "foundation/DateTime.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct TDateCase {
  const char* Name;
  int Year, Month, Day;
  double Value;
};

// Both sides of the epoch are covered: DayBefore is -1, and with the test's extra three quarters
// of a day it becomes -1.75, which must still decode to 29 December 1899.
const TDateCase DateCases[] = {
    {"Epoch", 1899, 12, 30, 0},         {"DayBefore", 1899, 12, 29, -1},
    {"FirstOf1900", 1900, 1, 1, 2},     {"UnixEpoch", 1970, 1, 1, 25569},
    {"LeapDay", 2020, 2, 29, 43890},    {"EndOf2019", 2019, 12, 31, 43830},
    {"FirstDay", 1, 1, 1, -693593},     {"LastDay", 9999, 12, 31, 2958465},
};

TEST(DateTimeTest, EncodesAndDecodesCalendarDates) {
  for (const auto& row : DateCases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(EncodeDate(row.Year, row.Month, row.Day), row.Value);
    int y, m, d;
    // The time of day moves away from zero on either side of the epoch.
    EXPECT_TRUE(DecodeDate(row.Value < 0 ? row.Value - 0.75 : row.Value + 0.75, y, m, d));
    EXPECT_EQ(y, row.Year);
    EXPECT_EQ(m, row.Month);
    EXPECT_EQ(d, row.Day);
  }
}

TEST(DateTimeTest, RejectsImpossibleDatesAndTimes) {
  TDateTime value = 7;
  EXPECT_FALSE(TryEncodeDate(2019, 2, 29, value));
  // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and has one.
  EXPECT_FALSE(TryEncodeDate(1900, 2, 29, value));
  EXPECT_TRUE(TryEncodeDate(2000, 2, 29, value));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, value));
  EXPECT_FALSE(TryEncodeDate(2019, 13, 1, value));
  EXPECT_THROW(EncodeDate(2019, 4, 31), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(10, 60, 0, 0), EConvertError);
  int y = 1, m = 1, d = 1;
  EXPECT_FALSE(DecodeDate(std::numeric_limits<double>::quiet_NaN(), y, m, d));
  // All three started at 1, so this shows that a failed decode clears its outputs.
  EXPECT_EQ(y + m + d, 0);
  // The last day that can be decoded is 2958465, in the year 9999.
  EXPECT_FALSE(DecodeDate(3e6, y, m, d));
}

TEST(DateTimeTest, TimeOfDayRoundsToMillisecondsAndNeverReachesMidnight) {
  int h, n, s, ms;
  DecodeTime(EncodeDate(2019, 12, 31) + EncodeTime(10, 15, 30, 250), h, n, s, ms);
  EXPECT_EQ((std::vector<int>{h, n, s, ms}), (std::vector<int>{10, 15, 30, 250}));
  // This is under a thousandth of a millisecond short of midnight. Plain rounding would give
  // 24:00:00.000, so the result is held at the last millisecond of the day.
  DecodeTime(0.99999999999, h, n, s, ms);
  EXPECT_EQ((std::vector<int>{h, n, s, ms}), (std::vector<int>{23, 59, 59, 999}));
  // Before the epoch the time of day is the fraction's absolute value.
  DecodeTime(-1.25, h, n, s, ms);
  EXPECT_EQ(h, 6);
  EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
}

TEST(DateTimeTest, MonthBoundsAndLeapYears) {
  const TDateTime midFeb = EncodeDateTime(2020, 2, 14, 13, 30, 0, 0);
  EXPECT_EQ(FirstDayOfMonth(midFeb), EncodeDate(2020, 2, 1));
  EXPECT_EQ(LastDayOfMonth(midFeb), EncodeDate(2020, 2, 29));
  EXPECT_EQ(LastDayOfMonth(EncodeDate(2019, 2, 3)), EncodeDate(2019, 2, 28));
  EXPECT_EQ(LastDayOfMonth(EncodeDate(2019, 12, 31)), EncodeDate(2019, 12, 31));
  EXPECT_EQ(DaysInAMonth(1900, 2), 28);
  EXPECT_EQ(DaysInAMonth(2000, 2), 29);
  EXPECT_EQ(YearOf(midFeb) * 10000 + MonthOf(midFeb) * 100 + DayOf(midFeb), 20200214);
  EXPECT_EQ(DateOf(midFeb), EncodeDate(2020, 2, 14));
}

TEST(DateTimeTest, BridgesToQtTypes) {
  const TDateTime value = EncodeDateTime(2019, 12, 31, 10, 15, 30, 0);
  EXPECT_EQ(DateTimeToQDateTime(value), QDateTime(QDate(2019, 12, 31), QTime(10, 15, 30)));
  EXPECT_EQ(QDateTimeToDateTime(QDateTime(QDate(2019, 12, 31), QTime(10, 15, 30))), value);
  // An invalid QDate turns into 0, the same value as the epoch. Going back, -700000 lies before
  // the first day, -693593, and gives an invalid QDate.
  EXPECT_EQ(QDateToDateTime(QDate()), 0);
  EXPECT_FALSE(DateTimeToQDate(-700000).isValid());
}

}  // namespace
