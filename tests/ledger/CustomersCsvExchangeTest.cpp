// The customers CSV exchange: the description the CSV window is handed, and
// the server's import into a dictionary of the ledger's own customers.
#include "ledger/ZkDataExchange.h"

#include "ledger/Customer.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/DBServerCore.h"
#include "storage/DBStorageCore.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using namespace Zkdataspace;

TEST(CustomersCsvExchangeTest, OneDescriptionOfCustomers)
{
  Dataexchange::TCsvExchangeUtility* exchange = CustomersCsvExchange();
  EXPECT_EQ(CustomersCsvExchange(), exchange);
  EXPECT_EQ(exchange->FFieldSeparator, ',');
  EXPECT_EQ(exchange->FDecimalSeparator, '.');
  EXPECT_EQ(exchange->FDateFormat, QByteArray("YYYYMMDD"));
  EXPECT_EQ(exchange->FCharset, 12);
  EXPECT_TRUE(exchange->FIncludeHeaders);
  EXPECT_TRUE(exchange->FFlattenMultiLineText);
  EXPECT_EQ(exchange->FImportMode, 1);
  QByteArrayList lines;
  exchange->WriteCapabilities(lines);
  EXPECT_EQ(lines, (QByteArrayList{R"(<?xml version="1.0" encoding="UTF-8"?>)", "<csvcapabilities>", "\t<object>",
                                   "\t\t<type>16</type>", "\t\t<import>1</import>", "\t\t<export>1</export>",
                                   "\t\t<query>24</query>", "\t\t<possiblecolumns>202;203;204</possiblecolumns>",
                                   "\t\t<selectedcolumns>202;203;204</selectedcolumns>", "\t</object>",
                                   "</csvcapabilities>"}));
  // Settings the window writes are found by the next caller.
  exchange->FFieldSeparator = ';';
  EXPECT_EQ(CustomersCsvExchange()->FFieldSeparator, ';');
  exchange->FFieldSeparator = ',';
}

// A store with just the customers and their dictionary, as the ledger's store
// registers them, and a server over it.
class TCustomersStorage : public Dbstorage::TDBStorageCore {
public:
  TCustomersStorage()
  {
    Dbstorage::TGlobalContainer::TIndexColumns name;
    name.Include(202);
    RegisterContainer(ZkType::Customer, {}, "Data\\customers.dat", true, ZkType::CustomersDirItem, &name);
    RegisterContainer(ZkType::CustomersDirItem, {}, "Data\\customersdir.dat", false, 0, nullptr);
  }
  void ExecuteQuery(TSelectRequest& /*record*/) override {}
  bool IsValidArchiveSignature(const QByteArray& /*signature*/) override { return true; }
  bool IsSignatureNotOlder(const QByteArray& /*storedSince*/, const QByteArray& /*archive*/) override { return true; }
};

class TCustomersServer : public Network::TDBServerCore {
public:
  using TDBServerCore::TDBServerCore;
  QString GetErrorTextEx(std::uint32_t /*code*/) override { return QString(); }
  void ServeExtended() override {}
};

class CustomersCsvImportTest : public testing::Test {
protected:
  CustomersCsvImportTest()
  {
    LedgerTest::UseLedgerFactory();
    Add(QStringLiteral("Alfa"), QStringLiteral("ul. Długa 1\r\nWarszawa"), QStringLiteral("111"));
    Add(QStringLiteral("Beta"), QStringLiteral("Rynek 2"), QString());
  }

  void Add(const QString& name, const QString& address, const QString& vatId)
  {
    TCustomer customer;
    customer.Name = name;
    customer.Address = address;
    customer.VatId = vatId;
    Storage.AddObject(&customer);
    const std::uint32_t newEntry = 0;
    Storage.StoreLinkedObject(&customer, &newEntry);
  }

  QByteArray Import(const char* mode, const char* columns, QByteArray csv)
  {
    QBuffer answer;
    answer.open(QIODevice::ReadWrite);
    Server.Process({"action=15", "objecttype=16", QByteArray("columns=") + columns,
                    QByteArray("csvimportmode=") + mode, "csvdata=" + csv.replace("\r\n", "%0D%0A")},
                   &answer);
    return answer.data().split('\r').value(0);
  }

  // Every stored customer as "name|address|VAT id".
  QStringList Customers() const
  {
    QStringList customers;
    const Dbstorage::TGlobalContainer* container = Storage.FindContainer(ZkType::Customer);
    for (int i = 0; i < container->GetCount(); ++i) {
      const auto* customer = static_cast<const TCustomer*>(container->GetObject(i));
      customers << customer->Name.AsString() + u'|' + customer->Address.AsString() + u'|' +
                       customer->VatId.AsString();
    }
    return customers;
  }

  TCustomersStorage Storage;
  TCustomersServer Server{Storage};
};

TEST_F(CustomersCsvImportTest, UpdatesChangeOnlyTheColumnsTheFileCarries)
{
  // Without a VAT id in the file, customers are matched by name in any case.
  EXPECT_EQ(Import("3", "202", "ALFA\r\nGamma"), QByteArray("1"));
  EXPECT_EQ(Customers(), (QStringList{QStringLiteral("ALFA|ul. Długa 1\r\nWarszawa|111"),
                                      QStringLiteral("Beta|Rynek 2|")}));
  // Name and VAT id carried, the address not: the address stays.
  EXPECT_EQ(Import("4", "202;204", "Alfa Nowa,111\r\nGamma,222"), QByteArray("2"));
  EXPECT_EQ(Customers(), (QStringList{QStringLiteral("Alfa Nowa|ul. Długa 1\r\nWarszawa|111"),
                                      QStringLiteral("Beta|Rynek 2|"), QStringLiteral("Gamma||222")}));
  // An address the file carries, empty too, is taken.
  EXPECT_EQ(Import("3", "203;202", "\"Nowa 3\r\n00-001 Warszawa\",beta\r\n,gamma"), QByteArray("2"));
  EXPECT_EQ(Customers(), (QStringList{QStringLiteral("Alfa Nowa|ul. Długa 1\r\nWarszawa|111"),
                                      QStringLiteral("beta|Nowa 3\r\n00-001 Warszawa|"),
                                      QStringLiteral("gamma||222")}));
}

TEST_F(CustomersCsvImportTest, TheNameIsRequired)
{
  EXPECT_EQ(Import("1", "203;204", "Adres,111"), QByteArray("FAIL"));
  EXPECT_EQ(Customers().size(), 2);
}

}  // namespace
