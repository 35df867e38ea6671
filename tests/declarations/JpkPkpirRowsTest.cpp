// The book's part of a JPK_PKPIR(2) document: the period check, one row per
// ledger entry with its amount in the column of its account, the
// stock-taking rows (never ledger rows), the yearly and control values, and a
// filled document that the published schema accepts.
#include "declarations/JpkPkpirParams.h"
#include "declarations/JpkPkpirRows.h"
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

#include <array>
#include <string>
#include <vector>

namespace {

using namespace Zkdataspace;
using namespace LedgerTest;
using namespace JpkPkpir_v2_0;

using JpkBuilderTest::Written;

// The cast is unchecked and the index goes straight to the list, so a caller confirms the row
// count with an ASSERT first. The reference points at the row inside the document, not at a copy.
TJpkPkpir_PKPIRWiersz& LedgerRow(TJpkPkpir_JPK& jpk, int index) {
  return *static_cast<TJpkPkpir_PKPIRWiersz*>(jpk.PKPIRWiersz->GetItem(index));
}

// Stock-taking rows are children of their list, written with it, but not
// entered among its items.
int StockRowCount(TJpkPkpir_JPK& jpk) { return jpk.PKPIRSpis->GetChildCount(); }

// Reads through GetChild because a stock-taking row would not be found by GetItem. The index
// therefore counts children and has to stay below StockRowCount.
TJpkPkpir_PKPIRSpis& StockRow(TJpkPkpir_JPK& jpk, int index) {
  return *static_cast<TJpkPkpir_PKPIRSpis*>(jpk.PKPIRSpis->GetChild(index));
}

// Ledger rows are entered among the list's items too.
int LedgerRowCount(TJpkPkpir_JPK& jpk) {
  // A row attached as a child but not entered as an item, or the reverse, shows up here. The
  // expectation is not fatal, so the item count is still returned and the calling test goes on.
  EXPECT_EQ(jpk.PKPIRWiersz->GetItemCount(), jpk.PKPIRWiersz->GetChildCount());
  return jpk.PKPIRWiersz->GetItemCount();
}

class JpkPkpirRowsTest : public LedgerBookTest {
protected:
  // Entry dates its entries in 2019 as well. The two years have to agree, since the period passed
  // to Fill is checked against the year of the book.
  JpkPkpirRowsTest() { Book->Year = 2019; }

  // Adds an entry with every text filled in, so a test overrides just the fields it is about. The
  // reference is to the entry in the book, and changes made through it before Fill reach the
  // document.
  TBookItem& Entry(int month, int day, std::uint32_t account, double amount) {
    TBookItem& entry = AddEntry(Month(month), account, Zl(amount));
    entry.EventDate = EncodeDate(2019, month, day);
    entry.EventDescription = QStringLiteral("Wpis");
    entry.DocumentSeqNo = QStringLiteral("FV 1");
    entry.Customer->Name = QStringLiteral("Kontrahent");
    entry.Customer->Address = QStringLiteral("Łódź");
    return entry;
  }

  // Builds on an ordinary goods purchase and then marks it as a stock-taking. The account alone
  // would make it a ledger row with its amount in K_10; the flag is what keeps it out of the
  // ledger rows.
  TBookItem& StockTakingEntry(int month, int day, std::uint32_t type, double amount) {
    TBookItem& entry = Entry(month, day, BookAccount::GoodsAcquisition, amount);
    entry.StockTaking = true;
    entry.StockTakingType = type;
    return entry;
  }

  // Positions as the ledger numbers them, month by month.
  void Renumber() {
    // Months count from 1. Call this after the last entry is added and before Fill, because K_1 is
    // written from the stored position. A test that sets ItemPos by hand leaves this call out.
    for (int number = 1; number <= 12; ++number) {
      Month(number).Items->RenumberPositions();
    }
  }

  // Fills the fixture's one document from the fixture's book. A second call in the same test works
  // on the same document, so whatever an earlier call wrote is still there to be seen.
  void Fill(TDateTime from, TDateTime to) {
    TJpkPkpirParams params;
    params.Book = Book.get();
    params.DateFrom = from;
    params.DateTo = to;
    params.Document = &Doc;
    FillJpkPkpir(*Book, params);
  }

  TJpkPkpir_JPK& Jpk() { return *Doc.GetJPK(); }

