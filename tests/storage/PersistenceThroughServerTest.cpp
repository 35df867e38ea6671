// Business objects of the data core persisting themselves through the real
// server and database client: the direct road for objects with properties,
// the request road for deleting, locking and the existence test.
#include "datacore/BasicDataObject.h"

#include "datacore/DataObjectRequests.h"
#include "datacore/SelectResult.h"
#include "tests/storage/ServerTestSupport.h"

#include <gtest/gtest.h>

namespace StorageTest {
namespace {

using Network::EDatabaseError;

// An object of a type the store has no container for, holding a customer as
// a plain sub-object linked by its property 242.
class TStray : public TBasicDataObject {
public:
  TStray() : TBasicDataObject(99, nullptr, 0, false), CustomerId(this, 0, 242), Customer(new TCustomer(this, 242)) {}
  TUnsignedIntegerProperty CustomerId;
  TCustomer* Customer;
};

TSmartColsRange AllColumns()
{
  TSmartColsRange columns;
  columns.Include(0);
  return columns;
}

class PersistenceThroughServerTest : public ServerTest {};

TEST_F(PersistenceThroughServerTest, ObjectInsertsLoadsAndUpdatesItself)
{
  TCustomer customer;
  customer.Name = u"Łąka"_qs;
  customer.VatId = QStringLiteral("111");
  EXPECT_EQ(customer.Insert(nullptr, nullptr), 1u);

  TCustomer loaded;
  loaded.Id = 1;
  loaded.Load(0);
  EXPECT_EQ(loaded.Name.AsString(), u"Łąka"_qs);

  loaded.VatId = QStringLiteral("222");
  loaded.SetStoreColumns(AllColumns());
  loaded.Update(false, nullptr);
  EXPECT_EQ(static_cast<const TCustomer*>(Container(CustomerType)->FindById(1))->VatId.AsString(),
            QStringLiteral("222"));

  loaded.Id = 5;
  EXPECT_THROW(loaded.Load(0), EDatabaseError);
  EXPECT_EQ(Client.GetLastErrorCode(), 14);
}

TEST_F(PersistenceThroughServerTest, RequestRoadDeletesLocksAndTellsExistence)
{
  for (const char* name : {"A", "B", "C", "D"}) AddCustomer(QString::fromLatin1(name));
  TCustomer customer;
  customer.Id = 2;
  EXPECT_TRUE(customer.ExistsInDatabase());
  EXPECT_FALSE(customer.IsLocked());
  customer.Lock();
  customer.Delete();
  EXPECT_FALSE(customer.ExistsInDatabase());
  EXPECT_FALSE(DataObjectExists(CustomerType, 2));

  const std::uint32_t ids[] = {1, 3};
  DeleteDataObjects(CustomerType, ids, 2);
  EXPECT_EQ(IdsOf(Container(CustomerType)), std::vector<std::uint32_t>{4});

  TStray stray;
  stray.Id = 1;
  EXPECT_THROW(stray.Delete(), EDatabaseError);
  EXPECT_EQ(Client.GetLastErrorCode(), 5);
}

// The insertion stores the customer first; when the object itself is then
// refused, the customer is deleted again through the request road.
TEST_F(PersistenceThroughServerTest, FailedInsertTakesBackWhatItStored)
{
  AddCustomer(QStringLiteral("Kept"));
  TStray stray;
  stray.Customer->Name = QStringLiteral("Taken back");
  EXPECT_THROW(stray.Insert(nullptr, nullptr), EDatabaseError);
  EXPECT_EQ(Client.GetLastErrorCode(), 5);
  EXPECT_EQ(IdsOf(Container(CustomerType)), std::vector<std::uint32_t>{1});
  EXPECT_EQ(stray.Customer->Id, 0u);
}

TEST_F(PersistenceThroughServerTest, SelectAnswerReadsIntoASelectResult)
{
  AddCustomer(QStringLiteral("Alfa \"1\" <&>"), QStringLiteral("111"));
  AddCustomer(u"Ćma"_qs);
  TSelectResult result;
  ASSERT_TRUE(result.LoadFromXmlText(SendForBody({{"action", "3"}, {"query", "1"}})));
  ASSERT_EQ(result.GetRecordCount(), 2);
  EXPECT_EQ(result.GetColumnAlias(1), u"Nazwa \"pełna\" & <skrót>"_qs);
  EXPECT_EQ(result.GetRecord(0)->GetField(1)->Value, QStringLiteral("Alfa \"1\" <&>"));
  EXPECT_EQ(result.GetRecord(1)->GetField(1)->Value, u"Ćma"_qs);
}

}  // namespace
}  // namespace StorageTest
