// The pair write on its own: where the settings file did not exist before,
// a write killed at any step leaves the folder as it was once the next start
// has put it back (the new settings file removed again); a record that
// cannot be read is left for a person to see; kept previous files no record
// names are cleared. A write whose previous files cannot even be put back
// says so and leaves its record, which the next write or start puts back.
#include "storage/CompanyFilePair.h"

#include "platform/FileSaveError.h"
#include "tests/support/ImmutableFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace CompanyFilePairTests {
namespace {

using Multistorage::TPairStep;

QByteArray Read(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using TestSupport::SetImmutable;

class CompanyFilePairTest : public testing::TestWithParam<int> {
protected:
  ~CompanyFilePairTest() override
  {
    Multistorage::TCompanyFilePair::SetStepHook(nullptr);
    SetImmutable(Folder.path(), false);
  }

  QString Path(const char* name) const { return Folder.filePath(QLatin1String(name)); }
  Multistorage::TPairOutcome Write()
  {
    Multistorage::TCompanyFilePair pair(Path("zk.dat"), Path("zk.ini"));
    return pair.Write([](Platform::TAtomicFile& file) { file.Write(QByteArray("new books")); }, "new settings");
  }

  QTemporaryDir Folder;
};

TEST_P(CompanyFilePairTest, AKilledWriteOfANewSettingsFileIsPutBack)
{
  const auto step = TPairStep(GetParam());
  Platform::TAtomicFile::WriteAll(Path("zk.dat"), "old books");
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Multistorage::TCompanyFilePair::SetStepHook([step](TPairStep asked) {
      if (asked == step) ::_exit(77);
      return true;
    });
    Write();
    ::_exit(78);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 77);
  const bool recorded = step >= TPairStep::RenameData;
  EXPECT_EQ(Multistorage::PutBackInterruptedPair(Path("zk.dat"), Path("zk.ini")),
            recorded ? Multistorage::TPairRecovery::PutBack : Multistorage::TPairRecovery::Nothing);
  EXPECT_EQ(Read(Path("zk.dat")), "old books");
  EXPECT_FALSE(QFile::exists(Path("zk.ini")));
  const QStringList left =
      QDir(Folder.path()).entryList({QStringLiteral(".*zk-pair*")}, QDir::Files | QDir::Hidden | QDir::System);
  EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();

  // The next write goes through whole.
  EXPECT_EQ(Write().What, Multistorage::TPairWrite::Written);
  EXPECT_EQ(Read(Path("zk.dat")), "new books");
  EXPECT_EQ(Read(Path("zk.ini")), "new settings");
}

INSTANTIATE_TEST_SUITE_P(Storage, CompanyFilePairTest, testing::Range(0, 10));

// A record is followed only when it names the company's two files: one that
// names any other file (outside the folder, another file in it, one of the
// two twice, a previous file not of its target, no temporary name) stays
// and renames nothing.
TEST(CompanyFilePairRecoveryTest, ARecordNamingOtherFilesIsRefusedAndStrayPreviousFilesGo)
{
  QTemporaryDir folder;
  const QString record = folder.filePath(QLatin1String(Multistorage::PairJournalName));
  const QString dataPath = folder.filePath(QStringLiteral("zk.dat"));
  const QString settingsPath = folder.filePath(QStringLiteral("zk.ini"));
  const QString info = folder.filePath(QStringLiteral("multistorage.info"));
  const QString staged = QStringLiteral(".zk.dat.zk-save-Ab12Cd");
  const QString kept = QStringLiteral(".multistorage.info") + QLatin1String(Multistorage::PairPreviousMarker);
  ASSERT_TRUE(Platform::TAtomicFile::IsTempName(staged)) << "the staged name the rows use";
  struct TRow {
    const char* Name;
    QString Record;
  };
  const TRow rows[] = {
      {"OutsideTheFolder", QStringLiteral("../zk.dat\tzk.dat\t\n")},
      {"AnotherFileOfTheFolder", staged + QStringLiteral("\tmultistorage.info\t") + kept + u'\n'},
      {"OneFileTwice", staged + QStringLiteral("\tzk.dat\t\n") + staged + QStringLiteral("\tzk.dat\t\n")},
      {"PreviousOfAnotherFile", staged + QStringLiteral("\tzk.dat\t") + kept + u'\n'},
      {"NoTemporaryName", QStringLiteral("multistorage.info\tzk.dat\t\n")},
      {"Empty", QString()},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    Platform::TAtomicFile::WriteAll(info, "the company list");
    Platform::TAtomicFile::WriteAll(folder.filePath(kept), "not a company file");
    Platform::TAtomicFile::WriteAll(record, QFile::encodeName(row.Record));
    std::exception_ptr why;
    EXPECT_EQ(Multistorage::PutBackInterruptedPair(dataPath, settingsPath, &why),
              Multistorage::TPairRecovery::NotPutBack);
    EXPECT_THROW(std::rethrow_exception(why), Multistorage::EPairRecordRefused);
    EXPECT_TRUE(QFile::exists(record));
    EXPECT_EQ(Read(info), "the company list");
    EXPECT_FALSE(QFile::exists(dataPath));
  }

  QFile::remove(record);
  const QString stray = folder.filePath(QStringLiteral(".zk.dat") + QLatin1String(Multistorage::PairPreviousMarker));
  Platform::TAtomicFile::WriteAll(stray, "old books");
  EXPECT_EQ(Multistorage::PutBackInterruptedPair(dataPath, settingsPath), Multistorage::TPairRecovery::Nothing);
  EXPECT_FALSE(QFile::exists(stray));
}

TEST_F(CompanyFilePairTest, ARecordWhoseOwnFlushFailedGoesWithTheWrite)
{
  Platform::TAtomicFile::WriteAll(Path("zk.dat"), "old books");
  Platform::TAtomicFile::WriteAll(Path("zk.ini"), "old settings");
  // The record is renamed into place, then the folder refuses its flush.
  bool recordStood = false;
  Platform::TAtomicFile::SetFaultHook([this, &recordStood](Platform::TAtomicStep step, qint64) {
    if (step != Platform::TAtomicStep::SyncFolder) return true;
    recordStood = QFile::exists(Path(Multistorage::PairJournalName));
    return !recordStood;
  });
  const Multistorage::TPairOutcome outcome = Write();
  Platform::TAtomicFile::SetFaultHook(nullptr);
  ASSERT_TRUE(recordStood);
  EXPECT_EQ(outcome.What, Multistorage::TPairWrite::Unchanged);
  EXPECT_EQ(Read(Path("zk.dat")), "old books");
  EXPECT_EQ(Read(Path("zk.ini")), "old settings");
  EXPECT_FALSE(QFile::exists(Path(Multistorage::PairJournalName))) << "no start may read it without its kept files";
  EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"zk.dat", "zk.ini"}));
  EXPECT_EQ(Multistorage::PutBackInterruptedPair(Path("zk.dat"), Path("zk.ini")), Multistorage::TPairRecovery::Nothing);
}

