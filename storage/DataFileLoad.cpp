#include "storage/DataFileLoad.h"

#include "datacore/StorageExceptions.h"
#include "foundation/ErrorTexts.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"
#include "platform/ZipArchive.h"
#include "storage/CompanyFilePair.h"
#include "storage/AutobackupFiles.h"
#include "storage/CopyJournal.h"
#include "storage/StorageErrors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

namespace {

// No company file comes near a terabyte: the limit only keeps the reader's
// arithmetic clear of overflow.
constexpr qint64 AnySize = qint64{1} << 40;

// The first of the copies kept aside of `path` that holds `bytes` byte for
// byte; empty when none does.
QString CopyHolding(const QString& path, const QByteArray& bytes)
{
  const QFileInfo file(path);
  const QRegularExpression pattern(u'^' + QRegularExpression::escape(file.fileName()) + QStringLiteral("_bck[0-9]*$"));
  for (const QFileInfo& copy : QDir(file.absolutePath()).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
    if (!pattern.match(copy.fileName()).hasMatch() || copy.size() != bytes.size()) continue;
    QByteArray held;
    if (Platform::ReadBoundedFile(copy.absoluteFilePath(), AnySize, held) == Platform::TBoundedRead::Read &&
        held == bytes)
      return copy.absoluteFilePath();
  }
  return {};
}

}  // namespace

QString KeepCopyAside(const QString& path)
{
  QByteArray bytes;
  const Platform::TBoundedRead read = Platform::ReadBoundedFile(path, AnySize, bytes);
  if (read != Platform::TBoundedRead::Read)
    throw EFileReadError(QStringLiteral("Cannot read %1").arg(path), path, read, errno);
  // A copy kept before (a keeping aside that failed after its copy, one
  // stopped and settled) is the one kept: no second copy of the same bytes.
  const QString kept = CopyHolding(path, bytes);
  if (!kept.isEmpty()) return kept;
  return Platform::TAtomicFile::WriteNew(CopyNames(path), bytes);
}

QString CopyAside(const QString& path)
{
  try {
    return KeepCopyAside(path);
  } catch (const std::exception&) {
    return {};
  }
}

TArchiveInformation ReadArchiveHead(TDBStorageCore& store, const QString& path)
{
  // Far more than a deflated head needs, far less than a company's file.
  constexpr qint64 HeadRead = qint64(64) << 10;
  constexpr qsizetype HeadSize = 64;
  // Failures carry the system's reason (errno), for the user's own text of it.
  QFile file(path);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly))
    throw FileReadFailure(QStringLiteral("Cannot open %1").arg(path), path, errno);
  errno = 0;
  QByteArray head = file.read(HeadRead);
  if (file.error() != QFileDevice::NoError)
    throw FileReadFailure(QStringLiteral("Cannot read %1").arg(path), path, errno);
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
    // The system's reason in the user's words, naming the file.
    result.MessageArgs = {path, ReasonText(error)};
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

// Keeps one temporary under the first free of `names`: linked where the
// file system allows, else copied whole from `fd`; the temporary goes once
// its content is kept. Empty when it could not be kept (`error` then).
QString KeepUnder(int fd, const QByteArray& file, const Platform::TAtomicFile::TNames& names, int* error = nullptr)
{
  QString kept = LinkUnderFreeName(file, names);
  int failure = errno;
  if (kept.isEmpty()) {
    QFile in;
    if (in.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
      const QByteArray bytes = in.readAll();
      if (in.error() == QFileDevice::NoError) {
        try {
          kept = Platform::TAtomicFile::WriteNew(names, bytes);
        } catch (const EFileSaveError& save) {
          failure = save.ErrorNumber();
          kept.clear();
        } catch (const std::exception&) {
          kept.clear();
        }
      } else {
        failure = EIO;
      }
    }
  }
  if (!kept.isEmpty()) ::unlink(file.constData());
  if (kept.isEmpty() && error != nullptr) *error = failure != 0 ? failure : EIO;
  return kept;
}

// Opens a temporary no running save holds, locked; -1 when a save holds it,
// it is no regular file, or it held nothing (then it goes, untold).
int OpenStopped(const QByteArray& file, struct stat& info)
{
  const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return -1;
  // A save still writing holds its temporary locked; the lock is kept while
  // the content is taken, so that no save takes the file up meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  if (info.st_size == 0) {
    // Stopped before it wrote anything: there is nothing to keep or tell.
    ::unlink(file.constData());
    ::close(fd);
    return -1;
  }
  return fd;
}

// Keeps one temporary under the first free of `names`, as KeepUnder.
QString KeepTemporary(const QString& temporary, const Platform::TAtomicFile::TNames& names, QDateTime& writtenAt)
{
  const QByteArray file = QFile::encodeName(temporary);
  struct stat info {};
  const int fd = OpenStopped(file, info);
  if (fd < 0) return {};
  writtenAt = QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec);
  const QString kept = KeepUnder(fd, file, names);
  ::close(fd);
  return kept;
}

// What takes the marker's place in the name of a temporary that could not
// be kept under its file's name.
constexpr char KeptTemporaryMarker[] = ".zk-kept-";

