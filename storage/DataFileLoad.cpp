#include "storage/DataFileLoad.h"

#include "datacore/StorageExceptions.h"
#include "platform/AtomicFile.h"
#include "platform/ZipArchive.h"
#include "storage/CompanyFilePair.h"
#include "storage/AutobackupFiles.h"
#include "storage/CopyJournal.h"
#include "storage/StorageErrors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Dbstorage {

Platform::TAtomicFile::TNames CopyNames(const QString& path)
{
  return [path](int number) {
    return path + QStringLiteral("_bck") + (number <= 1 ? QString() : QString::number(number));
  };
}

QString CopyAside(const QString& path)
{
  try {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {};
    return Platform::TAtomicFile::WriteNew(CopyNames(path), bytes);
  } catch (const std::exception&) {
    return {};
  }
}

TArchiveInformation ReadArchiveHead(TDBStorageCore& store, const QString& path)
{
  // Far more than a deflated head needs, far less than a company's file.
  constexpr qint64 HeadRead = qint64(64) << 10;
  constexpr qsizetype HeadSize = 64;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw EFileError(QStringLiteral("%1: %2").arg(path, file.errorString()));
  QByteArray head = file.read(HeadRead);
  if (file.error() != QFileDevice::NoError) throw EFileError(QStringLiteral("%1: %2").arg(path, file.errorString()));
  if (head.startsWith("PK\x03\x04")) {
    try {
      head = Platform::UnzipFirstEntryHead(head, HeadSize);
    } catch (const Platform::EZipError&) {
      throw ECorruptedStorage();
    }
  }
  QBuffer stream(&head);
  stream.open(QIODevice::ReadOnly);
  TArchiveInformation information;
  store.ReadArchiveInformation(&stream, information);
  return information;
}

QString RepeatedIdsText(const std::vector<TDBStorageCore::TRepeatedIds>& repeated)
{
  QStringList types;
  for (const TDBStorageCore::TRepeatedIds& type : repeated) {
    QStringList ids;
    for (const std::uint32_t id : type.Ids) ids << QString::number(id);
    types << QString::number(type.TypeId) + QStringLiteral(": ") + ids.join(QStringLiteral(", "));
  }
  return types.join(QStringLiteral("; "));
}

TDataFileLoad LoadDataFile(TDBStorageCore& store, const QString& path)
{
  TDataFileLoad result;
  if (!QFileInfo::exists(path)) return result;
  try {
    store.LoadFromFile(path);
    result.State = store.GetRepeatedIds().empty() ? TDataFileState::Loaded : TDataFileState::RepeatedIds;
  } catch (const ELaterFormat& later) {
    result.State = TDataFileState::LaterFormat;
    result.LaterSignature = later.Signature();
    result.MessageKey = "ErrorLaterDataFile";
    result.MessageArgs = {path, QString::fromLatin1(later.Signature())};
    return result;
  } catch (const ECorruptedStorage&) {
    result.State = TDataFileState::Damaged;
    result.MessageKey = "ErrorInvalidDataFile";
    result.MessageArgs = {path};
  } catch (const Exception& error) {
    result.State = TDataFileState::Unreadable;
    result.MessageKey = "ErrorInaccessibleDataFile";
    result.MessageArgs = {path, error.Message()};
  }
  if (result.State == TDataFileState::RepeatedIds) {
    result.Repeated = store.GetRepeatedIds();
    result.MessageKey = "WarningRepeatedIds";
    result.MessageArgs = {path, RepeatedIdsText(result.Repeated)};
  }
  if (result.State != TDataFileState::Loaded) {
    result.CopyPath = CopyAside(path);
    result.CopiedAside = !result.CopyPath.isEmpty();
  }
  return result;
}

