// The whole program as its entry builds it (offscreen, over a scratch home):
// every hook a folder declares is installed by some installer, every
// main-menu command the program has is enabled and those whose windows are
// not built yet are disabled, and every window the main window opens opens
// and closes, its picture saved.
#include "app/AppSaving.h"
#include "app/AppSettingsWnd.h"
#include "app/MainCommands.h"
#include "app/Program.h"
#include "app/ProgramWiring.h"
#include "app/ShellWindows.h"
#include "app/StartUp.h"
#include "app/ZK630KRV19.h"
#include "backup/OnlineBackup.h"
#include "foundation/Calculators.h"
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "foundation/HookSet.h"
#include "foundation/Mnemonics.h"
#include "foundation/MyApplication.h"
#include "platform/KeptFiles.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/backup/BackupWindows.h"
#include "gui/backup/BackupWnd.h"
#include "gui/framework/dialogs/SaveFileWnd.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/ledger/BookCsvExport.h"
#include "ledger/BookMonth.h"
#include "printing/PrinterService.h"
#include "storage/MultiStorage.h"
#include "xsd/XsdLines.h"
#include "foundation/ErrorTexts.h"
#include "foundation/FileDialogs.h"
#include "foundation/MessageBoxes.h"
#include "platform/FileSaveError.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/xdi/XDI.h"
#include "gui/ledger/BookPrintouts.h"
#include "gui/ledger/InternalReceiptWnd.h"
#include "gui/ledger/LedgerHooks.h"
#include "gui/ledger/LedgerWindows.h"
#include "gui/siblingimport/SettingsPageRy.h"
#include "ledger/InternalReceipt.h"
#include "platform/RyStorage.h"
#include "storage/AutobackupFiles.h"
#include "tests/foundation/TestSettings.h"
#include "tests/printing/KeptPrintingService.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SystemClicks.h"
#include "tests/support/WindowKit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The main-menu commands whose windows are not built yet (none now): a new
// command stays disabled until its installer fills it.
const QStringList CommandsNotBuilt = {};

const QMap<QString, TCalcType> CalculatorCommands = {
    {QStringLiteral("ALCSalary"), cvtLSalary},       {QStringLiteral("ACCSalary"), cvtCSalary},
    {QStringLiteral("ATInterest"), cvtTInterest},    {QStringLiteral("ACInterest"), cvtCInterest},
    {QStringLiteral("ADepreciation"), cvtDepreciation}, {QStringLiteral("AVerifier"), cvtIdentifiers},
    {QStringLiteral("ACurrencies"), cvtCurrencies},  {QStringLiteral("AMileage"), cvtMileage}};

// Every hook no installer fills yet, as "Set.Hook": the commands above. A
// later window's installer that fills one removes it from here.
QStringList HooksNotBuilt()
{
  QStringList hooks;
  for (const QString& command : CommandsNotBuilt) hooks << QStringLiteral("MainCommands.") + command;
  return hooks;
}

// The hooks of every set of the program that nobody installed and that are
// not expected to be open, and the expected ones that name no hook or are
// installed after all.
QStringList WiringFaults(const QStringList& expectedUnset)
{
  QStringList faults;
  QStringList unset;
  for (const THookSet* set : THookSet::All())
    for (const QString& hook : set->Unset()) unset << set->Name() + u'.' + hook;
  for (const QString& hook : unset)
    if (!expectedUnset.contains(hook)) faults << QStringLiteral("not installed: ") + hook;
  for (const QString& hook : expectedUnset)
    if (!unset.contains(hook)) faults << QStringLiteral("expected open but installed or unknown: ") + hook;
  return faults;
}

