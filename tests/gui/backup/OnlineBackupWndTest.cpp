// The online backup window against the local stand-in for the service: the
// actions by connection, selection and password, the list with its sizes,
// sorting and subfolder filter, storing with progress and abort, retrieving
// to disk or for a restore, the archive commands that fail, the password
// dialog and the other dialogs, and a picture of each.
#include "gui/backup/OnlineBackupWnd.h"

#include "app/AppSaving.h"
#include "app/CompanyPairState.h"
#include "app/StartUp.h"
#include "backup/ArchiveSummary.h"
#include "backup/BackupHooks.h"
#include "backup/OnlineBackup.h"
#include "backup/OnlineBackupClient.h"
#include "foundation/Mnemonics.h"
#include "gui/backup/BackupWindows.h"
#include "gui/backup/OnlineBackupDialogs.h"
#include "gui/backup/OnlineBackupPasswordWnd.h"
#include "gui/framework/windows/FrameworkHooks.h"
#include "foundation/MySettings.h"
#include "foundation/ReplaceSettings.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "platform/Textmorf.h"
#include "tests/backup/BackupFiles.h"
#include "tests/backup/BackupService.h"
#include "platform/KeptFiles.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace BackupTest;
using Onlinebackup::OnlineBackup;
using Onlinebackup::TOnlineBackup;
using Onlinebackup::TRemoteArchive;

// Builds one archive entry of a listing. The one size fills both size attributes, because arg
// replaces every occurrence of the lowest marker. The values go in unescaped, so a name must be
// plain XML text and hold no percent marker, which a later arg would fill. The fixed creation time
// comes back in the tests as 20191001 1830 in a suggested file name and as 01-10-2019 18:30 in a
// restore question. Without a filetype in extra the archive is handled as type 1, the data.
QString Item(const QString& name, int size, int folder = 0, const QString& extra = {})
{
  return QStringLiteral("<item name=\"%1\" appname=\"Księga\" appcode=\"ZK630KRV19\" size=\"%2\" "
                        "transfersize=\"%2\" creationtime=\"2019-10-01 18:30:15\" folder=\"%3\" %4/>")
      .arg(name)
      .arg(size)
      .arg(folder)
      .arg(extra);
}

// The default folder tree: an unnamed root with id 1 and two named subfolders, 7 and 8, under it.
// The filter box then has three entries. An item left at folder 0 belongs to no id given here.
const QString Structure = QStringLiteral(
    "<structure><subfolder id=\"1\" name=\"\" parent=\"-1\"/><subfolder id=\"7\" name=\"Firma A\" parent=\"1\"/>"
    "<subfolder id=\"8\" name=\"Firma B\" parent=\"1\"/></structure>");

// Answers a listing request with one remotefolder document, the folder tree first and the items
// after it in the given order. Tests that need a subfolder to vanish pass their own structure.
QJsonObject Listing(const QStringList& items, const QString& structure = Structure)
{
  return Framed({QStringLiteral("<remotefolder>") + structure + items.join(QString()) +
                 QStringLiteral("</remotefolder>")});
}

// Answers a login with key=value lines. The 50 is the file limit that the directory label later
// shows, and hasPassword decides whether the window offers creating a password or changing it.
QJsonObject LoginAnswer(bool hasPassword, const QByteArray& message = {})
{
  QStringList lines{QStringLiteral("obckfld_sessionid=S1"), QStringLiteral("obckfld_maxfilecount=50"),
                    QStringLiteral("obckfld_haspassword=%1").arg(hasPassword ? 1 : 0)};
  // The message is sent in Base64, so its markup and line breaks can't disturb the line format.
  // With no message the field is left out, and then no message window opens inside the connect.
  if (!message.isEmpty()) lines << QStringLiteral("obckfld_usermessage=") + QString::fromLatin1(message.toBase64());
  return Framed(lines);
}

// Puts an expected list in the order EnabledActions returns, so tests can write the names in
// whatever order reads best. The list is taken by value, which leaves the caller's own list
// unsorted.
QStringList Sorted(QStringList names)
{
  names.sort();
  return names;
}

// Answers a retrieve with the archive's bytes in Base64 inside the XML, made by the program's own
// encoder.
QJsonObject ArchiveAnswer(const QByteArray& archive)
{
  return Framed({QStringLiteral("<archive><contents>") + QString::fromLatin1(Textmorf_Base64Encode_2(archive)) +
                 QStringLiteral("</contents></archive>")});
}

// Joins the shared backup window and the shared OnlineBackup object to a temporary company, a
// temporary folder and scripted dialogs. The usual pattern in a test is to script the service's
// answers, trigger a window action, then read the messages, the list and the requests the service
// received.
class OnlineBackupWndTest : public testing::Test {
protected:
  // Sets state on objects that outlive the test. What is set here with a pointer into this fixture
  // has to be cleared again in the destructor, or the next user of those objects would reach a
  // destroyed fixture.
  OnlineBackupWndTest()
  {
    // Comes first, as the lines below take pointers to the windows and use them at once.
    CreateBackupWindows();
    Window = OnlineBackupWnd();
    // The tests compare captions and messages with Polish texts, so the window and the dialogs it
    // opens are translated before anything is shown.
    for (QWidget* window : std::initializer_list<QWidget*>{
             Window, CreateOnlineBackupPasswordWnd(), OnlineBackupFileDescriptionWnd(), OnlineBackupInfoWnd(),
             OnlineBackupUserMessageWnd(), OnlineBackupRetrieveProgressWnd(), OnlineBackupStoreProgressWnd(),
             OnlineBackupPasswordWnd()})
      Texts.Translate(window);
    TOnlineBackup& online = OnlineBackup();
    online.FUrl = Service().Url();
    online.FCertificateFile = CertificatePath("ca.pem");
    online.FLogin = QStringLiteral("jan.kowalski");
    online.FClientVersion = "ZK630KRV19";
    // The store is lent, not handed over: it belongs to the Company member, which is destroyed
    // after the destructor body has set this pointer back to null.
    online.Store = &Company.Store();
    // Points the company's live files into the temporary folder. The restore tests rely on it: the
    // previous files are looked for there under the same names with _bck added.
    BackupHooks().LiveDataFile = [this] { return Folder.filePath(QStringLiteral("zk.dat")); };
    BackupHooks().LiveSettingsFile = [this] { return Folder.filePath(QStringLiteral("zk.ini")); };
    // Both restore steps just record themselves with the archive's file type, so a finished data
    // restore reads "before 1", "after 1". Nothing is written by the after-step, which is why
    // restored books can still be held when a test ends.
    online.OnBeforeRestore = [this](TOnlineBackup*, TRemoteArchive* archive) {
      Events << QStringLiteral("before %1").arg(archive->FFileType);
    };
    online.OnAfterRestore = [this](TOnlineBackup*, TRemoteArchive* archive) {
      Events << QStringLiteral("after %1").arg(archive->FFileType);
    };
    // Every test starts without a session.
    Onlinebackupclient::OnlineBackupClient().ReadLoginAnswer({});
    // The window is hidden, not destroyed, after a test, so the sort column and the chosen
    // subfolder of the previous test would carry over. With -1 as the selected id the filter
    // starts on its first entry, showing everything.
    Window->FSortColumn = 1;
    Window->OnlineBackupSubfoldersListFrame->FSelectedId = -1;
    WindowKit::ShowForTest(*Window);
  }
  // Undoes the constructor while the members still exist, since a destructor's body runs before
  // its members are destroyed. The hooks and restore handlers capture this, so they must be gone
  // before the fixture is.
  ~OnlineBackupWndTest() override
  {
    Window->hide();
    // Restored books whose settings followed them wait for the main
    // window's pair write, which these tests do not have.
    GiveUpRestoredBooks();
    ForgetRestoredBooks();
    TOnlineBackup& online = OnlineBackup();
    online.Store = nullptr;
    online.OnBeforeRestore = {};
    online.OnAfterRestore = {};
    BackupHooks().LiveDataFile = nullptr;
    BackupHooks().LiveSettingsFile = nullptr;
    // Drops the session that a test may have left open, so the shared client doesn't carry it into
    // other tests.
    Onlinebackupclient::OnlineBackupClient().ReadLoginAnswer({});
  }

