/*
 * Converts texts between UTF-16 and UTF-8 bytes, and folds names to lower case for comparison.
 */
#include "translation/AnsiText.h"

#include "translation/Utf8Encoding.h"

namespace Guitalvero {

QByteArray ToAnsi(const QString& text)
{
  return Utf16ToUtf8(text);
}

QString FromAnsi(const QByteArray& text)
{
  return QString::fromUtf8(text);
}

QByteArray AnsiLower(const QByteArray& name)
{
  bool ascii = true;
  for (char c : name) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  // Pure ASCII names skip the trip through UTF-16, since the byte loop below gives them the same
  // result.
  if (!ascii && name.isValidUtf8()) return Utf16ToUtf8(QString::fromUtf8(name).toLower());
  QByteArray lower = name;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

} // namespace Guitalvero