  // Gathers complaints about values in Reports, which the tests expect to stay empty. Each test
  // gets a new fixture from GoogleTest and so starts with an unfilled document.
  TCollecting<TJpkPkpir> Doc;
};

struct TRowsPeriodCase {
  const char* Name;
  TDateTime From;
  TDateTime To;
};

// The book holds data that would show if the check failed: the sale of 15 December lies inside the
// period that ends in January 2020. Empty lists therefore mean that the period was refused, not
// that there was nothing to write.
TEST_F(JpkPkpirRowsTest, PeriodReachingOutsideTheBooksYearLeavesTheDocumentAsItWas) {
  StockTakingEntry(1, 1, StockTakingType::Beginning, 1000.00);
  StockTakingEntry(3, 15, StockTakingType::MidYear, 500.00);
  Entry(12, 15, BookAccount::Sales, 100.00);
  const TRowsPeriodCase cases[] = {
      {"NextYear", EncodeDate(2020, 1, 1), EncodeDate(2020, 12, 31)},
      {"EndsInTheNextYear", EncodeDate(2019, 12, 1), EncodeDate(2020, 1, 31)},
      {"StartsInTheYearBefore", EncodeDate(2018, 12, 1), EncodeDate(2019, 1, 31)},
  };
  for (const TRowsPeriodCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fill(c.From, c.To);
    EXPECT_EQ(StockRowCount(Jpk()), 0);
    EXPECT_EQ(LedgerRowCount(Jpk()), 0);
    // The values have to be untouched, which is different from zero: a refused period must not
    // leave "0.00" or a row count of 0 behind.
    for (const TXsdElement* value : {Jpk().PKPIRInfo->P_1, Jpk().PKPIRInfo->P_2, Jpk().PKPIRInfo->P_3,
                                     Jpk().PKPIRInfo->P_4, Jpk().PKPIRCtrl->LiczbaWierszy,
                                     Jpk().PKPIRCtrl->SumaPrzychodow}) {
      EXPECT_EQ(Written(value), "unset") << value->GetName().toStdString();
    }
  }

  // A record that names no document has nothing to fill.
  TJpkPkpirParams params;
  // Document is not assigned here. The call just has to return; no expectation follows it.
  params.Book = Book.get();
  params.DateFrom = EncodeDate(2019, 1, 1);
  params.DateTo = EncodeDate(2019, 12, 31);
  FillJpkPkpir(*Book, params);
}

// The first fields are the entry's input, the rest the texts expected in the row. Amounts are
// compared as written, with two decimals, so rounding and formatting are tested too.
struct TAccountCase {
  const char* Name;
  std::uint32_t Account;
  double Amount;
  const char* Document;
  const char* Customer;
  const char* Address;
  const char* Description;
  const char* ResearchDescription;
  const char* Remarks;
  // Expected: K_3 to K_6, K_7 to K_14, K_16A, K_16B and K_17 ("-": left out).
  std::array<const char*, 4> Texts;
  // K_9 is the sum of K_7 and K_8, and K_14 the sum of K_12 and K_13, so a sale or a wage appears
  // twice. Purchases in K_10 and side costs in K_11 stay out of K_14.
  std::array<const char*, 8> Columns;
  const char* K16A;
  const char* K16B;
  const char* K17;
};

// An account with no column of its own still gives a row, with zeros throughout. Research costs go
// to K_16B and leave K_7 to K_14 at zero.
TEST_F(JpkPkpirRowsTest, EachLedgerEntryGivesARowWithItsAmountInTheColumnsOfItsAccount) {
  // Blank input has two outcomes: K_3 to K_6 become "BRAK", while blank remarks leave K_17 out.
  // K_16A follows the account: "BRAK" for a research entry without a description, left out for
  // other accounts. Literals such as "\x0B" "11" are split because a hex escape would otherwise
  // take in the digits after it.
  const TAccountCase cases[] = {
      {"SalesWithoutDocumentNumber", BookAccount::Sales, 1234.56, "", "Jan Nowak", "Łódź", "Sprzedaż towaru", "", "",
       {"BRAK", "Jan Nowak", "Łódź", "Sprzedaż towaru"},
       {"1234.56", "0.00", "1234.56", "0.00", "0.00", "0.00", "0.00", "0.00"}, "-", "-", "-"},
      {"OtherRevenuesWithBlankTexts", BookAccount::OtherRevenues, 100.00, "  ", " ", "", "\t", "", "zwrot",
       {"BRAK", "BRAK", "BRAK", "BRAK"},
       {"0.00", "100.00", "100.00", "0.00", "0.00", "0.00", "0.00", "0.00"}, "-", "-", "zwrot"},
      {"GoodsPurchase", BookAccount::GoodsAcquisition, 400.10, "FZ 3", "Hurtownia", "Kraków", "Towar", "", "  ",
       {"FZ 3", "Hurtownia", "Kraków", "Towar"},
       {"0.00", "0.00", "0.00", "400.10", "0.00", "0.00", "0.00", "0.00"}, "-", "-", "-"},
      {"SideCosts", BookAccount::AcquisitionSideCosts, 50.00, "FZ 4", "Przewoźnik", "Radom", "Transport", "", "",
       {"FZ 4", "Przewoźnik", "Radom", "Transport"},
       {"0.00", "0.00", "0.00", "0.00", "50.00", "0.00", "0.00", "0.00"}, "-", "-", "-"},
      {"Wages", BookAccount::Wages, 5000.00, "LP 1", "Pracownicy", "Łódź", "Płace", "", "",
       {"LP 1", "Pracownicy", "Łódź", "Płace"},
       {"0.00", "0.00", "0.00", "0.00", "0.00", "5000.00", "0.00", "5000.00"}, "-", "-", "-"},
      {"OtherExpenses", BookAccount::OtherExpenses, 70.99, "FK 7", "Biuro", "Łódź", "Papier", "", "",
       {"FK 7", "Biuro", "Łódź", "Papier"},
       {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "70.99", "70.99"}, "-", "-", "-"},
      {"ResearchAndDevelopment", BookAccount::ResearchAndDevelopment, 300.00, "FK 8", "Laboratorium", "Łódź",
       "Badania", "X", "",
       {"FK 8", "Laboratorium", "Łódź", "Badania"},
       {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}, "X", "300.00", "-"},
      {"AccountOutsideTheTable", 7, 99.00, "D 9", "Ktoś", "Łódź", "Inne", "", "",
       {"D 9", "Ktoś", "Łódź", "Inne"},
       {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}, "-", "-", "-"},
      {"ResearchWithoutDescription", BookAccount::ResearchAndDevelopment, 120.00, "FK 10", "Laboratorium", "Łódź",
       "Badania", " ", "",
       {"FK 10", "Laboratorium", "Łódź", "Badania"},
       {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}, "BRAK", "120.00", "-"},
      {"ControlCharactersBecomeBlanks", BookAccount::OtherExpenses, 10.00, "FK\x0B" "11", "Jan\tNowak",
       "ul. Krótka 2\n90-002\x1F" "Łódź", "Papier\x01" "biurowy", "", "pilne",
       {"FK 11", "Jan Nowak", "ul. Krótka 2 90-002 Łódź", "Papier biurowy"},
       {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "10.00", "10.00"}, "-", "-", "pilne"},
  };
  int day = 1;
  for (const TAccountCase& c : cases) {
    // The day goes up by one per case, so the entries lie in June in the order of the table and
    // row i can be compared with case i.
    TBookItem& entry = Entry(6, day++, c.Account, c.Amount);
    entry.DocumentSeqNo = QString::fromUtf8(c.Document);
    entry.Customer->Name = QString::fromUtf8(c.Customer);
    entry.Customer->Address = QString::fromUtf8(c.Address);
    entry.EventDescription = QString::fromUtf8(c.Description);
    entry.ResearchDescription = QString::fromUtf8(c.ResearchDescription);
    entry.Remarks = QString::fromUtf8(c.Remarks);
    // The day has already been advanced by the call above: the first entry is dated 1 June but
    // gets 2 * 1.25 = 2.50.
    entry.FreeColumn = Zl(day * 1.25);
  }
  Renumber();
  Fill(EncodeDate(2019, 6, 1), EncodeDate(2019, 6, 30));

  // Fatal on purpose of indexing: the loop below uses the row number to read the table, and a
  // surplus row would read past its end.
  ASSERT_EQ(LedgerRowCount(Jpk()), static_cast<int>(std::size(cases)));
  for (int i = 0; i < LedgerRowCount(Jpk()); ++i) {
    const TAccountCase& c = cases[i];
    SCOPED_TRACE(c.Name);
    TJpkPkpir_PKPIRWiersz& row = LedgerRow(Jpk(), i);
    const TBookItem& entry = *Month(6).Items->GetItem(i);
    // The cast hands std::to_string a plain integer. The expected number comes from the entry
    // itself, so the test does not depend on where numbering starts.
    EXPECT_EQ(Written(row.K_1), std::to_string(static_cast<std::int32_t>(entry.ItemPos)));
    EXPECT_EQ(Written(row.K_2), QString::asprintf("2019-06-%02d", i + 1).toStdString());
    const TXsdElement* texts[] = {row.K_3, row.K_4, row.K_5, row.K_6};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(Written(texts[k]), c.Texts[k]) << texts[k]->GetName().toStdString();
    }
    const TXsdElement* columns[] = {row.K_7, row.K_8, row.K_9, row.K_10, row.K_11, row.K_12, row.K_13, row.K_14};
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(Written(columns[k]), c.Columns[k]) << columns[k]->GetName().toStdString();
    }
    // Matches the advanced day used when the entries were made: row 0 has 2.50, row 9 has 11 *
    // 1.25 = 13.75.
    EXPECT_EQ(Written(row.K_15), QString::number((i + 2) * 1.25, 'f', 2).toStdString());
    EXPECT_EQ(Written(row.K_16A), c.K16A);
    EXPECT_EQ(Written(row.K_16B), c.K16B);
    EXPECT_EQ(Written(row.K_17), c.K17);
  }
  EXPECT_EQ(Written(Jpk().PKPIRCtrl->LiczbaWierszy), "10");
  // The total of K_9 over the rows: 1234.56 + 100.00. Costs do not enter it.
  EXPECT_EQ(Written(Jpk().PKPIRCtrl->SumaPrzychodow), "1334.56");
  EXPECT_TRUE(Doc.Reports.isEmpty()) << Doc.Reports.join(QLatin1Char('|')).toStdString();
}

