/*
 * Stores two small books of 2019 and checks the rows the register query makes of them. StoreBooks
 * saves both trees and keeps their ids; Run then puts the kind, first day, last day, book ids and
 * qualification mask into the request in that order, and the query fills Symbols, Aliases and
 * Values of the same request. Values is one flat list, so Row and RowCount cut it by the number of
 * symbols. StoreBooks must come before Run, which otherwise asks for book ids of zero.
 */
#include "ledger/VatRegisterQuery.h"

#include "datacore/SelectRequest.h"
#include "foundation/DateTime.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/StorageErrors.h"
#include "tests/ledger/ZkStoreTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

using namespace Zkdataspace;

// One VAT line of an entry. Rate is in percent, and the amounts are stored as given, with none
// computed from another: {23, 10000, 2300, 12300} is 100.00 net, 23.00 VAT and 123.00 gross.
struct TRegisterLine {
  double Rate;
  std::int64_t Net, Vat, Gross;  // in grosze
};

// The constructor sets the two texts the tests later find in the answer: the alias of the first
// column and the wording of the exempt sales type.
class VatRegisterQueryTest : public LedgerTest::ZkStoreTest {
protected:
  VatRegisterQueryTest() {
    Texts.SetText("VATREGISTERTEXTS", "SALES_TYPE_EXEMPT", QStringLiteral("zwoln."));
    Texts.SetText("DBALIASES", "VATREGISTERRECORD_SERIAL_NO", QStringLiteral("Nr kolejny"));
  }

  // An entry of the month with a VAT record dated on the day.
  static TBookItem& AddEntry(TBook& book, std::int32_t month, const char* number, std::int32_t position,
                             std::uint32_t qualification, TDateTime vatDate, std::initializer_list<TRegisterLine> lines) {
    // The entry belongs to the book's month, so the returned reference holds only while the book
    // lives. StoreBooks uses it to set further fields before the tree is saved.
    TBookItem* entry = book.Months->FindMonth(month)->Items->AddNewItem();
    entry->DocumentSeqNo = QString::fromLatin1(number);
    entry->ItemPos = position;
    entry->Customer->Name = QStringLiteral("Kontrahent ") + QString::fromLatin1(number);
    entry->Customer->Address = QStringLiteral("ul. Długa 2");
    entry->Customer->VatId = QStringLiteral("5260001246");
    entry->VatRecord->Qualification = qualification;
    entry->VatRecord->VatDate = vatDate;
    // Each date lies a different number of days before the VAT date, so a swapped date column
    // shows in the cells. For 20 January the invoice is of the 18th, the sale of the 17th and the
    // reception of the 19th.
    entry->VatRecord->InvoiceDate = vatDate - 2;
    entry->VatRecord->SaleDate = vatDate - 3;
    entry->VatRecord->ReceptionDate = vatDate - 1;
    for (const TRegisterLine& line : lines) {
      TVatItem* item = entry->VatRecord->Items->AddNewItem();
      item->Rate.SetValue(line.Rate);
      // Currency keeps ten-thousandths, hence the factor of 100 from grosze: 12300 becomes 1230000
      // raw, which the register gives as 123.000000.
      item->Net = Currency::FromRaw(line.Net * 100);
      item->Vat = Currency::FromRaw(line.Vat * 100);
      item->Gross = Currency::FromRaw(line.Gross * 100);
    }
    return *entry;
  }

