// A JPK_VAT(3) document made from the books: the header and the taxpayer,
// which entries count for the period, the boxes each qualification fills,
// the texts of the rows, the control blocks, and a document that the
// published schema accepts.
#include "declarations/JpkVatParams.h"
#include "declarations/Zkjpk.h"
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "tests/declarations/JpkBuilderTestSupport.h"
#include "tests/ledger/LedgerBookFixture.h"
#include "tests/xsd/JpkTestSupport.h"
#include "xsd/JpkVat3.h"
#include "xsd/XsdValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace Zkdataspace;
using namespace LedgerTest;
using namespace JpkVat_v3_0;
using JpkBuilderTest::ExpectWritten;
using JpkBuilderTest::NipCases;
using JpkBuilderTest::TNamedReports;
using JpkBuilderTest::TNipCase;
using JpkBuilderTest::TPeriodCase;
using JpkBuilderTest::Written;

// One VAT line as a case types it. Tax is stated apart from Net and never computed, so a line can
// carry tax with no net, as the Q::Other cases do. Negative rates are codes, not percentages: in
// the table below -1 lands in K_10, -2 in K_11 for Q::Abroad, while -2 and -3 fill no box for
// Q::Domestic.
struct TLine {
  double Net;
  double Rate;
  double Tax;
};

// Appends and never clears, so an entry made with an empty list can be filled later from a vector,
// which Entry cannot take.
void AddLines(TVatRecord& record, const std::vector<TLine>& lines) {
  for (const TLine& line : lines) {
    TVatItem* item = record.Items->AddNewItem();
    item->Net = Zl(line.Net);
    item->Rate.SetValue(line.Rate);
    item->Vat = Zl(line.Tax);
  }
}

// Books of 2019 with a taxpayer; entries are added with their VAT record and
// generated into a document of March 2019.
class TVatLedger {
public:
  // The pinned time is what DataWytworzeniaJPK is compared with, 2019-04-10T08:15:00. It lies
  // after the March period, as a filing would.
  TVatLedger() : Clock(EncodeDateTime(2019, 4, 10, 8, 15, 0, 0)) {
    UseLedgerFactory();
    Books = std::make_unique<TBooksList>();
    Company = std::make_unique<TCompany>();
    Company->VatId = QStringLiteral("5260250274");
    Company->FullName = QStringLiteral("Jan Kowalski Usługi");
    Company->Email = QStringLiteral("biuro@kowalski.pl");
    // Params holds plain pointers to objects the fixture owns. A test may change the company, the
    // books or the dates up to the call of Generate, and the change is seen. Document is still
    // unset here; Generate fills it in.
    Params.Books = Books.get();
    Params.DateFrom = EncodeDate(2019, 3, 1);
    Params.DateTo = EncodeDate(2019, 3, 31);
    Params.Company = Company.get();
    Params.SystemName = QStringLiteral("Księga 6.3");
    // Every ledger starts with one book, the one FirstBook returns.
    AddBook();
  }

  // The list keeps the book and the caller gets a reference for changing it. Entries of an added
  // book count without further setting, as "third book" shows below.
  TBook& AddBook() {
    TBook* book = Books->AddNewItem();
    book->Year = 2019;
    return *book;
  }

  // Item 0 is the book made by the constructor; it stays first because tests only append books.
  TBook& FirstBook() { return *Books->GetItem(0); }

  // An entry of `month` of `book` settled on the day of March given, issued
  // and received that day, for "Kontrahent" at one address.
  TBookItem& Entry(std::uint32_t qualification, std::initializer_list<TLine> lines, const QString& document,
                   int settledDay = 15, int month = 3, TBook* book = nullptr) {
    // The month chooses where the entry is booked, while its dates stay in March 2019 whatever the
    // month. An entry with month 4 and day 20 is thus booked in April and settled on 20 March.
    TBookMonth* bookMonth = (book != nullptr ? *book : FirstBook()).Months->FindMonth(month);
    TBookItem& entry = AddEntry(*bookMonth, BookAccount::Sales, Currency());
    entry.DocumentSeqNo = document;
    entry.Customer->Name = QStringLiteral("Kontrahent");
    entry.Customer->Address = QStringLiteral("Łódź");
    entry.Customer->VatId = QStringLiteral("9512293374");
    TVatRecord& record = *entry.VatRecord;
    record.Qualification = qualification;
    // This is the date that decides whether the entry falls in the period. All four dates start
    // out equal, so a test moves only the one it is about, and a row made without changes has no
    // sale date of its own.
    record.VatDate = EncodeDate(2019, 3, settledDay);
    record.InvoiceDate = EncodeDate(2019, 3, settledDay);
    record.ReceptionDate = EncodeDate(2019, 3, settledDay);
    record.SaleDate = EncodeDate(2019, 3, settledDay);
    AddLines(record, lines);
    // Returned by reference so that a test can alter the customer, the dates or the marks before
    // generating.
    return entry;
  }

  // Sets the target anew on each call, so one ledger can fill several documents in turn. The
  // result of GenerateJpkVat is dropped; a test that needs the unplaced lines calls that function
  // itself.
  void Generate(TJpkVat& doc) {
    Params.Document = &doc;
    GenerateJpkVat(Params);
  }

  // Declared first, so the clock is pinned before the books and the company are made and released
  // only after they are gone.
  TPinnedClock Clock;
  std::unique_ptr<TBooksList> Books;
  std::unique_ptr<TCompany> Company;
  TJpkVatParams Params;
};

// The cast and the index are unchecked, so a test asserts the number of rows before it asks for
// one.
TJpkVat_SprzedazWiersz& SalesRow(TJpkVat_JPK& jpk, int index) {
  return *static_cast<TJpkVat_SprzedazWiersz*>(jpk.SprzedazWiersz->GetChild(index));
}

TJpkVat_ZakupWiersz& PurchaseRow(TJpkVat_JPK& jpk, int index) {
  return *static_cast<TJpkVat_ZakupWiersz*>(jpk.ZakupWiersz->GetChild(index));
}

// The amount box K_n of a row: the boxes follow the seven leading elements.
const TXsdElement* Box(const TXsdElement& row, int n, int first) {
  // The caller passes the number of the row's first box: 10 for sales, 43 for purchases. K_20 of a
  // sales row is child 7 + 20 - 10 = 17, and K_46 of a purchase row is child 7 + 46 - 43 = 10.
  return static_cast<const TXsdElement*>(row.GetChild(7 + n - first));
}

