// Start-up and reload: the data root, the data file's roads and a start
// without the translation library (a second start: SecondCopyTest.cpp).
#include "tests/app/ShellFixture.h"

#include "app/ShellHooks.h"
#include "app/AppSaving.h"
#include "datacore/DataObjectFactory.h"
#include "ledger/ZkDataObjectFactory.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/framework/lists/ListReportFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <vector>

#include <sys/mount.h>
#include <sys/statvfs.h>

namespace ShellTest {
namespace {

using StartUpTest = TShellFixture;

TEST_F(StartUpTest, FirstStartMakesThePrivateRootAndASecondStartFindsTheData)
{
  ASSERT_FALSE(QFileInfo::exists(Root()));
  Start();
  const QFileInfo root(Root());
  ASSERT_TRUE(root.isDir());
  EXPECT_EQ(root.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
                                  QFileDevice::ExeOther),
            QFileDevice::Permissions());
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_EQ(CustomerCount(), 0);
  EXPECT_FALSE(QFileInfo::exists(DataFile())) << "nothing is written at start-up";
  EXPECT_EQ(Settings()->View(), 0);

  AddCustomer(QStringLiteral("Hurtownia Zenit"));
  Settings()->SetView(1);
  ASSERT_TRUE(SaveSettings(false));
  ASSERT_TRUE(SaveData());
  EXPECT_EQ(QFileInfo(DataFile()).permissions() & QFileDevice::ReadOther, QFileDevice::Permissions());

  Start();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_EQ(CustomerCount(), 1);
  EXPECT_EQ(Settings()->View(), 1);
}

TEST_F(StartUpTest, TheListReportFormatIsSavedWithTheSettingsAndReadAtTheNextStart)
{
  Start();
  EXPECT_EQ(GetReportFontName(), QStringLiteral("Arial"));
  EXPECT_EQ(GetReportMarginLeft(), 20);
  SetReportFontName(QStringLiteral("Liberation Serif"));
  SetReportFontSize(11);
  SetReportMarginLeft(25);
  SetReportMarginBottom(5);
  ASSERT_TRUE(SaveSettings(false));
  SetReportFontName(GetDefaultReportFontName());
  SetReportFontSize(GetDefaultReportFontSize());
  SetReportMarginLeft(GetDefaultReportMarginLeft());
  SetReportMarginBottom(GetDefaultReportMarginBottom());

  Start();
  EXPECT_EQ(GetReportFontName(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(GetReportFontSize(), 11);
  EXPECT_EQ(GetReportMarginLeft(), 25);
  EXPECT_EQ(GetReportMarginTop(), 20);
  EXPECT_EQ(GetReportMarginBottom(), 5);
  SetReportFontName(GetDefaultReportFontName());
  SetReportFontSize(GetDefaultReportFontSize());
  SetReportMarginLeft(GetDefaultReportMarginLeft());
  SetReportMarginBottom(GetDefaultReportMarginBottom());
}

TEST_F(StartUpTest, ReloadKeepsTheViewUntilTheNewSettingsAreRead)
{
  Start();
  AddCustomer(QStringLiteral("A"));
  Settings()->SetView(1);
  QFile::remove(Root() + QStringLiteral("zk.ini"));
  LoadApplication(false);
  EXPECT_EQ(SplashWnd, nullptr) << "a reload shows no splash";
  EXPECT_EQ(Settings()->View(), 1) << "no settings file: the mode in use stays";
  EXPECT_EQ(CustomerCount(), 0) << "the store holds the reloaded company only";
  EXPECT_TRUE(Boxes.Calls.empty());
}

TEST_F(StartUpTest, TheSettingsFileMayNameAnotherOnlineBackupService)
{
  Start();
  EXPECT_EQ(OnlineBackupParams().ServerAddress,
            QStringLiteral("https://backup.korvane-zorbika.pl/programs/onlinebackup/server.php"));
  EXPECT_EQ(OnlineBackupParams().CertificateFile, QString());
  EXPECT_EQ(OnlineBackupParams().ClientLanguage, 0);
  EXPECT_EQ(OnlineBackupParams().Login, QString()) << "no account";

  QFile ini(Root() + QStringLiteral("zk.ini"));
  ASSERT_TRUE(ini.open(QIODevice::Append));
  ini.write("\n[ONLINEBACKUP]\nServerAddress= https://kopie.biuro.local:8443/programs/onlinebackup/server.php \n"
            "CertificateFile=/etc/zk/kopie.pem\nLogin= jan.kowalski \n");
  ini.close();
  std::vector<TOnlineBackupParams> handed;
  ShellHooks().OnlineBackupConfigured = [&handed](const TOnlineBackupParams& params) { handed.push_back(params); };
  LoadApplication(false);
  ShellHooks().OnlineBackupConfigured = nullptr;
  ASSERT_EQ(handed.size(), 1u) << "the reload hands the parameters over";
  EXPECT_EQ(handed[0].Login, QStringLiteral("jan.kowalski"));
  EXPECT_EQ(handed[0].CertificateFile, QStringLiteral("/etc/zk/kopie.pem"));
  EXPECT_EQ(OnlineBackupParams().ServerAddress,
            QStringLiteral("https://kopie.biuro.local:8443/programs/onlinebackup/server.php"));
  EXPECT_EQ(OnlineBackupParams().CertificateFile, QStringLiteral("/etc/zk/kopie.pem"));

  // Saving the settings keeps the section; a company without it has the
  // built-in service again.
  ASSERT_TRUE(SaveSettings(false));
  LoadApplication(false);
  EXPECT_EQ(OnlineBackupParams().CertificateFile, QStringLiteral("/etc/zk/kopie.pem"));
  QFile::remove(Root() + QStringLiteral("zk.ini"));
  LoadApplication(false);
  EXPECT_EQ(OnlineBackupParams().ServerAddress,
            QStringLiteral("https://backup.korvane-zorbika.pl/programs/onlinebackup/server.php"));
  EXPECT_EQ(OnlineBackupParams().CertificateFile, QString());
}

// Each road of a data file that does not load: the user is told, a copy is
// kept beside it, and the program goes on with an empty store.
TEST_F(StartUpTest, DamagedDataFileIsToldCopiedAsideAndLaterReplaced)
{
  QDir().mkpath(Root());
  const QByteArray damaged = QByteArray("NOT A DATA FILE").repeated(10);
  WriteFile(DataFile(), damaged);
  Start();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("nieprawidłową strukturę"))) << Boxes.Calls[0].Text.toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(DataFile()));
  EXPECT_EQ(ReadFile(DataFile() + QStringLiteral("_bck")), damaged);
  EXPECT_EQ(CustomerCount(), 0);

