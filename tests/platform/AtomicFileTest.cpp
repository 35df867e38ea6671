#include "platform/AtomicFile.h"

#include "platform/FileSaveError.h"
#include "tests/support/AgedLeftovers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <barrier>
#include <cerrno>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using Platform::TAtomicFile;
using Platform::TAtomicStep;

namespace {

QByteArray ReadAll(const QString& path)
{
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

// Sets a file's times back past the age at which a left-over temporary file
// is taken for stale.
void Age(const QString& path)
{
  ASSERT_TRUE(TestSupport::AgeFile(path));
}

struct TFaultGuard {
  ~TFaultGuard() { TAtomicFile::SetFaultHook({}); }
};

// Refuses one step; every step asked, the refused one included, is noted in
// `asked`, in order.
void RefuseStep(TAtomicStep refused, std::vector<TAtomicStep>& asked)
{
  TAtomicFile::SetFaultHook([&asked, refused](TAtomicStep step, qint64) {
    asked.push_back(step);
    return step != refused;
  });
}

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

// The file a save replaces stays readable through a handle opened before,
// and a target that is no regular file (here a pipe, which a plain open
// would wait on for a writer) is replaced all the same.
TEST(AtomicFile, ReplacedTargetsOfEveryKind)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("zk.dat");
  TAtomicFile::WriteAll(path, "old");
  QFile reader(path);
  ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
  TAtomicFile::WriteAll(path, "new");
  EXPECT_EQ(reader.readAll(), "old");
  EXPECT_EQ(ReadAll(path), "new");

  const QString pipe = dir.filePath("pipe.dat");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  TAtomicFile::WriteAll(pipe, "content");
  EXPECT_TRUE(QFileInfo(pipe).isFile());
  EXPECT_EQ(ReadAll(pipe), "content");
}

TEST(AtomicFile, EveryFailingStepBeforeRenameKeepsTheOldFile)
{
  const TAtomicStep steps[] = {TAtomicStep::Create, TAtomicStep::Mode,  TAtomicStep::Write,
                               TAtomicStep::Sync,   TAtomicStep::Close, TAtomicStep::Rename};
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

// A real refusal of the system, one that the superuser meets too: a folder
// stands where the file should go, so the rename itself fails. The folder and
// what it holds stay, and the temporary file goes.
TEST(AtomicFile, RenameOntoAFolderFailsAndLeavesNoTemporaryFile)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("zk.dat");
  ASSERT_TRUE(QDir(dir.path()).mkpath("zk.dat/inside"));
  try {
    TAtomicFile::WriteAll(path, "content");
    ADD_FAILURE() << "the save reported success";
  } catch (const EFileError& e) {
    EXPECT_TRUE(e.Message().startsWith("Cannot replace")) << e.Message().toStdString();
  }
  EXPECT_TRUE(QFileInfo(path).isDir());
  EXPECT_TRUE(QFileInfo(dir.filePath("zk.dat/inside")).isDir());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

// The seam refuses a step after its system call ran: a refused flush still
// leaves the old file and no temporary one, and a save after the refusal
// succeeds from the start.
TEST(AtomicFile, RefusedFlushIsReportedThroughTheFlushFailure)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("zk.dat");
  TAtomicFile::WriteAll(path, "old");
  {
    TFaultGuard guard;
    std::vector<TAtomicStep> asked;
    RefuseStep(TAtomicStep::Sync, asked);
    try {
      TAtomicFile::WriteAll(path, "new");
      ADD_FAILURE() << "the save reported success";
    } catch (const EFileError& e) {
      EXPECT_TRUE(e.Message().startsWith("Cannot flush")) << e.Message().toStdString();
    }
    EXPECT_EQ(asked, (std::vector<TAtomicStep>{TAtomicStep::Create, TAtomicStep::Mode, TAtomicStep::Write,
                                               TAtomicStep::Sync}));
  }
  EXPECT_EQ(ReadAll(path), "old");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  TAtomicFile::WriteAll(path, "new");
  EXPECT_EQ(ReadAll(path), "new");
}

// The rename is durable only once the folder is flushed: a refused folder
// flush fails the save (the caller must not report it written), for a whole
// write, a streamed one and a staged one alike, with the path and the
// system's error number; the writer leaves no temporary file behind.
TEST(AtomicFile, RefusedFolderFlushFailsTheSave)
{
  const struct {
    const char* Name;
    std::function<void(const QString&)> Save;
  } saves[] = {
      {"whole", [](const QString& path) { TAtomicFile::WriteAll(path, "new"); }},
      {"streamed",
       [](const QString& path) {
         TAtomicFile file(path);
         file.Write(QByteArray("ne"));
         file.Write(QByteArray("w"));
         file.Commit();
       }},
      {"staged",
       [](const QString& path) {
         TAtomicFile file(path);
         file.Write(QByteArray("new"));
         file.Stage();
         file.Commit();
       }},
  };
  for (const auto& save : saves) {
    SCOPED_TRACE(save.Name);
    QTemporaryDir dir;
    const QString path = dir.filePath("zk.dat");
    TAtomicFile::WriteAll(path, "old");
    TFaultGuard guard;
    std::vector<TAtomicStep> asked;
    RefuseStep(TAtomicStep::SyncFolder, asked);
    try {
      save.Save(path);
      ADD_FAILURE() << "the save reported success";
    } catch (const EFileSaveError& e) {
      EXPECT_TRUE(e.Message().startsWith("Cannot flush the folder")) << e.Message().toStdString();
      EXPECT_EQ(e.Path(), path);
      EXPECT_EQ(e.ErrorNumber(), EIO);
    }
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), TAtomicStep::SyncFolder);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), TAtomicStep::Rename), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"zk.dat"});
  }
}

