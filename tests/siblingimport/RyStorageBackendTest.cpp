/*
 * Exercises the sibling storage backend through its entry points: a company file is filled and
 * written, its path is set, the database is loaded, and then objects are queried, retrieved and
 * offered for change. Reads must return what was stored, and writes must fail with the read-only
 * error and leave both the loaded data and the file as they were. The tests also guard state
 * shared by the whole process, namely the default object factory and the direct server. Both have
 * to be the ledger's again once a call or a reset is over, because the ledger's own objects rely
 * on them.
 */
#include "siblingimport/RyStorageBackend.h"

#include "datacore/DataObjectFactory.h"
#include "datacore/NetworkExceptions.h"
#include "datacore/SelectResult.h"
#include "datacore/ServerInterfaces.h"
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "ledger/Customer.h"
#include "ledger/ZkDBServer.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkDataObjectFactory.h"
#include "platform/RyStorage.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "siblingimport/model/RyStock.h"
#include "storage/DatabaseClient.h"
#include "tests/ledger/ZkStoreTestSupport.h"
#include "tests/siblingimport/RyCompanyFixture.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace Rydataspace;

// A file that cannot be opened gives the same empty result as an empty file, so comparisons made
// with this need a file known to exist.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed when the function returns, so the bytes are on disk before the next load. A
// failed ASSERT leaves this helper alone; the calling test runs on, though it is recorded as
// failed.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// A text an entry point handed out, copied and given back.
QByteArray Take(char* buffer) {
  // The copy has to be made before the buffer is freed. It runs to the first zero byte, which is
  // why the size reported by the entry point is not needed.
  const QByteArray text(buffer);
  RyStorage_FreeMem(buffer);
  return text;
}

// Runs the write and answers the message of the EDatabaseError it raised.
QString RefusalOf(const std::function<void()>& write) {
  try {
    write();
  } catch (const Network::EDatabaseError& e) {
    return e.Message();
  }
  // Reached when the write went through. The text differs from ReadOnlyText, so the comparison in
  // the test then fails; an exception of another type is not caught and fails the test by itself.
  return QStringLiteral("no refusal");
}

const QString ReadOnlyText = QStringLiteral("The sibling program's data is read only.");

// Compares addresses, so it holds only while the ledger's own factory object is the default.
// Called after an entry point, it shows that the sibling's factory was not left in place.
bool LedgerFactoryIsDefault() {
  return DataObjectFactoryRegistry().GetDefault() == &Zkdataspace::ZkDataObjectFactory();
}

// Base of the storage tests: it installs a new backend for each test and frees the library
// afterwards. The destructor body runs before the members are destroyed, so the library is gone
// while the factories and the company still exist.
class RyStorageBackendTest : public testing::Test {
protected:
  RyStorageBackendTest() {
    SetRyStorageBackend(std::make_unique<TRyDBStorageBackend>(RyDataObjectFactory()));
  }
  ~RyStorageBackendTest() override { FreeRyStorageLib(); }

  // The path is handed over first because the load takes no argument. A failed load is reported by
  // the result, with the reason left in RyStorage_GetLastError.
  bool Load(const QString& path) {
    RyStorage_SetStoragePath(path.toLocal8Bit().constData());
    return RyStorage_LoadDatabase();
  }

  // Query 35 through the entry point; each row as "kind/id"; false when the
  // query fails.
  bool Query(const char* kinds, const char* from, const char* to, QStringList& rows) {
    // The parameters are passed as writable char pointers, so the texts are copied into local
    // arrays, which must live until the call has returned.
    QByteArray texts[] = {kinds, from, to};
    char* options[] = {texts[0].data(), texts[1].data(), texts[2].data()};
    const STORLIB_QUERYPARAMS params{options, 3};
    char* xml = nullptr;
    unsigned size = 0;
    if (!RyStorage_ExecuteQuery(DocumentsByKindQuery, &params, &xml, &size)) {
      return false;
    }
    TSelectResult result;
    EXPECT_TRUE(result.LoadFromXmlText(Take(xml)));
    // Cleared only once the query has succeeded; after a failed query the caller still has the
    // rows from before.
    rows.clear();
    for (int i = 0; i < result.GetRecordCount(); ++i) {
      const TSelectRecord* record = result.GetRecord(unsigned(i));
      rows << record->FindFieldBySymbol(1792)->AsUTF8() + "/" + record->FindFieldBySymbol(DocumentIdColumn)->AsUTF8();
    }
    return true;
  }

  // An empty result means the call failed. There is then no buffer to free, and the reason can be
  // read from RyStorage_GetLastError.
  QByteArray Retrieve(unsigned type, unsigned id) {
    char* xml = nullptr;
    unsigned size = 0;
    return RyStorage_RetrieveObject(type, id, &xml, &size, 0) ? Take(xml) : QByteArray();
  }