// Hooks of a command set that name no action of the main window (a
// misspelt name), and actions of the window that neither run their own
// command nor have a hook.
QStringList CommandNameFaults(const THookSet& commands, const TZK630KRV19& window)
{
  QStringList faults;
  QStringList actions;
  for (const QAction* action : window.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
    if (action->objectName().startsWith(u'A')) actions << action->objectName();
  for (const QString& hook : commands.Hooks())
    if (!actions.contains(hook)) faults << QStringLiteral("no action named ") + hook;
  for (const QString& action : actions)
    if (!TZK630KRV19::IsOwnCommand(action) && !commands.Has(action)) faults << QStringLiteral("no command for ") + action;
  return faults;
}

// The program is built once for the whole test program, as main builds it.
class ProgramWiringTest : public testing::Test {
protected:
  static void SetUpTestSuite()
  {
    Home = std::make_unique<QTemporaryDir>();
    MyApp()->SetDataDirectory(Home->filePath(QStringLiteral("Korvane Zorbika")));
    SetProgramFolder(QStringLiteral(ZK_TALVERO_FOLDER));
    TestSupport::TScriptedMessageBoxes boxes;
    StartProgram(&InstallProgramWindows);
    StartUpMessages = static_cast<int>(boxes.Calls.size());
    MainWindow->show();
  }
  static void TearDownTestSuite()
  {
    MainWindow->hide();
    RemoveMnemonicAssigner();
    SetProgramFolder(QString());
  }

  QAction* Action(const QString& name) const { return MainWindow->findChild<QAction*>(name); }

  static inline std::unique_ptr<QTemporaryDir> Home;
  static inline int StartUpMessages = 0;
  TPinnedClock Clock{EncodeDateTime(2019, 3, 5, 14, 7, 30, 0)};
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
};

// Every caption of a scope with a letter has a mnemonic, and no two share one.
void ExpectUniqueMnemonics(const QStringList& captions, const QString& scope)
{
  QSet<QChar> letters;
  for (const QString& caption : captions) {
    const bool hasLetter = std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetterOrNumber(); });
    if (!hasLetter) continue;
    const QChar letter = CaptionMnemonic(caption);
    EXPECT_FALSE(letter.isNull()) << scope.toStdString() << ": " << caption.toStdString();
    EXPECT_FALSE(letters.contains(letter)) << scope.toStdString() << ": " << caption.toStdString();
    letters.insert(letter);
  }
}

void ExpectMenuMnemonics(const QWidget& menu, const QString& scope)
{
  QStringList captions;
  for (QAction* action : menu.actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    captions << action->text();
    if (action->menu() != nullptr) ExpectMenuMnemonics(*action->menu(), scope + u'/' + action->text());
  }
  ExpectUniqueMnemonics(captions, scope);
}

void ExpectButtonMnemonics(const QWidget& form)
{
  QStringList captions;
  for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
    if (qobject_cast<QToolButton*>(button) != nullptr || button->window() != &form) continue;
    if (button->text().isEmpty() || !button->isVisibleTo(&form)) continue;
    captions << button->text();
  }
  ExpectUniqueMnemonics(captions, form.objectName());
}

TEST_F(ProgramWiringTest, StartsQuietlyWithTheShellsOwnCommandsEnabled)
{
  ASSERT_NE(MainWindow, nullptr);
  EXPECT_EQ(StartUpMessages, 0);
  // Their commands are installed after the main window was made.
  for (const char* name : {"ASettings", "AAbout", "AExchange", "ACompanies"}) {
    ASSERT_NE(Action(QLatin1String(name)), nullptr) << name;
    EXPECT_TRUE(Action(QLatin1String(name))->isEnabled()) << name;
  }
  WindowKit::SaveScreenshot(*MainWindow, QStringLiteral("Program-ZK630KRV19"));
}

TEST_F(ProgramWiringTest, EveryMenuItemOfTheMainWindowHasItsOwnMnemonic)
{
  const QMenuBar* bar = MainWindow->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  ExpectMenuMnemonics(*bar, QStringLiteral("menu"));
  // The book menu's JPK sub-menu shows a letter one can see (not the "J",
  // whose underline hides in its tail).
  const QMenu* jpk = MainWindow->findChild<QMenu*>(QStringLiteral("MMJpk"));
  ASSERT_NE(jpk, nullptr);
  EXPECT_EQ(jpk->title(), QStringLiteral("J&PK"));
}

TEST_F(ProgramWiringTest, ActionsAreEnabledExactlyWhenTheirWindowsAreBuilt)
{
  EXPECT_EQ(CommandNameFaults(MainCommands(), *MainWindow), QStringList());
  for (const QAction* action : MainWindow->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
    const QString name = action->objectName();
    if (!name.startsWith(u'A')) continue;
    SCOPED_TRACE(name.toStdString());
    // A calculator command is enabled by its program being there, not by a window.
    if (CalculatorCommands.contains(name)) {
      EXPECT_EQ(action->isEnabled(), IsCalcInstalled(CalculatorCommands.value(name)));
      continue;
    }
    // Help is enabled by its file being shipped.
    if (name == QStringLiteral("AHelp")) {
      EXPECT_EQ(action->isEnabled(), QFileInfo(ProgramFolder() + MyApp()->HelpFile()).isFile());
      continue;
    }
    EXPECT_EQ(action->isEnabled(), !CommandsNotBuilt.contains(name));
  }
  // The JPK buttons drop down the two JPK commands, both built.
  for (const char* name : {"TBJpk", "TBJpk2"})
    EXPECT_TRUE(MainWindow->findChild<QToolButton*>(QLatin1String(name))->isEnabled()) << name;
}

