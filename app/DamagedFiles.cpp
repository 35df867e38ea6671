#include "app/DamagedFiles.h"

#include "app/AppSaving.h"
#include "app/HeldRecords.h"
#include "app/StartUp.h"
#include "foundation/DateTimeText.h"
#include "foundation/ErrorTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/IniFile.h"
#include "foundation/MessageBoxes.h"
#include "foundation/SettingsBase.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkDataObjectFactory.h"
#include "ledger/ZkObjectTypes.h"
#include "platform/Exception.h"
#include "storage/AutobackupFiles.h"
#include "storage/DataFileLoad.h"
#include "storage/StorageErrors.h"
#include "datacore/StorageExceptions.h"
#include "foundation/MyApplication.h"
#include "ledger/Book.h"
#include "ledger/Customer.h"
#include "ledger/Employee.h"
#include "foundation/MySettings.h"
#include "platform/BoundedFile.h"
#include "platform/FileSaveError.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <map>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr char Section[] = "INIT";

QString Text(const char* key, const QString& a1, const QString& a2 = {}, const QString& a3 = {},
             const QString& a4 = {})
{
  // The texts' line breaks as the messages' own: "\n".
  return VRT_LngStrW(Section, key, VRT_StrArgsW(a1, a2, a3, a4), 4).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString DateText(TDateTime moment)
{
  return FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn"), moment);
}

// A sentence that ends in a name ending in its own full stop ("… sp. z
// o.o.") takes no second one; an ellipsis stays.
QString OneFullStop(QString text)
{
  static const QRegularExpression doubled(QStringLiteral("(?<!\\.)\\.\\.(?!\\.)"));
  return text.replace(doubled, QStringLiteral("."));
}

QString YearsText(const QList<int>& years)
{
  QStringList texts;
  for (const int year : years) texts << QString::number(year);
  return texts.join(QStringLiteral(", "));
}

std::function<void(const QString&)> FStoppedFileReadHook;

// What a stopped save's temporary of a data file holds: shown cut only by a
// structure that ends before the file does (or is none).
Dbstorage::TStoppedJudgement JudgeStoredData(const QString& temporary)
{
  using Dbstorage::TStoppedContent;
  try {
    if (FStoppedFileReadHook) FStoppedFileReadHook(temporary);
    Dbstorage::TZkDBStorage store;
    store.LoadFromFile(temporary);
    return {TStoppedContent::Whole, {}};
  } catch (const Dbstorage::ELaterFormat&) {
    return {TStoppedContent::Later, {}};
  } catch (const Dbstorage::ECorruptedStorage&) {
    return {TStoppedContent::Cut, {}};
  } catch (const std::bad_alloc&) {
    return {TStoppedContent::NotRead, VRT_LngStrW(Section, "StoppedFileNoMemory")};
  } catch (const Exception& error) {
    return {TStoppedContent::NotRead, ReasonText(error)};
  }
}

// The same for a settings file's copy: whole when it holds settings.
Dbstorage::TStoppedJudgement JudgeSettingsText(const QString& temporary)
{
  using Dbstorage::TStoppedContent;
  try {
    if (FStoppedFileReadHook) FStoppedFileReadHook(temporary);
    QByteArray bytes;
    const Platform::TBoundedRead read = Platform::ReadBoundedFile(temporary, TMemIniFile::MaxFileSize, bytes);
    if (read == Platform::TBoundedRead::TooLarge) return {TStoppedContent::Cut, {}};
    if (read != Platform::TBoundedRead::Read)
      return {TStoppedContent::NotRead, ReadFailureText(temporary, static_cast<int>(read), errno)};
    return {TAppSettingsBase::IsSettingsText(bytes) ? TStoppedContent::Whole : TStoppedContent::Cut, {}};
  } catch (const std::bad_alloc&) {
    return {TStoppedContent::NotRead, VRT_LngStrW(Section, "StoppedFileNoMemory")};
  } catch (const Exception& error) {
    return {TStoppedContent::NotRead, ReasonText(error)};
  }
}

QString ErrnoText(const QString& path, int error)
{
  return ReasonText(EFileSaveError(QString(), path, error, Platform::TAtomicStep::Create));
}

// Names what a settled temporary left that the user must know of; a whole
// one kept and a cut one removed are told nothing, nothing being lost.
void TellStoppedNewFiles(const std::vector<Dbstorage::TStoppedNewFile>& settled)
{
  using Dbstorage::TStoppedContent;
  for (const Dbstorage::TStoppedNewFile& file : settled) {
    const QString stopped = DateText(QDateTimeToDateTime(file.WrittenAt));
    const QString target = file.Target;
    if (file.Content == TStoppedContent::Cut) {
      if (file.Removed) continue;
      WarnMsg(Text("StoppedFileNotRemoved", target, stopped, file.Temporary, ErrnoText(file.Temporary, file.Error)));
      continue;
    }
    if (file.KeptPath.isEmpty()) {
      WarnMsg(Text("StoppedFileNotKept", target, stopped, ErrnoText(file.Temporary, file.Error), file.Temporary));
      continue;
    }
    if (file.Content == TStoppedContent::NotRead)
      WarnMsg(Text("StoppedFileNotRead", target, stopped, file.Reason, file.KeptPath));
    else if (file.Content == TStoppedContent::Later)
      WarnMsg(Text("StoppedFileOfLaterVersion", target, stopped, file.KeptPath));
  }
}

// The copies kept aside beside the data file: its name + "_bck" and a
// number or none (Dbstorage::CopyNames).
QStringList KeptCopiesOf(const QString& dataPath)
{
  const QFileInfo data(dataPath);
  const QRegularExpression pattern(u'^' + QRegularExpression::escape(data.fileName()) + QStringLiteral("_bck[0-9]*$"));
  QStringList copies;
  for (const QFileInfo& file : QDir(data.absolutePath()).entryInfoList(QDir::Files | QDir::NoSymLinks))
    if (pattern.match(file.fileName()).hasMatch()) copies << file.absoluteFilePath();
  return copies;
}

// The length of a data file's head: its archive signature and save time.
constexpr qsizetype ArchiveHeadSize = Dbstorage::TDBStorageCore::ArchiveSignatureLength + qsizetype(sizeof(double));

// Why a copy could not be kept aside: what the writer could not write is
// a temporary in the folder, not the copy's name (which may be an earlier
// copy's), so the folder is named.
QString KeepAsideFailureText(const std::exception& error)
{
  using Platform::TAtomicStep;
  const auto* save = dynamic_cast<const EFileSaveError*>(&error);
  if (save == nullptr || dynamic_cast<const EKeptFileError*>(&error) != nullptr) return ReasonText(error);
  const TAtomicStep step = save->Step();
  if (step != TAtomicStep::Create && step != TAtomicStep::Write && step != TAtomicStep::Sync &&
      step != TAtomicStep::Close)
    return ReasonText(error);
  const QString folder = QDir::toNativeSeparators(QFileInfo(save->Path()).absolutePath());
  switch (save->ErrorNumber()) {
  case EACCES:
  case EPERM: return Text("FolderReadOnly", folder);
  case EROFS: return Text("FolderOnReadOnlyDisk", folder);
  case ENOSPC:
  case EDQUOT:
  case EFBIG: return Text("FolderNoSpace", folder);
  default: return Text("FolderTakesNoNewFile", folder, QString::number(save->ErrorNumber()));
  }
}

// What a data file or backup holds, as this version writes it: its blocks
// after the head, in today's format, so that files of other formats, zipped
// or not, saved at other moments, compare by their content alone. Empty
// when it does not load.
QByteArray HeldBlocks(const QString& path)
{
  try {
    Dbstorage::TZkDBStorage store;
    store.LoadFromFile(path);
    // Today's signatures, whatever the program's store holds yet (the
    // start settles stopped saves before it reads a company).
    store.SetDataSignature(Zkdataspace::ZkDataSignatures.back());
    store.SetArchiveSignature(Dbstorage::TZkDBStorage::CurrentArchiveSignature);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    store.SaveToStream(&buffer, false);
    return buffer.data().mid(ArchiveHeadSize);
  } catch (const Exception&) {
    return {};
  } catch (const std::bad_alloc&) {
    return {};
  }
}

// Loads the backup into the program's store and writes the data file;
// true when the store holds it.
bool RestoreAutobackup(const TAutobackupFile& backup)
{
  try {
    Dbstorage::ZkDBStorage().LoadFromFile(backup.Path);
  } catch (const Exception& error) {
    ErrorMsg(Text("ErrorAutobackupNotRestored", backup.Path, UserErrorText(error)));
    return false;
  }
  try {
    SaveData();
  } catch (const Exception& error) {
    WarnMsg(Text("AutobackupRestoredNotSaved", DateText(backup.SaveTime), CurrentDataFilePath(), UserErrorText(error)));
    return true;
  }
  NotifyMsg(Text("AutobackupRestored", DateText(backup.SaveTime), CurrentDataFilePath()));
  return true;
}

// Whether the kept content of a stopped save is whole: a data file that
// loads, a settings file that holds settings.
bool IsWholeSave(const QString& kept, bool settings)
{
  if (settings) {
    QFile file(kept);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.read(TMemIniFile::MaxFileSize + 1);
    return file.error() == QFileDevice::NoError && bytes.size() <= TMemIniFile::MaxFileSize &&
           TAppSettingsBase::IsSettingsText(bytes);
  }
  try {
    Dbstorage::TZkDBStorage store;
    store.LoadFromFile(kept);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// When a file was saved, as every message of the start names it: a data
// file by the save time its head keeps (the offers name the same), a
// settings file, or a data file whose head does not read, by its time of
// writing.
QString FileTimeText(const QString& path, bool settings)
{
  const QFileInfo file(path);
  if (!file.exists()) return VRT_LngStrW(Section, "InterruptedSaveNoFile");
  if (!settings) {
    try {
      Dbstorage::TZkDBStorage store;
      return DateText(Dbstorage::ReadArchiveHead(store, path).SaveTime);
    } catch (const Exception&) {
      // Its time of writing, then.
    }
  }
  return DateText(QDateTimeToDateTime(file.lastModified()));
}

// Whether a stopped save's kept content is byte for byte the file it was
// to replace: it then holds nothing the file lacks, and the kept copy goes.
bool SameBytes(const QString& path, const QString& kept)
{
  if (kept.isEmpty()) return false;
  QByteArray file;
  QByteArray copy;
  constexpr qint64 AnySize = qint64{1} << 40;
  return Platform::ReadBoundedFile(path, AnySize, file) == Platform::TBoundedRead::Read &&
         Platform::ReadBoundedFile(kept, AnySize, copy) == Platform::TBoundedRead::Read && file == copy;
}

// Whether a stopped save of the data file holds what the file holds: its
// blocks equal the file's, only the head's save time differing.
bool SameBlocks(const QString& path, const QString& kept)
{
  if (kept.isEmpty()) return false;
  const QByteArray file = HeldBlocks(path);
  return !file.isEmpty() && HeldBlocks(kept) == file;
}

// The program's own record in the settings: the books kept aside and the
// user's answers about them.
constexpr char FilesSection[] = "FILES";
constexpr char KeptAsideKey[] = "KeptAsideCopies";

// Whether a stopped save of the settings file differs from the file only by
// the program's own record; when it does, the file takes over the stopped
// save's entries of the record (the user's answers it held) beside its own,
// and true.
bool SettledAsOwnRecord(const QString& path, const QString& kept)
{
  if (kept.isEmpty()) return false;
  QByteArray fileBytes;
  QByteArray keptBytes;
  if (Platform::ReadBoundedFile(path, TMemIniFile::MaxFileSize, fileBytes) != Platform::TBoundedRead::Read ||
      Platform::ReadBoundedFile(kept, TMemIniFile::MaxFileSize, keptBytes) != Platform::TBoundedRead::Read ||
      !TAppSettingsBase::IsSettingsText(fileBytes) || !TAppSettingsBase::IsSettingsText(keptBytes))
    return false;
  TMemIniFile file;
  TMemIniFile stopped;
  file.SetText(fileBytes);
  stopped.SetText(keptBytes);
  const QString section = QLatin1String(FilesSection);
  const QString key = QLatin1String(KeptAsideKey);
  const auto others = [&section, &key](TMemIniFile& ini) {
    TMemIniFile copy = ini;
    copy.DeleteKey(section, key);
    QStringList lines;
    for (const QString& name : copy.ReadSections()) {
      QStringList keys = copy.ReadSection(name);
      keys.sort();
      for (const QString& entry : keys) lines << name + u'|' + entry + u'=' + copy.ReadString(name, entry, {});
    }
    lines.sort();
    return lines;
  };
  if (others(file) != others(stopped)) return false;
  // Every answer either holds survives: the file's and the stopped save's.
  QStringList answerList = file.ReadString(section, key, {}).split(u';', Qt::SkipEmptyParts);
  for (const QString& entry : stopped.ReadString(section, key, {}).split(u';', Qt::SkipEmptyParts))
    if (!answerList.contains(entry)) answerList << entry;
  const QString answers = answerList.join(u';');
  if (file.ReadString(section, key, {}) != answers) {
    try {
      TMemIniFile written(path);
      written.WriteString(section, key, answers);
      written.UpdateFile();
    } catch (const Exception&) {
      return false;  // kept and named: the answer is not lost
    }
  }
  return true;
}

// A stopped save that holds nothing the file lacks goes untold: byte for
// byte the file, or (the data file's) its blocks, or (the settings') the
// same settings but the program's own record, which the file takes over.
bool SettledAsEqual(const QString& path, const QString& kept, bool settings)
{
  const bool equal = SameBytes(path, kept) ||
                     (settings ? SettledAsOwnRecord(path, kept) : SameBlocks(path, kept));
  return equal && QFile::remove(kept);
}

// A whole stopped save of the data file, kept as `kept`: by what it holds
// beside the data file where both load; else as one that may be newer.
QString WholeDataSaveText(const QString& path, const QString& stopped, const QString& kept, const QString& fileTime)
{
  const THeldRecords saved = THeldRecords::OfFile(kept);
  const THeldRecords data = THeldRecords::OfFile(path);
  if (!saved.Loaded() || !data.Loaded()) return Text("InterruptedDataSaveWhole", path, stopped, kept, fileTime);
  const QString beyond = saved.HeldBeyond(data);
  return beyond.isEmpty() ? Text("InterruptedDataSaveHoldsNoMore", path, stopped, kept, fileTime)
                          : Text("InterruptedDataSaveHoldsMore", path, stopped, kept, beyond);
}

void TellLoneSavesOf(const QString& path, bool settings)
{
  const QString fileTime = FileTimeText(path, settings);
  for (const Dbstorage::TInterruptedSave& save :
       Dbstorage::KeepInterruptedSaves(path, Platform::TAtomicFile::TTemporary::Lone)) {
    if (SettledAsEqual(path, save.KeptPath, settings)) continue;
    const QString stopped = DateText(QDateTimeToDateTime(save.WrittenAt));
    if (save.KeptPath.isEmpty())
      WarnMsg(Text("InterruptedSaveNotKept", path, stopped, save.Temporary));
    else if (IsWholeSave(save.KeptPath, settings))
      // The data file's is taken back in the restore window; what it holds
      // beyond the data file is named, or that it holds nothing more.
      WarnMsg(settings ? Text("InterruptedSaveWhole", path, stopped, save.KeptPath, fileTime)
                       : WholeDataSaveText(path, stopped, save.KeptPath, fileTime));
    else
      WarnMsg(Text("InterruptedSavePartial", path, stopped, save.KeptPath, fileTime));
  }
}

// A write of the data file and the settings file together stopped before
// its record stood: what it wrote of the two is told as one, since the two
// files are used together or not at all.
void TellPairSave(const QString& dataPath, const QString& settingsPath)
{
  using Platform::TAtomicFile;
  const QString dataTime = FileTimeText(dataPath, false);
  const QString settingsTime = FileTimeText(settingsPath, true);
  const std::vector<Dbstorage::TInterruptedSave> data =
      Dbstorage::KeepInterruptedSaves(dataPath, TAtomicFile::TTemporary::Pair);
  const std::vector<Dbstorage::TInterruptedSave> settings =
      Dbstorage::KeepInterruptedSaves(settingsPath, TAtomicFile::TTemporary::Pair);
  if (data.empty() && settings.empty()) return;
  // A pair whose every kept file is byte for byte the file it was to
  // replace holds nothing newer: it is settled untold.
  const auto equal = [](const std::vector<Dbstorage::TInterruptedSave>& saves, const QString& path, bool isSettings) {
    return std::all_of(saves.begin(), saves.end(), [&path, isSettings](const Dbstorage::TInterruptedSave& save) {
      return SameBytes(path, save.KeptPath) ||
             (isSettings ? SettledAsOwnRecord(path, save.KeptPath) : SameBlocks(path, save.KeptPath));
    });
  };
  if (equal(data, dataPath, false) && equal(settings, settingsPath, true)) {
    for (const auto& [saves, path] : {std::pair{&data, dataPath}, std::pair{&settings, settingsPath}})
      for (const Dbstorage::TInterruptedSave& save : *saves) QFile::remove(save.KeptPath);
    return;
  }
  QDateTime stopped;
  QStringList kept;
  QStringList notKept;
  // Whole when the stopped write staged both files and each is whole.
  bool whole = data.size() == 1 && settings.size() == 1;
  for (const auto& [saves, isSettings] : {std::pair{&data, false}, std::pair{&settings, true}}) {
    for (const Dbstorage::TInterruptedSave& save : *saves) {
      if (!stopped.isValid() || save.WrittenAt > stopped) stopped = save.WrittenAt;
      if (save.KeptPath.isEmpty()) {
        notKept << save.Temporary;
        whole = false;
      } else {
        kept << Text(isSettings ? "InterruptedPairSettingsKept" : "InterruptedPairDataKept", save.KeptPath);
        whole = whole && IsWholeSave(save.KeptPath, isSettings);
      }
    }
  }
  const QString folder = QFileInfo(dataPath).absolutePath();
  QString text = Text("InterruptedPairSave", QDir::toNativeSeparators(folder), DateText(QDateTimeToDateTime(stopped)));
  if (!kept.isEmpty()) {
    const QString names =
        kept.size() == 2 ? Text("InterruptedPairBothKept", kept[0], kept[1]) : kept.join(QStringLiteral(", "));
    text += QStringLiteral("\n\n") +
            Text(whole ? "InterruptedPairSaveWhole" : "InterruptedPairSavePartial", names, dataTime, settingsTime);
  }
  if (!notKept.isEmpty())
    text += QStringLiteral("\n\n") + Text("InterruptedPairSaveNotKept", notKept.join(QStringLiteral(", ")));
  WarnMsg(text);
}

}  // namespace

void TellInterruptedSaves(const QString& dataPath, const QString& settingsPath)
{
  TellPairSave(dataPath, settingsPath);
  TellLoneSavesOf(dataPath, false);
  TellLoneSavesOf(settingsPath, true);
}

void SetStoppedFileReadHook(std::function<void(const QString& temporary)> hook)
{
  FStoppedFileReadHook = std::move(hook);
}

void SettleStoppedNewFiles(const QString& companyFolder)
{
  const QString dataPath = QDir(companyFolder).filePath(MyApp()->DataFile());
  const QString settingsPath = QDir(companyFolder).filePath(MyApp()->IniFile());
  TellStoppedNewFiles(Dbstorage::SettleStoppedAutobackups(
      QDir(companyFolder).filePath(QLatin1String(Multistorage::AutobackupFolderName)), JudgeStoredData));
  TellStoppedNewFiles(Dbstorage::SettleStoppedCopiesAside(dataPath, JudgeStoredData));
  TellStoppedNewFiles(Dbstorage::SettleStoppedCopiesAside(settingsPath, JudgeSettingsText));
}


namespace {

// The settings' keys of books the start is not to offer again: "#" and the
// fingerprint of what they hold (app/HeldRecords.h), so that every copy of
// the same books is known, whatever its name or format. A key of an
// earlier version names one file (its name, size and SHA-256) and is still
// honoured for that file.
QString BooksKey(const QByteArray& fingerprint)
{
  return u'#' + QString::fromLatin1(fingerprint);
}

QString FileKey(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file) || file.error() != QFileDevice::NoError) return {};
  return QFileInfo(path).fileName() + u'|' + QString::number(file.size()) + u'|' +
         QString::fromLatin1(hash.result().toHex());
}

// What the settings keep of the books kept aside: each key with its mark,
// "N" not to be offered again. An earlier version's "O" (named and not
// answered for good) is read as nothing: what the files hold decides.
constexpr char NotOfferedMark[] = "N|";

QStringList KeptAsideMarks()
{
  return Settings()->KeptAsideCopies().split(u';', Qt::SkipEmptyParts);
}

bool IsMarked(const QStringList& marks, const char* mark, const QString& key)
{
  return !key.isEmpty() && marks.contains(QLatin1String(mark) + key);
}

}  // namespace

