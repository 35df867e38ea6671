#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using Platform::TAtomicFile;
using Platform::TAtomicStep;

namespace {

QByteArray ReadAll(const QString& path)
{
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

struct TFaultGuard {
  ~TFaultGuard() { TAtomicFile::SetFaultHook({}); }
};

} // namespace

TEST(AtomicFile, WritesWholeFileWithOwnerOnlyMode)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("zk.dat");
  TAtomicFile::WriteAll(path, "first");
  TAtomicFile::WriteAll(path, "second");
  EXPECT_EQ(ReadAll(path), "second");
  struct stat st{};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(AtomicFile, EveryFailingStepBeforeRenameKeepsTheOldFile)
{
  const TAtomicStep steps[] = {TAtomicStep::Create, TAtomicStep::Write, TAtomicStep::Sync,
                               TAtomicStep::Close, TAtomicStep::Rename};
  for (TAtomicStep failing : steps) {
    SCOPED_TRACE(static_cast<int>(failing));
    QTemporaryDir dir;
    const QString path = dir.filePath("zk.dat");
    TAtomicFile::WriteAll(path, "old content");
    TFaultGuard guard;
    TAtomicFile::SetFaultHook([failing](TAtomicStep step, qint64) { return step != failing; });
    EXPECT_THROW(TAtomicFile::WriteAll(path, QByteArray(100000, 'x')), EFileError);
    EXPECT_EQ(ReadAll(path), "old content");
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  }
}

TEST(AtomicFile, FailureAfterSomeBytesKeepsTheOldFile)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("zk.ini");
  TAtomicFile::WriteAll(path, "old");
  TFaultGuard guard;
  TAtomicFile::SetFaultHook([](TAtomicStep step, qint64 written) {
    return !(step == TAtomicStep::Write && written >= 10);
  });
  TAtomicFile file(path);
  file.Write(QByteArray(10, 'a'));
  EXPECT_THROW(file.Write(QByteArray(10, 'b')), EFileError);
  EXPECT_EQ(ReadAll(path), "old");
}

TEST(AtomicFile, UncommittedSaveIsDiscarded)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("a.txt");
  {
    TAtomicFile file(path);
    file.Write("partial");
  }
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(AtomicFile, MissingFolderIsAFailure)
{
  QTemporaryDir dir;
  EXPECT_THROW(TAtomicFile::WriteAll(dir.filePath("no/such/folder/x"), "x"), EFileError);
}
