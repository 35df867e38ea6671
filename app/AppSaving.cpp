#include "app/AppSaving.h"

#include "app/StartUp.h"
#include "foundation/Clock.h"
#include "foundation/DateTimeText.h"
#include "foundation/ErrorTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/framework/xdi/XDI.h"
#include "ledger/ZkDBStorage.h"
#include "storage/MultiStorage.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>

namespace {

constexpr char AutobackupFolder[] = "Autobackup";

// The closing sequence ran to its end: the program is about to quit.
bool FClosedWithSave = false;

// The company files belong to another instance of the program.
void RequireOwnership(const QString& path)
{
  if (!OwnsCompanyFiles()) throw EFileError(VRT_LngStrW("GENERAL", "CompanyFilesInUse", path));
}

bool AskYesNo(const QString& text)
{
  return MsgBox(text, MB_YESNO | MB_ICONWARNING) == IDYES;
}

}  // namespace

QString AutobackupFilePath(TDateTime moment)
{
  return Multistorage::MultiStorage().GetDataFolder() + QLatin1String(AutobackupFolder) + QStringLiteral("/autobackup ") +
         FormatDateTime(QStringLiteral("yyyy-mm-dd hh.nn"), moment) + QStringLiteral(".bck");
}

bool SaveData()
{
  const QString path = CurrentDataFilePath();
  RequireOwnership(path);
  if (IsDataFileProtected()) {
    // The file that failed to load could not be copied aside: replacing it
    // would lose what it holds.
    if (MsgBox(VRT_LngStrW("GENERAL", "OverwriteUncopiedDataFilePrompt", path),
               MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
      throw EFileError(VRT_LngStrW("GENERAL", "UncopiedDataFileKept", path));
    SetDataFileProtected(false);
  }
  Dbstorage::ZkDBStorage().SaveToFile(path, false);
  return true;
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
    RequireOwnership(path);
    Settings()->SaveToFile(path);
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
    const QString folder = Multistorage::MultiStorage().GetDataFolder() + QLatin1String(AutobackupFolder);
    if (!QFileInfo::exists(folder)) {
      if (!QDir().mkpath(folder)) throw EFileError(folder);
      QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    Dbstorage::ZkDBStorage().SaveToFile(AutobackupFilePath(Now()), Settings()->CompressAutobackup());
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
  if (!SaveSettings(false)) return false;
  if (!SaveDataWithPrompt()) return false;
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
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) ErrorMsg(VRT_LngStrW("GENERAL", "CannotOpenHelpFile"));
}
