/*
 * Pins the storage texts of dates, times, numbers and bytes: what the writers produce, what the
 * readers make of it, and that a value survives the trip there and back. Two sets of readers are
 * checked. The general ones return a bare value, with 0 standing for text they can't read; the
 * plain ones return a bool, put the value in an out parameter and must agree with the general ones
 * on the forms they accept. Number tests install Polish settings first, so a decimal comma leaking
 * from the regional settings into storage would show at once.
 */
#include "foundation/StorageTexts.h"

#include "foundation/NumberParsing.h"

#include "tests/foundation/TestSettings.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <cmath>

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

TEST(StorageTextsTest, WritesDatesAndTimesInStorageForm) {
  // The 999 milliseconds check that the fraction is dropped, not rounded: 09:05:02.999 must stay
  // 09:05:02.
  const TDateTime value = EncodeDateTime(2019, 3, 7, 9, 5, 2, 999);
  EXPECT_EQ(DateToDbStr(value), QByteArray("2019-03-07"));
  EXPECT_EQ(TimeToDbStr(value), QByteArray("09:05:02"));
  EXPECT_EQ(DateTimeToDbStr(value), QByteArray("2019-03-07 09:05:02"));
  // Day zero of the scale is 1899-12-30, so 0 is written as a real date, although the date reader
  // also returns 0 for text it can't read.
  EXPECT_EQ(DateToDbStr(0), QByteArray("1899-12-30"));
  EXPECT_EQ(DateTimeToDbStr(EncodeDate(1, 1, 1)), QByteArray("0001-01-01 00:00:00"));
}

TEST(StorageTextsTest, ReadsDates) {
  // Outer blanks are trimmed first, then fields are taken by position: a slash passes for a dash
  // and a time after the tenth character is ignored. "2019-12-3 " trims to nine characters and so
  // gives 0, as does a day the calendar lacks.
  const struct {
    const char* Text;
    TDateTime Expected;
  } rows[] = {
      {"2019-12-31", EncodeDate(2019, 12, 31)},
      {"  2019-12-31\t", EncodeDate(2019, 12, 31)},
      {"2019-12-31 10:00", EncodeDate(2019, 12, 31)},
      {"2019/12/31", EncodeDate(2019, 12, 31)},
      {"2019-02-30", 0},
      {"19-12-31", 0},
      {"", 0},
      {"abcd-ef-gh", 0},
      {"0000-01-01", 0},
      {"2019-1a-31", EncodeDate(2019, 1, 31)},  // a field's digits as the integer reader takes them
      {"2019-12-3 ", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(DbStrToDate(Utf8(row.Text)), row.Expected);
  }
}

TEST(StorageTextsTest, ReadsTimesAndDateTimesOfExactLengths) {
  // Length decides here and nothing is trimmed: five characters are hh:mm, eight are hh:mm:ss. "
  // 07:05" has six and gives 0, although the date reader would have trimmed it.
  const struct {
    const char* Text;
    TDateTime Expected;
  } times[] = {{"07:05", EncodeTime(7, 5, 0, 0)}, {"07:05:09", EncodeTime(7, 5, 9, 0)}, {"7:05", 0},
               {"25:00:00", 0},                   {"10:60", 0},                          {" 07:05", 0},
               {"07:5a", EncodeTime(7, 5, 0, 0)}};
  for (const auto& row : times) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(DbStrToTime(Utf8(row.Text)), row.Expected);
  }
  const TDateTime day = EncodeDate(2019, 12, 31);
  // Ten, 16 and 19 characters are the accepted lengths; the 18 of "10:15:3" make the whole text 0.
  // At a good length the halves fail separately: a bad time leaves the day, while a bad date
  // leaves the time on day zero.
  const struct {
    const char* Text;
    TDateTime Expected;
  } dateTimes[] = {{"2019-12-31 10:15", day + EncodeTime(10, 15, 0, 0)},
                   {"2019-12-31 10:15:30", day + EncodeTime(10, 15, 30, 0)},
                   {"2019-12-31", day},
                   {"2019-12-31 10:15:3", 0},
                   {"2019-12-31 99:15", day},
                   {"2019-02-30 10:15", EncodeTime(10, 15, 0, 0)}};
  for (const auto& row : dateTimes) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(DbStrToDateTime(Utf8(row.Text)), row.Expected);
  }
}

