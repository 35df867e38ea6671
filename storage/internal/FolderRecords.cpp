/*
 * Reads back the temporary names that a folder's record holds, and flushes a folder's own entries
 * to disk. Failures come back as return values, false or an errno number, for the caller to act
 * on.
 */
#include "storage/internal/FolderRecords.h"

#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Multistorage {

bool IsPlainFileName(const QString& name)
{
  return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

bool RecordedTemporaries(const QString& path, qint64 maxSize, QStringList& names)
{
  names.clear();
  QByteArray record;
  const Platform::TBoundedRead read = Platform::ReadBoundedFile(path, maxSize, record);
  if (read == Platform::TBoundedRead::Missing) return true;
  if (read != Platform::TBoundedRead::Read) return false;
  for (const QByteArray& line : record.split('\n')) {
    const qsizetype tab = line.indexOf('\t');
    if (tab < 0) continue;
    const QString name = QFile::decodeName(line.left(tab));
    // Both tests must pass, so a line whose first field is "../x" adds no name that leads out of
    // the folder.
    if (IsPlainFileName(name) && Platform::TAtomicFile::IsTempName(name)) names << name;
  }
  return true;
}

int SyncFolder(const QString& folder)
{
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // errno is taken before close, which could change it.
  const int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

}  // namespace Multistorage
