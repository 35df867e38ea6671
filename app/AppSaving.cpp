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

bool WriteSettings(TSettingsFailure onFailure, QString* failure)
{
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
  Dbstorage::ZkDBStorage().SaveToFile(path, false);
  CompanyFiles().NoteDataFileWritten(path);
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
  if (settingsAccess == TCompanyFileAccess::Write && dataAccess == TCompanyFileAccess::Write) {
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
