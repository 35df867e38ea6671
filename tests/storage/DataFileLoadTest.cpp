// The start-up load of the data file: what it tells the user, and the copy of
// the file it keeps beside it before anything can overwrite it.
#include "storage/DataFileLoad.h"

#include "storage/CompanyFilePair.h"
#include "storage/CopyJournal.h"
#include "tests/storage/StorageTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <utility>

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

// The temporaries of the file's stopped saves are kept under the first free
// copy name, oldest first, and go; a save still writing (its temporary held
// locked) and the temporaries of another file ("zk.dat2") are left alone.
TEST_F(DataFileLoadTest, StoppedSavesAreKeptUnderCopyNamesAndRunningOnesLeftAlone) {
  WriteDataFile("the file");
  QFile earlier(Copy());
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.write("an earlier copy");
  earlier.close();
  // Begun first: a save takes the stale temporaries of its file as it begins.
  Platform::TAtomicFile running(Path());
  running.Write("a save under way");
  const auto stopped = [](const QString& target, const QByteArray& bytes) {
    Platform::TAtomicFile save(target);
    save.Write(bytes);
    const QString temporary = save.Stage();
    save.Release();
    return temporary;
  };
  const QString later = stopped(Path(), "the later save");
  const QString first = stopped(Path(), "the first save");
  const QString other = stopped(Path() + QStringLiteral("2"), "another file");
  // Dated once all are made, for the same reason.
  const QDateTime monday(QDate(2019, 3, 4), QTime(10, 15));
  const std::pair<QString, QDateTime> dates[] = {{later, monday.addDays(1)}, {first, monday}, {other, monday}};
  for (const auto& [temporary, written] : dates) {
    QFile file(temporary);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(written, QFileDevice::FileModificationTime));
  }

  const std::vector<Dbstorage::TInterruptedSave> saves = Dbstorage::KeepInterruptedSaves(Path(), Platform::TAtomicFile::TTemporary::Lone);
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(saves[0].Temporary, first);
  EXPECT_EQ(saves[0].WrittenAt, monday);
  EXPECT_EQ(saves[0].KeptPath, Copy() + QStringLiteral("2"));
  EXPECT_EQ(saves[1].Temporary, later);
  for (const Dbstorage::TInterruptedSave& save : saves) {
    EXPECT_FALSE(QFile::exists(save.Temporary));
    EXPECT_EQ(ReadFile(save.KeptPath), save.Temporary == first ? "the first save" : "the later save");
  }
  EXPECT_EQ(ReadFile(Copy()), "an earlier copy");
  EXPECT_EQ(ReadFile(Path()), "the file");
  EXPECT_TRUE(QFile::exists(other));
  running.Commit();
  EXPECT_EQ(ReadFile(Path()), "a save under way") << "the running save went through";
}

// Each kind of save is kept by its own call: the lone saves' call leaves a
// pair write's and a copied set's temporaries where they lie, and the
// pair's call takes its own. A temporary stopped before its first byte goes
// and is not returned: it holds nothing.
TEST_F(DataFileLoadTest, EachKindOfStoppedSaveIsKeptByItsOwnCallAndEmptyOnesGo) {
  using TTemporary = Platform::TAtomicFile::TTemporary;
  WriteDataFile("the file");
  const auto stopped = [this](TTemporary kind, const QByteArray& bytes) {
    Platform::TAtomicFile save(Path(), Platform::TAtomicFile::TTarget::Program, kind);
    if (!bytes.isEmpty()) save.Write(bytes);
    const QString temporary = save.Stage();
    save.Release();
    return temporary;
  };
  const QString lone = stopped(TTemporary::Lone, "a lone save");
  const QString empty = stopped(TTemporary::Lone, {});
  const QString pair = stopped(TTemporary::Pair, "a pair's data");
  const QString emptyPair = stopped(TTemporary::Pair, {});
  const QString copied = stopped(TTemporary::CopiedSet, "a copy");

  const std::vector<Dbstorage::TInterruptedSave> saves = Dbstorage::KeepInterruptedSaves(Path(), TTemporary::Lone);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].Temporary, lone);
  EXPECT_EQ(ReadFile(saves[0].KeptPath), "a lone save");
  EXPECT_FALSE(QFile::exists(empty));
  EXPECT_TRUE(QFile::exists(pair));
  EXPECT_TRUE(QFile::exists(emptyPair));

  const std::vector<Dbstorage::TInterruptedSave> pairs = Dbstorage::KeepInterruptedSaves(Path(), TTemporary::Pair);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].Temporary, pair);
  EXPECT_EQ(pairs[0].KeptPath, Copy() + QStringLiteral("2"));
  EXPECT_EQ(ReadFile(pairs[0].KeptPath), "a pair's data");
  EXPECT_FALSE(QFile::exists(emptyPair));
  EXPECT_TRUE(QFile::exists(copied)) << "a copied set's temporary is the clean-up's";
  EXPECT_EQ(ReadFile(Path()), "the file");
}

// A temporary that the record of a pair write or the journal of a company
// copy names is theirs and stays where it lies; a lone save's beside it is
// kept. While a record stands that cannot be read (here a folder under its
// name), none is taken: any may be the record's.
TEST_F(DataFileLoadTest, TemporariesAJournalNamesAreLeftToIt) {
  const struct {
    const char* Journal;
    bool Readable;
  } rows[] = {
      {Multistorage::PairJournalName, true},
      {Multistorage::CopyJournalName, true},
      {Multistorage::PairJournalName, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.Journal) + (row.Readable ? "" : " unreadable"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("zk.dat"));
    const auto stopped = [&path](const QByteArray& bytes) {
      Platform::TAtomicFile save(path);
      save.Write(bytes);
      const QString temporary = save.Stage();
      save.Release();
      return temporary;
    };
    const QString journalled = stopped("the journal's");
    const QString lone = stopped("a lone save");
    const QString journal = folder.filePath(QLatin1String(row.Journal));
    if (row.Readable) {
      QFile file(journal);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QFile::encodeName(QFileInfo(journalled).fileName()) + "\tzk.dat\t\n");
    } else {
      ASSERT_TRUE(QDir().mkdir(journal));
    }

    const std::vector<Dbstorage::TInterruptedSave> saves = Dbstorage::KeepInterruptedSaves(path, Platform::TAtomicFile::TTemporary::Lone);
    EXPECT_TRUE(QFile::exists(journalled));
    ASSERT_EQ(saves.size(), row.Readable ? 1u : 0u);
    EXPECT_EQ(QFile::exists(lone), !row.Readable);
    if (row.Readable) {
      EXPECT_EQ(ReadFile(saves[0].KeptPath), "a lone save");
    }
  }
}

}  // namespace
}  // namespace StorageTest
