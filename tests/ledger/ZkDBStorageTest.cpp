// The ledger store: its containers and block order, its signatures and
// titles, the round trip of a company's data file, old archives and the
// migration of old VAT records.
#include "datacore/DataObjectFactory.h"
#include "datacore/StreamIO.h"
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "ledger/Employee.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/InternalReceipt.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/Payroll.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/StorageErrors.h"
#include "tests/ledger/ZkStoreTestSupport.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace LedgerTest {
namespace {

using namespace Zkdataspace;
using Dbstorage::TGlobalContainer;
using Dbstorage::TZkDBStorage;

// The block order of the data file, with the archive that introduced each
// block and the owner link each container indexes (0: none).
struct TBlock {
  std::uint16_t Type;
  const char* FileName;
  // Empty means the block is in every archive version; otherwise archives older than this
  // signature do not have it.
  const char* StoredSince;
  std::uint32_t Index;
};

// The position in this table matters as well as the values: row i is compared with container i,
// and the save test writes its expected file by walking the rows. Type ids do not give the order,
// as 11 stands between 23 and 24.
const TBlock Blocks[] = {
    {16, "Data\\customers.dat", "", 0},
    {17, "Data\\customersdir.dat", "", 0},
    {18, "Data\\bookitems.dat", "", 232},
    {19, "Data\\vatitems.dat", "", 262},
    {20, "Data\\bookmonths.dat", "", 282},
    {21, "Data\\books.dat", "", 0},
    {22, "Data\\companies.dat", "", 0},
    {23, "Data\\partners.dat", "", 402},
    {11, "Data\\remarks.dat", "", 0},
    {24, "Data\\equipmentrecorditems.dat", "", 450},
    {25, "Data\\equipmentrecords.dat", "", 0},
    {32, "Data\\basicdocumentdata.dat", "", 0},
    {33, "Data\\basicdocuments.dat", "", 0},
    {34, "Data\\internalreceiptdata.dat", "", 0},
    {35, "Data\\internalreceipts.dat", "", 0},
    {36, "Data\\bookitemtemplates.dat", "", 0},
    {37, "Data\\contributionmonths.dat", "", 767},
    {38, "Data\\contributions.dat", "", 0},
    {39, "Data\\fixedassetsrecords.dat", "", 0},
    {40, "Data\\fixedassets.dat", "", 840},
    {41, "Data\\depreciationyears.dat", "", 853},
    {42, "Data\\depreciationmonths.dat", "", 875},
    {43, "Data\\vatrecords.dat", "", 0},
    {44, "Data\\employees.dat", "ZK110KRV13_BCK", 930},
    {45, "Data\\salaries.dat", "ZK110KRV13_BCK", 0},
    {46, "Data\\employeecontributionmonths.dat", "ZK110KRV13_BCK", 990},
    {47, "Data\\employeecontributionyears.dat", "ZK110KRV13_BCK", 1003},
    {48, "Data\\payrolls.dat", "ZK110KRV13_BCK", 0},
    {49, "Data\\incidentalsalaryitems.dat", "ZK110KRV13_BCK", 1058},
    {50, "Data\\costupdatereceiptdata.dat", "ZK120KRV13_BCK", 0},
    {51, "Data\\costupdatereceipt.dat", "ZK120KRV13_BCK", 0},
};

using ZkDBStorageTest = ZkStoreTest;

TEST_F(ZkDBStorageTest, RegistersTheContainersInBlockOrder) {
  // This has to stop the test on a mismatch, because the loop runs to the store's count and would
  // otherwise read past the end of the table.
  ASSERT_EQ(Store->GetContainerCount(), static_cast<int>(std::size(Blocks)));
  for (int i = 0; i < Store->GetContainerCount(); ++i) {
    const TBlock& block = Blocks[i];
    SCOPED_TRACE(block.FileName);
    const TGlobalContainer* container = Store->GetContainerAt(i);
    EXPECT_EQ(container->GetTypeId(), block.Type);
    EXPECT_EQ(container->GetFileName(), block.FileName);
    EXPECT_EQ(container->GetStoredSince(), block.StoredSince);
    EXPECT_EQ(container->GetIndexCount(), block.Index != 0 ? 1 : 0);
    if (block.Index != 0) {
      EXPECT_NE(container->FindIndexToRead(block.Index), nullptr);
    }
    // Customers are the one container with a dictionary: it alone has the flag, the directory item
    // type and column 202 indexed. The others must report type 0 and an empty column set.
    const bool customers = block.Type == ZkType::Customer;
    EXPECT_EQ(container->GetDictionaryFlag(), customers);
    EXPECT_EQ(container->GetDictionaryType(), customers ? ZkType::CustomersDirItem : 0u);
    EXPECT_EQ(container->GetIndexColumns().Contains(202), customers);
    EXPECT_EQ(container->GetIndexColumns().IsEmpty(), !customers);
  }
  // Types that are never stored have no container.
  for (std::uint16_t type : {26, 27, 29, 31, 52, 60, 61}) {
    EXPECT_EQ(Store->FindContainer(type), nullptr) << type;
  }
}

// Compares addresses, so two calls must hand out the same object and not merely equal stores.
TEST_F(ZkDBStorageTest, ProgramStoreIsOneInstance) { EXPECT_EQ(&Dbstorage::ZkDBStorage(), &Dbstorage::ZkDBStorage()); }

TEST_F(ZkDBStorageTest, ArchiveSignatureRules) {
  for (const char* signature : {"ZK100KRV12_BCK", "ZK110KRV13_BCK", "ZK120KRV13_BCK"}) {
    EXPECT_TRUE(Store->IsValidArchiveSignature(signature)) << signature;
  }
  // The match is exact and case matters. ZK630KRV19 is refused because it is a signature of a
  // block's data, not of an archive.
  for (const char* signature : {"", "TMP", "zk120krv13_bck", "ZK130KRV13_BCK", "ZK630KRV19"}) {
    EXPECT_FALSE(Store->IsValidArchiveSignature(signature)) << signature;
  }
  struct TCase {
    const char* First;
    const char* Second;
    bool Expected;
  };
  // The answer is true when the second signature is the same as the first or newer. An empty first
  // one means "from the beginning" and accepts even an empty second, while an unknown signature on
  // either side gives false.
  const TCase cases[] = {
      {"", "ZK100KRV12_BCK", true},
      {"", "", true},
      {"ZK110KRV13_BCK", "ZK100KRV12_BCK", false},
      {"ZK110KRV13_BCK", "ZK110KRV13_BCK", true},
      {"ZK110KRV13_BCK", "ZK120KRV13_BCK", true},
      {"ZK120KRV13_BCK", "ZK110KRV13_BCK", false},
      {"TMP", "ZK120KRV13_BCK", false},
      {"ZK120KRV13_BCK", "TMP", false},
  };
  for (const TCase& row : cases) {
    EXPECT_EQ(Store->IsSignatureNotOlder(row.First, row.Second), row.Expected) << row.First << " / " << row.Second;
  }
}

TEST_F(ZkDBStorageTest, Titles) {
  Texts.SetText("DBALIASES", "BOOKITEM_EVENT_DATE", QStringLiteral("Data zdarzenia"));
  Texts.SetText("DBALIASES", "CUSTOMER_VATID", QStringLiteral("NIP"));
  Texts.SetText("DBALIASES", "COSTUPDATERECEIPTDATA_PAYMENT_RECEIPT", QStringLiteral("Dowód zapłaty"));
  Texts.SetText("QUERYALIASES", "QRY_CUSTOMERS_CSVLIST", QStringLiteral("Kontrahenci"));
  EXPECT_EQ(Store->GetColumnTitle(234), QStringLiteral("Data zdarzenia"));
  EXPECT_EQ(Store->GetColumnTitle(204), QStringLiteral("NIP"));
  EXPECT_EQ(Store->GetColumnTitle(1076), QStringLiteral("Dowód zapłaty"));
  EXPECT_EQ(Store->GetQueryTitle(24), QStringLiteral("Kontrahenci"));
  // Columns without a title, and id 0, have no key and give a null pointer, so callers of
  // ColumnTitleKey must test for it before use.
  for (std::uint32_t id : {232u, 239u, 244u, 484u, 497u, 0u, 1073u}) {
    EXPECT_EQ(TZkDBStorage::ColumnTitleKey(id), nullptr) << id;
  }
  for (std::uint32_t id : {233u, 249u, 322u, 501u, 743u, 897u, 1072u}) {
    EXPECT_NE(TZkDBStorage::ColumnTitleKey(id), nullptr) << id;
  }
  EXPECT_TRUE(Store->GetQueryTitle(1).isEmpty());
  EXPECT_TRUE(Store->GetQueryTitle(25).isEmpty());
  EXPECT_TRUE(Store->GetName(1).isEmpty());
}

// A company with something in most containers, also the newer ones.
class ZkCompanyTest : public ZkStoreTest {
protected:
  ZkCompanyTest() {
    AddDictionaryCustomer(QStringLiteral("Hurtownia Zorza"), QStringLiteral("5260250995"));
    Book = StoreBook(2019, QStringLiteral("Firma Testowa"));
    TInternalReceipt receipt;
    receipt.DocumentData->DocumentType = 1;
    receipt.DocumentData->SeqNo = QStringLiteral("DW/1/2019");
    receipt.ReceiptData->Amount = Currency::FromRaw(125000);
    Store->SaveObjectTree(&receipt);
    // The cost update and the payroll below fill containers that older archives lack. Without them
    // the tests of old archives would compare empty containers with empty ones.
    TCostUpdateReceipt update;
    update.DocumentData->DocumentType = 4;
    update.ReceiptData->UpdateMonth = 3;
    update.ReceiptData->UpdateYear = 2019;
    Store->SaveObjectTree(&update);
    // As the first payroll in the store it is saved under id 1, which the test of single records
    // relies on when it reads the payroll back.
    TPayroll payroll;
    TEmployee* employee = payroll.Employees->AddNewItem();
    employee->LastName = QStringLiteral("Kowalska");
    Store->SaveObjectTree(&payroll);
  }