  // The clock is declared first, so the date is already fixed when the company is created, and
  // results do not depend on the day the tests run.
  TPinnedClock Clock{EncodeDate(2017, 4, 2)};
  SiblingTest::TStartUpFactories Factories;
  SiblingTest::TRyCompanyFixture Company;
};

// Stores four documents of which two match the query: the April invoice is a day late and the
// March receipt is of kind 7, which is not asked for.
TEST_F(RyStorageBackendTest, AnswersDocumentsByKindAndPeriodAndTheirObjectTrees) {
  std::uint32_t invoiceId = 0;
  {
    // The scope covers only the making and storing of the invoice. It has to be closed before the
    // entry points are called, so that the checks below can tell whether they leave the ledger's
    // factory as the default.
    const TRyFactoryScope sibling;
    auto invoice = SiblingTest::TRyCompanyFixture::NewDocument(1, "FV 1/03/2017", EncodeDate(2017, 3, 20));
    invoice->GetSecondParty()->Name = QStringLiteral("Łąka sp. j.");
    // One row, so that the read at the end can show that child objects travel with the invoice and
    // not just its own fields.
    dynamic_cast<TRegularInvoice&>(*invoice).GetRecords()->AddNewItem();
    invoiceId = Company.Store(*invoice);
  }
  // Dated on the last day of the period, to show that the end date is included.
  const std::uint32_t rrId = Company.AddDocument(3, "RR 1/03", EncodeDate(2017, 3, 31));
  Company.AddDocument(1, "FV 1/04/2017", EncodeDate(2017, 4, 1));
  Company.AddDocument(7, "R 1/03", EncodeDate(2017, 3, 2));
  Company.Write(true);

  QStringList rows;
  // Asked before anything is loaded: writing the company file does not load it, and the query
  // fails with its own error code.
  EXPECT_FALSE(Query("1", "2017-03-01", "2017-03-31", rows));
  EXPECT_EQ(RyStorage_GetLastError(), RyStorageErrorNotLoaded);

  ASSERT_TRUE(Load(Company.DataFilePath()));
  EXPECT_TRUE(LedgerFactoryIsDefault());
  // Several kinds are given in one text, separated by semicolons. The rows are compared in order,
  // the kind 1 invoice before the kind 3 one.
  ASSERT_TRUE(Query("1;3", "2017-03-01", "2017-03-31", rows));
  EXPECT_EQ(rows, QStringList({QString("1/%1").arg(invoiceId), QString("3/%1").arg(rrId)}));
  ASSERT_TRUE(Query("", "2017-03-01", "2017-03-31", rows));
  EXPECT_TRUE(rows.isEmpty());
  EXPECT_FALSE(Query("1", "", "2017-03-31", rows));
  EXPECT_EQ(RyStorage_GetLastError(), RyStorageErrorQueryFailed);
  EXPECT_TRUE(LedgerFactoryIsDefault());

  const QByteArray xml = Retrieve(RyType::RegularInvoice, invoiceId);
  ASSERT_FALSE(xml.isEmpty());
  EXPECT_TRUE(LedgerFactoryIsDefault());
  {
    // Reading the XML back creates sibling objects, so their factory has to be the default again
    // for this block.
    const TRyFactoryScope sibling;
    TRegularInvoice read;
    ASSERT_TRUE(read.ReadXmlText(xml, false));
    EXPECT_EQ(read.Id, invoiceId);
    EXPECT_EQ(read.GetDocumentData()->Number.AsString(), "FV 1/03/2017");
    EXPECT_EQ(read.GetSecondParty()->Name.AsString(), QStringLiteral("Łąka sp. j."));
    EXPECT_EQ(read.GetRecords()->GetCount(), 1);
  }

  EXPECT_TRUE(RyStorage_ObjectExists(RyType::RRInvoice, rrId));
  // An id 100 higher than a stored one belongs to no document here, so only the id can be the
  // reason for the refusal.
  EXPECT_FALSE(RyStorage_ObjectExists(RyType::RRInvoice, rrId + 100));
  EXPECT_FALSE(RyStorage_ObjectExists(12, 1));

  // No object of that type and id, and a type the sibling program does not have.
  EXPECT_TRUE(Retrieve(RyType::RegularInvoice, rrId + 100).isEmpty());
  EXPECT_EQ(RyStorage_GetLastError(), RyStorageErrorNoObject);
  EXPECT_TRUE(Retrieve(12, 1).isEmpty());
  EXPECT_EQ(RyStorage_GetLastError(), RyStorageErrorNoObject);

  // After a reset the same invoice that was read above is out of reach, and the error is "not
  // loaded" rather than "no object".
  RyStorage_ResetStorage();
  EXPECT_TRUE(Retrieve(RyType::RegularInvoice, invoiceId).isEmpty());
  EXPECT_EQ(RyStorage_GetLastError(), RyStorageErrorNotLoaded);
}

