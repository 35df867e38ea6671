// The multi-company mode through the main window's companies command: the
// controller on the real multi-company storage with the company switch, and
// the windows it shows.
#include "tests/app/ShellFixture.h"

#include "app/ShellHooks.h"
#include "app/AppSaving.h"
#include "app/HeldRecords.h"
#include "app/CompaniesCommand.h"
#include "app/CompaniesFrame.h"
#include "app/CompaniesWithoutInfo.h"
#include "app/MainCommands.h"
#include "app/MultiCompanyGUI.h"
#include "app/MultiCompanyWnds.h"
#include "app/ZK630KRV19.h"
#include "storage/CompanyFilePair.h"
#include "storage/MultiStorage.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "ledger/ZkDataObjectFactory.h"
#include "foundation/MySettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <utility>

namespace ShellTest {
namespace {

using Multistorage::TMultiStorage;
using Multistorage::TMultiStorageItem;

// Presses a button found by its object name, just as a person's click would. The form must hold
// such a button, because the pointer found is used at once. On a greyed button Qt's click does
// nothing, so a script that presses too early shows up only later, as a window or question that
// never came.
void Click(TBaseForm& form, const char* button)
{
  form.findChild<QPushButton*>(QLatin1String(button))->click();
}

// Replaces the whole text of the named edit rather than adding to it. Qt sends textChanged for
// this but not textEdited, so what a window does on typing must hang on textChanged for these
// tests to reach it.
void Type(TBaseForm& form, const char* edit, const QString& text)
{
  form.findChild<QLineEdit*>(QLatin1String(edit))->setText(text);
}

// Each test first fills Runs.Actions with what to do in the windows, in the order they are shown,
// and Boxes.Answers with the replies to the message boxes, then triggers the companies command.
// The command runs through all of that before it returns, so the checks after it see the final
// state. Boxes.Calls collects across runs, which is why a test with several stages clears it
// between them.
class MultiCompanyTest : public TShellFixture {
protected:
  // Besides the framework, the tests that go through a table of rows call this themselves, after
  // TearDown and after wiping the data folder, so that each row begins from a fresh start.
  void SetUp() override
  {
    Start();
    Window = std::make_unique<TZK630KRV19>();
    InstallCompaniesCommand(*Window);
    // The element type is written out because the windows are of different classes; from a bare
    // braced list of mixed pointer types the loop could not deduce one.
    for (QWidget* window : std::initializer_list<QWidget*>{
             Window.get(), SingleCompanyWnd, SingleToMultipleCompaniesWnd, NewCompanyParamsWnd, NewCompanyWnd,
             EditCompanyWnd, MultipleCompaniesWnd, MultipleToSingleCompanyWnd})
      EXPECT_TRUE(VRT_UpdateMe(window));
  }
  // Also called by hand between table rows, so it has to leave things such that SetUp can run
  // again within the same test.
  void TearDown() override
  {
    Window.reset();
    // The command record outlives the window, while the action RunCompanies finds is a child of
    // the window and went with it. An entry still pointing there would dangle.
    MainCommands().ACompanies = nullptr;
    // The storage is reached through one shared accessor, so a mode left at multiple would carry
    // over into the next test. Several tests begin in single mode without setting it themselves.
    Storage().SetSingleMode();
  }
  static TMultiStorage& Storage() { return Multistorage::MultiStorage(); }

  // A company with its "info" file; its folder holds no data yet.
  static TMultiStorageItem* AddCompany(const QString& name)
  {
    // The storage keeps the item and the caller only borrows the pointer. Folder names follow the
    // order of adding: the second company gets 002 and the third 003, which some tests rely on by
    // name.
    TMultiStorageItem* item = Storage().AddItem();
    item->SetDescription(name);
    // The description counts as stored only once the "info" file is in the folder. Tests that need
    // a folder with a lost description delete this file afterwards.
    EXPECT_TRUE(item->WriteInfo());
    return item;
  }
  // Multiple mode with the given companies, the first one open.
  void StartMultiple(const QStringList& names)
  {
    // Companies added earlier stay in the list and come before these. After AddCompany("Beta") and
    // StartMultiple({"Alfa"}) the items are Beta and Alfa, and Beta is the one opened. An empty
    // list of names just opens a company that is there already, so at least one must exist by
    // then.
    for (const QString& name : names) AddCompany(name);
    Storage().SetMode(TMultiStorage::ModeMultiple);
    Storage().SelectItem(Storage().ItemAt(0));
    // Reloading comes last because it loads the data of whichever company is selected at that
    // moment. The index is not saved here on purpose of any later start: a test that calls Start
    // again and wants the same company selected saves the index first.
    Window->ReloadCompany();
  }
  // The trigger is synchronous: the windows are run by the scripted actions and the boxes answered
  // before this returns, so Runs.Actions and Boxes.Answers must be filled beforehand.
  void RunCompanies() { Window->findChild<QAction*>(QStringLiteral("ACompanies"))->trigger(); }
  // Two companies, the index selecting the first, whose folder then carries
  // the deletion mark (`deleted`) or is gone; the starts after.
  void CompanyOpenLastNotOpened(bool deleted)
  {
    StartMultiple({QStringLiteral("Biuro"), QStringLiteral("Beta")});
    // The names and the folder are copied out as strings before the restart, so the checks after
    // it need no item pointer from the list as it was.
    const QString name = Storage().ItemAt(0)->GetName();
    const QString folder = Storage().ItemAt(0)->GetFolder();
    const QString other = Storage().ItemAt(1)->GetName();
    // The start learns from the saved index which company was open last. Without this write it
    // would have no first company to miss. A failed ASSERT leaves only this helper, not the test
    // that called it.
    ASSERT_TRUE(Storage().SaveIndex(true));
    if (deleted) {
      // An empty file named "deleted" is the whole mark. The "info" file goes as well, so the
      // folder looks like that of a company removed from the list on purpose.
      QFile mark(folder + QStringLiteral("/deleted"));
      ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
      mark.close();
      ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/info")));
    } else {
      ASSERT_TRUE(QDir(folder).removeRecursively());
    }
    Boxes.Calls.clear();
    Start();
    // The count is asserted before the first call is read, so a start that said nothing ends the
    // check here with the texts printed instead of reading past the end.
    ASSERT_EQ(Boxes.Calls.size(), 1u) << Texts().join(u'\n').toStdString();
    const QString told = Boxes.Calls[0].Text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("Firmy otwartej ostatnio (folder ") + name + u')')) << told.toStdString();
    // Compared with the flag rather than just expected, so that it checks both ways: the deletion
    // is mentioned for a marked folder and not mentioned for one that is gone from the disk.
    EXPECT_EQ(told.contains(QStringLiteral("usunięta poleceniem Usuń")), deleted) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("„Beta” (folder ") + other + u')')) << told.toStdString();
    ASSERT_NE(Storage().GetSelectedItem(), nullptr);
    EXPECT_EQ(Storage().GetSelectedItem()->GetName(), other);
    // The first start chose the other company and recorded it, so a second start must find nothing
    // to tell. A message repeated at each start would be caught here.
    Boxes.Calls.clear();
    Start();
    EXPECT_TRUE(Boxes.Calls.empty()) << Texts().join(u'\n').toStdString();
  }
  // The box texts in the order shown. Comparing the whole list with an expected one checks the
  // wording, the order and that no further box appeared, all at once.
  QStringList Texts() const
  {
    QStringList texts;
    for (const TestSupport::TMessageBoxCall& call : Boxes.Calls) texts << call.Text;
    return texts;
  }
  // Looks the text up in the same translations the windows use, so a reworded message does not
  // break a test that only cares which message was shown.
  static QString Text(const char* section, const char* key) { return VRT_LngStrW(section, key); }

  // Owned by the fixture and made anew by SetUp. TearDown lets go of it before the shared command
  // entry and the storage mode are put back.
  std::unique_ptr<TZK630KRV19> Window;
};

TEST_F(MultiCompanyTest, SwitchToSeveralCompaniesTakesTheSingleCompanyAlong)
{
  // There is no SaveData between this and the switch, unlike in the tests that prepare files on
  // the disk. The count of one customer at the end therefore shows that the switch itself carried
  // over what was in memory.
  AddCustomer(QStringLiteral("Kowalski"));
  ASSERT_TRUE(Window->ACompanies->isEnabled());
  Runs.Actions = {
      [](TBaseForm& form) { Click(form, "BSwitch"); },
      [](TBaseForm& form) {
        EXPECT_TRUE(form.findChild<QRadioButton*>(QStringLiteral("RBCreateWithImport"))->isChecked());
        // Switching without creating anything needs a company to switch to. With an empty list
        // only the two creating choices make sense, and the one that imports is preselected.
        EXPECT_FALSE(form.findChild<QRadioButton*>(QStringLiteral("RBSwitchOnly"))->isEnabled()) << "no company yet";
        Click(form, "BNext");
      },
      [](TBaseForm& form) {
        EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("BOK"))->isEnabled());
        // The spaces around the name are deliberate. The description is later expected without
        // them, and the caption shows the trimmed name too.
        Type(form, "EName", QStringLiteral("  Firma Nowak  "));
        Click(form, "BOK");
      }};
  // The single answer is for the question whether to create the company with the import. Nothing
  // else may be asked on this road, which the comparison of all texts below confirms.
  Boxes.Answers = {IDYES};
  RunCompanies();

  ASSERT_EQ(Storage().GetMode(), TMultiStorage::ModeMultiple);
  TMultiStorageItem* item = Storage().GetSelectedItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetDescription(), QStringLiteral("Firma Nowak"));
  EXPECT_TRUE(QFileInfo::exists(item->GetFolder() + QStringLiteral("/zk.dat")));
  EXPECT_EQ(CustomerCount(), 1) << "the new company was loaded with the single company's data";
  EXPECT_TRUE(Window->windowTitle().endsWith(QStringLiteral("[Firma Nowak]")));
  EXPECT_EQ(Texts(), QStringList{Text("MULTICOMPANYGUI", "StmCreateWithImportPrompt")});
  // The switch moves the companies' data: Enter keeps them where they are.
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
  // The next start finds the mode and the company.
  Storage().LoadIndex();
  // LoadIndex read the state again from the disk, so these checks prove that the switch wrote the
  // index on its own. The test never saves it.
  EXPECT_EQ(Storage().GetMode(), TMultiStorage::ModeMultiple);
  ASSERT_NE(Storage().GetSelectedItem(), nullptr);
  EXPECT_EQ(Storage().GetSelectedItem()->GetDescription(), QStringLiteral("Firma Nowak"));
}

