#include "app/CompanyFiles.h"

#include "app/CompanyPairState.h"
#include "app/StartUp.h"

#include "foundation/Clock.h"
#include "foundation/ErrorTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/IniFile.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MyApplication.h"
#include "foundation/MySettings.h"
#include "ledger/ZkDBStorage.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"
#include "platform/Exception.h"
#include "storage/SecondCopyFiles.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

std::unique_ptr<TCompanyFiles> FCompanyFiles;

// The store's file begins with its archive signature and the save time.
constexpr qsizetype DataFileHeadSize = Dbstorage::TDBStorageCore::ArchiveSignatureLength + qsizetype{8};
// Larger than any data file this program writes: anything past it is no
// file to compare.
constexpr qint64 MaxDataFileSize = qint64{4} << 30;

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

QByteArray HashOfData(const QByteArray& bytes)
{
  return Hash(QByteArrayView(bytes).sliced(std::min(DataFileHeadSize, bytes.size())));
}

// The hash of a company file as it is now, empty when there is none;
// `failure` says why a file that is there could not be read.
QByteArray FileHash(bool settings, const QString& path, QString* failure = nullptr)
{
  QByteArray bytes;
  const Platform::TBoundedRead read =
      Platform::ReadBoundedFile(path, settings ? TMemIniFile::MaxFileSize : MaxDataFileSize, bytes);
  const int error = errno;
  switch (read) {
  case Platform::TBoundedRead::Read:
    return settings ? Hash(WithoutCreationTime(bytes)) : HashOfData(bytes);
  case Platform::TBoundedRead::Missing:
    return QByteArray();
  case Platform::TBoundedRead::NotRegular:
  case Platform::TBoundedRead::TooLarge:
  case Platform::TBoundedRead::Unreadable:
    break;
  }
  if (failure != nullptr) *failure = ReadFailureText(path, static_cast<int>(read), error);
  return QByteArray();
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

QByteArray ContentHash(bool settings)
{
  return settings ? Hash(WithoutCreationTime(SettingsBytes())) : HashOfData(StoreBytes());
}

// Writes what this copy may not write into the company file `path` aside:
// the first time as a new file under a free name (never over a file another
// copy or an earlier run left), later over this run's own file aside, which
// `asides` holds once it is there. A write whose file is in place but whose
// folder could not be flushed after the rename kept the file: it is told as
// kept, with the warning.
template <typename TWriteOver, typename TWriteNew>
QString KeepAside(const QString& refusal, const char* keptKey, QHash<QString, QString>& asides, const QString& path,
                  const char* extension, TWriteOver writeOver, TWriteNew writeNew, bool* keptAside)
{
  const Platform::TAtomicFile::TNames names = Multistorage::SecondCopyNames(path, Now(), QLatin1String(extension));
  const QString earlier = asides.value(path);
  QString aside;
  QString warning;
  const auto notKept = [&](const Exception& error) {
    if (keptAside != nullptr) *keptAside = false;
    const QString target = earlier.isEmpty() ? names(1) : earlier;
    return refusal + u' ' + VRT_LngStrW("GENERAL", "NotKeptAside", VRT_StrArgsW(target, UserErrorText(error)), 2);
  };
  try {
    if (earlier.isEmpty()) {
      aside = writeNew(names);
    } else {
      writeOver(earlier);
      aside = earlier;
    }
  } catch (const EFileSaveError& error) {
    if (error.Step() != Platform::TAtomicStep::SyncFolder) return notKept(error);
    aside = error.Path();
    warning = u' ' + VRT_LngStrW("GENERAL", "KeptAsideNotFlushed", UserErrorText(error));
  } catch (const Exception& error) {
    return notKept(error);
  }
  asides.insert(path, aside);
  if (keptAside != nullptr) *keptAside = true;
  return refusal + u' ' + VRT_LngStrW("GENERAL", keptKey, aside) + warning;
}

}  // namespace

TCompanyFiles& CompanyFiles()
{
  if (!FCompanyFiles) FCompanyFiles = std::make_unique<TCompanyFiles>();
  return *FCompanyFiles;
}

void StartCompanyFilesAfresh()
{
  FCompanyFiles.reset();
  FCompanyFiles = std::make_unique<TCompanyFiles>();
}

