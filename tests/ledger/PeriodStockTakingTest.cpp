// The stock-taking difference of a period of the year, from January to the
// end of a month: a period ending before December counts only stock-takings
// at its end, the year the stock it closes with.
#include "ledger/PeriodStockTaking.h"

#include "foundation/DateTime.h"
#include "ledger/LedgerCodes.h"
#include "ledger/StockTaking.h"
#include "tests/ledger/LedgerBookFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace Zkdataspace;
using LedgerTest::Zl;

class PeriodStockTakingTest : public LedgerTest::LedgerBookTest {
protected:
  void AddStockTaking(std::int32_t monthNo, std::uint32_t type, TDateTime date, double value) {
    TBookItem& entry = LedgerTest::AddEntry(Month(monthNo), BookAccount::GoodsAcquisition, Zl(value));
    entry.StockTaking = true;
    entry.StockTakingType = type;
    entry.EventDate = date;
  }
  // Per period's last month 1-12, the difference; none: no stock-taking at
  // the period's end.
  void ExpectPeriods(const std::optional<double> (&expected)[12]) {
    TStockTakingTable table;
    table.BuildFromBook(*Book);
    for (std::int32_t m = 1; m <= 12; ++m) {
      SCOPED_TRACE(m);
      const TPeriodStockTaking period = PeriodStockTaking(table, 2018, m);
      EXPECT_EQ(period.NoneAtEnd, !expected[m - 1].has_value());
      EXPECT_EQ(period.Difference, Zl(expected[m - 1].value_or(0)));
    }
  }
};

// Opening 10,000 on 1 January; 7,000 during the year on 31 March; a line
// dated in 2017 entered in May; the business ends on 30 June with 3,000.
// March: 10,000 - 7,000; April and May have no stock-taking at their end;
// from June the end of the business, 10,000 - 3,000, which the year closes
// with too.
TEST_F(PeriodStockTakingTest, APeriodCountsTheStockTakingsAtItsEndOnly) {
  AddStockTaking(1, StockTakingType::Beginning, EncodeDate(2018, 1, 1), 10000.00);
  AddStockTaking(3, StockTakingType::MidYear, EncodeDate(2018, 3, 31), 7000.00);
  AddStockTaking(5, StockTakingType::MidYear, EncodeDate(2017, 5, 31), 9999.00);
  AddStockTaking(6, StockTakingType::End, EncodeDate(2018, 6, 30), 3000.00);
  ExpectPeriods({std::nullopt, std::nullopt, 3000.00, std::nullopt, std::nullopt, 7000.00, 7000.00, 7000.00,
                 7000.00, 7000.00, 7000.00, 7000.00});
}

// A first year: no opening stock-taking, 4,000 found on 30 September. Only
// September's period counts it: no later period ends with it, December's
// neither. The year's return closes with it, the latest one during the
// year: 0 - 4,000.
TEST_F(PeriodStockTakingTest, AFirstYearClosesWithTheLatestStockTakingDuringIt) {
  AddStockTaking(9, StockTakingType::MidYear, EncodeDate(2018, 9, 30), 4000.00);
  ExpectPeriods({std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                 std::nullopt, -4000.00, std::nullopt, std::nullopt, std::nullopt});
  TStockTakingTable table;
  table.BuildFromBook(*Book);
  const TPeriodStockTaking year = YearStockTaking(table, 2018);
  EXPECT_EQ(year.Difference, Zl(-4000.00));
  EXPECT_TRUE(year.NoClosingStockTaking);
  EXPECT_TRUE(year.Opening.empty());
  EXPECT_EQ(year.AtEnd, (std::vector<TStockTakingMention>{{EncodeDate(2018, 9, 30), StockTakingType::MidYear,
                                                           Zl(4000.00)}}));
}

// Only a stock-taking made on a period's last day closes it. Opening 30,000
// on 1 January; during the year: 28,000 on 20 January and two lines of
// 1,000 and 500 on 28 February (a leap year would end on the 29th); one of
// 6,000 on 30 April; and the closing one on 31 December. January and
// March have none at their end; February (the 28th is its last day in
// 2018) 30,000 - 1,500; April 30,000 - 6,000; December the closing one.
// Each period names what it takes, and what might be taken for its end
// but does not close it.
TEST_F(PeriodStockTakingTest, OnlyAStockTakingOnThePeriodsLastDayClosesIt) {
  const TDateTime opening = EncodeDate(2018, 1, 1);
  AddStockTaking(1, StockTakingType::Beginning, opening, 30000.00);
  AddStockTaking(1, StockTakingType::MidYear, EncodeDate(2018, 1, 20), 28000.00);
  AddStockTaking(2, StockTakingType::MidYear, EncodeDate(2018, 2, 28), 1000.00);
  AddStockTaking(2, StockTakingType::MidYear, EncodeDate(2018, 2, 28), 500.00);
  AddStockTaking(3, StockTakingType::MidYear, EncodeDate(2018, 3, 30), 2000.00);
  AddStockTaking(4, StockTakingType::MidYear, EncodeDate(2018, 4, 30), 6000.00);
  AddStockTaking(12, StockTakingType::End, EncodeDate(2018, 12, 31), 27000.00);
  ExpectPeriods({std::nullopt, 28500.00, std::nullopt, 24000.00, std::nullopt, std::nullopt, std::nullopt,
                 std::nullopt, std::nullopt, std::nullopt, std::nullopt, 3000.00});
  TStockTakingTable table;
  table.BuildFromBook(*Book);
  using Mentions = std::vector<TStockTakingMention>;
  const TPeriodStockTaking january = PeriodStockTaking(table, 2018, 1);
  EXPECT_EQ(january.End, EncodeDate(2018, 1, 31));
  EXPECT_EQ(january.NotAtEnd, (Mentions{{EncodeDate(2018, 1, 20), StockTakingType::MidYear, Zl(28000.00)}}));
  const TPeriodStockTaking february = PeriodStockTaking(table, 2018, 2);
  EXPECT_EQ(february.Opening, (Mentions{{opening, StockTakingType::Beginning, Zl(30000.00)}}));
  EXPECT_EQ(february.AtEnd, (Mentions{{EncodeDate(2018, 2, 28), StockTakingType::MidYear, Zl(1500.00)}}));
  EXPECT_TRUE(february.NotAtEnd.empty());
  EXPECT_EQ(PeriodStockTaking(table, 2018, 3).NotAtEnd,
            (Mentions{{EncodeDate(2018, 3, 30), StockTakingType::MidYear, Zl(2000.00)}}));
  const TPeriodStockTaking year = YearStockTaking(table, 2018);
  EXPECT_EQ(year.Difference, Zl(3000.00));
  EXPECT_FALSE(year.NoClosingStockTaking);
  EXPECT_EQ(year.AtEnd, (Mentions{{EncodeDate(2018, 12, 31), StockTakingType::End, Zl(27000.00)}}));
}

}  // namespace