TEST_F(ProgramWiringTest, EveryDeclaredHookIsInstalled)
{
  QStringList sets;
  for (const THookSet* set : THookSet::All()) sets << set->Name();
  for (const char* name : {"Framework", "Shell", "MainCommands", "Ledger", "BookItemsFrame", "Backup"})
    EXPECT_TRUE(sets.contains(QLatin1String(name))) << name;
  EXPECT_EQ(WiringFaults(HooksNotBuilt()), QStringList());
}

// The services that later folders' installers swap in, the events the main
// window sets on the online backup, and the settings page of the sibling
// import are in place: leaving out any of those installers' steps fails here.
TEST_F(ProgramWiringTest, EveryServiceALaterFolderPutsInPlaceIsThere)
{
  EXPECT_TRUE(DocumentPrinting().IsAvailable()) << "the printing service";
  EXPECT_NE(BookPrintouts(), nullptr) << "the book window's printouts";
  EXPECT_TRUE(RyStorageBackendInstalled()) << "the sibling program's storage";
  const Onlinebackup::TOnlineBackup& online = Onlinebackup::OnlineBackup();
  EXPECT_TRUE(online.OnBeforeRestore) << "the main window's step before an online restore";
  EXPECT_TRUE(online.OnAfterRestore) << "the main window's step after an online restore";
  ASSERT_NE(AppSettingsWnd, nullptr);
  EXPECT_NE(dynamic_cast<TSettingsPageRy*>(AppSettingsWnd->GetPage(AppSettingsWnd->GetPageCount() - 1)), nullptr);
}

