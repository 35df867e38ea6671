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
#include "ledger/LedgerCodes.h"
#include "ledger/StockTaking.h"
#include "tests/declarations/JpkBuilderTestSupport.h"
#include "tests/ledger/LedgerBookFixture.h"
#include "tests/xsd/JpkTestSupport.h"
#include "xsd/JpkPkpir2.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace Zkdataspace;
using namespace LedgerTest;
using namespace JpkPkpir_v2_0;
using JpkBuilderTest::ExpectWritten;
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
    Params.County = QStringLiteral("Łódź");
    Params.Commune = QStringLiteral("Łódź");
    Params.Street = QStringLiteral("Piotrkowska");
    Params.House = QStringLiteral("12");
    Params.Flat = QStringLiteral("3");
    Params.City = QStringLiteral("Łódź");
    Params.Zip = QStringLiteral("90-001");
    Params.Post = QStringLiteral("Łódź");
    Params.Document = &Doc;
  }

  TBookItem& Entry(int month, int day, std::uint32_t account, double amount) {
    TBookItem& entry = AddEntry(Month(month), account, Zl(amount));
    entry.EventDate = EncodeDate(2019, month, day);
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
      {Address().Powiat, "Łódź"},
      {Address().Gmina, "Łódź"},
      {Address().Ulica, "Piotrkowska"},
      {Address().NrDomu, "12"},
      {Address().NrLokalu, "3"},
      {Address().Miejscowosc, "Łódź"},
      {Address().KodPocztowy, "90-001"},
      {Address().Poczta, "Łódź"},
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

TEST_F(JpkPkpirBuilderTest, PeriodOutsideTheBooksYearKeepsTheRecordsDatesAndAddsNoRows) {
  Entry(12, 15, BookAccount::Sales, 100.00);
  Params.DateFrom = EncodeDate(2019, 12, 1);
  Params.DateTo = EncodeDate(2020, 1, 31);
  GenerateJpkPkpir(Params);

  EXPECT_EQ(Written(Jpk().Naglowek->DataOd), "2019-12-01");
  EXPECT_EQ(Written(Jpk().Naglowek->DataDo), "2020-01-31");
  EXPECT_EQ(Jpk().PKPIRWiersz->GetChildCount(), 0);
  EXPECT_EQ(Written(Jpk().PKPIRCtrl->LiczbaWierszy), "unset");
  EXPECT_EQ(Written(Jpk().PKPIRInfo->P_1), "unset");
}

TEST_F(JpkPkpirBuilderTest, FilledDocumentHasTheBooksRowsAndPassesThePublishedSchema) {
  TBookItem& opening = Entry(1, 1, BookAccount::GoodsAcquisition, 1000.00);
  opening.StockTaking = true;
  opening.StockTakingType = StockTakingType::Beginning;
  TBookItem& sale = Entry(2, 3, BookAccount::Sales, 2500.00);
  sale.Customer->Address = QStringLiteral("ul. Długa 1\r\n90-001 Łódź");
  TBookItem& blank = Entry(3, 9, BookAccount::OtherExpenses, 45.50);
  blank.DocumentSeqNo = QString();
  blank.Customer->Name = QString();
  Entry(4, 1, BookAccount::Sales, 700.00);  // after the period
  Params.Flat.clear();
  Params.Regon = QStringLiteral(" ");
  GenerateJpkPkpir(Params);

  ASSERT_EQ(Jpk().PKPIRWiersz->GetItemCount(), 3);
  auto row = [this](int i) { return static_cast<TJpkPkpir_PKPIRWiersz*>(Jpk().PKPIRWiersz->GetItem(i)); };
  EXPECT_EQ(Written(row(1)->K_7), "2500.00");
  EXPECT_EQ(Written(row(2)->K_3), "BRAK");
  EXPECT_EQ(Written(row(2)->K_4), "BRAK");
  EXPECT_EQ(Written(Jpk().PKPIRCtrl->LiczbaWierszy), "3");
  EXPECT_EQ(Written(Jpk().PKPIRCtrl->SumaPrzychodow), "2500.00");
  EXPECT_EQ(Written(Jpk().PKPIRInfo->P_1), "1000.00");

  EXPECT_TRUE(Doc.CheckValues()) << Doc.Reports.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(Doc.Reports.isEmpty()) << Doc.Reports.join(QLatin1Char('|')).toStdString();
  TSavedFile saved(*Doc.GetRoot());
  const QByteArray bytes = saved.Bytes();
  ExpectJpkFileForm(bytes);
  EXPECT_FALSE(bytes.contains("NrLokalu"));
  EXPECT_FALSE(bytes.contains("REGON"));
  EXPECT_TRUE(bytes.contains("<KodKraju>PL</KodKraju>\r\n"));

  ZK_SKIP_WITHOUT_XMLLINT();
  const TXmllintResult result = RunXmllint(JpkPkpirSchema, saved.Path());
  EXPECT_TRUE(result.Valid()) << result.Output.toStdString();
}

}  // namespace