TEST_F(JpkPkpirRowsTest, RowsFollowTheListsAndThePeriodWhileStockTakingsCoverTheYear) {
  StockTakingEntry(1, 1, StockTakingType::Beginning, 1000.00);
  // The free column is added to the amount of a stock-taking, which gives the 2150.00 expected in
  // P_5B.
  StockTakingEntry(3, 15, StockTakingType::MidYear, 2000.00).FreeColumn = Zl(150.00);
  // Outside the December period, so it gives no row, yet it counts in the yearly revenue.
  Entry(11, 30, BookAccount::Sales, 1000.00);
  TBookItem& later = Entry(12, 1, BookAccount::Sales, 500.00);
  TBookItem& earlier = Entry(12, 31, BookAccount::OtherExpenses, 200.00);
  // An investment purchase gives no row and its 9000.00 stays out of the yearly costs. The two
  // deleted entries below are likewise left out of rows, totals and yearly values.
  Entry(12, 10, BookAccount::GoodsAcquisition, 9000.00).Investment = true;
  Entry(12, 11, BookAccount::Sales, 777.00).Deleted = true;
  StockTakingEntry(12, 12, StockTakingType::MidYear, 333.00).Deleted = true;
  TBookItem& closing = StockTakingEntry(12, 31, StockTakingType::End, 800.00);
  // Positions stored out of order are written as they lie.
  later.ItemPos = 7;
  earlier.ItemPos = 5;
  closing.ItemPos = 9;

  // Time parts of the period's ends do not count.
  Fill(EncodeDateTime(2019, 12, 1, 9, 30, 0, 0), EncodeDateTime(2019, 12, 31, 8, 0, 0, 0));

  // The March stock-taking is listed although the period is December. The opening one gives no row
  // here; its value is P_1.
  ASSERT_EQ(StockRowCount(Jpk()), 1);
  EXPECT_EQ(Written(StockRow(Jpk(), 0).P_5A), "2019-03-15");
  EXPECT_EQ(Written(StockRow(Jpk(), 0).P_5B), "2150.00");

  // The closing stock-taking is no ledger row: its value is P_2.
  ASSERT_EQ(LedgerRowCount(Jpk()), 2);
  // Position 7 comes before 5: rows keep the order of the list and are neither sorted nor
  // renumbered.
  const char* positions[] = {"7", "5"};
  // The entry of 1 December is dated at midnight, before the period's 9:30 start, and still has
  // its row.
  const char* days[] = {"2019-12-01", "2019-12-31"};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Written(LedgerRow(Jpk(), i).K_1), positions[i]);
    EXPECT_EQ(Written(LedgerRow(Jpk(), i).K_2), days[i]);
  }
  EXPECT_EQ(Written(LedgerRow(Jpk(), 0).K_7), "500.00");
  EXPECT_EQ(Written(LedgerRow(Jpk(), 1).K_13), "200.00");

  EXPECT_EQ(Written(Jpk().PKPIRCtrl->LiczbaWierszy), "2");
  // December's sale alone; the 1000.00 from November belongs to the yearly values, not to this
  // total.
  EXPECT_EQ(Written(Jpk().PKPIRCtrl->SumaPrzychodow), "500.00");
  // The yearly values cover the whole year: revenue 1,500.00, costs
  // 1,000.00 opening + 200.00 expenses - 800.00 closing.
  EXPECT_EQ(Written(Jpk().PKPIRInfo->P_1), "1000.00");
  EXPECT_EQ(Written(Jpk().PKPIRInfo->P_2), "800.00");
  EXPECT_EQ(Written(Jpk().PKPIRInfo->P_3), "400.00");
  // Yearly revenue less the costs in P_3: 1500.00 - 400.00. The mid-year stock-taking changes
  // neither figure.
  EXPECT_EQ(Written(Jpk().PKPIRInfo->P_4), "1100.00");
}