  static TBackupService& Service() { return TBackupService::Get(); }

  // Connects through the window's own action. The order of the two answers matters: a connect logs
  // in first and then asks for the listing. The assertion returns from this helper alone, so after
  // a failure the calling test still runs on. The messages are read, and thereby cleared, just
  // when the assertion fails.
  void Connect(const QStringList& items, bool hasPassword = false)
  {
    Service().Script({LoginAnswer(hasPassword), Listing(items)});
    Window->AConnect->trigger();
    ASSERT_TRUE(OnlineBackup().IsConnected()) << Messages().join(u'|').toStdString();
  }

  // Gives the archive names in the order the rows stand, read from the archive behind each row and
  // not from a column's text. Rows hidden by leaving them out of the list are therefore missing
  // here, which is how the filter is tested.
  QStringList Names() const
  {
    QStringList names;
    for (int i = 0; i < Window->DirectoryListing->topLevelItemCount(); ++i)
      names << TOnlineBackupWnd::ItemArchive(Window->DirectoryListing->topLevelItem(i))->FName;
    return names;
  }

  // Makes the selection exactly the given rows. Rows are counted in the order now shown, so
  // sorting changes which archive a number means. A row must exist, as topLevelItem returns null
  // for one out of range.
  void Select(std::initializer_list<int> rows)
  {
    Window->DirectoryListing->clearSelection();
    for (const int row : rows) Window->DirectoryListing->topLevelItem(row)->setSelected(true);
  }

  // Returns the message texts since the last call and empties the record, so each check sees just
  // what its own step caused. Tests also call it with the result dropped, to discard what came
  // before.
  QStringList Messages()
  {
    QStringList texts;
    for (const auto& call : Boxes.Calls) texts << call.Text;
    Boxes.Calls.clear();
    return texts;
  }

  // Reads the actions attached to the window itself, by object name and sorted. AHelp is absent
  // from the expected lists because it is disabled while the program folder has no help page.
  QStringList EnabledActions() const
  {
    QStringList names;
    for (const QAction* action : Window->actions())
      if (action->isEnabled()) names << action->objectName();
    names.sort();
    return names;
  }

  // Saves the company's store as it is at this moment. Anything added afterwards is not in the
  // image, which lets a test tell the restored state from the current one.
  QByteArray ZippedImage()
  {
    QBuffer image;
    image.open(QIODevice::ReadWrite);
    Company.Store().SaveToStream(&image, true);
    return image.data();
  }

  WindowTest::TBuiltinTexts Texts;
  // The open company. A restore through the window replaces the contents of this store, so tests
  // check it directly.
  TestSupport::TCompanyFixture Company;
  QTemporaryDir Folder;
  // Answers the message boxes from Answers and records their texts in Calls. Assigning Answers
  // anew replaces any that an earlier step did not use.
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedFileDialogs Dialogs;
  // Runs the scripted action when a form is opened modally, in place of a user. The action runs
  // inside the trigger call that opened the form, so local variables it captures by reference are
  // still alive.
  TestSupport::TScriptedModalRuns Runs;
  TOnlineBackupWnd* Window = nullptr;
  // The restore steps in the order they ran. An empty list shows that no restore was begun.
  QStringList Events;
};

TEST_F(OnlineBackupWndTest, ActionsFollowTheConnectionTheSelectionAndThePassword)
{
  EXPECT_EQ(Window->DirectoryListing->topLevelItemCount(), 0);
  EXPECT_EQ(Window->LDirectory->text(), QString());
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("Kopia online [NIEPODŁĄCZONY]"));
  EXPECT_EQ(EnabledActions(), Sorted({"AConnect", "ARemindPassword"}));
  EXPECT_TRUE(Window->SBConnect->isVisible());
  EXPECT_FALSE(Window->SBDisconnect->isVisible());
  WindowKit::ExpectNoCutText(*Window);
  WindowKit::ExpectFitsSmallScreen(*Window);
  WindowKit::SaveScreenshot(*Window, QStringLiteral("OnlineBackupWnd-notconnected"));

  // The service's message for the user is shown from memory.
  Service().Script({LoginAnswer(false, "<p>Witaj w <b>kopii online</b>.</p>"),
                    Listing({Item("a", 10), Item("b", 20), Item("c", 30)})});
  // Filled in by the action below and compared after the trigger. If the message window never
  // opened it would stay empty and the comparison would fail.
  QString shown;
  Runs.Actions = {[&shown](TBaseForm& form) {
    shown = form.objectName() + u':' + static_cast<TOnlineBackupUserMessageWnd&>(form).Browser->toPlainText();
    EXPECT_TRUE(static_cast<TOnlineBackupUserMessageWnd&>(form).Browser->source().isEmpty());
    WindowKit::SaveScreenshot(form);
    form.reject();
  }};
  Window->AConnect->trigger();
  EXPECT_EQ(shown, QStringLiteral("OnlineBackupUserMessageWnd:Witaj w kopii online."));
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("Kopia online [PODŁĄCZONY]"));
  // The 3 is the number of items scripted above and the 50 is the limit from LoginAnswer.
  EXPECT_EQ(Window->LDirectory->text(), QStringLiteral("Zajętość zdalnego katalogu: 3 / maks. 50 plików"));
  EXPECT_EQ(Window->DirectoryListing->topLevelItemCount(), 3);

  // What is enabled in a session even with nothing selected. ACreatePassword is among them because
  // this login said the account has no password.
  const QStringList always{"ADisconnect", "AStoreData", "AStoreSettings", "ACreatePassword", "AList"};
  EXPECT_EQ(EnabledActions(), Sorted(always));
  Select({1});
  const QStringList one{"ARetrieve", "ARestore", "ADelete", "ALock", "AUnlock", "ADescription"};
  EXPECT_EQ(EnabledActions(), Sorted(always + one));
  // Retrieving, restoring and describing work on one archive, so a second selected row takes them
  // away, while deleting and protecting stay. The rows 0 and 2 are not adjacent, so a selection
  // with a gap is covered too.
  Select({0, 2});
  const QStringList two{"ADelete", "ALock", "AUnlock"};
  EXPECT_EQ(EnabledActions(), Sorted(always + two));
  EXPECT_FALSE(Window->SBConnect->isVisible());
  EXPECT_TRUE(Window->SBDisconnect->isVisible());
  EXPECT_TRUE(Window->SBCreatePassword->isVisible());
  EXPECT_FALSE(Window->SBResetPassword->isVisible());
  WindowKit::ExpectNoCutText(*Window);
  WindowKit::SaveScreenshot(*Window, QStringLiteral("OnlineBackupWnd-connected"));

  // An account with a password changes it instead of creating one.
  Service().Script({Framed({"ok"})});
  // The list must empty at the disconnect itself, before the next connect fills it again.
  Window->ADisconnect->trigger();
  EXPECT_EQ(Window->DirectoryListing->topLevelItemCount(), 0);
  Connect({Item("a", 10)}, true);
  EXPECT_TRUE(EnabledActions().contains(QStringLiteral("AResetPassword")));
  EXPECT_FALSE(EnabledActions().contains(QStringLiteral("ACreatePassword")));
  EXPECT_TRUE(Window->SBResetPassword->isVisible());
  EXPECT_FALSE(Window->SBCreatePassword->isVisible());
}

