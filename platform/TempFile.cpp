#include "platform/TempFile.h"

#include "platform/Exception.h"

#include <QDir>
#include <QTemporaryFile>

namespace Platform {

QString CreateTempFile(const QString& namePrefix)
{
  // The temporary path is empty when the configured folder does not exist.
  const QString folder = QDir::tempPath();
  if (folder.isEmpty()) throw EFileError(QStringLiteral("There is no temporary folder"));
  QTemporaryFile file(folder + QLatin1Char('/') + namePrefix + QStringLiteral("XXXXXX.tmp"));
  file.setAutoRemove(false);
  if (!file.open())
    throw EFileError(QStringLiteral("Cannot create a temporary file in \"%1\": %2").arg(folder, file.errorString()));
  return file.fileName();
}

} // namespace Platform