  AddCustomer(QStringLiteral("B"));
  EXPECT_TRUE(SaveData());
  EXPECT_EQ(Boxes.Calls.size(), 1u) << "the copy exists, so saving asks nothing";
  EXPECT_NE(ReadFile(DataFile()), damaged);
}

TEST_F(StartUpTest, UnreadableDataFileThatCannotBeCopiedIsNotOverwrittenUnasked)
{
  // A folder where the data file should be: it can be neither read nor copied.
  QDir().mkpath(DataFile());
  WriteFile(DataFile() + QStringLiteral("/keep"), "x");
  Start();
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  // No save can put a file there: said at once, before the data file's
  // word and any offer.
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Program nie będzie mógł zapisywać danych firmy: w "
                                                            "miejscu pliku ") +
                                             DataFile() + QStringLiteral(" jest katalog.")))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_TRUE(Boxes.Calls[1].Text.contains(QStringLiteral("Nie można odczytać pliku danych")));
  // The system's reason in Polish, naming the file.
  EXPECT_TRUE(Boxes.Calls[1].Text.contains(QStringLiteral("Komunikat błędu: w miejscu pliku ") + DataFile() +
                                           QStringLiteral(" nie ma zwykłego pliku.")))
      << Boxes.Calls[1].Text.toStdString();
  EXPECT_FALSE(Boxes.Calls[1].Text.contains(QStringLiteral("Cannot"))) << Boxes.Calls[1].Text.toStdString();
  EXPECT_TRUE(IsDataFileProtected());
  Boxes.Calls.clear();

  Boxes.Answers = {IDNO};
  EXPECT_THROW(SaveData(), Exception);
  EXPECT_TRUE(QFileInfo(DataFile()).isDir());
  EXPECT_TRUE(IsDataFileProtected()) << "refused: the next save asks again";
  Boxes.Answers = {IDYES};
  EXPECT_THROW(SaveData(), Exception) << "agreed, but a folder cannot be replaced by a file";
  EXPECT_FALSE(IsDataFileProtected());
}