TEST_F(MultiCompanyTest, NewCompanyNamesClashIgnoringLetterCase)
{
  // Added while the mode is still single: companies may lie in the storage without being in use,
  // and their names count in the clash check all the same.
  AddCompany(QStringLiteral("Firma Nowak"));
  Runs.Actions = {
      [](TBaseForm& form) { Click(form, "BSwitch"); },
      [](TBaseForm& form) {
        form.findChild<QRadioButton*>(QStringLiteral("RBCreateEmpty"))->setChecked(true);
        Click(form, "BNext");
      },
      [](TBaseForm& form) {
        Type(form, "EName", QStringLiteral("FIRMA nowak"));
        Click(form, "BOK");
      },
      [](TBaseForm& form) {
        // On the road from a single company a refused name brings the window back empty. Further
        // down, from the companies window, the same refusal keeps the typed text. The two roads
        // differ, and both behaviours are held here.
        EXPECT_TRUE(form.findChild<QLineEdit*>(QStringLiteral("EName"))->text().isEmpty()) << "asked afresh";
        form.reject();
      }};
  RunCompanies();
  EXPECT_EQ(Texts(), QStringList{Text("MULTICOMPANYGUI", "ErrorCompanyAlreadyExists")});
  // Giving up after the refusal must leave nothing behind: neither the mode changed nor a second
  // company created.
  EXPECT_EQ(Storage().GetMode(), TMultiStorage::ModeSingle);
  EXPECT_EQ(Storage().ItemCount(), 1);

  // In the companies window the form comes back with what was typed.
  Boxes.Calls.clear();
  // No names are given, so the company added at the top is the one opened and the list still has
  // one entry.
  StartMultiple({});
  Runs.Actions = {
      [](TBaseForm& form) { Click(form, "BNew"); },
      [](TBaseForm& form) {
        Type(form, "EName", QStringLiteral("firma NOWAK"));
        Click(form, "BOK");
      },
      [](TBaseForm& form) {
        EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("EName"))->text(), QStringLiteral("firma NOWAK"));
        Type(form, "EName", QStringLiteral("Firma Kowalski"));
        Click(form, "BOK");
      },
      [](TBaseForm& form) { form.close(); }};
  RunCompanies();
  // The texts come from the section of the companies window this time, not from that of the
  // controller, although the refusal is for the same reason.
  EXPECT_EQ(Texts(), (QStringList{Text("MULTIPLECOMPANIESWND", "ErrorCompanyAlreadyExists"),
                                  Text("MULTIPLECOMPANIESWND", "CompanySuccessfullyCreated")}));
  ASSERT_EQ(Storage().ItemCount(), 2);
  EXPECT_EQ(Storage().ItemAt(1)->GetDescription(), QStringLiteral("Firma Kowalski"));
  // The new company stands second in the list while the first stays selected. Opening it is a
  // separate step with its own question.
  EXPECT_EQ(Storage().GetSelectedItem(), Storage().ItemAt(0)) << "creating opens nothing";
}

TEST_F(MultiCompanyTest, OpeningAnotherCompanyLoadsItsData)
{
  StartMultiple({QStringLiteral("Alfa"), QStringLiteral("Beta")});
  // Goes into the open company, the first one, whose folder so far has only its "info" file. The
  // data file found there at the end can then only come from the save made on leaving.
  AddCustomer(QStringLiteral("Klient Alfy"));
  Runs.Actions = {[](TBaseForm& form) {
    auto& window = static_cast<TMultipleCompaniesWnd&>(form);
    EXPECT_EQ(window.GetSelectedItem(), Storage().ItemAt(0)) << "the open company is selected";
    // The refusal leaves the window open, so the same action can go on and choose another entry.
    // Both clicks happen within one run of the window.
    Click(form, "BOpen");  // the open one
    window.CompaniesFrame->CBCompanies->setCurrentIndex(1);
    Click(form, "BOpen");
  }};
  // In the order of the clicks: IDOK closes the refusal for the company already open, IDYES
  // confirms opening the other one.
  Boxes.Answers = {IDOK, IDYES};
  RunCompanies();
  EXPECT_EQ(Texts(), (QStringList{Text("MULTIPLECOMPANIESWND", "ErrorOpeningActiveCompany"),
                                  Text("MULTIPLECOMPANIESWND", "OpenCompanyPrompt")}));
  EXPECT_EQ(Storage().GetSelectedItem()->GetDescription(), QStringLiteral("Beta"));
  // Beta has no data file, so it opens empty. One customer here would mean that the first
  // company's records stayed in memory under the second company's name.
  EXPECT_EQ(CustomerCount(), 0);
  EXPECT_TRUE(QFileInfo::exists(Storage().ItemAt(0)->GetFolder() + QStringLiteral("/zk.dat")))
      << "the company left was saved";
  EXPECT_TRUE(Window->windowTitle().endsWith(QStringLiteral("[Beta]")));
}

TEST_F(MultiCompanyTest, AnOpenOnlineBackupSessionIsEndedBeforeASwitch)
{
  StartMultiple({QStringLiteral("Alfa"), QStringLiteral("Beta")});
  bool connected = true;
  int disconnects = 0;
  // The hooks stand in for the online backup and work on local variables. They capture by
  // reference, so they must be taken out before the test ends.
  ShellHooks().OnlineBackupConnected = [&connected] { return connected; };
  ShellHooks().DisconnectOnlineBackup = [&] {
    ++disconnects;
    // Ending the session makes the first hook report false from now on. The third stage depends on
    // it, as it expects no question about the backup.
    connected = false;
  };
  // Kept as one action because the first two stages take the same step and differ only in the
  // reply to the second question.
  const auto openBeta = [](TBaseForm& form) {
    static_cast<TMultipleCompaniesWnd&>(form).CompaniesFrame->CBCompanies->setCurrentIndex(1);
    Click(form, "BOpen");
  };
  // No keeps the session and the company.
  Runs.Actions = {openBeta};
  // The first reply agrees to open the other company, the second refuses to end the session. The
  // refusal has to stop the whole switch, not only the disconnecting.
  Boxes.Answers = {IDYES, IDNO};
  RunCompanies();
  EXPECT_EQ(Texts().last(), Text("MULTICOMPANYGUI", "CompanySwitchBackupDisconnectPrompt"));
  EXPECT_EQ(disconnects, 0);
  EXPECT_EQ(Storage().GetSelectedItem()->GetDescription(), QStringLiteral("Alfa"));
  // Yes ends it, then the switch goes on.
  Boxes.Calls.clear();
  Runs.Actions = {openBeta};
  Boxes.Answers = {IDYES, IDYES};
  RunCompanies();
  EXPECT_EQ(disconnects, 1);
  EXPECT_EQ(Storage().GetSelectedItem()->GetDescription(), QStringLiteral("Beta"));
  // Without a session nothing is asked.
  Boxes.Calls.clear();
  Runs.Actions = {[](TBaseForm& form) {
    static_cast<TMultipleCompaniesWnd&>(form).CompaniesFrame->CBCompanies->setCurrentIndex(0);
    Click(form, "BOpen");
  }};
  Boxes.Answers = {IDYES};
  RunCompanies();
  EXPECT_EQ(Texts(), QStringList{Text("MULTIPLECOMPANIESWND", "OpenCompanyPrompt")});
  EXPECT_EQ(Storage().GetSelectedItem()->GetDescription(), QStringLiteral("Alfa"));
  // The hook record is shared by the whole program. Left in place, the lambdas would be called
  // after the variables they refer to are gone.
  ShellHooks().OnlineBackupConnected = nullptr;
  ShellHooks().DisconnectOnlineBackup = nullptr;
}

TEST_F(MultiCompanyTest, FailedReloadPutsTheOpenCompanyBack)
{
  StartMultiple({QStringLiteral("Alfa"), QStringLiteral("Beta")});
  TMultiStorageItem* alfa = Storage().ItemAt(0);
  TMultiCompanyGUI& controller = MultiCompanyGUI();
  // The handlers are kept and put back after the run, because the controller is shared and other
  // tests need the real reload. The replacements also refer to local variables here.
  const TMultiCompanyGUI::TFailedEvent reload = controller.OnCompanySwitched;
  TMultiStorageItem* toldBack = nullptr;
  TMultiStorageItem* tried = nullptr;
  controller.OnCompanySwitched = [&](TObject*, bool& failed) {
    // Noted at the moment of the event: the storage already has the new company selected when the
    // reload is asked for. The controller must therefore undo the selection on failure, and not
    // merely refrain from making it.
    tried = Storage().GetSelectedItem();
    failed = true;
  };
  const TMultiCompanyGUI::TCompanyEvent switchFailed = controller.OnCompanySwitchFailed;
  controller.OnCompanySwitchFailed = [&](TObject*, TMultiStorageItem* item) { toldBack = item; };
  Runs.Actions = {[](TBaseForm& form) {
    static_cast<TMultipleCompaniesWnd&>(form).CompaniesFrame->CBCompanies->setCurrentIndex(1);
    Click(form, "BOpen");
  }};
  Boxes.Answers = {IDYES};
  RunCompanies();
  controller.OnCompanySwitched = reload;
  controller.OnCompanySwitchFailed = switchFailed;
  EXPECT_EQ(tried, Storage().ItemAt(1));
  EXPECT_EQ(Storage().GetSelectedItem(), alfa);
  // The failure event carries the company that is open again, not the one that failed, so a
  // listener can refresh what it shows from it.
  EXPECT_EQ(toldBack, alfa);
  Storage().LoadIndex();
  // The pointer checks come before LoadIndex, and from here on the test goes by name. The
  // selection may be null if no index was written, which the empty string covers. 002 is the
  // folder of the second company, the one that failed.
  EXPECT_NE(Storage().GetSelectedItem() != nullptr ? Storage().GetSelectedItem()->GetName() : QString(),
            QStringLiteral("002"))
      << "the index never named the company that failed";
}