TEST(StorageTextsTest, DateTimesRoundTrip) {
  // These values carry no milliseconds, because the text holds whole seconds and the comparisons
  // below are exact.
  for (const TDateTime value : {EncodeDateTime(2019, 12, 31, 23, 59, 59, 0), EncodeDateTime(1900, 1, 1, 0, 0, 1, 0),
                                EncodeDateTime(9999, 12, 31, 12, 0, 0, 0)}) {
    EXPECT_EQ(DbStrToDateTime(DateTimeToDbStr(value)), value);
    EXPECT_EQ(DbStrToDate(DateToDbStr(value)), DateOf(value));
    EXPECT_EQ(DbStrToTime(TimeToDbStr(value)), TimeOf(value));
  }
}

TEST(StorageTextsTest, WritesNumbersWithoutRegionalSeparators) {
  TScopedFormatSettings scope(PolishSettings());
  // Decimals of -1 asks for a short form without padding, which turns to an exponent for very
  // small or large values. With 2 decimals, -1234567.125 is an exact tie and goes away from zero,
  // to .13.
  const struct {
    double Value;
    int Decimals;
    const char* Expected;
  } rows[] = {{1234.5, 2, "1234.50"},  {1234.5, -1, "1234.5"},     {-0.001, -1, "-0.001"},
              {0.00001, -1, "1e-5"},   {1.5e20, -1, "1.5e20"},     {-1234567.125, 2, "-1234567.13"},
              {0, -1, "0"},            {12, 0, "12"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Expected);
    EXPECT_EQ(FloatToDbStr(row.Value, row.Decimals), QByteArray(row.Expected));
  }
  // A negative count means six decimals in this writer, unlike the -1 of FloatToDbStr.
  EXPECT_EQ(FloatToFixedStr(12.34, -1), QByteArray("12.340000"));
  // An exact tie goes to the even digit here, so -2.5 gives -2 and not -3.
  EXPECT_EQ(FloatToFixedStr(-2.5, 0), QByteArray("-2"));
  EXPECT_EQ(FloatToFixedStr(1.005, 3), QByteArray("1.005"));
}

TEST(StorageTextsTest, ReadsNumbersLeniently) {
  // Characters that don't belong to a number are skipped instead of ending it. The comma in "12,5"
  // vanishes and leaves 125, so a text with a decimal comma is read ten times too large here, not
  // refused.
  const struct {
    const char* Text;
    double Expected;
  } rows[] = {
      {"1234.50", 1234.5}, {"-0.001", -0.001}, {"1.5e3", 1500},    {"1E-5", 0.00001}, {"", 0},
      {"-", 0},            {"12,5", 125},      {"12 .5 ", 12.5},   {".5", 0.5},       {"abc", 0},
      {"1e+2", 100},       {"-1.5e-3", -0.0015},
      // Long digit runs are read whole instead of overflowing to 0.
      {"0.12345678901234567890", 0.12345678901234567890},
      {"100000000000000000000.00", 1e20},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(DbStrToFloat(Utf8(row.Text)), row.Expected);
  }
}

TEST(StorageTextsTest, NumbersRoundTripToFifteenDigitsUnderAnySettings) {
  TScopedFormatSettings scope(PolishSettings());
  for (const double value : {0.1, -0.1, 1234.5678, -98765.4321, 1e-7, -3.3e-12, 123456789012345.0, 9.87654321e25,
                             922337203685477.5, 0.30000000000000004, 1.0 / 3}) {
    SCOPED_TRACE(value);
    const double back = DbStrToFloat(QString::fromLatin1(FloatToDbStr(value, -1)));
    // The tolerance scales with the value, as the rows run from about 1e-12 to 1e26. It also lets
    // 0.30000000000000004 come back as 0.3: they differ by about 6e-17, and 3e-16 is allowed.
    EXPECT_NEAR(back, value, std::fabs(value) * 1e-15);
  }
}

