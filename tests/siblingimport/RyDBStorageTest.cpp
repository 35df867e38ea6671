/*
 * Checks that company data written to a file can be read back, queried and retrieved. The tests
 * store objects through the Company fixture, then call Reload, which writes the file and loads it
 * into Read, a separate store. Queries and retrievals run against Read, so their answers have
 * passed through the file, and objects stored after Reload would not be in them. A query takes its
 * id and parameters from a TSelectRequest and leaves its answer in the same record, column names
 * in Symbols and cells in Values.
 */
#include "siblingimport/RyDBStorage.h"

#include "datacore/SelectRequest.h"
#include "foundation/DateTime.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "storage/StorageErrors.h"
#include "tests/siblingimport/RyCompanyFixture.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Rydataspace;

QStringList XmlLines(const TBasicDataObject& object) {
  QStringList lines;
  object.WriteXml(lines, true, true);
  return lines;
}

class RyDBStorageTest : public testing::Test {
protected:
  // The fixture's file read into a store of its own.
  void Reload() {
    Company.Write();
    const TRyFactoryScope sibling;
    Read.LoadFromFile(Company.DataFilePath());
  }

  // Query 35 on the read store: each row as "kind/id/issue date".
  QStringList Query(const QString& kinds, const QString& from, const QString& to) {
    TSelectRequest record;
    record.QueryId = DocumentsByKindQuery;
    record.Params = {kinds, from, to};
    Read.ExecuteQuery(record);
    EXPECT_EQ(record.Symbols, QByteArrayList({"1792", "1881", "1795"}));
    QStringList rows;
    // Values is one flat list with three cells per row, so six cells give rows starting at 0 and
    // 3. Testing i + 2 keeps an incomplete last row from being read past the end.
    for (qsizetype i = 0; i + 2 < record.Values.size(); i += 3) {
      rows << QString::fromUtf8(record.Values[i] + "/" + record.Values[i + 1] + "/" + record.Values[i + 2]);
    }
    return rows;
  }

  SiblingTest::TStartUpFactories Factories;
  SiblingTest::TRyCompanyFixture Company;
  TRyDBStorage Read{RyDataObjectFactory()};
};

// Both ends of the range count: documents dated March 1 and March 31 are returned, those of
// February 28 and April 1 are not. Rows follow the date and not the order of storing, so the
// document stored second comes first in the 2;1 query. An empty kind list selects nothing instead
// of everything.
TEST_F(RyDBStorageTest, QueryChoosesDocumentsByKindAndIssueDateInDateOrder) {
  const std::uint32_t march = Company.AddDocument(1, "FV 1/03", EncodeDate(2017, 3, 20));
  const std::uint32_t early = Company.AddDocument(2, "FK 1/03", EncodeDate(2017, 3, 1));
  Company.AddDocument(1, "FV 1/04", EncodeDate(2017, 4, 1));
  Company.AddDocument(1, "FV 9/02", EncodeDate(2017, 2, 28));
  const std::uint32_t rr = Company.AddDocument(3, "RR 1/03", EncodeDate(2017, 3, 31));
  Company.AddDocument(7, "R 1/03", EncodeDate(2017, 3, 5));
  Reload();

  // Kinds 1 and 2 share a class: each document answers only for its own kind.
  EXPECT_EQ(Query("1;3", "2017-03-01", "2017-03-31"),
            QStringList({QString("1/%1/2017-03-20").arg(march), QString("3/%1/2017-03-31").arg(rr)}));
  EXPECT_EQ(Query("2;1", "2017-03-01", "2017-03-31"),
            QStringList({QString("2/%1/2017-03-01").arg(early), QString("1/%1/2017-03-20").arg(march)}));
  EXPECT_TRUE(Query("", "2017-01-01", "2017-12-31").isEmpty());
  EXPECT_TRUE(Query("5;9", "2017-01-01", "2017-12-31").isEmpty());
}