TEST_F(MultiCompanyTest, FailedReloadAfterAModeSwitchPutsSingleModeBack)
{
  // With one company in the storage the choice to switch only can be taken, so this road shows no
  // window for a new company.
  AddCompany(QStringLiteral("Alfa"));
  TMultiCompanyGUI& controller = MultiCompanyGUI();
  const TMultiCompanyGUI::TFailedEvent reload = controller.OnModeSwitched;
  const TMultiCompanyGUI::TNotifyEvent modeFailed = controller.OnModeSwitchFailed;
  int told = 0;
  // The reload reports failure without loading anything. That is enough for the controller, which
  // goes by the flag alone.
  controller.OnModeSwitched = [](TObject*, bool& failed) { failed = true; };
  controller.OnModeSwitchFailed = [&](TObject*) { ++told; };
  Runs.Actions = {[](TBaseForm& form) { Click(form, "BSwitch"); },
                  [](TBaseForm& form) {
                    form.findChild<QRadioButton*>(QStringLiteral("RBSwitchOnly"))->setChecked(true);
                    Click(form, "BNext");
                  }};
  Boxes.Answers = {IDYES};
  RunCompanies();
  controller.OnModeSwitched = reload;
  controller.OnModeSwitchFailed = modeFailed;
  EXPECT_EQ(Texts(), QStringList{Text("MULTICOMPANYGUI", "StmSwitchOnlyPrompt")});
  // The switch moves the companies' data: Enter keeps them where they are.
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
  EXPECT_EQ(Storage().GetMode(), TMultiStorage::ModeSingle);
  // Exactly once: a listener that undoes something on this event must not do it twice for one
  // failed switch.
  EXPECT_EQ(told, 1);
  // The index is recorded only after a successful reload. Written earlier, it would make the next
  // start open the multiple mode that this run had given up.
  EXPECT_FALSE(QFileInfo::exists(Storage().GetIndexFile())) << "nothing recorded";
}

TEST_F(MultiCompanyTest, FailedIndexWriteOnlyWarns)
{
  // A plain file at this path would make the creation of a folder there fail, so it is removed
  // first.
  QFile::remove(Storage().GetIndexFile());
  // A folder standing at the index file's path makes each attempt to write the file fail, whatever
  // rights the user running the tests has.
  ASSERT_TRUE(QDir().mkpath(Storage().GetIndexFile()));  // cannot be written
  Runs.Actions = {[](TBaseForm& form) { Click(form, "BSwitch"); },
                  [](TBaseForm& form) {
                    form.findChild<QRadioButton*>(QStringLiteral("RBCreateEmpty"))->setChecked(true);
                    Click(form, "BNext");
                  },
                  [](TBaseForm& form) {
                    Type(form, "EName", QStringLiteral("Firma"));
                    Click(form, "BOK");
                  }};
  Boxes.Answers = {IDYES};
  RunCompanies();
  // The failure to record is no reason to undo the switch: the data are already loaded and usable.
  // Only the next start would not know of it, hence a warning and not an error.
  EXPECT_EQ(Storage().GetMode(), TMultiStorage::ModeMultiple) << "the switch holds for this run";
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[1].Text, Text("MULTICOMPANYGUI", "WarnErrorSavingMultiModeInfo"));
  EXPECT_EQ(Boxes.Calls[1].Flags & MB_ICONMASK, MB_ICONWARNING);
}

// Deleting: never the open company, never the last one; a deleted company's
// data stay in its folder; closing the window by its title bar still tells
// the main window.
TEST_F(MultiCompanyTest, DeleteRules)
{
  StartMultiple({QStringLiteral("Alfa"), QStringLiteral("Beta")});
  AddCustomer(QStringLiteral("Klient"));
  // The store must be on the disk first, because the next step copies the file as it lies there.
  // Beta then has a data file whose survival can be checked after the deletion.
  ASSERT_TRUE(SaveData());
  ASSERT_TRUE(QFile::copy(Storage().ItemAt(0)->GetFolder() + QStringLiteral("/zk.dat"),
                          Storage().ItemAt(1)->GetFolder() + QStringLiteral("/zk.dat")));
  // Taken now, since after the deletion there is no second item to ask for its folder.
  const QString betaFolder = Storage().ItemAt(1)->GetFolder();
  bool listChanged = false;
  TMultiCompanyGUI& controller = MultiCompanyGUI();
  const TMultiCompanyGUI::TNotifyEvent changed = controller.OnCompanyListChanged;
  // Wraps the handler in place instead of replacing it, so the main window still gets its notice
  // and the test only listens in.
  controller.OnCompanyListChanged = [&](TObject* sender) {
    listChanged = true;
    changed(sender);
  };
  Runs.Actions = {[](TBaseForm& form) {
    auto& window = static_cast<TMultipleCompaniesWnd&>(form);
    Click(form, "BDelete");  // the open company
    window.CompaniesFrame->CBCompanies->setCurrentIndex(1);
    Click(form, "BDelete");  // declined
    // Pressed twice for the second company: the first question is answered with IDNO and must
    // leave the entry, the second with IDYES and must remove it.
    Click(form, "BDelete");
    EXPECT_EQ(window.CompaniesFrame->CBCompanies->count(), 1);
    EXPECT_FALSE(window.BDelete->isEnabled() && window.GetSelectedItem() == nullptr);
    form.close();  // the title bar's close button
  }};
  Boxes.Answers = {IDOK, IDNO, IDYES};
  RunCompanies();
  controller.OnCompanyListChanged = changed;
  // The question names the company it deletes.
  const QString deleteBeta = VRT_LngStrW("MULTIPLECOMPANIESWND", "DeleteCompanyPrompt", QStringLiteral("„Beta”"));
  EXPECT_TRUE(deleteBeta.contains(QStringLiteral("z listy.\r\n„Beta”\r\nJej dane"))) << deleteBeta.toStdString();
  EXPECT_EQ(Texts(), (QStringList{Text("MULTIPLECOMPANIESWND", "ErrorDeletingActiveCompany"), deleteBeta, deleteBeta}));
  // Begins at the second box, because the first is the refusal about the open company and has no
  // choice to default.
  for (std::size_t i = 1; i < Boxes.Calls.size(); ++i)
    EXPECT_EQ(Boxes.Calls[i].Flags & MB_DEFMASK, MB_DEFBUTTON2) << "Enter keeps the company";
  // A close by the title bar would normally count as a cancel. After a deletion the window must
  // still report mrOk, as the caller learns from this result that the list changed.
  EXPECT_EQ(Runs.Calls.back().Result, mrOk) << "closed by the title bar after a change";
  EXPECT_TRUE(listChanged);
  ASSERT_EQ(Storage().ItemCount(), 1);
  EXPECT_FALSE(QFileInfo::exists(betaFolder + QStringLiteral("/info")));
  EXPECT_TRUE(QFileInfo::exists(betaFolder + QStringLiteral("/zk.dat"))) << "its data stay";

  // The last company left, not open: refused as the last one.
  Boxes.Calls.clear();
  // After the scan no company is selected, so the remaining one is not protected as the open one.
  // Only this way can the rule about the last company be seen working by itself.
  Storage().ScanFolders();  // the list read again: no company open
  Runs.Actions = {[](TBaseForm& form) {
    static_cast<TMultipleCompaniesWnd&>(form).CompaniesFrame->CBCompanies->setCurrentIndex(0);
    Click(form, "BDelete");
    form.close();
  }};
  RunCompanies();
  EXPECT_EQ(Texts(), QStringList{Text("MULTIPLECOMPANIESWND", "ErrorDeletingLastCompany")});
  EXPECT_EQ(Storage().ItemCount(), 1);
}

TEST_F(MultiCompanyTest, RenamingRefreshesTheCaptionAndSwitchesNothing)
{
  StartMultiple({QStringLiteral("Alfa"), QStringLiteral("Beta")});
  // The edit window is shown from within the companies window's run.
  Runs.Actions = {[this](TBaseForm& form) {
    // The edit window is run inside the click below, while this action has not yet ended. Its
    // script therefore has to be at the front of the queue before the click.
    Runs.Actions.push_front([](TBaseForm& edit) {
      EXPECT_EQ(edit.findChild<QLineEdit*>(QStringLiteral("EName"))->text(), QStringLiteral("Alfa"));
      Type(edit, "EName", QStringLiteral(" Alfa sp. z o.o. "));
      Click(edit, "BOK");
    });
    Click(form, "BEdit");
    // Checked once the edit window has closed but with the companies window still open, so the
    // list must have been refreshed in place.
    EXPECT_EQ(static_cast<TMultipleCompaniesWnd&>(form).CompaniesFrame->CBCompanies->itemText(0),
              QStringLiteral("Alfa sp. z o.o."));
    // Leaves the window as a cancel. The new name was already stored by the edit window, and the
    // caption must follow it nonetheless.
    form.reject();
  }};
  RunCompanies();
  EXPECT_TRUE(Window->windowTitle().endsWith(QStringLiteral("[Alfa sp. z o.o.]")));
  EXPECT_EQ(Storage().GetSelectedItem(), Storage().ItemAt(0));
  // Reads the list from the disk again, so the name compared next comes from the "info" file and
  // not from the item changed in memory.
  Storage().LoadIndex();
  EXPECT_EQ(Storage().ItemAt(0)->GetDescription(), QStringLiteral("Alfa sp. z o.o.")) << "written to its info file";
}