// Without an account the connect, and the password reset by e-mail, say
// where and how the account is set, and send nothing.
TEST_F(OnlineBackupWndTest, WithoutAnAccountTheUserIsToldWhereToSetIt)
{
  // A login of spaces alone has to count as no login.
  OnlineBackup().FLogin = QStringLiteral("  ");
  const QString settingsFile = Folder.filePath(QStringLiteral("zk.ini"));
  // Valid answers are ready although none should be asked for. A connect that went ahead would
  // thus succeed and be seen in the requests and the title, not fail for want of an answer.
  Service().Script({LoginAnswer(false), Listing({Item("a", 10)})});
  Window->AConnect->trigger();
  const QStringList told = Messages();
  ASSERT_EQ(told.size(), 1);
  const QString text = told[0];
  EXPECT_TRUE(text.startsWith(QStringLiteral("Nie ustawiono konta kopii online: brak identyfikatora do zalogowania.")))
      << text.toStdString();
  for (const QString& part : {settingsFile, QStringLiteral("[ONLINEBACKUP]"), QStringLiteral("Login="),
                              QStringLiteral("ServerAddress="), QStringLiteral("CertificateFile=")})
    EXPECT_TRUE(text.contains(part)) << part.toStdString();
  EXPECT_TRUE(Service().Requests().empty());
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("Kopia online [NIEPODŁĄCZONY]"));

  Boxes.Answers = {IDYES};
  Window->ARemindPassword->trigger();
  // The reset first puts its own question, and after Yes tells the same text as the connect did.
  // Comparing with that text keeps the two from drifting apart.
  EXPECT_EQ(Messages(), (QStringList{Texts.GetText("ONLINEBACKUPWND", "RemindPasswordPrompt"), text}));
  EXPECT_TRUE(Service().Requests().empty());
}

// A connect is the login and the listing: when either fails the window
// stays not connected, with nothing listed, and can connect again.
TEST_F(OnlineBackupWndTest, AFailedConnectLeavesTheWindowNotConnected)
{
  // Each case fails at another point: the login itself, the listing with an error status, and a
  // listing that arrives but breaks off inside its first tag. The last two log in successfully
  // first, so they show that a login without a listing doesn't count as connected.
  const struct {
    const char* Name;
    QJsonArray Answers;
  } cases[] = {
      {"LoginRefused", {Fail(5, QStringLiteral("Konto zablokowane"))}},
      {"ListingNotAnswered", {LoginAnswer(false), With(Framed({}), "status", 500)}},
      {"ListingMalformed", {LoginAnswer(false), Framed({"<remotefolder"})}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    Service().Script(row.Answers);
    Window->AConnect->trigger();
    // One failure is told once, even where the login had already succeeded.
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_FALSE(OnlineBackup().IsConnected());
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Kopia online [NIEPODŁĄCZONY]"));
    EXPECT_EQ(Window->LDirectory->text(), QString());
    EXPECT_EQ(Window->DirectoryListing->topLevelItemCount(), 0);
    EXPECT_EQ(EnabledActions(), Sorted({"AConnect", "ARemindPassword"}));
    EXPECT_TRUE(Window->SBConnect->isVisible());
  }
  WindowKit::SaveScreenshot(*Window, QStringLiteral("OnlineBackupWnd-connectfailed"));
  // The same window connects after three failures in a row, so none of them left anything that
  // blocks a new attempt.
  Connect({Item("a", 10)});
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("Kopia online [PODŁĄCZONY]"));
}

// A failure that ends the session (the service stopped, a lost session
// whose new login is refused) and every disconnect leave the window not
// connected, with no listing and only the commands that need no
// connection, also when it is opened again; a refusal of the one request
// leaves it connected with its listing.
TEST_F(OnlineBackupWndTest, AFailureThatEndsTheSessionLeavesTheWindowNotConnected)
{
  // A port of the loopback nobody listens on.
  const QByteArray stopped = "https://127.0.0.1:1/programs/onlinebackup/server.php";
  // One row per command and way of failing. A lost session is answered with code 1, after which
  // the client logs in again by itself; in the refresh case that second login gets code 5 and so
  // ends the session. The same code 5 in answer to a store leaves the session open.
  const struct {
    const char* Name;
    QAction* Action;
    // Sends the command to the dead address. The row's Answers are empty then, as nothing reaches
    // the service.
    bool Stopped;
    QJsonArray Answers;
    // Whether the window must end up not connected. When false, the session and both listed
    // archives must still be there.
    bool Ends;
  } cases[] = {
      {"StoreWithTheServiceStopped", Window->AStoreSettings, true, {}, true},
      {"DeleteWithTheServiceStopped", Window->ADelete, true, {}, true},
      {"ProtectWithTheServiceStopped", Window->ALock, true, {}, true},
      {"RefreshWhoseNewLoginIsRefused", Window->AList, false,
       {Fail(1, QStringLiteral("Brak sesji")), Fail(5, QStringLiteral("Konto zablokowane"))}, true},
      {"DisconnectWithTheServiceStopped", Window->ADisconnect, true, {}, true},
      {"DisconnectNotAnswered", Window->ADisconnect, false, {With(QJsonObject(), "status", 500)}, true},
      {"StoreRefused", Window->AStoreSettings, false, {Fail(5, QStringLiteral("Brak miejsca"))}, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    Connect({Item("a", 10), Item("b", 20)});
    // Clears the record, so the check after the trigger can't be met by an older message.
    Messages();
    // Triggering a disabled action does nothing. Delete and protect need a selected row to be
    // enabled, and without one those cases would tell no failure.
    Select({0});
    // Changes the address in the client alone; FUrl still holds the service's own. The next
    // round's Connect relies on that to reach the service again.
    if (row.Stopped) Onlinebackupclient::OnlineBackupClient().SetUrl(stopped);
    Service().Script(row.Answers);
    Boxes.Answers = {IDYES};  // the delete's question
    row.Action->trigger();
    EXPECT_FALSE(Messages().isEmpty()) << "the failure is told";
    // The state is checked right after the failure and again after hiding and showing the window,
    // because opening it could otherwise bring back an old title or listing.
    for (const bool reopened : {false, true}) {
      SCOPED_TRACE(reopened ? "reopened" : "at once");
      if (reopened) {
        Window->hide();
        WindowKit::ShowForTest(*Window);
      }
      EXPECT_EQ(OnlineBackup().IsConnected(), !row.Ends);
      if (row.Ends) {
        EXPECT_EQ(Window->windowTitle(), QStringLiteral("Kopia online [NIEPODŁĄCZONY]"));
        EXPECT_EQ(Window->LDirectory->text(), QString());
        EXPECT_EQ(Window->DirectoryListing->topLevelItemCount(), 0);
        EXPECT_EQ(EnabledActions(), Sorted({"AConnect", "ARemindPassword"}));
        EXPECT_TRUE(Window->SBConnect->isVisible());
        EXPECT_FALSE(Window->SBDisconnect->isVisible());
      } else {
        EXPECT_EQ(Window->windowTitle(), QStringLiteral("Kopia online [PODŁĄCZONY]"));
        EXPECT_EQ(Window->DirectoryListing->topLevelItemCount(), 2);
        EXPECT_TRUE(EnabledActions().contains(QStringLiteral("AStoreData")));
      }
    }
    if (row.Ends && row.Action == Window->AStoreSettings)
      WindowKit::SaveScreenshot(*Window, QStringLiteral("OnlineBackupWnd-servicestopped"));
    // Connected again, the service answers as before.
    Service().Script({Framed({"ok"})});
    // Just the refused store leaves a session open. It is closed here so that every round starts
    // not connected; in the other rounds the scripted answer stays unused and the next Connect
    // replaces it.
    if (OnlineBackup().IsConnected()) Window->ADisconnect->trigger();
  }
  Connect({Item("a", 10)});
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("Kopia online [PODŁĄCZONY]"));
}

