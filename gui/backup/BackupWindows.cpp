/*
 * Holds the program's backup windows in pointers that are filled once, and connects them through
 * hooks and commands with the main window, start-up and the online backup object.
 * InstallBackupWindows makes the windows before it sets the commands, and the two show functions
 * make them too when theirs is still missing. Showing runs the window modally and then refreshes
 * the main window's caption.
 */
#include "gui/backup/BackupWindows.h"

#include "app/AppSaving.h"
#include "app/CompanyFiles.h"
#include "app/MainCommands.h"
#include "app/ShellHooks.h"
#include "app/StartUp.h"
#include "app/ZK630KRV19.h"
#include "backup/BackupHooks.h"
#include "backup/OnlineBackup.h"
#include "gui/backup/BackupWnd.h"
#include "gui/backup/OnlineBackupDialogs.h"
#include "gui/backup/OnlineBackupPasswordWnd.h"
#include "gui/backup/OnlineBackupWnd.h"
#include "gui/framework/windows/ModalRun.h"

#include <QPointer>

namespace {

// These pointers are filled by MakeOnce and not reset here, so nothing else may delete a window
// while its pointer is still in use.
TOnlineBackupPasswordWnd* PasswordWindow = nullptr;
TBackupWnd* LocalBackupWindow = nullptr;
TOnlineBackupWnd* OnlineWindow = nullptr;
TCreateOnlineBackupPasswordWnd* CreatePasswordWindow = nullptr;
TOnlineBackupFileDescriptionWnd* DescriptionWindow = nullptr;
TOnlineBackupInfoWnd* InfoWindow = nullptr;
TOnlineBackupUserMessageWnd* UserMessageWindow = nullptr;
TOnlineBackupRetrieveProgressWnd* RetrieveProgressWindow = nullptr;
TOnlineBackupStoreProgressWnd* StoreProgressWindow = nullptr;

// A filled pointer is left alone, so CreateBackupWindows and MakeOnlineBackupDialogs can run again
// without replacing windows whose pointers others already hold.
template <class TWindow>
void MakeOnce(TWindow*& window)
{
  if (window == nullptr) window = new TWindow();
}

// The client's prompt: the password window, shown modally.
bool AskOnlineBackupPassword(QByteArray& password)
{
  // Without the window, or when it closes with anything but OK, the password argument stays
  // untouched.
  if (PasswordWindow == nullptr || PasswordWindow->ShowModal() != mrOk) return false;
  password = PasswordWindow->GetPassword();
  return true;
}

// Start-up's parameters of the online backup service, handed to the object.
void TakeOnlineBackupParams(const TOnlineBackupParams& params)
{
  Onlinebackup::TOnlineBackup& online = Onlinebackup::OnlineBackup();
  online.FUrl = params.ServerAddress.toUtf8();
  online.FLogin = params.Login;
  online.FClientVersion = params.ApplicationCode.toLatin1();
  online.FClientLanguage = params.ClientLanguage;
  online.FCertificateFile = params.CertificateFile;
}

}  // namespace

void InstallBackupWindows()
{
  CreateBackupWindows();
  MainCommands().ABackup = &ShowBackupWindow;
  MainCommands().AOnlineBackup = &ShowOnlineBackupWindow;
  ShellHooks().OnlineBackupConfigured = &TakeOnlineBackupParams;
}

