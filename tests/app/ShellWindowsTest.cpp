// The about box in the program's form, the web-browser host window, and the
// main window's about and settings commands.
#include "app/AboutZkWnd.h"
#include "app/AppSettingsWnd.h"
#include "app/MainCommands.h"
#include "app/SaveBookWnds.h"
#include "app/ShellWindows.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QLabel>
#include <QTextBrowser>

namespace {

TEST(ShellWindows, AboutBoxInTheProgramsForm)
{
  WindowTest::TBuiltinTexts texts;
  TAboutZkWnd window;
  // No custom title is set, so the caption checked after Translate is the one from the
  // translation.
  EXPECT_TRUE(window.CustomTitle().isEmpty());
  ASSERT_TRUE(texts.Translate(&window));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("O programie"));
  // The window is shown only after Translate, so the cut-text and small-screen checks measure the
  // Polish texts, not the ones it was built with.
  WindowKit::ShowForTest(window);
  WindowKit::ExpectNoCutText(window);
  WindowKit::ExpectFitsSmallScreen(window);
  WindowKit::SaveScreenshot(window);
}

TEST(ShellWindows, WebBrowserHostIsAPlainWindow)
{
  TSHDocVwWnd window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("SHDocVwWnd"));
  EXPECT_EQ(window.size(), QSize(635, 299));
  // findChild matches both the type and the object name, at any depth below the window.
  ASSERT_NE(window.findChild<QTextBrowser*>(QStringLiteral("CppWebBrowser1")), nullptr);
}

TEST(ShellWindows, CommandsAreRegisteredWithTheWindows)
{
  CreateShellWindows();
  EXPECT_TRUE(MainCommands().AAbout);
  EXPECT_TRUE(MainCommands().ASettings);
  // A null AboutWnd also fails here, since dynamic_cast of a null pointer gives null.
  EXPECT_NE(dynamic_cast<TAboutZkWnd*>(AboutWnd), nullptr);
  EXPECT_NE(SaveHtmlBookWnd, nullptr);
  EXPECT_NE(SaveXlsBookWnd, nullptr);
  ASSERT_NE(AppSettingsWnd, nullptr);
  // The commands and window pointers are globals that outlive this test. The commands are cleared
  // first, so neither stays set once the windows are gone.
  MainCommands().AAbout = nullptr;
  MainCommands().ASettings = nullptr;
  delete AppSettingsWnd;
  AppSettingsWnd = nullptr;
  delete AboutWnd;
  AboutWnd = nullptr;
  // Not checked above; deleting a null pointer does nothing.
  delete SHDocVwWnd;
  SHDocVwWnd = nullptr;
  delete SaveHtmlBookWnd;
  SaveHtmlBookWnd = nullptr;
  delete SaveXlsBookWnd;
  SaveXlsBookWnd = nullptr;
}

}  // namespace
