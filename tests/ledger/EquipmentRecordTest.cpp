// The equipment record: items made from ledger entries, and the one stored
// record that the program makes sure of through the in-process server.
#include "datacore/DateTimeProperties.h"
#include "datacore/ServerInterfaces.h"
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "ledger/BookItem.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/ZkObjectTypes.h"
#include "ledger/ZkDBServer.h"
#include "storage/DatabaseClient.h"
#include "tests/ledger/ZkStoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Zkdataspace;

TEST(EquipmentRecordItemTest, ItemTakesTheAcquisitionFromTheEntry) {
  const TPinnedClock clock(EncodeDate(2019, 6, 1));
  TBookItem entry;
  entry.Id = 88;
  entry.ItemPos = 17;
  entry.EventDate = EncodeDate(2019, 4, 2);
  entry.DocumentSeqNo = QStringLiteral("A/5");
  entry.EventDescription = QStringLiteral("Krzesło");
  entry.Amount = Currency(350.00);

  TEquipmentRecordItem item;
  item.EquipmentRecordId = 1;
  item.Liquidated = true;
  item.LiquidationDate = EncodeDate(2019, 5, 20);
  item.LiquidationReason = QStringLiteral("zniszczenie");
  item.AssignFromBookItem(entry);

  EXPECT_EQ(static_cast<TDateTime>(item.AcquisitionDate), EncodeDate(2019, 4, 2));
  EXPECT_EQ(item.DocumentNo.AsString(), "A/5");
  EXPECT_EQ(item.Name.AsString(), QStringLiteral("Krzesło"));
  EXPECT_EQ(item.Cost, Currency(350.00));
  EXPECT_EQ(item.BookItemPos, 17u);
  EXPECT_EQ(item.BookItemId, 88u);
  EXPECT_FALSE(item.Liquidated);
  EXPECT_EQ(static_cast<TDateTime>(item.LiquidationDate), ZeroDate);
  EXPECT_EQ(item.LiquidationReason.AsString(), "");
  EXPECT_EQ(item.EquipmentRecordId, 1u) << "the record link is not the entry's business";

  // An entry kept for VAT only has no position, and the item none either.
  entry.ItemPos = 0;
  item.AssignFromBookItem(entry);
  EXPECT_EQ(item.BookItemPos, 0u);
}

// The ledger's store behind its in-process server, reached through the
// database client as the program reaches it.
class EquipmentRecordStoreTest : public LedgerTest::ZkStoreTest {
protected:
  EquipmentRecordStoreTest() {
    Network::SetDirectServer(&Server);
    Network::SetRequestClient(&Network::DatabaseClient());
    Network::DatabaseClient().ClearRequest();
  }
  ~EquipmentRecordStoreTest() override { Disconnect(); }

  static void Disconnect() {
    Network::SetDirectServer(nullptr);
    Network::SetRequestClient(nullptr);
  }
  Dbstorage::TGlobalContainer& Records() const { return *Store->FindContainer(ZkType::EquipmentRecord); }

  Network::TZkDBServer Server{*Store};
};

TEST_F(EquipmentRecordStoreTest, RecordOneIsInsertedOnceOnly) {
  EnsureEquipmentRecordStored();
  ASSERT_EQ(Records().GetCount(), 1);
  EXPECT_NE(Records().FindById(1), nullptr);
  // A store that holds the record is left as it is.
  EnsureEquipmentRecordStored();
  EnsureEquipmentRecordStored();
  EXPECT_EQ(Records().GetCount(), 1);
  EXPECT_EQ(Store->FindContainer(ZkType::EquipmentRecordItem)->GetCount(), 0);
}

// The one test that touches the process-wide record: the first call stores
// record 1; later calls return the same object without asking the server
// (which is gone by then, so any request would fail).
TEST_F(EquipmentRecordStoreTest, ProcessRecordIsMadeAndStoredOnFirstUse) {
  TEquipmentRecord& record = EquipmentRecord();
  EXPECT_EQ(record.Id, 1u);
  EXPECT_EQ(record.TypeId, ZkType::EquipmentRecord);
  ASSERT_NE(record.Items, nullptr);
  EXPECT_EQ(record.Items->GetCount(), 0);
  EXPECT_EQ(Records().GetCount(), 1);
  EXPECT_NE(Records().FindById(1), nullptr);

  Disconnect();
  EXPECT_EQ(&EquipmentRecord(), &record);
  EXPECT_THROW(EnsureEquipmentRecordStored(), Exception) << "the server really is gone";
}

}  // namespace
