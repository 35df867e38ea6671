// The records a container keeps from one save to the next: every way a
// stored object can change marks its container, so the next save builds it
// again, and reading marks nothing. The test programs run with the records
// check on, so each save below also proves its kept records equal a fresh
// build of the objects.
#include "storage/DBStorageCore.h"

#include "datacore/DuplicationParams.h"
#include "datacore/SelectRequest.h"
#include "datacore/UndoAction.h"
#include "platform/AtomicFile.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/support/AgedLeftovers.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

namespace StorageTest {
namespace {

class KeptRecordsTest : public StoreTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(Folder.isValid());
    ASSERT_TRUE(Dbstorage::TGlobalContainer::GetRecordsCheck()) << "the test programs switch the check on";
    Populate();
  }

  // A customer and two books, which refer to it.
  void Populate() {
    CustomerId = AddCustomer(QStringLiteral("Kontrahent"), QStringLiteral("PL1"));
    for (int b = 0; b < 2; ++b) {
      auto book = MakeBook(CustomerId);
      Store->SaveObjectTree(book.get());
      BookId = book->Id;
    }
    EntryId = Container(EntryType)->GetObject(1)->Id;
  }

  QString Path(const char* name = "zk.dat") const { return Folder.filePath(QString::fromLatin1(name)); }

  // The types whose saved containers are marked changed.
  std::set<std::uint32_t> Marked() const {
    std::set<std::uint32_t> types;
    for (int i = 0; i < Store->GetContainerCount(); ++i) {
      const Dbstorage::TGlobalContainer* container = Store->GetContainerAt(i);
      if (!container->GetFileName().isEmpty() && container->IsMarkedChanged()) {
        types.insert(container->GetTypeId());
      }
    }
    return types;
  }

  void UpdateEntry(const std::function<void(TEntry&)>& change) {
    TEntry entry;
    entry.Id = EntryId;
    Store->LoadObject(&entry);
    change(entry);
    entry.StoreColumns.Include(0);
    Store->UpdateStoredObject(&entry);
  }

  QTemporaryDir Folder;
  std::uint32_t CustomerId = 0;
  std::uint32_t BookId = 0;
  std::uint32_t EntryId = 0;
};