// The plain readers give what the general readers give, and leave every
// other form to them.
TEST(StorageTextsTest, PlainFormsReadAsTheGeneralReadersReadThem) {
  const char* plainNumbers[] = {"0", "-0", "12", "-12.5", "0.0001", "123456789012345678", "99999999999999.99",
                                "1.000000000000000000000000000000000001"};
  for (const char* text : plainNumbers) {
    // No row has -1 as its answer, so a reader that returned true without storing a value would be
    // caught.
    double value = -1;
    ASSERT_TRUE(DbPlainToFloat(text, value)) << text;
    EXPECT_EQ(value, DbStrToFloat(QString::fromLatin1(text))) << text;
  }
  // Eighteen digits fit in 64 bits whatever they are. Nineteen may not, and the refusals below
  // include a nineteen-digit number that would have fitted.
  const char* plainIntegers[] = {"0", "-7", "123456789012345678", "-123456789012345678"};
  for (const char* text : plainIntegers) {
    std::int64_t value = -1;
    ASSERT_TRUE(DbPlainToInt64(text, value)) << text;
    EXPECT_EQ(value, SafeStrToInt64(QString::fromLatin1(text))) << text;
  }
  // True speaks of the shape alone: 24:00:00 and 12:61:00 are accepted although no clock shows
  // them, and the value must then equal the general reader's.
  const char* plainTimes[] = {"00:00:00", "23:59:59", "09:05:02", "24:00:00", "12:61:00"};
  for (const char* text : plainTimes) {
    TDateTime value = -1;
    ASSERT_TRUE(DbPlainToTime(text, value)) << text;
    EXPECT_EQ(value, DbStrToTime(QString::fromLatin1(text))) << text;
  }
  const char* plainDateTimes[] = {"2019-03-07 09:05:02", "1899-12-30 00:00:00", "2019-02-30 10:00:00",
                                  "2019-03-07 25:00:00", "0001-01-01 00:00:00"};
  for (const char* text : plainDateTimes) {
    TDateTime value = -1;
    ASSERT_TRUE(DbPlainToDateTime(text, value)) << text;
    EXPECT_EQ(value, DbStrToDateTime(QString::fromLatin1(text))) << text;
  }
  // Other forms are refused and left to the general readers.
  double number = 0;
  std::int64_t integer = 0;
  TDateTime time = 0;
  // A refusal is no verdict on the text. The general reader makes 0.5 of ".5" and 100000 of "1e5",
  // so a caller that gets false has to ask it next.
  for (const char* text : {"", "-", "1e5", " 12", "12,5", ".5", "5.", "+1"}) {
    EXPECT_FALSE(DbPlainToFloat(text, number)) << text;
  }
  for (const char* text : {"", "-", "1234567890123456789", "12.0", " 1"}) {
    EXPECT_FALSE(DbPlainToInt64(text, integer)) << text;
  }
  for (const char* text : {"09:05", "9:05:02", "09-05-02", "0a:05:02"}) {
    EXPECT_FALSE(DbPlainToTime(text, time)) << text;
  }
  for (const char* text : {"2019-03-07", "2019-03-07T09:05:02", "2019/03/07 09:05:02", "2019-03-07 09:05"}) {
    EXPECT_FALSE(DbPlainToDateTime(text, time)) << text;
  }
}

TEST(StorageTextsTest, HexTextsRoundTripThroughStreams) {
  QBuffer stream;
  stream.open(QIODevice::ReadWrite);
  // The write leaves the position at the end, yet StreamToHex gives both bytes, so it reads from
  // the start and not from the current position.
  HexToStream("0A1B", stream);
  EXPECT_EQ(stream.data(), QByteArray("\x0a\x1b", 2));
  EXPECT_EQ(stream.pos(), 2);
  EXPECT_EQ(StreamToHex(stream), QByteArray("0A1B"));
  EXPECT_TRUE(stream.atEnd());
  // An odd number of digits writes nothing, but the stream is still emptied: the two earlier bytes
  // are gone.
  HexToStream("0A1", stream);
  EXPECT_EQ(stream.size(), 0);
  EXPECT_EQ(StreamToHex(stream), QByteArray());
  // A pair that isn't hexadecimal still takes its place, as one zero byte.
  HexToStream("zz", stream);
  EXPECT_EQ(stream.data(), QByteArray(1, '\0'));
  HexToStream("ff00Ab", stream);
  EXPECT_EQ(stream.data(), QByteArray("\xff\x00\xab", 3));
  // This buffer was not opened beforehand, and the byte must reach it all the same.
  QBuffer closed;
  HexToStream("41", closed);
  EXPECT_EQ(closed.data(), QByteArray("A"));
}

}  // namespace