// Joins the collected reports into one text, shown when an expectation fails.
std::string Reports(const TCollecting<TJpkVat>& doc) { return doc.Reports.join(QLatin1Char('|')).toStdString(); }

// ---- Header and taxpayer --------------------------------------------------------

TEST(JpkVatBuilderTest, HeaderComesFromTheRecordAndTheClock) {
  TVatLedger ledger;
  // The start has a time of day, yet DataOd is expected as a bare date.
  ledger.Params.DateFrom = EncodeDateTime(2019, 3, 1, 9, 0, 0, 0);
  ledger.Params.DateTo = EncodeDate(2019, 3, 31);
  TCollecting<TJpkVat> doc;
  ledger.Generate(doc);

  TJpkVat_Naglowek& header = *doc.GetJPK()->Naglowek;
  ExpectWritten({
      {header.KodFormularza, "JPK_VAT"},
      {header.WariantFormularza, "3"},
      {header.CelZlozenia, "0"},
      {header.DataWytworzeniaJPK, "2019-04-10T08:15:00"},
      {header.DataOd, "2019-03-01"},
      {header.DataDo, "2019-03-31"},
      {header.NazwaSystemu, "Księga 6.3"},
      {doc.GetJPK()->Podmiot1->NIP, "5260250274"},
  });

  // The number of a correction is its purpose; a first filing ignores it.
  TCollecting<TJpkVat> correction;
  ledger.Params.IsCorrection = true;
  // The number stays 2 when IsCorrection is switched off again below, so the "0" expected there
  // proves that the flag decides and not the number.
  ledger.Params.CorrectionNo = 2;
  ledger.Generate(correction);
  EXPECT_EQ(Written(correction.GetJPK()->Naglowek->CelZlozenia), "2");
  TCollecting<TJpkVat> first;
  ledger.Params.IsCorrection = false;
  ledger.Generate(first);
  EXPECT_EQ(Written(first.GetJPK()->Naglowek->CelZlozenia), "0");
  EXPECT_TRUE(doc.Reports.isEmpty()) << Reports(doc);
}

// A taxpayer as typed and the two texts expected. For a partnership the name is the trimmed firm
// name alone; otherwise the first and last name follow the firm name, unless it already holds
// both.
struct TVatTaxpayerCase {
  const char* Name;
  bool Partnership;
  const char* FullName;
  const char* FirstName;
  const char* LastName;
  const char* Email;
  const char* ExpectedName;
  const char* ExpectedEmail;  // "-": left out
};

TEST(JpkVatBuilderTest, TaxpayersNameAndEmail) {
  // The search for the person's names goes by whole words, in any order and case. Both names must
  // be found: a last name alone, or a first name that is only the start of a longer word, still
  // gets the full name appended. An e-mail of blanks counts as none.
  const TVatTaxpayerCase cases[] = {
      {"FirmTrimmed", true, "  Alfa Sp. z o.o. ", "Jan", "Nowak", " biuro@alfa.pl ", "Alfa Sp. z o.o.",
       "biuro@alfa.pl"},
      {"PersonWithFirmName", false, "Usługi Ślusarskie", "Jan", "Kowalski", "", "Usługi Ślusarskie Jan Kowalski", "-"},
      {"PersonWithoutFirmName", false, "", "Jan", "Kowalski", "   ", "Jan Kowalski", "-"},
      {"PersonWithFirmNameOnly", false, "Usługi", "", "", "jan@firma.pl", "Usługi", "jan@firma.pl"},
      // A firm name that already holds the person's first and last name is
      // sent alone: the name never stands in it twice.
      {"FirmNameHoldsThePersonsName", false, "Usługi Remontowe Jan Kowalski", "Jan", "Kowalski", "",
       "Usługi Remontowe Jan Kowalski", "-"},
      {"FirmNameHoldsTheNameInAnyOrderAndCase", false, "KOWALSKI JAN - Usługi", "Jan", "Kowalski", "",
       "KOWALSKI JAN - Usługi", "-"},
      {"FirmNameHoldsADoubleLastName", false, "Anna Nowak-Kowalska Biuro", "Anna", "Nowak-Kowalska", "",
       "Anna Nowak-Kowalska Biuro", "-"},
      {"FirmNameHoldsTheLastNameOnly", false, "Kowalski i Syn", "Jan", "Kowalski", "",
       "Kowalski i Syn Jan Kowalski", "-"},
      {"FirstNameOnlyInsideAWord", false, "Janex Kowalski", "Jan", "Kowalski", "", "Janex Kowalski Jan Kowalski",
       "-"},
  };
  for (const TVatTaxpayerCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh ledger for each case, so nothing typed for one case reaches the next.
    TVatLedger ledger;
    TCompany& company = *ledger.Company;
    // The first case fills in a first and last name as well, which shows that this flag keeps them
    // out of the name.
    company.Partnership = c.Partnership;
    // The table holds narrow literals with Polish letters, so they are decoded as UTF-8.
    company.FullName = QString::fromUtf8(c.FullName);
    company.FirstName = QString::fromUtf8(c.FirstName);
    company.LastName = QString::fromUtf8(c.LastName);
    company.Email = QString::fromUtf8(c.Email);
    TCollecting<TJpkVat> doc;
    ledger.Generate(doc);
    EXPECT_EQ(Written(doc.GetJPK()->Podmiot1->PelnaNazwa), c.ExpectedName);
    EXPECT_EQ(Written(doc.GetJPK()->Podmiot1->Email), c.ExpectedEmail);
    EXPECT_TRUE(doc.Reports.isEmpty()) << Reports(doc);
  }
}

TEST(JpkVatBuilderTest, TaxpayersNipIsNormalisedAndAWrongOneReported) {
  // The typed numbers come from the shared table NipCases. A null Written marks a number that must
  // be refused.
  for (const TNipCase& c : NipCases) {
    SCOPED_TRACE(c.Name);
    TVatLedger ledger;
    ledger.Company->VatId = QString::fromUtf8(c.Typed);
    // This collector keeps each report as the element's name, an equals sign and the value, so the
    // test can tell which element complained.
    TNamedReports<TJpkVat> doc;
    ledger.Generate(doc);
    if (c.Written != nullptr) {
      EXPECT_EQ(Written(doc.GetJPK()->Podmiot1->NIP), c.Written);
      EXPECT_TRUE(doc.Reports.isEmpty()) << doc.Joined();
    } else {
      // A refused number leaves the element without a value, read back as "unset", which differs
      // from the "-" of an element left out.
      EXPECT_EQ(Written(doc.GetJPK()->Podmiot1->NIP), "unset");
      // The report quotes the number as the user typed it, not its normalised form, and it is the
      // only report.
      EXPECT_EQ(doc.Reports, QStringList{QStringLiteral("NIP=") + QString::fromUtf8(c.Typed)});
    }
  }
}