  // Kept for its id, with which a test retrieves the same book from a store that was loaded from a
  // file.
  std::unique_ptr<TBook> Book;
};

// Every container of two stores holds the same ids and last id.
void ExpectSameContainers(const TZkDBStorage& expected, const TZkDBStorage& actual) {
  for (int i = 0; i < expected.GetContainerCount(); ++i) {
    const TGlobalContainer* left = expected.GetContainerAt(i);
    const TGlobalContainer* right = actual.GetContainerAt(i);
    SCOPED_TRACE(left->GetFileName().constData());
    // Guards the access by position below. A failure here leaves only this helper, so the calling
    // test still goes on to its own checks.
    ASSERT_EQ(left->GetCount(), right->GetCount());
    EXPECT_EQ(left->GetLastId(), right->GetLastId());
    for (int j = 0; j < left->GetCount(); ++j) {
      EXPECT_EQ(left->GetObject(j)->Id, right->GetObject(j)->Id);
    }
  }
}

TEST_F(ZkCompanyTest, WritesTheBlocksInRegistrationOrder) {
  // The file is the header and then each container's block, in the order of
  // the table above, with nothing between.
  QBuffer expected;
  expected.open(QIODevice::ReadWrite);
  Store->WriteHeader(&expected);
  // Walks the table and not the store's containers, so a container registered in another place
  // shows up as a difference in the bytes.
  for (const TBlock& block : Blocks) {
    Store->FindContainer(block.Type)->WriteBlock(&expected);
  }
  EXPECT_EQ(Saved(*Store), expected.data());
  EXPECT_TRUE(Saved(*Store).startsWith("ZK120KRV13_BCK"));
}

TEST_F(ZkCompanyTest, SaveAndLoadGiveTheSameLedger) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (bool zip : {false, true}) {
    SCOPED_TRACE(zip ? "zipped" : "plain");
    const QString path = folder.filePath(zip ? "zk.zip" : "zk.dat");
    Store->SaveToFile(path, zip);
    auto loaded = NewStore();
    // The load is given only the path and not whether the file is zipped, so the store has to find
    // that out by itself.
    loaded->LoadFromFile(path);
    ExpectSameContainers(*Store, *loaded);
    // Saving the loaded store again and comparing the bytes also covers the property values, which
    // the container check leaves out as it looks only at ids and counts.
    EXPECT_EQ(Saved(*loaded), Saved(*Store));
    // The loaded ledger is the stored one, tree and values.
    TBook book;
    // Only the id is set before the call; RetrieveObject fills in the company, months, entries,
    // customers and VAT records that are checked below.
    book.Id = Book->Id;
    loaded->RetrieveObject(&book);
    EXPECT_EQ(book.Company->FullName.AsString(), QStringLiteral("Firma Testowa"));
    ASSERT_EQ(book.Months->FindMonth(1)->Items->GetCount(), 2);
    const TBookItem* second = book.Months->FindMonth(1)->Items->GetItem(1);
    EXPECT_EQ(second->Amount, Currency::FromRaw(2000000));
    EXPECT_EQ(second->Customer->Name.AsString(), QStringLiteral("Odbiorca 2"));
    EXPECT_EQ(second->VatRecord->Items->GetItem(0)->Vat, Currency::FromRaw(460000));
  }
}