// Going back to one company with a company's data keeps the files the
// working folder held, under time-stamped names, and says so.
TEST_F(MultiCompanyTest, BackToOneCompanySetsTheSingleFilesAside)
{
  AddCustomer(QStringLiteral("Pierwszy"));
  ASSERT_TRUE(SaveData());
  TMultiStorageItem* beta = AddCompany(QStringLiteral("Beta"));
  // Beta receives the working folder's files as they are now, with one customer. The customer
  // added after this goes only into the single company's file, which then has two. The counts 1
  // and 2 tell later whose data are loaded.
  ASSERT_TRUE(beta->ImportFromWorkingFolder());
  AddCustomer(QStringLiteral("Drugi"));
  ASSERT_TRUE(SaveData());
  // The exact bytes are kept for comparison with the file set aside at the end, so a file saved
  // anew with the same records would not pass for the original.
  const QByteArray single = ReadFile(DataFile());
  // Beta was added earlier and stays first in the list, so it is Beta that is opened here and Beta
  // that stands at index 0 in the window below.
  StartMultiple({QStringLiteral("Alfa")});

  Runs.Actions = {[](TBaseForm& form) { Click(form, "BSwitch"); },
                  [](TBaseForm& form) {
                    auto& window = static_cast<TMultipleToSingleCompanyWnd&>(form);
                    EXPECT_TRUE(window.RBImport->isChecked());
                    window.CompaniesFrame->CBCompanies->setCurrentIndex(0);  // Beta
                    Click(form, "BOK");
                  }};
  Boxes.Answers = {IDYES};
  RunCompanies();
  EXPECT_EQ(Storage().GetMode(), TMultiStorage::ModeSingle);
  EXPECT_EQ(CustomerCount(), 1) << "Beta's data were loaded";
  // The stamp is appended to the full name, extension included. It can be written out here only
  // because the fixture runs the program under a fixed clock.
  const QString aside = DataFile() + QStringLiteral("_20190305 140730");
  EXPECT_EQ(ReadFile(aside), single) << "the single company's data file was kept";
  // First the question, defaulting to No, then the notice that names the file set aside. The user
  // has to learn that name, as nothing else in the program's answer points to the old data.
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[0].Text, Text("MULTICOMPANYGUI", "MtsImportFromSelectedPrompt"));
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
  EXPECT_TRUE(Boxes.Calls[1].Text.contains(QStringLiteral("zk.dat_20190305 140730")));
}

// The windows translated, as a person sees them.
TEST_F(MultiCompanyTest, WindowsShowTheirTexts)
{
  StartMultiple({QStringLiteral("Firma Nowak"), QStringLiteral("Firma Kowalski")});
  // The edit window shows the data of one company, so it needs an item before it is shown. The
  // item belongs to the storage and the window is shared, which is why it is taken out again at
  // the end.
  EditCompanyWnd->SetItem(Storage().ItemAt(0));
  // Made locally, as there is no shared instance of this window among those SetUp prepares. It
  // goes through the same translation step by hand.
  TLoadingCompanyWnd loading;
  EXPECT_TRUE(VRT_UpdateMe(&loading));
  const std::pair<TBaseForm*, const char*> windows[] = {
      {SingleCompanyWnd, "SINGLECOMPANYWND"},
      {SingleToMultipleCompaniesWnd, "SINGLETOMULTIPLECOMPANIESWND"},
      {NewCompanyParamsWnd, "NEWCOMPANYPARAMSWND"},
      {NewCompanyWnd, "NEWCOMPANYWND"},
      {EditCompanyWnd, "EDITCOMPANYWND"},
      {MultipleCompaniesWnd, "MULTIPLECOMPANIESWND"},
      {MultipleToSingleCompanyWnd, "MULTIPLETOSINGLECOMPANYWND"},
      {&loading, "LOADINGCOMPANYWND"}};
  // The keys that are the windows' own messages rather than captions.
  const QList<QByteArray> messages = {"ErrorOpeningActiveCompany", "OpenCompanyPrompt", "ErrorDeletingActiveCompany",
                                      "ErrorDeletingLastCompany", "DeleteCompanyPrompt", "ErrorDeletingCompany",
                                      "ErrorCompanyAlreadyExists", "ErrorImporingData", "ErrorSavingCompanyInformation",
                                      "CompanySuccessfullyCreated", "ImportDirectoryTitle", "ReasonNoName",
                                      "ReasonNoFolder", "ReasonNoCompanyData", "ReasonFolderMissing",
                                      "ReasonNotAFolder", "LeaveDeletedPrompt"};
  for (const auto& [window, section] : windows) {
    WindowKit::ShowForTest(*window);
    EXPECT_EQ(window->windowTitle(), Text(section, window->objectName().toLatin1())) << section;
    // Goes from the texts to the components: each key must be the window's own name or that of an
    // object within it. A renamed button would otherwise leave its translation unused without
    // notice. A new message text without a component has to be added to the list above.
    for (const QByteArray& key : WindowTest::TBuiltinTexts::Keys(section))
      if (!messages.contains(key)) {
        EXPECT_TRUE(window->objectName() == QLatin1String(key) || window->findChild<QObject*>(QString::fromUtf8(key)))
            << section << " key " << key.constData() << " names no component";
      }
    WindowKit::ExpectNoCutText(*window);
    WindowKit::ExpectFitsSmallScreen(*window);
    WindowKit::SaveScreenshot(*window);
    window->hide();
  }
  EditCompanyWnd->SetItem(nullptr);
}

// "Utwórz" is enabled only with a name and, for an import from a folder, a
// folder that holds a company's data; while it is grey the window says why,
// a folder typed counting as one chosen.
TEST_F(MultiCompanyTest, NewCompanySaysWhyItCannotBeCreated)
{
  const QString empty = Home.filePath(QStringLiteral("pusty"));
  const QString company = Home.filePath(QStringLiteral("firma"));
  ASSERT_TRUE(QDir().mkpath(empty));
  ASSERT_TRUE(QDir().mkpath(company));
  // Four arbitrary bytes are enough, because the window only looks whether a data file is there
  // and does not read it.
  WriteFile(company + QStringLiteral("/zk.dat"), QByteArrayLiteral("dane"));
  const QString noName = Text("NEWCOMPANYWND", "ReasonNoName");
  const QString noFolder = Text("NEWCOMPANYWND", "ReasonNoFolder");
  const QString noData = VRT_LngStrW("NEWCOMPANYWND", "ReasonNoCompanyData", QDir::toNativeSeparators(empty));
  // Never created, so it stands for a folder that does not exist, in contrast to the empty folder
  // above, which exists but has no data file.
  const QString nowhere = Home.filePath(QStringLiteral("nie-ma"));
  const QString missing = VRT_LngStrW("NEWCOMPANYWND", "ReasonFolderMissing", QDir::toNativeSeparators(nowhere));
  const QString file = company + QStringLiteral("/zk.dat");
  const QString notAFolder = VRT_LngStrW("NEWCOMPANYWND", "ReasonNotAFolder", QDir::toNativeSeparators(file));
  // A path longer than the note has room for: told by its ends.
  const QString far = Home.filePath(QStringLiteral("bardzo/").repeated(40) + QStringLiteral("koniec"));
  // In the table an empty reason means that the button is enabled. Were a translation missing, the
  // rows for these two reasons would silently turn into their opposite.
  ASSERT_FALSE(noName.isEmpty());
  ASSERT_FALSE(noFolder.isEmpty());
  // The rows also fix which reason goes first: a name of blanks together with a good folder still
  // gives the reason about the name. The star marks the one row whose text is checked in pieces,
  // because the shortened path depends on where the test folder lies.
  const struct {
    const char* Name;
    QString Company;
    bool FromFolder;
    QString Folder;
    QString Reason;  // empty: "Utwórz" enabled
  } rows[] = {
      {"no name", QString(), false, QString(), noName},
      {"blank name", QStringLiteral("   "), true, company, noName},
      {"empty choice", QStringLiteral("Firma"), false, QString(), QString()},
      {"folder missing", QStringLiteral("Firma"), true, QString(), noFolder},
      {"folder without company data", QStringLiteral("Firma"), true, empty, noData},
      {"folder that does not exist", QStringLiteral("Firma"), true, nowhere, missing},
      {"a file in the folder's place", QStringLiteral("Firma"), true, file, notAFolder},
      {"long path that does not exist", QStringLiteral("Firma"), true, far, QStringLiteral("*")},
      {"folder with company data", QStringLiteral("Firma"), true, company, QString()},
  };
  // Where the controls stand with no reason shown; no reason moves them.
  std::optional<std::pair<QRect, QSize>> place;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    // The window is shared and keeps its fields between runs, so each row puts the name, the
    // folder and the choice back before showing it.
    NewCompanyWnd->SetName(QString());
    NewCompanyWnd->SetImportDirectory(QString());
    NewCompanyWnd->RBCreateEmpty->setChecked(true);
    WindowKit::ShowForTest(*NewCompanyWnd);
    Type(*NewCompanyWnd, "EName", row.Company);
    // Clicked rather than set, so that everything the window does on a user's click happens here
    // too.
    if (row.FromFolder) NewCompanyWnd->RBImportFromDirectory->click();
    EXPECT_EQ(NewCompanyWnd->EImportDirectory->isEnabled(), row.FromFolder);
    Type(*NewCompanyWnd, "EImportDirectory", row.Folder);
    EXPECT_EQ(NewCompanyWnd->BOK->isEnabled(), row.Reason.isEmpty());
    EXPECT_EQ(NewCompanyWnd->LDisabledReason->isVisible(), !row.Reason.isEmpty());
    // The path gets 40 times the seven characters of "bardzo/", that is 280, and then the last
    // folder. Both the beginning of the sentence and the end of the path must survive the
    // shortening, with an ellipsis (U+2026) between them.
    if (row.Reason == QStringLiteral("*")) {
      const QString told = NewCompanyWnd->LDisabledReason->text();
      EXPECT_TRUE(told.startsWith(QStringLiteral("Folder ")) && told.contains(QStringLiteral("koniec nie istnieje")))
          << told.toStdString();
      EXPECT_TRUE(told.contains(QChar(0x2026))) << "the middle of the path left out";
    } else {
      EXPECT_EQ(NewCompanyWnd->LDisabledReason->text(), row.Reason);
    }
    QLabel* reason = NewCompanyWnd->LDisabledReason;
    if (reason->isVisible()) {
      // For a label that wraps, heightForWidth gives the height the text needs at the present
      // width. A smaller label would cut the last line, which the text itself would not reveal.
      EXPECT_GE(reason->height(), reason->heightForWidth(reason->width())) << "the whole reason shows";
    }
    // Layout changes are carried out through posted events. Without letting them run, the geometry
    // read next could still be the one from before the note appeared.
    QCoreApplication::processEvents();
    const std::pair<QRect, QSize> here{NewCompanyWnd->BOK->geometry(), NewCompanyWnd->size()};
    // The first row sets the measure and each later row is compared with it. As the rows alternate
    // between having a reason and having none, a note that pushed the buttons or stretched the
    // window would show as a difference.
    if (!place) place = here;
    EXPECT_EQ(here.first, place->first) << "the buttons stay where they were";
    EXPECT_EQ(here.second, place->second) << "the window keeps its size";
    // Turned into a std::string so that the comparisons below go by the text; comparing the plain
    // pointers would compare addresses.
    const std::string name = row.Name;
    if (name == "folder without company data" || name == "long path that does not exist") {
      WindowKit::ExpectNoCutText(*NewCompanyWnd);
      WindowKit::SaveScreenshot(*NewCompanyWnd, name == "folder without company data"
                                                    ? QStringLiteral("NewCompanyWnd-no-company-data")
                                                    : QStringLiteral("NewCompanyWnd-folder-missing"));
    }
    NewCompanyWnd->hide();
  }
}

