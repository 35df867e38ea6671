// The data file: what a save writes and a load brings back, plain and
// packed, blocks of older archives and of older data formats, and saves that
// fail.
#include "storage/DBStorageCore.h"

#include "platform/AtomicFile.h"
#include "tests/storage/StorageTestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <functional>

namespace StorageTest {
namespace {

class DataFileTest : public StoreTest {
protected:
  void SetUp() override { ASSERT_TRUE(Folder.isValid()); }
  void TearDown() override { Platform::TAtomicFile::SetFaultHook({}); }

  QString Path(const char* name = "zk.dat") const { return Folder.filePath(QString::fromLatin1(name)); }
  static QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // One object with a value of every kind that differs from its initial one.
  void AddAllKinds() {
    TVersionedKinds all;
    all.Flag = true;
    all.Integer = -123456;
    all.Unsigned = 4000000000u;
    all.Double.SetValue(-1.25e-3);
    all.Money = Currency::FromRaw(-987654321);
    all.Varchar = QStringLiteral("Zażółć gęślą jaźń");
    all.Stamp.SetAsString(QStringLiteral("2019-10-01 18:00:05"));
    all.Date = EncodeDateTime(2019, 10, 1, 0, 0, 0, 0);
    all.Time.SetAsString(QStringLiteral("09:15:00"));
    all.Text = QString(1000, QChar(0x142));
    all.Blob.SetAsString(QStringLiteral("000AFF7F"));
    all.Byte = 200;
    all.Word.SetAsString(QStringLiteral("60000"));
    all.Newer = -5;
    all.Last = 99;
    Store->AddObject(&all);
  }
  static std::vector<QString> ValuesOf(const TBasicDataObject* object) {
    std::vector<QString> values;
    for (int i = 0; i < object->GetPropertyCount(); ++i) {
      values.push_back(object->GetProperty(i)->AsString());
    }
    return values;
  }

  QTemporaryDir Folder;
};

TEST_F(DataFileTest, RoundTripOfEveryKindPlainAndPacked) {
  AddAllKinds();
  const std::uint32_t customer = AddCustomer(QStringLiteral("Kontrahent"), QStringLiteral("PL123"));
  auto book = MakeBook(customer);
  Store->SaveObjectTree(book.get());
  const std::vector<QString> expected = ValuesOf(Container(AllKindsType)->GetObject(0));

  for (const bool zip : {false, true}) {
    SCOPED_TRACE(zip ? "packed" : "plain");
    Store->SaveToFile(Path(), zip);
    const QByteArray written = FileBytes(Path());
    EXPECT_EQ(written.startsWith("PK\x03\x04"), zip);

    TTestStorage loaded;
    loaded.LoadFromFile(Path());
    ASSERT_EQ(loaded.FindContainer(AllKindsType)->GetCount(), 1);
    EXPECT_EQ(ValuesOf(loaded.FindContainer(AllKindsType)->GetObject(0)), expected);
    EXPECT_EQ(loaded.FindContainer(EntryType)->GetCount(), 4);
    TBook again;
    again.Id = book->Id;
    loaded.RetrieveObject(&again);
    ASSERT_EQ(again.Months->GetCount(), 2);
    EXPECT_EQ(static_cast<TMonth*>(again.Months->GetItem(1))->Entries->GetCount(), 2);
    EXPECT_EQ(loaded.LoadedArchive, CurrentArchive);

    // Saving what was loaded writes the very same bytes.
    loaded.SaveToFile(Path("again.dat"), zip);
    EXPECT_EQ(FileBytes(Path("again.dat")), written);
  }
}

TEST_F(DataFileTest, PlainFileHoldsTheStreamsBytesAcrossManyPieces) {
  // Long texts between small records: a few mebibytes, so the file
  // is written in many pieces, some gathered from small writes and some
  // handed over whole.
  for (int i = 0; i < 60; ++i) {
    TVersionedKinds all;
    all.Integer = i;
    all.Text = QString(30000 + 500 * i, QChar(u'a' + i % 26));
    Store->AddObject(&all);
    AddCustomer(QStringLiteral("Kontrahent %1").arg(i));
  }
  auto book = MakeBook();
  Store->SaveObjectTree(book.get());
  const QByteArray streamed = Saved();
  ASSERT_GT(streamed.size(), 2 << 20);
  Store->SaveToFile(Path(), false);
  EXPECT_EQ(FileBytes(Path()), streamed);
}

TEST_F(DataFileTest, FileIsTheHeaderAndEveryBlockInTurn) {
  // Thousands of customers with holes left by deletions (the first two
  // thousand all gone), then long texts: the file is the header and each
  // saved container's own block, in order, written in many pieces.
  for (int i = 0; i < 5000; ++i) {
    AddCustomer(QStringLiteral("Kontrahent %1").arg(i), QStringLiteral("PL%1").arg(i));
  }
  for (std::uint32_t id = 1; id <= 5000; ++id) {
    if (id <= 2100 || id % 7 == 0) {
      Store->DeleteObject(CustomerType, id);
    }
  }
  for (int i = 0; i < 30; ++i) {
    TVersionedKinds all;
    all.Integer = i;
    all.Text = QString(20000 + 700 * i, QChar(0x105 + i % 3));
    Store->AddObject(&all);
  }
  auto book = MakeBook();
  Store->SaveObjectTree(book.get());

  QBuffer expected;
  expected.open(QIODevice::WriteOnly);
  expected.write(TDataFileBuilder().Raw(CurrentArchive).Double(Now()).Bytes);
  for (int i = 0; i < Store->GetContainerCount(); ++i) {
    if (!Store->GetContainerAt(i)->GetFileName().isEmpty()) {
      Store->GetContainerAt(i)->WriteBlock(&expected);
    }
  }
  ASSERT_GT(expected.size(), 1 << 20);
  EXPECT_EQ(Saved(), expected.data());
  Store->SaveToFile(Path(), false);
  EXPECT_EQ(FileBytes(Path()), expected.data());

  // A write refused halfway stops the save and leaves the file as it was.
  AddCustomer(QStringLiteral("new"));
  Platform::TAtomicFile::SetFaultHook(
      [](Platform::TAtomicStep step, qint64 written) { return step != Platform::TAtomicStep::Write || written < 50000; });
  EXPECT_THROW(Store->SaveToFile(Path(), false), EFileError);
  Platform::TAtomicFile::SetFaultHook({});
  EXPECT_EQ(FileBytes(Path()), expected.data());
  EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("zk.dat")});
}

