#include "ledger/AnnualBookReportQuery.h"

#include "datacore/SelectRequest.h"
#include "foundation/Clock.h"
#include "foundation/StorageTexts.h"
#include "foundation/TextLookup.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/BookSummary.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/LedgerCodes.h"
#include "ledger/Partner.h"
#include "ledger/StockTaking.h"
#include "storage/StorageErrors.h"
#include "tests/foundation/TestSettings.h"
#include "tests/ledger/LedgerBookFixture.h"
#include "tests/ledger/ZkStoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Zkdataspace;
using LedgerTest::Zl;

// Settlement values that show where each one lands: per month m of the
// owner, social contributions to date 100 m, basis 1000 m, tax 180 m, health
// to date 10 m, tax due 170 m, an installment of 50.70, and a stock-taking
// adjustment of 30 from May on; 300 of stock-taking difference a year.
class TFakeSettlement : public TMonthSettlementSource {
public:
  void SyncAllPartnerValues(TBookMonthsList&, bool includeStockTaking) const override {
    ++Syncs;
    LastIncludeStockTaking = includeStockTaking;
  }
  Currency GetStockTakingAdjustment(const TBookMonth& month, const TPartner*) const override {
    return month.MonthNo >= 5 ? Zl(30) : Currency();
  }
  Currency GetSocialContributionsToDate(const TBookMonth& month, const TPartner*) const override {
    return Zl(100 * month.MonthNo);
  }
  Currency GetTaxationBasis(const TBookMonth& month, const TPartner*) const override {
    return Zl(1000 * month.MonthNo);
  }
  Currency GetTax(const TBookMonth& month, const TPartner*) const override { return Zl(180 * month.MonthNo); }
  Currency GetHealthContributionToDate(const TBookMonth& month, const TPartner*) const override {
    return Zl(10 * month.MonthNo);
  }
  Currency GetTaxDue(const TBookMonth& month, const TPartner*) const override { return Zl(170 * month.MonthNo); }
  Currency GetInstallment(const TBookMonth&, const TPartner*) const override { return Zl(50.70); }
  Currency GetAnnualStockTakingDifference(const TBookMonthsList&, const TPartner*) const override {
    return Zl(300);
  }
  Currency GetAnnualTaxationBasis(const TBookMonthsList&, const TPartner*) const override { return Zl(11700); }
  Currency GetAnnualTax(const TBookMonthsList&, const TPartner*) const override { return Zl(2106); }
  Currency GetAnnualTaxDue(const TBookMonthsList&, const TPartner*) const override { return Zl(1986); }

  mutable int Syncs = 0;
  mutable bool LastIncludeStockTaking = false;
};

// The report's texts that name the stock-takings and the year's rows.
void SetReportTexts(TMemoryTextLookup& texts) {
  const char* const section = "ANNUALBOOKREPORTMESSAGES";
  const std::pair<const char*, const char*> report[] = {
      {"StockTakingRow", "Różnica remanentów"},
      {"StockTakingRowNoneAtEnd", "Różnica remanentów: brak spisu na %s"},
      {"StockTakingRowNotAtEnd", "Różnica remanentów: brak spisu zamykającego okres na %s (jest: %s)"},
      {"StockTakingRowTaken", "Różnica remanentów: %s − %s"},
      {"StockTakingRowNoClosing", "Różnica remanentów: %s − %s (brak spisu na koniec roku)"},
      {"StockTakingRowNoStockAtYearEnd", "Różnica remanentów: %s − 0,00 (brak spisu na koniec roku)"},
      {"StockTakingNoOpening", "bez spisu na początek"},
      {"StockTakingMention", "%s %s"},
      {"StockTakingKindBeginning", "na początek"},
      {"StockTakingKindMidYear", "w ciągu roku"},
      {"StockTakingKindEnd", "na koniec"},
      {"YearReturnRow", "Zeznanie roczne"},
      {"YearBalanceRow", "Dopłata w zeznaniu"},
      {"YearOverpaidRow", "Nadpłata w zeznaniu"},
      {"YearReturnNotClosedRow", "Zeznanie roczne: zamknij %s"},
      {"YearReturnPartOfYearRow", "Zeznanie roczne: księga obejmuje tylko %s"},
      {"LaterContributionsRow", "Składki zapłacone później (%s)"},
      {"YearReturnNoLawRow", "Zeznanie roczne: brak przepisów roku %s"},
      {"YearReturnEachPartnerRow", "Zeznanie roczne: każdy wspólnik osobno"},
  };
  for (const auto& [key, text] : report) {
    texts.SetText(section, key, QString::fromUtf8(text));
  }
  AddPolishNumberTexts(texts);
}

class AnnualBookReportQueryTest : public LedgerTest::ZkStoreTest {
protected:
  // A book (of 2019 unless told) with sales and other expenses in months,
  // each month given its status.
  std::uint32_t StoreBook(std::initializer_list<std::tuple<std::int32_t, double, double, std::uint32_t>> months,
                          std::int32_t firstMonth = 1) {
    TBook book;
    book.Year = YearOfNextBook;
    book.FirstMonth = firstMonth;
    book.Company->Contributions->TaxationForm = 2;  // flat rate
    for (const auto& [number, sales, costs, status] : months) {
      TBookMonth* month = book.Months->FindMonth(number);
      month->Status = status;
      if (sales != 0) {
        LedgerTest::AddEntry(*month, BookAccount::Sales, Zl(sales));
      }
      if (costs != 0) {
        LedgerTest::AddEntry(*month, BookAccount::OtherExpenses, Zl(costs));
      }
    }
    for (std::int32_t number = 1; number < firstMonth; ++number) {
      book.Months->FindMonth(number)->Status = MonthStatus::NotApplicable;
    }
    if (PartnerShareOfNextBook != 0) {
      TPartner* partner = book.Company->Partners->AddNewItem();
      partner->Inserted = true;
      partner->FirstName = QStringLiteral("Jan");
      partner->LastName = QStringLiteral("Kowalski");
      partner->Share.SetValue(PartnerShareOfNextBook);
      book.Company->Partnership = true;
    }
    if (LossOfNextBook != 0) {
      book.Company->Contributions->DeductLoss = true;
      book.Company->Contributions->LossAmount = Zl(LossOfNextBook);
    }
    Store->SaveObjectTree(&book);
    if (PartnerShareOfNextBook != 0) {
      LastPartnerId = book.Company->Partners->GetItem(0)->Id;
    }
    return book.Id;
  }

  static TSelectRequest Request(const QString& books, const char* cumulative, const char* closedOnly,
                                const char* stockTaking, std::uint32_t partnerId) {
    TSelectRequest record;
    record.QueryId = AnnualBookReportQueryId;
    record.Params = {books, QString::number(partnerId), QString::fromLatin1(cumulative), QString::fromLatin1(closedOnly),
                     QString::fromLatin1(stockTaking)};
    return record;
  }
  // The report with the fake settlement.
  TSelectRequest Run(const QString& books, const char* cumulative, const char* closedOnly,
                     const char* stockTaking, std::uint32_t partnerId = 0) {
    TSelectRequest record = Request(books, cumulative, closedOnly, stockTaking, partnerId);
    ExecuteAnnualBookReportQuery(*Store, record, &Settlement);
    return record;
  }
  // The report as the store answers it, with the book months' own
  // settlement.
  TSelectRequest RunStored(const QString& books, const char* cumulative, const char* closedOnly,
                           const char* stockTaking, std::uint32_t partnerId = 0) {
    TSelectRequest record = Request(books, cumulative, closedOnly, stockTaking, partnerId);
    Store->ExecuteQuery(record);
    return record;
  }
  static QByteArrayList Row(const TSelectRequest& record, qsizetype row) {
    const qsizetype columns = record.Symbols.size();
    return record.Values.mid(row * columns, columns);
  }
  static qsizetype RowCount(const TSelectRequest& record) { return record.Values.size() / record.Symbols.size(); }

  TFakeSettlement Settlement;
  std::int32_t YearOfNextBook = 2019;
  double LossOfNextBook = 0;
  double PartnerShareOfNextBook = 0;
  std::uint32_t LastPartnerId = 0;
};

constexpr std::uint32_t Open = MonthStatus::Open;
constexpr std::uint32_t Closed = MonthStatus::Closed;