QString MarkBooksNotOffered(const QByteArray& fingerprint, bool write)
{
  if (fingerprint.isEmpty()) return {};
  const QString entry = QLatin1String(NotOfferedMark) + BooksKey(fingerprint);
  QStringList marks = KeptAsideMarks();
  if (marks.contains(entry)) return {};
  marks << entry;
  Settings()->SetKeptAsideCopies(marks.join(u';'));
  if (!write) return {};
  // A silent save hands its failure over and goes on.
  QString failure;
  const bool written = SaveSettings(true, &failure);
  if (written && failure.isEmpty()) return {};
  return failure.isEmpty() ? VRT_LngStrW(Section, "SettingsNotWritten") : failure;
}

namespace {

// The settings' mark of the books, where they hold one, goes (written by
// their next save).
void ForgetBooksNotOffered(const QByteArray& fingerprint)
{
  if (fingerprint.isEmpty()) return;
  QStringList marks = KeptAsideMarks();
  if (marks.removeAll(QLatin1String(NotOfferedMark) + BooksKey(fingerprint)) == 0) return;
  Settings()->SetKeptAsideCopies(marks.join(u';'));
}

}  // namespace

void RecordSetAsideByUser(Dbstorage::TDBStorageCore& store, const THeldRecords& setAside)
{
  // The books taken are the user's choice now, though she set them aside
  // before: no mark keeps their copies and automatic backups from an offer.
  const QByteArray taken = THeldRecords(store).Fingerprint();
  ForgetBooksNotOffered(taken);
  if (!setAside.Loaded() || setAside.Empty()) return;
  const QByteArray print = setAside.Fingerprint();
  // A restore of what the data file holds sets nothing aside.
  if (taken == print) return;
  RecordBooksSetAside(store, print);
  // What the user set aside before stays set aside, but the books taken now.
  for (const QByteArray& before : setAside.SetAside())
    if (before != taken) RecordBooksSetAside(store, before);
  // The settings take it with their next save (the close, a change of the
  // settings, the pair a restore writes); the store's record goes with the
  // data file's save, which follows.
  MarkBooksNotOffered(print, false);
}

