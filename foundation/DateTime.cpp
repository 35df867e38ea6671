/*
 * Converts between day-count values and calendar or clock fields. Dates pass through a day number
 * counted from 1970, which EpochShift moves to and from the 1899 epoch; times pass through whole
 * milliseconds of a day. The encoders check their fields before calculating and decoding checks
 * the range first, so the civil arithmetic meets only dates of the years 1 to 9999. The month
 * helpers and the Qt bridges are built on these same encode and decode steps.
 */
#include "foundation/DateTime.h"

#include "platform/Exception.h"

#include <cmath>
#include <cstdint>

namespace {

// Day numbers are counted from 1970-01-01 internally (civil calendar
// arithmetic); the epoch of TDateTime, 1899-12-30, is day -25569.
constexpr std::int64_t EpochShift = 25569;
// 0001-01-01 and 9999-12-31 as TDateTime day numbers.
constexpr std::int64_t FirstDay = -693593;
constexpr std::int64_t LastDay = 2958465;

// Years are counted from March, so the leap day comes last and needs no special case; January and
// February belong to the year before. An era is 400 years, or 146097 days. For 1970-01-01, y
// becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 gives 0.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  // Subtracting 146096 first makes the division round down for a negative z, which keeps doe
  // within 0 to 146096 and its unsigned cast valid.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February (mp 10 and 11) return to the next calendar year, undoing the shift made
  // in DaysFromCivil.
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

// The whole-day part of a value, truncated toward zero; false outside the calendar.
bool DayNumber(TDateTime value, std::int64_t& dayNumber) {
  if (!std::isfinite(value)) return false;
  const double whole = std::trunc(value);
  // The range is checked on the double, before the cast, because converting a double that does not
  // fit the integer type is undefined. Truncating first lets a time on 9999-12-31 pass.
  if (whole < static_cast<double>(FirstDay) || whole > static_cast<double>(LastDay)) return false;
  dayNumber = static_cast<std::int64_t>(whole);
  return true;
}

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month) {
  static const int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

// Writes `date` only on success, so the caller's earlier value survives a refusal.
bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
    return false;
  date = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + EpochShift);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime date = 0;
  if (!TryEncodeDate(year, month, day, date)) throw EConvertError(QStringLiteral("Invalid argument to date encode"));
  return date;
}

bool DecodeDate(TDateTime date, int& year, int& month, int& day) {
  std::int64_t dayNumber = 0;
  if (!DayNumber(date, dayNumber)) {
    year = month = day = 0;
    return false;
  }
  CivilFromDays(dayNumber - EpochShift, year, month, day);
  return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time) {
  if (hour < 0 || hour >= 24 || min < 0 || min >= 60 || sec < 0 || sec >= 60 || msec < 0 || msec >= 1000)
    return false;
  // The largest sum, 86399999 for 23:59:59.999, fits an int. The cast to double keeps the division
  // fractional: 06:00 gives 21600000 / 86400000 = 0.25.
  time = static_cast<double>(((hour * 60 + min) * 60 + sec) * 1000 + msec) / MSecsPerDay;
  return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
  TDateTime time = 0;
  if (!TryEncodeTime(hour, min, sec, msec, time)) throw EConvertError(QStringLiteral("Invalid argument to time encode"));
  return time;
}

void DecodeTime(TDateTime time, int& hour, int& min, int& sec, int& msec) {
  double msecs = 0;
  // A value that is not finite reads as midnight. Rounding recovers the exact millisecond, which
  // the binary fraction may miss by a hair.
  if (std::isfinite(time)) msecs = std::nearbyint(std::fabs(time - std::trunc(time)) * MSecsPerDay);
  // A fraction a hair below the next midnight must not read as 24:00:00.
  auto total = static_cast<int>(msecs >= MSecsPerDay ? MSecsPerDay - 1 : msecs);
  msec = total % 1000;
  total /= 1000;
  sec = total % 60;
  total /= 60;
  min = total % 60;
  hour = total / 60;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec) {
  const TDateTime date = EncodeDate(year, month, day);
  const TDateTime time = EncodeTime(hour, min, sec, msec);
  // Before the epoch the time must move the value away from zero: 1899-12-29 06:00 is -1 - 0.25 =
  // -1.25. Adding would give -0.75, which decodes as 18:00 on day 0.
  return date < 0 ? date - time : date + time;
}

TDateTime DateOf(TDateTime value) { return std::trunc(value); }

TDateTime TimeOf(TDateTime value) {
  // Re-encoded from whole milliseconds, so a time taken from a date-time equals
  // the same time encoded on its own.
  int h, n, s, ms;
  DecodeTime(value, h, n, s, ms);
  return EncodeTime(h, n, s, ms);
}

// Gives 0 outside the calendar, since DecodeDate clears the fields when it fails.
int YearOf(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return y;
}

int MonthOf(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return m;
}

int DayOf(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return d;
}

TDateTime FirstDayOfMonth(TDateTime date) {
  int y, m, d;
  // Without this exit the zero fields would make EncodeDate raise; the value comes back merely
  // truncated.
  if (!DecodeDate(date, y, m, d)) return DateOf(date);
  return EncodeDate(y, m, 1);
}

TDateTime LastDayOfMonth(TDateTime date) {
  int y, m, d;
  if (!DecodeDate(date, y, m, d)) return DateOf(date);
  return EncodeDate(y, m, DaysInAMonth(y, m));
}

QDate DateTimeToQDate(TDateTime value) {
  int y, m, d;
  if (!DecodeDate(value, y, m, d)) return QDate();
  return QDate(y, m, d);
}

QDateTime DateTimeToQDateTime(TDateTime value) {
  const QDate date = DateTimeToQDate(value);
  if (!date.isValid()) return QDateTime();
  int h, n, s, ms;
  DecodeTime(value, h, n, s, ms);
  return QDateTime(date, QTime(h, n, s, ms));
}

TDateTime QDateToDateTime(const QDate& date) {
  TDateTime value = 0;
  // A valid QDate can still lie outside the years 1 to 9999; it also gives 0, the same value as
  // 1899-12-30.
  if (!date.isValid() || !TryEncodeDate(date.year(), date.month(), date.day(), value)) return 0;
  return value;
}

TDateTime QDateTimeToDateTime(const QDateTime& value) {
  if (!value.isValid()) return 0;
  // Date and clock fields are taken as the QDateTime shows them, with no time zone conversion.
  const TDateTime date = QDateToDateTime(value.date());
  const QTime t = value.time();
  TDateTime time = 0;
  TryEncodeTime(t.hour(), t.minute(), t.second(), t.msec(), time);
  return date < 0 ? date - time : date + time;
}
