// The server's direct entries, as the data core calls them through its
// server interface: store error codes become EDatabaseError with the code's
// text, the code kept by the database client.
#include "storage/DBServerCore.h"

#include "datacore/SelectQuery.h"
#include "datacore/ServerInterfaces.h"
#include "tests/storage/ServerTestSupport.h"

#include <gtest/gtest.h>

namespace StorageTest {
namespace {

using Network::EDatabaseError;

class DirectEntriesTest : public ServerTest {
protected:
  // Runs the call and gives the message of the EDatabaseError it raises.
  template <class TCall>
  QString RefusalText(TCall call)
  {
    try {
      call();
    } catch (const EDatabaseError& error) {
      return error.Message();
    }
    // Reached only when the call returned normally. The failure is recorded and the test goes on
    // with an empty text; an exception of another type is not caught here.
    ADD_FAILURE() << "no refusal";
    return QString();
  }
};

TEST_F(DirectEntriesTest, LoadFillsTheObjectOrRefusesWithCodeFourteen)
{
  const std::uint32_t stored = AddCustomer(QStringLiteral("Alfa"), QStringLiteral("111"));
  TCustomer customer;
  customer.Id = stored;
  // The object passed in names the record by its Id and receives the stored values.
  Network::DirectServer().DirectLoad(&customer);
  EXPECT_EQ(customer.Name.AsString(), QStringLiteral("Alfa"));

  customer.Id = 77;
  EXPECT_EQ(RefusalText([&] { Network::DirectServer().DirectLoad(&customer); }), u"Obiekt nie istnieje."_qs);
  EXPECT_EQ(Client.GetLastErrorCode(), 14);
}

TEST_F(DirectEntriesTest, InsertWithoutParametersAddsAndGivesTheId)
{
  AddCustomer(QStringLiteral("Alfa"));
  TCustomer customer;
  customer.Name = QStringLiteral("Beta");
  const std::uint32_t dictionaryParam = 1;
  // Alfa took id 1, so the new customer gets 2, both as the result and in the object itself.
  EXPECT_EQ(Network::DirectServer().DirectInsert(&customer, nullptr, &dictionaryParam), 2u);
  EXPECT_EQ(customer.Id, 2u);
  EXPECT_EQ(Count(CustomerDirType), 1);
}

TEST_F(DirectEntriesTest, InsertWithDuplicateParametersOverwritesOrRefuses)
{
  const std::uint32_t stored = AddCustomer(QStringLiteral("Alfa"), QStringLiteral("111"));
  TCustomer customer;
  customer.Name = QStringLiteral("Beta");
  customer.VatId = QStringLiteral("111");
  // The first field picks what happens to a duplicate: 3 overwrites the stored object, 1 refuses
  // the insert. Both customers carry VatId 111, which makes them duplicates.
  const TDuplicationParams overwrite{3, 0};
  EXPECT_EQ(Network::DirectServer().DirectInsert(&customer, &overwrite, nullptr), stored);
  // On an overwrite only the result names the stored customer. The passed object keeps Id 0,
  // unlike after a plain insert, so a caller must use the returned id.
  EXPECT_EQ(customer.Id, 0u);
  EXPECT_EQ(Count(CustomerType), 1);
  // Without store columns the overwrite copies every column.
  EXPECT_EQ(static_cast<const TCustomer*>(Container(CustomerType)->FindById(stored))->Name.AsString(),
            QStringLiteral("Beta"));

  const TDuplicationParams refuse{1, 0};
  EXPECT_EQ(RefusalText([&] { Network::DirectServer().DirectInsert(&customer, &refuse, nullptr); }),
            u"Obiekt już istnieje, a duplikaty nie są dozwolone."_qs);
  EXPECT_EQ(Client.GetLastErrorCode(), 23);
  EXPECT_EQ(Count(CustomerType), 1);
}

TEST_F(DirectEntriesTest, UpdateWritesTheStoreColumns)
{
  const std::uint32_t stored = AddCustomer(QStringLiteral("Alfa"), QStringLiteral("111"));
  const std::uint32_t other = AddCustomer(QStringLiteral("Beta"), QStringLiteral("222"));
  TCustomer customer;
  customer.Id = stored;
  customer.Name = QStringLiteral("Gamma");
  // Only column 202 is to be written. The stored name becomes Gamma, while the stored VatId stays
  // 111 although this object's own VatId was never set.
  customer.StoreColumns.Include(202);
  Network::DirectServer().DirectUpdate(&customer, nullptr);
  const auto* copy = static_cast<const TCustomer*>(Container(CustomerType)->FindById(stored));
  EXPECT_EQ(copy->Name.AsString(), QStringLiteral("Gamma"));
  EXPECT_EQ(copy->VatId.AsString(), QStringLiteral("111"));

  // The duplicate test runs first; in mode 1 it refuses.
  customer.Id = other;
  // Beta's record is now given the VatId that the first customer holds, so the update would create
  // a duplicate.
  customer.VatId = QStringLiteral("111");
  // Including 0 selects all columns, so the changed VatId takes part in this update.
  customer.StoreColumns.Include(0);
  const TDuplicationParams refuse{1, 0};
  // The text is dropped on purpose, as only the code matters here; the helper still fails the test
  // if nothing is raised.
  RefusalText([&] { Network::DirectServer().DirectUpdate(&customer, &refuse); });
  EXPECT_EQ(Client.GetLastErrorCode(), 23);

  customer.Id = 99;
  // Without duplicate parameters the shared VatId 111 raises no refusal, so the missing id 99 is
  // what gets reported, as code 14 and not 23.
  RefusalText([&] { Network::DirectServer().DirectUpdate(&customer, nullptr); });
  EXPECT_EQ(Client.GetLastErrorCode(), 14);
}

TEST_F(DirectEntriesTest, SelectQueryOfTheDataCoreRunsOnTheStore)
{
  AddCustomer(QStringLiteral("Alfa"), QStringLiteral("111"));
  AddCustomer(QStringLiteral("Beta"), QStringLiteral("222"));
  TSelectQuery query;
  query.SetQueryId(TServerTestStorage::CustomersQuery);
  // The parameter narrows the two stored customers to one record, which shows that it reaches the
  // store's query.
  const QStringList params{QStringLiteral("B")};
  query.SetParams(&params);
  query.ExecuteDefault();
  ASSERT_EQ(query.Result->GetRecordCount(), 1);

  // No query has this id, so the error must travel from the store through the data core's query
  // object to the caller.
  query.SetQueryId(99);
  EXPECT_EQ(RefusalText([&] { query.ExecuteDefault(); }), u"Zażądano wykonania nieistniejącej kwerendy."_qs);
  EXPECT_EQ(Client.GetLastErrorCode(), 22);
}

}  // namespace
}  // namespace StorageTest