// The picture buttons are the window's only commands: each one shown takes a
// letter of its hint, and Alt with the letter runs its command.
TEST_F(OnlineBackupWndTest, EachPictureButtonAnswersAltWithALetterOfItsHint)
{
  InstallMnemonicAssigner();
  Connect({QStringLiteral("a")});
  // Keyboard shortcuts go to the active window, so the key presses below would have no effect
  // before the window is active.
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
  // Alt is pressed by itself before any caption is read, and the letters are looked for after it.
  QTest::keyClick(Window, Qt::Key_Alt);
  QStringList shown;
  // Just the buttons that stand for an action and would be seen with the window are checked. The
  // hidden ones of a pair, such as SBConnect while connected, need no letter.
  for (QToolButton* button : Window->findChildren<QToolButton*>())
    if (button->defaultAction() != nullptr && button->isVisibleTo(Window)) {
      EXPECT_FALSE(CaptionMnemonic(button->text()).isNull()) << button->objectName().toStdString();
      // The assigner may add the ampersand that marks the letter but must not change the wording,
      // so the caption without it has to equal the action's text.
      EXPECT_EQ(QString(button->text()).remove(u'&'), button->defaultAction()->text());
      shown << button->objectName();
    }
  EXPECT_TRUE(shown.contains(QStringLiteral("SBDisconnect")));
  WindowKit::ExpectOwnAltLetters(*Window);
  // The letter is read from the button and not fixed here, as it depends on what the other buttons
  // have taken.
  const QChar letter = CaptionMnemonic(Window->SBDisconnect->text());
  ASSERT_FALSE(letter.isNull());
  Service().Script({Framed({"ok"})});
  // The spy has to be in place before the key press, or a command run at once would be missed.
  QSignalSpy disconnected(Window->ADisconnect, &QAction::triggered);
  QTest::keyClick(Window, letter.toLatin1(), Qt::AltModifier);
  // The command may run during the key press or slightly later. The count is looked at first,
  // because wait would sit out its second and return false if the signal had already come.
  EXPECT_TRUE(disconnected.count() == 1 || disconnected.wait(1000));
  EXPECT_EQ(Window->DirectoryListing->topLevelItemCount(), 0);
  // The assigner is installed for this test alone, so it is taken away before the next.
  RemoveMnemonicAssigner();
}

TEST_F(OnlineBackupWndTest, SizesSortingAndTheSubfolderFilter)
{
  // The text follows neither the nearest nor the next higher value: 1536 bytes are 1.5K and show
  // 1K, while 2047, one byte short of 2K, show 2K. A single byte shows 1K, so it can be told from
  // an empty archive at 0K.
  const struct {
    int Size;
    const char* Text;
  } sizes[] = {{0, "0K"}, {1, "1K"}, {1023, "1K"}, {1536, "1K"}, {2047, "2K"}, {1048576, "1024K"}};
  for (const auto& row : sizes) EXPECT_EQ(TOnlineBackupWnd::SizeText(row.Size), QLatin1String(row.Text)) << row.Size;

  // Sizes and folders are mixed on purpose: each subfolder gets two archives, and the order given
  // matches neither the sizes nor the folders.
  Connect({Item("duza", 2047, 7), Item("zero", 0, 8), Item("mala", 1023, 7), Item("srednia", 1536, 8)});
  // Of the four sizes just 2047 gives 2K, so this also fixes that duza stands first before any
  // sorting.
  EXPECT_EQ(Window->DirectoryListing->topLevelItem(0)->text(2), QStringLiteral("2K"));
  EXPECT_EQ(Window->DirectoryListing->topLevelItem(0)->text(3), QStringLiteral("DANE"));
  const int sizeColumn = 2;
  // The header's signal is sent directly, which acts as a click on the column without needing its
  // position on the screen.
  Window->DirectoryListing->header()->sectionClicked(sizeColumn);
  // In bytes this is 0, 1023, 1536, 2047. Two of them, mala and srednia, both show 1K, so the
  // expected order is that of the byte counts and not just of the texts.
  const QStringList bySize{"zero", "mala", "srednia", "duza"};
  EXPECT_EQ(Names(), bySize);
  Window->DirectoryListing->header()->sectionClicked(sizeColumn);
  EXPECT_EQ(Names(), bySize) << "a second click keeps the ascending order";

  QComboBox* subfolders = Window->OnlineBackupSubfoldersListFrame->CBSubfolders;
  ASSERT_EQ(subfolders->count(), 3);
  EXPECT_EQ(subfolders->itemText(0), QStringLiteral("Wszystko"));
  EXPECT_EQ(subfolders->currentIndex(), 0);
  // Setting the index from code does not send activated, which Qt keeps for a choice by the user.
  // Both lines are needed to act as a user picking Firma A.
  subfolders->setCurrentIndex(1);
  subfolders->activated(1);
  // Folder 7 holds duza and mala. They come out smallest first, so the filter keeps the sorting
  // chosen above.
  EXPECT_EQ(Names(), (QStringList{"mala", "duza"}));
  subfolders->setCurrentIndex(0);
  subfolders->activated(0);
  EXPECT_EQ(Names().size(), 4);

  // The remembered subfolder is gone after a reload: nothing is chosen and
  // every archive shows.
  subfolders->setCurrentIndex(2);
  subfolders->activated(2);
  EXPECT_EQ(Names(), (QStringList{"zero", "srednia"}));
  // The new listing drops folder 8, the one now chosen, and puts y into folder 9, which its
  // structure doesn't name. Both archives must show all the same.
  Service().Script({Listing({Item("x", 5, 7), Item("y", 6, 9)},
                            QStringLiteral("<structure><subfolder id=\"1\" name=\"\" parent=\"-1\"/>"
                                           "<subfolder id=\"7\" name=\"Firma A\" parent=\"1\"/></structure>"))});
  Window->AList->trigger();
  EXPECT_EQ(subfolders->currentIndex(), -1);
  EXPECT_EQ(Names(), (QStringList{"x", "y"}));
}