// A folder or a file its owner made read-only refuses the save: the old
// content and the owner's modes stay, also for the superuser, whom the
// system would let write there.
TEST(AtomicFile, WriteBitsTheOwnerRemovedAreKept)
{
  const struct {
    const char* Name;
    mode_t FolderMode;
    mode_t FileMode;
  } cases[] = {
      {"ReadOnlyFolder", 0500, 0600},
      {"ReadOnlyFile", 0700, 0400},
      {"Both", 0500, 0400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QTemporaryDir dir;
    const QString path = dir.filePath("zk.dat");
    TAtomicFile::WriteAll(path, "old");
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(::chmod(file.constData(), c.FileMode), 0);
    ASSERT_EQ(::chmod(folder.constData(), c.FolderMode), 0);
    EXPECT_THROW(TAtomicFile::WriteAll(path, "new"), EFileError);
    struct stat st {};
    ASSERT_EQ(::stat(folder.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.FolderMode);
    ASSERT_EQ(::stat(file.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.FileMode);
    ::chmod(folder.constData(), 0700);
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
  }
  // A new file in a writable folder is made as ever.
  QTemporaryDir dir;
  TAtomicFile::WriteAll(dir.filePath("new.dat"), "content");
  EXPECT_EQ(ReadAll(dir.filePath("new.dat")), "content");
}

// What a save killed before its rename leaves behind is removed at start-up;
// files of other names, links and folders stay, whatever they look like, and
// so do the files of saves that may still be running: one a save holds, and
// one written a moment ago (closed, about to be renamed).
TEST(AtomicFile, RemoveLeftoversTakesOnlyTheWritersTemporaryFiles)
{
  QTemporaryDir dir;
  const auto stopped = [&dir](const char* target) {
    TAtomicFile interrupted(dir.filePath(target));
    interrupted.Write("half");
    const QString path = interrupted.Stage();
    interrupted.Release();
    return path;
  };
  // A real leftover: a save stopped after its content was written.
  const QString planted = stopped("zk.dat");
  ASSERT_TRUE(TAtomicFile::IsTempName(QFileInfo(planted).fileName()));
  const QString recent = stopped("zk.ini");
  const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
  TAtomicFile running(dir.filePath("zk.dat"));
  running.Write("running");
  QString held;
  for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
    if (!before.contains(name)) held = dir.filePath(name);
  ASSERT_TRUE(QFileInfo(held).isFile());
  Age(held);

  const QStringList kept = {"zk.dat", ".zk.dat.XyZ123", ".zk-save-abcdef", "zk.dat.zk-save-abcdef",
                            ".zk.ini.zk-save-abc", ".zk.ini.zk-save-abc-de", "notes.txt"};
  for (const QString& name : kept) TAtomicFile::WriteAll(dir.filePath(name), "keep");
  ASSERT_TRUE(QDir(dir.path()).mkdir(".folder.zk-save-abcdef"));
  ASSERT_TRUE(QFile::link(dir.filePath("notes.txt"), dir.filePath(".link.zk-save-abcdef")));

  // Aged last: a save of its target would have taken it before.
  Age(planted);
  EXPECT_EQ(TAtomicFile::RemoveLeftovers(dir.path()), 1);
  EXPECT_FALSE(QFile::exists(planted));
  for (const QString& name : kept) EXPECT_EQ(ReadAll(dir.filePath(name)), "keep") << name.toStdString();
  EXPECT_TRUE(QFileInfo(dir.filePath(".folder.zk-save-abcdef")).isDir());
  EXPECT_TRUE(QFileInfo(dir.filePath(".link.zk-save-abcdef")).isSymLink());
  EXPECT_TRUE(QFile::exists(recent));
  running.Commit();
  EXPECT_EQ(ReadAll(dir.filePath("zk.dat")), "running") << "the running save went through";
  EXPECT_EQ(TAtomicFile::RemoveLeftovers(dir.path()), 0);
}

// A save killed in the user's folder leaves its temporary file only until
// that name is saved again; the temporary files of other names, a recent one
// (a save of the name may be under way in another process), one a running
// save holds and anything that is not a plain file stay.
TEST(AtomicFile, StaleTemporaryFilesOfTheTargetGoAtItsNextSave)
{
  QTemporaryDir dir;
  const auto leftover = [&dir](const QString& target, bool old) {
    TAtomicFile killed(dir.filePath(target));
    killed.Write("half");
    const QString path = killed.Stage();
    killed.Release();
    if (old) Age(path);
    return path;
  };
  const QString stale = leftover("report.pdf", true);
  const QString recent = leftover("report.pdf", false);
  const QString longerName = leftover("report.pdf.zk-save-abcdef", true);
  const QString otherName = leftover("other.pdf", true);
  const QString link = dir.filePath(".report.pdf.zk-save-Link01");
  ASSERT_TRUE(QFile::link(otherName, link));
  const auto names = [&dir] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
  const QStringList before = names();
  TAtomicFile running(dir.filePath("report.pdf"));
  running.Write("running");
  QString held;
  for (const QString& name : names())
    if (!before.contains(name)) held = dir.filePath(name);
  ASSERT_TRUE(QFileInfo(held).isFile());
  Age(held);

  TAtomicFile::WriteAll(dir.filePath("report.pdf"), "new");
  EXPECT_FALSE(QFile::exists(stale));
  for (const QString& kept : {recent, longerName, otherName, held})
    EXPECT_TRUE(QFile::exists(kept)) << kept.toStdString();
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  running.Commit();
  EXPECT_EQ(ReadAll(dir.filePath("report.pdf")), "running");
}

// What a save is part of shows in its temporary name, so that the start can
// tell a stopped save of one file from a pair's or a copied set's: each
// kind's name is a temporary name of that kind and target alone, and the
// next save of the target takes stale ones of every kind.
TEST(AtomicFile, EachKindOfSaveHasATemporaryNameOfItsOwn)
{
  using TTemporary = TAtomicFile::TTemporary;
  QTemporaryDir dir;
  const TTemporary kinds[] = {TTemporary::Lone, TTemporary::Pair, TTemporary::CopiedSet};
  QStringList staged;
  for (const TTemporary kind : kinds) {
    TAtomicFile killed(dir.filePath("zk.dat"), TAtomicFile::TTarget::Program, kind);
    killed.Write("half");
    staged << QFileInfo(killed.Stage()).fileName();
    killed.Release();
  }
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(staged[i].toStdString());
    EXPECT_TRUE(TAtomicFile::IsTempName(staged[i]));
    for (int j = 0; j < 3; ++j) EXPECT_EQ(TAtomicFile::IsTempNameOf(staged[i], "zk.dat", kinds[j]), i == j);
    EXPECT_FALSE(TAtomicFile::IsTempNameOf(staged[i], "zk.da", kinds[i]));
    EXPECT_FALSE(TAtomicFile::IsTempNameOf(staged[i], "k.dat", kinds[i]));
    EXPECT_FALSE(TAtomicFile::IsTempNameOf(staged[i], "", kinds[i]));
  }
  EXPECT_FALSE(TAtomicFile::IsTempNameOf(".zk.dat.zk-savepair-ab-cde", "zk.dat", TTemporary::Pair));
  for (const QString& name : staged) Age(dir.filePath(name));
  TAtomicFile::WriteAll(dir.filePath("zk.dat"), "new");
  for (const QString& name : staged) EXPECT_FALSE(QFile::exists(dir.filePath(name))) << name.toStdString();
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

// New files under a row of names: whatever holds a name at the moment of the
// commit (a file, a folder, a link to nothing) keeps it, and saves that claim
// one name at the same moment each get a name of their own.
TEST(AtomicFile, NewFilesNeverReplaceWhatHoldsAName)
{
  QTemporaryDir dir;
  const TAtomicFile::TNames names = TAtomicFile::NumberedNames(dir.filePath("kopia"), QStringLiteral(".bck"));
  EXPECT_EQ(names(1), dir.filePath("kopia.bck"));
  EXPECT_EQ(names(3), dir.filePath("kopia (3).bck"));

  TAtomicFile file(names(1));
  file.Write("new");
  // Taken after the save began, before its commit.
  QFile other(names(1));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("other");
  other.close();
  ASSERT_TRUE(QDir().mkdir(names(2)));
  ASSERT_EQ(::symlink("nowhere", QFile::encodeName(names(3)).constData()), 0);
  EXPECT_EQ(file.CommitNew(names), names(4));
  EXPECT_EQ(ReadAll(names(4)), QByteArray("new"));
  EXPECT_EQ(ReadAll(names(1)), QByteArray("other"));
  EXPECT_TRUE(QFileInfo(names(2)).isDir());
  EXPECT_TRUE(QFileInfo(names(3)).isSymLink());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
            4)
      << "no temporary file is left";
}

TEST(AtomicFile, SavesClaimingOneNameAtOnceAreAllKept)
{
  QTemporaryDir dir;
  const TAtomicFile::TNames names = TAtomicFile::NumberedNames(dir.filePath("autobackup"), QStringLiteral(".bck"));
  constexpr int Count = 8;
  std::vector<std::unique_ptr<TAtomicFile>> files;
  for (int i = 0; i < Count; ++i) {
    files.push_back(std::make_unique<TAtomicFile>(names(1)));
    files.back()->Write(QByteArray::number(i));
    files.back()->Stage();
  }
  // Every save has its content on disk; the commits start together.
  std::barrier start(Count);
  std::vector<QString> made(Count);
  std::vector<std::thread> threads;
  for (int i = 0; i < Count; ++i)
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      made[i] = files[i]->CommitNew(names);
    });
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < Count; ++i) EXPECT_EQ(ReadAll(made[i]), QByteArray::number(i)) << made[i].toStdString();
  std::sort(made.begin(), made.end());
  EXPECT_EQ(std::unique(made.begin(), made.end()), made.end()) << "every save has a name of its own";
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), Count);
}

TEST(AtomicFile, ARefusedNewFileLeavesNothing)
{
  QTemporaryDir dir;
  TFaultGuard guard;
  std::vector<TAtomicStep> asked;
  RefuseStep(TAtomicStep::Rename, asked);
  EXPECT_THROW(TAtomicFile::WriteNew(TAtomicFile::NumberedNames(dir.filePath("x"), QStringLiteral(".ini")), "data"),
               EFileSaveError);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
