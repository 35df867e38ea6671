// A JPK_PKPIR(2) document made from one book: the header and the taxpayer
// with the address taken from the parameter record, the book's own part, and
// a document that the published schema accepts.
#include "declarations/JpkPkpirParams.h"
#include "declarations/Zkjpk.h"
#include "foundation/DateTime.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/StockTaking.h"
#include "tests/declarations/JpkBuilderTestSupport.h"
#include "tests/ledger/LedgerBookFixture.h"
#include "tests/xsd/JpkTestSupport.h"
#include "xsd/JpkPkpir2.h"

#include <QDate>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Zkdataspace;
using namespace LedgerTest;
using namespace JpkPkpir_v2_0;
using JpkBuilderTest::ExpectWritten;
using JpkBuilderTest::NipCases;
using JpkBuilderTest::TNamedReports;
using JpkBuilderTest::TNipCase;
using JpkBuilderTest::TPeriodCase;
using JpkBuilderTest::Written;

class JpkPkpirBuilderTest : public LedgerBookTest {
protected:
  JpkPkpirBuilderTest() {
    Book->Year = 2019;
    Params.Book = Book.get();
    Params.DateFrom = EncodeDate(2019, 1, 1);
    Params.DateTo = EncodeDate(2019, 3, 31);
    Params.TaxOfficeCode = QStringLiteral("1471");
    Params.FullName = QStringLiteral("Jan Kowalski Usługi Ślusarskie");
    Params.Vatid = QStringLiteral("5260250274");
    Params.Regon = QStringLiteral("123456785");
    Params.Voivodship = QStringLiteral("łódzkie");
    // Every field a value of its own: a field written in another's place shows.
    Params.County = QStringLiteral("zgierski");
    Params.Commune = QStringLiteral("Ozorków");
    Params.Street = QStringLiteral("Piotrkowska");
    Params.House = QStringLiteral("12");
    Params.Flat = QStringLiteral("3");
    Params.City = QStringLiteral("Modlna");
    Params.Zip = QStringLiteral("95-035");
    Params.Post = QStringLiteral("Ozorków 1");
    Params.Document = &Doc;
  }

  TBookItem& Entry(int month, int day, std::uint32_t account, double amount) {
    TBookItem& entry = AddEntry(Month(month), account, Zl(amount));
    entry.EventDate = EncodeDate(Year, month, day);
    entry.EventDescription = QStringLiteral("Wpis");
    entry.DocumentSeqNo = QStringLiteral("FV %1").arg(day);
    entry.Customer->Name = QStringLiteral("Kontrahent");
    entry.Customer->Address = QStringLiteral("Łódź");
    // Positions as the ledger numbers them: a row's number is at least 1.
    Month(month).Items->RenumberPositions();
    return entry;
  }

  TJpkPkpir_JPK& Jpk() { return *Doc.GetJPK(); }
  TJpkPkpir_AdresJPK& Address() { return *Jpk().Podmiot1->AdresPodmiotu; }

  TBookItem& StockTaking(int month, int day, std::uint32_t type, double amount) {
    TBookItem& entry = Entry(month, day, BookAccount::GoodsAcquisition, amount);
    entry.StockTaking = true;
    entry.StockTakingType = type;
    return entry;
  }

  // The document of the period from the first of `firstMonth` to the day of
  // `lastMonth`, of the entries' year.
  void GenerateFor(TJpkPkpir& doc, int firstMonth, int lastMonth, int lastDay) {
    Params.Document = &doc;
    Params.DateFrom = EncodeDate(Year, firstMonth, 1);
    Params.DateTo = EncodeDate(Year, lastMonth, lastDay);
    GenerateJpkPkpir(Params);
  }

  int Year = 2019;  // of the entries' dates
  TCollecting<TJpkPkpir> Doc;
  TJpkPkpirParams Params;
};

