// The start-up load of the data file: what it tells the user, and the copy of
// the file it keeps beside it before anything can overwrite it.
#include "storage/DataFileLoad.h"

#include "tests/storage/StorageTestSupport.h"

#include <QDir>
#include <QFile>

namespace StorageTest {
namespace {

using Dbstorage::LoadDataFile;
using Dbstorage::TDataFileState;

class DataFileLoadTest : public StoreTest {
protected:
  QString Path() const { return Folder.filePath(QStringLiteral("zk.dat")); }
  QString Copy() const { return Path() + QStringLiteral("_bck"); }

  void WriteDataFile(const QByteArray& bytes) const {
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  static QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  QTemporaryDir Folder;
};

// Two objects with one id in a block: the file loads, the later object holds
// the id and both stay; the ids are named once, and the file is kept aside.
TEST_F(DataFileLoadTest, RepeatedIdsLoadAndAreReported) {
  const QByteArray bytes = TDataFileBuilder()
                               .Header()
                               .Block(4, 6)
                               .Customer(3, "a")
                               .Customer(3, "b")
                               .Customer(5, "c")
                               .Customer(5, "d")
                               .EmptyBlocks(9)
                               .Bytes;
  WriteDataFile(bytes);
  const Dbstorage::TDataFileLoad result = LoadDataFile(*Store, Path());
  EXPECT_EQ(result.State, TDataFileState::RepeatedIds);
  ASSERT_EQ(result.Repeated.size(), 1u);
  EXPECT_EQ(result.Repeated[0].TypeId, std::uint32_t(CustomerType));
  EXPECT_EQ(result.Repeated[0].Ids, (std::vector<std::uint32_t>{3, 5}));
  EXPECT_EQ(result.MessageKey, "WarningRepeatedIds");
  EXPECT_EQ(result.MessageArgs, (QStringList{Path(), QStringLiteral("16: 3, 5")}));
  EXPECT_TRUE(result.CopiedAside);
  EXPECT_EQ(ReadFile(Copy()), bytes);

  EXPECT_EQ(Count(CustomerType), 4);
  const auto* holder = dynamic_cast<const TCustomer*>(Container(CustomerType)->FindById(3));
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Name.AsString(), QStringLiteral("b"));
}

TEST_F(DataFileLoadTest, EachOutcomeAndWhatTheUserIsTold) {
  const QByteArray valid = TDataFileBuilder().Header().Block(1, 1).Customer(1, "a").EmptyBlocks(9).Bytes;
  const struct {
    const char* Name;
    const char* Content;  // null: no file; "<folder>": a folder in its place
    TDataFileState State;
    QByteArray Key;
    bool Copied;
  } cases[] = {
      {"NoFile", nullptr, TDataFileState::Missing, {}, false},
      {"Valid", "valid", TDataFileState::Loaded, {}, false},
      {"Damaged", "not a data file", TDataFileState::Damaged, "ErrorInvalidDataFile", true},
      {"Unreadable", "<folder>", TDataFileState::Unreadable, "ErrorInaccessibleDataFile", false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    QDir(Folder.path()).removeRecursively();
    QDir().mkpath(Folder.path());
    if (row.Content == QByteArray("<folder>")) {
      ASSERT_TRUE(QDir().mkpath(Path()));
    } else if (row.Content != nullptr) {
      WriteDataFile(row.Content == QByteArray("valid") ? valid : QByteArray(row.Content));
    }
    const Dbstorage::TDataFileLoad result = LoadDataFile(*Store, Path());
    EXPECT_EQ(result.State, row.State);
    EXPECT_EQ(result.MessageKey, row.Key);
    EXPECT_EQ(result.CopiedAside, row.Copied);
    EXPECT_EQ(QFile::exists(Copy()), row.Copied);
    if (!row.Key.isEmpty()) {
      EXPECT_EQ(result.MessageArgs.first(), Path());
      // The message names no copy: the start-up tells the one made.
      EXPECT_FALSE(result.MessageArgs.join(u' ').contains(QStringLiteral("_bck")));
    }
  }
}

TEST_F(DataFileLoadTest, EveryFailedLoadKeepsACopyOfItsOwn) {
  WriteDataFile("first damaged file");
  ASSERT_TRUE(LoadDataFile(*Store, Path()).CopiedAside);
  WriteDataFile("second damaged file");
  const Dbstorage::TDataFileLoad second = LoadDataFile(*Store, Path());
  EXPECT_EQ(second.CopyPath, Path() + QStringLiteral("_bck2"));
  EXPECT_EQ(ReadFile(Copy()), QByteArray("first damaged file"));
  EXPECT_EQ(ReadFile(second.CopyPath), QByteArray("second damaged file"));
}

}  // namespace
}  // namespace StorageTest