TEST_F(DataFileTest, SaveAfterEachKindOfChangeWritesTheChange) {
  // Each change below is followed by a save that a fresh store loads back.
  const std::uint32_t customer = AddCustomer(QStringLiteral("Kontrahent"));
  auto book = MakeBook(customer);
  Store->SaveObjectTree(book.get());
  const std::uint32_t entryId = Container(EntryType)->GetObject(1)->Id;
  const std::function<void()> changes[] = {
      [&] {
        TEntry entry;
        entry.Id = entryId;
        Store->LoadObject(&entry);
        entry.Amount = Currency::FromRaw(999900);
        entry.StoreColumns.Include(237);
        Store->UpdateStoredObject(&entry);
      },
      [&] { static_cast<TEntry*>(Container(EntryType)->FindById(entryId))->Description = QStringLiteral("by id"); },
      [&] { static_cast<TCustomer*>(Container(CustomerType)->GetObject(0))->Name = QStringLiteral("in place"); },
      [&] { AddCustomer(QStringLiteral("added")); },
      [&] { Store->DeleteObject(CustomerType, customer); },
      [&] { Store->DeleteObject(EntryType, entryId); },
      [&] { Store->ClearContainer(EntryType); },
  };
  // Each round saves once more after reading the values back, so that the
  // next change follows a save.
  std::vector<QString> before = StoredValues(*Store);
  Store->SaveToFile(Path(), false);
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NO_THROW(changes[i]());
    const std::vector<QString> after = SavedAndReloaded(Path());
    EXPECT_NE(after, before);
    before = after;
    Store->SaveToFile(Path(), false);
  }
}