TEST_F(KeptRecordsTest, EveryRoadOfChangeMarksItsContainerAndReachesTheFile) {
  struct TRoad {
    const char* Name;
    std::function<void()> Change;
    std::set<std::uint32_t> Marks;  // at least these
  };
  const TRoad roads[] = {
      {"Insert", [this] { Store->SaveObjectTree(MakeBook(CustomerId).get()); },
       {BookType, CompanyType, MonthType, EntryType, VatRecordType, VatItemType, NoteType}},
      {"Update", [this] { UpdateEntry([](TEntry& e) { e.Description = QStringLiteral("up"); }); },
       {EntryType}},
      {"UpdateOfATree",
       [this] {
         TBook book;
         book.Id = BookId;
         Store->RetrieveObject(&book);
         auto* month = static_cast<TMonth*>(book.Months->GetItem(0));
         static_cast<TEntry*>(month->Entries->GetItem(0))->Amount = Currency::FromRaw(5);
         month->Entries->GetItem(0)->Changed = true;
         month->Changed = true;
         book.Company->Name = QStringLiteral("Inna firma");
         TSmartColsRange all;
         all.Include(0);
         book.SetStoreColumns(all);
         Store->UpdateObject(&book);
       },
       {EntryType, CompanyType}},
      {"Delete", [this] { Store->DeleteObject(EntryType, EntryId); },
       {EntryType, VatRecordType, VatItemType}},
      {"PropertySetInPlace",
       [this] {
         static_cast<TEntry*>(Container(EntryType)->FindById(EntryId))->Description = QStringLiteral("in place");
       },
       {EntryType}},
      {"PointerKeptFromBeforeTheSave",
       [] {},  // done around the first save below
       {EntryType}},
      {"Undo",
       [this] {
         // An edit stored, a second one stored, the second undone and the
         // object stored again: the file holds the first edit.
         TEntry entry;
         entry.Id = EntryId;
         Store->LoadObject(&entry);
         entry.StoreColumns.Include(0);
         entry.Description = QStringLiteral("first edit");
         Store->UpdateStoredObject(&entry);
         TUndoAction step;
         step.Data = new TEntry(true);
         entry.StoreUndoSnapshot(&step);
         entry.Description = QStringLiteral("second edit, undone");
         entry.Amount = Currency::FromRaw(77);
         Store->UpdateStoredObject(&entry);
         entry.Undo(&step);
         Store->UpdateStoredObject(&entry);
         delete step.Data;
         const auto* stored = static_cast<const TEntry*>(Store->FindContainer(EntryType)->FindById(EntryId));
         EXPECT_EQ(stored->Description.AsString(), QStringLiteral("first edit"));
       },
       {EntryType}},
      {"OverwrittenDuplicate",
       [this] {
         TCustomer customer;
         customer.Name = QStringLiteral("Nowa nazwa");
         customer.VatId = QStringLiteral("PL1");
         customer.StoreColumns.Include(0);
         TDuplicationParams params;
         params.Duplicates = 3;
         Store->CheckDuplicates(&customer, &params);
       },
       {CustomerType}},
      {"RestoredObject",
       [this] {
         Store->DeleteObject(CustomerType, CustomerId);
         ASSERT_TRUE(Store->RestoreDefaultObject(CustomerType, CustomerId));
       },
       {CustomerType}},
      {"DictionaryEmptied",
       [this] {
         const std::uint32_t newEntry = 0;
         TCustomer customer;
         customer.Id = CustomerId;
         Store->StoreLinkedObject(&customer, &newEntry);
         Store->DeleteLinkedItems(CustomerType);
       },
       {CustomerType, CustomerDirType}},
      {"ContainerCleared", [this] { Store->ClearContainer(VatItemType); }, {VatItemType}},
      {"StoreReset", [this] { Store->ResetAll(); }, {CustomerType, EntryType, BookType}},
      // The loaded blocks keep the file's bytes, which the check compares
      // with the objects at the next save.
      {"CompanyLoaded",
       [this] {
         TTestStorage other;
         TCustomer customer;
         customer.Name = QStringLiteral("z innej firmy");
         other.AddObject(&customer);
         other.SaveToFile(Path("other.dat"), true);
         Store->LoadFromFile(Path("other.dat"));
       },
       {}},
  };
  for (const TRoad& road : roads) {
    SCOPED_TRACE(road.Name);
    Store = std::make_unique<TTestStorage>();
    Populate();
    TEntry* kept = static_cast<TEntry*>(Container(EntryType)->FindById(EntryId));
    Store->SaveToFile(Path(), false);
    const std::vector<QString> before = StoredValues(*Store);
    EXPECT_TRUE(Marked().empty()) << "a save leaves no container marked";

    road.Change();
    if (std::string(road.Name) == "PointerKeptFromBeforeTheSave") {
      kept->Description = QStringLiteral("through a pointer older than the save");
    }
    const std::set<std::uint32_t> marked = Marked();
    for (const std::uint32_t type : road.Marks) {
      EXPECT_TRUE(marked.count(type)) << "type " << type << " not marked";
    }
    EXPECT_NE(SavedAndReloaded(Path()), before);
  }
}