// Tries all four ways to write: storing the database, inserting, updating and deleting an object.
// The data is loaded first, so a refusal cannot come from an empty backend.
TEST_F(RyStorageBackendTest, EveryWriteIsRefusedAndTheDataStays) {
  const std::uint32_t id = Company.AddDocument(1, "FV 1", EncodeDate(2017, 3, 1));
  Company.Write();
  const QByteArray file = FileBytes(Company.DataFilePath());
  ASSERT_TRUE(Load(Company.DataFilePath()));
  const QByteArray before = Retrieve(RyType::RegularInvoice, id);

  const QByteArray record = "<object><record type=\"28\" id=\"" + QByteArray::number(id) + "\" /></object>";
  const std::vector<std::function<bool()>> writes = {
      [] { return RyStorage_StoreDatabase(); },
      [&] { return RyStorage_InsertObject(record.constData(), nullptr, nullptr) != 0; },
      [&] { return RyStorage_UpdateObject(record.constData(), false, nullptr); },
      [&] { return RyStorage_DeleteObject(RyType::RegularInvoice, id); },
  };
  // The error code is read straight after each call, before another entry point can replace it.
  for (std::size_t i = 0; i < writes.size(); ++i) {
    EXPECT_FALSE(writes[i]()) << i;
    EXPECT_EQ(RyStorage_GetLastError(), RyStorageErrorReadOnly) << i;
  }
  // Checks both places a write could have reached: the object held in memory and the bytes of the
  // file.
  EXPECT_EQ(Retrieve(RyType::RegularInvoice, id), before);
  EXPECT_EQ(FileBytes(Company.DataFilePath()), file);
}

// Loads a good file first and then a series of bad ones, to show that a load which fails leaves
// the data already in use untouched.
TEST_F(RyStorageBackendTest, ADamagedOrForeignFileIsRefusedAndChangesNothing) {
  const std::uint32_t id = Company.AddDocument(2, "FK 1", EncodeDate(2017, 3, 1));
  Company.Write();
  const QByteArray good = FileBytes(Company.DataFilePath());
  ASSERT_TRUE(Load(Company.DataFilePath()));

  QByteArray ledgerFile;
  {
    const auto ledger = LedgerTest::NewStore();
    ledgerFile = LedgerTest::Saved(*ledger);
  }
  // The sibling file with its first block marked as the ledger's data format.
  QByteArray foreignBlock = good;
  foreignBlock.replace(Dbstorage::TDBStorageCore::ArchiveSignatureLength + 8, 10, LedgerTest::CurrentDataSignature);
  struct TCase {
    const char* Name;
    QByteArray Bytes;
    unsigned Error;
  };
  const TCase cases[] = {
      {"text", "not a data file at all", RyStorageErrorCorrupted},
      {"empty", "", RyStorageErrorCorrupted},
      {"cut short", good.left(good.size() / 2), RyStorageErrorCorrupted},
      {"ledger file", ledgerFile, RyStorageErrorCorrupted},
      {"ledger block", foreignBlock, RyStorageErrorCorrupted},
  };
  // The bad bytes go to a file of their own, so the company file that is loaded stays as it was.
  const QString bad = Company.Folder() + "/bad.dat";
  for (const TCase& c : cases) {
    WriteBytes(bad, c.Bytes);
    EXPECT_FALSE(Load(bad)) << c.Name;
    EXPECT_EQ(RyStorage_GetLastError(), c.Error) << c.Name;
    // A refused file must also be left alone: the load may not repair, rewrite or empty it.
    EXPECT_EQ(FileBytes(bad), c.Bytes) << c.Name;
    EXPECT_TRUE(LedgerFactoryIsDefault()) << c.Name;
    // What was loaded before still answers.
    QStringList rows;
    // The period starts and ends on the document's own day, so it is found only because both ends
    // are included.
    ASSERT_TRUE(Query("2", "2017-03-01", "2017-03-01", rows)) << c.Name;
    EXPECT_EQ(rows, QStringList{QString("2/%1").arg(id)}) << c.Name;
  }
  // A file that does not exist gets a different code from one that exists and cannot be
  // understood.
  EXPECT_FALSE(Load(Company.Folder() + "/missing.dat"));
  EXPECT_EQ(RyStorage_GetLastError(), RyStorageErrorCannotRead);
}

