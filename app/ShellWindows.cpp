/*
 * Makes the shell's windows and gives the main window's commands handlers that run them modally.
 */
#include "app/ShellWindows.h"

#include "app/AboutZkWnd.h"
#include "app/AppSaving.h"
#include "app/AppSettingsWnd.h"
#include "app/CompaniesCommand.h"
#include "app/CsvWnd.h"
#include "app/MainCommands.h"
#include "app/SaveBookWnds.h"
#include "app/ZK630KRV19.h"
#include "gui/framework/windows/ModalRun.h"

TAppSettingsWnd* AppSettingsWnd = nullptr;

void CreateShellWindows()
{
  AboutWnd = new TAboutZkWnd();
  AppSettingsWnd = new TAppSettingsWnd();
  SHDocVwWnd = new TSHDocVwWnd();
  SaveHtmlBookWnd = new TSaveHtmlBookWnd();
  SaveXlsBookWnd = new TSaveXlsBookWnd();
  // The pointer is read when the command runs, not when it is installed.
  MainCommands().AAbout = [](TZK630KRV19&) { RunModal(*AboutWnd); };
  MainCommands().ASettings = [](TZK630KRV19& mainWindow) {
    // Any result but mrOk skips both the save and the caption update.
    if (RunModal(*AppSettingsWnd) != mrOk) return;
    SaveChangedSettings();
    mainWindow.UpdateCaption();
  };
}

void InstallShellWindows()
{
  // Without a main window only this step is skipped; the windows are still made.
  if (MainWindow != nullptr) InstallCompaniesCommand(*MainWindow);
  CreateShellWindows();
  CreateCsvWindow();
}