TEST(JpkVatBuilderTest, APeriodThatIsNotOneCalendarMonthIsReported) {
  // Each end is judged on its own, and an empty text means the period is accepted. The quarter
  // begins on a first day, so only its end is reported. The reversed period fails twice, as 31
  // March is no first day and 1 March is not the last day of its month. The leap year needs 29
  // February as its end, and times of day do not matter.
  const TPeriodCase cases[] = {
      {"February", EncodeDate(2019, 2, 1), EncodeDate(2019, 2, 28), ""},
      {"LeapFebruaryWithTimes", EncodeDateTime(2020, 2, 1, 8, 0, 0, 0), EncodeDateTime(2020, 2, 29, 23, 0, 0, 0),
       ""},
      {"Quarter", EncodeDate(2019, 1, 1), EncodeDate(2019, 3, 31), "DataDo=2019-03-31"},
      {"Reversed", EncodeDate(2019, 3, 31), EncodeDate(2019, 3, 1), "DataOd=2019-03-31|DataDo=2019-03-01"},
      {"StartsMidMonth", EncodeDate(2019, 3, 2), EncodeDate(2019, 3, 31), "DataOd=2019-03-02"},
      {"EndsBeforeTheMonthEnds", EncodeDate(2019, 3, 1), EncodeDate(2019, 3, 30), "DataDo=2019-03-30"},
  };
  for (const TPeriodCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TVatLedger ledger;
    ledger.Params.DateFrom = c.From;
    ledger.Params.DateTo = c.To;
    TNamedReports<TJpkVat> doc;
    ledger.Generate(doc);
    EXPECT_EQ(doc.Joined(), c.Reports);
  }

  // Without a handler that lets it go on, nothing is filled.
  TVatLedger ledger;
  // A valid entry that would give a sales row if the builder went on, so the row count of 0 below
  // means something.
  ledger.Entry(VatQualification::Domestic, {{100, 23, 23}}, QStringLiteral("FV 1"));
  // The start is still 1 March from the fixture, so the period now spans four months.
  ledger.Params.DateTo = EncodeDate(2019, 6, 30);
  TJpkVat bare;
  bare.Initialize();
  ledger.Params.Document = &bare;
  // This document has no handler for refused values, so the first one leaves the builder as an
  // exception.
  EXPECT_THROW(GenerateJpkVat(ledger.Params), EXsdInvalidValueFormat);
  // Even the first header field is untouched, so the period is checked before anything is written.
  EXPECT_FALSE(bare.GetJPK()->Naglowek->KodFormularza->GetValue()->IsAssigned());
  EXPECT_EQ(bare.GetJPK()->SprzedazWiersz->GetChildCount(), 0);
}

// ---- Boxes of each qualification ----------------------------------------------------

using TBoxes = std::map<int, const char*>;

// One entry and all it should produce. Marks is a set of bits stored in SpecialQualifications.
// OutputTax is null where no sales row is expected and InputTax where no purchase row is, because
// the control block is then left out; each is read only when its row exists.
struct TQualificationCase {
  const char* Name;
  std::uint32_t Qualification;
  std::uint32_t Marks;
  std::vector<TLine> Lines;
  bool SalesRow;
  TBoxes Sales;  // K_10 to K_39 not listed are 0.00
  bool PurchaseRow;
  TBoxes Purchases;  // K_43 to K_50 not listed are 0.00
  const char* OutputTax;
  const char* InputTax;
};