TEST_F(DataFileTest, RoundsOfMixedChangesSaveAsATwinStoreDoes) {
  // Rounds of edits, additions and removals, each followed by a save. The
  // same changes go to a twin store whose indexes are all handed out before
  // each save: both must save the same bytes after each round, and a round
  // without changes saves what the one before saved.
  TTestStorage twin;
  for (Dbstorage::TDBStorageCore* store : {static_cast<Dbstorage::TDBStorageCore*>(Store.get()),
                                           static_cast<Dbstorage::TDBStorageCore*>(&twin)}) {
    for (int b = 0; b < 3; ++b) {
      TCustomer customer;
      customer.Name = QStringLiteral("Kontrahent %1").arg(b);
      store->AddObject(&customer);
      store->SaveObjectTree(MakeBook().get());
    }
  }
  const auto entry = [](Dbstorage::TDBStorageCore& store, int position) {
    return static_cast<TEntry*>(store.FindContainer(EntryType)->GetObject(position));
  };
  const auto byId = [](Dbstorage::TDBStorageCore& store, std::uint32_t id) {
    return static_cast<TEntry*>(store.FindContainer(EntryType)->FindById(id));
  };
  const auto addCustomer = [](Dbstorage::TDBStorageCore& store, const QString& name) {
    TCustomer customer;
    customer.Name = name;
    store.AddObject(&customer);
  };
  const std::uint32_t twiceEdited = entry(*Store, 1)->Id;
  const std::uint32_t monthId = entry(*Store, 4)->MonthId;
  const std::uint32_t removedEntry = entry(*Store, 6)->Id;
  const std::uint32_t removedCustomer = Container(CustomerType)->GetObject(1)->Id;
  const std::function<void(Dbstorage::TDBStorageCore&)> rounds[] = {
      [&](Dbstorage::TDBStorageCore& store) {
        byId(store, twiceEdited)->Description = QStringLiteral("changed through its id, longer than it was");
        static_cast<TVatItem*>(store.FindContainer(VatItemType)->GetObject(5))->Net = Currency::FromRaw(-42);
        static_cast<TEntry*>(store.FindContainer(EntryType)->FindIndex(232)->Get(monthId, 1))->Description =
            QStringLiteral("i");
        addCustomer(store, QStringLiteral("dodany"));
        store.DeleteObject(EntryType, removedEntry);
      },
      [&](Dbstorage::TDBStorageCore& store) {
        // The same object once more, shorter now; an object by position
        // behind the closed holes; an addition and a removal in one save.
        byId(store, twiceEdited)->Description = QStringLiteral("x");
        entry(store, store.FindContainer(EntryType)->GetCount() - 1)->Amount = Currency::FromRaw(7);
        addCustomer(store, QStringLiteral("jeszcze jeden"));
        store.DeleteObject(CustomerType, removedCustomer);
      },
      [&](Dbstorage::TDBStorageCore& store) {
        TEntry changed;
        changed.Id = twiceEdited;
        store.LoadObject(&changed);
        changed.Amount = Currency::FromRaw(123456);
        changed.StoreColumns.Include(237);
        store.UpdateStoredObject(&changed);
      },
      [&](Dbstorage::TDBStorageCore& store) {
        // A whole book read (its lists through the indexes, for reading),
        // records that keep their length, and an addition behind them.
        TBook book;
        book.Id = store.FindContainer(BookType)->GetObject(1)->Id;
        store.RetrieveObject(&book);
        ASSERT_EQ(book.Months->GetCount(), 2);
        byId(store, twiceEdited + 1)->Amount = Currency::FromRaw(1);
        entry(store, 0)->Amount = Currency::FromRaw(2);
        addCustomer(store, QStringLiteral("ostatni"));
      },
      [](Dbstorage::TDBStorageCore&) {},
  };
  QByteArray previous = Saved();
  for (std::size_t i = 0; i < std::size(rounds); ++i) {
    SCOPED_TRACE(i);
    rounds[i](*Store);
    rounds[i](twin);
    const QByteArray spliced = Saved();
    EXPECT_EQ(spliced == previous, i + 1 == std::size(rounds));
    for (int c = 0; c < twin.GetContainerCount(); ++c) {
      twin.GetContainerAt(c)->GetIdIndex();
    }
    ASSERT_EQ(spliced, Saved(twin));
    previous = spliced;
  }
  TTestStorage loaded;
  Load(loaded, previous);
  EXPECT_EQ(StoredValues(loaded), StoredValues(*Store));
}

