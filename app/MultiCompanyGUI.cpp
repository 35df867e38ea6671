#include "app/MultiCompanyGUI.h"

#include "app/ShellHooks.h"

#include "app/MultiCompanyWnds.h"
#include "app/Program.h"
#include "foundation/Clock.h"
#include "foundation/DateTimeText.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/WaitCursor.h"
#include "platform/Exception.h"
#include "storage/MultiStorage.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

using Multistorage::MultiStorage;
using Multistorage::TMultiStorage;
using Multistorage::TMultiStorageItem;

namespace {

constexpr char CompanyGuiSection[] = "MULTICOMPANYGUI";

QString CompanyGuiText(const char* key)
{
  return VRT_LngStrW(CompanyGuiSection, key);
}

// The switches between the modes move the companies' data: Enter keeps
// them where they are.
bool AskWarning(const char* key)
{
  return MsgBox(CompanyGuiText(key), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

// The working folder's switched files moved aside under "<name>_<stamp>";
// MoveBack undoes it.
class TSetAside {
public:
  // False (everything moved back) when a file cannot be moved.
  bool Move(const TMultiStorage& storage)
  {
    const QString folder = storage.GetWorkingFolder();
    const QString stamp = FormatDateTime(QStringLiteral("yyyymmdd hhnnss"), Now());
    for (const QString& name : storage.GetSwitchedFiles()) {
      const QString path = folder + name;
      if (!QFileInfo(path).isFile()) continue;
      const QString aside = path + u'_' + stamp;
      if (!QFile::rename(path, aside)) {
        MoveBack();
        return false;
      }
      FMoved.emplace_back(path, aside);
    }
    return true;
  }
  void MoveBack()
  {
    for (const auto& [path, aside] : FMoved)
      if (!QFileInfo::exists(path)) QFile::rename(aside, path);
    FMoved.clear();
  }
  QStringList Names() const
  {
    QStringList names;
    for (const auto& moved : FMoved) names << QFileInfo(moved.second).fileName();
    return names;
  }

private:
  std::vector<std::pair<QString, QString>> FMoved;
};

// The chosen company's files copied into the working folder after the ones
// there were set aside; false (the working folder as it was) on failure.
bool ExportToSingle(TMultiStorageItem& item, QStringList& setAside)
{
  TSetAside aside;
  if (!aside.Move(*item.GetOwner())) return false;
  bool exported = false;
  try {
    exported = item.ExportToWorkingFolder();
  } catch (const Exception&) {
    exported = false;
  }
  if (!exported) {
    aside.MoveBack();
    return false;
  }
  setAside = aside.Names();
  return true;
}

}  // namespace

TMultiCompanyGUI& MultiCompanyGUI()
{
  static TMultiCompanyGUI* instance = new TMultiCompanyGUI();
  return *instance;
}

void TMultiCompanyGUI::Execute()
{
  if (MultiStorage().GetMode() == TMultiStorage::ModeMultiple)
    ExecuteMultiple();
  else
    ExecuteSingle();
}

bool TMultiCompanyGUI::Proceed(const TProceedEvent& event)
{
  bool proceed = true;
  if (event) event(this, proceed);
  return proceed;
}

bool TMultiCompanyGUI::EndOnlineBackup(const char* key)
{
  // The online backup's session must end before a switch (shell hooks;
  // not installed: no session to end).
  TShellHooks& hooks = ShellHooks();
  if (!hooks.OnlineBackupConnected || !hooks.OnlineBackupConnected()) return true;
  if (MsgBox(CompanyGuiText(key), MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  try {
    if (hooks.DisconnectOnlineBackup) hooks.DisconnectOnlineBackup();
  } catch (const std::exception& error) {
    ShowException(error);
    return false;
  }
  return true;
}

bool TMultiCompanyGUI::Failed(const TFailedEvent& event)
{
  bool failed = false;
  if (event) event(this, failed);
  return failed;
}

QString TMultiCompanyGUI::AskNewCompanyName()
{
  for (;;) {
    NewCompanyParamsWnd->SetName(QString());
    if (RunModal(*NewCompanyParamsWnd) != mrOk) return QString();
    const QString name = NewCompanyParamsWnd->GetName();
    if (name.isEmpty()) continue;
    if (MultiStorage().FindByDescription(name) == nullptr) return name;
    ErrorMsg(CompanyGuiText("ErrorCompanyAlreadyExists"));
  }
}

void TMultiCompanyGUI::ExecuteSingle()
{
  TMultiStorage& storage = MultiStorage();
  if (RunModal(*SingleCompanyWnd) != mrOk || SingleCompanyWnd->Switch() != 1) return;
  if (!Multistorage::IsWindowsXPOrLater()) {
    ErrorMsg(CompanyGuiText("ErrorMultistorageUnavailable"));
    return;
  }
  if (RunModal(*SingleToMultipleCompaniesWnd) != mrOk) return;
  const int choice = SingleToMultipleCompaniesWnd->Choice();
  if (choice == 3 && storage.ItemCount() == 0) return;
  QString name;
  if (choice != 3) {
    name = AskNewCompanyName();
    if (name.isEmpty()) return;
  }
  static const char* const prompts[] = {"StmCreateWithImportPrompt", "StmCreateEmptyPrompt", "StmSwitchOnlyPrompt"};
  if (!AskWarning(prompts[choice - 1])) return;
  if (!EndOnlineBackup("ModeSwitchBackupDisconnectPrompt")) return;

  TWaitCursor wait;
  if (!Proceed(OnBeforeModeSwitch)) return;
  TMultiStorageItem* item = nullptr;
  if (choice != 3) {
    item = storage.AddItem();
    item->SetDescription(name);
    if (choice == 1) {
      bool imported = false;
      try {
        imported = item->ImportFromWorkingFolder();
      } catch (const Exception&) {
        imported = false;
      }
      if (!imported) {
        ErrorMsg(CompanyGuiText("ErrorImportingFromSingle"));
        storage.DeleteItem(item);
        return;
      }
    }
    if (!item->WriteInfo()) {
      ErrorMsg(CompanyGuiText("ErrorSavingCompanyInformation"));
      storage.DeleteItem(item);
      return;
    }
  }
  storage.SetMode(TMultiStorage::ModeMultiple);
  if (item != nullptr)
    storage.SelectItem(item);
  else if (storage.GetSelectedItem() == nullptr)
    storage.SelectItem(storage.ItemAt(0));
  if (Failed(OnModeSwitched)) {
    storage.SetMode(TMultiStorage::ModeSingle);
    if (OnModeSwitchFailed) OnModeSwitchFailed(this);
    return;
  }
  if (!storage.SaveIndex(false)) WarnMsg(CompanyGuiText("WarnErrorSavingMultiModeInfo"));
}

void TMultiCompanyGUI::ExecuteMultiple()
{
  if (RunModal(*MultipleCompaniesWnd) != mrOk) return;
  switch (MultipleCompaniesWnd->Action()) {
  case TMultipleCompaniesWnd::ActionSwitch:
    SwitchToSingle();
    return;
  case TMultipleCompaniesWnd::ActionOpen:
    OpenCompany(MultipleCompaniesWnd->GetSelectedItem());
    return;
  default:
    if (OnCompanyListChanged) OnCompanyListChanged(this);
  }
}

void TMultiCompanyGUI::SwitchToSingle()
{
  TMultiStorage& storage = MultiStorage();
  if (RunModal(*MultipleToSingleCompanyWnd) != mrOk) return;
  const int choice = MultipleToSingleCompanyWnd->Choice();
  TMultiStorageItem* source = MultipleToSingleCompanyWnd->GetSelectedItem();
  if (choice == 1 && source == nullptr) return;
  if (!AskWarning(choice == 1 ? "MtsImportFromSelectedPrompt" : "MtsSwitchOnlyPrompt")) return;
  if (!EndOnlineBackup("ModeSwitchBackupDisconnectPrompt")) return;

  TWaitCursor wait;
  if (!Proceed(OnBeforeModeSwitch)) return;
  QStringList setAside;
  if (choice == 1 && !ExportToSingle(*source, setAside)) {
    ErrorMsg(CompanyGuiText("ErrorImportingFromSelected"));
    return;
  }
  storage.SetMode(TMultiStorage::ModeSingle);
  if (Failed(OnModeSwitched)) {
    storage.SetMode(TMultiStorage::ModeMultiple);
    if (OnModeSwitchFailed) OnModeSwitchFailed(this);
    return;
  }
  if (!storage.SaveIndex(false)) WarnMsg(CompanyGuiText("WarnErrorSavingSingleModeInfo"));
  if (!setAside.isEmpty()) NotifyMsg(VRT_LngStrW(CompanyGuiSection, "SingleFilesSetAside", setAside.join(QStringLiteral(", "))));
}

void TMultiCompanyGUI::OpenCompany(TMultiStorageItem* item)
{
  TMultiStorage& storage = MultiStorage();
  if (item == nullptr) return;
  if (!EndOnlineBackup("CompanySwitchBackupDisconnectPrompt")) return;
  TWaitCursor wait;
  if (!Proceed(OnBeforeCompanySwitch)) return;
  TMultiStorageItem* previous = storage.GetSelectedItem();
  storage.SelectItem(item);
  if (Failed(OnCompanySwitched)) {
    storage.SelectItem(previous);
    if (OnCompanySwitchFailed) OnCompanySwitchFailed(this, previous);
    return;
  }
  storage.SaveIndex(false);
}