TEST_F(OnlineBackupWndTest, StoringShowsProgressAndCanBeAborted)
{
  Connect({Item("a", 10)});
  TOnlineBackupStoreProgressWnd* progress = OnlineBackupStoreProgressWnd();
  // Anuluj is pressed as soon as the progress window takes events.
  QTimer::singleShot(0, progress->BAbort, &QPushButton::click);
  // These answers would let the store succeed, so the abort is the one reason it stops.
  Service().Script({Framed({"ok"}), Listing({Item("a", 10), Item("b", 20)})});
  Window->AStoreData->trigger();
  EXPECT_EQ(Messages(), QStringList{"Operacja przerwana"});
  EXPECT_TRUE(Window->isEnabled());
  EXPECT_FALSE(progress->isVisible());
  // Empty handlers show that the transfer let go of its callbacks on the abort path as well. A
  // handler left behind would still act at the next transfer.
  EXPECT_FALSE(OnlineBackup().OnProgress);
  EXPECT_FALSE(OnlineBackup().OnArchiveRetrieved);
  // Script begins a new request record, so the login and listing of the Connect above are not
  // counted here.
  EXPECT_TRUE(Service().Requests().empty()) << "nothing sent, the list not reloaded";
  EXPECT_EQ(Window->DirectoryListing->topLevelItemCount(), 1);

  // Runs on the two answers scripted above, which the aborted store left unused: the first accepts
  // the file, the second is the new listing.
  Window->AStoreSettings->trigger();
  EXPECT_EQ(Messages(), QStringList{"Kopia ustawień została pomyślnie utworzona i zapisana na serwerze kopii online."
                                    "\r\n\r\nNie zawiera ona ksiąg ani innych danych firmy: aby przenieść firmę na "
                                    "inny komputer, wykonaj też kopię danych."});
  const auto requests = Service().Requests();
  // The order shows that the list is fetched after the file was accepted. Action 4 with file type
  // 2 is the settings store, and action 3 the listing.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Values(QStringLiteral("obckfld_action")), QStringList{"4"});
  EXPECT_EQ(requests[0].Values(QStringLiteral("obckfld_filetype")), QStringList{"2"});
  EXPECT_EQ(requests[1].Values(QStringLiteral("obckfld_action")), QStringList{"3"});
  EXPECT_EQ(Window->DirectoryListing->topLevelItemCount(), 2);
  EXPECT_TRUE(Window->isEnabled());
  EXPECT_FALSE(OnlineBackup().OnProgress);

  // The posted body outgrows the total it is measured against; the wait
  // for the answer reports 0 bytes, which does not run the bar back.
  progress->ResetProgress();
  // With 1000 as the total, 400 sent bytes give 40%, and 1500 would give 150% but are held at 100.
  // The field belongs to the shared object and is therefore set back to 0 at the end.
  OnlineBackup().FUploadSize = 1000;
  Window->StoreProgress(400);
  EXPECT_EQ(progress->LStatus->text(), QStringLiteral("40%"));
  Window->StoreProgress(1500);
  EXPECT_EQ(progress->PBProgress->value(), 100);
  EXPECT_EQ(progress->LStatus->text(), QStringLiteral("100%"));
  Window->StoreProgress(0);
  EXPECT_EQ(progress->PBProgress->value(), 100);
  OnlineBackup().FUploadSize = 0;
}

TEST_F(OnlineBackupWndTest, ANewLoginDuringATransferAsksOverTheProgressWindow)
{
  Connect({Item("a", 10)});
  TOnlineBackupPasswordWnd* prompt = OnlineBackupPasswordWnd();
  // Stays null if the prompt never opens, which the comparison after the trigger then reports.
  QWidget* parentWhenAsked = nullptr;
  // The prompt opens inside the transfer; it is answered once it shows.
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!prompt->isVisible()) return;
    // Stopped before typing, because the key presses process events and another tick would type
    // the password a second time.
    poll.stop();
    // Noted while the prompt is open, as the parent is changed back to the online backup window
    // afterwards.
    parentWhenAsked = prompt->parentWidget();
    EXPECT_TRUE(prompt->isEnabled());
    QTest::keyClicks(prompt->EPassword, QStringLiteral("Haslo123"));
    QTest::keyClick(prompt->EPassword, Qt::Key_Return);
  });
  poll.start();
  // Five answers for one command: the store meets a lost session (1), the login without a password
  // is refused (3), the login with the typed password succeeds, the store is sent again and
  // accepted, and the list is reloaded.
  Service().Script({Fail(1, QStringLiteral("Sesja wygasła")), Fail(3, QStringLiteral("Podaj hasło")),
                    LoginAnswer(true), Framed({"ok"}), Listing({Item("a", 10), Item("b", 20)})});
  Window->AStoreSettings->trigger();
  EXPECT_EQ(parentWhenAsked, OnlineBackupStoreProgressWnd());
  EXPECT_EQ(Messages(), QStringList{"Kopia ustawień została pomyślnie utworzona i zapisana na serwerze kopii online."
                                    "\r\n\r\nNie zawiera ona ksiąg ani innych danych firmy: aby przenieść firmę na "
                                    "inny komputer, wykonaj też kopię danych."});
  EXPECT_EQ(Window->DirectoryListing->topLevelItemCount(), 2);
  EXPECT_EQ(prompt->parentWidget(), Window) << "back over the online backup window";
}

TEST_F(OnlineBackupWndTest, RetrievedArchivesAreSavedAsTheyCameOrRestoredAfterTheQuestion)
{
  Company.AddCustomer(QStringLiteral("Hurtownia Nowak"), QStringLiteral("7740001454"));
  // Taken with one customer in the store. A second one is added further down, so a count of 1
  // means restored and 2 means untouched.
  const QByteArray image = ZippedImage();
  Connect({Item("dane.bck", 100), Item("inne", 100, 0, QStringLiteral("filetype=\"3\""))});
  // No column is chosen for sorting, so dane.bck stays row 0 and inne row 1 for the selections
  // below.
  Window->FSortColumn = -1;
  Select({0});

  // To disk, over an existing file after the question: the zipped image.
  const QString target = Folder.filePath(QStringLiteral("pobrana.bck"));
  // The target exists beforehand, which brings up the question about overwriting; its old content
  // must be gone afterwards.
  PutBytes(target, "stare");
  Dialogs.Answers.push_back(TFileDialogAnswer{{target}, 1});
  Boxes.Answers = {IDYES};
  Service().Script({ArchiveAnswer(image)});
  Window->ARetrieve->trigger();
  // Saved byte for byte as the service sent it, not unpacked.
  EXPECT_EQ(FileBytes(target), image);
  ASSERT_EQ(Dialogs.Calls.size(), 1u);
  // The suggested name takes the archive's kind and its creation time from the listing: 2019-10-01
  // 18:30:15 becomes 20191001 1830, without the seconds.
  EXPECT_TRUE(Dialogs.Calls[0].FileName.endsWith(QStringLiteral(" - baza danych - 20191001 1830.bck")))
      << Dialogs.Calls[0].FileName.toStdString();
  QStringList said = Messages();
  // The first message is the question about overwriting, the second the success.
  ASSERT_EQ(said.size(), 2);
  EXPECT_EQ(said[1], QStringLiteral("Archiwum zostało pomyślnie pobrane i zapisane na lokalnym dysku."));
  EXPECT_TRUE(Events.isEmpty());

  // Never over the company's own file.
  const QString live = Folder.filePath(QStringLiteral("zk.dat"));
  PutBytes(live, "live data");
  // Names the live file as one that must be kept. The previous provider is put back right after
  // the command, since the setting is shared with the rest of the program.
  const auto previous = Platform::SetKeptFilesProvider([live] { return QStringList{live}; });
  Dialogs.Answers.push_back(TFileDialogAnswer{{live}, 1});
  Service().Script({ArchiveAnswer(image)});
  Window->ARetrieve->trigger();
  Platform::SetKeptFilesProvider(previous);
  EXPECT_EQ(FileBytes(live), QByteArray("live data"));
  said = Messages();
  EXPECT_FALSE(said.contains(QStringLiteral("Archiwum zostało pomyślnie pobrane i zapisane na lokalnym dysku.")));

  // A restore answered No after the download changes nothing.
  Company.AddCustomer(QStringLiteral("Sklep Kowalski"), QStringLiteral("5260250995"));
  Boxes.Answers = {IDNO};
  Service().Script({ArchiveAnswer(image)});
  Window->ARestore->trigger();
  // The archive holds a customer but no book, so the question can name neither a company nor any
  // years. Being the sole message, it also shows that nothing is announced after No.
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("Wybrane archiwum (baza danych, utworzone 01-10-2019 18:30):\n"
                                                  "Firma: archiwum nie podaje danych firmy\nLata ksiąg: brak ksiąg\n\n") +
                                    Texts.GetText("ONLINEBACKUPWND", "DataRestoreWarning")});
  EXPECT_EQ(Company.CustomerCount(), 2);
  EXPECT_TRUE(Events.isEmpty());

  // Type 3 downloads, asks nothing and restores nothing.
  Select({1});
  Service().Script({ArchiveAnswer(image)});
  Window->ARestore->trigger();
  EXPECT_EQ(Messages(), QStringList());
  EXPECT_EQ(Company.CustomerCount(), 2);
  // One request went out, so the archive was fetched and it is the restore that was left out for
  // this type.
  EXPECT_EQ(Service().Requests().size(), 1u);

  // Yes: the data come back and the user is told.
  Select({0});
  Boxes.Answers = {IDYES};
  Service().Script({ArchiveAnswer(image)});
  Window->ARestore->trigger();
  EXPECT_EQ(Company.CustomerCount(), 1);
  // Each step ran once and in this order. After the refused restore and the type 3 archive the
  // list was still empty, so both entries come from this one.
  EXPECT_EQ(Events, (QStringList{"before 1", "after 1"}));
  said = Messages();
  ASSERT_EQ(said.size(), 2);
  EXPECT_TRUE(said[1].startsWith(QStringLiteral("Baza danych została pomyślnie przywrócona do stanu zapisanego w "
                                                "archiwum.\n\nDotychczasowe dane zachowano w pliku:\n") +
                                 live + QStringLiteral("_bck\n")))
      << said[1].toStdString();
  // The old file is kept under the added ending with the content written before the two refused
  // attempts, which therefore did not touch it.
  EXPECT_EQ(FileBytes(live + QStringLiteral("_bck")), QByteArray("live data"));
  EXPECT_TRUE(Window->isEnabled());
  // Both handlers are let go after a restore too, not just after a store.
  EXPECT_FALSE(OnlineBackup().OnArchiveRetrieved);
  EXPECT_FALSE(OnlineBackup().OnProgress);
}

