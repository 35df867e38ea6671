/*
 * Converts dates, times, numbers and byte streams to and from their stored text forms. The writers
 * use fixed layouts with padded fields and a point as decimal separator. The DbStr readers are
 * lenient: they first try the fields as plain digits and otherwise fall back to the forgiving
 * integer readers, with 0 for a date or time that cannot be formed. The DbPlain functions read raw
 * bytes strictly and return false for any other form, which tells a caller that the text needs a
 * different reader.
 */
#include "foundation/StorageTexts.h"

#include "foundation/NumberParsing.h"
#include "foundation/Rounding.h"
#include "foundation/internal/FloatFormat.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The number's decimal digits (a minus first), padded on the left with "0"
// to the width, appended: a large register writes three dates a row, so a
// date is made in one piece of memory.
void AppendPaddedDigits(QByteArray& text, int value, int width) {
  // An int takes at most 11 characters with its sign, so the conversion cannot run out of room.
  char digits[16];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
  // 7 at width 2 becomes "07"; a number wider than its field is appended whole, never cut.
  for (auto pad = width - (written.ptr - digits); pad > 0; --pad) text.append('0');
  text.append(digits, written.ptr - digits);
}

// Three numbers joined by the separator, each padded to its width.
QByteArray ThreePadded(const int (&values)[3], const int (&widths)[3], char separator) {
  QByteArray text;
  // The 2 is for the separators: a date reserves 4 + 2 + 2 + 2 = 10 bytes.
  text.reserve(widths[0] + widths[1] + widths[2] + 2);
  for (int i = 0; i < 3; ++i) {
    if (i > 0) text.append(separator);
    AppendPaddedDigits(text, values[i], widths[i]);
  }
  return text;
}

QByteArray DatePart(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return ThreePadded({y, m, d}, {4, 2, 2}, '-');
}

QByteArray TimePart(TDateTime value) {
  // Milliseconds are decoded but not written, so the text carries whole seconds.
  int h, n, s, ms;
  DecodeTime(value, h, n, s, ms);
  return ThreePadded({h, n, s}, {2, 2, 2}, ':');
}

// Covers tabs, line breaks and every other code up to the blank; a no-break space (U+00A0) is not
// included.
bool IsBlankOrControl(QChar c) { return c.unicode() <= u' '; }

QString TrimmedControls(const QString& text) {
  qsizetype from = 0, to = text.size();
  while (from < to && IsBlankOrControl(text[from])) ++from;
  while (to > from && IsBlankOrControl(text[to - 1])) --to;
  return text.mid(from, to - from);
}

// Empty text passes, so a caller that needs at least one digit must check for that itself.
bool AllDigits(const QString& text) {
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

bool IsExponentText(const QString& text) {
  const QString digits = text.startsWith(u'-') || text.startsWith(u'+') ? text.mid(1) : text;
  return !digits.isEmpty() && AllDigits(digits);
}

// The number parts read exactly, when they are plain digits: the same value
// as the part-by-part sum below, but rounded once instead of at every step.
bool ReadExact(const QString& whole, const QString& fraction, const QString& exponent, double& value) {
  // One of the two parts may be empty, so ".5" and "5." are read here, but a point alone is not.
  if (!AllDigits(whole) || !AllDigits(fraction) || (whole.isEmpty() && fraction.isEmpty())) return false;
  if (!exponent.isEmpty() && !IsExponentText(exponent)) return false;
  // The point is added even without a fraction: "12" becomes "12.", which from_chars accepts.
  QByteArray text = whole.toLatin1() + '.' + fraction.toLatin1();
  if (!exponent.isEmpty()) text += 'e' + exponent.toLatin1();
  const auto result = std::from_chars(text.constData(), text.constData() + text.size(), value);
  // The whole text must be used up. An exponent out of a double's range also fails here and leaves
  // the number to the caller's fallback.
  return result.ec == std::errc() && result.ptr == text.constData() + text.size();
}

// Expects lower case; any byte that is not a hex digit counts as 0.
int HexDigit(char c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

bool IsDigitByte(char c) {
  return c >= '0' && c <= '9';
}

bool AllDigitBytes(std::string_view text) {
  return std::all_of(text.begin(), text.end(), IsDigitByte);
}

// Going through unsigned char keeps bytes from 0x80 up at 128 to 255 where char is signed.
char16_t CodeOf(char c) { return static_cast<unsigned char>(c); }
char16_t CodeOf(QChar c) { return c.unicode(); }

// The number of the digits at the place (of UTF-8 bytes or of a text); -1
// when one is not a digit.
template <class TText>
int DigitsAt(const TText& text, std::size_t at, std::size_t count) {
  // The length is not checked here, so callers must test the text's size first. Fields have at
  // most four digits, which an int holds easily: "2024" builds up as 2, 20, 202, 2024.
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    const char16_t c = CodeOf(text[static_cast<typename TText::size_type>(i)]);
    if (c < u'0' || c > u'9') {
      return -1;
    }
    value = value * 10 + (c - u'0');
  }
  return value;
}

}  // namespace