namespace {

// A copy of the books the judge found worth offering.
struct TJudgedCopy {
  QString Path;
  bool Autobackup = false;
  QByteArray Format;
  TDateTime SaveTime = 0.0;
  THeldRecords Held;
  THolding Holding = THolding::Equal;  // of the copy against the data file
};

// Which files the judge weighs and what they must hold.
enum class TCandidates {
  KeptAside,      // the copies kept aside, holding books
  AllWithBooks,   // those and the automatic backups, holding books
  Autobackups,    // the automatic backups, holding anything
};

// The one judge of the copies and automatic backups of the company's books
// beside its data file: the newest by its save (the head's) of those that
// load whole and hold what is asked, were not set aside by the user's word
// (the data file's own record, the settings' marks) and hold something the
// data file does not: every record it holds and more (Tak worth offering),
// or each something the other lacks (asked with Nie the default). A copy
// holding the same as the data file, or less, is none.
std::optional<TJudgedCopy> CopyWorthOffering(const QString& dataPath, const THeldRecords& data, TCandidates which)
{
  struct THead {
    QString Path;
    bool Autobackup;
    QByteArray Format;
    TDateTime SaveTime;
  };
  std::vector<THead> heads;
  const auto add = [&heads](const QString& path, bool autobackup) {
    try {
      Dbstorage::TZkDBStorage store;
      const Dbstorage::TArchiveInformation head = Dbstorage::ReadArchiveHead(store, path);
      if (Zkdataspace::ZkSignatureOrder(head.DataSignature) == 0) return;
      heads.push_back({path, autobackup, head.DataSignature, head.SaveTime});
    } catch (const Exception&) {
      // Cut, damaged, unreadable or a later version's: it holds nothing known.
    }
  };
  if (which != TCandidates::Autobackups)
    for (const QString& copy : KeptCopiesOf(dataPath)) add(copy, false);
  if (which != TCandidates::KeptAside) {
    const QString folder =
        QDir(QFileInfo(dataPath).absolutePath()).filePath(QLatin1String(Multistorage::AutobackupFolderName));
    for (const Multistorage::TAutobackupFile& file : Multistorage::ListAutobackups(folder)) add(file.Path, true);
  }
  std::stable_sort(heads.begin(), heads.end(), [](const THead& a, const THead& b) { return a.SaveTime > b.SaveTime; });
  const QStringList marks = KeptAsideMarks();
  for (const THead& head : heads) {
    THeldRecords held = THeldRecords::OfFile(head.Path);
    if (!held.Loaded() || held.Empty()) continue;
    if (which != TCandidates::Autobackups && held.BookYears().isEmpty()) continue;
    const QByteArray print = held.Fingerprint();
    if (data.SetAside().contains(print) || IsMarked(marks, NotOfferedMark, BooksKey(print)) ||
        IsMarked(marks, NotOfferedMark, FileKey(head.Path)))
      continue;
    const THolding holding = CompareHoldings(held, data);
    if (holding != THolding::FirstMore && holding != THolding::EachHolds) continue;
    return TJudgedCopy{head.Path, head.Autobackup, head.Format, head.SaveTime, std::move(held), holding};
  }
  return std::nullopt;
}

}  // namespace

