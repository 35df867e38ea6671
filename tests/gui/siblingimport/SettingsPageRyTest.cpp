// The sibling program's folder page: the setting's round trip, the search
// of the registry's uninstall entries, the folder check and the picker, and
// the page inside the settings window.
#include "gui/siblingimport/SettingsPageRy.h"

#include "app/AppSettingsWnd.h"
#include "foundation/FolderPicker.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/siblingimport/RySettingsWnd.h"
#include "platform/Registry.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

const QString Uninstall = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");

class SettingsPageRyTest : public testing::Test {
protected:
  SettingsPageRyTest()
  {
    RecreateSettings();
    SetLocalMachineRegistry(&Registry);
    Texts.Translate(&Page);
  }
  ~SettingsPageRyTest() override
  {
    SetLocalMachineRegistry(nullptr);
    RecreateSettings();
  }

  // A folder under the temporary one, holding the program when asked.
  QString Folder(const QString& name, bool withProgram)
  {
    const QString path = Temp.filePath(name);
    QDir().mkpath(path);
    if (withProgram) {
      QFile program(QDir(path).filePath(QStringLiteral("kx.exe")));
      EXPECT_TRUE(program.open(QIODevice::WriteOnly));
    }
    return path;
  }
  QString LastMessage() const { return Boxes.Calls.empty() ? QString() : Boxes.Calls.back().Text; }

  WindowTest::TBuiltinTexts Texts;
  TestSupport::TScriptedMessageBoxes Boxes;
  TMemoryRegistry Registry;
  QTemporaryDir Temp;
  TSettingsPageRy Page;
};

TEST_F(SettingsPageRyTest, SearchTakesTheFirstEntryNamedAfterTheProgramWhoseFolderHoldsIt)
{
  const QString empty = Folder(QStringLiteral("empty"), false);
  const QString installed = Folder(QStringLiteral("installed"), true);
  struct TCase {
    const char* Case;
    std::vector<std::pair<QString, QString>> Entries;  // key name, install location
    QString Found;                                    // empty: none
  };
  const std::vector<TCase> cases = {
      {"name with a version", {{QStringLiteral("Tarvin Lumirex 2.4"), installed}}, installed},
      {"bare name in capitals", {{QStringLiteral("TARVIN LUMIREX"), installed}}, installed},
      {"first word only", {{QStringLiteral("Tarvin"), installed}}, QString()},
      {"last letter missing", {{QStringLiteral("Tarvin Lumire"), installed}}, QString()},
      {"another program", {{QStringLiteral("Tarvin Lumirax 2"), installed}}, QString()},
      {"folder without the program passed over",
       {{QStringLiteral("Tarvin Lumirex 1.9"), empty}, {QStringLiteral("tarvin lumirex 2.0"), installed}},
       installed},
      {"empty location passed over",
       {{QStringLiteral("Tarvin Lumirex 1.9"), QString()}, {QStringLiteral("Tarvin Lumirex 2.0"), installed}},
       installed},
      {"trailing delimiter kept as read",
       {{QStringLiteral("Tarvin Lumirex"), installed + QDir::separator()}},
       installed + QDir::separator()},
  };
  for (const TCase& c : cases) {
    Registry = TMemoryRegistry();
    Registry.SetString(Uninstall + QStringLiteral("Other Program"), QStringLiteral("InstallLocation"), installed);
    for (const auto& [name, location] : c.Entries)
      Registry.SetString(Uninstall + name, QStringLiteral("InstallLocation"), location);
    Page.ERyDirectory->setText(QStringLiteral("before"));
    EXPECT_EQ(Page.AutoSearchDirectory(), !c.Found.isEmpty()) << c.Case;
    EXPECT_EQ(Page.ERyDirectory->text(), c.Found.isEmpty() ? QStringLiteral("before") : c.Found) << c.Case;
  }
  EXPECT_EQ(Settings()->RyDirectory(), QString()) << "the search saves nothing";

  Registry = TMemoryRegistry();
  EXPECT_FALSE(Page.AutoSearchDirectory()) << "no uninstall key";
  SetLocalMachineRegistry(nullptr);
  EXPECT_FALSE(Page.AutoSearchDirectory()) << "no registry on this machine";
}

TEST_F(SettingsPageRyTest, ButtonsAskTellAndVerify)
{
  const QString installed = Folder(QStringLiteral("installed"), true);
  Registry.SetString(Uninstall + QStringLiteral("Tarvin Lumirex 2.4"), QStringLiteral("InstallLocation"), installed);

  Boxes.Answers = {IDNO};
  Page.BAutoSearchRyDirectory->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Podjęta zostanie próba")));
  EXPECT_TRUE(Page.ERyDirectory->text().isEmpty()) << "No searches nothing";

  Boxes.Answers = {IDYES};
  Page.BAutoSearchRyDirectory->click();
  EXPECT_EQ(Page.ERyDirectory->text(), installed);
  EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("Znaleziono katalog"))) << LastMessage().toStdString();

  Page.ERyDirectory->setText(QStringLiteral("  ") + installed + QStringLiteral(" "));
  Page.BVerifyRyDirectory->click();
  EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("Wydaje się, że w podanym katalogu"))) << LastMessage().toStdString();
  Page.ERyDirectory->setText(Folder(QStringLiteral("empty"), false));
  Page.BVerifyRyDirectory->click();
  EXPECT_TRUE(LastMessage().endsWith(QStringLiteral("nie zawiera programu Tarvin Lumirex!")));

  Registry = TMemoryRegistry();
  Boxes.Answers = {IDYES};
  Page.ERyDirectory->setText(QStringLiteral("kept"));
  Page.BAutoSearchRyDirectory->click();
  EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("Nie można było odnaleźć")));
  EXPECT_EQ(Page.ERyDirectory->text(), QStringLiteral("kept"));
}

