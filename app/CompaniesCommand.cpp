#include "app/CompaniesCommand.h"

#include "app/MainCommands.h"
#include "app/MultiCompanyGUI.h"
#include "app/MultiCompanyWnds.h"
#include "app/ZK630KRV19.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"

#include <QPointer>

#include <exception>

namespace {

// The main window's reload; false after its failure was shown.
bool Reload(TZK630KRV19& mainWindow)
{
  try {
    mainWindow.ReloadCompany();
    return true;
  } catch (const std::exception& error) {
    ErrorMsg(QString::fromUtf8(error.what()));
  }
  return false;
}

}  // namespace

void InstallCompaniesCommand(TZK630KRV19& mainWindow)
{
  CreateMultiCompanyWindows();
  mainWindow.SetLoadingWindowFactory([](QWidget* parent) -> QWidget* {
    auto* window = new TLoadingCompanyWnd(parent);
    if (IsGUITalveroLoaded()) VRT_UpdateMe(window);
    return window;
  });
  QPointer<TZK630KRV19> owner(&mainWindow);
  TMultiCompanyGUI& controller = MultiCompanyGUI();
  const auto before = [owner](TObject*, bool& proceed) {
    if (owner) proceed = owner->BeforeCompanySwitch();
  };
  const auto reload = [owner](TObject*, bool& failed) {
    if (owner) failed = !Reload(*owner);
  };
  controller.OnBeforeModeSwitch = before;
  controller.OnBeforeCompanySwitch = before;
  controller.OnModeSwitched = reload;
  controller.OnCompanySwitched = reload;
  controller.OnCompanyListChanged = [owner](TObject*) {
    if (owner) owner->CompanyListChanged();
  };
  controller.OnModeSwitchFailed = [owner](TObject*) {
    if (owner) Reload(*owner);
  };
  controller.OnCompanySwitchFailed = [owner](TObject*, Multistorage::TMultiStorageItem*) {
    if (owner) Reload(*owner);
  };
  MainCommands().ACompanies = [](TZK630KRV19&) { MultiCompanyGUI().Execute(); };
  mainWindow.UpdateActions();
}