// A file whose single records went past id 1 (written while a company
// begun empty went on with the ids of the company before it) gets them back
// under id 1 when loaded; a record stored under id 1 keeps its values.
TEST_F(ZkCompanyTest, SingleRecordsMissingUnderTheFirstIdComeBack) {
  // The two records get ids 1 and 2. Deleting the first leaves a container whose only record is
  // past id 1, the state the load has to mend.
  for (int i = 0; i < 2; ++i) {
    TEquipmentRecord equipment;
    Store->AddObject(&equipment);
  }
  Store->DeleteObject(ZkType::EquipmentRecord, 1);
  auto loaded = NewStore();
  Load(*loaded, Saved(*Store));
  const TGlobalContainer* equipment = loaded->FindContainer(ZkType::EquipmentRecord);
  // Two records again: the one kept under id 2 and the one put back under id 1. The last id stays
  // 2, so restoring id 1 must not move the counter.
  ASSERT_EQ(equipment->GetCount(), 2);
  EXPECT_NE(equipment->FindById(1), nullptr);
  EXPECT_NE(equipment->FindById(2), nullptr);
  EXPECT_EQ(equipment->GetLastId(), 2u);
  // Never stored, nothing to put back: the program stores it when needed.
  EXPECT_EQ(loaded->FindContainer(ZkType::FixedAssetsRecord)->GetCount(), 0);
  TPayroll payroll;
  payroll.Id = 1;
  loaded->RetrieveObject(&payroll);
  ASSERT_EQ(payroll.Employees->GetCount(), 1);
  EXPECT_EQ(payroll.Employees->GetItem(0)->LastName.AsString(), QStringLiteral("Kowalska"));
}

