/*
 * Leads the user through switching between single-company and multi-company mode and through
 * opening another company. Each road first asks everything it needs, then ends the online backup's
 * session, then lets a "before" event veto, and only then changes files, mode or selection. The
 * "switched" event runs with the new state already set and reports failure through a flag; the
 * mode or selection is then put back. The storage index is saved last, after success. Copies
 * between company folders are checked for pair records before the user is asked to confirm them.
 */
#include "app/MultiCompanyGUI.h"

#include "app/ShellHooks.h"

#include "app/CompanyPairState.h"
#include "app/MultiCompanyWnds.h"
#include "app/Program.h"
#include "app/StartUp.h"
#include "foundation/Clock.h"
#include "foundation/DateTimeText.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/WaitCursor.h"
#include "platform/Exception.h"
#include "storage/CompanyFilePair.h"
#include "storage/MultiStorage.h"

#include <QDir>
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
    // File names are appended directly, so the folder's text has to end with a separator.
    const QString folder = storage.GetWorkingFolder();
    // Taken once, so that files moved together share one suffix.
    const QString stamp = FormatDateTime(QStringLiteral("yyyymmdd hhnnss"), Now());
    for (const QString& name : storage.GetSwitchedFiles()) {
      const QString path = folder + name;
      // A switched file that does not exist is no failure; there is nothing to move.
      if (!QFileInfo(path).isFile()) continue;
      const QString aside = path + u'_' + stamp;
      // QFile::rename does not overwrite: a name already taken fails here, and the files moved so
      // far go back.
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
    // With the list cleared, a second call does nothing and Names() is empty.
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
// there were set aside; false (the working folder as it was) on failure,
// with `refusal` set when the copy was refused for a pair apart.
bool ExportToSingle(TMultiStorageItem& item, QStringList& setAside, QString& refusal)
{
  TSetAside aside;
  // Move has already undone its own part when it fails, so no MoveBack is needed here.
  if (!aside.Move(*item.GetOwner())) return false;
  bool exported = false;
  try {
    exported = item.ExportToWorkingFolder();
  } catch (const Multistorage::ECompanyCopyPairApart& refused) {
    // Other failures leave `refusal` empty, by which the caller knows to show its general message
    // instead.
    refusal = CompanyCopyRefusalText(refused);
  } catch (const Exception&) {
    exported = false;
  }
  // A false result and a caught exception both end here.
  if (!exported) {
    aside.MoveBack();
    return false;
  }
  setAside = aside.Names();
  return true;
}

// A copy road's refusal told; true when there was one.
bool CopyRefused(const QString& source, const QString& destination = {})
{
  const QString refusal = CompanyCopyRefusal(source, destination);
  if (refusal.isEmpty()) return false;
  ErrorMsg(refusal);
  return true;
}

}  // namespace

// Builds the text in two layers: the inner sentence names the company and its files, and becomes
// the one argument of the outer refusal.
QString CompanyCopyRefusalText(const Multistorage::ECompanyCopyPairApart& refused)
{
  const QString folder = refused.Folder();
  return LngTextWithArgs("GENERAL", "CopyPairApartRefused",
                         {LngTextWithArgs("GENERAL", "PairRecordInFolder",
                                          {CompanyOfFolderText(folder), refused.Files().join(QStringLiteral(", "))})});
}

// Two checks, the first refusal found being returned. When the source is the open company's
// folder, the program's own state of the pair decides; after that, the pair record files in either
// folder do. An empty result means the copy may go on.
QString CompanyCopyRefusal(const QString& source, const QString& destination)
{
  // Both sides are cleaned before comparing, so that "C:/Firma/" and "C:/Firma" count as one
  // folder.
  const QString current = QDir::cleanPath(QFileInfo(CurrentDataFilePath()).absolutePath());
  if (QDir::cleanPath(source) == current && CompanyPairApart())
    return LngTextWithArgs("GENERAL", CompanyOfLaterFormat() ? "CopyLaterFormatRefused" : "CopyPairApartRefused",
                           {CompanyPairApartText()});
  for (const QString& folder : {source, destination}) {
    if (folder.isEmpty()) continue;
    const QString cleaned = QDir::cleanPath(folder);
    const QStringList files = Multistorage::PairRecordFiles(cleaned);
    // The exception is built but not thrown: it only carries the folder and the files to the text.
    if (!files.isEmpty()) return CompanyCopyRefusalText(Multistorage::ECompanyCopyPairApart(cleaned, files));
  }
  return {};
}