// A stored object changed in place through a pointer kept from before the
// save, with no word to the store: every way a value of each kind can change
// marks the container, and the next save writes the change.
TEST_F(KeptRecordsTest, EveryKindChangedThroughAKeptPointerReachesTheFile) {
  {
    TVersionedKinds all;
    Store->AddObject(&all);
  }
  auto* kept = static_cast<TVersionedKinds*>(Container(AllKindsType)->GetObject(0));
  TVersionedKinds source;
  source.Varchar = QStringLiteral("from another object");
  source.Money = Currency::FromRaw(-5);
  source.Stamp.SetAsString(QStringLiteral("2021-03-04 05:06:07"));
  source.Date.SetAsString(QStringLiteral("2022-04-05"));
  source.Time.SetAsString(QStringLiteral("11:12:13"));
  source.Byte = 17;
  source.Word.SetAsString(QStringLiteral("4321"));
  // One value of the kept object read from a stream that holds another
  // value of the same property (every kind reads its own way), and the whole
  // object read from a record of other values.
  const auto readOne = [](TObjectProperty& kept, const TObjectProperty& other) {
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    other.WriteToStream(&stream);
    stream.seek(0);
    kept.ReadFromStream(&stream, CurrentData);
  };
  TVersionedKinds streamed;
  streamed.Integer = 1234;
  streamed.Varchar = QStringLiteral("read from a stream");
  streamed.Date.SetAsString(QStringLiteral("2023-06-07"));
  struct TChange {
    const char* Name;
    std::function<void(TVersionedKinds&)> Apply;
  };
  const TChange changes[] = {
      {"Flag", [](TVersionedKinds& o) { o.Flag = !o.Flag; }},
      {"IntegerSet", [](TVersionedKinds& o) { o.Integer = o.Integer + 1; }},
      {"IntegerAdded", [](TVersionedKinds& o) { o.Integer.Add(3); }},
      {"IntegerAsText", [](TVersionedKinds& o) { o.Integer.SetAsString(QStringLiteral("-41")); }},
      {"IntegerSubtracted", [](TVersionedKinds& o) { o.Integer.Subtract(5); }},
      {"Unsigned", [](TVersionedKinds& o) { o.Unsigned = o.Unsigned + 1; }},
      {"DoubleRounded", [](TVersionedKinds& o) { o.Double.SetValue(1.23456); o.Double.RoundTo(2); }},
      // The value to round comes with the row before, so that the rounding
      // alone is what changes.
      {"DoubleWithDecimals", [](TVersionedKinds& o) { o.Double.SetValue(9.87654); }},
      {"DoubleRoundedAlone", [](TVersionedKinds& o) { o.Double.RoundTo(2); }},
      {"DoubleAdded", [](TVersionedKinds& o) { o.Double.Add(0.25); }},
      {"MoneyAdded", [](TVersionedKinds& o) { o.Money += Currency::FromRaw(1); }},
      {"MoneyAddedByAdd", [](TVersionedKinds& o) { o.Money.Add(Currency::FromRaw(2)); }},
      {"MoneySubtracted", [](TVersionedKinds& o) { o.Money.Subtract(Currency::FromRaw(3)); }},
      {"MoneyLessened", [](TVersionedKinds& o) { o.Money -= Currency::FromRaw(4); }},
      {"MoneyWithFourDecimals", [](TVersionedKinds& o) { o.Money = Currency::FromRaw(123456); }},
      {"MoneyRoundedAlone", [](TVersionedKinds& o) { o.Money.RoundTo(2); }},
      {"MoneyCleared", [](TVersionedKinds& o) { o.Money.Clear(); }},
      {"Varchar", [](TVersionedKinds& o) { o.Varchar.SetAsUTF8(o.Varchar.AsUTF8() + "!"); }},
      {"VarcharAssigned", [&](TVersionedKinds& o) { o.Varchar.Assign(source.Varchar); }},
      {"Stamp", [](TVersionedKinds& o) { o.Stamp.SetAsString(QStringLiteral("2020-01-02 03:04:05")); }},
      {"StampAssigned", [&](TVersionedKinds& o) { o.Stamp.Assign(source.Stamp); }},
      {"Date", [](TVersionedKinds& o) { o.Date = o.Date + 1.0; }},
      {"DateAssigned", [&](TVersionedKinds& o) { o.Date.Assign(source.Date); }},
      {"Time", [](TVersionedKinds& o) { o.Time.SetAsString(QStringLiteral("07:08:09")); }},
      {"TimeAssigned", [&](TVersionedKinds& o) { o.Time.Assign(source.Time); }},
      {"Text", [](TVersionedKinds& o) { o.Text.SetAsString(o.Text.AsString() + QStringLiteral("ł")); }},
      {"TextAsUTF8", [](TVersionedKinds& o) { o.Text.SetAsUTF8(o.Text.AsUTF8() + "?"); }},
      {"BlobFromBase64", [](TVersionedKinds& o) { o.Blob.SetFromBase64(QByteArrayLiteral("AAEC")); }},
      {"BlobCleared", [](TVersionedKinds& o) { o.Blob.Clear(); }},
      {"Byte", [](TVersionedKinds& o) { o.Byte = static_cast<std::uint8_t>(o.Byte + 1); }},
      {"ByteAssigned", [&](TVersionedKinds& o) { o.Byte.Assign(source.Byte); }},
      {"Word", [](TVersionedKinds& o) { o.Word.SetAsString(QString::number(o.Word.AsString().toInt() - 1)); }},
      {"WordAssigned", [&](TVersionedKinds& o) { o.Word.Assign(source.Word); }},
      {"NumberReadFromAStream", [&](TVersionedKinds& o) { readOne(o.Integer, streamed.Integer); }},
      {"TextReadFromAStream", [&](TVersionedKinds& o) { readOne(o.Varchar, streamed.Varchar); }},
      {"DateReadFromAStream", [&](TVersionedKinds& o) { readOne(o.Date, streamed.Date); }},
      {"ObjectReadFromAStream",
       [&](TVersionedKinds& o) {
         TVersionedKinds record;
         record.AssignValues(&o, false);
         record.Id = o.Id;
         record.Double.SetValue(-2.5);
         QBuffer stream;
         stream.open(QIODevice::ReadWrite);
         record.WriteToStream(&stream);
         stream.seek(0);
         o.ReadFromStream(&stream, CurrentData);
       }},
      {"WholeObjectCopied", [&](TVersionedKinds& o) { o.AssignValues(&source, false); }},
  };
  for (const TChange& change : changes) {
    SCOPED_TRACE(change.Name);
    const std::vector<QString> before = SavedAndReloaded(Path());
    ASSERT_TRUE(Marked().empty());
    change.Apply(*kept);
    EXPECT_EQ(Marked(), std::set<std::uint32_t>{AllKindsType});
    EXPECT_NE(SavedAndReloaded(Path()), before);
  }
}

