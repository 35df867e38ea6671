#include "gui/backup/BackupWindows.h"

#include "app/AppSaving.h"
#include "app/MainCommands.h"
#include "app/ShellHooks.h"
#include "app/StartUp.h"
#include "app/ZK630KRV19.h"
#include "backup/OnlineBackup.h"
#include "backup/OnlineBackupClient.h"
#include "gui/backup/BackupWnd.h"
#include "gui/backup/OnlineBackupPasswordWnd.h"
#include "gui/framework/windows/ModalRun.h"



namespace {

TOnlineBackupPasswordWnd* PasswordWindow = nullptr;
TBackupWnd* LocalBackupWindow = nullptr;

// The client's prompt: the password window, shown modally.
bool AskOnlineBackupPassword(QByteArray& password)
{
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
  ShellHooks().OnlineBackupConfigured = &TakeOnlineBackupParams;
}

void CreateBackupWindows()
{
  if (PasswordWindow == nullptr) PasswordWindow = new TOnlineBackupPasswordWnd();
  if (LocalBackupWindow == nullptr) LocalBackupWindow = new TBackupWnd();
  Onlinebackupclient::SetPasswordPrompt(&AskOnlineBackupPassword);
  Onlinebackup::TOnlineBackup& online = Onlinebackup::OnlineBackup();
  online.LiveDataFile = &CurrentDataFilePath;
  online.LiveSettingsFile = &CurrentSettingsFilePath;
  // The first start read the parameters before this module was made.
  TakeOnlineBackupParams(OnlineBackupParams());
  ShellHooks().OnlineBackupConnected = [] { return Onlinebackup::OnlineBackup().IsConnected(); };
  ShellHooks().DisconnectOnlineBackup = [] { Onlinebackup::OnlineBackup().Disconnect(); };
  if (MainWindow != nullptr) {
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
  window.OnBeforeSettingsRestore = [&mainWindow](QObject*) { mainWindow.BeforeSettingsRestore(); };
  window.OnAfterSettingsRestore = [&mainWindow](QObject*) { mainWindow.AfterSettingsRestore(); };
  window.OnAfterDataRestore = [&mainWindow](QObject*) { mainWindow.AfterDataRestore(); };
  window.LiveDataFile = &CurrentDataFilePath;
  window.LiveSettingsFile = &CurrentSettingsFilePath;
  RunModal(window);
  mainWindow.UpdateCaption();
}

TOnlineBackupPasswordWnd* OnlineBackupPasswordWnd()
{
  return PasswordWindow;
}

TBackupWnd* BackupWnd()
{
  return LocalBackupWindow;
}