// The files the program keeps: the company's data file, its settings file
// and automatic backups, and those of every other company's folder too.
TEST_F(ProgramWiringTest, TheProgramKeepsEveryCompanysFiles)
{
  EXPECT_TRUE(Platform::IsKeptFile(CurrentDataFilePath()));
  EXPECT_TRUE(Platform::IsKeptFile(CurrentSettingsFilePath()));
  EXPECT_TRUE(Platform::IsKeptFile(
      Multistorage::AutobackupNames(AutobackupFolderPath(), EncodeDateTime(2019, 3, 5, 14, 7, 0, 0), true)(1)));
  const QString other = Multistorage::MultiStorage().GetRootFolder() + QStringLiteral("/002");
  ASSERT_TRUE(QDir().mkpath(other + QStringLiteral("/Autobackup")));
  // What a copy beside the owner kept aside, and its note, as they are on disk.
  const char* const aside[] = {"zk.dat_second-copy 2019-03-05 14.07.30.bck",
                               "zk.ini_second-copy 2019-03-05 14.07.30 (2).ini", ".zk-kept-aside-told"};
  for (const char* name : aside) {
    QFile file(other + u'/' + QLatin1String(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept aside");
  }
  for (const char* name : {"zk.dat", "zk.ini", ".zk.dat.zk-pair-previous", ".zk-pair-journal", "info",
                           "Autobackup/zk.zip", "zk.dat_bck2", aside[0], aside[1], aside[2]})
    EXPECT_TRUE(Platform::IsKeptFile(other + u'/' + QLatin1String(name))) << name;
  EXPECT_FALSE(Platform::IsKeptFile(other + QStringLiteral("/zk.dat_second-copy 2019-03-05 14.07.30.bck.pdf")));
  EXPECT_TRUE(Platform::IsKeptFile(Multistorage::MultiStorage().GetIndexFile()));
  EXPECT_FALSE(Platform::IsKeptFile(Home->filePath(QStringLiteral("zestawienie.csv"))));
  EXPECT_FALSE(Platform::IsKeptFile(other + QStringLiteral("/zestawienie.csv")));
  QDir(other).removeRecursively();
}

// Every road that writes a file the user chose, tried against the company's
// data file, its settings file and an automatic backup: each refuses with
// the words that name the file as the program's own, and the file stays as
// it was.
TEST_F(ProgramWiringTest, NoRoadThatWritesAChosenFileReplacesAFileTheProgramKeeps)
{
  ASSERT_TRUE(SaveData());
  ASSERT_TRUE(SaveSettings(true));
  const QString backup = Multistorage::AutobackupNames(AutobackupFolderPath(), Now(), true)(1);
  ASSERT_TRUE(QDir().mkpath(AutobackupFolderPath()));
  {
    QFile file(backup);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("an automatic backup");
  }
  const QStringList printout = {QStringLiteral("<document><head><title>Zestawienie</title></head>"),
                                 QStringLiteral("<body><p>Strona</p></body></document>")};
  TestSupport::TScriptedFileDialogs dialogs;
  // What a road's window does with a writer's refusal.
  const auto told = [](const std::function<void()>& write) {
    try {
      write();
      ADD_FAILURE() << "written";
    } catch (const EKeptFileError& error) {
      ErrorMsg(OutputNotWrittenText(error));
    }
  };
  const struct {
    const char* Name;
    std::function<void(const QString& target)> Run;
  } roads[] = {
      // The JPK files, the JPK report's text, CSV files, the backups' buttons.
      {"TheSaveChooserOfEveryFile",
       [&](const QString& target) {
         TSaveDialog dialog;
         dialog.Options = TOpenDialog::ofOverwritePrompt;
         dialogs.Answers = {TFileDialogAnswer{{target}, 1}};
         EXPECT_FALSE(dialog.Execute());
       }},
      // Księga, Rejestry VAT and every other "PDF…".
      {"PdfOfAPrintout",
       [&](const QString& target) {
         TPDFParams params;
         DocumentPrinting().InitPDFParamsFromPrinter(params);
         params.AskForPath = true;
         dialogs.Answers = {TFileDialogAnswer{{target}, 1}};
         EXPECT_FALSE(DocumentPrinting().SavePdfTelling(printout, QString(), params, false));
       }},
      // A list's PDF and the book's save-as windows write to their path.
      {"PdfToThePathOfASaveWindow",
       [&](const QString& target) {
         TPDFParams params;
         DocumentPrinting().InitPDFParamsFromPrinter(params);
         EXPECT_FALSE(DocumentPrinting().SavePdfTelling(printout, target, params, false));
       }},
      {"ThePathOfASaveWindow", [](const QString& target) { EXPECT_FALSE(ConfirmSaveTarget(target)); }},
      {"PrintToTheFileOfThePrinterSetUp",
       [&](const QString& target) {
         auto printer = std::make_unique<TFakePrinterService>();
         printer->OutputFile = target;
         std::unique_ptr<TPrinterService> previous = SetPrinterService(std::move(printer));
         EXPECT_FALSE(DocumentPrinting().PrintDocument(printout, false, 0, 0, nullptr));
         SetPrinterService(std::move(previous));
       }},
      {"TheJpkFilesWriter",
       [&](const QString& target) {
         TXsdLines lines;
         lines.AddLine("<JPK/>");
         told([&] { lines.SaveToFile(target); });
       }},
      {"TheBookMonthsCsvWriter",
       [&](const QString& target) {
         Zkdataspace::TBookMonth month;
         told([&] { SaveBookMonthCsv(target, month, TBookCsvOptions()); });
       }},
      {"ABackupToATypedTarget",
       [](const QString& target) {
         TBackupWnd& window = *BackupWnd();
         for (QRadioButton* kind : {window.RBDatabase, window.RBSettings}) {
           kind->click();
           window.EDestinationFile->setText(target);
           window.BBackup->click();
         }
       }},
  };
  const QString words = QStringLiteral("jest plikiem danych, ustawień lub kopii zapasowej programu i nie może zostać "
                                       "zastąpiony");
  // What a copy of the program beside the owner kept aside (for some work
  // the only copy) and the note of those told.
  QStringList targets{CurrentDataFilePath(), CurrentSettingsFilePath(), backup};
  const QString folder = QFileInfo(CurrentDataFilePath()).absolutePath() + u'/';
  for (const char* name : {"zk.dat_second-copy 2019-03-05 14.07.30.bck", "zk.ini_second-copy 2019-03-05 14.07.30.ini",
                           ".zk-kept-aside-told"}) {
    targets << folder + QLatin1String(name);
    QFile file(targets.back());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept aside");
  }
  for (const auto& road : roads) {
    for (const QString& target : targets) {
      SCOPED_TRACE(std::string(road.Name) + " " + QFileInfo(target).fileName().toStdString());
      QFile file(target);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray before = file.readAll();
      file.close();
      Boxes.Calls.clear();
      road.Run(target);
      ASSERT_FALSE(Boxes.Calls.empty());
      for (const TestSupport::TMessageBoxCall& call : Boxes.Calls)
        EXPECT_TRUE(call.Text.contains(words) && call.Text.contains(target)) << call.Text.toStdString();
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), before) << "untouched";
    }
  }
  for (const QString& target : targets.mid(2)) QFile::remove(target);
}

