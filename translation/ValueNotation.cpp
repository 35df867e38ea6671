/*
 * Converts language values between text notation and stored form. DecodeValue resolves "#" in one
 * pass, then replaces line breaks and tabs and ends with EscapePercent; EncodeValue turns back the
 * line breaks, tabs and "#".
 */
#include "translation/ValueNotation.h"

namespace Guitalvero {

QString DecodeValue(const QString& text)
{
  QString value;
  value.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'#') {
      // Pairs are taken from the left, so "a##b#c" yields "a#b" and "###" yields "#".
      if (i + 1 < text.size() && text[i + 1] == u'#') {
        value.append(u'#');
        ++i;
        continue;
      }
      break; // a single "#" begins a comment
    }
    value.append(text[i]);
  }
  // Each replacement searches again from the front, as the stored texts
  // expect: "|||" becomes CR LF followed by "|".
  value.replace(QStringLiteral("||"), QStringLiteral("\r\n"));
  value.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
  return EscapePercent(value);
}

QString EscapePercent(const QString& text)
{
  QString value;
  value.reserve(text.size() + 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    value.append(c);
    if (c != u'%') continue;
    // The second character is consumed with the first, so pairs never overlap: "%%%" becomes
    // "%%%%", and "%d" becomes "%%d".
    if (i + 1 < text.size() && (text[i + 1] == u'%' || text[i + 1] == u's')) {
      value.append(text[i + 1]);
      ++i;
    } else {
      value.append(u'%');
    }
  }
  return value;
}

QString EncodeValue(const QString& text)
{
  QString value = text;
  value.replace(QStringLiteral("\r\n"), QStringLiteral("||"));
  value.replace(QStringLiteral("\t"), QStringLiteral("\\t"));
  value.replace(QStringLiteral("#"), QStringLiteral("##"));
  return value;
}

} // namespace Guitalvero
