#include "foundation/Currency.h"

#include "foundation/FormatSettings.h"

#include <cmath>
#include <limits>

namespace {

using Int128 = __int128;

constexpr Int128 MinRaw = std::numeric_limits<std::int64_t>::min();
constexpr Int128 MaxRaw = std::numeric_limits<std::int64_t>::max();

std::int64_t CheckedRaw(Int128 value) {
  if (value < MinRaw || value > MaxRaw) throw ECurrencyOverflow(QStringLiteral("Currency overflow"));
  return static_cast<std::int64_t>(value);
}

// q rounded to the nearest multiple of divisor, an exact tie to the even
// quotient; divisor > 0.
Int128 DivideRoundEven(Int128 value, Int128 divisor) {
  Int128 q = value / divisor;
  const Int128 r = value % divisor;
  const Int128 twice = (r < 0 ? -r : r) * 2;
  if (twice > divisor || (twice == divisor && (q & 1) != 0)) q += value < 0 ? -1 : 1;
  return q;
}

// value / divisor rounded to the nearest whole number, an exact half away
// from zero; divisor > 0.
Int128 DivideRoundHalfAway(Int128 value, Int128 divisor) {
  Int128 q = value / divisor;
  const Int128 r = value % divisor;
  if ((r < 0 ? -r : r) * 2 >= divisor) q += value < 0 ? -1 : 1;
  return q;
}

bool IsBlank(QChar c) { return c.unicode() <= u' '; }

// Reads the text exactly as a decimal number and rounds it to four decimals;
// false for anything that is not such a number or does not fit.
bool ParseExact(const QString& text, QChar decimalSeparator, std::int64_t& raw) {
  qsizetype i = 0, end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;
  bool negative = false;
  if (i < end && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';

  // Digits are gathered without leading zeros; "point" counts the digits that
  // stand before the decimal point.
  QByteArray digits;
  qsizetype point = 0;
  bool seenDigit = false, seenSeparator = false;
  for (; i < end; ++i) {
    const QChar c = text[i];
    if (c >= u'0' && c <= u'9') {
      seenDigit = true;
      if (digits.isEmpty() && c == u'0') {
        if (seenSeparator) --point;
        continue;
      }
      digits += static_cast<char>(c.unicode());
      if (!seenSeparator) ++point;
    } else if (c == decimalSeparator && !seenSeparator) {
      seenSeparator = true;
    } else {
      break;
    }
  }
  if (!seenDigit) return false;
  if (i < end && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < end && (text[i] == u'-' || text[i] == u'+')) negativeExponent = text[i++] == u'-';
    if (i == end) return false;
    std::int64_t exponent = 0;
    for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i)
      exponent = std::min<std::int64_t>(exponent * 10 + (text[i].unicode() - u'0'), 100000);
    point += negativeExponent ? -exponent : exponent;
  }
  if (i != end) return false;
  if (digits.isEmpty()) {
    raw = 0;
    return true;
  }
  // The value is 0.digits times 10^point; keep point + 4 digits before rounding.
  const qsizetype whole = point + 4;
  if (whole > 19) return false;
  Int128 value = 0;
  for (qsizetype k = 0; k < whole; ++k) value = value * 10 + (k < digits.size() ? digits[k] - '0' : 0);
  if (whole >= 0 && whole < digits.size()) {
    // Round on the dropped digits: above half up, exactly half to even.
    const char first = digits[whole];
    bool rest = false;
    for (qsizetype k = whole + 1; k < digits.size(); ++k) rest = rest || digits[k] != '0';
    if (first > '5' || (first == '5' && (rest || (value & 1) != 0))) ++value;
  } else if (whole < 0) {
    value = 0;  // far below the last decimal
  }
  if (negative) value = -value;
  if (value < MinRaw || value > MaxRaw) return false;
  raw = static_cast<std::int64_t>(value);
  return true;
}

}  // namespace

Currency::Currency(double value) {
  const double scaled = std::nearbyint(value * static_cast<double>(Scale));
  // 2^63 is exactly representable; every double below it fits.
  if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0))
    throw EConvertError(QStringLiteral("Value %1 is out of the range of Currency").arg(value));
  FValue = static_cast<std::int64_t>(scaled);
}

Currency::Currency(const QString& text) : Currency(text, TFormatSettings::Current()) {}

Currency::Currency(const QString& text, const TFormatSettings& settings) {
  if (!TryParse(text, settings, *this))
    throw EConvertError(QStringLiteral("'%1' is not a valid currency value").arg(text));
}

bool Currency::TryParse(const QString& text, const TFormatSettings& settings, Currency& value) {
  std::int64_t raw = 0;
  if (!ParseExact(text, settings.DecimalSeparator, raw)) return false;
  value.FValue = raw;
  return true;
}

Currency Currency::operator-() const { return FromRaw(CheckedRaw(-static_cast<Int128>(FValue))); }

Currency& Currency::operator+=(Currency other) {
  FValue = CheckedRaw(static_cast<Int128>(FValue) + other.FValue);
  return *this;
}

Currency& Currency::operator-=(Currency other) {
  FValue = CheckedRaw(static_cast<Int128>(FValue) - other.FValue);
  return *this;
}

Currency operator*(Currency a, Currency b) {
  return Currency::FromRaw(CheckedRaw(DivideRoundEven(static_cast<Int128>(a.FValue) * b.FValue, Currency::Scale)));
}

Currency operator/(Currency a, Currency b) {
  if (b.FValue == 0) throw EDivByZero(QStringLiteral("Division by zero"));
  return Currency::FromRaw(CheckedRaw(static_cast<Int128>(a.FValue) * Currency::Scale / b.FValue));
}

Currency Currency::Rounded(unsigned decimals) const { return MulDivRounded(*this, 1, 1, decimals); }

Currency Currency::MulDivRounded(Currency amount, std::int64_t numerator, std::int64_t denominator,
                                 unsigned decimals) {
  if (denominator == 0) throw EDivByZero(QStringLiteral("Division by zero"));
  // One unit of the last kept decimal, in ten-thousandths.
  Int128 step = 1;
  for (unsigned kept = decimals; kept < 4; ++kept) step *= 10;
  // Both factors fit in 64 bits, so the product fits in 128.
  Int128 value = static_cast<Int128>(amount.FValue) * numerator;
  Int128 divisor = static_cast<Int128>(denominator) * step;
  if (divisor < 0) {
    value = -value;
    divisor = -divisor;
  }
  return FromRaw(CheckedRaw(DivideRoundHalfAway(value, divisor) * step));
}
