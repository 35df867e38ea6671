#pragma once
// The program's date-time value and the calendar arithmetic on it.
//
// A TDateTime is a plain double counting days since 1899-12-30 (day 0); the
// fraction is the time of day. Negative values are days before that epoch, and
// for them the time of day is the absolute value of the fraction (-1.25 is
// 1899-12-29 06:00), as the stored data of the program has always read them.
// Valid calendar dates run from 0001-01-01 to 9999-12-31 (proleptic Gregorian).
//
// The Encode functions raise EConvertError for an impossible date or time; the
// Try forms report it by false. Decoding never raises: a value outside the
// calendar range (or not finite) decodes to year, month and day 0.
#include <QDate>
#include <QDateTime>
#include <QTime>

using TDateTime = double;

constexpr int HoursPerDay = 24;
constexpr int MinsPerDay = 24 * 60;
constexpr int SecsPerDay = 24 * 60 * 60;
constexpr int MSecsPerDay = SecsPerDay * 1000;

bool IsLeapYear(int year);
// 28..31; 0 for a month outside 1..12.
int DaysInAMonth(int year, int month);

bool TryEncodeDate(int year, int month, int day, TDateTime& date);
TDateTime EncodeDate(int year, int month, int day);
// False (and zeros) for a value outside the calendar range.
bool DecodeDate(TDateTime date, int& year, int& month, int& day);

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
// The time of day rounded to the millisecond (never 24:00:00.000).
void DecodeTime(TDateTime time, int& hour, int& min, int& sec, int& msec);

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec);

TDateTime DateOf(TDateTime value);  // the day, at midnight
TDateTime TimeOf(TDateTime value);  // the time of day alone, to the millisecond
int YearOf(TDateTime value);
int MonthOf(TDateTime value);
int DayOf(TDateTime value);

// The first and the last day of the value's month, at midnight.
TDateTime FirstDayOfMonth(TDateTime date);
TDateTime LastDayOfMonth(TDateTime date);

// Bridges to Qt's calendar types (date pickers, the system clock). An invalid
// QDate converts to 0; a TDateTime outside the calendar gives an invalid QDate.
QDate DateTimeToQDate(TDateTime value);
QDateTime DateTimeToQDateTime(TDateTime value);
TDateTime QDateToDateTime(const QDate& date);
TDateTime QDateTimeToDateTime(const QDateTime& value);
