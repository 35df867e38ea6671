#include "xsd/internal/XsdNumberText.h"

#include "foundation/StorageTexts.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

namespace {

// Room for every fixed text: sign, 30 integer digits, point, 30 decimals.
constexpr qsizetype FixedBufferSize = 96;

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
// (to nearest, ties to even). Writes the text to the end of `buffer` and
// returns its length; 0 when the value is not such a one.
qsizetype FixedExact(long double value, int decimals, char* buffer, qsizetype size)
{
  static constexpr long double Fives[] = {1, 5, 25, 125, 625};
  if (std::numeric_limits<long double>::digits < 64 || decimals < 0 || decimals > 4 || !std::isfinite(value) ||
      static_cast<long double>(static_cast<double>(value)) != value)
    return 0;
  const long double scaled = std::ldexp(value * Fives[decimals], decimals);
  if (!(std::fabs(scaled) < 1e18L))
    return 0;
  const long long whole = std::llrint(scaled);
  unsigned long long magnitude = whole < 0 ? 0ULL - static_cast<unsigned long long>(whole) : whole;
  char* end = buffer + size;
  char* p = end;
  int digits = 0;
  do {
    *--p = char('0' + magnitude % 10);
    magnitude /= 10;
    ++digits;
    if (digits == decimals)
      *--p = '.';
  } while (magnitude != 0 || digits <= decimals);
  if (whole < 0) // a value that rounds to zero carries no minus sign
    *--p = '-';
  return end - p;
}

// Exactly `decimals` decimals of the value as held: an amount of sixteen
// digits (the schemas allow them) keeps every digit, where a 15-digit
// rendering would change its last one. The text goes to the start of the
// buffer; returns its length.
qsizetype FixedChars(long double value, int decimals, char (&buffer)[FixedBufferSize])
{
  if (const qsizetype length = FixedExact(value, decimals, buffer, FixedBufferSize)) {
    std::memmove(buffer, buffer + FixedBufferSize - length, size_t(length));
    return length;
  }
  if (!std::isfinite(value) || std::fabs(value) >= 1e30L)
    value = 0; // no schema number comes near; keeps the buffer bounded
  const auto result = std::to_chars(buffer, buffer + FixedBufferSize, value, std::chars_format::fixed,
                                    std::min(decimals, 30));
  qsizetype length = result.ptr - buffer;
  if (buffer[0] == '-' && std::all_of(buffer + 1, buffer + length, [](char c) { return c == '0' || c == '.'; })) {
    // a value that rounds to zero carries no minus sign
    std::memmove(buffer, buffer + 1, size_t(length - 1));
    --length;
  }
  return length;
}

QString Fixed(long double value, int decimals)
{
  char buffer[FixedBufferSize];
  return QString::fromLatin1(buffer, FixedChars(value, decimals, buffer));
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

void AppendPlain(std::string& out, long double value, int decimals)
{
  if (decimals < 0) {
    const QByteArray text = Plain(value, decimals).toLatin1();
    out.append(text.constData(), size_t(text.size()));
    return;
  }
  char buffer[FixedBufferSize];
  out.append(buffer, size_t(FixedChars(value, decimals, buffer)));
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
