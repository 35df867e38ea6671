#include "foundation/StorageTexts.h"

#include "foundation/NumberParsing.h"
#include "foundation/Rounding.h"
#include "foundation/internal/FloatFormat.h"

#include <QBuffer>
#include <QIODevice>

#include <charconv>
#include <cmath>

namespace {

QByteArray PaddedDigits(int value, int width) { return QByteArray::number(value).rightJustified(width, '0'); }

QByteArray DatePart(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return PaddedDigits(y, 4) + '-' + PaddedDigits(m, 2) + '-' + PaddedDigits(d, 2);
}

QByteArray TimePart(TDateTime value) {
  int h, n, s, ms;
  DecodeTime(value, h, n, s, ms);
  return PaddedDigits(h, 2) + ':' + PaddedDigits(n, 2) + ':' + PaddedDigits(s, 2);
}

bool IsBlankOrControl(QChar c) { return c.unicode() <= u' '; }

QString TrimmedControls(const QString& text) {
  qsizetype from = 0, to = text.size();
  while (from < to && IsBlankOrControl(text[from])) ++from;
  while (to > from && IsBlankOrControl(text[to - 1])) --to;
  return text.mid(from, to - from);
}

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
  if (!AllDigits(whole) || !AllDigits(fraction) || (whole.isEmpty() && fraction.isEmpty())) return false;
  if (!exponent.isEmpty() && !IsExponentText(exponent)) return false;
  QByteArray text = whole.toLatin1() + '.' + fraction.toLatin1();
  if (!exponent.isEmpty()) text += 'e' + exponent.toLatin1();
  const auto result = std::from_chars(text.constData(), text.constData() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.constData() + text.size();
}

int HexDigit(char c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

}  // namespace

QByteArray DateToDbStr(TDateTime date) { return DatePart(date); }

QByteArray TimeToDbStr(TDateTime time) { return TimePart(time); }

QByteArray DateTimeToDbStr(TDateTime dateTime) { return DatePart(dateTime) + ' ' + TimePart(dateTime); }

TDateTime DbStrToDate(const QString& text) {
  const QString trimmed = TrimmedControls(text);
  if (trimmed.size() < 10) return 0;
  const int year = SafeStrToInt(trimmed.mid(0, 4));
  const int month = SafeStrToInt(trimmed.mid(5, 2));
  const int day = SafeStrToInt(trimmed.mid(8, 2));
  TDateTime date = 0;
  return TryEncodeDate(year, month, day, date) ? date : 0;
}

TDateTime DbStrToTime(const QString& text) {
  if (text.size() != 5 && text.size() != 8) return 0;
  const int hour = SafeStrToInt(text.mid(0, 2));
  const int minute = SafeStrToInt(text.mid(3, 2));
  const int second = text.size() == 8 ? SafeStrToInt(text.mid(6, 2)) : 0;
  TDateTime time = 0;
  return TryEncodeTime(hour, minute, second, 0, time) ? time : 0;
}

TDateTime DbStrToDateTime(const QString& text) {
  if (text.size() != 10 && text.size() != 16 && text.size() != 19) return 0;
  TDateTime value = DbStrToDate(text.left(10));
  if (text.size() > 10) value += DbStrToTime(text.mid(11));
  return value;
}

QByteArray FloatToDbStr(double value, int decimals) {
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
  const int precision = decimals < 0 ? 6 : decimals;
  QByteArray buffer(400 + std::min(precision, MaxExact), '\0');
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                    std::min(precision, MaxExact));
  buffer.truncate(result.ptr - buffer.data());
  if (precision > MaxExact && std::isfinite(value)) buffer += QByteArray(precision - MaxExact, '0');
  return buffer;
}

double DbStrToFloat(const QString& text) {
  if (text.isEmpty()) return 0;
  QString rest = text;
  const bool negative = rest.startsWith(u'-');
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
    value = static_cast<double>(SafeStrToInt64(whole));
    if (!fraction.isEmpty())
      value += static_cast<double>(SafeStrToInt64(fraction)) / PowerOfTen(static_cast<unsigned>(fraction.size()));
    if (!exponent.isEmpty()) value *= std::pow(10.0, static_cast<double>(SafeStrToInt64(exponent)));
  }
  return negative ? -value : value;
}

QByteArray StreamToHex(QIODevice& stream) {
  if (stream.size() == 0) return QByteArray();
  stream.seek(0);
  return stream.readAll().toHex().toUpper();
}

void HexToStream(const QByteArray& text, QBuffer& stream) {
  const QByteArray lower = text.toLower();
  if (!stream.isOpen()) stream.open(QIODevice::ReadWrite);
  stream.buffer().clear();
  stream.seek(0);
  if (lower.size() % 2 != 0) return;
  QByteArray bytes(lower.size() / 2, '\0');
  for (qsizetype i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(HexDigit(lower[2 * i]) * 16 + HexDigit(lower[2 * i + 1]));
  stream.write(bytes);
}