TEST_F(DataFileTest, EveryChangeBetweenTwoSavesReachesTheFile) {
  // Several changes between two saves, made in every way a stored object can
  // be reached and changed: each must be in the file the second save writes.
  // Edits run in descending id order, records grow and shrink, objects go
  // between edits, and one pointer is kept from before the first save (its
  // change marks the container, as the container's contract asks).
  using TStore = Dbstorage::TDBStorageCore;
  const auto entryById = [](TStore& store, std::uint32_t id) {
    return static_cast<TEntry*>(store.FindContainer(EntryType)->FindById(id));
  };
  const auto update = [](TStore& store, std::uint32_t id, const QString& description) {
    TEntry entry;
    entry.Id = id;
    store.LoadObject(&entry);
    entry.Description = description;
    entry.StoreColumns.Include(235);
    store.UpdateStoredObject(&entry);
  };
  struct TScenario {
    const char* Name;
    std::function<void(TStore&, TEntry* keptFromBefore)> Changes;
  };
  const TScenario scenarios[] = {
      {"DescendingIdsRecordsGrow",
       [&](TStore& store, TEntry*) {
         entryById(store, 9)->Description = QStringLiteral("the ninth entry, now much longer than before");
         entryById(store, 2)->Description = QStringLiteral("the second entry, longer as well");
       }},
      {"DescendingIdsSameLength",
       [&](TStore& store, TEntry*) {
         entryById(store, 11)->Amount = Currency::FromRaw(-11);
         entryById(store, 6)->Amount = Currency::FromRaw(-6);
         entryById(store, 1)->Amount = Currency::FromRaw(-1);
       }},
      {"DescendingIdsThroughUpdates",
       [&](TStore& store, TEntry*) {
         update(store, 10, QStringLiteral("ten"));
         update(store, 3, QStringLiteral("three, updated through the store"));
       }},
      {"DeletionsBetweenEdits",
       [&](TStore& store, TEntry*) {
         entryById(store, 8)->Description = QStringLiteral("eight, before a deletion");
         store.DeleteObject(EntryType, 5);
         entryById(store, 4)->Description = QStringLiteral("4");
         store.DeleteObject(CustomerType, 1);
         entryById(store, 12)->Description = QStringLiteral("twelve, after two deletions");
       }},
      {"ThroughEveryIndex",
       [&](TStore& store, TEntry*) {
         Dbstorage::TGlobalContainer* entries = store.FindContainer(EntryType);
         const std::uint32_t month = entryById(store, 7)->MonthId;
         static_cast<TEntry*>(entries->GetObject(entries->GetCount() - 1))->Description = QStringLiteral("last");
         static_cast<TEntry*>(entries->GetIdIndex().Get(7))->Description = QStringLiteral("id index");
         static_cast<TEntry*>(entries->FindIndex(232)->Get(month, 1))->Description = QStringLiteral("month index");
         static_cast<TEntry*>(entries->GetIndexAt(0)->Get(month, 0))->Amount = Currency::FromRaw(70);
         const std::uint32_t record = entryById(store, 7)->VatRecordId;
         static_cast<TVatItem*>(store.FindContainer(VatItemType)->FindIndex(262)->Get(record, 1))->Net =
             Currency::FromRaw(-262);
       }},
      {"PointerKeptFromBeforeTheLastSave",
       [&](TStore& store, TEntry* keptFromBefore) {
         keptFromBefore->Description = QStringLiteral("changed through a pointer older than the last save");
       }},
  };
  for (const TScenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.Name);
    Store = std::make_unique<TTestStorage>();
    AddCustomer(QStringLiteral("Kontrahent"));
    for (int b = 0; b < 3; ++b) {
      Store->SaveObjectTree(MakeBook(1).get());
    }
    ASSERT_EQ(Count(EntryType), 12);
    TEntry* kept = entryById(*Store, 6);
    const std::vector<QString> before = StoredValues(*Store);
    Store->SaveToFile(Path(), false);
    scenario.Changes(*Store, kept);
    EXPECT_NE(SavedAndReloaded(Path()), before);
  }
}

TEST_F(DataFileTest, LayoutOfHeaderAndBlocks) {
  AddCustomer(QStringLiteral("ab"));
  const QByteArray bytes = Saved();
  const QByteArray expected = TDataFileBuilder()
                                  .Raw(CurrentArchive)
                                  .Double(Now())
                                  .Block(1, 1)
                                  .Customer(1, "ab")
                                  .EmptyBlocks(9)
                                  .Bytes;
  EXPECT_EQ(bytes, expected);
}