// The start's word on the room left on the company's disk: where a save
// still fits but little more, how much room is left and that a save may
// fail; only where the data file and the settings file written anew cannot
// fit, that the program cannot save. A save then still goes through where
// it fits.
TEST_F(StartUpTest, TheRoomLeftIsToldAndCategoricalOnlyWhereASaveCannotFit)
{
  QTemporaryDir point;
  ASSERT_TRUE(point.isValid());
  const QByteArray mountPoint = QFile::encodeName(point.path());
  if (::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=512k,mode=0700") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  MyApp()->SetDataDirectory(point.filePath(QStringLiteral("Korvane Zorbika")));
  Start();
  // Some 120 KB of customers, so that the files outweigh a little room.
  for (int i = 0; i < 400; ++i) AddCustomer(QStringLiteral("Klient %1 ").arg(i) + QString(200, u'x'));
  ASSERT_TRUE(SaveSettings(true));
  ASSERT_TRUE(SaveData());
  const qint64 files = QFileInfo(DataFile()).size() + QFileInfo(Root() + QStringLiteral("zk.ini")).size();
  ASSERT_GT(files, 32 * 1024);
  const auto freeBytes = [&mountPoint] {
    struct statvfs disk {};
    ::statvfs(mountPoint.constData(), &disk);
    return static_cast<qint64>(disk.f_bavail * disk.f_frsize);
  };
  const QString filler = point.filePath(QStringLiteral("filler"));
  // Leaves `room` bytes free, to a page; a replaced file's room comes back
  // a little after its save, so the filler grows until it stays so.
  const auto leave = [&](qint64 room) {
    for (int round = 0; round < 50 && freeBytes() > room; ++round) {
      QFile file(filler);
      ASSERT_TRUE(file.open(QIODevice::Append));
      file.write(QByteArray(freeBytes() - room, 'f'));
      file.close();
      QThread::msleep(20);
    }
    ASSERT_LE(freeBytes(), room);
  };
  leave(files + 16 * 1024);
  const QString left = QString::number(freeBytes() / 1024) + QStringLiteral(" KB");
  Boxes.Calls.clear();
  Start();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Na dysku z folderem firmy ") + point.path() +
                                             QStringLiteral("/Korvane Zorbika zostało tylko ") + left +
                                             QStringLiteral(" wolnego miejsca.")))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("zapis może się nie udać")));
  EXPECT_FALSE(Boxes.Calls[0].Text.contains(QStringLiteral("nie będzie mógł")));
  AddCustomer(QStringLiteral("Jeszcze jeden"));
  EXPECT_TRUE(SaveData()) << "it still fits";

  leave(8 * 1024);
  Boxes.Calls.clear();
  Start();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Program nie będzie mógł zapisywać danych firmy: na dysku "
                                                            "z folderem ")))
      << Boxes.Calls[0].Text.toStdString();
  MyApp()->SetDataDirectory(Home.filePath(QStringLiteral("Korvane Zorbika")));
  ::umount2(mountPoint.constData(), MNT_DETACH);
}

TEST_F(StartUpTest, MissingDataFileStartsEmptyWithoutAWord)
{
  Start();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_FALSE(IsDataFileProtected());
}

// A translation library that is missing, no library, or cut short (an
// interrupted copy: the loader would map past its end and the process would
// die of a bus error) ends the start with the message naming the file the
// program folder holds, and a failure code.
TEST_F(StartUpTest, WithoutAWholeTranslationLibraryTheStartEndsWithAFailureCode)
{
  QFile library(QStringLiteral(ZK_TALVERO_LIBRARY));
  ASSERT_TRUE(library.open(QIODevice::ReadOnly));
  const QByteArray whole = library.readAll();
  ASSERT_GT(whole.size(), 4096);
  struct TCase {
    const char* Name;
    QByteArray Content;  // empty: no file at all
  };
  const TCase cases[] = {
      {"Missing", {}},
      {"NoLibrary", "not a library\n"},
      {"CutShort", whole.left(4096)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QTemporaryDir folder;
    if (!c.Content.isEmpty()) {
      QFile copy(folder.filePath(QStringLiteral("libtalvero.so")));
      ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
      ASSERT_EQ(copy.write(c.Content), c.Content.size());
    }
    SetProgramFolder(folder.path());
    Boxes.Calls.clear();
    try {
      LoadApplication(true);
      FAIL() << "the start went on";
    } catch (const EStartUpAbort& abort) {
      EXPECT_NE(abort.ExitCode(), 0);
    }
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    const QString text = Boxes.Calls[0].Text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Nie można załadować biblioteki libtalvero.so lub"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Cannot load libtalvero.so or"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral(".dll")));
  }
}

}  // namespace
}  // namespace ShellTest
