#include "xsd/internal/XsdNumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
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
  char buffer[128];
  if (!std::isfinite(value))
    return QStringLiteral("0");
  if (decimals >= 0) {
    // Beyond 10^100 no schema number lives; keep the buffer bounded.
    if (std::fabs(value) >= 1e100L || decimals > 30)
      return QStringLiteral("0");
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    QString text = QString::fromLatin1(buffer, r.ptr - buffer);
    if (text.startsWith(u'-') && text.count(u'0') + text.count(u'.') == text.size() - 1)
      text.remove(0, 1); // "-0.00" is written 0.00
    return text;
  }
  const double rounded = double(value);
  if (rounded == 0 || std::fabs(rounded) >= 1e100)
    return QStringLiteral("0");
  // 15 significant digits in scientific form, then laid out without exponent.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::scientific, 14);
  const std::string sci(buffer, r.ptr);
  const size_t e = sci.find('e');
  const bool negative = sci[0] == '-';
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (IsDigit(sci[i]))
      digits.push_back(sci[i]);
  const int exponent = std::atoi(sci.c_str() + e + 1);
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  std::string out;
  if (exponent < 0) {
    out = "0." + std::string(size_t(-exponent - 1), '0') + digits;
  } else if (size_t(exponent) + 1 >= digits.size()) {
    out = digits + std::string(size_t(exponent) + 1 - digits.size(), '0');
  } else {
    out = digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
  }
  if (negative)
    out.insert(out.begin(), '-');
  return QString::fromLatin1(out.data(), qsizetype(out.size()));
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