TEST_F(DataFileTest, LastIdsSurviveTheDeletionOfTheLastObjects) {
  AddCustomer(QStringLiteral("a"));
  AddCustomer(QStringLiteral("b"));
  AddCustomer(QStringLiteral("c"));
  Store->DeleteObject(CustomerType, 3);
  Store->DeleteObject(CustomerType, 2);
  TTestStorage loaded;
  Load(loaded, Saved());
  EXPECT_EQ(IdsOf(loaded.FindContainer(CustomerType)), std::vector<std::uint32_t>{1});
  EXPECT_EQ(loaded.FindContainer(CustomerType)->GetNextId(), 4u);
  EXPECT_EQ(loaded.FindContainer(CustomerType)->GetContainerInformation().LastId, 3u);
  EXPECT_EQ(loaded.FindContainer(CustomerType)->GetContainerInformation().Signature, CurrentData);
}

// Emptying the store for another company keeps the id sequences; resetting
// it starts them again, as a new process has them. An id a sequence passed
// can take an object with default values again, once.
TEST_F(DataFileTest, ResetStartsTheIdsAgainAndAPassedIdCanBeFilled) {
  for (const char* name : {"a", "b", "c"}) AddCustomer(QString::fromLatin1(name));
  Store->ClearAll();
  Dbstorage::TGlobalContainer* customers = Store->FindContainer(CustomerType);
  EXPECT_EQ(customers->GetCount(), 0);
  EXPECT_EQ(customers->GetNextId(), 4u);
  EXPECT_TRUE(Store->RestoreDefaultObject(CustomerType, 2));
  EXPECT_EQ(IdsOf(customers), std::vector<std::uint32_t>{2});
  EXPECT_FALSE(Store->RestoreDefaultObject(CustomerType, 2)) << "taken";
  EXPECT_FALSE(Store->RestoreDefaultObject(CustomerType, 4)) << "not reached yet";
  EXPECT_FALSE(Store->RestoreDefaultObject(CustomerType, 0));
  EXPECT_EQ(customers->GetNextId(), 4u);

  Store->ResetAll();
  EXPECT_EQ(customers->GetCount(), 0);
  EXPECT_EQ(customers->GetNextId(), 1u);
  AddCustomer(QStringLiteral("d"));
  EXPECT_EQ(IdsOf(customers), std::vector<std::uint32_t>{1});
}

TEST_F(DataFileTest, MemoryOnlyContainerIsNeitherSavedNorReplaced) {
  TScratch scratch;
  Store->AddObject(&scratch);
  const QByteArray bytes = Saved();
  Store->AddObject(&scratch);
  Load(*Store, bytes);
  EXPECT_EQ(Count(MemoryOnlyType), 2);
  EXPECT_EQ(Store->LoadedTypes.size(), 10u);  // one hook call per block read
}

TEST_F(DataFileTest, ArchiveOfAnEarlierVersionLacksTheLaterBlocks) {
  for (const char* archive : {"ZK100KRV12_BCK", "ZK110KRV13_BCK"}) {
    SCOPED_TRACE(archive);
    const bool withNotes = QByteArray(archive) == "ZK110KRV13_BCK";
    TDataFileBuilder file;
    file.Header(archive).EmptyBlocks(5);
    file.Block(1, 4).UInt32(4).Raw(QByteArray("\xe2\x07", 2)).UInt32(0);  // book 4 of 2018
    file.EmptyBlocks(2);                                                    // companies, VAT records
    if (withNotes) {
      file.Block(1, 1).UInt32(1).UInt32(4).UInt32(BookType).Raw(QByteArray("\x02\x00ok", 4));
    }
    TTestStorage loaded;
    Load(loaded, file.Bytes);
    TBook book;
    book.Id = 4;
    loaded.RetrieveObject(&book);
    EXPECT_EQ(book.Year.AsString(), QStringLiteral("2018"));
    EXPECT_EQ(book.Notes->GetCount(), withNotes ? 1 : 0);
    EXPECT_EQ(loaded.FindContainer(AllKindsType)->GetCount(), 0);
    EXPECT_EQ(loaded.LoadedArchive, QByteArray(archive));
  }
}

