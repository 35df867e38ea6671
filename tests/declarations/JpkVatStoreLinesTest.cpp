// The JPK_VAT file read from the store's lines query is the file read from
// the books loaded in full, byte for byte, reports and left-out sales
// included, for a small ledger of every kind of VAT record: several rates,
// exempt and zero-rated sales, corrections, foreign customers, purchases,
// entries of several months, records outside the period or not settled, a
// month and a book that keep no VAT, and two books chosen against their
// stored order. The months the store names as holding a VAT line are the
// months whose file and declaration count one.
#include "datacore/ServerInterfaces.h"
#include "declarations/JpkVatParams.h"
#include "declarations/VatLinesStart.h"
#include "declarations/VatRecordSelection.h"
#include "declarations/Zkjpk.h"
#include "foundation/DateTime.h"
#include "foundation/StorageTexts.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "ledger/ItemLists.h"
#include "ledger/JpkVatLinesQuery.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatLineMonthsQuery.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkDBServer.h"
#include "storage/DatabaseClient.h"
#include "tests/ledger/LedgerTestSupport.h"
#include "tests/ledger/ZkStoreTestSupport.h"
#include "tests/xsd/JpkTestSupport.h"
#include "xsd/JpkVat3.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

using namespace Zkdataspace;
namespace Q = VatQualification;
namespace M = VatSpecialQualification;

struct TStoredLine {
  double Rate;
  std::int64_t Net;  // in grosze
  std::int64_t Tax;
};

class JpkVatStoreLinesTest : public LedgerTest::ZkStoreTest {
protected:
  JpkVatStoreLinesTest() {
    LedgerTest::UseLedgerFactory();
    Network::SetDirectServer(&Server);
    Network::SetRequestClient(&Network::DatabaseClient());
    Network::DatabaseClient().ClearRequest();
  }
  ~JpkVatStoreLinesTest() override {
    Network::SetDirectServer(nullptr);
    Network::SetRequestClient(nullptr);
  }

  // An entry of the month settled on the day of March given (of April for
  // a negative day), issued that day, for a customer.
  static TVatRecord& Entry(TBook& book, int month, const char* document, std::uint32_t qualification, int day,
                           std::initializer_list<TStoredLine> lines, const char* vatId = "9512293374") {
    TBookItem* entry = book.Months->FindMonth(month)->Items->AddNewItem();
    entry->DocumentSeqNo = QString::fromUtf8(document);
    entry->Customer->Name = QStringLiteral("Kontrahent ") + QString::fromUtf8(document);
    entry->Customer->Address = QStringLiteral(" ul. Długa 2\r\n90-001 Łódź ");
    entry->Customer->VatId = QString::fromLatin1(vatId);
    TVatRecord& record = *entry->VatRecord;
    record.Qualification = qualification;
    const TDateTime settled = day > 0 ? EncodeDate(2019, 3, day) : EncodeDate(2019, 4, -day);
    record.VatDate = settled;
    record.InvoiceDate = settled;
    record.SaleDate = settled;
    record.ReceptionDate = settled + 1;
    for (const TStoredLine& line : lines) {
      TVatItem* item = record.Items->AddNewItem();
      item->Rate.SetValue(line.Rate);
      item->Net = Currency::FromRaw(line.Net * 100);
      item->Vat = Currency::FromRaw(line.Tax * 100);
    }
    return record;
  }

