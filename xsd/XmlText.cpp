#include "xsd/XmlText.h"

#include "platform/Textmorf.h"

#include <QString>

namespace XmlText {

void AppendUtf8(QByteArray& out, QStringView text)
{
  for (QChar c : text) {
    if (c.unicode() >= 0x80) {
      out.append(text.toUtf8());
      return;
    }
  }
  for (QChar c : text)
    out.append(char(c.unicode()));
}

void AppendValue(QByteArray& out, const QString& text)
{
  // Most values (amounts, dates, codes, plain names) need no filtering: they
  // skip the filter and its copies of the text.
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == u'&' || u == u'<' || u == u'>' || u == u'"' || u == u'\'' || u >= 0xD800) {
      out.append(UnicodeToUTF8_2(FilterEntitiesIn_2(text, 0)));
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