// The ledger's store and server as the program runs them, with a customer
// whose type number and id a sibling customer shares.
class RySiblingReadsTest : public RyStorageBackendTest {
protected:
  // Runs after the base constructor and after Ledger and LedgerServer are made, so the server
  // already stands on its store when it becomes the process-wide one.
  RySiblingReadsTest() {
    Zkdataspace::TCustomer customer;
    customer.Name = QStringLiteral("Księgowa");
    Ledger->SaveObjectTree(&customer);
    Network::SetDirectServer(&LedgerServer);
    Network::SetRequestClient(&Network::DatabaseClient());
  }
  // The pointers are process-wide and have to be cleared here, before LedgerServer is destroyed
  // and before the base destructor frees the library.
  ~RySiblingReadsTest() override {
    Network::SetDirectServer(nullptr);
    Network::SetRequestClient(nullptr);
  }

  // Declared before LedgerServer, which keeps working on this store and so must be destroyed
  // first.
  std::unique_ptr<Dbstorage::TZkDBStorage> Ledger = LedgerTest::NewStore();
  Network::TZkDBServer LedgerServer{*Ledger};
};

// Both programs have a customer with id 1, so a read or write sent to the wrong server would hit a
// real object instead of failing. Names and saved bytes then show which side was reached.
TEST_F(RySiblingReadsTest, SiblingObjectsReadTheSiblingDataAndNeverWriteTheLedgers) {
  std::uint32_t stockItemId = 0;
  {
    const TRyFactoryScope sibling;
    TCustomer customer;
    customer.Name = QStringLiteral("Hurtownia");
    // The test depends on the clash of ids, so it stops here if the sibling customer does not get
    // id 1.
    ASSERT_EQ(Company.Store(customer), 1U);
    TStockItem item;
    item.GetCurrentQuantity()->Value.SetValue(10.0);
    stockItemId = Company.Store(item);
  }
  Company.Write();
  const QByteArray ledgerBefore = LedgerTest::Saved(*Ledger);
  ASSERT_TRUE(Load(Company.DataFilePath()));
  const QByteArray stockBefore = Retrieve(RyType::StockItem, stockItemId);

  {
    const TRyFactoryScope sibling;
    TCustomer customer;
    customer.Id = 1;
    customer.Load(0);
    EXPECT_EQ(customer.Name.AsString(), "Hurtownia");
    customer.Name = QStringLiteral("Zmieniona");
    EXPECT_EQ(RefusalOf([&] { customer.Update(false, nullptr); }), ReadOnlyText);
    EXPECT_EQ(RefusalOf([&] { customer.Insert(nullptr, nullptr); }), ReadOnlyText);
    EXPECT_EQ(RefusalOf([&] { customer.Delete(); }), ReadOnlyText);

    TRegularInvoice invoice;
    auto* line = dynamic_cast<TStockManagingRecordBase*>(invoice.GetRecords()->AddNewItem());
    line->SetStockItemId(stockItemId);
    line->SetQuantity(2);
    // A write the caller does not make directly: building the stock items would change the stock
    // and add a movement, and that too must end in the refusal.
    EXPECT_EQ(RefusalOf([&] { invoice.GetRecords()->BuildStockItems(false, 0); }), ReadOnlyText);
  }
  EXPECT_EQ(LedgerTest::Saved(*Ledger), ledgerBefore);
  EXPECT_EQ(Retrieve(RyType::StockItem, stockItemId), stockBefore);

  // Dropping the sibling data gives the ledger its server back.
  RyStorage_ResetStorage();
  // While the sibling data is loaded another server stands in this place. After the reset the
  // ledger's is back, and customer 1 is the ledger's again.
  EXPECT_EQ(&Network::DirectServer(), &LedgerServer);
  Zkdataspace::TCustomer ledgerCustomer;
  ledgerCustomer.Id = 1;
  ledgerCustomer.Load(0);
  EXPECT_EQ(ledgerCustomer.Name.AsString(), QStringLiteral("Księgowa"));
}

// A load that fails must not switch servers, and one that succeeds must remember which server to
// give back.
TEST_F(RySiblingReadsTest, AFailedLoadLeavesTheLedgerServerInPlace) {
  WriteBytes(Company.DataFilePath(), "damaged");
  EXPECT_FALSE(Load(Company.DataFilePath()));
  EXPECT_EQ(&Network::DirectServer(), &LedgerServer);
  EXPECT_TRUE(LedgerFactoryIsDefault());
  // A second load in the same run replaces the first and still ends in the ledger's server.
  Company.Write();
  ASSERT_TRUE(Load(Company.DataFilePath()));
  // Loading twice in a row is the delicate case: if the second load took the server then in place
  // as the one to restore, the reset would not end in the ledger's.
  ASSERT_TRUE(Load(Company.DataFilePath()));
  EXPECT_NE(&Network::DirectServer(), &LedgerServer);
  RyStorage_ResetStorage();
  EXPECT_EQ(&Network::DirectServer(), &LedgerServer);
}

}  // namespace