// In a copy of the program that may not write the company's files the
// restore is refused before the archive is fetched or anything asked.
TEST_F(OnlineBackupWndTest, ACopyThatMayNotWriteTheFilesRefusesARestoreBeforeTheDownload)
{
  Company.AddCustomer(QStringLiteral("Hurtownia Nowak"), QStringLiteral("7740001454"));
  Connect({Item("dane.bck", 100)});
  Select({0});
  Messages();
  // The record still holds the requests of Connect, as no new script is set here. The check is
  // therefore that the count doesn't grow.
  const std::size_t requests = Service().Requests().size();
  // Reports each file as in use by another. The hook is shared, so it is cleared directly after
  // the command, before an assertion can end the test.
  BackupHooks().LiveFileAccess = [](const QString&) { return TLiveFileAccess::InUse; };
  Window->ARestore->trigger();
  BackupHooks().LiveFileAccess = nullptr;
  const QStringList said = Messages();
  ASSERT_EQ(said.size(), 1);
  // The refusal names the live data file, so the user learns which file is in the way.
  EXPECT_TRUE(said[0].startsWith(QStringLiteral("Nie można teraz przywrócić kopii zapasowej: plik ") +
                                 Folder.filePath(QStringLiteral("zk.dat"))))
      << said[0].toStdString();
  EXPECT_EQ(Service().Requests().size(), requests);
  EXPECT_TRUE(Events.isEmpty());
  EXPECT_EQ(Company.CustomerCount(), 1);
}

// A company not opened for work (its pair stood apart at its load) holds
// nothing of its own: neither its data nor its settings are stored online.
TEST_F(OnlineBackupWndTest, ACompanyNotOpenedIsNotStored)
{
  Connect({Item("a", 10)});
  Messages();
  const std::size_t requests = Service().Requests().size();
  const QString data = Folder.filePath(QStringLiteral("zk.dat"));
  // A hand-written pair record in the company's folder, with tabs between its fields. It makes the
  // call below find the data and the settings apart, as after an interrupted save.
  QFile record(Folder.filePath(QStringLiteral(".zk-pair-journal")));
  ASSERT_TRUE(record.open(QIODevice::WriteOnly));
  record.write(".zk.dat.zk-save-Ab12Cd\tmultistorage.info\t\n");
  record.close();
  QString told;
  // Must fail: that failure marks the company as not read, which the next line confirms before the
  // stores are tried.
  ASSERT_FALSE(PutBackCompanyPair(data, Folder.filePath(QStringLiteral("zk.ini")), TPairApartAt::Load, &told));
  ASSERT_TRUE(CompanyNotRead());
  Window->AStoreData->trigger();
  Window->AStoreSettings->trigger();
  // The mark is kept outside the fixture, so it is lifted before the checks, where a failed
  // assertion would otherwise leave it for later tests.
  ForgetCompanyPairApart();
  const QStringList said = Messages();
  ASSERT_EQ(said.size(), 2);
  for (const QString& text : said) {
    EXPECT_TRUE(text.contains(QStringLiteral("mogą należeć do różnych firm")) &&
                text.endsWith(QStringLiteral("Kopia zapasowa nie została utworzona.")))
        << text.toStdString();
  }
  EXPECT_EQ(Service().Requests().size(), requests) << "nothing sent";
}