QByteArray DateToDbStr(TDateTime date) { return DatePart(date); }

QByteArray TimeToDbStr(TDateTime time) { return TimePart(time); }

QByteArray DateTimeToDbStr(TDateTime dateTime) { return DatePart(dateTime) + ' ' + TimePart(dateTime); }

TDateTime DbStrToDate(const QString& text) {
  // The stored form, digits in every field, is read in place: a digit in
  // front leaves nothing to trim, and each field reads as the integer
  // reader reads it.
  if (text.size() >= 10) {
    // The separators at 4 and 7 are not compared and text after the tenth character is ignored, so
    // "2024/05/17" reads like "2024-05-17".
    const int year = DigitsAt(text, 0, 4);
    const int month = DigitsAt(text, 5, 2);
    const int day = DigitsAt(text, 8, 2);
    if (year >= 0 && month >= 0 && day >= 0) {
      TDateTime date = 0;
      // Once all fields are digits the answer is final: a date that cannot be encoded gives 0
      // without trying the slower way.
      return TryEncodeDate(year, month, day, date) ? date : 0;
    }
  }
  const QString trimmed = TrimmedControls(text);
  // Trimming can shorten the text below the ten characters that the fields need.
  if (trimmed.size() < 10) return 0;
  const int year = SafeStrToInt(trimmed.mid(0, 4));
  const int month = SafeStrToInt(trimmed.mid(5, 2));
  const int day = SafeStrToInt(trimmed.mid(8, 2));
  TDateTime date = 0;
  return TryEncodeDate(year, month, day, date) ? date : 0;
}

TDateTime DbStrToTime(const QString& text) {
  // Accepts the lengths of "hh:nn" and "hh:nn:ss" only; the text is not trimmed, and missing
  // seconds count as 0.
  if (text.size() != 5 && text.size() != 8) return 0;
  // Digits in every field: read in place, as in DbStrToDate.
  const int plainHour = DigitsAt(text, 0, 2);
  const int plainMinute = DigitsAt(text, 3, 2);
  const int plainSecond = text.size() == 8 ? DigitsAt(text, 6, 2) : 0;
  if (plainHour >= 0 && plainMinute >= 0 && plainSecond >= 0) {
    TDateTime time = 0;
    return TryEncodeTime(plainHour, plainMinute, plainSecond, 0, time) ? time : 0;
  }
  const int hour = SafeStrToInt(text.mid(0, 2));
  const int minute = SafeStrToInt(text.mid(3, 2));
  const int second = text.size() == 8 ? SafeStrToInt(text.mid(6, 2)) : 0;
  TDateTime time = 0;
  return TryEncodeTime(hour, minute, second, 0, time) ? time : 0;
}

TDateTime DbStrToDateTime(const QString& text) {
  // The lengths stand for a date alone, with "hh:nn" (10 + 1 + 5) and with "hh:nn:ss" (10 + 1 +
  // 8). The character between date and time is skipped unchecked, and a part that cannot be read
  // adds 0.
  if (text.size() != 10 && text.size() != 16 && text.size() != 19) return 0;
  TDateTime value = DbStrToDate(text.left(10));
  if (text.size() > 10) value += DbStrToTime(text.mid(11));
  return value;
}

QByteArray FloatToDbStr(double value, int decimals) {
  // A negative count of decimals selects the general form, which may carry an exponent. The loop
  // below keeps digits, minus and point and lowers the E, so "1E+20" would be stored as "1e20".
  const QString text = decimals < 0 ? FloatFormat::General(value, u'.') : FloatFormat::Fixed(value, decimals, u'.', QChar());
  QByteArray result;
  for (const QChar c : text) {
    if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'.')
      result += static_cast<char>(c.unicode());
    else if (c == u'E')
      result += 'e';
  }
  return result;
}

QByteArray FloatToFixedStr(double value, int decimals) {
  // Beyond the last binary digit of a double every decimal is 0.
  constexpr int MaxExact = 1100;
  // A negative count means six decimals here, unlike in FloatToDbStr.
  const int precision = decimals < 0 ? 6 : decimals;
  // 400 bytes cover the sign, up to 309 whole digits and the point; the decimals are added on top,
  // so to_chars has room for every value.
  QByteArray buffer(400 + std::min(precision, MaxExact), '\0');
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                    std::min(precision, MaxExact));
  buffer.truncate(result.ptr - buffer.data());
  // 1200 decimals are 1100 from to_chars and 100 appended zeros. Infinity and NaN are words, so
  // they get none.
  if (precision > MaxExact && std::isfinite(value)) buffer += QByteArray(precision - MaxExact, '0');
  return buffer;
}

