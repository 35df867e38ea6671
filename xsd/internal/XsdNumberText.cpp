#include "xsd/internal/XsdNumberText.h"

#include "foundation/StorageTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

namespace {

bool IsXmlSpace(QChar c)
{
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// The text without surrounding white space as Latin-1 bytes; false when a
// character beyond Latin-1 remains (no number holds one).
bool TrimmedAscii(QStringView text, std::string& out)
{
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsXmlSpace(text[begin]))
    ++begin;
  while (end > begin && IsXmlSpace(text[end - 1]))
    --end;
  out.clear();
  out.reserve(size_t(end - begin));
  for (qsizetype i = begin; i < end; ++i) {
    const char16_t c = text[i].unicode();
    if (c >= 0x80)
      return false;
    out.push_back(char(c));
  }
  return true;
}

bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

// The text of Fixed, without the general formatter, for a value held as a
// double with at most four decimals (every amount): its 53 significant bits
// times 5^decimals (10 bits at most) fit the 64 of a long double, and the
// power of two only moves the exponent, so the scaled value is exact and
// rounding it to an integer rounds the exact value, as the formatter does
// (to nearest, ties to even). False when the value is not such a one.
bool FixedExact(long double value, int decimals, QString& out)
{
  static constexpr long double Fives[] = {1, 5, 25, 125, 625};
  if (std::numeric_limits<long double>::digits < 64 || decimals > 4 || !std::isfinite(value) ||
      static_cast<long double>(static_cast<double>(value)) != value)
    return false;
  const long double scaled = std::ldexp(value * Fives[decimals], decimals);
  if (!(std::fabs(scaled) < 1e18L))
    return false;
  const long long whole = std::llrint(scaled);
  unsigned long long magnitude = whole < 0 ? 0ULL - static_cast<unsigned long long>(whole) : whole;
  char16_t buffer[32];
  char16_t* end = buffer + std::size(buffer);
  char16_t* p = end;
  int digits = 0;
  do {
    *--p = char16_t(u'0' + magnitude % 10);
    magnitude /= 10;
    ++digits;
    if (digits == decimals)
      *--p = u'.';
  } while (magnitude != 0 || digits <= decimals);
  if (whole < 0) // a value that rounds to zero carries no minus sign
    *--p = u'-';
  out = QString(reinterpret_cast<const QChar*>(p), end - p);
  return true;
}

// Exactly `decimals` decimals of the value as held: an amount of sixteen
// digits (the schemas allow them) keeps every digit, where a 15-digit
// rendering would change its last one.
QString Fixed(long double value, int decimals)
{
  QString exact;
  if (FixedExact(value, decimals, exact))
    return exact;
  if (!std::isfinite(value) || std::fabs(value) >= 1e30L)
    value = 0; // no schema number comes near; keeps the buffer bounded
  char buffer[96];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                    std::min(decimals, 30));
  QByteArray text(buffer, result.ptr - buffer);
  if (text.startsWith('-') && text.count('0') + text.count('.') == text.size() - 1)
    text.remove(0, 1); // a value that rounds to zero carries no minus sign
  return QString::fromLatin1(text);
}

} // namespace

namespace XsdNumberText {

bool ReadDecimal(QStringView text, long double& value)
{
  std::string s;
  if (!TrimmedAscii(text, s))
    return false;
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-'))
    negative = s[i++] == '-';
  const size_t start = i;
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i]))
    ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i]))
      ++i, ++digits;
  }
  if (digits == 0 || i != s.size())
    return false;
  long double magnitude = 0;
  const auto result = std::from_chars(s.data() + start, s.data() + s.size(), magnitude,
                                      std::chars_format::fixed);
  if (result.ec != std::errc() || result.ptr != s.data() + s.size())
    return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

TIntegerRead ReadInteger(QStringView text, qint64& value)
{
  std::string s;
  if (!TrimmedAscii(text, s))
    return TIntegerRead::Invalid;
  size_t i = 0;
  if (i < s.size() && s[i] == '+')
    ++i; // from_chars takes "-" but not "+"
  const size_t start = i;
  if (i < s.size() && s[i] == '-' && start == 0)
    ++i;
  const size_t firstDigit = i;
  while (i < s.size() && IsDigit(s[i]))
    ++i;
  if (i == firstDigit || i != s.size())
    return TIntegerRead::Invalid;
  long long number = 0;
  const auto result = std::from_chars(s.data() + start, s.data() + s.size(), number);
  if (result.ec == std::errc::result_out_of_range)
    return TIntegerRead::OutOfRange;
  if (result.ec != std::errc())
    return TIntegerRead::Invalid;
  value = number;
  return TIntegerRead::Ok;
}

QString Plain(long double value, int decimals)
{
  if (decimals >= 0)
    return Fixed(value, decimals);
  const QByteArray text = FloatToDbStr(double(value), decimals);
  const qsizetype e = text.indexOf('e');
  if (e < 0)
    return QString::fromLatin1(text);
  // d[.ddd]e[-]x laid out without the exponent.
  const bool negative = text.startsWith('-');
  QByteArray digits = text.mid(negative ? 1 : 0, e - (negative ? 1 : 0));
  digits.replace(".", "");
  const int point = text.mid(e + 1).toInt() + 1; // digits before the decimal point
  QByteArray out;
  if (point <= 0)
    out = "0." + QByteArray(-point, '0') + digits;
  else if (point >= digits.size())
    out = digits + QByteArray(point - digits.size(), '0');
  else
    out = digits.left(point) + '.' + digits.mid(point);
  if (negative)
    out.prepend('-');
  return QString::fromLatin1(out);
}

int CountDigits(QStringView text)
{
  int count = 0;
  for (QChar c : text)
    if (c >= u'0' && c <= u'9')
      ++count;
  return count;
}

int CountFractionDigits(QStringView text)
{
  const qsizetype point = text.indexOf(u'.');
  return point < 0 ? 0 : int(text.size() - point - 1);
}

} // namespace XsdNumberText
