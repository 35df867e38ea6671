// The names of what a copy beside the owner keeps aside: a new one never
// takes a name in use, and the list finds exactly a company file's own.
#include "storage/SecondCopyFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace SecondCopyFilesTests {
namespace {

// Creates an empty file. ASSERT_TRUE needs a function returning void, and a failure leaves only
// this helper, not the test that called it.
void Touch(const QString& path)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(SecondCopyFilesTest, ANewNameNeverTakesOneInUse)
{
  QTemporaryDir folder;
  const QString data = folder.filePath(QStringLiteral("zk.dat"));
  const TDateTime moment = EncodeDateTime(2019, 3, 5, 14, 7, 30, 0);
  const Platform::TAtomicFile::TNames names = Multistorage::SecondCopyNames(data, moment, QStringLiteral(".bck"));
  const QString first = Platform::TAtomicFile::WriteNew(names, "first");
  EXPECT_EQ(first, folder.filePath(QStringLiteral("zk.dat_second-copy 2019-03-05 14.07.30.bck")));
  // The first call has created its file, so the same moment now meets a name in use and the number
  // (2) is added before the extension.
  EXPECT_EQ(Platform::TAtomicFile::WriteNew(names, "second"),
            folder.filePath(QStringLiteral("zk.dat_second-copy 2019-03-05 14.07.30 (2).bck")));
  EXPECT_TRUE(Multistorage::IsSecondCopyName(QFileInfo(first).fileName()));
  // The ordinary backup name of the same file has no second-copy part and must not be recognised.
  EXPECT_FALSE(Multistorage::IsSecondCopyName(QStringLiteral("zk.dat_bck")));
}

TEST(SecondCopyFilesTest, TheListHoldsOnlyTheCompanyFilesOwn)
{
  QTemporaryDir folder;
  const QStringList own = {QStringLiteral("zk.dat_second-copy 2019-03-05 14.07.30.bck"),
                           QStringLiteral("zk.dat_second-copy 2019-03-06 08.00.00 (2).bck")};
  // Each name differs from a right one in a single respect, so that each part of the match is
  // tested by itself.
  const QStringList others = {
      QStringLiteral("zk.dat_second-copy 2019-03-05 14.07.30.ini"),   // another extension
      QStringLiteral("zk.ini_second-copy 2019-03-05 14.07.30.ini"),   // another company file
      QStringLiteral("zk.dat_second-copy notes.bck"),                 // no moment
      QStringLiteral("zk.dat_second-copy 2019-03-05 14.07.bck"),      // cut moment
      QStringLiteral("xzk.dat_second-copy 2019-03-05 14.07.30.bck"),  // another file's name
      QStringLiteral("zk.dat_bck"),
  };
  for (const QString& name : own + others) Touch(folder.filePath(name));
  // This name fits the pattern fully, but it belongs to a folder; the list may hold files only.
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("zk.dat_second-copy 2019-03-07 09.00.00.bck")));
  QStringList expected;
  for (const QString& name : own) expected << folder.filePath(name);
  // The comparison covers full paths and their order: the copy of 5 March comes before that of 6
  // March.
  EXPECT_EQ(Multistorage::ListSecondCopyFiles(folder.filePath(QStringLiteral("zk.dat")), QStringLiteral(".bck")),
            expected);
}

}  // namespace
}  // namespace SecondCopyFilesTests
