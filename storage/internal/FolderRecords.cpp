#include "storage/internal/FolderRecords.h"

#include "platform/AtomicFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Multistorage {

bool IsPlainFileName(const QString& name)
{
  return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

QStringList RecordedTemporaries(const QByteArray& record)
{
  QStringList names;
  for (const QByteArray& line : record.split('\n')) {
    const qsizetype tab = line.indexOf('\t');
    if (tab < 0) continue;
    const QString name = QFile::decodeName(line.left(tab));
    if (IsPlainFileName(name) && Platform::TAtomicFile::IsTempName(name)) names << name;
  }
  return names;
}

int SyncFolder(const QString& folder)
{
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

}  // namespace Multistorage
