/*
 * Looks a text up among the key=value lines of a resource, read anew at each call; the first
 * matching line wins, and backslash-n pairs become line breaks.
 */
#include "app/FixedTexts.h"

#include "resources/Resources.h"

#include <QFile>

QString FixedText(const char* key)
{
  Resources::InitResources();
  QFile file(QStringLiteral(":/fixed/texts"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray prefix = QByteArray(key) + '=';
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.startsWith(prefix)) {
      return QString::fromUtf8(line.mid(prefix.size())).trimmed().replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    }
  }
  return {};
}
