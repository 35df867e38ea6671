#include "app/ZK630KRV19.h"

#include "app/AppSaving.h"
#include "app/CompanyFiles.h"
#include "app/CompanyPairState.h"
#include "app/MainCommands.h"
#include "app/StartUp.h"
#include "foundation/Calculators.h"
#include "foundation/ErrorTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/HintPages.h"
#include "foundation/LicenceWnd.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MyApplication.h"
#include "foundation/MySettings.h"
#include "gui/framework/lists/ObjectListBaseWnd.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/framework/xdi/XDI.h"
#include "platform/Exception.h"
#include "storage/MultiStorage.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

TZK630KRV19* MainWindow = nullptr;

namespace {

bool FirstActivation = true;

// The calculators of the calculator menu, by action name.
struct TCalcAction {
  const char* Action;
  TCalcType Code;
};
constexpr TCalcAction CalcActions[] = {
    {"ALCSalary", cvtLSalary},   {"ACCSalary", cvtCSalary},         {"ATInterest", cvtTInterest},
    {"ACInterest", cvtCInterest}, {"ADepreciation", cvtDepreciation}, {"AVerifier", cvtIdentifiers},
    {"ACurrencies", cvtCurrencies}, {"AMileage", cvtMileage},
};

// Commands the main window runs itself.
bool OwnCommand(const QString& name)
{
  static const QStringList own = {QStringLiteral("AExit"), QStringLiteral("AHelp"), QStringLiteral("ALicence"),
                                  QStringLiteral("ASimpleView"), QStringLiteral("AAdvancedView")};
  if (own.contains(name)) return true;
  for (const TCalcAction& calc : CalcActions)
    if (name == QLatin1String(calc.Action)) return true;
  return false;
}

// The commands a company not opened for work still offers: nothing of them
// reads or changes its books or settings (the backup windows refuse their
// backups and restores themselves, saying why).
bool OffersWhileNotOpened(const QString& name)
{
  static const QStringList offered = {QStringLiteral("ACompanies"), QStringLiteral("AAbout"), QStringLiteral("ABackup"),
                                      QStringLiteral("AOnlineBackup")};
  return offered.contains(name);
}

// Every list window the manager keeps, closed or hidden, destroyed: after a
// switch no window may show or change the previous company's objects.
void DestroyManagedWindows()
{
  TXDI& xdi = GetXDI();
  std::vector<QPointer<QWidget>> frames;
  for (const auto& data : xdi.FForms)
    if (data->Form != nullptr) frames.emplace_back(data->Form->Frame());
  xdi.CloseAll();
  // Closed windows of the advanced view would go only at the next turn of
  // the event loop, the hidden ones of the simple view never.
  for (const QPointer<QWidget>& frame : frames) delete frame.data();
}

}  // namespace

bool TZK630KRV19::IsOwnCommand(const QString& action)
{
  return OwnCommand(action);
}

TZK630KRV19::TZK630KRV19(QWidget* parent) : TBaseForm(parent)
{
  MainWindow = this;
  CreateComponents();
  ConnectEvents();
  setWindowTitle(MyApp()->ProductName());
  GetXDI().SetWindowMenu(MMView);
  GetXDI().SetMdiArea(MdiArea);
  UpdateActions();
  InitForm();
}

TZK630KRV19::~TZK630KRV19()
{
  qApp->removeEventFilter(this);
  if (MainWindow == this) MainWindow = nullptr;
}