TEST(JpkVatBuilderTest, EachQualificationFillsItsBoxesAndControlSums) {
  namespace Q = VatQualification;
  // Several lines of one rate add up: 100 and 200 at 23 give K_19 300.00 and K_20 69.00, and with
  // 4.00 from the rate of 8 the output tax is 73.00. Acquisitions and imports taxed by the buyer
  // fill both a sales and a purchase row with the same tax. In the Q::Other cases with two marks
  // and a row, the lower bit picks the box, so 0x20 with 0x80 fills K_36 and not K_38. K_38 and
  // K_39 are written positive but lower the output tax.
  const TQualificationCase cases[] = {
      {"DomesticTwoAt23OneAt8", Q::Domestic, 0, {{100, 23, 23}, {200, 23, 46}, {50, 8, 4}},
       true, {{17, "50.00"}, {18, "4.00"}, {19, "300.00"}, {20, "69.00"}}, false, {}, "73.00", nullptr},
      {"DomesticOld22And7", Q::Domestic, 0, {{100, 22, 22}, {100, 7, 7}},
       true, {{17, "100.00"}, {18, "7.00"}, {19, "100.00"}, {20, "22.00"}}, false, {}, "29.00", nullptr},
      {"DomesticAt5", Q::Domestic, 0, {{100, 5, 5}}, true, {{15, "100.00"}, {16, "5.00"}}, false, {}, "5.00",
       nullptr},
      {"DomesticExemptAndZeroUnderArt129", Q::Domestic, 1, {{10, -1, 0}, {20, 0, 0}},
       true, {{10, "10.00"}, {13, "20.00"}, {14, "20.00"}}, false, {}, "0.00", nullptr},
      {"DomesticZeroWithoutMark", Q::Domestic, 0, {{20, 0, 0}}, true, {{13, "20.00"}}, false, {}, "0.00", nullptr},
      {"DomesticNotSubjectGivesAZeroRow", Q::Domestic, 0, {{100, -2, 0}, {5, -3, 0}},
       true, {}, false, {}, "0.00", nullptr},
      {"AbroadServicesArt100", Q::Abroad, 2, {{100, -2, 0}}, true, {{11, "100.00"}, {12, "100.00"}}, false, {},
       "0.00", nullptr},
      {"AbroadOther", Q::Abroad, 0, {{100, -2, 0}}, true, {{11, "100.00"}}, false, {}, "0.00", nullptr},
      {"IntraCommunitySupply", Q::IntraCommunitySupply, 0, {{300, 0, 0}}, true, {{21, "300.00"}}, false, {}, "0.00",
       nullptr},
      {"Export", Q::Export, 0, {{400, 0, 0}}, true, {{22, "400.00"}}, false, {}, "0.00", nullptr},
      {"IntraCommunityAcquisition", Q::IntraCommunityAcquisition, 0, {{1000, 23, 230}},
       true, {{23, "1000.00"}, {24, "230.00"}}, true, {{45, "1000.00"}, {46, "230.00"}}, "230.00", "230.00"},
      {"ImportOfGoods", Q::ImportOfGoods, 0, {{500, 23, 115}},
       true, {{25, "500.00"}, {26, "115.00"}}, true, {{45, "500.00"}, {46, "115.00"}}, "115.00", "115.00"},
      {"ImportOfServices", Q::ImportOfServices, 0, {{200, 23, 46}},
       true, {{27, "200.00"}, {28, "46.00"}}, true, {{45, "200.00"}, {46, "46.00"}}, "46.00", "46.00"},
      {"ImportOfServicesArt28b", Q::ImportOfServices, 4, {{200, 23, 46}},
       true, {{29, "200.00"}, {30, "46.00"}}, true, {{45, "200.00"}, {46, "46.00"}}, "46.00", "46.00"},
      {"SaleTaxedAtBuyer", Q::SaleTaxedAtBuyer, 0, {{700, 23, 161}}, true, {{31, "700.00"}}, false, {}, "0.00",
       nullptr},
      {"FixedAssets", Q::FixedAssetsAcquisition, 0, {{10000, 23, 2300}}, false, {}, true,
       {{43, "10000.00"}, {44, "2300.00"}}, nullptr, "2300.00"},
      {"TaxedAtBuyerArt17Point5", Q::AcquisitionTaxedAtBuyer, 8, {{100, 23, 23}},
       true, {{32, "100.00"}, {33, "23.00"}}, true, {{45, "100.00"}, {46, "23.00"}}, "23.00", "23.00"},
      {"TaxedAtBuyerOther", Q::AcquisitionTaxedAtBuyer, 16 | 32, {{100, 23, 23}},
       true, {{34, "100.00"}, {35, "23.00"}}, true, {{45, "100.00"}, {46, "23.00"}}, "23.00", "23.00"},
      {"OtherAcquisitions", Q::OtherAcquisitions, 0, {{80, 23, 18.4}, {20, 8, 1.6}}, false, {}, true,
       {{45, "100.00"}, {46, "20.00"}}, nullptr, "20.00"},
      {"OtherStockTakingBeforeTransport", Q::Other, 0x20 | 0x80, {{0, 23, 50}}, true, {{36, "50.00"}}, false, {},
       "50.00", nullptr},
      {"OtherCashRegisterRelief", Q::Other, 0x40, {{0, 23, 30}}, true, {{37, "30.00"}}, false, {}, "30.00",
       nullptr},
      {"OtherTransportLowersOutputTax", Q::Other, 0x80, {{0, 23, 40}}, true, {{38, "40.00"}}, false, {}, "-40.00",
       nullptr},
      {"OtherMotorFuels", Q::Other, 0x100 | 0x200, {{0, 23, 10}}, true, {{39, "10.00"}}, false, {}, "-10.00",
       nullptr},
      {"OtherFixedAssetsCorrection", Q::Other, 0x200 | 0x400, {{0, 23, -12}}, false, {}, true, {{47, "-12.00"}},
       nullptr, "-12.00"},
      {"OtherAcquisitionsCorrection", Q::Other, 0x400, {{0, 23, 7}}, false, {}, true, {{48, "7.00"}}, nullptr,
       "7.00"},
      {"OtherArt89bSec1", Q::Other, 0x800 | 0x1000, {{0, 23, -9}}, false, {}, true, {{49, "-9.00"}}, nullptr,
       "-9.00"},
      {"OtherArt89bSec4", Q::Other, 0x1000, {{0, 23, 9}}, false, {}, true, {{50, "9.00"}}, nullptr, "9.00"},
      {"OtherWithoutMark", Q::Other, 0x1 | 0x10, {{0, 23, 9}}, false, {}, false, {}, nullptr, nullptr},
      {"UnknownCode", 3, 0, {{100, 23, 23}}, false, {}, false, {}, nullptr, nullptr},
      {"NoLines", Q::Domestic, 0, {}, false, {}, false, {}, nullptr, nullptr},
  };
  for (const TQualificationCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TVatLedger ledger;
    // Made without lines, because Entry takes an initializer list and the case holds a vector.
    // AddLines fills them in before the document is generated.
    TBookItem& entry = ledger.Entry(c.Qualification, {}, QStringLiteral("D 1"));
    entry.VatRecord->SpecialQualifications = c.Marks;
    AddLines(*entry.VatRecord, c.Lines);
    TCollecting<TJpkVat> doc;
    ledger.Generate(doc);
    TJpkVat_JPK& jpk = *doc.GetJPK();

    // Must be an assertion, since SalesRow below would otherwise reach for a row that is not
    // there. A failure here ends the whole test, not just this case.
    ASSERT_EQ(jpk.SprzedazWiersz->GetChildCount(), c.SalesRow ? 1 : 0);
    if (c.SalesRow) {
      // All thirty boxes are read, not only the listed ones, so an amount that also lands in a
      // wrong box is caught.
      for (int n = 10; n <= 39; ++n) {
        const auto found = c.Sales.find(n);
        EXPECT_EQ(Written(Box(SalesRow(jpk, 0), n, 10)), found != c.Sales.end() ? found->second : "0.00")
            << "K_" << n;
      }
      EXPECT_EQ(Written(jpk.SprzedazCtrl->LiczbaWierszySprzedazy), "1");
      EXPECT_EQ(Written(jpk.SprzedazCtrl->PodatekNalezny), c.OutputTax);
    } else {
      // With no sales row the control block is left out altogether rather than written with zeros.
      EXPECT_TRUE(jpk.SprzedazCtrl->FOmitted);
    }
    ASSERT_EQ(jpk.ZakupWiersz->GetChildCount(), c.PurchaseRow ? 1 : 0);
    if (c.PurchaseRow) {
      for (int n = 43; n <= 50; ++n) {
        const auto found = c.Purchases.find(n);
        // The purchase row has its own first box, 43, which Box needs to find the right child.
        EXPECT_EQ(Written(Box(PurchaseRow(jpk, 0), n, 43)), found != c.Purchases.end() ? found->second : "0.00")
            << "K_" << n;
      }
      EXPECT_EQ(Written(jpk.ZakupCtrl->LiczbaWierszyZakupow), "1");
      EXPECT_EQ(Written(jpk.ZakupCtrl->PodatekNaliczony), c.InputTax);
    } else {
      EXPECT_TRUE(jpk.ZakupCtrl->FOmitted);
    }
    // Holds for the cases without rows too: an unknown code, marks of no use to Q::Other and an
    // entry without lines are passed over without a report.
    EXPECT_TRUE(doc.Reports.isEmpty()) << Reports(doc);
  }
}