// The checks above fail on the faults they are there for: a misspelt
// command name and a hook no installer fills.
TEST_F(ProgramWiringTest, MisspeltCommandAndMissingInstallerAreFound)
{
  struct TMisspelt : THookSet {
    TMisspelt() : THookSet("Misspelt") {}
    THook<void(TZK630KRV19&)> ABoks{*this, "ABoks"};
  } misspelt;
  misspelt.ABoks = [](TZK630KRV19&) {};
  EXPECT_TRUE(CommandNameFaults(misspelt, *MainWindow).contains(QStringLiteral("no action named ABoks")));
  EXPECT_TRUE(CommandNameFaults(misspelt, *MainWindow).contains(QStringLiteral("no command for ABooks")));
  EXPECT_EQ(WiringFaults(HooksNotBuilt()), QStringList()) << "an installed hook is no fault";
  misspelt.ABoks = nullptr;
  EXPECT_EQ(WiringFaults(HooksNotBuilt()), QStringList{QStringLiteral("not installed: Misspelt.ABoks")});

  // An installer that is not called leaves its hooks open.
  const auto saved = LedgerHooks().PickCustomer.Function();
  LedgerHooks().PickCustomer = nullptr;
  EXPECT_EQ(WiringFaults(HooksNotBuilt()),
            (QStringList{QStringLiteral("not installed: Ledger.PickCustomer"),
                         QStringLiteral("not installed: Misspelt.ABoks")}));
  LedgerHooks().PickCustomer = saved;
}

// Every window the start builds, translated as the start translates it: no
// button shows without a caption.
TEST_F(ProgramWiringTest, EveryButtonOfEveryWindowHasACaption)
{
  int windows = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    const auto* form = qobject_cast<const TBaseForm*>(top);
    if (form == nullptr) continue;
    ++windows;
    WindowKit::ExpectCaptionedButtons(*form);
  }
  EXPECT_GT(windows, 60);
}

// A field's refusal names it as the window shows it: by its label, never by
// a name of the code (the field's or its label's object name).
TEST_F(ProgramWiringTest, EveryFieldARefusalNamesIsCalledByItsLabel)
{
  QStringList faults;
  int fields = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    const auto* form = qobject_cast<const TBaseForm*>(top);
    if (form == nullptr) continue;
    QStringList codeNames;
    for (const QObject* child : form->findChildren<QObject*>()) codeNames << child->objectName();
    const auto check = [&](const QWidget& field, const QString& name) {
      ++fields;
      if (name.isEmpty() || codeNames.contains(name))
        faults << form->objectName() + u'.' + field.objectName() + QStringLiteral(": \"") + name + u'"';
    };
    for (const TNumberEdit* edit : form->findChildren<TNumberEdit*>()) check(*edit, edit->FieldName());
    for (const TYearBox* box : form->findChildren<TYearBox*>()) check(*box, box->FieldName());
    for (const TTDateFrame* frame : form->findChildren<TTDateFrame*>())
      check(*frame, FieldLabelText(*frame, {frame->EDate}));
  }
  EXPECT_GT(fields, 50);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Each command of the main window that opens a window, in the simple view:
// the window opens (its picture is saved) and closes again with Cancel.
TEST_F(ProgramWiringTest, EveryWindowOfTheMainWindowOpensAndCloses)
{
  ASSERT_EQ(GetXDI().FMode, 0);
  // Not windows: closing the program, the help file, the view switches, the
  // calculator programs.
  const QStringList notWindows = {QStringLiteral("AExit"), QStringLiteral("AHelp"), QStringLiteral("ASimpleView"),
                                  QStringLiteral("AAdvancedView")};
  int opened = 0;
  for (QAction* action : MainWindow->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
    const QString name = action->objectName();
    if (!name.startsWith(u'A') || !action->isEnabled() || notWindows.contains(name)) continue;
    if (TZK630KRV19::IsOwnCommand(name) && name != QStringLiteral("ALicence")) continue;
    SCOPED_TRACE(name.toStdString());
    Runs.Calls.clear();
    QString shown;
    Runs.Actions = {[&shown, &name](TBaseForm& form) {
      shown = form.objectName();
      WindowKit::ExpectFitsSmallScreen(form);
      WindowKit::ExpectNoCutText(form);
      WindowKit::ExpectCaptionedButtons(form);
      // As the user reaching for a letter.
      QTest::keyClick(&form, Qt::Key_Alt);
      ExpectButtonMnemonics(form);
      WindowKit::ExpectOwnAltLetters(form);
      WindowKit::ExpectAltLettersWhereverTheFocus(form);
      WindowKit::SaveScreenshot(form, QStringLiteral("Program-") + name + u'-' + shown);
      form.reject();
    }};
    // Nothing was changed: no window asks before it closes.
    action->trigger();
    ASSERT_FALSE(Runs.Calls.empty()) << "no window opened";
    EXPECT_EQ(Runs.Calls.front().Window, shown);
    EXPECT_FALSE(Runs.Calls.front().LeftOpen) << "the window did not close";
    EXPECT_EQ(Runs.Calls.front().Result, mrCancel);
    EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls.front().Text.toStdString();
    Boxes.Calls.clear();
    ++opened;
  }
  EXPECT_EQ(opened, 25);
}

// The button that leaves the window without its work: Anuluj, else Zamknij.
QPushButton* LeavingButton(TBaseForm& form)
{
  for (const char* name : {"BCancel", "BClose"})
    for (QPushButton* button : form.findChildren<QPushButton*>(QLatin1String(name)))
      if (button->window() == &form && button->isVisible() && button->isEnabled()) return button;
  return nullptr;
}

// Shows the window and makes it the active one, as its caller's modal run
// does; the control the focus went to.
QWidget* ShowActive(TBaseForm& form)
{
  form.show();
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  return QApplication::focusWidget();
}

// Every window the program makes once and shows again opens as on its first
// showing: left by its Anuluj (or Zamknij), the focus on that button, it
// opens again with the focus where the first showing put it, so Return does
// not leave it at once.
TEST_F(ProgramWiringTest, EveryWindowShownAgainOpensWithTheFocusOfItsFirstShowing)
{
  QStringList faults;
  QStringList tried;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* form = qobject_cast<TBaseForm*>(top);
    if (form == nullptr || form == MainWindow || form->isVisible()) continue;
    QWidget* first = ShowActive(*form);
    QPushButton* leave = LeavingButton(*form);
    if (leave == nullptr || first == nullptr || first == leave) {
      form->hide();
      continue;
    }
    tried << form->objectName();
    leave->setFocus();
    leave->click();
    if (form->isVisible()) form->hide();
    QApplication::setActiveWindow(MainWindow);
    QWidget* again = ShowActive(*form);
    if (again != first)
      faults << form->objectName() + QStringLiteral(": ") + first->objectName() + QStringLiteral(" -> ") +
                    (again != nullptr ? again->objectName() : QStringLiteral("none"));
    form->hide();
    QApplication::setActiveWindow(MainWindow);
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
  for (const char* name : {"AnnualReportParamsWnd", "NewJpkPkpirWnd", "NewJpkVatWnd", "ZUSWnd", "BookPropertiesWnd"})
    EXPECT_TRUE(tried.contains(QLatin1String(name))) << name << " among " << tried.join(u' ').toStdString();
  EXPECT_GT(tried.size(), 40);
}

// ---- Modal windows and the windows they block ----------------------------

// A window a window manager offers to minimise: a window or a dialog with a
// title bar (not a tool window, a pop-up or a frameless one).
bool CanBeMinimised(const QWidget& window)
{
  const Qt::WindowType type = window.windowType();
  return (type == Qt::Window || type == Qt::Dialog) && !window.windowFlags().testFlag(Qt::FramelessWindowHint);
}