TEST_F(ZkCompanyTest, RejectedArchiveLeavesTheStoreAsItWas) {
  const QByteArray before = Saved(*Store);
  // An archive signature the program does not know, and one a later
  // version of it would write.
  QByteArray foreign = before;
  // The signatures are 14 bytes long, so swapping them leaves the rest of the file in place and
  // the signature is the one thing that can cause the refusal.
  foreign.replace(0, 14, "ZK115KRV13_BCK");
  // Loads into the filled store and not into a new one, since the point is that a failed load
  // keeps the contents. An unknown signature and a later one must raise different errors.
  EXPECT_THROW(Load(*Store, foreign), Dbstorage::ECorruptedStorage);
  EXPECT_EQ(Saved(*Store), before);
  foreign.replace(0, 14, "ZK130KRV13_BCK");
  EXPECT_THROW(Load(*Store, foreign), Dbstorage::ELaterFormat);
  EXPECT_EQ(Saved(*Store), before);
}

// An archive as an older program wrote it: the header of its archive
// signature, then only the blocks that archive version had, each object
// holding only the properties of the block's data format.
class TOldArchiveWriter {
public:
  // The header is the archive signature followed by a date as a little-endian double. It has to be
  // written before any block, so the constructor does it.
  TOldArchiveWriter(const QByteArray& archiveSignature) {
    FStream.open(QIODevice::ReadWrite);
    StreamIO::WriteBytes(&FStream, archiveSignature.constData(), archiveSignature.size());
    StreamIO::WriteLittleEndian<double>(&FStream, EncodeDate(2016, 12, 31));
  }

