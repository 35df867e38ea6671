// The backup windows that take typing ask before Escape, Anuluj, Zamknij
// or the close box drop it, the same way as every editor: the local backup
// window for a target name of the user's own (the next showing would
// propose another), and the online archive's description. What the backup
// window keeps to the next showing, or has backed up to, is no change.
#include "tests/support/DiscardWalk.h"

#include "backup/BackupHooks.h"
#include "foundation/ReplaceSettings.h"
#include "gui/backup/BackupWnd.h"
#include "gui/backup/OnlineBackupDialogs.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"

#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using DiscardWalk::TDialogCase;

class BackupDiscardTest : public testing::Test {
protected:
  BackupDiscardTest()
  {
    ReplaceSettings(nullptr);
    Texts.Translate(&Backup);
    Texts.Translate(&Description);
    Backup.Store = &Company.Store();
    BackupHooks().LiveDataFile = [this] { return Folder.filePath(QStringLiteral("zk.dat")); };
    BackupHooks().LiveSettingsFile = [this] { return Folder.filePath(QStringLiteral("zk.ini")); };
  }
  ~BackupDiscardTest() override
  {
    Backup.hide();
    Description.hide();
    BackupHooks().LiveDataFile = nullptr;
    BackupHooks().LiveSettingsFile = nullptr;
  }
  TBaseForm& ShowBackup()
  {
    WindowKit::ShowForTest(Backup);
    return Backup;
  }

  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  QTemporaryDir Folder;
  TestSupport::TScriptedMessageBoxes Boxes;
  TBackupWnd Backup;
  TOnlineBackupFileDescriptionWnd Description;
};

TEST_F(BackupDiscardTest, TypingIsDroppedOnlyAfterTheQuestion)
{
  const std::vector<TDialogCase> windows = {
      {"BackupWnd", [this]() -> TBaseForm& { return ShowBackup(); }, "EDestinationFile", nullptr, "BClose"},
      {"OnlineBackupFileDescriptionWnd",
       [this]() -> TBaseForm& {
         Description.SetDescription(QStringLiteral("Kopia przed zamknięciem roku"));
         WindowKit::ShowForTest(Description);
         return Description;
       },
       "EDescription", nullptr, "BCancel", "BOK"},
  };
  DiscardWalk::ExpectAsksBeforeDropping(Boxes, windows);
}

// A name backed up to is kept; the kind of backup, the compression and the
// restore page's source stay to the next showing; a proposed name is the
// window's own: none of them makes closing ask.
TEST_F(BackupDiscardTest, WhatTheBackupWindowKeepsOrWroteIsNoChange)
{
  ShowBackup();
  const QString target = Folder.filePath(QStringLiteral("moja kopia.bck"));
  Backup.EDestinationFile->setText(target);
  Backup.CBCompress->setChecked(false);
  Boxes.Answers = {IDOK};
  Backup.BBackup->click();
  ASSERT_TRUE(QFileInfo::exists(target));
  Boxes.Calls.clear();
  QTest::keyClick(&Backup, Qt::Key_Escape);
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_FALSE(Backup.isVisible());

  ShowBackup();
  Backup.RBSettings->click();
  Backup.ESourceFile->setText(target);
  Backup.BClose->click();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_FALSE(Backup.isVisible());
  Backup.RBDatabase->click();
}

}  // namespace
