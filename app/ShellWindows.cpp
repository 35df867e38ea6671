#include "app/ShellWindows.h"

#include "app/AboutZkWnd.h"
#include "app/AppSaving.h"
#include "app/AppSettingsWnd.h"
#include "app/MainCommands.h"
#include "app/SaveBookWnds.h"
#include "app/ZK630KRV19.h"

TAppSettingsWnd* AppSettingsWnd = nullptr;

void CreateShellWindows()
{
  AboutWnd = new TAboutZkWnd();
  AppSettingsWnd = new TAppSettingsWnd();
  SHDocVwWnd = new TSHDocVwWnd();
  SaveCsvBookWnd = new TSaveCsvBookWnd();
  SaveHtmlBookWnd = new TSaveHtmlBookWnd();
  SaveXlsBookWnd = new TSaveXlsBookWnd();
  RegisterMainCommand(QStringLiteral("AAbout"), [](TZK630KRV19&) { AboutWnd->ShowModal(); });
  RegisterMainCommand(QStringLiteral("ASettings"), [](TZK630KRV19& mainWindow) {
    if (AppSettingsWnd->ShowModal() != mrOk) return;
    SaveSettings(false);
    mainWindow.UpdateCaption();
  });
}
