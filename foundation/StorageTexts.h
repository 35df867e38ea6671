#pragma once
// The locale-free texts in which values are stored and exchanged: object
// records, request fields, query results and files.
//
//   date       yyyy-mm-dd            (the empty date 0 is 1899-12-30)
//   time       hh:nn:ss              (24-hour; fractions of a second dropped)
//   date-time  yyyy-mm-dd hh:nn:ss
//   number     [-]digits[.digits][e[-]digits]
//   binary     two upper-case hexadecimal digits per byte
//
// The readers never raise: a text that does not hold a valid value gives 0
// (the empty date for dates and times), an odd-length hexadecimal text an
// empty stream.
//
// Texts: QString is UTF-16; QByteArray is an 8-bit text (here always ASCII).
#include "foundation/DateTime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string_view>

class QBuffer;
class QIODevice;

QByteArray DateToDbStr(TDateTime date);
QByteArray TimeToDbStr(TDateTime time);
QByteArray DateTimeToDbStr(TDateTime dateTime);

// The first 10 characters after trimming, with the year at 1-4, the month at
// 6-7 and the day at 9-10 (the separators are not examined).
TDateTime DbStrToDate(const QString& text);
// Exactly "hh:nn" or "hh:nn:ss".
TDateTime DbStrToTime(const QString& text);
// Exactly 10, 16 or 19 characters: a date, optionally a space and a time.
TDateTime DbStrToDateTime(const QString& text);

// decimals below 0: all significant digits (at most 15); 0 or more: exactly
// that many decimals.
QByteArray FloatToDbStr(double value, int decimals);
// Fixed notation with "." and `decimals` decimals, or 6 when below 0.
QByteArray FloatToFixedStr(double value, int decimals);
// Reads the number form; text around it is read as leniently as the integer
// parser does ("12,5" has no "." and gives 125).
double DbStrToFloat(const QString& text);

// The plain forms the store writes, read straight from their UTF-8 bytes for
// readers that hold them so (a select result's sort): true with the value the
// reader above gives the same text; false, value untouched, for any other
// form, which the reader above must then be given.
// "-ddd" of up to 18 digits (SafeStrToInt64).
bool DbPlainToInt64(std::string_view text, std::int64_t& value);
// "-ddd.ddd" of up to 40 characters, the sign and the fraction optional.
bool DbPlainToFloat(std::string_view text, double& value);
// "hh:nn:ss".
bool DbPlainToTime(std::string_view text, TDateTime& value);
// "yyyy-mm-dd hh:nn:ss".
bool DbPlainToDateTime(std::string_view text, TDateTime& value);

// The whole stream from its start; leaves it positioned at its end.
QByteArray StreamToHex(QIODevice& stream);
// Replaces the buffer's contents with the bytes of the text and leaves it
// positioned after them; an odd-length text leaves it empty.
void HexToStream(const QByteArray& text, QBuffer& stream);
