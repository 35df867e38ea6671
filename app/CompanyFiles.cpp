#include "app/CompanyFiles.h"

#include "foundation/Clock.h"
#include "foundation/ErrorTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MyApplication.h"
#include "foundation/MySettings.h"
#include "ledger/ZkDBStorage.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "storage/DataFileLoad.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

enum class TFileKind { Data, Settings };

// What this copy read of a company file while another copy owned it: the
// hash of the file's content and of the content it gave the program, each
// without the moment it was written (the data file's save time, the settings'
// creation time), which every save changes.
struct TSeenFile {
  TFileKind Kind = TFileKind::Data;
  QByteArray File;     // empty: there was no file
  QByteArray Content;  // the store or the settings as loaded
};

std::unique_ptr<QLockFile> FInstanceLock;
// The lock was taken after the start, from a copy that ended.
bool FTookOver = false;
bool FNoticeGiven = false;
QString FNotice;
QHash<QString, TSeenFile> FSeen;
QSet<QString> FChangedByOther;
QHash<QString, QString> FAside;

// The store's file begins with its archive signature and the save time.
constexpr qsizetype DataFileHeadSize = Dbstorage::TDBStorageCore::ArchiveSignatureLength + qsizetype{8};

QByteArray Hash(QByteArrayView bytes)
{
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray WithoutCreationTime(const QByteArray& settingsText)
{
  QByteArray out;
  out.reserve(settingsText.size());
  for (const QByteArray& line : settingsText.split('\n'))
    if (!line.trimmed().startsWith("CreationDateTime=")) out += line + '\n';
  return out;
}

QByteArray FileHash(TFileKind kind, const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  const QByteArray bytes = file.readAll();
  if (kind == TFileKind::Settings) return Hash(WithoutCreationTime(bytes));
  return Hash(QByteArrayView(bytes).sliced(std::min(DataFileHeadSize, bytes.size())));
}

QByteArray StoreBytes()
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  Dbstorage::ZkDBStorage().SaveToStream(&buffer, false);
  return bytes;
}

// The settings' text; with `head`, with the "HEAD" section by which the
// local restore knows a settings file.
QByteArray SettingsBytes(bool head = false)
{
  TMySettings& settings = *Settings();
  const bool included = settings.IncludeHeader();
  settings.SetIncludeHeader(head);
  QByteArray bytes;
  settings.SaveToStream(bytes);
  settings.SetIncludeHeader(included);
  return bytes;
}

QByteArray ContentHash(TFileKind kind)
{
  if (kind == TFileKind::Settings) return Hash(WithoutCreationTime(SettingsBytes()));
  const QByteArray bytes = StoreBytes();
  return Hash(QByteArrayView(bytes).sliced(std::min(DataFileHeadSize, bytes.size())));
}

bool TakeLock()
{
  const QString path = InstanceLockPath();
  if (FInstanceLock && FInstanceLock->fileName() == path && FInstanceLock->isLocked()) return true;
  auto lock = std::make_unique<QLockFile>(path);
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return false;
  FInstanceLock = std::move(lock);
  return true;
}

void NoteLoaded(TFileKind kind, const QString& path)
{
  FChangedByOther.remove(path);
  // The store or the settings are the file's now: what went aside before
  // stays on disk, and a later write aside starts a file of its own.
  FAside.remove(path);
  if (OwnsCompanyFiles()) {
    FSeen.remove(path);
    return;
  }
  FSeen.insert(path, {kind, FileHash(kind, path), ContentHash(kind)});
}

void NoteWritten(const QString& path)
{
  FSeen.remove(path);
  const QString aside = FAside.take(path);
  if (!aside.isEmpty()) QFile::remove(aside);
}

bool ChangedInThisCopy(TFileKind kind, const QString& path)
{
  if (FAside.contains(path)) return true;
  const auto seen = FSeen.constFind(path);
  return seen == FSeen.constEnd() || seen->Content != ContentHash(kind);
}

QString Refusal(TCompanyFileAccess access, const char* inUseKey, const char* changedKey, const QString& path)
{
  return VRT_LngStrW("GENERAL", access == TCompanyFileAccess::InUse ? inUseKey : changedKey, path);
}

