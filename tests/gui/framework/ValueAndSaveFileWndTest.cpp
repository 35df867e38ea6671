// The value window and the save-file window, with the files the program
// keeps for itself refused and an existing file replaced only when confirmed.
#include "platform/KeptFiles.h"
#include "gui/framework/dialogs/SaveFileWnd.h"
#include "gui/framework/dialogs/ValueWnd.h"
#include "gui/framework/windows/FrameworkHooks.h"

#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using WindowTest::WhenModal;

TEST(ValueWndTest, EmptyValuesAreTakenUntilRefusedAndEnterFollowsOK)
{
  TValueWnd value;
  WhenModal([&] {
    EXPECT_EQ(value.focusWidget(), value.EValue);
    EXPECT_TRUE(value.BOK->isEnabled());
    QTest::keyClicks(value.EValue, QStringLiteral("   "));
    EXPECT_TRUE(value.BOK->isEnabled());
    QTest::keyClick(value.EValue, Qt::Key_Return);
  });
  EXPECT_EQ(value.ShowModal(), mrOk);
  EXPECT_EQ(value.GetValue(), QString());

  value.SetAllowEmpty(false);
  value.SetValue(QStringLiteral("  "));
  WhenModal([&] {
    EXPECT_FALSE(value.BOK->isEnabled());
    QTest::keyClick(value.EValue, Qt::Key_Return);
    EXPECT_TRUE(value.isVisible()) << "Enter does nothing while OK is disabled";
    QTest::keyClicks(value.EValue, QStringLiteral("Kasa fiskalna "));
    EXPECT_TRUE(value.BOK->isEnabled());
    QTest::keyClick(value.EValue, Qt::Key_Enter);
  });
  EXPECT_EQ(value.ShowModal(), mrOk);
  EXPECT_EQ(value.GetValue(), QStringLiteral("Kasa fiskalna"));

  WhenModal([&] { value.BCancel->click(); });
  EXPECT_EQ(value.ShowModal(), mrCancel);
}

class SaveFileWndTest : public testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Folder.isValid());
    Company = QDir(Folder.path()).filePath(QStringLiteral("firma"));
    QDir().mkpath(Company + QStringLiteral("/kopie"));
    DataFile = Company + QStringLiteral("/zk.dat");
    Touch(DataFile);
    Touch(Company + QStringLiteral("/zk.ini"));
    Previous = Platform::SetKeptFilesProvider([this] {
      return QStringList{DataFile, Company + QStringLiteral("/zk.ini"), Company + QStringLiteral("/kopie/")};
    });
  }
  void TearDown() override { Platform::SetKeptFilesProvider(Previous); }

  static void Touch(const QString& path)
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }

  // Shows the window on the path, presses Save and answers the questions;
  // the result of the showing.
  int SaveTo(TSaveFileWnd& window, const QString& path)
  {
    window.SetFileName(path);
    WhenModal([&] {
      window.BSave->click();
      if (window.isVisible()) window.BCancel->click();
    });
    return window.ShowModal();
  }

  WindowTest::TBuiltinTexts Texts;
  QTemporaryDir Folder;
  QString Company;
  QString DataFile;
  std::function<QStringList()> Previous;
  TestSupport::TScriptedMessageBoxes Boxes;
};

TEST_F(SaveFileWndTest, TheProgramsOwnFilesAreRefusedUnderAnySpelling)
{
  struct TCase {
    const char* Name;
    QString Path;
  };
  const QString link = QDir(Folder.path()).filePath(QStringLiteral("skrot.dat"));
  ASSERT_TRUE(QFile::link(DataFile, link));
  const TCase refused[] = {
    {"DataFile", DataFile},
    {"DotDotSpelling", Company + QStringLiteral("/kopie/../zk.dat")},
    {"LinkToTheDataFile", link},
    {"SettingsFile", Company + QStringLiteral("/zk.ini")},
    {"CopyPutAside", DataFile + QStringLiteral("_bck")},
    {"NumberedCopy", DataFile + QStringLiteral("_bck2")},
    {"InBackupFolder", Company + QStringLiteral("/kopie/kopia_2024.zip")},
  };
  TSaveFileWnd window;
  for (const TCase& row : refused) {
    SCOPED_TRACE(row.Name);
    Boxes.Calls.clear();
    EXPECT_EQ(SaveTo(window, row.Path), mrCancel);
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Flags & MB_ICONMASK, MB_ICONERROR);
  }
  for (const QString& allowed : {Company + QStringLiteral("/ksiega.csv"), DataFile + QStringLiteral("_bckup.csv")}) {
    SCOPED_TRACE(allowed.toStdString());
    Boxes.Calls.clear();
    EXPECT_EQ(SaveTo(window, allowed), mrOk);
    EXPECT_TRUE(Boxes.Calls.empty());
  }
}