// A line in no box keeps the row's other amounts and is no value the
// schema refuses: the driver learns of it from the result, once for each
// such line, in the order of the rows, the document as stored.
TEST(JpkVatBuilderTest, LinesInNoBoxAreReturnedInRowOrderAndNotReported) {
  TVatLedger ledger;
  // Rates 12 and 4.5 have no box, while the line at 23 beside them does. The entry after this one
  // has nothing unplaced and must not appear in the result.
  ledger.Entry(VatQualification::Domestic, {{100, 23, 23}, {10, 12, 1.2}, {20, 4.5, 0.9}}, QStringLiteral("FV 7/2019"));
  ledger.Entry(VatQualification::Domestic, {{50, 23, 11.5}}, QStringLiteral("FV 8/2019"));
  // A document number of blanks is written as BRAK in the row but handed back as the two blanks
  // stored. The later day lets the test tell this line's date from the others.
  ledger.Entry(VatQualification::Domestic, {{30, -2, 0}}, QStringLiteral("  "), 20);
  TCollecting<TJpkVat> doc;
  ledger.Params.Document = &doc;
  // Called directly because Generate drops the result that this test is about.
  const TJpkVatResult result = GenerateJpkVat(ledger.Params);
  EXPECT_TRUE(doc.Reports.isEmpty()) << Reports(doc);
  TJpkVat_JPK& jpk = *doc.GetJPK();
  ASSERT_EQ(jpk.SprzedazWiersz->GetChildCount(), 3);
  // Only the line at 23 is counted here. The net amounts 10 and 20 of the unplaced lines must not
  // slip into this box.
  EXPECT_EQ(Written(Box(SalesRow(jpk, 0), 19, 10)), "100.00");
  EXPECT_EQ(Written(Box(SalesRow(jpk, 0), 20, 10)), "23.00");
  EXPECT_EQ(Written(SalesRow(jpk, 2).DowodSprzedazy), "BRAK");
  // Turned into tuples so that one comparison covers the values, the order and the number of
  // lines. The rates 12, 4.5 and -2 are exact in binary, so comparing doubles for equality is
  // sound.
  std::vector<std::tuple<QString, double, TVatLineField, TDateTime>> named;
  for (const TUnplacedVatLine& line : result.UnplacedLines) {
    named.emplace_back(line.Document, line.Rate, line.Field, line.Date);
  }
  using enum TVatLineField;
  EXPECT_EQ(named, (std::vector<std::tuple<QString, double, TVatLineField, TDateTime>>{
                       {QStringLiteral("FV 7/2019"), 12.0, NoneRate, EncodeDate(2019, 3, 15)},
                       {QStringLiteral("FV 7/2019"), 4.5, NoneRate, EncodeDate(2019, 3, 15)},
                       {QStringLiteral("  "), -2.0, NoneNotSubjectDomesticSale, EncodeDate(2019, 3, 20)}}));
}

// ---- Which entries count ----------------------------------------------------------

TEST(JpkVatBuilderTest, EntriesCountByTheirSettlementDayInBooksAndMonthsThatKeepVat) {
  namespace Q = VatQualification;
  TVatLedger ledger;
  // The time parts of the period's ends do not count.
  ledger.Params.DateFrom = EncodeDateTime(2019, 3, 1, 10, 0, 0, 0);
  // Entry sets VatDate to midnight, so "first day" lies ten hours before the stored start of the
  // period. Comparing with the times included would lose it.
  ledger.Params.DateTo = EncodeDateTime(2019, 3, 31, 9, 0, 0, 0);
  const TLine line{100, 23, 23};
  TBook& first = ledger.FirstBook();
  // The entry booked in this month is settled on 10 March, inside the period, so only the month's
  // status can keep it out.
  first.Months->FindMonth(2)->Status = MonthStatus::NotApplicable;
  ledger.Entry(Q::Domestic, {line}, QStringLiteral("not kept month"), 10, 2);
  ledger.Entry(Q::Domestic, {line}, QStringLiteral("first day"), 1);
  ledger.Entry(Q::Domestic, {line}, QStringLiteral("last day"), 31);
  // Only VatDate moves to April; the invoice, reception and sale dates stay on 31 March. The entry
  // is expected to drop out, so those other dates do not bring it into the period.
  ledger.Entry(Q::Domestic, {line}, QStringLiteral("day after"), 31).VatRecord->VatDate = EncodeDate(2019, 4, 1);
  ledger.Entry(Q::Domestic, {line}, QStringLiteral("day before"), 1).VatRecord->VatDate = EncodeDate(2019, 2, 28);
  ledger.Entry(Q::Domestic, {line}, QStringLiteral("not settled"), 5).VatRecord->NoVatSettlement = true;
  // A purchase that serves exempt sales gives no purchase row. The same purchase for mixed sales,
  // next below, keeps its row with the full tax.
  ledger.Entry(Q::FixedAssetsAcquisition, {line}, QStringLiteral("exempt sales purchase"), 6).VatRecord->SalesType =
      VatSalesType::Exempt;
  ledger.Entry(Q::FixedAssetsAcquisition, {line}, QStringLiteral("mixed sales purchase"), 7).VatRecord->SalesType =
      VatSalesType::Mixed;
  // Its output tax is due whatever the acquisition serves; only the
  // deduction goes.
  ledger.Entry(Q::IntraCommunityAcquisition, {line}, QStringLiteral("exempt sales acquisition"), 7)
      .VatRecord->SalesType = VatSalesType::Exempt;
  // The sales type matters for deduction only: a sale marked exempt keeps its sales row.
  ledger.Entry(Q::Domestic, {line}, QStringLiteral("exempt sale"), 8).VatRecord->SalesType = VatSalesType::Exempt;
  ledger.Entry(Q::Domestic, {line}, QStringLiteral("deleted"), 9).Deleted = true;
  // Booked in April but settled on 20 March, so it counts.
  ledger.Entry(Q::Domestic, {line}, QStringLiteral("booked in April"), 20, 4);

  TBook& notVat = ledger.AddBook();
  // The entry added to this book is settled on 10 March and is otherwise fit to count; the book's
  // flag alone excludes it.
  notVat.VatTaxable = false;
  ledger.Entry(Q::Domestic, {line}, QStringLiteral("book without VAT"), 10, 3, &notVat);
  TBook& third = ledger.AddBook();
  // An import fills both a sales and a purchase row, so this entry appears in both lists below. It
  // also shows that a skipped book does not stop the ones after it.
  ledger.Entry(Q::ImportOfGoods, {line}, QStringLiteral("third book"), 11, 3, &third);
  TBook& deletedBook = ledger.AddBook();
  ledger.Entry(Q::Domestic, {line}, QStringLiteral("deleted book"), 12, 3, &deletedBook);
  // Only the book is marked deleted. Its entry is not, and must still be left out.
  deletedBook.Deleted = true;

  TCollecting<TJpkVat> doc;
  ledger.Generate(doc);
  TJpkVat_JPK& jpk = *doc.GetJPK();

  // Rows follow the books, then the months, then the order of adding, not the dates: "last day" of
  // 31 March stands second, before entries of 7 and 8 March.
  const char* sales[] = {"first day",   "last day",        "exempt sales acquisition",
                         "exempt sale", "booked in April", "third book"};
  ASSERT_EQ(jpk.SprzedazWiersz->GetChildCount(), static_cast<int>(std::size(sales)));
  for (int i = 0; i < jpk.SprzedazWiersz->GetChildCount(); ++i) {
    // Numbering runs from 1 without gaps over the rows written, across months and books; entries
    // passed over use up no number.
    EXPECT_EQ(Written(SalesRow(jpk, i).LpSprzedazy), std::to_string(i + 1));
    EXPECT_EQ(Written(SalesRow(jpk, i).DowodSprzedazy), sales[i]);
  }
  // Purchase rows are numbered on their own.
  const char* purchases[] = {"mixed sales purchase", "third book"};
  ASSERT_EQ(jpk.ZakupWiersz->GetChildCount(), static_cast<int>(std::size(purchases)));
  for (int i = 0; i < jpk.ZakupWiersz->GetChildCount(); ++i) {
    EXPECT_EQ(Written(PurchaseRow(jpk, i).LpZakupu), std::to_string(i + 1));
    EXPECT_EQ(Written(PurchaseRow(jpk, i).DowodZakupu), purchases[i]);
  }
  // Row 2 is the acquisition for exempt sales. It still owes its output tax, although it is absent
  // from the purchases.
  EXPECT_EQ(Written(Box(SalesRow(jpk, 2), 23, 10)), "100.00");
  EXPECT_EQ(Written(Box(SalesRow(jpk, 2), 24, 10)), "23.00");
  EXPECT_EQ(Written(jpk.SprzedazCtrl->LiczbaWierszySprzedazy), "6");
  // Six rows with 23.00 of tax each.
  EXPECT_EQ(Written(jpk.SprzedazCtrl->PodatekNalezny), "138.00");
  EXPECT_EQ(Written(jpk.ZakupCtrl->LiczbaWierszyZakupow), "2");
  // Two rows with 23.00 each; the deduction of the exempt acquisition is missing here.
  EXPECT_EQ(Written(jpk.ZakupCtrl->PodatekNaliczony), "46.00");
  EXPECT_TRUE(doc.Reports.isEmpty()) << Reports(doc);
}