  void StoreLedger() {
    TBook first;
    first.Year = 2019;
    first.VatTaxable = true;
    Entry(first, 3, "FV 1/03", Q::Domestic, 1, {{23, 100000, 23000}, {8, 20000, 1600}, {5, 1000, 50}});
    Entry(first, 3, "FV 2/03", Q::Domestic, 2, {{0, 5000, 0}, {-1, 7000, 0}}).SpecialQualifications =
        M::ZeroRatedSupplyArt129;
    Entry(first, 3, "FV 3/03", Q::Domestic, 3, {{3, 1000, 30}, {23, 1, 0}, {7.5, 333, 25}, {-2, 500, 0}});
    Entry(first, 3, "   ", Q::Domestic, 4, {{12, 100, 12}});
    Entry(first, 3, "FE 1/03", Q::Abroad, 5, {{-2, 40000, 0}}, "DE123456789").SpecialQualifications =
        M::ServicesArt100;
    Entry(first, 3, "WDT 1", Q::IntraCommunitySupply, 6, {{0, 12345, 0}}, "CZ12345678");
    Entry(first, 3, "EX 1", Q::Export, 7, {{0, 99999, 0}}, "");
    Entry(first, 3, "WNT 1", Q::IntraCommunityAcquisition, 8, {{23, 10000, 2300}}, "DE987654321");
    Entry(first, 3, "IU 1", Q::ImportOfServices, 9, {{23, 5000, 1150}}, "IE1234567T").SpecialQualifications =
        M::ServicesArt28b;
    Entry(first, 3, "FZ 1", Q::OtherAcquisitions, 10, {{23, 80000, 18400}, {8, 1000, 80}});
    Entry(first, 3, "FZ 2", Q::OtherAcquisitions, 11, {{23, 1000, 230}}).SalesType = VatSalesType::Exempt;
    Entry(first, 3, "ST 1", Q::FixedAssetsAcquisition, 12, {{23, 500000, 115000}});
    Entry(first, 3, "OO 1", Q::AcquisitionTaxedAtBuyer, 13, {{23, 300, 69}}).SpecialQualifications =
        M::BuyerTaxedArt17Point5;
    Entry(first, 3, "KOR 1", Q::Other, 14, {{23, 0, -4600}}).SpecialQualifications = M::CorrectionArt89bSec1;
    Entry(first, 3, "KOR 2", Q::Other, 15, {{23, 0, 1200}}).SpecialQualifications = M::MeansOfTransportArt103;
    Entry(first, 3, "FV 4/03", Q::Domestic, 16, {{23, -2000, -460}}).SaleDate = EncodeDate(2019, 2, 27);
    Entry(first, 3, "FV 5/03", Q::Domestic, 17, {{23, 100, 23}}).InvoiceDate = 0.0;
    Entry(first, 3, "FV 6/03", Q::Domestic, 18, {});
    Entry(first, 3, "FV 10/03", Q::Domestic, 18, {{23, 123456789012345, 28395061472839}, {8, -1, 0}});
    Entry(first, 3, "FV 7/03", Q::Domestic, 19, {{23, 100, 23}}).NoVatSettlement = true;
    Entry(first, 3, "FV 8/03", Q::Domestic, -1, {{23, 100, 23}});  // settled in April
    Entry(first, 2, "FV 9/02", Q::Domestic, 20, {{8, 700, 56}});  // February's entry settled in March
    Entry(first, 4, "FV 1/04", Q::Domestic, -2, {{23, 900, 207}});
    first.Months->FindMonth(5)->Status = MonthStatus::NotApplicable;
    Entry(first, 5, "FV 1/05", Q::Domestic, 21, {{23, 800, 184}});
    Store->SaveObjectTree(&first);

    TBook notKept;
    notKept.Year = 2019;
    notKept.VatTaxable = false;
    Entry(notKept, 3, "NK 1", Q::Domestic, 5, {{23, 100, 23}});
    Store->SaveObjectTree(&notKept);

    TBook second;
    second.Year = 2019;
    second.VatTaxable = true;
    Entry(second, 3, "B 1", Q::Domestic, 25, {{23, 4000, 920}, {5, 100, 5}});
    Entry(second, 3, "B 2", Q::ImportOfGoods, 26, {{23, 100, 23}}, "CN1234");
    Store->SaveObjectTree(&second);

    // Chosen against their stored order.
    ChosenIds = {second.Id, notKept.Id, first.Id};
  }

  // The books chosen by their ids, as the parameters window leaves them.
  void Choose(TBooksList& books) const {
    for (const std::uint32_t id : ChosenIds) {
      books.AddNewItem()->Id = id;
    }
  }

  struct TBuilt {
    QByteArray Text;
    QStringList Reports;
    std::vector<TUnplacedVatLine> Unplaced;
  };

