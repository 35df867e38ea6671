// The main window: its texts, both views, its commands and the seam through
// which other windows join them, the close query and the company switch.
#include "tests/app/ShellFixture.h"

#include "app/AppSaving.h"
#include "app/MainCommands.h"
#include "app/StartUp.h"
#include "app/ZK630KRV19.h"
#include "foundation/Calculators.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/framework/xdi/XDI.h"
#include "storage/MultiStorage.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/gui/framework/CustomerWindows.h"
#include "tests/support/WindowKit.h"
#include "foundation/LicenceWnd.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace ShellTest {
namespace {

// Drives one real main window per test through its actions, tool buttons and keys, then reads back
// the window's state, the settings, the view mode and the message boxes asked for. Boxes answers
// and records the questions, and Runs does the same for windows run modally, so no test waits for
// a user. SetUp starts the program and brings the window to the simple view, mode 0; TearDown
// undoes the mode and the registered command. The mode, commands, calculator paths and company
// storage are global, so a test that changes others of these puts them back itself.
class MainWindowTest : public TShellFixture {
protected:
  void SetUp() override
  {
    Start();
    Window = std::make_unique<TZK630KRV19>();
    EXPECT_TRUE(VRT_UpdateMe(Window.get()));
    GetXDI().SetMode(0);
    Window->OnXDIChanged();
  }
  void TearDown() override
  {
    GetXDI().SetMode(0);
    Window.reset();
    // The handler a test registers may hold a reference to that test's local variable, so it must
    // not outlive the test.
    MainCommands().ABooks = nullptr;
  }
  // Looks the action up by object name among all descendants of the window and gives null for an
  // unknown name; callers use the result directly, so the name has to exist.
  QAction* Action(const char* name) const { return Window->findChild<QAction*>(QLatin1String(name)); }