TEST_F(RyDBStorageTest, QueryRefusesBadParametersAndOtherQueries) {
  Reload();
  struct TCase {
    std::uint32_t Query;
    QStringList Params;
    std::uint32_t Code;
  };
  const TCase cases[] = {
      {DocumentsByKindQuery, {"1", "2017-03-01"}, RyQueryError::InvalidQueryParams},
      {DocumentsByKindQuery, {"1;x", "2017-03-01", "2017-03-31"}, RyQueryError::InvalidQueryParams},
      {DocumentsByKindQuery, {"26", "2017-03-01", "2017-03-31"}, RyQueryError::InvalidQueryParams},
      {DocumentsByKindQuery, {"1", "March", "2017-03-31"}, RyQueryError::InvalidQueryParams},
      {34, {}, RyQueryError::QueryDoesntExist},
  };
  for (const TCase& c : cases) {
    TSelectRequest record;
    record.QueryId = c.Query;
    record.Params = c.Params;
    try {
      Read.ExecuteQuery(record);
      // Reached only if ExecuteQuery returns, so a missing refusal is reported with its parameters
      // and the remaining cases still run.
      ADD_FAILURE() << c.Params.join(u',').toStdString();
    } catch (const Dbstorage::EStorageError& e) {
      EXPECT_EQ(e.Code(), c.Code) << c.Params.join(u',').toStdString();
    }
  }
}

TEST_F(RyDBStorageTest, ListQueriesAnswerTheItemsOfOneOwnerOrOfTheWholeType) {
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  {
    const TRyFactoryScope sibling;
    TCustomer a;
    a.GetRecipients()->AddNewItem();
    a.GetRecipients()->AddNewItem();
    first = Company.Store(a);
    TCustomer b;
    b.GetRecipients()->AddNewItem();
    second = Company.Store(b);
    for (int i = 0; i < 3; ++i) {
      const auto currency = SiblingTest::CreateSibling(RyType::Currency);
      Company.Store(*currency);
    }
  }
  Reload();
  const auto ids = [&](std::uint32_t query, const QStringList& params) {
    TSelectRequest record;
    record.QueryId = query;
    record.Params = params;
    Read.ExecuteQuery(record);
    return record.Values;
  };
  const QString customer = QString::number(RyType::Customer);
  // The parameters are the owner's id and the owner's type. Recipient ids run on across customers,
  // so the two items of the first customer take 1 and 2, and the single item of the second takes
  // 3.
  EXPECT_EQ(ids(102, {QString::number(first), customer}), QByteArrayList({"1", "2"}));
  EXPECT_EQ(ids(102, {QString::number(second), customer}), QByteArrayList({"3"}));
  EXPECT_EQ(ids(21, {}), QByteArrayList({"1", "2", "3"}));
  EXPECT_THROW(ids(102, {}), Dbstorage::EStorageError);
}

TEST_F(RyDBStorageTest, ADocumentTreeComesBackWholeFromTheFile) {
  const TRyFactoryScope sibling;
  auto invoice = SiblingTest::TRyCompanyFixture::NewDocument(1, "FV 7/2017", EncodeDate(2017, 3, 2));
  auto* regular = dynamic_cast<TRegularInvoice*>(invoice.get());
  ASSERT_NE(regular, nullptr);
  regular->GetSecondParty()->Name = QStringLiteral("Żółw sp. z o.o.");
  regular->GetRecords()->AddNewItem();
  regular->GetRecords()->AddNewItem();
  const std::uint32_t id = Company.Store(*invoice);
  Reload();

  TRegularInvoice read;
  // The id selects the stored invoice, so it must be set before RetrieveObject fills in the rest.
  read.Id = id;
  Read.RetrieveObject(&read);
  EXPECT_EQ(read.GetRecords()->GetCount(), 2);
  EXPECT_EQ(read.GetSecondParty()->Name.AsString(), QStringLiteral("Żółw sp. z o.o."));
  // Comparing the written lines covers the parts not checked one by one above.
  EXPECT_EQ(XmlLines(read), XmlLines(*invoice));
}

}  // namespace
