// The program's kept files and the writer of files the user chose: a kept
// file of any company's folder, however spelled, is never replaced by a
// chosen file and stays as it was; the program's own writer still writes it.
#include "platform/KeptFiles.h"

#include "platform/AtomicFile.h"
#include "platform/FileSaveError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

using Platform::TAtomicFile;

namespace {

class KeptFilesTest : public testing::Test {
protected:
  KeptFilesTest()
  {
    for (const char* company : {"001", "002"}) QDir().mkpath(Path(company) + QStringLiteral("/Autobackup"));
    FPrevious = Platform::SetKeptFilesProvider([this] {
      QStringList kept;
      for (const char* company : {"001", "002"}) {
        const QString folder = Path(company) + u'/';
        kept << folder + QStringLiteral("zk.dat") << folder + QStringLiteral("zk.ini")
             << folder + QStringLiteral(".zk.dat.zk-pair-previous") << folder + QStringLiteral(".zk-pair-journal")
             << folder + QStringLiteral("Autobackup/");
      }
      return kept;
    });
  }
  ~KeptFilesTest() override { Platform::SetKeptFilesProvider(std::move(FPrevious)); }

  QString Path(const QString& name) const { return QDir(Folder.path()).filePath(name); }
  static void Put(const QString& path, const QByteArray& bytes)
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  static QByteArray Read(const QString& path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  QTemporaryDir Folder;
  Platform::TKeptFilesProvider FPrevious;
};

TEST_F(KeptFilesTest, AChosenFileNeverReplacesAKeptOneAndTheProgramsOwnWriterStillDoes)
{
  ASSERT_TRUE(QFile::link(Path("001/zk.dat"), Path("skrot.dat")));
  const struct {
    const char* Name;
    const char* Path;
    bool Kept;
  } rows[] = {
      {"DataFile", "001/zk.dat", true},
      {"SettingsFile", "001/zk.ini", true},
      {"AutomaticBackup", "001/Autobackup/zk 2019-03-05 14-07.zip", true},
      {"CopyPutAside", "001/zk.dat_bck", true},
      {"NumberedCopyPutAside", "001/zk.ini_bck3", true},
      {"PreviousFileOfAPairWrite", "001/.zk.dat.zk-pair-previous", true},
      {"RecordOfAPairWrite", "001/.zk-pair-journal", true},
      {"AnotherCompanysDataFile", "002/zk.dat", true},
      {"AnotherSpelling", "002/../001/./zk.ini", true},
      {"ThroughALink", "skrot.dat", true},
      {"AnyFileOfTheBackupFolder", "002/Autobackup/nowa.zip", true},
      {"AFileOfTheUsers", "001/zestawienie.csv", false},
      {"ANameThatOnlyBeginsLikeOne", "001/zk.dat.pdf", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const QString path = Path(QString::fromUtf8(row.Path));
    const bool existed = QFile::exists(path) || QFileInfo(path).isSymLink();
    if (!existed) Put(path, "kept");
    const QByteArray before = Read(path);
    EXPECT_EQ(Platform::IsKeptFile(path), row.Kept);
    if (row.Kept) {
      try {
        TAtomicFile::WriteAll(path, "chosen", TAtomicFile::TTarget::UserChosen);
        ADD_FAILURE() << "written";
      } catch (const EKeptFileError& error) {
        EXPECT_EQ(error.Path(), path);
      }
      EXPECT_EQ(Read(path), before) << "untouched";
      EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("zk-save")).size(), 0)
          << "no temporary file left";
    } else {
      TAtomicFile::WriteAll(path, "chosen", TAtomicFile::TTarget::UserChosen);
      EXPECT_EQ(Read(path), QByteArray("chosen"));
    }
    // The program writes its own files as ever.
    TAtomicFile::WriteAll(path, "program");
    EXPECT_EQ(Read(path), QByteArray("program"));
  }
}

// Without a provider (a tool without companies) nothing is kept.
TEST_F(KeptFilesTest, WithoutAProviderNothingIsKept)
{
  Put(Path("001/zk.dat"), "data");
  const Platform::TKeptFilesProvider installed = Platform::SetKeptFilesProvider({});
  EXPECT_FALSE(Platform::IsKeptFile(Path("001/zk.dat")));
  Platform::SetKeptFilesProvider(installed);
  EXPECT_TRUE(Platform::IsKeptFile(Path("001/zk.dat")));
}

}  // namespace