// The import reads the program's data, not the program: a folder with the
// data alone is told to serve the import, not to be wrong.
TEST_F(SettingsPageRyTest, VerifyTellsAFolderWithTheDataAloneServesTheImport)
{
  const struct {
    const char* Case;
    QStringList Files;
    const char* Key;
  } cases[] = {
      {"program", {QStringLiteral("kx.exe")}, "VerifyFound"},
      {"one company's data", {QStringLiteral("kx.dat")}, "VerifyDataFound"},
      {"index of companies", {QStringLiteral("multistorage.info")}, "VerifyDataFound"},
      {"other files", {QStringLiteral("kx.bak"), QStringLiteral("info")}, "VerifyNotFound"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const QString folder = Folder(QString::fromLatin1(c.Case), false);
    for (const QString& name : c.Files) {
      QFile file(QDir(folder).filePath(name));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Page.ERyDirectory->setText(QStringLiteral(" ") + folder + QStringLiteral(" "));
    Page.BVerifyRyDirectory->click();
    ASSERT_FALSE(Boxes.Calls.empty());
    EXPECT_EQ(LastMessage(), Texts.GetText("SETTINGSPAGERYMESSAGES", c.Key));
    EXPECT_EQ(Boxes.Calls.back().Flags & MB_ICONMASK, std::string(c.Key) == "VerifyNotFound" ? MB_ICONWARNING : MB_ICONINFORMATION);
  }
}

// Answers the scripted folder and records the request.
class TScriptedFolderPicker : public TFolderPicker {
public:
  TScriptedFolderPicker(QString answer, QString& title, QString& initial)
    : FAnswer(std::move(answer)), FTitle(title), FInitial(initial)
  {
  }
  bool Execute(QWidget*, const QString& title, const QString& initialFolder, QString& path) override
  {
    FTitle = title;
    FInitial = initialFolder;
    if (FAnswer.isEmpty()) return false;
    path = FAnswer;
    return true;
  }

private:
  QString FAnswer;
  QString& FTitle;
  QString& FInitial;
};

TEST_F(SettingsPageRyTest, SettingRoundTripsTrimmedAndThePickerFillsTheEdit)
{
  Settings()->SetRyDirectory(QStringLiteral("/opt/tl"));
  Page.LoadSettings();
  EXPECT_EQ(Page.ERyDirectory->text(), QStringLiteral("/opt/tl"));

  QString title, initial;
  auto previous = SetFolderPicker(std::make_unique<TScriptedFolderPicker>(QStringLiteral("/srv/tl"), title, initial));
  Page.SBRyDirectory->click();
  SetFolderPicker(std::move(previous));
  EXPECT_EQ(title, QStringLiteral("Folder programu Tarvin Lumirex"));
  EXPECT_EQ(initial, QStringLiteral("/opt/tl"));
  EXPECT_EQ(Page.ERyDirectory->text(), QStringLiteral("/srv/tl"));

  Page.ERyDirectory->setText(QStringLiteral("  /srv/tl  "));
  Page.SaveSettings();
  EXPECT_EQ(Settings()->RyDirectory(), QStringLiteral("/srv/tl"));
  Page.ERyDirectory->setText(QStringLiteral("   "));
  Page.SaveSettings();
  EXPECT_EQ(Settings()->RyDirectory(), QString());
}

// As the import's installer adds it, before the windows are translated.
TEST_F(SettingsPageRyTest, AddedPageJoinsTheSettingsWindow)
{
  TAppSettingsWnd window;
  auto* made = new TSettingsPageRy();
  window.AddPage(made, false);
  ASSERT_TRUE(Texts.Translate(&window));
  Settings()->SetRyDirectory(QStringLiteral("/opt/tl"));
  WindowKit::ShowForTest(window);
  EXPECT_EQ(window.GetPage(window.GetPageCount() - 1), made);
  EXPECT_EQ(made->windowTitle(), QStringLiteral("Tarvin Lumirex"));
  EXPECT_EQ(made->ERyDirectory->text(), QStringLiteral("/opt/tl"));
  window.SelectPage(made);
  WindowKit::ExpectNoCutText(window);
  WindowKit::ExpectFitsSmallScreen(window);
  WindowTest::ExpectKeysNameComponents(*made, "SETTINGSPAGERY");
  WindowKit::SaveScreenshot(window, QStringLiteral("SettingsPageRy"));
}

TEST_F(SettingsPageRyTest, PageInTheImportsOwnSettingsWindow)
{
  TRySettingsWnd window;
  auto* page = new TSettingsPageRy();
  window.SetPage(page);
  ASSERT_TRUE(Texts.Translate(&window));
  Settings()->SetRyDirectory(QStringLiteral("/opt/tl"));
  WindowKit::ShowForTest(window);
  EXPECT_EQ(page->ERyDirectory->text(), QStringLiteral("/opt/tl"));
  WindowKit::ExpectNoCutText(window);
  WindowKit::ExpectFitsSmallScreen(window);
  WindowKit::SaveScreenshot(window, QStringLiteral("RySettingsWnd"));
}

}  // namespace