// Shows the window modally, as a modal run does before its loop, and makes
// it the active one.
void ShowModalOverActive(QWidget& window)
{
  window.setAttribute(Qt::WA_ShowModal, true);
  window.show();
  QApplication::setActiveWindow(&window);
}

void EndModal(QWidget& window)
{
  window.hide();
  window.setAttribute(Qt::WA_ShowModal, false);
}

void Minimise(std::initializer_list<QWidget*> windows)
{
  for (QWidget* window : windows) window->setWindowState(window->windowState() | Qt::WindowMinimized);
}

// Every modal window of the program that a window manager lets be minimised
// comes back when it was minimised on its own, with a window opened over it
// or under one: a mouse button pressed on the main window the window
// manager left on the screen brings both back, the last opened on top and
// active; so does the main window made active, and the main window brought
// back after the window manager minimised it with them.
TEST_F(ProgramWiringTest, EveryModalWindowMinimisedComesBackWhenTheWindowsItBlocksAreClicked)
{
  // The list windows are made by their commands.
  for (QAction* action : MainWindow->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
    const QString name = action->objectName();
    if (!name.startsWith(u'A') || !action->isEnabled() || TZK630KRV19::IsOwnCommand(name)) continue;
    action->trigger();
  }
  Boxes.Calls.clear();
  TBaseForm over;
  over.setWindowTitle(QStringLiteral("Okno nad oknem"));
  QStringList faults;
  QStringList tried;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* form = qobject_cast<TBaseForm*>(top);
    if (form == nullptr || form == MainWindow || form == &over || form->isVisible() || !CanBeMinimised(*form))
      continue;
    const QString name = form->objectName();
    tried << name;
    const auto expectShown = [&](const char* road) {
      if (over.isMinimized() || form->isMinimized() || MainWindow->isMinimized())
        faults << name + QStringLiteral(": not back after ") + QLatin1String(road);
    };
    QApplication::setActiveWindow(MainWindow);
    ShowModalOverActive(*form);
    ShowModalOverActive(over);
    Minimise({form});
    TestSupport::PressAMouseButtonOnTheProgram();
    expectShown("a press with the window under another minimised");
    Minimise({&over, form});
    TestSupport::PressAMouseButtonOnTheProgram();
    expectShown("a press with both minimised");
    if (QApplication::activeWindow() != &over) faults << name + QStringLiteral(": the last opened not active");
    Minimise({&over});
    QApplication::setActiveWindow(MainWindow);
    expectShown("the main window made active");
    Minimise({&over, form, MainWindow});
    MainWindow->setWindowState(MainWindow->windowState() & ~Qt::WindowMinimized);
    expectShown("the main window brought back");
    EndModal(over);
    EndModal(*form);
    QApplication::setActiveWindow(MainWindow);
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
  for (const char* name : {"BooksListWnd", "BookWnd", "BookItemWnd", "Vat7CreateWnd", "NewJpkVatWnd"})
    EXPECT_TRUE(tried.contains(QLatin1String(name))) << name << " among " << tried.join(u' ').toStdString();
  EXPECT_GT(tried.size(), 40);
  EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls.front().Text.toStdString();
}

// ---- Print commands, whatever order the installers run in ----------------

// The commands that print, preview, set up the printer or write a PDF, by
// their names in every window.
const QStringList PrintCommandNames = {
    QStringLiteral("APrint"),   QStringLiteral("APreview"), QStringLiteral("APrinter"), QStringLiteral("APdf"),
    QStringLiteral("BPrint"),   QStringLiteral("BPreview"), QStringLiteral("BPrinter"), QStringLiteral("BPdf"),
    QStringLiteral("BPDF")};

// The form's own print commands (not those of a window it holds) as
// "Form.Command", each with its enabled state.
QMap<QString, bool> PrintCommands(const QWidget& form)
{
  QMap<QString, bool> commands;
  for (const QAction* action : form.findChildren<QAction*>()) {
    if (!PrintCommandNames.contains(action->objectName())) continue;
    const QObject* owner = action->parent();
    while (owner != nullptr && !owner->isWidgetType()) owner = owner->parent();
    if (owner == nullptr || static_cast<const QWidget*>(owner)->window() != &form) continue;
    commands.insert(form.objectName() + u'.' + action->objectName(), action->isEnabled());
  }
  for (const QAbstractButton* button : form.findChildren<QAbstractButton*>())
    if (PrintCommandNames.contains(button->objectName()) && button->window() == &form)
      commands.insert(form.objectName() + u'.' + button->objectName(), button->isEnabled());
  return commands;
}