  // A block is its data signature, the object count, the last id and then, for each object, its id
  // and properties. The last id is passed in because deletions can leave it above the highest id
  // still present.
  void WriteBlock(const QByteArray& dataSignature, std::uint32_t lastId,
                  const std::vector<const TBasicDataObject*>& objects) {
    StreamIO::WriteBytes(&FStream, dataSignature.constData(), dataSignature.size());
    StreamIO::WriteLittleEndian<std::uint32_t>(&FStream, static_cast<std::uint32_t>(objects.size()));
    StreamIO::WriteLittleEndian<std::uint32_t>(&FStream, lastId);
    for (const TBasicDataObject* object : objects) {
      StreamIO::WriteLittleEndian<std::uint32_t>(&FStream, object->Id);
      for (int i = 0; i < object->GetPropertyCount(); ++i) {
        const TObjectProperty* property = object->GetProperty(i);
        // Properties unknown to the block's format are skipped without a filler, so the reader has
        // to apply the same rule to stay in step. A VAT record written as ZK420KRV17, for example,
        // carries no sale or reception date.
        if (DataObjectFactoryRegistry().ColumnExistsInVersion(property->GetVersion(), dataSignature)) {
          property->WriteToStream(&FStream);
        }
      }
    }
  }

  QByteArray Bytes() const { return FStream.data(); }

private:
  QBuffer FStream;
};

// Writes the store's containers as an archive of the given signature would
// hold them, every block under the data signature, except that the VAT
// records' block takes its own.
QByteArray OldArchiveOf(const TZkDBStorage& store, const QByteArray& archiveSignature, const QByteArray& dataSignature,
                        const QByteArray& vatSignature) {
  TOldArchiveWriter writer(archiveSignature);
  // Used only to compare signatures; none of the archive's data comes from it.
  auto newest = NewStore();
  for (int i = 0; i < store.GetContainerCount(); ++i) {
    const TGlobalContainer* container = store.GetContainerAt(i);
    // For an archive ZK110KRV13_BCK, a container stored since ZK120KRV13_BCK is left out
    // altogether, not written as an empty block, while one with an empty StoredSince passes.
    if (!newest->IsSignatureNotOlder(container->GetStoredSince(), archiveSignature)) {
      continue;
    }
    std::vector<const TBasicDataObject*> objects;
    for (int j = 0; j < container->GetCount(); ++j) {
      objects.push_back(container->GetObject(j));
    }
    writer.WriteBlock(container->GetTypeId() == ZkType::VatRecord ? vatSignature : dataSignature,
                      container->GetLastId(), objects);
  }
  return writer.Bytes();
}