  TBuilt Build(TBooksList& books, bool fromStore) {
    TCompany company;
    company.VatId = QStringLiteral("5260250274");
    company.FullName = QStringLiteral("Jan Kowalski Usługi");
    TCollecting<JpkVat_v3_0::TJpkVat> document;
    TJpkVatParams params;
    params.Books = &books;
    params.LinesFromStore = fromStore;
    params.DateFrom = EncodeDate(2019, 3, 1);
    params.DateTo = EncodeDate(2019, 3, 31);
    params.Company = &company;
    params.SystemName = QStringLiteral("Księga");
    params.Document = &document;
    TBuilt built;
    built.Unplaced = GenerateJpkVat(params).UnplacedLines;
    built.Text = WrittenText(*document.GetRoot());
    built.Reports = document.Reports;
    return built;
  }

  Network::TZkDBServer Server{*Store};
  std::vector<std::uint32_t> ChosenIds;
};

TEST_F(JpkVatStoreLinesTest, TheQueryGivesTheFileOfTheBooksLoadedInFull) {
  StoreLedger();
  TBooksList loaded;
  Choose(loaded);
  loaded.GetQuery()->SetQueryId(0);
  loaded.Load(0);
  const TBuilt full = Build(loaded, false);

  TBooksList chosen;
  Choose(chosen);
  const TBuilt queried = Build(chosen, true);

  EXPECT_EQ(queried.Text, full.Text);
  EXPECT_EQ(queried.Reports, full.Reports);
  ASSERT_EQ(queried.Unplaced.size(), full.Unplaced.size());
  for (std::size_t i = 0; i < full.Unplaced.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(queried.Unplaced[i].Document, full.Unplaced[i].Document);
    EXPECT_EQ(queried.Unplaced[i].Date, full.Unplaced[i].Date);
    EXPECT_EQ(queried.Unplaced[i].Rate, full.Unplaced[i].Rate);
    EXPECT_EQ(queried.Unplaced[i].Net, full.Unplaced[i].Net);
    EXPECT_EQ(queried.Unplaced[i].Tax, full.Unplaced[i].Tax);
    EXPECT_EQ(queried.Unplaced[i].Field, full.Unplaced[i].Field);
  }
  // The fixture reaches what it is meant to: rows of both registers, the
  // second book's rows first, the lines in no box (the odd rates and the
  // domestic "n.p.") and the report of the missing date.
  EXPECT_TRUE(full.Text.contains("<DowodSprzedazy>B 1</DowodSprzedazy>"));
  EXPECT_LT(full.Text.indexOf("B 1"), full.Text.indexOf("FV 1/03"));
  EXPECT_TRUE(full.Text.contains("<DowodZakupu>FZ 1</DowodZakupu>"));
  EXPECT_TRUE(full.Text.contains("FV 9/02"));
  EXPECT_TRUE(full.Text.contains("1234567890123.45"));
  for (const char* outside : {"FV 6/03", "FV 7/03", "FV 8/03", "FV 1/04", "FV 1/05", "NK 1"}) {
    EXPECT_FALSE(full.Text.contains(outside)) << outside;
  }
  ASSERT_EQ(full.Unplaced.size(), 4u);
  EXPECT_EQ(full.Unplaced[2].Field, TVatLineField::NoneNotSubjectDomesticSale);
  EXPECT_EQ(full.Unplaced[2].Net, Currency(5.0));
  EXPECT_EQ(full.Unplaced[2].Date, EncodeDate(2019, 3, 3));
  EXPECT_EQ(full.Reports.size(), 1) << full.Reports.join(QLatin1Char('|')).toStdString();
}