// The print commands that wait for what the window shows: the book window
// prints the month chosen in it, none before a book is loaded; the print
// options windows print the columns ticked in them, none before a list
// hands them its columns.
const QStringList CommandsOfShownData = {
    QStringLiteral("BookWnd.BPrint"),        QStringLiteral("BookWnd.BPreview"),
    QStringLiteral("BookWnd.BPdf"),          QStringLiteral("PrintReportWnd.BPrint"),
    QStringLiteral("PrintReportWnd.BPreview"), QStringLiteral("PrintVatRegisterWnd.BPrint"),
    QStringLiteral("PrintVatRegisterWnd.BPreview")};

// Many windows are built before the printing installer puts its service in
// place: each decides at its showing what it offers, so once the program is
// wired no print, preview, printer or PDF command is greyed.
TEST_F(ProgramWiringTest, PrintCommandsOfEveryBuiltWindowAreEnabledWhenShown)
{
  ASSERT_TRUE(DocumentPrinting().IsAvailable());
  QStringList greyed;
  QStringList windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* form = qobject_cast<TBaseForm*>(widget);
    if (form == nullptr || form == MainWindow || form->isVisible() || PrintCommands(*form).isEmpty()) continue;
    windows << form->objectName();
    form->show();
    const QMap<QString, bool> commands = PrintCommands(*form);
    for (auto it = commands.begin(); it != commands.end(); ++it)
      if (!it.value() && !CommandsOfShownData.contains(it.key())) greyed << it.key();
    form->hide();
  }
  EXPECT_TRUE(greyed.isEmpty()) << greyed.join(u' ').toStdString();
  // Among them the year-end lists and both receipt editors.
  for (const char* name : {"AnnualBookReportWnd", "StockTakingTablesListWnd", "InternalReceiptWnd",
                           "CostUpdateReceiptWnd"})
    EXPECT_TRUE(windows.contains(QLatin1String(name))) << name;
}

// A stored receipt opened in the program's own editor prints and previews
// its printout: the number, both dates, the amount and the title.
TEST_F(ProgramWiringTest, AStoredReceiptPrintsWithItsNumberDatesAmountAndTitle)
{
  TScopedFormatSettings polish{PolishSettings()};
  Zkdataspace::TInternalReceipt receipt;
  receipt.DocumentData->DocumentType = 1u;
  receipt.DocumentData->SeqNo = QStringLiteral("DW 7/2019");
  receipt.DocumentData->IssueDate = EncodeDate(2019, 3, 4);
  receipt.ReceiptData->TransactionDate = EncodeDate(2019, 3, 1);
  receipt.ReceiptData->Amount = Currency::FromRaw(6065900);
  receipt.ReceiptData->Title = QStringLiteral("Zakup złomu od osoby prywatnej");
  const std::uint32_t id = receipt.Insert(nullptr, nullptr);

  auto* kept = new TKeptPrintingService;
  std::unique_ptr<TDocumentPrinting> program = SetDocumentPrinting(std::unique_ptr<TDocumentPrinting>(kept));
  TInternalReceiptWnd& editor = *InternalReceiptWnd();
  Runs.Actions = {[](TBaseForm& form) {
    auto& shown = static_cast<TInternalReceiptWnd&>(form);
    for (QPushButton* button : {shown.BPrint, shown.BPreview, shown.BPrinter})
      EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    shown.BPreview->click();
    shown.BPrint->click();
    form.reject();
  }};
  editor.FObjectId = id;
  editor.FExternalObject = nullptr;
  editor.SetMode(1);
  RunModal(editor);
  const std::unique_ptr<TDocumentPrinting> keptBack = SetDocumentPrinting(std::move(program));

  ASSERT_EQ(kept->Printed.size(), 1);
  ASSERT_EQ(kept->Previewed.size(), 1);
  for (const QString& text : {kept->Printed.front(), kept->Previewed.front()}) {
    for (const char* expected : {"DW 7/2019", "04.03.2019", "01.03.2019", "606,59", "Zakup złomu od osoby prywatnej"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  }
}

}  // namespace
