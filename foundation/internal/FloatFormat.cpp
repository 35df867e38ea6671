/*
 * Lays out doubles as text from one decimal form: ToDecimal gives 15 significant digits and an
 * exponent, and General and Fixed place the point, zeros and separators in that digit string.
 * Values that are not finite leave early as words.
 */
#include "foundation/internal/FloatFormat.h"

#include <charconv>
#include <cmath>

namespace {

constexpr int Precision = 15;

// The value to 15 significant digits as 0.d1d2...d15 times 10^exponent,
// correctly rounded; digits are all '0' for zero.
struct TDecimal {
  QByteArray Digits;
  int Exponent = 0;
  bool Negative = false;
};

TDecimal ToDecimal(double value) {
  TDecimal d;
  d.Negative = std::signbit(value);
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, Precision - 1);
  const QByteArray text(buffer, result.ptr - buffer);  // d.dddddddddddddde±xx
  const qsizetype e = text.indexOf('e');
  d.Digits = text.left(e).replace(".", "");
  // Scientific form has one digit before the point and 0.d1d2 has none, hence the added 1: 123.45
  // prints as 1.2345...e+02 and gets the exponent 3.
  d.Exponent = text.mid(e + 1).toInt() + 1;
  if (value == 0) d.Exponent = 0;
  return d;
}

QString NonFinite(double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString Grouped(const QByteArray& digits, QChar separator) {
  QString result;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    // A separator goes where a multiple of three digits remains: 1234567 gets one before the 2 and
    // one before the 5.
    if (!separator.isNull() && i > 0 && (digits.size() - i) % 3 == 0) result += separator;
    result += QLatin1Char(digits[i]);
  }
  return result;
}

}  // namespace

QString FloatFormat::General(double value, QChar decimalSeparator) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) return QStringLiteral("0");
  TDecimal d = ToDecimal(value);
  while (d.Digits.endsWith('0')) d.Digits.chop(1);
  QString text = d.Negative ? QStringLiteral("-") : QString();
  if (d.Exponent > Precision || d.Exponent < -3) {
    text += QLatin1Char(d.Digits[0]);
    if (d.Digits.size() > 1) text += decimalSeparator + QString::fromLatin1(d.Digits.mid(1));
    const int exponent = d.Exponent - 1;
    return text + u'E' + QString::number(exponent);
  }
  // 0.00123 has the digits 123 and the exponent -2, so two zeros follow the point.
  if (d.Exponent <= 0) return text + u'0' + decimalSeparator + QString(-d.Exponent, u'0') + QString::fromLatin1(d.Digits);
  QByteArray whole = d.Digits.left(d.Exponent);
  // Trailing zeros were cut above and come back here: 1500 has the digits 15 and the exponent 4,
  // so two zeros are added.
  whole += QByteArray(d.Exponent - whole.size(), '0');
  text += QString::fromLatin1(whole);
  if (d.Digits.size() > d.Exponent) text += decimalSeparator + QString::fromLatin1(d.Digits.mid(d.Exponent));
  return text;
}

QString FloatFormat::Fixed(double value, int decimals, QChar decimalSeparator, QChar thousandSeparator) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (decimals < 0) decimals = 0;
  const TDecimal d = ToDecimal(value);
  // Digits of the result: those before the point and `decimals` after it.
  const qint64 kept = static_cast<qint64>(d.Exponent) + decimals;
  QByteArray digits;
  if (kept >= Precision) {
    digits = d.Digits + QByteArray(kept - Precision, '0');
  } else if (kept >= 0) {
    // Rounding looks at the 15 digits, not at the binary value: 1.005 at 2 decimals keeps 100, the
    // next digit is 5, and the result is 1.01 although the double lies slightly below 1.005.
    digits = d.Digits.left(kept);
    if (d.Digits[kept] >= '5') {
      qsizetype i = digits.size() - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      // When every kept digit was a 9, the carry needs a new place: 9.99 at 1 decimal turns 99
      // into 00 and then 100, read as 10.0. With no digit kept, 0.7 at 0 decimals becomes 1 the
      // same way.
      if (i >= 0)
        ++digits[i];
      else
        digits.prepend('1');
    }
  }
  // Left-pad so that there is at least one integer digit and all decimals.
  if (digits.size() < decimals + 1) digits.prepend(QByteArray(decimals + 1 - digits.size(), '0'));
  const QByteArray whole = digits.left(digits.size() - decimals);
  const QByteArray fraction = digits.right(decimals);
  const bool zero = digits.count('0') == digits.size();
  QString text = d.Negative && !zero ? QStringLiteral("-") : QString();
  text += Grouped(whole, thousandSeparator);
  if (decimals > 0) text += decimalSeparator + QString::fromLatin1(fraction);
  return text;
}