TEST(JpkVatBuilderTest, NothingSelectedGivesHeaderAndTaxpayerOnly) {
  TVatLedger ledger;
  // Booked in March but settled on 1 April, so the only entry falls outside the period.
  ledger.Entry(VatQualification::Domestic, {{100, 23, 23}}, QStringLiteral("April"), 1)
      .VatRecord->VatDate = EncodeDate(2019, 4, 1);
  TCollecting<TJpkVat> doc;
  ledger.Generate(doc);
  const QByteArray text = WrittenText(*doc.GetRoot());
  // The names of the row elements and of the row counts all contain this word, so one search rules
  // out both.
  EXPECT_FALSE(text.contains("Wiersz")) << text.toStdString();
  EXPECT_FALSE(text.contains("Ctrl")) << text.toStdString();
  // Also proves that the text is not empty, without which the two searches above would show
  // nothing. The two escaped bytes are the letter ł in UTF-8.
  EXPECT_TRUE(text.contains("<PelnaNazwa>Jan Kowalski Us\xC5\x82ugi</PelnaNazwa>")) << text.toStdString();
}

// ---- Texts and dates of the rows ---------------------------------------------------

TEST(JpkVatBuilderTest, RowTextsAndDates) {
  namespace Q = VatQualification;
  TVatLedger ledger;
  const TLine line{100, 23, 23};
  TBookItem& prefixed = ledger.Entry(Q::Domestic, {line}, QStringLiteral("FV 1/03/2019"), 10);
  // Blanks, dashes and the dot go, and so does the domestic prefix, which leaves 5260250274.
  prefixed.Customer->VatId = QStringLiteral(" PL 526-025-02.74 ");
  // Quotes and the ampersand stay as they are in the element's value; escaping happens only when
  // the document is written.
  prefixed.Customer->Name = QStringLiteral("Zakład „Ślusarz” & Syn");
  // A line break of two characters becomes a single blank, and the one at the end vanishes.
  prefixed.Customer->Address = QStringLiteral("ul. Długa 1\r\n90-001 Łódź\r\n");
  prefixed.VatRecord->SaleDate = EncodeDate(2019, 3, 10);  // the issue day: left out
  TBookItem& blank = ledger.Entry(Q::Domestic, {line}, QString(), 11);
  // Not empty as stored, but nothing is left once blanks and dashes are dropped, so BRAK is
  // expected.
  blank.Customer->VatId = QStringLiteral(" - ");
  blank.Customer->Name = QStringLiteral("  ");
  blank.Customer->Address = QStringLiteral("\r\n");
  // A date of 0.0 stands for a day not set.
  blank.VatRecord->SaleDate = 0.0;
  // One entry, two rows: sales row 2 and purchase row 0, both with the same document and partner
  // number.
  TBookItem& soldEarlier = ledger.Entry(Q::IntraCommunityAcquisition, {line}, QStringLiteral("WNT 2"), 12);
  // The sale day lies before the period and is still written, since only VatDate selects entries.
  soldEarlier.VatRecord->SaleDate = EncodeDate(2019, 2, 27);
  soldEarlier.VatRecord->ReceptionDate = EncodeDate(2019, 3, 14);
  // Control characters would run the words together: each becomes a blank.
  TBookItem& controls = ledger.Entry(Q::Domestic, {line}, QStringLiteral("FV\x0B" "7"), 13);
  // No split is needed after the escape here, because S is no hexadecimal digit. In the document
  // number above, the 7 stands in a literal of its own, as it would otherwise be read as part of
  // the escape.
  controls.Customer->Name = QStringLiteral("Jan\tKowalski\x01Syn");
  controls.Customer->Address = QStringLiteral("ul. Krótka 2\n90-002\x1F" "Łódź");
  controls.Customer->VatId = QStringLiteral("pl 951-229-33-74");

  TCollecting<TJpkVat> doc;
  ledger.Generate(doc);
  TJpkVat_JPK& jpk = *doc.GetJPK();
  // These two assertions must come before the table below, which already reaches into the rows
  // while it is being built.
  ASSERT_EQ(jpk.SprzedazWiersz->GetChildCount(), 4);
  ASSERT_EQ(jpk.ZakupWiersz->GetChildCount(), 1);

  // Element points into the document, so doc must outlive the table.
  struct TRowCase {
    const char* Name;
    const TXsdElement* Element;
    const char* Expected;
  };
  const TRowCase cases[] = {
      {"DomesticPrefixBlanksAndDashesDropped", SalesRow(jpk, 0).NrKontrahenta, "5260250274"},
      {"NameUnchanged", SalesRow(jpk, 0).NazwaKontrahenta, "Zakład „Ślusarz” & Syn"},
      {"AddressOnOneLine", SalesRow(jpk, 0).AdresKontrahenta, "ul. Długa 1 90-001 Łódź"},
      {"IssueDay", SalesRow(jpk, 0).DataWystawienia, "2019-03-10"},
      {"SaleOnTheIssueDayLeftOut", SalesRow(jpk, 0).DataSprzedazy, "-"},
      {"NoIdentifier", SalesRow(jpk, 1).NrKontrahenta, "BRAK"},
      {"NameOfBlanks", SalesRow(jpk, 1).NazwaKontrahenta, "BRAK"},
      {"AddressOfALineBreakOnly", SalesRow(jpk, 1).AdresKontrahenta, "BRAK"},
      {"NoDocument", SalesRow(jpk, 1).DowodSprzedazy, "BRAK"},
      {"NoSaleDayLeftOut", SalesRow(jpk, 1).DataSprzedazy, "-"},
      {"SaleDayOfItsOwn", SalesRow(jpk, 2).DataSprzedazy, "2019-02-27"},
      {"ControlInName", SalesRow(jpk, 3).NazwaKontrahenta, "Jan Kowalski Syn"},
      {"ControlsInAddress", SalesRow(jpk, 3).AdresKontrahenta, "ul. Krótka 2 90-002 Łódź"},
      {"ControlInDocument", SalesRow(jpk, 3).DowodSprzedazy, "FV 7"},
      {"LowerCaseDomesticPrefixDropped", SalesRow(jpk, 3).NrKontrahenta, "9512293374"},
      {"PurchaseSameSupplier", PurchaseRow(jpk, 0).NrDostawcy, "9512293374"},
      {"PurchaseSameDocument", PurchaseRow(jpk, 0).DowodZakupu, "WNT 2"},
      {"PurchaseDay", PurchaseRow(jpk, 0).DataZakupu, "2019-03-12"},
      {"ReceptionDay", PurchaseRow(jpk, 0).DataWplywu, "2019-03-14"},
  };
  for (const TRowCase& c : cases) {
    EXPECT_EQ(Written(c.Element), c.Expected) << c.Name;
  }
  // A purchase always carries its day of receipt, also the issue day.
  TVatLedger other;
  // Reception and issue fall on the same day. Unlike a sale date, which is left out when it equals
  // the issue day, the day of receipt is still expected.
  other.Entry(Q::OtherAcquisitions, {line}, QStringLiteral("FZ 1"), 12);
  TCollecting<TJpkVat> purchaseDoc;
  other.Generate(purchaseDoc);
  ASSERT_EQ(purchaseDoc.GetJPK()->ZakupWiersz->GetChildCount(), 1);
  EXPECT_EQ(Written(PurchaseRow(*purchaseDoc.GetJPK(), 0).DataWplywu), "2019-03-12");
  EXPECT_TRUE(doc.Reports.isEmpty()) << Reports(doc);
}

