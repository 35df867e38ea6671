#include "app/DamagedFiles.h"

#include "app/AppSaving.h"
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
#include "platform/BoundedFile.h"
#include "platform/FileSaveError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <new>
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

// The years of the store's books, ascending, each once.
QList<int> BookYears(const Dbstorage::TDBStorageCore& store)
{
  QList<int> years;
  const Dbstorage::TGlobalContainer* books = store.FindContainer(Zkdataspace::ZkType::Book);
  if (books == nullptr) return years;
  for (int i = 0; i < books->GetCount(); ++i)
    if (const auto* book = dynamic_cast<const Zkdataspace::TBook*>(books->GetObject(i)))
      if (!years.contains(std::int32_t(book->Year))) years << std::int32_t(book->Year);
  std::sort(years.begin(), years.end());
  return years;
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

bool HoldsObjects(const Dbstorage::TDBStorageCore& store)
{
  for (int i = 0; i < store.GetContainerCount(); ++i)
    if (store.GetContainerAt(i)->GetCount() > 0) return true;
  return false;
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

QString FileTimeText(const QString& path)
{
  const QFileInfo file(path);
  return file.exists() ? DateText(QDateTimeToDateTime(file.lastModified()))
                       : VRT_LngStrW(Section, "InterruptedSaveNoFile");
}

void TellLoneSavesOf(const QString& path, bool settings)
{
  const QString fileTime = FileTimeText(path);
  for (const Dbstorage::TInterruptedSave& save :
       Dbstorage::KeepInterruptedSaves(path, Platform::TAtomicFile::TTemporary::Lone)) {
    const QString stopped = DateText(QDateTimeToDateTime(save.WrittenAt));
    if (save.KeptPath.isEmpty())
      WarnMsg(Text("InterruptedSaveNotKept", path, stopped, save.Temporary));
    else if (IsWholeSave(save.KeptPath, settings))
      WarnMsg(Text("InterruptedSaveWhole", path, stopped, save.KeptPath, fileTime));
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
  const QString dataTime = FileTimeText(dataPath);
  const QString settingsTime = FileTimeText(settingsPath);
  const std::vector<Dbstorage::TInterruptedSave> data =
      Dbstorage::KeepInterruptedSaves(dataPath, TAtomicFile::TTemporary::Pair);
  const std::vector<Dbstorage::TInterruptedSave> settings =
      Dbstorage::KeepInterruptedSaves(settingsPath, TAtomicFile::TTemporary::Pair);
  if (data.empty() && settings.empty()) return;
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

TAutobackupFile NewestAutobackup(const QString& folder)
{
  // Newest by the moment each backup was made, as its name tells it: a
  // file's time of writing changes when it is copied or restored from
  // elsewhere.
  for (const Multistorage::TAutobackupFile& file : Multistorage::ListAutobackups(folder)) {
    Dbstorage::TZkDBStorage store;
    try {
      store.LoadFromFile(file.Path);
      if (!HoldsObjects(store)) continue;
      Dbstorage::TArchiveInformation information;
      store.ReadFileArchiveInformation(file.Path, information);
      return {file.Path, information.SaveTime};
    } catch (const Exception&) {
      continue;
    }
  }
  return {};
}

TKeptAsideBooks KeptAsideBooks(const QString& dataPath, bool dataHoldsBooks)
{
  Dbstorage::TArchiveInformation data;
  try {
    Dbstorage::TZkDBStorage store;
    data = Dbstorage::ReadArchiveHead(store, dataPath);
  } catch (const Exception&) {
    return {};
  }
  const unsigned dataOrder = Zkdataspace::ZkSignatureOrder(data.DataSignature);
  if (dataOrder == 0) return {};
  // Newest first by the save time each file's head tells.
  std::vector<TKeptAsideBooks> candidates;
  const auto add = [&candidates](const QString& path, bool autobackup) {
    try {
      Dbstorage::TZkDBStorage store;
      const Dbstorage::TArchiveInformation head = Dbstorage::ReadArchiveHead(store, path);
      candidates.push_back({path, autobackup, head.DataSignature, head.SaveTime, {}});
    } catch (const Exception&) {
      // Cut, damaged, unreadable or a later version's: no copy to offer.
    }
  };
  for (const QString& copy : KeptCopiesOf(dataPath)) add(copy, false);
  if (!dataHoldsBooks) {
    const QString folder = QDir(QFileInfo(dataPath).absolutePath()).filePath(QLatin1String(Multistorage::AutobackupFolderName));
    for (const Multistorage::TAutobackupFile& file : Multistorage::ListAutobackups(folder)) add(file.Path, true);
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const TKeptAsideBooks& a, const TKeptAsideBooks& b) { return a.SaveTime > b.SaveTime; });
  for (TKeptAsideBooks& candidate : candidates) {
    const unsigned order = Zkdataspace::ZkSignatureOrder(candidate.Format);
    if (order == 0 || (dataHoldsBooks && order <= dataOrder)) continue;
    try {
      Dbstorage::TZkDBStorage store;
      store.LoadFromFile(candidate.Path);
      candidate.Years = BookYears(store);
      if (!candidate.Years.isEmpty()) return candidate;
    } catch (const Exception&) {
      continue;
    } catch (const std::bad_alloc&) {
      continue;
    }
  }
  return {};
}

bool OfferKeptAsideBooks(const QString& dataPath, const QString& folderProblem)
{
  const QList<int> dataYears = BookYears(Dbstorage::ZkDBStorage());
  const bool dataHoldsBooks = !dataYears.isEmpty();
  const TKeptAsideBooks kept = KeptAsideBooks(dataPath, dataHoldsBooks);
  if (kept.Path.isEmpty()) return false;
  Dbstorage::TArchiveInformation data;
  try {
    Dbstorage::TZkDBStorage store;
    data = Dbstorage::ReadArchiveHead(store, dataPath);
  } catch (const Exception&) {
    return false;
  }
  const QString dataFormat = QString::fromLatin1(data.DataSignature);
  const QString copyFormat = QString::fromLatin1(kept.Format);
  const bool laterCopy = Zkdataspace::ZkSignatureOrder(kept.Format) > Zkdataspace::ZkSignatureOrder(data.DataSignature);
  // Taking the copy sets aside what the data file holds; books saved in it
  // after the copy make Nie the default.
  const bool booksSince = dataHoldsBooks && data.SaveTime > kept.SaveTime;
  const auto text = [](const char* key, const QStringList& args) {
    return LngTextWithArgs(Section, key, args).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  };
  QString question;
  if (dataHoldsBooks) {
    question = text("OfferNewerKeptAsideBooks", {dataPath, dataFormat, DateText(data.SaveTime), YearsText(dataYears),
                                                 kept.Path, DateText(kept.SaveTime), copyFormat, YearsText(kept.Years)});
    if (booksSince) question += u' ' + VRT_LngStrW(Section, "KeptAsideBooksDataSavedSince");
  } else {
    question = text(kept.Autobackup ? "OfferAutobackupBooks" : "OfferKeptAsideBooks",
                    {dataPath, dataFormat, DateText(data.SaveTime), kept.Path, DateText(kept.SaveTime), copyFormat,
                     YearsText(kept.Years)});
    if (laterCopy && !kept.Autobackup) question += u' ' + VRT_LngStrW(Section, "KeptAsideBooksLaterFormat");
  }
  question += QStringLiteral("\n\n") + text(dataHoldsBooks ? "KeptAsideBooksChoiceBooks" : "KeptAsideBooksChoiceEmpty",
                                             {kept.Path});
  if (!folderProblem.isEmpty())
    question += QStringLiteral("\n\n") + text("KeptAsideBooksFolderProblem", {folderProblem});
  const int flags = MB_YESNO | MB_ICONWARNING | (booksSince ? MB_DEFBUTTON2 : 0);
  if (MsgBox(question, flags) != IDYES) return false;
  // As a backup is restored: the file it replaces is kept aside first, the
  // copy is loaded whole or not at all, then written as the data file.
  QString dataKept;
  try {
    dataKept = Dbstorage::KeepCopyAside(dataPath);
  } catch (const std::exception& error) {
    ErrorMsg(Text("ErrorKeptAsideBooksNotRestored", kept.Path, Text("DataFileNotKeptAside", dataPath, ReasonText(error))));
    return false;
  }
  try {
    Dbstorage::ZkDBStorage().LoadFromFile(kept.Path);
  } catch (const Exception& error) {
    ErrorMsg(Text("ErrorKeptAsideBooksNotRestored", kept.Path, ReasonText(error)) + u' ' +
             Text("KeptAsideBooksDataKeptToo", dataKept));
    return false;
  }
  try {
    SaveData();
  } catch (const Exception& error) {
    WarnMsg(Text("KeptAsideBooksNotSaved", kept.Path, dataPath, ReasonText(error), dataKept));
    return true;
  }
  NotifyMsg(Text("KeptAsideBooksRestored", kept.Path, dataPath, dataKept));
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
  const TAutobackupFile backup = NewestAutobackup(AutobackupFolderPath());
  if (backup.Path.isEmpty()) {
    WarnMsg(kept);
    return false;
  }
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
  WarnMsg(copy.isEmpty() ? Text("ErrorDamagedSettingsNotCopied", path) : Text("ErrorDamagedSettingsFile", path, copy));
  return false;
}