bool OfferKeptAsideBooks(const QString& dataPath, const QString& folderProblem)
{
  Dbstorage::TZkDBStorage& live = Dbstorage::ZkDBStorage();
  const THeldRecords dataHeld(live);
  // Books the data file holds are set aside no more (a settings file of
  // before they were taken back): a damaged data file's road offers them.
  if (!dataHeld.Empty()) ForgetBooksNotOffered(dataHeld.Fingerprint());
  const QList<int> dataYears = dataHeld.BookYears();
  const bool dataHoldsBooks = !dataYears.isEmpty();
  const std::optional<TJudgedCopy> kept =
      CopyWorthOffering(dataPath, dataHeld, dataHoldsBooks ? TCandidates::KeptAside : TCandidates::AllWithBooks);
  if (!kept) return false;
  Dbstorage::TArchiveInformation data;
  try {
    Dbstorage::TZkDBStorage store;
    data = Dbstorage::ReadArchiveHead(store, dataPath);
  } catch (const Exception&) {
    return false;
  }
  const QString dataFormat = QString::fromLatin1(data.DataSignature);
  const QString copyFormat = QString::fromLatin1(kept->Format);
  const QList<int> copyYears = kept->Held.BookYears();
  // Only a copy of a later format is said to be newer in format, and only
  // then is an earlier version's road named as how it came there.
  const bool laterCopy =
      Zkdataspace::ZkSignatureOrder(kept->Format) > Zkdataspace::ZkSignatureOrder(data.DataSignature);
  const auto text = [](const char* key, const QStringList& args) {
    return LngTextWithArgs(Section, key, args).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  };
  QString question;
  if (dataHoldsBooks) {
    question = text(laterCopy ? "OfferNewerKeptAsideBooks" : "OfferKeptAsideBooksBeside",
                    {dataPath, dataFormat, DateText(data.SaveTime), YearsText(dataYears), kept->Path,
                     DateText(kept->SaveTime), copyFormat, YearsText(copyYears)});
  } else {
    question = text(kept->Autobackup ? "OfferAutobackupBooks" : "OfferKeptAsideBooks",
                    {dataPath, dataFormat, DateText(data.SaveTime), kept->Path, DateText(kept->SaveTime), copyFormat,
                     YearsText(copyYears)});
    if (laterCopy && !kept->Autobackup) question += u' ' + VRT_LngStrW(Section, "KeptAsideBooksLaterFormat");
  }
  // What each file holds that the other does not: taking the copy sets the
  // data file's aside.
  const bool empty = dataHeld.Empty();
  const QString copyHolds = kept->Held.HeldBeyond(dataHeld);
  const QString setAside = dataHeld.HeldBeyond(kept->Held);
  const bool eachHolds = kept->Holding == THolding::EachHolds;
  if (empty)
    question += u' ' + VRT_LngStrW(Section, "KeptAsideBooksDataEmpty");
  else if (eachHolds)
    question += u' ' + text("KeptAsideBooksEachHolds", {copyHolds, setAside});
  else
    question += u' ' + text("KeptAsideBooksCopyHoldsMore", {copyHolds});
  question += QStringLiteral("\n\n") + text(dataHoldsBooks ? "KeptAsideBooksChoiceBooks" : "KeptAsideBooksChoiceEmpty",
                                             {kept->Path});
  // Tak keeps the data file aside and writes the copy's data anew beside
  // it: a disk without room for both fails it.
  const qint64 room = CompanyFolderRoom();
  // Each file takes whole blocks of the disk.
  constexpr qint64 Block = 4096;
  const auto blocks = [](qint64 size) { return (size + Block - 1) / Block * Block; };
  const qint64 needed = blocks(QFileInfo(dataPath).size()) + blocks(QFileInfo(kept->Path).size());
  const bool noRoom = folderProblem.isEmpty() && room >= 0 && room < needed;
  if (!folderProblem.isEmpty())
    question += QStringLiteral("\n\n") + text("KeptAsideBooksFolderProblem", {folderProblem});
  else if (noRoom)
    question += QStringLiteral("\n\n") + text("KeptAsideBooksNoRoom", {SizeText(room), SizeText(needed)});
  // Tak is the default only where it sets nothing aside that the copy
  // lacks and can be done now.
  const bool cautious = eachHolds || !folderProblem.isEmpty() || noRoom;
  const std::vector<TMsgButton> buttons{
      {IDYES, VRT_LngStrW(Section, "KeptAsideBooksTake")},
      {IDNO, VRT_LngStrW(Section, "KeptAsideBooksLeave")},
      {IDIGNORE, VRT_LngStrW(Section, "KeptAsideBooksNotAgain")},
  };
  const int answer =
      ButtonsMsg(OneFullStop(question), buttons, IDNO, MB_ICONWARNING | (cautious ? MB_DEFBUTTON2 : MB_DEFBUTTON1));
  if (answer == IDIGNORE) {
    // Kept for these books, whatever file holds them; where the settings
    // cannot keep it, the user knows the copy comes again.
    const QString failure = MarkBooksNotOffered(kept->Held.Fingerprint(), true);
    if (!failure.isEmpty()) WarnMsg(Text("NotAgainNotKept", kept->Path, failure));
    return false;
  }
  // Nie: the copy is named again at each start while it holds what the
  // data file lacks.
  if (answer != IDYES) return false;
  // As a backup is restored: the file it replaces is kept aside first, the
  // copy is loaded whole or not at all, then written as the data file.
  QString dataKept;
  try {
    dataKept = Dbstorage::KeepCopyAside(dataPath);
  } catch (const std::exception& error) {
    ErrorMsg(Text("ErrorKeptAsideBooksNotRestored", kept->Path,
                  Text("DataFileNotKeptAside", dataPath, KeepAsideFailureText(error))));
    return false;
  }
  try {
    live.LoadFromFile(kept->Path);
  } catch (const Exception& error) {
    ErrorMsg(Text("ErrorKeptAsideBooksNotRestored", kept->Path, ReasonText(error)) + u' ' +
             Text("KeptAsideBooksDataKeptToo", dataKept));
    return false;
  }
  // The books set aside are the user's choice against the copy: the data
  // file's own record (written by the save below) and the settings keep
  // them from being offered back.
  if (!empty) RecordSetAsideByUser(live, dataHeld);
  const QString keptHolds = setAside.isEmpty() ? QString() : u' ' + Text("KeptAsideBooksKeptHolds", setAside);
  try {
    SaveData();
  } catch (const Exception& error) {
    WarnMsg(OneFullStop(Text("KeptAsideBooksNotSaved", kept->Path, dataPath, ReasonText(error), dataKept) + keptHolds));
    return true;
  }
  NotifyMsg(OneFullStop(Text("KeptAsideBooksRestored", kept->Path, dataPath, dataKept) + keptHolds));
  return true;
}