TEST(JpkVatBuilderTest, RowDatesNotSetAreLeftOutOrReportedWithTheDocument) {
  namespace Q = VatQualification;
  TVatLedger ledger;
  const TLine line{100, 23, 23};
  ledger.Entry(Q::OtherAcquisitions, {line}, QStringLiteral("FZ 1"), 5).VatRecord->ReceptionDate = 0.0;
  ledger.Entry(Q::Domestic, {line}, QStringLiteral("FV 2"), 6).VatRecord->InvoiceDate = 0.0;
  ledger.Entry(Q::OtherAcquisitions, {line}, QStringLiteral("FZ 3"), 7).VatRecord->InvoiceDate = 0.0;
  // This day is set but refused, so its report carries the value as well as the document.
  ledger.Entry(Q::Domestic, {line}, QStringLiteral("FV 4"), 8).VatRecord->SaleDate = EncodeDate(2031, 1, 2);
  ledger.Entry(Q::Domestic, {line}, QString(), 9).VatRecord->InvoiceDate = 0.0;

  TNamedReports<TJpkVat> doc;
  ledger.Generate(doc);
  TJpkVat_JPK& jpk = *doc.GetJPK();
  // The sales rows are FV 2, FV 4 and the one without a number; the purchase rows are FZ 1 and FZ
  // 3.
  ASSERT_EQ(jpk.SprzedazWiersz->GetChildCount(), 3);
  ASSERT_EQ(jpk.ZakupWiersz->GetChildCount(), 2);
  // An optional date not set is left out without a word; a required one is
  // reported with the document, never as a formatted day 0.
  EXPECT_EQ(Written(PurchaseRow(jpk, 0).DataWplywu), "-");
  EXPECT_EQ(Written(SalesRow(jpk, 0).DataWystawienia), "unset");
  // All sales rows are filled before the purchase rows, so FZ 3 is reported last although it was
  // added before FV 4. A missing date names just the document, a refused one adds the value after
  // a colon, and a blank document number is named BRAK.
  EXPECT_EQ(doc.Joined(),
            "DataWystawienia=FV 2|DataSprzedazy=FV 4: 2031-01-02|DataWystawienia=BRAK|DataZakupu=FZ 3");
}

// ---- Rejected values ------------------------------------------------------------------

