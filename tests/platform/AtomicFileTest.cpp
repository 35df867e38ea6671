#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// What a save killed before its rename leaves behind is removed at start-up;
// files of other names, links and folders stay, whatever they look like.
TEST(AtomicFile, RemoveLeftoversTakesOnlyTheWritersTemporaryFiles)
{
  QTemporaryDir dir;
  // A real leftover: a save stopped after its content was written.
  TAtomicFile interrupted(dir.filePath("zk.dat"));
  interrupted.Write("half");
  const QString planted = interrupted.Stage();
  interrupted.Release();
  ASSERT_TRUE(TAtomicFile::IsTempName(QFileInfo(planted).fileName()));

  const QStringList kept = {"zk.dat", ".zk.dat.XyZ123", ".zk-save-abcdef", "zk.dat.zk-save-abcdef",
                            ".zk.ini.zk-save-abc", ".zk.ini.zk-save-abc-de", "notes.txt"};
  for (const QString& name : kept) TAtomicFile::WriteAll(dir.filePath(name), "keep");
  ASSERT_TRUE(QDir(dir.path()).mkdir(".folder.zk-save-abcdef"));
  ASSERT_TRUE(QFile::link(dir.filePath("notes.txt"), dir.filePath(".link.zk-save-abcdef")));

  EXPECT_EQ(TAtomicFile::RemoveLeftovers(dir.path()), 1);
  EXPECT_FALSE(QFile::exists(planted));
  for (const QString& name : kept) EXPECT_EQ(ReadAll(dir.filePath(name)), "keep") << name.toStdString();
  EXPECT_TRUE(QFileInfo(dir.filePath(".folder.zk-save-abcdef")).isDir());
  EXPECT_TRUE(QFileInfo(dir.filePath(".link.zk-save-abcdef")).isSymLink());
  EXPECT_EQ(TAtomicFile::RemoveLeftovers(dir.path()), 0);
}

// A staged save has its whole content on disk under the temporary name, and
// its commit then replaces the target.
TEST(AtomicFile, StagedSaveCommitsLater)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("zk.ini");
  TAtomicFile::WriteAll(path, "old");
  TAtomicFile file(path);
  file.Write("new");
  const QString staged = file.Stage();
  EXPECT_EQ(ReadAll(staged), "new");
  EXPECT_EQ(ReadAll(path), "old");
  EXPECT_THROW(file.Write("more"), EFileError);
  file.Commit();
  EXPECT_EQ(ReadAll(path), "new");
  EXPECT_FALSE(QFile::exists(staged));
}
