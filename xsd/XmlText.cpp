#include "xsd/XmlText.h"

namespace {

bool IsForbiddenUnit(char16_t c)
{
  return (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF;
}

void AppendCodePoint(QByteArray& out, char32_t c)
{
  if (c < 0x80) {
    out.append(char(c));
  } else if (c < 0x800) {
    out.append(char(0xC0 | (c >> 6)));
    out.append(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.append(char(0xE0 | (c >> 12)));
    out.append(char(0x80 | ((c >> 6) & 0x3F)));
    out.append(char(0x80 | (c & 0x3F)));
  } else {
    out.append(char(0xF0 | (c >> 18)));
    out.append(char(0x80 | ((c >> 12) & 0x3F)));
    out.append(char(0x80 | ((c >> 6) & 0x3F)));
    out.append(char(0x80 | (c & 0x3F)));
  }
}

} // namespace

namespace XmlText {

void AppendEscaped(QByteArray& out, QStringView text, bool attributeValue)
{
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c)) {
      if (i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
        AppendCodePoint(out, QChar::surrogateToUcs4(c, text[i + 1].unicode()));
        ++i;
      }
      continue; // an unpaired high surrogate is dropped
    }
    if (QChar::isLowSurrogate(c) || IsForbiddenUnit(c))
      continue;
    switch (c) {
    case u'&': out.append("&amp;"); break;
    case u'<': out.append("&lt;"); break;
    case u'>': out.append("&gt;"); break;
    case u'"': out.append("&quot;"); break;
    case u'\'': out.append("&apos;"); break;
    case u'\r': out.append(attributeValue ? "&#13;" : "\r"); break;
    case u'\n': out.append(attributeValue ? "&#10;" : "\n"); break;
    case u'\t': out.append(attributeValue ? "&#9;" : "\t"); break;
    default: AppendCodePoint(out, c); break;
    }
  }
}

void AppendUtf8(QByteArray& out, QStringView text)
{
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c < 0x80) {
      out.append(char(c));
    } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
      AppendCodePoint(out, QChar::surrogateToUcs4(c, text[i + 1].unicode()));
      ++i;
    } else {
      AppendCodePoint(out, c);
    }
  }
}

bool HasForbiddenChar(QStringView text)
{
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c)) {
      if (i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
        ++i;
        continue;
      }
      return true;
    }
    if (QChar::isLowSurrogate(c) || IsForbiddenUnit(c))
      return true;
  }
  return false;
}

} // namespace XmlText
