// The ledger store's predefined queries: columns, rows and errors.
#include "ledger/ZkPredefinedQueries.h"

#include "datacore/MemoDictItem.h"
#include "datacore/SelectRequest.h"
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "foundation/StorageTexts.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/BookMonth.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/Customer.h"
#include "ledger/InternalReceipt.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/StorageErrors.h"
#include "tests/ledger/ZkStoreTestSupport.h"

#include <QByteArrayList>

#include <cstdint>

namespace LedgerTest {
namespace {

using namespace Zkdataspace;
using Dbstorage::EStorageError;

class ZkQueriesTest : public ZkStoreTest {
protected:
  // Runs a query on the store; the record stays for inspection.
  TSelectRequest& Run(std::uint32_t queryId, const QStringList& params = {}) {
    // Starts from an empty record each time, so nothing of an earlier query can be mistaken for a
    // result. The returned reference is to this same member: the next Run overwrites what it
    // refers to.
    Record = TSelectRequest();
    Record.QueryId = queryId;
    Record.Params = params;
    Store->ExecuteQuery(Record);
    return Record;
  }
  // The code the query raises, 0 when it raises nothing.
  std::uint32_t ErrorOf(std::uint32_t queryId, const QStringList& params = {}) {
    // What the query wrote before it raised stays in Record, and some tests inspect the columns
    // after a refusal. Only storage errors are turned into a code; another exception passes
    // through and fails the test.
    try {
      Run(queryId, params);
    } catch (const EStorageError& error) {
      return error.Code();
    }
    return 0;
  }
  // The cells of one column, row after row.
  QByteArrayList Column(int column) const {
    QByteArrayList cells;
    // Values is one flat list, row after row, so a column is read in steps of the row width:
    // column 3 of seven is at 3, 10, 17. The query must have set Symbols, as a width of 0 would
    // never move the index forward. Queries 30, 32 and 36 return values without symbols, and their
    // tests read Values directly.
    const int width = static_cast<int>(Record.Symbols.size());
    for (int i = column; i < Record.Values.size(); i += width) {
      cells.append(Record.Values.at(i));
    }
    return cells;
  }
  // Queries that name no columns count as 0 rows here even if they returned values.
  int RowCount() const { return Record.Symbols.isEmpty() ? 0 : Record.Values.size() / Record.Symbols.size(); }

  // Saves an internal receipt whose remaining fields follow from the arguments, so that the tests
  // can predict whole rows. The result is the id the receipt has after saving.
  std::uint32_t StoreInternalReceipt(std::uint32_t kind, const QString& number, TDateTime issued, bool booked = false) {
    TInternalReceipt receipt;
    receipt.DocumentData->DocumentType = kind;
    receipt.DocumentData->SeqNo = number;
    receipt.DocumentData->IssueDate = issued;
    receipt.DocumentData->BookItem = booked ? TBasicDocumentData::Booked : 0u;
    receipt.ReceiptData->Title = QStringLiteral("Zakup %1").arg(number);
    // Raw amounts count ten-thousandths: 123400 is 12.34 and comes back from the receipt query as
    // 12.340000.
    receipt.ReceiptData->Amount = Currency::FromRaw(123400);
    // One day before the issue date, so that a query that mixes up the two date columns is
    // noticed. A receipt issued on 2019-03-01 has the transaction date 2019-02-28.
    receipt.ReceiptData->TransactionDate = issued - 1;
    Store->SaveObjectTree(&receipt);
    return receipt.Id;
  }
  // The month and year to update are passed separately from the issue date, since the two need not
  // agree. The amount is negative, raw -50000 for -5, to see the sign kept.
  std::uint32_t StoreCostUpdate(std::uint32_t kind, const QString& number, TDateTime issued, std::uint32_t month,
                                std::uint32_t year) {
    TCostUpdateReceipt receipt;
    receipt.DocumentData->DocumentType = kind;
    receipt.DocumentData->SeqNo = number;
    receipt.DocumentData->IssueDate = issued;
    receipt.ReceiptData->UpdateMonth = month;
    receipt.ReceiptData->UpdateYear = year;
    receipt.ReceiptData->Invoice = QStringLiteral("FV %1").arg(number);
    receipt.ReceiptData->Amount = Currency::FromRaw(-50000);
    Store->SaveObjectTree(&receipt);
    return receipt.Id;
  }

