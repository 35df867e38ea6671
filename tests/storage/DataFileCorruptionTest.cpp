// Damaged data files: every fault raises ECorruptedStorage and leaves the
// store exactly as it was before the load.
#include "storage/DBStorageCore.h"

#include "datacore/MemoryReader.h"
#include "foundation/ZipStreams.h"
#include "tests/storage/StorageTestSupport.h"

#include <QFile>

namespace StorageTest {
namespace {

using Dbstorage::ECorruptedStorage;

// Builds one small store, saves it to bytes, and feeds damaged variants of those bytes back to the
// same store. Each rejected load must throw, after which saving the store has to give the original
// bytes again. Faults are made by cutting or patching the valid file, by writing blocks by hand,
// or by damaging a zip around it. The last two tests cover unusual files that do load and replace
// the store's content.
class DataFileCorruptionTest : public StoreTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(Folder.isValid());
    auto book = MakeBook(AddCustomer(QStringLiteral("Kontrahent")));
    Store->SaveObjectTree(book.get());
    Valid = Saved();
    Before = Valid;
    // A marker unlike the signatures in the files, so a rejected load that touches this field is
    // noticed.
    Store->LoadedArchive = "none";
  }

  // Loads the bytes as a file and expects the corruption error with the
  // store untouched.
  void ExpectRejected(const QByteArray& bytes) {
    const QString path = Folder.filePath(QStringLiteral("zk.dat"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    // Closed before the load, so that buffered bytes are on disk when the path is opened again.
    file.close();
    EXPECT_THROW(Store->LoadFromFile(path), ECorruptedStorage);
    EXPECT_EQ(Saved(), Before);
    EXPECT_EQ(Store->LoadedArchive, QByteArray("none"));
  }

  static QByteArray Zipped(const QByteArray& bytes) {
    QByteArray data = bytes;
    QBuffer stream(&data);
    stream.open(QIODevice::ReadWrite);
    ZipStreamInPlace(&stream);
    return stream.data();
  }

  // The archive with its end-of-directory record saying it holds no entry.
  static QByteArray WithoutEntries(QByteArray archive) {
    const qsizetype end = archive.lastIndexOf(QByteArray("PK\x05\x06", 4));
    // The entry counts, for this disk and in total, are two bytes each from offset 8 of the
    // record; both are zeroed and the entries themselves stay.
    archive.replace(end + 8, 4, QByteArray(4, '\0'));
    return archive;
  }

  QTemporaryDir Folder;
  QByteArray Valid;
  QByteArray Before;
};

TEST_F(DataFileCorruptionTest, DamagedFramesAreRejected) {
  struct TCase {
    const char* Name;
    QByteArray Bytes;
  };
  // The header takes 22 bytes, the first 14 its signature; a block opens with a 10-byte signature.
  // Block takes the object count, then the last id, and a full file has ten blocks, hence
  // EmptyBlocks(9) after one written by hand. In CountAboveTheLastId the repeated id 2 is no fault
  // by itself, only three objects under a last id of 2. In LengthPastTheEnd the byte C8 announces
  // 200 characters where two follow; its literal is split because "ab" would otherwise be read as
  // more hex digits.
  const TCase cases[] = {
      {"EmptyFile", {}},
      {"ShorterThanTheHeader", Valid.left(21)},
      {"HeaderOnly", Valid.left(22)},
      {"UnknownArchiveSignature", QByteArray("ZK130KRV14_BCK") + Valid.mid(14)},
      {"LowerCaseArchiveSignature", QByteArray("zk120krv13_bck") + Valid.mid(14)},
      {"UnknownBlockSignature", Valid.left(22) + "ZK999KRV99" + Valid.mid(32)},
      {"BlockCutInItsHeader", Valid.left(22 + 17)},
      {"LaterBlocksMissing", TDataFileBuilder().Header().EmptyBlocks(4).Bytes},
      {"TruncatedObject", Valid.left(Valid.size() - 2)},
      {"IdZero", TDataFileBuilder().Header().Block(1, 1).Customer(0, "a").EmptyBlocks(9).Bytes},
      {"IdAboveTheLastId", TDataFileBuilder().Header().Block(1, 1).Customer(2, "a").EmptyBlocks(9).Bytes},
      {"CountAboveTheLastId",
       TDataFileBuilder().Header().Block(3, 2).Customer(1, "a").Customer(2, "b").Customer(2, "c").EmptyBlocks(9)
           .Bytes},
      {"LastIdAboveTheLimit", TDataFileBuilder().Header().Block(0, Dbstorage::MaxIndexKey + 1).EmptyBlocks(9).Bytes},
      {"CountPastTheEnd", TDataFileBuilder().Header().Block(4000000, 4000000).Customer(1, "a").Bytes},
      {"LengthPastTheEnd", TDataFileBuilder().Header().Block(1, 1).UInt32(1).Raw("\xC8" "ab").Bytes},
      {"LinkAboveTheLimit",
       TDataFileBuilder().Header().EmptyBlocks(4).Block(1, 1).UInt32(1).UInt32(Dbstorage::MaxIndexKey + 1)
           .Raw("\x01").EmptyBlocks(5).Bytes},
      {"ZipCutShort", Zipped(Valid).left(60)},
      {"ZipOfAnEmptyEntry", Zipped({})},
      {"ZipWithoutEntry", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')},
      {"ZipDirectoryWithoutEntries", WithoutEntries(Zipped(Valid))},
      {"ZipOfGarbage", QByteArray("PK\x03\x04", 4) + QByteArray(100, 'x')},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    ExpectRejected(row.Bytes);
  }
}

TEST_F(DataFileCorruptionTest, EveryTruncationIsRejected) {
  // Stops one byte short of the full size, since the whole file loads.
  for (qsizetype size = 0; size < Valid.size(); ++size) {
    SCOPED_TRACE(size);
    QByteArray bytes = Valid.left(size);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    // ASSERT ends the test at the first length that loads, as the store would no longer hold the
    // content compared below.
    ASSERT_THROW(Store->LoadFromStream(&stream), ECorruptedStorage);
    // The same bytes as a file's load reads them, from memory.
    StreamIO::TMemoryReader memory(bytes);
    ASSERT_THROW(Store->LoadFromStream(&memory), ECorruptedStorage);
  }
  EXPECT_EQ(Saved(), Before);
}

TEST_F(DataFileCorruptionTest, DamagedHeaderCannotClaimAHugeIndex) {
  // The highest id the format allows, with one object: the load costs what
  // the object costs, not a table of fifty million entries.
  const QByteArray bytes = TDataFileBuilder()
                               .Header()
                               .Block(1, Dbstorage::MaxIndexKey)
                               .Customer(Dbstorage::MaxIndexKey, "far")
                               .EmptyBlocks(9)
                               .Bytes;
  Load(*Store, bytes);
  EXPECT_EQ(Container(CustomerType)->FindById(Dbstorage::MaxIndexKey)->FindProperty(202)->AsString(),
            QStringLiteral("far"));
  // One entry despite the huge last id: the index grows with the objects held.
  EXPECT_EQ(Container(CustomerType)->GetIdIndex().EntryCount(), 1u);
  TCustomer next;
  // The last id is already the highest allowed, so no id is left for a new object, and the refused
  // one must not be counted.
  EXPECT_THROW(Store->AddObject(&next), Dbstorage::EMaxIndexSizeExceeded);
  EXPECT_EQ(Count(CustomerType), 1);
}

TEST_F(DataFileCorruptionTest, BytesAfterTheLastBlockAreIgnored) {
  Load(*Store, Valid + "trailing bytes");
  // The extra bytes must not come back in the next save either.
  EXPECT_EQ(Saved(), Valid);
}

}  // namespace
}  // namespace StorageTest