// The stored VAT records of a store, in container order.
std::vector<const TVatRecord*> VatRecordsOf(const TZkDBStorage& store) {
  // The pointers belong to the store, which must outlive the vector. Tests use the order: front()
  // is the record of the first book entry and back() the orphan added last.
  std::vector<const TVatRecord*> records;
  const TGlobalContainer* container = store.FindContainer(ZkType::VatRecord);
  for (int i = 0; i < container->GetCount(); ++i) {
    records.push_back(dynamic_cast<const TVatRecord*>(container->GetObject(i)));
  }
  return records;
}

class ZkOldArchiveTest : public ZkCompanyTest {
protected:
  // Runs after the base constructor has stored the book, so the orphan comes last in the container
  // and the loop below also reaches the records of the book's entries.
  ZkOldArchiveTest() {
    // A VAT record no entry names, with dates of its own.
    TVatRecord orphan;
    orphan.InvoiceDate = EncodeDate(2016, 5, 4);
    orphan.SaleDate = EncodeDate(2016, 5, 1);
    orphan.ReceptionDate = EncodeDate(2016, 5, 8);
    Store->AddObject(&orphan);
    // Dates that an archive of the old format never holds must not leak from the source.
    TGlobalContainer* records = Store->FindContainer(ZkType::VatRecord);
    for (int i = 0; i < records->GetCount(); ++i) {
      auto* record = dynamic_cast<TVatRecord*>(records->GetObject(i));
      if (record->Id != orphan.Id) {
        // These marker dates differ from the entry and invoice dates. After a load they tell
        // whether the stored values were kept or replaced by the migration.
        record->SaleDate = EncodeDate(2000, 1, 1);
        record->ReceptionDate = EncodeDate(2000, 1, 2);
      }
    }
  }

  int Count(const TZkDBStorage& store, std::uint16_t type) const { return store.FindContainer(type)->GetCount(); }
};

TEST_F(ZkOldArchiveTest, FirstArchiveLeavesTheNewerContainersEmpty) {
  auto loaded = NewStore();
  Load(*loaded, OldArchiveOf(*Store, "ZK100KRV12_BCK", "ZK420KRV17", "ZK420KRV17"));
  for (const TBlock& block : Blocks) {
    SCOPED_TRACE(block.FileName);
    const bool held = block.StoredSince[0] == '\0';
    EXPECT_EQ(Count(*loaded, block.Type), held ? Count(*Store, block.Type) : 0);
  }
  // Rules out a match of zero with zero: the loaded store does hold entries, and the source did
  // have employees and cost updates to lose.
  EXPECT_GT(Count(*loaded, ZkType::BookItem), 0);
  EXPECT_GT(Count(*Store, ZkType::Employee), 0);
  EXPECT_GT(Count(*Store, ZkType::CostUpdateReceipt), 0);
  // The next save writes the current signatures.
  EXPECT_TRUE(Saved(*loaded).startsWith("ZK120KRV13_BCK"));
}

TEST_F(ZkOldArchiveTest, SecondArchiveHasThePayrollButNoCostUpdates) {
  auto loaded = NewStore();
  Load(*loaded, OldArchiveOf(*Store, "ZK110KRV13_BCK", "ZK630KRV19", "ZK630KRV19"));
  // Employees and payrolls came with this archive version, so their counts must match the source,
  // while the two cost update containers came one version later and stay empty.
  for (std::uint16_t type : {44, 48}) {
    EXPECT_EQ(Count(*loaded, type), Count(*Store, type)) << type;
  }
  EXPECT_EQ(Count(*loaded, ZkType::CostUpdateReceiptData), 0);
  EXPECT_EQ(Count(*loaded, ZkType::CostUpdateReceipt), 0);
}