// Settles one stopped new file's temporary (see TStoppedNewFile); false
// when it is not listed. `judge` is asked while it is held locked; without
// a judge the content is a later version's.
bool SettleNewFile(const QString& temporary, const Platform::TAtomicFile::TNames& names, const TStoppedJudge& judge,
                   TStoppedNewFile& settled)
{
  const QByteArray file = QFile::encodeName(temporary);
  struct stat info {};
  const int fd = OpenStopped(file, info);
  if (fd < 0) return false;
  settled.Temporary = temporary;
  settled.Target = names(1);
  settled.WrittenAt = QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec);
  if (judge) {
    const TStoppedJudgement judgement = judge(temporary);
    settled.Content = judgement.Content;
    settled.Reason = judgement.Reason;
  } else {
    settled.Content = TStoppedContent::Later;
  }
  if (settled.Content == TStoppedContent::Cut) {
    // Only what is shown cut goes: it holds no file that was to be.
    settled.Removed = ::unlink(file.constData()) == 0;
    if (!settled.Removed) settled.Error = errno;
  } else {
    settled.KeptPath = KeepUnder(fd, file, names, &settled.Error);
    if (settled.KeptPath.isEmpty()) {
      // Out of the temporaries' pattern, so that no clean-up takes it: a
      // rename needs no room.
      const QLatin1String marker = Platform::TAtomicFile::Marker(Platform::TAtomicFile::TTemporary::Lone);
      QString hidden = temporary;
      hidden.replace(hidden.lastIndexOf(marker), marker.size(), QLatin1String(KeptTemporaryMarker));
      if (::rename(file.constData(), QFile::encodeName(hidden).constData()) == 0) settled.Temporary = hidden;
    }
  }
  ::close(fd);
  return true;
}

// The hidden temporaries of lone saves in `folder`, oldest first.
QFileInfoList LoneTemporaries(const QString& folder)
{
  QFileInfoList temporaries;
  const QDir::Filters filter = QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks;
  const QLatin1String marker = Platform::TAtomicFile::Marker(Platform::TAtomicFile::TTemporary::Lone);
  for (const QFileInfo& file : QDir(folder).entryInfoList(filter, QDir::Time | QDir::Reversed)) {
    const QString name = file.fileName();
    const qsizetype at = name.lastIndexOf(marker);
    if (!name.startsWith(u'.') || at < 2 || !Platform::TAtomicFile::IsTempName(name)) continue;
    if (!Platform::TAtomicFile::IsTempNameOf(name, name.mid(1, at - 1), Platform::TAtomicFile::TTemporary::Lone))
      continue;
    temporaries << file;
  }
  return temporaries;
}

// The name a lone temporary was to be committed as (no folder).
QString TargetOf(const QString& temporaryName)
{
  const QLatin1String marker = Platform::TAtomicFile::Marker(Platform::TAtomicFile::TTemporary::Lone);
  return temporaryName.mid(1, temporaryName.lastIndexOf(marker) - 1);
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

std::vector<TStoppedNewFile> SettleStoppedAutobackups(const QString& folder, const TStoppedJudge& judge)
{
  std::vector<TStoppedNewFile> settled;
  for (const QFileInfo& file : LoneTemporaries(folder)) {
    const QString backupName = TargetOf(file.fileName());
    TDateTime moment = 0.0;
    TStoppedNewFile stopped;
    bool listed = false;
    if (Multistorage::AutobackupTime(backupName, moment)) {
      const bool zipped = backupName.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
      listed = SettleNewFile(file.absoluteFilePath(), Multistorage::AutobackupNames(folder, moment, zipped), judge,
                             stopped);
    } else {
      // A name this version does not write: a later version's backup, kept
      // unread under the name it was to have.
      const qsizetype dot = backupName.lastIndexOf(u'.');
      const QString stem = QDir(folder).filePath(dot > 0 ? backupName.left(dot) : backupName);
      const QString extension = dot > 0 ? backupName.mid(dot) : QString();
      listed = SettleNewFile(file.absoluteFilePath(), Platform::TAtomicFile::NumberedNames(stem, extension), {},
                             stopped);
    }
    if (listed) settled.push_back(stopped);
  }
  return settled;
}

std::vector<TStoppedNewFile> SettleStoppedCopiesAside(const QString& path, const TStoppedJudge& judge)
{
  std::vector<TStoppedNewFile> settled;
  const QFileInfo target(path);
  const Platform::TAtomicFile::TNames names = CopyNames(target.absoluteFilePath());
  const QString copyName = QFileInfo(names(1)).fileName();
  QByteArray live;
  const bool liveRead = Platform::ReadBoundedFile(path, AnySize, live) == Platform::TBoundedRead::Read;
  for (const QFileInfo& file : LoneTemporaries(target.absolutePath())) {
    if (TargetOf(file.fileName()) != copyName) continue;
    // A stopped copy of what the file or a copy kept aside holds already,
    // byte for byte, is none more: it goes untold.
    QByteArray held;
    if (Platform::ReadBoundedFile(file.absoluteFilePath(), AnySize, held) == Platform::TBoundedRead::Read &&
        !held.isEmpty() && ((liveRead && held == live) || !CopyHolding(path, held).isEmpty()) &&
        QFile::remove(file.absoluteFilePath()))
      continue;
    TStoppedNewFile stopped;
    if (SettleNewFile(file.absoluteFilePath(), names, judge, stopped)) settled.push_back(stopped);
  }
  return settled;
}

}  // namespace Dbstorage
