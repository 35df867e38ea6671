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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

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

bool HoldsBooks(const Dbstorage::TDBStorageCore& store)
{
  for (int i = 0; i < store.GetContainerCount(); ++i) {
    const Dbstorage::TGlobalContainer* container = store.GetContainerAt(i);
    if (container->GetTypeId() == Zkdataspace::ZkType::Book && container->GetCount() > 0) return true;
  }
  return false;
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

QString DateText(TDateTime moment)
{
  return FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn"), moment);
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

void SettleStoppedAutobackups(const QString& folder)
{
  Dbstorage::SettleStoppedAutobackups(folder, [](const QString& temporary) {
    try {
      Dbstorage::TZkDBStorage store;
      store.LoadFromFile(temporary);
      return true;
    } catch (const Dbstorage::ELaterFormat&) {
      return true;
    } catch (const Exception&) {
      return false;
    }
  });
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

TKeptAsideBooks KeptAsideBooks(const QString& dataPath)
{
  Dbstorage::TArchiveInformation data;
  try {
    Dbstorage::TZkDBStorage store;
    store.ReadFileArchiveInformation(dataPath, data);
  } catch (const Exception&) {
    return {};
  }
  const unsigned dataOrder = Zkdataspace::ZkSignatureOrder(data.DataSignature);
  if (dataOrder == 0) return {};
  TKeptAsideBooks newest;
  for (const QString& copy : KeptCopiesOf(dataPath)) {
    try {
      Dbstorage::TZkDBStorage store;
      Dbstorage::TArchiveInformation information;
      store.ReadFileArchiveInformation(copy, information);
      if (Zkdataspace::ZkSignatureOrder(information.DataSignature) <= dataOrder) continue;
      if (!newest.Path.isEmpty() && information.SaveTime <= newest.SaveTime) continue;
      store.LoadFromFile(copy);
      if (HoldsBooks(store)) newest = {copy, information.DataSignature, information.SaveTime};
    } catch (const Exception&) {
      continue;
    }
  }
  return newest;
}

bool OfferKeptAsideBooks(const QString& dataPath)
{
  if (HoldsBooks(Dbstorage::ZkDBStorage())) return false;
  const TKeptAsideBooks kept = KeptAsideBooks(dataPath);
  if (kept.Path.isEmpty()) return false;
  Dbstorage::TArchiveInformation data;
  try {
    Dbstorage::ZkDBStorage().ReadFileArchiveInformation(dataPath, data);
  } catch (const Exception&) {
    return false;
  }
  const QString question = LngTextWithArgs(Section, "OfferKeptAsideBooks",
                                           {dataPath, QString::fromLatin1(data.DataSignature), kept.Path,
                                            DateText(kept.SaveTime), QString::fromLatin1(kept.Format)})
                               .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (MsgBox(question, MB_YESNO | MB_ICONWARNING) != IDYES) return false;
  // As a backup is restored: the file it replaces is kept aside first, the
  // copy is loaded whole or not at all, then written as the data file.
  const QString emptyKept = Dbstorage::CopyAside(dataPath);
  try {
    if (emptyKept.isEmpty()) throw EFileError(VRT_LngStrW(Section, "EmptyDataFileNotKept", dataPath));
    Dbstorage::ZkDBStorage().LoadFromFile(kept.Path);
  } catch (const Exception& error) {
    ErrorMsg(Text("ErrorKeptAsideBooksNotRestored", kept.Path, ReasonText(error)));
    return false;
  }
  try {
    SaveData();
  } catch (const Exception& error) {
    WarnMsg(Text("KeptAsideBooksNotSaved", kept.Path, dataPath, ReasonText(error), emptyKept));
    return true;
  }
  NotifyMsg(Text("KeptAsideBooksRestored", kept.Path, dataPath, emptyKept));
  return true;
}

bool TellDamagedDataFile(const Dbstorage::TDataFileLoad& load)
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
  const QString question = kept + QStringLiteral("\n\n") + Text("OfferAutobackup", DateText(backup.SaveTime), backup.Path);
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