// A file in a folder that is not there is told as such, never as a
// read-only file, and the window stays; so is a path that runs through a
// file. Every writer of a file the user names asks the same check.
TEST_F(SaveFileWndTest, AFolderThatIsNotThereIsToldAsMissing)
{
  const struct {
    const char* Name;
    QString Path;
    bool Missing;  // told missing; else saved
  } cases[] = {
      {"MissingFolder", Company + QStringLiteral("/brak/ksiega.csv"), true},
      {"MissingFolders", Company + QStringLiteral("/a/b/ksiega.csv"), true},
      {"ThroughAFile", Company + QStringLiteral("/notatka.txt/ksiega.csv"), true},
      {"ExistingFolder", Company + QStringLiteral("/ksiega.csv"), false},
  };
  Touch(Company + QStringLiteral("/notatka.txt"));
  TSaveFileWnd window;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Boxes.Calls.clear();
    EXPECT_EQ(SaveTo(window, c.Path), c.Missing ? mrCancel : mrOk);
    if (!c.Missing) {
      EXPECT_TRUE(Boxes.Calls.empty());
      continue;
    }
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Katalog, w którym ma leżeć plik %1, nie istnieje.").arg(c.Path));
    EXPECT_EQ(Boxes.Calls[0].Flags & MB_ICONMASK, MB_ICONERROR);
  }
  EXPECT_TRUE(ConfirmTargetFolder(Company + QStringLiteral("/ksiega.csv")));
}

TEST_F(SaveFileWndTest, AnExistingFileIsReplacedOnlyWhenConfirmed)
{
  const QString existing = Company + QStringLiteral("/ksiega.csv");
  Touch(existing);
  TSaveFileWnd window;
  Boxes.Answers = {IDNO};
  EXPECT_EQ(SaveTo(window, existing), mrCancel);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_BUTTONMASK, MB_YESNO);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(existing)) << Boxes.Calls[0].Text.toStdString();
  Boxes.Answers = {IDYES};
  EXPECT_EQ(SaveTo(window, QStringLiteral("  ") + existing + QStringLiteral(" ")), mrOk);
  EXPECT_EQ(window.GetFileName(), existing);
}

TEST_F(SaveFileWndTest, BlankPathsKeepSaveDisabledAndTheCloseBoxCancels)
{
  TSaveFileWnd window;
  window.SetFileName(QStringLiteral("   "));
  // The typed path is dropped after the question only.
  TestSupport::TScriptedMessageBoxes boxes;
  boxes.Answers = {IDYES};
  WhenModal([&] {
    EXPECT_FALSE(window.BSave->isEnabled());
    QTest::keyClicks(window.EPath, QStringLiteral("a.csv"));
    EXPECT_TRUE(window.BSave->isEnabled());
    window.done(mrAbort);
  });
  EXPECT_EQ(window.ShowModal(), mrCancel);
  EXPECT_EQ(boxes.Calls.size(), 1u);
  WhenModal([&] { window.close(); });
  EXPECT_EQ(window.ShowModal(), mrCancel);
}

TEST_F(SaveFileWndTest, TheChooserStartsFromThePathAndItsChoiceReplacesIt)
{
  TestSupport::TScriptedFileDialogs files;
  files.Answers = {TFileDialogAnswer{{Company + QStringLiteral("/wybrany.csv")}, 1}};
  TSaveFileWnd window;
  window.SetFileName(QStringLiteral("stary.csv"));
  window.SBPath->click();
  ASSERT_EQ(files.Calls.size(), 1u);
  EXPECT_TRUE(files.Calls[0].Save);
  EXPECT_EQ(window.GetFileName(), Company + QStringLiteral("/wybrany.csv"));
  window.SBPath->click();
  EXPECT_EQ(window.GetFileName(), Company + QStringLiteral("/wybrany.csv")) << "a cancelled chooser changes nothing";
}

TEST(SmallDialogsWindowTest, ValueAndSaveFileWindowsInPolish)
{
  WindowTest::TBuiltinTexts texts;
  TValueWnd value;
  TSaveFileWnd save;
  for (auto [window, section] : {std::pair<TBaseForm*, const char*>{&value, "VALUEWND"}, {&save, "SAVEFILEWND"}}) {
    SCOPED_TRACE(section);
    WindowTest::ExpectKeysNameComponents(*window, section);
    ASSERT_TRUE(texts.Translate(window));
    WindowKit::ShowForTest(*window);
    WindowKit::ExpectNoCutText(*window);
    WindowKit::ExpectFitsSmallScreen(*window);
    WindowKit::SaveScreenshot(*window);
  }
  EXPECT_EQ(value.windowTitle(), QStringLiteral("Wartość"));
  EXPECT_EQ(save.windowTitle(), QStringLiteral("Zapisz plik..."));
  EXPECT_EQ(save.CBOpen->text(), QStringLiteral("Po zapisaniu otwórz w domyślnym programie"));
}

} // namespace
