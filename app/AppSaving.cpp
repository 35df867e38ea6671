#include "app/AppSaving.h"

#include "app/CompaniesWithoutInfo.h"
#include "app/CompanyFiles.h"
#include "app/CompanyPairState.h"
#include "app/DamagedFiles.h"
#include "app/HeldRecords.h"
#include "app/StartUp.h"
#include "app/ZK630KRV19.h"
#include "datacore/StreamIO.h"
#include "foundation/Clock.h"
#include "foundation/DateTimeText.h"
#include "foundation/ErrorTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "foundation/ZipStreams.h"
#include "foundation/OutsideOpening.h"
#include "gui/framework/windows/DataFileSave.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/framework/xdi/XDI.h"
#include "ledger/ZkDBStorage.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"
#include "storage/AutobackupFiles.h"
#include "storage/CompanyFilePair.h"
#include "storage/MultiStorage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QUrl>

#include <cerrno>
#include <exception>
#include <utility>

#include <sys/stat.h>

namespace {

// The closing sequence ran to its end: the program is about to quit.
bool FClosedWithSave = false;

// Restored books and the settings that follow them in the program, whose
// pair of files was not written.
enum class THeldState {
  None,     // the program's books and settings are the company's files' own
  Held,     // held: the next save of the data file writes them as a pair
  GivenUp,  // the user gave the restore up at the close or a switch: the
            // program writes neither file until the company is loaded again
};
struct THeldRestore {
  THeldState State = THeldState::None;
  // The company list's entry (its folder's name) renamed after the books,
  // and its previous name; empty when none was renamed.
  QString EntryName;
  QString PreviousName;
};
THeldRestore FHeld;

// Held restored books that could not be written with their settings: the
// whole message, told once while it stays the same, and the reason alone
// for the questions that name it.
class EHeldPairNotWritten : public EDataFileKeptAside {
public:
  EHeldPairNotWritten(const QString& message, const QString& reason, const QString& writeReason, bool toldBefore)
    : EDataFileKeptAside(message, toldBefore), FReason(reason), FWriteReason(writeReason)
  {
  }
  const QString& Reason() const noexcept { return FReason; }
  // The pair write's own failure, without what followed it (the put-back).
  const QString& WriteReason() const noexcept { return FWriteReason; }

private:
  QString FReason;
  QString FWriteReason;
};

// The held pair's write failed and its previous files could not be put
// back: the message says both; WriteReason, the write's own failure.
class EHeldPairLeftApart : public EFileError {
public:
  EHeldPairLeftApart(const QString& message, const QString& writeReason)
    : EFileError(message), FWriteReason(writeReason)
  {
  }
  const QString& WriteReason() const noexcept { return FWriteReason; }

private:
  QString FWriteReason;
};

// What the last refused save told (the held pair, the pair apart); a save
// that writes, and a load, start afresh.
QString FLastRefusal;

// What a save could not tell at once, since it may run at the end of the
// session where nobody answers: told by the next road that may tell
// (TellTakeOver).
QString FUntold;

bool ToldBefore(const QString& text)
{
  return std::exchange(FLastRefusal, text) == text;
}

// The reason of a refused save, for a question that names it.
QString RefusalReason(const std::exception& error)
{
  if (const auto* held = dynamic_cast<const EHeldPairNotWritten*>(&error)) return held->Reason();
  return ReasonText(error);
}

// The held books' company as the settings name it now (they follow the
// books): "name, NIP nnn", or the name alone.
QString HeldCompanyText()
{
  const TMySettings& settings = *Settings();
  QString name = settings.CompanyDescriptiveName().trimmed();
  if (name.isEmpty()) name = VRT_LngStrW("GENERAL", "RestoredCompanyUnnamed");
  const QString nip = settings.CompanyVatid().trimmed();
  return nip.isEmpty() ? name : VRT_LngStrW("GENERAL", "RestoredCompanyWithNip", VRT_StrArgsW(name, nip), 2);
}

// Why nothing is written after the restore was given up.
QString GivenUpText()
{
  return VRT_LngStrW("GENERAL", "RestoreGivenUpNotWritten", HeldCompanyText());
}

Multistorage::TMultiStorageItem* HeldEntry()
{
  return FHeld.EntryName.isEmpty() ? nullptr : Multistorage::MultiStorage().FindByName(FHeld.EntryName);
}

bool AskYesNo(const QString& text)
{
  return MsgBox(text, MB_YESNO | MB_ICONWARNING) == IDYES;
}

// A question whose Yes goes on without what could not be written: Enter
// keeps the program open, so nothing is dropped by a key pressed in haste.
bool AskToGoOnLosing(const QString& text)
{
  return MsgBox(text, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

// What a failed write of the settings file does: ask whether to end the
// program anyway (at the close), tell that the settings are kept in the
// program only (after the user changed them), or hand the reason over.
enum class TSettingsFailure { AskToClose, Tell, HandOver };

bool WriteHeldSettings(TSettingsFailure onFailure, QString* failure);

bool WriteSettings(TSettingsFailure onFailure, QString* failure)
{
  RetryCompanyPairPutBack();
  if (CompanyPairApart()) {
    // Neither file of a pair apart is written.
    const QString text = CompanyPairApartText();
    switch (onFailure) {
    case TSettingsFailure::HandOver:
      if (failure != nullptr) *failure = text;
      return true;
    case TSettingsFailure::Tell: WarnMsg(text); return true;
    case TSettingsFailure::AskToClose:
      return AskToGoOnLosing(VRT_LngStrW("GENERAL", "PairApartClosePrompt", VRT_StrArgsW(text, QString()), 2));
    }
  }
  switch (FHeld.State) {
  case THeldState::Held: return WriteHeldSettings(onFailure, failure);
  case THeldState::GivenUp:
    // Nothing to ask at the close: the user gave them up already.
    if (onFailure == TSettingsFailure::Tell) WarnMsg(GivenUpText());
    return true;
  case THeldState::None: break;
  }
  const QString path = CurrentSettingsFilePath();
  const bool silent = onFailure == TSettingsFailure::HandOver;
  try {
    PrintFormatsToSettings();
    const TCompanyFileAccess access = CompanyFiles().CompanyFileAccess(path);
    // Taking the files over may have found a pair apart.
    if (CompanyPairApart()) return WriteSettings(onFailure, failure);
    if (access != TCompanyFileAccess::Write) {
      // Unchanged settings need no copy of their own.
      if (silent && !CompanyFiles().SettingsChangedInThisCopy(path)) return true;
      const QString text = CompanyFiles().KeepSettingsAside(access, path);
      if (silent) {
        if (failure != nullptr) *failure = text;
      } else {
        WarnMsg(text);
      }
      return true;
    }
    if (IsSettingsFileProtected()) {
      // The damaged file could not be copied aside: the defaults written
      // over it would lose what it holds. Nobody is asked at a silent save.
      if (silent || MsgBox(VRT_LngStrW("GENERAL", "OverwriteUncopiedSettingsFilePrompt", path),
                           MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        throw EFileError(VRT_LngStrW("GENERAL", "UncopiedSettingsFileKept", path));
      SetSettingsFileProtected(false);
    }
    Settings()->SaveToFile(path);
    CompanyFiles().NoteSettingsWritten(path);
  } catch (const Exception& error) {
    const QString reason = UserErrorText(error);
    const QString fileName = QFileInfo(path).fileName();
    switch (onFailure) {
    case TSettingsFailure::HandOver:
      if (failure != nullptr) *failure = reason;
      return true;
    case TSettingsFailure::Tell:
      WarnMsg(VRT_LngStrW("ERRORS", "SettingsKeptInProgramOnly", VRT_StrArgsW(fileName, reason), 2));
      return true;
    case TSettingsFailure::AskToClose:
      return AskToGoOnLosing(VRT_LngStrW("ERRORS", "ErrorSaveSettings", VRT_StrArgsW(fileName, reason), 2));
    }
  }
  return true;
}

// The question before the held restore is given up (the close, a company
// switch), No the default: true to give it up.
bool AskToGiveUpRestore(const char* key, const QString& reason)
{
  return AskToGoOnLosing(
      VRT_LngStrW("GENERAL", key, VRT_StrArgsW(CurrentDataFilePath(), reason, HeldCompanyText()), 3));
}

// The question before the program leaves a company whose pair stands apart
// (the close, a company switch), No the default: true to go on, writing
// nothing and giving up held restored books.
bool AskToLeavePairApart(THeldRestoreLeave leave)
{
  // A sentence of its own after the question's first paragraph.
  const QString held = FHeld.State == THeldState::Held
                           ? u' ' + VRT_LngStrW("GENERAL", "PairApartHeldGivenUp", HeldCompanyText())
                           : QString();
  const char* key = leave == THeldRestoreLeave::Close ? "PairApartClosePrompt" : "PairApartSwitchPrompt";
  return AskToGoOnLosing(VRT_LngStrW("GENERAL", key, VRT_StrArgsW(CompanyPairApartText(), held), 2));
}

// A settings save while restored books are held: the settings go to disk
// only with the books, as a pair (SaveData). While the pair is not written,
// both files stay as they were: the failure is told, asked about at the
// close (giving the restore up), or handed over.
bool WriteHeldSettings(TSettingsFailure onFailure, QString* failure)
{
  try {
    SaveData();
  } catch (const Exception& error) {
    const QString reason = RefusalReason(error);
    const QString held = VRT_LngStrW("GENERAL", "RestoredSettingsHeld",
                                     VRT_StrArgsW(CurrentSettingsFilePath(), HeldCompanyText(), reason), 3);
    switch (onFailure) {
    case TSettingsFailure::HandOver:
      if (failure != nullptr) *failure = held;
      return true;
    case TSettingsFailure::Tell:
      WarnMsg(held);
      return true;
    case TSettingsFailure::AskToClose:
      return AskToGiveUpRestore("CloseGivingUpRestorePrompt", reason);
    }
  }
  return true;
}

// Held restored books and their settings go to disk as one unit
// (storage/CompanyFilePair.h): both files take them, or neither does and
// the pair stays held; the failure passes on, told as it stands on disk.
void SaveHeldPair(const QString& dataPath)
{
  const QString settingsPath = CurrentSettingsFilePath();
  PrintFormatsToSettings();
  const TCompanyFileAccess access = CompanyFiles().CompanyFileAccess(settingsPath);
  if (access != TCompanyFileAccess::Write) throw EFileError(CompanyFiles().KeepSettingsAside(access, settingsPath));
  if (IsSettingsFileProtected()) throw EFileError(VRT_LngStrW("GENERAL", "UncopiedSettingsFileKept", settingsPath));
  Multistorage::TCompanyFilePair pair(dataPath, settingsPath);
  const Multistorage::TPairOutcome outcome =
      pair.Write([](Platform::TAtomicFile& file) { Dbstorage::ZkDBStorage().WriteContent(file, false); },
                 Settings()->FileContent(settingsPath));
  switch (outcome.What) {
  case Multistorage::TPairWrite::Written:
    break;
  case Multistorage::TPairWrite::Unchanged:
    std::rethrow_exception(outcome.Failure);
  case Multistorage::TPairWrite::LeftForNextStart: {
    QString reason;
    QString putBack;
    try {
      std::rethrow_exception(outcome.Failure);
    } catch (const std::exception& error) {
      reason = ReasonText(error);
    }
    putBack = PutBackFailureText(outcome.PutBackFailure);
    // Until they are put back, neither file is written, nor the data file
    // on disk backed up as the company's.
    SetCompanyPairApart(dataPath, settingsPath, TPairApartAt::PairWrite, outcome.PutBackFailure);
    throw EHeldPairLeftApart(VRT_LngStrW("GENERAL", "RestoredPairPutBackAtStart", VRT_StrArgsW(reason, putBack), 2),
                             reason);
  }
  }
  CompanyFiles().NoteDataFileWritten(dataPath);
  CompanyFiles().NoteSettingsWritten(settingsPath);
  Multistorage::TMultiStorageItem* entry = HeldEntry();
  FHeld = THeldRestore();
  // The company list's name follows the books.
  // Told by the road that may tell (never the end of the session).
  if (entry != nullptr && !entry->WriteInfo())
    FUntold = VRT_LngStrW("BACKUPWND", "ErrorCompanyNameNotSaved", VRT_StrArgsW(entry->GetDescription(), entry->GetName()), 2);
}

// Whether the bytes begin with a store's head (an unzipped data file).
bool IsArchiveImage(const QByteArray& bytes)
{
  QByteArray copy = bytes.left(Dbstorage::TDBStorageCore::ArchiveSignatureLength + 8);
  QBuffer head(&copy);
  head.open(QIODevice::ReadOnly);
  Dbstorage::TArchiveInformation information;
  try {
    Dbstorage::ZkDBStorage().ReadArchiveInformation(&head, information);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

// The data file on disk into the automatic-backup folder under `names`: the
// backup made while the program holds restored books that are not the
// files' own.
void BackUpDataFileOnDisk(const Platform::TAtomicFile::TNames& names, bool zipped)
{
  const QString path = CurrentDataFilePath();
  QByteArray bytes;
  const Platform::TBoundedRead read = Platform::ReadBoundedFile(path, Platform::MaxUnzippedSize, bytes);
  if (read == Platform::TBoundedRead::Missing) return;
  if (read != Platform::TBoundedRead::Read)
    throw EFileReadError(QStringLiteral("Cannot read \"%1\"").arg(path), path, read, errno);
  // The backup is an archive of its own: its head tells when it was made,
  // not when the data file was last saved.
  if (IsArchiveImage(bytes)) {
    QBuffer time;
    time.open(QIODevice::WriteOnly);
    StreamIO::WriteLittleEndian<double>(&time, Now());
    bytes.replace(Dbstorage::TDBStorageCore::ArchiveSignatureLength, 8, time.data());
  }
  QBuffer content;
  content.setData(bytes);
  if (zipped) {
    content.open(QIODevice::ReadWrite);
    ZipStreamInPlace(&content);
  }
  Platform::TAtomicFile::WriteNew(names, content.data());
}

// Closing beside another copy of the program that owns the company's files
// (or saved into one of them after this copy read it): each file this copy
// may still write is written as at any close; what it may not goes aside,
// and one question tells where. False: the user chose to stay.
bool CloseBesideOtherCopy(TCompanyFileAccess settingsAccess, TCompanyFileAccess dataAccess)
{
  const QString settingsPath = CurrentSettingsFilePath();
  const QString dataPath = CurrentDataFilePath();
  TCompanyFiles& files = CompanyFiles();
  QStringList told;
  bool lost = false;
  if (settingsAccess == TCompanyFileAccess::Write) {
    if (!SaveSettings(false)) return false;
  } else if (files.SettingsChangedInThisCopy(settingsPath)) {
    bool kept = true;
    told << files.KeepSettingsAside(settingsAccess, settingsPath, &kept);
    lost = lost || !kept;
  }
  if (dataAccess == TCompanyFileAccess::Write) {
    if (!SaveDataWithPrompt()) return false;
  } else if (files.DataChangedInThisCopy(dataPath)) {
    bool kept = true;
    told << files.KeepDataAside(dataAccess, dataPath, &kept);
    lost = lost || !kept;
  }
  if (told.isEmpty()) return true;
  const QString text = told.join(QStringLiteral("\n\n"));
  if (lost)
    return MsgBox(VRT_LngStrW("GENERAL", "CloseLosingChangesPrompt", text), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) ==
           IDYES;
  return MsgBox(VRT_LngStrW("GENERAL", "CloseBesideOtherCopyPrompt", text), MB_YESNO | MB_ICONWARNING) == IDYES;
}

}  // namespace

void TellTakeOver()
{
  const QString putBack = CompanyFiles().TakePutBackNotice();
  if (!putBack.isEmpty()) WarnMsg(putBack);
  const QString untold = std::exchange(FUntold, QString());
  if (!untold.isEmpty()) WarnMsg(untold);
  const QString notice = CompanyFiles().TakeOverNotice();
  if (!notice.isEmpty()) NotifyMsg(notice);
}

namespace {

// The main window's status line tells where the last save of the data file
// went: into the file aside, or nowhere (the changes are only in memory);
// a save into the data file itself takes that line away.
bool StatusTellsAside = false;

void ShowAsideStatus(bool kept, const QString& aside)
{
  if (MainWindow == nullptr || MainWindow->StatusBar == nullptr) return;
  const QString now = FormatDateTime(QStringLiteral("hh:nn:ss"), Now());
  MainWindow->StatusBar->showMessage(
      u' ' + (kept ? VRT_LngStrW("GENERAL", "DataKeptAsideStatus", VRT_StrArgsW(now, aside), 2)
                   : VRT_LngStrW("GENERAL", "DataNotKeptAsideStatus", now)));
  StatusTellsAside = true;
}

void ClearAsideStatus()
{
  if (!std::exchange(StatusTellsAside, false)) return;
  if (MainWindow != nullptr && MainWindow->StatusBar != nullptr) MainWindow->StatusBar->clearMessage();
}

// The company's automatic-backup folder, made 0700 when missing; a folder
// that cannot be made raises with the system's reason (a read-only disk, a
// folder without the right to write), never with the folder's name alone.
void MakeAutobackupFolder(const QString& folder)
{
  if (QFileInfo(folder).isDir()) return;
  // A company folder whose write bit its owner removed stays closed, also
  // to the superuser, as for every save.
  int error = Platform::TAtomicFile::SaveProblem(folder, 0);
  if (error == 0) {
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) == 0) return;
    error = errno;
    if (error == EEXIST) return;
  }
  throw EFileSaveError(QStringLiteral("Cannot create the folder %1").arg(folder), folder, error,
                       Platform::TAtomicStep::Create);
}

}  // namespace

QString AutobackupFolderPath()
{
  return Multistorage::MultiStorage().GetDataFolder() + QLatin1String(Multistorage::AutobackupFolderName);
}

bool SaveData()
{
  const QString path = CurrentDataFilePath();
  // Taking the files over from a copy that ended puts a pair back first.
  const TCompanyFileAccess access = CompanyFiles().CompanyFileAccess(path);
  // Neither file of a pair apart is written.
  if (CompanyPairApart()) {
    const QString text = CompanyPairApartText();
    throw EDataFileKeptAside(text, ToldBefore(text));
  }
  // Books the user gave up are never written.
  if (FHeld.State == THeldState::GivenUp) throw EFileError(GivenUpText());
  if (access != TCompanyFileAccess::Write) {
    // Told when what holds the changes is new (kept aside, only in memory,
    // kept aside again); the status line tells every save.
    bool kept = false;
    const QString text = CompanyFiles().KeepDataAside(access, path, &kept);
    ShowAsideStatus(kept, CompanyFiles().FileAside(path));
    throw EDataFileKeptAside(text, !CompanyFiles().TakeChangeToTell(path));
  }
  ClearAsideStatus();
  if (IsDataFileProtected()) {
    // The file that failed to load could not be copied aside: replacing it
    // would lose what it holds.
    if (MsgBox(VRT_LngStrW("GENERAL", "OverwriteUncopiedDataFilePrompt", path),
               MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
      throw EFileError(VRT_LngStrW("GENERAL", "UncopiedDataFileKept", path));
    SetDataFileProtected(false);
  }
  if (FHeld.State == THeldState::Held) {
    try {
      SaveHeldPair(path);
    } catch (const Exception& error) {
      // The whole of it: the data file is named only where it refused.
      const QString reason = ReasonText(error);
      const char* key = CompanyPairApart() ? "RestoredPairNotWrittenApart" : "RestoredPairNotWritten";
      const QString text = VRT_LngStrW("GENERAL", key, VRT_StrArgsW(HeldCompanyText(), reason), 2);
      const auto* apart = dynamic_cast<const EHeldPairLeftApart*>(&error);
      throw EHeldPairNotWritten(text, reason, apart != nullptr ? apart->WriteReason() : reason, ToldBefore(text));
    }
    FLastRefusal.clear();
    WriteMissingCompanyInfo();
    return true;
  }
  Dbstorage::ZkDBStorage().SaveToFile(path, false);
  CompanyFiles().NoteDataFileWritten(path);
  FLastRefusal.clear();
  WriteMissingCompanyInfo();
  return true;
}

QString SaveFailureReason(const std::exception& error)
{
  if (const auto* held = dynamic_cast<const EHeldPairNotWritten*>(&error)) return held->WriteReason();
  return ReasonText(error);
}

void SaveRestoredData()
{
  // The data file on disk is the file the restore set aside, by the user's
  // word: the restored books record it, so that the start does not offer
  // it back over them.
  RecordSetAsideByUser(Dbstorage::ZkDBStorage(), THeldRecords::OfFile(CurrentDataFilePath()));
  try {
    SaveData();
  } catch (...) {
    FHeld.State = THeldState::Held;
    throw;
  }
  TellTakeOver();
}

bool RestoredBooksHeld()
{
  return FHeld.State == THeldState::Held;
}

void HoldRestoredBooks()
{
  FHeld.State = THeldState::Held;
}

void HoldCompanyEntry(Multistorage::TMultiStorageItem* item, const QString& previousName)
{
  // A second restore held on top of the first keeps the name on disk.
  if (FHeld.State != THeldState::Held || !FHeld.EntryName.isEmpty() || item == nullptr) return;
  FHeld.EntryName = item->GetName();
  FHeld.PreviousName = previousName;
}

THeldRestoreEnd WriteOrGiveUpRestoredBooks(THeldRestoreLeave leave)
{
  if (FHeld.State != THeldState::Held) return THeldRestoreEnd::Written;
  try {
    SaveData();
    return THeldRestoreEnd::Written;
  } catch (const Exception& error) {
    if (CompanyPairApart()) return AskToLeavePairApart(leave) ? THeldRestoreEnd::GiveUp : THeldRestoreEnd::Stay;
    const char* key = leave == THeldRestoreLeave::Close ? "CloseGivingUpRestorePrompt" : "SwitchGivingUpRestorePrompt";
    return AskToGiveUpRestore(key, RefusalReason(error)) ? THeldRestoreEnd::GiveUp : THeldRestoreEnd::Stay;
  }
}

void GiveUpRestoredBooks()
{
  if (FHeld.State == THeldState::None) return;
  if (Multistorage::TMultiStorageItem* entry = HeldEntry()) entry->SetDescription(FHeld.PreviousName);
  FHeld = THeldRestore();
  FHeld.State = THeldState::GivenUp;
}

void ForgetRestoredBooks()
{
  FHeld = THeldRestore();
  FLastRefusal.clear();
}

QString RestoreRefusalHere()
{
  if (CompanyPairApart()) return VRT_LngStrW("GENERAL", "PairApartRestoreRefused", CompanyPairApartText());
  if (FHeld.State == THeldState::Held) return VRT_LngStrW("GENERAL", "RestoreOverHeldRefused", HeldCompanyText());
  return {};
}

bool LeavePairApart(THeldRestoreLeave leave)
{
  // Nothing of a later version's company was read: leaving it loses nothing.
  if (!CompanyPairApart() || CompanyOfLaterFormat()) return true;
  if (!AskToLeavePairApart(leave)) return false;
  if (FHeld.State == THeldState::Held) GiveUpRestoredBooks();
  return true;
}

void SaveDataAfterCommit()
{
  SaveData();
  TellTakeOver();
}

bool SaveDataWithPrompt()
{
  try {
    SaveData();
  } catch (const Exception& error) {
    return AskToGoOnLosing(
        VRT_LngStrW("GENERAL", "CantSaveDataPrompt", VRT_StrArgsW(CurrentDataFilePath(), RefusalReason(error)), 2));
  }
  return true;
}

bool SaveSettings(bool silent, QString* failure)
{
  return WriteSettings(silent ? TSettingsFailure::HandOver : TSettingsFailure::AskToClose, failure);
}

void SaveChangedSettings()
{
  WriteSettings(TSettingsFailure::Tell, nullptr);
  TellTakeOver();
}

bool MakeAutobackup(bool silent, QString* failure)
{
  if (!Settings()->DoAutobackup()) return true;
  // The data file of a pair apart may be another company's: it is not
  // backed up as this one's (the close asked before).
  if (CompanyPairApart()) {
    if (silent && failure != nullptr) *failure = CompanyPairApartText();
    return true;
  }
  // Beside the copy that owns the files, a record of its pair write standing
  // now may mean they are two companies' (only that copy knows): what this
  // copy read is not backed up as the company's then.
  // The close says so, and lets the user stay until the record is gone.
  if (!CompanyFiles().OwnsCompanyFiles() && PairRecordStands(CurrentDataFilePath())) {
    if (!silent) return AskYesNo(VRT_LngStrW("GENERAL", "NoAutobackupBesidePairRecordPrompt", CurrentDataFilePath()));
    if (failure != nullptr) *failure = VRT_LngStrW("GENERAL", "NoAutobackupBesidePairRecord", CurrentDataFilePath());
    return true;
  }
  try {
    const QString folder = AutobackupFolderPath();
    MakeAutobackupFolder(folder);
    const bool zipped = Settings()->CompressAutobackup();
    const Platform::TAtomicFile::TNames names = Multistorage::AutobackupNames(folder, Now(), zipped);
    // Restored books not written (held or given up) are not the company's
    // own: the backup holds the data file as it is on disk.
    if (FHeld.State == THeldState::None) {
      Dbstorage::ZkDBStorage().SaveToNewFile(names, zipped);
    } else {
      BackUpDataFileOnDisk(names, zipped);
    }
  } catch (const Exception& error) {
    if (silent) {
      if (failure != nullptr) *failure = UserErrorText(error);
      return true;
    }
    return AskYesNo(VRT_LngStrW("GENERAL", "CantAutobackupPrompt", ReasonText(error)));
  }
  return true;
}

bool CanCloseApplication()
{
  TWaitCursor wait;
  if (QMdiArea* area = GetXDI().MdiArea()) {
    const QList<QMdiSubWindow*> children = area->subWindowList();
    for (QMdiSubWindow* child : children) child->close();
  }
  // Whether this copy may write each company file is settled before either
  // is written; settings first, as at any close.
  const TCompanyFileAccess settingsAccess = CompanyFiles().CompanyFileAccess(CurrentSettingsFilePath());
  const TCompanyFileAccess dataAccess = CompanyFiles().CompanyFileAccess(CurrentDataFilePath());
  // A pair apart is not written, nor backed up: one question, and nothing
  // more is done.
  if (CompanyPairApart()) {
    FClosedWithSave = LeavePairApart(THeldRestoreLeave::Close);
    return FClosedWithSave;
  }
  bool givingUp = false;
  if (FHeld.State == THeldState::Held) {
    // Held restored books and their settings go to disk together, or the
    // user gives the restore up and both files stay; it is given up only
    // once nothing more can keep the program open.
    switch (WriteOrGiveUpRestoredBooks(THeldRestoreLeave::Close)) {
    case THeldRestoreEnd::Written: break;
    case THeldRestoreEnd::GiveUp: givingUp = true; break;
    case THeldRestoreEnd::Stay: return false;
    }
  } else if (settingsAccess == TCompanyFileAccess::Write && dataAccess == TCompanyFileAccess::Write) {
    if (!SaveSettings(false)) return false;
    if (!SaveDataWithPrompt()) return false;
  } else if (!CloseBesideOtherCopy(settingsAccess, dataAccess)) {
    return false;
  }
  TellTakeOver();
  FClosedWithSave = MakeAutobackup(false);
  if (FClosedWithSave && givingUp) GiveUpRestoredBooks();
  return FClosedWithSave;
}

bool ClosedWithSave()
{
  return FClosedWithSave;
}

void OpenHelpFile(const QString& path)
{
  if (!QFileInfo::exists(path)) {
    ErrorMsg(VRT_LngStrW("GENERAL", "CannotFindHelpFile"));
    return;
  }
  OpenOutside(QUrl::fromLocalFile(path), VRT_LngStrW("GENERAL", "CannotOpenHelpFile"));
}