TEST_F(JpkPkpirBuilderTest, HeaderAndTaxpayerComeFromTheRecord) {
  Entry(2, 3, BookAccount::Sales, 10.00);
  GenerateJpkPkpir(Params);

  TJpkPkpir_Naglowek& header = *Jpk().Naglowek;
  ExpectWritten({
      {header.KodFormularza, "JPK_PKPIR"},
      {header.WariantFormularza, "2"},
      {header.CelZlozenia, "1"},
      {header.DataWytworzeniaJPK, "2019-05-06T00:00:00"},
      {header.DataOd, "2019-01-01"},
      {header.DataDo, "2019-03-31"},
      {header.DomyslnyKodWaluty, "PLN"},
      {header.KodUrzedu, "1471"},
      {Jpk().Podmiot1->IdentyfikatorPodmiotu->NIP, "5260250274"},
      {Jpk().Podmiot1->IdentyfikatorPodmiotu->PelnaNazwa, "Jan Kowalski Usługi Ślusarskie"},
      {Jpk().Podmiot1->IdentyfikatorPodmiotu->REGON, "123456785"},
      {Address().KodKraju, "PL"},
      {Address().Wojewodztwo, "łódzkie"},
      {Address().Powiat, "zgierski"},
      {Address().Gmina, "Ozorków"},
      {Address().Ulica, "Piotrkowska"},
      {Address().NrDomu, "12"},
      {Address().NrLokalu, "3"},
      {Address().Miejscowosc, "Modlna"},
      {Address().KodPocztowy, "95-035"},
      {Address().Poczta, "Ozorków 1"},
  });
  EXPECT_TRUE(Doc.Reports.isEmpty()) << Doc.Reports.join(QLatin1Char('|')).toStdString();
}

struct TTaxpayerCase {
  const char* Name;
  std::function<void(TJpkPkpirParams&)> Change;
  std::function<TXsdElement*(TJpkPkpir_JPK&)> Element;
  const char* Expected;  // "-": left out
};

TEST_F(JpkPkpirBuilderTest, BlankOptionalPartsAreLeftOutAndRequiredOnesSentAsGiven) {
  Entry(2, 3, BookAccount::Sales, 10.00);
  using P = TJpkPkpirParams&;
  using J = TJpkPkpir_JPK&;
  const TTaxpayerCase cases[] = {
      {"RegonOfBlanks", [](P p) { p.Regon = QStringLiteral("   "); },
       [](J j) { return j.Podmiot1->IdentyfikatorPodmiotu->REGON; }, "-"},
      {"RegonEmpty", [](P p) { p.Regon.clear(); }, [](J j) { return j.Podmiot1->IdentyfikatorPodmiotu->REGON; },
       "-"},
      {"NoFlat", [](P p) { p.Flat.clear(); }, [](J j) { return j.Podmiot1->AdresPodmiotu->NrLokalu; }, "-"},
      {"StreetOfBlanks", [](P p) { p.Street = QStringLiteral(" \t"); },
       [](J j) { return j.Podmiot1->AdresPodmiotu->Ulica; }, "-"},
      {"NoPostOffice", [](P p) { p.Post.clear(); }, [](J j) { return j.Podmiot1->AdresPodmiotu->Poczta; }, "-"},
      {"NoVoivodship", [](P p) { p.Voivodship.clear(); },
       [](J j) { return j.Podmiot1->AdresPodmiotu->Wojewodztwo; }, "-"},
      {"EmptyTownStillSent", [](P p) { p.City.clear(); },
       [](J j) { return j.Podmiot1->AdresPodmiotu->Miejscowosc; }, ""},
      {"EmptyFullNameStillSent", [](P p) { p.FullName.clear(); },
       [](J j) { return j.Podmiot1->IdentyfikatorPodmiotu->PelnaNazwa; }, ""},
      {"CountryWhateverTheTaxpayer", [](P p) { p.Voivodship = QStringLiteral("Bayern"); },
       [](J j) { return j.Podmiot1->AdresPodmiotu->KodKraju; }, "PL"},
  };
  for (const TTaxpayerCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCollecting<TJpkPkpir> doc;
    TJpkPkpirParams params = Params;
    params.Document = &doc;
    c.Change(params);
    GenerateJpkPkpir(params);
    EXPECT_EQ(Written(c.Element(*doc.GetJPK())), c.Expected);
  }

  // A REGON with blanks around it is handed over as given: the schema type
  // keeps the blanks and refuses it, and the taxpayer sees the report.
  Params.Regon = QStringLiteral(" 123456785 ");
  GenerateJpkPkpir(Params);
  EXPECT_FALSE(Jpk().Podmiot1->IdentyfikatorPodmiotu->REGON->FOmitted);
  EXPECT_EQ(Doc.Reports, QStringList{QStringLiteral(" 123456785 ")});
}