double DbStrToFloat(const QString& text) {
  if (text.isEmpty()) return 0;
  QString rest = text;
  const bool negative = rest.startsWith(u'-');
  // The sign is taken off here and applied at the end; read as an integer, the "-0" of "-0.5"
  // would lose it.
  if (negative) rest.remove(0, 1);
  if (rest.isEmpty()) return 0;
  rest = rest.toLower();
  QString exponent;
  const qsizetype e = rest.indexOf(u'e');
  if (e >= 0) {
    exponent = rest.mid(e + 1);
    rest.truncate(e);
  }
  const qsizetype point = rest.indexOf(u'.');
  const QString whole = (point >= 0 ? rest.left(point) : rest).trimmed();
  const QString fraction = point >= 0 ? rest.mid(point + 1).trimmed() : QString();
  double value = 0;
  if (!ReadExact(whole, fraction, exponent, value)) {
    // Fallback for parts that ReadExact refuses. The fraction's length gives its scale, so a
    // fraction "25" adds 25 / 10^2 = 0.25.
    value = static_cast<double>(SafeStrToInt64(whole));
    if (!fraction.isEmpty())
      value += static_cast<double>(SafeStrToInt64(fraction)) / PowerOfTen(static_cast<unsigned>(fraction.size()));
    if (!exponent.isEmpty()) value *= std::pow(10.0, static_cast<double>(SafeStrToInt64(exponent)));
  }
  return negative ? -value : value;
}

QByteArray StreamToHex(QIODevice& stream) {
  if (stream.size() == 0) return QByteArray();
  // Reads from the start wherever the stream stood, which moves the caller's position.
  stream.seek(0);
  return stream.readAll().toHex().toUpper();
}

void HexToStream(const QByteArray& text, QBuffer& stream) {
  const QByteArray lower = text.toLower();
  if (!stream.isOpen()) stream.open(QIODevice::ReadWrite);
  // The old content goes before the length is checked, so a text of odd length leaves the stream
  // empty. A buffer opened here stays open.
  stream.buffer().clear();
  stream.seek(0);
  if (lower.size() % 2 != 0) return;
  QByteArray bytes(lower.size() / 2, '\0');
  for (qsizetype i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(HexDigit(lower[2 * i]) * 16 + HexDigit(lower[2 * i + 1]));
  stream.write(bytes);
}

// "-ddd" of up to 18 digits, as SafeStrToInt64 reads it.
bool DbPlainToInt64(std::string_view text, std::int64_t& value) {
  const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
  // Any 18 digits fit into 64 bits, so the conversion cannot overflow; the minus is not counted
  // among them.
  if (digits.empty() || digits.size() > 18 || !AllDigitBytes(digits)) {
    return false;
  }
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  return read.ec == std::errc() && read.ptr == text.data() + text.size();
}

// "-ddd.ddd" (the sign and the fraction optional) of up to 40 characters, as
// DbStrToFloat reads it: one correctly rounded decimal, the sign applied last.
bool DbPlainToFloat(std::string_view text, double& value) {
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view number = negative ? text.substr(1) : text;
  const std::size_t point = number.find('.');
  // Without a point the position is npos, and substr then takes the whole number.
  const std::string_view whole = number.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
  // Digits are required on both sides of a point, so ".5" and "5." are refused here although
  // DbStrToFloat reads them. The limit of 40 leaves out the sign.
  if (number.size() > 40 || whole.empty() || !AllDigitBytes(whole) || !AllDigitBytes(fraction) ||
      (point != std::string_view::npos && fraction.empty())) {
    return false;
  }
  const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
  if (read.ec != std::errc() || read.ptr != number.data() + number.size()) {
    return false;
  }
  value = negative ? -value : value;
  return true;
}

// "hh:nn:ss", as DbStrToTime reads it.
bool DbPlainToTime(std::string_view text, TDateTime& value) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') {
    return false;
  }
  const int hour = DigitsAt(text, 0, 2);
  const int minute = DigitsAt(text, 3, 2);
  const int second = DigitsAt(text, 6, 2);
  if (hour < 0 || minute < 0 || second < 0) {
    return false;
  }
  TDateTime time = 0;
  // False means only that the text has another form. Digits that make no valid time give true with
  // 0, matching DbStrToTime.
  value = TryEncodeTime(hour, minute, second, 0, time) ? time : 0;
  return true;
}

// "yyyy-mm-dd hh:nn:ss", as DbStrToDateTime reads it.
bool DbPlainToDateTime(std::string_view text, TDateTime& value) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ') {
    return false;
  }
  const int year = DigitsAt(text, 0, 4);
  const int month = DigitsAt(text, 5, 2);
  const int day = DigitsAt(text, 8, 2);
  TDateTime time = 0;
  // All fields are checked before value is assigned, so a false result leaves the caller's
  // variable untouched.
  if (year < 0 || month < 0 || day < 0 || !DbPlainToTime(text.substr(11), time)) {
    return false;
  }
  TDateTime date = 0;
  // A date that cannot be encoded counts as 0 and the time is still added, as in DbStrToDateTime.
  value = (TryEncodeDate(year, month, day, date) ? date : 0) + time;
  return true;
}
