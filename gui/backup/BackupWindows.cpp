#include "gui/backup/BackupWindows.h"

#include "backup/OnlineBackupClient.h"
#include "gui/backup/OnlineBackupPasswordWnd.h"

namespace {

TOnlineBackupPasswordWnd* PasswordWindow = nullptr;

// The client's prompt: the password window, shown modally.
bool AskOnlineBackupPassword(QByteArray& password)
{
  if (PasswordWindow == nullptr || PasswordWindow->ShowModal() != mrOk) return false;
  password = PasswordWindow->GetPassword();
  return true;
}

}  // namespace

void InstallBackupWindows()
{
  CreateBackupWindows();
}

void CreateBackupWindows()
{
  if (PasswordWindow == nullptr) PasswordWindow = new TOnlineBackupPasswordWnd();
  Onlinebackupclient::SetPasswordPrompt(&AskOnlineBackupPassword);
}

TOnlineBackupPasswordWnd* OnlineBackupPasswordWnd()
{
  return PasswordWindow;
}