bool TellDamagedDataFile(const Dbstorage::TDataFileLoad& load, const QString& folderProblem)
{
  const QStringList& args = load.MessageArgs;
  const QString told =
      VRT_LngStrW(Section, load.MessageKey, VRT_StrArgsW(args.value(0), args.value(1), args.value(2)),
                  static_cast<uint32_t>(args.size()));
  // Where the file is now, whatever name its copy took.
  const QString kept = told + QStringLiteral("\n\n") +
                       (load.CopiedAside ? Text("DamagedDataFileKept", load.CopyPath)
                                         : Text("DamagedDataFileNotCopied", CurrentDataFilePath()));
  const bool notLoaded =
      load.State == Dbstorage::TDataFileState::Damaged || load.State == Dbstorage::TDataFileState::Unreadable;
  if (!notLoaded) {
    WarnMsg(kept);
    return false;
  }
  // The same judge as beside a data file that loads, against the empty
  // company the program goes on with.
  const std::optional<TJudgedCopy> judged =
      CopyWorthOffering(CurrentDataFilePath(), THeldRecords(Dbstorage::ZkDBStorage()), TCandidates::Autobackups);
  if (!judged) {
    WarnMsg(kept);
    return false;
  }
  const TAutobackupFile backup{judged->Path, judged->SaveTime};
  QString question = kept + QStringLiteral("\n\n") + Text("OfferAutobackup", DateText(backup.SaveTime), backup.Path);
  if (!folderProblem.isEmpty()) question += QStringLiteral("\n\n") + Text("AutobackupFolderProblem", folderProblem);
  if (MsgBox(question, MB_YESNO | MB_ICONWARNING) != IDYES) return false;
  return RestoreAutobackup(backup);
}