// Nie to a switch's warning brings its window back with what was chosen;
// the switch then goes on from there.
TEST_F(MultiCompanyTest, NieToASwitchsWarningReturnsToTheChoice)
{
  // Counts only the run in which the choice window comes back. Without it the checks inside that
  // action could be skipped unnoticed if the window was never shown again.
  int shown = 0;
  Runs.Actions = {[](TBaseForm& form) { Click(form, "BSwitch"); },
                  [](TBaseForm& form) {
                    form.findChild<QRadioButton*>(QStringLiteral("RBCreateEmpty"))->setChecked(true);
                    Click(form, "BNext");
                  },
                  [](TBaseForm& form) {
                    Type(form, "EName", QStringLiteral("Firma Nowak"));
                    Click(form, "BOK");
                  },
                  [&shown](TBaseForm& form) {
                    ++shown;
                    EXPECT_TRUE(form.findChild<QRadioButton*>(QStringLiteral("RBCreateEmpty"))->isChecked());
                    Click(form, "BNext");
                  },
                  [](TBaseForm& form) {
                    Type(form, "EName", QStringLiteral("Firma Nowak"));
                    Click(form, "BOK");
                  }};
  // The two replies go to the same question asked twice: No returns to the choice, Yes then
  // carries out the switch.
  Boxes.Answers = {IDNO, IDYES};
  RunCompanies();
  EXPECT_EQ(shown, 1);
  // This is the list of two equal strings, not a comparison with a single one: the warning must be
  // repeated after the return and not taken as settled.
  EXPECT_EQ(Texts(), QStringList(2, Text("MULTICOMPANYGUI", "StmCreateEmptyPrompt")));
  ASSERT_EQ(Storage().GetMode(), TMultiStorage::ModeMultiple);
  EXPECT_EQ(Storage().GetSelectedItem()->GetDescription(), QStringLiteral("Firma Nowak"));

  // Back to one company: the company chosen stays chosen.
  AddCompany(QStringLiteral("Beta"));
  Boxes.Calls.clear();
  shown = 0;
  Runs.Actions = {[](TBaseForm& form) { Click(form, "BSwitch"); },
                  [](TBaseForm& form) {
                    auto& window = static_cast<TMultipleToSingleCompanyWnd&>(form);
                    // Looked up by its text, since the test does not depend on the place the new
                    // company takes in the list. It is not the open one, so a window that came
                    // back with its defaults would be noticed.
                    window.CompaniesFrame->CBCompanies->setCurrentIndex(
                        window.CompaniesFrame->CBCompanies->findText(QStringLiteral("Beta")));
                    Click(form, "BOK");
                  },
                  [&shown](TBaseForm& form) {
                    ++shown;
                    auto& window = static_cast<TMultipleToSingleCompanyWnd&>(form);
                    EXPECT_TRUE(window.RBImport->isChecked());
                    EXPECT_EQ(window.CompaniesFrame->CBCompanies->currentText(), QStringLiteral("Beta"));
                    // Cancel after the return ends the road for good. The second scripted answer,
                    // IDYES, would complete the switch if the question came again, and the mode
                    // checked at the end shows that it did not.
                    Click(form, "BCancel");
                  }};
  Boxes.Answers = {IDNO, IDYES};
  RunCompanies();
  EXPECT_EQ(shown, 1);
  ASSERT_GE(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, Text("MULTICOMPANYGUI", "MtsImportFromSelectedPrompt"));
  EXPECT_EQ(Storage().GetMode(), TMultiStorage::ModeMultiple) << "Anuluj then ends the road";
}

// Two companies of one name are told apart in the list by their folders. A
// company whose files may be two companies' (a record of a pair write that
// is not followed) is named in what is told, not its folder, and is not
// opened; leaving it writes nothing, and the others still open.
TEST_F(MultiCompanyTest, CompaniesOfOneNameAndACompanyWhosePairStandsApart)
{
  // The first two names differ only in letter case, and AddCompany does not go through the form
  // that would refuse the second. The list must treat them as the same name and add the folder to
  // both, while Beta stays plain.
  StartMultiple({QStringLiteral("Alfa"), QStringLiteral("alfa"), QStringLiteral("Beta")});
  TMultiStorageItem* beta = Storage().ItemAt(2);
  // Leaves a record of a pair write in the folder before the company is opened. Finding it there
  // is what keeps the company from being opened.
  WriteFile(beta->GetFolder() + u'/' + QLatin1String(Multistorage::PairJournalName),
            ".zk.dat.zk-save-Ab12Cd\tmultistorage.info\t\n");
  Runs.Actions = {[](TBaseForm& form) {
    auto& window = static_cast<TMultipleCompaniesWnd&>(form);
    const QComboBox* list = window.CompaniesFrame->CBCompanies;
    EXPECT_EQ(list->itemText(0), QStringLiteral("Alfa (folder ") + Storage().ItemAt(0)->GetName() + u')');
    EXPECT_EQ(list->itemText(1), QStringLiteral("alfa (folder ") + Storage().ItemAt(1)->GetName() + u')');
    EXPECT_EQ(list->itemText(2), QStringLiteral("Beta"));
    window.CompaniesFrame->CBCompanies->setCurrentIndex(2);
    Click(form, "BOpen");
  }};
  Boxes.Answers = {IDYES, IDOK};
  RunCompanies();
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  const QString told = Boxes.Calls[1].Text;
  EXPECT_TRUE(told.contains(QStringLiteral("firmy „Beta” (folder ") + beta->GetName() + u')')) << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("firma nie została otwarta do pracy"))) << told.toStdString();
  // The company is selected although its data were not loaded. The store is empty and must not be
  // taken for the company's real content, which is what the next stage checks.
  EXPECT_EQ(Storage().GetSelectedItem(), beta);
  EXPECT_EQ(CustomerCount(), 0);

  // Leaving it asks and writes nothing; Alfa opens as ever.
  AddCustomer(QStringLiteral("Wpisany w Becie"));
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  // Called directly instead of through the window, to see the leaving by itself. The question
  // warns that nothing will be written, and true means that the switch may go on.
  ASSERT_TRUE(Window->BeforeCompanySwitch());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("Czy mimo to przełączyć firmę")));
  EXPECT_FALSE(QFileInfo::exists(beta->GetFolder() + QStringLiteral("/zk.dat")));
  // The rest of the switch done by hand in the same order: select first, then reload, since
  // reloading goes by the selection.
  Storage().SelectItem(Storage().ItemAt(0));
  Boxes.Calls.clear();
  Window->ReloadCompany();
  EXPECT_TRUE(Boxes.Calls.empty());
}

// A company a later version wrote, among several: choosing it names its
// file and format and opens nothing; leaving it asks nothing and writes
// nothing into its folder; the other companies open as ever.
TEST_F(MultiCompanyTest, ACompanyOfALaterFormatIsNotOpenedAndTheOthersStayUsable)
{
  StartMultiple({QStringLiteral("Alfa"), QStringLiteral("Beta")});
  AddCustomer(QStringLiteral("Klient Alfy"));
  ASSERT_TRUE(SaveData());
  TMultiStorageItem* beta = Storage().ItemAt(1);
  const QString betaData = beta->GetFolder() + QStringLiteral("/zk.dat");
  // A valid file of the open company serves as the pattern, with only its format signature
  // exchanged. The refusal can then come from the signature alone and not from damaged content.
  QByteArray later = ReadFile(Storage().ItemAt(0)->GetFolder() + QStringLiteral("/zk.dat"));
  later.replace(QByteArray(Zkdataspace::ZkDataSignatures.back()), "ZK670KRV20");
  WriteFile(betaData, later);
  // Hidden entries are listed too, so a temporary file, a backup or a lock left behind by the
  // attempt would show in the comparison at the end.
  const QStringList betaFiles = QDir(beta->GetFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  const auto choose = [this](int index) {
    // The index is captured by value, as the action is stored in the queue and run later from
    // within the command.
    Runs.Actions = {[index](TBaseForm& form) {
      auto& window = static_cast<TMultipleCompaniesWnd&>(form);
      window.CompaniesFrame->CBCompanies->setCurrentIndex(index);
      Click(form, "BOpen");
    }};
    RunCompanies();
  };
  Boxes.Answers = {IDYES, IDOK};
  choose(1);
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  const QString told = Boxes.Calls[1].Text;
  EXPECT_TRUE(told.startsWith(QStringLiteral("Plik danych ") + betaData +
                              QStringLiteral(" zapisała nowsza wersja programu (format danych ZK670KRV20)")))
      << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("Pozostałe firmy możesz wybrać")));
  // Selected but not loaded, like the company with the pair record. The caption says so as well,
  // so that the empty screen is not mistaken for the company's own state.
  EXPECT_EQ(Storage().GetSelectedItem(), beta);
  EXPECT_EQ(CustomerCount(), 0);
  EXPECT_TRUE(Window->windowTitle().contains(QStringLiteral("nowsza wersja programu")));

  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  choose(0);
  // Leaving this company asks nothing about saving, since there was nothing of it in memory to
  // lose.
  ASSERT_EQ(Boxes.Calls.size(), 1u) << "only the switch's own question";
  EXPECT_EQ(Boxes.Calls[0].Text, Text("MULTIPLECOMPANIESWND", "OpenCompanyPrompt"));
  EXPECT_EQ(Storage().GetSelectedItem()->GetDescription(), QStringLiteral("Alfa"));
  EXPECT_EQ(CustomerCount(), 1);
  // Compared byte by byte: not even a rewrite in the program's own format may happen to a file
  // that a later version wrote.
  EXPECT_EQ(ReadFile(betaData), later);
  EXPECT_EQ(QDir(beta->GetFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), betaFiles);
}

