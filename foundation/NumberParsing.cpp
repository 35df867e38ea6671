#include "foundation/NumberParsing.h"

#include "foundation/FormatSettings.h"
#include "foundation/Rounding.h"

#include <charconv>
#include <cmath>

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A comma locale that does not group with "." takes "." as a decimal point too.
bool PointIsDecimal(const TFormatSettings& settings) {
  return settings.DecimalSeparator == u',' && settings.ThousandSeparator != u'.';
}

// Reads "-digits[sep digits]" (either digit run may be empty, not both).
bool ReadFiltered(const QString& filtered, QChar separator, double& value) {
  QByteArray ascii;
  bool seenDigit = false, seenSeparator = false;
  for (qsizetype i = 0; i < filtered.size(); ++i) {
    const QChar c = filtered[i];
    if (IsDigit(c)) {
      seenDigit = true;
      ascii += static_cast<char>(c.unicode());
    } else if (c == u'-' && i == 0) {
      ascii += '-';
    } else if (c == separator && !seenSeparator) {
      seenSeparator = true;
      ascii += '.';
    } else {
      return false;
    }
  }
  if (!seenDigit) return false;
  double parsed = 0;
  const auto result = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), parsed);
  if (result.ec != std::errc() || result.ptr != ascii.constData() + ascii.size()) return false;
  value = parsed;
  return true;
}

// The value rounded at `decimals`, or as it is when that is negative or the
// rounding leaves the doubles (far too many decimals).
double RoundedOrKept(double value, int decimals) {
  if (decimals < 0) return value;
  const double rounded = RoundToDecimals(value, static_cast<unsigned>(decimals));
  return std::isfinite(rounded) ? rounded : value;
}

}  // namespace

QString FilterNumberText(const QString& text, const TFormatSettings& settings) {
  const bool pointIsDecimal = PointIsDecimal(settings);
  QString result;
  for (const QChar c : text) {
    if (IsDigit(c) || c == u'-' || c == settings.DecimalSeparator)
      result += c;
    else if (pointIsDecimal && c == u'.')
      result += settings.DecimalSeparator;
  }
  return result;
}

QByteArray FilterNumberChars(const QString& text, const TFormatSettings& settings) {
  return FilterNumberText(text, settings).toUtf8();
}

QByteArray FilterIntegerChars(const QString& text) {
  QByteArray result;
  for (const QChar c : text) {
    if (IsDigit(c))
      result += static_cast<char>(c.unicode());
    else if (c == u'-' && result.isEmpty())
      result += '-';
  }
  return result;
}

bool TrySafeStrToFloat(const QString& text, double& value, const TFormatSettings& settings) {
  return ReadFiltered(FilterNumberText(text, settings), settings.DecimalSeparator, value);
}

bool TrySafeStrToCurr(const QString& text, Currency& value, const TFormatSettings& settings) {
  const QString filtered = FilterNumberText(text, settings);
  // The filter leaves only digits, "-" and separators; a "-" after the start
  // is no number, although the strict reader would take a lone leading one.
  if (filtered.lastIndexOf(u'-') > 0) return false;
  return Currency::TryParse(filtered, settings, value);
}

double SafeStrToFloat(const QString& text, const TFormatSettings& settings) {
  double value = 0;
  return TrySafeStrToFloat(text, value, settings) ? value : 0;
}

double SafeStrToFloatRounded(const QString& text, int decimals, const TFormatSettings& settings) {
  return RoundedOrKept(SafeStrToFloat(text, settings), decimals);
}

Currency SafeStrToCurr(const QString& text, const TFormatSettings& settings) {
  Currency value;
  return TrySafeStrToCurr(text, value, settings) ? value : Currency();
}

Currency SafeStrToCurrRounded(const QString& text, int decimals, const TFormatSettings& settings) {
  const Currency parsed = SafeStrToCurr(text, settings);
  try {
    return Currency(RoundedOrKept(parsed.ToDouble(), decimals));
  } catch (const EConvertError&) {
    // Only at the very ends of the range can the rounded double fall outside.
    return parsed;
  }
}

std::int64_t SafeStrToInt64(const QString& text) {
  const QByteArray digits = FilterIntegerChars(text);
  std::int64_t value = 0;
  const auto result = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
  if (result.ec != std::errc() || result.ptr != digits.constData() + digits.size()) return 0;
  return value;
}

std::int32_t SafeStrToInt(const QString& text) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(SafeStrToInt64(text))));
}

int CountFractionDigits(const QByteArray& text, const TFormatSettings& settings) {
  const QString filtered = FilterNumberText(QString::fromUtf8(text), settings);
  const qsizetype separator = filtered.indexOf(settings.DecimalSeparator);
  if (separator < 0) return 0;
  int count = 0;
  for (qsizetype i = separator + 1; i < filtered.size(); ++i)
    if (IsDigit(filtered[i])) ++count;
  return count;
}