QString InstanceLockPath()
{
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  if (!folder.endsWith(u'/')) folder += u'/';
  const QByteArray root = QDir::cleanPath(MyApp()->DataDirectory()).toUtf8();
  const QByteArray hash = QCryptographicHash::hash(root, QCryptographicHash::Sha1).toHex().left(16);
  return folder + MyApp()->Mutex() + u'-' + QString::fromLatin1(hash) + QStringLiteral(".lock");
}

TCompanyFiles::TCompanyFiles() = default;

TCompanyFiles::~TCompanyFiles() = default;

bool TCompanyFiles::TakeLock()
{
  const QString path = InstanceLockPath();
  if (FInstanceLock && FInstanceLock->fileName() == path && FInstanceLock->isLocked()) return true;
  auto lock = std::make_unique<QLockFile>(path);
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return false;
  FInstanceLock = std::move(lock);
  return true;
}

void TCompanyFiles::PutBackOnTakeOver()
{
  // As a start does: a pair write the copy that ended left cut short is put
  // back before either file is written; when it cannot be, neither is
  // (app/CompanyPairState.h). A pair left apart is told by the save that
  // cannot go on; one put back, by the next road that may tell (never the
  // end of the session). A company this copy did not read is put back by
  // its next load, which tells.
  if (CompanyNotRead()) return;
  QString told;
  if (PutBackCompanyPair(CurrentDataFilePath(), CurrentSettingsFilePath(), TPairApartAt::TakeOver, &told))
    FPutBackNotice = told;
}

bool TCompanyFiles::IsAnotherInstanceRunning()
{
  if (!TakeLock()) return true;
  FTookOver = false;
  return false;
}

bool TCompanyFiles::OwnsCompanyFiles() const
{
  return FInstanceLock && FInstanceLock->fileName() == InstanceLockPath() && FInstanceLock->isLocked();
}

TCompanyFileAccess TCompanyFiles::CompanyFileAccess(const QString& path)
{
  if (!OwnsCompanyFiles()) {
    if (!TakeLock()) return TCompanyFileAccess::InUse;
    FTookOver = true;
    PutBackOnTakeOver();
  }
  // While the pair stands apart the files say nothing of the other copy's
  // work, and no road writes them (each asks CompanyPairApart): they are
  // compared once the pair stands together again.
  const bool together = RetryCompanyPairPutBack();
  if (FChangedByOther.contains(path)) return TCompanyFileAccess::ChangedByOtherCopy;
  if (!together) return TCompanyFileAccess::Write;
  const auto seen = FSeen.constFind(path);
  if (seen == FSeen.constEnd()) return TCompanyFileAccess::Write;
  // A file that cannot be read may hold the other copy's work: it is not
  // written, but looked at again at the next save.
  QString failure;
  const QByteArray now = FileHash(seen->Kind == TFileKind::Settings, path, &failure);
  if (!failure.isEmpty()) {
    FReadFailure.insert(path, failure);
    return TCompanyFileAccess::ReadFailed;
  }
  // The file as this copy read it, or holding just what this copy loaded
  // (the other copy saved without a change of its own, over a file that
  // did not exist yet, say): writing it loses nothing of the other's.
  if (now == seen->File || now == seen->Content) return TCompanyFileAccess::Write;
  FChangedByOther.insert(path);
  return TCompanyFileAccess::ChangedByOtherCopy;
}

void TCompanyFiles::NoteLoaded(TFileKind kind, const QString& path)
{
  FChangedByOther.remove(path);
  // The store or the settings are the file's now: what went aside before
  // stays on disk, and a later write aside starts a file of its own.
  FAside.remove(path);
  ForgetOutcome(path);
  if (OwnsCompanyFiles()) {
    FSeen.remove(path);
    return;
  }
  const bool settings = kind == TFileKind::Settings;
  FSeen.insert(path, {kind, FileHash(settings, path), ContentHash(settings)});
}

void TCompanyFiles::NoteWritten(const QString& path)
{
  FSeen.remove(path);
  ForgetOutcome(path);
  const QString aside = FAside.take(path);
  if (!aside.isEmpty()) QFile::remove(aside);
}

void TCompanyFiles::NoteDataFileLoaded(const QString& path)
{
  NoteLoaded(TFileKind::Data, path);
}

void TCompanyFiles::NoteSettingsLoaded(const QString& path)
{
  NoteLoaded(TFileKind::Settings, path);
}

void TCompanyFiles::NoteDataFileWritten(const QString& path)
{
  // Only a copy whose changes went aside has changes of its own to bring in.
  const bool wentAside = FAside.contains(path);
  NoteWritten(path);
  if (FTookOver && wentAside && !FNoticeGiven) {
    FNoticeGiven = true;
    FNotice = VRT_LngStrW("GENERAL", "DataFileTakenOver", path);
  }
}