TEST_F(KeptRecordsTest, ReadingMarksNothing) {
  Store->SaveToFile(Path(), false);
  TBook book;
  book.Id = BookId;
  Store->RetrieveObject(&book);
  TEntry entry;
  entry.Id = EntryId;
  Store->LoadObject(&entry);
  EXPECT_TRUE(Store->ObjectExists(EntryType, EntryId));
  TSelectRequest query;
  query.Params = QStringList{QString::number(entry.MonthId)};
  Store->ExecuteIndexQuery(query, EntryType, 0, 232);
  EXPECT_EQ(query.Values.size(), 2);
  std::vector<std::uint32_t> duplicates;
  TCustomer twin;
  twin.VatId = QStringLiteral("PL1");
  Store->FindDuplicates(&twin, TDuplicationParams{}, duplicates);
  EXPECT_EQ(duplicates, std::vector<std::uint32_t>{CustomerId});
  Store->FindStoredItems(&book, book.Months);
  EXPECT_TRUE(Marked().empty());
}

// A load keeps a block's bytes as its records only where its objects build
// those very bytes: blocks of the current data format written by the
// program, not a block of an older format nor a value written otherwise
// than the program writes it (a true flag stored as 2).
TEST_F(KeptRecordsTest, ALoadKeepsTheBytesOfTheBlocksItsObjectsBuildAlike) {
  Store->SaveToFile(Path(), false);
  QFile file(Path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  Store = std::make_unique<TTestStorage>();
  Store->LoadFromFile(Path());
  EXPECT_TRUE(Marked().empty());
  EXPECT_EQ(Saved(), written);

  TTestStorage flags;
  TVersionedKinds all;
  flags.AddObject(&all);
  QByteArray bytes = Saved(flags);
  // Nine empty blocks, the header of the last one and the object's id come
  // before its flag.
  constexpr qsizetype FlagAt = 22 + 9 * 18 + 18 + 4;
  ASSERT_EQ(bytes[FlagAt], 1);
  bytes[FlagAt] = 2;
  Store = std::make_unique<TTestStorage>();
  Load(*Store, bytes);
  EXPECT_EQ(Marked(), std::set<std::uint32_t>{AllKindsType});
  EXPECT_EQ(Saved(), Saved(flags));

  Load(*Store, TDataFileBuilder().Header().Block(1, 1, "ZK500KRV18").Customer(1, "ab").EmptyBlocks(9).Bytes);
  EXPECT_EQ(Marked(), std::set<std::uint32_t>{CustomerType});
}

TEST_F(KeptRecordsTest, SavesWithoutChangesWriteTheKeptBytes) {
  const QByteArray first = Saved();
  EXPECT_TRUE(Marked().empty());
  EXPECT_EQ(Saved(), first);
  Store->SaveToFile(Path(), false);
  QFile file(Path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), first);
}