TEST_F(ZkOldArchiveTest, OldVatRecordsTakeTheirDatesFromIssueAndEntry) {
  auto loaded = NewStore();
  Load(*loaded, OldArchiveOf(*Store, "ZK100KRV12_BCK", "ZK420KRV17", "ZK420KRV17"));
  const TGlobalContainer* entries = loaded->FindContainer(ZkType::BookItem);
  int named = 0;
  for (const TVatRecord* record : VatRecordsOf(*loaded)) {
    EXPECT_EQ(static_cast<TDateTime>(record->ReceptionDate), static_cast<TDateTime>(record->InvoiceDate));
    // Stays zero when no entry names the record, which is the sale date expected of the orphan.
    TDateTime saleDate = 0.0;
    for (int i = 0; i < entries->GetCount(); ++i) {
      const auto* entry = dynamic_cast<const TBookItem*>(entries->GetObject(i));
      if (entry->VatRecordId == record->Id) {
        saleDate = entry->EventDate;
        ++named;
      }
    }
    EXPECT_EQ(static_cast<TDateTime>(record->SaleDate), saleDate) << record->Id;
  }
  // Makes sure the search above matched both entries; if no links were found, the loop would only
  // be comparing zero dates.
  EXPECT_EQ(named, 2);
  EXPECT_EQ(VatRecordsOf(*loaded).back()->SaleDate, 0.0);  // the orphan
  EXPECT_EQ(static_cast<TDateTime>(VatRecordsOf(*loaded).front()->SaleDate), EncodeDate(2019, 1, 10));
}

TEST_F(ZkOldArchiveTest, EntryNamingNoVatRecordIsPassedOver) {
  auto* entry = dynamic_cast<TBookItem*>(Store->FindContainer(ZkType::BookItem)->GetObject(0));
  const std::uint32_t ownRecord = entry->VatRecordId;
  // Points the first entry at an id that no VAT record has. The load must get past it, and the
  // entry's former record is now named by nobody.
  entry->VatRecordId = 99999;
  auto loaded = NewStore();
  Load(*loaded, OldArchiveOf(*Store, "ZK100KRV12_BCK", "ZK420KRV17", "ZK420KRV17"));
  const auto* record = dynamic_cast<const TVatRecord*>(loaded->FindContainer(ZkType::VatRecord)->FindById(ownRecord));
  ASSERT_NE(record, nullptr);
  // With no entry to take it from, the sale date stays zero, but the reception date is still
  // filled in, as it comes from the record's own invoice date.
  EXPECT_EQ(record->SaleDate, 0.0);
  EXPECT_EQ(static_cast<TDateTime>(record->ReceptionDate), static_cast<TDateTime>(record->InvoiceDate));
}

TEST_F(ZkOldArchiveTest, VatRecordsOfNewerFormatsAreNotMigrated) {
  struct TCase {
    const char* Signature;
    bool Migrated;
  };
  // The archive signature is the newest one in each row and only the VAT block's own signature
  // changes, so it is the block's format that decides on the migration.
  for (const TCase& row : {TCase{"ZK100KRV12", true}, TCase{"ZK420KRV17", true}, TCase{"ZK500KRV18", false},
                           TCase{"ZK630KRV19", false}}) {
    SCOPED_TRACE(row.Signature);
    auto loaded = NewStore();
    Load(*loaded, OldArchiveOf(*Store, "ZK120KRV13_BCK", "ZK630KRV19", row.Signature));
    const TVatRecord* first = VatRecordsOf(*loaded).front();
    // A migrated record takes the entry's date, 2019-01-10, and its invoice date, 2019-01-09. From
    // ZK500KRV18 on the block carries both dates itself, so the 2000 markers must come through
    // unchanged.
    EXPECT_EQ(static_cast<TDateTime>(first->SaleDate), row.Migrated ? EncodeDate(2019, 1, 10) : EncodeDate(2000, 1, 1));
    EXPECT_EQ(static_cast<TDateTime>(first->ReceptionDate),
              row.Migrated ? EncodeDate(2019, 1, 9) : EncodeDate(2000, 1, 2));
  }
}

}  // namespace
}  // namespace LedgerTest