  // Book 1 keeps VAT; book 2 does not.
  void StoreBooks() {
    TBook kept;
    kept.Year = 2019;
    AddEntry(kept, 1, "FV/1", 1, VatQualification::Domestic, EncodeDate(2019, 1, 20),
             {{23, 10000, 2300, 12300}, {8, 5000, 400, 5400}, {5, 2000, 100, 2100}});
    // Matches January and the domestic mask just as FV/1 does, but gives no row because its VAT is
    // not settled.
    AddEntry(kept, 1, "FV/2", 2, VatQualification::Domestic, EncodeDate(2019, 1, 21), {{23, 100, 23, 123}})
        .VatRecord->NoVatSettlement = true;
    // An entry without VAT lines gives no row, as rows come from lines.
    AddEntry(kept, 1, "FV/3", 3, VatQualification::Domestic, EncodeDate(2019, 1, 22), {});
    AddEntry(kept, 2, "FZ/1", 4, VatQualification::OtherAcquisitions, EncodeDate(2019, 2, 10), {{23, 1000, 230, 1230}})
        .VatRecord->SalesType = VatSalesType::Exempt;
    // No sales type has the code 7 among those with a text, so this entry tests the fallback of
    // the text column.
    AddEntry(kept, 3, "FZ/2", 5, VatQualification::OtherAcquisitions, EncodeDate(2019, 3, 31), {{8, 500, 40, 540}})
        .VatRecord->SalesType = 7;
    // Dated one day after the first quarter and alone in April, which serves the test of a one-day
    // period.
    AddEntry(kept, 4, "FV/4", 6, VatQualification::Domestic, EncodeDate(2019, 4, 1), {{23, 100, 23, 123}});
    Store->SaveObjectTree(&kept);
    // The id is read after the save and is what Run later passes to the query.
    KeptBookId = kept.Id;

    TBook notKept;
    notKept.Year = 2019;
    notKept.VatTaxable = false;
    // The date and qualification would put this entry in the January sales register; the book's
    // VatTaxable being false keeps it out.
    AddEntry(notKept, 1, "X/1", 1, VatQualification::Domestic, EncodeDate(2019, 1, 20), {{23, 100, 23, 123}});
    Store->SaveObjectTree(&notKept);
    NotKeptBookId = notKept.Id;
  }

  TSelectRequest Run(const char* kind, const char* first, const char* last, std::uint32_t mask) {
    TSelectRequest record;
    record.QueryId = VatRegisterQueryId;
    // Both books are asked for, the one without VAT first, so each test that uses Run also checks
    // that this book adds nothing.
    record.Params = {QString::fromLatin1(kind), QString::fromLatin1(first), QString::fromLatin1(last),
                     QStringLiteral("%1;%2").arg(NotKeptBookId).arg(KeptBookId), QString::number(mask)};
    ExecuteVatRegisterQuery(*Store, record);
    return record;
  }
  // The cells of a row.
  static QByteArrayList Row(const TSelectRequest& record, qsizetype row) {
    const qsizetype columns = record.Symbols.size();
    return record.Values.mid(row * columns, columns);
  }
  // An unfilled request has no symbols, and the check keeps that case from dividing by zero.
  static qsizetype RowCount(const TSelectRequest& record) {
    return record.Symbols.isEmpty() ? 0 : record.Values.size() / record.Symbols.size();
  }

  std::uint32_t KeptBookId = 0;
  std::uint32_t NotKeptBookId = 0;
};

TEST_F(VatRegisterQueryTest, SalesRegisterOfAMonthGivesARowPerVatLine) {
  StoreBooks();
  const TSelectRequest record = Run("1", "2019-01-01", "2019-01-31", VatQualification::Domestic);
  EXPECT_EQ(record.Symbols, (QByteArrayList{"482", "483", "498", "485", "486", "487", "492", "493", "494", "488",
                                            "489", "490", "491", "496"}));
  EXPECT_EQ(record.Aliases.value(0), "Nr kolejny");
  // The three lines of FV/1 are the whole register: FV/2, FV/3 and X/1 drop out, and the other
  // entries have later dates.
  ASSERT_EQ(RowCount(record), 3);
  // Cells 6 to 8 are totals of the record and 9 to 12 the line's own rate and amounts. The net
  // total is 100.00 + 50.00 + 20.00 = 170.00. The last cell is the entry's ItemPos.
  EXPECT_EQ(Row(record, 0),
            (QByteArrayList{"FV/1", "2019-01-18", "2019-01-17", "Kontrahent FV/1", "ul. D\xc5\x82uga 2", "5260001246",
                            "170.000000", "28.000000", "198.000000", "23.000000", "100.000000", "23.000000",
                            "123.000000", "1"}));
  // Every line of one record carries the record's document and totals.
  for (qsizetype row = 1; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Row(record, row).mid(0, 9), Row(record, 0).mid(0, 9));
    EXPECT_EQ(Row(record, row).last(), "1");
  }
  EXPECT_EQ(Row(record, 1).at(9), "8.000000");
  EXPECT_EQ(Row(record, 2).mid(9, 4), (QByteArrayList{"5.000000", "20.000000", "1.000000", "21.000000"}));
}