// May run more than once: windows are made only where missing, while the hooks and events are
// simply assigned again. The show functions rely on this when they call it as a fallback.
void CreateBackupWindows()
{
  MakeOnlineBackupDialogs();
  MakeOnce(LocalBackupWindow);
  MakeOnce(OnlineWindow);
  BackupHooks().AskOnlineBackupPassword = &AskOnlineBackupPassword;
  BackupHooks().LiveDataFile = &CurrentDataFilePath;
  BackupHooks().LiveSettingsFile = &CurrentSettingsFilePath;
  BackupHooks().LiveFileAccess = [](const QString& path) {
    switch (CompanyFiles().CompanyFileAccess(path)) {
    case TCompanyFileAccess::Write: return TLiveFileAccess::Write;
    // The restore keeps the live file aside before it replaces it, and is
    // refused with the reason when that file cannot be read.
    case TCompanyFileAccess::ReadFailed: return TLiveFileAccess::Write;
    case TCompanyFileAccess::InUse: return TLiveFileAccess::InUse;
    case TCompanyFileAccess::ChangedByOtherCopy: return TLiveFileAccess::ChangedByOtherCopy;
    }
    // Reached only by a value outside the cases above, which then counts as in use rather than as
    // writable.
    return TLiveFileAccess::InUse;
  };
  Onlinebackup::TOnlineBackup& online = Onlinebackup::OnlineBackup();
  // The first start read the parameters before this module was made.
  TakeOnlineBackupParams(OnlineBackupParams());
  ShellHooks().OnlineBackupConnected = [] { return Onlinebackup::OnlineBackup().IsConnected(); };
  ShellHooks().DisconnectOnlineBackup = [] { Onlinebackup::OnlineBackup().Disconnect(); };
  if (MainWindow != nullptr) {
    // The closures keep a copy of this pointer, so they must not run after that main window is
    // gone. When no main window exists at this call, the restore events are left as they are.
    TZK630KRV19* main = MainWindow;
    online.OnBeforeRestore = [main](Onlinebackup::TOnlineBackup*, Onlinebackup::TRemoteArchive* archive) {
      main->BeforeOnlineRestore(archive->FFileType);
    };
    online.OnAfterRestore = [main](Onlinebackup::TOnlineBackup*, Onlinebackup::TRemoteArchive* archive) {
      main->AfterOnlineRestore(archive->FFileType);
    };
  }
}

void ShowBackupWindow(TZK630KRV19& mainWindow)
{
  if (LocalBackupWindow == nullptr) CreateBackupWindows();
  TBackupWnd& window = *LocalBackupWindow;
  // The closures are set anew at each showing and hold the main window by reference, so it must
  // outlive their last call.
  window.OnBeforeSettingsRestore = [&mainWindow](QObject*) { mainWindow.BeforeSettingsRestore(); };
  window.OnAfterSettingsRestore = [&mainWindow](QObject*) { mainWindow.AfterSettingsRestore(); };
  window.OnAfterDataRestore = [&mainWindow](QObject*) { mainWindow.AfterDataRestore(); };
  RunModal(window);
  mainWindow.UpdateCaption();
}

void MakeOnlineBackupDialogs()
{
  MakeOnce(PasswordWindow);
  MakeOnce(CreatePasswordWindow);
  MakeOnce(DescriptionWindow);
  MakeOnce(InfoWindow);
  MakeOnce(UserMessageWindow);
  MakeOnce(RetrieveProgressWindow);
  MakeOnce(StoreProgressWindow);
}

void ShowOnlineBackupWindow(TZK630KRV19& mainWindow)
{
  if (OnlineWindow == nullptr) CreateBackupWindows();
  TOnlineBackupWnd& window = *OnlineWindow;
  // A QPointer turns null if the earlier parent is destroyed while the window is shown, so the
  // destructor below never passes on a dangling pointer.
  QPointer<QWidget> previous = window.parentWidget();
  // The destructor puts the parent back also when RunModal throws. Otherwise the window would stay
  // a child of the main window and be deleted along with it, leaving OnlineWindow dangling.
  struct TRestoreParent {
    TOnlineBackupWnd& Window;
    QPointer<QWidget>& Previous;
    ~TRestoreParent() { Window.setParent(Previous, Window.windowFlags() | Qt::Dialog); }
  } restore{window, previous};
  // The flags are passed because setParent without them would turn the window into a plain child
  // widget drawn inside the main window; Qt::Dialog keeps it a window of its own.
  window.setParent(&mainWindow, window.windowFlags() | Qt::Dialog);
  RunModal(window);
  mainWindow.UpdateCaption();
}

TOnlineBackupWnd* OnlineBackupWnd()
{
  return OnlineWindow;
}

TCreateOnlineBackupPasswordWnd* CreateOnlineBackupPasswordWnd()
{
  return CreatePasswordWindow;
}

TOnlineBackupFileDescriptionWnd* OnlineBackupFileDescriptionWnd()
{
  return DescriptionWindow;
}

TOnlineBackupInfoWnd* OnlineBackupInfoWnd()
{
  return InfoWindow;
}

TOnlineBackupUserMessageWnd* OnlineBackupUserMessageWnd()
{
  return UserMessageWindow;
}

TOnlineBackupRetrieveProgressWnd* OnlineBackupRetrieveProgressWnd()
{
  return RetrieveProgressWindow;
}

TOnlineBackupStoreProgressWnd* OnlineBackupStoreProgressWnd()
{
  return StoreProgressWindow;
}

TOnlineBackupPasswordWnd* OnlineBackupPasswordWnd()
{
  return PasswordWindow;
}

TBackupWnd* BackupWnd()
{
  return LocalBackupWindow;
}