// The online restore asks as the local one does once the archive is here:
// another company's archive names both companies, Nie changes nothing, Tak
// keeps the previous files and the settings' company data follow the books.
TEST_F(OnlineBackupWndTest, AnotherCompanysArchiveIsAskedAboutNamingBoth)
{
  // The settings are shared as well, and this test writes company names into them. The same call
  // at its end is there for the tests that follow.
  ReplaceSettings(nullptr);
  // Stores a book that carries its company's name and tax number. The question and the check of
  // the newest book read the company from there, so a store with customers alone would not do.
  const auto storeBook = [this](int year, const QString& name, const QString& nip) {
    Zkdataspace::TBook book;
    book.Year = year;
    book.Company->FullName = name;
    book.Company->VatId = nip;
    Company.Store().SaveObjectTree(&book);
  };
  storeBook(2019, QStringLiteral("Piekarnia Anna Nowak"), QStringLiteral("7740001454"));
  const QByteArray first = ZippedImage();
  // Empties the store after the image is taken. The archive then holds just the first company and
  // the open store just the second, both with a book for 2019, so the year can't tell them apart.
  Company.Store().ClearAll();
  storeBook(2019, QStringLiteral("Stolarnia Jan Kowalski"), QStringLiteral("5260250995"));
  Settings()->SetCompanyFullName(QStringLiteral("Stolarnia Jan Kowalski"));
  const QString live = Folder.filePath(QStringLiteral("zk.dat"));
  const QString ini = Folder.filePath(QStringLiteral("zk.ini"));
  PutBytes(live, "live data");
  PutBytes(ini, "[COMPANY]\nFullName=Stolarnia Jan Kowalski\n");
  Connect({Item("dane.bck", 100)});
  Select({0});

  const QString bothNamed = QStringLiteral("Firma w archiwum: Piekarnia Anna Nowak, NIP 7740001454\n"
                                           "Firma otwarta: Stolarnia Jan Kowalski, NIP 5260250995");
  Boxes.Answers = {IDNO};
  Service().Script({ArchiveAnswer(first)});
  Window->ARestore->trigger();
  QStringList said = Messages();
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].contains(bothNamed)) << said[0].toStdString();
  EXPECT_TRUE(Events.isEmpty());
  // After No there must be no kept copies either, as making them would already mean the live files
  // were touched.
  EXPECT_FALSE(QFile::exists(live + QStringLiteral("_bck")));
  EXPECT_FALSE(QFile::exists(ini + QStringLiteral("_bck")));
  EXPECT_EQ(Backup::NewestBookCompany(Company.Store())->VatId.AsString(), QStringLiteral("5260250995"));

  Boxes.Answers = {IDYES};
  Service().Script({ArchiveAnswer(first)});
  Window->ARestore->trigger();
  said = Messages();
  ASSERT_EQ(said.size(), 2);
  EXPECT_TRUE(said[1].contains(live + QStringLiteral("_bck"))) << said[1].toStdString();
  EXPECT_TRUE(said[1].contains(ini + QStringLiteral("_bck")));
  // The settings followed the books before the data's after-step, which
  // writes the two as a pair.
  EXPECT_EQ(Events, (QStringList{"before 1", "after 1"}));
  // The recorded after-step does nothing with the books, so they still wait for their pair to be
  // written. The fixture's destructor gives them up.
  EXPECT_TRUE(RestoredBooksHeld()) << "the after-step here wrote no pair";
  EXPECT_EQ(Backup::NewestBookCompany(Company.Store())->VatId.AsString(), QStringLiteral("7740001454"));
  EXPECT_EQ(Settings()->CompanyFullName(), QStringLiteral("Piekarnia Anna Nowak"));
  EXPECT_EQ(Settings()->CompanyVatid(), QStringLiteral("7740001454"));
  EXPECT_EQ(FileBytes(live + QStringLiteral("_bck")), QByteArray("live data"));
  // Just the end is compared, because the kept settings copy has text ahead of the original
  // content. The data file's copy is compared whole.
  EXPECT_TRUE(FileBytes(ini + QStringLiteral("_bck")).endsWith("\n\n[COMPANY]\nFullName=Stolarnia Jan Kowalski\n"));
  ReplaceSettings(nullptr);
}

TEST_F(OnlineBackupWndTest, ArchiveCommandsTheServiceRefusesLeaveTheListAsItWas)
{
  Connect({Item("a", 10), Item("b", 20, 0, QStringLiteral("locked=\"1\""))});
  Window->FSortColumn = -1;
  // One refusal serves all three commands: delete, protect and unprotect.
  const QJsonObject refusal = Fail(5, QStringLiteral("Operacja niedozwolona"));

  Select({0, 1});
  Boxes.Answers = {IDYES};
  Service().Script({refusal});
  Window->ADelete->trigger();
  EXPECT_EQ(Messages(), (QStringList{QStringLiteral("Na pewno chcesz usunąć wybrane archiwa ze zdalnego katalogu?\r\n"
                                                    "Liczba zaznaczonych: 2"),
                                     "Operacja niedozwolona"}));
  EXPECT_EQ(Names(), (QStringList{"a", "b"}));
  // Checked besides the rows, as the window's list is built from this folder and could otherwise
  // be out of step with it.
  EXPECT_EQ(OnlineBackup().GetRemoteFolder()->Count(), 2);

  // Archive a is unprotected and b protected, so each command would change its archive if the
  // refusal were ignored. Protecting asks nothing, while taking the protection off needs a Yes.
  Select({0});
  Service().Script({refusal});
  Window->ALock->trigger();
  EXPECT_FALSE(OnlineBackup().GetRemoteFolder()->Item(0)->FLocked);
  Select({1});
  Boxes.Answers = {IDYES};
  Service().Script({refusal});
  Window->AUnlock->trigger();
  EXPECT_TRUE(OnlineBackup().GetRemoteFolder()->Item(1)->FLocked);
  // The refusal of the lock, then the question and the refusal of the unlock.
  EXPECT_EQ(Messages().size(), 3);

  // Accepted: the list follows.
  Select({1});
  Boxes.Answers = {IDYES};
  Service().Script({Framed({"ok"})});
  Messages();
  // Read before the delete, which removes the row.
  const QString shown = Window->DirectoryListing->topLevelItem(1)->text(0);
  Window->ADelete->trigger();
  // The question names the one archive as the list shows it.
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("Na pewno chcesz usunąć wybrane archiwa ze zdalnego katalogu?\r\n„") +
                                    shown + u'”'});
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_EQ(Names(), QStringList{"a"});
  EXPECT_EQ(OnlineBackup().GetRemoteFolder()->Count(), 1);
}

TEST_F(OnlineBackupWndTest, DescriptionsAndPasswordsThroughTheirDialogs)
{
  Connect({Item("a", 10)});
  Select({0});
  // Has letters and a dash outside ASCII, so an encoding error on the way into the list would
  // show.
  const QString polish = QStringLiteral("Kopia przed zamknięciem roku – żółć");
  // The cast relies on the description dialog being the form that this action opens.
  Runs.Actions = {[&](TBaseForm& form) {
    auto& editor = static_cast<TOnlineBackupFileDescriptionWnd&>(form);
    editor.BClear->click();
    // 300 characters are typed and 255 kept, so the limit holds while typing.
    QTest::keyClicks(editor.EDescription, QString(300, u'x'));
    EXPECT_EQ(editor.EDescription->text().size(), 255);
    WindowKit::ExpectNoCutText(editor);
    WindowKit::SaveScreenshot(editor);
    // The spaces at both ends must be gone in the list, which is compared with the text without
    // them.
    editor.EDescription->setText(QStringLiteral("  ") + polish + QStringLiteral(" "));
    editor.BOK->click();
  }};
  Service().Script({Framed({"ok"})});
  Window->ADescription->trigger();
  EXPECT_EQ(Window->DirectoryListing->topLevelItem(0)->text(4), polish);
  EXPECT_EQ(Service().Requests().at(0).Values(QStringLiteral("obckfld_action")), QStringList{"15"});

  Runs.Actions = {[&](TBaseForm& form) {
    auto& dialog = static_cast<TCreateOnlineBackupPasswordWnd&>(form);
    // The e-mail field is hidden when a password is created, and the request below carries an
    // empty address.
    EXPECT_FALSE(dialog.EEmail->isVisible());
    QTest::keyClicks(dialog.EPassword1, QStringLiteral("Haslo123"));
    // The button looks at the length of both fields: 8 and 7 characters leave it disabled. The
    // next key makes it 8 and 8, and it is enabled although the passwords end in 3 and 4.
    QTest::keyClicks(dialog.EPassword2, QStringLiteral("Haslo12"));
    EXPECT_FALSE(dialog.BOK->isEnabled()) << "8 and 7 characters";
    QTest::keyClicks(dialog.EPassword2, QStringLiteral("4"));
    EXPECT_TRUE(dialog.BOK->isEnabled());
    dialog.BOK->click();
    // A refused OK leaves the dialog open, so the user can correct the entry. The same open dialog
    // is used for the next two attempts.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Messages(), QStringList{Texts.GetText("CREATEONLINEBACKUPPASSWORDWND", "DifferentPasswordsError")});
    // Now both fields match and are long enough, but the password has neither a capital letter nor
    // a sign. The later one, with both, is accepted.
    dialog.EPassword1->setText(QStringLiteral("haslo1234"));
    dialog.EPassword2->setText(QStringLiteral("haslo1234"));
    dialog.BOK->click();
    EXPECT_EQ(Messages(), QStringList{Texts.GetText("CREATEONLINEBACKUPPASSWORDWND", "VerifyPasswordError")});
    dialog.CBShowPassword->click();
    EXPECT_EQ(dialog.EPassword1->echoMode(), QLineEdit::Normal);
    WindowKit::ExpectNoCutText(dialog);
    WindowKit::SaveScreenshot(dialog);
    dialog.EPassword1->setText(QStringLiteral("Haslo!123"));
    dialog.EPassword2->setText(QStringLiteral("Haslo!123"));
    dialog.BOK->click();
  }};
  // The service answers a new password with a login answer. Its flag for an existing password is
  // what turns the window to the change button.
  Service().Script({LoginAnswer(true)});
  Window->ACreatePassword->trigger();
  // One request in all, so the two refused attempts in the dialog sent nothing.
  ASSERT_EQ(Service().Requests().size(), 1u);
  EXPECT_EQ(Service().Requests()[0].Values(QStringLiteral("obckfld_action")), QStringList{"7"});
  // The request's own encoding of the value, which the form encoding carries.
  EXPECT_EQ(Service().Requests()[0].Values(QStringLiteral("obckfld_password")), QStringList{"Haslo%21123"});
  EXPECT_EQ(Service().Requests()[0].Values(QStringLiteral("obckfld_email")), QStringList{""});
  EXPECT_EQ(Messages(), QStringList{"Hasło zostało pomyślnie utworzone."});
  EXPECT_TRUE(Window->SBResetPassword->isVisible());
  EXPECT_EQ(CreateOnlineBackupPasswordWnd()->EPassword1->text(), QString()) << "kept nowhere";
}