bool CheckSettingsFile(const QString& path, bool* copied)
{
  if (copied != nullptr) *copied = true;
  QFile file(path);
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return true;  // missing: defaults; unreadable: told by the load
  const QByteArray bytes = file.read(TMemIniFile::MaxFileSize + 1);
  if (file.error() != QFileDevice::NoError || bytes.size() > TMemIniFile::MaxFileSize) return true;
  file.close();
  if (TAppSettingsBase::IsSettingsText(bytes)) return true;
  const QString copy = Dbstorage::CopyAside(path);
  if (copied != nullptr) *copied = !copy.isEmpty();
  const QString told =
      copy.isEmpty() ? Text("ErrorDamagedSettingsNotCopied", path) : Text("ErrorDamagedSettingsFile", path, copy);
  WarnMsg(told + u' ' + Text("SettingsFallBack", SettingsFallingBack({})));
  return false;
}

namespace {

// The section a settings file of the program ends with: a file without it
// was cut short.
constexpr char LastSettingsSection[] = "BOOKSUMMARYLAYOUT";

}  // namespace

QString SettingsFallingBack(const std::function<bool(const char* section, const char* key)>& kept)
{
  struct TGroup {
    const char* Key;
    std::vector<std::pair<const char*, const char*>> Values;
  };
  const TGroup groups[] = {
      {"SettingsFallBackCompany", {{"COMPANY", "FullName"}, {"COMPANY", "Vatid"}, {"COMPANY", "Street"},
                                   {"COMPANY", "City"}, {"COMPANY", "Zip"}, {"COMPANY", "Post"}}},
      {"SettingsFallBackTaxOffice", {{"DECLARATIONS", "Vat7TaxOffice"}, {"JPK_PKPIR", "JpkPkpirTaxOffice"}}},
      {"SettingsFallBackAnswers", {{FilesSection, KeptAsideKey}}},
  };
  QStringList names;
  for (const TGroup& group : groups) {
    const bool whole = kept && std::all_of(group.Values.begin(), group.Values.end(),
                                           [&kept](const auto& value) { return kept(value.first, value.second); });
    if (!whole) names << VRT_LngStrW(Section, group.Key);
  }
  return names.join(QStringLiteral(", "));
}