void TZK630KRV19::ConnectEvents()
{
  const QList<QAction*> actions = findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
  for (QAction* action : actions) {
    if (IsOwnCommand(action->objectName())) continue;
    connect(action, &QAction::triggered, this, [this, action] { RunRegistered(action); });
  }
  for (const TCalcAction& calc : CalcActions) {
    QAction* action = findChild<QAction*>(QLatin1String(calc.Action), Qt::FindDirectChildrenOnly);
    const TCalcType code = calc.Code;
    connect(action, &QAction::triggered, this, [code] { RunCalc(code); });
  }
  connect(ASimpleView, &QAction::triggered, this, &TZK630KRV19::ASimpleViewExecute);
  connect(AAdvancedView, &QAction::triggered, this, &TZK630KRV19::AAdvancedViewExecute);
  connect(AExit, &QAction::triggered, this, &TZK630KRV19::AExitExecute);
  connect(AHelp, &QAction::triggered, this, &TZK630KRV19::AHelpExecute);
  connect(ALicence, &QAction::triggered, this, &TZK630KRV19::ALicenceExecute);
  connect(ActivateTimer, &QTimer::timeout, this, &TZK630KRV19::ActivateTimerTimer);
  // F10 opens the menu, as on other desktops.
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(menuKey, &QShortcut::activated, this, [this] {
    if (MainMenu->isVisible() && !MainMenu->actions().isEmpty()) {
      MainMenu->setFocus(Qt::ShortcutFocusReason);
      MainMenu->setActiveAction(MainMenu->actions().first());
    }
  });
  // No context menu of an embedded browser anywhere in the program.
  qApp->installEventFilter(this);
}

void TZK630KRV19::UpdateActions()
{
  const QList<QAction*> actions = findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
  for (QAction* action : actions) {
    const QString name = action->objectName();
    if (!name.startsWith(u'A')) continue;
    const TMainCommand* command = MainCommands().Find(name);
    action->setEnabled(IsOwnCommand(name) || (command != nullptr && *command));
  }
  // A calculator whose program is missing, or help that is not shipped,
  // is disabled with the reason as its tip instead of failing when chosen.
  for (const TCalcAction& calc : CalcActions)
    ShowCalcAvailability(*findChild<QAction*>(QLatin1String(calc.Action), Qt::FindDirectChildrenOnly), calc.Code);
  const QString help = ProgramFolder() + MyApp()->HelpFile();
  const bool helpShipped = QFileInfo(help).isFile();
  AHelp->setEnabled(helpShipped);
  AHelp->setToolTip(helpShipped ? QString() : VRT_LngStrW("GENERAL", "CannotFindHelpFile"));
  // The JPK buttons only drop their menu down.
  const bool jpk = AJpkVat->isEnabled() || AJpkPkpir->isEnabled();
  for (const char* name : {"TBJpk", "TBJpk2"})
    if (QToolButton* button = findChild<QToolButton*>(QLatin1String(name))) button->setEnabled(jpk);
}

void TZK630KRV19::RunRegistered(QAction* action)
{
  const TMainCommand* command = MainCommands().Find(action->objectName());
  if (command == nullptr || !*command) return;
  // Nothing of a company not opened was read: no window may show its books
  // as empty or take work that could never be saved.
  if (CompanyNotRead() && !OffersWhileNotOpened(action->objectName())) {
    ErrorMsg(VRT_LngStrW("GENERAL", "NotOpenedCommandRefused", CompanyPairApartText()));
    return;
  }
  (*command)(*this);
}