TEST_F(CompanyFilePairTest, PreviousFilesThatCannotBePutBackAreLeftForTheNextWrite)
{
  Platform::TAtomicFile::WriteAll(Path("zk.dat"), "old books");
  Platform::TAtomicFile::WriteAll(Path("zk.ini"), "old settings");
  // The folder refuses the flush after the data file took the new books,
  // and from then on every rename.
  bool frozen = false;
  Multistorage::TCompanyFilePair::SetStepHook([this, &frozen](TPairStep step) {
    if (step != TPairStep::FlushData) return true;
    frozen = SetImmutable(Folder.path(), true);
    return false;
  });
  const Multistorage::TPairOutcome outcome = Write();
  Multistorage::TCompanyFilePair::SetStepHook(nullptr);
  if (!frozen) GTEST_SKIP() << "no immutable folders here";
  EXPECT_EQ(outcome.What, Multistorage::TPairWrite::LeftForNextStart);
  EXPECT_TRUE(outcome.Failure);
  EXPECT_TRUE(outcome.PutBackFailure);
  EXPECT_EQ(Read(Path("zk.dat")), "new books") << "one file of each, and the record says so";
  EXPECT_TRUE(QFile::exists(Path(Multistorage::PairJournalName)));
  std::exception_ptr why;
  EXPECT_EQ(Multistorage::PutBackInterruptedPair(Path("zk.dat"), Path("zk.ini"), &why),
            Multistorage::TPairRecovery::NotPutBack);
  try {
    std::rethrow_exception(why);
  } catch (const EFileSaveError& error) {
    EXPECT_EQ(error.Path(), Path("zk.dat")) << "the file that could not be put back";
  }
  ASSERT_TRUE(SetImmutable(Folder.path(), false));

  // The next write puts the previous pair back before it starts.
  Multistorage::TCompanyFilePair::SetStepHook([](TPairStep step) { return step != TPairStep::StageSettings; });
  EXPECT_EQ(Write().What, Multistorage::TPairWrite::Unchanged);
  EXPECT_EQ(Read(Path("zk.dat")), "old books");
  EXPECT_EQ(Read(Path("zk.ini")), "old settings");
  EXPECT_FALSE(QFile::exists(Path(Multistorage::PairJournalName)));
}

}  // namespace
}  // namespace CompanyFilePairTests
