#include "platform/AtomicFile.h"

#include "platform/FileSaveError.h"
#include "platform/KeptFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <ctime>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace Platform {

namespace {

TAtomicFile::TFaultHook& FaultHook()
{
  static TAtomicFile::TFaultHook hook;
  return hook;
}

QString ErrnoText(int err)
{
  return QString::fromLocal8Bit(std::strerror(err));
}

// The owner took the write bit away (the superuser counts as every file's
// owner): of the folder, or of the regular file a save would replace.
bool WriteBitRemovedByOwner(const QString& path, bool regularOnly)
{
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
  if (regularOnly && !S_ISREG(st.st_mode)) return false;
  const uid_t user = ::geteuid();
  return (st.st_uid == user || user == 0) && (st.st_mode & S_IWUSR) == 0;
}

// Replacing a file takes the last name of the old one, and the system frees
// the old content's blocks before the rename returns: milliseconds for a
// large data file, spent while the user waits for the save. Holding the old
// file open across the rename leaves that work to the last close, which a
// short-lived thread does once the save is done. Only a regular file is
// held (opening anything else could block or act on a device); -1 when
// there is none, which changes nothing but the timing.
int HoldReplacedFile(const QByteArray& path)
{
  struct stat info {};
  if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Removes a temporary file that no save is writing any more: a regular file
// of this user (links are not followed), whose lock no save holds and which
// nobody has written to for StaleTempSeconds (a save that closed its file
// and is about to rename it holds no lock, and a copy of the program
// writing beside another keeps writing its own files). Removed while locked,
// so that no save takes it up meanwhile.
bool RemoveIfAbandoned(const QByteArray& file)
{
  const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  const bool abandoned = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
                         std::time(nullptr) - info.st_mtime >= TAtomicFile::StaleTempSeconds &&
                         ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  const bool removed = abandoned && ::unlink(file.constData()) == 0;
  ::close(fd);
  return removed;
}

void ReleaseReplacedFile(int fd)
{
  if (fd < 0) return;
  try {
    std::thread([fd] { ::close(fd); }).detach();
  } catch (const std::system_error&) {
    ::close(fd);  // no thread to be had: the save pays the close itself
  }
}

} // namespace

TAtomicFile::TAtomicFile(const QString& path, TTarget target, TTemporary temporary)
    : FPath(path), FTarget(target), FTemporary(temporary)
{
}

TAtomicFile::~TAtomicFile()
{
  if (!FCommitted) Discard();
}

void TAtomicFile::SetFaultHook(TFaultHook hook)
{
  FaultHook() = std::move(hook);
}

bool TAtomicFile::Allowed(TAtomicStep step) const
{
  const auto& hook = FaultHook();
  return !hook || hook(step, FWritten);
}

bool TAtomicFile::Succeeded(TAtomicStep step, bool ok) const
{
  if (ok && !Allowed(step)) {
    errno = EIO;
    return false;
  }
  return ok;
}

void TAtomicFile::Fail(TAtomicStep step, const QString& what, int err)
{
  Discard();
  throw EFileSaveError(QStringLiteral("%1 \"%2\": %3").arg(what, FPath, ErrnoText(err)), FPath, err, step);
}

void TAtomicFile::Open()
{
  if (FFd >= 0) return;
  if (FCommitted) throw EFileError(QStringLiteral("File already saved: \"%1\"").arg(FPath));
  if (FTarget == TTarget::UserChosen && IsKeptFile(FPath))
    throw EKeptFileError(QStringLiteral("A file the program keeps is not replaced: \"%1\"").arg(FPath), FPath);
  const QFileInfo info(FPath);
  RefuseReadOnly(info);
  RemoveStaleTemps(FPath);
  QByteArray templ = QFile::encodeName(info.absolutePath() + QLatin1Char('/') + QLatin1Char('.') +
                                       info.fileName() + Marker(FTemporary) + QStringLiteral("XXXXXX"));
  // mkstemp creates the file exclusively with mode 0600; the mode is set
  // again so that no umask or inherited default widens it.
  const int fd = ::mkstemp(templ.data());
  if (fd >= 0) {
    // Held locked while it is written, so that another save of this name
    // never takes it for a left-over.
    ::flock(fd, LOCK_EX | LOCK_NB);
    FFd = fd;
    FTempPath = QFile::decodeName(templ);
  }
  if (!Succeeded(TAtomicStep::Create, fd >= 0))
    Fail(TAtomicStep::Create, QStringLiteral("Cannot create a file beside"), errno);
  if (!Succeeded(TAtomicStep::Mode, ::fchmod(FFd, FileMode) == 0))
    Fail(TAtomicStep::Mode, QStringLiteral("Cannot set the mode of the file beside"), errno);
}

void TAtomicFile::RefuseReadOnly(const QFileInfo& info)
{
  if (WriteBitRemovedByOwner(info.absolutePath(), false))
    Fail(TAtomicStep::Create, QStringLiteral("Cannot write into the read-only folder of"), EACCES);
  if (WriteBitRemovedByOwner(info.absoluteFilePath(), true))
    Fail(TAtomicStep::Create, QStringLiteral("Cannot replace the read-only file"), EACCES);
}

int TAtomicFile::SaveProblem(const QString& path, qint64 size)
{
  const QFileInfo info(path);
  const QByteArray folder = QFile::encodeName(info.absolutePath());
  struct stat st {};
  if (::stat(folder.constData(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  if (WriteBitRemovedByOwner(info.absolutePath(), false) || WriteBitRemovedByOwner(info.absoluteFilePath(), true))
    return EACCES;
  if (info.isDir()) return EISDIR;
  // A read-only disk, an immutable folder, a folder of another user.
  if (::access(folder.constData(), W_OK | X_OK) != 0) return errno;
  struct statvfs disk {};
  if (::statvfs(folder.constData(), &disk) != 0) return 0;
  if ((disk.f_flag & ST_RDONLY) != 0) return EROFS;
  // The superuser may use the blocks and entries kept back for it.
  const bool superuser = ::geteuid() == 0;
  const unsigned long long blocks = superuser ? disk.f_bfree : disk.f_bavail;
  const unsigned long long entries = superuser ? disk.f_ffree : disk.f_favail;
  const bool countsEntries = disk.f_files > 0;
  if (blocks * disk.f_frsize < static_cast<unsigned long long>(std::max<qint64>(size, 1)) ||
      (countsEntries && entries == 0))
    return ENOSPC;
  return 0;
}

void TAtomicFile::Write(const char* data, qint64 size)
{
  if (FStaged) throw EFileError(QStringLiteral("File already staged: \"%1\"").arg(FPath));
  Open();
  while (size > 0) {
    ssize_t n = ::write(FFd, data, static_cast<size_t>(size));
    if (!Succeeded(TAtomicStep::Write, n >= 0)) n = -1;
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(TAtomicStep::Write, QStringLiteral("Cannot write"), errno);
    }
    data += n;
    size -= n;
    FWritten += n;
  }
}

void TAtomicFile::Flush()
{
  Open();
  if (!Succeeded(TAtomicStep::Sync, ::fsync(FFd) == 0))
    Fail(TAtomicStep::Sync, QStringLiteral("Cannot flush"), errno);
  const int fd = FFd;
  FFd = -1;
  if (!Succeeded(TAtomicStep::Close, ::close(fd) == 0))
    Fail(TAtomicStep::Close, QStringLiteral("Cannot close"), errno);
  FStaged = true;
}

QString TAtomicFile::Stage()
{
  if (!FStaged) Flush();
  return FTempPath;
}

void TAtomicFile::Release()
{
  FTempPath.clear();
  FCommitted = true;
}

void TAtomicFile::Commit()
{
  if (!FStaged) Flush();
  if (FTempPath.isEmpty()) throw EFileError(QStringLiteral("File already saved: \"%1\"").arg(FPath));
  const QByteArray target = QFile::encodeName(FPath);
  const int replaced = HoldReplacedFile(target);
  // A refused rename must not have happened: the seam is asked before it.
  bool renamed = false;
  if (Allowed(TAtomicStep::Rename))
    renamed = ::rename(QFile::encodeName(FTempPath).constData(), target.constData()) == 0;
  else
    errno = EIO;
  if (!renamed) {
    const int err = errno;
    if (replaced >= 0) ::close(replaced);
    Fail(TAtomicStep::Rename, QStringLiteral("Cannot replace"), err);
  }
  FCommitted = true;
  FTempPath.clear();
  try {
    SyncFolder();
  } catch (...) {
    ReleaseReplacedFile(replaced);
    throw;
  }
  ReleaseReplacedFile(replaced);
}

void TAtomicFile::SyncFolder()
{
  // The rename is durable only once the folder itself is on disk; a failure
  // here is reported, although the new content is already in place.
  const QByteArray folder = QFile::encodeName(QFileInfo(FPath).absolutePath());
  bool synced = false;
  const int dfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    synced = ::fsync(dfd) == 0;
    const int err = errno;
    ::close(dfd);
    errno = err;
  }
  if (!Succeeded(TAtomicStep::SyncFolder, synced)) {
    const int err = errno;
    throw EFileSaveError(QStringLiteral("Cannot flush the folder of \"%1\": %2").arg(FPath, ErrnoText(err)), FPath, err,
                         TAtomicStep::SyncFolder);
  }
}

QString TAtomicFile::CommitNew(const TNames& names)
{
  if (!FStaged) Flush();
  if (FTempPath.isEmpty()) throw EFileError(QStringLiteral("File already saved: \"%1\"").arg(FPath));
  const QByteArray temp = QFile::encodeName(FTempPath);
  const QString folder = QFileInfo(FPath).absolutePath();
  for (int number = 1;; ++number) {
    const QString candidate = names(number);
    // The temporary file lies in the first name's folder: a name elsewhere
    // would be a copy across folders, or file systems.
    if (QFileInfo(candidate).absolutePath() != folder)
      Fail(TAtomicStep::Rename, QStringLiteral("Cannot make a file outside the folder of"), EXDEV);
    if (number > MaxNumberedName) Fail(TAtomicStep::Rename, QStringLiteral("No free name for"), EEXIST);
    const QByteArray target = QFile::encodeName(candidate);
    errno = EIO;
    bool made = false;
    if (Allowed(TAtomicStep::Rename)) {
      made = ::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0;
      // A file system that cannot rename without replacing can link: a new
      // link never replaces a name either.
      if (!made && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        made = ::link(temp.constData(), target.constData()) == 0;
        if (made) ::unlink(temp.constData());
      }
    }
    if (made) {
      FPath = candidate;
      break;
    }
    if (errno != EEXIST) Fail(TAtomicStep::Rename, QStringLiteral("Cannot make"), errno);
  }
  FCommitted = true;
  FTempPath.clear();
  SyncFolder();
  return FPath;
}

void TAtomicFile::Discard()
{
  if (FFd >= 0) {
    ::close(FFd);
    FFd = -1;
  }
  if (!FTempPath.isEmpty()) {
    ::unlink(QFile::encodeName(FTempPath).constData());
    FTempPath.clear();
  }
}

void TAtomicFile::WriteAll(const QString& path, const QByteArray& data, TTarget target)
{
  TAtomicFile file(path, target);
  file.Write(data);
  file.Commit();
}

QString TAtomicFile::WriteNew(const TNames& names, const QByteArray& data)
{
  TAtomicFile file(names(1));
  file.Write(data);
  return file.CommitNew(names);
}

TAtomicFile::TNames TAtomicFile::NumberedNames(const QString& stem, const QString& extension)
{
  return [stem, extension](int number) {
    return number <= 1 ? stem + extension : stem + QStringLiteral(" (") + QString::number(number) + u')' + extension;
  };
}

QLatin1String TAtomicFile::Marker(TTemporary temporary)
{
  switch (temporary) {
  case TTemporary::Lone: break;
  case TTemporary::Pair: return QLatin1String(PairTempMarker);
  case TTemporary::CopiedSet: return QLatin1String(CopiedSetTempMarker);
  }
  return QLatin1String(TempMarker);
}

namespace {

constexpr TAtomicFile::TTemporary Temporaries[] = {TAtomicFile::TTemporary::Lone, TAtomicFile::TTemporary::Pair,
                                                   TAtomicFile::TTemporary::CopiedSet};

// The six characters mkstemp chooses.
constexpr qsizetype RandomLength = 6;

// Where `marker` stands in `fileName` when it is followed by six characters
// of the kind mkstemp chooses and preceded by "." and at least one
// character; -1 otherwise.
qsizetype MarkerAt(const QString& fileName, QLatin1String marker)
{
  if (!fileName.startsWith(QLatin1Char('.'))) return -1;
  const qsizetype at = fileName.size() - RandomLength - marker.size();
  if (at < 2 || QStringView(fileName).sliced(at, marker.size()) != marker) return -1;
  for (const QChar c : QStringView(fileName).sliced(at + marker.size())) {
    const char16_t u = c.unicode();
    if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))) return -1;
  }
  return at;
}

} // namespace