TEST(JpkVatBuilderTest, RejectedValueGoesToTheHandlerOrLeavesTheBuilder) {
  TVatLedger ledger;
  // The part after the at sign has no dot, and the e-mail element refuses that.
  ledger.Company->Email = QStringLiteral("biuro@kowalskipl");
  ledger.Entry(VatQualification::Domestic, {{100, 23, 23}}, QStringLiteral("FV 1"));

  // Let go on by the handler, the generation finishes.
  TCollecting<TJpkVat> doc;
  ledger.Generate(doc);
  // One report only: the refused value does not upset the fields and rows that follow.
  EXPECT_EQ(doc.Reports.size(), 1) << Reports(doc);
  EXPECT_EQ(doc.GetJPK()->SprzedazWiersz->GetChildCount(), 1);
  EXPECT_EQ(Written(doc.GetJPK()->SprzedazCtrl->LiczbaWierszySprzedazy), "1");

  // Without a handler the bindings' exception leaves the builder.
  TJpkVat bare;
  bare.Initialize();
  ledger.Params.Document = &bare;
  EXPECT_THROW(GenerateJpkVat(ledger.Params), EXsdInvalidValueFormat);
  // The taxpayer is written before the rows, so the exception leaves a document without them.
  EXPECT_EQ(bare.GetJPK()->SprzedazWiersz->GetChildCount(), 0);
}

// ---- The whole document ------------------------------------------------------------------

TEST(JpkVatBuilderTest, FilledDocumentPassesThePublishedSchema) {
  namespace Q = VatQualification;
  TVatLedger ledger;
  TBookItem& sale = ledger.Entry(Q::Domestic, {{1000, 23, 230}, {100, 8, 8}}, QStringLiteral("FV 1/03/2019"), 4);
  // Angle brackets and an ampersand, to see that they are escaped in the file.
  sale.Customer->Name = QStringLiteral("Müller <GmbH> & Co");
  sale.Customer->Address = QStringLiteral("Hauptstraße 1\r\nBerlin");
  sale.VatRecord->SaleDate = EncodeDate(2019, 2, 28);
  // A foreign prefix is part of the number and stays; only the blanks go.
  ledger.Entry(Q::IntraCommunityAcquisition, {{500, 23, 115}}, QStringLiteral("WNT 1"), 5).Customer->VatId =
      QStringLiteral("DE 123 456 789");
  // Mark 0x80 fills K_38 and takes 40 off the output tax.
  ledger.Entry(Q::Other, {{0, 23, 40}}, QStringLiteral("Auto"), 6).VatRecord->SpecialQualifications = 0x80;
  // A negative sale without document, number or address, so the schema also judges negative
  // amounts and the BRAK texts.
  TBookItem& correction = ledger.Entry(Q::Domestic, {{-100, 23, -23}}, QString(), 7);
  correction.Customer->VatId = QString();
  correction.Customer->Address = QString();
  ledger.Entry(Q::FixedAssetsAcquisition, {{10000, 23, 2300}}, QStringLiteral("FZ 9"), 8);
  // Gives a sales row with 230 of tax but no purchase row, which is why the two row counts below
  // differ from the number of entries.
  ledger.Entry(Q::IntraCommunityAcquisition, {{1000, 23, 230}}, QStringLiteral("WNT 2"), 9).VatRecord->SalesType =
      VatSalesType::Exempt;
  ledger.Entry(Q::ImportOfServices, {{200, 23, 46}}, QStringLiteral("IU 1"), 10).VatRecord->SpecialQualifications =
      0x4;
  ledger.Entry(Q::AcquisitionTaxedAtBuyer, {{300, 23, 69}}, QStringLiteral("OO 1"), 11)
      .VatRecord->SpecialQualifications = 0x8;
  TBookItem& fuel = ledger.Entry(Q::OtherAcquisitions, {{50, 23, 11.5}}, QStringLiteral("FZ 10"), 12);
  fuel.Customer->VatId = QStringLiteral("PL 951-229-33-74");
  // Leaves the optional day of receipt out of this row, so the schema check covers a purchase row
  // without it.
  fuel.VatRecord->ReceptionDate = 0.0;
  ledger.Entry(Q::Domestic, {{100, 5, 5}}, QStringLiteral("FV 2/03/2019"), 13).Customer->Name =
      QStringLiteral("Księgarnia\tPod Globusem");

  TCollecting<TJpkVat> doc;
  ledger.Generate(doc);
  TJpkVat_JPK& jpk = *doc.GetJPK();
  // Of the ten entries, the fixed assets and the fuel give no sales row.
  EXPECT_EQ(Written(jpk.SprzedazCtrl->LiczbaWierszySprzedazy), "8");
  // 230 + 8 + 115 - 40 - 23, and 230 + 46 + 69 + 5.
  EXPECT_EQ(Written(jpk.SprzedazCtrl->PodatekNalezny), "640.00");
  EXPECT_EQ(Written(jpk.ZakupCtrl->LiczbaWierszyZakupow), "5");
  // 115 + 2300, and 46 + 69 + 11.50: the acquisition for exempt sales deducts
  // nothing.
  EXPECT_EQ(Written(jpk.ZakupCtrl->PodatekNaliczony), "2541.50");

  // Checks the values of the finished document once more. The reports are read after it, so they
  // cover both the generation and this check.
  EXPECT_TRUE(doc.CheckValues()) << Reports(doc);
  EXPECT_TRUE(doc.Reports.isEmpty()) << Reports(doc);
  // Must live until xmllint has run, because its path is passed on below.
  TSavedFile saved(*doc.GetRoot());
  const QByteArray bytes = saved.Bytes();
  ExpectJpkFileForm(bytes);
  // The expected text includes the line end, so it also fixes that lines close with a carriage
  // return and a line feed.
  EXPECT_TRUE(bytes.contains("<NazwaKontrahenta>M\xC3\xBCller &lt;GmbH&gt; &amp; Co</NazwaKontrahenta>\r\n"))
      << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("<NrKontrahenta>DE123456789</NrKontrahenta>\r\n")) << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("<NrDostawcy>9512293374</NrDostawcy>\r\n")) << bytes.toStdString();
  // The prefix typed for the fuel supplier must be gone everywhere in the file, not just in one
  // row.
  EXPECT_FALSE(bytes.contains("PL9512293374")) << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("Ksi\xC4\x99garnia Pod Globusem")) << bytes.toStdString();

  // Placed last so that all the checks above still run on a machine without xmllint.
  ZK_SKIP_WITHOUT_XMLLINT();
  const TXmllintResult result = RunXmllint(JpkVatSchema, saved.Path());
  EXPECT_TRUE(result.Valid()) << result.Output.toStdString();
}

}  // namespace
