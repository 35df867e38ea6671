#include "foundation/FileUtils.h"

#include "foundation/FolderPicker.h"
#include "platform/TempFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The characters that no file name may hold, in the order they are tested.
constexpr char16_t InvalidFileNameChars[] = {u'<', u'>', u'*', u'?', u'\\', u'/', u':', u'"', u'|'};

QByteArray NativePath(const QString& path)
{
  return QFile::encodeName(path);
}

int OpenFlags(unsigned desiredAccess)
{
  const bool read = desiredAccess & FileAccessRead;
  const bool write = desiredAccess & FileAccessWrite;
  return (write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY) | O_CLOEXEC;
}

// Opens with O_EXCL first where a file may be created, so that a new file
// always gets the user's own mode and an existing one is never re-created.
TFileHandle OpenForDisposition(const QByteArray& path, int flags, TCreationDisposition disposition)
{
  constexpr mode_t OwnFile = 0600;
  switch (disposition) {
    case TCreationDisposition::CreateNew:
      return ::open(path.constData(), flags | O_CREAT | O_EXCL, OwnFile);
    case TCreationDisposition::CreateAlways:
    case TCreationDisposition::OpenAlways: {
      const int fd = ::open(path.constData(), flags | O_CREAT | O_EXCL, OwnFile);
      if (fd >= 0 || errno != EEXIST) return fd;
      const int truncate = disposition == TCreationDisposition::CreateAlways ? O_TRUNC : 0;
      return ::open(path.constData(), flags | truncate);
    }
    case TCreationDisposition::OpenExisting:
      return ::open(path.constData(), flags);
    case TCreationDisposition::TruncateExisting:
      return ::open(path.constData(), flags | O_TRUNC);
  }
  return InvalidFileHandle;
}

unsigned AttributesOf(const QFileInfo& entry)
{
  unsigned attributes = 0;
  if (entry.isDir()) attributes |= FileAttrDirectory;
  else if (entry.isFile()) attributes |= FileAttrArchive;
  else attributes |= FileAttrSystem;
  const QString name = entry.fileName();
  if (name.startsWith(QLatin1Char('.')) && name != QLatin1String(".") && name != QLatin1String(".."))
    attributes |= FileAttrHidden;
  if (entry.isFile() && !entry.isWritable()) attributes |= FileAttrReadOnly;
  return attributes;
}

} // namespace

QString MakeTempFileName(const QString& prefix, unsigned uniqueNumber)
{
  QString name = prefix;
  if (uniqueNumber != 0) name += QString::number(uniqueNumber, 16).toUpper();
  return Platform::CreateTempFile(name);
}

void ReplaceInvalidFileNameChars(QString& name)
{
  for (QChar& ch : name) {
    for (char16_t invalid : InvalidFileNameChars) {
      if (ch.unicode() == invalid) {
        ch = QLatin1Char('_');
        break;
      }
    }
  }
}

QString MakeValidFileName(const QString& name)
{
  QString result = name;
  ReplaceInvalidFileNameChars(result);
  return result;
}

bool CreateDirectoryForEveryone(const QString& path, bool inherit)
{
  return ::mkdir(NativePath(path).constData(), 0700) == 0;
}

TFileHandle CreateFileForEveryone(const QString& path, unsigned desiredAccess, unsigned shareMode,
                                  TCreationDisposition disposition)
{
  const TFileHandle fd = OpenForDisposition(NativePath(path), OpenFlags(desiredAccess), disposition);
  if (fd < 0) return InvalidFileHandle;
  if (shareMode == FileShareNone && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return InvalidFileHandle;
  }
  return fd;
}

bool BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder, QString& path)
{
  TFolderPicker* picker = FolderPicker();
  if (picker == nullptr) return false;
  QString chosen;
  if (!picker->Execute(owner, title, initialFolder, chosen) || chosen.isEmpty()) return false;
  path = chosen;
  return true;
}

void ListFiles(QStringList& list, const QString& mask, unsigned attributeMask)
{
  list.clear();
  const qsizetype slash = mask.lastIndexOf(QLatin1Char('/'));
  const QString folder = slash < 0 ? QStringLiteral(".") : mask.left(slash + 1);
  QString pattern = mask.mid(slash + 1);
  // "*.*" stands for every name, those without a dot included.
  if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
  const QDir dir(folder, pattern, QDir::Name | QDir::IgnoreCase,
                 QDir::AllEntries | QDir::Hidden | QDir::System);
  const unsigned askedOnly = FileAttrHidden | FileAttrSystem | FileAttrDirectory;
  for (const QFileInfo& entry : dir.entryInfoList()) {
    const unsigned attributes = AttributesOf(entry);
    if ((attributes & askedOnly & ~attributeMask) != 0) continue;
    if ((attributes & attributeMask) == 0) continue;
    list.append(entry.fileName());
  }
}

qint64 FileSizeOf(const QString& path)
{
  // Non-blocking, so that a named pipe answers 0 at once instead of waiting for a writer.
  const int fd = ::open(NativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return 0;
  struct stat st {};
  const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return sized ? qint64(st.st_size) : 0;
}
