// The yearly income calculation of a book: revenue, the costs with the
// opening and closing stock, and income, from the book and its stock-taking
// table.
#include "foundation/DateTime.h"
#include "ledger/BookSummary.h"
#include "ledger/LedgerCodes.h"
#include "ledger/StockTaking.h"
#include "tests/ledger/LedgerBookFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Zkdataspace;
using namespace LedgerTest;

struct TStockTakingEntry {
  int Month;
  int Day;
  std::uint32_t Type;
  double Value;
};

class BookSummaryTest : public LedgerBookTest {
protected:
  // A stock-taking entry: it counts in no column sum, only in the table.
  void AddStockTaking(const TStockTakingEntry& row) {
    TBookItem& entry = AddEntry(Month(row.Month), BookAccount::GoodsAcquisition, Zl(row.Value));
    entry.EventDate = EncodeDate(2019, row.Month, row.Day);
    entry.StockTaking = true;
    entry.StockTakingType = row.Type;
  }

  // The year of revenue 120,000.00, purchases 50,000.00, side costs 1,000.00
  // and other expenses 30,000.00 (wages 10,000.00 and other 20,000.00).
  void AddTheYearsEntries() {
    AddEntry(Month(3), BookAccount::Sales, Zl(100000.00));
    AddEntry(Month(9), BookAccount::OtherRevenues, Zl(20000.00));
    AddEntry(Month(2), BookAccount::GoodsAcquisition, Zl(50000.00));
    AddEntry(Month(2), BookAccount::AcquisitionSideCosts, Zl(1000.00));
    AddEntry(Month(6), BookAccount::Wages, Zl(10000.00));
    AddEntry(Month(11), BookAccount::OtherExpenses, Zl(20000.00));
  }

  const TBookSummary& Computed() {
    Table.BuildFromBook(*Book);
    Summary.Compute(*Book, Table);
    return Summary;
  }

  TStockTakingTable Table;
  TBookSummary Summary;
};

TEST_F(BookSummaryTest, IncomeIsRevenueLessTheCostsWithTheStockTakings) {
  AddTheYearsEntries();
  AddStockTaking({1, 1, 1, 10000.00});
  AddStockTaking({12, 31, 3, 12000.00});
  const TBookSummary& summary = Computed();

  EXPECT_EQ(summary.Year, 2019u);
  EXPECT_EQ(summary.Revenue, Zl(120000.00));
  EXPECT_EQ(summary.OpeningStock, Zl(10000.00));
  EXPECT_EQ(summary.GoodsPurchase, Zl(50000.00));
  EXPECT_EQ(summary.SideCosts, Zl(1000.00));
  EXPECT_EQ(summary.ClosingStock, Zl(12000.00));
  EXPECT_EQ(summary.OtherExpenses, Zl(30000.00));
  EXPECT_EQ(summary.WagesInKind, Currency());
  EXPECT_EQ(summary.TotalCosts, Zl(79000.00));
  EXPECT_EQ(summary.Income, Zl(41000.00));
}

struct TClosingCase {
  const char* Name;
  std::vector<TStockTakingEntry> StockTakings;
  double Opening;
  double Closing;
};

const TClosingCase ClosingCases[] = {
    {"NoStockTaking", {}, 0.00, 0.00},
    {"LatestMidYearWithoutEndOfYear", {{6, 30, 2, 4000.00}, {9, 30, 2, 2000.00}}, 0.00, 2000.00},
    {"LatestMidYearDaySummed",
     {{1, 1, 1, 10000.00}, {6, 30, 2, 4000.00}, {9, 30, 2, 1500.00}, {9, 30, 2, 500.00}},
     10000.00,
     2000.00},
    {"EndOfYearOverMidYear", {{6, 30, 2, 4000.00}, {12, 31, 3, 7000.00}}, 0.00, 7000.00},
    {"OpeningOnly", {{1, 1, 1, 10000.00}}, 10000.00, 0.00},
};

class BookSummaryClosingTest : public BookSummaryTest, public testing::WithParamInterface<TClosingCase> {};

TEST_P(BookSummaryClosingTest, ClosingStockComesFromTheEndOrTheLatestMidYearStockTaking) {
  AddTheYearsEntries();
  for (const TStockTakingEntry& row : GetParam().StockTakings) {
    AddStockTaking(row);
  }
  const TBookSummary& summary = Computed();
  EXPECT_EQ(summary.OpeningStock, Zl(GetParam().Opening));
  EXPECT_EQ(summary.ClosingStock, Zl(GetParam().Closing));
  // The stock-taking entries stay out of the column sums.
  EXPECT_EQ(summary.GoodsPurchase, Zl(50000.00));
  const Currency costs = Zl(GetParam().Opening) + Zl(81000.00) - Zl(GetParam().Closing);
  EXPECT_EQ(summary.TotalCosts, costs);
  EXPECT_EQ(summary.Income, Zl(120000.00) - costs);
}

INSTANTIATE_TEST_SUITE_P(StockTakings, BookSummaryClosingTest, testing::ValuesIn(ClosingCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BookSummaryTest, CostsAboveRevenueGiveANegativeIncome) {
  AddEntry(Month(4), BookAccount::Sales, Zl(5000.00));
  AddEntry(Month(4), BookAccount::OtherExpenses, Zl(7250.50));
  AddStockTaking({1, 1, 1, 300.00});
  const TBookSummary& summary = Computed();
  EXPECT_EQ(summary.TotalCosts, Zl(7550.50));
  EXPECT_EQ(summary.Income, Zl(-2550.50));
}

// Every value is replaced on each computation: nothing of an earlier book
// or of an earlier value stays, and wages in kind are always 0.
TEST_F(BookSummaryTest, ComputingAgainReplacesEveryValue) {
  Summary.WagesInKind = Zl(99.00);
  Summary.ClosingStock = Zl(1.00);
  Summary.Year = 1999;
  const TBookSummary& empty = Computed();
  EXPECT_EQ(empty.Year, 2019u);
  EXPECT_EQ(empty.WagesInKind, Currency());
  EXPECT_EQ(empty.ClosingStock, Currency());
  EXPECT_EQ(empty.TotalCosts, Currency());
  EXPECT_EQ(empty.Income, Currency());

  AddTheYearsEntries();
  EXPECT_EQ(Computed().Income, Zl(39000.00));
  EXPECT_EQ(Computed().Income, Zl(39000.00));

  // Objects made bare have no months and no stock-takings to give.
  const TStockTakingTable bareTable(nullptr, 0, true);
  Summary.Compute(*Book, bareTable);
  EXPECT_EQ(Summary.ClosingStock, Currency());
  EXPECT_EQ(Summary.Income, Zl(39000.00));
  const TBook bareBook(nullptr, 0, true);
  Summary.Compute(bareBook, Table);
  EXPECT_EQ(Summary.Revenue, Currency());
  EXPECT_EQ(Summary.Income, Currency());
}

}  // namespace