void TZK630KRV19::OnShellLoaded()
{
  static const char* const translated[] = {
      "ABooks",   "AVatRegisters", "AJpkVat",       "AJpkPkpir",   "ADepreciationRecord", "AEquipmentRecord",
      "ACustomers", "ACCSalary",   "ALCSalary",     "ACInterest",  "ATInterest",          "AVerifier",
      "ADepreciation", "ACurrencies", "AMileage",   "AExit",       "AHelp",               "AAbout",
      "ALicence", "ASettings",     "ABackup",       "AOnlineBackup", "ACompanies",        "AExchange",
      "ASimpleView", "AAdvancedView"};
  for (const char* name : translated) {
    if (QAction* action = findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
      action->setText(VRT_LngStrW("ZK630KRV19", name));
  }
  // Tool buttons show their pictures; their hints are the commands' captions.
  // A button that only drops a menu down takes the short name of its simple
  // view twin ("TBJpk2" that of "TBJpk"), so the advanced view's pictures
  // without captions all say what they are.
  for (QToolButton* button : findChildren<QToolButton*>()) {
    if (QAction* action = button->defaultAction()) {
      button->setToolTip(action->text().remove(QStringLiteral("...")));
    } else if (button->menu() != nullptr) {
      QByteArray name = button->objectName().toLatin1();
      if (name.endsWith('2')) name.chop(1);
      button->setToolTip(VRT_LngStrW("ZK630KRV19", name));
    }
  }
  // The simple view's buttons show short names under their pictures (a
  // button with a command shows the command's short name).
  for (QToolButton* button : SimpleToolBar->findChildren<QToolButton*>()) {
    const QString name = VRT_LngStrW("ZK630KRV19", button->objectName().toLatin1());
    if (QAction* action = button->defaultAction())
      action->setIconText(name);
    else
      button->setText(name);
  }
  UpdateCaption();
}

void TZK630KRV19::UpdateCaption()
{
  StatusBar->showMessage(QStringLiteral(" "));
  QString caption = MyApp()->ProductName();
  const Multistorage::TMultiStorage& storage = Multistorage::MultiStorage();
  if (storage.GetMode() == Multistorage::TMultiStorage::ModeMultiple && storage.GetSelectedItem() != nullptr)
    caption += QStringLiteral(" [") + storage.GetSelectedItem()->GetDescription() + u']';
  if (CompanyNotRead())
    caption = VRT_LngStrW("ZK630KRV19", CompanyOfLaterFormat() ? "LaterFormatCaption" : "NotOpenedCaption", caption);
  setWindowTitle(caption);
}

bool TZK630KRV19::BeforeCompanySwitch()
{
  TWaitCursor wait;
  DestroyManagedWindows();
  // A pair apart (found by taking the files over, too) is left writing
  // nothing, after a question.
  CompanyFiles().CompanyFileAccess(CurrentDataFilePath());
  TellTakeOver();
  if (CompanyPairApart()) return LeavePairApart(THeldRestoreLeave::Switch);
  // Restored books held unwritten are written with their settings, or the
  // user gives them up (they stay with the company they replaced) or stays.
  bool givenUp = false;
  switch (WriteOrGiveUpRestoredBooks(THeldRestoreLeave::Switch)) {
  case THeldRestoreEnd::Written: break;
  case THeldRestoreEnd::GiveUp:
    GiveUpRestoredBooks();
    givenUp = true;
    break;
  case THeldRestoreEnd::Stay: return false;
  }
  QStringList failures;
  QString failure;
  MakeAutobackup(true, &failure);
  if (!failure.isEmpty()) failures << failure;
  // Books given up leave nothing to write.
  if (!givenUp) {
    try {
      SaveData();
    } catch (const Exception& error) {
      failures << UserErrorText(error);
    }
    failure.clear();
    SaveSettings(true, &failure);
    if (!failure.isEmpty()) failures << failure;
  }
  TellTakeOver();
  if (!failures.isEmpty())
    WarnMsg(VRT_LngStrW("ZK630KRV19", "SwitchSaveFailed", failures.join(QStringLiteral("; "))));
  return true;
}

void TZK630KRV19::ReloadCompany()
{
  TWaitCursor wait;
  QWidget* loading = FLoadingWindowFactory ? FLoadingWindowFactory(this) : nullptr;
  if (loading != nullptr) {
    loading->show();
    loading->repaint();
  }
  setEnabled(false);
  try {
    LoadApplication(false);
  } catch (...) {
    setEnabled(true);
    delete loading;
    throw;
  }
  setEnabled(true);
  delete loading;
  GetXDI().SetMode(Settings()->View());
  UpdateCaption();
}

void TZK630KRV19::CompanyListChanged()
{
  UpdateCaption();
}

void TZK630KRV19::NewInternalReceipt(int receiptType)
{
  RunRegistered(receiptType == 2 ? ANewInternalSalesReceipt : ANewInternalPurchaseReceipt);
}

void TZK630KRV19::NewCostUpdateReceipt(int receiptType)
{
  QAction* action = receiptType == 4 ? ANewCostIncreaseReceipt24d
                    : receiptType == 5 ? ANewCostDecreaseReceipt22p
                                       : ANewCostDecreaseReceipt24d;
  RunRegistered(action);
}

void TZK630KRV19::BeforeOnlineRestore(int fileType)
{
  if (fileType == 2) RememberView();
}

void TZK630KRV19::AfterOnlineRestore(int fileType)
{
  if (fileType == 2) {
    AfterSettingsRestore();
  } else if (fileType == 1) {
    SaveRestoredData();
  }
}

void TZK630KRV19::RememberView()
{
  FSavedView = GetXDI().FMode;
}

void TZK630KRV19::ApplyRestoredSettings()
{
  Settings()->SetView(FSavedView);
  PrintFormatsFromSettings();
}

void TZK630KRV19::BeforeSettingsRestore()
{
  RememberView();
}

void TZK630KRV19::AfterSettingsRestore()
{
  ApplyRestoredSettings();
  // The restore tells the user whether the settings file took them.
  QString failure;
  SaveSettings(true, &failure);
  if (!failure.isEmpty()) throw EFileError(failure);
}

void TZK630KRV19::AfterDataRestore()
{
  SaveRestoredData();
}

void TZK630KRV19::FormActivate()
{
  UpdateCaption();
  repaint();
  if (FirstActivation) {
    ActivateTimer->start();
    FirstActivation = false;
  }
}

void TZK630KRV19::ActivateTimerTimer()
{
  ActivateTimer->stop();
  if (GetXDI().FMode == 1) Settings()->SetShowGUIHint(false);
  // The hint pages ship in their own folder; without it there is nothing to show.
  if (!QFileInfo(MyApp()->HintsDirectory()).isDir()) return;
  if (ShowWelcomeScreen() || ShowRYHint() || ShowDLHint() || ShowBackupHint() || ShowOnlineBackupHint()) return;
  ShowGUIHint();
}

void TZK630KRV19::SwitchView(int mode, const char* promptKey)
{
  if (GetXDI().FMode != mode &&
      MsgBox(VRT_LngStrW("ZK630KRV19", promptKey), MB_YESNO | MB_ICONQUESTION) == IDYES) {
    GetXDI().SetMode(mode);
    Settings()->SetView(mode);
  }
  // The checked item follows the mode in use, whatever was clicked.
  (GetXDI().FMode == 1 ? AAdvancedView : ASimpleView)->setChecked(true);
}

void TZK630KRV19::ASimpleViewExecute()
{
  SwitchView(0, "SimpleViewPrompt");
}

void TZK630KRV19::AAdvancedViewExecute()
{
  SwitchView(1, "AdvancedViewPrompt");
}

void TZK630KRV19::AExitExecute()
{
  close();
}

void TZK630KRV19::AHelpExecute()
{
  OpenHelpFile(ProgramFolder() + MyApp()->HelpFile());
}

void TZK630KRV19::ALicenceExecute()
{
  if (LicenceWnd != nullptr) RunModal(*LicenceWnd);
}

void TZK630KRV19::FormCloseQuery(bool& canClose)
{
  const QString kept = StatusBar->currentMessage();
  StatusBar->showMessage(u' ' + VRT_LngStrW("ZK630KRV19", "Saving"));
  StatusBar->repaint();
  try {
    canClose = CanCloseApplication();
    if (canClose) ShutDownAllCalcs();
  } catch (...) {
    StatusBar->showMessage(kept);
    throw;
  }
  StatusBar->showMessage(kept);
}

void TZK630KRV19::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  TBaseForm::keyPressEvent(event);
}

bool TZK630KRV19::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() == QEvent::ContextMenu) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && (qobject_cast<QTextBrowser*>(widget) != nullptr ||
                              qobject_cast<QTextBrowser*>(widget->parentWidget()) != nullptr))
      return true;
  }
  return TBaseForm::eventFilter(watched, event);
}
