#pragma once
// TZK630KRV19: the program's main window (objectName and language section
// "ZK630KRV19"). It carries the main menu, one toolbar per view mode, the
// status bar and the actions that are the program's commands. In the simple
// view (window manager mode 0) it is a small fixed-size toolbar window and
// every list window is a window of its own; in the advanced view (mode 1) it
// is a large sizeable frame whose MDI area holds the list windows.
//
// Commands it runs itself: the two view modes, exit, help, licence and the
// calculators. Every other command is registered by the subsystem that owns
// its window (app/MainCommands.h); an action without one is disabled.
// While the company was not opened for work (its files may be two
// companies', app/CompanyPairState.h), the title says so and every command
// but the companies, the backup windows and the about box is refused with
// the reason.
//
// The multi-company controller, the backup windows and the online backup
// object call back into the shell through the public virtual operations.
// The close query runs CanCloseApplication. MainWindow is the one instance.
#include "foundation/BaseForm.h"

#include <QString>

class QAction;
class QFrame;
class QMdiArea;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;

class TZK630KRV19 : public TBaseForm {
  Q_OBJECT
public:
  explicit TZK630KRV19(QWidget* parent = nullptr);
  ~TZK630KRV19() override;

  void OnShellLoaded() override;
  void OnXDIChanged() override;
  // Before a company switch: the managed list windows closed and destroyed
  // (in either view), then the automatic backup, the data file and the
  // settings, each silently; what failed is told in one warning. Restored
  // books still held unwritten are written as a pair first, or given up
  // after the question that names them (app/AppSaving.h); false when the
  // user chose to stay with them.
  virtual bool BeforeCompanySwitch();
  // After a switch: the new company loaded while a loading note shows.
  virtual void ReloadCompany();
  virtual void CompanyListChanged();
  virtual void UpdateCaption();
  // Receipt types: 1 purchase, 2 sales; 3 decrease (24d), 4 increase (24d),
  // 5 decrease (22p).
  virtual void NewInternalReceipt(int receiptType);
  virtual void NewCostUpdateReceipt(int receiptType);
  // Archive file types: 1 data, 2 settings.
  virtual void BeforeOnlineRestore(int fileType);
  virtual void AfterOnlineRestore(int fileType);
  virtual void RememberView();
  virtual void ApplyRestoredSettings();
  virtual void BeforeSettingsRestore();
  // Apply and write the restored settings, or write the restored data;
  // EFileError when the file was not written (the restore tells the user).
  // Restored data not written are held with their settings, which are then
  // not written either (app/AppSaving.h).
  virtual void AfterSettingsRestore();
  virtual void AfterDataRestore();

  // Enables each action that has a command: its own, or an installed hook
  // of MainCommands.
  void UpdateActions();
  // Whether the window runs the action's command itself (exit, help,
  // licence, the views and the calculators).
  static bool IsOwnCommand(const QString& action);
  // The window shown while a company loads; made by the multi-company
  // windows when they exist.
  void SetLoadingWindowFactory(std::function<QWidget*(QWidget* parent)> factory) { FLoadingWindowFactory = std::move(factory); }
  int SavedView() const { return FSavedView; }

  QMenuBar* MainMenu = nullptr;
  QMenu* MMBook = nullptr;
  QMenu* MMJpk = nullptr;
  QMenu* MMNewInternalReceipt = nullptr;
  QMenu* MMNewCostUpdateReceipt = nullptr;
  QMenu* MMRecords = nullptr;
  QMenu* MMDeclarations = nullptr;
  QMenu* MMDictionaries = nullptr;
  QMenu* MMTools = nullptr;
  QMenu* MMVerifiers = nullptr;
  QMenu* MMView = nullptr;
  QMenu* MMHelp = nullptr;
  QMenu* JpkMenu = nullptr;
  QMenu* popCalcs = nullptr;
  QFrame* Bevel = nullptr;
  QToolBar* SimpleToolBar = nullptr;
  QToolBar* AdvancedToolBar = nullptr;
  QMdiArea* MdiArea = nullptr;
  QStatusBar* StatusBar = nullptr;
  QTimer* ActivateTimer = nullptr;

  QAction* ABooks = nullptr;
  QAction* AVatRegisters = nullptr;
  QAction* AJpkVat = nullptr;
  QAction* AJpkPkpir = nullptr;
  QAction* AAnnualReport = nullptr;
  QAction* ANewInternalPurchaseReceipt = nullptr;
  QAction* ANewInternalSalesReceipt = nullptr;
  QAction* AInternalReceiptsList = nullptr;
  QAction* ANewCostDecreaseReceipt24d = nullptr;
  QAction* ANewCostIncreaseReceipt24d = nullptr;
  QAction* ANewCostDecreaseReceipt22p = nullptr;
  QAction* ACostUpdateReceiptsList = nullptr;
  QAction* AExit = nullptr;
  QAction* ADepreciationRecord = nullptr;
  QAction* AEquipmentRecord = nullptr;
  QAction* APayroll = nullptr;
  QAction* AVat7 = nullptr;
  QAction* ACustomers = nullptr;
  QAction* ABookItemTemplates = nullptr;
  QAction* AOnlineBackup = nullptr;
  QAction* ABackup = nullptr;
  QAction* AExchange = nullptr;
  QAction* ACCSalary = nullptr;
  QAction* ALCSalary = nullptr;
  QAction* ACInterest = nullptr;
  QAction* ATInterest = nullptr;
  QAction* ADepreciation = nullptr;
  QAction* ACurrencies = nullptr;
  QAction* AMileage = nullptr;
  QAction* AVerifier = nullptr;
  QAction* ASettings = nullptr;
  QAction* ACompanies = nullptr;
  QAction* ASimpleView = nullptr;
  QAction* AAdvancedView = nullptr;
  QAction* AHelp = nullptr;
  QAction* ALicence = nullptr;
  QAction* AAbout = nullptr;

protected:
  void FormActivate() override;
  void FormCloseQuery(bool& canClose) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Escape does not end the program, as it would close a dialog.
  void keyPressEvent(QKeyEvent* event) override;

private:
  void CreateComponents();
  void CreateActions();
  void CreateMenus();
  void CreateToolBars();
  void ConnectEvents();
  QAction* MakeAction(const char* name);
  QToolButton* AddToolButton(QToolBar* bar, const char* name, QAction* action, QMenu* menu, int size);
  // Runs the command registered for the action.
  void RunRegistered(QAction* action);
  void ActivateTimerTimer();
  // Asks, then switches the window manager and the setting to the mode.
  void SwitchView(int mode, const char* promptKey);
  void ASimpleViewExecute();
  void AAdvancedViewExecute();
  void AExitExecute();
  void AHelpExecute();
  void ALicenceExecute();

  int FSavedView = 0;
  std::function<QWidget*(QWidget* parent)> FLoadingWindowFactory;
};

extern TZK630KRV19* MainWindow;