void TCompanyFiles::NoteSettingsWritten(const QString& path)
{
  NoteWritten(path);
}

bool TCompanyFiles::ChangedInThisCopy(TFileKind kind, const QString& path) const
{
  if (FAside.contains(path)) return true;
  const auto seen = FSeen.constFind(path);
  return seen == FSeen.constEnd() || seen->Content != ContentHash(kind == TFileKind::Settings);
}

bool TCompanyFiles::DataChangedInThisCopy(const QString& path) const
{
  return ChangedInThisCopy(TFileKind::Data, path);
}

bool TCompanyFiles::SettingsChangedInThisCopy(const QString& path) const
{
  return ChangedInThisCopy(TFileKind::Settings, path);
}

QString TCompanyFiles::Refusal(TCompanyFileAccess access, const char* inUseKey, const char* changedKey,
                               const char* unreadKey, const QString& path) const
{
  switch (access) {
  case TCompanyFileAccess::InUse:
    return VRT_LngStrW("GENERAL", inUseKey, path);
  case TCompanyFileAccess::ReadFailed:
    return VRT_LngStrW("GENERAL", unreadKey, VRT_StrArgsW(path, FReadFailure.value(path)), 2);
  case TCompanyFileAccess::Write:
  case TCompanyFileAccess::ChangedByOtherCopy:
    break;
  }
  return VRT_LngStrW("GENERAL", changedKey, path);
}

QString TCompanyFiles::KeepDataAside(TCompanyFileAccess access, const QString& path, bool* keptAside)
{
  bool kept = false;
  const QString text = KeepAside(
      Refusal(access, "DataFileInUse", "DataFileChangedByOtherCopy", "DataFileNotReadForSave", path),
      "DataKeptAside", FAside, path, Multistorage::SecondCopyDataExtension,
      [](const QString& aside) { Dbstorage::ZkDBStorage().SaveToFile(aside, false); },
      [](const Platform::TAtomicFile::TNames& names) { return Dbstorage::ZkDBStorage().SaveToNewFile(names, false); },
      &kept);
  NoteOutcome(access, path, kept);
  if (keptAside != nullptr) *keptAside = kept;
  return text;
}

QString TCompanyFiles::KeepSettingsAside(TCompanyFileAccess access, const QString& path, bool* keptAside)
{
  bool kept = false;
  const QString text = KeepAside(
      Refusal(access, "SettingsFileInUse", "SettingsFileChangedByOtherCopy", "SettingsFileNotReadForSave", path),
      "SettingsKeptAside", FAside, path, Multistorage::SecondCopySettingsExtension,
      [](const QString& aside) { Platform::TAtomicFile::WriteAll(aside, SettingsBytes(true)); },
      [](const Platform::TAtomicFile::TNames& names) {
        return Platform::TAtomicFile::WriteNew(names, SettingsBytes(true));
      },
      &kept);
  NoteOutcome(access, path, kept);
  if (keptAside != nullptr) *keptAside = kept;
  return text;
}

void TCompanyFiles::NoteOutcome(TCompanyFileAccess access, const QString& path, bool kept)
{
  // What the user must know: why the file was not written, and where the
  // changes are (the file aside) or that they are nowhere but in memory.
  // The wording of a failure (its system error) is no change of its own.
  const QString where = kept ? FAside.value(path) : QString();
  FAsideOutcome.insert(path, QString::number(static_cast<int>(access)) + u'\t' + where);
}

void TCompanyFiles::ForgetOutcome(const QString& path)
{
  FAsideOutcome.remove(path);
  FToldOutcome.remove(path);
}

QString TCompanyFiles::FileAside(const QString& path) const
{
  return FAside.value(path);
}

bool TCompanyFiles::TakeChangeToTell(const QString& path)
{
  const auto outcome = FAsideOutcome.constFind(path);
  if (outcome == FAsideOutcome.constEnd()) return false;
  const auto told = FToldOutcome.constFind(path);
  if (told != FToldOutcome.constEnd() && told.value() == outcome.value()) return false;
  FToldOutcome.insert(path, outcome.value());
  return true;
}

QString TCompanyFiles::TakeOverNotice()
{
  return std::exchange(FNotice, QString());
}

QString TCompanyFiles::TakePutBackNotice()
{
  return std::exchange(FPutBackNotice, QString());
}