// A company this program saved and the previous one emptied: its data file
// an empty store of the previous format, its books (2015 and 2016, two
// customers) kept aside as zk.dat_bck. Whatever is written after Nie (the
// close with its automatic backup of the empty company, a change of company,
// a customer typed and saved, each in the new format), the copy is offered
// again at the next start or change to the company, and Tak brings every
// block of it back.
TEST_F(MultiCompanyTest, KeptAsideBooksAreOfferedUntilTheyAreTakenBack)
{
  // The three ways in which the empty company's data file gets written again after the offer was
  // declined. Each is run with one company and with several, six rows in all.
  enum TAfterNie { Koniec, ChangeOfCompany, CustomerSaved };
  const struct {
    const char* Name;
    TAfterNie After;
    bool Several;
  } rows[] = {
      {"Nie, Koniec; one company", Koniec, false},
      {"Nie, Koniec; several", Koniec, true},
      {"Nie, a change of company; one company", ChangeOfCompany, false},
      {"Nie, a change of company; several", ChangeOfCompany, true},
      {"Nie, a customer typed and saved; one company", CustomerSaved, false},
      {"Nie, a customer typed and saved; several", CustomerSaved, true},
  };
  // The signatures are ordered from the oldest to the newest, so the last one is the format
  // written now and the one before it is the previous format.
  const QByteArray earlier = Zkdataspace::ZkDataSignatures[Zkdataspace::ZkDataSignatures.size() - 2];
  // Saves the store into memory and cuts off the head, so that two saves of the same records at
  // different times give equal bytes. Anything left after the cut is the records' own blocks.
  const auto blocks = [] {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Dbstorage::ZkDBStorage().SaveToStream(&buffer, false);
    // Without the head: the signature and the save time.
    return buffer.data().mid(Dbstorage::TDBStorageCore::ArchiveSignatureLength + 8);
  };
  const auto choose = [this](int index) {
    Runs.Actions = {[index](TBaseForm& form) {
      static_cast<TMultipleCompaniesWnd&>(form).CompaniesFrame->CBCompanies->setCurrentIndex(index);
      Click(form, "BOpen");
    }};
    RunCompanies();
  };
  // Recognises the offer by a phrase of its text and searches all boxes shown since the last
  // clearing, because other questions may come before it.
  const auto offered = [this] {
    for (const auto& call : Boxes.Calls)
      if (call.Text.contains(QStringLiteral("nie zawiera żadnej księgi"))) return true;
    return false;
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    if (row.Several) {
      StartMultiple({QStringLiteral("Alfa"), QStringLiteral("Beta")});
      // Two of the branches start the program again, and the start finds the company by the index.
      ASSERT_TRUE(Storage().SaveIndex(true));
    }
    // Read only after the mode is set, because the current data file lies in the working folder
    // with one company and in the company's own folder with several.
    const QString folder = QFileInfo(CurrentDataFilePath()).absolutePath();
    const QString dataPath = CurrentDataFilePath();
    const QString kept = dataPath + QStringLiteral("_bck");
    // The books this program saved, then the previous program's empty file.
    Dbstorage::TZkDBStorage& store = Dbstorage::ZkDBStorage();
    store.ResetAll();
    for (const int year : {2015, 2016}) {
      Zkdataspace::TBook book;
      book.Year = year;
      store.SaveObjectTree(&book);
    }
    AddCustomer(QStringLiteral("Hurtownia Zenit"));
    AddCustomer(QStringLiteral("Piekarnia Nowak"));
    store.SaveToFile(kept, false);
    // The reference for the comparison at the end. It has to be taken before the store is emptied
    // in the next step.
    const QByteArray books = blocks();
    store.ResetAll();
    // The signature is changed only for this one save, which makes the file look as if the
    // previous program had written it. It is put back right after, or each later save in this test
    // would use the old format too.
    store.SetDataSignature(earlier);
    store.SaveToFile(dataPath, false);
    store.SetDataSignature(Zkdataspace::ZkDataSignatures.back());
    // The close below is meant to make an automatic backup of the empty company, which is one of
    // the writes that must not make the offer disappear.
    Settings()->SetDoAutobackup(true);
    ASSERT_TRUE(SaveSettings(true));

    // The first offer: Nie.
    Boxes.Calls.clear();
    Boxes.Answers = {IDNO};
    Window->ReloadCompany();
    ASSERT_TRUE(offered());
    // Declining leaves the company as its data file describes it, without books. The copy is only
    // put off, not merged.
    EXPECT_EQ(store.GetObjectCount(Zkdataspace::ZkType::Book), 0);

    Boxes.Calls.clear();
    Boxes.Answers = {IDYES, IDYES, IDOK};  // a switch's question, Tak, the notice
    switch (row.After) {
    case Koniec:
      // The close saves the empty company and backs it up. After this the data file has the newest
      // signature, so the previous format can no longer be what triggers the offer at the next
      // start.
      ASSERT_TRUE(CanCloseApplication());
      ASSERT_FALSE(QDir(folder + QStringLiteral("/Autobackup")).isEmpty()) << "the empty company's backup";
      EXPECT_NE(ReadFile(dataPath).left(64).indexOf(Zkdataspace::ZkDataSignatures.back()), -1) << "saved anew";
      Boxes.Calls.clear();
      Start();
      break;
    case ChangeOfCompany:
      if (row.Several) {
        Boxes.Answers = {IDYES};
        choose(1);
        // Only the calls of the return to the first company are to be searched for the offer, so
        // those of the way out are dropped here.
        Boxes.Calls.clear();
        Boxes.Answers = {IDYES, IDYES, IDOK};
        choose(0);
      } else {
        // With one company there is nothing to change to. Saving, backing up and reloading by hand
        // take the same steps as leaving the company and coming back.
        ASSERT_TRUE(SaveData());
        ASSERT_TRUE(MakeAutobackup(true));
        Window->ReloadCompany();
      }
      break;
    case CustomerSaved:
      AddCustomer(QStringLiteral("Wpisany po Nie"));
      ASSERT_TRUE(SaveData());
      // There is no switch on this road and so no question about one: Tak and the notice are all
      // that is answered.
      Boxes.Answers = {IDYES, IDOK};
      Start();
      break;
    }
    EXPECT_EQ(CurrentDataFilePath(), dataPath);
    EXPECT_TRUE(offered()) << "offered again";
    // Every record of the copy back; the data file keeps besides its own
    // record of the books the Tak set aside (a customer typed after Nie).
    EXPECT_EQ(THeldRecords(store).Fingerprint(), THeldRecords::OfFile(kept).Fingerprint()) << "every record back";
    // The bytes agree only where nothing was typed after the refusal. In the other case the data
    // file also keeps its record of what was set aside, so the blocks must differ even though the
    // fingerprints of the records are equal.
    EXPECT_EQ(blocks() == books, row.After != CustomerSaved);
    EXPECT_EQ(store.GetObjectCount(Zkdataspace::ZkType::Book), 2);
    // The next start asks nothing: the data file holds the books.
    Boxes.Calls.clear();
    Start();
    EXPECT_FALSE(offered());
    EXPECT_EQ(store.GetObjectCount(Zkdataspace::ZkType::Book), 2);

    // The window goes and the mode is reset before the files are removed, and only then is
    // everything started anew. A row would otherwise find the companies and the kept copy of the
    // row before it.
    TearDown();
    QDir(Root()).removeRecursively();
    SetUp();
  }
}

// A company's files written into `folder`: books of the years, each naming
// the taxpayer, and a customer; settings naming the taxpayer too. The
// program's store is left empty.
void WriteBooks(const QString& folder, const QString& taxpayer, const QList<int>& years, const QString& customer)
{
  // Works through the program's one store, so whatever the open company has in memory is lost
  // here. Callers save it before, or load it again afterwards with a start or a reload.
  Dbstorage::TZkDBStorage& store = Dbstorage::ZkDBStorage();
  store.ResetAll();
  for (const int year : years) {
    Zkdataspace::TBook book;
    book.Year = year;
    book.Company->FullName = taxpayer;
    store.SaveObjectTree(&book);
  }
  Zkdataspace::TCustomer buyer;
  buyer.Name = customer;
  store.AddObject(&buyer);
  store.SaveToFile(folder + QStringLiteral("/zk.dat"), false);
  store.ResetAll();
  // Its settings as the program writes them.
  TMySettings settings;
  // With the partnership flag set the company's name is its full name. Without it the first and
  // last name are used, as the settings in the test of folder names show.
  settings.SetCompanyPartnership(true);
  settings.SetCompanyFullName(taxpayer);
  settings.SaveToFile(folder + QStringLiteral("/zk.ini"));
}

// The entries in list order, so that one comparison checks their number, order and texts together.
QStringList ListTexts(const QComboBox& list)
{
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts << list.itemText(i);
  return texts;
}

// A company file as a row lays it: whole, cut (a data file's first half, a
// settings file's bytes that hold no settings) or missing.
enum TFileState { Whole, Cut, Missing };
// The content is passed in as bytes already read, which lets a caller give the file's own present
// content although the file is removed first. A failed ASSERT leaves only this function.
void LayFile(const QString& path, const QByteArray& whole, TFileState state)
{
  QFile::remove(path);
  if (state == Missing) return;
  // The length 3 is given because the last byte is a zero, where a plain C string would end. A
  // data file is cut at half its size, so 1001 bytes become 500; for a settings file the content
  // passed in is not used.
  const QByteArray cut = path.endsWith(QLatin1String(".ini")) ? QByteArray("\x01\x02\0", 3) : whole.left(whole.size() / 2);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(state == Whole ? whole : cut);
}

// The index selects a company that cannot be opened: its folder carrying
// the deletion mark, or gone from the disk. The start opens the other one
// and says which and why; the next start says nothing.
TEST_F(MultiCompanyTest, TheCompanyOpenLastDeletedIsNamedWithTheOneOpened)
{
  CompanyOpenLastNotOpened(true);
}