TMultiCompanyGUI& MultiCompanyGUI()
{
  // Created at the first call and not deleted, so its destructor does not run at program exit.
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

// The handler vetoes by setting the flag to false; without a handler the answer is yes.
bool TMultiCompanyGUI::Proceed(const TProceedEvent& event)
{
  bool proceed = true;
  if (event) event(this, proceed);
  return proceed;
}

// True lets the switch go on: no session was connected, or the user agreed and ending it raised
// nothing. Callers ask before they change mode or selection, so on false they can simply return.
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

// The opposite default to Proceed: the handler sets the flag to report a failure, and without a
// handler the switch counts as done.
bool TMultiCompanyGUI::Failed(const TFailedEvent& event)
{
  bool failed = false;
  if (event) event(this, failed);
  return failed;
}

// An empty result means the user cancelled. Accepting a blank name asks again without a message,
// and a name another company has is refused with one; each round starts from an empty field.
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
  // Nie to the warning, or a copy refused, brings the choice back.
  int choice = 0;
  QString name;
  bool agreed = false;
  ShowUntilAccepted(*SingleToMultipleCompaniesWnd, [&] {
    choice = SingleToMultipleCompaniesWnd->Choice();
    // Closes the window with `agreed` still false, so nothing is switched: choice 3 adds no
    // company and needs one to exist.
    if (choice == 3 && storage.ItemCount() == 0) return true;
    if (choice == 1 && CopyRefused(storage.GetWorkingFolder())) return false;
    // A name typed in an earlier round must not survive into a choice that takes none.
    name.clear();
    if (choice != 3) {
      name = AskNewCompanyName();
      if (name.isEmpty()) return true;
    }
    static const char* const prompts[] = {"StmCreateWithImportPrompt", "StmCreateEmptyPrompt", "StmSwitchOnlyPrompt"};
    // Choices count from 1: 1 imports the working folder, 2 creates an empty company, 3 only
    // switches. The index is choice - 1, so a value outside 1 to 3 would read past the table.
    agreed = AskWarning(prompts[choice - 1]);
    return agreed;
  });
  if (!agreed) return;
  if (!EndOnlineBackup("ModeSwitchBackupDisconnectPrompt")) return;

  TWaitCursor wait;
  if (!Proceed(OnBeforeModeSwitch)) return;
  TMultiStorageItem* item = nullptr;
  if (choice != 3) {
    // The company joins the list before its files are there, so each failure below has to delete
    // it again before returning.
    item = storage.AddItem();
    item->SetDescription(name);
    if (choice == 1) {
      bool imported = false;
      QString refusal;
      try {
        imported = item->ImportFromWorkingFolder();
      } catch (const Multistorage::ECompanyCopyPairApart& refused) {
        refusal = CompanyCopyRefusalText(refused);
      } catch (const Exception&) {
        imported = false;
      }
      if (!imported) {
        ErrorMsg(refusal.isEmpty() ? CompanyGuiText("ErrorImportingFromSingle") : refusal);
        storage.DeleteItem(item);
        return;
      }
    }
    // Comes after the import, so the description is written only for a company whose files have
    // arrived.
    if (!item->WriteInfo()) {
      ErrorMsg(CompanyGuiText("ErrorSavingCompanyInformation"));
      storage.DeleteItem(item);
      return;
    }
  }
  storage.SetMode(TMultiStorage::ModeMultiple);
  // The new company is selected; a plain switch keeps the earlier selection or, without one, takes
  // the first company, which the check on choice 3 made sure exists.
  if (item != nullptr)
    storage.SelectItem(item);
  else if (storage.GetSelectedItem() == nullptr)
    storage.SelectItem(storage.ItemAt(0));
  // The handler sees the new mode and selection. On failure the mode goes back before
  // OnModeSwitchFailed is called, so that handler already finds single mode.
  if (Failed(OnModeSwitched)) {
    storage.SetMode(TMultiStorage::ModeSingle);
    if (OnModeSwitchFailed) OnModeSwitchFailed(this);
    return;
  }
  // A failed save only warns; the switch stands for the running program.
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
  // The window was accepted without opening a company or switching the mode; listeners are told
  // that the list may have changed.
  default:
    if (OnCompanyListChanged) OnCompanyListChanged(this);
  }
}