// The query's answer: one row a line, the lines of a record together, and a
// request without its three parameters refused.
TEST_F(JpkVatStoreLinesTest, TheQueryAnswersOneRowPerLineOfTheChosenBooks) {
  StoreLedger();
  TSelectRequest request;
  request.QueryId = JpkVatLinesQueryId;
  request.Params = {QStringLiteral("2019-03-25"), QStringLiteral("2019-03-31"), QString::number(ChosenIds.front())};
  Network::DirectServer().DirectSelect(&request);
  ASSERT_EQ(request.Symbols.size(), JpkVatLineColumn::Count);
  ASSERT_EQ(request.Values.size(), 3 * JpkVatLineColumn::Count);
  const auto cell = [&request](int row, int column) { return request.Values.at(row * JpkVatLineColumn::Count + column); };
  EXPECT_EQ(cell(0, JpkVatLineColumn::Document), "B 1");
  EXPECT_EQ(cell(0, JpkVatLineColumn::RecordId), cell(1, JpkVatLineColumn::RecordId));
  EXPECT_NE(cell(1, JpkVatLineColumn::RecordId), cell(2, JpkVatLineColumn::RecordId));
  EXPECT_EQ(cell(1, JpkVatLineColumn::Net), "1.000000");
  EXPECT_EQ(cell(2, JpkVatLineColumn::CustomerVatId), "CN1234");
  EXPECT_EQ(cell(2, JpkVatLineColumn::ReceptionDate), "2019-03-27");

  TSelectRequest incomplete;
  incomplete.QueryId = JpkVatLinesQueryId;
  incomplete.Params = {QStringLiteral("2019-03-01"), QStringLiteral("2019-03-31")};
  EXPECT_ANY_THROW(Network::DirectServer().DirectSelect(&incomplete));
}

// The months the store names as holding a VAT line are, month by month,
// those in which the file read through the store and the declaration's walk
// of the books loaded in full count a line: by the VAT date (February's
// entry settled in March counts for March), never in a month of status 1,
// a record not settled or one without lines, nor in a book without VAT.
TEST_F(JpkVatStoreLinesTest, TheMonthsHoldingALineAreThoseTheDeclarationsCount) {
  EXPECT_FALSE(TVatLinesStart::Read().FirstMonth().has_value());
  EXPECT_FALSE(TVatLinesStart::Read().HoldsLineUpTo(EncodeDate(2030, 12, 31)));
  StoreLedger();
  // A book of the year before: a line not settled in December, and a line
  // whose record has no VAT date.
  TBook before;
  before.Year = 2018;
  before.VatTaxable = true;
  TVatRecord& unsettled = Entry(before, 12, "FV 1/12", Q::Domestic, 5, {{23, 100, 23}});
  unsettled.VatDate = EncodeDate(2018, 12, 5);
  unsettled.NoVatSettlement = true;
  Entry(before, 12, "FV 2/12", Q::Domestic, 6, {{23, 100, 23}}).VatDate = 0.0;
  Store->SaveObjectTree(&before);

  const TVatLinesStart start = TVatLinesStart::Read();
  ASSERT_TRUE(start.FirstMonth().has_value());
  EXPECT_EQ(*start.FirstMonth(), EncodeDate(2019, 3, 1));
  EXPECT_FALSE(start.HoldsLineUpTo(EncodeDate(2019, 2, 28)));
  EXPECT_TRUE(start.HoldsLineUpTo(EncodeDate(2019, 3, 1)));
  EXPECT_TRUE(start.HoldsLineUpTo(EncodeDate(2019, 6, 30)));

  // Every book of the store, loaded in full.
  TBooksList loaded;
  Choose(loaded);
  loaded.AddNewItem()->Id = before.Id;
  loaded.GetQuery()->SetQueryId(0);
  loaded.Load(0);
  TSelectRequest request;
  request.QueryId = VatLineMonthsQueryId;
  Network::DirectServer().DirectSelect(&request);
  EXPECT_EQ(request.Values, QByteArrayList({"2019-03-01", "2019-04-01"}));
  for (int month = 11; month <= 12 + 6; ++month) {
    const int year = month > 12 ? 2019 : 2018;
    const TDateTime first = EncodeDate(year, (month - 1) % 12 + 1, 1);
    const TDateTime last = LastDayOfMonth(first);
    SCOPED_TRACE(DateToDbStr(first).toStdString());
    int lines = 0;
    ForEachVatRecordOfPeriod(loaded, first, last, [&lines](const TBookItem&, const TVatRecord& record) {
      lines += static_cast<int>(ActiveItems<TVatItem>(*record.Items).size());
    });
    EXPECT_EQ(request.Values.contains(DateToDbStr(first)), lines > 0);
  }
}

}  // namespace
