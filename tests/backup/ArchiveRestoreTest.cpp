// The one restore road: archives are checked whole before anything changes,
// the live file is set aside (never over an earlier copy) before the swap,
// and a failed set-aside replaces nothing.
#include "backup/ArchiveRestore.h"

#include "datacore/StorageExceptions.h"
#include "foundation/DateTime.h"
#include "foundation/MySettings.h"
#include "foundation/ReplaceSettings.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "tests/backup/BackupFiles.h"
#include "tests/support/CompanyFixture.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BackupTest {
namespace {



// Gives each test its own store, a temporary folder for the live file and a record of the
// callbacks. An empty Steps means that the restore stopped ahead of its before callback; both
// words in order mean that it ran through.
class ArchiveRestoreTest : public testing::Test {
protected:
  // Tests here call Settings()->SetView, and Settings() is not part of the fixture, so a value
  // left by one test would otherwise carry into the next.
  void SetUp() override { ReplaceSettings(nullptr); }
  // The fault hook is static and outlives the fixture. Clearing it here covers a test that ends
  // early with the hook still set.
  void TearDown() override { Platform::TAtomicFile::SetFaultHook({}); }

  QString Live() const { return Folder.filePath(QStringLiteral("zk.dat")); }

  TestSupport::TCompanyFixture Company;
  QTemporaryDir Folder;
  QStringList Steps;
  Backup::TRestoreSteps Record{[this] { Steps << QStringLiteral("before"); },
                               [this] { Steps << QStringLiteral("after"); }};
};

TEST_F(ArchiveRestoreTest, DatabaseArchivesAreCheckedBeforeAnythingChanges)
{
  Company.AddCustomer(QStringLiteral("Hurtownia Nowak"), QStringLiteral("7740001454"));
  const QByteArray zipped = Image(Company.Store(), true);
  // Forty bytes reach past the 30-byte fixed part of a zip local header, so this one starts as a
  // proper zip and then breaks off.
  QByteArray truncated = zipped.left(40);
  QByteArray foreign = Image(Company.Store(), false);
  // The signature takes the first 14 bytes of an unzipped image, and the replacement is 14 bytes
  // long too, so the rest keeps its place and the signature alone is wrong.
  foreign.replace(0, 14, "RY344KRV19_BCK");
  PutBytes(Live(), "live");
  for (const QByteArray& bad : {QByteArray(21, 'Z'), foreign, truncated, QByteArray()}) {
    EXPECT_THROW(Backup::RestoreDatabase(Company.Store(), bad, Live(), Record), Dbstorage::ECorruptedStorage);
  }
  EXPECT_TRUE(Steps.isEmpty());
  EXPECT_FALSE(QFile::exists(Live() + QStringLiteral("_bck")));
  EXPECT_EQ(Company.CustomerCount(), 1);
}

TEST_F(ArchiveRestoreTest, ArchiveHeadsAreReadWithoutUnpackingTheRest)
{
  Company.AddCustomer(QStringLiteral("Hurtownia Nowak"), QStringLiteral("7740001454"));
  const QByteArray plain = Image(Company.Store(), false);
  const QByteArray zipped = Image(Company.Store(), true);
  PutBytes(Folder.filePath(QStringLiteral("plain.bck")), plain);
  PutBytes(Folder.filePath(QStringLiteral("zipped.bck")), zipped);
  // Half a zip still holds the packed signature and save time, so this file must give the same
  // head as the whole one.
  PutBytes(Folder.filePath(QStringLiteral("cut.bck")), zipped.left(zipped.size() / 2));
  const auto plainHead = Backup::ReadArchiveHead(Company.Store(), Folder.filePath(QStringLiteral("plain.bck")));
  EXPECT_EQ(plainHead.Signature, QByteArray(Dbstorage::TZkDBStorage::CurrentArchiveSignature));
  EXPECT_EQ(plainHead.SaveTime, EncodeDateTime(2019, 10, 1, 18, 30, 15, 0));
  for (const char* name : {"zipped.bck", "cut.bck"}) {
    const auto head = Backup::ReadArchiveHead(Company.Store(), Folder.filePath(QLatin1String(name)));
    EXPECT_EQ(head.Signature, plainHead.Signature) << name;
    EXPECT_EQ(head.SaveTime, plainHead.SaveTime) << name;
  }
  // A zip cut past its head is found at the restore.
  EXPECT_THROW(Backup::RestoreDatabase(Company.Store(), zipped.left(zipped.size() / 2), Live(), Record),
               Dbstorage::ECorruptedStorage);

  QByteArray foreign = plain;
  foreign.replace(0, 14, "RY344KRV19_BCK");
  QByteArray badDeflate = zipped;
  // A zip local header has 30 fixed bytes with the low byte of the name length at offset 26, so
  // with a name of 6 bytes and no extra field the packed data starts at 36. The cast keeps a
  // length above 127 from turning negative. A first byte of 0xff gives deflate block type 3, which
  // is reserved, so unpacking fails at once.
  badDeflate[30 + static_cast<std::uint8_t>(zipped[26]) + 1] = '\xff';
  badDeflate[30 + static_cast<std::uint8_t>(zipped[26])] = '\xff';
  for (const QByteArray& bad : {QByteArray(21, 'Z'), foreign, zipped.left(20), badDeflate}) {
    PutBytes(Folder.filePath(QStringLiteral("bad.bck")), bad);
    EXPECT_THROW(Backup::ReadArchiveHead(Company.Store(), Folder.filePath(QStringLiteral("bad.bck"))),
                 Dbstorage::ECorruptedStorage);
  }
}

TEST_F(ArchiveRestoreTest, FailedSetAsideReplacesNothing)
{
  // Taken before the customer is added, so the count tells the outcome: 1 when the restore was
  // refused, 0 once it went through.
  const QByteArray plain = Image(Company.Store(), false);
  Company.AddCustomer(QStringLiteral("Hurtownia Nowak"), QStringLiteral("7740001454"));
  PutBytes(Live(), "live");
  // Returning false fails the Sync step while the other steps go on, so the copy of the live file
  // cannot be completed.
  Platform::TAtomicFile::SetFaultHook([](Platform::TAtomicStep step, qint64) {
    return step != Platform::TAtomicStep::Sync;
  });
  EXPECT_THROW(Backup::RestoreDatabase(Company.Store(), plain, Live(), Record), Backup::ESetAsideFailed);
  EXPECT_TRUE(Steps.isEmpty());
  EXPECT_EQ(Company.CustomerCount(), 1);

  const QByteArray text = Backup::SettingsArchiveText();
  Settings()->SetView(1);
  EXPECT_THROW(Backup::RestoreSettings(text, Live(), Record), Backup::ESetAsideFailed);
  EXPECT_EQ(Settings()->View(), 1);
  EXPECT_TRUE(Steps.isEmpty());

  Platform::TAtomicFile::SetFaultHook({});
  EXPECT_EQ(Backup::RestoreDatabase(Company.Store(), plain, Live(), Record), Live() + QStringLiteral("_bck"));
  EXPECT_EQ(Company.CustomerCount(), 0);
  EXPECT_EQ(Steps, QStringList({QStringLiteral("before"), QStringLiteral("after")}));
}

TEST_F(ArchiveRestoreTest, SettingsArchivesNeedTheirHead)
{
  const QString live = Folder.filePath(QStringLiteral("zk.ini"));
  Settings()->SetView(1);
  // The size is given for the zip start because it holds zero bytes; without it QByteArray would
  // stop at the first zero and take 4 bytes instead of 6.
  for (const QByteArray& bad : {QByteArray("[VIEW]\nView=0\n"), QByteArray(), QByteArray("PK\x03\x04\0\0", 6)}) {
    EXPECT_THROW(Backup::RestoreSettings(bad, live, Record), Dbstorage::ECorruptedStorage);
  }
  EXPECT_EQ(Settings()->View(), 1);
  EXPECT_TRUE(Backup::IsSettingsArchive("[head]\ncreationdatetime=x\n")) << "section names ignore letter case";
  EXPECT_EQ(Backup::RestoreSettings("[HEAD]\nCreationDateTime=2019-10-01 18:30:15\n", live, Record), QString())
      << "no live file: nothing to set aside";
  // The archive has no View, so the value goes back to the default of fresh settings rather than
  // staying at the 1 set above.
  EXPECT_EQ(Settings()->View(), TMySettings().View());
}

// An after-step that fails (the live file not written) leaves the content
// in place and names the copy kept of the previous file.
TEST_F(ArchiveRestoreTest, AFailedAfterStepTellsWhereThePreviousFileIs)
{
  const QByteArray plain = Image(Company.Store(), false);
  Company.AddCustomer(QStringLiteral("Hurtownia Nowak"), QStringLiteral("7740001454"));
  PutBytes(Live(), "live");
  // The before step is an empty function, so a restore has to cope with a step that was not given.
  const Backup::TRestoreSteps failing{{}, [] { throw EFileError(QStringLiteral("no room")); }};
  try {
    Backup::RestoreDatabase(Company.Store(), plain, Live(), failing);
    ADD_FAILURE() << "no exception";
  } catch (const Backup::ENotWrittenAfterRestore& error) {
    EXPECT_EQ(error.KeptCopy(), Live() + QStringLiteral("_bck"));
    EXPECT_THROW(std::rethrow_exception(error.Cause()), EFileError);
  }
  EXPECT_EQ(Company.CustomerCount(), 0);

  // The settings file is kept as a settings archive the restore reads back.
  const QString ini = Folder.filePath(QStringLiteral("zk.ini"));
  PutBytes(ini, "[GENERAL]\nView=1\n");
  EXPECT_THROW(Backup::RestoreSettings(Backup::SettingsArchiveText(), ini, failing), Backup::ENotWrittenAfterRestore);
  const QByteArray kept = FileBytes(ini + QStringLiteral("_bck"));
  EXPECT_TRUE(Backup::IsSettingsArchive(kept)) << kept.constData();
  // The live file had no head, so one was put in front of it and its own bytes follow unchanged.
  EXPECT_TRUE(kept.endsWith("[GENERAL]\nView=1\n"));
  EXPECT_EQ(Backup::WithSettingsHead(kept, 0.0), kept) << "a head is never doubled";
  Backup::RestoreSettings(kept, ini, Record);
  EXPECT_EQ(Settings()->View(), 1);
}

}  // namespace
}  // namespace BackupTest
