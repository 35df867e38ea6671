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

namespace {

// The closing sequence ran to its end: the program is about to quit.
bool FClosedWithSave = false;

bool AskYesNo(const QString& text)
{
  return MsgBox(text, MB_YESNO | MB_ICONWARNING) == IDYES;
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

// The main window's status line says where the last save went aside.
void ShowKeptAside(const QString& aside)
{
  if (MainWindow == nullptr || MainWindow->StatusBar == nullptr) return;
  const QString now = FormatDateTime(QStringLiteral("hh:nn:ss"), Now());
  MainWindow->StatusBar->showMessage(u' ' + VRT_LngStrW("GENERAL", "DataKeptAsideStatus", VRT_StrArgsW(now, aside), 2));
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
    // Told once a run while the reason and the file aside stay the same.
    bool kept = false;
    const QString text = CompanyFiles().KeepDataAside(access, path, &kept);
    if (kept) ShowKeptAside(CompanyFiles().FileAside(path));
    throw EDataFileKeptAside(text, kept && !CompanyFiles().TakeFirstTelling(text));
  }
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
    return AskYesNo(
        VRT_LngStrW("GENERAL", "CantSaveDataPrompt", VRT_StrArgsW(CurrentDataFilePath(), UserErrorText(error)), 2));
  }
  return true;
}

bool SaveSettings(bool silent, QString* failure)
{
  const QString path = CurrentSettingsFilePath();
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
    Settings()->SaveToFile(path);
    CompanyFiles().NoteSettingsWritten(path);
  } catch (const Exception& error) {
    const QString reason = UserErrorText(error);
    const QString text = VRT_LngStrW("ERRORS", "ErrorSaveSettings", VRT_StrArgsW(QFileInfo(path).fileName(), reason), 2);
    if (silent) {
      if (failure != nullptr) *failure = reason;
      return true;
    }
    return AskYesNo(text);
  }
  return true;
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