bool TAtomicFile::IsTempName(const QString& fileName)
{
  return std::any_of(std::begin(Temporaries), std::end(Temporaries),
                     [&fileName](TTemporary temporary) { return MarkerAt(fileName, Marker(temporary)) >= 0; });
}

bool TAtomicFile::IsTempNameOf(const QString& fileName, const QString& targetName, TTemporary temporary)
{
  return !targetName.isEmpty() && MarkerAt(fileName, Marker(temporary)) == 1 + targetName.size() &&
         QStringView(fileName).sliced(1, targetName.size()) == targetName;
}

int TAtomicFile::RemoveStaleTemps(const QString& path)
{
  const QFileInfo target(path);
  const QString folder = target.absolutePath();
  int removed = 0;
  const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QString& name : names) {
    const bool ofTarget = std::any_of(std::begin(Temporaries), std::end(Temporaries), [&](TTemporary temporary) {
      return IsTempNameOf(name, target.fileName(), temporary);
    });
    if (ofTarget && RemoveIfAbandoned(QFile::encodeName(folder + QLatin1Char('/') + name))) ++removed;
  }
  return removed;
}

int TAtomicFile::RemoveLeftovers(const QString& folder)
{
  int removed = 0;
  const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QString& name : names) {
    if (IsTempName(name) && RemoveIfAbandoned(QFile::encodeName(folder + QLatin1Char('/') + name))) ++removed;
  }
  return removed;
}

} // namespace Platform