// Writes what this copy may not write into a company file aside: the first
// time as a new file under a free name (never over a file another copy or
// an earlier run left), later over this run's own file aside.
template <typename TWriteOver, typename TWriteNew>
QString KeepAside(const QString& refusal, const char* keptKey, const QString& path, const char* extension,
                  TWriteOver writeOver, TWriteNew writeNew, bool* keptAside)
{
  QString& aside = FAside[path];
  const Platform::TAtomicFile::TNames names = Dbstorage::SecondCopyNames(path, Now(), QLatin1String(extension));
  try {
    if (aside.isEmpty()) {
      aside = writeNew(names);
    } else {
      writeOver(aside);
    }
  } catch (const Exception& error) {
    if (keptAside != nullptr) *keptAside = false;
    const QString target = aside.isEmpty() ? names(1) : aside;
    return refusal + u' ' + VRT_LngStrW("GENERAL", "NotKeptAside", VRT_StrArgsW(target, UserErrorText(error)), 2);
  }
  if (keptAside != nullptr) *keptAside = true;
  return refusal + u' ' + VRT_LngStrW("GENERAL", keptKey, aside);
}

}  // namespace

QString InstanceLockPath()
{
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  if (!folder.endsWith(u'/')) folder += u'/';
  const QByteArray root = QDir::cleanPath(MyApp()->DataDirectory()).toUtf8();
  const QByteArray hash = QCryptographicHash::hash(root, QCryptographicHash::Sha1).toHex().left(16);
  return folder + MyApp()->Mutex() + u'-' + QString::fromLatin1(hash) + QStringLiteral(".lock");
}

bool IsAnotherInstanceRunning()
{
  if (!TakeLock()) return true;
  FTookOver = false;
  return false;
}

bool OwnsCompanyFiles()
{
  return FInstanceLock && FInstanceLock->fileName() == InstanceLockPath() && FInstanceLock->isLocked();
}

TCompanyFileAccess CompanyFileAccess(const QString& path)
{
  if (!OwnsCompanyFiles()) {
    if (!TakeLock()) return TCompanyFileAccess::InUse;
    FTookOver = true;
  }
  if (FChangedByOther.contains(path)) return TCompanyFileAccess::ChangedByOtherCopy;
  const auto seen = FSeen.constFind(path);
  if (seen == FSeen.constEnd()) return TCompanyFileAccess::Write;
  // The file as this copy read it, or holding just what this copy loaded
  // (the other copy saved without a change of its own, over a file that
  // did not exist yet, say): writing it loses nothing of the other's.
  const QByteArray now = FileHash(seen->Kind, path);
  if (now == seen->File || now == seen->Content) return TCompanyFileAccess::Write;
  FChangedByOther.insert(path);
  return TCompanyFileAccess::ChangedByOtherCopy;
}

void NoteDataFileLoaded(const QString& path)
{
  NoteLoaded(TFileKind::Data, path);
}

void NoteSettingsLoaded(const QString& path)
{
  NoteLoaded(TFileKind::Settings, path);
}

void NoteDataFileWritten(const QString& path)
{
  NoteWritten(path);
  if (FTookOver && !FNoticeGiven) {
    FNoticeGiven = true;
    FNotice = VRT_LngStrW("GENERAL", "DataFileTakenOver", path);
  }
}

void NoteSettingsWritten(const QString& path)
{
  NoteWritten(path);
}

bool DataChangedInThisCopy(const QString& path)
{
  return ChangedInThisCopy(TFileKind::Data, path);
}

bool SettingsChangedInThisCopy(const QString& path)
{
  return ChangedInThisCopy(TFileKind::Settings, path);
}

QString KeepDataAside(TCompanyFileAccess access, const QString& path, bool* keptAside)
{
  return KeepAside(
      Refusal(access, "DataFileInUse", "DataFileChangedByOtherCopy", path), "DataKeptAside", path, ".bck",
      [](const QString& aside) { Dbstorage::ZkDBStorage().SaveToFile(aside, false); },
      [](const Platform::TAtomicFile::TNames& names) { return Dbstorage::ZkDBStorage().SaveToNewFile(names, false); },
      keptAside);
}

QString KeepSettingsAside(TCompanyFileAccess access, const QString& path, bool* keptAside)
{
  return KeepAside(
      Refusal(access, "SettingsFileInUse", "SettingsFileChangedByOtherCopy", path), "SettingsKeptAside", path, ".ini",
      [](const QString& aside) { Platform::TAtomicFile::WriteAll(aside, SettingsBytes(true)); },
      [](const Platform::TAtomicFile::TNames& names) {
        return Platform::TAtomicFile::WriteNew(names, SettingsBytes(true));
      },
      keptAside);
}

QString TakeOverNotice()
{
  return std::exchange(FNotice, QString());
}