TEST_F(OnlineBackupWndTest, HelpPageAndTheOtherWindowsInPolish)
{
  EXPECT_EQ(OnlineBackupInfoAddress(QStringLiteral("/opt/zk/")),
            QStringLiteral("file:///opt/zk/OnlineBackup/info.html"));
  // Without the page in the program folder the command is disabled, its
  // tip saying why, as the main window's help command is.
  EXPECT_FALSE(Window->AHelp->isEnabled());
  EXPECT_EQ(Window->AHelp->toolTip(), QStringLiteral("Nie można odnaleźć pliku pomocy."));
  // A program folder of its own with just the help page in it.
  QTemporaryDir program;
  ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("OnlineBackup")));
  PutBytes(program.filePath(QStringLiteral("OnlineBackup/info.html")), "<p>Kopia online</p>");
  SetProgramFolder(program.path());
  // The window looks for the page in this step, so it has to run after the folder is changed. The
  // action's state would not follow otherwise.
  Window->OnShellLoaded();
  EXPECT_TRUE(Window->AHelp->isEnabled());
  EXPECT_EQ(Window->AHelp->toolTip(), QStringLiteral("Informacja o usłudze"));
  Runs.Actions = {[](TBaseForm& form) {
    EXPECT_EQ(form.objectName(), QStringLiteral("OnlineBackupInfoWnd"));
    EXPECT_FALSE(static_cast<TOnlineBackupInfoWnd&>(form).CBDontShow->isVisible());
    EXPECT_TRUE(static_cast<TOnlineBackupInfoWnd&>(form).GetURL().endsWith(QStringLiteral("/OnlineBackup/info.html")));
    form.reject();
  }};
  Window->AHelp->trigger();
  // Confirms that the info window was opened; without this the checks inside the action could be
  // skipped unnoticed.
  EXPECT_EQ(Runs.Calls.size(), 1u);
  // Set back before the temporary folder is removed at the end of the test.
  SetProgramFolder(QString());

  const struct {
    TProgressWnd* Window;
    const char* Caption;
  } progress[] = {{OnlineBackupRetrieveProgressWnd(), "Pobieranie archiwum ze zdalnego katalogu"},
                  {OnlineBackupStoreProgressWnd(), "Wysyłanie archiwum do zdalnego katalogu"}};
  for (const auto& row : progress) {
    WindowKit::ShowForTest(*row.Window);
    EXPECT_EQ(row.Window->windowTitle(), QString::fromUtf8(row.Caption));
    EXPECT_EQ(row.Window->BAbort->text(), QStringLiteral("Anuluj"));
    WindowKit::ExpectNoCutText(*row.Window);
    WindowKit::SaveScreenshot(*row.Window);
    row.Window->hide();
  }
  TOnlineBackupInfoWnd* info = OnlineBackupInfoWnd();
  WindowKit::ShowForTest(*info);
  WindowKit::SaveScreenshot(*info);
  info->hide();
  EXPECT_EQ(Window->LSubDirs->text(), QStringLiteral("Podfoldery / filtry:"));
  EXPECT_EQ(Window->AStoreData->toolTip(), QStringLiteral("Wykonaj nową kopię danych"));
  EXPECT_EQ(Window->DirectoryListing->headerItem()->text(0), QStringLiteral("Aplikacja"));
  EXPECT_EQ(Window->DirectoryListing->headerItem()->text(4), QStringLiteral("Opis"));

  // Every key of a window's section names one of its parts, or a text its
  // code looks up.
  const QStringList codeTexts{"DirectoryListing", "AInfo", "DatabaseSaveDialogFilter", "SettingsSaveDialogFilter",
                              "VerifyPasswordError", "DifferentPasswordsError", "OnlineBackupWndNotConnected",
                              "OnlineBackupWndConnected", "LDirectoryNotConnected", "LDirectoryConnected",
                              "FileTypeData", "FileTypeSettings", "FileTypeCustom", "ErrorInvalidArchive", "ErrorLaterArchive",
                              "DataRestoreWarning", "SettingsRestoreWarning", "DataRestoredSuccessfully",
                              "SettingsRestoredSuccessfully", "SavedSuccessfully", "DataStoredSuccessfully",
                              "SettingsStoredSuccessfully", "DeletePrompt",
                              "SwitchOffDeleteProtectionPrompt", "OperationAborted", "RemindPasswordPrompt",
                              "NotifyPasswordChanged", "NotifyPasswordCreated"};
  const std::pair<const char*, QWidget*> sections[] = {
      {"ONLINEBACKUPWND", Window},
      {"CREATEONLINEBACKUPPASSWORDWND", CreateOnlineBackupPasswordWnd()},
      {"ONLINEBACKUPFILEDESCRIPTIONWND", OnlineBackupFileDescriptionWnd()}};
  // Catches a part that was renamed without its text: the key would then match neither the window,
  // nor a child, nor a listed text, and the part would lose its translation.
  for (const auto& [section, window] : sections) {
    const QList<QByteArray> keys = WindowTest::TBuiltinTexts::Keys(section);
    // With no keys the inner loop would check nothing and still pass.
    EXPECT_FALSE(keys.isEmpty()) << section;
    for (const QByteArray& key : keys) {
      const QString name = QString::fromLatin1(key);
      EXPECT_TRUE(name == window->objectName() || window->findChild<QObject*>(name) != nullptr ||
                  codeTexts.contains(name))
          << section << " " << key.constData();
    }
  }

  // Escape closes the window.
  Window->hide();
  // Registered before ShowModal, which doesn't return until the window closes. Escape has to come
  // from inside that call.
  WindowTest::WhenModal([&] { QTest::keyClick(Window, Qt::Key_Escape); });
  EXPECT_EQ(Window->ShowModal(), mrCancel);
}

}  // namespace