TEST_F(AnnualBookReportQueryTest, PlainReportHasTwelveMonthsAndTheTotalsRow) {
  const std::uint32_t id = StoreBook({{1, 1000, 200, Closed}, {3, 500, 0, Open}, {12, 0, 50, Open}});
  const TSelectRequest record = Run(QString::number(id), "0", "0", "0");
  EXPECT_EQ(record.Symbols, (QByteArrayList{"281", "322", "286", "287", "288", "289", "290"}));
  ASSERT_EQ(RowCount(record), 13);
  EXPECT_EQ(Row(record, 0), (QByteArrayList{"0", "1", "1000", "0", "1000", "200", "800"}));
  EXPECT_EQ(Row(record, 1), (QByteArrayList{"0", "2", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(Row(record, 2), (QByteArrayList{"0", "3", "500", "0", "500", "0", "500"}));
  EXPECT_EQ(Row(record, 11), (QByteArrayList{"0", "12", "0", "0", "0", "50", "-50"}));
  EXPECT_EQ(Row(record, 12), (QByteArrayList{"0", "**", "1500", "0", "1500", "250", "1250"}));
  EXPECT_EQ(Settlement.Syncs, 0);
}

// The months keep their own sums; the difference the totals count has a row
// of its own, so that each column adds up to the total. December is open:
// the report's period is the year.
TEST_F(AnnualBookReportQueryTest, StockTakingDifferenceHasARowOfItsOwnBeforeTheTotals) {
  const std::uint32_t id = StoreBook({{6, 1000, 200, Closed}, {12, 0, 0, Open}});
  const TSelectRequest record = Run(QString::number(id), "0", "0", "1");
  ASSERT_EQ(RowCount(record), 14);
  EXPECT_EQ(Row(record, 5), (QByteArrayList{"0", "6", "1000", "0", "1000", "200", "800"}));
  EXPECT_EQ(Row(record, 12), (QByteArrayList{"0", "", "0", "0", "0", "300", "-300"}));
  EXPECT_EQ(Row(record, 13), (QByteArrayList{"0", "**", "1000", "0", "1000", "500", "500"}));
}

TEST_F(AnnualBookReportQueryTest, PlainReportOfTwoBooksAddsThemUp) {
  const std::uint32_t first = StoreBook({{1, 1000, 200, Closed}, {2, 100, 0, Open}});
  const std::uint32_t second = StoreBook({{1, 10, 2, Closed}});
  const TSelectRequest record = Run(QStringLiteral("%1;%2").arg(first).arg(second), "0", "0", "0");
  ASSERT_EQ(RowCount(record), 13);
  EXPECT_EQ(Row(record, 0), (QByteArrayList{"0", "1", "1010", "0", "1010", "202", "808"}));
  EXPECT_EQ(Row(record, 1), (QByteArrayList{"0", "2", "100", "0", "100", "0", "100"}));
  EXPECT_EQ(Row(record, 12), (QByteArrayList{"0", "**", "1110", "0", "1110", "202", "908"}));
}

// Each book gives the share of the same person among its company's partners;
// a book without that person gives the whole business.
TEST_F(AnnualBookReportQueryTest, PartnersReportTakesTheSamePersonOfEveryBook) {
  PartnerShareOfNextBook = 0.5;
  const std::uint32_t first = StoreBook({{1, 1000, 200, Closed}});
  const std::uint32_t partnerId = LastPartnerId;
  PartnerShareOfNextBook = 0.25;
  const std::uint32_t second = StoreBook({{1, 400, 0, Closed}});
  PartnerShareOfNextBook = 0;
  const std::uint32_t third = StoreBook({{1, 40, 0, Closed}});
  const TSelectRequest record =
      Run(QStringLiteral("%1;%2;%3").arg(first).arg(second).arg(third), "0", "0", "0", partnerId);
  EXPECT_EQ(Row(record, 0), (QByteArrayList{"0", "1", "640", "0", "640", "100", "540"}));
  EXPECT_EQ(Row(record, 12), (QByteArrayList{"0", "**", "640", "0", "640", "100", "540"}));
}

TEST_F(AnnualBookReportQueryTest, CumulativeReportStopsAtTheLastReportableMonth) {
  const std::uint32_t id =
      StoreBook({{1, 1000, 200, Closed}, {2, 500, 0, Closed}, {4, 0, 100, Open}, {5, 10, 0, Open}});
  SetReportTexts(Texts);
  const TSelectRequest record = Run(QString::number(id), "1", "0", "1");
  EXPECT_EQ(record.Symbols.size(), 13);
  EXPECT_EQ(record.Symbols.mid(7), (QByteArrayList{"291", "292", "293", "294", "295", "296"}));
  // The book ends in May: no year's return, the row after May says why.
  ASSERT_EQ(RowCount(record), 6);
  EXPECT_EQ(Row(record, 5).at(1), "Zeznanie roczne: księga obejmuje tylko styczeń–maj");
  EXPECT_EQ(Row(record, 0),
            (QByteArrayList{"0", "1", "1000", "0", "1000", "200", "800", "100", "1000", "180", "10", "170", "50"}));
  EXPECT_EQ(Row(record, 2),
            (QByteArrayList{"0", "3", "1500", "0", "1500", "200", "1300", "300", "3000", "540", "30", "510", "50"}));
  // The stock-taking adjustment moves from income to costs.
  EXPECT_EQ(Row(record, 4), (QByteArrayList{"0", "5", "1510", "0", "1510", "330", "1180", "500", "5000", "900", "50",
                                            "850", "50"}));
  EXPECT_EQ(Settlement.Syncs, 1);
  EXPECT_TRUE(Settlement.LastIncludeStockTaking);
}

TEST_F(AnnualBookReportQueryTest, ClosedMonthsOnlyReportUpToTheLastClosedMonth) {
  const std::uint32_t id =
      StoreBook({{1, 100, 0, Closed}, {2, 100, 0, Closed}, {3, 100, 0, Closed}, {4, 100, 0, Open}});
  const TSelectRequest record = Run(QString::number(id), "1", "1", "0");
  ASSERT_EQ(RowCount(record), 3);
  EXPECT_EQ(Row(record, 2).mid(0, 3), (QByteArrayList{"0", "3", "300"}));
}

// Closed months only, and none closed in any listed book: no rows in either
// mode, never a year of zeros. A closed month of another listed book, or a
// month carried in before a book continuing an earlier record, is enough.
TEST_F(AnnualBookReportQueryTest, NoClosedMonthGivesNoRows) {
  const std::uint32_t open = StoreBook({{1, 300, 0, Open}, {2, 100, 0, Open}});
  const std::uint32_t closed = StoreBook({{3, 50, 0, Closed}});
  const QString both = QStringLiteral("%1;%2").arg(open).arg(closed);
  const struct {
    const char* Name;
    QString Books;
    const char* Cumulative;
    const char* ClosedOnly;
    qsizetype Rows;
  } cases[] = {
      {"CumulativeNoneClosed", QString::number(open), "1", "1", 0},
      {"PlainNoneClosed", QString::number(open), "0", "1", 0},
      {"CumulativeAllMonths", QString::number(open), "1", "0", 2},
      {"PlainAllMonths", QString::number(open), "0", "0", 13},
      {"CumulativeOneBookClosed", both, "1", "1", 3},
      {"PlainOneBookClosed", both, "0", "1", 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TSelectRequest record = Run(c.Books, c.Cumulative, c.ClosedOnly, "0");
    EXPECT_EQ(RowCount(record), c.Rows);
  }
}

TEST_F(AnnualBookReportQueryTest, CumulativeReportOfTwoBooksSettlesTheMergedAmounts) {
  const std::uint32_t first = StoreBook({{1, 10000, 0, Open}, {2, 5000, 0, Open}});
  LossOfNextBook = 100;
  // The second book starts in February: January's installment is carried in.
  const std::uint32_t second = StoreBook({{2, 3000, 0, Open}}, 2);
  const TSelectRequest record = Run(QStringLiteral("%1;%2").arg(first).arg(second), "1", "0", "0");
  ASSERT_EQ(RowCount(record), 2);
  // The loss deducted has a column of its own after the contributions.
  EXPECT_EQ(record.Symbols.mid(7, 3), (QByteArrayList{"291", "785", "292"}));
  // January: basis 10 000 - 200 - 100 of loss; flat 19 %; less 20 of health.
  EXPECT_EQ(Row(record, 0), (QByteArrayList{"0", "1", "10000", "0", "10000", "0", "10000", "200", "100", "9700",
                                            "1843", "20", "1823", "1873"}));
  // February: basis 18 000 - 400 - 100; the installment less January's.
  EXPECT_EQ(Row(record, 1), (QByteArrayList{"0", "2", "18000", "0", "18000", "0", "18000", "400", "100", "17500",
                                            "3325", "40", "3285", "1412"}));
}

// Two books of one taxpayer at the flat rate, with the advances and the
// stock-takings, the year over: January's sales 5 000.00 and 1 049.50; each
// book's social contributions 100 and health 10 a month (the fake
// settlement), its stock-taking difference 300 a year. A merged basis is in
// whole złoty, as every taxation basis, and it and the tax due round once,
// a half up: January's 6 049.50 - 200 = 5 849.50 gives 5 850 (one decimal
// gave 5 849.5 and a tax of 1 111.41), tax 19 % 1 111.50, less 20 of health
// 1 091.50, due 1 092. The year's 6 049.50 - 600 - 2 400 = 3 049.50 gives
// 3 050, tax 579.50, less 240 of health 339.50, due 340.
TEST_F(AnnualBookReportQueryTest, MergedBasisAndTaxDueRoundOnceAHalfUp) {
  SetReportTexts(Texts);
  const TPinnedClock clock(EncodeDate(2020, 3, 2));
  const std::uint32_t first = StoreBook({{1, 5000.00, 0, Open}, {12, 0, 0, Open}});
  const std::uint32_t second = StoreBook({{1, 1049.50, 0, Open}, {12, 0, 0, Open}});
  const TSelectRequest record = Run(QStringLiteral("%1;%2").arg(first).arg(second), "1", "0", "1");
  // Both books reach December, so the year's return follows the months.
  ASSERT_EQ(RowCount(record), 14);
  // Social contributions, basis, tax, health, tax due, advance.
  EXPECT_EQ(Row(record, 0).mid(7), (QByteArrayList{"200", "5850", "1111.5", "20", "1092", "1092"}));
  EXPECT_EQ(Row(record, 12).mid(7), (QByteArrayList{"2400", "3050", "579.5", "240", "340", "1092"}));
  // Advances of 1 092 against 340 due in the return: 752 overpaid.
  EXPECT_EQ(Row(record, 13).last(), "752");
}

TEST_F(AnnualBookReportQueryTest, StoreAnswersThePlainReport) {
  const std::uint32_t id = StoreBook({{1, 1000, 200, Closed}});
  TSelectRequest record;
  record.QueryId = AnnualBookReportQueryId;
  record.Params = {QString::number(id)};
  Store->ExecuteQuery(record);
  ASSERT_EQ(RowCount(record), 13);
  EXPECT_EQ(Row(record, 12), (QByteArrayList{"0", "**", "1000", "0", "1000", "200", "800"}));
}

TEST_F(AnnualBookReportQueryTest, StoreSettlesACumulativeReportByTheBookMonths) {
  // Flat rate of 19 %, nothing paid in contributions: January's tax is all due.
  const std::uint32_t id = StoreBook({{1, 10000, 2000, Open}, {2, 5000, 0, Open}});
  TSelectRequest record;
  record.QueryId = AnnualBookReportQueryId;
  record.Params = {QString::number(id), QStringLiteral("0"), QStringLiteral("1")};
  Store->ExecuteQuery(record);
  ASSERT_EQ(RowCount(record), 2);
  EXPECT_EQ(Row(record, 0), (QByteArrayList{"0", "1", "10000", "0", "10000", "2000", "8000", "0", "8000", "1520",
                                            "0", "1520", "1520"}));
  EXPECT_EQ(Row(record, 1), (QByteArrayList{"0", "2", "15000", "0", "15000", "2000", "13000", "0", "13000", "2470",
                                            "0", "2470", "950"}));
}

// A business in its first year has no opening stock-taking: its opening
// stock is 0, and the closing one lowers the costs all the same. Sales of
// 3,500, goods bought for 1,100, 500 left at the year's end: costs 1,100 -
// 500 = 600, income 3,500 - 600 = 2,900, as the book summary has them.
TEST_F(AnnualBookReportQueryTest, FirstYearsClosingStockCountsAsInTheBookSummary) {
  TBook book;
  book.Year = 2019;
  for (std::int32_t number = 1; number <= 12; ++number) {
    book.Months->FindMonth(number)->Status = Open;
  }
  LedgerTest::AddEntry(*book.Months->FindMonth(3), BookAccount::Sales, Zl(3500.00));
  LedgerTest::AddEntry(*book.Months->FindMonth(3), BookAccount::GoodsAcquisition, Zl(1100.00));
  TBookItem& closing = LedgerTest::AddEntry(*book.Months->FindMonth(12), BookAccount::GoodsAcquisition, Zl(500.00));
  closing.StockTaking = true;
  closing.StockTakingType = StockTakingType::End;
  closing.EventDate = EncodeDate(2019, 12, 31);
  Store->SaveObjectTree(&book);

  TSelectRequest record;
  record.QueryId = AnnualBookReportQueryId;
  record.Params = {QString::number(book.Id), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                   QStringLiteral("1")};
  Store->ExecuteQuery(record);
  ASSERT_EQ(RowCount(record), 14);
  EXPECT_EQ(Row(record, 12), (QByteArrayList{"0", "", "0", "0", "0", "-500", "500"}));
  EXPECT_EQ(Row(record, 13), (QByteArrayList{"0", "**", "3500", "0", "3500", "600", "2900"}));

  TStockTakingTable table;
  table.BuildFromBook(book);
  TBookSummary summary;
  summary.Compute(book, table);
  EXPECT_EQ(static_cast<Currency>(summary.TotalCosts), Zl(600.00));
  EXPECT_EQ(static_cast<Currency>(summary.Income), Zl(2900.00));
}

// The year's income is one figure: December's row of the tax view, the
// totals of the plain view, the book summary and the year's settlement all
// count the same stock-takings. A 2019 book with its sales, goods bought
// (column 10) and other expenses (column 13) in March, no contributions
// paid, and the stock-takings of the case on 1 January and 31 December.
// Months before December count no stock-taking (none was made during the
// year). By hand: flat rate 19 %; the advances of 2019 on the scale take
// 18 % less 556.02 to September and 17 % less 525.12 from October.
struct TYearIncomeCase {
  const char* Name;
  double Sales, Goods, Other, Opening, Closing;  // no stock-taking for 0
  bool FlatRate;
  // December: costs and income to date (the year's), basis, tax, tax due and
  // advance (tax due less March's advance, the only one before).
  double Costs, Income, Basis, Tax, TaxDue, Installment;
  // The year's return: its tax, its tax due and what it leaves to pay after
  // the advances (at the flat rate the same as December's).
  double ReturnTax, ReturnTaxDue, Balance;
};

const TYearIncomeCase YearIncomeCases[] = {
    // Costs 1,000 + 400.03 - 500; March's basis 1,200, advance 228.
    {"ClosingOnly", 2600, 1000, 400.03, 0, 500, true, 900.03, 1699.97, 1700, 323, 323, 95, 323, 323, 0},
    // 200 + 1,000 + 400.03 - 500.
    {"OpeningAndClosing", 2600, 1000, 400.03, 200, 500, true, 1100.03, 1499.97, 1500, 285, 285, 57, 285, 285, 0},
    {"Neither", 2600, 1000, 400.03, 0, 0, true, 1400.03, 1199.97, 1200, 228, 228, 0, 228, 228, 0},
    // 2,000 + 10,000 + 4,000.30 - 5,000; basis 15,000: 2,550.00 - 525.12.
    // March: 12,000 gives 2,160 - 556.02 = 1,603.98, advance 1,604. The
    // return: 2,662.50 - 548.30 = 2,114.20, 2,114 less the advances 2,025.
    {"OpeningAndClosingOnTheScale", 26000, 10000, 4000.30, 2000, 5000, false, 11000.30, 14999.70, 15000, 2024.88,
     2025, 421, 2114.20, 2114, 89},
};

class AnnualBookReportYearIncomeTest : public AnnualBookReportQueryTest,
                                       public testing::WithParamInterface<TYearIncomeCase> {
protected:
  static Currency Amount(const QByteArrayList& row, qsizetype column) { return Zl(row.at(column).toDouble()); }
  // The report as the store answers it, with the book months' own
  // settlement; all months, stock-takings included.
  TSelectRequest RunInStore(const QString& books, const char* cumulative) {
    TSelectRequest record;
    record.QueryId = AnnualBookReportQueryId;
    record.Params = {books, QStringLiteral("0"), QString::fromLatin1(cumulative), QStringLiteral("0"),
                     QStringLiteral("1")};
    Store->ExecuteQuery(record);
    return record;
  }
};

TEST_P(AnnualBookReportYearIncomeTest, TaxViewSettlesTheIncomeOfTheBookSummary) {
  const TYearIncomeCase& c = GetParam();
  TBook book;
  book.Year = 2019;
  book.Company->Contributions->TaxationForm = c.FlatRate ? 2 : 1;
  for (std::int32_t number = 1; number <= 12; ++number) {
    book.Months->FindMonth(number)->Status = Open;
  }
  TBookMonth& march = *book.Months->FindMonth(3);
  LedgerTest::AddEntry(march, BookAccount::Sales, Zl(c.Sales));
  LedgerTest::AddEntry(march, BookAccount::GoodsAcquisition, Zl(c.Goods));
  LedgerTest::AddEntry(march, BookAccount::OtherExpenses, Zl(c.Other));
  const auto stockTaking = [&book](std::int32_t month, std::uint32_t type, TDateTime date, double value) {
    TBookItem& entry = LedgerTest::AddEntry(*book.Months->FindMonth(month), BookAccount::GoodsAcquisition, Zl(value));
    entry.StockTaking = true;
    entry.StockTakingType = type;
    entry.EventDate = date;
  };
  if (c.Opening != 0) {
    stockTaking(1, StockTakingType::Beginning, EncodeDate(2019, 1, 1), c.Opening);
  }
  if (c.Closing != 0) {
    stockTaking(12, StockTakingType::End, EncodeDate(2019, 12, 31), c.Closing);
  }
  Store->SaveObjectTree(&book);
  const QString id = QString::number(book.Id);

  // Columns: id, month, sales, other, revenues, costs, income, social, basis,
  // tax, health, tax due, advance.
  // December's row, then the year's return and what it leaves to pay: the
  // year closes on 31 December, so December's advance is the year's balance
  // and the return leaves nothing but what its own scale adds (2019's
  // return takes 17.75 %, the advances of October to December 17 %).
  const TSelectRequest taxView = RunInStore(id, "1");
  ASSERT_EQ(RowCount(taxView), 14);
  const QByteArrayList december = Row(taxView, 11);
  EXPECT_EQ(Amount(december, 4), Zl(c.Sales));
  EXPECT_EQ(Amount(december, 5), Zl(c.Costs));
  EXPECT_EQ(Amount(december, 6), Zl(c.Income));
  EXPECT_EQ(Amount(december, 8), Zl(c.Basis));
  EXPECT_EQ(Amount(december, 9), Zl(c.Tax));
  EXPECT_EQ(Amount(december, 11), Zl(c.TaxDue));
  EXPECT_EQ(Amount(december, 12), Zl(c.Installment));
  const QByteArrayList year = Row(taxView, 12);
  EXPECT_EQ(year.mid(2, 7), december.mid(2, 7));
  EXPECT_EQ(Amount(year, 9), Zl(c.ReturnTax));
  EXPECT_EQ(Amount(year, 11), Zl(c.ReturnTaxDue));
  EXPECT_EQ(Amount(year, 12), Zl(c.TaxDue)) << "the twelve advances";
  const QByteArrayList balance = Row(taxView, 13);
  EXPECT_EQ(balance.mid(2, 10), QByteArrayList(10, QByteArray()));
  EXPECT_EQ(Amount(balance, 12), Zl(c.Balance));
  // No stock-taking was made during the year: November has the book's own
  // costs.
  EXPECT_EQ(Amount(Row(taxView, 10), 5), Zl(c.Goods) + Zl(c.Other));

  const TSelectRequest plain = RunInStore(id, "0");
  ASSERT_EQ(RowCount(plain), 14);
  EXPECT_EQ(Amount(Row(plain, 13), 5), Zl(c.Costs));
  EXPECT_EQ(Amount(Row(plain, 13), 6), Zl(c.Income));

  TStockTakingTable table;
  table.BuildFromBook(book);
  TBookSummary summary;
  summary.Compute(book, table);
  EXPECT_EQ(static_cast<Currency>(summary.TotalCosts), Zl(c.Costs));
  EXPECT_EQ(static_cast<Currency>(summary.Income), Zl(c.Income));

  book.Months->SetClosedMonthsOnly(false);
  book.Months->SyncAllPartnerValues(true);
  EXPECT_EQ(book.Months->GetAnnualTaxationBasis(), Zl(c.Basis));
  EXPECT_EQ(book.Months->GetAnnualTax(), Zl(c.ReturnTax));
}

INSTANTIATE_TEST_SUITE_P(StockTakings, AnnualBookReportYearIncomeTest, testing::ValuesIn(YearIncomeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// One income for one period in both views of the report. The 2017 company:
// January (sales 31,000, costs 14,200), June (10,000 and 4,000) and
// December (5,000 and 1,000); stock-takings of the case: an opening one of
// 12,000 on 1 January, one of 15,000 on 30 June during the year, a closing
// one of 9,000 on 31 December. The period runs to the last closed month (all
// months: the year). Its stock-taking difference is the opening stock less
// the stock at its end; a period ending before December counts one only
// with a stock-taking made at its end, the year the closing stock-taking,
// else the latest one during the year, else a stock of 0. The months not
// closed count nothing, their stock-takings neither. By hand:
// - January closed: revenues 31,000, costs 14,200, income 16,800; no
//   stock-taking at 31 January (June's and December's months are left out):
//   no difference, whatever the opening stock;
// - January to June closed: revenues 41,000, costs 18,200, income 22,800;
//   June's 15,000 stands at the period's end: 12,000 - 15,000 = -3,000,
//   costs 15,200, income 25,800; without it no difference;
// - January to July closed: revenues and costs as to June; June's
//   stock-taking is not at the end of July: no difference, income 22,800;
// - all months: revenues 46,000, costs 19,200, income 26,800; differences
//   12,000 (opening only: the year closes with no stock), 12,000 - 15,000 =
//   -3,000 (and during the year), 12,000 - 9,000 = 3,000 (and closing):
//   costs 31,200 / 16,200 / 22,200, income 14,800 / 29,800 / 23,800.
// The plain view's totals and the view with the advances' row of the
// period's last month give that income, the whole year's in the row of the
// year's return; the advance's basis is that income (no contributions, no
// loss). December's advance counts only the closing stock-taking of
// 31 December: 26,800, or 23,800 with it. The plain view's stock-taking row
// names the stock-takings the difference takes, or says that the period
// ends with none. With months left open after the last closed one (the year
// 2017 is over) the row of the year's return names them instead of a
// figure.
struct TPeriodStockCase {
  const char* Name;
  std::int32_t ClosedUpTo;  // months 1 .. this closed; 0: all months reported
  double Opening, MidYear, Closing;  // 0: no such stock-taking
  // The period: revenues, costs, income and the difference in its costs.
  double Revenues, Costs, Income, Difference;
  const char* RowLabel;  // the stock-taking row's month cell
  double DecemberIncome = 0;  // all months: December's advance's income
  const char* ReturnRowLabel = "";  // months left open: the return's row
};

constexpr char NoneOnJanuary31st[] = "Różnica remanentów: brak spisu na 31.01.2017";
constexpr char OpenFromFebruary[] = "Zeznanie roczne: zamknij luty–grudzień";
constexpr char OpenFromJuly[] = "Zeznanie roczne: zamknij lipiec–grudzień";

const TPeriodStockCase PeriodStockCases[] = {
    {"JanuaryClosedNoStockTaking", 1, 0, 0, 0, 31000, 14200, 16800, 0, "Różnica remanentów: brak spisu na 31.01.2017",
     0, OpenFromFebruary},
    {"JanuaryClosedOpeningOnly", 1, 12000, 0, 0, 31000, 14200, 16800, 0, NoneOnJanuary31st, 0, OpenFromFebruary},
    {"JanuaryClosedOpeningAndMidYear", 1, 12000, 15000, 0, 31000, 14200, 16800, 0, NoneOnJanuary31st, 0,
     OpenFromFebruary},
    {"JanuaryClosedOpeningAndClosing", 1, 12000, 0, 9000, 31000, 14200, 16800, 0, NoneOnJanuary31st, 0,
     OpenFromFebruary},
    {"FirstHalfClosedOpeningAndMidYear", 6, 12000, 15000, 0, 41000, 15200, 25800, -3000,
     "Różnica remanentów: 01.01.2017 na początek − 30.06.2017 w ciągu roku", 0, OpenFromJuly},
    {"FirstHalfClosedOpeningOnly", 6, 12000, 0, 0, 41000, 18200, 22800, 0,
     "Różnica remanentów: brak spisu na 30.06.2017", 0, OpenFromJuly},
    {"SevenMonthsClosedOpeningAndMidYear", 7, 12000, 15000, 0, 41000, 18200, 22800, 0,
     "Różnica remanentów: brak spisu na 31.07.2017", 0, "Zeznanie roczne: zamknij sierpień–grudzień"},
    {"AllMonthsNoStockTaking", 0, 0, 0, 0, 46000, 19200, 26800, 0, "Różnica remanentów", 26800},
    {"AllMonthsOpeningOnly", 0, 12000, 0, 0, 46000, 31200, 14800, 12000,
     "Różnica remanentów: 01.01.2017 na początek − 0,00 (brak spisu na koniec roku)", 26800},
    {"AllMonthsOpeningAndMidYear", 0, 12000, 15000, 0, 46000, 16200, 29800, -3000,
     "Różnica remanentów: 01.01.2017 na początek − 30.06.2017 w ciągu roku (brak spisu na koniec roku)", 26800},
    {"AllMonthsOpeningAndClosing", 0, 12000, 0, 9000, 46000, 22200, 23800, 3000,
     "Różnica remanentów: 01.01.2017 na początek − 31.12.2017 na koniec", 23800},
};

TEST_F(AnnualBookReportQueryTest, OnePeriodHasOneIncomeInBothViewsAndEveryColumnAddsUp) {
  SetReportTexts(Texts);
  const TScopedFormatSettings polish(PolishSettings());
  for (const TPeriodStockCase& c : PeriodStockCases) {
    SCOPED_TRACE(c.Name);
    TBook book;
    book.Year = 2017;
    book.Company->Contributions->TaxationForm = 2;  // flat rate
    const struct {
      std::int32_t Month;
      double Sales, Costs;
    } trade[] = {{1, 31000, 14200}, {6, 10000, 4000}, {12, 5000, 1000}};
    for (const auto& t : trade) {
      TBookMonth& month = *book.Months->FindMonth(t.Month);
      LedgerTest::AddEntry(month, BookAccount::Sales, Zl(t.Sales));
      LedgerTest::AddEntry(month, BookAccount::OtherExpenses, Zl(t.Costs));
    }
    for (std::int32_t number = 1; number <= 12; ++number) {
      book.Months->FindMonth(number)->Status = number <= std::max(c.ClosedUpTo, 1) ? Closed : Open;
    }
    const struct {
      std::int32_t Month, Day;
      std::uint32_t Type;
      double Value;
    } stockTakings[] = {{1, 1, StockTakingType::Beginning, c.Opening},
                        {6, 30, StockTakingType::MidYear, c.MidYear},
                        {12, 31, StockTakingType::End, c.Closing}};
    for (const auto& st : stockTakings) {
      if (st.Value == 0) {
        continue;
      }
      TBookItem& entry =
          LedgerTest::AddEntry(*book.Months->FindMonth(st.Month), BookAccount::GoodsAcquisition, Zl(st.Value));
      entry.StockTaking = true;
      entry.StockTakingType = st.Type;
      entry.EventDate = EncodeDate(2017, st.Month, st.Day);
    }
    Store->SaveObjectTree(&book);

    const auto run = [&](const char* cumulative) {
      TSelectRequest record;
      record.QueryId = AnnualBookReportQueryId;
      record.Params = {QString::number(book.Id), QStringLiteral("0"), QString::fromLatin1(cumulative),
                       c.ClosedUpTo != 0 ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("1")};
      Store->ExecuteQuery(record);
      return record;
    };
    const TSelectRequest plain = run("0");
    ASSERT_EQ(RowCount(plain), 14);
    const auto counted = [&c](std::int32_t month) { return c.ClosedUpTo == 0 || month <= c.ClosedUpTo; };
    EXPECT_EQ(Row(plain, 0), (QByteArrayList{"0", "1", "31000", "0", "31000", "14200", "16800"}));
    EXPECT_EQ(Row(plain, 5), counted(6) ? (QByteArrayList{"0", "6", "10000", "0", "10000", "4000", "6000"})
                                        : (QByteArrayList{"0", "6", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Row(plain, 11), counted(12) ? (QByteArrayList{"0", "12", "5000", "0", "5000", "1000", "4000"})
                                          : (QByteArrayList{"0", "12", "0", "0", "0", "0", "0"}));
    const QByteArray difference = FloatToDbStr(c.Difference, -1);
    const QByteArray income = FloatToDbStr(0 - c.Difference, -1);
    EXPECT_EQ(Row(plain, 12), (QByteArrayList{"0", QByteArray(c.RowLabel), "0", "0", "0", difference, income}));
    const QByteArrayList period = {FloatToDbStr(c.Revenues, -1), "0", FloatToDbStr(c.Revenues, -1),
                                   FloatToDbStr(c.Costs, -1), FloatToDbStr(c.Income, -1)};
    EXPECT_EQ(Row(plain, 13), QByteArrayList({"0", "**"}) + period);
    for (qsizetype column = 2; column <= 6; ++column) {
      Currency sum;
      for (qsizetype row = 0; row <= 12; ++row) {
        sum += Zl(Row(plain, row).at(column).toDouble());
      }
      EXPECT_EQ(sum, Zl(Row(plain, 13).at(column).toDouble())) << "column " << column;
    }

    // Columns: id, month, sales, other, revenues, costs, income, social,
    // basis, ...; the last row is the period's last month, or the whole
    // year's return after December's.
    // The months after the last closed one hold entries: the year's return
    // waits for them, its row says so.
    const TSelectRequest withAdvances = run("1");
    const qsizetype lastRow = c.ClosedUpTo != 0 ? c.ClosedUpTo - 1 : 12;
    ASSERT_EQ(RowCount(withAdvances), c.ClosedUpTo != 0 ? c.ClosedUpTo + 1 : 14);
    if (c.ClosedUpTo != 0) {
      EXPECT_EQ(Row(withAdvances, c.ClosedUpTo),
                QByteArrayList({"0", QByteArray(c.ReturnRowLabel)}) + QByteArrayList(11, QByteArray()));
    }
    const QByteArrayList last = Row(withAdvances, lastRow);
    EXPECT_EQ(last.mid(2, 5), period);
    EXPECT_EQ(last.at(8), FloatToDbStr(c.Income, -1)) << "the basis";
    if (c.ClosedUpTo == 0) {
      EXPECT_EQ(last.at(1), "Zeznanie roczne");
      EXPECT_EQ(Row(withAdvances, 11).at(6), FloatToDbStr(c.DecemberIncome, -1)) << "December's advance's income";
    }
  }
}

// An advance's period ends with a stock-taking only when one is made on its
// last day. A first-year book kept from January, on the scale without
// contributions: an opening stock-taking of 30,000, a sale in January
// (20,000; 22,000 in the 2019 book), goods bought for 10,000 and a
// stock-taking of 28,000 during the year on the case's day; January closed
// (the whole year: every month closed). Each view of the report: the plain
// totals with closed months only and with every month, and the row of the
// period's last month with the advances (the advance: 18 % of the basis
// less the reducing amount of 556.02, in whole złoty; nothing paid before).
// By hand:
// - on 31 January: 20,000 - (30,000 + 10,000 - 28,000) = 8,000; 1,440 -
//   556.02 = 883.98, advance 884;
// - on 20 January, or none: no stock-taking at the period's end, 20,000 -
//   10,000 = 10,000; 1,800 - 556.02 = 1,243.98, advance 1,244 (on the old
//   rule the 20th counted: 8,000 and 884);
// - the 2019 book, 15 January: 22,000 - 10,000 = 12,000; 2,160 - 556.02 =
//   1,603.98, advance 1,604 (the old rule 10,000 and 1,244);
// - a business begun on 31 January with its opening stock-taking of that
//   day: nothing closes the period, 10,000 and 1,244;
// - the whole year with 30 June only: the year's return closes with it (no
//   closing stock-taking), 8,000; December's advance counts none at
//   31 December: 10,000, tax due 1,244 all paid in January, so 0 for
//   December; the return of 2018 reduces a basis up to 8,000 by 1,440.00:
//   1,440.00 - 1,440.00 = 0, so all 1,244 paid is overpaid.
// Only January holding entries, and no closing stock-taking to show that
// the business ended: the book does not hold its year, so in place of the
// year's return one row says which month its figures cover.
struct TAdvancePeriodCase {
  const char* Name;
  std::int32_t Year;
  double Sales;
  std::int32_t OpeningDay;       // in January
  std::int32_t Month, Day;       // the stock-taking during the year; 0: none
  bool WholeYear;
  double Income, Advance;        // the period (the whole year: the return)
  const char* RowLabel;
  double Overpaid;               // by the year's return (the whole year only)
  double DecemberIncome = 0, DecemberAdvance = 0;  // the whole year
};

const TAdvancePeriodCase AdvancePeriodCases[] = {
    {"January31st", 2018, 20000, 1, 1, 31, false, 8000, 884,
     "Różnica remanentów: 01.01.2018 na początek − 31.01.2018 w ciągu roku", 0},
    {"January20th", 2018, 20000, 1, 1, 20, false, 10000, 1244,
     "Różnica remanentów: brak spisu zamykającego okres na 31.01.2018 (jest: 20.01.2018 w ciągu roku)", 0},
    {"JanuaryNone", 2018, 20000, 1, 0, 0, false, 10000, 1244, "Różnica remanentów: brak spisu na 31.01.2018", 0},
    {"January15th2019", 2019, 22000, 1, 1, 15, false, 12000, 1604,
     "Różnica remanentów: brak spisu zamykającego okres na 31.01.2019 (jest: 15.01.2019 w ciągu roku)", 0},
    {"BegunOnJanuary31st", 2018, 20000, 31, 0, 0, false, 10000, 1244,
     "Różnica remanentów: brak spisu zamykającego okres na 31.01.2018 (jest: 31.01.2018 na początek)", 0},
    {"WholeYearJune30th", 2018, 20000, 1, 6, 30, true, 8000, 0,
     "Różnica remanentów: 01.01.2018 na początek − 30.06.2018 w ciągu roku (brak spisu na koniec roku)", 1244, 10000,
     0},
};

TEST_F(AnnualBookReportQueryTest, AnAdvancesPeriodEndsOnlyWithAStockTakingOnItsLastDay) {
  SetReportTexts(Texts);
  const TPinnedClock afterTheYears(EncodeDate(2020, 3, 2));
  const TScopedFormatSettings polish(PolishSettings());
  for (const TAdvancePeriodCase& c : AdvancePeriodCases) {
    SCOPED_TRACE(c.Name);
    TBook book;
    book.Year = c.Year;
    TBookMonth& january = *book.Months->FindMonth(1);
    LedgerTest::AddEntry(january, BookAccount::Sales, Zl(c.Sales));
    LedgerTest::AddEntry(january, BookAccount::GoodsAcquisition, Zl(10000));
    const auto stockTaking = [&](std::int32_t month, std::int32_t day, std::uint32_t type, double value) {
      TBookItem& entry = LedgerTest::AddEntry(*book.Months->FindMonth(month), BookAccount::GoodsAcquisition, Zl(value));
      entry.StockTaking = true;
      entry.StockTakingType = type;
      entry.EventDate = EncodeDate(c.Year, month, day);
    };
    stockTaking(1, c.OpeningDay, StockTakingType::Beginning, 30000);
    if (c.Month != 0) {
      stockTaking(c.Month, c.Day, StockTakingType::MidYear, 28000);
    }
    for (std::int32_t number = 1; number <= (c.WholeYear ? 12 : 1); ++number) {
      book.Months->FindMonth(number)->Status = Closed;
    }
    Store->SaveObjectTree(&book);
    const auto run = [&](const char* cumulative, const char* closedOnly) {
      TSelectRequest record;
      record.QueryId = AnnualBookReportQueryId;
      record.Params = {QString::number(book.Id), QStringLiteral("0"), QString::fromLatin1(cumulative),
                       QString::fromLatin1(closedOnly), QStringLiteral("1")};
      Store->ExecuteQuery(record);
      return record;
    };
    const QByteArray income = FloatToDbStr(c.Income, -1);
    for (const char* closedOnly : {"1", "0"}) {
      SCOPED_TRACE(closedOnly);
      const TSelectRequest plain = run("0", closedOnly);
      ASSERT_EQ(RowCount(plain), 14);
      EXPECT_EQ(Row(plain, 12).at(1), QByteArray(c.RowLabel));
      EXPECT_EQ(Row(plain, 13).at(6), income);
    }
    // Columns: ..., income (6), social, basis (8), tax, health, tax due
    // (11), advance (12).
    const TSelectRequest withAdvances = run("1", "1");
    const QByteArrayList overpaid =
        QByteArrayList({"Nadpłata w zeznaniu"}) + QByteArrayList(10, QByteArray()) + QByteArrayList{FloatToDbStr(c.Overpaid, -1)};
    if (!c.WholeYear) {
      ASSERT_EQ(RowCount(withAdvances), 2);
      EXPECT_EQ(Row(withAdvances, 0).at(6), income);
      EXPECT_EQ(Row(withAdvances, 0).at(8), income);
      EXPECT_EQ(Row(withAdvances, 0).at(12), FloatToDbStr(c.Advance, -1));
      EXPECT_EQ(Row(withAdvances, 1),
                QByteArrayList({"0", "Zeznanie roczne: księga obejmuje tylko styczeń"}) + QByteArrayList(11, QByteArray()));
      continue;
    }
    ASSERT_EQ(RowCount(withAdvances), 14);
    EXPECT_EQ(Row(withAdvances, 5).at(6), income) << "June ends with its stock-taking";
    const QByteArrayList december = Row(withAdvances, 11);
    EXPECT_EQ(december.at(6), FloatToDbStr(c.DecemberIncome, -1));
    EXPECT_EQ(december.at(12), FloatToDbStr(c.DecemberAdvance, -1));
    const QByteArrayList year = Row(withAdvances, 12);
    EXPECT_EQ(year.at(1), "Zeznanie roczne");
    EXPECT_EQ(year.at(6), income);
    EXPECT_EQ(year.at(11), FloatToDbStr(c.Advance, -1)) << "the year's tax due";
    EXPECT_EQ(year.at(12), "1244") << "the advances paid";
    EXPECT_EQ(Row(withAdvances, 13).mid(1), overpaid);
  }
}

// December's row is December's advance, whatever the year's return then
// takes. A 2018 book on the scale without contributions: an opening
// stock-taking of 10,000 on 1 January; in January sales of 50,000 and goods
// of 20,000, in December sales of 16,610 and goods of 10,000; 12,500 found
// either on 20 June during the year or at the end of the year on
// 31 December. By hand, with 18 % less 556.02 in whole złoty:
// - January 30,000: 5,400 - 556.02 = 4,843.98, advance 4,844; nothing
//   more to pay until December (no stock-taking at a month's end);
// - December, no stock-taking at its end (or the report without them):
//   36,610, 6,589.80 - 556.02 = 6,033.78, tax due 6,034, advance 6,034 -
//   4,844 = 1,190; the year's return counts the 20 June one: 36,610 +
//   (12,500 - 10,000) = 39,110, 7,039.80 - 556.02 = 6,483.78, tax due
//   6,484, less the advances 4,844 + 1,190 = 6,034: 450 to pay with it;
// - with the closing one of 31 December, December's advance counts it:
//   39,110, tax due 6,484, advance 6,484 - 4,844 = 1,640, nothing left for
//   the return.
// The old report gave 1,640 as December's advance in both books.
TEST_F(AnnualBookReportQueryTest, TheDecemberRowIsDecembersAdvanceAndTheYearsReturnFollows) {
  SetReportTexts(Texts);
  const struct {
    const char* Name;
    std::int32_t Month, Day;
    std::uint32_t Type;
    const char* StockTakings;
    QByteArrayList December;  // income (6) to advance (12)
    QByteArrayList Year;      // the same of the year's return
    QByteArray Balance;
  } cases[] = {
      {"MidYearOn20June", 6, 20, StockTakingType::MidYear, "1",
       {"36610", "0", "36610", "6033.78", "0", "6034", "1190"},
       {"39110", "0", "39110", "6483.78", "0", "6484", "6034"},
       "450"},
      {"MidYearOn20JuneLeftOut", 6, 20, StockTakingType::MidYear, "0",
       {"36610", "0", "36610", "6033.78", "0", "6034", "1190"}, {}, {}},
      {"ClosingOn31December", 12, 31, StockTakingType::End, "1",
       {"39110", "0", "39110", "6483.78", "0", "6484", "1640"},
       {"39110", "0", "39110", "6483.78", "0", "6484", "6484"},
       "0"},
      {"ClosingOn31DecemberLeftOut", 12, 31, StockTakingType::End, "0",
       {"36610", "0", "36610", "6033.78", "0", "6034", "1190"}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TBook book;
    book.Year = 2018;
    for (std::int32_t number = 1; number <= 12; ++number) {
      book.Months->FindMonth(number)->Status = Open;
    }
    const auto add = [&book](std::int32_t month, std::uint32_t account, double amount) -> TBookItem& {
      return LedgerTest::AddEntry(*book.Months->FindMonth(month), account, Zl(amount));
    };
    add(1, BookAccount::Sales, 50000);
    add(1, BookAccount::GoodsAcquisition, 20000);
    add(12, BookAccount::Sales, 16610);
    add(12, BookAccount::GoodsAcquisition, 10000);
    const auto stockTaking = [&](std::int32_t month, std::int32_t day, std::uint32_t type, double value) {
      TBookItem& entry = add(month, BookAccount::GoodsAcquisition, value);
      entry.StockTaking = true;
      entry.StockTakingType = type;
      entry.EventDate = EncodeDate(2018, month, day);
    };
    stockTaking(1, 1, StockTakingType::Beginning, 10000);
    stockTaking(c.Month, c.Day, c.Type, 12500);
    Store->SaveObjectTree(&book);
    TSelectRequest record;
    record.QueryId = AnnualBookReportQueryId;
    record.Params = {QString::number(book.Id), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                     QString::fromLatin1(c.StockTakings)};
    Store->ExecuteQuery(record);
    EXPECT_EQ(Row(record, 0).at(12), "4844");
    EXPECT_EQ(Row(record, 11).mid(6), c.December);
    if (c.Year.isEmpty()) {
      EXPECT_EQ(RowCount(record), 12);
      continue;
    }
    ASSERT_EQ(RowCount(record), 14);
    EXPECT_EQ(Row(record, 12).at(1), "Zeznanie roczne");
    EXPECT_EQ(Row(record, 12).mid(6), c.Year);
    EXPECT_EQ(Row(record, 13).mid(1),
              QByteArrayList({"Dopłata w zeznaniu"}) + QByteArrayList(10, QByteArray()) + QByteArrayList{c.Balance});
  }
}

// The year's return by the return's own rules of its year, beside the
// advances the months show. A business with one sale in January (December
// where told), no costs, no contributions, no stock-taking, its book kept
// to December; the report with the advances and the stock-takings, every
// month. By
// hand, the advance by the month's scale: 18 % less 556.02, from 2017 not
// reduced above 85,528 (15,395.04 + 32 % of the excess), from October 2019
// 17 % less 525.12; the return by the return's scale of the year (the
// reducing amount worked out in the table of YearReturnScaleTax): 2016
// 556.02 flat; 5,000 below every year's highest reducing amount from 2017;
// 10,000: 2017 1,188.00 - 631.98 x 3,400 / 4,400 = 699.65, 2018 1,440.00 -
// 883.98 x 2,000 / 5,000 = 1,086.41, 2019 1,420.00 - 871.70 x 2,000 / 5,000
// = 1,071.32 on 17.75 %; 100,000: 556.02 (548.30 in 2019) less its part
// 14,472 / 41,472; 2019's 12,000: 2,130.00 - (1,420.00 - 697.36) = 1,407.36.
// At the flat rate 19 % both ways.
struct TYearReturnCase {
  std::string Name;
  std::int32_t Year;
  double Sales;
  bool FlatRate;
  std::int32_t Month;
  double Advance, Tax, TaxDue;
  double Balance;  // to pay; below 0 overpaid
};

std::vector<TYearReturnCase> YearReturnCases() {
  std::vector<TYearReturnCase> cases = {
      {"Scale2016At5000", 2016, 5000, false, 1, 344, 343.98, 344, 0},
      {"Scale2016At10000", 2016, 10000, false, 1, 1244, 1243.98, 1244, 0},
      {"Scale2016At100000", 2016, 100000, false, 1, 19470, 19470.06, 19470, 0},
      {"Scale2017At5000", 2017, 5000, false, 1, 344, 0, 0, -344},
      {"Scale2017At10000", 2017, 10000, false, 1, 1244, 1100.35, 1100, -144},
      {"Scale2017At100000", 2017, 100000, false, 1, 20026, 19664.09, 19664, -362},
      {"Scale2018At5000", 2018, 5000, false, 1, 344, 0, 0, -344},
      {"Scale2018At10000", 2018, 10000, false, 1, 1244, 713.59, 714, -530},
      {"Scale2018At100000", 2018, 100000, false, 1, 20026, 19664.09, 19664, -362},
      {"Scale2019At5000", 2019, 5000, false, 1, 344, 0, 0, -344},
      {"Scale2019At10000", 2019, 10000, false, 1, 1244, 703.68, 704, -540},
      {"Scale2019At100000", 2019, 100000, false, 1, 20026, 19455.29, 19455, -571},
      // 2,160.00 - 556.02 in January; 2,040.00 - 525.12 in December.
      {"Scale2019At12000InJanuary", 2019, 12000, false, 1, 1604, 1407.36, 1407, -197},
      {"Scale2019At12000InDecember", 2019, 12000, false, 12, 1515, 1407.36, 1407, -108},
  };
  for (const std::int32_t year : {2016, 2017, 2018, 2019}) {
    for (const double sales : {5000.0, 10000.0, 100000.0}) {
      const double tax = sales * 19 / 100;
      cases.push_back({"Flat" + std::to_string(year) + "At" + std::to_string(static_cast<int>(sales)), year, sales,
                       true, 1, tax, tax, tax, 0});
    }
  }
  return cases;
}

class AnnualBookReportYearReturnTest : public AnnualBookReportQueryTest,
                                       public testing::WithParamInterface<TYearReturnCase> {};

TEST_P(AnnualBookReportYearReturnTest, ReturnByItsYearsRulesBesideTheAdvances) {
  const TYearReturnCase& c = GetParam();
  SetReportTexts(Texts);
  const TPinnedClock afterTheYears(EncodeDate(2020, 3, 2));
  TBook book;
  book.Year = c.Year;
  book.Company->Contributions->TaxationForm = c.FlatRate ? 2 : 1;
  TBookMonth& month = *book.Months->FindMonth(c.Month);
  month.Status = Open;
  book.Months->FindMonth(12)->Status = Open;
  LedgerTest::AddEntry(month, BookAccount::Sales, Zl(c.Sales));
  Store->SaveObjectTree(&book);
  const TSelectRequest record = RunStored(QString::number(book.Id), "1", "0", "1");

  // Columns: ..., income (6), social, basis (8), tax (9), health, tax due
  // (11), advance (12).
  const auto money = [](double amount) { return FloatToDbStr(amount, -1); };
  ASSERT_EQ(RowCount(record), 14);
  EXPECT_EQ(Row(record, c.Month - 1).at(12), money(c.Advance)) << "the month's advance";
  const QByteArrayList year = Row(record, 12);
  EXPECT_EQ(year.at(1), "Zeznanie roczne");
  EXPECT_EQ(year.mid(6, 7), (QByteArrayList{money(c.Sales), "0", money(c.Sales), money(c.Tax), "0",
                                            money(c.TaxDue), money(c.Advance)}));
  EXPECT_EQ(Row(record, 13).mid(1),
            QByteArrayList({c.Balance < 0 ? "Nadpłata w zeznaniu" : "Dopłata w zeznaniu"}) + QByteArrayList(10, QByteArray()) +
                QByteArrayList{money(c.Balance < 0 ? -c.Balance : c.Balance)});
}

INSTANTIATE_TEST_SUITE_P(Years, AnnualBookReportYearReturnTest, testing::ValuesIn(YearReturnCases()),
                         [](const auto& info) { return info.param.Name; });

// A partnership's tax is its partners', each by his own return: the report
// of one partner gives his, on his share of the income and by his own tax
// form; the report of the whole business has none to give and says so. A
// 2018 partnership, sales of 10,000 in January, shares of 50 % each, the
// first on the scale, the second at the flat rate. By hand, 5,000 each: the
// first's advance 900.00 - 556.02 = 343.98, 344; his return 900.00 less
// 2018's 1,440.00 up to 8,000, no tax, 344 overpaid; the second's 19 %, 950
// both ways, nothing to pay.
TEST_F(AnnualBookReportQueryTest, APartnersReturnIsHisShareByHisOwnForm) {
  SetReportTexts(Texts);
  const TPinnedClock afterTheYears(EncodeDate(2020, 3, 2));
  TBook book;
  book.Year = 2018;
  book.Company->Partnership = true;
  const auto addPartner = [&book](const char* lastName, std::uint32_t form) {
    TPartner* partner = book.Company->Partners->AddNewItem();
    partner->Inserted = true;
    partner->LastName = QString::fromLatin1(lastName);
    partner->Share.SetValue(0.5);
    partner->Contributions->TaxationForm = form;
    return partner;
  };
  TPartner* scale = addPartner("Nowak", 1);
  TPartner* flat = addPartner("Lis", 2);
  TBookMonth& january = *book.Months->FindMonth(1);
  january.Status = Open;
  book.Months->FindMonth(12)->Status = Open;
  LedgerTest::AddEntry(january, BookAccount::Sales, Zl(10000));
  Store->SaveObjectTree(&book);
  const auto run = [&](std::uint32_t partnerId) { return RunStored(QString::number(book.Id), "1", "0", "1", partnerId); };
  const struct {
    const char* Name;
    std::uint32_t PartnerId;
    QByteArrayList Year;     // sales (2) to advance (12)
    QByteArrayList Balance;  // the month cell and the amount
  } cases[] = {
      {"OnTheScale", scale->Id, {"5000", "0", "5000", "0", "5000", "0", "5000", "0", "0", "0", "344"},
       {"Nadpłata w zeznaniu", "344"}},
      {"AtTheFlatRate", flat->Id, {"5000", "0", "5000", "0", "5000", "0", "5000", "950", "0", "950", "950"},
       {"Dopłata w zeznaniu", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TSelectRequest record = run(c.PartnerId);
    ASSERT_EQ(RowCount(record), 14);
    EXPECT_EQ(Row(record, 12).mid(1), QByteArrayList({"Zeznanie roczne"}) + c.Year);
    EXPECT_EQ(Row(record, 13).at(1), c.Balance.at(0));
    EXPECT_EQ(Row(record, 13).at(12), c.Balance.at(1));
  }
  const TSelectRequest whole = run(0);
  ASSERT_EQ(RowCount(whole), 13);
  EXPECT_EQ(Row(whole, 12), QByteArrayList({"0", "Zeznanie roczne: każdy wspólnik osobno"}) + QByteArrayList(11, QByteArray()));
}

// The year's return only for a book that holds its whole year: its December
// reached, or its closing stock-taking showing the end of the business;
// otherwise one row names the months its figures cover. Books on the scale,
// sales of 30,000 and goods of 4,000 in their first month (2014: sales of
// 100,000 alone, 1,000 of social contributions in January and a loss of
// 5,000 deducted); the report with the advances and the stock-takings, every
// month, the years over. By hand:
// - 2017 kept to March with an opening stock-taking of 5,000: no return,
//   "styczeń–marzec" (the opening stock in the costs and no closing gave a
//   year's overpayment before);
// - a continuing partnership of 2018 kept to June, the partner's report:
//   "styczeń–czerwiec"; a book kept from April after an earlier record the
//   same (its carried-in values cover January to March); a business begun in
//   April: "kwiecień–czerwiec";
// - 2018, the business ended on 30 June with its closing stock-taking of
//   2,000; June's contributions paid in July (social 1,000, health 200).
//   January's advance: 18 % of 26,000 = 4,680.00 - 556.02 = 4,123.98, 4,124;
//   June's period ends with the closing stock-taking: 26,000 + 2,000 =
//   28,000, 5,040.00 - 556.02 = 4,483.98, 4,484, less 4,124: 360. July's
//   contributions get a row of their own; the return: 28,000 - 1,000 =
//   27,000, 4,860.00 - 556.02 = 4,303.98, less 200 of health 4,103.98,
//   4,104; advances 4,124 + 360 = 4,484: 380 overpaid;
// - 2018 kept to December: 26,000, 4,123.98, 4,124, all paid in January;
// - 2014 kept to December: 100,000 - 1,000 - 5,000 = 94,000, the loss in a
//   column of its own; 15,395.04 + 32 % of 8,472 (2,711.04) = 18,106.08 -
//   556.02 = 17,550.06, advance and tax due 17,550, nothing left to pay.
struct TWholeYearCase {
  const char* Name;
  std::int32_t Year;
  std::int32_t FirstMonth, LastMonth;  // months kept: FirstMonth .. LastMonth, and December where told
  bool ContinuesRecord, Partnership, ToDecember, EndsOnJune30th;
  double Sales, Goods, Opening, Loss, JanuarySocial;
  qsizetype Rows;
  std::vector<QByteArrayList> After;  // the rows after the last month's, from the month cell on
};

std::vector<TWholeYearCase> WholeYearCases() {
  const QByteArrayList none(11, QByteArray());
  const auto why = [&none](const char* months) {
    return QByteArrayList{QByteArray("Zeznanie roczne: księga obejmuje tylko ") + months} + none;
  };
  return {
      {"TypedToMarch", 2017, 1, 3, false, false, false, false, 30000, 4000, 5000, 0, 0, 4, {why("styczeń–marzec")}},
      {"ToJuneContinuingPartnership", 2018, 1, 6, false, true, false, false, 30000, 4000, 0, 0, 0, 7,
       {why("styczeń–czerwiec")}},
      {"FromAprilAfterAnEarlierRecord", 2018, 4, 6, true, false, false, false, 30000, 4000, 0, 0, 0, 7,
       {why("styczeń–czerwiec")}},
      {"BegunInApril", 2018, 4, 6, false, false, false, false, 30000, 4000, 0, 0, 0, 7, {why("kwiecień–czerwiec")}},
      {"EndedOnJune30th", 2018, 1, 6, false, false, false, true, 30000, 4000, 0, 0, 0, 9,
       {{"Składki zapłacone później (lipiec)", "", "", "", "", "", "1000", "", "", "200", "", ""},
        {"Zeznanie roczne", "30000", "0", "30000", "2000", "28000", "1000", "27000", "4303.98", "200", "4104", "4484"},
        QByteArrayList{"Nadpłata w zeznaniu"} + QByteArrayList(10, QByteArray()) + QByteArrayList{"380"}}},
      {"WholeYear", 2018, 1, 1, false, false, true, false, 30000, 4000, 0, 0, 0, 14,
       {{"Zeznanie roczne", "30000", "0", "30000", "4000", "26000", "0", "26000", "4123.98", "0", "4124", "4124"},
        QByteArrayList{"Dopłata w zeznaniu"} + QByteArrayList(10, QByteArray()) + QByteArrayList{"0"}}},
      {"WholeYearDeductingALoss", 2014, 1, 1, false, false, true, false, 100000, 0, 0, 5000, 1000, 14,
       {{"Zeznanie roczne", "100000", "0", "100000", "0", "100000", "1000", "5000", "94000", "17550.06", "0", "17550",
         "17550"},
        QByteArrayList{"Dopłata w zeznaniu"} + QByteArrayList(11, QByteArray()) + QByteArrayList{"0"}}},
  };
}

TEST_F(AnnualBookReportQueryTest, AReturnOnlyForABookHoldingItsWholeYear) {
  SetReportTexts(Texts);
  const TPinnedClock afterTheYears(EncodeDate(2020, 3, 2));
  for (const TWholeYearCase& c : WholeYearCases()) {
    SCOPED_TRACE(c.Name);
    TBook book;
    book.Year = c.Year;
    book.FirstMonth = c.FirstMonth;
    book.ContinuesRecord = c.ContinuesRecord;
    TContributions* taxpayer = book.Company->Contributions;
    if (c.Partnership) {
      TPartner* partner = book.Company->Partners->AddNewItem();
      partner->Inserted = true;
      partner->LastName = QStringLiteral("Nowak");
      partner->Share.SetValue(0.5);
      book.Company->Partnership = true;
      taxpayer = partner->Contributions;
    }
    taxpayer->TaxationForm = 1;  // the scale
    taxpayer->DeductLoss = c.Loss != 0;
    taxpayer->LossAmount = Zl(c.Loss);
    taxpayer->Months->FindMonth(1)->SocialContributions = Zl(c.JanuarySocial);
    for (std::int32_t number = 1; number < c.FirstMonth; ++number) {
      book.Months->FindMonth(number)->Status = MonthStatus::NotApplicable;
    }
    for (std::int32_t number = c.FirstMonth; number <= c.LastMonth; ++number) {
      book.Months->FindMonth(number)->Status = Open;
    }
    if (c.ToDecember) {
      book.Months->FindMonth(12)->Status = Open;
    }
    TBookMonth& first = *book.Months->FindMonth(c.FirstMonth);
    LedgerTest::AddEntry(first, BookAccount::Sales, Zl(c.Sales));
    if (c.Goods != 0) {
      LedgerTest::AddEntry(first, BookAccount::GoodsAcquisition, Zl(c.Goods));
    }
    const auto stockTaking = [&](std::int32_t month, std::int32_t day, std::uint32_t type, double value) {
      TBookItem& entry = LedgerTest::AddEntry(*book.Months->FindMonth(month), BookAccount::GoodsAcquisition, Zl(value));
      entry.StockTaking = true;
      entry.StockTakingType = type;
      entry.EventDate = EncodeDate(c.Year, month, day);
    };
    if (c.Opening != 0) {
      stockTaking(1, 1, StockTakingType::Beginning, c.Opening);
    }
    if (c.EndsOnJune30th) {
      stockTaking(6, 30, StockTakingType::End, 2000);
      TContributionMonth& july = *taxpayer->Months->FindMonth(7);
      july.SocialContributions = Zl(1000);
      july.HealthContribution = Zl(200);
    }
    Store->SaveObjectTree(&book);
    const std::uint32_t partnerId = c.Partnership ? static_cast<std::uint32_t>(book.Company->Partners->GetItem(0)->Id) : 0u;
    const TSelectRequest record = RunStored(QString::number(book.Id), "1", "0", "1", partnerId);

    ASSERT_EQ(RowCount(record), c.Rows);
    const qsizetype after = c.Rows - static_cast<qsizetype>(c.After.size());
    for (std::size_t i = 0; i < c.After.size(); ++i) {
      const qsizetype row = after + static_cast<qsizetype>(i);
      EXPECT_EQ(Row(record, row).mid(1), c.After[i]) << "row " << row;
    }
    if (c.EndsOnJune30th) {
      // Columns: ..., income (6), social, basis (8), tax, health, tax due
      // (11), advance (12).
      EXPECT_EQ(Row(record, 0).mid(6), (QByteArrayList{"26000", "0", "26000", "4123.98", "0", "4124", "4124"}));
      EXPECT_EQ(Row(record, 5).mid(6), (QByteArrayList{"28000", "0", "28000", "4483.98", "0", "4484", "360"}));
    }
    if (c.Loss != 0) {
      EXPECT_EQ(Row(record, 0).mid(7, 3), (QByteArrayList{"1000", "5000", "94000"}));
    }
  }
}

// The return follows the last month of books that hold their year, by the
// law of the year, also for several books of the year added together. 2018
// books with sales in January (December where told), on the scale; the
// report with the advances and the stock-takings, every month:
// - a book kept only in January is no year, during the year or after it:
//   one row names the month its figures cover;
// - two books kept to December: 2,500 + 2,500 make the return's 5,000, no
//   tax by 2018's reducing amount, and the merged January advance 900.00 -
//   556.02 = 343.98, 344, overpaid;
// - a December with an id of no stored book listed last (a book of today's
//   year, 2026, whose law the program lacks): the return says so.
TEST_F(AnnualBookReportQueryTest, TheReturnOfBooksHoldingTheirYearByTheLawOfTheYear) {
  SetReportTexts(Texts);
  const auto store = [this](std::int32_t month, double sales, bool toDecember) {
    TBook book;
    book.Year = 2018;
    book.Months->FindMonth(month)->Status = Open;
    if (toDecember) {
      book.Months->FindMonth(12)->Status = Open;
    }
    LedgerTest::AddEntry(*book.Months->FindMonth(month), BookAccount::Sales, Zl(sales));
    Store->SaveObjectTree(&book);
    return QString::number(book.Id);
  };
  const QString januaryOnly = store(1, 2500, false);
  const QString first = store(1, 2500, true);
  const QString second = store(1, 2500, true);
  const QString december = store(12, 5000, true);
  const auto run = [&](const QString& books, TDateTime today) {
    const TPinnedClock clock(today);
    return RunStored(books, "1", "0", "1");
  };

  for (const TDateTime today : {EncodeDate(2018, 7, 1), EncodeDate(2020, 3, 2)}) {
    const TSelectRequest partial = run(januaryOnly, today);
    ASSERT_EQ(RowCount(partial), 2);
    EXPECT_EQ(Row(partial, 1),
              QByteArrayList({"0", "Zeznanie roczne: księga obejmuje tylko styczeń"}) + QByteArrayList(11, QByteArray()));
  }

  const TSelectRequest merged = run(first + u';' + second, EncodeDate(2020, 3, 2));
  ASSERT_EQ(RowCount(merged), 14);
  EXPECT_EQ(Row(merged, 0).mid(8), (QByteArrayList{"5000", "343.98", "0", "344", "344"}));
  EXPECT_EQ(Row(merged, 12).mid(1, 1), QByteArrayList{"Zeznanie roczne"});
  EXPECT_EQ(Row(merged, 12).mid(8), (QByteArrayList{"5000", "0", "0", "0", "344"}));
  EXPECT_EQ(Row(merged, 13).mid(1, 1), QByteArrayList{"Nadpłata w zeznaniu"});
  EXPECT_EQ(Row(merged, 13).at(12), "344");

  const TSelectRequest noLaw = run(december + QStringLiteral(";999999"), EncodeDate(2026, 3, 2));
  ASSERT_EQ(RowCount(noLaw), 13);
  EXPECT_EQ(Row(noLaw, 12), QByteArrayList({"0", "Zeznanie roczne: brak przepisów roku 2026"}) + QByteArrayList(11, QByteArray()));
}

// The settlement columns follow the income-tax law of 2014-2019 only; the
// months' own sums are there for any year.
TEST_F(AnnualBookReportQueryTest, SettlementOnlyForYearsWhoseLawTheProgramKnows) {
  const struct {
    std::int32_t Year;
    bool Settled;
  } cases[] = {{2013, false}, {2014, true}, {2019, true}, {2020, false}, {2026, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Year);
    YearOfNextBook = c.Year;
    const QString id = QString::number(StoreBook({{1, 1000, 0, Open}}));
    EXPECT_EQ(RowCount(Run(id, "0", "0", "0")), 13);
    try {
      const TSelectRequest record = Run(id, "1", "0", "0");
      EXPECT_TRUE(c.Settled);
      EXPECT_EQ(RowCount(record), 1);
    } catch (const Dbstorage::EStorageError& error) {
      EXPECT_FALSE(c.Settled);
      EXPECT_EQ(error.Code(), 28u);
    }
  }
}

TEST_F(AnnualBookReportQueryTest, RefusedParameters) {
  struct TCase {
    const char* Name;
    QStringList Params;
    const TMonthSettlementSource* Settlement;
    std::uint32_t Code;
  };
  const TCase cases[] = {
      {"NoParameter", {}, &Settlement, 28},
      {"NoBookId", {QString()}, &Settlement, 28},
      {"CumulativeWithoutSettlement", {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")}, nullptr, 5},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TSelectRequest record;
    record.QueryId = AnnualBookReportQueryId;
    record.Params = row.Params;
    try {
      ExecuteAnnualBookReportQuery(*Store, record, row.Settlement);
      ADD_FAILURE() << "no error";
    } catch (const Dbstorage::EStorageError& error) {
      EXPECT_EQ(error.Code(), row.Code);
    }
  }
}

}  // namespace