// Here the folder no longer exists, so there is no mark to read. The message may say that the
// company was not found but must not claim that it was deleted.
TEST_F(MultiCompanyTest, TheCompanyOpenLastGoneIsNamedWithTheOneOpened)
{
  CompanyOpenLastNotOpened(false);
}

// The company open last lost its "info" file (two companies, the index
// selecting the first): the start opens it with its books, named by its
// folder and its data file's taxpayer, the companies window lists it, its
// description is written at the first save, and the next start says
// nothing.
TEST_F(MultiCompanyTest, TheOpenCompanyWhoseInfoWasLostIsNamedListedAndOpened)
{
  StartMultiple({QStringLiteral("Biuro"), QStringLiteral("Beta")});
  const QString folder = Storage().ItemAt(0)->GetFolder();
  WriteBooks(folder, QStringLiteral("Biuro Tłumaczeń Anna Lis"), {2017}, QStringLiteral("Wydawnictwo Zorza"));
  // Makes the first company the one open last. Only then does the start have to choose between
  // opening a folder without a description and falling back to the second company.
  ASSERT_TRUE(Storage().SaveIndex(true));
  ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/info")));

  Boxes.Calls.clear();
  Start();
  ASSERT_EQ(Boxes.Calls.size(), 1u) << "named once, nothing asked";
  const QString told = Boxes.Calls[0].Text;
  EXPECT_TRUE(told.startsWith(QStringLiteral("W folderze ") + Storage().ItemAt(0)->GetName() +
                              QStringLiteral(" brak pliku opisu firmy")))
      << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("„Biuro Tłumaczeń Anna Lis”"))) << told.toStdString();
  // It is told as information and not asked: this company is opened in any case, so there is
  // nothing for the user to decide.
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_ICONMASK, MB_ICONINFORMATION);
  ASSERT_NE(Storage().GetSelectedItem(), nullptr);
  // Both paths are cleaned first, so that a doubled or trailing separator does not make the same
  // folder look different.
  EXPECT_EQ(QDir::cleanPath(Storage().GetSelectedItem()->GetFolder()), QDir::cleanPath(folder)) << "not Beta";
  EXPECT_EQ(CustomerCount(), 1);
  EXPECT_EQ(Dbstorage::ZkDBStorage().GetObjectCount(Zkdataspace::ZkType::Book), 1);
  EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/info"))) << "the start writes nothing";

  Runs.Actions = {[](TBaseForm& form) {
    auto& window = static_cast<TMultipleCompaniesWnd&>(form);
    EXPECT_EQ(ListTexts(*window.CompaniesFrame->CBCompanies),
              (QStringList{QStringLiteral("Biuro Tłumaczeń Anna Lis"), QStringLiteral("Beta")}));
    EXPECT_EQ(window.GetSelectedItem(), Storage().ItemAt(0)) << "the open company";
    // isVisibleTo tells whether the control would show along with the window, so it gives the
    // window's own decision even if the window is not on the screen at the moment.
    EXPECT_FALSE(window.CBApart->isVisibleTo(&window)) << "nothing kept apart";
    form.reject();
  }};
  RunCompanies();

  // This is the first write after the start. Until then the name taken from the data file lives
  // only in memory, and the folder stays as it was found.
  ASSERT_TRUE(SaveData());
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/info"))) << "written back at the first save";
  Boxes.Calls.clear();
  Start();
  EXPECT_TRUE(Boxes.Calls.empty());
  ASSERT_EQ(Storage().ItemCount(), 2);
  EXPECT_EQ(Storage().ItemAt(0)->GetDescription(), QStringLiteral("Biuro Tłumaczeń Anna Lis"));
  EXPECT_EQ(CustomerCount(), 1);
}