void TMultiCompanyGUI::SwitchToSingle()
{
  TMultiStorage& storage = MultiStorage();
  // Nie to the warning, or a copy refused, brings the choice back.
  int choice = 0;
  TMultiStorageItem* source = nullptr;
  bool agreed = false;
  ShowUntilAccepted(*MultipleToSingleCompanyWnd, [&] {
    choice = MultipleToSingleCompanyWnd->Choice();
    source = MultipleToSingleCompanyWnd->GetSelectedItem();
    // Importing needs a selected company; without one the window closes with `agreed` still false.
    if (choice == 1 && source == nullptr) return true;
    if (choice == 1 && CopyRefused(source->GetFolder(), storage.GetWorkingFolder())) return false;
    agreed = AskWarning(choice == 1 ? "MtsImportFromSelectedPrompt" : "MtsSwitchOnlyPrompt");
    return agreed;
  });
  if (!agreed) return;
  if (!EndOnlineBackup("ModeSwitchBackupDisconnectPrompt")) return;

  TWaitCursor wait;
  if (!Proceed(OnBeforeModeSwitch)) return;
  QStringList setAside;
  QString refusal;
  // The files must be in the working folder before the mode changes, because the OnModeSwitched
  // handler runs right after it. A failure here returns with the mode untouched.
  if (choice == 1 && !ExportToSingle(*source, setAside, refusal)) {
    ErrorMsg(refusal.isEmpty() ? CompanyGuiText("ErrorImportingFromSelected") : refusal);
    return;
  }
  storage.SetMode(TMultiStorage::ModeSingle);
  if (Failed(OnModeSwitched)) {
    storage.SetMode(TMultiStorage::ModeMultiple);
    if (OnModeSwitchFailed) OnModeSwitchFailed(this);
    return;
  }
  if (!storage.SaveIndex(false)) WarnMsg(CompanyGuiText("WarnErrorSavingSingleModeInfo"));
  // Told last, once the switch has succeeded, so the user learns under which names the earlier
  // files now lie.
  if (!setAside.isEmpty()) NotifyMsg(VRT_LngStrW(CompanyGuiSection, "SingleFilesSetAside", setAside.join(QStringLiteral(", "))));
}

// Selects the company first and then lets the OnCompanySwitched handler act on it. If that fails,
// the earlier selection returns and is also passed to OnCompanySwitchFailed.
void TMultiCompanyGUI::OpenCompany(TMultiStorageItem* item)
{
  TMultiStorage& storage = MultiStorage();
  if (item == nullptr) return;
  TMultiStorageItem* previous = storage.GetSelectedItem();
  // The open company chosen again was not opened: nothing of it was read,
  // so nothing is saved or asked before its load tries the put-back again.
  const bool again = item == previous;
  // Choosing the open company again does nothing, unless it could not be read; then the same road
  // serves as another attempt to load it.
  if (again && !CompanyNotRead()) return;
  if (!EndOnlineBackup("CompanySwitchBackupDisconnectPrompt")) return;
  TWaitCursor wait;
  if (!again && !Proceed(OnBeforeCompanySwitch)) return;
  storage.SelectItem(item);
  if (Failed(OnCompanySwitched)) {
    storage.SelectItem(previous);
    if (OnCompanySwitchFailed) OnCompanySwitchFailed(this, previous);
    return;
  }
  storage.SaveIndex(false);
}