TEST_F(DataFileTest, BlockOfAnOlderDataFormatLacksTheNewerProperties) {
  TVersionedKinds all;
  all.Id = 1;
  all.Integer = 31;
  all.Last = 32;
  TDataFileBuilder file;
  file.Header().EmptyBlocks(9).Block(1, 1, "ZK400KRV17").UInt32(1);
  QBuffer record(&file.Bytes);
  record.open(QIODevice::Append);
  for (int i = 0; i < all.GetPropertyCount(); ++i) {
    if (all.GetProperty(i) != &all.Newer) {
      all.GetProperty(i)->WriteToStream(&record);
    }
  }
  record.close();
  Load(*Store, file.Bytes);
  const auto* loaded = static_cast<const TVersionedKinds*>(Container(AllKindsType)->FindById(1));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Integer, 31);
  EXPECT_EQ(loaded->Newer, 77);  // its initial value
  EXPECT_EQ(loaded->Last, 32);   // read from the bytes that follow
  EXPECT_EQ(Container(AllKindsType)->GetContainerInformation().Signature, QByteArray("ZK400KRV17"));
  // The next save writes the current layout.
  TTestStorage again;
  Load(again, Saved());
  EXPECT_EQ(static_cast<const TVersionedKinds*>(again.FindContainer(AllKindsType)->FindById(1))->Newer, 77);
}

TEST_F(DataFileTest, ArchiveInformationOfAFile) {
  AddCustomer(QStringLiteral("a"));
  for (const bool zip : {false, true}) {
    Store->SaveToFile(Path(), zip);
    Dbstorage::TArchiveInformation information;
    Store->ReadFileArchiveInformation(Path(), information);
    EXPECT_EQ(information.Signature, CurrentArchive);
    EXPECT_EQ(information.SaveTime, Now());
  }
}

TEST_F(DataFileTest, FailedSaveLeavesTheOldFile) {
  AddCustomer(QStringLiteral("old"));
  Store->SaveToFile(Path(), false);
  const QByteArray old = FileBytes(Path());
  AddCustomer(QStringLiteral("new"));
  for (const Platform::TAtomicStep failing :
       {Platform::TAtomicStep::Write, Platform::TAtomicStep::Sync, Platform::TAtomicStep::Rename}) {
    Platform::TAtomicFile::SetFaultHook([failing](Platform::TAtomicStep step, qint64) { return step != failing; });
    EXPECT_THROW(Store->SaveToFile(Path(), false), EFileError);
    EXPECT_EQ(FileBytes(Path()), old);
  }
  Platform::TAtomicFile::SetFaultHook({});
  EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("zk.dat")});
  EXPECT_EQ(QFile::permissions(Path()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

// The packed file is written into the file as its archive is made: a write
// refused after the first piece, or a failed flush, keeps the old file.
TEST_F(DataFileTest, FailedPackedSaveLeavesTheOldFile) {
  AddCustomer(QStringLiteral("old"));
  Store->SaveToFile(Path(), true);
  const QByteArray old = FileBytes(Path());
  AddCustomer(QStringLiteral("new"));
  const std::function<bool(Platform::TAtomicStep, qint64)> faults[] = {
      [](Platform::TAtomicStep step, qint64 written) { return !(step == Platform::TAtomicStep::Write && written > 0); },
      [](Platform::TAtomicStep step, qint64) { return step != Platform::TAtomicStep::Sync; },
  };
  for (const auto& fault : faults) {
    Platform::TAtomicFile::SetFaultHook(fault);
    EXPECT_THROW(Store->SaveToFile(Path(), true), EFileError);
    EXPECT_EQ(FileBytes(Path()), old);
  }
  Platform::TAtomicFile::SetFaultHook({});
  EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("zk.dat")});
}

TEST_F(DataFileTest, StoreWithoutSignaturesRefusesToWriteAnUnreadableFile) {
  Store->SetArchiveSignature({});
  EXPECT_THROW(Store->SaveToFile(Path(), false), EFileError);
  EXPECT_FALSE(QFile::exists(Path()));
  Store->SetArchiveSignature(CurrentArchive);
  Store->SetDataSignature("ZK630");
  EXPECT_THROW(Saved(), EFileError);
}

TEST_F(DataFileTest, MissingFileIsAFileError) {
  EXPECT_THROW(Store->LoadFromFile(Path("none.dat")), EFileError);
  Dbstorage::TArchiveInformation information;
  EXPECT_THROW(Store->ReadFileArchiveInformation(Path("none.dat"), information), EFileError);
}

}  // namespace
}  // namespace StorageTest
