#include "app/AppSaving.h"

#include "app/CompanyFiles.h"
#include "app/StartUp.h"
#include "app/ZK630KRV19.h"
#include "foundation/Clock.h"
#include "foundation/DateTimeText.h"
#include "foundation/ErrorTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "foundation/OutsideOpening.h"
#include "gui/framework/windows/DataFileSave.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/framework/xdi/XDI.h"
#include "ledger/ZkDBStorage.h"
#include "platform/AtomicFile.h"
#include "storage/AutobackupFiles.h"
#include "storage/MultiStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QUrl>

#include <utility>

namespace {

// The closing sequence ran to its end: the program is about to quit.
bool FClosedWithSave = false;

// Restored books whose data file was not written, held with their settings.
struct THeldRestore {
  bool Active = false;
  // The company list's entry renamed after them, and its previous name.
  Multistorage::TMultiStorageItem* Entry = nullptr;
  QString PreviousName;
};
THeldRestore FHeld;
// The held books reached the data file but their settings did not reach the
// settings file (its last rename failed): the settings wait in the program
// and every save tries them again.
bool FHeldSettingsUnwritten = false;
// Why the last SaveData left the held books' settings unwritten; empty when
// it did not.
QString FPairSettingsFailure;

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

// The held books are in the data file, their settings not in the settings
// file (`reason`): told, asked about at the close (the settings file keeps
// the settings from before the restore), or handed over whole.
bool TellUnwrittenSettings(TSettingsFailure onFailure, QString* failure, const QString& reason)
{
  const QString path = CurrentSettingsFilePath();
  switch (onFailure) {
  case TSettingsFailure::HandOver:
  case TSettingsFailure::Tell: {
    const QString text =
        VRT_LngStrW("GENERAL", "RestoredSettingsNotWritten", VRT_StrArgsW(HeldCompanyText(), path, reason), 3);
    if (onFailure == TSettingsFailure::Tell) {
      WarnMsg(text);
    } else if (failure != nullptr) {
      *failure = text;
    }
    return true;
  }
  case TSettingsFailure::AskToClose:
    return AskToGoOnLosing(
        VRT_LngStrW("GENERAL", "CloseRestoredSettingsPrompt", VRT_StrArgsW(path, reason, HeldCompanyText()), 3));
  }
  return true;
}

bool WriteSettings(TSettingsFailure onFailure, QString* failure)
{
  if (FHeld.Active) return WriteHeldSettings(onFailure, failure);
  const QString path = CurrentSettingsFilePath();
  const bool silent = onFailure == TSettingsFailure::HandOver;
  try {
    PrintFormatsToSettings();
    const TCompanyFileAccess access = CompanyFiles().CompanyFileAccess(path);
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
    FHeldSettingsUnwritten = false;
  } catch (const Exception& error) {
    if (FHeldSettingsUnwritten && onFailure != TSettingsFailure::HandOver)
      return TellUnwrittenSettings(onFailure, failure, ReasonText(error));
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

// A settings save while restored books are held: the data file goes first,
// and the settings file only after it. While the data file is not written,
// the old pair stays on disk: nothing is written, and the failure is told,
// asked about at the close (giving the restore up), or handed over.
bool WriteHeldSettings(TSettingsFailure onFailure, QString* failure)
{
  try {
    SaveData();
  } catch (const Exception& error) {
    const QString reason = ReasonText(error);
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
      return AskToGoOnLosing(VRT_LngStrW("GENERAL", "CloseGivingUpRestorePrompt",
                                         VRT_StrArgsW(CurrentDataFilePath(), reason, HeldCompanyText()), 3));
    }
  }
  // The pair is on disk, or the books alone when the settings file refused
  // to take their settings at the last step.
  if (FPairSettingsFailure.isEmpty()) return true;
  return TellUnwrittenSettings(onFailure, failure, FPairSettingsFailure);
}

// Held restored books and their settings go to disk as a pair. The
// settings' new content is put on disk beside the settings file first, so
// that a full disk or a folder that refuses it fails before either file is
// replaced; then the data file is written (its failure drops the staged
// settings); either failure passes on and the pair stays held. Last the
// staged settings take the settings file's place, only a rename: should
// even that fail, the books are on disk beside the old settings, the
// settings wait in the program (FHeldSettingsUnwritten) and the failure is
// left for the caller to tell (FPairSettingsFailure).
void SaveHeldPair(const QString& dataPath)
{
  const QString settingsPath = CurrentSettingsFilePath();
  PrintFormatsToSettings();
  const TCompanyFileAccess access = CompanyFiles().CompanyFileAccess(settingsPath);
  if (access != TCompanyFileAccess::Write) throw EFileError(CompanyFiles().KeepSettingsAside(access, settingsPath));
  if (IsSettingsFileProtected()) throw EFileError(VRT_LngStrW("GENERAL", "UncopiedSettingsFileKept", settingsPath));
  Platform::TAtomicFile settings(settingsPath);
  settings.Write(Settings()->FileContent(settingsPath));
  settings.Stage();
  Dbstorage::ZkDBStorage().SaveToFile(dataPath, false);
  CompanyFiles().NoteDataFileWritten(dataPath);
  const THeldRestore held = std::exchange(FHeld, THeldRestore());
  try {
    settings.Commit();
    CompanyFiles().NoteSettingsWritten(settingsPath);
  } catch (const EFileError& error) {
    FHeldSettingsUnwritten = true;
    FPairSettingsFailure = ReasonText(error);
  }
  // The company list's name follows the books.
  if (held.Entry != nullptr) held.Entry->WriteInfo();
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
  const QString text = told.join(QStringLiteral("||||"));
  if (lost)
    return MsgBox(VRT_LngStrW("GENERAL", "CloseLosingChangesPrompt", text), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) ==
           IDYES;
  return MsgBox(VRT_LngStrW("GENERAL", "CloseBesideOtherCopyPrompt", text), MB_YESNO | MB_ICONWARNING) == IDYES;
}

void TellTakeOver()
{
  const QString notice = CompanyFiles().TakeOverNotice();
  if (!notice.isEmpty()) NotifyMsg(notice);
}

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

}  // namespace

QString AutobackupFolderPath()
{
  return Multistorage::MultiStorage().GetDataFolder() + QLatin1String(Multistorage::AutobackupFolderName);
}

bool SaveData()
{
  FPairSettingsFailure.clear();
  const QString path = CurrentDataFilePath();
  const TCompanyFileAccess access = CompanyFiles().CompanyFileAccess(path);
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
  if (FHeld.Active) {
    SaveHeldPair(path);
    return true;
  }
  Dbstorage::ZkDBStorage().SaveToFile(path, false);
  CompanyFiles().NoteDataFileWritten(path);
  // The held books' settings the settings file refused are tried again (the
  // refusal was told when it happened; the close asks about it).
  if (FHeldSettingsUnwritten) WriteSettings(TSettingsFailure::HandOver, nullptr);
  return true;
}

void SaveRestoredData()
{
  try {
    SaveData();
  } catch (...) {
    FHeld.Active = true;
    throw;
  }
}

bool RestoredBooksHeld()
{
  return FHeld.Active;
}

void HoldRestoredBooks()
{
  FHeld.Active = true;
}

QString HeldSettingsFailure()
{
  return FPairSettingsFailure;
}

void HoldCompanyEntry(Multistorage::TMultiStorageItem* item, const QString& previousName)
{
  // A second restore held on top of the first keeps the name on disk.
  if (!FHeld.Active || FHeld.Entry != nullptr) return;
  FHeld.Entry = item;
  FHeld.PreviousName = previousName;
}

void GiveUpRestoredBooks()
{
  FHeldSettingsUnwritten = false;
  const THeldRestore held = std::exchange(FHeld, THeldRestore());
  if (held.Entry != nullptr) held.Entry->SetDescription(held.PreviousName);
}

void SaveDataAfterCommit()
{
  SaveData();
  if (!FPairSettingsFailure.isEmpty()) TellUnwrittenSettings(TSettingsFailure::Tell, nullptr, FPairSettingsFailure);
  TellTakeOver();
}

bool SaveDataWithPrompt()
{
  try {
    SaveData();
  } catch (const Exception& error) {
    return AskToGoOnLosing(
        VRT_LngStrW("GENERAL", "CantSaveDataPrompt", VRT_StrArgsW(CurrentDataFilePath(), UserErrorText(error)), 2));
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
}

bool MakeAutobackup(bool silent, QString* failure)
{
  if (!Settings()->DoAutobackup()) return true;
  try {
    const QString folder = AutobackupFolderPath();
    if (!QFileInfo::exists(folder)) {
      if (!QDir().mkpath(folder)) throw EFileError(folder);
      QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const bool zipped = Settings()->CompressAutobackup();
    Dbstorage::ZkDBStorage().SaveToNewFile(Multistorage::AutobackupNames(folder, Now(), zipped), zipped);
  } catch (const Exception& error) {
    if (silent) {
      if (failure != nullptr) *failure = UserErrorText(error);
      return true;
    }
    return AskYesNo(VRT_LngStrW("GENERAL", "CantAutobackupPrompt", UserErrorText(error)));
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
  if (FHeld.Active) {
    // Held restored books and their settings go to disk together, the data
    // file first, or the user gives the restore up and both files stay.
    if (!SaveSettings(false)) return false;
  } else if (settingsAccess == TCompanyFileAccess::Write && dataAccess == TCompanyFileAccess::Write) {
    if (!SaveSettings(false)) return false;
    if (!SaveDataWithPrompt()) return false;
  } else if (!CloseBesideOtherCopy(settingsAccess, dataAccess)) {
    return false;
  }
  TellTakeOver();
  FClosedWithSave = MakeAutobackup(false);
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
