// Saving, the automatic backup and the close sequence.
#include "tests/app/ShellFixture.h"

#include "app/AppSaving.h"
#include "foundation/Clock.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"

#include <QFileInfo>

#include <deque>

namespace ShellTest {
namespace {

class SavingTest : public TShellFixture {
protected:
  void SetUp() override
  {
    Start();
    AddCustomer(QStringLiteral("Hurtownia Zenit"));
  }
  QString AutobackupFolder() const { return Root() + QStringLiteral("Autobackup"); }
  QStringList Autobackups() const
  {
    return QDir(AutobackupFolder()).entryList(QDir::Files | QDir::Hidden);
  }
};

TEST_F(SavingTest, AutobackupIsNamedToTheSecondAndByItsForm)
{
  Settings()->SetDoAutobackup(true);
  TPinnedClock then(EncodeDateTime(2019, 3, 5, 14, 7, 59, 0));
  for (const bool zipped : {false, true}) {
    Settings()->SetCompressAutobackup(zipped);
    ASSERT_TRUE(MakeAutobackup(false));
  }
  EXPECT_EQ(Autobackups(), (QStringList{QStringLiteral("autobackup 2019-03-05 14.07.59.bck"),
                                        QStringLiteral("autobackup 2019-03-05 14.07.59.zip")}));
}

// The close sequence's branches: settings, data file and automatic backup,
// stopping at the first failure the user will not pass.
struct TCloseCase {
  const char* Name;
  bool Autobackup;
  bool Compress;
  const char* Blocked;           // a folder in place of this file (a file in place of "Autobackup"), or null
  std::vector<int> Answers;      // the user's answers, in order
  bool Closes;
  int Boxes;                     // questions asked
  bool DataWritten;
  int Backups;                   // files in the automatic-backup folder, -1: no folder
};

const TCloseCase CloseCases[] = {
    {"AllWrittenNoBackup", false, false, nullptr, {}, true, 0, true, -1},
    {"PlainBackup", true, false, nullptr, {}, true, 0, true, 1},
    {"ZippedBackup", true, true, nullptr, {}, true, 0, true, 1},
    {"SettingsFailStay", true, false, "zk.ini", {IDNO}, false, 1, false, -1},
    {"SettingsFailGoOn", true, false, "zk.ini", {IDYES}, true, 1, true, 1},
    {"DataFailStay", true, false, "zk.dat", {IDNO}, false, 1, false, -1},
    {"DataFailGoOn", true, false, "zk.dat", {IDYES}, true, 1, false, 1},
    {"BackupFailStay", true, false, "Autobackup", {IDNO}, false, 1, true, -1},
    {"BackupFailGoOn", true, false, "Autobackup", {IDYES}, true, 1, true, -1},
};

class CloseSequenceTest : public SavingTest, public testing::WithParamInterface<TCloseCase> {};

TEST_P(CloseSequenceTest, FollowsTheAnswers)
{
  const TCloseCase& row = GetParam();
  Settings()->SetDoAutobackup(row.Autobackup);
  Settings()->SetCompressAutobackup(row.Compress);
  if (row.Blocked == QLatin1String("Autobackup")) {
    WriteFile(AutobackupFolder(), "a file");
  } else if (row.Blocked != nullptr) {
    ASSERT_TRUE(QDir().mkpath(Root() + QLatin1String(row.Blocked)));
  }
  Boxes.Answers.assign(row.Answers.begin(), row.Answers.end());

  EXPECT_EQ(CanCloseApplication(), row.Closes);
  EXPECT_EQ(static_cast<int>(Boxes.Calls.size()), row.Boxes);
  // A failed write of the settings or the data file asks with No the
  // default: going on ends the program and drops what was not written.
  const bool losesWork = row.Blocked != nullptr && QLatin1String(row.Blocked) != QLatin1String("Autobackup");
  for (const auto& call : Boxes.Calls)
    EXPECT_EQ(call.Flags, MB_YESNO | MB_ICONWARNING | (losesWork ? MB_DEFBUTTON2 : 0));
  EXPECT_EQ(QFileInfo(DataFile()).isFile(), row.DataWritten);
  if (row.Backups < 0) {
    EXPECT_FALSE(QFileInfo(AutobackupFolder()).isDir());
  } else {
    EXPECT_EQ(Autobackups().size(), row.Backups) << Autobackups().join(u',').toStdString();
  }
  if (row.Backups > 0) {
    const QByteArray backup = ReadFile(AutobackupFolder() + QStringLiteral("/autobackup 2019-03-05 14.07.30") +
                                       (row.Compress ? QStringLiteral(".zip") : QStringLiteral(".bck")));
    EXPECT_EQ(backup.startsWith("PK\x03\x04"), row.Compress);
    if (!row.Compress) {
      EXPECT_TRUE(backup.startsWith("ZK120KRV13_BCK"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shell, CloseSequenceTest, testing::ValuesIn(CloseCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Two copies of the program ending at one moment, or one closing twice:
// neither backup replaces the other.
TEST_F(SavingTest, TwoClosesInOneSecondKeepABackupEach)
{
  Settings()->SetDoAutobackup(true);
  ASSERT_TRUE(CanCloseApplication());
  AddCustomer(QStringLiteral("Druga"));
  ASSERT_TRUE(CanCloseApplication());
  Settings()->SetCompressAutobackup(true);
  ASSERT_TRUE(CanCloseApplication());
  ASSERT_EQ(Autobackups(), (QStringList{QStringLiteral("autobackup 2019-03-05 14.07.30 (2).bck"),
                                        QStringLiteral("autobackup 2019-03-05 14.07.30.bck"),
                                        QStringLiteral("autobackup 2019-03-05 14.07.30.zip")}));
  const int counts[] = {2, 1, 2};
  for (int i = 0; i < 3; ++i) {
    Dbstorage::ZkDBStorage().ClearAll();
    Dbstorage::ZkDBStorage().LoadFromFile(AutobackupFolder() + u'/' + Autobackups().value(i));
    EXPECT_EQ(CustomerCount(), counts[i]) << Autobackups().value(i).toStdString();
  }
}

TEST_F(SavingTest, AFailedWriteLeavesTheOldFileAndIsNeverSuccess)
{
  ASSERT_TRUE(SaveData());
  const QByteArray saved = ReadFile(DataFile());
  AddCustomer(QStringLiteral("Druga"));
  Platform::TAtomicFile::SetFaultHook([](Platform::TAtomicStep step, qint64) { return step != Platform::TAtomicStep::Sync; });
  EXPECT_THROW(SaveData(), Exception);
  Settings()->SetDoAutobackup(true);
  QString failure;
  EXPECT_TRUE(MakeAutobackup(true, &failure)) << "silent: the caller goes on";
  EXPECT_FALSE(failure.isEmpty()) << "and learns that it failed";
  Platform::TAtomicFile::SetFaultHook(nullptr);
  EXPECT_EQ(ReadFile(DataFile()), saved);
  EXPECT_TRUE(Autobackups().isEmpty()) << Autobackups().join(u',').toStdString();
}

// A data folder its owner made read-only stays so, at the next start too:
// the save is refused and the user asked whether to close anyway, told the
// file's name and, in Polish, why; the file keeps what it held.
TEST_F(SavingTest, AReadOnlyDataFolderIsNeverMadeWritable)
{
  ASSERT_TRUE(SaveData());
  const QByteArray saved = ReadFile(DataFile());
  AddCustomer(QStringLiteral("Druga"));
  const QFile::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  const QFile::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
  const QFile::Permissions others = QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther;
  ASSERT_TRUE(QFile::setPermissions(Root(), readOnly | others));
  Start();
  // Said at the start, not at the first save that fails.
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text,
            QStringLiteral("Program nie będzie mógł zapisywać danych firmy: plik ") + DataFile() +
                QStringLiteral(" albo jego katalog jest tylko do odczytu (brak uprawnień do zapisu).\r\n\r\nZmiany "
                               "wprowadzone w programie pozostaną tylko w jego pamięci, dopóki problem nie zostanie "
                               "usunięty; program zgłosi każdy zapis, który się nie uda."));
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_YESNO, 0);
  Boxes.Calls.clear();
  EXPECT_EQ(QFile::permissions(Root()) & owner, readOnly);
  EXPECT_EQ(QFile::permissions(Root()) & others, QFile::Permissions()) << "still closed to everyone else";
  AddCustomer(QStringLiteral("Trzecia"));
  Boxes.Answers = {IDNO};
  EXPECT_FALSE(SaveDataWithPrompt());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Nie można zapisać pliku danych ") + DataFile()))
      << Boxes.Calls[0].Text.toStdString();
  // Why, in the user's words.
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(VRT_LngStrW("GENERAL", "SaveFailedReadOnly", DataFile())))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(QFile::permissions(Root()) & owner, readOnly);
  QFile::setPermissions(Root(), readOnly | QFileDevice::WriteOwner);
  EXPECT_EQ(ReadFile(DataFile()), saved);
}

// Koniec with a data folder that takes no save: each question (the settings
// file, then the data file) has Nie as its default, so Enter keeps the
// program open with the session's changes; only Tak to both ends it.
TEST_F(SavingTest, KoniecOnAnUnwritableFolderDefaultsToStaying)
{
  Settings()->SetDoAutobackup(false);
  ASSERT_TRUE(SaveSettings(false));
  ASSERT_TRUE(SaveData());
  AddCustomer(QStringLiteral("Druga"));
  const QFile::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  ASSERT_TRUE(QFile::setPermissions(Root(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  const struct {
    const char* Name;
    std::deque<int> Answers;  // none left: Enter
    std::size_t Asked;
    bool Closes;
  } rows[] = {
      {"Enter", {}, 1, false},
      {"TakThenEnter", {IDYES}, 2, false},
      {"TakTak", {IDYES, IDYES}, 2, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Boxes.Calls.clear();
    Boxes.Answers = row.Answers;
    Boxes.PressReturn = true;
    EXPECT_EQ(CanCloseApplication(), row.Closes);
    ASSERT_EQ(Boxes.Calls.size(), row.Asked);
    EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Nie można zapisać ogólnych ustawień programu w pliku zk.ini")))
        << Boxes.Calls[0].Text.toStdString();
    for (const TestSupport::TMessageBoxCall& call : Boxes.Calls)
      EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(call.Flags), IDNO) << call.Text.toStdString();
    if (row.Asked > 1) {
      EXPECT_TRUE(Boxes.Calls[1].Text.startsWith(QStringLiteral("Nie można zapisać pliku danych ") + DataFile()))
          << Boxes.Calls[1].Text.toStdString();
    }
  }
  Boxes.PressReturn = false;
  QFile::setPermissions(Root(), owner);
  EXPECT_EQ(CustomerCount(), 2) << "the changes are still the program's";
}

// OK in the settings while the settings file cannot be written: nothing is
// ending, so nothing is asked; the user is told why, and that the settings
// hold in the program only until a later save writes them.
TEST_F(SavingTest, ChangedSettingsThatCannotBeWrittenAreToldAsKeptInTheProgram)
{
  ASSERT_TRUE(SaveSettings(false));
  const QString ini = Root() + QStringLiteral("zk.ini");
  const QByteArray saved = ReadFile(ini);
  ASSERT_TRUE(QFile::remove(ini));
  ASSERT_TRUE(QDir().mkdir(ini));
  Settings()->SetCompanyCity(QStringLiteral("Gniezno"));
  SaveChangedSettings();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_YESNO, 0) << "nothing to ask";
  EXPECT_EQ(Boxes.Calls[0].Text,
            QStringLiteral("Nie można zapisać ustawień programu w pliku zk.ini; komunikat błędu: w miejscu pliku ") +
                ini +
                QStringLiteral(" nie ma zwykłego pliku.\r\n\r\nZmienione ustawienia obowiązują w programie, ale są tylko w jego "
                               "pamięci. Zostaną zapisane przy następnym zapisie ustawień albo przy zamykaniu "
                               "programu, który zgłosi, jeśli nadal nie będzie to możliwe."))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(Settings()->CompanyCity(), QStringLiteral("Gniezno"));
  ASSERT_TRUE(QDir().rmdir(ini));
  Boxes.Calls.clear();
  SaveChangedSettings();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_NE(ReadFile(ini), saved);
  EXPECT_TRUE(ReadFile(ini).contains("Gniezno"));
}

TEST_F(SavingTest, SilentSettingsFailureIsHandedBackWithoutABox)
{
  QDir().mkpath(Root() + QStringLiteral("zk.ini"));
  QString failure;
  EXPECT_TRUE(SaveSettings(true, &failure));
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_FALSE(failure.isEmpty());
}

TEST_F(SavingTest, HelpFileMissingOrWithoutProgram)
{
  OpenHelpFile(Home.filePath(QStringLiteral("zk.chm")));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Nie można odnaleźć pliku pomocy."));
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_ICONMASK, MB_ICONERROR);
}

}  // namespace
}  // namespace ShellTest