TEST_F(VatRegisterQueryTest, PurchaseRegisterOfAQuarterWithSalesTypes) {
  StoreBooks();
  const TSelectRequest record = Run("2", "2019-01-01", "2019-03-31", VatQualification::OtherAcquisitions);
  // Two more columns than the 14 of the sales register: the sales type and its text, placed before
  // the position.
  ASSERT_EQ(record.Symbols.size(), 16);
  EXPECT_EQ(record.Symbols.mid(1, 2), (QByteArrayList{"500", "499"}));
  EXPECT_EQ(record.Symbols.mid(13), (QByteArrayList{"495", "501", "496"}));
  ASSERT_EQ(record.Values.size(), 2 * 16);
  const QByteArrayList first = Row(record, 0);
  // Purchases show the reception date, a day before the VAT date, and then the VAT date itself.
  EXPECT_EQ(first.mid(0, 3), (QByteArrayList{"FZ/1", "2019-02-09", "2019-02-10"}));
  EXPECT_EQ(first.mid(13), (QByteArrayList{"2", "zwoln.", "4"}));
  // A sales type outside 1-3 leaves its text cell empty and the row whole.
  const QByteArrayList second = Row(record, 1);
  EXPECT_EQ(second.mid(0, 3), (QByteArrayList{"FZ/2", "2019-03-30", "2019-03-31"}));
  EXPECT_EQ(second.mid(13), (QByteArrayList{"7", "", "5"}));
}

TEST_F(VatRegisterQueryTest, OtherPurchaseKindHasNoSalesTypeColumns) {
  StoreBooks();
  const TSelectRequest record = Run("3", "2019-01-01", "2019-03-31", VatQualification::OtherAcquisitions);
  EXPECT_EQ(record.Symbols.size(), 14);
  EXPECT_EQ(record.Symbols.mid(1, 2), (QByteArrayList{"500", "499"}));
  EXPECT_EQ(RowCount(record), 2);
}

// The register reads the store as it stands: a line deleted from a stored
// record leaves its row and the record's totals.
TEST_F(VatRegisterQueryTest, RowsFollowALineDeletedFromTheStore) {
  StoreBooks();
  TBook book;
  book.Id = KeptBookId;
  Store->RetrieveObject(&book);
  // Deletes the 8 % line in the store alone; the book is loaded just to learn the line's id and is
  // not saved again. The net total falls from 170.00 to 120.00.
  Store->DeleteObjectById(ZkType::VatItem, book.Months->FindMonth(1)->Items->GetItem(0)->VatRecord->Items->GetItem(1)->Id);

  const TSelectRequest record = Run("1", "2019-01-01", "2019-01-31", VatQualification::Domestic);
  ASSERT_EQ(RowCount(record), 2);
  EXPECT_EQ(Row(record, 0).mid(6, 4), (QByteArrayList{"120.000000", "24.000000", "144.000000", "23.000000"}));
  EXPECT_EQ(Row(record, 1).mid(6, 4), (QByteArrayList{"120.000000", "24.000000", "144.000000", "5.000000"}));
}

TEST_F(VatRegisterQueryTest, NothingQualifies) {
  StoreBooks();
  // An empty mask matches no qualification, and a period whose end precedes its start holds no
  // day; both give no rows instead of an error.
  EXPECT_EQ(RowCount(Run("1", "2019-01-01", "2019-12-31", 0)), 0);
  EXPECT_EQ(RowCount(Run("1", "2019-02-01", "2019-01-01", VatQualification::Domestic)), 0);
  // A period of one day holds that day.
  EXPECT_EQ(RowCount(Run("1", "2019-04-01", "2019-04-01", VatQualification::Domestic)), 1);
}

TEST_F(VatRegisterQueryTest, StoreAnswersTheQuery) {
  StoreBooks();
  TSelectRequest record;
  record.QueryId = VatRegisterQueryId;
  record.Params = {"1", "2019-01-01", "2019-01-31", QString::number(KeptBookId), "1"};
  // Goes through the store's general entry point, which must pass the request on by its QueryId
  // and give the same three rows as the direct call.
  Store->ExecuteQuery(record);
  EXPECT_EQ(RowCount(record), 3);
}

TEST_F(VatRegisterQueryTest, TooFewParametersFail) {
  TSelectRequest record;
  record.QueryId = VatRegisterQueryId;
  // The mask, the fifth parameter, is left out. The query must throw before it fills any symbols,
  // so the request stays without columns.
  record.Params = {"1", "2019-01-01", "2019-01-31", "1"};
  try {
    ExecuteVatRegisterQuery(*Store, record);
    FAIL() << "no error";
  } catch (const Dbstorage::EStorageError& error) {
    EXPECT_EQ(error.Code(), 5u);
  }
  EXPECT_TRUE(record.Symbols.isEmpty());
}

}  // namespace
