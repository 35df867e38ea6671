// The sibling program's folder page: the setting's round trip, the search
// of the registry's uninstall entries, the folder check and the picker, and
// the page inside the settings window.
#include "gui/siblingimport/SettingsPageRy.h"

#include "app/AppSettingsWnd.h"
#include "foundation/FolderPicker.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/siblingimport/RySettingsWnd.h"
#include "platform/Registry.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/siblingimport/RyCompanyFixture.h"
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

// Gives each test fresh settings, an in-memory registry in place of the machine's and scripted
// message boxes. Page is used without being shown; Registry is declared before it and so outlives
// it.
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
    // This body runs before the members are destroyed, so the global pointer to Registry is
    // dropped while Registry still exists. Settings are recreated next, so a folder saved by one
    // test does not reach another.
    SetLocalMachineRegistry(nullptr);
    RecreateSettings();
  }

  // A folder under the temporary one, holding the program when asked.
  QString Folder(const QString& name, bool withProgram)
  {
    const QString path = Temp.filePath(name);
    QDir().mkpath(path);
    if (withProgram) {
      // An empty kx.exe is enough for these tests: the program is recognised by the file's
      // presence, not its content. Leaving the block closes the file.
      QFile program(QDir(path).filePath(QStringLiteral("kx.exe")));
      EXPECT_TRUE(program.open(QIODevice::WriteOnly));
    }
    return path;
  }
  // With no box shown this is an empty string, so a startsWith check fails instead of back() being
  // called on an empty list.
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
    // Decides both checks: when empty, the search must return false and leave the edit's text
    // alone.
    QString Found;                                    // empty: none
  };
  // A key name matches when it begins with the program's full name, whatever the letter case:
  // "TARVIN LUMIREX" and "Tarvin Lumirex 2.4" do, "Tarvin" is too short and "Tarvin Lumirax 2"
  // differs in one letter. A match still counts only if its folder holds kx.exe, so version 1.9
  // with an empty folder or no location gives way to 2.0.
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
    // Assigning a new value empties the registry but keeps the object's address, so the pointer
    // set in the constructor stays valid and no entry is carried over from the previous case.
    Registry = TMemoryRegistry();
    // Points at a folder that does hold the program, so a search that looked at locations but
    // ignored key names would wrongly succeed in the cases that expect nothing.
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
  // One box means the question alone: after No there is neither a search nor a result message.
  // ASSERT stops the test here because the next line reads Calls[0].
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
// data alone is told to serve the import, not to be wrong. A data file the
// import would fail on (empty, cut short, another program's) is named
// instead, whatever else the folder holds: its signature is read first.
TEST_F(SettingsPageRyTest, VerifyReadsTheDataFilesSignatureBeforeSayingItServes)
{
  SiblingTest::TRyCompanyFixture company;
  company.Write();
  // Takes the bytes of a data file the fixture really wrote, so the valid cases carry a genuine
  // signature and the cut one is a true beginning of such a file.
  const QByteArray good = [&] {
    QFile file(company.DataFilePath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }();
  // Makes sure that left(9) below really cuts the file short.
  ASSERT_GT(good.size(), 40);
  SiblingTest::TRyCompanyFixture zipped;
  zipped.Write(true);
  const QByteArray goodZipped = [&] {
    QFile file(zipped.DataFilePath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }();
  // 29 bytes repeated four times make 116, far more than the 9 of the cut file, so this case must
  // be refused for its content and not for being short.
  const QByteArray foreign = QByteArray("[COMPANY]\nFullName=Piekarnia\n").repeated(4);
  const struct {
    // Also used as the folder's name, so it must be unique: a repeated one would mix the files of
    // two cases.
    const char* Case;
    std::vector<std::pair<QString, QByteArray>> Files;
    const char* Key;
    bool NamesTheDataFile;
  } cases[] = {
      {"program", {{QStringLiteral("kx.exe"), {}}}, "VerifyFound", false},
      {"one company's data", {{QStringLiteral("kx.dat"), good}}, "VerifyDataFound", false},
      {"one company's zipped data", {{QStringLiteral("kx.dat"), goodZipped}}, "VerifyDataFound", false},
      {"index of companies", {{QStringLiteral("multistorage.info"), {}}}, "VerifyDataFound", false},
      {"empty data file", {{QStringLiteral("kx.dat"), {}}}, "VerifyDataEmpty", true},
      {"data file cut after a few bytes", {{QStringLiteral("kx.dat"), good.left(9)}}, "VerifyDataDamaged", true},
      {"data file of another program", {{QStringLiteral("kx.dat"), foreign}}, "VerifyDataDamaged", true},
      {"program beside an empty data file", {{QStringLiteral("kx.exe"), {}}, {QStringLiteral("kx.dat"), {}}},
       "VerifyDataEmpty", true},
      {"other files", {{QStringLiteral("kx.bak"), good}, {QStringLiteral("info"), {}}}, "VerifyNotFound", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const QString folder = Folder(QString::fromLatin1(c.Case), false);
    for (const auto& [name, bytes] : c.Files) {
      // Closed at the end of each pass, so the bytes are written out before the button's check
      // reads them.
      QFile file(QDir(folder).filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    }
    Page.ERyDirectory->setText(QStringLiteral(" ") + folder + QStringLiteral(" "));
    Boxes.Calls.clear();
    Page.BVerifyRyDirectory->click();
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    const QString expected =
        c.NamesTheDataFile
            ? VRT_LngStrW("SETTINGSPAGERYMESSAGES", c.Key, QDir(folder).filePath(QStringLiteral("kx.dat")))
            : Texts.GetText("SETTINGSPAGERYMESSAGES", c.Key);
    // Guards the comparison below: a text missing on both sides would otherwise count as equal.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(LastMessage(), expected);
    const bool serves = std::string(c.Key) == "VerifyFound" || std::string(c.Key) == "VerifyDataFound";
    EXPECT_EQ(Boxes.Calls.back().Flags & MB_ICONMASK, serves ? MB_ICONINFORMATION : MB_ICONWARNING);
    // Narrower than the message's icon: a folder with kx.exe alone gives an information box yet
    // holds no data, so the result is false there.
    EXPECT_EQ(RyDataInFolder(folder), std::string(c.Key) == "VerifyDataFound");
  }
}

// Answers the scripted folder and records the request.
class TScriptedFolderPicker : public TFolderPicker {
public:
  // Keeps references to the caller's title and initial, so both strings must outlive the picker.
  TScriptedFolderPicker(QString answer, QString& title, QString& initial)
    : FAnswer(std::move(answer)), FTitle(title), FInitial(initial)
  {
  }
  bool Execute(QWidget*, const QString& title, const QString& initialFolder, QString& path) override
  {
    FTitle = title;
    FInitial = initialFolder;
    // An empty answer plays a cancelled dialog: path is left as it was, though the request has
    // already been recorded.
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
  // The earlier picker goes back before the checks and before title and initial, which the
  // scripted one refers to, go out of scope.
  SetFolderPicker(std::move(previous));
  EXPECT_EQ(title, QStringLiteral("Folder programu Tarvin Lumirex"));
  EXPECT_EQ(initial, QStringLiteral("/opt/tl"));
  EXPECT_EQ(Page.ERyDirectory->text(), QStringLiteral("/srv/tl"));

  Page.ERyDirectory->setText(QStringLiteral("  /srv/tl  "));
  Page.SaveSettings();
  EXPECT_EQ(Settings()->RyDirectory(), QStringLiteral("/srv/tl"));
  // Only spaces trim to nothing, so saving them clears the folder stored just before.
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
  // Written after the page was added but before the window is shown: finding it in the edit proves
  // that loading happens later than AddPage.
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
  // TRySettingsWnd loads its page on showing, so the setting has to be in place by then.
  Settings()->SetRyDirectory(QStringLiteral("/opt/tl"));
  WindowKit::ShowForTest(window);
  EXPECT_EQ(page->ERyDirectory->text(), QStringLiteral("/opt/tl"));
  WindowKit::ExpectNoCutText(window);
  WindowKit::ExpectFitsSmallScreen(window);
  WindowKit::SaveScreenshot(window, QStringLiteral("RySettingsWnd"));
}

}  // namespace