  // The last query's result, shared by Run, ErrorOf, Column and RowCount. The last two describe
  // whatever was run most recently.
  TSelectRequest Record;
};

TEST_F(ZkQueriesTest, UnknownQueriesAppendNothing) {
  // 49 is the VAT line months query, the last one known.
  for (std::uint32_t id : {0u, 2u, 19u, 50u, 1000u}) {
    // Ids 2 and 19 lie in the gap between the remarks query 1 and the first items query 20, so the
    // known ids are not one unbroken range.
    EXPECT_EQ(ErrorOf(id), QueryError::QueryDoesntExist) << id;
    EXPECT_TRUE(Record.Symbols.isEmpty());
    EXPECT_TRUE(Record.Values.isEmpty());
  }
}

TEST_F(ZkQueriesTest, ItemsOfAnOwnerInIndexOrder) {
  const auto book = StoreBook(2019, QStringLiteral("Firma"));
  const TBookMonth* january = book->Months->FindMonth(1);
  // The parameter is the owner's id as text. The result has the single column 231, which holds the
  // ids of the entries and not their contents.
  Run(20, {QString::number(january->Id)});
  EXPECT_EQ(Record.Symbols, QByteArrayList({"231"}));
  EXPECT_EQ(Record.Types, QByteArrayList({"3"}));
  EXPECT_EQ(Record.Aliases, QByteArrayList({""}));
  // The expected ids are taken from the list in memory by index, so the stored order has to match
  // the order in which the entries stand in the month.
  EXPECT_EQ(Record.Values, QByteArrayList({QByteArray::number(january->Items->GetItem(0)->Id),
                                           QByteArray::number(january->Items->GetItem(1)->Id)}));
  // An owner without items: the column and no rows.
  Run(20, {QString::number(book->Months->FindMonth(2)->Id)});
  EXPECT_EQ(Record.Symbols.size(), 1);
  EXPECT_TRUE(Record.Values.isEmpty());
  // The book's twelve months; the VAT line of an entry.
  EXPECT_EQ(Run(22, {QString::number(book->Id)}).Values.size(), 12);
  const TVatRecord* vat = january->Items->GetItem(0)->VatRecord;
  // One line is expected, and its owner is the VAT record, not the entry that holds the record.
  EXPECT_EQ(Run(21, {QString::number(vat->Id)}).Values, QByteArrayList({QByteArray::number(vat->Items->GetItem(0)->Id)}));
  // A parameter that is no number is owner 0.
  EXPECT_TRUE(Run(20, {"x"}).Values.isEmpty());
}

TEST_F(ZkQueriesTest, ItemsQueriesWithoutOwnerAreRefused) {
  for (std::uint32_t id : {20u, 23u, 28u, 40u, 41u, 44u}) {
    // A missing owner is an error, unlike an owner without items or a parameter that is no number,
    // which both give an empty result.
    EXPECT_EQ(ErrorOf(id), Dbstorage::ErrorInvalidRequest) << id;
  }
  // The payroll queries title their column through the store: no title.
  Run(43, {"1"});
  EXPECT_EQ(Record.Symbols, QByteArrayList({"911"}));
  EXPECT_EQ(Record.Aliases, QByteArrayList({""}));
}

TEST_F(ZkQueriesTest, RemarksDictionary) {
  // The alias of the value column is looked up under this key, so the text is set before the query
  // runs.
  Texts.SetText("DBALIASES", "MEMODICTITEM_VALUE", QStringLiteral("Treść"));
  TMemoDictItem remark;
  remark.Category = 3;
  remark.Text = QStringLiteral("Zapłacono gotówką");
  Store->AddObject(&remark);
  Run(1);
  EXPECT_EQ(Record.Symbols, QByteArrayList({"171", "172", "173"}));
  EXPECT_EQ(Record.Types, QByteArrayList({"3", "3", "10"}));
  EXPECT_EQ(Record.Aliases.at(2), QStringLiteral("Treść").toUtf8());
  // Compares all values at once, so the result must be exactly one row of three cells: id,
  // category and text.
  EXPECT_EQ(Record.Values, QByteArrayList({QByteArray::number(remark.Id), "3", QStringLiteral("Zapłacono gotówką").toUtf8()}));
}

TEST_F(ZkQueriesTest, CustomersOfTheDictionary) {
  Texts.SetText("DBALIASES", "CUSTOMER_NAME", QStringLiteral("Imię/nazwisko/nazwa"));
  const std::uint32_t first = AddDictionaryCustomer(QStringLiteral("Żabka sp. z o.o."), QStringLiteral("5260250995"));
  const std::uint32_t gone = AddDictionaryCustomer(QStringLiteral("Usunięty"), {});
  const std::uint32_t last = AddDictionaryCustomer(QStringLiteral("Hurtownia"), {});
  StoreBook(2019, QStringLiteral("Firma"));  // the entries' own customers are not in the dictionary
  // Deletes the middle one of three, so that both the omission and the order of those left can be
  // seen.
  Store->DeleteObject(ZkType::Customer, gone);
  for (std::uint32_t id : {24u, 25u}) {
    Run(id);
    EXPECT_EQ(Record.Symbols, QByteArrayList({"201", "202", "203", "204"}));
    EXPECT_EQ(Record.Types, QByteArrayList({"3", "6", "10", "6"}));
    EXPECT_EQ(Record.Aliases.at(1), QStringLiteral("Imię/nazwisko/nazwa").toUtf8());
    // Just the two remaining dictionary customers, in the order they were added. By name the
    // second would come before the first, so the result is not sorted alphabetically. Both
    // queries, 24 and 25, must give the same rows.
    EXPECT_EQ(Column(0), QByteArrayList({QByteArray::number(first), QByteArray::number(last)}));
    // Skips the id in cell 0 and compares cells 1 to 3 of the first row. The address is not passed
    // by this test; it comes from the helper that adds the customer.
    EXPECT_EQ(Record.Values.mid(1, 3), QByteArrayList({QStringLiteral("Żabka sp. z o.o.").toUtf8(),
                                                       "ul. Polna 1\n00-001 Warszawa", "5260250995"}));
  }
}

TEST_F(ZkQueriesTest, BooksWithTheirYearlyTotals) {
  const auto book = StoreBook(2019, QStringLiteral("Firma Testowa"));
  // A book with costs and no revenue, to see a negative income and an empty company name in its
  // row.
  TBook costs;
  costs.Year = 2020;
  TBookItem* entry = costs.Months->FindMonth(3)->Items->AddNewItem();
  entry->Account = BookAccount::OtherExpenses;
  entry->Amount = Currency::FromRaw(12345);  // 1,2345 zł
  Store->SaveObjectTree(&costs);
  Run(26);
  // Columns 317 to 321 are outside the properties TBook declares, 302 to 316. They hold values
  // worked out by the query: sales, other revenues, total revenues, total costs and income.
  EXPECT_EQ(Record.Symbols, QByteArrayList({"301", "305", "302", "317", "318", "319", "320", "321"}));
  EXPECT_EQ(Record.Types, QByteArrayList({"3", "6", "3", "5", "5", "5", "5", "5"}));
  ASSERT_EQ(RowCount(), 2);
  // Cells 0 to 7 are the first row: sales 300 and other revenues 0 make revenues of 300, and with
  // costs of 0 the income is 300. The second row starts at cell 8, where costs of 1.2345 against
  // no revenue give -1.2345.
  EXPECT_EQ(Record.Values.mid(0, 8), QByteArrayList({QByteArray::number(book->Id), "Firma Testowa", "2019", "300",
                                                     "0", "300", "0", "300"}));
  EXPECT_EQ(Record.Values.mid(8, 8),
            QByteArrayList({QByteArray::number(costs.Id), "", "2020", "0", "0", "0", "1.2345", "-1.2345"}));
}

// The yearly totals come from the months' rules (carried-in opening month,
// months before the book's start, entries kept for VAT only or for the
// stock-taking) exactly as the book's whole tree gives them.
TEST_F(ZkQueriesTest, BooksTotalsEqualThoseOfTheWholeTree) {
  TBook book;
  // The record starts in April and continues an earlier one, so the carried values count while the
  // months before April do not. Each carried field gets its own amount, so that two swapped fields
  // would change the totals.
  book.Year = 2021;
  book.FirstMonth = 4;
  book.ContinuesRecord = true;
  book.CarriedSales = Currency::FromRaw(70000000);
  book.CarriedOtherRevenues = Currency::FromRaw(1230000);
  book.CarriedGoodsPurchase = Currency::FromRaw(20000000);
  book.CarriedWages = Currency::FromRaw(5000000);
  book.CarriedResearchCosts = Currency::FromRaw(990000);
  for (int number = 1; number <= 3; ++number) {
    book.Months->FindMonth(number)->Status = MonthStatus::NotApplicable;
  }
  // An entry in every account, in two months, and two that count in no sum.
  const std::uint32_t accounts[] = {BookAccount::Sales,         BookAccount::OtherRevenues,
                                    BookAccount::GoodsAcquisition, BookAccount::AcquisitionSideCosts,
                                    BookAccount::Wages,         BookAccount::OtherExpenses,
                                    BookAccount::ResearchAndDevelopment};
  // Month 2 keeps the status NotApplicable set above, so its entries are stored but must not
  // count. Months 5 and 11 are opened and do count.
  for (const int number : {2, 5, 11}) {
    TBookMonth* month = book.Months->FindMonth(number);
    if (number != 2) {
      month->Status = MonthStatus::Open;
    }
    for (const std::uint32_t account : accounts) {
      TBookItem* entry = month->Items->AddNewItem();
      entry->Account = account;
      // The amount depends on both month and account, so an entry put in the wrong month or under
      // the wrong account changes a total. Sales from months 5 and 11 come to 1234567 * 16 + 2 * 1
      // = 19753074 raw, which with the carried 70000000 makes 89753074.
      entry->Amount = Currency::FromRaw(1234567 * number + account);
    }
    TBookItem* vatOnly = month->Items->AddNewItem();
    vatOnly->Account = BookAccount::Sales;
    vatOnly->Amount = Currency::FromRaw(99990000);
    // This flag keeps the entry out of the yearly sums. The amount is large, so counting it by
    // mistake in either open month would be plain to see.
    vatOnly->Investment = true;
    TBookItem* stockTaking = month->Items->AddNewItem();
    stockTaking->Account = BookAccount::GoodsAcquisition;
    stockTaking->Amount = Currency::FromRaw(88880000);
    stockTaking->StockTaking = true;
  }
  Store->SaveObjectTree(&book);

  // Read back from the store by id alone, so the totals compared are those of the stored data and
  // not of the book still in memory.
  TBook whole;
  whole.Id = book.Id;
  Store->RetrieveObject(&whole);
  // Formats the totals as the query does, without trailing zeros, so that the comparison is of
  // equal texts.
  const auto amount = [](Currency value) { return FloatToDbStr(value.ToDouble(), -1); };
  // One full row in column order: id, company name, year and the five totals. The name is empty,
  // as no company name was set.
  const QByteArrayList expected = {QByteArray::number(book.Id),
                                   "",
                                   "2021",
                                   amount(whole.Months->GetAnnualSales()),
                                   amount(whole.Months->GetAnnualOtherRevenues()),
                                   amount(whole.Months->GetAnnualTotalRevenues()),
                                   amount(whole.Months->GetAnnualTotalCosts()),
                                   amount(whole.Months->GetAnnualIncome())};
  // The carried-in values and the two open months, nothing else.
  EXPECT_EQ(whole.Months->GetAnnualSales(), Currency::FromRaw(70000000 + 1234567 * 16 + 2 * 1));
  Run(26);
  EXPECT_EQ(Record.Values, expected);
}

TEST_F(ZkQueriesTest, NextDocumentNumber) {
  // For March the numbers found are 7, 12 and 20, the last from a cost update receipt. The x is no
  // number and is skipped, and 99 belongs to April. The next number is therefore 21.
  StoreInternalReceipt(1, QStringLiteral("DW/7/03/2019"), EncodeDate(2019, 3, 1));
  StoreInternalReceipt(1, QStringLiteral("DW/12/03/2019"), EncodeDate(2019, 3, 2));
  StoreInternalReceipt(1, QStringLiteral("DW/x/03/2019"), EncodeDate(2019, 3, 3));
  StoreInternalReceipt(1, QStringLiteral("DW/99/04/2019"), EncodeDate(2019, 4, 3));
  StoreCostUpdate(4, QStringLiteral("DW/20/03/2019"), EncodeDate(2019, 3, 4), 3, 2019);  // any kind counts
  struct TCase {
    const char* Name;
    QStringList Params;
    QByteArrayList Expected;
  };
  // The parameters are receipt kind, date, prefix, suffix and number of digits. The date fills the
  // placeholders of the suffix, #MM# with 03 and #RRRR# with 2019. A month without receipts starts
  // at 1, and a kind that is no receipt kind gives no value and no error.
  const TCase cases[] = {
      {"Template", {"1", "2019-03-05", "DW/", "/#MM#/#RRRR#", "0"}, {"DW/21/03/2019"}},
      {"Padded", {"1", "2019-03-05", "DW/", "/#MM#/#RRRR#", "3"}, {"DW/021/03/2019"}},
      {"NewMonth", {"2", "2019-05-05", "DW/", "/#MM#/#RRRR#", "0"}, {"DW/1/05/2019"}},
      {"NoReceiptKind", {"7", "2019-03-05", "DW/", "/#MM#/#RRRR#", "0"}, {}},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    Run(30, row.Params);
    EXPECT_TRUE(Record.Symbols.isEmpty());
    EXPECT_EQ(Record.Values, row.Expected);
  }
  // All five parameters are required; leaving out the padding is refused, not taken as 0.
  EXPECT_EQ(ErrorOf(30, {"1", "2019-03-05", "DW/", "/#MM#/#RRRR#"}), Dbstorage::ErrorInvalidRequest);
}

// The same March receipts without the cost update, so the highest number is 12 and the next is 13,
// or 013 when padded to three digits. The last case has an empty suffix, so its length is the
// three characters of the prefix plus a number limited to 32 digits.
TEST_F(ZkQueriesTest, NextDocumentNumberPadsAndSkipsOddNumbers) {
  StoreInternalReceipt(1, QStringLiteral("DW/7/03/2019"), EncodeDate(2019, 3, 1));
  StoreInternalReceipt(1, QStringLiteral("DW/12/03/2019"), EncodeDate(2019, 3, 2));
  StoreInternalReceipt(1, QStringLiteral("DW/x/03/2019"), EncodeDate(2019, 3, 3));
  EXPECT_EQ(Run(30, {"1", "2019-03-05", "DW/", "/#MM#/#RRRR#", "0"}).Values, QByteArrayList({"DW/13/03/2019"}));
  EXPECT_EQ(Run(30, {"1", "2019-03-05", "DW/", "/#MM#/#RRRR#", "3"}).Values, QByteArrayList({"DW/013/03/2019"}));
  // A padding no template can hold is capped, not built.
  EXPECT_EQ(Run(30, {"1", "2019-03-05", "DW/", "", "2000000000"}).Values.at(0).size(), 3 + 32);
}

TEST_F(ZkQueriesTest, InternalReceiptsOfAPeriod) {
  // The three receipts stand on the edges of the period: the first and the last day of March
  // belong to it, and the first of April does not. Just the first one is booked, which the last
  // column has to show.
  const std::uint32_t purchase = StoreInternalReceipt(1, QStringLiteral("DW/1"), EncodeDate(2019, 3, 1), true);
  const std::uint32_t sale = StoreInternalReceipt(2, QStringLiteral("DW/2"), EncodeDate(2019, 3, 31));
  StoreInternalReceipt(1, QStringLiteral("DW/3"), EncodeDate(2019, 4, 1));
  Run(31, {"2019-03-01", "2019-03-31"});
  EXPECT_EQ(Record.Symbols, QByteArrayList({"721", "663", "664", "704", "703", "702", "665"}));
  EXPECT_EQ(Record.Types, QByteArrayList({"3", "6", "8", "8", "6", "5", "1"}));
  // The row mixes fields of the shared document part, such as number and issue date, with fields
  // of the receipt's own data, such as title and amount.
  EXPECT_EQ(Record.Values.mid(0, 7), QByteArrayList({QByteArray::number(purchase), "DW/1", "2019-03-01", "2019-02-28",
                                                     "Zakup DW/1", "12.340000", "1"}));
  EXPECT_EQ(Column(0), QByteArrayList({QByteArray::number(purchase), QByteArray::number(sale)}));
  EXPECT_EQ(Column(6), QByteArrayList({"1", "0"}));
  // Query 31 gives both kinds, query 34 kind 2 and query 35 kind 1. With the period extended to
  // April, 35 finds DW/1 and DW/3, two rows of seven cells.
  EXPECT_EQ(Run(34, {"2019-03-01", "2019-03-31"}).Values.at(0), QByteArray::number(sale));
  EXPECT_EQ(Run(35, {"2019-03-01", "2019-04-30"}).Values.size(), 2 * 7);
  // The first date after the last: the columns and no rows.
  Run(31, {"2019-03-31", "2019-03-01"});
  EXPECT_EQ(Record.Symbols.size(), 7);
  EXPECT_TRUE(Record.Values.isEmpty());
  // Too few parameters: the columns stay and the query is refused.
  EXPECT_EQ(ErrorOf(31, {"2019-03-01"}), QueryError::InvalidQueryParams);
  EXPECT_EQ(Record.Symbols.size(), 7);
}

TEST_F(ZkQueriesTest, CostUpdateReceiptsOfAPeriod) {
  // All three are issued in March 2019 but update different months, so a query that took the month
  // from the issue date would be noticed.
  const std::uint32_t decrease = StoreCostUpdate(3, QStringLiteral("K/1"), EncodeDate(2019, 3, 5), 3, 2019);
  const std::uint32_t increase = StoreCostUpdate(4, QStringLiteral("K/2"), EncodeDate(2019, 3, 6), 11, 2018);
  const std::uint32_t art22p = StoreCostUpdate(5, QStringLiteral("K/3"), EncodeDate(2019, 3, 7), 1, 2019);
  Run(45, {"2019-03-01", "2019-03-31"});
  EXPECT_EQ(Record.Symbols, QByteArrayList({"1091", "663", "664", "1072", "1075", "1074", "665"}));
  EXPECT_EQ(Record.Types, QByteArrayList({"3", "6", "8", "12", "6", "5", "1"}));
  EXPECT_EQ(Record.Values.mid(0, 7),
            QByteArrayList({QByteArray::number(decrease), "K/1", "2019-03-05", "03.2019", "FV K/1", "-5.000000", "0"}));
  // The updated month is built from the month and year fields, with the month padded to two
  // digits: 1 and 2019 give 01.2019.
  EXPECT_EQ(Column(3), QByteArrayList({"03.2019", "11.2018", "01.2019"}));
  Run(46, {"2019-03-01", "2019-03-31"});
  EXPECT_EQ(Column(0), QByteArrayList({QByteArray::number(increase)}));
  Run(47, {"2019-03-01", "2019-03-31"});
  // Query 45 gives all three kinds, 46 kind 4, and 47 both kind 3 and kind 5.
  EXPECT_EQ(Column(0), QByteArrayList({QByteArray::number(decrease), QByteArray::number(art22p)}));
  EXPECT_TRUE(Run(45, {"2019-03-06", "2019-03-05"}).Values.isEmpty());
  EXPECT_EQ(ErrorOf(47, {}), QueryError::InvalidQueryParams);
}

TEST_F(ZkQueriesTest, NumberedDocumentsAndTheLastNumberOfAKind) {
  StoreInternalReceipt(1, QStringLiteral("DW/12"), EncodeDate(2019, 3, 1));
  StoreInternalReceipt(1, QStringLiteral("DW/7"), EncodeDate(2019, 3, 2));
  // A number made of blanks counts as no number. It is also the last one stored of its kind, so
  // query 36 has to step back to DW/7.
  StoreInternalReceipt(1, QStringLiteral("  "), EncodeDate(2019, 3, 3));
  StoreCostUpdate(4, QStringLiteral("K/1"), EncodeDate(2019, 3, 4), 3, 2019);
  Run(32);
  EXPECT_TRUE(Record.Symbols.isEmpty());
  // Four receipts are stored and the blank one is left out, which leaves three rows of four cells.
  // Without symbols the cells are addressed by position: the type id is cell 0 of a row, the kind
  // cell 2 and the number cell 3. The third row starts at cell 8.
  ASSERT_EQ(Record.Values.size(), 3 * 4);
  EXPECT_EQ(Record.Values.mid(0, 1), QByteArrayList({"35"}));
  EXPECT_EQ(Record.Values.mid(2, 2), QByteArrayList({"1", "DW/12"}));
  EXPECT_EQ(Record.Values.mid(8, 1), QByteArrayList({"51"}));
  EXPECT_EQ(Record.Values.mid(10, 2), QByteArrayList({"4", "K/1"}));
  // The last one stored, not the highest; blank numbers are passed over.
  EXPECT_EQ(Run(36, {"1"}).Values, QByteArrayList({"DW/7"}));
  // A kind with no receipts gives an empty result, and so does the unknown kind 9 below. Only a
  // missing parameter is an error.
  EXPECT_TRUE(Run(36, {"2"}).Values.isEmpty());
  EXPECT_TRUE(Run(36, {"9"}).Values.isEmpty());
  EXPECT_EQ(ErrorOf(36), Dbstorage::ErrorInvalidRequest);
}

TEST_F(ZkQueriesTest, EntryTemplates) {
  // Account and VAT qualification appear in the rows as names from these texts and not as their
  // stored codes, so the texts are set before the query runs.
  Texts.SetText("DBALIASES", "BOOKACCOUNT_OTHER_EXPENSES", QStringLiteral("pozostałe wydatki (13)"));
  Texts.SetText("DBALIASES", "VATQUALIFICATION_NABYCIE_POZOSTALE", QStringLiteral("nabycie pozostałe"));
  Texts.SetText("DBALIASES", "VATRECORD_NO_VAT_SETTLEMENT", QStringLiteral("n/d"));
  TBookItemTemplate rent;
  rent.Name = QStringLiteral("Czynsz");
  rent.Template->EventDescription = QStringLiteral("Czynsz za lokal");
  rent.Template->Account = BookAccount::OtherExpenses;
  rent.Template->Amount = Currency::FromRaw(15000000);
  rent.Template->Customer->Name = QStringLiteral("Wynajmujący");
  rent.Template->VatRecord->Qualification = VatQualification::OtherAcquisitions;
  Store->SaveObjectTree(&rent);
  TBookItemTemplate fee;
  fee.Name = QStringLiteral("Opłata");
  fee.Template->Account = 7;  // no such account: no name
  // With this flag set, the last column shows the text for no VAT settlement in place of a
  // qualification.
  fee.Template->VatRecord->NoVatSettlement = true;
  Store->SaveObjectTree(&fee);
  Run(33);
  EXPECT_EQ(Record.Symbols, QByteArrayList({"741", "742", "235", "238", "237", "242", "895"}));
  EXPECT_EQ(Record.Types, QByteArrayList({"3", "6", "6", "12", "5", "6", "12"}));
  EXPECT_EQ(Record.Aliases.at(0), "");
  // The template's own id and name come first; the other five cells are read from the entry inside
  // it and from that entry's customer and VAT record. Raw 15000000 is shown as 1500.000000.
  EXPECT_EQ(Record.Values.mid(0, 7),
            QByteArrayList({QByteArray::number(rent.Id), "Czynsz", "Czynsz za lokal",
                            QStringLiteral("pozostałe wydatki (13)").toUtf8(), "1500.000000",
                            QStringLiteral("Wynajmujący").toUtf8(), QStringLiteral("nabycie pozostałe").toUtf8()}));
  // Each row has seven cells, so 10 is cell 3 of the second row, its account. An unknown account
  // and a missing customer name give empty cells, while an amount never set is still shown as
  // 0.000000.
  EXPECT_EQ(Record.Values.mid(10, 4), QByteArrayList({"", "0.000000", "", "n/d"}));
}

// A store without containers: every query that needs one refuses.
class TEmptyStore : public Dbstorage::TDBStorageCore {
public:
  // Passes itself to the predefined queries, so they meet a store that has had no container added.
  void ExecuteQuery(TSelectRequest& record) override { ExecutePredefinedQuery(*this, record); }
  bool IsValidArchiveSignature(const QByteArray&) override { return false; }
  bool IsSignatureNotOlder(const QByteArray&, const QByteArray&) override { return false; }
};

TEST(ZkQueriesWithoutContainers, MissingContainersFailOrGiveNothing) {
  TEmptyStore store;
  struct TCase {
    std::uint32_t QueryId;
    QStringList Params;
    std::uint32_t Code;  // 0: no rows
  };
  // The failing queries get as many parameters as they need, so the error comes from the missing
  // container and not from the parameter check. The owner's items, the receipt queries and the
  // number queries refuse, while remarks, customers, books and templates just return no rows.
  const TCase cases[] = {
      {20, {"1"}, 5},  {38, {"1"}, 5},   {41, {"1"}, 5}, {30, {"1", "2019-01-01", "", "", "0"}, 5},
      {31, {"", ""}, 5}, {45, {"", ""}, 5}, {32, {}, 5},    {36, {"1"}, 5},
      {1, {}, 0},      {24, {}, 0},      {26, {}, 0},    {33, {}, 0},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.QueryId);
    TSelectRequest record;
    record.QueryId = row.QueryId;
    record.Params = row.Params;
    // Stays 0 when nothing is raised, which is also the value a case uses to expect an empty
    // result without an error.
    std::uint32_t code = 0;
    try {
      store.ExecuteQuery(record);
    } catch (const EStorageError& error) {
      code = error.Code();
    }
    EXPECT_EQ(code, row.Code);
    // Holds in both outcomes: a refused query must not leave part of a result behind either.
    EXPECT_TRUE(record.Values.isEmpty());
  }
}

}  // namespace
}  // namespace LedgerTest