// A company folder without its "info" file beside the open company (its
// description lost, or deleted by an earlier version) is named at the start
// with its books, and never listed unasked: Return brings it back to the
// list; "Pozostaw usuniętą" marks it deleted for good; Escape leaves it
// apart, named again at the next start and shown apart in the companies
// window, where it is brought back or left deleted.
TEST_F(MultiCompanyTest, ACompanyFolderWithoutInfoIsNamedAndBroughtBackOnlyByTheUsersWord)
{
  const struct {
    const char* Name;
    int Answer;  // 0: Return, -1: Escape
    bool Listed;
    bool Marked;
  } rows[] = {
      {"Return brings it back", 0, true, false},
      {"Pozostaw usuniętą", IDNO, false, true},
      {"Escape decides later", -1, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    StartMultiple({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    AddCustomer(QStringLiteral("Klient Alfy"));
    // Must come before WriteBooks, which empties the shared store. The open company's one customer
    // is then read back from the disk by the start.
    ASSERT_TRUE(SaveData());
    ASSERT_TRUE(Storage().SaveIndex(true));
    const QString beta = Storage().ItemAt(1)->GetFolder();
    const QString name = Storage().ItemAt(1)->GetName();
    WriteBooks(beta, QStringLiteral("Piekarnia Kłos"), {2017, 2016}, QStringLiteral("Młyn Sp. z o.o."));
    ASSERT_TRUE(QFile::remove(beta + QStringLiteral("/info")));
    const QByteArray data = ReadFile(beta + QStringLiteral("/zk.dat"));

    Boxes.Calls.clear();
    Boxes.Answers.clear();
    // Only a positive value is a button's id. The values 0 and -1 stand for the keys Return and
    // Escape, which go through the box's default and cancel buttons and so test those settings as
    // well.
    if (row.Answer > 0) Boxes.Answers = {row.Answer};
    Boxes.PressReturn = row.Answer == 0;
    Boxes.PressEscape = row.Answer < 0;
    Start();
    // The keys stay pressed for each following box until they are released, so they are switched
    // off at once.
    Boxes.PressReturn = false;
    Boxes.PressEscape = false;
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    const TestSupport::TMessageBoxCall& asked = Boxes.Calls[0];
    EXPECT_TRUE(asked.Text.startsWith(QStringLiteral("W folderze ") + name + QStringLiteral(" brak pliku opisu firmy")))
        << asked.Text.toStdString();
    // The books were written with 2017 first and are told in ascending order: the years are sorted
    // for the text, not listed as stored.
    EXPECT_TRUE(asked.Text.contains(QStringLiteral("„Piekarnia Kłos” (folder ") + name +
                                    QStringLiteral("), księgi: 2016, 2017")))
        << asked.Text.toStdString();
    EXPECT_EQ(asked.Buttons, (QStringList{QStringLiteral("Przywróć na listę"), QStringLiteral("Pozostaw usuniętą"),
                                          QStringLiteral("Zdecyduj później")}));
    // Elsewhere in these windows Enter takes the cautious No. Here the first button is the
    // cautious one, since a company brought back can still be deleted.
    EXPECT_EQ(asked.Flags & MB_DEFMASK, MB_DEFBUTTON1) << "bringing it back changes nothing of its data";
    EXPECT_EQ(asked.EscapeId, IDCANCEL);
    EXPECT_EQ(Storage().GetSelectedItem()->GetDescription(), QStringLiteral("Alfa")) << "the open company stays";
    EXPECT_EQ(CustomerCount(), 1);
    // The open company is always counted, so one means that the folder stayed off the list. The
    // "info" file and the mark checked next show the same decision as it was recorded on the disk.
    EXPECT_EQ(Storage().ItemCount(), row.Listed ? 2 : 1);
    EXPECT_EQ(QFileInfo::exists(beta + QStringLiteral("/info")), row.Listed);
    EXPECT_EQ(QFileInfo::exists(beta + QStringLiteral("/deleted")), row.Marked);
    EXPECT_EQ(ReadFile(beta + QStringLiteral("/zk.dat")), data) << "its books untouched";

    // The next start asks only where nothing was decided.
    Boxes.Calls.clear();
    // Escape again decides nothing, so the row left undecided reaches the companies window below
    // in the same state.
    Boxes.PressEscape = true;
    Start();
    Boxes.PressEscape = false;
    EXPECT_EQ(Boxes.Calls.size(), row.Listed || row.Marked ? 0u : 1u);
    EXPECT_EQ(Storage().ItemCount(), row.Listed ? 2 : 1);
    if (row.Listed) {
      EXPECT_EQ(Storage().ItemAt(1)->GetDescription(), QStringLiteral("Piekarnia Kłos"));
      // Opened, it holds its books.
      Boxes.Answers = {IDYES};
      Runs.Actions = {[](TBaseForm& form) {
        static_cast<TMultipleCompaniesWnd&>(form).CompaniesFrame->CBCompanies->setCurrentIndex(1);
        Click(form, "BOpen");
      }};
      RunCompanies();
      EXPECT_EQ(Dbstorage::ZkDBStorage().GetObjectCount(Zkdataspace::ZkType::Book), 2);
    }
    if (!row.Listed && !row.Marked) {
      // Shown apart in the companies window: Nie to "Pozostaw usuniętą"
      // keeps it there; "Przywróć na listę" lists it.
      Boxes.Calls.clear();
      // The reply to the confirmation of leaving the company deleted. No must keep the entry where
      // it is, so that it can still be brought back in the same run.
      Boxes.Answers = {IDNO};
      Runs.Actions = {[&name](TBaseForm& form) {
        auto& window = static_cast<TMultipleCompaniesWnd&>(form);
        // Inside a lambda a failed ASSERT ends only the lambda. The window would then stay without
        // its remaining steps, while the test itself goes on.
        ASSERT_TRUE(window.CBApart->isVisibleTo(&window));
        EXPECT_EQ(ListTexts(*window.CBApart),
                  QStringList{QStringLiteral("„Piekarnia Kłos” (folder ") + name + QStringLiteral("), księgi: 2016, 2017")});
        EXPECT_EQ(window.LApart->text(), QStringLiteral("Firmy usunięte albo bez opisu (nie ma ich na liście):"));
        WindowKit::ExpectNoCutText(window);
        WindowKit::ExpectFitsSmallScreen(window);
        WindowKit::SaveScreenshot(window, QStringLiteral("MultipleCompaniesWnd-apart"));
        Click(form, "BLeaveDeleted");
        EXPECT_EQ(window.CBApart->count(), 1);
        Click(form, "BBringBack");
        EXPECT_FALSE(window.CBApart->isVisibleTo(&window));
        // The company brought back becomes the current entry, so the user can open it without
        // looking for it.
        EXPECT_EQ(window.CompaniesFrame->CBCompanies->currentText(), QStringLiteral("Piekarnia Kłos"));
        form.close();
      }};
      RunCompanies();
      ASSERT_EQ(Boxes.Calls.size(), 1u);
      EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("pozostawi usuniętą firmę")));
      EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
      EXPECT_EQ(Runs.Calls.back().Result, mrOk) << "the list changed";
      EXPECT_EQ(Storage().ItemCount(), 2);
      EXPECT_TRUE(QFileInfo::exists(beta + QStringLiteral("/info")));
    }
    TearDown();
    QDir(Root()).removeRecursively();
    SetUp();
  }
}

// Several folders without their description are named in one question,
// and the answer holds for each of them.
TEST_F(MultiCompanyTest, SeveralFoldersWithoutInfoAreNamedInOneQuestion)
{
  StartMultiple({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
  ASSERT_TRUE(Storage().SaveIndex(true));
  const QString beta = Storage().ItemAt(1)->GetFolder();
  const QString gamma = Storage().ItemAt(2)->GetFolder();
  WriteBooks(beta, QStringLiteral("Piekarnia Kłos"), {2017}, QStringLiteral("Młyn"));
  WriteBooks(gamma, QStringLiteral("Stolarnia Dąb"), {2015}, QStringLiteral("Tartak"));
  // Both descriptions go before the start, so that it finds the two folders together and has a
  // reason to ask about them at once.
  for (const QString& folder : {beta, gamma}) ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/info")));
  Boxes.Calls.clear();
  Boxes.Answers = {IDNO};
  Start();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  const QString asked = Boxes.Calls[0].Text;
  EXPECT_TRUE(asked.startsWith(QStringLiteral("W folderach 002, 003 brak plików opisu firm"))) << asked.toStdString();
  EXPECT_TRUE(asked.contains(QStringLiteral("„Piekarnia Kłos” (folder 002), księgi: 2017\r\n„Stolarnia Dąb” (folder 003), księgi: 2015")))
      << asked.toStdString();
  // The label turns to the plural with several folders. Reading by value gives an empty string if
  // there are fewer buttons, so the check fails instead of reading past the end.
  EXPECT_EQ(Boxes.Calls[0].Buttons.value(1), QStringLiteral("Pozostaw usunięte"));
  for (const QString& folder : {beta, gamma}) EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/deleted")));
  Boxes.Calls.clear();
  Start();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_EQ(Storage().ItemCount(), 1);
}

// A company deleted with Usuń stays deleted through restarts: it is neither
// listed nor named apart, its files stay in its folder.
TEST_F(MultiCompanyTest, ACompanyDeletedWithUsunStaysDeletedAfterARestart)
{
  StartMultiple({QStringLiteral("Alfa"), QStringLiteral("Beta")});
  ASSERT_TRUE(Storage().SaveIndex(true));
  const QString beta = Storage().ItemAt(1)->GetFolder();
  WriteBooks(beta, QStringLiteral("Piekarnia Kłos"), {2017}, QStringLiteral("Młyn"));
  // WriteBooks left the shared store empty, so the open company is loaded again before the window
  // is used.
  Window->ReloadCompany();
  Runs.Actions = {[](TBaseForm& form) {
    static_cast<TMultipleCompaniesWnd&>(form).CompaniesFrame->CBCompanies->setCurrentIndex(1);
    Click(form, "BDelete");
    form.close();
  }};
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  RunCompanies();
  ASSERT_EQ(Storage().ItemCount(), 1);
  // The second round shows that the first start did not change anything that would bring the
  // deleted company up later.
  for (int start = 0; start < 2; ++start) {
    Boxes.Calls.clear();
    Start();
    EXPECT_TRUE(Boxes.Calls.empty()) << "nothing named";
    EXPECT_EQ(Storage().ItemCount(), 1);
    // The folder has no "info" file, yet it is not among those to be asked about. A deletion by
    // command is thereby told apart from a lost description.
    EXPECT_TRUE(Storage().GetFoldersWithoutInfo().isEmpty());
  }
  EXPECT_TRUE(QFileInfo::exists(beta + QStringLiteral("/zk.dat")));
}

// A listed company whose data file or settings file is missing or cut is
// listed by its description as ever and opens with what its files hold;
// nothing of its folder is lost, and the next start opens it again.
TEST_F(MultiCompanyTest, ACompanyWithAFileMissingOrCutIsListedAndOpens)
{
  // The last column is the number of books after opening. A lost or cut data file leaves none,
  // while damage to the settings file must not cost any of the two books.
  const struct {
    const char* Name;
    TFileState Data;
    TFileState Settings;
    int Books;
  } rows[] = {
      {"data file missing", Missing, Whole, 0},
      {"data file cut", Cut, Whole, 0},
      {"settings file missing", Whole, Missing, 2},
      {"settings file cut", Whole, Cut, 2},
  };
  // Gathers the contents without the names. A damaged file that is set aside under another name
  // thus still counts as kept, and only lost bytes make the check fail.
  const auto contents = [](const QString& folder) {
    QList<QByteArray> held;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) held << ReadFile(file.filePath());
    return held;
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    StartMultiple({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    ASSERT_TRUE(Storage().SaveIndex(true));
    const QString beta = Storage().ItemAt(1)->GetFolder();
    WriteBooks(beta, QStringLiteral("Piekarnia Kłos"), {2016, 2017}, QStringLiteral("Młyn"));
    LayFile(beta + QStringLiteral("/zk.dat"), ReadFile(beta + QStringLiteral("/zk.dat")), row.Data);
    LayFile(beta + QStringLiteral("/zk.ini"), ReadFile(beta + QStringLiteral("/zk.ini")), row.Settings);
    const QList<QByteArray> before = contents(beta);

    Start();
    EXPECT_EQ(Storage().ItemCount(), 2);
    EXPECT_TRUE(Storage().GetFoldersWithoutInfo().isEmpty());
    Boxes.Answers = {IDYES};
    Runs.Actions = {[](TBaseForm& form) {
      auto& window = static_cast<TMultipleCompaniesWnd&>(form);
      EXPECT_EQ(ListTexts(*window.CompaniesFrame->CBCompanies), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta")}));
      EXPECT_FALSE(window.CBApart->isVisibleTo(&window));
      window.CompaniesFrame->CBCompanies->setCurrentIndex(1);
      Click(form, "BOpen");
    }};
    RunCompanies();
    EXPECT_EQ(Storage().GetSelectedItem()->GetDescription(), QStringLiteral("Beta"));
    EXPECT_EQ(Dbstorage::ZkDBStorage().GetObjectCount(Zkdataspace::ZkType::Book), row.Books);
    const QList<QByteArray> after = contents(beta);
    // Each content from before must still be there, but new files are allowed, as opening the
    // company may write some of its own.
    for (const QByteArray& held : before) EXPECT_TRUE(after.contains(held)) << "a file's content lost";

    Boxes.Calls.clear();
    // The index is not saved by the test after the opening, so this start finds the company only
    // because opening it recorded the choice.
    Start();
    EXPECT_EQ(Storage().GetSelectedItem()->GetDescription(), QStringLiteral("Beta")) << "opened again";
    EXPECT_EQ(Storage().ItemCount(), 2);
    TearDown();
    QDir(Root()).removeRecursively();
    SetUp();
  }
}

// What a folder without its description is named by: its data file's
// taxpayer, else its settings' company, else its folder; a data file or
// settings file missing or cut takes nothing else with it.
TEST_F(MultiCompanyTest, AFolderWithoutInfoIsNamedByWhatItsFilesHold)
{
  StartMultiple({QStringLiteral("Alfa")});
  // Made by hand and not through AddItem, so the storage has no item for it and there is no
  // description to take a name from.
  const QString folder = Root() + QStringLiteral("009");
  ASSERT_TRUE(QDir().mkpath(folder));
  WriteBooks(folder, QStringLiteral("Piekarnia Kłos"), {2016, 2017}, QStringLiteral("Młyn"));
  const QByteArray whole = ReadFile(folder + QStringLiteral("/zk.dat"));
  // With the partnership flag at 0 the name is put together from the first and last name. It
  // differs from the taxpayer in the data file, so each row shows which of the two files the name
  // came from.
  const QByteArray settings = "[COMPANY]\r\nPartnership=0\r\nFirstName=Jan\r\nLastName=Kłos\r\n";
  // The first row has both files whole and takes the name from the data file. In the third the
  // data file is cut, so the name comes from the settings and the years are gone, as only the data
  // file holds books.
  const struct {
    TFileState Data;
    TFileState Settings;
    const char* Expected;
  } rows[] = {
      {Whole, Whole, "„Piekarnia Kłos” (folder 009), księgi: 2016, 2017"},
      {Whole, Missing, "„Piekarnia Kłos” (folder 009), księgi: 2016, 2017"},
      {Cut, Whole, "„Jan Kłos” (folder 009), bez ksiąg"},
      {Missing, Whole, "„Jan Kłos” (folder 009), bez ksiąg"},
      {Cut, Cut, "folder 009 (jego pliki nie podają nazwy firmy), bez ksiąg"},
      {Missing, Cut, "folder 009 (jego pliki nie podają nazwy firmy), bez ksiąg"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Expected);
    LayFile(folder + QStringLiteral("/zk.dat"), whole, row.Data);
    LayFile(folder + QStringLiteral("/zk.ini"), settings, row.Settings);
    const TFolderCompany company = FolderCompany(folder);
    EXPECT_EQ(FolderCompanyText(company, QStringLiteral("009")), QString::fromUtf8(row.Expected));
    // The name for the list needs a wording of its own when no file gives one: a phrase made from
    // the folder's name, in place of the longer explanation used in the question.
    EXPECT_EQ(FolderCompanyName(company, QStringLiteral("009")),
              company.Name.isEmpty() ? QStringLiteral("Firma z folderu 009") : company.Name);
  }
}

}  // namespace
}  // namespace ShellTest