// The header and the taxpayer's data are set by hand, because the schema judges the whole document
// and Fill is relied on just for the book's part.
TEST_F(JpkPkpirRowsTest, FilledDocumentPassesThePublishedSchema) {
  TJpkPkpir_JPK& jpk = Jpk();
  TJpkPkpir_Naglowek& header = *jpk.Naglowek;
  Set(header.KodFormularza, Text(QStringLiteral("JPK_PKPIR")));
  Set(header.WariantFormularza, Int(2));
  Set(header.CelZlozenia, Int(1));
  Set(header.DataWytworzeniaJPK, Moment(2020, 2, 10, 8, 15, 0));
  Set(header.DataOd, Day(2019, 1, 1));
  Set(header.DataDo, Day(2019, 12, 31));
  Set(header.DomyslnyKodWaluty, Text(QStringLiteral("PLN")));
  Set(header.KodUrzedu, Text(QStringLiteral("1471")));
  eDStruct_v4_0E::TeDIdentyfikatorOsobyNiefizycznej& id = *jpk.Podmiot1->IdentyfikatorPodmiotu;
  Set(id.NIP, Text(QStringLiteral("5260250274")));
  Set(id.PelnaNazwa, Text(QStringLiteral("Jan Kowalski & Syn")));
  id.REGON->FOmitted = true;
  TJpkPkpir_AdresJPK& address = *jpk.Podmiot1->AdresPodmiotu;
  Set(address.KodKraju, Text(QStringLiteral("PL")));
  for (TXsdElement* part : {address.Wojewodztwo, address.Powiat, address.Gmina, address.Ulica, address.NrDomu,
                            address.NrLokalu, address.KodPocztowy, address.Poczta}) {
    // These address parts get no value and are marked as left out, so the address is written with
    // its country and town.
    part->FOmitted = true;
  }
  Set(address.Miejscowosc, Text(QStringLiteral("Łódź")));

  StockTakingEntry(1, 1, StockTakingType::Beginning, 1000.00);
  StockTakingEntry(6, 30, StockTakingType::MidYear, 1200.00);
  TBookItem& sale = Entry(2, 3, BookAccount::Sales, 2500.00);
  // The line break is two control characters but has to come out as one blank, as the K_5 check
  // below shows.
  sale.Customer->Address = QStringLiteral("ul. Długa 1\r\n90-001 Łódź");
  sale.Remarks = QStringLiteral("zapłacono <gotówką>");
  Entry(4, 5, BookAccount::ResearchAndDevelopment, 300.00).ResearchDescription = QStringLiteral("Prototyp");
  TBookItem& blank = Entry(9, 9, BookAccount::OtherExpenses, 45.00);
  // A null string, where the table of accounts above used empty and blank ones.
  blank.DocumentSeqNo = QString();
  blank.Customer->Name = QString();
  StockTakingEntry(12, 31, StockTakingType::End, 900.00);
  Renumber();
  Fill(EncodeDate(2019, 1, 1), EncodeDate(2019, 12, 31));

  EXPECT_TRUE(Doc.CheckValues()) << Doc.Reports.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(Doc.Reports.isEmpty()) << Doc.Reports.join(QLatin1Char('|')).toStdString();
  TSavedFile saved(*Doc.GetRoot());
  const QByteArray bytes = saved.Bytes();
  // The expected text is spelled out as UTF-8 bytes, so the encoding of the saved file is tested
  // along with the text. The literal is split before "d", which would otherwise be read as part of
  // the hex escape.
  EXPECT_TRUE(bytes.contains("<K_5>ul. D\xC5\x82uga 1 90-001 \xC5\x81\xC3\xB3" "d\xC5\xBA</K_5>")) << bytes.data();
  EXPECT_TRUE(bytes.contains("<K_17>zap\xC5\x82" "acono &lt;got\xC3\xB3wk\xC4\x85&gt;</K_17>")) << bytes.data();

  // Placed after the other checks, so they still run on a machine without xmllint.
  ZK_SKIP_WITHOUT_XMLLINT();
  const TXmllintResult result = RunXmllint(JpkPkpirSchema, saved.Path());
  EXPECT_TRUE(result.Valid()) << result.Output.toStdString();
}

}  // namespace