TEST_F(JpkPkpirBuilderTest, TaxpayersNipIsNormalisedAndAWrongOneReported) {
  Entry(2, 3, BookAccount::Sales, 10.00);
  for (const TNipCase& c : NipCases) {
    SCOPED_TRACE(c.Name);
    TNamedReports<TJpkPkpir> doc;
    TJpkPkpirParams params = Params;
    params.Document = &doc;
    params.Vatid = QString::fromUtf8(c.Typed);
    GenerateJpkPkpir(params);
    const TXsdElement* nip = doc.GetJPK()->Podmiot1->IdentyfikatorPodmiotu->NIP;
    if (c.Written != nullptr) {
      EXPECT_EQ(Written(nip), c.Written);
      EXPECT_TRUE(doc.Reports.isEmpty()) << doc.Joined();
    } else {
      EXPECT_EQ(Written(nip), "unset");
      EXPECT_EQ(doc.Reports, QStringList{nip->GetName() + QLatin1Char('=') + QString::fromUtf8(c.Typed)});
    }
  }
}

TEST_F(JpkPkpirBuilderTest, APeriodOutsideTheBooksYearOrWithoutEntriesIsReported) {
  Entry(3, 15, BookAccount::Sales, 100.00);
  Entry(12, 15, BookAccount::Sales, 100.00);
  // A stock-taking alone makes no ledger row.
  TBookItem& stock = Entry(6, 30, BookAccount::GoodsAcquisition, 500.00);
  stock.StockTaking = true;
  stock.StockTakingType = StockTakingType::MidYear;
  const TPeriodCase cases[] = {
      {"Quarter", EncodeDate(2019, 1, 1), EncodeDate(2019, 3, 31), ""},
      {"EndsInTheNextYear", EncodeDate(2019, 12, 1), EncodeDate(2020, 1, 31), "DataDo=2020-01-31"},
      {"StartsInTheYearBefore", EncodeDate(2018, 12, 1), EncodeDate(2019, 1, 31), "DataOd=2018-12-01"},
      {"AnotherYear", EncodeDate(2020, 1, 1), EncodeDate(2020, 12, 31), "DataOd=2020-01-01|DataDo=2020-12-31"},
      {"MonthWithoutEntries", EncodeDate(2019, 5, 1), EncodeDate(2019, 5, 31), "LiczbaWierszy=0"},
      {"OnlyAStockTaking", EncodeDate(2019, 6, 1), EncodeDate(2019, 6, 30), "LiczbaWierszy=0"},
      {"Reversed", EncodeDate(2019, 12, 31), EncodeDate(2019, 1, 1), "LiczbaWierszy=0"},
  };
  for (const TPeriodCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNamedReports<TJpkPkpir> doc;
    TJpkPkpirParams params = Params;
    params.Document = &doc;
    params.DateFrom = c.From;
    params.DateTo = c.To;
    GenerateJpkPkpir(params);
    EXPECT_EQ(doc.Joined(), c.Reports);
    // The header keeps the record's dates; a row count of 0 is never written
    // as a count the schema would take.
    EXPECT_EQ(Written(doc.GetJPK()->Naglowek->DataDo),
              DateTimeToQDate(c.To).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    if (doc.GetJPK()->PKPIRWiersz->GetItemCount() == 0) {
      EXPECT_EQ(Written(doc.GetJPK()->PKPIRCtrl->LiczbaWierszy), "unset");
    }
  }

  // Without a handler that lets it go on, nothing is filled.
  Params.DateTo = EncodeDate(2020, 1, 31);
  TJpkPkpir bare;
  bare.Initialize();
  Params.Document = &bare;
  EXPECT_THROW(GenerateJpkPkpir(Params), EXsdInvalidValueFormat);
  EXPECT_FALSE(bare.GetJPK()->Naglowek->KodFormularza->GetValue()->IsAssigned());
}

// The amount a row's element writes; 0 for one left out.
Currency WrittenAmount(const TXsdElement* element) {
  const std::string text = Written(element);
  return text == "-" ? Currency() : Currency(QString::fromStdString(text));
}

TEST_F(JpkPkpirBuilderTest, ARealisticYearMatchesTheBooksColumnsAndPassesThePublishedSchema) {
  auto stockTaking = [this](int month, int day, std::uint32_t type, double amount) -> TBookItem& {
    TBookItem& entry = Entry(month, day, BookAccount::GoodsAcquisition, amount);
    entry.StockTaking = true;
    entry.StockTakingType = type;
    return entry;
  };
  stockTaking(1, 1, StockTakingType::Beginning, 10000.00);
  for (int month = 1; month <= 12; ++month) {
    Entry(month, 5, BookAccount::Sales, 8000.00 + month * 101.37).FreeColumn = Zl(12.50);
    Entry(month, 8, BookAccount::GoodsAcquisition, 3000.00 + month * 17.11);
    Entry(month, 10, BookAccount::AcquisitionSideCosts, 120.40);
    Entry(month, 12, BookAccount::Wages, 4200.00);
    Entry(month, 20, BookAccount::OtherExpenses, 650.99).Remarks = QStringLiteral("media");
  }
  Entry(3, 14, BookAccount::OtherRevenues, 333.33).EventDescription = QStringLiteral("Odsetki\tod\x01lokaty");
  Entry(4, 5, BookAccount::ResearchAndDevelopment, 300.00).ResearchDescription = QStringLiteral("Prototyp");
  // A research cost without a description still gives the required text.
  Entry(9, 6, BookAccount::ResearchAndDevelopment, 450.00).ResearchDescription = QString();
  TBookItem& midYear = stockTaking(6, 30, StockTakingType::MidYear, 12000.00);
  midYear.FreeColumn = Zl(50.00);
  Entry(7, 1, BookAccount::GoodsAcquisition, 90000.00).Investment = true;
  Entry(8, 2, BookAccount::Sales, 777.00).Deleted = true;
  TBookItem& blank = Entry(10, 9, BookAccount::OtherExpenses, 45.00);
  blank.DocumentSeqNo = QString();
  blank.Customer->Name = QString();
  blank.Customer->Address = QStringLiteral("ul. Długa 1\r\n90-001 Łódź");
  stockTaking(12, 31, StockTakingType::End, 9000.00);
  for (int month = 1; month <= 12; ++month) {
    Month(month).Items->RenumberPositions();
  }
  Params.DateFrom = EncodeDate(2019, 1, 1);
  Params.DateTo = EncodeDate(2019, 12, 31);
  Params.Flat.clear();
  Params.Regon = QStringLiteral(" ");
  GenerateJpkPkpir(Params);

  // Every amount column summed over the rows is the book's own column: the
  // stock-takings are in PKPIRSpis and P_1, P_2, not among the rows.
  TColumns book{};
  Currency freeColumn;
  for (int month = 1; month <= 12; ++month) {
    const TColumnValues values = Month(month).GetColumnValues();
    for (std::size_t k = 0; k < book.size(); ++k) {
      book[k] += values[k];
    }
    for (const TBookItem* entry : ActiveItems<TBookItem>(*Month(month).Items)) {
      if (entry->CountsInTotals()) {
        freeColumn += entry->FreeColumn;
      }
    }
  }
  std::array<Currency, 10> rows{};
  const int count = Jpk().PKPIRWiersz->GetItemCount();
  for (int i = 0; i < count; ++i) {
    const auto& row = *static_cast<TJpkPkpir_PKPIRWiersz*>(Jpk().PKPIRWiersz->GetItem(i));
    const TXsdElement* columns[] = {row.K_7,  row.K_8,  row.K_9,  row.K_10, row.K_11,
                                    row.K_12, row.K_13, row.K_14, row.K_15, row.K_16B};
    for (std::size_t k = 0; k < rows.size(); ++k) {
      rows[k] += WrittenAmount(columns[k]);
    }
  }
  using K = std::size_t;
  const std::pair<const char*, std::pair<K, unsigned>> compared[] = {
      {"K_7", {0, ColumnKind::Sales}},          {"K_8", {1, ColumnKind::OtherRevenues}},
      {"K_9", {2, ColumnKind::TotalRevenues}},  {"K_10", {3, ColumnKind::GoodsPurchase}},
      {"K_11", {4, ColumnKind::PurchaseSideCosts}}, {"K_12", {5, ColumnKind::Wages}},
      {"K_13", {6, ColumnKind::OtherExpenses}}, {"K_14", {7, ColumnKind::TotalExpenses}},
      {"K_16B", {9, ColumnKind::ResearchCosts}},
  };
  for (const auto& [name, where] : compared) {
    EXPECT_EQ(rows[where.first], book[where.second - 1]) << name;
  }
  EXPECT_EQ(rows[8], freeColumn) << "K_15";
  EXPECT_EQ(count, 12 * 5 + 4);
  EXPECT_EQ(Written(Jpk().PKPIRCtrl->LiczbaWierszy), std::to_string(count));
  EXPECT_EQ(WrittenAmount(Jpk().PKPIRCtrl->SumaPrzychodow), rows[2]);
  EXPECT_EQ(Written(Jpk().PKPIRInfo->P_1), "10000.00");
  EXPECT_EQ(Written(Jpk().PKPIRInfo->P_2), "9000.00");
  ASSERT_EQ(Jpk().PKPIRSpis->GetChildCount(), 1);

  EXPECT_TRUE(Doc.CheckValues()) << Doc.Reports.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(Doc.Reports.isEmpty()) << Doc.Reports.join(QLatin1Char('|')).toStdString();
  TSavedFile saved(*Doc.GetRoot());
  const QByteArray bytes = saved.Bytes();
  ExpectJpkFileForm(bytes);
  EXPECT_FALSE(bytes.contains("NrLokalu"));
  EXPECT_FALSE(bytes.contains("REGON"));
  EXPECT_TRUE(bytes.contains("<KodKraju>PL</KodKraju>\r\n"));
  EXPECT_TRUE(bytes.contains("<K_6>Odsetki od lokaty</K_6>")) << bytes.data();
  EXPECT_TRUE(bytes.contains("<K_16A>BRAK</K_16A>")) << bytes.data();

  ZK_SKIP_WITHOUT_XMLLINT();
  const TXmllintResult result = RunXmllint(JpkPkpirSchema, saved.Path());
  EXPECT_TRUE(result.Valid()) << result.Output.toStdString();
}

// The four yearly figures are one income calculation for the year through
// the file's last day, by the book summary's rule: a stock-taking during the
// year is a PKPIRSpis row and, while no end-of-year one is dated by the
// file's last day, the closing stock P_2; one at the end of the year is P_2
// once the file reaches it; the rows of a file from the first of January add
// up to P_3 and P_4.
TEST_F(JpkPkpirBuilderTest, TheYearlyFiguresAddUpForTheYearThroughTheFilesLastDay) {
  Year = 2017;
  Book->Year = 2017;
  StockTaking(1, 1, StockTakingType::Beginning, 12000.00);
  struct TMonthEntry {
    int Month;
    std::uint32_t Account;
    double Amount;
  };
  const TMonthEntry firstHalf[] = {
      {1, BookAccount::Sales, 18000.00},         {1, BookAccount::GoodsAcquisition, 10000.00},
      {1, BookAccount::AcquisitionSideCosts, 150.00}, {1, BookAccount::OtherExpenses, 1234.56},
      {2, BookAccount::Sales, 21500.50},         {2, BookAccount::GoodsAcquisition, 8000.00},
      {2, BookAccount::Wages, 3000.00},          {3, BookAccount::Sales, 19000.00},
      {3, BookAccount::OtherRevenues, 99.99},    {3, BookAccount::GoodsAcquisition, 12345.67},
      {4, BookAccount::Sales, 20000.00},         {4, BookAccount::OtherExpenses, 800.00},
      {5, BookAccount::Sales, 22000.00},         {5, BookAccount::GoodsAcquisition, 9500.00},
      {5, BookAccount::AcquisitionSideCosts, 200.00}, {6, BookAccount::Sales, 25000.00},
      {6, BookAccount::GoodsAcquisition, 14000.00}, {6, BookAccount::Wages, 3000.00},
      {6, BookAccount::OtherExpenses, 765.44},
  };
  int day = 2;
  for (const TMonthEntry& entry : firstHalf) {
    Entry(entry.Month, day++, entry.Account, entry.Amount);
  }
  StockTaking(6, 30, StockTakingType::MidYear, 15000.00);

  struct TCase {
    const char* Name;
    int LastMonth;
    int LastDay;
    bool YearEnd;  // December's entries and the year-end stock-taking are in the book
    const char* P1;
    const char* P2;
    const char* P3;
    const char* P4;
  };
  // By hand: January-May revenue 100 600,49, costs 45 230,23; June adds
  // 25 000,00 and 17 765,44; December 10 000,00 and 2 000,00.
  const TCase cases[] = {
      {"January-May", 5, 31, false, "12000.00", "0.00", "57230.23", "43370.26"},
      {"half-year", 6, 30, false, "12000.00", "15000.00", "59995.67", "65604.82"},
      {"half-year of a book closed at the year's end", 6, 30, true, "12000.00", "15000.00", "59995.67",
       "65604.82"},
      {"whole year", 12, 31, true, "12000.00", "16000.00", "60995.67", "74604.82"},
  };
  bool yearEnd = false;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.YearEnd && !yearEnd) {
      Entry(12, 5, BookAccount::Sales, 10000.00);
      Entry(12, 6, BookAccount::GoodsAcquisition, 2000.00);
      StockTaking(12, 31, StockTakingType::End, 16000.00);
      yearEnd = true;
    }
    TCollecting<TJpkPkpir> doc;
    Params.Document = &doc;
    Params.DateFrom = EncodeDate(2017, 1, 1);
    Params.DateTo = EncodeDate(2017, c.LastMonth, c.LastDay);
    GenerateJpkPkpir(Params);
    const TJpkPkpir_JPK& jpk = *doc.GetJPK();
    ExpectWritten({{jpk.PKPIRInfo->P_1, c.P1}, {jpk.PKPIRInfo->P_2, c.P2}, {jpk.PKPIRInfo->P_3, c.P3},
                   {jpk.PKPIRInfo->P_4, c.P4}});
    // The stock-taking of 30 June is listed once the file reaches that day.
    ASSERT_EQ(jpk.PKPIRSpis->GetChildCount(), c.LastMonth >= 6 ? 1 : 0);
    if (c.LastMonth >= 6) {
      const auto& midYear = *static_cast<const TJpkPkpir_PKPIRSpis*>(jpk.PKPIRSpis->GetChild(0));
      ExpectWritten({{midYear.P_5A, "2017-06-30"}, {midYear.P_5B, "15000.00"}});
    }

    // The file checks itself: P_3 = P_1 + K_10 + K_11 + K_14 - P_2 and
    // P_4 = SumaPrzychodow - P_3 over its own rows.
    Currency costs;
    for (int i = 0; i < jpk.PKPIRWiersz->GetItemCount(); ++i) {
      const auto& row = *static_cast<const TJpkPkpir_PKPIRWiersz*>(jpk.PKPIRWiersz->GetItem(i));
      costs += WrittenAmount(row.K_10) + WrittenAmount(row.K_11) + WrittenAmount(row.K_14);
    }
    const Currency p3 = WrittenAmount(jpk.PKPIRInfo->P_1) + costs - WrittenAmount(jpk.PKPIRInfo->P_2);
    EXPECT_EQ(WrittenAmount(jpk.PKPIRInfo->P_3), p3);
    EXPECT_EQ(WrittenAmount(jpk.PKPIRInfo->P_4), WrittenAmount(jpk.PKPIRCtrl->SumaPrzychodow) - p3);

    EXPECT_TRUE(doc.Reports.isEmpty()) << doc.Reports.join(QLatin1Char('|')).toStdString();
    if (!XmllintProgram().isEmpty()) {
      TSavedFile saved(*doc.GetRoot());
      const TXmllintResult result = RunXmllint(JpkPkpirSchema, saved.Path());
      EXPECT_TRUE(result.Valid()) << result.Output.toStdString();
    }
  }
  ZK_SKIP_WITHOUT_XMLLINT();
}