  std::unique_ptr<TZK630KRV19> Window;
};

TEST_F(MainWindowTest, TranslatedSimpleViewFitsAndShowsEveryText)
{
  // The window has to be shown first: isVisible() on a child is true only while its parents are
  // shown too.
  WindowKit::ShowForTest(*Window);
  // Every key names a component, but for the window's own messages.
  const QList<QByteArray> messages = {"SimpleViewPrompt", "AdvancedViewPrompt", "Saving", "SwitchSaveFailed",
                                      "NotOpenedCaption", "LaterFormatCaption"};
  // A key that is neither a component nor in the list above fails here, so a new message text of
  // this window must be added to that list.
  for (const QByteArray& key : WindowTest::TBuiltinTexts::Keys("ZK630KRV19"))
    if (!messages.contains(key)) {
      EXPECT_NE(Window->findChild<QObject*>(QString::fromUtf8(key)), nullptr) << key.constData();
    }
  EXPECT_EQ(Window->windowTitle(), MyApp()->ProductName());
  EXPECT_EQ(Action("ABooks")->text(), QStringLiteral("Księga przychodów i rozchodów..."));
  EXPECT_EQ(Action("ANewCostIncreaseReceipt24d")->text(), QStringLiteral("Zwiększenia kosztów  (art. 24d)..."));
  EXPECT_EQ(Window->MMView->title(), QStringLiteral("Widok"));
  EXPECT_TRUE(Window->SimpleToolBar->isVisible());
  EXPECT_FALSE(Window->AdvancedToolBar->isVisible());
  EXPECT_FALSE(Window->MdiArea->isVisible());
  EXPECT_TRUE(Window->ASimpleView->isChecked());
  EXPECT_EQ(Window->minimumSize(), Window->maximumSize()) << "the simple view is not resizable";
  // The title bar names its buttons, so window managers offer no maximise.
  EXPECT_TRUE(Window->windowFlags().testFlag(Qt::CustomizeWindowHint));
  EXPECT_FALSE(Window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(Window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  for (QToolButton* button : Window->findChildren<QToolButton*>())
    EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
  WindowKit::ExpectNoCutText(*Window);
  WindowKit::ExpectFitsSmallScreen(*Window);
  WindowKit::SaveScreenshot(*Window, QStringLiteral("ZK630KRV19-simple"));
}

TEST_F(MainWindowTest, ViewSwitchAsksOnlyWhenItChangesSomething)
{
  WindowKit::ShowForTest(*Window);
  // The simple view is already in use, so choosing it again must not ask.
  Window->ASimpleView->trigger();
  EXPECT_TRUE(Boxes.Calls.empty());

  // Qt moves the check mark of a checkable action as it is triggered, so after a No the mark has
  // to be back on the simple view, with the mode still 0.
  Boxes.Answers = {IDNO};
  Window->AAdvancedView->trigger();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(GetXDI().FMode, 0);
  EXPECT_TRUE(Window->ASimpleView->isChecked());

  // A Yes must change the mode, the stored setting and the visible bars together.
  Boxes.Answers = {IDYES};
  Window->AAdvancedView->trigger();
  EXPECT_EQ(GetXDI().FMode, 1);
  EXPECT_EQ(Settings()->View(), 1);
  EXPECT_TRUE(Window->AdvancedToolBar->isVisible());
  EXPECT_TRUE(Window->MdiArea->isVisible());
  EXPECT_FALSE(Window->SimpleToolBar->isVisible());
  EXPECT_TRUE(Window->AAdvancedView->isChecked());
  WindowKit::SaveScreenshot(*Window, QStringLiteral("ZK630KRV19-advanced"));
  // Pictures without captions: every button says what it is in its tip.
  for (QToolButton* button : Window->AdvancedToolBar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    if (button->objectName().startsWith(QStringLiteral("TB"))) {
      EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
    }
  EXPECT_EQ(Window->findChild<QToolButton*>(QStringLiteral("TBCalcs2"))->toolTip(), QStringLiteral("Kalkulatory"));

  Boxes.Answers = {IDYES};
  Window->ASimpleView->trigger();
  EXPECT_EQ(Boxes.Calls.back().Text, QStringLiteral("Na pewno powrócić do interfejsu uproszczonego?"));
  EXPECT_EQ(GetXDI().FMode, 0);
  EXPECT_EQ(Settings()->View(), 0);
}

TEST_F(MainWindowTest, CommandsWithoutTheirWindowAreDisabledUntilRegistered)
{
  // The fixture's start registers no ledger windows, so these commands have no handler yet; the
  // window's own commands below need none.
  EXPECT_FALSE(Action("ABooks")->isEnabled());
  EXPECT_FALSE(Action("AVat7")->isEnabled());
  for (const char* own : {"AExit", "ALicence", "ASimpleView", "AAdvancedView"})
    EXPECT_TRUE(Action(own)->isEnabled()) << own;

  TZK630KRV19* ranWith = nullptr;
  MainCommands().ABooks = [&ranWith](TZK630KRV19& window) { ranWith = &window; };
  // Registering a handler does not by itself enable the action here; UpdateActions looks at the
  // commands again.
  Window->UpdateActions();
  ASSERT_TRUE(Action("ABooks")->isEnabled());
  // The click goes through the tool button, not the action, which shows that the button runs the
  // same command and hands over this window.
  Window->findChild<QToolButton*>(QStringLiteral("TBBooks"))->click();
  EXPECT_EQ(ranWith, Window.get());
}

// A calculator whose program is missing and help that is not shipped are
// disabled, their tip saying why, and come back once their files are there.
TEST_F(MainWindowTest, MissingCalculatorsAndHelpAreDisabledWithTheReason)
{
  // The folder is empty at first, so the calculator path and the help file both name files that do
  // not exist.
  QTemporaryDir folder;
  const QString mileage = folder.filePath(QStringLiteral("km"));
  SetCalcProgram(cvtMileage, mileage);
  SetProgramFolder(folder.path());
  Window->UpdateActions();
  EXPECT_FALSE(Action("AMileage")->isEnabled());
  EXPECT_EQ(Action("AMileage")->toolTip(),
            QStringLiteral("Kalkulator nie jest zainstalowany: nie znaleziono jego programu."));
  EXPECT_FALSE(Action("AHelp")->isEnabled());
  EXPECT_EQ(Action("AHelp")->toolTip(), QStringLiteral("Nie można odnaleźć pliku pomocy."));

  // Empty files with the owner's execute right are enough to enable both actions; nothing is run.
  for (const QString& name : {mileage, folder.filePath(MyApp()->HelpFile())}) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
  }
  Window->UpdateActions();
  EXPECT_TRUE(Action("AMileage")->isEnabled());
  EXPECT_EQ(Action("AMileage")->toolTip(), QStringLiteral("Kilometrówka"));
  EXPECT_TRUE(Action("AHelp")->isEnabled());
  // Both settings are global and point into the temporary folder, which is deleted when the test
  // ends.
  SetCalcProgram(cvtMileage, QString());
  SetProgramFolder(QStringLiteral(ZK_TALVERO_FOLDER));
}

TEST_F(MainWindowTest, F10OpensTheFirstMenu)
{
  WindowKit::ShowForTest(*Window);
  QMenuBar* menu = Window->findChild<QMenuBar*>(QStringLiteral("MainMenu"));
  ASSERT_NE(menu, nullptr);
  QApplication::setActiveWindow(Window.get());
  QTest::keyClick(Window.get(), Qt::Key_F10);
  ASSERT_NE(menu->activeAction(), nullptr);
  EXPECT_EQ(menu->activeAction(), menu->actions().first());
  // An open popup takes the keyboard, so Escape goes to it if there is one and otherwise to the
  // menu bar; the test does not end with the menu open.
  QTest::keyClick(QApplication::activePopupWidget() != nullptr ? QApplication::activePopupWidget() : menu,
                  Qt::Key_Escape);
}

// Tab walks the buttons of the view in use from left to right and starts
// again at the first; Shift+Tab walks them back.
TEST_F(MainWindowTest, TabWalksTheViewsButtonsInTheirOrder)
{
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    GetXDI().SetMode(mode);
    Window->OnXDIChanged();
    WindowKit::ShowForTest(*Window);
    // As with every window installed.
    for (QAction* action : Window->findChildren<QAction*>()) action->setEnabled(true);
    QApplication::setActiveWindow(Window.get());
    QToolBar* bar = mode == 0 ? Window->SimpleToolBar : Window->AdvancedToolBar;
    QList<QWidget*> buttons;
    for (QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
      if (button->isVisible() && button->isEnabled() && button->focusPolicy() & Qt::TabFocus) buttons << button;
    // findChildren follows the object tree, not the screen, so the expected order is taken from
    // the horizontal positions.
    std::sort(buttons.begin(), buttons.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    // Also keeps first() and last() below from being called on an empty list.
    ASSERT_GE(buttons.size(), 5);
    buttons.first()->setFocus(Qt::TabFocusReason);
    // The starting button is noted before any key, so n presses give n + 1 entries: three buttons
    // A, B, C would read A, B, C, A.
    QList<QWidget*> walked{QApplication::focusWidget()};
    for (qsizetype i = 0; i < buttons.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      walked << QApplication::focusWidget();
    }
    EXPECT_EQ(walked, buttons + QList<QWidget*>{buttons.first()});
    // The walk ended on the first button, so one step back has to wrap round to the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), buttons.last());
  }
}

TEST_F(MainWindowTest, LicenceOpensModallyOverTheMainWindow)
{
  // The command shows the window held in this global pointer, so the test makes it first, then
  // deletes it and clears the pointer.
  LicenceWnd = new TLicenceWnd();
  Window->ALicence->trigger();
  ASSERT_EQ(Runs.Calls.size(), 1u);
  EXPECT_EQ(Runs.Calls[0].Window, QStringLiteral("LicenceWnd"));
  delete LicenceWnd;
  LicenceWnd = nullptr;
}

TEST_F(MainWindowTest, EscapeDoesNotEndTheProgram)
{
  WindowKit::ShowForTest(*Window);
  QTest::keyClick(Window.get(), Qt::Key_Escape);
  EXPECT_TRUE(Window->isVisible());
  // Together with the visible window this shows that Escape asked nothing, rather than starting a
  // close that was then refused.
  EXPECT_TRUE(Boxes.Calls.empty());
}

TEST_F(MainWindowTest, RefusedCloseKeepsTheWindowAndItsStatusText)
{
  WindowKit::ShowForTest(*Window);
  Window->StatusBar->showMessage(QStringLiteral(" gotowe"));
  // A folder made at the data file's own path makes every write of that file fail.
  QDir().mkpath(DataFile());
  // No to the question about the failed save means the program is not to end, so close() returns
  // false.
  Boxes.Answers = {IDNO};
  EXPECT_FALSE(Window->close());
  EXPECT_TRUE(Window->isVisible());
  EXPECT_EQ(Window->StatusBar->currentMessage(), QStringLiteral(" gotowe"));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Nie można zapisać pliku danych")));
}

// After a switch no list window of the old company survives, in either view.
class CompanySwitchTest : public MainWindowTest, public testing::WithParamInterface<int> {};

TEST_P(CompanySwitchTest, ClosesEveryManagedWindowAndWarnsOfFailedSaves)
{
  GetXDI().SetMode(GetParam());
  TObjectListBaseWnd* list = nullptr;
  // If the list is run modally, this closes it at once so that ShowForm returns.
  Runs.Actions = {[](TBaseForm& form) { form.close(); }};
  GetXDI().ShowForm(FormClassOf<FrameworkTest::TTestCustomersListWnd>(), &list, 0);
  // The list must still exist at this point in both views, or the switch would have nothing to
  // destroy.
  ASSERT_NE(list, nullptr);
  // The QPointer turns null only when the object itself is destroyed, while list is the caller's
  // variable given to ShowForm; both are checked after the switch.
  QPointer<TObjectListBaseWnd> kept = list;

  // The backup goes to a folder of its own, so it can succeed although the data file cannot be
  // written.
  Settings()->SetDoAutobackup(true);
  QDir().mkpath(DataFile());  // the data file cannot be written
  Window->BeforeCompanySwitch();
  EXPECT_TRUE(kept.isNull()) << "the old company's window is gone";
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(GetXDI().FormCount(), 0);
  ASSERT_EQ(Boxes.Calls.size(), 1u) << "one warning, and the switch goes on";
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_ICONMASK, MB_ICONWARNING);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Przed przełączeniem firmy")));
  EXPECT_EQ(QDir(Root() + QStringLiteral("Autobackup")).entryList(QDir::Files).size(), 1)
      << "the backup before the switch was written";

  Window->ReloadCompany();
  EXPECT_TRUE(Window->isEnabled());
}

// Runs the switch test once per view and names the runs by mode: 0 is SimpleView, 1 is
// AdvancedView.
INSTANTIATE_TEST_SUITE_P(Shell, CompanySwitchTest, testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "SimpleView" : "AdvancedView"; });

TEST_F(MainWindowTest, CaptionNamesTheSelectedCompanyOnlyInMultiCompanyMode)
{
  Multistorage::TMultiStorage& storage = Multistorage::MultiStorage();
  Multistorage::TMultiStorageItem* item = storage.AddItem();
  item->SetDescription(QStringLiteral("Firma Nowak"));
  ASSERT_TRUE(storage.SelectItem(item));
  // A company is selected already, but the mode is still single, so the caption must stay the bare
  // product name.
  Window->UpdateCaption();
  EXPECT_EQ(Window->windowTitle(), MyApp()->ProductName()) << "single-company mode";
  storage.SetMode(Multistorage::TMultiStorage::ModeMultiple);
  Window->CompanyListChanged();
  EXPECT_EQ(Window->windowTitle(), MyApp()->ProductName() + QStringLiteral(" [Firma Nowak]"));
  // The storage outlives the test, so single mode is set again and the index read anew.
  storage.SetSingleMode();
  storage.LoadIndex();
}

TEST_F(MainWindowTest, RestoredSettingsKeepTheViewInUse)
{
  // The order matters: the advanced view is in use before the restore begins, the settings then
  // change to 0 in between, and the closing call has to bring back 1.
  GetXDI().SetMode(1);
  Window->BeforeSettingsRestore();
  Settings()->SetView(0);  // what the restored file held
  Window->AfterSettingsRestore();
  EXPECT_EQ(Settings()->View(), 1);
  // The view in use must also reach the settings file, not only the settings in memory.
  EXPECT_TRUE(ReadFile(Root() + QStringLiteral("zk.ini")).contains("View=1"));
}

}  // namespace
}  // namespace ShellTest
