// The online backup password prompt: OK and Enter only for more than
// blanks, the password handed over trimmed and then kept nowhere, and the
// prompt installed for the online backup client's login.
#include "gui/backup/OnlineBackupPasswordWnd.h"

#include "backup/BackupHooks.h"
#include "backup/OnlineBackupClient.h"
#include "gui/backup/BackupWindows.h"
#include "app/ShellHooks.h"
#include "app/MainCommands.h"
#include "app/MultiCompanyGUI.h"
#include "app/StartUp.h"
#include "platform/KeptFiles.h"
#include "tests/backup/BackupService.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using WindowTest::WhenModal;

class OnlineBackupPasswordWndTest : public testing::Test {
protected:
  OnlineBackupPasswordWndTest() { Texts.Translate(&Window); }

  WindowTest::TBuiltinTexts Texts;
  TOnlineBackupPasswordWnd Window;
};

TEST_F(OnlineBackupPasswordWndTest, BlanksAreNoPasswordAndThePasswordComesTrimmed)
{
  EXPECT_EQ(Window.EPassword->echoMode(), QLineEdit::Password);
  Window.EPassword->setText(QStringLiteral("z poprzedniego razu"));
  WhenModal([&] {
    EXPECT_EQ(Window.EPassword->text(), QString()) << "every showing starts empty";
    EXPECT_EQ(Window.focusWidget(), Window.EPassword);
    EXPECT_FALSE(Window.BOK->isEnabled());
    QTest::keyClicks(Window.EPassword, QStringLiteral("   "));
    EXPECT_FALSE(Window.BOK->isEnabled());
    QTest::keyClick(Window.EPassword, Qt::Key_Return);
    EXPECT_TRUE(Window.isVisible()) << "Enter does nothing without a password";
    QTest::keyClicks(Window.EPassword, QStringLiteral("Zielona "));
    Window.EPassword->insert(QStringLiteral("łąka "));
    EXPECT_TRUE(Window.BOK->isEnabled());
    QTest::keyClick(Window.EPassword, Qt::Key_Return);
  });
  EXPECT_EQ(Window.ShowModal(), mrOk);
  // 8-bit text of the system's code page: "ł" is B3, "ą" B9.
  EXPECT_EQ(Window.GetPassword(), QByteArray("Zielona \xb3\xb9ka"));
  EXPECT_EQ(Window.EPassword->text(), QString()) << "the edit is wiped once the password is read";
  Window.EPassword->undo();
  EXPECT_EQ(Window.EPassword->text(), QString()) << "nor can undo bring it back";

  WhenModal([&] {
    QTest::keyClicks(Window.EPassword, QStringLiteral("tajne"));
    Window.BCancel->click();
  });
  EXPECT_EQ(Window.ShowModal(), mrCancel);
  EXPECT_EQ(Window.EPassword->text(), QString()) << "a password given up on is not kept";

  WhenModal([&] {
    QTest::keyClicks(Window.EPassword, QStringLiteral("tajne"));
    QTest::keyClick(&Window, Qt::Key_Escape);
  });
  EXPECT_EQ(Window.ShowModal(), mrCancel);
  EXPECT_EQ(Window.EPassword->text(), QString());
}

TEST_F(OnlineBackupPasswordWndTest, InPolish)
{
  WindowTest::ExpectKeysNameComponents(Window, "ONLINEBACKUPPASSWORDWND");
  EXPECT_EQ(Window.windowTitle(), QStringLiteral("Podłączanie do kopii online"));
  EXPECT_EQ(Window.LPassword->text(), QStringLiteral("Wprowadź hasło:"));
  EXPECT_EQ(Window.BCancel->text(), QStringLiteral("Anuluj"));
  WindowKit::ShowForTest(Window);
  QTest::keyClicks(Window.EPassword, QStringLiteral("haslo"));
  WindowKit::ExpectNoCutText(Window);
  WindowKit::ExpectFitsSmallScreen(Window);
  WindowKit::SaveScreenshot(Window);
  Window.hide();
}

TEST(BackupWindowsTest, ThePasswordWindowIsTheClientsPrompt)
{
  using namespace BackupTest;
  WindowTest::TBuiltinTexts texts;
  CreateBackupWindows();
  TOnlineBackupPasswordWnd* window = OnlineBackupPasswordWnd();
  ASSERT_NE(window, nullptr);
  TBackupWnd* backupWindow = BackupWnd();
  ASSERT_NE(backupWindow, nullptr);
  CreateBackupWindows();
  EXPECT_EQ(OnlineBackupPasswordWnd(), window) << "made once";
  EXPECT_EQ(BackupWnd(), backupWindow);
  InstallBackupWindows();
  EXPECT_TRUE(MainCommands().ABackup) << "the main window's local backup command";
  MainCommands().ABackup = nullptr;
  ShellHooks().OnlineBackupConfigured = nullptr;
  ASSERT_TRUE(ShellHooks().OnlineBackupConnected);
  EXPECT_FALSE(ShellHooks().OnlineBackupConnected()) << "a switch asks nothing without a session";

  TBackupService& service = TBackupService::Get();
  Onlinebackupclient::TOnlineBackupClient client;
  client.SetUrl(service.Url());
  client.SetCertificateFile(CertificatePath("ca.pem"));
  client.SetLogin(QStringLiteral("jan"));
  service.Script({Fail(3, QStringLiteral("Podaj hasło")), Framed({"obckfld_sessionid=W1"})});
  WhenModal([&] {
    QTest::keyClicks(window->EPassword, QStringLiteral(" moje haslo "));
    QTest::keyClick(window->EPassword, Qt::Key_Return);
  });
  client.Login();
  EXPECT_EQ(client.GetSessionId(), QByteArray("W1"));
  ASSERT_EQ(service.Requests().size(), 2u);
  EXPECT_EQ(service.Requests()[1].Values(QStringLiteral("obckfld_password")), QStringList{"moje haslo"});
  EXPECT_EQ(window->EPassword->text(), QString());
  BackupHooks().AskOnlineBackupPassword = nullptr;
}

}  // namespace