namespace {

// Gives the temporary the first free of `names` by a second link to it (no
// room needed, no other file replaced); the name, or empty when the file
// system makes no links or no name is free.
QString LinkUnderFreeName(const QByteArray& temporary, const Platform::TAtomicFile::TNames& names)
{
  for (int number = 1; number <= Platform::TAtomicFile::MaxNumberedName; ++number) {
    const QString name = names(number);
    if (::link(temporary.constData(), QFile::encodeName(name).constData()) == 0) return name;
    if (errno != EEXIST) return {};
  }
  return {};
}

// Whether what a temporary holds is kept, asked while it is held locked.
using TKeepIf = std::function<bool(const QString& temporary)>;

// Keeps one temporary under the first free of `names`: linked where the
// file system allows, else copied whole; the temporary goes once its
// content is kept, and goes too when `keepIf` refuses it (`removed` then).
// Empty when it is not kept (a running save holds it, or it could not be).
QString KeepTemporary(const QString& temporary, const Platform::TAtomicFile::TNames& names, QDateTime& writtenAt,
                      const TKeepIf& keepIf = {}, bool* removed = nullptr)
{
  const QByteArray file = QFile::encodeName(temporary);
  const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat info {};
  // A save still writing holds its temporary locked; the lock is kept while
  // the content is taken, so that no save takes the file up meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return {};
  }
  if (info.st_size == 0) {
    // Stopped before it wrote anything: there is nothing to keep or tell.
    ::unlink(file.constData());
    ::close(fd);
    return {};
  }
  writtenAt = QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec);
  if (keepIf && !keepIf(temporary)) {
    const bool gone = ::unlink(file.constData()) == 0;
    if (removed != nullptr) *removed = gone;
    ::close(fd);
    return {};
  }
  QString kept = LinkUnderFreeName(file, names);
  if (kept.isEmpty()) {
    QFile in;
    if (in.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
      const QByteArray bytes = in.readAll();
      if (in.error() == QFileDevice::NoError) {
        try {
          kept = Platform::TAtomicFile::WriteNew(names, bytes);
        } catch (const std::exception&) {
          kept.clear();
        }
      }
    }
  }
  if (!kept.isEmpty()) ::unlink(file.constData());
  ::close(fd);
  return kept;
}

}  // namespace

std::vector<TInterruptedSave> KeepInterruptedSaves(const QString& path, Platform::TAtomicFile::TTemporary temporary)
{
  const QFileInfo target(path);
  const QString folder = target.absolutePath();
  // What a journal of a pair write or of a company copy names is its own:
  // the put-back or the finished copy takes it, and tells what it did.
  QStringList journalled;
  QStringList copied;
  if (!Multistorage::PairRecordTemporaries(folder, journalled) ||
      !Multistorage::CopyJournalTemporaries(folder, copied))
    return {};
  journalled << copied;
  // Oldest first, so that the copies' numbers follow the order the saves
  // were made in.
  QFileInfoList temporaries;
  const QDir::Filters filter = QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks;
  for (const QFileInfo& file : QDir(folder).entryInfoList(filter, QDir::Time | QDir::Reversed)) {
    const QString name = file.fileName();
    if (Platform::TAtomicFile::IsTempNameOf(name, target.fileName(), temporary) && !journalled.contains(name))
      temporaries << file;
  }
  std::vector<TInterruptedSave> saves;
  for (const QFileInfo& file : temporaries) {
    TInterruptedSave save;
    save.Temporary = file.absoluteFilePath();
    save.KeptPath = KeepTemporary(save.Temporary, CopyNames(target.absoluteFilePath()), save.WrittenAt);
    if (save.WrittenAt.isValid()) saves.push_back(save);
  }
  return saves;
}

std::vector<TStoppedAutobackup> SettleStoppedAutobackups(const QString& folder,
                                                         const std::function<bool(const QString&)>& whole)
{
  std::vector<TStoppedAutobackup> settled;
  const QDir::Filters filter = QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks;
  const QLatin1String marker = Platform::TAtomicFile::Marker(Platform::TAtomicFile::TTemporary::Lone);
  for (const QFileInfo& file : QDir(folder).entryInfoList(filter, QDir::Time | QDir::Reversed)) {
    // "." + the backup's name + the marker + six characters.
    const QString name = file.fileName();
    const qsizetype at = name.lastIndexOf(marker);
    if (!name.startsWith(u'.') || at < 1 || !Platform::TAtomicFile::IsTempName(name)) continue;
    const QString backupName = name.mid(1, at - 1);
    TDateTime moment = 0.0;
    if (!Platform::TAtomicFile::IsTempNameOf(name, backupName, Platform::TAtomicFile::TTemporary::Lone) ||
        !Multistorage::AutobackupTime(backupName, moment))
      continue;
    const bool zipped = backupName.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
    TStoppedAutobackup stopped;
    stopped.Temporary = file.absoluteFilePath();
    QDateTime writtenAt;
    stopped.KeptPath = KeepTemporary(stopped.Temporary, Multistorage::AutobackupNames(folder, moment, zipped), writtenAt,
                                     whole, &stopped.Removed);
    if (!stopped.KeptPath.isEmpty() || stopped.Removed) settled.push_back(stopped);
  }
  return settled;
}

}  // namespace Dbstorage
