// The automatic backups' names: new ones never take a name in use, and the
// list finds the older names to the minute beside the newer ones.
#include "storage/AutobackupFiles.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void Touch(const QString& path)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// A backup takes its name at its commit: a name a file or a folder holds is
// passed over for the next number, and nothing is replaced.
TEST(AutobackupFilesTest, ANewBackupNeverTakesANameInUse)
{
  QTemporaryDir folder;
  const TDateTime moment = EncodeDateTime(2019, 3, 5, 14, 7, 30, 0);
  const auto write = [&folder, moment](bool slash, bool zipped, const QByteArray& content) {
    return Platform::TAtomicFile::WriteNew(
        Multistorage::AutobackupNames(folder.path() + (slash ? QStringLiteral("/") : QString()), moment, zipped), content);
  };
  const QString first = write(false, false, "1");
  EXPECT_EQ(first, folder.filePath(QStringLiteral("autobackup 2019-03-05 14.07.30.bck")));
  EXPECT_EQ(write(true, false, "2"), folder.filePath(QStringLiteral("autobackup 2019-03-05 14.07.30 (2).bck")));
  EXPECT_EQ(write(false, true, "3"), folder.filePath(QStringLiteral("autobackup 2019-03-05 14.07.30.zip")));
  // A folder of that name counts as taken too.
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("autobackup 2019-03-05 14.07.30 (3).bck")));
  EXPECT_EQ(write(false, false, "4"), folder.filePath(QStringLiteral("autobackup 2019-03-05 14.07.30 (4).bck")));
  QFile kept(first);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("1"));
}

TEST(AutobackupFilesTest, TheListHoldsOldAndNewNamesNewestFirst)
{
  QTemporaryDir folder;
  for (const char* name : {"autobackup 2019-03-05 14.07.bck",            // an earlier edition's, to the minute
                           "autobackup 2019-03-05 14.07.30.zip", "autobackup 2019-03-05 14.07.30 (2).bck",
                           "autobackup 2019-03-05 14.07.30 (10).bck", "autobackup 2020-01-02 08.00.00.bck",
                           "autobackup 2019-02-30 10.00.bck",             // no such day
                           "autobackup 2019-03-05 14.07.bck.zk-save-abc", "zk.dat", "notes.txt"})
    Touch(folder.filePath(QLatin1String(name)));
  QStringList names;
  for (const Multistorage::TAutobackupFile& file : Multistorage::ListAutobackups(folder.path()))
    names << QFileInfo(file.Path).fileName();
  EXPECT_EQ(names, (QStringList{"autobackup 2020-01-02 08.00.00.bck", "autobackup 2019-03-05 14.07.30 (10).bck",
                                "autobackup 2019-03-05 14.07.30 (2).bck", "autobackup 2019-03-05 14.07.30.zip",
                                "autobackup 2019-03-05 14.07.bck"}));
  TDateTime time = 0.0;
  ASSERT_TRUE(Multistorage::AutobackupTime(QStringLiteral("autobackup 2019-03-05 14.07.bck"), time));
  EXPECT_EQ(time, EncodeDateTime(2019, 3, 5, 14, 7, 0, 0));
  ASSERT_TRUE(Multistorage::AutobackupTime(QStringLiteral("autobackup 2019-03-05 14.07.30 (2).bck"), time));
  EXPECT_EQ(time, EncodeDateTime(2019, 3, 5, 14, 7, 30, 0));
  EXPECT_TRUE(Multistorage::ListAutobackups(folder.filePath(QStringLiteral("missing"))).empty());
}

}  // namespace