void TellSettingsFallBack(const QString& path, bool dataHoldsBooks)
{
  QByteArray bytes;
  const Platform::TBoundedRead read = Platform::ReadBoundedFile(path, TMemIniFile::MaxFileSize, bytes);
  if (read == Platform::TBoundedRead::Missing) {
    if (dataHoldsBooks) WarnMsg(Text("SettingsFileMissing", path, SettingsFallingBack({})));
    return;
  }
  // Not read, or holding no settings: told where it was read.
  if (read != Platform::TBoundedRead::Read || !TAppSettingsBase::IsSettingsText(bytes)) return;
  const bool cutInALine = !bytes.endsWith('\n');
  TMemIniFile ini;
  ini.SetText(bytes);
  if (!cutInALine && ini.SectionExists(QLatin1String(LastSettingsSection))) return;
  // What the file holds whole: a key before its last line (a line cut
  // short may hold half a value).
  QByteArray whole = bytes;
  if (cutInALine) whole.truncate(whole.lastIndexOf('\n') + 1);
  TMemIniFile wholeIni;
  wholeIni.SetText(whole);
  const QString lost = SettingsFallingBack([&wholeIni](const char* section, const char* key) {
    return wholeIni.ValueExists(QLatin1String(section), QLatin1String(key));
  });
  WarnMsg(Text("SettingsFileCut", path, lost.isEmpty() ? VRT_LngStrW(Section, "SettingsFallBackOthers") : lost));
}