// A process killed while it saves a changed company leaves the old file or
// the new one, never a mix: killed in the middle of writing the content, and
// killed after the rename, before the folder is flushed; plain and packed.
TEST_F(KeptRecordsTest, AKillDuringTheSaveOfAChangedCompanyLeavesTheOldOrTheNewFile) {
  Store->SaveToFile(Path(), false);
  Store->SaveToFile(Path("packed.dat"), true);
  const QByteArray old[] = {Saved(), Saved(*Store, true)};
  static_cast<TEntry*>(Container(EntryType)->FindById(EntryId))->Description = QStringLiteral("changed, then killed");
  Store->SaveObjectTree(MakeBook(CustomerId).get());
  const QByteArray changed[] = {Saved(), Saved(*Store, true)};
  const auto fileBytes = [this] {
    QFile file(Path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  struct TKill {
    const char* Name;
    Platform::TAtomicStep Step;
    bool ToNew;
  };
  const TKill kills[] = {{"WhileWriting", Platform::TAtomicStep::Write, false},
                         {"AfterTheRename", Platform::TAtomicStep::SyncFolder, true}};
  for (const bool zip : {false, true}) {
    for (const TKill& kill : kills) {
      SCOPED_TRACE(testing::Message() << kill.Name << (zip ? " packed" : " plain"));
      Store->SaveToFile(Path(), zip);  // the changed company, whole
      Platform::TAtomicFile::WriteAll(Path(), old[zip]);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        const Platform::TAtomicStep step = kill.Step;
        Platform::TAtomicFile::SetFaultHook([step](Platform::TAtomicStep at, qint64 written) {
          if (at == step && (step != Platform::TAtomicStep::Write || written > 0)) {
            ::kill(::getpid(), SIGKILL);
          }
          return true;
        });
        Store->SaveToFile(Path(), zip);
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      EXPECT_EQ(fileBytes(), kill.ToNew ? changed[zip] : old[zip]);
      TestSupport::AgeLeftovers(Folder.path());
      Platform::TAtomicFile::RemoveLeftovers(Folder.path());
      EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden),
                (QStringList{QStringLiteral("packed.dat"), QStringLiteral("zk.dat")}));
    }
  }
}

// A packed save deflates again only the containers built since the last
// one and keeps the others' deflated records; what it writes reads back,
// and equals a packed save that deflates everything afresh.
TEST_F(KeptRecordsTest, APackedSaveDeflatesOnlyWhatChangedSinceTheLast) {
  const auto kept = [this] {
    std::set<std::uint32_t> types;
    for (int i = 0; i < Store->GetContainerCount(); ++i) {
      const Dbstorage::TGlobalContainer* container = Store->GetContainerAt(i);
      container->GetRecords();
      if (!container->GetFileName().isEmpty() && container->GetPackedRecords() != nullptr) {
        types.insert(container->GetTypeId());
      }
    }
    return types;
  };
  EXPECT_TRUE(kept().empty());
  Store->SaveToFile(Path(), true);
  const std::set<std::uint32_t> all = kept();
  EXPECT_TRUE(all.count(EntryType) && all.count(CustomerType));

  static_cast<TEntry*>(Container(EntryType)->FindById(EntryId))->Amount = Currency::FromRaw(-1);
  std::set<std::uint32_t> expected = all;
  expected.erase(EntryType);
  EXPECT_EQ(kept(), expected);
  Store->SaveToFile(Path(), true);
  EXPECT_EQ(kept(), all);

  TTestStorage loaded;
  loaded.LoadFromFile(Path());
  EXPECT_EQ(StoredValues(loaded), StoredValues(*Store));
  QFile file(Path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), Saved(loaded, true)) << "the loaded store keeps nothing deflated";
}

using KeptRecordsDeathTest = KeptRecordsTest;

// An object's id is no property: set through a pointer older than the save,
// it reaches the container only by MarkChanged, and the check stops a save
// that missed it.
TEST_F(KeptRecordsDeathTest, TheCheckStopsASaveThatMissedAChange) {
  TEntry* kept = static_cast<TEntry*>(Container(EntryType)->FindById(EntryId));
  Store->SaveToFile(Path(), false);
  kept->Id = Container(EntryType)->GetLastId() + 1;
  EXPECT_DEATH(Store->SaveToFile(Path(), false), "did not mark");
}

}  // namespace
}  // namespace StorageTest