// Where each stock-taking of the year goes, by the file's period: the
// opening one is P_1 of every file, one during the year a PKPIRSpis row of
// the files that reach its day (never one of a file that ends before it) and
// their P_2 while no year-end one is dated by their last day, the year-end
// one P_2 of the files that reach the year's end. Each file is
// checked against the published schema; the one for a period without
// entries is refused for its missing ledger row, which its report says.
TEST_F(JpkPkpirBuilderTest, StockTakingsAreListedInTheFilesThatReachTheirDay) {
  Year = 2017;
  Book->Year = 2017;
  StockTaking(1, 1, StockTakingType::Beginning, 10000.00);
  Entry(3, 15, BookAccount::Sales, 20000.00);
  Entry(4, 20, BookAccount::GoodsAcquisition, 2000.00);
  Entry(6, 10, BookAccount::OtherExpenses, 300.00);
  StockTaking(6, 30, StockTakingType::MidYear, 12000.00).FreeColumn = Zl(40.00);
  StockTaking(12, 31, StockTakingType::End, 9000.00);

  struct TCase {
    const char* Name;
    int FirstMonth;
    int LastMonth;
    int LastDay;
    bool MidYearListed;  // the 30 June stock-taking is a PKPIRSpis row
    const char* P2;      // the closing stock by the file's last day, as the book summary takes it
    const char* P3;
    const char* P4;
    const char* Reports;
  };
  // By hand: P_3 = 10 000,00 opening + the costs up to the last day
  // (2 000,00 in April, 300,00 in June) - P_2; P_4 = 20 000,00 - P_3; by
  // 30 June P_2 is that day's 12 040,00 (12 000,00 and 40,00 in column 15).
  const TCase cases[] = {
      {"January-May", 1, 5, 31, false, "0.00", "12000.00", "8000.00", ""},
      {"half-year", 1, 6, 30, true, "12040.00", "260.00", "19740.00", ""},
      {"second half without entries", 7, 12, 31, true, "9000.00", "3300.00", "16700.00", "LiczbaWierszy=0"},
      {"whole year", 1, 12, 31, true, "9000.00", "3300.00", "16700.00", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNamedReports<TJpkPkpir> doc;
    GenerateFor(doc, c.FirstMonth, c.LastMonth, c.LastDay);
    const TJpkPkpir_JPK& jpk = *doc.GetJPK();
    EXPECT_EQ(doc.Joined(), c.Reports);
    ExpectWritten({{jpk.PKPIRInfo->P_1, "10000.00"}, {jpk.PKPIRInfo->P_2, c.P2}, {jpk.PKPIRInfo->P_3, c.P3},
                   {jpk.PKPIRInfo->P_4, c.P4}});
    ASSERT_EQ(jpk.PKPIRSpis->GetChildCount(), c.MidYearListed ? 1 : 0);
    if (c.MidYearListed) {
      const auto& row = *static_cast<const TJpkPkpir_PKPIRSpis*>(jpk.PKPIRSpis->GetChild(0));
      ExpectWritten({{row.P_5A, "2017-06-30"}, {row.P_5B, "12040.00"}});
    }

    if (XmllintProgram().isEmpty()) {
      continue;
    }
    TSavedFile saved(*doc.GetRoot());
    const TXmllintResult result = RunXmllint(JpkPkpirSchema, saved.Path());
    if (doc.Reports.isEmpty()) {
      EXPECT_TRUE(result.Valid()) << result.Output.toStdString();
    } else {
      EXPECT_FALSE(result.Valid());
      EXPECT_TRUE(result.Output.contains(QStringLiteral("PKPIRWiersz"))) << result.Output.toStdString();
    }
  }
  ZK_SKIP_WITHOUT_XMLLINT();
}

// A book started in April that continues an earlier record of the year
// carries in that record's column totals: P_3 and P_4 are the year's
// figures, so they count them as the months before the book's first one.
// Research costs (column 16) are no costs of the income.
TEST_F(JpkPkpirBuilderTest, TheYearlyFiguresCountTheTotalsCarriedInFromAnEarlierRecord) {
  StartBookAt(4, true);
  Book->CarriedSales = Zl(30000.00);
  Book->CarriedOtherRevenues = Zl(500.00);
  Book->CarriedGoodsPurchase = Zl(12000.00);
  Book->CarriedSideCosts = Zl(400.00);
  Book->CarriedWages = Zl(6000.00);
  Book->CarriedOtherExpenses = Zl(1500.00);
  Book->CarriedResearchCosts = Zl(800.00);
  Entry(4, 10, BookAccount::Sales, 10000.00);
  Entry(5, 6, BookAccount::GoodsAcquisition, 3000.00);
  Entry(5, 28, BookAccount::Wages, 2000.00);
  Entry(12, 15, BookAccount::Sales, 4000.00);

  struct TCase {
    const char* Name;
    int FirstMonth;
    int LastMonth;
    int LastDay;
    const char* Revenue;  // SumaPrzychodow: the file's own rows only
    const char* P3;
    const char* P4;
  };
  // By hand: carried revenue 30 500,00 and costs 19 900,00 (12 000,00 +
  // 400,00 + 6 000,00 + 1 500,00); April adds revenue 10 000,00, May costs
  // 5 000,00, December revenue 4 000,00.
  const TCase cases[] = {
      {"April", 4, 4, 30, "10000.00", "19900.00", "20600.00"},
      {"April-May", 4, 5, 31, "10000.00", "24900.00", "15600.00"},
      {"whole year", 1, 12, 31, "14000.00", "24900.00", "19600.00"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCollecting<TJpkPkpir> doc;
    GenerateFor(doc, c.FirstMonth, c.LastMonth, c.LastDay);
    const TJpkPkpir_JPK& jpk = *doc.GetJPK();
    ExpectWritten({{jpk.PKPIRCtrl->SumaPrzychodow, c.Revenue},
                   {jpk.PKPIRInfo->P_1, "0.00"},
                   {jpk.PKPIRInfo->P_2, "0.00"},
                   {jpk.PKPIRInfo->P_3, c.P3},
                   {jpk.PKPIRInfo->P_4, c.P4}});
    EXPECT_TRUE(doc.Reports.isEmpty()) << doc.Reports.join(QLatin1Char('|')).toStdString();
  }
}

}  // namespace
