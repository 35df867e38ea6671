#include "xsd/XmlText.h"

#include "platform/Textmorf.h"

#include <QString>

namespace {

bool XmlTextIsAscii(QStringView text)
{
  for (QChar c : text)
    if (c.unicode() >= 0x80)
      return false;
  return true;
}

// Whether the entity filter would change anything in the character.
bool XmlTextNeedsFilter(char16_t u)
{
  return u < 0x20 || u == u'&' || u == u'<' || u == u'>' || u == u'"' || u == u'\'' || u >= 0xD800;
}

// Appends ASCII text: each UTF-16 unit is its own byte.
void XmlTextAppendAscii(std::string& out, QStringView text)
{
  const qsizetype start = qsizetype(out.size());
  out.resize(size_t(start + text.size()));
  char* p = out.data() + start;
  for (QChar c : text)
    *p++ = char(c.unicode());
}

} // namespace

namespace XmlText {

void AppendUtf8(std::string& out, QStringView text)
{
  if (XmlTextIsAscii(text)) {
    XmlTextAppendAscii(out, text);
    return;
  }
  const QByteArray utf8 = text.toUtf8();
  out.append(utf8.constData(), size_t(utf8.size()));
}

void AppendValue(std::string& out, QStringView text)
{
  // Most values (amounts, dates, codes, plain names) need no filtering: they
  // skip the filter and its copies of the text.
  for (QChar c : text) {
    if (XmlTextNeedsFilter(c.unicode())) {
      const QByteArray filtered = UnicodeToUTF8_2(FilterEntitiesIn_2(text.toString(), 0));
      out.append(filtered.constData(), size_t(filtered.size()));
      return;
    }
  }
  AppendUtf8(out, text);
}

bool HasForbiddenChar(QStringView text)
{
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
      ++i;
      continue;
    }
    if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF ||
        QChar::isSurrogate(c))
      return true;
  }
  return false;
}

} // namespace XmlText
